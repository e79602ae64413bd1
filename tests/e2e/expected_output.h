#pragma once
// Helpers to state whole expected documents and traces.
#include <string>
#include <vector>

#include "support/expected_text.h"

namespace e2e {

// The first lines of every trace, up to the start of the connection: the
// banner, the parameter line, the controller's address and type.
std::vector<std::string> TraceStart(const std::string& params, const std::string& address,
                                    const std::string& plcType = "");

// The Xml one-shot error document for a message.
std::string XmlFatal(const std::string& text);

}  // namespace e2e
