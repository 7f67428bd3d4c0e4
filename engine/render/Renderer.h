#pragma once
// Builds the render snapshot (RenderSnapshot.h): what the frame shows.
//
// Renderer::Snapshot() walks the scene once and fills reused buffers, so a
// steady frame allocates nothing. Call it after Engine::Tick (a backend:
// from an EndOfFrame hook, or after each Tick of its loop; tests: after
// the frames they step). Building twice in a frame gives the same picture.
//
//   eng::Engine::Tick(1 / 60.0f);
//   const eng::RenderSnapshot& s = eng::Renderer::Snapshot();
//   for (const auto& view : s.cameras) { clear(view); for (item in view) draw(item); }
//   for (const auto& item : s.canvas) draw(item);
//
// What is drawn:
// - World: every live MeshRenderer, SpriteRenderer and world-space
//   ParticleEmitter whose node is active in hierarchy, for every live
//   camera whose cullingMask holds the node's layer. Nodes under a root
//   canvas are not world items.
// - Canvas: root canvases by sortingOrder; inside one, depth first, a
//   node's graphics before its children (UI::DrawList's order): Image,
//   RawImage, Text, canvas-space particles.
// - A node's drawn pose is its transform with its animator's pose applied
//   (Animator::Pose: clip values, looks, eased state looks); the pose of a
//   node carries over to its children, and a node hidden by its pose
//   (blink off phase, a clip's visibility key) hides its subtree. A drawn
//   colour multiplies down the tree.
#include "engine/render/RenderSnapshot.h"

namespace eng {

class Renderer {
public:
    // Builds the snapshot of the scene as it is now and returns it. The
    // reference stays valid for the program's life; its content changes at
    // the next build.
    static const RenderSnapshot& Snapshot();
    // The last snapshot built (empty before the first).
    static const RenderSnapshot& Last();

    // The world's directional light.
    static RenderLight& Light();

    // Forgets the snapshot and restores the default light (tests).
    static void Reset();
    // Makes sure "MeshRenderer", "SpriteRenderer" and "ParticleEmitter" are
    // linked into the program, so templates can name them; calling it at
    // start-up is enough.
    static void LinkComponents();
};

}  // namespace eng
