/*
 * Loads node templates one at a time and hands out copies of them, reusing returned copies first.
 * A list of paths feeds LoadBaseNode, whose callback OnTemplate stores the template, serves the
 * requests queued for it and starts the next load. Request delivers at once when the template is
 * in; otherwise it queues an item in workCallback and keeps any extras in waitingDelivery_ under
 * that item's address. A timed copy comes back through a timer, DoDelayMeth and ThrowIntoPool.
 * GameElementManager supplies the list and the pool node, and adds a second pool kept purely as
 * child nodes of named folders.
 */
#include "framework/GameElementManager.h"

#include <algorithm>
#include <limits>

#include "engine/io/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "framework/ConfigManager.h"
#include "framework/PoolManager.h"
#include "framework/ResourceManager.h"
#include "framework/SC.h"
#include "framework/TimerManager.h"

namespace {
// ThrowIntoPool strips this ending so that a copy is filed under its template's name, the key
// GetOneInstance looks up.
constexpr std::string_view kCloneSuffix = "(Clone)";

// The size test must come first, as the subtraction would wrap around for a text shorter than the
// suffix.
bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

// The path is only used for the search. A new node goes under parent, so it can end up somewhere
// other than path.
eng::Node* FindOrCreateNode(const std::string& path, const std::string& name, eng::Node* parent) {
    if (eng::Node* found = eng::Scene::Find(path)) return found;
    return eng::Node::Create(name, parent);
}

// ---------------------------------------------------------------- ElementStore

ElementStore::ElementStore(std::string storeName, std::string failText)
    : storeName_(std::move(storeName)), failText_(std::move(failText)) {}

// workCallback and waitingDelivery_ are emptied together because the second is keyed by the
// addresses of items the first holds. The timer number and the running recoveries are left alone,
// so new timers do not take the names of those still running.
void ElementStore::ClearTables() {
    elementNameList.clear();
    elementBaseArray.clear();
    elementPoolArray.clear();
    workCallback.clear();
    waitingDelivery_.clear();
}

// Appends to elementNameList without emptying it. For an object only the member values count, not
// their keys: {"a": {"Path": "x"}, "b": {}} adds "x" and logs a warning for the second entry. One
// bad entry does not stop the rest.
eng::Json ElementStore::ReadList(const std::string& text, const std::string& listName) {
    std::string error;
    eng::Json list = eng::JsonValue::Parse(text, &error);
    if (!list || !(list->IsArray() || list->IsObject())) {
        eng::Log::Error(listName + " is not a JSON array or object of template entries" +
                        (error.empty() ? std::string() : ": " + error));
        return list;
    }
    std::vector<eng::Json> entries;
    if (list->IsArray()) entries = list->Items();
    else
        for (const auto& member : list->Members()) entries.push_back(member.second);
    for (const eng::Json& entry : entries) {
        eng::Json path = eng::JsonGet(entry, "Path");
        if (path && path->IsString()) elementNameList.push_back(path->AsString());
        else eng::Log::Warning(listName + ": an entry without a \"Path\" text is skipped: " + eng::JsonText(entry));
    }
    return list;
}

// In the editor the list is complete on return from ListEditorFolder, so loading starts here.
// Otherwise the list arrives later and onList has to start the loading itself, as OnConfigText
// does.
void ElementStore::StartLoading(const std::string& listName, const std::vector<std::string>& editorFolder,
                                eng::Callback<void(const std::string&)> onList) {
    if (ResourceManager::IsInWindowsEditor()) {
        ListEditorFolder(editorFolder);
        LoadBaseNode(0);
    } else if (auto* configs = SC::GetC<ConfigManager>()) {
        configs->AddLoadArray(listName, std::move(onList));
    } else {
        eng::Log::Error(storeName_ + ": no ConfigManager to load " + listName + " with");
    }
}

void ElementStore::ListEditorFolder(const std::vector<std::string>& folder) {
    std::string dataPath = eng::AppInfo::DataPath();
    std::vector<std::string> parts{dataPath};
    parts.insert(parts.end(), folder.begin(), folder.end());
    std::vector<std::string> files;
    if (auto* resources = SC::GetC<ResourceManager>()) resources->GetAllFiles(ResourceManager::JoinPath(parts), files);
    // The prefix goes through GetRightPath like each file path below, so both are compared in the
    // same form. Its trailing slash is removed along with it, leaving a path relative to the data
    // folder.
    std::string front = ResourceManager::GetRightPath(dataPath + "/");
    for (const std::string& file : files) {
        if (!EndsWith(file, ".prefab")) continue;
        std::string path = ResourceManager::GetRightPath(file);
        if (path.compare(0, front.size(), front) == 0) path.erase(0, front.size());
        elementNameList.push_back(path);
    }
}

// One step of the loading chain: OnTemplate calls it again with at + 1, and running past the end
// of the list is the normal finish. Only one template is being loaded at a time in a chain.
void ElementStore::LoadBaseNode(int at) {
    if (at < 0 || static_cast<std::size_t>(at) >= elementNameList.size()) return;  // all loaded
    auto* resources = SC::GetC<ResourceManager>();
    if (!resources) {
        eng::Log::Error(storeName_ + ": no ResourceManager to load templates with");
        return;
    }
    std::weak_ptr<void> life = Life();
    resources->LoadAssetBundle(elementNameList[at], TemplateAction::From([this, life, at](const eng::Template& tmpl) {
        if (life.expired()) return;
        OnTemplate(at, tmpl);
    }));
}

// The last line runs in each case, so an invalid template or a repeated name costs only its own
// entry and the chain goes on.
void ElementStore::OnTemplate(int at, const eng::Template& tmpl) {
    const std::string path = static_cast<std::size_t>(at) < elementNameList.size() ? elementNameList[at] : "";
    if (!tmpl.Valid()) {
        eng::Log::Warning(failText_ + path);
    } else if (elementBaseArray.count(tmpl.Name())) {
        // Names key the store: the first template of a name stays.
        eng::Log::Warning(storeName_ + ": a template named " + tmpl.Name() + " is loaded already; " + path +
                          " is not used");
    } else {
        const std::string name = tmpl.Name();
        // Stored before the waiting callbacks run, so a callback that requests the same name gets
        // a copy at once instead of queueing again.
        elementBaseArray.emplace(name, tmpl);
        auto waiting = workCallback.find(name);
        if (waiting != workCallback.end()) {
            // Taken out of the map before any callback runs, since a callback may queue new
            // requests and change workCallback.
            std::vector<std::shared_ptr<eng::CallbackItem>> items = std::move(waiting->second);
            workCallback.erase(waiting);
            for (const auto& item : items) {
                // A new copy each, with the template's own on/off state and
                // name; a request without a callback, or whose requester is
                // gone, gets none (nobody would hold it).
                auto delivery = waitingDelivery_.extract(item.get());
                // The extras were extracted before this test on purpose. They are keyed by the
                // item's address, and a skipped item is recycled too, so an entry left behind
                // could attach itself to a later request.
                if (!item->mCallback.Alive()) continue;
                eng::Node* copy = eng::Instantiate(tmpl);
                if (!copy) continue;
                if (delivery) {
                    const WaitingDelivery& d = delivery.mapped();
                    Deliver(copy, d.recoverTime, item->mCallback, d.deleyCallback, item->param, d.prepare);
                } else {
                    // A request without extras has no lifetime or placement to apply, so its
                    // callback is called directly with the arguments Deliver would pass.
                    item->mCallback(eng::ParamArray{eng::NodeRef(copy), item->param});
                }
            }
            if (auto* pool = SC::GetC<PoolManager>()) {
                // Items go back only after all callbacks have run; otherwise a callback's new
                // request could be given an item this loop has yet to serve. Init with empty
                // values drops the requester's callback and parameters first.
                for (const auto& item : items) {
                    item->Init({}, {});
                    pool->AddItem("CallbackItem", item);
                }
            }
        }
    }
    LoadBaseNode(at + 1);
}

void ElementStore::Request(const std::string& name, float recoverTime, eng::RunActionParam callback,
                           eng::RunAction deleyCallback, eng::ParamArray param, Prepare prepare) {
    // A loaded template is served before this call returns, from the returned copies or as a new
    // one. If no copy can be made, the callback does not run.
    if (elementBaseArray.count(name)) {
        if (eng::NodeRef copy = GetOneInstance(name))
            Deliver(copy.Get(), recoverTime, callback, deleyCallback, param, prepare);
        return;
    }
    auto* pool = SC::GetC<PoolManager>();
    auto item = pool ? pool->CreateClass<eng::CallbackItem>("CallbackItem") : std::make_shared<eng::CallbackItem>();
    // The waiting request keeps its lifetime and placement: the copy it
    // gets later is returned after recoverTime like an immediate one.
    if (recoverTime > 0 || deleyCallback || prepare)
        waitingDelivery_[item.get()] = WaitingDelivery{recoverTime, std::move(deleyCallback), std::move(prepare)};
    item->Init(std::move(callback), std::move(param));
    workCallback[name].push_back(std::move(item));
}

// The order matters: placement comes first so the requester sees the copy in place, and the
// lifetime starts after its callback. The deleyCallback is passed on only with a positive
// recoverTime, so without one it never runs.
void ElementStore::Deliver(eng::Node* copy, float recoverTime, const eng::RunActionParam& callback,
                           const eng::RunAction& deleyCallback, const eng::ParamArray& param,
                           const Prepare& prepare) {
    eng::NodeRef ref(copy);
    const std::string handedName = copy->Name();  // before the requester renames it
    if (prepare) prepare(copy);
    if (callback) callback(eng::ParamArray{ref, param});
    // The reference is tested again because the callback may have destroyed the copy.
    if (recoverTime > 0 && ref) StartRecovery(ref.Get(), handedName, recoverTime, deleyCallback);
}

void ElementStore::StartRecovery(eng::Node* copy, const std::string& name, float recoverTime,
                                 const eng::RunAction& deleyCallback) {
    auto* timers = SC::GetC<TimerManager>();
    if (!timers) {
        eng::Log::Warning(storeName_ + ": no TimerManager; " + copy->Name() + " is not returned after its lifetime");
        return;
    }
    // One flag shared by the pending list and the timer's arguments. If a copy with a 5 second
    // lifetime is returned after 2, EndRecoveries clears the flag, and the timer at 5 leaves the
    // node alone even if it has been handed out again by then.
    auto live = std::make_shared<bool>(true);
    pendingRecovery_.push_back({eng::NodeRef(copy), live});
    const std::int32_t number = index;
    // The running number starts again at 0 rather than overflow.
    index = index == std::numeric_limits<std::int32_t>::max() ? 0 : index + 1;
    // The argument order is a contract with DoDelayMeth, which reads name, node, deleyCallback and
    // flag from positions 0 to 3. The number makes the timer name distinct, as in
    // "GameElementManager0" and then "GameElementManager1".
    timers->CreateDelayTimeOneNormal(storeName_ + std::to_string(number), recoverTime,
                                     eng::RunActionParam::Bind(this, &ElementStore::DoDelayMeth),
                                     eng::ParamArray{name, eng::NodeRef(copy), deleyCallback, live});
}

void ElementStore::EndRecoveries(const eng::NodeRef& node) {
    std::erase_if(pendingRecovery_, [&node](const PendingRecovery& r) {
        // Only entries of other nodes that still exist are kept. Entries of destroyed nodes are
        // swept out on the way, whichever node is being returned.
        if (r.node && !(r.node == node)) return false;
        *r.live = false;  // this copy (or a destroyed one) is no longer out
        return true;
    });
}

void ElementStore::DoDelayMeth(const eng::ParamArray& args) {
    // The name the copy had when it was handed out keys its pool, even when
    // the requester has renamed it since.
    auto live = eng::ParamAt<std::shared_ptr<bool>>(args, 3);
    // Arguments without a flag count as still running, so the node is returned. ThrowIntoPool
    // ignores a node that has been destroyed meanwhile.
    if (!live || *live) ThrowIntoPool(eng::ParamAt<eng::NodeRef>(args, 1), eng::ParamAt<std::string>(args, 0));
    if (auto deleyCallback = eng::ParamAt<eng::RunAction>(args, 2)) deleyCallback();
}

eng::NodeRef ElementStore::GetOneInstance(const std::string& name) {
    auto pooled = elementPoolArray.find(name);
    if (pooled != elementPoolArray.end()) {
        auto& list = pooled->second;
        // Each candidate leaves the list before it is tested, so references to destroyed nodes are
        // dropped for good and the loop ends with a live copy or an empty list.
        while (!list.empty()) {
            eng::NodeRef copy = list.front();
            list.erase(list.begin());
            if (!copy) continue;  // destroyed while parked
            copy->SetActive(true);
            return copy;
        }
    }
    auto tmpl = elementBaseArray.find(name);
    if (tmpl == elementBaseArray.end()) {
        eng::Log::Warning(storeName_ + " has no template " + name);
        return nullptr;
    }
    eng::Node* copy = eng::Instantiate(tmpl->second);
    // A new copy takes over the template's own on/off state, so it is switched on here to match a
    // reused one.
    if (copy) copy->SetActive(true);
    return copy;
}

// The given name wins over the node's own as the key. "Box(Clone)" loses its last 7 characters and
// is filed as "Box", and the node is renamed to match; without the suffix the node keeps its name,
// even if the key differs.
void ElementStore::ThrowIntoPool(eng::NodeRef node, const std::string& name) {
    if (!node) return;
    std::string key = name.empty() ? node->Name() : name;
    if (EndsWith(key, kCloneSuffix)) {
        key.erase(key.size() - kCloneSuffix.size());
        node->SetName(key);
    }
    // Ends running lifetimes before the node is listed for reuse, so an old timer cannot take it
    // away from its next requester.
    EndRecoveries(node);
    node->SetActive(false);
    if (eng::Node* pool = PoolNode()) node->SetParent(pool);
    auto& list = elementPoolArray[key];
    // Returning the same node twice must not list it twice, or two requesters would be given one
    // copy.
    if (std::find(list.begin(), list.end(), node) == list.end()) list.push_back(node);
}

// ---------------------------------------------------------- GameElementManager

GameElementManager::GameElementManager() : ElementStore("GameElementManager", "GameElementManager load fail ") {}

// The tables are emptied before loading starts, as both ways of loading append to elementNameList
// and then load from entry 0.
void GameElementManager::Init() {
    ClearTables();
    PoolNode();
    StartLoading("Config\\GameElementPath", {"Sources", "Prefab", "GameElement"},
                 TextAction::Bind(this, &GameElementManager::OnConfigText));
}

void GameElementManager::OnConfigText(const std::string& text) {
    config = ReadList(text, "Config\\GameElementPath");
    LoadBaseNode(0);
}

// A pool node made here sits at the scene root, as no parent is passed. The stored reference lets
// later calls use it without searching by the Canvas path.
eng::Node* GameElementManager::PoolNode() {
    if (!GameElementPool) GameElementPool = FindOrCreateNode("Canvas/GameElementPool", "GameElementPool");
    return GameElementPool.Get();
}

void GameElementManager::CreateObjBase(const std::string& name, float recoverTime, eng::RunActionParam callback,
                                       eng::RunAction deleyCallback, eng::ParamArray param) {
    Request(name, recoverTime, std::move(callback), std::move(deleyCallback), std::move(param), nullptr);
}

void GameElementManager::CreateObj(const std::string& name, float time, eng::RunActionParam callback,
                                   eng::ParamArray param) {
    CreateObjBase(name, time, std::move(callback), {}, std::move(param));
}

// The -1 fails the recoverTime > 0 tests, so no timer is started and the copy stays out until
// someone returns it.
void GameElementManager::CreateObjNoRecover(const std::string& name, eng::RunActionParam callback,
                                            eng::ParamArray param) {
    CreateObjBase(name, -1, std::move(callback), {}, std::move(param));
}

// ------------------------------------------------------------- the folder pool

eng::Node* GameElementManager::FolderRoot(bool create) {
    // Under "Canvas"; in a scene without one, at the scene root.
    eng::Node* canvas = eng::Scene::Find("Canvas");
    // When a Canvas exists only its own child counts; a GameObjectPool at the scene root is then
    // not considered.
    eng::Node* root = canvas ? canvas->FindChild("GameObjectPool") : eng::Scene::Find("GameObjectPool");
    if (!root && create) root = eng::Node::Create("GameObjectPool", canvas);
    return root;
}

// With create false the scene is left unchanged and a missing root or folder gives null. The
// lookups use this, so asking for an unknown name leaves no empty folder behind.
eng::Node* GameElementManager::Folder(const std::string& name, bool create) {
    eng::Node* root = FolderRoot(create);
    if (!root) return nullptr;
    if (eng::Node* folder = root->FindChild(name)) return folder;
    return create ? eng::Node::Create(name, root) : nullptr;
}

// The folder's children are the whole record of this pool. It shares nothing with
// elementPoolArray, so GetOneInstance does not find nodes parked here, and a "(Clone)" ending is
// kept as part of the folder name.
void GameElementManager::ThrowObjectIntoPool(eng::NodeRef node, const std::string& name) {
    if (!node) return;
    eng::Node* folder = Folder(name.empty() ? node->Name() : name, true);
    node->SetParent(folder);
    node->SetActive(false);
}

// The node serves as key and as pattern: when its folder has nothing to offer, the node itself is
// copied. An empty name means the node's own name is looked up.
eng::NodeRef GameElementManager::GetObjectFromPool(eng::NodeRef node, const std::string& name) {
    if (!node) return nullptr;
    if (eng::NodeRef pooled = GetObjectFromPoolByName(name.empty() ? node->Name() : name)) return pooled;
    eng::Node* copy = eng::Instantiate(node.Get());
    if (copy) copy->SetActive(true);
    return copy;
}

eng::NodeRef GameElementManager::GetObjectFromPoolByNode(eng::NodeRef node, const std::string& name,
                                                         eng::RunActionParam callback, eng::ParamArray param) {
    eng::NodeRef got = GetObjectFromPool(node, name);
    // The callback acts as a first-time setup: it runs only when the node had to be renamed. A
    // node that already bears the name is returned without it.
    if (got && got->Name() != name) {
        got->SetName(name);
        if (callback) callback(eng::ParamArray{got, std::move(param)});
    }
    return got;
}

eng::NodeRef GameElementManager::GetObjectFromPoolByName(const std::string& name) {
    eng::Node* folder = Folder(name, false);
    if (!folder || folder->ChildCount() == 0) return nullptr;
    eng::Node* first = folder->GetChild(0);
    first->SetActive(true);
    return first;
}

// Tells whether GetObjectFromPoolByName would find a node, without switching one on or creating a
// folder.
bool GameElementManager::DoPoolHasOne(const std::string& name) {
    eng::Node* folder = Folder(name, false);
    return folder && folder->ChildCount() > 0;
}
