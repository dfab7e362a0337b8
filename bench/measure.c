/* Runs two programs alternately, many times each, with standard output on /dev/null, and prints
 * for each its peak resident memory and wall time: median, minimum and maximum over the runs.
 *
 * Usage: measure RUNS PROGRAM_A PROGRAM_B
 *
 * Output, one line per program:  PATH rss_kib MEDIAN MIN MAX wall_us MEDIAN MIN MAX
 * and a last line:                before_exec rss_kib PEAK
 *
 * The kernel reports a child's peak as the larger of the program's own and that of the forked copy
 * of this runner it replaced, so the runner is built small and each child reports its peak just
 * before exec: a measured peak is the program's own only when it lies above that line's. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { max_runs = 100000 };

struct samples {
    char *path;
    long *rss_kib;
    long *wall_us;
};

static void fail(const char *what) {
    fprintf(stderr, "measure: %s: %s\n", what, strerror(errno));
    exit(2);
}

static long elapsed_us(const struct timespec *start, const struct timespec *end) {
    return (end->tv_sec - start->tv_sec) * 1000000L + (end->tv_nsec - start->tv_nsec) / 1000L;
}

/* One run of PATH; records its peak resident memory and wall time. A run that does not exit 0 is
 * an error: a failing program would measure nothing worth comparing. */
static void run_once(char *path, int null_fd, long *rss_kib, long *wall_us, long *before_exec_kib) {
    struct timespec start;
    struct timespec end;
    struct rusage usage;
    int status = 0;
    int report[2];
    long child_before_exec = 0;
    pid_t child;

    if (pipe2(report, O_CLOEXEC) != 0) {
        fail("pipe2");
    }
    clock_gettime(CLOCK_MONOTONIC, &start);
    child = fork();
    if (child < 0) {
        fail("fork");
    }
    if (child == 0) {
        char *const argv[] = {path, NULL};
        struct rusage own;
        if (getrusage(RUSAGE_SELF, &own) != 0 ||
            write(report[1], &own.ru_maxrss, sizeof own.ru_maxrss) != sizeof own.ru_maxrss) {
            _exit(125);
        }
        if (dup2(null_fd, STDOUT_FILENO) < 0) {
            _exit(126);
        }
        execv(path, argv);
        _exit(127);
    }
    if (wait4(child, &status, 0, &usage) != child) {
        fail("wait4");
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "measure: %s did not exit with status 0 (wait status %d)\n", path, status);
        exit(2);
    }
    close(report[1]);
    if (read(report[0], &child_before_exec, sizeof child_before_exec) != sizeof child_before_exec) {
        fail("read the child's peak before exec");
    }
    close(report[0]);
    if (child_before_exec > *before_exec_kib) {
        *before_exec_kib = child_before_exec;
    }
    *rss_kib = usage.ru_maxrss;
    *wall_us = elapsed_us(&start, &end);
}

static int compare_long(const void *left, const void *right) {
    const long a = *(const long *)left;
    const long b = *(const long *)right;
    return (a > b) - (a < b);
}

static void print_summary(const char *label, long *values, int count) {
    qsort(values, (size_t)count, sizeof *values, compare_long);
    printf(" %s %ld %ld %ld", label, values[count / 2], values[0], values[count - 1]);
}

int main(int argc, char **argv) {
    struct samples programs[2];
    long before_exec_kib = 0;
    char *end = NULL;
    long runs;
    int null_fd;
    int i;
    int p;

    if (argc != 4) {
        fprintf(stderr, "usage: measure RUNS PROGRAM_A PROGRAM_B\n");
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
    for (p = 0; p < 2; ++p) {
        programs[p].path = argv[2 + p];
        programs[p].rss_kib = calloc((size_t)runs, sizeof(long));
        programs[p].wall_us = calloc((size_t)runs, sizeof(long));
        if (programs[p].rss_kib == NULL || programs[p].wall_us == NULL) {
            fail("calloc");
        }
    }
    /* Alternating shares out whatever else the machine is doing between the two. */
    for (i = 0; i < runs; ++i) {
        for (p = 0; p < 2; ++p) {
            run_once(programs[p].path, null_fd, &programs[p].rss_kib[i], &programs[p].wall_us[i],
                     &before_exec_kib);
        }
    }
    for (p = 0; p < 2; ++p) {
        printf("%s", programs[p].path);
        print_summary("rss_kib", programs[p].rss_kib, (int)runs);
        print_summary("wall_us", programs[p].wall_us, (int)runs);
        printf("\n");
    }
    printf("before_exec rss_kib %ld\n", before_exec_kib);
    return fflush(stdout) == 0 ? 0 : 2;
}
