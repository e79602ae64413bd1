/*
 * Builds and checks sensor runs for the end-to-end tests. RunWithPeer sets up a fresh sandbox
 * holding Morvaset.ini and A.Prf and lets the caller's starter launch a peer there. It then runs
 * the sensor with "A.Prf", the words and "Profiler.Prf", and collects the output, the trace with
 * its time stamps masked, and the request log. RunAgainstController supplies a starter that writes
 * controller.conf and launches the simulator. RunAgainstFaultyController adds the checks that
 * every faulty run must pass. The Xml helpers give the expected document lines, which tests join
 * and pass to Lines.
 */
#include "e2e/controller_run.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/expected_output.h"
#include "e2e/peer_process.h"

namespace e2e {

RunOutcome RunWithPeer(const std::string& dialect, const std::string& profile, const PeerStarter& startPeer,
                       const std::vector<std::string>& words, const std::string& moreSettings) {
    Sandbox box;
    // Settings lines end with CR LF, and moreSettings comes after Summary=Off, so a caller's line
    // follows it in the file.
    box.WriteFile("Morvaset.ini",
                  (dialect.empty() ? "" : "OutputDialect=" + dialect + "\r\n") + "Summary=Off\r\n" + moreSettings);
    box.WriteFile("A.Prf", profile);
    std::vector<std::string> arguments = {"A.Prf"};
    arguments.insert(arguments.end(), words.begin(), words.end());
    arguments.push_back("Profiler.Prf");
    // The peer starts before the sensor and is held until this function returns, so it stays up
    // for the whole run and while the files are read; a null pointer means no peer runs.
    const std::unique_ptr<PeerProcess> peer = startPeer(box);
    const SensorResult result = RunSensorIn(box.Path(), arguments);
    // Both files are read only after the sensor has exited.
    return RunOutcome{result.Output, MaskTimeStamps(ReadWholeFile(box / "Profiler.Trc")), result.ExitStatus,
                      result.Seconds, ReadWholeFile(box / "requests.log")};
}

RunOutcome RunAgainstController(const std::string& dialect, const std::string& profile, const std::string& controller,
                                const std::vector<std::string>& words, const std::string& moreSettings) {
    const auto startSimulator = [&](const Sandbox& box) -> std::unique_ptr<PeerProcess> {
        // With no simulator nothing listens at the profile's address, which is how tests get a
        // refused connection.
        if (controller.empty()) return nullptr;
        box.WriteFile("controller.conf", controller);
        return std::make_unique<PeerProcess>(
            SimulatorProgram(),
            std::vector<std::string>{"--request-log", box / "requests.log", box / "controller.conf"});
    };
    return RunWithPeer(dialect, profile, startSimulator, words, moreSettings);
}

RunOutcome RunAgainstFaultyController(const std::string& profile, const std::string& controller) {
    // Valgrind or wine slow the run itself down.
    const double RunTimeLimitSeconds = std::getenv("MORVASET_LAUNCHER") ? 90 : 15;
    // Every faulty run uses the default dialect and the single word "DB,".
    RunOutcome outcome = RunAgainstController("", profile, controller, {"DB,"});
    EXPECT_EQ(XmlProblems(outcome.Document), "");
    EXPECT_EQ(outcome.ExitStatus, 0);
    EXPECT_LT(outcome.Seconds, RunTimeLimitSeconds);
    return outcome;
}

void ExpectWholeXml(const RunOutcome& outcome, const std::vector<std::string>& lines) {
    EXPECT_EQ(outcome.Document, Lines(lines));
    EXPECT_EQ(XmlProblems(outcome.Document), "");
    EXPECT_EQ(outcome.ExitStatus, 0);
}

// The value is passed as text, so callers give the block number as a string.
std::vector<std::string> XmlChannel(const std::string& name, const std::string& value, const std::string& unit) {
    return {"", "<Result><Channel>" + name + "</Channel>", "<Unit>Custom</Unit>",
            "<CustomUnit>" + unit + "</CustomUnit>", "<Value>" + value + "</Value></Result>"};
}

std::vector<std::string> XmlError(const std::string& text) {
    return {"", "<Error>1</Error>", "<Text>" + text + "</Text>"};
}

std::vector<std::string> XmlHead(const std::string& header, const std::string& error) {
    // With no error the header is a plain text line; with one, header and error become a single
    // error text joined by " - ".
    if (error.empty()) return {"", "<Prtg>", "", "<Text>" + header + "</Text>"};
    return Join({{"", "<Prtg>"}, XmlError(header + " - " + error)});
}

std::vector<std::string> XmlLimitChannel(const std::string& name, int value, const std::string& limit,
                                         const std::string& message) {
    // Any limit other than "LimitMaxError" gives the Warning form of the message tag.
    const std::string kind = limit == "LimitMaxError" ? "Error" : "Warning";
    return {"",
            "<Result><Channel>" + name + "</Channel>",
            "<Unit>Count</Unit>",
            "<Value>" + std::to_string(value) + "</Value>",
            "<" + limit + ">0</" + limit + ">",
            "<Limit" + kind + "Msg>" + message + "</Limit" + kind + "Msg>",
            "<LimitMode>1</LimitMode></Result>"};
}

std::vector<std::string> XmlCountChannel(const std::string& name, int value) {
    return {"", "<Result><Channel>" + name + "</Channel>", "<Unit>Count</Unit>",
            "<Value>" + std::to_string(value) + "</Value></Result>"};
}

const std::string NotInProfileMessage =
    "Blocks on the controller that the profile does not describe (New... or (None)): check who changed the "
    "program, then describe each in the profile with a line such as * DB.10: Description";
const std::string MissingMessage =
    "Blocks that the profile describes are missing on the controller: check who changed the program; for a block "
    "removed on purpose, delete its reference line from the profile";
const std::string ChangedMessage =
    "Blocks whose information differs from their fingerprint line in the profile (unit Changed!; the trace names the "
    "fields): check who changed them; to accept a change, refresh the fingerprints with the capture's --refresh";
const std::string NotVerifiedMessage =
    "Blocks with a fingerprint line that could not be checked (the controller did not give their information, two "
    "reads of it differed, or the line is malformed), so that no change could be seen: see the text and the error "
    "messages of the scan; for a block that the controller refuses on every scan, remove its fingerprint line; "
    "--refresh rewrites a malformed one";

}  // namespace e2e
