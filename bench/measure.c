/* Runs programs alternately, many times each, with standard output on /dev/null, and prints for
 * each its memory: median, minimum and maximum over the runs. Wall time is left to hyperfine.
 * Neither hyperfine nor GNU time reads the exact resident set at exit, and GNU time's ru_maxrss
 * counts its own forked copy from before exec, which is larger than the floor program's peak.
 *
 * Usage: measure RUNS PROGRAM...
 *
 * Output, one tab-separated line per program, in the order given:
 *   exact_rss_kib MEDIAN MIN MAX   peak_rss_kib MEDIAN MIN MAX
 * and a last line:
 *   before_exec_kib PEAK
 *
 * exact_rss_kib is the resident set that the kernel's page tables show as the program exits, read
 * from /proc/PID/smaps_rollup while the program is stopped at its exit (ptrace), in a second round
 * of runs; "-" where ptrace is not permitted. peak_rss_kib is the kernel's ru_maxrss, which is
 * approximate (it comes from per-CPU counters that are only summed now and then), and which counts
 * the forked copy of this runner from before exec too: so the runner is built small and each child
 * reports its own exact resident set just before exec, and a peak is the program's own only above
 * that line. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

enum { max_runs = 100000, max_programs = 8 };

struct samples {
    char *path;
    long *exact_rss_kib;
    long *peak_rss_kib;
};

static void fail(const char *what) {
    fprintf(stderr, "measure: %s: %s\n", what, strerror(errno));
    exit(2);
}

static void fail_status(const char *path, int status) {
    fprintf(stderr, "measure: %s did not exit with status 0 (wait status %d)\n", path, status);
    exit(2);
}

/* The Rss line of a smaps_rollup file, in KiB, or -1. Plain system calls, so that a forked child
 * can read its own before exec. */
static long rollup_rss_kib(const char *path) {
    char text[4096];
    ssize_t got;
    size_t length = 0;
    const char *rss;
    int fd = open(path, O_RDONLY | O_CLOEXEC);

    if (fd < 0) {
        return -1;
    }
    while (length < sizeof text - 1 &&
           (got = read(fd, text + length, sizeof text - 1 - length)) > 0) {
        length += (size_t)got;
    }
    close(fd);
    text[length] = '\0';
    rss = strstr(text, "\nRss:");
    return rss != NULL ? strtol(rss + strlen("\nRss:"), NULL, 10) : -1;
}

/* Starts PATH with standard output on null_fd. The child either stops for its tracer at exec
 * (traced), or first writes its own resident set to report_fd (not -1), so that the runner's share
 * of a peak can be told apart. A child that cannot become PATH exits 124 to 127. */
static pid_t start_run(char *path, int null_fd, int traced, int report_fd) {
    const pid_t child = fork();

    if (child < 0) {
        fail("fork");
    }
    if (child == 0) {
        char *const argv[] = {path, NULL};
        if (traced && ptrace(PTRACE_TRACEME, 0, NULL, NULL) != 0) {
            _exit(124);
        }
        if (report_fd >= 0) {
            const long own = rollup_rss_kib("/proc/self/smaps_rollup");
            if (write(report_fd, &own, sizeof own) != sizeof own) {
                _exit(125);
            }
        }
        if (dup2(null_fd, STDOUT_FILENO) < 0) {
            _exit(126);
        }
        execv(path, argv);
        _exit(127);
    }
    return child;
}

/* One run of PATH; records its kernel peak. A run that does not exit 0 is an error: a failing
 * program would measure nothing worth comparing. */
static void peak_run(char *path, int null_fd, long *peak_rss_kib, long *before_exec_kib) {
    struct rusage usage;
    int status = 0;
    int report[2];
    long child_before_exec = 0;
    pid_t child;

    if (pipe2(report, O_CLOEXEC) != 0) {
        fail("pipe2");
    }
    child = start_run(path, null_fd, 0, report[1]);
    if (wait4(child, &status, 0, &usage) != child) {
        fail("wait4");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail_status(path, status);
    }
    close(report[1]);
    if (read(report[0], &child_before_exec, sizeof child_before_exec) != sizeof child_before_exec) {
        fail("read the child's peak before exec");
    }
    close(report[0]);
    if (child_before_exec > *before_exec_kib) {
        *before_exec_kib = child_before_exec;
    }
    *peak_rss_kib = usage.ru_maxrss;
}

