#pragma once
// A length for MPEG audio data without decoding it: the frame headers are
// walked from the first frame to the last, and each frame's samples are
// counted at its own sample rate (so variable bit rates need no special tag).
//
// A leading ID3v2 tag is skipped; scanning ends at the end of the data, at a
// trailing ID3v1 "TAG" block, or at the first place where no valid frame
// header follows the previous frame (a few bytes of junk between frames are
// skipped by searching for the next header).
#include <cstddef>
#include <cstdint>
#include <span>

namespace eng {

struct Mp3Info {
    bool valid = false;       // at least one frame found
    int frames = 0;
    int sampleRate = 0;       // of the first frame, in Hz
    int channels = 0;         // of the first frame: 1 or 2
    double lengthSeconds = 0.0;
};

// One decoded frame header (four bytes).
struct Mp3FrameHeader {
    int version = 0;          // 1 = MPEG-1, 2 = MPEG-2, 25 = MPEG-2.5
    int layer = 0;            // 1, 2 or 3
    int bitrateKbps = 0;
    int sampleRate = 0;
    int channels = 0;
    int samples = 0;          // samples per frame
    int frameBytes = 0;       // header included
};

// Reads the header at data[0..3]; false when it is not a usable frame header
// (no sync, reserved values, free-format bit rate).
bool ReadMp3FrameHeader(std::span<const std::uint8_t> data, Mp3FrameHeader* out);

Mp3Info ScanMp3(std::span<const std::uint8_t> data);

}  // namespace eng
