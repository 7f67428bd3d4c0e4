#pragma once
// The loading screen, shown from the first frame until the start screen
// exists. When the configuration chain stops (a file that cannot be read or
// deciphered) it says so instead of waiting for ever.
#include "screens/BaseGUI.h"

class LoadingGUI : public BaseGUI {
public:
    void Awake() override;
    void OnDestroy() override;

    // The configuration chain has stopped: shows the failure message.
    void ShowChainStopped();
};
