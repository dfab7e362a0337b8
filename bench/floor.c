/* The floor: the least a program can do to give the same report through libc.so.6, three write
 * calls and nothing else. What the real program costs beyond this is its own start-up. */
#include <unistd.h>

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
    if (LINE("The final value of A is 2\n") != 0 || LINE("The final value of B is 1\n") != 0 ||
        LINE("Is A == 2 and B == 1 when we are done??\n") != 0) {
        return 1;
    }
    return 0;
}
