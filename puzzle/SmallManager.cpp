/*
 * Brings the puzzle part of the game up and places its shared interface nodes. Init prepares
 * UIParent before it registers the services, so the node exists by the time they start. ShowGM
 * only requests the panel; OnGMCreated receives it and places it under the canvas.
 */
#include "puzzle/SmallManager.h"

#include "board/AnimationManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "framework/ConfigManager.h"
#include "framework/GameElementManager.h"
#include "framework/SC.h"
#include "puzzle/Designer.h"
#include "puzzle/GameModeManager.h"
#include "puzzle/LevelManager.h"
#include "puzzle/MapManager.h"
#include "puzzle/MoveManager.h"
#include "puzzle/RevokeManager.h"
#include "puzzle/UIManager.h"
#include "screens/GuideManager.h"

void SmallManager::Init() {
    InitItem();
    SC::InitClass<GameModeManager>();
    SC::InitClass<MapManager>();
    SC::InitClass<LevelManager>();
    SC::InitClass<GuideManager>();
    SC::InitClass<MoveManager>();
    SC::InitClass<RevokeManager>();
    SC::InitClass<UIManager>();
    SC::InitClass<AnimationManager>();
}

void SmallManager::InitItem() {
    eng::Node* canvas = eng::Scene::Find("Canvas");
    eng::Node* parent = eng::Scene::Find("Canvas/UIParent");
    // A node made here is attached to the canvas just below; without a canvas it stays unattached,
    // but UIParent still refers to it.
    if (!parent) parent = eng::Node::Create("UIParent");
    if (canvas) parent->SetParent(canvas, true);
    // Set after SetParent, so the local scale ends at 1 whatever attaching did to it.
    parent->SetLocalScale({1, 1, 1});
    UIParent = parent->Ref();
}

void SmallManager::ShowGM() {
    auto* configs = SC::GetC<ConfigManager>();
    if (!configs) return;
    eng::Json gm = configs->GetV("GM", eng::JsonValue::Bool(false));
    // Designer mode alone is enough; otherwise a null or false "GM" value stops here.
    if (!Designer::On() && (!gm || !gm->AsBool())) return;
    auto* elements = SC::GetC<GameElementManager>();
    if (!elements) return;
    elements->CreateObjNoRecover("GMGUI", eng::RunActionParam::Bind(this, &SmallManager::OnGMCreated));
}

void SmallManager::OnGMCreated(const eng::ParamArray& param) {
    eng::NodeRef panel = eng::ParamAt<eng::NodeRef>(param, 0);
    if (!panel) return;
    panel->SetLocalPosition({0, 0, 0});
    if (eng::Node* canvas = eng::Scene::Find("Canvas")) panel->SetParent(canvas, true);
    panel->SetLocalScale({1, 1, 1});
}

