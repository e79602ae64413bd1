#pragma once
// Runs the built sensor as a process, the way the monitor does, and tells the
// tests where the Linux build and the Windows build under wine must differ.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct SensorResult {
    std::string Output;       // standard output, byte for byte
    std::string ErrorOutput;  // standard error, for the runs that keep it
    int ExitStatus = -1;
    double Seconds = 0;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// What the program's standard output is: a pipe read to the end, no open
// descriptor at all, or a pipe whose reader closes it as soon as it has the
// first EarlyReaderBytes bytes (Output holds what it read).
enum class StandardOutput { Captured, Closed, ReaderClosesEarly };
constexpr std::size_t EarlyReaderBytes = 4096;

// Runs the program under test (MORVASET_PROGRAM, started through the words of
// MORVASET_LAUNCHER when that is set, e.g. "wine" or "valgrind --quiet") in
// the directory, with the arguments and extra environment. With a file size
// limit, each write to a regular file beyond that many bytes fails, as on a
// full disk.
SensorResult RunSensorIn(const std::string& directory, const std::vector<std::string>& arguments,
                         const Environment& environment = {}, StandardOutput output = StandardOutput::Captured,
                         std::optional<std::size_t> fileSizeLimit = std::nullopt);

// A signal sent to the running program once When() holds (asked every 20 ms).
struct Interruption {
    int Signal;
    std::function<bool()> When;
};

// Runs the profile capture under test (MORVASET_CAPTURE_PROGRAM, through the
// same launcher) in the directory; standard error is kept.
SensorResult RunCaptureIn(const std::string& directory, const std::vector<std::string>& arguments,
                          const Environment& environment = {},
                          const std::optional<Interruption>& interruption = std::nullopt);

// Runs the command (its words as given, looked up on PATH, no launcher) in
// the directory as a monitor runs a plugin: as a user of its own, who owns
// nothing there (nobody, when the tests run as root), with the extra
// environment. The directory and what must be read there must be open to
// that user.
SensorResult RunAsMonitorIn(const std::string& directory, const std::vector<std::string>& command,
                            const Environment& environment = {});

// True when the program under test is the Windows build under wine
// (MORVASET_WINE=1), which changes the paths the program forms.
bool UnderWine();

// The text the program forms for a directory of this machine: the directory
// itself on Linux, a Z: path under wine (MORVASET_WINE=1).
std::string WindowsFormOf(const std::string& directory);

// The directory that stands for drive C: in a sandbox, and the environment
// that makes the program see it as such (empty under wine, whose drive C: is
// the prefix's drive_c).
std::string DriveCDirectory(const std::string& sandbox);
Environment DriveCEnvironment(const std::string& sandbox);

}  // namespace e2e
