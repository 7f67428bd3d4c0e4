// The data the game ships with, as the build packs it: start-up runs through
// it without an error or a warning, every message the game shows exists in
// each language, every configured sound is found and decodes, and the
// animation and mode files hold the values the game reads from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/AnimationManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Template.h"
#include "engine/io/Assets.h"
#include "engine/io/Files.h"
#include "engine/text/Font.h"
#include "engine/ui/Sprite.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "framework/ConfigManager.h"
#include "framework/GameElementManager.h"
#include "game/PlatformScene.h"
#include "framework/ResourceManager.h"
#include "framework/ResourceURL.h"
#include "puzzle/GameModeManager.h"
#include "screens/GUIManager.h"
#include "screens/LanguageManager.h"
#include "screens/MessageManager.h"
#include "screens/SoundManager.h"
#include "tests/framework/StartupFixture.h"

namespace {

namespace fs = std::filesystem;

// The reasons of a refused jump, asked for by the move rules.
const std::vector<std::string> kCodeMessageIds = {"FullNeighborTip", "NoneNeighborTip"};

// The labels of the screens' text widgets: loading, start, game (with the
// buy-hint panel), tutorial, level-complete and settings screens.
const std::vector<std::string> kScreenMessageIds = {
    "LoadingText",    "StartBtnText",  "SettingBtnText", "LevelText",     "GoldText",       "MoveStepText",
    "RestartBtnText", "RevokeBtnText", "QuitBtnText",    "TipBtnText",    "ChooseTipTitle", "ChooseTipText",
    "GoldTipBtnText", "TipADBtnText",  "SkipADBtnText",  "MoveStepValue", "GoldValue",      "GuideText",
    "GuideHomeText",  "GameOverTitle", "RewardText",     "RewardValue",   "NextBtnText",    "ADBtnText",
    "SettingTitle",   "SoundText",     "MusicText",      "VibrationText", "ShareBtnText",   "CommentBtnText",
    "BackBtnText"};

// Messages shown with a player value in place of "{0}".
const std::vector<std::string> kValueMessageIds = {"MoveStepValue", "GoldValue", "RewardValue"};

// The sounds the game plays by name, besides the mode's music.
const std::vector<std::string> kPlayedSounds = {"Jump", "CantJump", "SE_Click"};

// Every tuning value of the jump animation, keys spelt as the file holds them.
const std::vector<std::string> kAnimationKeys = {
    "Land_Floor_Y",         "Land_Floor_Home_Y",     "Land_Obs_Y",          "Land_People_Y",
    "Land_Firend_Y",        "Jump_AtHome_Height",    "Jump_AtHome_Time",    "Jump_AtObs_Height",
    "Jump_AtFloor_Time",    "Jump_AtFloor_Height",   "Jump_AtObs_Time",     "Jump_AtPeople_Height",
    "Jump_AtPeople_Time",   "Jump_AtFriend_Height",  "Jump_AtFriend_Time",  "Land_Floor_Time",
    "Land_Home_Time ",      "Land_Obs_Time  ",       "Land_Friend_Time",    "Land_People_Time",
    "ReadyJump_Floor_Time", "ReadyJump_HOME_Time",   "ReadyJump_PEOPLE_Time", "ReadyJump_OBS_Time",
    "ReadyJump_FRIEND_Time"};

// The values of one kind of cell: crouch, jump and time taken off it, the
// landing pause on it.
struct HopKind {
    const char* name;
    const char* ready;
    const char* jumpTime;
    const char* jumpHeight;
    const char* land;
};
const std::vector<HopKind> kHopKinds = {
    {"NORMAL", "ReadyJump_Floor_Time", "Jump_AtFloor_Time", "Jump_AtFloor_Height", "Land_Floor_Time"},
    {"HOME", "ReadyJump_HOME_Time", "Jump_AtHome_Time", "Jump_AtHome_Height", "Land_Home_Time "},
    {"PEOPLE", "ReadyJump_PEOPLE_Time", "Jump_AtPeople_Time", "Jump_AtPeople_Height", "Land_People_Time"},
    {"OBS", "ReadyJump_OBS_Time", "Jump_AtObs_Time", "Jump_AtObs_Height", "Land_Obs_Time  "},
    {"FRIEND", "ReadyJump_FRIEND_Time", "Jump_AtFriend_Time", "Jump_AtFriend_Height", "Land_Friend_Time"},
};

const std::vector<Language> kLanguages = {Language::English, Language::Chinese};

// The placeholders ("{0}", "{1}", ...) a message text holds.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        std::size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        found.insert(text.substr(open, close - open + 1));
    }
    return found;
}

