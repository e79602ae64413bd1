#pragma once
// What marks a directory as holding the sensor's installation: the settings
// file Morvaset.ini, or the program's own file. Morvaset.ini states the
// dialect in a line "OutputDialect=Xml", "=Statistic" or "=ConText".
#include <optional>
#include <string>
#include <vector>

#include "output/output_dialect.h"

struct Installation {
    enum class Kind { None, Found, Invalid };
    Kind State = Kind::None;
    OutputDialect Dialect = OutputDialect::Xml;
    std::string Problem;  // the error text when Invalid
};

// The dialect stated by the lines of a settings file; Xml when none is stated.
// Empty optional when a stated value is none of the three; the value is put
// into badValue then.
std::optional<OutputDialect> DialectOfSettings(const std::vector<std::string>& lines, std::string& badValue);

Installation HoldsInstallation(const std::string& directory);
