// Property-change subscriptions: binding by callback identity, the table's
// invariants, and announcements that bind or unbind while they run.
#include "framework/BindPropManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/SC.h"

namespace {

// Follows BindPropManager through a journal: listeners write down each call they get, and the
// tests compare the calls and their order with what was bound. Its table leads from entity id to
// property name to a list of callbacks, and the tests read it directly to see that emptied entries
// are removed. Binding also calls the callback at once unless the last argument is false, so most
// tests pass false to keep the journal for announcements.
struct Listener : eng::Tracked {
    std::string name;
    // Must be set before any callback runs, since the methods below write through it unchecked.
    std::vector<std::string>* journal = nullptr;
    void Heard(Entity* e) { journal->push_back(name + "@" + std::to_string(e->ID)); }
    void Other(Entity*) { journal->push_back(name + ":other"); }
    // Builds a new delegate on each call. Two of them are equal when object and method are the
    // same, which is what binding and unbinding go by.
    CustomCallBackDelelage Cb() { return CustomCallBackDelelage::Bind(this, &Listener::Heard); }
};

class BindPropManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops what an earlier test left in SC, so the manager below starts with an empty table.
        SC::ResetForTests();
        SC::InitClass<BindPropManager>();
        binds = SC::GetC<BindPropManager>();
        a.name = "a";
        b.name = "b";
        a.journal = b.journal = &journal;
        e.ID = 7;
    }
    void TearDown() override { SC::ResetForTests(); }
    // Counts callbacks with find and not with operator[], which would insert the very empty
    // entries that the tests check for. An unknown id or name counts as 0.
    std::size_t Bound(int id, const std::string& prop) {
        auto byId = binds->customCallbackTable.find(id);
        if (byId == binds->customCallbackTable.end()) return 0;
        auto byName = byId->second.find(prop);
        return byName == byId->second.end() ? 0 : byName->second.size();
    }

    BindPropManager* binds = nullptr;
    Listener a, b;
    Entity e;
    std::vector<std::string> journal;
};

TEST_F(BindPropManagerTest, AnEqualCallbackIsBoundOnceButFirstCallRunsOnEveryBind) {
    binds->BindCustomProp(&e, "Gold", a.Cb());
    // A separately built but equal delegate: the list stays at one entry, yet the immediate call
    // is made again, which gives the second "a@7".
    binds->BindCustomProp(&e, "Gold", CustomCallBackDelelage::Bind(&a, &Listener::Heard));
    EXPECT_EQ(Bound(7, "Gold"), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"a@7", "a@7"}));
    binds->BindCustomProp(&e, "Gold", b.Cb(), false);
    EXPECT_EQ(Bound(7, "Gold"), 2u);
    EXPECT_EQ(journal.size(), 2u);
}

// Each call lacks one of the three parts. The table must stay empty and the immediate call must
// not be made either.
TEST_F(BindPropManagerTest, BindingWithoutEntityNameOrCallbackDoesNothing) {
    binds->BindCustomProp(nullptr, "Gold", a.Cb());
    binds->BindCustomProp(&e, "", a.Cb());
    binds->BindCustomProp(&e, "Gold", CustomCallBackDelelage());
    EXPECT_TRUE(binds->customCallbackTable.empty());
    EXPECT_TRUE(journal.empty());
}

TEST_F(BindPropManagerTest, UnbindingKeepsTheTableFreeOfEmptyEntries) {
    binds->BindCustomProp(&e, "Gold", a.Cb(), false);
    binds->BindCustomProp(&e, "Gold", b.Cb(), false);
    binds->BindCustomProp(&e, "Level", a.Cb(), false);

    // The object matches but the method does not, so nothing may be removed.
    binds->UnBindCustomProp(&e, "Gold", CustomCallBackDelelage::Bind(&a, &Listener::Other));  // not bound
    binds->UnBindCustomProp(99, "Gold", a.Cb());
    EXPECT_EQ(Bound(7, "Gold"), 2u);

    binds->UnBindCustomProp(&e, "Gold", CustomCallBackDelelage::Bind(&a, &Listener::Heard));  // a new, equal one
    EXPECT_EQ(Bound(7, "Gold"), 1u);
    binds->UnBindCustomProp(7, "Gold", b.Cb());
    // With its last callback gone the name is erased, while id 7 stays because "Level" is still
    // bound under it. Removing that one then takes the id away too.
    EXPECT_EQ(binds->customCallbackTable.at(7).count("Gold"), 0u);
    binds->UnBindCustomProp(7, "Level", a.Cb());
    EXPECT_EQ(binds->customCallbackTable.count(7), 0u);
}

