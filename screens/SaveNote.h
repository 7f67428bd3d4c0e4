#pragma once
// A save that cannot be written is told to the player once a run, with a
// note (VandrelNoteGUI), as soon as the screens are up; the game plays on,
// and every later stored write tries the file again.
namespace screens {

// A stored write failed (true) or went through (false).
void SaveWritten(bool ok);
// Whether the note has been shown in this run; Reset forgets it (tests).
bool SaveNoteShown();
void ResetSaveNote();

}  // namespace screens
