// The game drawn offscreen at 720 x 1280 by the software renderer, compared
// with reference pictures kept in tests/app/reference/: level 1 in play,
// and the start screen in Chinese (its text drawn as glyphs of the font,
// not as missing-glyph boxes).
//
// Tolerance: a pixel matches when no channel differs by more than 24 of
// 255; a picture matches when at most 0.5 % of its pixels do not (room for
// a font or rasteriser update, not for a piece out of place or text that
// changed). VANDREL_UPDATE_REFERENCES=1 writes the pictures as the new
// references instead (look at them before committing).
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/player/Host.h"
#include "app/session/PointerCommands.h"
#include "board/ControlManager.h"
#include "engine/io/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/input/Input.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/platform/sdl/SdlFontBackend.h"
#include "engine/render/Renderer.h"
#include "engine/text/Fonts.h"
#include "engine/ui/UI.h"
#include "game/PlatformScene.h"
#include "framework/SC.h"
#include "screens/GUIManager.h"
#include "screens/LanguageManager.h"
#include "tests/support/ImageCompare.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kChannelTolerance = 24;
constexpr double kPixelFraction = 0.005;

class ReferenceImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        SC::ResetForTests();
        ControlManager::stop = true;
        eng::Random::InitState(7);
        eng::AppInfo::SetStreamingAssetsPath(std::string(VANDREL_BINARY_DIR) + "/data");
        persistent = std::string(VANDREL_BINARY_DIR) + "/reference-test-" + std::to_string(::getpid());
        eng::AppInfo::SetPersistentDataPath(persistent);
        HostOptions options;
        options.window.headless = true;  // 720 x 1280, software renderer
        options.audio = false;
        std::string error;
        ASSERT_TRUE(host.Open(options, &error)) << error;
        auto roots = PlatformScene::LoadFile(
            eng::Files::Join(eng::AppInfo::StreamingAssetsPath(), PlatformScene::kStartScene), &error);
        ASSERT_FALSE(roots.empty()) << error;
        ASSERT_TRUE(Until([] { return Shown("StartGUI"); }, 10));
    }
    void TearDown() override {
        host.Close();
        std::filesystem::remove_all(persistent);
    }
    bool Until(const std::function<bool()>& condition, float seconds) {
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            if (condition()) return true;
            host.Step(kFrame);
        }
        return condition();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Step(kFrame);
    }
    static bool Shown(const char* screen) {
        auto* gui = SC::GetC<GUIManager>();
        return gui && gui->IsGUIShow(screen);
    }
    void Click(const std::string& path) {
        eng::Vector2 p;
        ASSERT_EQ(session::ClickPoint(path, &p), "");
        eng::Input::InjectPointerDown(p.x, p.y);
        Frames(1);
        eng::Input::InjectPointerUp(p.x, p.y);
        Frames(1);
    }
    // Draws the frame and compares it with the reference of that name.
    void ExpectLooksLike(const std::string& name) {
        std::string actual = std::string(VANDREL_BINARY_DIR) + "/" + name;
        std::string reference = std::string(VANDREL_SOURCE_DIR) + "/tests/app/reference/" + name;
        std::string error;
        ASSERT_TRUE(host.WritePng(actual, &error)) << error;
        if (const char* update = std::getenv("VANDREL_UPDATE_REFERENCES"); update && *update == '1') {
            ASSERT_TRUE(host.WritePng(reference, &error)) << error;
            GTEST_SKIP() << "wrote the reference " << reference;
        }
        std::vector<std::uint8_t> a, b;
        int aw = 0, ah = 0, bw = 0, bh = 0;
        ASSERT_TRUE(eng::sdl::ReadRgbaImage(actual, &a, &aw, &ah, &error)) << error;
        ASSERT_TRUE(eng::sdl::ReadRgbaImage(reference, &b, &bw, &bh, &error)) << error;
        EXPECT_EQ(aw, 720);
        EXPECT_EQ(ah, 1280);
        auto diff = testsupport::CompareImages(a, aw, ah, b, bw, bh, kChannelTolerance);
        EXPECT_TRUE(diff.sameSize && diff.Fraction() <= kPixelFraction)
            << name << ": " << diff.Describe() << "; the picture drawn is " << actual;
    }

    Host host;
    std::string persistent;
};

}  // namespace

TEST_F(ReferenceImageTest, TheFirstLevelInPlay) {
    Click("Canvas/GUIParent/VandrelStartGUI/Btn/StartBtn");
    ASSERT_TRUE(Until([] { return Shown("GameGUI"); }, 5));
    Frames(120);  // the board built, the screen's entrance played
    ExpectLooksLike("level-1.png");
}

TEST_F(ReferenceImageTest, TheStartScreenInChineseIsDrawnWithTheFontsGlyphs) {
    auto* languages = SC::GetC<LanguageManager>();
    ASSERT_TRUE(languages);
    languages->ChangeLanguage(Language::Chinese);
    Frames(30);
    // Every character of every text on the screen has a glyph in the font
    // it is drawn with, so none is a missing-glyph box.
    TTF_Font* font = TTF_OpenFont(eng::sdl::SdlFontBackend::DefaultFontFiles()[0].c_str(), 32);
    ASSERT_NE(font, nullptr) << "the default font is missing";
    const eng::RenderSnapshot& s = eng::Renderer::Snapshot();
    int chinese = 0;
    for (const eng::CanvasItem& item : s.canvas) {
        if (item.kind != eng::CanvasItemKind::Text) continue;
        std::size_t pos = 0;
        while (pos < item.text.size()) {
            char32_t c = eng::DecodeUtf8(item.text, &pos);
            if (c >= 0x4E00 && c <= 0x9FFF) ++chinese;
            EXPECT_TRUE(c == U' ' || TTF_GlyphIsProvided32(font, Uint32(c)))
                << "no glyph for U+" << std::hex << int(c);
        }
    }
    TTF_CloseFont(font);
    EXPECT_GT(chinese, 2) << "the start screen shows no Chinese";
    ExpectLooksLike("start-screen-zh.png");
}
