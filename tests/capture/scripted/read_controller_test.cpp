// The capture's questions to the controller through the client library:
// each block's uploads (two, which must agree) right after its information,
// one block at a time; a refused upload leaves that block without a hash, a
// lost connection ends the capture.
#include "capture/read_controller.h"

#include <algorithm>
#include <functional>

#include "core/profile_settings.h"
#include "platform/sha256.h"
#include "plc/controller.h"
#include "plc/scripted/scripted_library.h"
#include "support/capture_context.h"
#include "support/s7_protocol.h"

namespace {

const BlockType OB = *BlockTypeNamed("OB");

class CaptureReads : public ScriptedTest {
  protected:
    void SetUp() override {
        ScriptedTest::SetUp();
        run.Ctx.Settings.IpAddress = "127.0.0.21";
        run.Ctx.Settings.Rack = 0;
        run.Ctx.Settings.Slot = 2;
        run.Ctx.Settings.ConnectionType = 3;
        Script().Counts.OBCount = 3;
        Script().Numbers = {1, 2, 3};
        Script().Bodies = {{1, {0x70, 0x07}}, {3, {0x70, 0x0B, 0x02}}};
    }

    // Reads the OBs of a profile that has OB.1's line (without a hash) and
    // describes OB.1 and OB.3; OB is hashed.
    Result<> Read(FingerprintMode mode) {
        const std::vector<std::string> lines = {"* OB.1: Main", "* OB.3: Alarm",
                                                "= OB.1: code 2024-01-01, interface 2024-01-01, checksum 0000, load "
                                                "0, mc7 2, local 0, sbb 0, version 0.0, language 0, flags 00, name "
                                                "\"\", family \"\", author \"\""};
        return ReadControllerTypes(
            run.Ctx.Plc, run.Ctx.Output, run.Ctx.Settings, {OB}, lines, platform::TextEncoding::Bytes, {OB}, mode,
            [](const BlockType&, std::size_t, std::size_t) {}, captures);
    }

    // The block reads, in the order made.
    static std::vector<std::string> BlockCalls() {
        std::vector<std::string> calls;
        std::copy_if(
            Script().Calls.begin(), Script().Calls.end(), std::back_inserter(calls),
            [](const std::string& call) { return call.starts_with("GetAgBlockInfo") || call.starts_with("Upload"); });
        return calls;
    }

    CapturedRun run;
    std::vector<TypeCapture> captures;
};

TEST_F(CaptureReads, EachUploadRightAfterItsBlocksInformation) {
    Script().UploadResults = {{3, s7::ItemNotAvailable}};
    ASSERT_TRUE(Read(FingerprintMode::Refresh));
    EXPECT_EQ(BlockCalls(),
              (std::vector<std::string>{"GetAgBlockInfo 56 1", "Upload 56 1", "Upload 56 1", "GetAgBlockInfo 56 2",
                                        "Upload 56 2", "Upload 56 2", "GetAgBlockInfo 56 3", "Upload 56 3"}));
    const std::vector<CapturedBlock>& blocks = captures.at(0).Blocks;
    ASSERT_EQ(blocks.size(), 3u);
    ASSERT_TRUE(blocks[0].Code && *blocks[0].Code);
    const std::vector<std::uint8_t> code = {0x70, 0x07};
    EXPECT_EQ(blocks[0].Code->Value().Code, *platform::Sha256(code));
    // All that follows the header: the code and the (scripted, empty) trailer.
    std::vector<std::uint8_t> upload = code;
    upload.resize(code.size() + 36);
    EXPECT_EQ(blocks[0].Code->Value().Upload, *platform::Sha256(upload));
    ASSERT_TRUE(blocks[2].Code);
    EXPECT_EQ(blocks[2].Code->Reason(), "Upload OB 3: SPS CPU : text of 12582912");
}

// OB.1's line needs no information read for its hash; OB.2 and OB.3 need
// theirs, a refused one no upload.
TEST_F(CaptureReads, BaselineAsksOnlyWhatItNeeds) {
    Script().InfoResults = {{2, s7::ItemNotAvailable}};
    ASSERT_TRUE(Read(FingerprintMode::Baseline));
    EXPECT_EQ(BlockCalls(), (std::vector<std::string>{"Upload 56 1", "Upload 56 1", "GetAgBlockInfo 56 2",
                                                      "GetAgBlockInfo 56 3", "Upload 56 3", "Upload 56 3"}));
}

// No hash from one answer: two uploads that differ, or a header that
// contradicts what the line records (OB.1's code is 2 bytes, not 3), give
// none.
TEST_F(CaptureReads, NoHashWithoutTwoAgreeingUploadsOfTheBlockRead) {
    const struct {
        const char* Case;
        std::vector<std::uint8_t> Later;
        std::vector<std::uint8_t> Code;
        std::string Reason;
    } cases[] = {
        {"second upload differs", {0x70, 0x08}, {0x70, 0x07}, "Upload OB 1: SNS two uploads gave different code"},
        {"header contradicts the line",
         {},
         {0x70, 0x07, 0x00},
         "Upload OB 1: SNS the upload's header gives mc7 3, the block information 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        SetUp();
        Script().Bodies[1] = c.Code;
        if (!c.Later.empty()) Script().LaterBodies[1] = c.Later;
        ASSERT_TRUE(Read(FingerprintMode::Baseline));
        const std::vector<CapturedBlock>& blocks = captures.at(0).Blocks;
        ASSERT_TRUE(blocks.at(0).Code);
        ASSERT_FALSE(*blocks[0].Code);
        EXPECT_EQ(blocks[0].Code->Reason(), c.Reason);
        captures.clear();
    }
}

TEST_F(CaptureReads, UploadThatLosesTheConnectionEndsTheCapture) {
    Script().UploadResults = {{1, s7::HostUnreachable}};
    const Result<> read = Read(FingerprintMode::Refresh);
    ASSERT_FALSE(read);
    EXPECT_EQ(BlockCalls(), (std::vector<std::string>{"GetAgBlockInfo 56 1", "Upload 56 1"}));
    EXPECT_EQ(read.Reason(), "Upload OB 1: SPS CPU : text of 10065");
}

// A capture that ends early names the failure that ended it.
TEST_F(CaptureReads, EndedCaptureNamesItsFailure) {
    const struct {
        const char* Case;
        std::function<void(ScriptedLibrary&)> Fault;
        std::string Reason;
    } cases[] = {
        {"counts refused", [](ScriptedLibrary& s) { s.ListBlocksResult = s7::ItemNotAvailable; },
         "List Blocks in AG: SPS CPU : text of 12582912"},
        {"list refused", [](ScriptedLibrary& s) { s.ListOfTypeResult = s7::ItemNotAvailable; },
         "List Blocks of Type: SPS CPU : text of 12582912"},
        {"information loses the connection",
         [](ScriptedLibrary& s) {
             s.InfoResults = {{1, s7::HostUnreachable}};
         },
         "Block-Info OB 1: SPS CPU : text of 10065"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        SetUp();
        c.Fault(Script());
        const Result<> read = Read(FingerprintMode::Refresh);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.Reason(), c.Reason);
        captures.clear();
    }
}

}  // namespace
