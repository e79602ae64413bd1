#pragma once
// Helpers to state whole expected documents and traces.
#include <string>
#include <vector>

#include "support/expected_text.h"

namespace e2e {

// The Xml one-shot error document for a message.
std::string XmlFatal(const std::string& text);

// Empty when xmllint finds the document well-formed, else its complaint.
std::string XmlProblems(const std::string& document);

}  // namespace e2e
