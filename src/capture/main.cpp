/*
 * Hands the command-line arguments, without the program name, to RunCapture with standard output
 * and error.
 */
#include <iostream>
#include <string>
#include <vector>

#include "capture/capture_run.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    platform::PrepareStandardOutput();
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return RunCapture(arguments, std::cout, std::cerr);
}
