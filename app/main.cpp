// The game's executable. The desktop player (window, rendering, audio) is not
// built yet; until then this only says so.
#include <cstdio>

int main() {
    std::fprintf(stderr, "vandrel: the desktop player is not built yet; run scripts/test for the test suite.\n");
    return 1;
}
