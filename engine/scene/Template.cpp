/*
 * Turns JSON into node trees and node trees back into JSON. Describe writes the keys that Fill
 * reads, and a Template holds the shared JSON tree between them. Instantiate builds the copy
 * detached, fills in its fields, converts world values to local ones if asked, and attaches it
 * last, so no script wakes on a half-built tree. A malformed part inside the tree falls back to a
 * default or is skipped, while a malformed root gives an empty Template.
 */
#include "engine/scene/Template.h"

#include "engine/scene/Component.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

Json Vec(Vector3 v) {
    Json a = JsonValue::Array();
    a->Push(JsonValue::Number(v.x));
    a->Push(JsonValue::Number(v.y));
    a->Push(JsonValue::Number(v.z));
    return a;
}

// [x, y, z] or [x, y] or {"x": .., "y": .., "z": ..}; missing parts keep def.
Vector3 ReadVec(const Json& v, Vector3 def, const std::string& where) {
    if (IsMissing(v)) return def;
    Vector3 out = def;
    // Two entries leave z at its default: a scale of [2, 3] reads as (2, 3, 1).
    if (v->IsArray() && v->Size() >= 2 && v->Size() <= 3) {
        float* parts[3] = {&out.x, &out.y, &out.z};
        for (std::size_t i = 0; i < v->Size(); ++i) {
            if (!v->At(i)->IsNumber()) {
                Log::Warning("Template: " + where + " holds a value that is not a number");
                // Returns def, not out, so one bad entry also discards the good ones before it.
                return def;
            }
            *parts[i] = static_cast<float>(v->At(i)->AsNumber());
        }
        return out;
    }
    if (v->IsObject()) {
        float* parts[3] = {&out.x, &out.y, &out.z};
        const char* keys[3] = {"x", "y", "z"};
        for (int i = 0; i < 3; ++i) {
            Json part = JsonGet(v, keys[i]);
            // Object parts stand alone, unlike array entries: a part that is absent or not a
            // number keeps its default without a warning, so a scale of {"y": 2} reads as (1, 2,
            // 1).
            if (part && part->IsNumber()) *parts[i] = static_cast<float>(part->AsNumber());
        }
        return out;
    }
    // Arrays with fewer than two or more than three entries end up here too.
    Log::Warning("Template: " + where + " is not a vector");
    return def;
}

std::string NodeName(const Json& n) {
    Json name = JsonGet(n, "name");
    // A name that is not a text reads as empty. FromJson refuses that for the root, but a child is
    // still built, with an empty name.
    return name && name->IsString() ? name->AsString() : std::string();
}

// Fills node from its template entry and builds its children below it.
// Nothing wakes: the tree is not in the scene yet.
void Fill(Node* node, const Json& n) {
    node->SetLocalPosition(ReadVec(JsonGet(n, "position"), Vector3::zero(), node->Name() + ".position"));
    node->SetLocalEulerAngles(ReadVec(JsonGet(n, "rotation"), Vector3::zero(), node->Name() + ".rotation"));
    node->SetLocalScale(ReadVec(JsonGet(n, "scale"), Vector3::one(), node->Name() + ".scale"));
    if (Json layer = JsonGet(n, "layer"); layer && layer->IsNumber()) node->SetLayer(static_cast<int>(layer->AsInt()));
    if (Json comps = JsonGet(n, "components"); comps && comps->IsArray()) {
        for (const Json& entry : comps->Items()) {
            Json type = JsonGet(entry, "type");
            if (!type || !type->IsString()) {
                Log::Warning("Template: a script entry of " + node->Name() + " has no \"type\"");
                continue;
            }
            Component* c = node->AddComponent(type->AsString());
            if (!c) continue;
            // The script gets its whole entry, including "type" and "enabled".
            c->Deserialize(entry);
            // Applied while the tree is still detached, so on an active node the script later gets
            // Awake but no OnEnable.
            if (Json en = JsonGet(entry, "enabled"); en && en->IsBool() && !en->AsBool()) c->SetEnabled(false);
        }
    }
    if (Json kids = JsonGet(n, "children"); kids && kids->IsArray()) {
        for (const Json& child : kids->Items()) {
            if (!child || !child->IsObject()) {
                Log::Warning("Template: a child of " + node->Name() + " is not an object");
                continue;
            }
            Fill(Node::Create(NodeName(child), node), child);
        }
    }
    if (Json active = JsonGet(n, "active"); active && active->IsBool()) node->SetActive(active->AsBool());
}

