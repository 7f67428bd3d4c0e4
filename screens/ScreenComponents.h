#pragma once
// Keeps every node script of the screens that templates may name registered
// in the program (see game/GameComponents.h).
void LinkScreenComponents();
