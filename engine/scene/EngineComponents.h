#pragma once
// Every node script of the engine (widgets, audio sources, cameras,
// colliders, animators) registers itself by class name from its own source
// file. A program whose code never names some of them directly would lose
// those registrations at link time; calling this once before templates are
// read keeps all of them.
namespace eng {
void LinkEngineComponents();
}
