/*
 * Keeps one table of named assets per kind and passes unknown names to the installed resolver. A
 * lookup finds or creates the name's entry, asks the resolver if that has not been done, and
 * returns whatever the entry then holds. Answers come back through Provide or Missing, possibly
 * inside that same Request call, and change the entry in place. Each delivery raises the shared
 * generation, which tells holders of empty slots to look again. Installing a resolver asks once
 * more for the names still unanswered.
 */
#include "engine/io/Assets.h"

#include <map>
#include <set>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/internal/Context.h"

namespace eng {
namespace {

// One kind's table. Entries without an asset are pending (asked, or waiting
// for a resolver) or missing.
template <class Ptr>
struct Table {
    // With no asset and missing false, asked tells the two waits apart: false waits for a
    // resolver, true for its answer. A set asset and missing exclude each other, because Put and
    // MarkMissing write both fields together.
    struct Entry {
        Ptr asset;
        bool asked = false;
        bool missing = false;
    };
    // The transparent comparison lets find take a string_view, so a string is built just when a
    // name is first entered.
    std::map<std::string, Entry, std::less<>> entries;
};

struct State {
    AssetResolver* resolver = nullptr;
    // Starts at 1, so a caller whose tried value begins at 0 makes its first lookup in Resolve.
    std::uint64_t generation = 1;
    Table<SpritePtr> sprites;
    Table<TexturePtr> textures;
    Table<FontPtr> fonts;
    Table<AudioClipPtr> clips;
    Table<AnimationClipPtr> animationClips;
};

State& S() { return internal::Slot<State>(); }

template <class Ptr>
Ptr Get(Table<Ptr>& table, AssetKind kind, std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = table.entries.find(name);
    if (it == table.entries.end()) it = table.entries.emplace(std::string(name), typename Table<Ptr>::Entry{}).first;
    auto& e = it->second;
    if (e.asset || e.missing) return e.asset;
    if (!e.asked && S().resolver) {
        // Set before the call, so a resolver that looks up the same name inside Request is not
        // asked for it again.
        e.asked = true;
        // The resolver may answer at once (and touch the table: the entry
        // stays, std::map iterators are stable).
        S().resolver->Request(kind, it->first);
        return it->second.asset;
    }
    return nullptr;
}

template <class Ptr>
void Put(Table<Ptr>& table, AssetKind kind, std::string_view name, Ptr asset) {
    if (!asset) {
        Assets::Missing(kind, name);
        return;
    }
    auto it = table.entries.find(name);
    if (it == table.entries.end()) it = table.entries.emplace(std::string(name), typename Table<Ptr>::Entry{}).first;
    // Replacing affects later lookups; a slot already filled through Resolve keeps its old asset,
    // as Resolve skips filled slots.
    it->second.asset = std::move(asset);
    it->second.missing = false;
    it->second.asked = true;
    ++S().generation;
}

template <class Ptr>
bool MarkMissing(Table<Ptr>& table, std::string_view name) {
    auto it = table.entries.find(name);
    if (it == table.entries.end()) it = table.entries.emplace(std::string(name), typename Table<Ptr>::Entry{}).first;
    auto& e = it->second;
    // Read before the flag is set, so a repeat returns false and Missing logs once. A Provide in
    // between clears the flag, and the next miss is logged again.
    const bool first = !e.missing;
    e.asset = nullptr;
    e.missing = true;
    e.asked = true;
    return first;
}

template <class Ptr>
bool IsMissingIn(const Table<Ptr>& table, std::string_view name) {
    auto it = table.entries.find(name);
    return it != table.entries.end() && it->second.missing;
}

template <class Ptr>
void AskPending(Table<Ptr>& table, AssetKind kind) {
    // Names are copied first because Request may add entries or answer others while the table is
    // being walked.
    std::vector<std::string> pending;
    for (auto& [name, e] : table.entries)
        if (!e.asset && !e.missing && !e.asked) pending.push_back(name);
    for (const auto& name : pending) {
        auto it = table.entries.find(name);
        // Checked anew for each name: an earlier Request may have asked for this one, cleared the
        // tables or removed the resolver.
        if (it == table.entries.end() || it->second.asked || !S().resolver) continue;
        it->second.asked = true;
        S().resolver->Request(kind, it->first);
    }
}

}  // namespace

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Sprite: return "sprite";
        case AssetKind::Texture: return "texture";
        case AssetKind::Font: return "font";
        case AssetKind::AudioClip: return "clip";
        case AssetKind::AnimationClip: return "animation clip";
    }
    return "asset";
}

