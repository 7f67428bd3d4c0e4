/*
 * Animates a piece's move across the board as a chain of hops, answers refused moves with a turn
 * and a text bubble, and places short-lived effects. Jump stores the mover and the end action;
 * JumpTo then builds the tween sequence of one hop, and JumpOver either starts the next hop or
 * finishes and calls the end action. Times, heights and landing levels are members filled from a
 * JSON text requested by Init. The cells are only read here: applying the move is left to the end
 * action. One mover, one hop sequence and one bubble are tracked at a time, and ClearAll drops
 * them before the next board.
 */
#include "board/AnimationManager.h"

#include <utility>

#include "board/ControlManager.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/GameElementManager.h"
#include "framework/ResourceManager.h"
#include "framework/SC.h"
#include "puzzle/MapManager.h"
#include "puzzle/MoveManager.h"
#include "puzzle/rules/MoveRules.h"
#include "screens/SoundManager.h"

namespace {
// Every board effect lives this long.
constexpr float kEffectLife = 3.0f;
// The person turns to face its move over this time.
constexpr float kTurnTime = 0.2f;
// The refusal bubble shows this high above the person's cell.
constexpr float kBubbleHeight = 1.4f;

// An ObsType value not named here counts as a friend, new ones included. GetJumpType groups
// obstacles the same way through its last return, so the two must change together.
bool IsFriend(ObsType obstacle) {
    return obstacle != ObsType::NONE && obstacle != ObsType::OBS && obstacle != ObsType::PEOPLE;
}
}  // namespace

void SetAnimatorBool(const eng::NodeRef& node, const char* name, bool value) {
    // A node without an animator is passed over, so callers need not know which pieces are
    // animated.
    if (eng::Animator* animator = eng::FindAnimator(node.Get())) animator->SetBool(name, value);
}

// ---------------------------------------------------------------- configuration

void AnimationManager::Init() {
    // The values are set only when the text reaches OnAnimationConfig; without a ResourceManager
    // the members keep what they started with.
    if (auto* resources = SC::GetC<ResourceManager>())
        resources->ConfigLoadJson("Config\\AnimationConfig",
                                  TextAction::Bind(this, &AnimationManager::OnAnimationConfig));
}

void AnimationManager::OnAnimationConfig(const std::string& text) {
    // An empty text keeps the values before configuration.
    if (text.empty()) return;
    eng::Json parsed = eng::JsonValue::Parse(text);
    // The check comes before config is assigned, so a bad text leaves both the previous
    // configuration and the values taken from it in place.
    if (!parsed || !parsed->IsObject()) {
        eng::Log::Error("Config\\AnimationConfig is not a JSON object");
        return;
    }
    config = parsed;
    InitConfig();
}

