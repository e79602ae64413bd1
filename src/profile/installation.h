#pragma once
// What marks a directory as holding the sensor's installation: the settings
// file Morvaset.ini, or the sensor's program file. Morvaset.ini states the
// dialect in a line "OutputDialect=Xml", "=Statistic", "=ConText" or
// "=Plugin", the run budget in a line "RunBudget=" and whole seconds, 0 for
// none, and the summary channels in a line "Summary=On", "=Off" or "=Only".
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/output_dialect.h"
#include "core/result.h"
#include "core/summary_setting.h"

// A run well within the monitor's default timeout of 60 s, with time left
// for the request under way when it is used up.
constexpr int DefaultRunBudgetSeconds = 45;

struct Installation {
    enum class Kind { None, Found };
    Kind State = Kind::None;
    OutputDialect Dialect = OutputDialect::Xml;
    int RunBudgetSeconds = DefaultRunBudgetSeconds;
    SummarySetting Summary = SummarySetting::Off;
};

// A setting as the lines of a settings file state it (the last line counts):
// its value, the default when no line states it; or no value and the first
// stated text that is refused.
template <typename T>
struct StatedSetting {
    std::optional<T> Value;
    std::string Refused;
};

// The dialect's name as Morvaset.ini states it.
const char* DialectName(OutputDialect dialect);
// The dialect: one of the four, Xml by default.
StatedSetting<OutputDialect> DialectOfSettings(const std::vector<std::string>& lines);
// The run budget: whole seconds (digits only, within int), 45 by default.
StatedSetting<int> RunBudgetOfSettings(const std::vector<std::string>& lines);
// Whether the summary channels are asked for, and the block channels left
// out: On, Off or Only, Off by default.
StatedSetting<SummarySetting> SummaryOfSettings(const std::vector<std::string>& lines);

// The sensor's program file name, asked for only where a directory holds no
// Morvaset.ini: finding the running program's own name costs more than the
// rest of the search on Linux.
using ProgramFileNameSource = std::function<std::string()>;

// The installation in the directory, marked by Morvaset.ini or by the file
// named programFileName (the sensor's program); the error text when its
// Morvaset.ini cannot be read or states a value that is not valid.
Result<Installation> HoldsInstallation(const std::string& directory, const ProgramFileNameSource& programFileName);

// The dialect that the directory's Morvaset.ini states validly; Xml without
// one. An installation refused for another value still answers in its own
// dialect: a plugin's monitor is told UNKNOWN.
OutputDialect StatedDialect(const std::string& directory);
