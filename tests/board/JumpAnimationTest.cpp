// The jump animation: hops over occupied cells, their timing and heights,
// the stepped-on reactions, the refused move with its bubble, effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/SoundManager.h"
#include "tests/puzzle/BoardFixture.h"
#include "tests/support/GameSession.h"

namespace {

// Fixture for jumps on a board that Play or PlayText has built. A test starts a jump, steps the
// frames itself and watches from outside: node positions, animator flags, effect nodes and the
// play counts of the null audio backend. Nothing moves between calls to Step, so whatever is read
// straight after a jump starts is the state of its crouch.
class JumpAnimation : public game_test::GameSession {
protected:
    // A completion callback that counts its calls and keeps the move.
    struct Completion : eng::Tracked {
        // Done adds to this instead of setting a flag, so a callback fired twice shows as 2 and
        // one that never fires as 0.
        int calls = 0;
        MoveParam got;
        void Done(const MoveParam& move) {
            ++calls;
            got = move;
        }
    };

    // Jump as the move logic starts it: planned by the rules on the board.
    bool Jump(int col, int row, int targetCol, int targetRow, MoveEndAction end = {}, MoveParam param = {}) {
        // The plan is made from the board as it stands at this call, so the pieces must be in
        // place first. The result is false when the animation refuses to start, and then the
        // callback must not run.
        return animations->Jump(col, row, targetCol, targetRow, std::move(end), param,
                                SC::GetC<MoveManager>()->PlanJump(col, row, targetCol, targetRow));
    }

    // How often an effect has started on its channel.
    int Plays(const char* name) {
        // Gives 0 when the sound manager, the source or its voice is missing, or when another
        // backend is in use. The count is a running total, so tests read it before and after an
        // action and compare the difference.
        auto* sounds = SC::GetC<SoundManager>();
        eng::AudioSource* source = sounds ? sounds->GetAudioSourceByName(name) : nullptr;
        auto* backend = dynamic_cast<eng::NullAudioBackend*>(&eng::Audio::Backend());
        if (!source || !backend) return 0;
        const eng::NullAudioBackend::Voice* voice = backend->Find(source->Voice());
        return voice ? voice->playCount : 0;
    }

    // A missing animator and a flag that is off both give false. A false result therefore says
    // something about the flag only where the same node also reads true at another moment.
    bool Param(const eng::NodeRef& node, const char* name) {
        eng::Animator* animator = eng::FindAnimator(node.Get());
        return animator && animator->GetBool(name);
    }

    // The cells of a row the node rests on (stands still at the cell's
    // centre for at least two frames) while stepping, in order, the start
    // cell left out.
    std::vector<int> RestsAlongRow(eng::Node* node, int row, float seconds, float dt) {
        // A cell counts when two successive frames leave the node in the same place and its x and
        // z match the cell's centre. Height is left out, so standing on top of an obstacle counts
        // too. Repeats of the last column are dropped: a jump from column 0 over column 1 is
        // collected as 0, 1, 2 and returned as 1, 2.
        std::vector<int> rests;
        eng::Vector3 last = node->LocalPosition();
        // Runs for the whole time even when the jump ends early, so a stray extra hop after the
        // landing would still be recorded.
        for (float t = 0; t < seconds; t += dt) {
            Step(1, dt);
            eng::Vector3 now = node->LocalPosition();
            bool still = (now - last).Magnitude() < 1e-6f;
            last = now;
            if (!still) continue;
            for (int col = 0; col < map->maxCols; ++col) {
                eng::Vector3 centre = map->GetPosByCR(col, row);
                if (std::abs(now.x - centre.x) < 1e-4f && std::abs(now.z - centre.z) < 1e-4f &&
                    (rests.empty() || rests.back() != col))
                    rests.push_back(col);
            }
        }
        // Only a leading 0, the crouch on the start cell, is removed. A later return to column 0
        // stays in the list and fails the comparison.
        if (!rests.empty() && rests.front() == 0) rests.erase(rests.begin());
        return rests;
    }
};

TEST_F(JumpAnimation, AJumpOverKCellsIsKPlusOneHopsAndCompletesOnceWithItsArguments) {
    // Each row puts k occupied cells between the person and the free cell k + 1. For k = 3 the
    // cells 1 to 3 hold an obstacle and both halves of a block, and the landing is in column 4,
    // which is why that board is six wide.
    const char* levels[] = {"12 11 10 10 10", "12 11 12 10 10", "12 11 14 16 10 10"};
    const char* sizes[] = {"SIZE 5/1", "SIZE 5/1", "SIZE 6/1"};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        Play({sizes[k - 1], levels[k - 1]});
        eng::Node* person = Piece(0, 0);
        Completion done;
        const int jumpsHeard = Plays("Jump");
        // The last field is true only for k = 2, so the check on the callback sees the flag passed
        // through both as true and as false.
        const MoveParam param{0, 0, k + 1, 0, k == 2};
        ASSERT_TRUE(Jump(0, 0, k + 1, 0, MoveEndAction::Bind(&done, &Completion::Done), param));
        std::vector<int> expected;
        for (int col = 1; col <= k + 1; ++col) expected.push_back(col);
        // The fine step matters: a landing is seen only if it lasts at least two frames. For k = 2
        // the expected rests are 1, 2, 3, which are three landings and three sounds.
        EXPECT_EQ(RestsAlongRow(person, 0, 3.0f, 1.0f / 240.0f), expected);
        EXPECT_EQ(done.calls, 1);
        EXPECT_EQ(Plays("Jump") - jumpsHeard, k + 1);  // one at every landing
        EXPECT_EQ(done.got.targetCol, k + 1);
        EXPECT_EQ(done.got.revoke, k == 2);
        EXPECT_TRUE(Param(person, "JumpOver"));
        EXPECT_FALSE(Param(person, "Jump"));
        EXPECT_FALSE(animations->IsJumping());
        // The animation never changes the board.
        EXPECT_EQ(Piece(0, 0), person);
    }
}

