/*
 * Runs the built game through a shell and collects its exit status and output, and prepares the
 * folders and files such runs use. A test can pass a path from FreshFolder as the persistent
 * folder and PackedDataOption among the arguments of RunGame.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace testsupport {

namespace {

std::string ReadAll(FILE* pipe) {
    std::string text;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) text.append(buf, n);
    return text;
}

}  // namespace

std::string FreshFolder(const std::string& tag) {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? info->name() : "none";
    fs::path folder = fs::temp_directory_path() /
                      ("vandrel-test-" + std::to_string(::getpid()) + "-" + name + "-" + tag);
    // Process ID, test name and tag keep concurrent tests apart; this clears leftovers from an
    // earlier use of the same path.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

GameRun RunGame(const std::string& persistent, const std::string& args, bool separate) {
    std::string errorsFile = persistent + ".stderr";
    // The path stands in single quotes, so it must not contain one itself.
    std::string command = std::string(VANDREL_BINARY_DIR) + "/app/vandrel --persistent '" + persistent + "' " +
                          args + (separate ? " 2>'" + errorsFile + "'" : " 2>&1");
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    run.output = ReadAll(pipe);
    int raw = ::pclose(pipe);
    // A game ended by a signal has no exit code and gives -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (separate) {
        std::ifstream in(errorsFile, std::ios::binary);
        run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::filesystem::remove(errorsFile);
    }
    return run;
}

std::string PackedDataOption() { return std::string("--data '") + VANDREL_BINARY_DIR + "/data'"; }

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace testsupport
