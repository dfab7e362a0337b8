/* The floor: the least a program can do to give the same report through libc.so.6, three write
 * calls and nothing else. What the real program costs beyond this is its own start-up. */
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

#define LINE(text) write_all(text, sizeof text - 1)

int main(void) {
    if (LINE(NUMBER_SWAP_EXPECTED_REPORT_LINE_1) != 0 ||
        LINE(NUMBER_SWAP_EXPECTED_REPORT_LINE_2) != 0 ||
        LINE(NUMBER_SWAP_EXPECTED_REPORT_LINE_3) != 0) {
        return 1;
    }
    return 0;
}