void AnimationManager::InitConfig() {
    // Two keys carry trailing blanks, as the file has always written them.
    const std::pair<const char*, float*> keys[] = {
        {"Land_Floor_Y", &Land_Floor_Y},
        {"Land_Floor_Home_Y", &Land_Floor_Home_Y},
        {"Land_Obs_Y", &Land_Obs_Y},
        {"Land_People_Y", &Land_People_Y},
        {"Land_Firend_Y", &Land_Firend_Y},
        {"Jump_AtHome_Height", &Jump_AtHome_Height},
        {"Jump_AtHome_Time", &Jump_AtHome_Time},
        {"Jump_AtObs_Height", &Jump_AtObs_Height},
        {"Jump_AtFloor_Time", &Jump_AtFloor_Time},
        {"Jump_AtFloor_Height", &Jump_AtFloor_Height},
        {"Jump_AtObs_Time", &Jump_AtObs_Time},
        {"Jump_AtPeople_Height", &Jump_AtPeople_Height},
        {"Jump_AtPeople_Time", &Jump_AtPeople_Time},
        {"Jump_AtFriend_Height", &Jump_AtFriend_Height},
        {"Jump_AtFriend_Time", &Jump_AtFriend_Time},
        {"Land_Floor_Time", &Land_Floor_Time},
        {"Land_Home_Time ", &Land_Home_Time},
        {"Land_Obs_Time  ", &Land_Obs_Time},
        {"Land_Friend_Time", &Land_Friend_Time},
        {"Land_People_Time", &Land_People_Time},
        {"ReadyJump_Floor_Time", &ReadyJump_Floor_Time},
        {"ReadyJump_HOME_Time", &ReadyJump_HOME_Time},
        {"ReadyJump_PEOPLE_Time", &ReadyJump_PEOPLE_Time},
        {"ReadyJump_OBS_Time", &ReadyJump_OBS_Time},
        {"ReadyJump_FRIEND_Time", &ReadyJump_FRIEND_Time},
    };
    // Every value in the table is overwritten on each run, and a missing key gives 0 rather than
    // the former value. A file holding only Jump_AtObs_Time would set the other 24 to 0.
    for (const auto& [key, value] : keys) {
        eng::Json entry = config ? config->Get(key) : nullptr;
        *value = eng::IsMissing(entry) ? 0.0f : ConfigManager::FloatOfJson(entry->Dump());
    }
}

// ---------------------------------------------------------------- kinds and values

JumpType AnimationManager::GetJumpType(const SquarePtr& data, bool self) const {
    if (!data) return JumpType::NORMAL;
    // With self set, the occupant is the jumper, so the floor under it decides. A person on a HOME
    // cell gives HOME with self and PEOPLE without it.
    if (self || data->obstacle == ObsType::NONE)
        return data->floor == FloorType::HOME ? JumpType::HOME : JumpType::NORMAL;
    if (data->obstacle == ObsType::OBS) return JumpType::OBS;
    if (data->obstacle == ObsType::PEOPLE) return JumpType::PEOPLE;
    return JumpType::FRIEND;
}

// The map gives the cell's position and only y is replaced, by the level of whatever is on top. An
// obstacle wins over the floor: a person on a HOME cell gives Land_People_Y, not
// Land_Floor_Home_Y. An empty cell of another floor type keeps the map's y.
eng::Vector3 AnimationManager::GetTargetPos(const SquarePtr& data) const {
    MapManager* map = SC::GetC<MapManager>();
    if (!data || !map) return eng::Vector3::zero();
    eng::Vector3 pos = map->GetPosByCR(data->col, data->row);
    if (data->obstacle == ObsType::OBS) pos.y = Land_Obs_Y;
    else if (data->obstacle == ObsType::PEOPLE) pos.y = Land_People_Y;
    else if (IsFriend(data->obstacle)) pos.y = Land_Firend_Y;
    else if (data->floor == FloorType::HOME) pos.y = Land_Floor_Home_Y;
    else if (data->floor == FloorType::NORMAL) pos.y = Land_Floor_Y;
    return pos;
}

// Only the cell being left decides the arc; the landing type is accepted but has no effect.
void AnimationManager::GetJumpTimeAndH(JumpType jumpStartType, JumpType, float& jumpHeight,
                                       float& jumpTime) const {
    switch (jumpStartType) {
        case JumpType::NORMAL: jumpHeight = Jump_AtFloor_Height; jumpTime = Jump_AtFloor_Time; return;
        case JumpType::HOME: jumpHeight = Jump_AtHome_Height; jumpTime = Jump_AtHome_Time; return;
        case JumpType::PEOPLE: jumpHeight = Jump_AtPeople_Height; jumpTime = Jump_AtPeople_Time; return;
        case JumpType::OBS: jumpHeight = Jump_AtObs_Height; jumpTime = Jump_AtObs_Time; return;
        case JumpType::FRIEND: jumpHeight = Jump_AtFriend_Height; jumpTime = Jump_AtFriend_Time; return;
    }
    // Reached only by a value outside the cases above, so the outputs are set on every path.
    jumpHeight = 0.5f;
    jumpTime = 0.5f;
}

