#include "screens/SaveNote.h"

#include "framework/ConfigManager.h"
#include "framework/SC.h"
#include "screens/VandrelNoteGUI.h"

namespace screens {

namespace {
bool& Noted() {
    static bool noted = false;
    return noted;
}
}  // namespace

void SaveWritten(bool ok) {
    if (ok || Noted()) return;
    // Before start-up is through there is no screen to show it on; the next
    // failed write after it tells it.
    auto* configs = SC::GetC<ConfigManager>();
    if (!configs || !configs->IsStart) return;
    Noted() = true;
    VandrelNoteGUI::Show("NoteSaveFailed");
}

bool SaveNoteShown() { return Noted(); }
void ResetSaveNote() { Noted() = false; }

}  // namespace screens
