// End-to-end tests: the built program runs as its own process, with its standard streams,
// arguments, environment and SIGPIPE disposition set up by each case, and is judged by what it
// writes and how it ends. Every wait is on a process or a descriptor, never on the clock.
#ifndef _XOPEN_SOURCE
// A feature-test macro: the C library reads it under this name, before any header.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cppcoreguidelines-macro-usage)
#define _XOPEN_SOURCE 700  // posix_openpt, grantpt, unlockpt, ptsname
#endif

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kProgram = NUMBER_SWAP_PATH;

constexpr const char* kReport =
    "The final value of A is 2\n"
    "The final value of B is 1\n"
    "Is A == 2 and B == 1 when we are done??\n";

// Statuses of a child that could not become the program, as a shell reports them.
constexpr int kChildCannotPlaceStream = 126;
constexpr int kChildCannotExec = 127;

// Large enough for the whole report, so that a pipe packet is never split by a read.
constexpr std::size_t kBufferSize = 4096;

std::string describeErrno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Owns one file descriptor. Every descriptor the tests open is close-on-exec, so the program under
// test inherits only the ones deliberately placed on 0, 1 and 2.
class Fd {
public:
    Fd() = default;
    explicit Fd(int descriptor) : fd_(descriptor) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~Fd() { reset(); }

    [[nodiscard]] int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_ = -1;
};

struct Pipe {
    Fd read;
    Fd write;
};

Pipe makePipe(int extraFlags = 0) {
    std::array<int, 2> ends{-1, -1};
    if (::pipe2(ends.data(), O_CLOEXEC | extraFlags) != 0) {
        ADD_FAILURE() << describeErrno("pipe2");
        return {};
    }
    return {Fd(ends[0]), Fd(ends[1])};
}

Fd openPath(const char* path, int flags) {
    Fd file(::open(path, flags | O_CLOEXEC));
    if (file.get() < 0) {
        ADD_FAILURE() << describeErrno(path);
    }
    return file;
}

// An anonymous file: created, unlinked at once, and read back through its descriptor.
Fd makeTempFile() {
    const char* dir = ::getenv("TMPDIR");
    std::string pattern =
        std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/number-swap-XXXXXX";
    Fd file(::mkostemp(pattern.data(), O_CLOEXEC));
    if (file.get() < 0) {
        ADD_FAILURE() << describeErrno("mkostemp");
        return file;
    }
    ::unlink(pattern.c_str());
    return file;
}

std::string contentsOf(const Fd& file) {
    std::string contents;
    std::array<char, kBufferSize> buffer{};
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(file.get(), buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ADD_FAILURE() << describeErrno("pread");
            break;
        }
        if (got == 0) {
            break;
        }
        contents.append(buffer.data(), static_cast<std::size_t>(got));
        offset += got;
    }
    return contents;
}

enum class Sigpipe { Default, Ignored };

// How the program is started. A descriptor of -1 leaves that standard stream closed in the child.
struct Launch {
    int stdinFd = -1;
    int stdoutFd = -1;
    int stderrFd = -1;
    std::vector<std::string> arguments;  // after the program's name
    std::vector<std::string> environment;
    Sigpipe sigpipe = Sigpipe::Default;
};

// The null-terminated array of C strings that exec expects, pointing into strings that outlive it.
std::vector<char*> execArray(std::vector<std::string>& strings) {
    std::vector<char*> pointers(strings.size() + 1, nullptr);
    std::transform(strings.begin(), strings.end(), pointers.begin(),
                   [](std::string& text) { return text.data(); });
    return pointers;
}

// Starts the program and returns its process id, or -1 when it could not be started. The child does
// only async-signal-safe work between fork and exec; every string it needs is built beforehand.
pid_t start(const Launch& launch) {
    std::vector<std::string> argStrings{kProgram};
    argStrings.insert(argStrings.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv = execArray(argStrings);
    std::vector<std::string> envStrings = launch.environment;
    std::vector<char*> envp = execArray(envStrings);
    // Where each of the program's standard streams comes from; -1 leaves it closed.
    struct Placement {
        int stream;
        int source;
        int lifted;
    };
    std::array<Placement, 3> placements{{{STDIN_FILENO, launch.stdinFd, -1},
                                         {STDOUT_FILENO, launch.stdoutFd, -1},
                                         {STDERR_FILENO, launch.stderrFd, -1}}};

    const pid_t pid = ::fork();
    if (pid != 0) {
        if (pid < 0) {
            ADD_FAILURE() << describeErrno("fork");
        }
        return pid;
    }

    // Child. First lift every wanted descriptor above 2, so that placing one stream cannot clobber
    // the source of another; the lifted copies are close-on-exec and vanish at exec.
    for (Placement& placement : placements) {
        if (placement.source >= 0) {
            placement.lifted = ::fcntl(placement.source, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
            if (placement.lifted < 0) {
                ::_exit(kChildCannotPlaceStream);
            }
        }
    }
    for (const Placement& placement : placements) {
        if (placement.lifted >= 0) {
            if (::dup2(placement.lifted, placement.stream) < 0) {
                ::_exit(kChildCannotPlaceStream);
            }
        } else {
            ::close(placement.stream);
        }
    }
    // An ignored signal survives exec, and a blocked one stays blocked, so both are set explicitly.
    struct sigaction action {};
    action.sa_handler = launch.sigpipe == Sigpipe::Ignored ? SIG_IGN : SIG_DFL;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGPIPE, &action, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(kProgram, argv.data(), envp.data());
    ::_exit(kChildCannotExec);
}

// Waits for the program and returns its raw wait status.
int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            ADD_FAILURE() << describeErrno("waitpid");
            return -1;
        }
    }
    return status;
}

