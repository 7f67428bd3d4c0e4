#pragma once
// Runs a shell command and collects what it prints.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace test_support {

// The command's exit status (-1 when it could not run or did not exit);
// its standard output (and whatever the command line redirects there) in *out.
inline int RunCommand(const std::string& command, std::string* out) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out->append(buffer, n);
    int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test_support
