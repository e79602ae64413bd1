#include "profile/installation.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/platform.h"

namespace {

constexpr std::string_view DialectKey = "OutputDialect=";
constexpr std::string_view RunBudgetKey = "RunBudget=";
constexpr std::string_view SummaryKey = "Summary=";

std::string InDirectory(const std::string& directory, const std::string& name) {
    return directory.ends_with("\\") ? directory + name : directory + "\\" + name;
}

// Whole seconds: digits only, no sign or blank, within int.
std::optional<int> WholeSeconds(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    int seconds = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    if (error != std::errc() || stop != end) return std::nullopt;
    return seconds;
}

// The value of the last line that begins with the key, as parse reads it;
// the default without such a line; refused at the first value that parse
// refuses.
template <typename Value, typename Parse>
StatedSetting<Value> ReadSetting(const std::vector<std::string>& lines, std::string_view key, Parse parse,
                                 Value value) {
    for (const std::string& line : lines) {
        if (!line.starts_with(key)) continue;
        const std::string stated = line.substr(key.size());
        const std::optional<Value> parsed = parse(stated);
        if (!parsed) return {std::nullopt, stated};
        value = *parsed;
    }
    return {value, {}};
}

// A reader of one of the choices, written exactly. The choices are copied:
// an initializer list's array ends with the call that made it.
template <typename Value>
auto OneOf(std::initializer_list<std::pair<std::string_view, Value>> list) {
    return [choices = std::vector(list)](const std::string& stated) -> std::optional<Value> {
        const auto chosen =
            std::find_if(choices.begin(), choices.end(), [&](const auto& c) { return c.first == stated; });
        return chosen == choices.end() ? std::nullopt : std::optional<Value>(chosen->second);
    };
}

Failure InvalidSetting(const std::string& key, const std::string& value, const std::string& settingsPath,
                       const std::string& hint) {
    return {"Invalid " + key + " \"" + value + "\" in " + settingsPath + " (" + hint + ")"};
}

}  // namespace

const char* DialectName(OutputDialect dialect) {
    switch (dialect) {
        case OutputDialect::Statistic:
            return "Statistic";
        case OutputDialect::ConText:
            return "ConText";
        case OutputDialect::Plugin:
            return "Plugin";
        case OutputDialect::Xml:
            break;
    }
    return "Xml";
}

StatedSetting<OutputDialect> DialectOfSettings(const std::vector<std::string>& lines) {
    const auto named = [](OutputDialect dialect) {
        return std::pair<std::string_view, OutputDialect>(DialectName(dialect), dialect);
    };
    const auto dialect = OneOf<OutputDialect>({named(OutputDialect::Xml), named(OutputDialect::Statistic),
                                               named(OutputDialect::ConText), named(OutputDialect::Plugin)});
    return ReadSetting(lines, DialectKey, dialect, OutputDialect::Xml);
}

StatedSetting<int> RunBudgetOfSettings(const std::vector<std::string>& lines) {
    return ReadSetting(lines, RunBudgetKey, WholeSeconds, DefaultRunBudgetSeconds);
}

StatedSetting<SummarySetting> SummaryOfSettings(const std::vector<std::string>& lines) {
    const auto summary = OneOf<SummarySetting>(
        {{"On", SummarySetting::On}, {"Off", SummarySetting::Off}, {"Only", SummarySetting::Only}});
    return ReadSetting(lines, SummaryKey, summary, SummarySetting::Off);
}

Result<Installation> HoldsInstallation(const std::string& directory, const ProgramFileNameSource& programFileName) {
    Installation installation;
    const std::string settingsPath = InDirectory(directory, "Morvaset.ini");
    if (!platform::FileExists(settingsPath)) {
        if (platform::FileExists(InDirectory(directory, programFileName()))) {
            installation.State = Installation::Kind::Found;
        }
        return installation;
    }
    const platform::TextFileLines file = platform::ReadTextFileLines(settingsPath);
    if (!file.Read) return Failure{"Settings file " + settingsPath + " cannot be read"};
    const StatedSetting<OutputDialect> dialect = DialectOfSettings(file.Lines);
    if (!dialect.Value) {
        return InvalidSetting("OutputDialect", dialect.Refused, settingsPath, "use Xml, Statistic, ConText or Plugin");
    }
    const StatedSetting<int> budget = RunBudgetOfSettings(file.Lines);
    if (!budget.Value)
        return InvalidSetting("RunBudget", budget.Refused, settingsPath, "use whole seconds, 0 for none");
    const StatedSetting<SummarySetting> summary = SummaryOfSettings(file.Lines);
    if (!summary.Value) return InvalidSetting("Summary", summary.Refused, settingsPath, "use On, Off or Only");
    installation.State = Installation::Kind::Found;
    installation.Dialect = *dialect.Value;
    installation.RunBudgetSeconds = *budget.Value;
    installation.Summary = *summary.Value;
    return installation;
}

OutputDialect StatedDialect(const std::string& directory) {
    const platform::TextFileLines file = platform::ReadTextFileLines(InDirectory(directory, "Morvaset.ini"));
    if (!file.Read) return OutputDialect::Xml;
    return DialectOfSettings(file.Lines).Value.value_or(OutputDialect::Xml);
}
