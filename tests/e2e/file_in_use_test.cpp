// A profile that another program holds open without sharing it, as some
// editors and spreadsheets hold the files they show: the sensor and the
// capture say so. Windows only, where such a lock exists: a Windows helper
// (tools/hold_file) holds the file, since wine applies share modes between
// Windows processes only.
#include <gtest/gtest.h>

#include "e2e/child_exec.h"
#include "e2e/expected_output.h"
#include "e2e/peer_process.h"
#include "e2e/sandbox.h"
#include "e2e/sensor_process.h"
#include "e2e/simulated_controller.h"

namespace e2e {
namespace {

TEST(FileInUse, ProfileHeldWithoutSharing) {
    if (!UnderWine()) GTEST_SKIP() << "no program can hold a file against another's reading on Linux";
    Sandbox box;
    box.WriteFile("Morvaset.ini", "");
    box.WriteFile("A.Prf", ProfileSettingsFor("127.0.0.47"));
    const PeerProcess holder("wine", {RequiredProgram("MORVASET_HOLD_FILE_PROGRAM"), WindowsFormOf(box / "A.Prf")});

    const std::string error = "Error 1006: Profile " + WindowsFormOf(box.Path()) +
                              "\\A.Prf cannot be read... it is in use by another program";
    EXPECT_EQ(RunSensorIn(box.Path(), {"A.Prf", "DB,"}).Output, XmlFatal(error));
    const SensorResult capture = RunCaptureIn(box.Path(), {"A.Prf", "DB", "-o", "B.Prf"});
    EXPECT_EQ(capture.ExitStatus, 1);
    EXPECT_EQ(capture.Output, "");
    EXPECT_EQ(capture.ErrorOutput, "MorvasetCapture.exe: " + error + "\r\n");
    EXPECT_FALSE(FileExistsAt(box / "B.Prf"));
    EXPECT_FALSE(HoldsTemporaryFile(box.Path()));
}

// The capture's -o file held: found at the end, when the complete profile
// would take its place; it stays as it was.
TEST(FileInUse, CaptureTargetHeldWithoutSharing) {
    if (!UnderWine()) GTEST_SKIP() << "no program can hold a file against its replacement on Linux";
    Sandbox box;
    const std::unique_ptr<PeerProcess> controller = PrepareControllerRun(
        box, "", ProfileSettingsFor("127.0.0.47"), "address 127.0.0.47\nblock DB 1 \"VALVE\" \"\" \"\"\n");
    box.WriteFile("B.Prf", "earlier\r\n");
    const PeerProcess holder("wine", {RequiredProgram("MORVASET_HOLD_FILE_PROGRAM"), WindowsFormOf(box / "B.Prf")});

    const SensorResult capture = RunCaptureIn(box.Path(), {"A.Prf", "DB", "-o", "B.Prf"});
    EXPECT_EQ(capture.ExitStatus, 1);
    // The temporary file's name is random: "cannot rename HOME\~1a2b3c4d.capture-part to ...".
    const std::string target = WindowsFormOf(box.Path()) + "\\B.Prf";
    EXPECT_TRUE(
        capture.ErrorOutput.starts_with("MorvasetCapture.exe: cannot rename " + WindowsFormOf(box.Path()) + "\\~"))
        << capture.ErrorOutput;
    EXPECT_TRUE(capture.ErrorOutput.ends_with(".capture-part to " + target + ": " + target +
                                              " is in use by another program\r\n"))
        << capture.ErrorOutput;
    EXPECT_EQ(ReadWholeFile(box / "B.Prf"), "earlier\r\n");
    EXPECT_FALSE(HoldsTemporaryFile(box.Path()));
}

}  // namespace
}  // namespace e2e
