// Measures the desktop player's start-up against an empty SDL2 window of
// the same size, side by side in one run:
//   - time from process start to the first presented frame (the game: of
//     the ready start screen, `vandrel --exit-when-ready`);
//   - peak resident memory of each process.
// Runs alternate between the two programs; the medians and their ratios
// are printed as a Markdown table.
//
//   vandrel-player-bench [--runs N] [--size WxH] [--headless] [--software]
//                        [--game PATH] [--empty PATH] [--data DIR]
//
// The programs default to the ones built beside this one and the data to
// the build's packed data.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double seconds = 0;  // process start to the first presented frame
    double peakMiB = 0;  // peak resident memory
};

long long Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Runs a program, reads "t=NS" from its output, waits for it.
bool RunOnce(const std::vector<std::string>& args, Sample* out) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    long long started = Now();
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipefd[1]);
    if (rc != 0) {
        close(pipefd[0]);
        std::fprintf(stderr, "vandrel-player-bench: cannot run %s\n", argv[0]);
        return false;
    }
    std::string output;
    char buf[4096];
    ssize_t n;
    while ((n = read(pipefd[0], buf, sizeof buf)) > 0) output.append(buf, std::size_t(n));
    close(pipefd[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    auto at = output.rfind("t=");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
        std::fprintf(stderr, "vandrel-player-bench: %s did not report its first frame:\n%s\n", argv[0],
                     output.c_str());
        return false;
    }
    long long presented = std::atoll(output.c_str() + at + 2);
    out->seconds = double(presented - started) / 1e9;
    out->peakMiB = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return true;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    fs::path self = fs::canonical("/proc/self/exe").parent_path();
    std::string game = (self / "vandrel").string();
    std::string empty = (self / "vandrel-empty-window").string();
    std::string data = (self.parent_path() / "data").string();
    std::string size = "720x1280";
    int runs = 10;
    std::vector<std::string> common;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--runs")
            runs = std::max(1, std::atoi(value().c_str()));
        else if (a == "--size")
            size = value();
        else if (a == "--game")
            game = value();
        else if (a == "--empty")
            empty = value();
        else if (a == "--data")
            data = value();
        else if (a == "--headless" || a == "--software")
            common.push_back(a);
        else {
            std::fprintf(stderr,
                         "usage: vandrel-player-bench [--runs N] [--size WxH] [--headless] [--software]\n"
                         "                            [--game PATH] [--empty PATH] [--data DIR]\n");
            return 2;
        }
    }
    fs::path persistent = fs::temp_directory_path() / ("vandrel-bench-" + std::to_string(getpid()));
    std::vector<double> gameT, gameM, emptyT, emptyM;
    for (int r = 0; r < runs; ++r) {
        Sample e, g;
        std::vector<std::string> emptyArgs{empty, "--size", size};
        emptyArgs.insert(emptyArgs.end(), common.begin(), common.end());
        // A first launch every time: no save file yet.
        fs::remove_all(persistent);
        std::vector<std::string> gameArgs{
            game, "--data", data, "--persistent", persistent.string(), "--size", size, "--exit-when-ready"};
        gameArgs.insert(gameArgs.end(), common.begin(), common.end());
        if (!RunOnce(emptyArgs, &e) || !RunOnce(gameArgs, &g)) return 1;
        emptyT.push_back(e.seconds);
        emptyM.push_back(e.peakMiB);
        gameT.push_back(g.seconds);
        gameM.push_back(g.peakMiB);
    }
    fs::remove_all(persistent);
    double et = Median(emptyT), gt = Median(gameT), em = Median(emptyM), gm = Median(gameM);
    std::printf("| measure (median of %d runs, %s) | empty window | vandrel | ratio |\n", runs, size.c_str());
    std::printf("|---|---|---|---|\n");
    std::printf("| process start to first presented frame | %.1f ms | %.1f ms | %.2f |\n", et * 1e3, gt * 1e3,
                et > 0 ? gt / et : 0.0);
    std::printf("| peak resident memory | %.1f MiB | %.1f MiB | %.2f |\n", em, gm, em > 0 ? gm / em : 0.0);
    return 0;
}
