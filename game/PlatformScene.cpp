/*
 * Turns scene text into live nodes in three passes: check the entries, instantiate them switched
 * off, then apply the remembered active values. The templates, active values and nodes share one
 * index, so the three lists must grow in step.
 */
#include "game/PlatformScene.h"

#include "engine/io/Files.h"
#include "engine/core/Json.h"
#include "engine/scene/Template.h"
#include "game/GameComponents.h"

std::vector<eng::NodeRef> PlatformScene::LoadText(std::string_view text, std::string* error) {
    LinkGameComponents();
    std::string why;
    eng::Json roots = eng::JsonValue::Parse(text, &why);
    if (!roots || !roots->IsArray()) {
        if (error) *error = roots ? "a scene file is a JSON array of node templates" : why;
        return {};
    }
    std::vector<eng::Template> templates;
    std::vector<bool> active;
    for (const auto& entry : roots->Items()) {
        if (!entry || !entry->IsObject()) {
            if (error) *error = "a scene entry is not a node template";
            return {};
        }
        // The switch-off is written into a clone, which leaves the parsed entry as it was.
        eng::Json asleep = entry->Clone();
        eng::Json wanted = asleep->Get("active");
        // A missing or non-boolean "active" counts as true, so an entry with "active": 0 ends up
        // switched on.
        active.push_back(!wanted || !wanted->IsBool() || wanted->AsBool());
        asleep->Set("active", eng::JsonValue::Bool(false));
        eng::Template tmpl = eng::Template::FromJson(asleep, &why);
        if (!tmpl) {
            if (error) *error = why;
            return {};
        }
        templates.push_back(tmpl);
    }
    std::vector<eng::NodeRef> made;
    for (const auto& tmpl : templates) {
        eng::Node* node = eng::Instantiate(tmpl);
        if (node) node->SetName(tmpl.Name());
        // A failed instantiation still takes a slot, which keeps later nodes matched to their own
        // active values.
        made.push_back(node ? node->Ref() : eng::NodeRef());
    }
    for (std::size_t i = 0; i < made.size(); ++i)
        if (made[i]) made[i]->SetActive(active[i]);
    return made;
}

std::vector<eng::NodeRef> PlatformScene::LoadFile(const std::string& path, std::string* error) {
    auto text = eng::Files::Read(path);
    if (!text) {
        if (error) *error = "cannot read " + path;
        return {};
    }
    return LoadText(*text, error);
}
