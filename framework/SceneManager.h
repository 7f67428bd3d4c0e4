#pragma once
// Places created copies under the scene node "Scene".
#include <string>

#include "engine/core/Callback.h"
#include "engine/scene/Node.h"
#include "framework/Singleton.h"

// A callback taking the created node.
using NodeAction = eng::Callback<void(eng::NodeRef)>;

class SceneManager : public Singleton<SceneManager>, public eng::Tracked {
public:
    // The scene node "Scene" (made when the scene has none).
    eng::NodeRef mParent;

    void Init() override;

    // A copy of template prefabName from the object pools, never recycled;
    // when it arrives it becomes a child of "Scene" at local position
    // (0, 0, 0), named prefabName, and is passed to callback.
    void CreateGameObject(const std::string& prefabName, NodeAction callback = {});
    // CreateGameObject unless "Scene" has a child at the path prefabName.
    void CreateGameObjectOnlyOne(const std::string& prefabName, NodeAction callback = {});
    // "Scene" has a descendant at the path name ("Map", "Map/Board").
    bool HasObj(const std::string& name);
    // Makes newObj a child of "Scene", or of its child parentName (made when
    // missing, at local position (0, 0, 0) with bPosInit). With bPosInit
    // newObj goes to local position (0, 0, 0).
    void SetSceneParent(eng::NodeRef newObj, const std::string& parentName = "", bool bPosInit = true);

    // "Scene", found again (or made) when it has been destroyed.
    eng::Node* SceneNode();

private:
    void OnCreated(const eng::ParamArray& args);
};
