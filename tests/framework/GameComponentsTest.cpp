// Every script a shipped template or scene names must be registered in the
// game program, also the ones no game code names directly.
#include "game/GameComponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/io/Files.h"
#include "engine/core/Json.h"

namespace {

// Gathers the script type names from the template and scene files on disk and checks that the
// component registry knows each of them. The collector walks a parsed file recursively: arrays
// item by item, objects by the string "type" of their "components" entries and then their
// "children", while null and other kinds of value end the branch. One set is shared by all the
// files, so a repeated name is checked once.
void CollectTypes(const eng::Json& node, std::set<std::string>& types) {
    if (!node) return;
    if (node->IsArray()) {
        for (auto& item : node->Items()) CollectTypes(item, types);
        return;
    }
    if (!node->IsObject()) return;
    if (eng::Json comps = node->Get("components"); comps && comps->IsArray())
        for (auto& c : comps->Items())
            if (eng::Json t = eng::JsonGet(c, "type"); t && t->IsString()) types.insert(t->AsString());
    CollectTypes(node->Get("children"), types);
}

}  // namespace

TEST(GameComponents, EveryScriptNamedByShippedTemplatesIsRegistered) {
    LinkGameComponents();
    namespace fs = std::filesystem;
    std::set<std::string> types;
    int files = 0;
    for (const char* dir : {"/data/Sources/Prefab", "/data/Sources/Scene"}) {
        // relative_path() drops the leading slash. Joining with an absolute path would replace the
        // source directory instead of extending it.
        fs::path root = fs::path(VANDREL_SOURCE_DIR) / fs::path(dir).relative_path();
        if (!fs::exists(root)) continue;
        for (auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            auto ext = entry.path().extension();
            if (ext != ".prefab" && ext != ".scene") continue;
            auto text = eng::Files::Read(entry.path().string());
            ASSERT_TRUE(text) << entry.path();
            eng::Json json = eng::JsonValue::Parse(*text);
            ASSERT_TRUE(json) << entry.path();
            CollectTypes(json, types);
            ++files;
        }
    }
    // Absent folders are skipped above, so without this check a run that read nothing could get
    // through the file loop unnoticed.
    EXPECT_GT(files, 0);
    EXPECT_TRUE(types.count("GameManager"));
    for (const auto& type : types) EXPECT_TRUE(eng::ComponentRegistry::Has(type)) << type;
}
