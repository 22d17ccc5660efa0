// The float reading and writing the web build puts in place of its C++ library's missing ones, held
// against this library's own std::from_chars and std::to_chars: every number in the game data, the
// scripts and the store dumps goes through them in the browser.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "web/compat/FloatChars.h"

namespace df {
namespace {

// Runs one text through both readers and holds the error code, the stopping place and the value
// against each other. Both values start at -7, which no text in the list spells, so a write made
// on an error shows up.
template <class T>
void ExpectReadsAsLibrary(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    T mine = T(-7), theirs = T(-7);
    const auto m = compat::FromCharsFloat(first, last, mine);
    const auto t = std::from_chars(first, last, theirs);
    EXPECT_EQ(m.ec, t.ec) << '"' << text << '"';
    // The offsets catch a wrong prefix even when the value is right: "1e+x" reads as 1 and must
    // stop at offset 1, since an exponent without digits is not part of the number.
    EXPECT_EQ(m.ptr - first, t.ptr - first) << '"' << text << '"';
    if (t.ec != std::errc()) {
        EXPECT_EQ(mine, T(-7)) << '"' << text << "\" changed the value on an error";
    } else if (std::isnan(theirs)) {
        // A NaN never equals itself, so only its being one is checked, not its sign or payload.
        EXPECT_TRUE(std::isnan(mine)) << '"' << text << '"';
    } else {
        // Comparing bits tells -0 from 0, which == would not; widening a float to double is exact,
        // so one 64-bit comparison serves both types.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(mine)),
                  std::bit_cast<std::uint64_t>(static_cast<double>(theirs)))
            << '"' << text << '"';
    }
}

TEST(FloatChars, ReadsWhatTheLibraryReadsAndStopsWhereItStops) {
    // Some texts part the two types: "3.5e38" overflows a float and "1e-50" reads as zero in one,
    // both out of range, while a double holds either.
    const std::vector<std::string> cases = {
        "0", "-0", "1.5", "0.1", "1e10", "1E-3", "-.5e-3", "5.", ".5", "123abc", "1.2.3", "1e", "1e+", "1e+x",
        "", ".", "-", "+1", " 1", "e5", "0x1p3", "inf", "-Infinity", "INFINITE", "nan", "NaN(1)", "-nan",
        "3.4028235e38", "3.5e38", "1e-50", "1.17549435e-38", "1e400", "0.30000000000000004", "2.5e-324",
        "007", "1_000"};
    for (const std::string& text : cases) {
        ExpectReadsAsLibrary<float>(text);
        ExpectReadsAsLibrary<double>(text);
    }
}

// Bits must be as wide as T. Random bit patterns rather than random numbers spread over all
// exponents and can give subnormals, infinities and NaNs.
template <class T, class Bits>
void ExpectWritesAsLibrary(std::mt19937_64& random, int count) {
    for (int i = 0; i < count; ++i) {
        const T value = std::bit_cast<T>(static_cast<Bits>(random()));
        char mine[400], theirs[400];
        const auto m = compat::ToCharsFloat(mine, mine + sizeof mine, value);
        const auto t = std::to_chars(theirs, theirs + sizeof theirs, value);
        ASSERT_EQ(m.ec, std::errc());
        if (std::isnan(value)) {
            EXPECT_NE(std::string(mine, m.ptr).find("nan"), std::string::npos);
            continue;
        }
        ASSERT_EQ(std::string(mine, m.ptr), std::string(theirs, t.ptr)) << "bits " << std::bit_cast<Bits>(value);
    }
}

TEST(FloatChars, WritesTheLibrarysShortestText) {
    // The fixed seed repeats the same values each run; the doubles continue the floats' sequence,
    // so changing the first count changes them too.
    std::mt19937_64 random(20261225);
    ExpectWritesAsLibrary<float, std::uint32_t>(random, 20000);
    ExpectWritesAsLibrary<double, std::uint64_t>(random, 5000);
    // Values around the switch of notation: 100000 becomes "1e+05", five characters against six,
    // while 16777216 stays plain.
    for (const float value : {0.0f, -0.0f, 1.0f, 100000.0f, 1e7f, 123456789.0f, 0.0001f, 1e-5f, 0.1f, 2.5f,
                              3.4028235e38f, 1.4e-45f, 16777216.0f}) {
        char mine[64], theirs[64];
        const auto m = compat::ToCharsFloat(mine, mine + sizeof mine, value);
        const auto t = std::to_chars(theirs, theirs + sizeof theirs, value);
        EXPECT_EQ(std::string(mine, m.ptr), std::string(theirs, t.ptr));
    }
    char tiny[2];
    // "123.5" needs five characters and the buffer has two.
    EXPECT_EQ(compat::ToCharsFloat(tiny, tiny + sizeof tiny, 123.5f).ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace df
