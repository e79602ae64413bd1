#include "e2e/child_exec.h"

#include <unistd.h>

namespace e2e {

void ExecInChild(std::vector<std::string> command) {
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

}  // namespace e2e
