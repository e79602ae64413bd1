// The simulator's capture of its sessions, read by Wireshark's S7 dissector:
// every telegram decodes, nothing is flagged malformed or as an error.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "simulator_process.h"
#include "test_client.h"

namespace {

const std::string PlantConfig = R"(
address 127.0.0.11
clock 2026-12-15 10:30:45
block OB 1 "MAIN" "PROGRAM" "SIEMENS"
blocks DB 1 300 "" "" ""
)";

const std::string LogoConfig = R"(
address 127.0.0.12
kind logo
)";

struct CommandOutput {
    int Status = -1;
    std::string Text;
};

CommandOutput RunCommand(const std::string& command) {
    CommandOutput output;
    std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[512];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.Text.append(buffer, got);
    output.Status = pclose(pipe);
    return output;
}

std::size_t LineCount(const std::string& text) {
    std::size_t lines = 0;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
}

// A refused connection, then every call the sensor makes (a list in several
// telegrams and two refusals among them), and a LOGO! unit's refusal.
void RunSessions() {
    TestClient refused;
    refused.ConnectTo("127.0.0.11", 0, 3);
    TestClient plant;
    ASSERT_EQ(plant.ConnectTo("127.0.0.11", 0, 2), 0);
    BlocksList counts{};
    EXPECT_EQ(plant.ListBlocks(counts), 0);
    EXPECT_EQ(plant.ListBlocksOfType(Snap7BlockDB).Numbers.size(), 300u);
    EXPECT_EQ(plant.BlockInfo(Snap7BlockOB, 1).Result, 0);
    EXPECT_EQ(plant.BlockInfo(Snap7BlockOB, 2).Result, Snap7ItemNotAvailable);
    EXPECT_EQ(plant.ListBlocksOfType(Snap7BlockSDB).Result, Snap7ItemNotAvailable);
    EXPECT_EQ(plant.ReadClock().Result, 0);
    TestClient logo;
    ASSERT_EQ(logo.ConnectLogo("127.0.0.12", 0x0100, 0x0200), 0);
    EXPECT_EQ(logo.ListBlocks(counts), Snap7FunctionNotAvailable);
}

// Setup, counts, 3 list telegrams, 2 infos, the empty list and the clock,
// each asked and answered; the LOGO! unit's setup and refused counts.
constexpr std::size_t ExpectedS7Telegrams = 2 * (1 + 1 + 3 + 2 + 1 + 1) + 2 * 2;

TEST(Capture, DecodesCleanlyInWireshark) {
    if (RunCommand("command -v tshark").Status != 0) GTEST_SKIP() << "tshark is not installed";
    const TemporaryFolder folder;
    const std::string pcap = folder.Path() + "/session.pcap";
    {
        SimulatedControllers simulator({PlantConfig, LogoConfig}, pcap);
        ASSERT_TRUE(simulator.Ready());
        RunSessions();
        ASSERT_EQ(simulator.Stop().ExitStatus, 0);
    }
    const std::string tshark = "tshark -r " + pcap + " -d tcp.port==102,tpkt";

    const CommandOutput flagged =
        RunCommand(tshark + " -Y '_ws.malformed || _ws.expert.severity >= error' -T fields -e frame.number");
    ASSERT_EQ(flagged.Status, 0);
    EXPECT_EQ(flagged.Text, "") << "frames flagged malformed or as errors";

    // CR 0x0e, CC 0x0d, DR 0x08: the only payloads that are not S7 telegrams.
    const CommandOutput undecoded =
        RunCommand(tshark +
                   " -Y 'tcp.len > 0 && !s7comm && !(cotp.type == 0x0e || cotp.type == 0x0d || cotp.type == 0x08)'"
                   " -T fields -e frame.number");
    EXPECT_EQ(undecoded.Text, "") << "frames carrying something other than COTP connection telegrams or S7";

    const CommandOutput s7 = RunCommand(tshark + " -Y s7comm -T fields -e frame.number");
    EXPECT_EQ(LineCount(s7.Text), ExpectedS7Telegrams);

    const CommandOutput refusals = RunCommand(tshark + " -Y 'cotp.type == 0x08' -T fields -e frame.number");
    EXPECT_EQ(LineCount(refusals.Text), 1u);
}

}  // namespace
