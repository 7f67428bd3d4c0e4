#pragma once
// The developer panel's node script (template "GMGUI"): jump to a level,
// set the gold, record, cancel and clear solutions, a free hint, undo, skip,
// a message log, and the keys L, C and R that simulate rewarded-ad events
// and T that starts a hint.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class Entity;

namespace eng {
class InputField;
class Scrollbar;
class Text;
}  // namespace eng

class GM : public eng::Component {
public:
    // The log's text widget and its vertical scrollbar, held by their nodes
    // so a destroyed panel leaves nothing dangling.
    static inline eng::NodeRef tip;
    static inline eng::NodeRef Scrollbar;

    eng::NodeRef inputField;  // "GmPanel/Level"
    eng::NodeRef tipBtnText;  // "GmPanel/Tip/Start/Text"
    eng::NodeRef GmPanel;
    eng::NodeRef GmShowBtn;

    // The log's text becomes str; nothing while no panel exists.
    static void SetTip(const std::string& str);
    // Appends CR LF and str to the log, emptied first once it holds more
    // than 500 characters, and scrolls to the bottom; nothing while no
    // panel exists.
    static void AddTip(const std::string& str);

    // Finds the panel's nodes, wires the buttons and watches "WriteTip".
    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void ShowGMPanel();
    void SetGold();
    // Starts level n of the field (counted from 1) afresh; false when the
    // field holds no whole number or the level does not exist.
    bool StartGame();
    void StartWriteTip();
    void CancleWriteTip();
    void ClearTipStep();
    void WriteTipChange(Entity* entity);

private:
    // The field as a whole number, none otherwise.
    bool FieldNumber(std::int32_t& number) const;
    // Adds the action to the button at path; the action does nothing once
    // this script is gone.
    void Wire(const char* path, std::function<void(GM&)> action);
};
