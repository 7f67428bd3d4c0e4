#pragma once
// An ordered list of assets that a template names ("fontList": ["Default",
// "Title"]), each resolved through eng::Assets when it is first needed and
// again whenever new assets have been provided, or set directly by code.
// Shared by FontList and SpriteList.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/Assets.h"
#include "engine/core/Json.h"

template <class Ptr>
class NamedAssetList {
public:
    struct Entry {
        std::string name;  // the template's name for it ("" when set by code)
        Ptr asset;
        std::uint64_t tried = 0;
    };

    // The asset at index, resolved when it can be; none beyond the last.
    Ptr At(std::size_t index) {
        if (index >= entries_.size()) return nullptr;
        Entry& e = entries_[index];
        return eng::Assets::Resolve(e.asset, e.name, e.tried);
    }
    // The first asset whose own name is exactly `name`.
    Ptr Named(const std::string& name) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (Ptr asset = At(i); asset && asset->name == name) return asset;
        return nullptr;
    }
    void Add(Ptr asset) { entries_.push_back({std::string(), std::move(asset), 0}); }
    std::size_t Count() const { return entries_.size(); }
    // The names of the assets present, skipping empty entries.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (Ptr asset = At(i)) names.push_back(asset->name);
        return names;
    }
    std::string NamesText() {
        std::string text;
        for (const std::string& name : Names()) text += name + "\n";
        return text;
    }

    // The template's list: names; anything but a text is an empty entry.
    void Read(const eng::Json& list) {
        if (!list || !list->IsArray()) return;
        entries_.clear();
        for (const eng::Json& item : list->Items())
            entries_.push_back({item && item->IsString() ? item->AsString() : std::string(), nullptr, 0});
    }
    eng::Json Write() const {
        eng::Json list = eng::JsonValue::Array();
        for (const Entry& e : entries_)
            list->Push(eng::JsonValue::String(!e.name.empty() || !e.asset ? e.name : e.asset->name));
        return list;
    }

private:
    std::vector<Entry> entries_;
};
