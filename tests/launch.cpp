#include "launch.hpp"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <optional>
#include <utility>

namespace launch {

namespace {

// Large enough for the whole report, so that a pipe packet is never split by a read.
constexpr std::size_t kBufferSize = 4096;

// The null-terminated array of C strings that exec expects, pointing into strings that outlive it.
std::vector<char*> execArray(std::vector<std::string>& strings) {
    std::vector<char*> pointers(strings.size() + 1, nullptr);
    std::transform(strings.begin(), strings.end(), pointers.begin(),
                   // Only a string that is not const gives the char* that exec takes.
                   // cppcheck-suppress constParameterReference
                   [](std::string& text) { return text.data(); });
    return pointers;
}

}  // namespace

std::string describeErrno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

Fd::Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        reset();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void Fd::reset() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

Pipe makePipe(int extraFlags, bool quietly) {
    std::array<int, 2> ends{-1, -1};
    if (::pipe2(ends.data(), O_CLOEXEC | extraFlags) != 0) {
        if (!quietly) {
            ADD_FAILURE() << describeErrno("pipe2");
        }
        return {};
    }
    return {Fd(ends[0]), Fd(ends[1])};
}

Pipe makeSocketPair() {
    std::array<int, 2> ends{-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0) {
        ADD_FAILURE() << describeErrno("socketpair");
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

Fd makeTempFile() {
    const char* dir = ::getenv("TMPDIR");
    std::string pattern =
        std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/launch-XXXXXX";
    Fd file(::mkostemp(pattern.data(), O_CLOEXEC));
    if (file.get() < 0) {
        ADD_FAILURE() << describeErrno("mkostemp");
        return file;
    }
    ::unlink(pattern.c_str());
    return file;
}

namespace {

// One read into buffer, from offset where one is given, retried when a signal interrupts it.
// Returns what read returned; a failure is recorded as a test failure, except the EIO with which a
// terminal's controlling side says that its last user has gone.
ssize_t readOnce(const Fd& source, std::array<char, kBufferSize>& buffer,
                 std::optional<off_t> offset) {
    for (;;) {
        const ssize_t got = offset ? ::pread(source.get(), buffer.data(), buffer.size(), *offset)
                                   : ::read(source.get(), buffer.data(), buffer.size());
        if (got >= 0 || errno != EINTR) {
            if (got < 0 && (offset || errno != EIO || ::isatty(source.get()) == 0)) {
                ADD_FAILURE() << describeErrno(offset ? "pread" : "read");
            }
            return got;
        }
    }
}

}  // namespace

std::string contentsOf(const Fd& file) {
    std::string contents;
    std::array<char, kBufferSize> buffer{};
    for (off_t offset = 0;;) {
        const ssize_t got = readOnce(file, buffer, offset);
        if (got <= 0) {
            break;
        }
        contents.append(buffer.data(), static_cast<std::size_t>(got));
        offset += got;
    }
    return contents;
}

Fd openTerminal(Fd& controller) {
    controller = Fd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (controller.get() < 0 || ::grantpt(controller.get()) != 0 ||
        ::unlockpt(controller.get()) != 0) {
        return {};
    }
    const char* name = ::ptsname(controller.get());
    return name != nullptr ? Fd(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC)) : Fd();
}

std::vector<std::string> writesFrom(const Fd& reader) {
    std::vector<std::string> writes;
    std::array<char, kBufferSize> buffer{};
    for (;;) {
        const ssize_t got = readOnce(reader, buffer, std::nullopt);
        if (got <= 0) {
            break;
        }
        writes.emplace_back(buffer.data(), static_cast<std::size_t>(got));
    }
    return writes;
}

std::string readToEnd(const Fd& reader) {
    const std::vector<std::string> reads = writesFrom(reader);
    return std::accumulate(reads.begin(), reads.end(), std::string());
}

// The child does only async-signal-safe work between fork and exec; every string it needs is
// built beforehand.
pid_t start(const Launch& launch) {
    std::vector<std::string> argStrings = launch.program.runner;
    argStrings.push_back(launch.program.path);
    argStrings.insert(argStrings.end(), launch.arguments.begin(), launch.arguments.end());
    const std::string& executable = argStrings.front();
    std::vector<char*> argv = execArray(argStrings);
    std::vector<std::string> envStrings = launch.environment;
    std::vector<char*> envp = execArray(envStrings);
    // Where each of the program's standard streams comes from; -1 leaves it closed.
    struct Placement {
        int stream;
        int source;
        int lifted;
    };
    std::array<Placement, 3> placements{{{STDIN_FILENO, launch.streams.input, -1},
                                         {STDOUT_FILENO, launch.streams.output, -1},
                                         {STDERR_FILENO, launch.streams.error, -1}}};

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
                ::_exit(kChildCannotSetUp);
            }
        }
    }
    for (const Placement& placement : placements) {
        if (placement.lifted >= 0) {
            if (::dup2(placement.lifted, placement.stream) < 0) {
                ::_exit(kChildCannotSetUp);
            }
        } else {
            ::close(placement.stream);
        }
    }
    // An ignored signal survives exec, and a blocked one stays blocked, so both are set explicitly.
    struct sigaction action = {};
    action.sa_handler = launch.sigpipe == Sigpipe::Ignored ? SIG_IGN : SIG_DFL;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGPIPE, &action, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const ResourceLimit& limit : launch.limits) {
        const rlimit bound{limit.bytes, limit.bytes};
        if (::setrlimit(limit.resource, &bound) != 0) {
            ::_exit(kChildCannotSetUp);
        }
    }
    if (launch.traced && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
        ::_exit(kChildCannotSetUp);
    }
    ::execve(executable.c_str(), argv.data(), envp.data());
    ::_exit(kChildCannotExec);
}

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

