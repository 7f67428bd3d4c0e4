#pragma once
// Named assets: what templates name ("sprite": "BtnBG", "texture": "Floor",
// "font": "Default", "clip": "Click", an animator's "clip": "StarPop") and
// the game's loaders deliver.
//
// The engine knows nothing of where assets come from. The game installs an
// AssetResolver; the first time a name of a kind is asked for and not known,
// the engine asks the resolver for it once (`Request`). The resolver answers
// at once or on a later frame with Assets::Provide (or Assets::Missing when
// it has no such asset). Widgets and renderers look their names up again
// whenever something new has been provided (Generation() changed), so an
// asset that arrives later shows from that frame on.
//
// A missing asset is logged once per kind and name
// ("Assets: no sprite \"BtnBG\"") and draws nothing (a mesh without its
// texture draws in its colour). Without a resolver an unknown name simply
// stays pending (nothing is logged); once a resolver is installed, every
// pending name is asked for.
//
// Lookups do not allocate for names already known (missing ones included).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/text/Font.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

namespace eng {

struct AnimationClip;
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

enum class AssetKind { Sprite, Texture, Font, AudioClip, AnimationClip };

const char* AssetKindName(AssetKind kind);  // "sprite", "texture", "font", "clip", "animation clip"

class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    // An asset of that kind and name is wanted: answer with Assets::Provide
    // or Assets::Missing, now or on a later frame. Asked once per name.
    virtual void Request(AssetKind kind, const std::string& name) = 0;
};

class Assets {
public:
    // Installs the game's resolver (none: no resolver). The engine does not
    // own it. Names asked for before and not provided are asked again.
    static void SetResolver(AssetResolver* resolver);
    static AssetResolver* Resolver();

    // The asset, or none while it is unknown, pending or missing (asking the
    // resolver the first time). An empty name is none without asking.
    static SpritePtr GetSprite(std::string_view name);
    static TexturePtr GetTexture(std::string_view name);
    static FontPtr GetFont(std::string_view name);
    static AudioClipPtr GetAudioClip(std::string_view name);
    static AnimationClipPtr GetAnimationClip(std::string_view name);

    // Delivers an asset (replacing one of that name). A null asset counts as
    // Missing.
    static void Provide(std::string_view name, SpritePtr sprite);
    static void Provide(std::string_view name, TexturePtr texture);
    static void Provide(std::string_view name, FontPtr font);
    static void Provide(std::string_view name, AudioClipPtr clip);
    static void Provide(std::string_view name, AnimationClipPtr clip);
    // The resolver has no such asset: logged once, drawn as nothing.
    static void Missing(AssetKind kind, std::string_view name);
    // Whether the name is known missing.
    static bool IsMissing(AssetKind kind, std::string_view name);

    // Counts up whenever an asset is provided; renderers that hold an
    // unresolved name look it up again when this changed.
    static std::uint64_t Generation();

    // Forgets every asset and the resolver (tests).
    static void Reset();

    // For a script's asset field kept by name: when `slot` is empty, looks
    // the name up again if something was provided since the last try
    // (`tried` holds the generation of that try).
    template <class Ptr>
    static const Ptr& Resolve(Ptr& slot, std::string_view name, std::uint64_t& tried) {
        if (!slot && !name.empty() && tried != Generation()) {
            tried = Generation();
            slot = Lookup(name, static_cast<Ptr*>(nullptr));
        }
        return slot;
    }

private:
    static SpritePtr Lookup(std::string_view n, SpritePtr*) { return GetSprite(n); }
    static TexturePtr Lookup(std::string_view n, TexturePtr*) { return GetTexture(n); }
    static FontPtr Lookup(std::string_view n, FontPtr*) { return GetFont(n); }
    static AudioClipPtr Lookup(std::string_view n, AudioClipPtr*) { return GetAudioClip(n); }
    static AnimationClipPtr Lookup(std::string_view n, AnimationClipPtr*) { return GetAnimationClip(n); }
};

}  // namespace eng
