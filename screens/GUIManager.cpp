#include "screens/GUIManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "framework/GameTypeManager.h"
#include "framework/SC.h"

namespace {
constexpr int kUILayer = 5;

void Remove(std::vector<std::string>& list, const std::string& name) {
    list.erase(std::remove(list.begin(), list.end(), name), list.end());
}
}  // namespace

void GUIManager::Init() {
    loadGUINode.clear();
    loadMarkDic.clear();
    history.clear();
    showGUIList.clear();
    CommonNodeArray.clear();

    eng::Node* canvas = eng::Scene::Find("Canvas");
    if (!canvas) {
        eng::Log::Error("GUIManager: the scene has no \"Canvas\"");
    } else {
        eng::Node* parent = canvas->FindChild("GUIParent");
        if (!parent) {
            parent = eng::Node::Create("GUIParent", canvas);
            parent->SetLayer(kUILayer);
            parent->SetLocalPosition({0, 0, 0});
            parent->SetLocalScale({1, 1, 1});
        }
        CommonNodeArray["GUIParent"] = parent->Ref();
        if (auto* scaler = canvas->GetComponent<eng::CanvasScaler>())
            mDesignSize = {scaler->referenceResolution.x, scaler->referenceResolution.y};
    }
    screenWidth = static_cast<float>(eng::Screen::width);
    screenHeight = static_cast<float>(eng::Screen::height);
}

std::string GUIManager::FullName(const std::string& name) {
    auto* gameType = SC::GetC<GameTypeManager>();
    return (gameType ? gameType->NowGameType : std::string()) + name;
}

void GUIManager::ShowGUI(const std::string& name, GUICallback callback) {
    ShowGUIBase(FullName(name), std::move(callback));
}

void GUIManager::ShowGUIBase(const std::string& name, GUICallback callback) {
    Remove(history, name);
    history.push_back(name);
    loadMarkDic[name] = true;
    if (std::find(showGUIList.begin(), showGUIList.end(), name) == showGUIList.end()) showGUIList.push_back(name);
    auto node = loadGUINode.find(name);
    if (callback) callback(node == loadGUINode.end() ? eng::NodeRef() : node->second);
}

void GUIManager::HideGUI(const std::string& name) { HideGUIBase(FullName(name)); }

void GUIManager::HideGUIBase(const std::string& name) {
    auto node = loadGUINode.find(name);
    if (node == loadGUINode.end() || !node->second) return;
    Remove(showGUIList, name);
    node->second->SetActive(false);
}

bool GUIManager::IsGUIShow(const std::string& name, bool isBase) const {
    std::string full = isBase ? name : FullName(name);
    return std::find(showGUIList.begin(), showGUIList.end(), full) != showGUIList.end();
}

eng::NodeRef GUIManager::GetCommonNodeBase(const std::string& name) const {
    auto it = CommonNodeArray.find(name);
    return it == CommonNodeArray.end() ? eng::NodeRef() : it->second;
}
