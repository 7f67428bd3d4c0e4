#include "engine/audio/Audio.h"

#include "engine/core/Engine.h"
#include "engine/internal/Context.h"

void EngLinkComponent_AudioSource();  // with the script's registration

namespace eng {
namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    VoiceId nextVoice = 1;
    bool hooked = false;
};

// Never destroyed, so that sources freed while the program exits can still
// release their voices.
AudioState& State() {
    AudioState& state = internal::Slot<AudioState>();
    if (!state.hooked) {
        // Before the scripts: a clip started during a frame's scripts has
        // played nothing until the next frame begins.
        state.hooked = true;
        Engine::AddFrameHook(FramePhase::BeforeScripts, [](float dt) { State().backend->Advance(dt); });
    }
    return state;
}

}  // namespace

AudioBackend& Audio::Backend() { return *State().backend; }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    State().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

NullAudioBackend* Audio::Null() { return dynamic_cast<NullAudioBackend*>(State().backend.get()); }

VoiceId Audio::NewVoice() { return State().nextVoice++; }

void Audio::LinkComponents() { ::EngLinkComponent_AudioSource(); }

}  // namespace eng
