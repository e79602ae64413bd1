/*
 * Decides whether a directory holds an installation and reads the settings in its Morvaset.ini.
 * HoldsInstallation looks for that file and falls back to the program file. It hands the file's
 * lines to SettingsOfLines, which splits each one with SplitLine, looks up its key in the Keys
 * table and lets that key's Apply function parse and store the value. StatedDialect reuses
 * SplitLine to pick out the dialect alone.
 */
#include "profile/installation.h"

#include <charconv>
#include <system_error>

#include "core/text.h"
#include "platform/platform.h"

namespace {

constexpr const char* DialectKey = "OutputDialect";
constexpr const char* KeyChoices = "OutputDialect, RunBudget or Summary";

std::string InDirectory(const std::string& directory, const std::string& name) {
    return directory.ends_with("\\") ? directory + name : directory + "\\" + name;
}

// Compares ASCII letters without regard to case; texts of different lengths never match.
bool SameWord(std::string_view first, std::string_view second) {
    if (first.size() != second.size()) return false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (LowerAscii(first[i]) != LowerAscii(second[i])) return false;
    }
    return true;
}

// Whole seconds: digits only, no sign, within int.
std::optional<int> WholeSeconds(std::string_view text) {
    // The digit check comes first because from_chars alone would accept a leading '-'. Values past
    // int are left for from_chars to refuse, so 2147483648 is refused and 007 gives 7.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int seconds = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    if (error != std::errc() || stop != end) return std::nullopt;
    return seconds;
}

std::optional<SummarySetting> SummaryNamed(std::string_view text) {
    for (const auto& [name, value] :
         {std::pair{"On", SummarySetting::On}, {"Off", SummarySetting::Off}, {"Only", SummarySetting::Only}}) {
        if (SameWord(name, text)) return value;
    }
    return std::nullopt;
}

// The value taken into the settings; false when it is refused.
template <typename Value, typename Named>
bool Take(Value& setting, std::string_view text, Named named) {
    // A refused value leaves the setting at whatever it held before.
    const std::optional<Value> value = named(text);
    if (value) setting = *value;
    return value.has_value();
}

// One key of the file: how its value is taken, and what its error asks for.
struct SettingKey {
    const char* Name;
    const char* Hint;
    // Captureless lambdas convert to this function pointer, which is what lets the table below be
    // constexpr.
    bool (*Apply)(InstallationSettings& settings, std::string_view value);
};

constexpr SettingKey Keys[] = {
    {DialectKey, "use Xml, Statistic, ConText or Plugin",
     [](InstallationSettings& s, std::string_view v) { return Take(s.Dialect, v, DialectNamed); }},
    {"RunBudget", "use whole seconds, 0 for none",
     [](InstallationSettings& s, std::string_view v) { return Take(s.RunBudgetSeconds, v, WholeSeconds); }},
    {"Summary", "use On, Off or Only",
     [](InstallationSettings& s, std::string_view v) { return Take(s.Summary, v, SummaryNamed); }},
};

const SettingKey* KeyNamed(std::string_view name) {
    for (const SettingKey& key : Keys) {
        if (SameWord(key.Name, name)) return &key;
    }
    return nullptr;
}

// A line of the file: a comment (blank, or ';' or '#' first), a key and its
// value, both trimmed, or neither (no '=').
struct SettingLine {
    enum class Kind { Comment, Setting, Malformed };
    Kind State = Kind::Comment;
    std::string Key;
    std::string Value;
};

SettingLine SplitLine(const std::string& line) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return {};
    // The line is split at the first '=', so the value may itself hold '='. A line such as =Xml
    // gives an empty key, which the caller then refuses as unknown.
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string::npos) return {SettingLine::Kind::Malformed, {}, {}};
    return {SettingLine::Kind::Setting, Trim(std::string_view(trimmed).substr(0, equals)),
            Trim(std::string_view(trimmed).substr(equals + 1))};
}

Failure RefusedLine(const std::string& what, const std::string& settingsPath, std::size_t lineNumber,
                    const std::string& hint) {
    // The text gives what went wrong, then the file, the 1-based line number and the hint in
    // brackets.
    return {what + " in " + settingsPath + ", line " + std::to_string(lineNumber) + " (" + hint + ")"};
}

}  // namespace

