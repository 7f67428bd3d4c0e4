// The layout of every screen on every screen shape, measured in the render
// snapshot of the built game with the player's real fonts (a script with a
// screenshot opens the offscreen window, which measures text with them).
//
// For each shape the game is played as a designer (the developer panel
// jumps to a level and sets a seven-digit gold) on a small teaching level,
// a middle level, a 6 x 8 level and a wide board of the test's own whose
// people stand at both edges, and the frame is looked at on the start
// screen, the game screen with and without the tutorial, the refusal
// bubble at both board edges, a hint, the level-complete screen and the
// settings. What must hold:
// - no text outside the screen, or outside the panel or button it sits in;
// - no text over another widget's text, no icon cutting into a text;
// - nothing of the game screen's interface over the board;
// - the board inside the free band between the top bar and the bottom
//   buttons, filling at least 85 % of the band's width or height.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "tests/support/GameProcess.h"
#include "tests/support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;  // pixels, y up
    bool Empty() const { return !(x1 > x0 && y1 > y0); }
    void Add(const Box& o) {
        x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0), x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
    }
    bool Inside(const Box& o, float slack) const {
        return x0 >= o.x0 - slack && x1 <= o.x1 + slack && y0 >= o.y0 - slack && y1 <= o.y1 + slack;
    }
    // The overlap's area; 0 when they only touch.
    float Overlap(const Box& o) const {
        float w = std::min(x1, o.x1) - std::max(x0, o.x0), h = std::min(y1, o.y1) - std::max(y0, o.y0);
        return (w > 0 && h > 0) ? w * h : 0.0f;
    }
    std::string Text() const {
        std::ostringstream s;
        s << "[" << x0 << "," << y0 << " - " << x1 << "," << y1 << "]";
        return s.str();
    }
};

struct Item {
    std::string path;
    std::string kind;  // "quad", "text", "mesh", "sprite"
    std::string text;
    Box box;
    float alpha = 1;
};

struct Frame {
    std::string state;
    std::vector<Item> items;
};

