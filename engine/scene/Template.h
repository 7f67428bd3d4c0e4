#pragma once
// Node templates: a node tree with its scripts' fields, kept as JSON, that
// can be copied into the scene any number of times. The format is described
// in docs/templates.md.
//
// A template is an immutable value: copies share the same tree.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/scene/Node.h"

namespace eng {

class Template {
public:
    Template() = default;

    // A template from its JSON tree (copied). Invalid (empty) when the root
    // is not an object; *error tells why.
    static Template FromJson(const Json& root, std::string* error = nullptr);
    // A template from JSON text; invalid when the text does not parse.
    static Template Parse(std::string_view text, std::string* error = nullptr);
    // A template of a live node tree, scripts' fields from Serialize.
    static Template FromNode(const Node* node);

    bool Valid() const { return root_ != nullptr; }
    explicit operator bool() const { return Valid(); }
    // The root node's "name" ("" for an invalid template).
    const std::string& Name() const { return name_; }
    // A deep copy of the tree (none for an invalid template).
    Json ToJson() const;
    // Indented JSON text, the form written by hand ("" when invalid).
    std::string Dump() const;

    friend bool operator==(const Template& a, const Template& b) { return a.root_ == b.root_; }

private:
    std::shared_ptr<const JsonValue> root_;
    std::string name_;
    friend Node* Instantiate(const Template&, Node*, bool);
};

// A copy of the template in the scene, named the template's name followed
// by "(Clone)": at the scene root (parent null) or as the last child of
// parent. Without worldPositionStays the template's position, rotation and
// scale become the copy's local values; with it they are taken as world
// values. The copy's scripts wake (Awake, OnEnable) only once the copy is
// active in hierarchy. Null for an invalid template or a destroyed parent.
Node* Instantiate(const Template& tmpl, Node* parent = nullptr, bool worldPositionStays = false);
// A copy of a live node tree, named its name followed by "(Clone)". Without
// a parent it goes to the scene root keeping the original's world position,
// rotation and scale; under a parent it keeps the original's local values.
Node* Instantiate(const Node* original, Node* parent = nullptr);

// Indented JSON text of any value (used for templates and bundle files).
std::string DumpIndented(const Json& value, int indent = 2);

}  // namespace eng
