// The save file through the real start-up: whatever "kk.aka" holds, the
// game starts over the packed data; a save that is not an enciphered JSON
// object is kept aside as "kk.aka.bad" byte for byte and the store starts
// empty, and a good one keeps its values.
//
// The input is the save's plain text, enciphered as the game writes it; an
// input starting with "!" is written as raw bytes instead, so damaged blocks
// are tried too.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "board/ControlManager.h"
#include "engine/io/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "framework/CHelper.h"
#include "game/PlatformScene.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "tests/fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

namespace {
const std::string& Folder() {
    static const std::string folder = [] {
        std::string made = (fs::temp_directory_path() / ("vandrel-fuzz-save-" + std::to_string(::getpid()))).string();
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

void ResetAll() {
    eng::Engine::Reset();
    SC::ResetForTests();
    ControlManager::stop = true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static eng::LogCapture quiet;  // a damaged save is logged as an error
    quiet.Clear();
    std::string_view input = fuzz::Text(data, size);
    const bool raw = !input.empty() && input[0] == '!';
    std::string bytes;
    if (raw) {
        bytes = std::string(input.substr(1));
    } else {
        auto block = CHelper::AESEncrypt(input, CHelper::KeyText());
        FUZZ_CHECK(block.has_value());
        bytes = *block;
    }
    const std::string save = Folder() + "/kk.aka";
    std::error_code ignored;
    fs::remove_all(save, ignored);
    fs::remove_all(save + ".bad", ignored);
    FUZZ_CHECK(eng::Files::Write(save, bytes));

    ResetAll();
    eng::AppInfo::SetPlatform(eng::Platform::LinuxPlayer);
    eng::AppInfo::SetStreamingAssetsPath(VANDREL_PACKED_DATA);
    eng::AppInfo::SetPersistentDataPath(Folder());
    auto roots = PlatformScene::LoadFile(std::string(VANDREL_PACKED_DATA) + "/" + PlatformScene::kStartScene);
    FUZZ_CHECK(!roots.empty());
    for (int frame = 0; frame < 20; ++frame) eng::Engine::Tick(1.0f / 60.0f);

    auto* role = SC::GetC<RoleData>();
    FUZZ_CHECK(role != nullptr && role->storeProp && role->storeProp->IsObject());
    auto plain = raw ? CHelper::AESDecrypt(bytes, CHelper::KeyText()) : std::optional<std::string>(input);
    eng::Json parsed = plain ? eng::JsonValue::Parse(*plain) : nullptr;
    if (parsed && parsed->IsObject()) {
        FUZZ_CHECK(!fs::exists(save + ".bad"));
        // A stored value that start-up does not write itself stays as it was.
        for (const auto& [key, value] : parsed->Members()) {
            if (key.rfind("Fuzz", 0) != 0) continue;
            eng::Json kept = role->storeProp->Get(key);
            FUZZ_CHECK(kept && eng::JsonEquals(kept, value));
        }
    } else {
        auto aside = eng::Files::Read(save + ".bad");
        FUZZ_CHECK(aside && *aside == bytes);
    }
    ResetAll();
    return 0;
}
