/*
 * Compares the field readers with the C library. Integers must match strtoll() held within int,
 * and reals must match strtod() with non-finite results read as 0. Each test first runs a table of
 * chosen texts, then 20000 random ones from a generator with a fixed seed, so a failing text comes
 * up again on the next run with the same library.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "common/FieldText.h"

namespace {

// What the readers promise: strtoll's reading, held within int.
int heldStrtoll(const char* text)
{
    // On overflow strtoll() returns the nearest long long limit, so the clamp below also handles
    // texts of any length.
    long long value = std::strtoll(text, nullptr, 10);
    // Clamped before the cast: 4294967296 becomes INT_MAX, where a bare cast to a 32-bit int would
    // give 0.
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

TEST(FieldText, IntegersReadAsTheLibraryReadsThemHeldWithinInt)
{
    struct Case {
        const char* text;
        int expected;
    };
    // In the last text the string is split after \xff because a hex escape would otherwise take in
    // the 5 as another digit.
    const Case cases[] = {
        {"", 0},
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"+42", 42},
        {"  \t\n\v\f\r17", 17},
        {"007", 7},
        {"12abc", 12},
        {"12.99", 12},
        {"1e5", 1},
        {"abc", 0},
        {"-", 0},
        {"+-3", 0},
        {"- 3", 0},
        {"0x1F", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"4294967296", INT_MAX},
        {"-4294967296", INT_MIN},
        {"99999999999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999999999", INT_MIN},
        {"00000000000000000000000000000000012", 12},
        {"\xff"
         "5",
            0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readFieldInt(c.text), c.expected) << "'" << c.text << "'";
        // Checking the helper's reading against the same table also proves the helper before the
        // random texts depend on it.
        EXPECT_EQ(readFieldInt(c.text), heldStrtoll(c.text)) << "'" << c.text << "'";
    }
    // Null stands outside the table because strtoll() must not be given a null pointer.
    EXPECT_EQ(readFieldInt(nullptr), 0);

    // Texts built from the characters that matter, in runs of every length.
    std::mt19937 rng(11);
    // The 9 appears twice to be drawn more often, which makes large numbers likelier.
    const char alphabet[] = {'0', '1', '9', '9', '-', '+', ' ', '\t', '.', 'x', '5', '7'};
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // Up to 24 characters, so some digit runs pass the range of int and even of long long.
        int length = std::uniform_int_distribution<int>(0, 24)(rng);
        for (int i = 0; i < length; ++i) {
            text += alphabet[std::uniform_int_distribution<int>(0, sizeof(alphabet) - 1)(rng)];
        }
        // Stops at the first mismatch, so one fault does not print thousands of lines.
        ASSERT_EQ(readFieldInt(text.c_str()), heldStrtoll(text.c_str())) << "'" << text << "'";
    }
}

// strtod's reading, with what is not finite read as 0.
double finiteStrtod(const char* text)
{
    double value = std::strtod(text, nullptr);
    // "inf", "nan" and an overflowing "1e400" all become plain 0, even "-1e400".
    return std::isfinite(value) ? value : 0.0;
}

TEST(FieldText, RealsReadAsTheLibraryReadsThemToTheLastBit)
{
    const char* const cases[] = {"", "0", "-0", "1", "-1", "100.00", "5000.50", "0.1", "0.3", ".5", "-.5", "5.", "1e5",
        "1E-5", "1e", "1e+", "2.5e+3x", "  7.25", "\t-3", "+4.5", "-+4", "0x1p3", "-0X10", "0x", "0xg", "inf",
        "-infinity", "nan", "NaN(123)", "1e400", "-1e400", "1e-400", "4e-320", "2.2250738585072011e-308",
        "9007199254740993", "123456789012345678901234567890", "0.1000000000000000055511151231257827", "1.5abc", "..5",
        "-", ".", "12,5", "1 000",
        "\xff"
        "1"};
    for (const char* text : cases) {
        double expected = finiteStrtod(text);
        double got = readFieldReal(text);
        // Equal to the bit, the sign of zero included.
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof(double)), 0)
            << "'" << text << "' read " << got << ", strtod " << expected;
    }
    EXPECT_EQ(readFieldReal(nullptr), 0.0);
    // 1e300 fits a double but not a float, and is held at the largest float.
    EXPECT_EQ(readFieldFloat("1e300"), FLT_MAX);

    // Decimals of every shape, most of them with more digits than a double holds.
    std::mt19937 rng(5);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 20000; ++round) {
        std::string text = pick(0, 3) == 0 ? "-" : "";
        // Either side of the point may get no digits, so texts such as "", "." and "-" also occur.
        for (int d = pick(0, 20); d > 0; --d) {
            text += static_cast<char>('0' + pick(0, 9));
        }
        if (pick(0, 1)) {
            text += '.';
            for (int d = pick(0, 20); d > 0; --d) {
                text += static_cast<char>('0' + pick(0, 9));
            }
        }
        // Exponents reach past both ends of double, about 1e308 and 5e-324, so overflow, underflow
        // and subnormal values all come up.
        if (pick(0, 3) == 0) {
            text += "e" + std::to_string(pick(-330, 330));
        }
        double expected = finiteStrtod(text.c_str());
        double got = readFieldReal(text.c_str());
        ASSERT_EQ(std::memcmp(&got, &expected, sizeof(double)), 0) << "'" << text << "'";
    }
}

} // namespace
