// Entities: creation, IDs and recycling, the registries by kind, property
// reads and writes, and the change test that decides what is announced.
#include "framework/EntityManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/BindPropManager.h"
#include "framework/CHelper.h"
#include "framework/SC.h"

namespace {

using eng::Json;
using eng::JsonValue;

// Tests the life of entities and the writes to their properties. Counter is a listener that counts
// announcements: it is bound to a property through BindPropManager, and a write through
// EntityManager reaches it when the change test calls for it. Most tests therefore write a value
// and compare both the stored result and the count. The last test covers the JSON helpers in
// CHelper that read and write a single key of a bag, and needs no services.
struct Counter : eng::Tracked {
    int calls = 0;
    void Heard(Entity*) { ++calls; }
    CustomCallBackDelelage Cb() { return CustomCallBackDelelage::Bind(this, &Counter::Heard); }
};

class EntityManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SC::ResetForTests();
        // The binding service is started first, since announcements of entity writes go out to the
        // callbacks bound there.
        SC::InitClass<BindPropManager>();
        SC::InitClass<EntityManager>();
        entities = SC::GetC<EntityManager>();
        binds = SC::GetC<BindPropManager>();
    }
    void TearDown() override { SC::ResetForTests(); }
    int Watch(Entity* e, const std::string& prop) {
        // Passing false keeps the binding itself silent, so the count moves only with later
        // writes. One counter serves all properties watched in a test.
        binds->BindCustomProp(e, prop, counter.Cb(), false);
        return counter.calls;
    }

    EntityManager* entities = nullptr;
    BindPropManager* binds = nullptr;
    Counter counter;
};

TEST_F(EntityManagerTest, TheRoleEntityIsTheFirstAndOnlyOne) {
    // Starting the services makes no role entity; this first call creates it, and it takes ID 0.
    Entity* me = entities->GetMe();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->ID, 0);
    EXPECT_EQ(entities->GetMe(), me);
    EXPECT_EQ(entities->GetCustomProp(me, "EntityType")->AsInt(), 1);
    EXPECT_EQ(entities->GetEntityByTag(EntityType::Role), std::vector<Entity*>{me});
    EXPECT_EQ(entities->GetEntityByID(0), me);
    // EntityID is the next number to give out, so it stands at 1 once ID 0 is taken.
    EXPECT_EQ(entities->EntityID, 1);
}

TEST_F(EntityManagerTest, ARecycledEntityGetsANewIdAndEmptyBags) {
    // GetMe is not called in this test, so this entity gets ID 0 and its second life gets ID 1.
    Entity* npc = entities->CreateEntity(EntityType::Npc);
    entities->SetCustomProp(npc, "Hp", JsonValue::Of(3));
    entities->SetStoreProp(npc, "Saved", JsonValue::Of(true));
    entities->SetEntityFree(npc);
    EXPECT_TRUE(entities->GetEntityByTag(EntityType::Npc).empty());
    // A freed entity stays allocated, so its ID can still be read, but the lookup by ID no longer
    // finds it.
    EXPECT_EQ(entities->GetEntityByID(npc->ID), nullptr);

    Entity* again = entities->CreateEntity(EntityType::Npc);
    // The same object comes back under a new ID. Anyone who kept the old pointer would now be
    // looking at a different entity, so a stored ID is the better test of identity.
    EXPECT_EQ(again, npc);
    EXPECT_EQ(again->ID, 1);
    // Hp is gone, and the only entry is the kind written anew at creation.
    EXPECT_EQ(again->customProp->Dump(), R"({"EntityType":2})");
    EXPECT_EQ(again->storeProp->Dump(), "{}");
    // Reuse took the entity off the free list, so it cannot be handed out twice.
    EXPECT_EQ(entities->GetFreeEntity(EntityType::Npc), nullptr);
    // Another kind never takes it.
    entities->SetEntityFree(again);
    EXPECT_NE(entities->CreateEntity(EntityType::Monster), again);
}

