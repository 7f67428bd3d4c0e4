#pragma once
// Loading a scene file, in place of the engine's own scene loading.
//
// A scene file is a JSON array of node templates (docs/templates.md). Each
// becomes a root node of the scene under its own name (not a copy's name).
// All of them are made first, switched off; then each is switched to its own
// "active" value in file order, so the scripts that wake first (the
// GameManager on "Canvas" starts the whole program) already find every node
// of the scene, and nodes listed earlier are live before later ones wake.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

class PlatformScene {
public:
    static constexpr const char* kStartScene = "Sources/Scene/Start.scene";

    // The root nodes made, in file order; empty (and *error set) when the
    // text is no JSON array of templates. Nothing is made then.
    static std::vector<eng::NodeRef> LoadText(std::string_view text, std::string* error = nullptr);
    static std::vector<eng::NodeRef> LoadFile(const std::string& path, std::string* error = nullptr);
};
