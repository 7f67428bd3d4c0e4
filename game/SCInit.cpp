// The start-up sequence: every service in its fixed order, the loading
// screen, then the configuration chain.
#include "ads/AdManager.h"
#include "ads/SDKManager.h"
#include "board/BoardCamera.h"
#include "framework/BindPropManager.h"
#include "framework/CHelper.h"
#include "framework/CParticleManager.h"
#include "framework/CameraManager.h"
#include "framework/ConfigManager.h"
#include "framework/DicHelper.h"
#include "framework/EntityManager.h"
#include "framework/GameAssetResolver.h"
#include "framework/GameElementManager.h"
#include "framework/GameTypeManager.h"
#include "framework/ImageManager.h"
#include "framework/PoolManager.h"
#include "framework/ResourceManager.h"
#include "ads/ADComponent.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "framework/SceneManager.h"
#include "framework/TimerManager.h"
#include "game/StartUp.h"
#include "puzzle/SmallManager.h"
#include "screens/GUIManager.h"
#include "screens/LanguageManager.h"
#include "screens/MessageManager.h"
#include "screens/SaveNote.h"
#include "screens/VandrelNoteGUI.h"
#include "screens/SoundManager.h"

void SC::Init(::GameManager* gameManager) {
    GameManager = gameManager;

    InitClass<ResourceManager>();
    InitClass<DicHelper>();
    InitClass<CHelper>();
    InitClass<TimerManager>();
    InitClass<ImageManager>();
    InitClass<ConfigManager>();
    StartUp::Install(*GetC<ConfigManager>());
    InitClass<SDKManager>();
    InitClass<LanguageManager>();
    InitClass<MessageManager>();
    InitClass<GUIManager>();
    InitClass<BindPropManager>();
    InitClass<EntityManager>();
    RoleData::sSaveWritten = &screens::SaveWritten;
    // The board is framed again whenever the layout follows the screen.
    GUIManager::sScreenFollowed = &BoardCamera::Frame;
    // A rewarded ad closed before its end: the player learns why nothing was paid.
    ADComponent::sClosedEarly = [] { VandrelNoteGUI::Show("NoteAdNotFinished"); };
    InitClass<RoleData>();
    InitClass<AdManager>();
    InitClass<GameElementManager>();
    InitClass<SceneManager>();
    InitClass<SoundManager>();
    InitClass<GameTypeManager>();
    InitClass<CameraManager>();
    InitClass<PoolManager>();
    InitClass<SmallManager>();  // registers the eight game services
    InitClass<CParticleManager>();

    // Templates' sprites, fonts and clips come through the game's loaders.
    GameAssetResolver::Instance().Install();

    // The loading screen by its full name; nothing waits for it.
    GetC<GUIManager>()->ShowGUIBase("LoadingGUI", GUICallback::From([](eng::NodeRef) {}));
    GetC<ConfigManager>()->LoadConfig();
}