// The textID of every MyText script in a template, children included.
void CollectTextIds(const eng::Json& node, std::set<std::string>& ids) {
    if (!node) return;
    if (node->IsArray()) {
        for (const auto& item : node->Items()) CollectTextIds(item, ids);
        return;
    }
    if (!node->IsObject()) return;
    eng::Json type = node->Get("type");
    eng::Json textId = node->Get("textID");
    if (type && type->IsString() && type->AsString() == "MyText" && textId && textId->IsString() &&
        !textId->AsString().empty())
        ids.insert(textId->AsString());
    for (const auto& member : node->Members()) CollectTextIds(member.second, ids);
}

double Number(const eng::Json& config, const std::string& key) {
    eng::Json value = eng::JsonGet(config, key);
    return value && value->IsNumber() ? value->AsNumber() : -1.0;
}

class ShippedDataTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        std::error_code error;
        fs::copy(VANDREL_BINARY_DIR "/data", assets, fs::copy_options::recursive, error);
        ASSERT_FALSE(error) << "the packed data: " << error.message();
    }

    // Loads the shipped start scene as the executable does and steps until
    // the configuration chain is through and every board template is in.
    void StartUp() {
        std::string error;
        auto roots = PlatformScene::LoadFile(eng::Files::Join(assets, PlatformScene::kStartScene), &error);
        ASSERT_FALSE(roots.empty()) << error;
        for (int i = 0; i < 600 && !Started(); ++i) Step();
        ASSERT_TRUE(Started()) << ::testing::PrintToString(log.Texts());
        auto* elements = SC::GetC<GameElementManager>();
        ASSERT_NE(elements, nullptr);
        for (int i = 0; i < 600 && elements->elementBaseArray.size() < elements->elementNameList.size(); ++i)
            Step();
        Step(10);
    }

    static bool Started() {
        auto* configs = SC::GetC<ConfigManager>();
        return configs && configs->IsStart;
    }

    // The message table of `language` as the game loads it.
    const std::map<std::string, std::string>* Table(Language language) {
        auto* languages = SC::GetC<LanguageManager>();
        auto* messages = SC::GetC<MessageManager>();
        if (!languages || !messages) return nullptr;
        languages->ChangeLanguage(language);
        std::string name = LanguageManager::LanguageName(language);
        for (int i = 0; i < 120 && !messages->mAllMessage.count(name); ++i) Step();
        auto table = messages->mAllMessage.find(name);
        return table == messages->mAllMessage.end() ? nullptr : &table->second;
    }

    // Every message ID the game shows: the code's, the screens' and any a
    // packed template's text widget names.
    std::set<std::string> ShownMessageIds() const {
        std::set<std::string> ids(kCodeMessageIds.begin(), kCodeMessageIds.end());
        ids.insert(kScreenMessageIds.begin(), kScreenMessageIds.end());
        std::error_code error;
        fs::path templates = fs::path(assets) / "sources" / "prefab";
        if (!fs::exists(templates, error)) return ids;
        for (const auto& entry : fs::recursive_directory_iterator(templates, error)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".bundle") continue;
            std::optional<std::string> text = eng::Files::Read(entry.path().string());
            if (text) CollectTextIds(eng::JsonValue::Parse(*text), ids);
        }
        return ids;
    }

    // Fetches a clip as the sound service does and waits for it.
    eng::AudioClipPtr FetchClip(const std::string& url, bool& arrived) {
        eng::AudioClipPtr clip;
        arrived = false;
        SC::GetC<ResourceManager>()->LoadClip(url, ClipAction::From([&](eng::AudioClipPtr got) {
            clip = std::move(got);
            arrived = true;
        }));
        for (int i = 0; i < 120 && !arrived; ++i) Step();
        return clip;
    }

    eng::LogCapture log;
};

