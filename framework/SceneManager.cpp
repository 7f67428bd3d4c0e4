/*
 * Creates copies through GameElementManager and hangs them under one scene node. CreateGameObject
 * sends the request and OnCreated finishes the copy when it arrives; SetSceneParent places nodes
 * that already exist. They all get the parent from SceneNode.
 */
#include "framework/SceneManager.h"

#include "engine/core/Log.h"
#include "framework/GameElementManager.h"
#include "framework/SC.h"

void SceneManager::Init() { SceneNode(); }

eng::Node* SceneManager::SceneNode() {
    if (!mParent) mParent = FindOrCreateNode("Scene", "Scene");
    return mParent.Get();
}

void SceneManager::CreateGameObject(const std::string& prefabName, NodeAction callback) {
    auto* elements = SC::GetC<GameElementManager>();
    if (!elements) {
        eng::Log::Error("SceneManager: no GameElementManager to create " + prefabName + " with");
        return;
    }
    // The name and callback travel as one nested array, which OnCreated reads back at position 1,
    // after the node at position 0.
    elements->CreateObjNoRecover(prefabName, eng::RunActionParam::Bind(this, &SceneManager::OnCreated),
                                 eng::ParamArray{prefabName, std::move(callback)});
}

void SceneManager::OnCreated(const eng::ParamArray& args) {
    eng::NodeRef copy = eng::ParamAt<eng::NodeRef>(args, 0);
    // When no copy arrives, the caller's callback is not run.
    if (!copy) return;
    eng::ParamArray param = eng::ParamAt<eng::ParamArray>(args, 1);
    copy->SetParent(SceneNode());
    // Set after the parent because a local position is relative to it; the callback comes last and
    // sees the finished node.
    copy->SetLocalPosition(eng::Vector3::zero());
    copy->SetName(eng::ParamAt<std::string>(param, 0));
    if (auto callback = eng::ParamAt<NodeAction>(param, 1)) callback(copy);
}

void SceneManager::CreateGameObjectOnlyOne(const std::string& prefabName, NodeAction callback) {
    // When the node is already there, callback is dropped without being called.
    if (!HasObj(prefabName)) CreateGameObject(prefabName, std::move(callback));
}

bool SceneManager::HasObj(const std::string& name) {
    eng::Node* scene = SceneNode();
    return !name.empty() && scene && scene->Find(name) != nullptr;
}

void SceneManager::SetSceneParent(eng::NodeRef newObj, const std::string& parentName, bool bPosInit) {
    if (!newObj) return;
    eng::Node* parent = SceneNode();
    if (!parentName.empty()) {
        eng::Node* child = parent->Find(parentName);
        if (!child) {
            child = eng::Node::Create(parentName, parent);
            // Only a newly made parent is moved; an existing one keeps its position.
            if (bPosInit) child->SetLocalPosition(eng::Vector3::zero());
        }
        parent = child;
    }
    newObj->SetParent(parent);
    if (bPosInit) newObj->SetLocalPosition(eng::Vector3::zero());
}
