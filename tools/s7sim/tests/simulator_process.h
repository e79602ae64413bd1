#pragma once
// Runs the s7sim executable for a test: writes the controllers' configuration
// texts to a temporary folder, starts the simulator and waits for its
// "ready", has it read its files again with SIGHUP, and stops it with
// SIGTERM.
#include <sys/types.h>

#include <string>
#include <vector>

struct ProcessOutcome {
    int ExitStatus = -1;  // -1 when it did not exit normally
    std::string Stderr;
};

class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Writes the file and answers its path.
    std::string Write(const std::string& name, const std::string& text) const;
    const std::string& Path() const { return Folder; }

  private:
    std::string Folder;
};

class SimulatorProcess {
  public:
    // Starts s7sim with the given arguments; Ready() tells whether it said
    // "ready" in time. A simulator that exits at once (bad arguments) is
    // only reaped by Stop().
    explicit SimulatorProcess(const std::vector<std::string>& arguments);
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    bool Ready() const { return SaidReady; }
    // SIGHUP, then the line the simulator answers ("reloaded\n" or "not
    // reloaded\n"); what came when none came in time, nothing after
    // StopReading().
    std::string Reload();
    // Closes the simulator's standard output, as a test that reads no
    // further than "ready" does.
    void StopReading();
    // SIGTERM, then waits for the exit.
    ProcessOutcome Stop();

  private:
    pid_t Pid = -1;
    int Stdout = -1;
    int Stderr = -1;
    bool SaidReady = false;
};

// Starts s7sim with one configuration file per text, in a folder of its own.
class SimulatedControllers {
  public:
    explicit SimulatedControllers(const std::vector<std::string>& configTexts, const std::string& pcapPath = {});
    bool Ready() const { return Process.Ready(); }
    // Writes the text given in place of the index-th configuration, for a
    // Reload().
    void Rewrite(std::size_t index, const std::string& text) const { Folder.Write(FileName(index), text); }
    std::string Reload() { return Process.Reload(); }
    void StopReading() { Process.StopReading(); }
    ProcessOutcome Stop() { return Process.Stop(); }

  private:
    static std::string FileName(std::size_t index) { return "controller" + std::to_string(index) + ".conf"; }
    static std::vector<std::string> Arguments(const TemporaryFolder& folder, const std::vector<std::string>& texts,
                                              const std::string& pcapPath);
    TemporaryFolder Folder;
    SimulatorProcess Process;
};
