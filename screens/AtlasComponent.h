#pragma once
// The node script that carries a sprite atlas inside an atlas archive: the
// archive's template has one node with this script, and the asset loader
// hands its atlas to whoever asked for the archive.
// Template field "spriteAtlas": the atlas (its JSON form in engine/ui/Sprite.h).
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class AtlasComponent : public eng::Component {
public:
    eng::SpriteAtlasPtr spriteAtlas;

    void Deserialize(const eng::Json& fields) override;
    eng::Json Serialize() const override;
};
