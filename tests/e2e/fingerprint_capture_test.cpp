// The capture's fingerprint lines run as processes against the simulated
// controller: the baseline it takes, a changed block accepted with
// --refresh, and what each costs and keeps. The controller is started again
// with another configuration to change a block.
#include <gtest/gtest.h>

#include <memory>

#include "e2e/expected_output.h"
#include "e2e/peer_process.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"
#include "e2e/simulated_controller.h"

namespace e2e {
namespace {

// Standard error's text with LF line ends (the Windows program writes CR LF there).
std::string Messages(const SensorResult& result) {
    std::string text = result.ErrorOutput;
    std::erase(text, '\r');
    return text;
}

std::string ProgramName() { return UnderWine() ? "MorvasetCapture.exe" : "morvaset-capture"; }

class FingerprintCapture : public ::testing::Test {
  protected:
    void SetUp() override { Box.WriteFile("Morvaset.ini", ""); }
    // The controller with this configuration, in place of the one before.
    void StartController(const std::string& configuration) {
        Peer.reset();
        Peer = StartSimulator(Box, configuration);
    }
    std::string WrittenTo(const std::string& name) const {
        return ProgramName() + ": profile written to " + WindowsFormOf(Box.Path()) + "\\" + name + "\n";
    }
    Sandbox Box;
    std::unique_ptr<PeerProcess> Peer;
};

const std::string Valves =
    "block DB 10 \"VALVES\" \"\" \"\" code=2024-03-01T12:30:15 interface=2024-02-11 checksum=1A2B load=1234 "
    "mc7=1000 sbb=20 version=1.1\n";
const std::string ValvesLine =
    "= DB.10: code 2024-03-01, interface 2024-02-11, checksum 1A2B, load 1234, mc7 1000, local 0, sbb 20, "
    "version 1.1, language DB, flags 01, name \"VALVES\", family \"\", author \"\"";

// The baseline, then DB.10 downloaded again (a new checksum and load size)
// and the change accepted: only its line is rewritten, in place, no comment
// is added, and standard error names the fields that moved.
TEST_F(FingerprintCapture, BaselineThenRefreshRewritesOnlyTheChangedBlock) {
    const std::string blocks = "block DB 1 \"PARAMS\" \"LINE3\" \"\"\nblock FB 2 \"MOTOR\" \"DRIVES\" \"\"\n";
    StartController("address 127.0.0.55\n" + blocks + Valves);
    const std::string profile =
        "IP-Addr....: 127.0.0.55\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\nDescription: Line 3\r\n* DB.1: Params\r\n";
    Box.WriteFile("A.Prf", profile);

    const SensorResult baseline = RunCaptureIn(Box.Path(), {"A.Prf", "DB,FB", "-o", "B.Prf"});
    EXPECT_EQ(baseline.ExitStatus, 0);
    const std::string taken =
        profile + Lines({"# DB blocks captured from the controller", SimulatedFingerprint("DB", 1, "PARAMS", "LINE3"),
                         "* DB.10: Valves", ValvesLine, "# FB blocks captured from the controller",
                         "* FB.2: Motor, Drives", SimulatedFingerprint("FB", 2, "MOTOR", "DRIVES")});
    EXPECT_EQ(ReadWholeFile(Box / "B.Prf"), taken);
    EXPECT_EQ(Messages(baseline),
              "DB: 2 blocks, 1 new reference line, 0 without text, 2 fingerprint lines added, 0 changed\n"
              "FB: 1 block, 1 new reference line, 0 without text, 1 fingerprint line added, 0 changed\n" +
                  WrittenTo("B.Prf"));

    StartController("address 127.0.0.55\n" + blocks +
                    ReplaceFirst(ReplaceFirst(Valves, "1A2B", "1A2C"), "1234", "1236"));
    const SensorResult refresh = RunCaptureIn(Box.Path(), {"B.Prf", "DB,FB", "--refresh", "-o", "C.Prf"});
    EXPECT_EQ(refresh.ExitStatus, 0);
    const std::string changedLine = ReplaceFirst(ReplaceFirst(ValvesLine, "1A2B", "1A2C"), "1234", "1236");
    EXPECT_EQ(ReadWholeFile(Box / "C.Prf"), ReplaceFirst(taken, ValvesLine, changedLine));
    EXPECT_EQ(Messages(refresh),
              "DB.10: checksum 1A2B -> 1A2C, load 1234 -> 1236\n"
              "DB: 2 blocks, 0 new reference lines, 0 without text, 0 fingerprint lines added, 1 changed\n"
              "FB: 1 block, 0 new reference lines, 0 without text, 0 fingerprint lines added, 0 changed\n" +
                  WrittenTo("C.Prf"));
}

// ASCII text in UTF-16 LE, with its byte order mark.
std::string Utf16Le(const std::string& ascii) {
    std::string bytes = "\xff\xfe";
    for (const char c : ascii) bytes += std::string{c, '\0'};
    return bytes;
}

// A profile in UTF-16 with LF alone. A plain capture asks nothing of blocks
// that have their lines: a controller that refuses every block information
// is not asked; a malformed line is named. A refresh in place reads every block: a
// refused one keeps its line and is named, the other's line is rewritten in
// the profile's encoding, keeping its LF.
TEST_F(FingerprintCapture, LinesInPlaceCostNoReadAndRefusedBlocksKeepTheirs) {
    const std::string blocks =
        "address 127.0.0.56\nblock DB 1 \"PARAMS\" \"\" \"\"\nblock DB 2 \"MILL\" \"\" \"\"\nfault refuse info DB 2 D209\n";
    const std::string stale = ReplaceFirst(SimulatedFingerprint("DB", 1, "PARAMS"), "checksum 5A5B", "checksum 0000");
    const std::string lines = "IP-Addr....: 127.0.0.56\nSPS-Rack...: 0\nSPS-Slot...: 2\n* DB.1: Params\n" + stale +
                              "\n* DB.2: Mill\n= DB.2: broken\n";
    Box.WriteFile("A.Prf", Utf16Le(lines));

    StartController(blocks + "fault refuse info DB 1 D209\n");
    const SensorResult plain = RunCaptureIn(Box.Path(), {"A.Prf", "DB"});
    EXPECT_EQ(plain.ExitStatus, 0);
    EXPECT_EQ(plain.Output, Utf16Le(lines));
    EXPECT_EQ(Messages(plain),
              "DB.2: fingerprint line malformed: 'broken' is no field (a name, a blank, a value); --refresh rewrites "
              "it\n"
              "DB: 2 blocks, 0 new reference lines, 0 without text, 0 fingerprint lines added, 0 changed\n");

    StartController(blocks);
    const SensorResult refresh = RunCaptureIn(Box.Path(), {"A.Prf", "DB", "--refresh"});
    EXPECT_EQ(refresh.ExitStatus, 0);
    EXPECT_EQ(refresh.Output, "");
    EXPECT_EQ(ReadWholeFile(Box / "A.Prf"),
              Utf16Le(ReplaceFirst(lines, stale, SimulatedFingerprint("DB", 1, "PARAMS"))));
    const std::string profile = WindowsFormOf(Box.Path()) + "\\A.Prf";
    EXPECT_EQ(Messages(refresh),
              ProgramName() + ": Block-Info DB 2: SPS CPU : Item not available\n" +
                  "DB.1: checksum 0000 -> 5A5B\n"
                  "DB.2: fingerprint line not refreshed: the block information was refused (Block-Info DB 2: SPS "
                  "CPU : Item not available)\n"
                  "DB: 2 blocks, 0 new reference lines, 0 without text, 0 fingerprint lines added, 1 changed, 1 "
                  "block information refused\n" +
                  ProgramName() + ": profile accepted: " + profile + " (the one before is " + profile + ".bak)\n");
}

}  // namespace
}  // namespace e2e
