/*
 * Drives the developer panel: Awake finds the nodes and ties buttons to actions, which read a
 * number from the input field and call the game's services. The log is reached through static node
 * references, so other code can write to it without holding a panel. Recording state lives in
 * SmallManager; a change of the "WriteTip" property only prompts this script to read it again and
 * relabel its button.
 */
#include "puzzle/GM.h"

#include "ads/AdManager.h"
#include "board/ControlManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/BindPropManager.h"
#include "framework/EntityManager.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "puzzle/GameModeManager.h"
#include "puzzle/LevelManager.h"
#include "puzzle/MapManager.h"
#include "puzzle/MoveManager.h"
#include "puzzle/RevokeManager.h"
#include "puzzle/SmallManager.h"
#include "puzzle/rules/TextParts.h"
#include "screens/GUIManager.h"

ENG_REGISTER_COMPONENT(GM)

namespace {
// Characters of a UTF-8 text (the log holds Chinese messages).
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes have the bit pattern 10xxxxxx and are skipped. "关" is the bytes
        // E5 85 B3, of which only E5 is counted, giving 1.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

eng::Text* TextOf(const eng::NodeRef& node) { return node ? node->GetComponent<eng::Text>() : nullptr; }
}  // namespace

// --- the log -------------------------------------------------------------------

void GM::SetTip(const std::string& str) {
    if (eng::Text* text = TextOf(tip)) text->text = str;
}

void GM::AddTip(const std::string& str) {
    eng::Text* text = TextOf(tip);
    if (!text) return;
    // The length is tested before the new line is added, so a log of exactly 500 characters still
    // grows and one of 501 is emptied first.
    if (CharacterCount(text->text) > 500) text->text.clear();
    text->text += "\r\n" + str;
    if (eng::Node* bar = Scrollbar.Get()) {
        if (auto* scrollbar = bar->GetComponent<eng::Scrollbar>()) scrollbar->SetValue(0.0f);
    }
}

// --- wiring --------------------------------------------------------------------

void GM::Wire(const char* path, std::function<void(GM&)> action) {
    eng::Node* found = node()->Find(path);
    auto* button = found ? found->GetComponent<eng::Button>() : nullptr;
    if (!button) {
        eng::Log::Warning(std::string("GM: no button at \"") + path + "\"");
        return;
    }
    // The listener holds a raw this pointer, so it also carries a weak life token and checks it on
    // each click. Without the check, a click after the script is gone would use a dead object.
    std::weak_ptr<void> life = Life();
    button->onClick.AddListener(std::function<void()>([this, life, action] {
        if (life.lock()) action(*this);
    }));
}

void GM::Awake() {
    eng::Node* self = node();
    // Paths are relative to the script's own node. Since tip and Scrollbar are static, the panel
    // that woke last receives the log messages.
    GmShowBtn = self->Find("GmShowBtn");
    GmPanel = self->Find("GmPanel");
    inputField = self->Find("GmPanel/Level");
    tip = self->Find("GmPanel/Scroll View/Viewport/Content");
    Scrollbar = self->Find("GmPanel/Scroll View/Scrollbar Vertical");
    tipBtnText = self->Find("GmPanel/Tip/Start/Text");

    Wire("GmShowBtn", &GM::ShowGMPanel);
    Wire("GmPanel/GoldBtn", &GM::SetGold);
    Wire("GmPanel/StartBtn", &GM::StartGame);
    Wire("GmPanel/Tip/Start", &GM::StartWriteTip);
    Wire("GmPanel/Tip/Cancle", &GM::CancleWriteTip);
    Wire("GmPanel/Tip/Clear", &GM::ClearTipStep);
    Wire("GmPanel/Tip/Tip", [](GM&) {
        if (auto* moves = SC::GetC<MoveManager>()) moves->StartTip();
    });
    Wire("GmPanel/Tip/Revoke", [](GM&) {
        if (auto* revoke = SC::GetC<RevokeManager>()) revoke->Revoke(true);
    });
    Wire("GmPanel/Tip/Skip", [](GM&) {
        if (auto* levels = SC::GetC<LevelManager>()) levels->SkipLevel();
    });

    auto* entities = SC::GetC<EntityManager>();
    auto* binds = SC::GetC<BindPropManager>();
    // OnDestroy unbinds with the same entity, property name and method; change them in both places
    // together.
    if (entities && binds)
        binds->BindCustomProp(entities->GetMe(), "WriteTip", CustomCallBackDelelage::Bind(this, &GM::WriteTipChange),
                              true);
}