TEST_F(ShippedDataTest, StartUpRunsThroughToTheStartScreenWithoutAnErrorOrAWarning) {
    StartUp();
    EXPECT_TRUE(SC::GetC<GUIManager>()->IsGUIShow("StartGUI"));
    EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty()) << ::testing::PrintToString(log.Texts(eng::LogLevel::Error));
    EXPECT_TRUE(log.Texts(eng::LogLevel::Warning).empty())
        << ::testing::PrintToString(log.Texts(eng::LogLevel::Warning));
    // The files read beside the chain arrived too.
    EXPECT_NE(SC::GetC<AnimationManager>()->config, nullptr);
    EXPECT_NE(SC::GetC<GameModeManager>()->GetMode("NormalMode")->config, nullptr);
    EXPECT_NE(SC::GetC<SoundManager>()->config, nullptr);
}

TEST_F(ShippedDataTest, EveryMessageShownExistsInEveryLanguage) {
    StartUp();
    std::set<std::string> ids = ShownMessageIds();
    std::map<Language, const std::map<std::string, std::string>*> tables;
    for (Language language : kLanguages) {
        SCOPED_TRACE(LanguageManager::LanguageName(language));
        const auto* table = Table(language);
        ASSERT_NE(table, nullptr) << "no message table";
        tables[language] = table;
        for (const std::string& id : ids) {
            auto message = table->find(id);
            ASSERT_NE(message, table->end()) << id << " is missing";
            EXPECT_FALSE(message->second.empty()) << id << " is empty";
        }
        for (const std::string& id : kValueMessageIds)
            EXPECT_EQ(Placeholders(table->at(id)), std::set<std::string>{"{0}"}) << id;
        // The refusal bubble asks with one empty parameter.
        for (const std::string& id : kCodeMessageIds)
            EXPECT_EQ(SC::GetC<MessageManager>()->GetMessage(id, {""}), table->at(id)) << id;
    }
    // The tables agree: the same IDs, and each message takes the same values.
    const auto& english = *tables[Language::English];
    for (Language language : kLanguages) {
        const auto& other = *tables[language];
        SCOPED_TRACE(LanguageManager::LanguageName(language));
        for (const auto& [id, text] : english) {
            auto message = other.find(id);
            ASSERT_NE(message, other.end()) << id << " only in English";
            EXPECT_EQ(Placeholders(message->second), Placeholders(text)) << id;
        }
        EXPECT_EQ(other.size(), english.size());
    }
    EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty()) << ::testing::PrintToString(log.Texts(eng::LogLevel::Error));
}

// The game skips a malformed entry and keeps the first of two with one ID
// without a word, so the files themselves must hold neither.
TEST_F(ShippedDataTest, EveryMessageFileEntryIsWellFormedAndItsIdUnique) {
    for (Language language : kLanguages) {
        std::string name = LanguageManager::LanguageName(language);
        SCOPED_TRACE(name);
        std::optional<std::string> text =
            eng::Files::Read(VANDREL_SOURCE_DIR "/data/Sources/Config/Language/" + name + "/MessageConfig.json");
        ASSERT_TRUE(text);
        eng::Json all = eng::JsonGet(eng::JsonValue::Parse(*text), "all");
        ASSERT_TRUE(all && all->IsArray());
        std::set<std::string> seen;
        for (const auto& entry : all->Items()) {
            eng::Json id = eng::JsonGet(entry, "ID");
            eng::Json message = eng::JsonGet(entry, "Language");
            ASSERT_TRUE(id && id->IsString() && message && message->IsString()) << entry->Dump();
            EXPECT_TRUE(seen.insert(id->AsString()).second) << id->AsString() << " twice";
        }
    }
}

