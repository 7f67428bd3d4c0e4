#pragma once
// Runs a shell command line and hands back its exit status (-1 when it did
// not exit normally) with its output, stdout and stderr together.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testsupport {

inline int RunCommand(const std::string& command, std::string* output) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) *output += buf;
    int raw = ::pclose(pipe);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace testsupport
