#pragma once
// Whole expected documents and traces, stated line by line.
#include <string>
#include <vector>

// The lines, each ended by CR LF.
std::string Lines(const std::vector<std::string>& lines);

// The trace with every line's time stamp replaced by "hh:mm:ss"; a line whose
// stamp is not of the form "dd:dd:dd " keeps it, so the comparison fails.
std::string MaskTimeStamps(const std::string& trace);

// Empty when xmllint finds the document well-formed, else its complaint.
std::string XmlProblems(const std::string& document);