TEST_F(ShippedDataTest, EveryConfiguredSoundIsFoundAndDecodes) {
    StartUp();
    eng::Json config = SC::GetC<SoundManager>()->config;
    ASSERT_TRUE(config && config->IsObject());
    std::vector<std::string> wanted = kPlayedSounds;
    wanted.push_back(SC::GetC<GameModeManager>()->GetMode("NormalMode")->config->Get("BGM")->AsString());
    for (const std::string& name : wanted) EXPECT_TRUE(config->Has(name)) << name << " is not configured";

    ASSERT_GT(config->Size(), 0u);
    for (const auto& [name, entry] : config->Members()) {
        SCOPED_TRACE(name);
        // Two elements: a channel and a file under the packed "Sources/Sound".
        ASSERT_TRUE(entry && entry->IsArray() && entry->Size() == 2u) << entry->Dump();
        ASSERT_TRUE(entry->At(0)->IsNumber());
        EXPECT_GE(entry->At(0)->AsNumber(), 0.0) << "a negative channel is never played";
        ASSERT_TRUE(entry->At(1)->IsString());
        std::string url =
            ResourceManager::JoinPath({ResourceURL::GetBaseAssetURL(), "Sources", "Sound", entry->At(1)->AsString()});
        bool arrived = false;
        eng::AudioClipPtr clip = FetchClip(url, arrived);
        ASSERT_TRUE(arrived) << url;
        ASSERT_NE(clip, nullptr) << url;
        EXPECT_GT(clip->length, 0.0f) << url;
    }
    EXPECT_TRUE(log.Texts(eng::LogLevel::Warning).empty())
        << ::testing::PrintToString(log.Texts(eng::LogLevel::Warning));
}

TEST_F(ShippedDataTest, TheAnimationFileHoldsEveryTuningValueAndHopsTakeAFractionOfASecond) {
    StartUp();
    eng::Json config = SC::GetC<AnimationManager>()->config;
    ASSERT_NE(config, nullptr);
    // A key the file lacks reads as 0: a jump without height or time.
    for (const std::string& key : kAnimationKeys) EXPECT_GE(Number(config, key), 0.0) << '"' << key << '"';
    for (const HopKind& from : kHopKinds) {
        SCOPED_TRACE(from.name);
        EXPECT_GT(Number(config, from.jumpTime), 0.0);
        EXPECT_GT(Number(config, from.jumpHeight), 0.0);
        for (const HopKind& onto : kHopKinds) {
            double hop = Number(config, from.ready) + Number(config, from.jumpTime) + Number(config, onto.land);
            EXPECT_GE(hop, 0.2) << "onto " << onto.name;
            EXPECT_LE(hop, 0.5) << "onto " << onto.name;
        }
    }
}

TEST_F(ShippedDataTest, TheModeFileHoldsTheValuesTheGameReads) {
    StartUp();
    eng::Json config = SC::GetC<GameModeManager>()->GetMode("NormalMode")->config;
    ASSERT_NE(config, nullptr);
    // Numbers must be JSON numbers: a quoted number reads as 0.
    EXPECT_GT(Number(config, "TipNeedGole"), 0.0);
    double looks = Number(config, "MaxPeoplePrefabName");
    ASSERT_GE(looks, 1.0);
    auto* elements = SC::GetC<GameElementManager>();
    for (int look = 1; look <= static_cast<int>(looks); ++look)
        EXPECT_EQ(elements->elementBaseArray.count("people_" + std::to_string(look)), 1u) << look;
    eng::Json music = config->Get("BGM");
    ASSERT_TRUE(music && music->IsString());
    EXPECT_TRUE(SC::GetC<SoundManager>()->config->Has(music->AsString()));
}

// ---- the look: every asset a template or the code names is shipped

// What the templates name, collected over every packed template.
struct NamedAssets {
    std::set<std::string> sprites, fonts, clips;
    std::vector<eng::Json> inlineClips;
};

void CollectAssets(const eng::Json& node, NamedAssets& named) {
    if (!node) return;
    if (node->IsArray()) {
        for (const auto& item : node->Items()) CollectAssets(item, named);
        return;
    }
    if (!node->IsObject()) return;
    auto text = [&](const char* key) {
        eng::Json v = node->Get(key);
        return v && v->IsString() ? v->AsString() : std::string();
    };
    std::string type = text("type");
    if ((type == "Image" || type == "MyImage" || type == "SpriteRenderer" || type == "ParticleEmitter") &&
        !text("sprite").empty())
        named.sprites.insert(text("sprite"));
    if ((type == "Text" || type == "MyText") && !text("font").empty()) named.fonts.insert(text("font"));
    eng::Json clip = node->Get("clip");
    if (clip && clip->IsString() && type != "AudioSource") named.clips.insert(clip->AsString());
    if (clip && clip->IsObject()) named.inlineClips.push_back(clip);
    for (const auto& member : node->Members()) CollectAssets(member.second, named);
}

