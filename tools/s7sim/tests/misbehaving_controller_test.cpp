// A controller that stops answering, and rogue controllers that answer with
// malformed telegrams, as the Snap7 client sees them.
#include <gtest/gtest.h>

#include <memory>

#include "simulator_process.h"
#include "test_client.h"

namespace {

const char* const Misbehaving = "127.0.0.46";
constexpr int RecvTimedOut = 0x000A006E;  // ISO recv error, TCP: connection timed out

const std::string BaseConfig = R"(
address 127.0.0.46
pdu 240
blocks DB 1 300 "" "" ""
block OB 1 "MAIN" "" ""
)";

class MisbehavingController : public testing::Test {
protected:
    bool Start(const std::string& faultLines) {
        Simulator = std::make_unique<SimulatedControllers>(std::vector<std::string>{BaseConfig + faultLines + "\n"});
        return Simulator->Ready();
    }

    std::unique_ptr<SimulatedControllers> Simulator;
    TestClient Client;
};

TEST_F(MisbehavingController, StopsAnsweringAfterTheGivenNumberOfRequestsButKeepsTheConnection) {
    ASSERT_TRUE(Start("fault stall-after 2"));
    Client.SetReceiveTimeout(100);
    ASSERT_EQ(Client.ConnectTo(Misbehaving, 0, 2), 0);       // request 1: the setup
    EXPECT_EQ(Client.BlockInfo(Snap7BlockOB, 1).Result, 0);  // 2
    EXPECT_EQ(Client.BlockInfo(Snap7BlockOB, 1).Result, RecvTimedOut);
    // Timed out again rather than reset: the controller still holds the connection.
    EXPECT_EQ(Client.BlockInfo(Snap7BlockOB, 1).Result, RecvTimedOut);
}

TEST_F(MisbehavingController, StallsRightAfterTheIsoConnectionForStallAfterZero) {
    ASSERT_TRUE(Start("fault stall-after 0"));
    Client.SetReceiveTimeout(100);
    EXPECT_EQ(Client.ConnectTo(Misbehaving, 0, 2), RecvTimedOut);
}

}  // namespace
