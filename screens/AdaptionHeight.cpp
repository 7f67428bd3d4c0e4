/*
 * Moves a bar vertically, working from the world position saved in Awake so that repeated resets
 * do not drift; x and z keep their current values.
 */
#include "screens/AdaptionHeight.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

void AdaptionHeight::Awake() {
    eng::Vector3 p = node()->Position();
    DefaultPos = {p.x, p.y};
    Reset();
    Register();
}

void AdaptionHeight::Reset() {
    eng::Node* own = node();
    if (!own) return;
    const float H = DesignHeight();
    const float k = Ratio();
    eng::Vector3 p = own->Position();
    switch (adaPos) {
        case AdaPosHeight::Top:
            // With H = 1280, k = 1.25 and a default y of 600 this is 800 - 40 = 760: still 40
            // below the top edge. The bottom case mirrors it.
            p.y = (H - 1280.0f) / 2 + (H / 2) * k - (H / 2 - DefaultPos.second);
            break;
        case AdaPosHeight::Bottom:
            p.y = -(H / 2) * k + (H / 2 + DefaultPos.second) - (H - 1280.0f) / 2;
            break;
        default:
            break;  // any other value keeps the current y
    }
    own->SetPosition(p);
}

void AdaptionHeight::Deserialize(const eng::Json& fields) {
    eng::Json value = eng::JsonGet(fields, "adaPos");
    if (!value) return;
    if (value->IsString()) {
        if (value->AsString() == "Top") adaPos = AdaPosHeight::Top;
        else if (value->AsString() == "Bottom") adaPos = AdaPosHeight::Bottom;
    } else if (value->IsNumber()) {
        // The number is not range-checked; Reset leaves y alone for a value it does not know.
        adaPos = static_cast<AdaPosHeight>(static_cast<std::int32_t>(value->AsInt()));
    }
}

eng::Json AdaptionHeight::Serialize() const {
    eng::Json fields = eng::JsonValue::Object();
    // Written as a number, which Deserialize accepts besides the names.
    fields->Set("adaPos", eng::JsonValue::Of(static_cast<std::int32_t>(adaPos)));
    return fields;
}

ENG_REGISTER_COMPONENT(AdaptionHeight)