Json Describe(const Node* node) {
    Json n = JsonValue::Object();
    n->Set("name", JsonValue::String(node->Name()));
    n->Set("active", JsonValue::Bool(node->ActiveSelf()));
    n->Set("layer", JsonValue::Int(node->Layer()));
    n->Set("position", Vec(node->LocalPosition()));
    n->Set("rotation", Vec(node->LocalEulerAngles()));
    n->Set("scale", Vec(node->LocalScale()));
    Json comps = JsonValue::Array();
    for (Component* c : node->Components()) {
        Json entry = JsonValue::Object();
        entry->Set("type", JsonValue::String(c->ClassName()));
        // Written only when false, because Fill leaves a script enabled when the key is absent.
        if (!c->enabled()) entry->Set("enabled", JsonValue::Bool(false));
        Json fields = c->Serialize();
        // "type" and "enabled" belong to the entry itself, so fields with those names are dropped.
        // Values are cloned so the template shares no JSON with the script.
        if (fields && fields->IsObject())
            for (const auto& [key, value] : fields->Members())
                if (key != "type" && key != "enabled") entry->Set(key, value ? value->Clone() : value);
        comps->Push(entry);
    }
    if (comps->Size()) n->Set("components", comps);
    Json kids = JsonValue::Array();
    for (Node* child : node->Children()) kids->Push(Describe(child));
    if (kids->Size()) n->Set("children", kids);
    return n;
}

void Indent(std::string& out, int depth, int indent) { out.append(static_cast<std::size_t>(depth * indent), ' '); }

bool AllScalars(const JsonValue& v) {
    // A null item counts as a scalar, which WriteIndented prints as null.
    for (const Json& item : v.Items())
        if (item && (item->IsArray() || item->IsObject())) return false;
    return true;
}

// Writes v from the current position without indenting its first line, as the caller has already
// written the indent or the key. Arrays of scalars stay on one line, so a vector reads as [0, 1,
// 0]. With an indent of 2, the member "a" of a top-level object gets two spaces before it and the
// closing brace none.
void WriteIndented(std::string& out, const Json& v, int depth, int indent) {
    if (!v) {
        out += "null";
        return;
    }
    if (v->IsArray()) {
        if (v->Size() == 0) {
            out += "[]";
            return;
        }
        if (AllScalars(*v)) {
            out += "[";
            for (std::size_t i = 0; i < v->Size(); ++i) {
                if (i) out += ", ";
                out += JsonText(v->At(i));
            }
            out += "]";
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < v->Size(); ++i) {
            Indent(out, depth + 1, indent);
            WriteIndented(out, v->At(i), depth + 1, indent);
            out += i + 1 < v->Size() ? ",\n" : "\n";
        }
        Indent(out, depth, indent);
        out += "]";
        return;
    }
    if (v->IsObject()) {
        if (v->Size() == 0) {
            out += "{}";
            return;
        }
        out += "{\n";
        const auto& members = v->Members();
        for (std::size_t i = 0; i < members.size(); ++i) {
            Indent(out, depth + 1, indent);
            // Dumping the key as a JSON string adds the quotes and escapes.
            out += JsonValue::String(members[i].first)->Dump();
            out += ": ";
            WriteIndented(out, members[i].second, depth + 1, indent);
            out += i + 1 < members.size() ? ",\n" : "\n";
        }
        Indent(out, depth, indent);
        out += "}";
        return;
    }
    out += v->Dump();
}

}  // namespace