// The packed templates by name.
std::map<std::string, eng::Json> PackedTemplates(const std::string& assets) {
    std::map<std::string, eng::Json> found;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(assets) / "sources" / "prefab", error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".bundle") continue;
        std::optional<std::string> text = eng::Files::Read(entry.path().string());
        eng::Json json = text ? eng::JsonValue::Parse(*text) : nullptr;
        if (json && json->Get("name")) found[json->Get("name")->AsString()] = json;
    }
    return found;
}

// The node at a path of child names below a template's root, or none.
eng::Json TemplateNode(eng::Json node, const std::string& path) {
    std::size_t start = 0;
    while (node && start < path.size()) {
        std::size_t end = path.find('/', start);
        std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        eng::Json next;
        eng::Json children = node->Get("children");
        for (const auto& child : children && children->IsArray() ? children->Items() : std::vector<eng::Json>{})
            if (child->Get("name") && child->Get("name")->AsString() == name) next = child;
        node = next;
        start = end == std::string::npos ? path.size() : end + 1;
    }
    return node;
}

eng::Json Script(const eng::Json& node, const std::string& type) {
    eng::Json components = node ? node->Get("components") : nullptr;
    for (const auto& c : components && components->IsArray() ? components->Items() : std::vector<eng::Json>{})
        if (c->Get("type") && c->Get("type")->AsString() == type) return c;
    return nullptr;
}

TEST_F(ShippedDataTest, EveryTemplateTheGameCreatesIsPackedWithTheNodesItsCodeLooksFor) {
    auto templates = PackedTemplates(assets);
    for (const char* name : {"Map", "floor_home", "obs1_1", "people_1", "people_2", "people_3", "friend1_2",
                             "friend2_1", "tip_node", "friend1_2_tip", "friend2_1_tip", "JumpStartEff",
                             "TreadHandEff", "TreadStarEff", "TipNode", "WinEff", "GoldFly", "GuideTipHand",
                             "LoadingGUI", "VandrelStartGUI", "VandrelGameGUI", "VandrelGameOverGUI",
                             "VandrelGameSettingGUI", "VandrelGuideGUI", "GMGUI"})
        EXPECT_EQ(templates.count(name), 1u) << name;
    // The refusal bubble's text, and the animator parameters the board sets,
    // each with a look that shows it.
    EXPECT_TRUE(Script(TemplateNode(templates["TipNode"], "Node/Text"), "Text"));
    struct Params {
        const char* name;
        std::vector<const char*> looks;
    };
    for (const Params& p : std::vector<Params>{{"people_1", {"Jump", "JumpOver", "Blink", "Tread"}},
                                              {"people_2", {"Jump", "JumpOver", "Blink", "Tread"}},
                                              {"people_3", {"Jump", "JumpOver", "Blink", "Tread"}},
                                              {"floor_home", {"Down"}},
                                              {"obs1_1", {"Down"}},
                                              {"friend1_2", {"Up", "Down"}},
                                              {"friend2_1", {"Up", "Down"}},
                                              {"friend1_2_tip", {"Blink"}},
                                              {"friend2_1_tip", {"Blink"}}}) {
        eng::Json animator = Script(templates[p.name], "Animator");
        ASSERT_TRUE(animator) << p.name;
        for (const char* look : p.looks)
            EXPECT_TRUE(eng::JsonGet(eng::JsonGet(animator, "parameterLooks"), look)) << p.name << " " << look;
    }
}

