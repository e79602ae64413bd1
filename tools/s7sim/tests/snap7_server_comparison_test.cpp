// Snap7's own server and the simulator, holding the same data blocks, give
// the Snap7 client the same answers: a check of the simulator's telegrams
// against a second, independent implementation of the controller side.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "simulator_process.h"
#include "snap7_server/snap7_server_calls.h"
#include "test_client.h"

namespace {

const char* const Snap7ServerAddress = "127.0.0.12";
const char* const SimulatorAddress = "127.0.0.13";

// Data block numbers in ascending order, as both deliver them; enough of
// them for a list in several telegrams.
std::vector<std::uint16_t> DataBlockNumbers() {
    std::vector<std::uint16_t> numbers{1, 2, 3, 10, 100, 1000, 65535};
    for (std::uint16_t n = 200; n < 400; ++n) numbers.push_back(n);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The simulator's twin of the server: the same data blocks, the all-NUL texts
// Snap7's server gives them.
std::string SimulatorConfig(const std::vector<std::uint16_t>& numbers) {
    std::string config = std::string("address ") + SimulatorAddress + "\n";
    for (const std::uint16_t n : numbers) config += "block DB " + std::to_string(n) + " \"\" \"\" \"\"\n";
    return config;
}

class Snap7Server {
  public:
    explicit Snap7Server(const std::vector<std::uint16_t>& numbers) : Handle(Srv_Create()), Areas(numbers.size()) {
        for (std::size_t i = 0; i < numbers.size(); ++i)
            Srv_RegisterArea(Handle, Snap7ServerAreaDB, numbers[i], Areas[i].data(), static_cast<int>(Areas[i].size()));
        Started = Srv_StartTo(Handle, Snap7ServerAddress);
    }
    ~Snap7Server() {
        Srv_Stop(Handle);
        Srv_Destroy(Handle);
    }
    int Started;

  private:
    S7Object Handle;
    std::vector<std::array<std::uint8_t, 16>> Areas;
};

class SameDataBlocks : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(Server.Started, 0);
        ASSERT_TRUE(Simulator.Ready());
        ASSERT_EQ(FromServer.ConnectTo(Snap7ServerAddress, 0, 2), 0);
        ASSERT_EQ(FromSimulator.ConnectTo(SimulatorAddress, 0, 2), 0);
    }

    const std::vector<std::uint16_t> Numbers = DataBlockNumbers();
    Snap7Server Server{Numbers};
    SimulatedControllers Simulator{{SimulatorConfig(Numbers)}};
    TestClient FromServer, FromSimulator;
};

TEST_F(SameDataBlocks, GiveTheSameCounts) {
    BlocksList server{}, simulator{};
    ASSERT_EQ(FromServer.ListBlocks(server), 0);
    ASSERT_EQ(FromSimulator.ListBlocks(simulator), 0);
    EXPECT_EQ(simulator.DBCount, server.DBCount);
    EXPECT_EQ(simulator.OBCount, server.OBCount);
    EXPECT_EQ(simulator.FBCount, server.FBCount);
    EXPECT_EQ(simulator.FCCount, server.FCCount);
    EXPECT_EQ(simulator.SFBCount, server.SFBCount);
    EXPECT_EQ(simulator.SFCCount, server.SFCCount);
    EXPECT_EQ(simulator.SDBCount, server.SDBCount);
}

TEST_F(SameDataBlocks, GiveTheSameBlockNumbers) {
    for (const int capacity : {MaxListedBlocks, 100}) {
        const auto server = FromServer.ListBlocksOfType(Snap7BlockDB, capacity);
        const auto simulator = FromSimulator.ListBlocksOfType(Snap7BlockDB, capacity);
        EXPECT_EQ(simulator.Result, server.Result) << "capacity " << capacity;
        EXPECT_EQ(simulator.Numbers, server.Numbers) << "capacity " << capacity;
    }
    EXPECT_EQ(FromSimulator.ListBlocksOfType(Snap7BlockDB).Numbers, Numbers);
}

TEST_F(SameDataBlocks, RefuseTheListsOfOtherTypesAlike) {
    for (const int type : {Snap7BlockOB, Snap7BlockFB, Snap7BlockFC, Snap7BlockSDB}) {
        const auto server = FromServer.ListBlocksOfType(type);
        const auto simulator = FromSimulator.ListBlocksOfType(type);
        EXPECT_EQ(simulator.Result, server.Result) << Snap7ErrorText(server.Result);
        EXPECT_EQ(simulator.Numbers, server.Numbers);
    }
}

struct InfoQuery {
    int Type;
    int Number;
};

TEST_F(SameDataBlocks, GiveTheSameBlockInformation) {
    for (const InfoQuery query : {InfoQuery{Snap7BlockDB, 1}, InfoQuery{Snap7BlockDB, 65535}}) {
        const BlockInfoResult server = FromServer.BlockInfo(query.Type, query.Number);
        const BlockInfoResult simulator = FromSimulator.BlockInfo(query.Type, query.Number);
        SCOPED_TRACE("type " + std::to_string(query.Type) + " number " + std::to_string(query.Number));
        EXPECT_EQ(simulator.Result, server.Result) << Snap7ErrorText(server.Result);
        EXPECT_EQ(simulator.Info.BlkType, server.Info.BlkType);
        EXPECT_EQ(simulator.Info.BlkNumber, server.Info.BlkNumber);
        EXPECT_EQ(simulator.Info.BlkLang, server.Info.BlkLang);
        EXPECT_EQ(simulator.Header(), server.Header());
        EXPECT_EQ(simulator.Family(), server.Family());
        EXPECT_EQ(simulator.Author(), server.Author());
    }
}

// Snap7's server leaves the header of a refused block information answer as
// it was (no PDU reference, no function), so the client cannot take it for
// the answer to its request; the simulator refuses as a controller does.
TEST_F(SameDataBlocks, RefuseMissingBlockInformationWhereTheServerAnswersOutOfStep) {
    for (const InfoQuery query : {InfoQuery{Snap7BlockDB, 4}, InfoQuery{Snap7BlockOB, 1}}) {
        SCOPED_TRACE("type " + std::to_string(query.Type) + " number " + std::to_string(query.Number));
        EXPECT_EQ(FromServer.BlockInfo(query.Type, query.Number).Result, Snap7AnswerOutOfStep);
        EXPECT_EQ(FromSimulator.BlockInfo(query.Type, query.Number).Result, Snap7ItemNotAvailable);
    }
}

}  // namespace
