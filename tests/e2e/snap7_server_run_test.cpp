// Snap7's own server, serving data blocks, as a second peer: the sensor's
// document is the same as against the simulated controller with those blocks.
#include <gtest/gtest.h>

#include "e2e/controller_run.h"
#include "e2e/expected_output.h"

namespace e2e {
namespace {

// These are ProfileSettingsFor's lines, plus a description and a text for DB 2 only. As a result,
// DB1 and DB7 come out with an empty name and (None).
std::string ProfileFor(const std::string& address) {
    return "IP-Addr....: " + address +
           "\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\nDescription: Tank farm\r\n* DB.2: Levels\r\n";
}

TEST(Snap7ServerRun, SameDocumentAsAgainstTheSimulatedController) {
    // The sandbox is unused here. The server gets the profile's address and 1, 2 and 7, the blocks
    // the expected document lists.
    const auto startSnap7Server = [](const Sandbox&) {
        return std::make_unique<PeerProcess>(Snap7ServerProgram(),
                                             std::vector<std::string>{"127.0.0.22", "1", "2", "7"});
    };
    const RunOutcome snap7 = RunWithPeer("", ProfileFor("127.0.0.22"), startSnap7Server, {"DB,"});
    // The two peers use different addresses. Their documents can still match because the address
    // appears nowhere in the output.
    const RunOutcome simulated = RunAgainstController(
        "", ProfileFor("127.0.0.21"),
        "address 127.0.0.21\nblock DB 1 \"\" \"\" \"\"\nblock DB 2 \"\" \"\" \"\"\nblock DB 7 \"\" \"\" \"\"\n",
        {"DB,"});
    EXPECT_EQ(snap7.Document, simulated.Document);
    EXPECT_EQ(snap7.Document,
              Lines(Join({{"", "<Prtg>", "", "<Text>(SPS) Tank farm: Check/Verify Blocks for DB,</Text>"},
                          XmlChannel("DB1:", "1", "(None)"),
                          XmlChannel("DB2: Levels", "2", "(Done)"),
                          XmlChannel("DB7:", "7", "(None)"),
                          {"", "</Prtg>", ""}})));
}

}  // namespace
}  // namespace e2e
