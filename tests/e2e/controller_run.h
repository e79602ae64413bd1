#pragma once
// A sensor run against a simulated controller: the installation, the
// profile and the controller set up in a sandbox, the document and the trace
// read back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e/expected_output.h"
#include "e2e/peer_process.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"

namespace e2e {

struct RunOutcome {
    std::string Document;
    std::string Trace;  // time stamps masked
    int ExitStatus = -1;
    double Seconds = 0;
    // The requests the simulated controller served, its request log's lines
    // ("127.0.0.34 1 block-counts"); empty with another peer.
    std::string Requests = {};
};

using PeerStarter = std::function<std::unique_ptr<PeerProcess>(const Sandbox& box)>;

// Runs the sensor once in a fresh sandbox, with the peer that startPeer
// starts there (none when it answers null): "A.Prf", the words given and
// "Profiler.Prf". Morvaset.ini states the dialect (none when empty) and
// Summary=Off, then holds the further lines given (which may turn the summary
// channels on again).
RunOutcome RunWithPeer(const std::string& dialect, const std::string& profile, const PeerStarter& startPeer,
                       const std::vector<std::string>& words, const std::string& moreSettings = "");

// The same with the simulated controller of the configuration, which logs
// the requests it serves; an empty controller text starts no simulator.
RunOutcome RunAgainstController(const std::string& dialect, const std::string& profile, const std::string& controller,
                                const std::vector<std::string>& words, const std::string& moreSettings = "");

// A run against a faulty controller ("DB," words), checked for what every
// such run must give: a well-formed document, exit status 0 and an end well
// within the monitor's time-out.
RunOutcome RunAgainstFaultyController(const std::string& profile, const std::string& controller);

// Checks what every run with a known Xml document must give: that document
// (the lines, each ended by CR LF), well-formed, and exit status 0.
void ExpectWholeXml(const RunOutcome& outcome, const std::vector<std::string>& lines);

// The lines of an Xml channel.
std::vector<std::string> XmlChannel(const std::string& name, const std::string& value, const std::string& unit);
// The lines of a run's one text that makes the run an error, right after "<Prtg>".
std::vector<std::string> XmlError(const std::string& text);
// The document's first lines up to its one text: the header text, followed
// by the error that makes the run one when there is an error.
std::vector<std::string> XmlHead(const std::string& header, const std::string& error = "");
// The lines of a summary channel: a count with its limit ("LimitMaxWarning"
// or "LimitMaxError") at 0 and the limit's message.
std::vector<std::string> XmlLimitChannel(const std::string& name, int value, const std::string& limit,
                                         const std::string& message);
// The lines of a plain count channel.
std::vector<std::string> XmlCountChannel(const std::string& name, int value);
// The messages of the summary channels "Blocks not in profile", "Profile
// blocks missing", "Blocks changed" and "Blocks not verified".
extern const std::string NotInProfileMessage;
extern const std::string MissingMessage;
extern const std::string ChangedMessage;
extern const std::string NotVerifiedMessage;

}  // namespace e2e
