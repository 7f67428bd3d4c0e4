#pragma once
// A scene with a root canvas on a chosen screen, and helpers that place
// widgets in canvas units and press the pointer at canvas points.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace eng::test {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        canvas = Node::Create("Canvas");
        canvas->SetLayer(5);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
    }
    void TearDown() override {
        Engine::Reset();
    }

    // A node with a rectangle of `size` whose pivot (the centre) sits at
    // `pos`, in canvas units.
    static Node* Widget(const char* name, Node* parent, Vector2 pos, Vector2 size) {
        Node* n = Node::Create(name, parent);
        n->SetLayer(5);
        n->AddComponent<RectTransform>()->sizeDelta = size;
        n->SetLocalPosition(Vector3(pos.x, pos.y, 0));
        return n;
    }
    // An image with a button, counting its clicks.
    Button* MakeButton(const char* name, Node* parent, Vector2 pos, Vector2 size, int* clicks) {
        Node* n = Widget(name, parent, pos, size);
        n->AddComponent<Image>();
        auto* b = n->AddComponent<Button>();
        b->onClick.AddListener(std::function<void()>([clicks] { ++*clicks; }));
        return b;
    }
    // The screen pixel of a canvas point.
    Vector2 Px(Vector2 canvasPoint) const { return canvas->GetComponent<Canvas>()->CanvasToScreen(canvasPoint); }

    // A press and a release, each in a frame of its own, through eng::Input.
    void Tap(Vector2 downAt, Vector2 upAt) {
        const Vector2 d = Px(downAt), u = Px(upAt);
        Input::InjectPointerDown(d.x, d.y);
        Engine::Tick(1.0f / 60);
        Input::InjectPointerMove(u.x, u.y);
        Engine::Tick(1.0f / 60);
        Input::InjectPointerUp(u.x, u.y);
        Engine::Tick(1.0f / 60);
    }
    void Tap(Vector2 at) { Tap(at, at); }

    Node* canvas = nullptr;
};

}  // namespace eng::test
