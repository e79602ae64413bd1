// The clock read that ends in an exception abandons the connected run.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "plc/scripted/scripted_library.h"
#include "run/run_sequence.h"
#include "support/expected_text.h"
#include "support/memory_file.h"

namespace {

// Each test works in a fresh temporary folder, made the current directory, holding the profile
// A.Prf with address, rack and slot, and with the script set so that its clock read throws.
class AbandonedRunTest : public ScriptedTest {
  protected:
    void SetUp() override {
        ScriptedTest::SetUp();
        char name[] = "/tmp/morvaset-abort-XXXXXX";
        // mkdtemp fills in the X's of the array and returns it; home copies the name before the
        // array goes out of scope.
        home = mkdtemp(name);
        previous = std::filesystem::current_path();
        // The profile is passed by relative name and the trace is read from home, so the folder
        // becomes current; TearDown restores the previous directory before removing the folder.
        std::filesystem::current_path(home);
        std::ofstream(home + "/A.Prf") << "IP-Addr....: 127.0.0.21\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n";
        Script().ClockThrows = true;
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(home);
    }
    // Writes the settings file, then runs with A.Prf, "DB," and Profiler.Prf and returns the
    // document; the exit status stays 0 although the run was abandoned.
    std::string Run(const std::string& settings) {
        std::ofstream(home + "/Morvaset.ini") << settings;
        MemoryFile out;
        EXPECT_EQ(RunSensor({"A.Prf", "DB,", "Profiler.Prf"}, out.Stream()), 0);
        return out.Text();
    }
    std::string Trace() const {
        std::ifstream in(home + "/Profiler.Trc", std::ios::binary);
        // Read in binary so that the CR LF ends survive for comparison with Lines; the stamps are
        // masked.
        return MaskTimeStamps(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    std::string home;
    std::filesystem::path previous;
};

TEST_F(AbandonedRunTest, Error1008EndsTheDocumentDisconnectsAndClosesTheTrace) {
    // An empty settings file leaves the Xml dialect, whose document is still closed after the
    // error.
    EXPECT_EQ(Run(""), Lines({"", "<Prtg>", "", "<Error>1</Error>", "<Text>Error 1008: SPS Date/Time failed...</Text>",
                              "</Prtg>"}));
    EXPECT_EQ(Trace(),
              Lines({"hh:mm:ss SNS Morvaset Ver 3.2 / 18.01.22", "hh:mm:ss SNS Params: A.Prf DB, Profiler.Prf",
                     "hh:mm:ss SNS IP=127.0.0.21,SPS=", "hh:mm:ss SNS Access: NoAsync",
                     "hh:mm:ss SPS Starting Connection...", "hh:mm:ss SPS Connection-Type: PG",
                     "hh:mm:ss SPS Unit Connection: OK", "hh:mm:ss SPS Connected: 127.0.0.21 Rack=0, Slot=2",
                     "hh:mm:ss PDU Requested = 480", "hh:mm:ss PDU Negotiated = 240",
                     "hh:mm:ss SPS Error 1008: SPS Date/Time failed...", "hh:mm:ss SPS Ending Connection..."}));
    // The connection may take what is left of the default budget of 45 s.
    std::vector<std::string> calls = Script().Calls;
    // The value of SetParam 34 depends on the time already spent, so it is only checked to exceed
    // 40000 and is then dropped; substr(12) skips the text "SetParam 34 ".
    const auto limit = std::find_if(calls.begin(), calls.end(),
                                    [](const std::string& call) { return call.starts_with("SetParam 34 "); });
    ASSERT_NE(limit, calls.end());
    EXPECT_GT(std::stoi(limit->substr(12)), 40000);
    calls.erase(limit);
    // Disconnect and Destroy still follow the failed clock read, so the connection is taken down.
    EXPECT_EQ(calls, (std::vector<std::string>{"Create", "SetParam 3 2000", "SetParam 4 1000", "SetParam 5 3000",
                                               "SetConnectionType 1", "ConnectTo 127.0.0.21 0 2", "GetConnected",
                                               "GetPlcDateTime", "Disconnect", "Destroy"}));
}

TEST_F(AbandonedRunTest, OtherDialectsEndWithTheErrorLine) {
    EXPECT_EQ(Run("OutputDialect=Statistic\r\n"), Lines({"# Error: Error 1008: SPS Date/Time failed..."}));
    // Resetting the script also clears ClockThrows, so the flag is set again before the second
    // run.
    ResetScript();
    Script().ClockThrows = true;
    EXPECT_EQ(Run("OutputDialect=ConText\r\n"), Lines({"# Error: Error 1008: SPS Date/Time failed..."}));
}

// The plugin dialect: UNKNOWN with the error, and its exit status.
TEST_F(AbandonedRunTest, PluginDialectEndsUnknown) {
    std::ofstream(home + "/Morvaset.ini") << "OutputDialect=Plugin\r\n";
    MemoryFile out;
    // Without the third argument this dialect gives exit status 3 and one line ended by LF alone.
    EXPECT_EQ(RunSensor({"A.Prf", "DB,"}, out.Stream()), 3);
    EXPECT_EQ(out.Text(), "MORVASET UNKNOWN - A.Prf: Error 1008: SPS Date/Time failed...\n");
}

}  // namespace
