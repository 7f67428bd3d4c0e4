#pragma once
// Registers the eight game services at start-up, keeps the cipher key of the
// ".aka" files and the save file, owns "Canvas/UIParent", the parent of
// floating interface nodes, and runs the solution recorder: while the
// temporary "WriteTip" is true every move adds a step line and every undo
// takes its line back; at the win the lines go at the top of the level's
// text file in place of the old ones.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/scene/Node.h"
#include "framework/Singleton.h"

class SmallManager : public Singleton<SmallManager>, public eng::Tracked {
public:
    // The key text of the ".aka" cipher, a build setting (32 characters).
    static inline const std::string sStrKey = VANDREL_AES_KEY_TEXT;

    eng::NodeRef UIParent;
    // The step lines recorded so far, each ending in CR LF.
    std::string StepText;
    // Number of the last recorded step; 0 when none.
    std::int32_t StepIndex = 0;

    // InitItem, then the game services in their fixed order.
    void Init() override;
    // Finds "Canvas/UIParent" or makes it under "Canvas".
    void InitItem();
    // Creates the developer panel "GMGUI" when the configuration's "GM" is
    // true, or when running as a level designer.
    void ShowGM();

    // --- the recorder (SmallManagerRecorder.cpp) ------------------------------
    // Recording on, from an empty recording.
    void StartWrite();
    // Recording off; the recorded lines stay.
    void StopWrite();
    // A finished move (revoke: the reverse move of an undo) while recording.
    void WriteOneStep(std::int32_t col, std::int32_t row, std::int32_t tCol, std::int32_t tRow,
                      bool revoke = false);
    // The level is won: the recorded lines, then the level text without its
    // old step lines, into the level's file; recording off.
    void EndWrite();
    // The text of level index `level` without its step lines (every line
    // beginning with "Step"), other lines kept as they are; none when the
    // level has no text. With `write`, the result replaces the level's file
    // where level files are editable (the desktop editor, or the designer's
    // folder).
    std::optional<std::string> ClearTipStep(std::int32_t level, bool write = true);

    // "Step<n>-col-row-tCol-tRow" and CR LF.
    static std::string StepLine(std::int32_t index, std::int32_t col, std::int32_t row, std::int32_t tCol,
                                std::int32_t tRow);
    // The text without the lines that begin with "Step".
    static std::string WithoutStepLines(const std::string& text);
    // Whether recordings are written into level files: inside the desktop
    // editor, or running as a level designer.
    static bool CanWriteLevels();
    // Replaces the file of level index `level` through a temporary file and
    // a rename, so it is never left half written. False (and an error line,
    // in the log and the panel's log) when it could not be written.
    static bool WriteLevelFile(std::int32_t level, const std::string& text);
    bool IsWriting() const;

private:
    void OnGMCreated(const eng::ParamArray& param);
};