void GM::OnDestroy() {
    if (auto* entities = SC::GetC<EntityManager>()) {
        if (auto* binds = SC::GetC<BindPropManager>())
            binds->UnBindCustomProp(entities->GetMe(), "WriteTip",
                                    CustomCallBackDelelage::Bind(this, &GM::WriteTipChange));
    }
    // Another panel may have taken the log over since.
    if (tip && node()->Find("GmPanel/Scroll View/Viewport/Content") == tip.Get()) {
        // With these cleared, SetTip and AddTip do nothing until another panel wakes.
        tip.Reset();
        Scrollbar.Reset();
    }
}

void GM::Update(float) {
    auto* ads = SC::GetC<AdManager>();
    // The chain handles at most one key per frame, with L tested first, then C, R and T.
    if (eng::Input::KeyDown("L")) {
        if (ads) ads->AdmobCallback("Reward", "onAdLoaded", "");
    } else if (eng::Input::KeyDown("C")) {
        if (ads) ads->AdmobCallback("Reward", "onAdClosed", "");
    } else if (eng::Input::KeyDown("R")) {
        if (ads) ads->AdmobCallback("Reward", "onRewarded", "");
    } else if (eng::Input::KeyDown("T")) {
        if (auto* moves = SC::GetC<MoveManager>()) moves->StartTip();
    }
}

// --- actions -------------------------------------------------------------------

bool GM::FieldNumber(std::int32_t& number) const {
    // On failure the caller's number is left untouched, and the result tells whether it may be
    // used.
    auto* field = inputField ? inputField->GetComponent<eng::InputField>() : nullptr;
    if (!field) return false;
    auto value = puzzle_text::ParseInt32(field->text());
    if (!value) return false;
    number = *value;
    return true;
}

void GM::ShowGMPanel() {
    // ActiveSelf reads the panel's own switch rather than its parents' state, so each call flips
    // exactly what SetActive last set.
    if (GmPanel) GmPanel->SetActive(!GmPanel->ActiveSelf());
}

void GM::SetGold() {
    std::int32_t gold = 0;
    // An empty or unreadable field gives a fixed large amount instead of refusing.
    if (!FieldNumber(gold)) gold = 99999;
    if (auto* role = SC::GetC<RoleData>()) role->SetRoleData("Gold", gold);
}

bool GM::StartGame() {
    std::int32_t n = 0;
    if (!FieldNumber(n)) return false;
    auto* levels = SC::GetC<LevelManager>();
    // Levels are counted from 0 inside the game, so 5 in the field means level 4. The subtraction
    // is done in 64 bits because the smallest 32-bit number minus 1 would overflow; the n < 1 test
    // below then rejects such input before ExistLevel is asked.
    const std::int32_t level = static_cast<std::int32_t>(std::int64_t{n} - 1);
    if (!levels || n < 1 || !levels->ExistLevel(level)) {
        SetTip("关卡不存在");
        return false;
    }
    // The old board is cleared before the new level is loaded, and the mode starts last, once the
    // level data and the stored level number are in place.
    if (auto* map = SC::GetC<MapManager>()) map->ClearAll();
    ControlManager::stop = true;
    levels->LoadLevel(level);
    if (auto* role = SC::GetC<RoleData>()) role->SetRoleData("Level", level);
    if (auto* gui = SC::GetC<GUIManager>()) gui->HideAllGUI();
    if (auto* modes = SC::GetC<GameModeManager>()) modes->StartEvent("NormalMode");
    SetTip("开始第：" + std::to_string(n) + "关");
    return true;
}

void GM::StartWriteTip() {
    auto* small = SC::GetC<SmallManager>();
    if (!small) return;
    if (small->IsWriting()) {
        AddTip("录制已在进行!");
        return;
    }
    // Recording begins only after the level has started afresh. StartGame replaces the log text,
    // so the message that follows must be added after it to stay visible.
    if (!StartGame()) return;
    AddTip("录制开始!");
    small->StartWrite();
}

void GM::CancleWriteTip() {
    auto* small = SC::GetC<SmallManager>();
    // Cancelling while nothing is being recorded leaves both the recorder and the log alone.
    if (!small || !small->IsWriting()) return;
    small->StopWrite();
    AddTip("录制已取消!");
}

void GM::ClearTipStep() {
    std::int32_t n = 0;
    if (!FieldNumber(n)) return;
    // The field counts from 1 and the recorder from 0, so 3 clears the steps of index 2 while the
    // message shows 3.
    if (auto* small = SC::GetC<SmallManager>()) small->ClearTipStep(static_cast<std::int32_t>(std::int64_t{n} - 1), true);
    AddTip("关卡:" + std::to_string(n) + " 步骤信息已清除！");
}

void GM::WriteTipChange(Entity*) {
    // The entity argument is ignored; the label follows SmallManager's own state, and a missing
    // service shows the idle label.
    eng::Text* label = TextOf(tipBtnText);
    auto* small = SC::GetC<SmallManager>();
    if (label) label->text = small && small->IsWriting() ? "录制中" : "录制";
}
