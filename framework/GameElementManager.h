#pragma once
// The template store and copy pool of game elements (board pieces, markers,
// effects): loads every template named in "Config\GameElementPath", one after
// the other, hands out copies by template name (returned copies first), can
// take a copy back after a lifetime, and queues requests that arrive before
// their template has loaded.
//
// Creation callbacks are RunActionParam callbacks receiving two arguments:
// the copy (eng::NodeRef), then the requester's argument array
// (eng::ParamArray):
//     eng::NodeRef copy = eng::ParamAt<eng::NodeRef>(args, 0);
//     eng::ParamArray param = eng::ParamAt<eng::ParamArray>(args, 1);
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Json.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "framework/Singleton.h"

// The tables and the loading, copying and returning shared by the two
// template stores (GameElementManager and CParticleManager).
class ElementStore : public eng::Tracked {
public:
    // Project paths of the templates to load, in load order.
    std::vector<std::string> elementNameList;
    // Loaded templates by their root node's name.
    std::map<std::string, eng::Template> elementBaseArray;
    // Returned copies, switched off, oldest first, each at most once.
    std::map<std::string, std::vector<eng::NodeRef>> elementPoolArray;
    // Requests waiting for a template that has not loaded yet, in request order.
    std::map<std::string, std::vector<std::shared_ptr<eng::CallbackItem>>> workCallback;
    // Running number of the recovery timers' names.
    std::int32_t index = 0;

    // Loads entry `index` of elementNameList, then the next when it is in.
    void LoadBaseNode(int index);
    // Entry `index` has arrived (an invalid template when its archive holds
    // none): stores it, answers the requests waiting for it in request
    // order, then loads the next entry.
    void OnTemplate(int index, const eng::Template& tmpl);
    // The oldest returned copy of `name`, taken out of its list and switched
    // on; else a new switched-on copy of the template; none when neither.
    eng::NodeRef GetOneInstance(const std::string& name);
    // Switches the node off, parks it under the pool node and lists it under
    // `name` (or its own name), a trailing "(Clone)" taken off both.
    void ThrowIntoPool(eng::NodeRef node, const std::string& name = "");
    // The recovery step of a timed copy: arguments (name, node,
    // deleyCallback, and the handout's token). A copy that has been returned
    // since it was handed out with this lifetime is left alone (it may be in
    // another requester's hands by now); deleyCallback runs all the same.
    void DoDelayMeth(const eng::ParamArray& args);

protected:
    // storeName names the recovery timers ("GameElementManager" + number);
    // failText starts the log line of a template missing from its archive.
    ElementStore(std::string storeName, std::string failText);

    // Parent of returned copies (found again if it has been destroyed).
    virtual eng::Node* PoolNode() = 0;
    // Called on each copy handed to a requester, before its callback.
    using Prepare = std::function<void(eng::Node*)>;

    // Fills elementNameList from a list file's text and returns the parsed
    // file (none when it is not JSON).
    eng::Json ReadList(const std::string& text, const std::string& listName);
    // Outside the editor registers the list file with the configuration
    // chain (onList gets its text); inside it lists the template folder
    // below the application data folder and starts loading.
    void StartLoading(const std::string& listName, const std::vector<std::string>& editorFolder,
                      eng::Callback<void(const std::string&)> onList);
    // Fills elementNameList from the editor's template folder below the
    // application data folder ({"Sources", "Prefab", "GameElement"}).
    void ListEditorFolder(const std::vector<std::string>& folder);
    // The request of CreateObjBase.
    void Request(const std::string& name, float recoverTime, eng::RunActionParam callback,
                 eng::RunAction deleyCallback, eng::ParamArray param, Prepare prepare);
    // Empties the tables.
    void ClearTables();

private:
    void Deliver(eng::Node* copy, float recoverTime, const eng::RunActionParam& callback,
                 const eng::RunAction& deleyCallback, const eng::ParamArray& param, const Prepare& prepare);
    void StartRecovery(eng::Node* copy, const std::string& name, float recoverTime,
                       const eng::RunAction& deleyCallback);

    // Lifetimes running for copies in requesters' hands; a copy's entries
    // end (their token turns false) when it comes back to the pool.
    struct PendingRecovery {
        eng::NodeRef node;
        std::shared_ptr<bool> live;
    };
    void EndRecoveries(const eng::NodeRef& node);

    // What a waiting request keeps beside its CallbackItem: its lifetime,
    // its recovery callback and its placement, applied to the copy it gets.
    struct WaitingDelivery {
        float recoverTime = -1;
        eng::RunAction deleyCallback;
        Prepare prepare;
    };

    std::string storeName_;
    std::string failText_;
    std::vector<PendingRecovery> pendingRecovery_;
    std::map<const eng::CallbackItem*, WaitingDelivery> waitingDelivery_;
};

// Finds the node at `path`, or makes a node named `name` (under `parent`,
// or at the scene root) when the scene has none.
eng::Node* FindOrCreateNode(const std::string& path, const std::string& name, eng::Node* parent = nullptr);

class GameElementManager : public Singleton<GameElementManager>, public ElementStore {
public:
    // Parent of returned copies: "Canvas/GameElementPool", or a new node
    // "GameElementPool" when the scene has none.
    eng::NodeRef GameElementPool;

    GameElementManager();
    void Init() override;

    // Copies template `name` (reusing returned copies first). With a loaded
    // template the callback runs before this returns; otherwise the request
    // waits for the template. recoverTime > 0 returns the copy to the pool
    // after that many seconds of the Normal timer group, then runs
    // deleyCallback.
    void CreateObjBase(const std::string& name, float recoverTime = -1, eng::RunActionParam callback = {},
                       eng::RunAction deleyCallback = {}, eng::ParamArray param = {});
    void CreateObj(const std::string& name, float time, eng::RunActionParam callback, eng::ParamArray param = {});
    void CreateObjNoRecover(const std::string& name, eng::RunActionParam callback, eng::ParamArray param = {});

    // The folder pool below "Canvas/GameObjectPool": one child folder per name.
    void ThrowObjectIntoPool(eng::NodeRef node, const std::string& name = "");
    eng::NodeRef GetObjectFromPool(eng::NodeRef node, const std::string& name = "");
    eng::NodeRef GetObjectFromPoolByNode(eng::NodeRef node, const std::string& name, eng::RunActionParam callback,
                                         eng::ParamArray param = {});
    eng::NodeRef GetObjectFromPoolByName(const std::string& name);
    bool DoPoolHasOne(const std::string& name);

    // Kept for the effect interface; they do nothing.
    void LoadParticleBaseNode() {}
    void DelayHidePlayEffect() {}
    bool HasEffectInPool() { return false; }

    // The text of "Config\GameElementPath" from the configuration chain.
    void OnConfigText(const std::string& text);

protected:
    eng::Node* PoolNode() override;

private:
    eng::Node* FolderRoot(bool create);
    eng::Node* Folder(const std::string& name, bool create);
};
