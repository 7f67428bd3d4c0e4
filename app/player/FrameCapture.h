#pragma once
// A picture of the frame the engine shows now, as a PNG file.
//
// With the player's host open (Host::Current()), its window draws the
// frame. Without one (a scripted session runs the engine on its own), an
// offscreen window of eng::Screen's size with the software renderer is made
// on first use and kept for the program's life (made again when the screen
// size changes); its text is drawn with the default font's glyphs, placed
// where the installed font backend measured it.
//
// False, with the reason in *error, when no picture could be made or the
// file could not be written.
#include <string>

bool WriteFramePng(const std::string& path, std::string* error);
