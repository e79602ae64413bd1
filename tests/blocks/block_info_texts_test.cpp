/*
 * Tests NormaliseCase. A text whose letters are all in one case is lowered, and its first letter
 * and each letter after a separator are capitalised. Digits, "_", "-", blanks and punctuation all
 * separate, so "a(b)c" gives "A(B)C". Mixed-case texts and bytes above 127 are left as they are.
 */
#include "blocks/block_info_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(NormaliseCase, MixedCaseStaysOtherTextsAreCapitalisedAfterSeparators) {
    const struct {
        const char* Text;
        const char* Normalised;
    } cases[] = {
        {"MAIN", "Main"},
        {"main", "Main"},
        {"MAIN_LOOP", "Main_Loop"},
        {"MOTOR1A", "Motor1A"},
        {"FB-ANTR", "Fb-Antr"},
        {"ABC DEF", "Abc Def"},
        {"MainLoop", "MainLoop"},
        {"mAIN", "mAIN"},
        {"", ""},
        {"123", "123"},
        {"ab", "Ab"},
        {"A(B)C!D/E&F", "A(B)C!D/E&F"},
        {"a(b)c!d/e&f", "A(B)C!D/E&F"},
        {"x.y:z", "X.Y:Z"},
        {"\xe4"
         "BC",
         "\xe4"
         "bc"},
        {"A_", "A_"},
    };
    for (const auto& c : cases) EXPECT_EQ(NormaliseCase(c.Text), c.Normalised) << c.Text;
}

}  // namespace
