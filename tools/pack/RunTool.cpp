/*
 * Spawns a program, waits for it to end, then reads back what it wrote to its error stream. That
 * stream goes through a file, not a pipe, so a talkative program cannot block on a full pipe while
 * this side waits. A failed start and a failed run are reported apart, through started and status.
 */
#include "tools/pack/RunTool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace pack {

ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& scratch) {
    ToolRun run;
    if (args.empty()) {
        run.why = "no program";
        return run;
    }
    std::vector<std::string> words = args;
    std::vector<char*> argv;
    // These pointers reach into the strings of words, which must not be changed until the spawn is
    // done.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string logPath = scratch.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    std::error_code ec;
    // posix_spawnp returns the error number itself. The scratch file may already have been created
    // by then, hence the removal.
    if (spawned != 0) {
        std::filesystem::remove(scratch, ec);
        run.why = std::strerror(spawned);
        return run;
    }
    run.started = true;
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so it is retried.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::ifstream in(scratch, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    std::filesystem::remove(scratch, ec);
    run.complaint = text.str();
    while (!run.complaint.empty() &&
           (run.complaint.back() == '\n' || run.complaint.back() == '\r' || run.complaint.back() == ' '))
        run.complaint.pop_back();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace pack
