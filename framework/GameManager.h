#pragma once
// The node script on the start scene's "Canvas" node. Its creation starts the
// program (SC::Init); it also runs the fetches of texts, asset archives,
// textures and sound clips, each as a step sequence on its node.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/io/Fetch.h"
#include "engine/core/StepSequence.h"
#include "engine/scene/Template.h"
#include "framework/ResourceManager.h"

// An asset archive: one node template and the name the archive records (the
// URL it was fetched from).
struct AssetBundle {
    std::string name;
    eng::Template root;

    // The archive's own template: the one named after the archive's file
    // name without its extension (names compare without regard to case, as
    // packing lower-cases file names). Invalid when the archive holds none.
    eng::Template MainTemplate() const;
};

using BundleAction = eng::Callback<void(std::shared_ptr<AssetBundle>)>;

class GameManager : public eng::Component {
public:
    static constexpr const char* kBundleExtension = ".bundle";

    ~GameManager() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The registry stops handing this script out as the loader: loads asked
    // for afterwards are refused with a log line instead of reaching a dead
    // script.
    void OnDestroy() override;

    // The atlas-request handler: it ignores the request and never calls back
    // (atlases are bound by the asset service).
    void RequestAtlas(const std::string& tag, AtlasAction callback);

    // Fetches a text; `cb` gets it on a later frame.
    void LoadTxt(const std::string& url, TextAction cb);
    // The step sequence behind LoadTxt.
    eng::StepFunction LoadTxtBase(const std::string& url, TextAction action);

    void LoadAssetBundle(const std::string& url, BundleAction action);
    void LoadAssetTexture(const std::string& url, TextureAction action);
    void LoadMp3(const std::string& url, ClipAction action);

    // True while the handler is subscribed to atlas requests.
    bool atlasRequestSubscribed = false;

    // Deciphers the bytes of an ".aka" file; none when they do not decipher.
    static std::optional<std::string> DecodeAka(const std::string& bytes);
    // A step function that fetches `url` (with "\" read as "/" where the
    // platform's files need it) and hands the result to onDone.
    static eng::StepFunction FetchStep(const std::string& url,
                                       std::function<void(const eng::FetchResult&)> onDone);

private:
    void ForgetAsLoader();
    // A step sequence on this node that fetches `url` (with "\" read as "/"
    // where the platform's files need it) and hands the result on.
    void RunFetch(const std::string& url, std::function<void(const eng::FetchResult&)> onDone);
    template <class T>
    void FetchAsset(const std::string& url, eng::Callback<void(std::shared_ptr<T>)> action,
                    std::function<std::shared_ptr<T>(const std::string& bytes, std::string& why)> decode,
                    const std::string& finishedLine = "");
};
