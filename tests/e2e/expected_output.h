#pragma once
// Helpers to state whole expected documents and traces.
#include <string>
#include <vector>

#include "support/expected_text.h"

namespace e2e {

// The Xml one-shot error document for a message.
std::string XmlFatal(const std::string& text);

}  // namespace e2e
