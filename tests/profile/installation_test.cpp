#include "profile/installation.h"

#include <gtest/gtest.h>

namespace {

// Lines of a settings file and what the reader states of them: the value, or
// none and the refused text.
template <typename T>
struct SettingCase {
    std::vector<std::string> Lines;
    std::optional<T> Value;
    std::string Refused;
};

template <typename T>
void ExpectStated(StatedSetting<T> (*read)(const std::vector<std::string>&), const std::vector<SettingCase<T>>& cases) {
    for (const auto& c : cases) {
        const StatedSetting<T> stated = read(c.Lines);
        EXPECT_EQ(stated.Value, c.Value) << ::testing::PrintToString(c.Lines);
        EXPECT_EQ(stated.Refused, c.Refused);
    }
}

TEST(DialectOfSettings, StatedValueOrXml) {
    ExpectStated<OutputDialect>(DialectOfSettings,
                                {
                                    {{}, OutputDialect::Xml, ""},
                                    {{"; a comment", "Other=1"}, OutputDialect::Xml, ""},
                                    {{"OutputDialect=Statistic"}, OutputDialect::Statistic, ""},
                                    {{"OutputDialect=ConText"}, OutputDialect::ConText, ""},
                                    {{"OutputDialect=Plugin"}, OutputDialect::Plugin, ""},
                                    {{"OutputDialect=plugin"}, std::nullopt, "plugin"},
                                    {{"OutputDialect=Statistic", "OutputDialect=Xml"}, OutputDialect::Xml, ""},
                                    {{"OutputDialect=xml"}, std::nullopt, "xml"},
                                    {{"OutputDialect="}, std::nullopt, ""},
                                    {{"OutputDialect=Xml "}, std::nullopt, "Xml "},
                                });
}

TEST(RunBudgetOfSettings, WholeSecondsOr45) {
    ExpectStated<int>(RunBudgetOfSettings, {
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
                                           });
}

TEST(SummaryOfSettings, OnOffOrOnlyOffByDefault) {
    ExpectStated<SummarySetting>(SummaryOfSettings, {
                                                        {{}, SummarySetting::Off, ""},
                                                        {{"OutputDialect=Xml", "summary=On"}, SummarySetting::Off, ""},
                                                        {{"Summary=On"}, SummarySetting::On, ""},
                                                        {{"Summary=On", "Summary=Off"}, SummarySetting::Off, ""},
                                                        {{"Summary=Only"}, SummarySetting::Only, ""},
                                                        {{"Summary=Only", "Summary=On"}, SummarySetting::On, ""},
                                                        {{"Summary=on"}, std::nullopt, "on"},
                                                        {{"Summary=On "}, std::nullopt, "On "},
                                                        {{"Summary=only"}, std::nullopt, "only"},
                                                        {{"Summary=1"}, std::nullopt, "1"},
                                                        {{"Summary="}, std::nullopt, ""},
                                                    });
}

}  // namespace
