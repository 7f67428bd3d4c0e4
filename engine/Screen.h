#pragma once
// The screen (the window or the phone's display) the cameras draw into.
//
// Sizes are in pixels; screen points have their origin at the bottom left
// corner, x to the right and y upwards. The desktop player sets the size
// from its window; tests set it to what they need. The default is a
// 720 x 1280 portrait screen.
namespace eng {

struct Screen {
    static inline int width = 720;
    static inline int height = 1280;

    // width / height; 1 while either size is not positive.
    static float Aspect() {
        return (width > 0 && height > 0) ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
    static void SetSize(int w, int h) {
        width = w;
        height = h;
    }
};

}  // namespace eng
