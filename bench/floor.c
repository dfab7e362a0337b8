/* The floor: the least a program can do to give the same report through libc.so.6, one write
 * call for each line and nothing else. What the real program costs beyond this is its own
 * start-up. */
#include <string.h>
#include <unistd.h>

#include "expected.h"

static int write_all(const char *text, size_t length) {
    while (length > 0) {
        const ssize_t written = write(STDOUT_FILENO, text, length);
        if (written < 0) {
            return -1;
        }
        text += written;
        length -= (size_t)written;
    }
    return 0;
}

int main(void) {
    static const char *const lines[] = {NUMBER_SWAP_EXPECTED_REPORT_LINES};
    for (size_t line = 0; line < sizeof lines / sizeof lines[0]; line++) {
        if (write_all(lines[line], strlen(lines[line])) != 0) {
            return 1;
        }
    }
    return 0;
}
