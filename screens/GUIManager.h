#pragma once
// The screen manager. A screen is a template "Sources/Prefab/GUI/<full
// name>.prefab" copied once under "Canvas/GUIParent"; afterwards it is only
// switched on and off. Operations without "Base" in their name take a short
// name ("GameGUI") and put the game type in front of it ("VandrelGameGUI");
// those ending in "Base" take the full name.
//
// The first request of a screen loads it and calls back on a later frame;
// requests made while it loads wait and are called back when it exists;
// every later request calls back before it returns. A template that failed
// to load is logged once, and later requests answer nothing.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "framework/Singleton.h"

namespace eng {
class Template;
}  // namespace eng

using GUICallback = eng::Callback<void(eng::NodeRef)>;

class GUIManager : public Singleton<GUIManager>, public eng::Tracked {
public:
    std::map<std::string, eng::NodeRef> loadGUINode;
    std::map<std::string, bool> loadMarkDic;
    std::vector<std::string> history;
    std::vector<std::string> showGUIList;
    std::map<std::string, eng::NodeRef> CommonNodeArray;
    // The adaption scripts; one that is destroyed reads null and is dropped.
    std::vector<eng::TrackedPtr<eng::Component>> adaArray;
    float screenWidth = 720.0f;
    float screenHeight = 1280.0f;
    std::pair<float, float> mDesignSize{720.0f, 1280.0f};

    void Init() override;

    // The full name of a screen: the game type followed by its short name.
    static std::string FullName(const std::string& name);

    // ---- showing and hiding
    void ShowGUI(const std::string& name, GUICallback callback = nullptr);
    void ShowGUIBase(const std::string& name, GUICallback callback = nullptr);
    void AfterShowGUI(eng::Node* node, const std::string& name);
    void HideGUI(const std::string& name);
    void HideGUIBase(const std::string& name);
    void HideAllGUI();
    void HideNode(eng::Node* node);
    // Switches the loading screen off; it stays in the shown list.
    void StopLoadingGUI();
    void ShowLobbyGuideGUI(bool show, int guideIndex = 0);

    // ---- registration and lookup
    void AddGUI(const std::string& name, eng::Node* node);
    void AddGUIBase(const std::string& name, eng::Node* node);
    eng::NodeRef GetNode(const std::string& scriptName) const;
    eng::NodeRef GetNodeBase(const std::string& scriptName) const;
    eng::Component* GetCommonScript(const std::string& scriptName) const;
    eng::Component* GetCommonScriptBase(const std::string& scriptName) const;
    // GetCommonScript as the screen script's own class:
    // gui->GetScript<VandrelGameGUI>("GameGUI").
    template <class T>
    T* GetScript(const std::string& scriptName) const {
        return dynamic_cast<T*>(GetCommonScript(scriptName));
    }
    // The game screen's script.
    eng::Component* GameGUI() const;
    eng::NodeRef GetCommonNode(const std::string& name) const;
    eng::NodeRef GetCommonNodeBase(const std::string& name) const;
    // Forgets a loaded screen and destroys its node; it stays in the history.
    void Destroy(const std::string& name);
    void SetEffectPos(eng::Node* node, eng::Node* parent, eng::Vector3 pos);

    // ---- state
    bool IsGUIShow(const std::string& name, bool isBase = false) const;
    bool IsGUIHide(const std::string& name, bool isBase = false) const;
    // A node is registered under the name and is itself switched on.
    bool GUIIsShow(const std::string& name, bool isBase = false) const;
    static bool IsShow(const eng::Node* node);
    // The screen requested before the most recent one; "" while fewer than
    // two screens have been requested.
    std::string GetLastGUI() const;
    void ShowGUISiblingIndex() const;

    // ---- adaption
    void AddAdaScript(eng::Component* script);
    void RemoveAdaScript(eng::Component* script);
    // Records a new screen size and has every registered adaption script
    // apply it.
    void ResetAdaScript(float height, float width);
    // When the screen's size has changed since the adaption was last worked
    // out (a resized window), records the new size, runs every adaption
    // script again and re-fits the cameras. Called once a frame.
    void FollowScreenSize();

    // ---- carried without behaviour in this game
    void SetCloseButton() {}
    eng::Component* GetControl() { return nullptr; }
    void ShowImage() {}
    void ChangeButtonGroupSprite() {}
    void ChangeBtnState() {}
    void ShowMessage() {}
    void ShowCommonGUI() {}
    void SetNoCancelCallback() {}
    void ShowGameOverWinGUI() {}
    void ShowGameOverLoseGUI() {}
    void CommonExit() {}
    void Return() {}
    void ChangeGUIShow() {}
    bool IsDoingAnimation(eng::Node* node) const {
        (void)node;
        return false;
    }

private:
    void OnTemplate(const std::string& name, const std::string& path, const eng::Template& tmpl);
    void OnLoadFailed(const std::string& name, const std::string& path);
    // Requests waiting for a screen whose template is on the way.
    std::map<std::string, std::vector<GUICallback>> mWaiting;
};
