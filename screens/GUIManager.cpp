/*
 * Loads screens on demand, shows and hides them, and passes window size changes to the adaption
 * scripts. ShowGUIBase starts a load and queues callbacks in mWaiting; OnTemplate creates the
 * screen under GUIParent, shows it and runs them. Under one full name, loadMarkDic records that a
 * screen was requested or registered, loadGUINode holds its node and showGUIList tells whether it
 * counts as shown. Methods ending in Base take that full name, while their counterparts add the
 * game type first. Init must run before screens are shown, because it clears these tables and sets
 * up the parent.
 */
#include "screens/GUIManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/render/Screen.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "framework/GameTypeManager.h"
#include "framework/ResourceManager.h"
#include "framework/SC.h"
#include "screens/AdaptionCamera.h"
#include "screens/AdaptionScript.h"
#include "screens/GUIString.h"

namespace {
constexpr int kUILayer = 5;

void Remove(std::vector<std::string>& list, const std::string& name) {
    list.erase(std::remove(list.begin(), list.end(), name), list.end());
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

// Starts from empty tables, so calling it again also forgets earlier screens, waiting callbacks
// and adaption scripts.
void GUIManager::Init() {
    loadGUINode.clear();
    loadMarkDic.clear();
    history.clear();
    showGUIList.clear();
    CommonNodeArray.clear();
    adaArray.clear();
    mWaiting.clear();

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
        // The adaption scripts measure against this size; without a scaler it keeps its previous
        // value.
        if (auto* scaler = canvas->GetComponent<eng::CanvasScaler>())
            mDesignSize = {scaler->referenceResolution.x, scaler->referenceResolution.y};
    }
    screenWidth = static_cast<float>(eng::Screen::width);
    screenHeight = static_cast<float>(eng::Screen::height);
    // The window can be resized while the game runs: follow it every frame.
    // (The hook finds the service anew each time, so it outlives a restart
    // of the registry in tests.)
    static bool following = false;
    // The flag is static, so a second Init does not add a second hook.
    if (!following) {
        following = true;
        eng::Engine::AddFrameHook(eng::FramePhase::BeforeScripts, [](float) {
            if (auto* gui = SC::GetC<GUIManager>()) gui->FollowScreenSize();
        });
    }
}

// With NowGameType "A", "ShopGUI" becomes "AShopGUI"; without the service the name stays bare. The
// same short name therefore means another screen once the game type changes.
std::string GUIManager::FullName(const std::string& name) {
    auto* gameType = SC::GetC<GameTypeManager>();
    return (gameType ? gameType->NowGameType : std::string()) + name;
}

// ---- showing and hiding

void GUIManager::ShowGUI(const std::string& name, GUICallback callback) {
    ShowGUIBase(FullName(name), std::move(callback));
}

void GUIManager::ShowGUIBase(const std::string& name, GUICallback callback) {
    // Moving the name to the end keeps it in the history once, with the latest request last.
    Remove(history, name);
    history.push_back(name);

    if (!loadMarkDic[name]) {
        loadMarkDic[name] = true;
        // Queued before the load starts, so the callback is in place however soon the template
        // arrives.
        mWaiting[name].push_back(std::move(callback));
        std::string path = "Sources/" + GUIString::PrefabGUI + "/" + name + ".prefab";
        auto* resources = SC::GetC<ResourceManager>();
        if (!resources) return;
        // The handlers hold a plain pointer to the manager, so they check this token before
        // touching it.
        std::weak_ptr<void> life = Life();
        resources->LoadAssetBundle(
            path, TemplateAction::From([this, life, name, path](const eng::Template& tmpl) {
                if (!life.expired()) OnTemplate(name, path, tmpl);
            }),
            eng::RunAction::From([this, life, name, path] {
                if (!life.expired()) OnLoadFailed(name, path);
            }));
        return;
    }

    auto waiting = mWaiting.find(name);
    if (waiting != mWaiting.end()) {  // still loading: called back when it arrives
        waiting->second.push_back(std::move(callback));
        return;
    }
    auto found = loadGUINode.find(name);
    if (found == loadGUINode.end() || !found->second) return;
    eng::NodeRef node = found->second;
    AfterShowGUI(node.Get(), name);
    if (callback) callback(node);
}

void GUIManager::OnTemplate(const std::string& name, const std::string& path, const eng::Template& tmpl) {
    // Taken out of the table before any callback runs: a callback that shows the same screen again
    // then takes the loaded path and does not grow the list being walked.
    auto waiting = std::move(mWaiting[name]);
    mWaiting.erase(name);
    if (!tmpl) {
        eng::Log::Error("GUILoadAssetBundleError " + path);
        return;
    }
    // Destroyed meanwhile: the screen is not wanted any more.
    if (!loadMarkDic[name]) return;
    eng::NodeRef parent = GetCommonNodeBase("GUIParent");
    eng::Node* instance = eng::Instantiate(tmpl, parent.Get());
    if (!instance) {
        eng::Log::Error("GUILoadAssetBundleError " + path);
        return;
    }
    eng::NodeRef ref = instance->Ref();
    // Recorded before the callbacks run, so they can already look the screen up by name.
    loadGUINode[name] = ref;
    instance->SetName(name);
    instance->SetLocalPosition({0, 0, 0});
    AfterShowGUI(instance, name);
    for (const GUICallback& callback : waiting) {
        // An earlier callback may have destroyed the screen; the remaining ones are then skipped.
        if (!ref) break;
        if (callback) callback(ref);
    }
}

void GUIManager::OnLoadFailed(const std::string& name, const std::string& path) {
    (void)path;  // the asset loader has logged it
    mWaiting.erase(name);
}

// The last step for both a new and an already loaded screen: the name is listed once, however
// often the screen is shown, and the scale returns to 1.
void GUIManager::AfterShowGUI(eng::Node* node, const std::string& name) {
    if (!node) return;
    if (!Contains(showGUIList, name)) showGUIList.push_back(name);
    node->SetLocalScale({1, 1, 1});
    node->SetActive(true);
}

void GUIManager::HideGUI(const std::string& name) { HideGUIBase(FullName(name)); }

// Only deactivates the screen: its node stays in loadGUINode for the next show. A name without a
// live node is ignored, so this does not cancel a load.
void GUIManager::HideGUIBase(const std::string& name) {
    auto node = loadGUINode.find(name);
    if (node == loadGUINode.end() || !node->second) return;
    Remove(showGUIList, name);
    node->second->SetActive(false);
}

void GUIManager::HideAllGUI() {
    // The names are copied first so that the table may change while screens are being hidden.
    std::vector<std::string> names;
    for (const auto& [name, node] : loadGUINode) names.push_back(name);
    for (const auto& name : names) HideGUIBase(name);
}

void GUIManager::HideNode(eng::Node* node) {
    if (node) node->SetActive(false);
}

void GUIManager::StopLoadingGUI() {
    eng::NodeRef node = GetNodeBase(GUIString::LoadingGUI);
    if (node) node->SetActive(false);
}

void GUIManager::ShowLobbyGuideGUI(bool show, int guideIndex) {
    (void)guideIndex;
    if (!show) HideGUIBase("LobbyGuideGUI");
}

// ---- registration and lookup

void GUIManager::AddGUI(const std::string& name, eng::Node* node) { AddGUIBase(FullName(name), node); }

// Marks a ready-made node as loaded, so a later show uses it instead of loading a template. It
// neither activates the node nor lists it as shown.
void GUIManager::AddGUIBase(const std::string& name, eng::Node* node) {
    loadMarkDic[name] = true;
    loadGUINode[name] = eng::NodeRef(node);
    // A screen registered while its template was on the way is the screen
    // its waiting requests wanted.
    auto waiting = mWaiting.find(name);
    if (waiting == mWaiting.end() || !node) return;
    // Moved out and erased before the calls, so a callback may request the same screen without
    // disturbing this loop.
    auto callbacks = std::move(waiting->second);
    mWaiting.erase(waiting);
    eng::NodeRef ref(node);
    for (const GUICallback& callback : callbacks)
        if (callback && ref) callback(ref);
}

eng::NodeRef GUIManager::GetNode(const std::string& scriptName) const { return GetNodeBase(FullName(scriptName)); }

eng::NodeRef GUIManager::GetNodeBase(const std::string& scriptName) const {
    auto it = loadGUINode.find(scriptName);
    return it == loadGUINode.end() ? eng::NodeRef() : it->second;
}

eng::Component* GUIManager::GetCommonScript(const std::string& scriptName) const {
    return GetCommonScriptBase(FullName(scriptName));
}

eng::Component* GUIManager::GetCommonScriptBase(const std::string& scriptName) const {
    eng::NodeRef node = GetNodeBase(scriptName);
    // The full name serves twice, as the key of the node and as the component's name on it, so the
    // two must match.
    return node ? node->GetComponent(scriptName) : nullptr;
}

eng::Component* GUIManager::GameGUI() const { return GetCommonScript(GUIString::GameGUI); }

eng::NodeRef GUIManager::GetCommonNode(const std::string& name) const { return GetCommonNodeBase(FullName(name)); }

eng::NodeRef GUIManager::GetCommonNodeBase(const std::string& name) const {
    auto it = CommonNodeArray.find(name);
    return it == CommonNodeArray.end() ? eng::NodeRef() : it->second;
}

void GUIManager::Destroy(const std::string& name) {
    eng::NodeRef node = GetNode(name);
    if (!node) return;
    std::string full = FullName(name);
    // Without the mark the next request loads the template afresh. The history keeps the name.
    loadMarkDic.erase(full);
    loadGUINode.erase(full);
    // A screen that is gone is no longer shown.
    Remove(showGUIList, full);
    eng::Scene::Destroy(node.Get());
}

void GUIManager::SetEffectPos(eng::Node* node, eng::Node* parent, eng::Vector3 pos) {
    if (!node) return;
    // The parent changes first, so the position set afterwards holds under the new parent.
    node->SetParent(parent);
    node->SetPosition(pos);
}

// ---- state

bool GUIManager::IsGUIShow(const std::string& name, bool isBase) const {
    return Contains(showGUIList, isBase ? name : FullName(name));
}

bool GUIManager::IsGUIHide(const std::string& name, bool isBase) const { return !IsGUIShow(name, isBase); }

// Asks the node itself, whereas IsGUIShow reads the recorded list. The two can differ when a node
// is deactivated directly, as StopLoadingGUI does.
bool GUIManager::GUIIsShow(const std::string& name, bool isBase) const {
    eng::NodeRef node = GetNodeBase(isBase ? name : FullName(name));
    return node && node->ActiveSelf();
}

bool GUIManager::IsShow(const eng::Node* node) {
    if (!node) return false;
    // Judges by position alone: x and y must be exactly 0, while z and the active state do not
    // count.
    eng::Vector3 p = node->Position();
    return p.x == 0.0f && p.y == 0.0f;
}

std::string GUIManager::GetLastGUI() const {
    // After showing A, B and A again the history is B, A, so this gives B. Hiding a screen does
    // not change the answer.
    return history.size() < 2 ? std::string() : history[history.size() - 2];
}

void GUIManager::ShowGUISiblingIndex() const {
    eng::Node* parent = eng::Scene::Find("GUIParent");
    if (!parent) return;
    for (eng::Node* child : parent->Children())
        eng::Log::Info(child->Name() + " - " + std::to_string(child->GetSiblingIndex()));
}

// ---- adaption

void GUIManager::AddAdaScript(eng::Component* script) {
    // Null matches no live script, so this call only clears out entries that are gone.
    RemoveAdaScript(nullptr);
    // A script is listed once, so each size change resets it once.
    if (script && std::find(adaArray.begin(), adaArray.end(), script) == adaArray.end()) adaArray.push_back(script);
}

// Also drops every script that is gone.
void GUIManager::RemoveAdaScript(eng::Component* script) {
    std::erase_if(adaArray, [script](const eng::TrackedPtr<eng::Component>& entry) {
        return !entry || entry.Get() == script;
    });
}

void GUIManager::FollowScreenSize() {
    const int width = eng::Screen::width, height = eng::Screen::height;
    // A size that is not positive is ignored and the last recorded one stays in force.
    if (width <= 0 || height <= 0) return;
    if (static_cast<int>(screenWidth) == width && static_cast<int>(screenHeight) == height) return;
    // Height comes first in this call, width second.
    ResetAdaScript(static_cast<float>(height), static_cast<float>(width));
    for (auto* camera : eng::Scene::FindComponents<AdaptionCamera>()) camera->Apply();
}

void GUIManager::ResetAdaScript(float height, float width) {
    // Both sizes are stored before the loop because the scripts' Reset reads them back through the
    // manager.
    screenHeight = static_cast<float>(static_cast<int>(height));
    screenWidth = static_cast<float>(static_cast<int>(width));
    // Works on a copy, since a Reset may add or remove scripts; an entry whose script has gone
    // gives null and is skipped.
    const auto scripts = adaArray;
    for (const auto& script : scripts)
        if (auto* adaption = dynamic_cast<AdaptionScript*>(script.Get())) adaption->Reset();
}