TEST_F(JumpAnimation, TheMoveLastsItsHopsCrouchesArcsAndLandings) {
    Play({"SIZE 4/1", "12 11 11 10"});
    // Crouch and flight take their times from the kind of cell the mover leaves, the landing from
    // the kind it reaches. The middle hop, from obstacle to obstacle, therefore uses obstacle
    // values throughout, and only the last one ends with the floor's landing time.
    const auto& a = *animations;
    // From the floor onto an obstacle, from it onto the next, then down.
    const float total = (a.ReadyJump_Floor_Time + a.Jump_AtFloor_Time + a.Land_Obs_Time) +
                        (a.ReadyJump_OBS_Time + a.Jump_AtObs_Time + a.Land_Obs_Time) +
                        (a.ReadyJump_OBS_Time + a.Jump_AtObs_Time + a.Land_Floor_Time);
    // Without loaded tuning the flight times are 0, and the wait below would then have no real
    // length. This stops the test before it could pass or fail for that reason.
    ASSERT_GT(total, 0.3f);
    Completion done;
    Jump(0, 0, 3, 0, MoveEndAction::Bind(&done, &Completion::Done));
    const float dt = 1.0f / 240.0f;
    // The end is bracketed: no call up to 0.03 s before the computed total, one call three frames
    // after it. The three frames, 12.5 ms at this step, leave room for phases that end on a whole
    // frame.
    StepFor(total - 0.03f, dt);
    EXPECT_EQ(done.calls, 0);
    StepFor(0.03f + 3 * dt, dt);
    EXPECT_EQ(done.calls, 1);
}

TEST_F(JumpAnimation, HopsRiseAboveTheirCellsAndLandAtEachKindsHeight) {
    // The person crosses an obstacle and both halves of a block and lands on an empty home, so one
    // jump passes three landing heights besides the floor it starts from.
    Play({"SIZE 5/1", "12 11 14 16 20"});
    eng::Node* person = Piece(0, 0);
    Jump(0, 0, 4, 0);
    float highest = 0.0f;
    std::vector<float> landings;  // heights where the person stands still
    eng::Vector3 last = person->LocalPosition();
    // The limit of 600 frames, 2.5 s at this step, keeps a jump that never ends from hanging the
    // test.
    for (int i = 0; i < 600 && animations->IsJumping(); ++i) {
        Step(1, 1.0f / 240.0f);
        eng::Vector3 now = person->LocalPosition();
        highest = std::max(highest, now.y);
        // A still frame adds a height only when it differs from the last one kept. The two halves
        // of the block lie at the same height, so four landings give three entries after the
        // starting 0.
        if ((now - last).Magnitude() < 1e-6f && (landings.empty() || std::abs(landings.back() - now.y) > 1e-6f))
            landings.push_back(now.y);
        last = now;
    }
    // The crouch on the start cell, then each landing.
    EXPECT_EQ(landings, (std::vector<float>{0.0f, animations->Land_Obs_Y, animations->Land_Firend_Y,
                                            animations->Land_Floor_Home_Y}));
    // The arc is added on top of the height the mover takes off from. Half the arc is enough to
    // show this without needing a frame exactly at the peak.
    EXPECT_GT(highest, animations->Land_Obs_Y + 0.5f * animations->Jump_AtObs_Height);
}