// Chosen by the cell landed on: the pause between touching down and JumpOver's decision.
float AnimationManager::GetLandTime(JumpType type) const {
    switch (type) {
        case JumpType::NORMAL: return Land_Floor_Time;
        case JumpType::HOME: return Land_Home_Time;
        case JumpType::PEOPLE: return Land_People_Time;
        case JumpType::OBS: return Land_Obs_Time;
        case JumpType::FRIEND: return Land_Friend_Time;
    }
    return 0.2f;
}

// Chosen by the cell being left: the pause between raising the Jump flag and taking off.
float AnimationManager::GetRedayJumpTime(JumpType type) const {
    switch (type) {
        case JumpType::NORMAL: return ReadyJump_Floor_Time;
        case JumpType::HOME: return ReadyJump_HOME_Time;
        case JumpType::PEOPLE: return ReadyJump_PEOPLE_Time;
        case JumpType::OBS: return ReadyJump_OBS_Time;
        case JumpType::FRIEND: return ReadyJump_FRIEND_Time;
    }
    return 0.2f;
}

// The flag raised here is lowered by JumpTo's take-off callback, once the ready time has passed.
void AnimationManager::ReadyJump(eng::NodeRef people, JumpType) { SetAnimatorBool(people, "Jump", true); }

void AnimationManager::ReadyLand(eng::NodeRef, JumpType) {}

// ---------------------------------------------------------------- a move

bool AnimationManager::Jump(std::int32_t, std::int32_t, std::int32_t, std::int32_t, MoveEndAction animationEnd,
                            const MoveParam& param, const JumpPlan& plan) {
    // The target gives only the direction and the facing, which the plan
    // carries: the hops follow the board to the first empty cell.
    const SquarePtr& start = plan.start;
    const SquarePtr& next = plan.neighbour;
    // Tested before any member is written, so a false return leaves earlier state alone and
    // animationEnd is neither kept nor called.
    if (!start || !next || !start->obsItem) {
        eng::Log::Error("移动错误");
        return false;
    }
    AniEndCallback = std::move(animationEnd);
    Param = param;
    mover_ = start->obsItem;
    // Stays true until the last landing or ClearAll, which uses it to tell whether a move's button
    // lock still needs releasing.
    jumping_ = true;

    eng::Tweens::LocalRotate(mover_, plan.angle, kTurnTime);
    Create3DEff("JumpStartEff", plan.startPos, kEffectLife);
    SetAnimatorBool(mover_, "Blink", false);
    // The previous move left JumpOver true on its last landing, so it is lowered before a new
    // chain begins.
    SetAnimatorBool(mover_, "JumpOver", false);
    // The start cell goes in twice: as the chain's origin, handed along unchanged, and as the cell
    // the first hop leaves.
    JumpTo(start, start, next);
    return true;
}