Box BoxOf(const eng::Json& rect) {
    Box b;
    if (!rect || !rect->IsArray() || rect->Size() != 4) return b;
    auto at = [&](std::size_t i) { return static_cast<float>(rect->At(i)->AsNumber()); };
    b.x0 = at(0), b.y0 = at(1), b.x1 = at(0) + at(2), b.y1 = at(1) + at(3);
    return b;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The screen (or layer) a canvas item belongs to: the game screen, the
// tutorial and the bubble are seen together; every other screen covers
// what is under it with its backdrop.
std::string Group(const std::string& path) {
    const std::string gui = "Canvas/GUIParent/";
    if (StartsWith(path, "Canvas/UIParent")) return "game";
    if (!StartsWith(path, gui)) return "";
    std::string screen = path.substr(gui.size(), path.find('/', gui.size()) - gui.size());
    if (screen == "VandrelGameGUI" || screen == "VandrelGuideGUI") return "game";
    return screen;
}

std::string Parent(const std::string& path) {
    auto at = path.rfind('/');
    return at == std::string::npos ? "" : path.substr(0, at);
}

bool IsBoardPiece(const std::string& path) {
    for (const char* prefix : {"Map(Clone)/", "GameParent/HomeFloorParent/", "GameParent/ObstacleParent/",
                               "GameParent/FriendParent/", "GameParent/PeopleParent/"})
        if (StartsWith(path, prefix)) return true;
    return false;
}

class Checker {
public:
    Checker(int width, int height, std::string shape) : w_(float(width)), h_(float(height)), shape_(std::move(shape)) {}

    void Check(const Frame& frame) {
        state_ = frame.state;
        std::vector<const Item*> texts, quads;
        for (const Item& item : frame.items) {
            if (StartsWith(item.path, "Canvas/GMGUI")) continue;  // the developer panel
            if (item.kind == "text") texts.push_back(&item);
            else if (item.kind == "quad" && item.alpha > 0.05f) quads.push_back(&item);
        }
        const Box screen{0, 0, w_, h_};
        // The rectangle of each node's quads (a sliced image is nine quads).
        std::map<std::string, Box> nodeBox;
        for (const Item* q : quads) nodeBox[q->path].Add(q->box);
        for (const Item* t : texts) {
            if (t->text.empty()) continue;
            if (!t->box.Inside(screen, 1.0f)) Fail("text \"" + t->text + "\" " + t->box.Text() + " off the screen", t->path);
            // Its panel: the nearest node above it that draws.
            for (std::string up = Parent(t->path); !up.empty(); up = Parent(up)) {
                auto found = nodeBox.find(up);
                if (found == nodeBox.end()) continue;
                if (!t->box.Inside(found->second, 1.0f))
                    Fail("text \"" + t->text + "\" " + t->box.Text() + " out of its panel " + found->second.Text(),
                         t->path);
                break;
            }
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const Item *a = texts[i], *b = texts[j];
                if (a->path == b->path || a->text.empty() || b->text.empty() || Group(a->path) != Group(b->path)) continue;
                if (a->box.Overlap(b->box) > 4.0f)
                    Fail("text \"" + a->text + "\" " + a->box.Text() + " over text \"" + b->text + "\" of " + b->path +
                             " " + b->box.Text(),
                         a->path);
            }
        // An image of another widget of the same screen that cuts into a
        // text without holding it whole (a coin beside a number, the stars
        // under a title).
        for (const Item* t : texts) {
            if (t->text.empty()) continue;
            for (const auto& [path, box] : nodeBox) {
                if (Group(path) != Group(t->path) || StartsWith(t->path, path + "/") || path == t->path) continue;
                if (t->box.Inside(box, 1.0f)) continue;
                if (t->box.Overlap(box) > 4.0f)
                    Fail("text \"" + t->text + "\" " + t->box.Text() + " cut by " + path + " " + box.Text(), t->path);
            }
        }
        CheckBoard(frame, nodeBox);
    }

    std::string Failures() const { return failures_.str(); }
    int count = 0;

private:
    void Fail(const std::string& what, const std::string& path) {
        ++count;
        failures_ << shape_ << " " << state_ << ": " << path << ": " << what << "\n";
    }

    void CheckBoard(const Frame& frame, const std::map<std::string, Box>& nodeBox) {
        const std::string game = "Canvas/GUIParent/VandrelGameGUI/";
        if (!StartsWith(frame.state, "game") && !StartsWith(frame.state, "refused") && !StartsWith(frame.state, "hint"))
            return;
        Box board;
        for (const Item& item : frame.items)
            if ((item.kind == "mesh" || item.kind == "sprite") && IsBoardPiece(item.path)) board.Add(item.box);
        if (board.Empty()) {
            Fail("no board drawn", "");
            return;
        }
        // The band: under the top bar (and the tutorial panel), over the
        // bottom buttons (and the hint button), within the interface's width.
        Box band{0, 0, w_, h_};
        Box bars;
        for (const auto& [path, box] : nodeBox) {
            const bool top = StartsWith(path, game + "Info/") || StartsWith(path, "Canvas/GUIParent/VandrelGuideGUI/");
            const bool bottom = StartsWith(path, game + "Btn/") || StartsWith(path, game + "TipPanel/TipBtn");
            if (top) band.y1 = std::min(band.y1, box.y0);
            if (bottom) band.y0 = std::max(band.y0, box.y1);
            if (top || bottom) bars.Add(box);
            // Nothing of the interface over the board (the bubble points at
            // the person and may).
            if ((StartsWith(path, game) || StartsWith(path, "Canvas/GUIParent/VandrelGuideGUI/")) &&
                board.Overlap(box) > 0.0f)
                Fail("over the board " + board.Text() + ": " + box.Text(), path);
        }
        // The tutorial's panel lies under the top bar, not over it.
        for (const auto& [guide, guideBox] : nodeBox) {
            if (!StartsWith(guide, "Canvas/GUIParent/VandrelGuideGUI/")) continue;
            for (const auto& [info, infoBox] : nodeBox)
                if (StartsWith(info, game + "Info/") && guideBox.Overlap(infoBox) > 0.0f)
                    Fail("over the top bar's " + info + " " + infoBox.Text() + ": " + guideBox.Text(), guide);
        }
        band.x0 = std::max(0.0f, bars.x0), band.x1 = std::min(w_, bars.x1);
        if (!board.Inside(band, 2.0f)) Fail("board " + board.Text() + " outside its band " + band.Text(), "board");
        const float fill = std::max((board.x1 - board.x0) / (band.x1 - band.x0), (board.y1 - board.y0) / (band.y1 - band.y0));
        if (fill < 0.85f) Fail("board fills " + std::to_string(fill) + " of its band " + band.Text(), "board");
    }

    float w_, h_;
    std::string shape_, state_;
    std::ostringstream failures_;
};

// A board of the test's own: 6 x 8, a person at each side edge with nothing
// beside it, so a swipe up is refused at both edges.
constexpr const char* kEdgeLevel =
    "SIZE 6/8\n"
    "10 10 10 10 10 10\n"
    "10 11 10 10 11 10\n"
    "10 10 10 10 10 10\n"
    "10 10 10 10 10 10\n"
    "12 10 10 10 10 12\n"
    "10 10 10 10 10 10\n"
    "10 11 10 10 11 10\n"
    "20 10 10 10 10 20\n";
constexpr int kEdgeLevelNumber = 900;

struct Shape {
    const char* name;
    int width, height;
};

std::ostream& operator<<(std::ostream& out, const Shape& s) { return out << s.name; }

class LayoutCheck : public ::testing::TestWithParam<Shape> {};

const std::string kGm = "\"Canvas/GMGUI(Clone)";
const std::string kGame = "Canvas/GUIParent/VandrelGameGUI/";

// The lines that jump to a level and make the gold seven digits (the
// developer panel's gold takes the number in its field, which still holds
// the level's).
std::string JumpTo(int level) {
    std::string n = std::to_string(level);
    return "until node " + kGm + "/GmShowBtn\" 30\n"
           "click " + kGm + "/GmShowBtn\"\n"
           "click " + kGm + "/GmPanel/Level\"\n"
           "type " + n + "\n"
           "click " + kGm + "/GmPanel/StartBtn\"\n"
           "until touchable 10\n"
           "click " + kGm + "/GmPanel/Level\"\n"
           "type " + std::string(7 - n.size(), '9') + "\n"
           "click " + kGm + "/GmPanel/GoldBtn\"\n"
           "click " + kGm + "/GmShowBtn\"\n"
           "wait 1.5\n";
}

std::string Look(const std::string& state) { return "# look " + state + "\ndump drawn\n"; }

std::string Settings() {
    return "click " + kGame + "Btn/SettingBtn\nwait 0.8\n" + Look("settings") +
           "click Canvas/GUIParent/VandrelGameSettingGUI/Btn/BackBtn\nwait 0.5\n";
}

std::string WinAndStart() {
    return "play-solution\nuntil temp.Gold > 0 10\nuntil screen VandrelGameOverGUI 10\nwait 1.5\n" + Look("complete") +
           "click Canvas/GUIParent/VandrelGameOverGUI/Btn/NextBtn\nwait 2.5\n"
           "click " + kGame + "Btn/QuitBtn\nwait 1\n" + Look("start");
}

struct LevelRun {
    int level;
    std::string body;
    bool chinese = false;  // played in Chinese (the packed data's GameConfig says so)
};

// A copy of the packed data whose GameConfig names Chinese as the language.
std::string ChineseData(const std::string& tag) {
    const std::string folder = testsupport::FreshFolder("zh-" + tag);
    fs::copy(VANDREL_BINARY_DIR "/data", folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string tool = "ASAN_OPTIONS=detect_leaks=0 '" VANDREL_TOOLS_DIR "/aka/vandrel-aka' ";
    const std::string config = folder + "/Config/GameConfig.aka", plain = folder + "/GameConfig.json";
    std::string out;
    if (test_support::RunCommand(tool + "decode '" + config + "' '" + plain + "'", &out) != 0) return "";
    std::ifstream in(plain);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t key = text.find("\"Language\"");
    const std::size_t english = key == std::string::npos ? key : text.find("\"English\"", key);
    if (english == std::string::npos) return "";
    text.replace(english, 9, "\"Chinese\"");
    testsupport::WriteFile(plain, text);
    if (test_support::RunCommand(tool + "encode '" + plain + "' '" + config + "'", &out) != 0) return "";
    fs::remove(plain);
    return folder;
}

TEST_P(LayoutCheck, NothingCoversAnythingAndTheBoardFillsItsBand) {
    const Shape shape = GetParam();
    const std::string levels = testsupport::FreshFolder(std::string("levels-") + shape.name);
    for (const auto& entry : fs::directory_iterator(VANDREL_BINARY_DIR "/data/Resources/Levels"))
        fs::copy_file(entry.path(), fs::path(levels) / entry.path().filename());
    testsupport::WriteFile(levels + "/" + std::to_string(kEdgeLevelNumber) + ".txt", kEdgeLevel);
    // A small teaching level, a middle one and a 6 x 8 one of the set, found
    // by their size so a changed set still serves.
    auto find = [&](const std::string& size, int from) {
        for (int n = from; n < 1000; ++n) {
            std::string text;
            fs::path p = fs::path(levels) / (std::to_string(n) + ".txt");
            if (!fs::exists(p)) continue;
            std::ifstream in(p);
            std::string line;
            while (std::getline(in, line))
                if (line.rfind("SIZE " + size, 0) == 0) return n;
        }
        return 0;
    };
    const int middle = find("5/6", 11) ? find("5/6", 11) : find("5/5", 11);
    const int large = find("6/8", 11);
    ASSERT_GT(middle, 0);
    ASSERT_GT(large, 0);
    const std::vector<LevelRun> runs = {
        {1, Look("game-tutorial") + "swipe 1 0 left\nwait 0.35\n" + Look("refused") + "wait 3\n" + Settings() +
                WinAndStart()},
        {middle, Look("game") + "click " + kGame + "TipPanel/TipBtn\nwait 0.5\nclick " + kGame +
                     "TipPanel/ChooseTipPanel/GoldTipBtn\nwait 1\n" + Look("hint") + WinAndStart()},
        {large, Look("game") + Settings()},
        {kEdgeLevelNumber, "swipe 0 3 up\nwait 0.35\n" + Look("refused-left") + "wait 3\nswipe 5 3 up\nwait 0.35\n" +
                               Look("refused-right")},
        {middle,
         Look("game-zh") + "click " + kGame + "TipPanel/TipBtn\nwait 0.5\n" + Look("choose-hint-zh") + "click " + kGame +
             "TipPanel/ChooseTipPanel/GoldTipBtn\nwait 1\n" + Look("hint") + Settings() + WinAndStart(),
         true},
    };
    const std::string chinese = ChineseData(shape.name);
    ASSERT_FALSE(chinese.empty()) << "no Chinese copy of the packed data";
    Checker checker(shape.width, shape.height, shape.name);
    int frames = 0;
    for (const LevelRun& run : runs) {
        SCOPED_TRACE("level " + std::to_string(run.level) + (run.chinese ? " in Chinese" : ""));
        const std::string folder = testsupport::FreshFolder(std::string("layout-") + shape.name);
        const std::string script = "screen " + std::to_string(shape.width) + " " + std::to_string(shape.height) + "\n" +
                                   JumpTo(run.level) + "screenshot " + folder + "/look.png\n" + run.body;
        testsupport::WriteFile(folder + "/look.session", script);
        testsupport::GameRun game = testsupport::RunGame(
            folder + "/save",
            "--script '" + folder + "/look.session' --seed 1 " +
                (run.chinese ? "--data '" + chinese + "'" : testsupport::PackedDataOption()) + " --designer '" + levels +
                "'",
            true);
        ASSERT_EQ(game.status, 0) << game.errors.substr(game.errors.size() > 3000 ? game.errors.size() - 3000 : 0);
        // The looks in script order.
        std::vector<std::string> states;
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);)
            if (StartsWith(line, "# look ")) states.push_back(line.substr(7));
        std::istringstream out(game.output);
        std::size_t look = 0;
        for (std::string line; std::getline(out, line);) {
            eng::Json value = eng::JsonValue::Parse(line);
            eng::Json drawn = value ? eng::JsonGet(value, "drawn") : nullptr;
            if (!drawn || !drawn->IsObject()) continue;
            ASSERT_LT(look, states.size());
            Frame frame{states[look++] + " (level " + std::to_string(run.level) + (run.chinese ? ", Chinese" : "") + ")",
                        {}};
            for (const auto& [path, list] : drawn->Members()) {
                if (!list || !list->IsArray()) continue;
                for (std::size_t i = 0; i < list->Size(); ++i) {
                    eng::Json item = list->At(i);
                    Item it;
                    it.path = path;
                    eng::Json kind = eng::JsonGet(item, "kind"), text = eng::JsonGet(item, "text");
                    eng::Json colour = eng::JsonGet(item, "colour");
                    it.kind = kind && kind->IsString() ? kind->AsString() : "";
                    it.text = text && text->IsString() ? text->AsString() : "";
                    it.box = BoxOf(eng::JsonGet(item, "rect"));
                    if (colour && colour->IsArray() && colour->Size() == 4)
                        it.alpha = static_cast<float>(colour->At(3)->AsNumber());
                    frame.items.push_back(std::move(it));
                }
            }
            checker.Check(frame);
            ++frames;
            if (run.chinese) {
                bool shown = false;
                for (const Item& it : frame.items)
                    for (unsigned char c : it.text) shown = shown || (it.kind == "text" && c >= 0x80);
                EXPECT_TRUE(shown) << frame.state << " shows no Chinese";
            }
        }
        EXPECT_EQ(look, states.size()) << "every look dumped";
        fs::remove_all(folder);
    }
    fs::remove_all(levels);
    fs::remove_all(chinese);
    EXPECT_GE(frames, 10);
    EXPECT_EQ(checker.count, 0) << checker.Failures();
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutCheck,
                         ::testing::Values(Shape{"tablet_3x4", 1536, 2048}, Shape{"phone_9x16", 720, 1280},
                                           Shape{"phone_9x19_5", 1080, 2340}, Shape{"phone_9x21", 1080, 2520},
                                           Shape{"window_1x1", 1000, 1000}, Shape{"window_16x9", 1280, 720}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
