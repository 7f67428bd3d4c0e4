// The layers hold: every #include "..." of the sources, read from the tree,
// goes down the stated direction (engine <- framework <- game <- app), never
// into the engine's private headers from outside it, and the only cycles
// between folders are the ones docs/architecture.md lists by name, each
// forced by calls the services make of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = VANDREL_SOURCE_DIR;

struct Include {
    std::string file;  // from the project root
    int line = 0;
    std::string path;  // as written
    std::string Where() const { return file + ":" + std::to_string(line) + ": #include \"" + path + "\""; }
};

// The folder a path belongs to, as the layers count them.
std::string ModuleOf(const std::string& path) {
    static const std::vector<std::string> kNested = {"engine/platform/", "puzzle/rules/"};
    for (const std::string& nested : kNested)
        if (path.rfind(nested, 0) == 0) return nested.substr(0, nested.size() - 1);
    return path.substr(0, path.find('/'));
}

// Folder -> the folders it may include besides itself. The game's four
// subsystems may also include each other; cycles among them are checked on
// their own below.
const std::map<std::string, std::set<std::string>>& Allowed() {
    static const std::set<std::string> kSubsystems = {"puzzle", "board", "screens", "ads"};
    static const std::map<std::string, std::set<std::string>> allowed = [] {
        std::map<std::string, std::set<std::string>> a;
        a["engine"] = {};
        a["engine/platform"] = {"engine"};
        a["puzzle/rules"] = {"engine"};
        a["framework"] = {"engine"};
        for (const std::string& s : kSubsystems) {
            a[s] = {"engine", "framework", "puzzle/rules"};
            a[s].insert(kSubsystems.begin(), kSubsystems.end());
        }
        a["game"] = {"engine", "framework", "puzzle/rules"};
        a["game"].insert(kSubsystems.begin(), kSubsystems.end());
        a["tools"] = {"engine", "framework", "puzzle/rules"};
        a["app"] = {"engine", "engine/platform", "framework", "puzzle/rules", "game", "tools"};
        a["app"].insert(kSubsystems.begin(), kSubsystems.end());
        return a;
    }();
    return allowed;
}

std::vector<Include> ReadIncludes() {
    static const std::regex kInclude(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Include> out;
    for (const auto& [module, _] : Allowed()) {
        if (module.find('/') != std::string::npos) continue;  // walked with its parent
        if (!fs::exists(kRoot / module)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / module)) {
            const fs::path& p = entry.path();
            if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
            std::string file = fs::relative(p, kRoot).generic_string();
            std::ifstream in(p);
            std::string text;
            int line = 0;
            while (std::getline(in, text)) {
                ++line;
                std::smatch m;
                if (std::regex_search(text, m, kInclude)) out.push_back({file, line, m[1]});
            }
        }
    }
    return out;
}

// The engine's private headers: those under a folder named "internal".
bool IsEnginePrivate(const std::string& path) {
    return path.rfind("engine/", 0) == 0 && path.find("/internal/") != std::string::npos;
}

// The cycles docs/architecture.md allows, as its table rows
// "| `from` | `to` | the calls |" under "### Cycles the services force".
std::set<std::pair<std::string, std::string>> ListedCycleEdges(std::string* error) {
    std::ifstream in(kRoot / "docs/architecture.md");
    std::string line;
    bool inSection = false;
    std::set<std::pair<std::string, std::string>> edges;
    static const std::regex kRow(R"(^\|\s*`([a-z/]+)`\s*\|\s*`([a-z/]+)`\s*\|)");
    while (std::getline(in, line)) {
        if (line.rfind("#", 0) == 0) inSection = line.find("Cycles the services force") != std::string::npos;
        std::smatch m;
        if (inSection && std::regex_search(line, m, kRow)) edges.insert({m[1], m[2]});
    }
    if (edges.empty() && error) *error = "docs/architecture.md lists no cycles under \"Cycles the services force\"";
    return edges;
}

// Folder -> folders it includes, each edge with its first include.
std::map<std::pair<std::string, std::string>, Include> FolderEdges(const std::vector<Include>& includes) {
    std::map<std::pair<std::string, std::string>, Include> edges;
    for (const Include& inc : includes) {
        std::string from = ModuleOf(inc.file);
        std::string to = ModuleOf(inc.path);
        if (from != to && Allowed().count(to)) edges.emplace(std::make_pair(from, to), inc);
    }
    return edges;
}

