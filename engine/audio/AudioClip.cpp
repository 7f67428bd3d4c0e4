/*
 * Builds clips from ready-made lengths or from MPEG data, whose headers are scanned for length and
 * format before the bytes move into the clip.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Mp3Info.h"

namespace eng {

AudioClip::AudioClip() : data(std::make_shared<const std::vector<std::uint8_t>>()) {}

AudioClipPtr AudioClip::Create(std::string name, float lengthSeconds, std::vector<std::uint8_t> bytes) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // Negative and NaN lengths become 0, which the null backend ends at its first step.
    clip->length = lengthSeconds > 0.0f ? lengthSeconds : 0.0f;
    clip->data = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    return clip;
}

AudioClipPtr AudioClip::FromMp3(std::string name, std::vector<std::uint8_t> bytes) {
    const Mp3Info info = ScanMp3(bytes);
    // Data without a frame gives null, so callers must check the result.
    if (!info.valid) return nullptr;
    auto clip = Create(std::move(name), float(info.lengthSeconds), std::move(bytes));
    clip->frequency = info.sampleRate;
    clip->channels = info.channels;
    return clip;
}

AudioClipPtr AudioClip::FromMp3(std::string name, std::string_view bytes) {
    return FromMp3(std::move(name), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace eng