int run(const Launch& launch) {
    const pid_t pid = start(launch);
    return pid > 0 ? waitFor(pid) : -1;
}

::testing::AssertionResult exitedWith(int status, int expected) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == expected) {
        return ::testing::AssertionSuccess();
    }
    if (WIFEXITED(status)) {
        return ::testing::AssertionFailure() << "exited with status " << WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        return ::testing::AssertionFailure() << "killed by signal " << WTERMSIG(status);
    }
    return ::testing::AssertionFailure() << "ended with wait status " << status;
}

// Standard input on /dev/null and standard error kept in a file, as most cases want them.
class QuietStreams {
public:
    [[nodiscard]] Launch withOutput(int stdoutFd) const {
        Launch launch;
        launch.stdinFd = devNull_.get();
        launch.stdoutFd = stdoutFd;
        launch.stderrFd = err_.get();
        return launch;
    }
    [[nodiscard]] const Fd& err() const { return err_; }

private:
    Fd devNull_ = openPath("/dev/null", O_RDONLY);
    Fd err_ = makeTempFile();
};

// Names each case of a table after its own name field, so CTest lists it readably.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

// --- Successful runs: output to a file, whatever the arguments, input and environment ------------

enum class Input { Closed, DevNull, EmptyPipe, FileWithText, Terminal };

struct SuccessCase {
    const char* name;
    Input input;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
};

void PrintTo(const SuccessCase& successCase, std::ostream* out) {
    *out << successCase.name;
}

class SuccessfulRun : public ::testing::TestWithParam<SuccessCase> {};

// Opens a terminal pair and returns the side a program would see as its terminal, or nothing when
// this machine cannot provide one. The controlling side is kept open for as long as the test runs.
Fd openTerminal(Fd& controller) {
    controller = Fd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (controller.get() < 0 || ::grantpt(controller.get()) != 0 ||
        ::unlockpt(controller.get()) != 0) {
        return {};
    }
    const char* name = ::ptsname(controller.get());
    return name != nullptr ? Fd(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC)) : Fd();
}

