#pragma once
// What the screen scripts share: finding the nodes and widgets of their
// templates by path, wiring buttons, and the texts of player values.
#include <cstdint>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Json.h"
#include "engine/scene/Node.h"
#include "framework/Entity.h"

namespace eng {
class Text;
}

namespace screens {

// The node at `path` below `root`; none (and an error line naming the
// screen and the path) when the template has no such node.
eng::NodeRef FindNode(eng::Node* root, const std::string& path);
// The text widget on the node at `path`; null (logged) when there is none.
eng::Text* FindText(eng::Node* root, const std::string& path);
// Adds `action` to the click listeners of the button at `path`; logged when
// the template has no button there.
void OnClick(eng::Node* root, const std::string& path, eng::Callback<void()> action);
// Shows the text on the widget; nothing for a null widget.
void SetText(eng::Text* widget, const std::string& text);
// Switches the node on or off; nothing for a node that is gone.
void SetShown(const eng::NodeRef& node, bool shown);

// A player value as an integer: a number truncated, a text parsed as a
// whole decimal number (0 when it is none), 0 for anything else.
std::int32_t IntOf(const eng::Json& value);
// A player value's text as a screen shows it: `whenMissing` for a missing
// value, a number as the JSON library writes it, a text as it stands, and
// the empty text for a value that has no text (a boolean, a list).
std::string TextOf(const eng::Json& value, const std::string& whenMissing = "0");

// A player value as a switch: true only for the JSON value true.
bool Flag(const eng::Json& value);

// The stored value `key` of the player.
eng::Json Stored(const std::string& key);
// The role entity's custom property `key` (a temporary value).
eng::Json Temporary(const std::string& key);
// The level as the player sees it: the stored 0-based "Level" + 1.
std::string ShownLevel();

// Watches the role entity's property `prop`, with an immediate first call.
void Watch(const std::string& prop, const CustomCallBackDelelage& watcher);

}  // namespace screens
