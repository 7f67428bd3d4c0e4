// CHelper: showing, hiding, copying and pooling nodes.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "framework/CHelper.h"
#include "framework/GameElementManager.h"
#include "framework/SC.h"

namespace {

// The list includes node itself, so HideItem hides it too, while FindFreeItem has to skip it. A
// node without a parent has the scene's roots as siblings.
std::vector<eng::Node*> Siblings(eng::Node* node) {
    return node->Parent() ? node->Parent()->Children() : eng::Scene::Roots();
}

}  // namespace

// Free means switched off by its own flag; an item hidden only through its parent still counts as
// used. Without sameName, an inactive sibling of another kind can be returned.
eng::Node* CHelper::FindFreeItem(eng::Node* node, bool sameName) {
    if (!node) return nullptr;
    for (eng::Node* sibling : Siblings(node)) {
        if (sibling == node || sibling->ActiveSelf()) continue;
        if (sameName && sibling->Name() != node->Name()) continue;
        return sibling;
    }
    return nullptr;
}

// Activating the item marks it as taken, so the next call finds another or makes a copy. A reused
// item gets its scale and position reset here; the caller must refresh its other contents.
eng::Node* CHelper::CreateItem(eng::Node* node, bool sameName) {
    if (!node) return nullptr;
    eng::Node* item = FindFreeItem(node, sameName);
    if (!item) item = eng::Instantiate(node, node->Parent());
    if (!item) return nullptr;
    item->SetParent(node->Parent(), false);
    item->SetLocalScale(eng::Vector3::one());
    item->SetLocalPosition(eng::Vector3::zero());
    item->SetActive(true);
    return item;
}

void CHelper::HideItem(eng::Node* node) {
    if (!node) return;
    for (eng::Node* sibling : Siblings(node)) sibling->SetActive(false);
}

void CHelper::HideNode(std::string_view str, eng::Node* node) {
    if (!node) return;
    if (eng::Node* target = node->Find(str)) target->SetActive(false);
}

// Switches children on as well as off; a name that matches no child hides them all.
void CHelper::HideChildrenButOne(eng::Node* parent, std::string_view name) {
    if (!parent) return;
    for (eng::Node* child : parent->Children()) child->SetActive(child->Name() == name);
}

void CHelper::HideItemByPool(eng::Node* node) {
    if (!node) return;
    ThrowIntoPool(node->Children());
}

void CHelper::ThrowIntoPool(const std::vector<eng::Node*>& list) {
    auto* elements = SC::GetC<GameElementManager>();
    // Without the pool service the nodes stay as they are, still visible if they were.
    if (!elements) return;
    for (eng::Node* item : list)
        if (item) elements->ThrowIntoPool(eng::NodeRef(item));
}

eng::Component* CHelper::GetOrAddComponent(eng::Node* node, std::string_view scriptName, Entity* entity) {
    (void)entity;  // scripts that need the entity are handed it by their owner
    if (!node) return nullptr;
    if (eng::Component* found = node->GetComponent(scriptName)) return found;
    return node->AddComponent(scriptName);
}
