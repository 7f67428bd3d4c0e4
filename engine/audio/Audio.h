#pragma once
// The audio service: one backend for the whole program (the null backend
// unless another is installed) and the numbering of voices.
//
// The backend moves on with the frame clock: the first use of the service
// registers a frame hook that calls Backend().Advance(dt) once per tick, so
// a clip started in one frame has played dt seconds after the next tick.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace eng {

class Audio {
public:
    static AudioBackend& Backend();
    // Replaces the backend (none restores a fresh null backend). Voices of
    // the old backend are dropped; sources start new voices when they play.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The null backend in use, or none when another backend is installed.
    static NullAudioBackend* Null();
    // A voice number never handed out before.
    static VoiceId NewVoice();
    // Makes sure the "AudioSource" script is linked into the program, so
    // templates can name it; calling it at start-up is enough.
    static void LinkComponents();
};

}  // namespace eng
