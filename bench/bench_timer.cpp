// bench_timer REPETITIONS -- COMMAND [ARG...] [-- COMMAND [ARG...]]...
// Runs the commands in turn, one untimed round to warm the caches and then
// REPETITIONS timed rounds, so that all commands see the same state of the
// machine. Each round starts one command further on: whatever runs right
// after a large program (Node.js) finds the caches cold and pays for it,
// about 0.2 to 0.4 ms here, and in a fixed order that would always be the
// same command. Each command's standard output is read through a pipe, as the
// monitor reads the sensor's. Prints one line per command: the median wall
// time and the median processor time (user and system) in microseconds, and
// the largest peak resident set in KiB. Processor time shows a program's own
// work even on a busy machine, where wall times carry the waits for a core.
// Fails as soon as a command fails.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
    long WallMicroseconds = 0;
    long CpuMicroseconds = 0;
    long PeakRssKib = 0;
};

using Command = std::vector<char*>;

void Fail(const std::string& message) {
    std::fprintf(stderr, "bench_timer: %s\n", message.c_str());
    std::exit(1);
}

long Microseconds(const timeval& time) { return time.tv_sec * 1000000L + time.tv_usec; }

Sample RunOnce(const Command& command) {
    int out[2];
    if (pipe(out) != 0) Fail("cannot create a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, command[0], &actions, nullptr, command.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) Fail(std::string("cannot start ") + command[0]);
    char discard[4096];
    while (read(out[0], discard, sizeof discard) > 0) {
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) Fail("lost the child process");
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(std::string(command[0]) + " failed");
    return Sample{static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(end - start).count()),
                  Microseconds(usage.ru_utime) + Microseconds(usage.ru_stime), usage.ru_maxrss};
}

long Median(std::vector<long> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::vector<Command> ParseCommands(int argc, char** argv) {
    std::vector<Command> commands;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--") {
            commands.emplace_back();
        } else if (!commands.empty()) {
            commands.back().push_back(argv[i]);
        }
    }
    for (Command& command : commands) {
        if (command.empty()) Fail("empty command");
        command.push_back(nullptr);
    }
    return commands;
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 0;
    const std::vector<Command> commands = ParseCommands(argc, argv);
    if (repetitions < 1 || commands.empty() || std::string(argv[2]) != "--") {
        Fail("usage: bench_timer REPETITIONS -- COMMAND [ARG...] [-- COMMAND [ARG...]]...");
    }
    for (const Command& command : commands) RunOnce(command);

    std::vector<std::vector<long>> wallTimes(commands.size());
    std::vector<std::vector<long>> cpuTimes(commands.size());
    std::vector<long> peakRss(commands.size(), 0);
    for (int round = 0; round < repetitions; ++round) {
        for (std::size_t step = 0; step < commands.size(); ++step) {
            const std::size_t i = (static_cast<std::size_t>(round) + step) % commands.size();
            const Sample sample = RunOnce(commands[i]);
            wallTimes[i].push_back(sample.WallMicroseconds);
            cpuTimes[i].push_back(sample.CpuMicroseconds);
            peakRss[i] = std::max(peakRss[i], sample.PeakRssKib);
        }
    }
    for (std::size_t i = 0; i < commands.size(); ++i) {
        std::printf("%ld %ld %ld\n", Median(wallTimes[i]), Median(cpuTimes[i]), peakRss[i]);
    }
    return 0;
}
