#include "screens/VandrelGuideGUI.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "framework/SC.h"
#include "framework/SceneManager.h"
#include "puzzle/MapManager.h"

ENG_REGISTER_COMPONENT(VandrelGuideGUI)

namespace {
// The hand's template is copied on a later frame; until then the latest step
// asked for waits here.
struct PendingTip {
    bool requested = false;  // a copy of "GuideTipHand" is on its way
    bool waiting = false;    // a step waits for it
    eng::Vector3 start, end;
};
PendingTip& Pending() {
    static PendingTip pending;
    return pending;
}

eng::Vector3 BoardPos(std::int32_t col, std::int32_t row) {
    auto* map = SC::GetC<MapManager>();
    return map ? map->GetPosByCR(col, row) : eng::Vector3{};
}

void OnHandMade(eng::NodeRef hand) {
    PendingTip& pending = Pending();
    pending.requested = false;
    if (!hand) return;
    if (eng::Node* parent = eng::Scene::Find("GameParent")) hand->SetParent(parent, false);
    VandrelGuideGUI::Hand = hand;
    hand->SetLocalPosition(pending.start);
    if (!pending.waiting) {
        // The guide screen was hidden meanwhile: the hand waits, hidden.
        hand->SetActive(false);
        return;
    }
    pending.waiting = false;
    VandrelGuideGUI::DoAni(pending.start, pending.end);
}
}  // namespace

void VandrelGuideGUI::Awake() {
    BaseGUI::Awake();
    // A new guide screen starts from nothing: a hand of an earlier scene,
    // or a copy asked for there, is not this scene's.
    Pending() = {};
    StopHand();
    handSequence = eng::Tweens::NewSequence();
}

void VandrelGuideGUI::OnDisable() {
    StopHand();
    Pending().waiting = false;
    if (Hand) Hand->SetActive(false);
}

void VandrelGuideGUI::StopHand() {
    if (handSequence) handSequence->Kill();
    handSequence.reset();
}

void VandrelGuideGUI::DoTip(std::int32_t col, std::int32_t row, std::int32_t targetCol, std::int32_t targetRow) {
    eng::Vector3 start = BoardPos(col, row);
    eng::Vector3 end = BoardPos(targetCol, targetRow);
    if (Hand) {
        Hand->SetLocalPosition(start);
        DoAni(start, end);
        return;
    }
    PendingTip& pending = Pending();
    pending.waiting = true;
    pending.start = start;
    pending.end = end;
    if (pending.requested) return;
    pending.requested = true;
    if (auto* scenes = SC::GetC<SceneManager>()) scenes->CreateGameObject("GuideTipHand", NodeAction::From(OnHandMade));
}

void VandrelGuideGUI::DoAni(eng::Vector3 startPos, eng::Vector3 endPos) {
    StopHand();
    if (!Hand) return;
    eng::NodeRef hand = Hand;
    // Each cycle begins hidden, the first one at once.
    hand->SetActive(false);
    eng::SequencePtr cycle = eng::Tweens::NewSequence();
    cycle->AppendCallback([hand] {
        if (hand) hand->SetActive(false);
    });
    cycle->AppendInterval(0.3f);
    cycle->AppendCallback([hand, startPos] {
        if (!hand) return;
        hand->SetLocalPosition(startPos);
        hand->SetActive(true);
    });
    cycle->AppendInterval(0.2f);
    cycle->Append(eng::Tweens::LocalMove(hand, endPos, 0.5f));
    cycle->AppendInterval(0.5f);
    cycle->SetLoops(-1);
    handSequence = cycle;
}
