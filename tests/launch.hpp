// Test support: starts a program as its own process, with its standard streams, arguments,
// environment, SIGPIPE disposition and resource limits set up by the caller, and collects how it
// ended and what it wrote. Every wait is on a process or a descriptor, never on the clock.
#ifndef NUMBER_SWAP_TESTS_LAUNCH_HPP
#define NUMBER_SWAP_TESTS_LAUNCH_HPP

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace launch {

// "what: " and the text of errno, for a failed system call.
std::string describeErrno(const char* what);

// Owns one file descriptor. Every descriptor opened here is close-on-exec, so a started program
// inherits only the ones deliberately placed on 0, 1 and 2.
class Fd {
public:
    Fd() = default;
    explicit Fd(int descriptor) : fd_(descriptor) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept;
    Fd& operator=(Fd&& other) noexcept;
    ~Fd() { reset(); }

    [[nodiscard]] int get() const { return fd_; }
    void reset();

private:
    int fd_ = -1;
};

struct Pipe {
    Fd read;
    Fd write;
};

// extraFlags such as O_DIRECT, for a packet-mode pipe, which keeps each write as one read. On
// failure both ends are -1 and a test failure has been recorded, unless quietly is set.
Pipe makePipe(int extraFlags = 0, bool quietly = false);
// A connected pair of UNIX stream sockets, as the two ends of a Pipe; both -1 on failure.
Pipe makeSocketPair();
Fd openPath(const char* path, int flags);
// An anonymous file: created and unlinked at once, read back through its descriptor.
Fd makeTempFile();
// The whole contents of a file, from its start, whatever its offset.
std::string contentsOf(const Fd& file);
// Opens a pseudo-terminal and returns the side a program would see as its terminal, or a closed Fd
// when this machine cannot provide one. The controlling side must stay open while it is used.
Fd openTerminal(Fd& controller);
// Each read from a pipe, a socket or a terminal's controlling side, until every writer has closed
// it (end of file, or EIO where a terminal's last user has gone). From a packet-mode pipe, each
// read is one write that reached it.
std::vector<std::string> writesFrom(const Fd& reader);
// All of writesFrom's reads, joined.
std::string readToEnd(const Fd& reader);

enum class Sigpipe { Default, Ignored };

using Resource = decltype(RLIMIT_DATA);
struct ResourceLimit {
    Resource resource;
    rlim_t bytes;
};

// The descriptors that a started program gets as its standard input, output and error, in the
// order of their numbers. -1 leaves that stream closed in the child.
struct StandardStreams {
    int input = -1;
    int output = -1;
    int error = -1;
};

// A program, and how it is started: directly, or through a runner such as an emulator, which is
// given the program's path and then its arguments. The runner's first word is its absolute path.
struct Program {
    std::string path;
    std::vector<std::string> runner;
};

// How the program is started.
struct Launch {
    Launch(Program startedProgram, StandardStreams standardStreams)
        : program(std::move(startedProgram)), streams(standardStreams) {}

    Program program;
    StandardStreams streams;
    std::vector<std::string> arguments;  // after the program's name
    std::vector<std::string> environment;
    Sigpipe sigpipe = Sigpipe::Default;
    std::vector<ResourceLimit> limits;  // soft and hard, set in the child before exec
    bool traced = false;                // stops for ptrace at exec; see runTracingOutput
};

// Statuses of a child that could not become the program, as a shell reports them.
constexpr int kChildCannotSetUp = 126;
constexpr int kChildCannotExec = 127;

// Starts the program and returns its process id, or -1 when it could not be started.
pid_t start(const Launch& launch);
// Waits for the process and returns its raw wait status, or -1.
int waitFor(pid_t pid);
// start, then waitFor.
int run(const Launch& launch);

// How a traced run ended, and what each write(2) to standard output returned, in order.
struct TracedRun {
    int status = -1;
    std::vector<long long> outputWrites;
};
// Runs the program under ptrace and records its writes to standard output, so that a test can
// tell how the output was split into writes on any kind of output, a terminal included.
TracedRun runTracingOutput(Launch launch);

// Whether a raw wait status is an exit with the expected status; the message says how it ended.
::testing::AssertionResult exitedWith(int status, int expected);

// Standard input on /dev/null and standard error kept in a file, as most cases want them.
class QuietStreams {
public:
    QuietStreams();
    [[nodiscard]] Launch withOutput(const Program& program, int output) const;
    [[nodiscard]] const Fd& err() const { return err_; }

private:
    Fd devNull_;
    Fd err_;
};

}  // namespace launch

#endif
