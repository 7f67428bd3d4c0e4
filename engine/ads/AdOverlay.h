#pragma once
// The full-screen overlay of a showing interstitial or rewarded ad: a dark
// panel over everything (it takes every touch), a line of text with the
// countdown and a close button. Made from a template in code at the scene
// root as "AdOverlay", on a canvas drawn above every other one.
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace eng::ads {

class AdOverlay {
public:
    // Shows the overlay; onClose runs when its close button is clicked.
    void Open(const std::string& title, std::function<void()> onClose);
    void SetMessage(const std::string& text);
    void Close();
    bool IsOpen() const { return static_cast<bool>(root_); }
    Node* Root() const { return root_.Get(); }

private:
    NodeRef root_;
};

}  // namespace eng::ads
