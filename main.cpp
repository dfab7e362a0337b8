#include <iostream>

#include <cerrno>
#include <cstring>
#include <string>

// The file's chosen convention: the standard names are used unqualified.
// NOLINTNEXTLINE(google-build-using-namespace)
using namespace std;

// A plain value: one public integer, made from an int, exchanged with another Number in place.
class Number {
public:
    // Public on purpose: the value is the whole of the class, read and set directly.
    int val;  // NOLINT(misc-non-private-member-variables-in-classes)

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
    // The report's own names for the two objects.
    Number A(1);  // NOLINT(readability-identifier-length)
    Number B(2);  // NOLINT(readability-identifier-length)
    A.swap(B);

    // Every line is flushed, so a write error shows up in the stream's state at the latest by the
    // end; errno is cleared first so that the reason given is the one from this report.
    errno = 0;
    cout << "The final value of A is " << A.val << endl;
    cout << "The final value of B is " << B.val << endl;
    cout << "Is A == 2 and B == 1 when we are done??" << endl;

    if (!cout) {
        const int reason = errno;
        // Built whole so that it reaches standard error as one write.
        string message = "number-swap: cannot write the report to standard output";
        if (reason != 0) {
            message += ": ";
            // NOLINTNEXTLINE(concurrency-mt-unsafe): the program has one thread
            message += strerror(reason);
        }
        message += '\n';
        cerr << message;
        return 1;
    }
    return 0;
}
