#pragma once
// Helpers to state whole expected documents and traces.
#include <string>
#include <vector>

namespace e2e {

// The lines, each ended by CR LF.
std::string Lines(const std::vector<std::string>& lines);

// The trace with every line's time stamp replaced by "hh:mm:ss"; a line whose
// stamp is not of the form "dd:dd:dd " is left as it is, so the comparison fails.
std::string MaskTimeStamps(const std::string& trace);

// The Xml one-shot error document for a message.
std::string XmlFatal(const std::string& text);

// Empty when xmllint finds the document well-formed, else its complaint.
std::string XmlProblems(const std::string& document);

}  // namespace e2e
