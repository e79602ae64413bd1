/*
 * Checks two TSAP text helpers: HexByteValue, which reads one byte from hex digits with an
 * optional leading dollar, and TsapWord, which builds a 16-bit word from two such bytes.
 */
#include "plc/tsap_words.h"

#include <gtest/gtest.h>

namespace {

// A third character after two digits gives 0, but after a dollar it is ignored: "1AB" gives 0,
// "$1AB" gives 26.
TEST(HexByteValue, TwoHexDigitsOptionallyAfterADollar) {
    const struct {
        const char* Text;
        int Value;
    } cases[] = {
        {"$1A", 26}, {"1A", 26}, {"1a", 26}, {"1AB", 0},  {"$1AB", 26}, {"G1", 1}, {"F0", 240}, {"0F", 15},
        {"", 0},     {"$", 0},   {"$1", 0},  {"FF", 255}, {"ff", 255},  {"00", 0}, {" 1", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(HexByteValue(c.Text), c.Value) << '"' << c.Text << '"';
}

// The second byte is read from the fourth character on, so any separator works ("10:20" gives
// 0x1020), and "1020" leaves the low byte 0.
TEST(TsapWord, PairsAtCharactersOneAndFour) {
    const struct {
        const char* Text;
        unsigned Word;
    } cases[] = {
        {"01.00", 0x0100}, {"02.00", 0x0200}, {"1A.FF", 6911},   {"0a.0b", 2571},  {"", 0},
        {"10", 0x1000},    {"10.0", 0x1000},  {"10:20", 0x1020}, {"1020", 0x1000},
    };
    for (const auto& c : cases) EXPECT_EQ(TsapWord(c.Text), c.Word) << '"' << c.Text << '"';
}

}  // namespace
