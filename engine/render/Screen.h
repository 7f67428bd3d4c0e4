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

    // The safe area: how many pixels at each edge a notch, a rounded corner
    // or a home indicator may cover. The host sets them (the browser from
    // CSS env(safe-area-inset-*)); the adaption scripts keep the interface
    // inside. All 0 on the desktop and in tests unless a test sets them.
    static inline int safeTop = 0;
    static inline int safeBottom = 0;
    static inline int safeLeft = 0;
    static inline int safeRight = 0;

    // width / height; 1 while either size is not positive.
    static float Aspect() {
        return (width > 0 && height > 0) ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
    static void SetSize(int w, int h) {
        width = w;
        height = h;
    }
    // Back to the default 720 x 1280 with no safe-area insets.
    static void Reset() {
        SetSize(720, 1280);
        SetSafeArea(0, 0, 0, 0);
    }
    static void SetSafeArea(int top, int bottom, int left, int right) {
        safeTop = top > 0 ? top : 0;
        safeBottom = bottom > 0 ? bottom : 0;
        safeLeft = left > 0 ? left : 0;
        safeRight = right > 0 ? right : 0;
    }
};

}  // namespace eng