TEST_F(EntityManagerTest, RegistriesByKind) {
    Entity plain;  // no "EntityType": added as Common, removed as Default
    entities->AddEntity(&plain);
    // Adding the same entity again must not list it twice, as the size of 1 shows.
    entities->AddEntity(&plain);
    EXPECT_EQ(entities->GetEntityByTag(EntityType::Common).size(), 1u);
    entities->RemoveEntity(&plain);
    EXPECT_EQ(entities->GetEntityByTag(EntityType::Common).size(), 1u);
    // With the kind written as 8, removal looks in the Common list and finds the entity. This also
    // keeps the registry from holding the address of a local object after the test body ends.
    entities->SetCustomProp(&plain, "EntityType", JsonValue::Of(8));
    entities->RemoveEntity(&plain);
    EXPECT_TRUE(entities->GetEntityByTag(EntityType::Common).empty());
    entities->AddEntity(nullptr);
    entities->RemoveEntity(nullptr);
    entities->SetEntityFree(nullptr);
    // A kind that has no entities gives an empty list.
    EXPECT_TRUE(entities->GetEntityByTag(EntityType::Chess).empty());
    EXPECT_EQ(entities->GetEntityByID(42), nullptr);
}

TEST_F(EntityManagerTest, GetPropHandsBackTheStoredValueOrTheDefault) {
    Entity* e = entities->GetMe();
    Json list = JsonValue::Array();
    entities->SetCustomProp(e, "List", list);
    EXPECT_EQ(entities->GetCustomProp(e, "List"), list);  // the very object
    entities->SetCustomProp(e, "Null", JsonValue::Null());
    Json def = JsonValue::Of("default");
    // A stored null counts as missing, so the caller's default comes back just as for an absent
    // key.
    EXPECT_EQ(entities->GetCustomProp(e, "Null", def), def);
    EXPECT_EQ(entities->GetCustomProp(e, "Absent", def), def);
    EXPECT_EQ(entities->GetCustomProp(nullptr, "List", def), def);
    EXPECT_EQ(entities->GetProp(nullptr, "List", def), def);
    // Custom and store properties are separate bags, so a custom key is not visible here.
    EXPECT_EQ(entities->GetStoreProp(e, "List"), nullptr);
}

// One write to try: the value in place beforehand, the value written, the two flags passed with
// the write, and whether listeners should hear of it.
struct ChangeCase {
    const char* what;
    Json before;  // none: absent
    Json after;   // none: removal
    bool sameObject;
    bool callAnyway;
    bool dontCall;
    bool announced;
};

