#pragma once
// The screen manager. At start-up it makes sure "Canvas" has its "GUIParent"
// child and records the screen and design sizes. Loading screens from their
// archives arrives with the screens; until then a request is recorded (the
// history, the marks, the shown list) and its callback runs at once, without
// a node.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Callback.h"
#include "engine/Node.h"
#include "framework/Singleton.h"

using GUICallback = eng::Callback<void(eng::NodeRef)>;

class GUIManager : public Singleton<GUIManager> {
public:
    std::map<std::string, eng::NodeRef> loadGUINode;
    std::map<std::string, bool> loadMarkDic;
    std::vector<std::string> history;
    std::vector<std::string> showGUIList;
    std::map<std::string, eng::NodeRef> CommonNodeArray;
    float screenWidth = 720.0f;
    float screenHeight = 1280.0f;
    std::pair<float, float> mDesignSize{720.0f, 1280.0f};

    void Init() override;

    // The full name of a screen: the game type followed by its short name.
    static std::string FullName(const std::string& name);
    void ShowGUI(const std::string& name, GUICallback callback = nullptr);
    void ShowGUIBase(const std::string& name, GUICallback callback = nullptr);
    void HideGUI(const std::string& name);
    void HideGUIBase(const std::string& name);
    bool IsGUIShow(const std::string& name, bool isBase = false) const;
    eng::NodeRef GetCommonNodeBase(const std::string& name) const;
};