TEST_F(BindPropManagerTest, AnnouncementsCallInBindingOrderOnlyForTheirEntityAndName) {
    Entity other;
    other.ID = 8;
    // Bound with b before a, so the expected order can come from the binding and not from the
    // names.
    binds->BindCustomProp(&e, "Gold", b.Cb(), false);
    binds->BindCustomProp(&e, "Gold", a.Cb(), false);
    binds->BindCustomProp(&other, "Gold", CustomCallBackDelelage::Bind(&a, &Listener::Other), false);
    binds->BindCustomProp(&e, "Level", CustomCallBackDelelage::Bind(&b, &Listener::Other), false);
    binds->CallBackCustomProp(&e, "Gold");
    EXPECT_EQ(journal, (std::vector<std::string>{"b@7", "a@7"}));
    journal.clear();
    binds->CallBackCustomProp(&e, "Nothing");
    binds->CallBackCustomProp(nullptr, "Gold");
    EXPECT_TRUE(journal.empty());
}

TEST_F(BindPropManagerTest, ACallbackBoundDuringAnAnnouncementIsCalledInIt) {
    struct Binder : eng::Tracked {
        BindPropManager* binds = nullptr;
        Listener* late = nullptr;
        std::vector<std::string>* journal = nullptr;
        void Go(Entity* e) {
            journal->push_back("binder");
            // Bound without the immediate call, so "b@7" can come only from the announcement still
            // under way. A walk over a copy of the list made at the start would miss it.
            binds->BindCustomProp(e, "Gold", late->Cb(), false);
        }
    } binder;
    binder.binds = binds;
    binder.late = &b;
    binder.journal = &journal;
    binds->BindCustomProp(&e, "Gold", CustomCallBackDelelage::Bind(&binder, &Binder::Go), false);
    binds->CallBackCustomProp(&e, "Gold");
    EXPECT_EQ(journal, (std::vector<std::string>{"binder", "b@7"}));
}

TEST_F(BindPropManagerTest, ClearingTheTableDuringAnAnnouncementEndsItSafely) {
    struct Clearer : eng::Tracked {
        BindPropManager* binds = nullptr;
        // Erases the list that the announcement is walking at that moment. The manager may not
        // rely on a reference or iterator into it after a callback returns.
        void Go(Entity*) { binds->UnBindAllCustomProp(7); }
    } clearer;
    clearer.binds = binds;
    binds->BindCustomProp(&e, "Gold", CustomCallBackDelelage::Bind(&clearer, &Clearer::Go), false);
    binds->BindCustomProp(&e, "Gold", a.Cb(), false);
    binds->CallBackCustomProp(&e, "Gold");
    // The second callback was still waiting when the table was cleared; the empty journal shows
    // that it was dropped.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(binds->customCallbackTable.empty());
}

TEST_F(BindPropManagerTest, UnbindAllAndClearEmptyTheirPart) {
    Entity other;
    other.ID = 8;
    binds->BindCustomProp(&e, "Gold", a.Cb(), false);
    binds->BindCustomProp(&other, "Gold", a.Cb(), false);
    binds->UnBindAllCustomProp(7);
    EXPECT_EQ(binds->customCallbackTable.count(7), 0u);
    // The other entity has the same property name and callback, so its entry shows that the
    // removal goes by id.
    EXPECT_EQ(binds->customCallbackTable.count(8), 1u);
    binds->Clear();
    EXPECT_TRUE(binds->customCallbackTable.empty());
}

TEST_F(BindPropManagerTest, ASubscriberThatIsGoneIsNotReached) {
    {
        // The listener dies with this block while its callback is still bound. Deriving from
        // eng::Tracked is what lets the delegate notice, so that the announcement does not call
        // into a dead object.
        Listener gone;
        gone.name = "gone";
        gone.journal = &journal;
        binds->BindCustomProp(&e, "Gold", gone.Cb(), false);
    }
    binds->CallBackCustomProp(&e, "Gold");
    EXPECT_TRUE(journal.empty());
}

}  // namespace
