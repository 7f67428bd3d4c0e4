#pragma once
// A short note to the player ("the reward needs the whole ad", "progress
// could not be saved"): a small panel low on the screen with one message,
// shown over every screen for kNoteSeconds and then hidden. It takes no
// touches. A note asked for while one shows replaces it and starts its time
// again. Screen "NoteGUI"; its text is "Panel/Text".
#include <string>

#include "screens/BaseGUI.h"

class VandrelNoteGUI : public BaseGUI {
public:
    static constexpr float kNoteSeconds = 2.5f;

    // Shows the message `messageId` (of the current language's table).
    static void Show(const std::string& messageId);
    // The message ID shown last (empty before the first note).
    static const std::string& LastShown();

    void OnEnable() override;
};