void AnimationManager::JumpTo(const SquarePtr& data, const SquarePtr& startData, const SquarePtr& endData) {
    if (!data || !startData || !endData) return;
    // Only on the first hop does the cell hold the mover itself, so its floor counts; later hops
    // leave from an occupied cell and its occupant counts. A person on plain floor crossing a
    // person and then an OBS takes off as NORMAL, PEOPLE and OBS in turn.
    const JumpType startType = GetJumpType(startData, startData->obsItem == mover_);
    const JumpType endType = GetJumpType(endData);
    float height = 0.0f;
    float time = 0.0f;
    GetJumpTimeAndH(startType, endType, height, time);
    ReadyJump(mover_, startType);

    // The board does not change while the chain runs, so every hop sees
    // the cells as they were when the move began.
    std::weak_ptr<void> life = Life();
    // The callbacks can fire after this object is gone, so each tests the life token before
    // touching a member. The mover and the cells are captured by value and do not depend on
    // members that change later.
    eng::NodeRef mover = mover_;
    hop_ = eng::Tweens::NewSequence();
    // The steps run strictly in this order: ready pause, take-off, arc, touch-down, landing pause,
    // decision. A hop from plain floor onto a person lasts ReadyJump_Floor_Time +
    // Jump_AtFloor_Time + Land_People_Time.
    hop_->AppendInterval(GetRedayJumpTime(startType));
    hop_->AppendCallback([this, life, mover, startData, startType] {
        if (life.expired()) return;
        Footboard_Up(startData, startType);
        SetAnimatorBool(mover, "Jump", false);
    });
    // The landing point is worked out now, while the sequence is built, not at take-off.
    hop_->Append(eng::Tweens::LocalJump(mover, GetTargetPos(endData), height, time));
    hop_->AppendCallback([this, life, endData, endType] {
        if (life.expired()) return;
        Footboard_Down(endData, endType);
        if (auto* sounds = SC::GetC<SoundManager>()) sounds->PlaySoundByName("Jump");
    });
    hop_->AppendInterval(GetLandTime(endType));
    hop_->AppendCallback([this, life, data, startData, endData] {
        if (life.expired()) return;
        JumpOver(data, startData, endData);
    });
}

void AnimationManager::JumpOver(const SquarePtr& data, const SquarePtr& startData, const SquarePtr& endData) {
    if (!data || !startData || !endData) return;
    // An occupied cell is only a stepping stone, so the chain goes on in the direction of the last
    // hop. After a hop from (2, 3) to (3, 3) the step is (1, 0), and the neighbour of (3, 3) that
    // way is next.
    if (endData->obstacle != ObsType::NONE) {
        MapManager* map = SC::GetC<MapManager>();
        SquarePtr next = map ? map->GetNeighborData(endData->col, endData->row, endData->col - startData->col,
                                                    endData->row - startData->row)
                             : nullptr;
        if (next) {
            JumpTo(data, endData, next);
            return;
        }
        // The rules never send a person into a run that reaches the edge;
        // should it happen the move still ends, so input is not locked for good.
        eng::Log::Error("移动错误");
    }
    SetAnimatorBool(mover_, "JumpOver", true);
    SetAnimatorBool(mover_, "Jump", false);
    // The move is marked finished before the end action runs, so an action that clears the board
    // or starts another move does not find this one still in progress.
    jumping_ = false;
    hop_.reset();
    if (AniEndCallback) AniEndCallback(Param);
}

// ---------------------------------------------------------------- stepped-on cells

void AnimationManager::Footboard_Down(const SquarePtr& data, JumpType type) {
    if (!data) return;
    // The occupant takes the step when there is one, otherwise the floor piece does.
    eng::NodeRef item = data->obsItem ? data->obsItem : data->floorItem;
    if (!item) return;
    switch (type) {
        case JumpType::PEOPLE:
            SetAnimatorBool(item, "Tread", true);
            if (MapManager* map = SC::GetC<MapManager>())
                Create3DEff("TreadHandEff", map->GetPosByCR(data->col, data->row), kEffectLife);
            break;
        case JumpType::FRIEND:
            // A friend has a pair of opposite flags, so one is lowered before the other is raised;
            // Footboard_Up reverses both.
            SetAnimatorBool(item, "Up", false);
            SetAnimatorBool(item, "Down", true);
            break;
        case JumpType::HOME:
        case JumpType::OBS:
            SetAnimatorBool(item, "Down", true);
            break;
        case JumpType::NORMAL:
            break;
    }
}

void AnimationManager::Footboard_Up(const SquarePtr& data, JumpType type) {
    if (!data) return;
    switch (type) {
        // HOME here addresses the floor piece directly: on a first hop the cell's obsItem is the
        // jumper itself, not the thing stepped on.
        case JumpType::HOME: SetAnimatorBool(data->floorItem, "Down", false); break;
        case JumpType::PEOPLE: SetAnimatorBool(data->obsItem, "Tread", false); break;
        case JumpType::OBS: SetAnimatorBool(data->obsItem, "Down", false); break;
        case JumpType::FRIEND:
            SetAnimatorBool(data->obsItem, "Down", false);
            SetAnimatorBool(data->obsItem, "Up", true);
            break;
        case JumpType::NORMAL: break;
    }
}

