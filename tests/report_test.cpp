// End-to-end tests: the built program runs as its own process, with its standard streams,
// arguments, environment, SIGPIPE disposition and resource limits set up by each case, and is
// judged by what it writes and how it ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "expected.h"
#include "launch.hpp"
#include "program_under_test.hpp"

namespace {

using launch::exitedWith;
using launch::Fd;
using launch::Launch;
using launch::Pipe;
using launch::QuietStreams;
using launch::Sigpipe;

// The program under test, and the emulator it runs under where it is built for another machine.
const launch::Program kProgram{kProgramPath, kProgramRunner};

// What the program must write, from the tests' one copy of it (tests/expected/).
const std::vector<std::string> kReportLines{NUMBER_SWAP_EXPECTED_REPORT_LINES};
const std::string kReport = NUMBER_SWAP_EXPECTED_REPORT;
// Said where the program's output differs from them, so that a change of its text names their home.
constexpr const char* kReportHome = "the expected report is tests/expected/report.txt";
constexpr const char* kFailureHome = "the expected failure line is tests/expected/failure.txt";

std::string failureLine(int reason) {
    std::string line = NUMBER_SWAP_EXPECTED_FAILURE;
    return line.replace(line.find("%s"), 2, std::strerror(reason));
}

// A packet-mode pipe, or an empty Pipe where this kernel has none.
Pipe makePacketPipe() {
    return launch::makePipe(O_DIRECT, /*quietly=*/true);
}

// Names each case of a table after its own name field, so CTest lists it readably.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

// --- Successful runs: output to a file, whatever the arguments, input and environment ------------

enum class Input { Closed, DevNull, EmptyPipe, FileWithText, Terminal };

// Every field has a value of its own in the tables; the defaults only keep none undefined.
struct SuccessCase {
    const char* name = "";
    Input input = Input::DevNull;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
};

void PrintTo(const SuccessCase& successCase, std::ostream* out) {
    *out << successCase.name;
}

class SuccessfulRun : public ::testing::TestWithParam<SuccessCase> {};

TEST_P(SuccessfulRun, WritesExactlyTheReportAndNothingElse) {
    const SuccessCase& successCase = GetParam();
    Fd input;
    Fd controller;
    Pipe emptyPipe;
    switch (successCase.input) {
        case Input::Closed:
            break;
        case Input::DevNull:
            input = launch::openPath("/dev/null", O_RDONLY);
            break;
        case Input::EmptyPipe:
            emptyPipe = launch::makePipe();
            emptyPipe.write.reset();
            input = std::move(emptyPipe.read);
            break;
        case Input::FileWithText:
            input = launch::makeTempFile();
            ASSERT_EQ(::write(input.get(), "typed ahead\n", 12), 12);
            ASSERT_EQ(::lseek(input.get(), 0, SEEK_SET), 0);
            break;
        case Input::Terminal:
            input = launch::openTerminal(controller);
            if (input.get() < 0) {
                GTEST_SKIP() << "no pseudo-terminal available on this machine";
            }
            break;
    }
    const Fd out = launch::makeTempFile();
    const Fd err = launch::makeTempFile();

    Launch run{kProgram, {input.get(), out.get(), err.get()}};
    run.arguments = successCase.arguments;
    run.environment = successCase.environment;

    EXPECT_TRUE(exitedWith(launch::run(run), 0));
    const std::string report = launch::contentsOf(out);
    EXPECT_EQ(report, kReport) << kReportHome;
    EXPECT_EQ(report.size(), NUMBER_SWAP_EXPECTED_REPORT_BYTES) << kReportHome;
    EXPECT_EQ(launch::contentsOf(err), "");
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
    Pipe pipe = makePacketPipe();
    if (pipe.read.get() < 0) {
        GTEST_SKIP() << "this kernel has no packet-mode pipes";
    }
    const QuietStreams streams;
    const pid_t pid = launch::start(streams.withOutput(kProgram, pipe.write.get()));
    ASSERT_GT(pid, 0);
    pipe.write.reset();

    EXPECT_EQ(launch::writesFrom(pipe.read), kReportLines) << kReportHome;
    EXPECT_TRUE(exitedWith(launch::waitFor(pid), 0));
    EXPECT_EQ(launch::contentsOf(streams.err()), "");
}

// With SIGPIPE at its default, a reader that has gone away ends the program by that signal, and the
// program says nothing about it.
TEST(PipedReport, VanishedReaderEndsTheProgramBySigpipe) {
    Pipe pipe = launch::makePipe();
    ASSERT_GE(pipe.write.get(), 0);
    pipe.read.reset();
    const QuietStreams streams;
    Launch run = streams.withOutput(kProgram, pipe.write.get());
    run.sigpipe = Sigpipe::Default;

    const int status = launch::run(run);
    ASSERT_TRUE(WIFSIGNALED(status)) << exitedWith(status, -1).message();
    EXPECT_EQ(WTERMSIG(status), SIGPIPE);
    EXPECT_EQ(launch::contentsOf(streams.err()), "");
}

// --- Every kind of standard output: the exact report, one write per line ----------------------

enum class Sink { File, Pipe, Socket, Terminal };

// Standard output of one kind, and what reached it once the program has ended.
class OutputSink {
public:
    explicit OutputSink(Sink kind) : kind_(kind) {
        Pipe ends;
        switch (kind) {
            case Sink::File:
                programSide_ = launch::makeTempFile();
                return;
            case Sink::Pipe:
                ends = launch::makePipe();
                break;
            case Sink::Socket:
                ends = launch::makeSocketPair();
                break;
            case Sink::Terminal:
                ends.write = launch::openTerminal(ends.read);
                // Output as written, without the newline translation a terminal does by default.
                termios settings{};
                if (ends.write.get() >= 0 && ::tcgetattr(ends.write.get(), &settings) == 0) {
                    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
                    ::tcsetattr(ends.write.get(), TCSANOW, &settings);
                }
                break;
        }
        programSide_ = std::move(ends.write);
        readerSide_ = std::move(ends.read);
    }