TEST_F(JumpAnimation, SteppedOnPiecesArePressedWhileStoodOnAndHomesFollowTheMover) {
    // A person on a home jumps over an obstacle, another person and a
    // block onto an empty home.
    Play({"SIZE 6/1", "22 11 12 14 16 20"});
    eng::NodeRef mover = Piece(0, 0);
    eng::NodeRef startHome = map->GetData(0, 0)->floorItem;
    eng::NodeRef endHome = map->GetData(5, 0)->floorItem;
    eng::NodeRef obstacle = Piece(1, 0);
    eng::NodeRef trodden = Piece(2, 0);
    eng::NodeRef block = Piece(3, 0);
    // A home with a person on it is already down when the board is built, so the first sample has
    // to contain S.
    ASSERT_TRUE(Param(startHome, "Down"));
    Jump(0, 0, 5, 0);
    EXPECT_TRUE(Param(mover, "Jump"));  // crouched

    // What is pressed, sampled every frame: the start home (S), the
    // obstacle (O), the trodden person (P), the block (B), the end home (E).
    auto pressed = [&] {
        std::string what;
        if (Param(startHome, "Down")) what += "S";
        if (Param(obstacle, "Down")) what += "O";
        if (Param(trodden, "Tread")) what += "P";
        // Down and Up are a pair on the block, and at rest Up is set. With neither set the sample
        // gets a question mark, which the expected list does not contain, so a half-finished
        // switch fails the test.
        if (Param(block, "Down") && !Param(block, "Up")) what += "B";
        if (!Param(block, "Down") && !Param(block, "Up")) what += "?";
        if (Param(endHome, "Down")) what += "E";
        return what.empty() ? std::string("-") : what;
    };
    // The first sample is taken before any step, while the mover still crouches on its home. After
    // that a sample is added only when it changes, so each "-" in the list is one flight, however
    // many frames it lasts.
    std::vector<std::string> seen{pressed()};
    bool treadEffect = false;
    for (int i = 0; i < 1200 && animations->IsJumping(); ++i) {
        Step(1, 1.0f / 240.0f);
        if (seen.back() != pressed()) seen.push_back(pressed());
        // The effect is looked for on every frame because it is shown only for a time. Matching
        // its position to column 2 ties it to the trodden person and not to some other piece.
        for (eng::Node* child : eng::Scene::Find("GameParent")->Children())
            if (child->Name() == "TreadHandEff" && child->ActiveSelf() &&
                (child->LocalPosition() - map->GetPosByCR(2, 0)).Magnitude() < 1e-6f)
                treadEffect = true;
    }
    // Both halves of the block are stood on in turn.
    EXPECT_EQ(seen, (std::vector<std::string>{"S", "-", "O", "-", "P", "-", "B", "-", "B", "-", "E"}));
    EXPECT_TRUE(treadEffect);
    // Each piece is released when the mover takes off from it.
    EXPECT_FALSE(Param(obstacle, "Down"));
    EXPECT_FALSE(Param(trodden, "Tread"));
    EXPECT_FALSE(Param(block, "Down"));
    EXPECT_TRUE(Param(block, "Up"));
    EXPECT_TRUE(Param(endHome, "Down"));
}

TEST_F(JumpAnimation, AJumpThatCannotStartLogsAndNeverCompletes) {
    // Target column -2 and start column 7 both lie outside this board of two cells. The two jumps
    // and the direct refusal log one error each, hence three equal texts.
    Play({"SIZE 2/1", "12 10"});
    eng::LogCapture log;
    Completion done;
    EXPECT_FALSE(Jump(0, 0, -2, 0, MoveEndAction::Bind(&done, &Completion::Done)));
    EXPECT_FALSE(Jump(7, 0, 1, 0, MoveEndAction::Bind(&done, &Completion::Done)));
    animations->CantJump(7, 0, CRData(1, 0));
    Step(60);
    EXPECT_EQ(done.calls, 0);
    EXPECT_EQ(log.Texts(eng::LogLevel::Error), (std::vector<std::string>(3, "移动错误")));
    // A refusal normally locks the input while the person crouches. One that cannot start has no
    // crouch to end the lock, so it must not set it.
    EXPECT_FALSE(ControlManager::stop);
}