/* One run of PATH under ptrace, stopped at its exit to read its resident set; -1 where this
 * machine does not permit tracing. */
static long traced_run(char *path, int null_fd) {
    long kib = -1;
    int status = 0;
    const pid_t child = start_run(path, null_fd, 1, -1);

    /* The first stop is at exec; from there on, stop once more as the program exits. */
    if (waitpid(child, &status, 0) != child) {
        fail("waitpid");
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 124) {
        return -1;
    }
    if (!WIFSTOPPED(status)) {
        fail_status(path, status);
    }
    if (ptrace(PTRACE_SETOPTIONS, child, NULL,
               (void *)(long)(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL)) != 0) {
        fail("ptrace(PTRACE_SETOPTIONS)");
    }
    for (int signal_to_pass = 0;;) {
        if (ptrace(PTRACE_CONT, child, NULL, (void *)(long)signal_to_pass) != 0) {
            fail("ptrace(PTRACE_CONT)");
        }
        if (waitpid(child, &status, 0) != child) {
            fail("waitpid");
        }
        if (!WIFSTOPPED(status)) {
            break;
        }
        signal_to_pass = 0;
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            char rollup[64];
            snprintf(rollup, sizeof rollup, "/proc/%d/smaps_rollup", (int)child);
            kib = rollup_rss_kib(rollup);
        } else {
            signal_to_pass = WSTOPSIG(status);
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail_status(path, status);
    }
    return kib;
}

static int compare_long(const void *left, const void *right) {
    const long a = *(const long *)left;
    const long b = *(const long *)right;
    return (a > b) - (a < b);
}

static void print_summary(const char *label, long *values, int count) {
    qsort(values, (size_t)count, sizeof *values, compare_long);
    if (values[0] < 0) {
        printf("%s\t-\t-\t-", label);
    } else {
        printf("%s\t%ld\t%ld\t%ld", label, values[count / 2], values[0], values[count - 1]);
    }
}

static long *allocate(long runs) {
    long *values = calloc((size_t)runs, sizeof(long));
    if (values == NULL) {
        fail("calloc");
    }
    return values;
}

int main(int argc, char **argv) {
    struct samples programs[max_programs];
    long before_exec_kib = 0;
    char *end = NULL;
    long runs;
    int count = argc - 2;
    int null_fd;

    if (argc < 3 || count > max_programs) {
        fprintf(stderr, "usage: measure RUNS PROGRAM... (at most %d programs)\n", max_programs);
        return 2;
    }
    errno = 0;
    runs = strtol(argv[1], &end, 10);
    if (errno != 0 || end == argv[1] || *end != '\0' || runs < 1 || runs > max_runs) {
        fprintf(stderr, "measure: RUNS must be a whole number from 1 to %d: %s\n", max_runs,
                argv[1]);
        return 2;
    }
    null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd < 0) {
        fail("open /dev/null");
    }
    for (int p = 0; p < count; ++p) {
        programs[p].path = argv[2 + p];
        programs[p].exact_rss_kib = allocate(runs);
        programs[p].peak_rss_kib = allocate(runs);
    }
    /* Alternating shares out whatever else the machine is doing between the programs. */
    for (long i = 0; i < runs; ++i) {
        for (int p = 0; p < count; ++p) {
            peak_run(programs[p].path, null_fd, &programs[p].peak_rss_kib[i], &before_exec_kib);
        }
    }
    for (long i = 0; i < runs; ++i) {
        for (int p = 0; p < count; ++p) {
            programs[p].exact_rss_kib[i] = traced_run(programs[p].path, null_fd);
        }
    }
    for (int p = 0; p < count; ++p) {
        print_summary("exact_rss_kib", programs[p].exact_rss_kib, (int)runs);
        print_summary("\tpeak_rss_kib", programs[p].peak_rss_kib, (int)runs);
        printf("\n");
    }
    printf("before_exec_kib\t%ld\n", before_exec_kib);
    return fflush(stdout) == 0 ? 0 : 2;
}
