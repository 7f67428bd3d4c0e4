#pragma once
// The template store and copy pool of visual effects (list file
// "Config\ParticlePath"), with an effect camera whose picture the user
// interface shows. Without the scene node "CameraParticle" the manager
// loads nothing and makes no effects.
//
// Creation callbacks receive (copy as eng::NodeRef, the requester's
// eng::ParamArray), as for GameElementManager.
#include <cstdint>
#include <string>

#include "framework/GameElementManager.h"

class CParticleManager : public Singleton<CParticleManager>, public ElementStore {
public:
    // Parent of effects shown over the user interface: "ParticleParent".
    eng::NodeRef mTransParicleParent;
    // The effect camera "CameraParticle"; none means no effects.
    eng::NodeRef mCameraParticle;
    // "Canvas/RawImageObj", which shows the effect camera's picture.
    eng::NodeRef mRawImageObj;
    // Parent of returned effects: "ParticlePoolParent".
    eng::NodeRef ParticlePool;
    // Drawing layer of effects shown over the user interface.
    std::int32_t mParticleLayer = 9;

    CParticleManager();
    void Init() override;

    // As GameElementManager::CreateObjBase; with bForUI the copy goes on
    // layer mParticleLayer under "ParticleParent", without it on layer 0
    // where it is. Does nothing at all without the effect camera.
    void CreateObjBase(const std::string& name, bool bForUI, float recoverTime = -1,
                       eng::RunActionParam callback = {}, eng::RunAction deleyCallback = {},
                       eng::ParamArray param = {});
    void CreateObj(const std::string& name, bool bForUI, float time, eng::RunActionParam callback,
                   eng::ParamArray param = {});
    void CreateObjNoRecover(const std::string& name, bool bForUI, eng::RunActionParam callback,
                            eng::ParamArray param = {});

    void SetParticleLayer(std::int32_t layer) { mParticleLayer = layer; }

    // The text of "Config\ParticlePath" from the configuration chain.
    void OnConfigText(const std::string& text);

protected:
    eng::Node* PoolNode() override;

private:
    void MakeRawImage();
};