TEST_F(JumpAnimation, ClearingTheBoardStopsAJumpInTheAir) {
    Play({"SIZE 3/1", "12 11 10"});
    Completion done;
    Jump(0, 0, 2, 0, MoveEndAction::Bind(&done, &Completion::Done));
    // A few frames are enough to have the jump under way and far from finished when the board is
    // cleared. The 120 frames after the clearing would show a callback that was merely late.
    Step(3);
    map->ClearAll();
    EXPECT_FALSE(animations->IsJumping());
    Step(120);
    EXPECT_EQ(done.calls, 0);

    // A move cut off so leaves the buttons usable and the next board as built.
    Play({"SIZE 3/1", "12 11 10"});
    // This goes through the move logic, which also handles the buttons and the undo list.
    // SC::Btn_Interactable is true while a move runs and false once the buttons can be used again.
    moves->MoveToTarget(0, 0, 2, 0);
    ASSERT_TRUE(SC::Btn_Interactable);
    Step(3);
    Play({"SIZE 3/1", "12 11 10"});
    EXPECT_FALSE(SC::Btn_Interactable);
    Step(120);
    // A completion left over from the cut-off move would act on the new board: it would shift the
    // person or add an undo step. Both are checked after the time such a move would have needed.
    EXPECT_EQ(board_test::Grid(*map), "12 11 10");
    EXPECT_TRUE(revoke->stepList.empty());
}

TEST_F(JumpAnimation, ARefusalTurnsCrouchesShowsTheReasonAndUnlocksAfterTheCrouch) {
    Play({"SIZE 3/1", "12 11 11"});
    eng::NodeRef person = Piece(0, 0);
    const int refusalsHeard = Plays("CantJump");
    // The move is a drag towards +x from cell 0,0. Both cells in that direction hold obstacles and
    // the board ends behind them, so there is something to jump over but no free cell to land on.
    moves->CheckMovePeople({0, 0, 0}, {1, 0, 0}, CRData(0, 0));
    Step();
    EXPECT_EQ(Plays("CantJump") - refusalsHeard, 1);
    EXPECT_TRUE(ControlManager::stop);
    EXPECT_TRUE(SC::Btn_Interactable);
    // The two flags swap roles: Jump holds during the crouch, JumpOver once it is over. Both are
    // read again after Settle with the opposite result.
    EXPECT_TRUE(Param(person, "Jump"));
    EXPECT_FALSE(Param(person, "JumpOver"));
    ASSERT_TRUE(AnimationManager::TipNode);
    EXPECT_EQ(AnimationManager::TipNode->Parent(), eng::Scene::Find("Canvas/UIParent"));
    EXPECT_EQ(AnimationManager::TipNode->LocalScale(), eng::Vector3::one());
    auto* text = AnimationManager::TipNode->Find("Node/Text")->GetComponent<eng::Text>();
    EXPECT_EQ(text->text, "No room to land!");
    // The bubble shows over the person's head.
    auto* canvas = eng::Scene::Find("Canvas")->GetComponent<eng::Canvas>();
    // The bubble lives in the canvas and the person in the world, so both are brought to screen
    // pixels before they are compared. A larger y is higher on the screen.
    eng::Vector3 local = canvas->node()->InverseTransformPoint(AnimationManager::TipNode->Position());
    eng::Vector2 bubbleAt = canvas->CanvasToScreen({local.x, local.y});
    EXPECT_NEAR(bubbleAt.x, ScreenOf(0, 0).x, 10.0f);
    EXPECT_GT(bubbleAt.y, ScreenOf(0, 0).y + 20.0f);

    StepFor(0.25f);
    // Turned to face the refused direction: +x.
    EXPECT_NEAR((person->LocalRotation() * eng::Vector3::forward() - eng::Vector3::right()).Magnitude(), 0.0f, 1e-4f);
    Settle();
    EXPECT_FALSE(Param(person, "Jump"));
    EXPECT_TRUE(Param(person, "JumpOver"));
    EXPECT_FALSE(SC::Btn_Interactable);
    EXPECT_EQ(board_test::Grid(*map), "12 11 11");

    // A second refusal at once replaces the bubble with its own reason.
    eng::NodeRef first = AnimationManager::TipNode;
    // Towards -x the person stands at the edge, so there is no neighbour at all and the reason
    // differs from the first one.
    moves->CheckMovePeople({0, 0, 0}, {-1, 0, 0}, CRData(0, 0));
    ASSERT_TRUE(AnimationManager::TipNode);
    // Counts the active nodes whose name starts with TipNode. If the first bubble were still
    // showing, the count would be 2.
    int shown = 0;
    for (eng::Node* child : eng::Scene::Find("Canvas/UIParent")->Children())
        if (child->Name().rfind("TipNode", 0) == 0 && child->ActiveSelf()) ++shown;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(AnimationManager::TipNode->Find("Node/Text")->GetComponent<eng::Text>()->text,
              "Nothing to jump over!");
    // It goes back to its pool after 3 s.
    eng::NodeRef bubble = AnimationManager::TipNode;
    // The static reference is cleared when the bubble goes back, so the node is held separately to
    // check that it has been switched off.
    StepFor(3.1f);
    EXPECT_FALSE(bubble->ActiveSelf());
    EXPECT_FALSE(AnimationManager::TipNode);
    (void)first;
}

