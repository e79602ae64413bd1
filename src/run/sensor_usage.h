#pragma once
// The sensor's own texts for a person at a terminal: its usage and version.
#include <string>
#include <vector>

// The usage lines: the argument line, its words, the environment variables
// and where the guide is.
std::vector<std::string> SensorUsageLines(const std::string& programName);

// "Morvaset" and the version.
std::string SensorVersionLine();
