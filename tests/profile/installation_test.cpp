/*
 * Checks SettingsOfLines, which turns a settings file's lines into the OutputDialect, RunBudget
 * and Summary settings or refuses the file, and DialectNamed, which maps a dialect's name to its
 * value. Accepted lines go through ExpectSettings, which compares all three settings with the
 * case's expectations. Refused lines are checked by their full reason text: the key or value, the
 * file, the 1-based line number and a hint.
 */
#include "profile/installation.h"

#include <gtest/gtest.h>

namespace {

// Only shown inside reasons; the lines themselves come from each case.
const std::string Path = "C:\\Home\\Morvaset.ini";

// Lines of a settings file and the three settings they state.
struct SettingsCase {
    std::vector<std::string> Lines;
    // Each field holds the default that applies when no line states that setting.
    OutputDialect Dialect = OutputDialect::Xml;
    int RunBudget = DefaultRunBudgetSeconds;
    SummarySetting Summary = SummarySetting::On;
};

// An accepted case prints the reason if it is refused; ASSERT_TRUE then returns from this helper
// and skips the remaining cases.
void ExpectSettings(const std::vector<SettingsCase>& cases) {
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Lines));
        const Result<InstallationSettings> settings = SettingsOfLines(c.Lines, Path);
        ASSERT_TRUE(settings) << settings.Reason();
        EXPECT_EQ(settings.Value().Dialect, c.Dialect);
        EXPECT_EQ(settings.Value().RunBudgetSeconds, c.RunBudget);
        EXPECT_EQ(settings.Value().Summary, c.Summary);
    }
}

// What no line states has its default: the summary channels are on.
TEST(SettingsOfLines, DefaultsCommentsAndBlanks) {
    // The empty list and a list of blanks and comments (;, or # after blanks) both give every
    // default, including Summary on.
    ExpectSettings({
        {{}},
        {{"", "   ", "\t", "; a comment", "  # another = with an equals sign", ";Summary=Off"}},
    });
}

// Keys and choices in any case, blanks around them dropped, the last line of
// a key counting.
TEST(SettingsOfLines, KeysAndChoicesInAnyCase) {
    using enum OutputDialect;
    // When a key appears twice, the later line wins, for example RunBudget=20 then 007 gives 7;
    // leading zeros are allowed and 2147483647 is the largest accepted budget.
    ExpectSettings({
        {{"OutputDialect=Statistic"}, Statistic},
        {{"outputdialect=plugin"}, Plugin},
        {{"OUTPUTDIALECT = context "}, ConText},
        {{"OutputDialect=Statistic", "OutputDialect=xml"}, Xml},
        {{"summary=on"}, Xml, DefaultRunBudgetSeconds, SummarySetting::On},
        {{"Summary=OFF"}, Xml, DefaultRunBudgetSeconds, SummarySetting::Off},
        {{"  Summary = only\t"}, Xml, DefaultRunBudgetSeconds, SummarySetting::Only},
        {{"Summary=Off", "Summary=On"}, Xml, DefaultRunBudgetSeconds, SummarySetting::On},
        {{"runbudget=0"}, Xml, 0},
        {{"RunBudget=20", "RunBudget = 007 "}, Xml, 7},
        {{"RunBudget=2147483647"}, Xml, 2147483647},
    });
}

// The first line refused, named with its file and line number.
TEST(SettingsOfLines, RefusedLines) {
    // Builds the tail of every reason: " in <path>, line <n> (<hint>)".
    const auto at = [](int line, const std::string& hint) {
        return " in " + Path + ", line " + std::to_string(line) + " (" + hint + ")";
    };
    const std::string dialects = "use Xml, Statistic, ConText or Plugin";
    const std::string seconds = "use whole seconds, 0 for none";
    const std::string summaries = "use On, Off or Only";
    const std::string keys = "use OutputDialect, RunBudget or Summary";
    // The hint for a line that has no equals sign, such as a section header or "summary on".
    const std::string form = "write Key=Value with the key OutputDialect, RunBudget or Summary, or ; before a comment";
    const struct {
        std::vector<std::string> Lines;
        std::string Refused;
    } cases[] = {
        {{"; settings", "Sumary=On"}, "Unknown key \"Sumary\"" + at(2, keys)},
        {{"Dialect=Plugin"}, "Unknown key \"Dialect\"" + at(1, keys)},
        {{"=On"}, "Unknown key \"\"" + at(1, keys)},
        {{"[Morvaset]"}, "Invalid line \"[Morvaset]\"" + at(1, form)},
        {{"", "  summary on "}, "Invalid line \"summary on\"" + at(2, form)},
        {{"OutputDialect=Json"}, "Invalid OutputDialect \"Json\"" + at(1, dialects)},
        {{"outputdialect="}, "Invalid OutputDialect \"\"" + at(1, dialects)},
        {{"Summary=1"}, "Invalid Summary \"1\"" + at(1, summaries)},
        {{"Summary=On Off"}, "Invalid Summary \"On Off\"" + at(1, summaries)},
        {{"RunBudget=-1"}, "Invalid RunBudget \"-1\"" + at(1, seconds)},
        {{"RunBudget=+5"}, "Invalid RunBudget \"+5\"" + at(1, seconds)},
        {{"RunBudget=1.5"}, "Invalid RunBudget \"1.5\"" + at(1, seconds)},
        {{"RunBudget=2147483648"}, "Invalid RunBudget \"2147483648\"" + at(1, seconds)},
        {{"RunBudget=x", "Sumary=On"}, "Invalid RunBudget \"x\"" + at(1, seconds)},
        {{"Summary=" + std::string(120, 'x')},
         "Invalid Summary \"" + std::string(99, 'x') + "\"..." + at(1, summaries)},
    };
    for (const auto& c : cases) {
        const Result<InstallationSettings> settings = SettingsOfLines(c.Lines, Path);
        ASSERT_FALSE(settings) << ::testing::PrintToString(c.Lines);
        EXPECT_EQ(settings.Reason(), c.Refused);
    }
}

// Case is ignored but nothing else: a trailing blank, an empty name or an unknown name gives no
// dialect.
TEST(DialectNamed, TheFourInAnyCaseAlone) {
    EXPECT_EQ(DialectNamed("Plugin"), OutputDialect::Plugin);
    EXPECT_EQ(DialectNamed("pLUGIN"), OutputDialect::Plugin);
    EXPECT_EQ(DialectNamed("statistic"), OutputDialect::Statistic);
    EXPECT_EQ(DialectNamed("XML"), OutputDialect::Xml);
    EXPECT_EQ(DialectNamed("ConText"), OutputDialect::ConText);
    EXPECT_EQ(DialectNamed(""), std::nullopt);
    EXPECT_EQ(DialectNamed("Plugin "), std::nullopt);
    EXPECT_EQ(DialectNamed("Nagios"), std::nullopt);
}

}  // namespace