    [[nodiscard]] int programSide() const { return programSide_.get(); }

    // The reader goes away: a pipe's or a socket's writes then fail with EPIPE, a terminal's with
    // EIO.
    void closeReaderSide() { readerSide_.reset(); }

    // Closes this process's copy of the program's side first, so that the reader sees the end.
    std::string received() {
        if (kind_ == Sink::File) {
            return launch::contentsOf(programSide_);
        }
        programSide_.reset();
        return launch::readToEnd(readerSide_);
    }

private:
    Sink kind_;
    Fd programSide_;
    Fd readerSide_;
};

struct SinkCase {
    const char* name = "";
    Sink sink = Sink::File;
};

void PrintTo(const SinkCase& sinkCase, std::ostream* out) {
    *out << sinkCase.name;
}

class EveryOutput : public ::testing::TestWithParam<SinkCase> {};

// Traced, so that the split into writes is seen on a terminal and a socket as well as a pipe. The
// whole report fits in any of them, so the program never waits for this reader. Under an emulator,
// which runs this test too and emulates no ptrace, the report is checked but the writes are not
// counted, and the case says so by skipping at its end.
TEST_P(EveryOutput, GetsTheExactReportInOneWritePerLine) {
    const SinkCase& sinkCase = GetParam();
    OutputSink sink(sinkCase.sink);
    if (sink.programSide() < 0) {
        GTEST_SKIP() << "this machine cannot provide " << sinkCase.name;
    }
    const QuietStreams streams;
    Launch run = streams.withOutput(kProgram, sink.programSide());
    // The leak checker of a sanitized build stops the program with ptrace itself, which it cannot
    // do to a program already traced; every other build ignores the setting.
    run.environment = {"ASAN_OPTIONS=detect_leaks=0"};

    const bool emulated = !kProgram.runner.empty();
    const launch::TracedRun traced =
        emulated ? launch::TracedRun{launch::run(run), {}} : launch::runTracingOutput(run);
    EXPECT_TRUE(exitedWith(traced.status, 0));
    EXPECT_EQ(sink.received(), kReport) << kReportHome;
    EXPECT_EQ(launch::contentsOf(streams.err()), "");
    if (emulated) {
        GTEST_SKIP() << "the report is right; its writes are not counted under an emulator";
    }
    std::vector<long long> lineSizes(kReportLines.size());
    std::transform(kReportLines.begin(), kReportLines.end(), lineSizes.begin(),
                   [](const std::string& line) { return static_cast<long long>(line.size()); });
    EXPECT_EQ(traced.outputWrites, lineSizes) << "one write for each line: " << kReportHome;
}

INSTANTIATE_TEST_SUITE_P(Report, EveryOutput,
                         ::testing::Values(SinkCase{"File", Sink::File},
                                           SinkCase{"Pipe", Sink::Pipe},
                                           SinkCase{"Socket", Sink::Socket},
                                           SinkCase{"Terminal", Sink::Terminal}),
                         caseName<SinkCase>);

// --- Failed reports: status 1 and one line on standard error, in one write -----------------------

// Standard output closed, a full device, or one of the sinks above whose reader has gone.
enum class Output { Closed, FullDevice, ReaderGone };

struct FailureCase {
    const char* name = "";
    Output output = Output::Closed;
    Sink sink = Sink::File;  // for ReaderGone
    int expectedErrno = 0;
};

void PrintTo(const FailureCase& failureCase, std::ostream* out) {
    *out << failureCase.name;
}

class FailedReport : public ::testing::TestWithParam<FailureCase> {};

// Standard error is a packet-mode pipe, so a line split over several writes shows as several reads.
TEST_P(FailedReport, ExitsWithStatusOneAndSaysWhyInOneWrite) {
    const FailureCase& failureCase = GetParam();
    Pipe errors = makePacketPipe();
    if (errors.read.get() < 0) {
        GTEST_SKIP() << "this kernel has no packet-mode pipes";
    }
    Fd fullDevice;
    std::optional<OutputSink> sink;
    int output = -1;
    Sigpipe sigpipe = Sigpipe::Default;
    switch (failureCase.output) {
        case Output::Closed:
            break;
        case Output::FullDevice:
            fullDevice = launch::openPath("/dev/full", O_WRONLY);
            output = fullDevice.get();
            break;
        case Output::ReaderGone:
            sink.emplace(failureCase.sink);
            if (sink->programSide() < 0) {
                GTEST_SKIP() << "this machine cannot provide the output of " << failureCase.name;
            }
            sink->closeReaderSide();
            output = sink->programSide();
            // Ignored, so that a write to a pipe or socket without a reader fails, not kills.
            sigpipe = Sigpipe::Ignored;
            break;
    }
    const Fd devNull = launch::openPath("/dev/null", O_RDONLY);
    Launch run{kProgram, {devNull.get(), output, errors.write.get()}};
    run.sigpipe = sigpipe;

    // The line is far smaller than a pipe holds, so waiting before reading cannot block.
    EXPECT_TRUE(exitedWith(launch::run(run), 1));
    errors.write.reset();
    EXPECT_EQ(launch::writesFrom(errors.read),
              std::vector<std::string>{failureLine(failureCase.expectedErrno)})
        << kFailureHome;
}

INSTANTIATE_TEST_SUITE_P(
    Report, FailedReport,
    ::testing::Values(FailureCase{"StandardOutputClosed", Output::Closed, Sink::File, EBADF},
                      FailureCase{"FullDevice", Output::FullDevice, Sink::File, ENOSPC},
                      FailureCase{"VanishedReaderWithSigpipeIgnored", Output::ReaderGone,
                                  Sink::Pipe, EPIPE},
                      FailureCase{"VanishedSocketPeerWithSigpipeIgnored", Output::ReaderGone,
                                  Sink::Socket, EPIPE},
                      FailureCase{"HungUpTerminal", Output::ReaderGone, Sink::Terminal, EIO}),
    caseName<FailureCase>);

// With nowhere to say why, the status alone still reports the failure.
TEST(FailedReportWithoutStandardError, StillExitsWithStatusOne) {
    const Fd devNull = launch::openPath("/dev/null", O_RDONLY);
    const Launch run{kProgram, {devNull.get()}};
    EXPECT_TRUE(exitedWith(launch::run(run), 1));
}

// --- Memory limits: a failure is still reported at every limit the program runs under -----------

// A scan from a limit too small for the program to start at all up to one where it runs with room
// to spare, so that every machine's threshold, wherever it lies, is inside the range.
struct LimitScan {
    const char* name = "";
    launch::Resource resource = RLIMIT_DATA;
    rlim_t lowest = 0;
    rlim_t highest = 0;
    rlim_t step = 1;
};

void PrintTo(const LimitScan& scan, std::ostream* out) {
    *out << scan.name;
}

class UnderMemoryLimit : public ::testing::TestWithParam<LimitScan> {};

// At each limit of the scan: when a run to a file gives the report, the same run against a full
// device must give status 1 and exactly the one line; and a run must never exit 0 with less than
// the whole report.
TEST_P(UnderMemoryLimit, AFullDeviceIsReportedWhereverAReportCanBeWritten) {
#ifdef NUMBER_SWAP_INSTRUMENTED
    GTEST_SKIP() << "an instrumented build's own runtime needs memory the limits withhold";
#else
    if (!kProgram.runner.empty()) {
        GTEST_SKIP() << "under an emulator the limits would bound the emulator, not the program";
    }
    const LimitScan& scan = GetParam();
    const Fd devNull = launch::openPath("/dev/null", O_RDONLY);
    const Fd fullDevice = launch::openPath("/dev/full", O_WRONLY);
    std::vector<rlim_t> limitsThatRun;
    for (rlim_t bytes = scan.lowest; bytes <= scan.highest; bytes += scan.step) {
        SCOPED_TRACE("limit of " + std::to_string(bytes) + " bytes");
        const Fd out = launch::makeTempFile();
        const Fd err = launch::makeTempFile();
        Launch run{kProgram, {devNull.get(), out.get(), err.get()}};
        run.limits = {{scan.resource, bytes}};
        const int status = launch::run(run);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            continue;  // too little memory to start, or to write even to a file
        }
        ASSERT_EQ(launch::contentsOf(out), kReport)
            << "exited 0 without the whole report; " << kReportHome;
        limitsThatRun.push_back(bytes);

        const Fd failedErr = launch::makeTempFile();
        run.streams.output = fullDevice.get();
        run.streams.error = failedErr.get();
        ASSERT_TRUE(exitedWith(launch::run(run), 1));
        ASSERT_EQ(launch::contentsOf(failedErr), failureLine(ENOSPC)) << kFailureHome;
    }
    ASSERT_FALSE(limitsThatRun.empty()) << "the program ran at no limit of the scan";
    EXPECT_GT(limitsThatRun.front(), scan.lowest)
        << "the scan must begin below the least the program runs with";
#endif
}

constexpr rlim_t kKiB = 1024;

INSTANTIATE_TEST_SUITE_P(Report, UnderMemoryLimit,
                         ::testing::Values(LimitScan{"DataLimit", RLIMIT_DATA, 4 * kKiB,
                                                     1024 * kKiB, 4 * kKiB},
                                           LimitScan{"AddressSpaceLimit", RLIMIT_AS, 1024 * kKiB,
                                                     8192 * kKiB, 16 * kKiB}),
                         caseName<LimitScan>);

}  // namespace