// ---------------------------------------------------------------- a refused move

void AnimationManager::RefuseMove(std::int32_t col, std::int32_t row, const CRData& dir, bool person) {
    // Every refusal makes the sound, but the turn, the bubble and the brief input stop are for
    // persons only.
    if (auto* sounds = SC::GetC<SoundManager>()) sounds->PlaySoundByName("CantJump");
    if (person) CantJump(col, row, dir);
}

// Nothing reports the end of the slide; an empty node is ignored.
void AnimationManager::SlideFriend(const eng::NodeRef& node, const eng::Vector3& pos, float time) {
    if (node) eng::Tweens::LocalMove(node, pos, time);
}

void AnimationManager::CantJump(std::int32_t col, std::int32_t row, const CRData& dir) {
    MapManager* map = SC::GetC<MapManager>();
    SquarePtr cell = map ? map->GetData(col, row) : nullptr;
    if (!cell) {
        eng::Log::Error("移动错误");
        return;
    }
    auto* elements = SC::GetC<GameElementManager>();
    // Only one bubble is tracked, so an earlier one goes back to the pool before another is
    // requested.
    if (elements && TipNode) elements->ThrowIntoPool(TipNode);
    TipNode.Reset();
    auto* moves = SC::GetC<MoveManager>();
    // The text and the cell are stored before the bubble is requested, because OnTipNode reads
    // both when it is handed over.
    tipText_ = moves ? moves->GetCantMoveCause(col, row, dir) : "";
    tipCell_ = CRData(col, row);
    if (elements)
        elements->CreateObjBase("TipNode", kEffectLife, eng::RunActionParam::Bind(this, &AnimationManager::OnTipNode),
                                eng::RunAction::Bind(this, &AnimationManager::OnTipNodeBack));

    // Board input and buttons are held until the delayed call below; Btn_Interactable set to true
    // is the locked state.
    ControlManager::Stop(true);
    SC::Btn_Interactable = true;

    eng::NodeRef person = cell->obsItem;
    // The angle is that of a single step: from (2, 3) with dir (0, 1) it is the facing towards (2,
    // 4).
    const float facing = rules::MoveAngle(col, row, col + dir.col, row + dir.row);
    eng::Tweens::LocalRotate(person, eng::Vector3(0.0f, facing, 0.0f), kTurnTime);
    SetAnimatorBool(person, "JumpOver", false);
    const JumpType type = GetJumpType(cell, true);
    SetAnimatorBool(person, "Jump", true);
    std::weak_ptr<void> life = Life();
    // The person holds the Jump flag for the normal ready time and then goes straight to JumpOver
    // without leaving the cell, which also ends the input hold.
    eng::Tweens::DelayedCall(GetRedayJumpTime(type), [life, person] {
        if (life.expired()) return;
        SetAnimatorBool(person, "Jump", false);
        SetAnimatorBool(person, "JumpOver", true);
        ControlManager::Stop(false);
        SC::Btn_Interactable = false;
    });
}

