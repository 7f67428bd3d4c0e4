// A copy that comes back from the pool is as good as new: whatever its last
// holder did to it (a tween still moving it, animator parameters set, a
// state played, nodes moved, turned, scaled or switched off) is undone, so
// it draws exactly as a fresh copy of its template does.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/Template.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameSession.h"

namespace {

using game_test::GameSession;

class PooledCopyTest : public GameSession {
protected:
    // Parent and place of a copy as the game places one: pieces and effects
    // on the board, interface templates on the canvas.
    eng::Node* ParentFor(eng::Node* copy) {
        if (copy->GetComponent<eng::RectTransform>()) return eng::Scene::Find("Canvas/GUIParent");
        return map->peopleParent.Get();
    }
    void Place(eng::Node* copy, eng::Node* parent) {
        copy->SetParent(parent, false);
        copy->SetLocalPosition(copy->GetComponent<eng::RectTransform>() ? eng::Vector3{0, 0, 0}
                                                                        : map->GetPosByCR(1, 1));
    }

    // Everything the last holder may do to a copy.
    static void Spoil(eng::Node* copy) {
        eng::Tweens::LocalMove(copy, copy->LocalPosition() + eng::Vector3{2, 0, 0}, 5.0f);
        eng::SequencePtr turn = eng::Tweens::NewSequence();
        turn->Append(eng::Tweens::LocalRotate(copy, eng::Vector3{0, 90, 0}, 5.0f));
        copy->SetLocalScale({1.5f, 1.5f, 1.5f});
        std::function<void(eng::Node*)> walk = [&walk](eng::Node* n) {
            for (eng::Component* c : n->Components()) {
                auto* animator = dynamic_cast<eng::Animator*>(c);
                if (!animator) continue;
                const auto parameters = animator->Parameters();
                for (const auto& [name, value] : parameters) animator->SetBool(name, !value);
                animator->SetBool("Blink", true);
                animator->Play("StarShow");
            }
            for (eng::Node* child : n->Children()) {
                child->SetLocalPosition(child->LocalPosition() + eng::Vector3{0.3f, 0.2f, 0});
                child->SetLocalEulerAngles({0, 0, 30});
                walk(child);
            }
            if (!n->Children().empty()) n->Children().front()->SetActive(!n->Children().front()->ActiveSelf());
        };
        walk(copy);
        eng::Tweens::LocalMove(copy->Children().empty() ? copy : copy->Children().front(), {0, 3, 0}, 5.0f);
    }

    // Pairs of nodes in the same place of the two trees.
    static void Pair(eng::Node* a, eng::Node* b, std::vector<std::pair<eng::Node*, eng::Node*>>& pairs) {
        pairs.emplace_back(a, b);
        ASSERT_EQ(a->Children().size(), b->Children().size()) << a->Name();
        for (std::size_t i = 0; i < a->Children().size(); ++i) Pair(a->Children()[i], b->Children()[i], pairs);
    }

    static bool Near(const eng::Matrix4x4& a, const eng::Matrix4x4& b) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (std::fabs(a.m[i][j] - b.m[i][j]) > 1e-4f) return false;
        return true;
    }
    static bool Near(eng::Color a, eng::Color b) {
        return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
               std::fabs(a.a - b.a) < 1e-4f;
    }

    // The two trees draw the same, node for node: the same items in the
    // same places, sizes and colours.
    static void ExpectDrawnAlike(eng::Node* again, eng::Node* fresh) {
        std::vector<std::pair<eng::Node*, eng::Node*>> pairs;
        Pair(again, fresh, pairs);
        const eng::RenderSnapshot& s = eng::Renderer::Snapshot();
        int drawn = 0;
        for (auto [a, b] : pairs) {
            SCOPED_TRACE(a->Name());
            std::vector<const eng::WorldItem*> wa, wb;
            for (const eng::WorldItem& item : s.world) {
                if (item.node == a) wa.push_back(&item);
                if (item.node == b) wb.push_back(&item);
            }
            ASSERT_EQ(wa.size(), wb.size());
            for (std::size_t i = 0; i < wa.size(); ++i) {
                EXPECT_TRUE(Near(wa[i]->world, wb[i]->world));
                EXPECT_TRUE(Near(wa[i]->color, wb[i]->color));
                EXPECT_EQ(wa[i]->size, wb[i]->size);
                EXPECT_EQ(wa[i]->texture, wb[i]->texture);
            }
            std::vector<const eng::CanvasItem*> ca = s.CanvasOf(a), cb = s.CanvasOf(b);
            ASSERT_EQ(ca.size(), cb.size());
            for (std::size_t i = 0; i < ca.size(); ++i) {
                for (int k = 0; k < 4; ++k) {
                    EXPECT_NEAR(ca[i]->corners[k].x, cb[i]->corners[k].x, 1e-3f);
                    EXPECT_NEAR(ca[i]->corners[k].y, cb[i]->corners[k].y, 1e-3f);
                }
                EXPECT_TRUE(Near(ca[i]->color, cb[i]->color));
            }
            drawn += static_cast<int>(wa.size() + ca.size());
        }
        EXPECT_GT(drawn, 0) << "the copies draw nothing to compare";
    }
};

TEST_F(PooledCopyTest, EveryPooledTemplateComesBackDrawingAsAFreshCopy) {
    Play({"SIZE 3/3", "10 10 10", "10 10 10", "10 10 10"});
    int compared = 0;
    for (const auto& [name, tmpl] : elements->elementBaseArray) {
        if (name == "Map" || name == "GMGUI") continue;  // made once, never pooled
        SCOPED_TRACE(name);
        eng::NodeRef used = elements->GetOneInstance(name);
        ASSERT_TRUE(used);
        eng::Node* parent = ParentFor(used.Get());
        ASSERT_TRUE(parent);
        Place(used.Get(), parent);
        Step(3);
        Spoil(used.Get());
        Step(10);
        elements->ThrowIntoPool(used);
        Step(2);

        // The same node again, and a fresh copy beside it; each starts its
        // effects from the same random numbers.
        eng::Random::InitState(7);
        eng::NodeRef again = elements->GetOneInstance(name);
        ASSERT_EQ(again, used) << "the pooled copy is handed out again";
        Place(again.Get(), parent);
        eng::Random::InitState(7);
        eng::NodeRef fresh = eng::Instantiate(tmpl);
        fresh->SetActive(true);
        Place(fresh.Get(), parent);
        for (int frames : {1, 20}) {
            Step(frames);
            ExpectDrawnAlike(again.Get(), fresh.Get());
        }
        elements->ThrowIntoPool(again);
        fresh->Destroy();
        Step();
        ++compared;
    }
    EXPECT_GE(compared, 10);
}

}  // namespace
