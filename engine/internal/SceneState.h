#pragma once
// Inner state of the scene, shared by Node.cpp and Scene.cpp only.
#include <memory>
#include <vector>

#include "engine/scene/Node.h"

namespace eng::detail {

struct SceneState {
    std::vector<std::shared_ptr<Node>> roots;
    std::vector<std::shared_ptr<Node>> deadNodes;
    std::vector<std::unique_ptr<Component>> deadComponents;
    bool inFrame = false;
    // The scripts of the frame's script phase, kept from frame to frame.
    std::vector<Component*> frameScripts;
};

SceneState& State();
// Takes the node out of its parent's list or the root list and hands back
// its owner; parent cleared, no longer a root.
std::shared_ptr<Node> Detach(Node* node);
// The list the node sits in (its parent's children or the roots); null for
// a detached node.
std::vector<std::shared_ptr<Node>>* SiblingList(const Node* node);

}  // namespace eng::detail
