#include <iostream>

#include <cerrno>
#include <cstdio>
#include <cstring>

// The build names the program after its project; built alone, the file carries the same name.
#ifndef PROGRAM_NAME
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): the build defines it, so it must be a macro
#define PROGRAM_NAME "number-swap"
#endif

using namespace std;

// A plain value: one public integer, made from an int, exchanged with another Number in place.
class Number {
public:
    int val;

    // Implicit on purpose: an int converts to a Number wherever one is expected.
    // NOLINTNEXTLINE(google-explicit-constructor)
    constexpr Number(int initial) : val(initial) {}  // cppcheck-suppress noExplicitConstructor

    // Takes the caller's own object by reference so that the caller sees the exchange. Moving
    // through a temporary keeps it exact for every value and for an object exchanged with itself.
    constexpr void swap(Number& other) noexcept {
        const int mine = val;
        val = other.val;
        other.val = mine;
    }
};

int main() {
    Number A(1);
    Number B(2);
    A.swap(B);

    // Every line is flushed, so by the end a failed write has been recorded. A write fails only
    // when a write to the descriptor fails, and that sets errno, which is cleared first so that the
    // reason given is this report's own.
    errno = 0;
    cout << "The final value of A is " << A.val << endl;
    cout << "The final value of B is " << B.val << endl;
    cout << "Is A == 2 and B == 1 when we are done??" << endl;

    // cout writes through the C library's stdout. Where stdout is line-buffered (a terminal), the
    // C library flushes inside its own write call and records a failure only in stdout's error
    // indicator, which some C++ runtimes pass on to the stream and others do not. The indicator is
    // folded into the stream's state, so that the one test below decides on every runtime alike.
    if (ferror(stdout) != 0) {
        cout.setstate(ios_base::badbit);
    }
    // stderr is unbuffered, so the C library composes the line on the stack and hands it over in
    // one write: it arrives whole, and needs no memory that a failing run may lack.
    if (!cout) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the one stdio call that does this
        fprintf(stderr, PROGRAM_NAME ": cannot write the report to standard output: %s\n",
                strerror(errno));
        return 1;
    }
    return 0;
}