TEST_F(JumpAnimation, StarsAppearOnEveryPersonAtHome) {
    // Columns 0 and 2 hold a person on a home. Column 1 has a person on plain floor and column 3 a
    // home without a person, and neither may get a star.
    Play({"SIZE 4/1", "22 12 22 20"});
    animations->StarEff();
    std::vector<eng::Vector3> stars;
    for (eng::Node* child : eng::Scene::Find("GameParent")->Children())
        if (child->Name() == "TreadStarEff" && child->ActiveSelf()) stars.push_back(child->LocalPosition());
    EXPECT_EQ(stars, (std::vector<eng::Vector3>{map->GetPosByCR(0, 0), map->GetPosByCR(2, 0)}));
    StepFor(3.1f);
    for (eng::Node* child : eng::Scene::Find("GameParent")->Children())
        EXPECT_FALSE(child->Name() == "TreadStarEff" && child->ActiveSelf());
}

TEST_F(JumpAnimation, AReusedEffectsParticlesStartWhereItIsPlacedNow) {
    Play({"SIZE 5/1", "10 10 10 10 10"});
    eng::NodeRef first;
    // The node arrives through the callback, which has to run during the call itself, since the
    // check below comes before any step.
    animations->Create3DEff("TreadHandEff", map->GetPosByCR(0, 0), 3.0f,
                            eng::Callback<void(eng::NodeRef)>::From([&](eng::NodeRef node) { first = node; }));
    ASSERT_TRUE(first);
    StepFor(3.1f);
    ASSERT_FALSE(first->ActiveSelf());  // back in its pool
    eng::NodeRef again;
    const eng::Vector3 there = map->GetPosByCR(4, 0);
    animations->Create3DEff("TreadHandEff", there, 3.0f,
                            eng::Callback<void(eng::NodeRef)>::From([&](eng::NodeRef node) { again = node; }));
    // The test depends on getting the same node back. A new one would have no old particles, and
    // the loop below would prove nothing.
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->Parent(), eng::Scene::Find("GameParent"));
    auto* emitter = again->GetComponent<eng::ParticleEmitter>();
    ASSERT_NE(emitter, nullptr);
    // An empty emitter would let the loop pass without checking anything. A particle kept from the
    // first use would lie four columns away, well outside the 0.5 allowed.
    ASSERT_FALSE(emitter->Particles().empty());
    for (const eng::Particle& particle : emitter->Particles())
        EXPECT_LT((particle.position - again->Position()).Magnitude(), 0.5f);
}

TEST(JumpTuning, ValuesBeforeConfigurationAndKeysWithTrailingBlanks) {
    AnimationManager fresh;
    EXPECT_EQ(fresh.Land_Floor_Home_Y, 0.075f);
    EXPECT_EQ(fresh.Land_Obs_Y, 0.5f);
    EXPECT_EQ(fresh.Land_People_Y, 0.08f);
    EXPECT_EQ(fresh.Land_Firend_Y, 0.08f);
    EXPECT_EQ(fresh.Land_Floor_Y, 0.0f);
    EXPECT_EQ(fresh.Jump_AtFloor_Time, 0.0f);

    // The blanks at the end are part of the key. Land_Obs_Time appears with and without them, and
    // 0.3 from the padded key must win over 0.7, so trimming the keys in the code or in the file
    // changes the timing.
    fresh.config = eng::JsonValue::Parse(
        R"({"Land_Home_Time ": 0.5, "Land_Obs_Time": 0.7, "Land_Obs_Time  ": 0.3, "Jump_AtObs_Height": 0.25})");
    // Reading replaces the starting values even where the file has no entry: Land_Obs_Y drops from
    // 0.5 to 0.
    fresh.InitConfig();
    EXPECT_EQ(fresh.Land_Home_Time, 0.5f);
    EXPECT_EQ(fresh.Land_Obs_Time, 0.3f);
    EXPECT_EQ(fresh.Jump_AtObs_Height, 0.25f);
    // Once read, a key the file lacks is 0.
    EXPECT_EQ(fresh.Land_Obs_Y, 0.0f);
    EXPECT_EQ(fresh.Land_Floor_Home_Y, 0.0f);
}

