// Which levels teach: the tutorial list names levels by their number from 1.
#include <gtest/gtest.h>

#include "screens/GuideManager.h"
#include "tests/screens/ScreenFixture.h"

namespace {

class GuideManagerTest : public ScreenFixture {};

TEST_F(GuideManagerTest, AnEntryNamesTheLevelByItsNumberFromOne) {
    auto* guide = SC::GetC<GuideManager>();
    struct Case {
        const char* list;  // the "all" array; null: no configuration
        int level;         // stored, from 0
        bool teaches;
    };
    const Case cases[] = {
        {R"([{"ID":"1"}])", 0, true},  {R"([{"ID":"1"}])", 1, false}, {R"([{"ID":"2"},{"ID":"7"}])", 6, true},
        {R"([{"ID":1}])", 0, false},   // a number is no level name
        {nullptr, 0, false},           {"[]", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list ? c.list : "none") + " level " + std::to_string(c.level));
        guide->config = c.list ? eng::JsonValue::Parse(c.list) : nullptr;
        Role()->SetRoleData("Level", c.level);
        EXPECT_EQ(guide->InGuide(), c.teaches);
        guide->StartGuide();
        EXPECT_EQ(guide->IsGuide, c.teaches);
        Step(3);
        EXPECT_EQ(Gui()->GUIIsShow("GuideGUI"), c.teaches);
        guide->StopGuide();
        EXPECT_FALSE(Gui()->GUIIsShow("GuideGUI"));
    }
}

}  // namespace
