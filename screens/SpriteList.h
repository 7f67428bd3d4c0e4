#pragma once
// A node script holding named sprites for lookup by name or position.
// Template field "spriteList": the sprites' asset names, in order.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "screens/NamedAssetList.h"

class SpriteList : public eng::Component {
public:
    NamedAssetList<eng::SpritePtr> spriteList;

    // The first sprite named exactly `name`, or none.
    eng::SpritePtr GetSprite(const std::string& name) { return spriteList.Named(name); }
    // The sprite at `index`; none beyond the last (or below the first).
    eng::SpritePtr GetSprite(int index) {
        return index < 0 ? nullptr : spriteList.At(static_cast<std::size_t>(index));
    }
    void AddSprite(eng::SpritePtr sprite) { spriteList.Add(std::move(sprite)); }
    // The names of the sprites present, skipping empty entries.
    std::vector<std::string> GetAllName() { return spriteList.Names(); }
    std::string GetAllNameString() { return spriteList.NamesText(); }
    int iCount() const { return static_cast<int>(spriteList.Count()); }

    void Deserialize(const eng::Json& fields) override;
    eng::Json Serialize() const override;
};
