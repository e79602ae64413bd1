#pragma once
// A test peer (the simulated controller, Snap7's own server) as a process on
// loopback for the length of a test.
#include <sys/types.h>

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

  private:
    void Stop();
    pid_t Process = -1;
};

// The built peer programs, named by the environment; a test that asks for one
// that is not set fails.
std::string SimulatorProgram();
std::string Snap7ServerProgram();

}  // namespace e2e
