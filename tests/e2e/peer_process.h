#pragma once
// A test peer (the simulated controller, Snap7's own server) as a process on
// loopback for the length of a test.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace e2e {

class PeerProcess {
  public:
    // Starts the program and returns once it has said "ready".
    PeerProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // Changes the configuration of a peer that reads it again on SIGHUP (the
    // simulated controller) between two runs: writes each file's new text
    // (path to text), sends the signal and waits until the peer says
    // "reloaded". A failure carries what the peer said instead.
    [[nodiscard]] testing::AssertionResult Reload(const std::map<std::string, std::string>& files);

  private:
    // Reads what the peer says until it says one of the lines; empty when
    // it ends or the time is up first.
    std::string AwaitLine(const std::vector<std::string>& lines, int timeoutMs);
    void Stop();

    pid_t Process = -1;
    int Speech = -1;  // the read end of the peer's standard output and error
    std::string Said;
};

// The built peer programs, named by the environment; a test that asks for one
// that is not set fails.
std::string SimulatorProgram();
std::string Snap7ServerProgram();

}  // namespace e2e
