// Uploads through a real connection to the simulator process: the block in
// several slices, the request log's lines, and a reload that changes a
// block's code while its block information stays. The requests are raw
// telegrams, since the stock client keeps but one byte of the upload id.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "simulator_process.h"
#include "test_client.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const char* const Uploading = "127.0.0.20";

std::string Config(const std::string& seed) {
    return "address 127.0.0.20\npdu 240\nblock FB 7 \"VALVE\" \"CTRL\" \"ME\" mc7=300 " + seed + "\n";
}

Bytes Job(const Bytes& params) {
    Bytes out{0x32, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, static_cast<std::uint8_t>(params.size()), 0x00, 0x00};
    out.insert(out.end(), params.begin(), params.end());
    return out;
}

Bytes WithId(std::uint8_t function, const Bytes& id) {
    Bytes params{function, 0, 0, 0};
    params.insert(params.end(), id.begin(), id.end());
    return Job(params);
}

// The whole block as the upload delivers it, FB 7 on a connection of its own;
// empty when an answer is refused or missing.
Bytes UploadFb7(TestClient& client) {
    Bytes start;
    if (client.Exchange(Job({0x1D, 0, 0, 0, 0, 0, 0, 0, 0x09, '_', '0', 'E', '0', '0', '0', '0', '7', 'A'}), start) !=
            0 ||
        start.size() != 28 || start[10] != 0 || start[11] != 0)
        return {};
    const Bytes id(start.begin() + 16, start.begin() + 20);
    Bytes block, slice;
    do {
        if (client.Exchange(WithId(0x1E, id), slice) != 0 || slice.size() < 18 || slice[11] != 0) return {};
        block.insert(block.end(), slice.begin() + 18, slice.end());
    } while (slice[13] == 0x01);
    Bytes end;
    if (client.Exchange(WithId(0x1F, id), end) != 0 || end[11] != 0) return {};
    return block;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(Upload, DeliversTheBlockInSlicesAndLogsEachRequest) {
    TemporaryFolder folder;
    const std::string log = folder.Path() + "/requests.log";
    SimulatorProcess simulator({"--request-log", log, folder.Write("a.conf", Config("") + "fault upload-slice 150\n")});
    ASSERT_TRUE(simulator.Ready());
    TestClient client;
    ASSERT_EQ(client.ConnectTo(Uploading, 0, 2), 0);
    const Bytes block = UploadFb7(client);
    // 36 header bytes, 300 of code, 36 of trailer: two slices of 150 and one of 72.
    ASSERT_EQ(block.size(), 372u);
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 8), (Bytes{0x70, 0x70, 0x01, 0x01, 0x01, 0x0E, 0x00, 0x07}));
    EXPECT_EQ(std::string(block.end() - 20, block.end() - 15), "VALVE");
    EXPECT_EQ(simulator.Stop().Stderr, "");
    EXPECT_EQ(ReadFile(log),
              "127.0.0.20 1 setup\n"
              "127.0.0.20 1 upload-start FB 7\n"
              "127.0.0.20 1 upload FB 7\n"
              "127.0.0.20 1 upload FB 7\n"
              "127.0.0.20 1 upload FB 7\n"
              "127.0.0.20 1 upload-end FB 7\n");
}

TEST(Upload, GivesTheNewCodeAfterAReloadWithAnotherSeedAndTheSameBlockInformation) {
    SimulatedControllers simulator({Config("")});
    ASSERT_TRUE(simulator.Ready());
    const auto uploadAndInfo = [](Bytes& block, BlockInfoResult& info) {
        TestClient client;
        ASSERT_EQ(client.ConnectTo(Uploading, 0, 2), 0);
        block = UploadFb7(client);
        info = client.BlockInfo(Snap7BlockFB, 7);
        ASSERT_EQ(info.Result, 0);
    };
    Bytes before, after;
    BlockInfoResult infoBefore, infoAfter;
    uploadAndInfo(before, infoBefore);
    simulator.Rewrite(0, Config("code-seed=12345"));
    ASSERT_EQ(simulator.Reload(), "reloaded\n");
    uploadAndInfo(after, infoAfter);
    ASSERT_EQ(before.size(), 372u);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(Bytes(before.begin() + 36, before.end() - 36), Bytes(after.begin() + 36, after.end() - 36));
    EXPECT_EQ(Bytes(before.begin(), before.begin() + 36), Bytes(after.begin(), after.begin() + 36));
    EXPECT_EQ(Bytes(before.end() - 36, before.end()), Bytes(after.end() - 36, after.end()));
    EXPECT_EQ(std::memcmp(&infoBefore.Info, &infoAfter.Info, sizeof infoBefore.Info), 0);

    // Faults too: the start is refused from now on.
    simulator.Rewrite(0, Config("code-seed=12345") + "fault refuse upload FB 7 D20A\n");
    ASSERT_EQ(simulator.Reload(), "reloaded\n");
    TestClient refused;
    ASSERT_EQ(refused.ConnectTo(Uploading, 0, 2), 0);
    EXPECT_TRUE(UploadFb7(refused).empty());
}

}  // namespace
