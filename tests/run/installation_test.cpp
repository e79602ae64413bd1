#include "run/installation.h"

#include <gtest/gtest.h>

namespace {

TEST(DialectOfSettings, StatedValueOrXml) {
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
        std::string bad;
        EXPECT_EQ(DialectOfSettings(c.Lines, bad), c.Dialect) << ::testing::PrintToString(c.Lines);
        EXPECT_EQ(bad, c.Bad);
    }
}

}  // namespace