TEST_P(SuccessfulRun, WritesExactlyTheReportAndNothingElse) {
    const SuccessCase& successCase = GetParam();
    Fd input;
    Fd controller;
    Pipe emptyPipe;
    switch (successCase.input) {
        case Input::Closed:
            break;
        case Input::DevNull:
            input = openPath("/dev/null", O_RDONLY);
            break;
        case Input::EmptyPipe:
            emptyPipe = makePipe();
            emptyPipe.write.reset();
            input = std::move(emptyPipe.read);
            break;
        case Input::FileWithText:
            input = makeTempFile();
            ASSERT_EQ(::write(input.get(), "typed ahead\n", 12), 12);
            ASSERT_EQ(::lseek(input.get(), 0, SEEK_SET), 0);
            break;
        case Input::Terminal:
            input = openTerminal(controller);
            if (input.get() < 0) {
                GTEST_SKIP() << "no pseudo-terminal available on this machine";
            }
            break;
    }
    const Fd out = makeTempFile();
    const Fd err = makeTempFile();

    Launch launch;
    launch.stdinFd = input.get();
    launch.stdoutFd = out.get();
    launch.stderrFd = err.get();
    launch.arguments = successCase.arguments;
    launch.environment = successCase.environment;

    EXPECT_TRUE(exitedWith(run(launch), 0));
    const std::string report = contentsOf(out);
    EXPECT_EQ(report, kReport);
    EXPECT_EQ(report.size(), 92U);
    EXPECT_EQ(contentsOf(err), "");
    if (successCase.input == Input::FileWithText) {
        EXPECT_EQ(::lseek(input.get(), 0, SEEK_CUR), 0) << "standard input was read";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Report, SuccessfulRun,
    ::testing::Values(SuccessCase{"NoArguments", Input::DevNull, {}, {}},
                      SuccessCase{"ArbitraryArguments",
                                  Input::DevNull,
                                  {"", "-", "--help", "--version", "-x", "A=9", "B",
                                   std::string(4096, 'z'), "\xff\xfe"},
                                  {}},
                      SuccessCase{"StandardInputClosed", Input::Closed, {}, {}},
                      SuccessCase{"StandardInputEmptyPipe", Input::EmptyPipe, {}, {}},
                      SuccessCase{"StandardInputFileIsNotRead", Input::FileWithText, {"-"}, {}},
                      SuccessCase{"StandardInputTerminal", Input::Terminal, {}, {}},
                      SuccessCase{"LocaleEnvironmentIsIgnored",
                                  Input::DevNull,
                                  {},
                                  {"LC_ALL=de_DE.UTF-8", "LANG=fr_FR.UTF-8",
                                   "LC_NUMERIC=de_DE.UTF-8", "POSIXLY_CORRECT=1"}}),
    caseName<SuccessCase>);

// --- Output to a pipe ----------------------------------------------------------------------------

// A packet-mode pipe keeps each write as one read, so the three reads prove three writes, one per
// line, whatever the scheduling.
TEST(PipedReport, ArrivesLineByLineAsSeparateWrites) {
    Pipe pipe = makePipe(O_DIRECT);
    if (pipe.read.get() < 0) {
        GTEST_SKIP() << "this kernel has no packet-mode pipes";
    }
    const QuietStreams streams;
    const pid_t pid = start(streams.withOutput(pipe.write.get()));
    ASSERT_GT(pid, 0);
    pipe.write.reset();

    std::vector<std::string> writes;
    std::array<char, kBufferSize> buffer{};
    for (;;) {
        const ssize_t got = ::read(pipe.read.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        ASSERT_GE(got, 0) << describeErrno("read");
        if (got == 0) {
            break;
        }
        writes.emplace_back(buffer.data(), static_cast<std::size_t>(got));
    }
    EXPECT_TRUE(exitedWith(waitFor(pid), 0));
    const std::vector<std::string> expected{"The final value of A is 2\n",
                                            "The final value of B is 1\n",
                                            "Is A == 2 and B == 1 when we are done??\n"};
    EXPECT_EQ(writes, expected);
    EXPECT_EQ(contentsOf(streams.err()), "");
}

// With SIGPIPE at its default, a reader that has gone away ends the program by that signal, and the
// program says nothing about it.
TEST(PipedReport, VanishedReaderEndsTheProgramBySigpipe) {
    Pipe pipe = makePipe();
    ASSERT_GE(pipe.write.get(), 0);
    pipe.read.reset();
    const QuietStreams streams;
    Launch launch = streams.withOutput(pipe.write.get());
    launch.sigpipe = Sigpipe::Default;

    const int status = run(launch);
    ASSERT_TRUE(WIFSIGNALED(status)) << exitedWith(status, -1).message();
    EXPECT_EQ(WTERMSIG(status), SIGPIPE);
    EXPECT_EQ(contentsOf(streams.err()), "");
}

// --- Failed reports: status 1 and one line on standard error -------------------------------------

enum class Output { Closed, FullDevice, VanishedReader };

struct FailureCase {
    const char* name;
    Output output;
    int expectedErrno;
};

void PrintTo(const FailureCase& failureCase, std::ostream* out) {
    *out << failureCase.name;
}

class FailedReport : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailedReport, ExitsWithStatusOneAndSaysWhy) {
    const FailureCase& failureCase = GetParam();
    Fd output;
    Pipe pipe;
    Sigpipe sigpipe = Sigpipe::Default;
    switch (failureCase.output) {
        case Output::Closed:
            break;
        case Output::FullDevice:
            output = openPath("/dev/full", O_WRONLY);
            break;
        case Output::VanishedReader:
            pipe = makePipe();
            pipe.read.reset();
            output = std::move(pipe.write);
            sigpipe = Sigpipe::Ignored;
            break;
    }
    const QuietStreams streams;
    Launch launch = streams.withOutput(output.get());
    launch.sigpipe = sigpipe;

    EXPECT_TRUE(exitedWith(run(launch), 1));
    EXPECT_EQ(contentsOf(streams.err()),
              std::string("number-swap: cannot write the report to standard output: ") +
                  std::strerror(failureCase.expectedErrno) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Report, FailedReport,
                         ::testing::Values(FailureCase{"StandardOutputClosed", Output::Closed,
                                                       EBADF},
                                           FailureCase{"FullDevice", Output::FullDevice, ENOSPC},
                                           FailureCase{"VanishedReaderWithSigpipeIgnored",
                                                       Output::VanishedReader, EPIPE}),
                         caseName<FailureCase>);

// With nowhere to say why, the status alone still reports the failure.
TEST(FailedReportWithoutStandardError, StillExitsWithStatusOne) {
    const Fd devNull = openPath("/dev/null", O_RDONLY);
    Launch launch;
    launch.stdinFd = devNull.get();
    EXPECT_TRUE(exitedWith(run(launch), 1));
}

}  // namespace
