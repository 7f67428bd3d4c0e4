#pragma once
// Shared by the start-up, configuration and asset tests: a fresh engine and
// registry per test, a temporary streaming-assets folder to write packed
// files into, and frame stepping.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/ControlManager.h"
#include "engine/io/AppInfo.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/io/Fetch.h"
#include "engine/io/Files.h"
#include "engine/scene/Scene.h"
#include "engine/core/StepSequence.h"
#include "framework/CHelper.h"
#include "framework/GameManager.h"
#include "framework/SC.h"
#include "puzzle/SmallManager.h"

// The smallest header an image reader needs: the PNG signature and IHDR.
inline std::string PngBytes(std::uint32_t width, std::uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return png;
}

// Ten MPEG-1 layer III frames of 128 kbit/s at 44.1 kHz (417 bytes each).
inline std::string Mp3Bytes() {
    std::string frame("\xFF\xFB\x90\x00", 4);
    frame.resize(417, '\0');
    std::string data;
    for (int i = 0; i < 10; ++i) data += frame;
    return data;
}

// A GameManager that only loads: its creation does not start the program,
// so a test can set up just the services it needs.
class LoaderOnlyGameManager : public GameManager {
public:
    void Awake() override {}
};

class StartupFixture : public ::testing::Test {
public:
    static void ResetAll() {
        eng::Engine::Reset();
        SC::ResetForTests();
        ControlManager::stop = true;
    }
    static void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) eng::Engine::Tick(dt);
    }

protected:
    void SetUp() override {
        ResetAll();
        char pattern[] = "/tmp/vandrel-fa-XXXXXX";
        char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        root = made;
        assets = root + "/assets";
        eng::Files::MakeDirectories(assets);
        eng::Files::MakeDirectories(root + "/persistent");
        eng::AppInfo::SetPlatform(eng::Platform::LinuxPlayer);
        eng::AppInfo::SetStreamingAssetsPath(assets);
        eng::AppInfo::SetDataPath(root + "/appdata");
        eng::AppInfo::SetPersistentDataPath(root + "/persistent");
    }

    void TearDown() override {
        ResetAll();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // A packed configuration file: the text enciphered as the packer does.
    void WriteAka(const std::string& relative, const std::string& text) {
        auto block = CHelper::AESEncrypt(text, SmallManager::sStrKey);
        ASSERT_TRUE(block);
        ASSERT_TRUE(eng::Files::Write(assets + "/" + relative, *block));
    }
    void WriteRaw(const std::string& relative, const std::string& bytes) {
        ASSERT_TRUE(eng::Files::Write(assets + "/" + relative, bytes));
    }
    std::string Url(const std::string& relative) const { return "file://" + assets + "/" + relative; }

    // The packed files a whole start-up reads: the chain's files, the files
    // loaded beside it, the "Map" template the start-up tail creates and the
    // loading and start screens.
    void WriteMinimalData(const std::string& gameConfig = kGameConfig) {
        WriteAka("Config/GameConfig.aka", gameConfig);
        WriteAka("Config/ImageConfig.aka", R"({"all":[]})");
        WriteAka("Config/SoundConfig.aka", R"({"BGM":[1,"BGM.mp3"]})");
        WriteAka("Config/GameElementPath.aka", R"([{"Path":"Assets/Sources/Prefab/GameElement/Map.prefab"}])");
        WriteAka("Config/LevelConfig.aka", R"({"all":[{"ID":"0","Gold":10}]})");
        WriteAka("Config/GuideConfig.aka", R"({"all":[{"ID":"1"}]})");
        WriteAka("Config/AnimationConfig.aka", R"({"JumpTime":0.3})");
        WriteAka("Config/Language/English/MessageConfig.aka", R"({"all":[{"ID":"Hello","Language":"Hi {0}"}]})");
        WriteAka("Config/ModeConfig/NormalModeConfig.aka", R"({"BGM":"BGM"})");
        WriteRaw("sources/prefab/gameelement/map.bundle", R"({"name":"Map"})");
        WriteRaw("sources/prefab/gui/loadinggui.bundle", R"({"name":"LoadingGUI"})");
        WriteRaw("sources/prefab/gui/vandrelstartgui.bundle", R"({"name":"VandrelStartGUI"})");
    }

    // A scene with what start-up expects: "Canvas" (with GameManager when
    // asked), the board's parents, the main camera.
    eng::Node* MakeScene(bool withGameManager) {
        eng::Node* camera = eng::Node::Create("Camera");
        eng::Node::Create("Main Camera", camera)->AddComponent<eng::Camera>()->main = true;
        eng::Node* game = eng::Node::Create("GameParent");
        for (const char* name : {"NormalFloorParent", "HomeFloorParent", "ObstacleParent", "FriendParent",
                                 "PeopleParent", "TipParent"})
            eng::Node::Create(name, game);
        eng::Node* canvas = eng::Node::Create("Canvas");
        if (withGameManager) canvas->AddComponent<GameManager>();
        return canvas;
    }

    // Only the loader: SC::GameManager without a start-up.
    GameManager* MakeLoader() {
        eng::Node* node = eng::Node::Create("Loader");
        auto* loader = node->AddComponent<LoaderOnlyGameManager>();
        SC::GameManager = loader;
        return loader;
    }

    static inline const std::string kGameConfig =
        R"({"DefaultGame":"Vandrel","Language":"English","IsAKA":true,"GM":false,"AdSDK":""})";

    std::string root;
    std::string assets;
};
