#pragma once
// Helpers to state whole expected documents and traces.
#include <initializer_list>
#include <string>
#include <vector>

#include "support/expected_text.h"

namespace e2e {

// The lines joined in order.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts);

// The first lines of every trace, up to the start of the connection: the
// banner, the parameter line, the controller's address and type.
std::vector<std::string> TraceStart(const std::string& params, const std::string& address,
                                    const std::string& plcType = "");
// TraceStart, then the connection by rack 0 and slot 2 and the PDU sizes
// 480 and 240 that the simulated controller grants.
std::vector<std::string> ConnectedTraceStart(const std::string& params, const std::string& address,
                                             const std::string& plcType = "");
// The whole trace of a run whose connection failed twice, the second time
// with the error.
std::vector<std::string> RetriedConnectionTrace(const std::string& params, const std::string& address,
                                                const std::string& plcType, const std::string& error);

// The Xml one-shot error document for a message.
std::string XmlFatal(const std::string& text);

}  // namespace e2e
