#pragma once
// The monitoring-plugin form of a run's result: one status line
// "MORVASET STATE - description: what | performance data", then one line per
// block that needs attention (the long text). The state is the program's
// exit status too. Pure text rules, from the typed summary.
#include <string>
#include <vector>

struct RunSummary;

// The plugins' states; each one's value is its exit status.
enum class PluginState { Ok = 0, Warning = 1, Critical = 2, Unknown = 3 };

// Critical when a described block is missing or a fingerprinted one was
// changed; else Warning when a block is not in the profile, one could not be
// verified or a type was not listed, or when the trace could not be written
// (traceFailed); else Ok.
PluginState StateOf(const RunSummary& summary, bool traceFailed = false);

// "MORVASET WARNING - Line 3: 2 not in profile (DB20, DB21) | blocks=123;;;0 ...":
// a part per count above 0 (ten names at most, then "and N more"), or
// "N blocks as in the profile" when every count is 0. The subject is the
// controller's description (or the profile's name); left out when empty.
// With a failure (the errors of a run that is an error for the monitor) the
// state is UNKNOWN and the failure follows the parts: "... (DB20, DB21) -
// Run budget of 2 s used up: 3 blocks not read | ...". Without one, a trace
// error follows them the same way, and the state is WARNING at least:
// "MORVASET WARNING - Line 3: 2 blocks as in the profile - Trace file
// /etc/morvaset\Profiler.Trc could not be written | ...".
std::string SummaryStatusLine(const std::string& subject, const RunSummary& summary,
                              const std::string& failure = std::string(),
                              const std::string& traceError = std::string());

// "MORVASET UNKNOWN - Line 3: Unit Connection: SPS TCP : Connection refused",
// without performance data: the run could not count.
std::string UnknownStatusLine(const std::string& subject, const std::string& message);

// "blocks=123;;;0", with ALL, one count per listed type ("ob=5;;;0 ..."),
// then the four alert counts with the thresholds that the state follows:
// "not_in_profile=2;0;;0 missing=0;;0;0 changed=0;;0;0 not_verified=0;0;;0"
// (left out by ALL,NoChk, which compares nothing).
std::string PerformanceData(const RunSummary& summary);

// The long text: "DB20: not in profile", "DB5: missing (* DB.5: Valves)",
// "OB1: changed (checksum 1A2B -> 1A2C)", "DB11: not verified (REASON)",
// "SFB: not listed (REASON)", in the status line's order.
std::vector<std::string> AttentionLines(const RunSummary& summary);

// A text made safe for a plugin line: in UTF-8, which monitors expect (a
// text that is no valid UTF-8, from an ANSI profile or the controller, is
// taken as Windows-1252, as the Xml document takes it); "|", which begins
// the performance data, becomes "/", and each control character (a line end
// among them) "?".
std::string PluginText(const std::string& text);
