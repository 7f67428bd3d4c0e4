/*
 * Supplies copies of visual effects on top of ElementStore. Init looks up the scene nodes and
 * requests the path list; when its text arrives, OnConfigText stores it as config and starts
 * loading the templates. CreateObj and CreateObjNoRecover both go through CreateObjBase, which
 * passes the store a prepare function that sets the layer and parent of a copy. The camera
 * reference set in Init gates this path, so creating an effect before Init does nothing.
 */
#include "framework/CParticleManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ResourceManager.h"
#include "framework/SC.h"

namespace {
// Walks down through the children because SetLayer is called for one node at a time. The node must
// not be null.
void SetLayerOfTree(eng::Node* node, int layer) {
    node->SetLayer(layer);
    for (eng::Node* child : node->Children()) SetLayerOfTree(child, layer);
}
}  // namespace

CParticleManager::CParticleManager() : ElementStore("CParticleManager", "ParticleManager load fail ") {}

void CParticleManager::Init() {
    mTransParicleParent = FindOrCreateNode("ParticleParent", "ParticleParent");
    mCameraParticle = eng::Scene::Find("CameraParticle");
    if (!mCameraParticle) return;  // no effect camera: no effects at all

    MakeRawImage();
    ClearTables();
    // Called for its side effect: the pool parent is found or made now, before loading starts.
    PoolNode();
    StartLoading("Config\\ParticlePath", {"Sources", "Prefab", "Particle"},
                 TextAction::Bind(this, &CParticleManager::OnConfigText));
}

// An image already in the scene is kept with its own size and settings; the values below apply
// only to one made here.
void CParticleManager::MakeRawImage() {
    mRawImageObj = eng::Scene::Find("Canvas/RawImageObj");
    if (mRawImageObj) return;
    eng::Node* image = eng::Node::Create("RawImageObj", eng::Scene::Find("Canvas"));
    image->SetLocalPosition(eng::Vector3::zero());
    image->AddComponent<eng::RectTransform>()->SetSize(eng::Vector2(720.0f, 1280.0f));
    // Shows the effect camera's picture and lets touches through.
    auto* raw = image->AddComponent<eng::RawImage>();
    raw->raycastTarget = false;
    raw->textureName = "CameraParticle";
    mRawImageObj = image;
}

void CParticleManager::OnConfigText(const std::string& text) {
    config = ReadList(text, "Config\\ParticlePath");
    LoadBaseNode(0);
}

// Looks the node up again whenever the reference is empty, so callers need not care whether Init
// has made it.
eng::Node* CParticleManager::PoolNode() {
    if (!ParticlePool) ParticlePool = FindOrCreateNode("ParticlePoolParent", "ParticlePoolParent");
    return ParticlePool.Get();
}

void CParticleManager::CreateObjBase(const std::string& name, bool bForUI, float recoverTime,
                                     eng::RunActionParam callback, eng::RunAction deleyCallback,
                                     eng::ParamArray param) {
    if (!mCameraParticle) return;
    eng::NodeRef uiParent = mTransParicleParent;
    // The layer is fixed when the request is made: the lambda holds it by value, so a later
    // SetParticleLayer affects later requests only.
    int layer = bForUI ? mParticleLayer : 0;
    auto prepare = [bForUI, uiParent, layer](eng::Node* copy) {
        SetLayerOfTree(copy, layer);
        // The parent is held as a reference that can be tested, and is checked when a copy is
        // prepared rather than when it is requested. If there is none, the copy keeps the parent
        // it has.
        if (bForUI && uiParent) copy->SetParent(uiParent.Get());
    };
    Request(name, recoverTime, std::move(callback), std::move(deleyCallback), std::move(param), prepare);
}

void CParticleManager::CreateObj(const std::string& name, bool bForUI, float time, eng::RunActionParam callback,
                                 eng::ParamArray param) {
    CreateObjBase(name, bForUI, time, std::move(callback), {}, std::move(param));
}

// Passes -1, the default recoverTime of CreateObjBase, in place of a time.
void CParticleManager::CreateObjNoRecover(const std::string& name, bool bForUI, eng::RunActionParam callback,
                                          eng::ParamArray param) {
    CreateObjBase(name, bForUI, -1, std::move(callback), {}, std::move(param));
}
