/*
 * Runs the sensor on the arguments after the program name, and returns its exit status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "run/run_sequence.h"

int main(int argc, char** argv) {
    platform::PrepareStandardOutput();
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return RunSensor(arguments, stdout);
}
