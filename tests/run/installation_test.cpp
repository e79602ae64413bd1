/*
 * Tests how three settings are read from the lines of the installation's settings file. Each
 * reader gives a stated Value and a Refused text. A line without the exact, case-sensitive key is
 * ignored, so a value keeps its default (Xml, 45 seconds, off), and of several valid lines the
 * last one wins. A value outside the accepted spellings gives no value, keeps its raw text in
 * Refused, and is not replaced by a later valid line.
 */
#include "run/installation.h"

#include <gtest/gtest.h>

namespace {

TEST(DialectOfSettings, StatedValueOrXml) {
    // Only the exact names Xml, Statistic and ConText are accepted, with case and trailing blanks
    // counting. An empty value is refused with an empty Refused text, so only Value tells a
    // refusal apart.
    const struct {
        std::vector<std::string> Lines;
        std::optional<OutputDialect> Dialect;
        std::string Bad;
    } cases[] = {
        {{}, OutputDialect::Xml, ""},
        {{"; a comment", "Other=1"}, OutputDialect::Xml, ""},
        {{"OutputDialect=Statistic"}, OutputDialect::Statistic, ""},
        {{"OutputDialect=ConText"}, OutputDialect::ConText, ""},
        {{"OutputDialect=Statistic", "OutputDialect=Xml"}, OutputDialect::Xml, ""},
        {{"OutputDialect=xml"}, std::nullopt, "xml"},
        {{"OutputDialect="}, std::nullopt, ""},
        {{"OutputDialect=Xml "}, std::nullopt, "Xml "},
    };
    for (const auto& c : cases) {
        const auto stated = DialectOfSettings(c.Lines);
        EXPECT_EQ(stated.Value, c.Dialect) << ::testing::PrintToString(c.Lines);
        EXPECT_EQ(stated.Refused, c.Bad);
    }
}

TEST(RunBudgetOfSettings, WholeSecondsOr45) {
    // Only plain digits within the int range are accepted, with no sign, blank or fraction;
    // leading zeros are fine, so "007" gives 7. Unlike ParseDecimalInteger, a plus sign is
    // refused.
    const struct {
        std::vector<std::string> Lines;
        std::optional<int> Seconds;
        std::string Bad;
    } cases[] = {
        {{}, 45, ""},
        {{"OutputDialect=Xml", "runbudget=5"}, 45, ""},
        {{"RunBudget=20"}, 20, ""},
        {{"RunBudget=0"}, 0, ""},
        {{"RunBudget=20", "RunBudget=007"}, 7, ""},
        {{"RunBudget=2147483647"}, 2147483647, ""},
        {{"RunBudget=2147483648"}, std::nullopt, "2147483648"},
        {{"RunBudget=-1"}, std::nullopt, "-1"},
        {{"RunBudget=+5"}, std::nullopt, "+5"},
        {{"RunBudget=5 "}, std::nullopt, "5 "},
        {{"RunBudget=1.5"}, std::nullopt, "1.5"},
        {{"RunBudget="}, std::nullopt, ""},
        {{"RunBudget=x", "RunBudget=5"}, std::nullopt, "x"},
    };
    for (const auto& c : cases) {
        const auto stated = RunBudgetOfSettings(c.Lines);
        EXPECT_EQ(stated.Value, c.Seconds) << ::testing::PrintToString(c.Lines);
        EXPECT_EQ(stated.Refused, c.Bad);
    }
}

TEST(SummaryOfSettings, OnOrOffOrOffByDefault) {
    // Only "On" and "Off" exactly; "on", a trailing blank or "1" is refused.
    const struct {
        std::vector<std::string> Lines;
        std::optional<bool> Summary;
        std::string Bad;
    } cases[] = {
        {{}, false, ""},
        {{"OutputDialect=Xml", "summary=On"}, false, ""},
        {{"Summary=On"}, true, ""},
        {{"Summary=On", "Summary=Off"}, false, ""},
        {{"Summary=on"}, std::nullopt, "on"},
        {{"Summary=On "}, std::nullopt, "On "},
        {{"Summary=1"}, std::nullopt, "1"},
        {{"Summary="}, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto stated = SummaryOfSettings(c.Lines);
        EXPECT_EQ(stated.Value, c.Summary) << ::testing::PrintToString(c.Lines);
        EXPECT_EQ(stated.Refused, c.Bad);
    }
}

}  // namespace
