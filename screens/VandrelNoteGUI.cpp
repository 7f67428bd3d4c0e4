/*
 * Shows one message on a panel and hides it after a delay. Show keeps the message ID and asks
 * GUIManager for the screen; the Fill callback then writes the text and starts the hide timer.
 */
#include "screens/VandrelNoteGUI.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "framework/SC.h"
#include "framework/TimerManager.h"
#include "screens/GUIManager.h"
#include "screens/MyText.h"

ENG_REGISTER_COMPONENT(VandrelNoteGUI)

namespace {

std::string& Shown() {
    static std::string shown;
    return shown;
}

void Hide(const eng::ParamArray&) {
    if (auto* gui = SC::GetC<GUIManager>()) gui->HideGUI("NoteGUI");
}

void Fill(eng::NodeRef node) {
    if (!node) return;
    eng::Node* at = node->Find("Panel/Text");
    if (auto* text = at ? at->GetComponent<MyText>() : nullptr) {
        text->textID = Shown();
        text->Refresh();
    }
    if (auto* timers = SC::GetC<TimerManager>()) {
        // Dropping the earlier timer gives a new note its full time: one filled 2 s after another
        // stays until 4.5 s instead of vanishing at 2.5 s.
        timers->RemoveTimer(TimerType::NoStop, "NoteHide");
        timers->CreateDelayTimeOne(TimerType::NoStop, "NoteHide", VandrelNoteGUI::kNoteSeconds,
                                   eng::RunActionParam::From(&Hide));
    }
}

}  // namespace

void VandrelNoteGUI::Show(const std::string& messageId) {
    Shown() = messageId;
    if (auto* gui = SC::GetC<GUIManager>()) gui->ShowGUI("NoteGUI", GUICallback::From(&Fill));
}

const std::string& VandrelNoteGUI::LastShown() { return Shown(); }

// Over every screen, also those made after it.
void VandrelNoteGUI::OnEnable() {
    if (eng::Node* own = node()) own->SetAsLastSibling();
}