// The strongly connected group of each folder (folders on no cycle are
// alone in theirs).
std::map<std::string, int> Groups(const std::map<std::pair<std::string, std::string>, Include>& edges) {
    std::map<std::string, std::set<std::string>> next;
    for (const auto& [edge, _] : edges) next[edge.first].insert(edge.second);
    std::map<std::string, std::set<std::string>> reach;
    for (const auto& [module, _] : Allowed()) {
        std::vector<std::string> todo = {module};
        while (!todo.empty()) {
            std::string at = todo.back();
            todo.pop_back();
            for (const std::string& n : next[at])
                if (reach[module].insert(n).second) todo.push_back(n);
        }
    }
    std::map<std::string, int> group;
    int count = 0;
    for (const auto& [module, _] : Allowed()) {
        if (group.count(module)) continue;
        group[module] = ++count;
        for (const auto& [other, __] : Allowed())
            if (reach[module].count(other) && reach[other].count(module)) group[other] = count;
    }
    return group;
}

// The includes that go against the layers.
std::vector<std::string> AgainstTheLayers(const std::vector<Include>& includes) {
    std::vector<std::string> wrong;
    for (const Include& inc : includes) {
        std::string from = ModuleOf(inc.file);
        std::string to = ModuleOf(inc.path);
        if (to == from || inc.path.find('/') == std::string::npos || !Allowed().count(from)) continue;
        if (IsEnginePrivate(inc.path)) wrong.push_back(inc.Where() + "  (a private header of the engine)");
        else if (!Allowed().at(from).count(to))
            wrong.push_back(inc.Where() + "  (" + from + " may not include " + to + ")");
    }
    return wrong;
}

// Includes between folders on a cycle that the list does not name, and
// listed entries that are no longer on a cycle.
std::vector<std::string> CycleFaults(const std::vector<Include>& includes,
                                     const std::set<std::pair<std::string, std::string>>& listed) {
    std::vector<std::string> faults;
    auto edges = FolderEdges(includes);
    auto group = Groups(edges);
    for (const auto& [edge, inc] : edges)
        if (group[edge.first] == group[edge.second] && !listed.count(edge))
            faults.push_back(edge.first + " -> " + edge.second + " closes a cycle the list does not name: " +
                             inc.Where());
    for (const auto& edge : listed) {
        auto it = edges.find(edge);
        if (it == edges.end() || group[edge.first] != group[edge.second])
            faults.push_back("listed " + edge.first + " -> " + edge.second + " is no longer an include on a cycle");
    }
    return faults;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(Layering, TheCheckCatchesWhatItIsFor) {
    struct Case {
        const char* what;
        std::vector<Include> includes;
        bool againstLayers;
    };
    const std::vector<Case> cases = {
        {"the framework reaching up into the rules' users", {{"framework/A.cpp", 3, "puzzle/B.h"}}, true},
        {"the framework reaching the composition root", {{"framework/A.cpp", 3, "game/StartUp.h"}}, true},
        {"the engine reaching the framework", {{"engine/ui/A.cpp", 1, "framework/SC.h"}}, true},
        {"the rules library reaching its users", {{"puzzle/rules/A.cpp", 1, "puzzle/MapManager.h"}}, true},
        {"a tool linking the screens", {{"tools/levels/A.cpp", 1, "screens/GUIManager.h"}}, true},
        {"a subsystem reaching the composition root", {{"board/A.cpp", 1, "game/GameComponents.h"}}, true},
        {"the game including a private engine header", {{"puzzle/A.cpp", 1, "engine/internal/X.h"}}, true},
        {"the engine using its own private header", {{"engine/render/A.cpp", 1, "engine/internal/X.h"}}, false},
        {"the way down", {{"app/main.cpp", 1, "game/StartUp.h"}, {"puzzle/A.cpp", 2, "puzzle/rules/Board.h"}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(!AgainstTheLayers(c.includes).empty(), c.againstLayers) << c.what;

    const std::vector<Include> cycle = {{"puzzle/A.cpp", 1, "board/B.h"}, {"board/B.cpp", 2, "puzzle/A.h"},
                                        {"screens/C.cpp", 3, "puzzle/A.h"}};
    EXPECT_TRUE(CycleFaults(cycle, {{"puzzle", "board"}, {"board", "puzzle"}}).empty());
    // One direction missing from the list; a listed pair that is one way only.
    EXPECT_EQ(CycleFaults(cycle, {{"puzzle", "board"}}).size(), 1u);
    EXPECT_EQ(CycleFaults(cycle, {{"puzzle", "board"}, {"board", "puzzle"}, {"screens", "puzzle"}}).size(), 1u);
}

TEST(Layering, EveryIncludeGoesDownTheLayers) {
    std::vector<Include> includes = ReadIncludes();
    ASSERT_GT(includes.size(), 500u) << "the sources were not found under " << kRoot;
    auto wrong = AgainstTheLayers(includes);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " includes against the layers:\n" << Lines(wrong);
}

TEST(Layering, EveryCycleBetweenFoldersIsOneTheDocsList) {
    std::string error;
    auto listed = ListedCycleEdges(&error);
    ASSERT_TRUE(error.empty()) << error;
    auto faults = CycleFaults(ReadIncludes(), listed);
    EXPECT_TRUE(faults.empty()) << "docs/architecture.md, \"Cycles the services force\":\n" << Lines(faults);
}

}  // namespace
