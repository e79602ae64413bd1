#pragma once
// A simulator of its own for each test, a base controller plus the test's
// fault lines, and a Snap7 client to ask it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "simulator_process.h"
#include "test_client.h"

class SimulatedControllerTest : public testing::Test {
  protected:
    explicit SimulatedControllerTest(std::string baseConfig) : Base(std::move(baseConfig)) {}

    bool Start(const std::string& faultLines) {
        Simulator = std::make_unique<SimulatedControllers>(std::vector<std::string>{Base + faultLines + "\n"});
        return Simulator->Ready();
    }

    const std::string Base;
    std::unique_ptr<SimulatedControllers> Simulator;
    TestClient Client;
};
