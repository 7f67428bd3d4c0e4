#pragma once
// The frame loop's side of the tweens: the list of playing tweens, advanced
// in the AfterScripts phase of every frame (the hook is installed when the
// first tween is made). Game code uses the Tweens:: functions instead.
#include <cstddef>

#include "engine/tween/Tween.h"

namespace eng {

class TweenRunner {
public:
    static void Add(const TweenPtr& tween);
    // Advances every playing tween by dt (the frame hook).
    static void Update(float dt);
    // Drops completed, killed and nested tweens from the list.
    static void Prune();
    static void KillAll(bool complete);
    // Kills the playing outermost tweens whose target is node; their number.
    static int KillTweensOf(const Node* node, bool complete);
    // Kills, without completing, the playing outermost tweens that change
    // root or a node below it (sequences holding such a tween included).
    static int KillTweensBelow(const Node* root);
    static std::size_t PlayingCount();
    // Takes a tween out of the list (it went into a sequence).
    static void Detach(const Tween* tween);
};

}  // namespace eng