TEST(JumpTuning, KindsChooseTheirValues) {
    // The numbers encode their place: the tens give the group and the units the kind. An obstacle,
    // i = 3, must yield 4, 14, 24 and 34, so a key read into the wrong field shows at once.
    AnimationManager a;
    a.config = eng::JsonValue::Parse(R"({
        "ReadyJump_Floor_Time": 1, "ReadyJump_HOME_Time": 2, "ReadyJump_PEOPLE_Time": 3,
        "ReadyJump_OBS_Time": 4, "ReadyJump_FRIEND_Time": 5,
        "Land_Floor_Time": 11, "Land_Home_Time ": 12, "Land_People_Time": 13, "Land_Obs_Time  ": 14,
        "Land_Friend_Time": 15,
        "Jump_AtFloor_Height": 21, "Jump_AtHome_Height": 22, "Jump_AtPeople_Height": 23,
        "Jump_AtObs_Height": 24, "Jump_AtFriend_Height": 25,
        "Jump_AtFloor_Time": 31, "Jump_AtHome_Time": 32, "Jump_AtPeople_Time": 33,
        "Jump_AtObs_Time": 34, "Jump_AtFriend_Time": 35})");
    a.InitConfig();
    // The order must match the order of the units in the JSON above, because the loop computes its
    // expected values from the index.
    const JumpType kinds[] = {JumpType::NORMAL, JumpType::HOME, JumpType::PEOPLE, JumpType::OBS, JumpType::FRIEND};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.GetRedayJumpTime(kinds[i]), 1.0f + i);
        EXPECT_EQ(a.GetLandTime(kinds[i]), 11.0f + i);
        float height = 0, time = 0;
        a.GetJumpTimeAndH(kinds[i], JumpType::OBS, height, time);  // the end kind is not used
        EXPECT_EQ(height, 21.0f + i);
        EXPECT_EQ(time, 31.0f + i);
    }
    // Values outside the enum fall back to fixed numbers: 0.5 for the height and time of the
    // flight, 0.2 for crouch and landing.
    float height = 0, time = 0;
    a.GetJumpTimeAndH(static_cast<JumpType>(9), JumpType::NORMAL, height, time);
    EXPECT_EQ(height, 0.5f);
    EXPECT_EQ(time, 0.5f);
    EXPECT_EQ(a.GetLandTime(static_cast<JumpType>(9)), 0.2f);
    EXPECT_EQ(a.GetRedayJumpTime(static_cast<JumpType>(-1)), 0.2f);

    // The kind of a cell: its floor when empty or the mover's own.
    auto cell = [](FloorType floor, ObsType obstacle) {
        auto s = std::make_shared<Square>();
        s->floor = floor;
        s->obstacle = obstacle;
        return s;
    };
    // With true the cell is the mover's own, so the person on it is the mover and the floor
    // decides. The same cell without the flag gives PEOPLE.
    EXPECT_EQ(a.GetJumpType(cell(FloorType::HOME, ObsType::PEOPLE), true), JumpType::HOME);
    EXPECT_EQ(a.GetJumpType(cell(FloorType::NONE, ObsType::PEOPLE), true), JumpType::NORMAL);
    EXPECT_EQ(a.GetJumpType(cell(FloorType::HOME, ObsType::NONE)), JumpType::HOME);
    EXPECT_EQ(a.GetJumpType(cell(FloorType::HOME, ObsType::PEOPLE)), JumpType::PEOPLE);
    EXPECT_EQ(a.GetJumpType(cell(FloorType::NORMAL, ObsType::OBS)), JumpType::OBS);
    for (ObsType half : {ObsType::FRIEND1_2, ObsType::FRIEND2_1, ObsType::FRIEND_UP, ObsType::FRIEND_RIGHT})
        EXPECT_EQ(a.GetJumpType(cell(FloorType::NORMAL, half)), JumpType::FRIEND);
}

}  // namespace
