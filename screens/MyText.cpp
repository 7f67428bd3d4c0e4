/*
 * Sets the widget's text from a message, from a watched entity property, or from the property's
 * value put into the message. Awake picks the entity, writes the first text and binds ValueChange
 * to the property; each call of it runs Refresh, which reads the value again through ValueText.
 * ChangeEntity moves the binding to another entity and OnDestroy takes it off. bound_ tells
 * whether there is a binding to take off, and entity and property must then still be the ones it
 * was made with.
 */
#include "screens/MyText.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/core/Log.h"
#include "framework/BindPropManager.h"
#include "framework/EntityManager.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "screens/LanguageManager.h"
#include "screens/MessageManager.h"

namespace {
// The order matters: Serialize takes entry 1 for Forever and entry 0 otherwise, matching the
// number 1 that Deserialize reads as Forever.
const char* const kPropTypeNames[] = {"Temporary", "Forever"};

// GetMe is asked only when there is no RoleData or its entity is still null; the result is null
// when neither has one.
Entity* RoleEntity() {
    if (auto* role = SC::GetC<RoleData>(); role && role->entity) return role->entity;
    auto* entities = SC::GetC<EntityManager>();
    return entities ? entities->GetMe() : nullptr;
}

// Binding and unbinding both build their delegate here, so the two name the same object and
// method.
CustomCallBackDelelage Listener(MyText* text) { return CustomCallBackDelelage::Bind(text, &MyText::ValueChange); }
}  // namespace

void MyText::Awake() {
    eng::Text::Awake();
    // Without a MessageManager no entity is chosen here, so the property below is bound only if an
    // entity was set beforehand.
    if (SC::GetC<MessageManager>()) {
        entity = RoleEntity();
        Refresh();
        if (auto* languages = SC::GetC<LanguageManager>()) languages->AddLabel(this);
    }
    if (!property.empty() && entity) {
        if (auto* binds = SC::GetC<BindPropManager>()) {
            binds->BindCustomProp(entity, property, Listener(this), true);
            bound_ = true;
        }
    }
}

void MyText::OnDestroy() {
    if (auto* languages = SC::GetC<LanguageManager>()) languages->RemoveLabel(this);
    if (bound_ && entity)
        if (auto* binds = SC::GetC<BindPropManager>()) binds->UnBindCustomProp(entity, property, Listener(this));
    bound_ = false;
}

// Forever reads the player's stored data by property name alone, while Temporary reads the
// property of the watched entity. When the service is absent the value stays null and the default
// is shown.
std::string MyText::ValueText() const {
    eng::Json value;
    if (propType == PropType::Forever) {
        if (auto* role = SC::GetC<RoleData>()) value = role->GetRoleDataBase(property);
    } else if (auto* entities = SC::GetC<EntityManager>()) {
        value = entities->GetCustomProp(entity, property);
    }
    return eng::IsMissing(value) ? defaultValue : value->Dump();
}

void MyText::Refresh() {
    auto* messages = SC::GetC<MessageManager>();
    if (property.empty() || !entity) {
        text = messages ? messages->GetMessage(textID) : std::string();
        eng::Log::Info(text);
        return;
    }
    // With textID empty the value is the whole text; otherwise it fills the message, so 5 in
    // "Gold: {0}" gives "Gold: 5".
    std::string value = ValueText();
    if (textID.empty()) text = value;
    else text = messages ? messages->GetMessage(textID, {value}) : std::string();
}

// The entity passed in is not needed, because Refresh reads the value from the widget's own
// entity.
void MyText::ValueChange(Entity* changed) {
    (void)changed;
    Refresh();
}

void MyText::ChangeEntity(Entity* newEntity) {
    if (!newEntity || newEntity == entity) return;
    auto* binds = SC::GetC<BindPropManager>();
    // The old binding has to go before entity is overwritten, as unbinding needs the entity it was
    // made with.
    if (bound_ && entity && binds) binds->UnBindCustomProp(entity, property, Listener(this));
    entity = newEntity;
    bound_ = false;
    if (binds && !property.empty()) {
        binds->BindCustomProp(entity, property, Listener(this), true);
        bound_ = true;
    }
}

void MyText::Deserialize(const eng::Json& fields) {
    eng::Text::Deserialize(fields);
    eng::fields::Read(fields, "textID", &textID);
    eng::fields::Read(fields, "property", &property);
    eng::fields::Read(fields, "defaultValue", &defaultValue);
    eng::Json type = eng::JsonGet(fields, "propType");
    // A number other than 1 counts as Temporary, so 0 and 2 read alike; anything that is not a
    // number is left to ReadEnum.
    if (type && type->IsNumber()) propType = type->AsInt() == 1 ? PropType::Forever : PropType::Temporary;
    else eng::fields::ReadEnum(fields, "propType", kPropTypeNames, &propType);
}

eng::Json MyText::Serialize() const {
    eng::Json o = eng::Text::Serialize();
    o->Set("textID", eng::JsonValue::String(textID));
    o->Set("property", eng::JsonValue::String(property));
    o->Set("defaultValue", eng::JsonValue::String(defaultValue));
    // Written as a word even if the template gave a number: a propType of 1 is saved as "Forever".
    o->Set("propType", eng::JsonValue::String(kPropTypeNames[propType == PropType::Forever ? 1 : 0]));
    return o;
}

ENG_REGISTER_COMPONENT(MyText)
