#pragma once
// Registers the eight game services at start-up, keeps the cipher key of the
// ".aka" files and the save file, and owns "Canvas/UIParent", the parent of
// floating interface nodes. The solution recorder and the developer panel
// arrive with their own feature.
#include <string>

#include "engine/Callback.h"
#include "engine/Node.h"
#include "framework/Singleton.h"

class SmallManager : public Singleton<SmallManager>, public eng::Tracked {
public:
    // The key text of the ".aka" cipher, a build setting (32 characters).
    static inline const std::string sStrKey = VANDREL_AES_KEY_TEXT;

    eng::NodeRef UIParent;
    std::string StepText;
    std::int32_t StepIndex = 0;

    // InitItem, then the game services in their fixed order.
    void Init() override;
    // Finds "Canvas/UIParent" or makes it under "Canvas".
    void InitItem();
    // Creates the developer panel "GMGUI" when the configuration's "GM" is true.
    void ShowGM();
    // Records (or, for an undo, unrecords) a step of the solution being
    // recorded (the recorder fills it; it records nothing yet).
    void WriteOneStep(std::int32_t col, std::int32_t row, std::int32_t tCol, std::int32_t tRow,
                      bool revoke = false);

private:
    void OnGMCreated(const eng::ParamArray& param);
};
