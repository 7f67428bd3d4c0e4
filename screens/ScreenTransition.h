#pragma once
// How a screen comes and goes: it fades in while rising a little, and fades
// out after it was hidden. Only the look moves (an eng::PoseLook on the
// screen's node): the screen is switched on and off at the moment it is
// shown and hidden, takes input from the first frame it is on and none once
// it is off, and nothing waits for a transition to end.
namespace eng {
class Node;
}

namespace screens {

inline constexpr float kScreenInSeconds = 0.25f;
inline constexpr float kScreenOutSeconds = 0.2f;
// Canvas units below its place that a screen starts rising from.
inline constexpr float kScreenRise = 28.0f;

// The node has just been switched on as a screen: fade it in.
void ScreenIn(eng::Node* node);
// The node is about to be switched off: its drawing fades out after.
void ScreenOut(eng::Node* node);

}  // namespace screens
