#pragma once
// The one game mode: plays the numbered levels one after the other.
#include <string>

#include "puzzle/BaseMode.h"

class NormalMode : public BaseMode {
public:
    NormalMode() = default;
    explicit NormalMode(std::string modeName) : BaseMode(std::move(modeName)) {}

    // A level attempt starts on the board already built: counters to 0,
    // touch input live, a new undo record, the game screen, stars, tutorial.
    void Start() override;
    // The same level again from its initial layout.
    void Restart() override;
    // The level-complete screen over the board of the next level.
    void Over() override;
    // A forward move has landed: count it, then the win or the hint and tutorial.
    void OneStepOver() override;
    void CheckWinLose() override;
    // Input stops, the reward is paid into the temporary "Gold", "Level"
    // advances; the screen follows 2.5 s later so the stars can play.
    void Win() override;
    // Back to the start screen; the same level stays built behind it.
    void Lose() override;

    // The attempt's temporary values to 0 and touch input live.
    void InitData();
};
