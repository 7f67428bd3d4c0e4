/*
 * Gives the screen scripts lookups that tolerate absence: a missing node, widget or service yields
 * an empty result, and the lookups by path also log an error. FindText and OnClick both go through
 * FindNode, so a missing node is logged once, there. Stored and Temporary fetch player values as
 * JSON, which IntOf, TextOf and Flag turn into something a screen can use.
 */
#include "screens/ScreenNodes.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BindPropManager.h"
#include "framework/CHelper.h"
#include "framework/EntityManager.h"
#include "framework/RoleData.h"
#include "framework/SC.h"

namespace screens {

namespace {
// For a root "Main" and the path "Top/Play" this gives: Main: no "Top/Play". Callers append "
// text" or " button" when the node exists but lacks that widget.
std::string Where(eng::Node* root, const std::string& path) {
    return (root ? root->Name() : std::string("(no screen)")) + ": no \"" + path + "\"";
}
}  // namespace

eng::NodeRef FindNode(eng::Node* root, const std::string& path) {
    eng::Node* node = root ? root->Find(path) : nullptr;
    if (!node) {
        eng::Log::Error(Where(root, path));
        return {};
    }
    return node->Ref();
}

eng::Text* FindText(eng::Node* root, const std::string& path) {
    eng::NodeRef node = FindNode(root, path);
    if (!node) return nullptr;
    auto* text = node->GetComponent<eng::Text>();
    if (!text) eng::Log::Error(Where(root, path) + " text");
    return text;
}

void OnClick(eng::Node* root, const std::string& path, eng::Callback<void()> action) {
    eng::NodeRef node = FindNode(root, path);
    if (!node) return;
    auto* button = node->GetComponent<eng::Button>();
    if (!button) {
        eng::Log::Error(Where(root, path) + " button");
        return;
    }
    button->onClick.AddListener(std::move(action));
}

void SetText(eng::Text* widget, const std::string& text) {
    if (widget) widget->text = text;
}

void SetShown(const eng::NodeRef& node, bool shown) {
    if (node) node->SetActive(shown);
}

std::int32_t IntOf(const eng::Json& value) {
    if (eng::IsMissing(value)) return 0;
    if (value->IsNumber()) {
        std::int64_t whole = value->AsInt();
        // A number outside the 32-bit range becomes 0 instead of wrapping: 2147483648, one above
        // the largest, gives 0.
        if (whole > INT32_MAX || whole < INT32_MIN) return 0;
        return static_cast<std::int32_t>(whole);
    }
    if (value->IsString()) return CHelper::GetInt(value->AsString());
    return 0;
}

std::string TextOf(const eng::Json& value, const std::string& whenMissing) {
    if (eng::IsMissing(value)) return whenMissing;
    if (value->IsNumber()) return eng::JsonText(value);
    if (value->IsString()) return value->AsString();
    return "";
}

bool Flag(const eng::Json& value) { return !eng::IsMissing(value) && value->AsBool(); }

eng::Json Stored(const std::string& key) {
    auto* role = SC::GetC<RoleData>();
    return role ? role->GetRoleData(key) : nullptr;
}

eng::Json Temporary(const std::string& key) {
    auto* entities = SC::GetC<EntityManager>();
    auto* role = SC::GetC<RoleData>();
    // Before the role has an entity there is nothing to read, and the null returned is what IntOf,
    // TextOf and Flag test for first.
    if (!entities || !role || !role->entity) return nullptr;
    return entities->GetCustomProp(role->entity, key);
}

// The sum is done in 64 bits, so a stored 2147483647 shows as 2147483648 without overflow. A
// missing level reads as 0 and shows as 1.
std::string ShownLevel() { return std::to_string(static_cast<std::int64_t>(IntOf(Stored("Level"))) + 1); }

void Watch(const std::string& prop, const CustomCallBackDelelage& watcher) {
    auto* binds = SC::GetC<BindPropManager>();
    auto* role = SC::GetC<RoleData>();
    // If the role has no entity yet, nothing is bound and no later attempt is made, so call this
    // once the entity exists.
    if (binds && role && role->entity) binds->BindCustomProp(role->entity, prop, watcher, true);
}

}  // namespace screens