void Assets::SetResolver(AssetResolver* resolver) {
    State& s = S();
    s.resolver = resolver;
    if (!resolver) return;
    // Names asked of an earlier resolver (or of none) and not answered are asked again.
    auto reopen = [](auto& table) {
        for (auto& [name, e] : table.entries)
            if (!e.asset && !e.missing) e.asked = false;
    };
    // The tables are all reopened before the first request. Otherwise a font first looked up
    // inside a sprite's Request and left unanswered would have its flag cleared afterwards and be
    // asked for twice.
    reopen(s.sprites), reopen(s.textures), reopen(s.fonts), reopen(s.clips), reopen(s.animationClips);
    AskPending(s.sprites, AssetKind::Sprite);
    AskPending(s.textures, AssetKind::Texture);
    AskPending(s.fonts, AssetKind::Font);
    AskPending(s.clips, AssetKind::AudioClip);
    AskPending(s.animationClips, AssetKind::AnimationClip);
}

AssetResolver* Assets::Resolver() { return S().resolver; }

SpritePtr Assets::GetSprite(std::string_view name) { return Get(S().sprites, AssetKind::Sprite, name); }
TexturePtr Assets::GetTexture(std::string_view name) { return Get(S().textures, AssetKind::Texture, name); }
FontPtr Assets::GetFont(std::string_view name) { return Get(S().fonts, AssetKind::Font, name); }
AudioClipPtr Assets::GetAudioClip(std::string_view name) { return Get(S().clips, AssetKind::AudioClip, name); }
AnimationClipPtr Assets::GetAnimationClip(std::string_view name) {
    return Get(S().animationClips, AssetKind::AnimationClip, name);
}

void Assets::Provide(std::string_view name, SpritePtr a) { Put(S().sprites, AssetKind::Sprite, name, std::move(a)); }
void Assets::Provide(std::string_view name, TexturePtr a) { Put(S().textures, AssetKind::Texture, name, std::move(a)); }
void Assets::Provide(std::string_view name, FontPtr a) { Put(S().fonts, AssetKind::Font, name, std::move(a)); }
void Assets::Provide(std::string_view name, AudioClipPtr a) { Put(S().clips, AssetKind::AudioClip, name, std::move(a)); }
void Assets::Provide(std::string_view name, AnimationClipPtr a) {
    Put(S().animationClips, AssetKind::AnimationClip, name, std::move(a));
}

void Assets::Missing(AssetKind kind, std::string_view name) {
    State& s = S();
    bool first = false;
    switch (kind) {
        case AssetKind::Sprite: first = MarkMissing(s.sprites, name); break;
        case AssetKind::Texture: first = MarkMissing(s.textures, name); break;
        case AssetKind::Font: first = MarkMissing(s.fonts, name); break;
        case AssetKind::AudioClip: first = MarkMissing(s.clips, name); break;
        case AssetKind::AnimationClip: first = MarkMissing(s.animationClips, name); break;
    }
    if (first) Log::Warning(std::string("Assets: no ") + AssetKindName(kind) + " \"" + std::string(name) + "\"");
}

bool Assets::IsMissing(AssetKind kind, std::string_view name) {
    State& s = S();
    switch (kind) {
        case AssetKind::Sprite: return IsMissingIn(s.sprites, name);
        case AssetKind::Texture: return IsMissingIn(s.textures, name);
        case AssetKind::Font: return IsMissingIn(s.fonts, name);
        case AssetKind::AudioClip: return IsMissingIn(s.clips, name);
        case AssetKind::AnimationClip: return IsMissingIn(s.animationClips, name);
    }
    return false;
}

std::uint64_t Assets::Generation() { return S().generation; }

void Assets::Reset() {
    State& s = S();
    s.resolver = nullptr;
    // Counts on instead of going back to 1: after a reset at 5 it is 6, so an empty slot last
    // tried at 5 looks its name up again.
    ++s.generation;
    s.sprites.entries.clear();
    s.textures.entries.clear();
    s.fonts.entries.clear();
    s.clips.entries.clear();
    s.animationClips.entries.clear();
}

}  // namespace eng
