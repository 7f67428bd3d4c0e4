#pragma once
// The start screen: the current level and the player's gold, the start and
// settings buttons. Its creation hides the loading screen.
#include "screens/BaseGUI.h"

class Entity;
namespace eng {
class Text;
}

class VandrelStartGUI : public BaseGUI {
public:
    eng::Text* Level = nullptr;
    eng::Text* GoldText = nullptr;

    void Awake() override;

    void StartGame();
    void SettingGame();
    void ChangeLevel(Entity* entity);
    void GoldChange(Entity* entity);
};
