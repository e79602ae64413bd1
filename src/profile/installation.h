#pragma once
// What marks a directory as holding the sensor's installation: the settings
// file Morvaset.ini, or the sensor's program file. Morvaset.ini holds lines
// "Key=Value" of three keys: OutputDialect (Xml, Statistic, ConText or
// Plugin), RunBudget (whole seconds, 0 for none) and Summary (On, Off or
// Only). Keys and the choices are taken in any case, blanks around either
// are dropped, and the last line of a key counts; blank lines and lines that
// begin with ';' or '#' are comments. Anything else is refused with its line:
// a mistyped key must not leave a setting silently at its default.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/output_dialect.h"
#include "core/result.h"
#include "core/summary_setting.h"

// A run well within the monitor's default timeout of 60 s, with time left
// for the request under way when it is used up.
constexpr int DefaultRunBudgetSeconds = 45;

// The settings of an installation, each at its default until a line states
// it. The summary channels are on unless Summary=Off says otherwise: the
// monitor fixes a channel's unit and limits when it first sees the channel,
// so a sensor whose first scans came without the alert channels could never
// alarm on them.
struct InstallationSettings {
    OutputDialect Dialect = OutputDialect::Xml;
    int RunBudgetSeconds = DefaultRunBudgetSeconds;
    SummarySetting Summary = SummarySetting::On;
};

struct Installation : InstallationSettings {
    enum class Kind { None, Found };
    Kind State = Kind::None;
};

// The variable that states the dialect from outside, over any Morvaset.ini:
// a monitor's wrapper sets it, so that every failure, also one in finding or
// reading Morvaset.ini, reaches that monitor in its own form.
constexpr const char* DialectVariable = "MORVASET_DIALECT";

// The dialect's name as Morvaset.ini states it.
const char* DialectName(OutputDialect dialect);
// The dialect that the text names, in any case (a Morvaset.ini value, or the
// variable that a monitor's wrapper sets); none for any other text.
std::optional<OutputDialect> DialectNamed(std::string_view text);
// The names of the four dialects, for the texts that list them.
constexpr const char* DialectChoices = "Xml, Statistic, ConText or Plugin";

// The settings that the lines of the settings file at settingsPath state; the
// error text, naming the file and the line, for the first line refused.
Result<InstallationSettings> SettingsOfLines(const std::vector<std::string>& lines, const std::string& settingsPath);

// The sensor's program file name, asked for only where a directory holds no
// Morvaset.ini: finding the running program's own name costs more than the
// rest of the search on Linux.
using ProgramFileNameSource = std::function<std::string()>;

// The installation in the directory, marked by Morvaset.ini or by the file
// named programFileName (the sensor's program); the error text when its
// Morvaset.ini cannot be read or states a value that is not valid.
Result<Installation> HoldsInstallation(const std::string& directory, const ProgramFileNameSource& programFileName);

// The dialect that a line of the directory's Morvaset.ini states validly;
// Xml without one. An installation refused for another line still answers in
// its own dialect: a plugin's monitor is told UNKNOWN.
OutputDialect StatedDialect(const std::string& directory);