TracedRun runTracingOutput(Launch launch) {
    launch.traced = true;
    TracedRun traced;
    const pid_t pid = start(launch);
    if (pid <= 0) {
        return traced;
    }
    // The first stop is at exec. From there the program stops at each system call's entry and
    // exit, and a signal that stops it is passed on.
    int status = waitFor(pid);
    if (status == -1 || !WIFSTOPPED(status) ||
        ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        ADD_FAILURE() << "the program could not be traced: wait status " << status;
        ::kill(pid, SIGKILL);
        waitFor(pid);
        return traced;
    }
    constexpr int kSyscallStop = SIGTRAP | 0x80;
    bool inOutputWrite = false;
    int signalToPass = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, pid, nullptr, signalToPass) != 0) {
            ADD_FAILURE() << describeErrno("ptrace(PTRACE_SYSCALL)");
            ::kill(pid, SIGKILL);
            waitFor(pid);
            return traced;
        }
        status = waitFor(pid);
        if (status == -1 || WIFEXITED(status) || WIFSIGNALED(status)) {
            traced.status = status;
            return traced;
        }
        signalToPass = 0;
        if (WSTOPSIG(status) != kSyscallStop) {
            signalToPass = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) <= 0) {
            ADD_FAILURE() << describeErrno("ptrace(PTRACE_GET_SYSCALL_INFO)");
            continue;
        }
        // The kernel hands the entry and exit details over as a union, tagged by op.
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access): tagged by op, checked above
            inOutputWrite = info.entry.nr == SYS_write && info.entry.args[0] == STDOUT_FILENO;
        } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && inOutputWrite) {
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access): tagged by op, checked above
            traced.outputWrites.push_back(info.exit.rval);
            inOutputWrite = false;
        }
    }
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

QuietStreams::QuietStreams() : devNull_(openPath("/dev/null", O_RDONLY)), err_(makeTempFile()) {}

Launch QuietStreams::withOutput(const Program& program, int output) const {
    return {program, {devNull_.get(), output, err_.get()}};
}

}  // namespace launch