TEST_F(EntityManagerTest, TheChangeTestDecidesWhatIsAnnounced) {
    // This one array goes into both columns of a row below, to set writing the same object again
    // apart from writing another, equal array.
    Json arr = JsonValue::Array();
    // Numbers and texts are compared by value, so 5 against 5.0 is no change. Booleans and
    // separate arrays are announced even when equal. Absent, null and removal count as the same
    // nothing, so moving between them is silent. Of the two flags, dontCall wins over callAnyway.
    const std::vector<ChangeCase> cases = {
        {"absent to removal", nullptr, nullptr, false, false, false, false},
        {"null to removal", JsonValue::Null(), nullptr, false, false, false, false},
        {"absent to null", nullptr, JsonValue::Null(), false, false, false, false},
        {"number kept", JsonValue::Of(5), JsonValue::Of(5), false, false, false, false},
        {"integral against fraction form", JsonValue::Of(5), JsonValue::Number(5.0), false, false, false, false},
        {"number changed", JsonValue::Of(5), JsonValue::Of(6), false, false, false, true},
        {"text kept", JsonValue::Of("a"), JsonValue::Of("a"), false, false, false, false},
        {"text changed", JsonValue::Of("a"), JsonValue::Of("b"), false, false, false, true},
        {"boolean set again", JsonValue::Of(true), JsonValue::Of(true), false, false, false, true},
        {"number against text", JsonValue::Of(5), JsonValue::Of("5"), false, false, false, true},
        {"equal arrays", JsonValue::Array(), JsonValue::Array(), false, false, false, true},
        {"the same array object", arr, arr, true, false, false, false},
        {"value removed", JsonValue::Of(1), nullptr, false, false, false, true},
        {"value set on absent", nullptr, JsonValue::Of(0), false, false, false, true},
        {"kept but called anyway", JsonValue::Of(5), JsonValue::Of(5), false, true, false, true},
        {"changed but told not to call", JsonValue::Of(5), JsonValue::Of(6), false, false, true, false},
        {"anyway loses to dontCall", JsonValue::Of(5), JsonValue::Of(6), false, true, true, false},
    };
    Entity* e = entities->GetMe();
    Watch(e, "P");
    for (const auto& c : cases) {
        // The starting value is written with dontCall set, so putting it in place does not touch
        // the count. It also clears away what the previous row left behind.
        entities->SetCustomProp(e, "P", c.before, false, true);
        int before = counter.calls;
        entities->SetCustomProp(e, "P", c.after, c.callAnyway, c.dontCall);
        EXPECT_EQ(counter.calls - before, c.announced ? 1 : 0) << c.what;
        // A null value is treated like a removal, so reading the key back gives nothing in both
        // cases.
        if (eng::IsMissing(c.after)) {
            EXPECT_EQ(entities->GetCustomProp(e, "P"), nullptr) << c.what;
        } else {
            // The value is stored whether or not it was announced: in the last row 6 replaces 5
            // while the listeners stay uncalled.
            EXPECT_EQ(entities->GetCustomProp(e, "P"), c.after) << c.what;
        }
    }
}

TEST_F(EntityManagerTest, StoreAndHeadWritesAnnounceLikeCustomWrites) {
    Entity* e = entities->GetMe();
    Watch(e, "S");
    entities->SetStoreProp(e, "S", JsonValue::Of(1));
    // Writing an equal number again is silent in the store bag too, which is why the count stays
    // at 1.
    entities->SetStoreProp(e, "S", JsonValue::Of(1));
    EXPECT_EQ(counter.calls, 1);
    // The extra true forces the announcement although the value has not changed.
    entities->SetStoreProp(e, "S", JsonValue::Of(1), true);
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(entities->GetStoreProp(e, "S")->AsInt(), 1);
    EXPECT_EQ(entities->GetCustomProp(e, "S"), nullptr);
    entities->SetCustomPropWithHead(e, "S", JsonValue::Of(2));
    EXPECT_EQ(counter.calls, 3);
    // Writes to a null entity are ignored and reach no listener, so the count remains 3.
    entities->SetStoreProp(nullptr, "S", JsonValue::Of(3));
    entities->SetCustomProp(nullptr, "S", JsonValue::Of(3));
    EXPECT_EQ(counter.calls, 3);
}

TEST_F(EntityManagerTest, AddCustomPropStartsFromZeroAndAnnouncesOnlyAChange) {
    Entity* e = entities->GetMe();
    Watch(e, "Hp");
    // An absent property counts as 0, so this stores 2.5 and announces it. Adding 0 leaves the
    // value equal and is silent, and adding 0.1 makes the second call.
    entities->AddCustomProp(e, "Hp", 2.5f);
    EXPECT_DOUBLE_EQ(entities->GetCustomProp(e, "Hp")->AsNumber(), 2.5);
    entities->AddCustomProp(e, "Hp", 0.0f);
    entities->AddCustomProp(e, "Hp", 0.1f);
    EXPECT_EQ(counter.calls, 2);
    // The sum is kept in the float's short form. The plain widened float would be written with a
    // long tail of digits near 2.6.
    EXPECT_EQ(entities->GetCustomProp(e, "Hp")->Dump(), "2.6");
    entities->AddCustomProp(nullptr, "Hp", 1.0f);
}