void AnimationManager::OnTipNode(const eng::ParamArray& args) {
    eng::NodeRef bubble = eng::ParamAt<eng::NodeRef>(args, 0);
    if (!bubble) return;
    eng::Node* layer = eng::Scene::Find("Canvas/UIParent");
    if (layer) bubble->SetParent(layer, false);
    bubble->SetLocalScale(eng::Vector3::one());
    // Over the refused person's head.
    MapManager* map = SC::GetC<MapManager>();
    eng::Camera* camera = eng::Camera::Main();
    // Without the layer there is no canvas, so the bubble still gets its text but is not placed.
    eng::Canvas* canvas = layer ? layer->GetComponentInParent<eng::Canvas>() : nullptr;
    if (canvas) canvas = canvas->RootCanvas();
    if (map && camera && canvas && canvas->node()) {
        // The cell's position is local to peopleParent, so it is taken to world space, projected
        // to the screen, converted to canvas coordinates and finally back to a world position for
        // the bubble.
        eng::Vector3 head = map->GetPosByCR(tipCell_.col, tipCell_.row) + eng::Vector3(0.0f, kBubbleHeight, 0.0f);
        if (map->peopleParent) head = map->peopleParent->TransformPoint(head);
        eng::Vector3 screen = camera->WorldToScreenPoint(head);
        // A point behind the camera has no meaningful screen position, so the bubble then stays
        // where it was.
        if (screen.z > 0.0f) {
            eng::Vector2 point = canvas->ScreenToCanvas({screen.x, screen.y});
            bubble->SetPosition(canvas->node()->TransformPoint({point.x, point.y, 0.0f}));
        }
    }
    if (eng::Node* label = bubble->Find("Node/Text"))
        if (auto* text = label->GetComponent<eng::Text>()) text->text = tipText_;
    TipNode = bubble;
}

// A bubble that is still switched on is kept, so a late call for an earlier one does not drop the
// reference to its successor.
void AnimationManager::OnTipNodeBack() {
    // The bubble's lifetime is over and it is back in its pool.
    if (TipNode && !TipNode->ActiveSelf()) TipNode.Reset();
}

// ---------------------------------------------------------------- effects

void AnimationManager::Create3DEff(const std::string& name, eng::Vector3 pos, float lifeTime,
                                   eng::Callback<void(eng::NodeRef)> callback) {
    auto* elements = SC::GetC<GameElementManager>();
    if (!elements) return;
    // The handler captures copies and not this, so it stays valid however late the object is
    // delivered.
    elements->CreateObj(name, lifeTime, eng::RunActionParam::From([name, pos, callback](const eng::ParamArray& args) {
        eng::NodeRef effect = eng::ParamAt<eng::NodeRef>(args, 0);
        if (!effect) return;
        if (eng::Node* parent = eng::Scene::Find("GameParent")) effect->SetParent(parent, false);
        // The position is local to GameParent, or to the effect's existing parent when no
        // GameParent is found.
        effect->SetLocalPosition(pos);
        effect->SetName(name);
        // The pool switched the copy on before it was moved here: its
        // particles start again from here.
        for (auto* emitter : effect->GetComponentsInChildren<eng::ParticleEmitter>(true)) {
            emitter->Stop(true);
            emitter->Play();
        }
        // Called last, so the receiver gets an effect already placed, named and restarted.
        if (callback) callback(effect);
    }));
}

void AnimationManager::StarEff() {
    MapManager* map = SC::GetC<MapManager>();
    if (!map || !map->GetMapData()) return;
    for (const SquarePtr& cell : *map->GetMapData()) {
        // Both conditions are needed: a person off a HOME cell or an empty HOME cell gets no star.
        if (cell && cell->obstacle == ObsType::PEOPLE && cell->floor == FloorType::HOME)
            Create3DEff("TreadStarEff", map->GetPosByCR(cell->col, cell->row), kEffectLife);
    }
}

void AnimationManager::ClearAll() {
    if (TipNode) {
        if (auto* elements = SC::GetC<GameElementManager>()) elements->ThrowIntoPool(TipNode);
    }
    TipNode.Reset();
    // A move still in the air belongs to the board being cleared: its
    // completion would apply it to the next one. It is dropped, and the
    // button lock it would have released on landing is released here (the
    // input stop flag is the next level start's).
    if (hop_) hop_->Kill();
    hop_.reset();
    // Released only for a move in progress; a lock set by CantJump is left to its own delayed
    // call.
    if (jumping_) SC::Btn_Interactable = false;
    jumping_ = false;
}
