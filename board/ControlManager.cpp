#include "board/ControlManager.h"

#include "engine/ComponentRegistry.h"

ENG_REGISTER_COMPONENT(ControlManager)

void ControlManager::Update(float dt) {
    (void)dt;
    if (stop) return;
}
