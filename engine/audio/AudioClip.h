#pragma once
// A sound clip: its name, its length in seconds and the encoded bytes it was
// made from. The clip keeps the bytes as they came; decoding them is the
// audio backend's business (the null backend never decodes).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
public:
    std::string name;
    float length = 0.0f;  // seconds
    int frequency = 0;    // samples per second, 0 when unknown
    int channels = 0;     // 0 when unknown
    std::shared_ptr<const std::vector<std::uint8_t>> data;  // never null

    AudioClip();

    // A clip of a given length (tests, generated sounds).
    static AudioClipPtr Create(std::string name, float lengthSeconds,
                               std::vector<std::uint8_t> bytes = {});
    // A clip from MPEG audio data, its length counted from the frame headers.
    // None when the data holds no MPEG audio frame.
    static AudioClipPtr FromMp3(std::string name, std::vector<std::uint8_t> bytes);
    static AudioClipPtr FromMp3(std::string name, std::string_view bytes);
};

}  // namespace eng
