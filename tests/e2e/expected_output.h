#pragma once
// Helpers to state whole expected documents and traces.
#include <initializer_list>
#include <string>
#include <vector>

#include "support/expected_text.h"

namespace e2e {

// The text with the first occurrence of from (which it holds) replaced by to.
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to);
// The text with every occurrence of from replaced by to, left to right.
std::string Replaced(std::string text, const std::string& from, const std::string& to);

// The text with "@", where it holds one, replaced by the sandbox's path (in
// the form the program shows it): expected texts stated once for every
// sandbox.
std::string InSandbox(const std::string& text, const std::string& sandbox);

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

// The error of a controller that gives no block directory (a LOGO! unit, an
// S7-1200 or S7-1500): it refuses the block counts.
extern const std::string NoBlockDirectoryError;

// The six custom-sensor folders, in the order they are searched.
extern const std::vector<std::string> CustomSensorFolders;

// The text of error 1004: the path searched under, quoted, with what the
// message says of it (its end "(...)" given whole), then each of the six
// custom-sensor folders with the reason it was passed over; "no such folder"
// for the folders that the reasons leave out at their end.
std::string StartingPathError(const std::string& searched, const std::vector<std::string>& reasons = {});
// The searched part of error 1004 for a path file's line as the message
// shows it (quoted), from the start folder (in its Windows form); remark
// such as ", which ends with a blank".
std::string FromPathFile(const std::string& shownLine, const std::string& start, const std::string& remark = "");

// The fingerprint line that the capture writes for a block which the
// simulated controller serves with the default fields (tools/s7sim/README.md,
// "Block information"): its type's word, its number, and its header name,
// family and author as the line writes them between the quotes.
std::string SimulatedFingerprint(const std::string& type, unsigned number, const std::string& name = "",
                                 const std::string& family = "", const std::string& author = "");

// The Xml one-shot error document for a message.
std::string XmlFatal(const std::string& text);

// The capture's change log with the first two fields of each line left out
// (its local time, checked for its form, and the user, which differ from run
// to run); a line without them stays whole.
std::string LogWithoutTimeAndUser(const std::string& log);

}  // namespace e2e
