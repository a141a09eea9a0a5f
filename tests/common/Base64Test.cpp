#include <gtest/gtest.h>

#include <random>
#include <string>

#include "CommonTest.h"
#include "common/Base64.h"

namespace {

struct DecodeCase {
    std::string text;
    std::string expected;
};

TEST(Base64, DecodesWellFormedText)
{
    const DecodeCase cases[] = {
        {"", ""},
        {"TWFu", "Man"},
        {"YWJj", "abc"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TWFuTWFu", "ManMan"},
        {"TWFuTQ==", "ManM"},
        {"+/+/", "\xfb\xff\xbf"},
        {"AAAA", std::string(3, '\0')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64Decode(c.text), c.expected) << "[" << c.text << "]";
    }
}

// Ill-formed text gives at most the bytes it claims, (n / 4) * 3 minus the
// characters from the first "=" on, and never more than it decoded.
TEST(Base64, IllFormedTextStaysInsideItsOutput)
{
    const DecodeCase cases[] = {
        // junk characters stop the decoding; the bytes before them stay
        {"TW!u", "M"},
        {"T!Fu", ""},
        {"TWFu!WFu", "Man"},
        {"TWFu\nTWFu", "Man"},
        {std::string("TW\0u", 4), "M"},
        {"TWF\xffTWFu", "Ma"},
        // an early "=" claims fewer bytes than a whole group
        {"=", ""},
        {"====", ""},
        {"=AAA", ""},
        {"A===", ""},
        {"TQ==TWFu", ""},
        {"TWFuTQ==QQ==", "Man"},
        {"TWFu=", "Ma"},
        // lengths that are not a multiple of four
        {"T", ""},
        {"TWE", ""},
        {"TWFuT", "Man"},
        {"TWFuTQ", "Man"},
        {"TWFuTWF", "Man"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64Decode(c.text), c.expected) << "[" << c.text << "]";
    }
}

TEST(Base64, RoundTripsAndBoundsRandomInput)
{
    std::mt19937 rng(12345);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(rng() % 64, '\0');
        for (char& b : bytes) {
            b = static_cast<char>(rng() & 0xff);
        }
        EXPECT_EQ(base64Decode(commontest::base64Encode(bytes)), bytes);
        // The same bytes taken as text: whatever they hold, the result is bounded.
        EXPECT_LE(base64Decode(bytes).size(), bytes.size() / 4 * 3);
    }
}

} // namespace