TEST_F(EntityManagerTest, AddCustomPropArrayAnnouncesOnlyWhenTheArrayIsNew) {
    Entity* e = entities->GetMe();
    Watch(e, "Bag");
    entities->AddCustomPropArray(e, "Bag", JsonValue::Of(1));
    // The first call made the array and announced it; this one appends without an announcement. A
    // listener that has to know about each entry cannot rely on the binding here.
    entities->AddCustomPropArray(e, "Bag", JsonValue::Of("two"));
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(entities->GetCustomProp(e, "Bag")->Dump(), R"([1,"two"])");
}

TEST_F(EntityManagerTest, SetEntityDeadWritesTheDeadFlag) {
    Entity* e = entities->GetMe();
    Watch(e, "Dead");
    entities->SetEntityDead(e);
    entities->SetEntityDead(e);  // a boolean set again still announces
    EXPECT_EQ(counter.calls, 2);
    EXPECT_TRUE(entities->GetCustomProp(e, "Dead")->AsBool());
    entities->SetEntityDead(e, false);
    EXPECT_FALSE(entities->GetCustomProp(e, "Dead")->AsBool());
}

TEST_F(EntityManagerTest, AnnouncementsMayWriteFurtherPropertiesInside) {
    // A listener that writes another property while it is being told of the first, so that one
    // announcement runs inside another.
    struct Chain : eng::Tracked {
        EntityManager* entities = nullptr;
        std::vector<std::string> seen;
        void OnA(Entity* e) {
            seen.push_back("A=" + entities->GetCustomProp(e, "A")->Dump());
            entities->SetCustomProp(e, "B", JsonValue::Of(entities->GetCustomProp(e, "A")->AsInt() * 2));
        }
        void OnB(Entity* e) { seen.push_back("B=" + entities->GetCustomProp(e, "B")->Dump()); }
    } chain;
    chain.entities = entities;
    Entity* e = entities->GetMe();
    binds->BindCustomProp(e, "A", CustomCallBackDelelage::Bind(&chain, &Chain::OnA), false);
    binds->BindCustomProp(e, "B", CustomCallBackDelelage::Bind(&chain, &Chain::OnB), false);
    // OnA notes A=4 and writes B as 4 * 2, and OnB is called before that write returns, which
    // leaves "B=8" second in the list.
    entities->SetCustomProp(e, "A", JsonValue::Of(4));
    EXPECT_EQ(chain.seen, (std::vector<std::string>{"A=4", "B=8"}));
}

TEST(CHelperBagTest, GetAndAddJsonValue) {
    Json def = JsonValue::Of(9);
    EXPECT_EQ(CHelper::GetJsonValue(nullptr, "x", def), def);
    EXPECT_EQ(CHelper::GetJsonValue(nullptr, "x"), nullptr);

    // Without a bag a new one is made and returned, so a caller that starts from null must keep
    // the result. Given a bag, the call returns that same one.
    Json made = CHelper::AddJsonValue(nullptr, "x", JsonValue::Of(1));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Dump(), R"({"x":1})");
    Json same = CHelper::AddJsonValue(made, "y", JsonValue::Of("t"));
    EXPECT_EQ(same, made);
    CHelper::AddJsonValue(made, "x", JsonValue::Of(2));  // replaced in its place
    EXPECT_EQ(made->Dump(), R"({"x":2,"y":"t"})");
    // Leaving the value out removes the key.
    CHelper::AddJsonValue(made, "x");
    EXPECT_EQ(made->Dump(), R"({"y":"t"})");
    // Set is used directly here to put a real null under the key, and the lookup must still answer
    // with the default.
    made->Set("n", JsonValue::Null());
    EXPECT_EQ(CHelper::GetJsonValue(made, "n", def), def);
    EXPECT_EQ(CHelper::GetJsonValue(made, "y")->AsString(), "t");
}

}  // namespace