Template Template::FromJson(const Json& root, std::string* error) {
    Template t;
    if (!root || !root->IsObject()) {
        if (error) *error = "a template is a JSON object";
        return t;
    }
    Json name = JsonGet(root, "name");
    if (name && !name->IsString()) {
        if (error) *error = "the template's \"name\" is not a text";
        return t;
    }
    // Cloned so that later edits to the caller's JSON cannot reach the template.
    t.root_ = root->Clone();
    t.name_ = NodeName(root);
    return t;
}

Template Template::Parse(std::string_view text, std::string* error) {
    std::string parseError;
    Json root = JsonValue::Parse(text, &parseError);
    if (!root) {
        if (error) *error = "not JSON: " + parseError;
        return Template();
    }
    // Text that parses but is not an object fails there, with that function's message.
    return FromJson(root, error);
}

Template Template::FromNode(const Node* node) {
    if (!node) return Template();
    Template t;
    t.root_ = Describe(node);
    t.name_ = node->Name();
    return t;
}

Json Template::ToJson() const { return root_ ? root_->Clone() : nullptr; }

std::string Template::Dump() const { return root_ ? DumpIndented(ToJson()) : std::string(); }

std::string DumpIndented(const Json& value, int indent) {
    std::string out;
    // A negative indent becomes 0, since Indent would cast a count such as -2 to a huge size.
    WriteIndented(out, value, 0, indent < 0 ? 0 : indent);
    out += "\n";
    return out;
}

Node* Instantiate(const Template& tmpl, Node* parent, bool worldPositionStays) {
    if (!tmpl.Valid()) {
        Log::Warning("Instantiate: the template is empty");
        return nullptr;
    }
    if (parent && parent->IsDestroyed()) {
        Log::Warning("Instantiate: the parent of " + tmpl.Name() + " is destroyed");
        return nullptr;
    }
    // The cast copies nothing: Fill reads the template's own tree, so a script's Deserialize must
    // leave its entry unchanged or later copies would change too.
    Json root = std::const_pointer_cast<JsonValue>(tmpl.root_);
    // The suffix is added each time, so a copy of "Box(Clone)" is named "Box(Clone)(Clone)".
    std::shared_ptr<Node> tree = SceneAccess::CreateDetached(tmpl.Name() + "(Clone)");
    Fill(tree.get(), root);
    if (worldPositionStays && parent) {
        Vector3 pos = tree->LocalPosition();
        Quaternion rot = tree->LocalRotation();
        Vector3 scale = tree->LocalScale();
        Vector3 ps = parent->LossyScale();
        // A world scale of 6 under a parent scale of 2 gives a local 3. On an axis where the
        // parent's scale is 0 the value is kept, avoiding a division by zero.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        tree->SetLocalPosition(parent->InverseTransformPoint(pos));
        // The parent's rotation times this local one gives back the wanted world rotation.
        tree->SetLocalRotation(Quaternion::Inverse(parent->Rotation()) * rot);
        tree->SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    // Awake and OnEnable run inside this call, after the transform is final. They may already have
    // destroyed the copy when its pointer is returned.
    SceneAccess::AttachTree(tree, parent);
    return tree.get();
}

Node* Instantiate(const Node* original, Node* parent) {
    if (!original || original->IsDestroyed()) {
        Log::Warning("Instantiate: the original node is missing");
        return nullptr;
    }
    Template t = Template::FromNode(original);
    if (parent) return Instantiate(t, parent, false);
    Json root = t.ToJson();
    // Describe stored local values. A root has no parent, so its local values are its world
    // values, and the original's world ones replace them here. The edit is made on ToJson's deep
    // copy.
    root->Set("position", Vec(original->Position()));
    root->Set("rotation", Vec(original->EulerAngles()));
    root->Set("scale", Vec(original->LossyScale()));
    return Instantiate(Template::FromJson(root), nullptr, false);
}

}  // namespace eng
