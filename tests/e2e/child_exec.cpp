/*
 * Helpers for end-to-end tests that read a required program name from the environment and replace
 * a forked child's image with a command.
 */
#include "e2e/child_exec.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace e2e {

std::string RequiredProgram(const char* variable) {
    const char* value = std::getenv(variable);
    // An unset variable and one set to an empty string are both rejected.
    if (!value || !*value) throw std::runtime_error(std::string(variable) + " is not set: the program is needed");
    return value;
}

void ExecInChild(std::vector<std::string> command) {
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    // execvp searches PATH and returns only on failure; _exit then reports status 127 without
    // running the inherited exit handlers.
    execvp(argv[0], argv.data());
    _exit(127);
}

}  // namespace e2e