TEST_F(ShippedDataTest, EverySpriteFontAndClipATemplateNamesIsShipped) {
    StartUp();
    NamedAssets named;
    for (const auto& [name, tpl] : PackedTemplates(assets)) CollectAssets(tpl, named);
    EXPECT_FALSE(named.sprites.empty());
    for (const std::string& sprite : named.sprites) eng::Assets::GetSprite(sprite);
    for (const std::string& font : named.fonts) eng::Assets::GetFont(font);
    for (const std::string& clip : named.clips) eng::Assets::GetAnimationClip(clip);
    Step(30);
    for (const std::string& sprite : named.sprites) {
        eng::SpritePtr got = eng::Assets::GetSprite(sprite);
        EXPECT_TRUE(got && got->texture && !got->texture->data.empty()) << "sprite " << sprite;
    }
    for (const std::string& font : named.fonts) EXPECT_TRUE(eng::Assets::GetFont(font)) << "font " << font;
    for (const std::string& clip : named.clips) EXPECT_TRUE(eng::Assets::GetAnimationClip(clip)) << "clip " << clip;
    for (const eng::Json& clip : named.inlineClips) EXPECT_TRUE(eng::AnimationClip::FromJson(clip)) << clip->Dump();
    // The default font covers Chinese as well as Latin: a second face.
    eng::FontPtr font = eng::Assets::GetFont("Default");
    ASSERT_TRUE(font);
    EXPECT_GE(font->files.size(), 2u);
    EXPECT_TRUE(log.Texts(eng::LogLevel::Warning).empty()) << ::testing::PrintToString(log.Texts(eng::LogLevel::Warning));
}

// Every kind of piece reads in greyscale and for colour-blind players:
// the three people differ by shape, and the piece kinds by shape or size.
TEST_F(ShippedDataTest, PiecesDifferByShapeNotOnlyByColour) {
    auto templates = PackedTemplates(assets);
    auto signature = [&](const char* name) {
        std::string shapes;
        std::function<void(const eng::Json&)> walk = [&](const eng::Json& node) {
            if (eng::Json mesh = Script(node, "MeshRenderer")) shapes += mesh->Get("shape")->AsString() + ",";
            if (eng::Json sprite = Script(node, "SpriteRenderer")) shapes += sprite->Get("sprite")->AsString() + ",";
            eng::Json children = node->Get("children");
            for (const auto& c : children && children->IsArray() ? children->Items() : std::vector<eng::Json>{}) walk(c);
        };
        walk(templates[name]);
        return shapes;
    };
    std::set<std::string> seen;
    for (const char* name : {"people_1", "people_2", "people_3", "obs1_1", "floor_home", "friend1_2"}) {
        std::string shapes = signature(name);
        EXPECT_FALSE(shapes.empty()) << name;
        EXPECT_TRUE(seen.insert(shapes).second) << name << " looks like another piece: " << shapes;
    }
}

TEST_F(ShippedDataTest, AMoveOverTwoPiecesTakesAboutASecond) {
    StartUp();
    eng::Json config = SC::GetC<AnimationManager>()->config;
    ASSERT_NE(config, nullptr);
    // Off the floor onto an obstacle, onto a person, down onto the floor.
    const HopKind& floor = kHopKinds[0];
    const HopKind& obs = kHopKinds[3];
    const HopKind& people = kHopKinds[2];
    auto hop = [&](const HopKind& from, const HopKind& onto) {
        return Number(config, from.ready) + Number(config, from.jumpTime) + Number(config, onto.land);
    };
    double move = hop(floor, obs) + hop(obs, people) + hop(people, floor);
    EXPECT_GE(move, 0.85);
    EXPECT_LE(move, 1.2);
    // Springy: the crouch is short beside the flight, the arc high for its time.
    for (const HopKind& from : kHopKinds) {
        EXPECT_LE(Number(config, from.ready), 0.5 * Number(config, from.jumpTime)) << from.name;
        EXPECT_GE(Number(config, from.jumpHeight) / Number(config, from.jumpTime), 1.5) << from.name;
    }
}

