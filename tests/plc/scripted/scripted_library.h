#pragma once
// A scripted stand-in for the Snap7 client library: each test states what
// the library answers and reads back which calls were made.
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "core/run_clock.h"
#include "plc/s7_records.h"

struct ScriptedBlockInfo {
    std::string Author;
    std::string Family;
    std::string HeaderName;
    int Checksum = 0;
};

struct ScriptedLibrary {
    std::vector<std::string> Calls;

    std::vector<int> ConnectResults;    // one per connect call; 0 when they run out
    std::vector<int> ConnectedAnswers;  // the out-value of Cli_GetConnected per call; 1 when they run out
    int GetConnectedResult = 0;
    int PduResult = 0;
    int PduRequested = 480;
    int PduNegotiated = 240;
    int ListBlocksResult = 0;
    BlocksList Counts{};
    int ListOfTypeResult = 0;
    std::vector<std::uint16_t> Numbers;
    std::map<int, int> InfoResults;  // block number -> result
    std::map<int, ScriptedBlockInfo> Infos;
    std::map<int, int> AnsweredNumbers;  // block number asked -> the number its record names (the same when absent)
    std::map<int, int> UploadResults;    // block number -> result
    // Block number -> its code (empty when absent), whose size the block
    // information gives; its code on later uploads, where it differs.
    std::map<int, std::vector<std::uint8_t>> Bodies;
    std::map<int, std::vector<std::uint8_t>> LaterBodies;
    int ClockResult = 0;
    bool ClockThrows = false;
    std::tm Clock{};
    // A system status list's result and what the library delivers of it
    // (its header's two words in the host's byte order, then the records),
    // by id * 65536 + index; a list not scripted is refused.
    std::map<int, int> SzlResults;
    std::map<int, std::vector<std::uint8_t>> SzlLists;
    int ErrorTextResult = 0;
    bool ErrorTextFillsBuffer = false;  // the whole buffer, without a NUL
    double Seconds = 0;                 // the time on ScriptedClock
    double SecondsPerRequest = 0;       // what each request to the controller adds to it
};

// The script of the running test, fresh for each test.
ScriptedLibrary& Script();
void ResetScript();
// A run's clock for the tests: the script's Seconds; pauses do not wait.
RunClock& ScriptedClock();

#include <gtest/gtest.h>

// Each test starts from a fresh script.
class ScriptedTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetScript(); }
};
