#include "run/installation.h"

#include <charconv>
#include <string_view>

#include "platform/platform.h"

namespace {

constexpr std::string_view DialectKey = "OutputDialect=";
constexpr std::string_view RunBudgetKey = "RunBudget=";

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

Installation InvalidSetting(const std::string& key, const std::string& value, const std::string& settingsPath,
                            const std::string& hint) {
    Installation installation;
    installation.State = Installation::Kind::Invalid;
    installation.Problem = "Invalid " + key + " \"" + value + "\" in " + settingsPath + " (" + hint + ")";
    return installation;
}

}  // namespace

std::optional<OutputDialect> DialectOfSettings(const std::vector<std::string>& lines, std::string& badValue) {
    OutputDialect dialect = OutputDialect::Xml;
    for (const std::string& line : lines) {
        if (!line.starts_with(DialectKey)) continue;
        const std::string value = line.substr(DialectKey.size());
        if (value == "Xml") dialect = OutputDialect::Xml;
        else if (value == "Statistic") dialect = OutputDialect::Statistic;
        else if (value == "ConText") dialect = OutputDialect::ConText;
        else {
            badValue = value;
            return std::nullopt;
        }
    }
    return dialect;
}

std::optional<int> RunBudgetOfSettings(const std::vector<std::string>& lines, std::string& badValue) {
    int seconds = DefaultRunBudgetSeconds;
    for (const std::string& line : lines) {
        if (!line.starts_with(RunBudgetKey)) continue;
        const std::string value = line.substr(RunBudgetKey.size());
        const std::optional<int> stated = WholeSeconds(value);
        if (!stated) {
            badValue = value;
            return std::nullopt;
        }
        seconds = *stated;
    }
    return seconds;
}

Installation HoldsInstallation(const std::string& directory) {
    Installation installation;
    const std::string settingsPath = InDirectory(directory, "Morvaset.ini");
    if (!platform::FileExists(settingsPath)) {
        if (platform::FileExists(InDirectory(directory, platform::ProgramFileName()))) {
            installation.State = Installation::Kind::Found;
        }
        return installation;
    }
    platform::TextFileReader file = platform::OpenTextFile(settingsPath);
    std::vector<std::string> lines;
    for (std::string line; platform::ReadLine(file, line);) lines.push_back(line);
    if (!file.File || file.Failed) {
        installation.State = Installation::Kind::Invalid;
        installation.Problem = "Settings file " + settingsPath + " cannot be read";
        return installation;
    }
    std::string badValue;
    const std::optional<OutputDialect> dialect = DialectOfSettings(lines, badValue);
    if (!dialect) return InvalidSetting("OutputDialect", badValue, settingsPath, "use Xml, Statistic or ConText");
    const std::optional<int> budget = RunBudgetOfSettings(lines, badValue);
    if (!budget) return InvalidSetting("RunBudget", badValue, settingsPath, "use whole seconds, 0 for none");
    installation.State = Installation::Kind::Found;
    installation.Dialect = *dialect;
    installation.RunBudgetSeconds = *budget;
    return installation;
}