// The clips do what their names say: watched through the animator's pose
// (what the render snapshot draws) over a second of frames.
TEST_F(ShippedDataTest, EveryAnimatorLookVisiblyDoesWhatItsNameSays) {
    auto templates = PackedTemplates(assets);
    enum class Shows { Squash, Stretch, Lower, Lift, Flash, Fade, Grow, Nudge, Pop };
    struct Case {
        const char* tmpl;
        const char* node;  // the animator's node below the template's root
        const char* name;  // a parameter, or a state when `state`
        bool state;
        Shows shows;
    } cases[] = {
        {"people_1", "", "Jump", false, Shows::Squash},      {"people_2", "", "Jump", false, Shows::Squash},
        {"people_3", "", "Jump", false, Shows::Squash},      {"people_1", "", "JumpOver", false, Shows::Stretch},
        {"people_2", "", "Tread", false, Shows::Squash},     {"people_3", "", "Blink", false, Shows::Flash},
        {"floor_home", "", "Down", false, Shows::Lower},     {"obs1_1", "", "Down", false, Shows::Lower},
        {"friend1_2", "", "Down", false, Shows::Lower},       {"friend2_1", "", "Up", false, Shows::Lift},
        {"friend1_2_tip", "", "Blink", false, Shows::Fade},   {"friend2_1_tip", "", "Blink", false, Shows::Fade},
        {"tip_node", "Arrow", "Tip", true, Shows::Nudge},
        {"VandrelGameGUI", "TipPanel/TipBtn", "Tip", false, Shows::Grow},
        {"VandrelGameGUI", "Info/Star/Slot0/Star", "StarShow", true, Shows::Pop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tmpl) + " " + c.name);
        ASSERT_EQ(templates.count(c.tmpl), 1u);
        eng::Node* root = eng::Instantiate(eng::Template::FromJson(templates[c.tmpl]));
        ASSERT_NE(root, nullptr);
        eng::Node* at = *c.node ? root->Find(c.node) : root;
        ASSERT_NE(at, nullptr);
        auto* animator = at->GetComponent<eng::Animator>();
        ASSERT_NE(animator, nullptr);
        // As the game does: the star is shown before it plays, and a block
        // pressed down leaves its raised pose.
        for (eng::Node* n = at; n != root; n = n->Parent()) n->SetActive(true);
        if (std::string(c.name) == "Down") animator->SetBool("Up", false);
        if (c.state) animator->Play(c.name);
        else animator->SetBool(c.name, true);
        float minY = 10, maxY = -10, minX = 10, minScaleY = 10, maxScaleY = -10, minBright = 10, minAlpha = 10;
        const float firstScale = animator->Pose().scale.y;
        float lastScale = firstScale;
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            eng::AnimatedPose pose = animator->Pose();
            minY = std::min(minY, pose.offset.y);
            maxY = std::max(maxY, pose.offset.y);
            minX = std::min(minX, pose.offset.x);
            minScaleY = std::min(minScaleY, pose.scale.y);
            maxScaleY = std::max(maxScaleY, pose.scale.y);
            minBright = std::min(minBright, pose.color.r);
            minAlpha = std::min(minAlpha, pose.color.a);
            lastScale = pose.scale.y;
        }
        switch (c.shows) {
        case Shows::Squash: EXPECT_LT(lastScale, 0.95f); break;  // held low while the parameter is on
        case Shows::Stretch:
            EXPECT_LT(minScaleY, 0.85f);
            EXPECT_GT(maxScaleY, 1.05f);
            EXPECT_NEAR(lastScale, 1.0f, 0.02f);  // and settles
            break;
        case Shows::Lower: EXPECT_LT(minY, -0.03f); break;
        case Shows::Lift: EXPECT_GT(maxY, 0.03f); break;
        case Shows::Flash:
            EXPECT_GT(maxY, 0.1f);
            EXPECT_LT(minBright, 0.7f);
            break;
        case Shows::Fade: EXPECT_LT(minAlpha, 0.5f); break;
        case Shows::Grow: EXPECT_GT(maxScaleY, 1.08f); break;
        case Shows::Nudge: EXPECT_LT(minX, -0.15f); break;  // along the step's direction
        case Shows::Pop:
            EXPECT_LT(firstScale, 0.05f);  // from nothing
            EXPECT_GT(maxScaleY, 1.2f);
            EXPECT_NEAR(lastScale, 1.0f, 0.02f);
            break;
        }
        root->Destroy();
    }
}

}  // namespace
