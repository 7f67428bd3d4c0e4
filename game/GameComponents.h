#pragma once
// Keeps every node script that the game's templates and scenes may name
// registered in the program (see engine/scene/EngineComponents.h). Called before
// a scene is loaded.
void LinkGameComponents();