const char* DialectName(OutputDialect dialect) {
    // Xml falls out of the switch, so Xml and any value outside the four named ones give "Xml".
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

std::optional<OutputDialect> DialectNamed(std::string_view text) {
    // Matches against DialectName's texts in any case, so Xml, xml and XML all give
    // OutputDialect::Xml.
    for (const OutputDialect dialect :
         {OutputDialect::Xml, OutputDialect::Statistic, OutputDialect::ConText, OutputDialect::Plugin}) {
        if (SameWord(DialectName(dialect), text)) return dialect;
    }
    return std::nullopt;
}

Result<InstallationSettings> SettingsOfLines(const std::vector<std::string>& lines, const std::string& settingsPath) {
    InstallationSettings settings;
    // Lines are checked in order, and the first refused one returns at once. A later line of the
    // same key overwrites an earlier one, and no lines at all leave every setting at its default.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SettingLine line = SplitLine(lines[i]);
        if (line.State == SettingLine::Kind::Comment) continue;
        if (line.State == SettingLine::Kind::Malformed) {
            return RefusedLine("Invalid line " + QuotedCapCopy(Trim(lines[i])), settingsPath, i + 1,
                               std::string("write Key=Value with the key ") + KeyChoices + ", or ; before a comment");
        }
        const SettingKey* key = KeyNamed(line.Key);
        if (!key) {
            return RefusedLine("Unknown key " + QuotedCapCopy(line.Key), settingsPath, i + 1,
                               std::string("use ") + KeyChoices);
        }
        if (!key->Apply(settings, line.Value)) {
            return RefusedLine(std::string("Invalid ") + key->Name + " " + QuotedCapCopy(line.Value), settingsPath,
                               i + 1, key->Hint);
        }
    }
    return settings;
}

Result<Installation> HoldsInstallation(const std::string& directory, const ProgramFileNameSource& programFileName) {
    Installation installation;
    const std::string settingsPath = InDirectory(directory, "Morvaset.ini");
    // Without Morvaset.ini, the program file alone marks the installation. Its name is asked for
    // only on this path.
    if (!platform::FileExists(settingsPath)) {
        // A folder that the monitor's user may not enter holds no file that
        // it can see: that is the cause to name, not a missing installation.
        if (platform::LookupDenied(settingsPath)) {
            return Failure{"Settings file " + settingsPath + " cannot be read: " +
                           platform::ReadFailureText(std::make_error_code(std::errc::permission_denied))};
        }
        // A directory with neither file is no error: it comes back with State None for the caller
        // to judge.
        if (platform::FileExists(InDirectory(directory, programFileName()))) {
            installation.State = Installation::Kind::Found;
        }
        return installation;
    }
    const platform::TextFileLines file = platform::ReadTextFileLines(settingsPath);
    if (!file.Read) {
        return Failure{"Settings file " + settingsPath + " cannot be read: " + platform::ReadFailureText(file.Error)};
    }
    const Result<InstallationSettings> settings = SettingsOfLines(file.Lines, settingsPath);
    if (!settings) return Failure{settings.Reason()};
    // Copies the parsed settings into the base part; State is set next.
    static_cast<InstallationSettings&>(installation) = settings.Value();
    // A Morvaset.ini that exists marks the installation as found, even when it holds only
    // comments.
    installation.State = Installation::Kind::Found;
    return installation;
}

OutputDialect StatedDialect(const std::string& directory) {
    const platform::TextFileLines file = platform::ReadTextFileLines(InDirectory(directory, "Morvaset.ini"));
    OutputDialect dialect = OutputDialect::Xml;
    // Unlike SettingsOfLines, this never stops at a bad line: malformed, unknown and invalid lines
    // are skipped. Each valid dialect line replaces the one before, so OutputDialect=Plugin
    // followed by OutputDialect=Foo still gives Plugin.
    for (const std::string& text : file.Lines) {
        const SettingLine line = SplitLine(text);
        if (line.State == SettingLine::Kind::Setting && SameWord(line.Key, DialectKey)) {
            dialect = DialectNamed(line.Value).value_or(dialect);
        }
    }
    return dialect;
}
