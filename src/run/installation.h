#pragma once
// What marks a directory as holding the sensor's installation: the settings
// file Morvaset.ini, or the program's own file. Morvaset.ini states the
// dialect in a line "OutputDialect=Xml", "=Statistic" or "=ConText", and the
// run budget in a line "RunBudget=" and whole seconds, 0 for none, and the
// summary channels of the Xml dialect in a line "Summary=On" or "=Off".
#include <optional>
#include <string>
#include <vector>

#include "core/output_dialect.h"

// A run well within the monitor's default timeout of 60 s, with time left
// for the request under way when it is used up.
constexpr int DefaultRunBudgetSeconds = 45;

struct Installation {
    enum class Kind { None, Found, Invalid };
    Kind State = Kind::None;
    OutputDialect Dialect = OutputDialect::Xml;
    int RunBudgetSeconds = DefaultRunBudgetSeconds;
    bool Summary = false;
    std::string Problem;  // the error text when Invalid
};

// The dialect stated by the lines of a settings file; Xml when none is stated.
// Empty optional when a stated value is none of the three; the value is put
// into badValue then.
std::optional<OutputDialect> DialectOfSettings(const std::vector<std::string>& lines, std::string& badValue);

// The run budget stated by the lines of a settings file (the last line
// counts); the default when none is stated. Empty optional when a stated
// value is not whole seconds (digits only, within int); the value is put
// into badValue then.
std::optional<int> RunBudgetOfSettings(const std::vector<std::string>& lines, std::string& badValue);

// Whether the summary channels are asked for (the last line counts); off when
// none is stated. Empty optional when a stated value is neither On nor Off;
// the value is put into badValue then.
std::optional<bool> SummaryOfSettings(const std::vector<std::string>& lines, std::string& badValue);

Installation HoldsInstallation(const std::string& directory);
