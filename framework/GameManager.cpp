/*
 * Carries out downloads as step sequences and turns the fetched bytes into texts, archives,
 * textures or sound clips for a callback. Texts go from LoadTxt through LoadTxtBase to FetchStep;
 * the other kinds go through FetchAsset and RunFetch to the same FetchStep and differ in the
 * decode function they supply. Awake hands the script to SC::Init, and both OnDestroy and the
 * destructor withdraw it from SC::GameManager, where ResourceManager looks for its loader. A
 * failed fetch still reaches the callback, as an empty text or a null asset.
 */
#include "framework/GameManager.h"

#include <algorithm>
#include <cctype>

#include "engine/io/AppInfo.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/Texture.h"
#include "framework/CHelper.h"
#include "framework/SC.h"

ENG_REGISTER_COMPONENT(GameManager)

namespace {
std::string Lower(std::string text) {
    // The unsigned char parameter matters: a byte above 127 passed to std::tolower as a negative
    // char would be undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first because the unsigned subtraction would wrap around for a text
    // shorter than the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string FileNameOf(const std::string& path) { return CHelper::GetFileName(path); }

// Windows reads "\" as a separator; elsewhere a file URL gets "/" instead.
std::string UrlForPlatform(const std::string& url) {
    char separator = eng::AppInfo::DirectorySeparator();
    if (separator == '\\') return url;
    // Position 0 makes rfind match only at the start, so a URL of another scheme or a plain path
    // keeps its backslashes.
    if (url.rfind("file:", 0) != 0 && url.rfind("jar:", 0) != 0) return url;
    std::string mapped = url;
    std::replace(mapped.begin(), mapped.end(), '\\', '/');
    return mapped;
}
}  // namespace

eng::Template AssetBundle::MainTemplate() const {
    std::string wanted = FileNameOf(name);
    // The file name "Shop.Bundle" passes the test through its lower-cased copy, loses seven
    // characters and leaves "Shop"; a name without the extension is compared whole.
    if (EndsWith(Lower(wanted), GameManager::kBundleExtension))
        wanted.resize(wanted.size() - std::string(GameManager::kBundleExtension).size());
    if (root && Lower(root.Name()) == Lower(wanted)) return root;
    return {};
}

GameManager::~GameManager() { ForgetAsLoader(); }

void GameManager::Awake() { SC::Init(this); }

void GameManager::OnDestroy() { ForgetAsLoader(); }

void GameManager::ForgetAsLoader() {
    // The comparison keeps a script that is going away from unregistering another one that has
    // taken its place, and makes the second call, from the destructor, do nothing.
    if (SC::GameManager == this) SC::GameManager = nullptr;
}

void GameManager::OnEnable() { atlasRequestSubscribed = true; }

void GameManager::OnDisable() { atlasRequestSubscribed = false; }

void GameManager::RequestAtlas(const std::string& tag, AtlasAction callback) {
    (void)tag;
    (void)callback;
}

eng::StepFunction GameManager::FetchStep(const std::string& url,
                                        std::function<void(const eng::FetchResult&)> onDone) {
    struct State {
        bool started = false;
        bool done = false;
        eng::FetchResult result;
    };
    // Shared by the step function, its copies and the fetch callback, so a result that comes in
    // after the sequence was dropped still has a place to go.
    auto state = std::make_shared<State>();
    std::string target = UrlForPlatform(url);
    // The first call starts the fetch, later calls poll `done`, and the call that finds it set
    // delivers the result and ends the sequence. Because the first call returns Continue, even a
    // fetch that completes inside Start is delivered on a later step.
    return [state, target, onDone = std::move(onDone)]() {
        if (!state->started) {
            state->started = true;
            eng::Fetch::Start(target, [state](const eng::FetchResult& result) {
                // The result is stored before the flag is set, since the step function reads it as
                // soon as it sees `done`.
                state->result = result;
                state->done = true;
            });
            return eng::StepResult::Continue;
        }
        if (!state->done) return eng::StepResult::Continue;
        onDone(state->result);
        return eng::StepResult::Done;
    };
}

void GameManager::RunFetch(const std::string& url, std::function<void(const eng::FetchResult&)> onDone) {
    eng::StepSequence::Start(FetchStep(url, std::move(onDone)), nodeRef());
}

std::optional<std::string> GameManager::DecodeAka(const std::string& bytes) {
    return CHelper::AESDecrypt(bytes, CHelper::KeyText());
}

void GameManager::LoadTxt(const std::string& url, TextAction cb) {
    eng::StepSequence::Start(LoadTxtBase(url, std::move(cb)), nodeRef());
}

eng::StepFunction GameManager::LoadTxtBase(const std::string& url, TextAction action) {
    std::string target = url;
    if (ResourceManager::IsInMacEditor() && target.rfind("file://", 0) != 0) target = "file://" + target;
    return FetchStep(target, [target, action](const eng::FetchResult& result) {
        if (!result.ok) {
            // The empty text is the failure signal: ResourceManager::FetchCandidate answers it by
            // trying its next URL.
            action(std::string());
            eng::Log::Error("LoadTxtBaseFail:" + target);
            return;
        }
        // An empty file is an empty text whatever its suffix: the caller
        // moves on to its next candidate.
        if (EndsWith(target, ".aka") && !result.data.empty()) {
            auto text = DecodeAka(result.data);
            if (!text) {
                // Unreadable with our key: say which file, or a stopped
                // start-up would leave no trace.
                // As a failed fetch: the caller hears of it with the empty text.
                action(std::string());
                eng::Log::Error("LoadTxtBaseDecryptFail:" + target);
                return;
            }
            action(*text);
            return;
        }
        action(result.data);
    });
}

// Fetches `url` and hands `action` what `decode` makes of the bytes; none,
// with a warning, when the fetch fails or the bytes are not of that kind.
template <class T>
void GameManager::FetchAsset(const std::string& url, eng::Callback<void(std::shared_ptr<T>)> action,
                             std::function<std::shared_ptr<T>(const std::string& bytes, std::string& why)> decode,
                             const std::string& finishedLine) {
    RunFetch(url, [url, action, decode, finishedLine](const eng::FetchResult& result) {
        // Logged before the result is checked, so the line appears for failed fetches too.
        if (!finishedLine.empty()) eng::Log::Info(finishedLine + url);
        if (!result.ok) {
            eng::Log::Warning(result.error + url);
            action(nullptr);
            return;
        }
        // Read only when decode returns nothing, so a decoder may fill it in before it knows
        // whether it will succeed, as the texture and sound decoders do.
        std::string why;
        std::shared_ptr<T> asset = decode(result.data, why);
        if (!asset) eng::Log::Warning(why + url);
        action(asset);
    });
}

void GameManager::LoadAssetBundle(const std::string& url, BundleAction action) {
    FetchAsset<AssetBundle>(url, std::move(action), [url](const std::string& bytes, std::string& why) {
        std::string error;
        eng::Template root = eng::Template::Parse(bytes, &error);
        if (!root) {
            why = "not an asset archive (" + error + "): ";
            // The pointer type is spelled out because both returns of the lambda must have the
            // same type; a bare nullptr would not compile.
            return std::shared_ptr<AssetBundle>();
        }
        auto bundle = std::make_shared<AssetBundle>();
        // The whole URL is kept, as MainTemplate later takes the file name from it to find the
        // matching template.
        bundle->name = url;
        bundle->root = root;
        return bundle;
    });
}

void GameManager::LoadAssetTexture(const std::string& url, TextureAction action) {
    FetchAsset<eng::Texture>(
        url, std::move(action),
        [url](const std::string& bytes, std::string& why) {
            why = "not a PNG or JPEG image: ";
            return eng::Texture::FromImageBytes(FileNameOf(url), bytes);
        },
        "LoadAssetTextureBase ");
}

void GameManager::LoadMp3(const std::string& url, ClipAction action) {
    FetchAsset<eng::AudioClip>(url, std::move(action), [url](const std::string& bytes, std::string& why) {
        why = "no MPEG audio in ";
        return eng::AudioClip::FromMp3(FileNameOf(url), bytes);
    });
}
