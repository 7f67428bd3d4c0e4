#pragma once
// What a drawing backend keeps of what it made for the snapshot, the same
// for every backend: its own texture for each engine texture, kept while
// the engine's texture lives (a new texture where a freed one was gets a
// new one), and each rasterised text line under its TextLineKey, dropped
// after some frames unused. The backend says how to make and free its own
// things; Changes() counts the entries made and dropped so far, so it can
// tell that a frame draws with exactly the pictures the last one did.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/ui/Texture.h"

namespace eng {

template <class Handle>
class TextureCache {
public:
    // The backend's texture for `texture`: make(const Texture&) the first
    // time; drop(Handle) frees one whose engine texture has gone.
    template <class Make, class Drop>
    Handle Get(const TexturePtr& texture, Make&& make, Drop&& drop) {
        auto it = entries_.find(texture.get());
        if (it != entries_.end() && !it->second.owner.expired()) return it->second.handle;
        if (it != entries_.end()) {
            drop(it->second.handle);
            entries_.erase(it);
            ++changes_;
        }
        Entry e;
        e.owner = texture;
        e.handle = make(*texture);
        ++changes_;
        return entries_.emplace(texture.get(), std::move(e)).first->second.handle;
    }

    // Frees those whose engine textures have gone.
    template <class Drop>
    void Forget(Drop&& drop) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.owner.expired()) {
                drop(it->second.handle);
                it = entries_.erase(it);
                ++changes_;
            } else {
                ++it;
            }
        }
    }

    template <class Drop>
    void Clear(Drop&& drop) {
        for (auto& [key, e] : entries_) drop(e.handle);
        changes_ += entries_.size();
        entries_.clear();
    }

    std::size_t Size() const { return entries_.size(); }
    std::uint64_t Changes() const { return changes_; }

private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        Handle handle{};
    };
    std::unordered_map<const Texture*, Entry> entries_;
    std::uint64_t changes_ = 0;
};

template <class Line>
class LineCache {
public:
    // The line under `key`, filled by make(Line&) the first time; used in
    // `frame`.
    template <class Make>
    const Line& Get(const std::string& key, std::uint64_t frame, Make&& make) {
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            Entry e;
            make(e.line);
            it = entries_.emplace(key, std::move(e)).first;
            ++changes_;
        }
        it->second.lastUsed = frame;
        return it->second.line;
    }

    // Frees, by drop(Line&), the lines not used for `keep` frames.
    template <class Drop>
    void Forget(std::uint64_t frame, std::uint64_t keep, Drop&& drop) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (frame - it->second.lastUsed >= keep) {
                drop(it->second.line);
                it = entries_.erase(it);
                ++changes_;
            } else {
                ++it;
            }
        }
    }

    template <class Drop>
    void Clear(Drop&& drop) {
        for (auto& [key, e] : entries_) drop(e.line);
        changes_ += entries_.size();
        entries_.clear();
    }

    std::size_t Size() const { return entries_.size(); }
    std::uint64_t Changes() const { return changes_; }

private:
    struct Entry {
        Line line;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t changes_ = 0;
};

}  // namespace eng
