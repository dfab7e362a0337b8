// Unit tests of Number, compiled from the product source itself. Its entry routine is renamed on
// the way in so that GoogleTest's main runs instead; nothing in the product source knows about the
// tests.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

// A macro is the only way to rename the product's entry routine without touching its source.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage)
#define main number_swap_main
// The renamed entry routine is an ordinary function now, which is declared before it is defined.
int number_swap_main();
// The class is tested in the one product source itself, not in a copy of it.
#include "main.cpp"  // NOLINT(bugprone-suspicious-include)
#undef main

namespace {

// --- Compile-time properties ---------------------------------------------------------------------

// Whether Number::swap accepts an argument of type Arg, called on an object of type Self.
template <typename Self, typename Arg, typename = void>
struct SwapAccepts : std::false_type {};
template <typename Self, typename Arg>
struct SwapAccepts<Self, Arg, std::void_t<decltype(std::declval<Self>().swap(std::declval<Arg>()))>>
    : std::true_type {};

// Only the caller's own, modifiable object will do: anything that would bind a copy or a temporary
// instead must not compile, or the caller would never see the exchange.
static_assert(SwapAccepts<Number&, Number&>::value);
static_assert(!SwapAccepts<Number&, Number>::value, "a temporary Number must not stand in");
static_assert(!SwapAccepts<Number&, Number&&>::value, "an expiring Number must not stand in");
static_assert(!SwapAccepts<Number&, const Number&>::value, "a const Number cannot be changed");
static_assert(!SwapAccepts<Number&, int>::value, "an int would convert to a temporary");
static_assert(!SwapAccepts<Number&, Number*>::value, "the argument is a reference, not a pointer");
static_assert(!SwapAccepts<const Number&, Number&>::value,
              "swap changes the object it is called on");

static_assert(noexcept(std::declval<Number&>().swap(std::declval<Number&>())));
static_assert(std::is_void_v<decltype(std::declval<Number&>().swap(std::declval<Number&>()))>);

// Every Number is made from an integer, and an integer converts to one wherever one is expected.
static_assert(!std::is_default_constructible_v<Number>);
static_assert(std::is_convertible_v<int, Number>);

// The whole state is one public signed 32-bit integer; copying copies it and destroying does
// nothing.
static_assert(std::is_same_v<decltype(Number::val), int>);
static_assert(std::numeric_limits<int>::is_signed && std::numeric_limits<int>::digits == 31);
static_assert(sizeof(Number) == sizeof(std::int32_t));
static_assert(std::is_trivially_copyable_v<Number>);
static_assert(std::is_trivially_destructible_v<Number>);
static_assert(std::is_standard_layout_v<Number>);
static_assert(!std::is_polymorphic_v<Number>);

// The exchange also works in a constant expression, so its result can be proven at compile time.
constexpr std::pair<int, int> exchanged(int first, int second) {
    Number left(first);
    Number right(second);
    left.swap(right);
    return {left.val, right.val};
}
constexpr int exchangedWithItself(int value) {
    Number number(value);
    number.swap(number);
    return number.val;
}
static_assert(exchanged(1, 2) == std::pair{2, 1});
static_assert(exchanged(INT_MIN, INT_MAX) == std::pair{INT_MAX, INT_MIN});
static_assert(exchangedWithItself(INT_MIN) == INT_MIN);

// --- Run-time exchange over a table of values ----------------------------------------------------

struct ValuePair {
    int first;
    int second;
};

// Printed by GoogleTest when a case fails, so the failing pair is named.
void PrintTo(const ValuePair& pair, std::ostream* out) {
    *out << '{' << pair.first << ", " << pair.second << '}';
}

class NumberExchange : public ::testing::TestWithParam<ValuePair> {};

// The limits and mixed signs catch an exchange done by arithmetic, which overflows on them.
INSTANTIATE_TEST_SUITE_P(ValuePairs, NumberExchange,
                         ::testing::Values(ValuePair{1, 2}, ValuePair{0, 0}, ValuePair{0, 7},
                                           ValuePair{-3, 0}, ValuePair{-1, 1}, ValuePair{-5, -5},
                                           ValuePair{INT_MIN, INT_MAX}, ValuePair{INT_MAX, INT_MIN},
                                           ValuePair{INT_MIN, -1}, ValuePair{INT_MAX, INT_MAX},
                                           ValuePair{INT_MIN, 0}, ValuePair{INT_MAX, 1}));

TEST_P(NumberExchange, OnceExchangesTheValues) {
    const auto [first, second] = GetParam();
    Number left(first);
    Number right(second);
    left.swap(right);
    EXPECT_EQ(left.val, second);
    EXPECT_EQ(right.val, first);
}

TEST_P(NumberExchange, TwiceRestoresTheValues) {
    const auto [first, second] = GetParam();
    Number left(first);
    Number right(second);
    left.swap(right);
    left.swap(right);
    EXPECT_EQ(left.val, first);
    EXPECT_EQ(right.val, second);
}

TEST_P(NumberExchange, EitherDirectionGivesTheSameResult) {
    const auto [first, second] = GetParam();
    Number forwardA(first);
    Number forwardB(second);
    forwardA.swap(forwardB);
    Number backwardA(first);
    Number backwardB(second);
    backwardB.swap(backwardA);
    EXPECT_EQ(forwardA.val, backwardA.val);
    EXPECT_EQ(forwardB.val, backwardB.val);
}

TEST_P(NumberExchange, WithItselfKeepsTheValue) {
    for (const int value : {GetParam().first, GetParam().second}) {
        Number number(value);
        number.swap(number);
        EXPECT_EQ(number.val, value);
    }
}

// The argument is the caller's object itself: a change made through another name for it, or through
// a function that only holds a reference, is seen in the object, and its neighbours are left alone.
TEST_P(NumberExchange, ReachesTheCallersOwnObject) {
    const auto [first, second] = GetParam();
    std::array<Number, 4> row{Number(11), Number(first), Number(second), Number(-11)};
    Number& alias = row[2];
    const auto exchangeThrough = [](Number& self, Number& other) { self.swap(other); };
    exchangeThrough(row[1], alias);
    EXPECT_EQ(row[1].val, second);
    EXPECT_EQ(row[2].val, first);
    EXPECT_EQ(row[0].val, 11);
    EXPECT_EQ(row[3].val, -11);
}

TEST(NumberConversion, AnIntBecomesANumberWhereOneIsExpected) {
    const auto valueOf = [](Number number) { return number.val; };
    EXPECT_EQ(valueOf(-42), -42);
    const Number number = 7;
    EXPECT_EQ(number.val, 7);
}

}  // namespace
