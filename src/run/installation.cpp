/*
 * Decides whether a directory holds the installation, and reads its Morvaset.ini. The settings
 * file is read once into lines. The three setting readers then each scan all the lines for their
 * key, in the order dialect, run budget, summary. The first reader to refuse a value ends the
 * check with an Invalid result naming that setting. Without a settings file, the program's own
 * file alone marks the directory, with the default settings.
 */
#include "run/installation.h"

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
    // Adds a backslash only when the directory does not already end with one, so "C:\X" and
    // "C:\X\" both give "C:\X\Morvaset.ini".
    return directory.ends_with("\\") ? directory + name : directory + "\\" + name;
}

// Whole seconds: digits only, no sign or blank, within int.
std::optional<int> WholeSeconds(const std::string& text) {
    // The digit check refuses an empty text and a leading minus, which from_chars would accept for
    // int.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    int seconds = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    // A run of digits too large for int, such as "99999999999", fails here as out of range.
    if (error != std::errc() || stop != end) return std::nullopt;
    return seconds;
}

// The value of the last line that begins with the key, one of the choices
// written exactly; the default without such a line. Empty optional at the
// first value that is none of the choices, which is put into badValue.
template <typename Value>
std::optional<Value> StatedChoice(const std::vector<std::string>& lines, std::string_view key,
                                  std::initializer_list<std::pair<std::string_view, Value>> choices, Value value,
                                  std::string& badValue) {
    for (const std::string& line : lines) {
        // Only lines that begin with the key at their first character count. The rest of the line
        // must equal a choice exactly, so "xml" or "Xml " is refused.
        if (!line.starts_with(key)) continue;
        const std::string_view stated = std::string_view(line).substr(key.size());
        const auto chosen = std::find_if(choices.begin(), choices.end(), [&](const auto& c) { return c.first == stated; });
        // A bad value ends the scan, even when a later line would state a valid one.
        if (chosen == choices.end()) {
            badValue = std::string(stated);
            return std::nullopt;
        }
        // A later valid line overrides an earlier one, so the last stated choice wins.
        value = chosen->second;
    }
    return value;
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
    return StatedChoice(lines, DialectKey,
                        {{"Xml", OutputDialect::Xml}, {"Statistic", OutputDialect::Statistic}, {"ConText", OutputDialect::ConText}},
                        OutputDialect::Xml, badValue);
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

std::optional<bool> SummaryOfSettings(const std::vector<std::string>& lines, std::string& badValue) {
    return StatedChoice(lines, SummaryKey, {{"On", true}, {"Off", false}}, false, badValue);
}

Installation HoldsInstallation(const std::string& directory) {
    Installation installation;
    const std::string settingsPath = InDirectory(directory, "Morvaset.ini");
    if (!platform::FileExists(settingsPath)) {
        // With no settings file, the program file alone gives Found with the defaults; without it,
        // State stays None.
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
    // Shared by the three readers. Each writes it only just before refusing, so it holds the
    // refused value whenever it is read below.
    std::string badValue;
    const std::optional<OutputDialect> dialect = DialectOfSettings(lines, badValue);
    if (!dialect) return InvalidSetting("OutputDialect", badValue, settingsPath, "use Xml, Statistic or ConText");
    const std::optional<int> budget = RunBudgetOfSettings(lines, badValue);
    if (!budget) return InvalidSetting("RunBudget", badValue, settingsPath, "use whole seconds, 0 for none");
    const std::optional<bool> summary = SummaryOfSettings(lines, badValue);
    // A line "Summary=yes" gives the Problem: Invalid Summary "yes" in the settings path (use On
    // or Off).
    if (!summary) return InvalidSetting("Summary", badValue, settingsPath, "use On or Off");
    installation.State = Installation::Kind::Found;
    installation.Dialect = *dialect;
    installation.RunBudgetSeconds = *budget;
    installation.Summary = *summary;
    return installation;
}
