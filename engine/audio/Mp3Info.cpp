#include "engine/audio/Mp3Info.h"

#include <cstring>

namespace eng {
namespace {

// Bit rates in kbit/s by [table][index]; index 0 (free format) and 15 are unusable.
constexpr int kBitrates[5][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},  // MPEG-1 layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},     // MPEG-1 layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},      // MPEG-1 layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},     // MPEG-2/2.5 layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},          // MPEG-2/2.5 layers II, III
};

constexpr int kSampleRates[3][3] = {
    {44100, 48000, 32000},  // MPEG-1
    {22050, 24000, 16000},  // MPEG-2
    {11025, 12000, 8000},   // MPEG-2.5
};

// Size of a leading ID3v2 tag (header, body and optional footer), 0 when none.
std::size_t Id3v2Size(std::span<const std::uint8_t> d) {
    if (d.size() < 10 || d[0] != 'I' || d[1] != 'D' || d[2] != '3') return 0;
    for (int i = 6; i < 10; ++i)
        if (d[i] & 0x80) return 0;  // sizes are sync-safe: 7 bits per byte
    std::size_t body = (std::size_t(d[6]) << 21) | (std::size_t(d[7]) << 14) |
                       (std::size_t(d[8]) << 7) | std::size_t(d[9]);
    std::size_t footer = (d[5] & 0x10) ? 10 : 0;
    return 10 + body + footer;
}

bool SameStream(const Mp3FrameHeader& a, const Mp3FrameHeader& b) {
    return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

bool IsId3v1(std::span<const std::uint8_t> d, std::size_t pos) {
    return pos + 3 <= d.size() && std::memcmp(d.data() + pos, "TAG", 3) == 0;
}

}  // namespace

bool ReadMp3FrameHeader(std::span<const std::uint8_t> d, Mp3FrameHeader* out) {
    if (d.size() < 4) return false;
    if (d[0] != 0xFF || (d[1] & 0xE0) != 0xE0) return false;
    const int versionBits = (d[1] >> 3) & 3;
    const int layerBits = (d[1] >> 1) & 3;
    const int bitrateIndex = (d[2] >> 4) & 15;
    const int rateIndex = (d[2] >> 2) & 3;
    const int padding = (d[2] >> 1) & 1;
    const int channelMode = (d[3] >> 6) & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return false;

    Mp3FrameHeader h;
    h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    h.layer = 4 - layerBits;
    const bool mpeg1 = h.version == 1;
    const int table = mpeg1 ? h.layer - 1 : (h.layer == 1 ? 3 : 4);
    h.bitrateKbps = kBitrates[table][bitrateIndex];
    h.sampleRate = kSampleRates[mpeg1 ? 0 : h.version == 2 ? 1 : 2][rateIndex];
    h.channels = channelMode == 3 ? 1 : 2;
    const long bps = long(h.bitrateKbps) * 1000;
    if (h.layer == 1) {
        h.samples = 384;
        h.frameBytes = int((12 * bps / h.sampleRate + padding) * 4);
    } else if (h.layer == 2 || mpeg1) {
        h.samples = 1152;
        h.frameBytes = int(144 * bps / h.sampleRate + padding);
    } else {
        h.samples = 576;
        h.frameBytes = int(72 * bps / h.sampleRate + padding);
    }
    if (h.frameBytes < 4) return false;
    if (out) *out = h;
    return true;
}

Mp3Info ScanMp3(std::span<const std::uint8_t> d) {
    Mp3Info info;
    std::size_t pos = Id3v2Size(d);
    Mp3FrameHeader first;
    bool haveFirst = false;
    double seconds = 0.0;

    // A header counts when its whole frame is inside the data and, while we
    // are searching through junk, when the next frame (if any) follows on.
    auto frameAt = [&](std::size_t p, Mp3FrameHeader* h, bool strict) {
        if (p >= d.size() || !ReadMp3FrameHeader(d.subspan(p), h)) return false;
        if (haveFirst && !SameStream(first, *h)) return false;
        const std::size_t end = p + std::size_t(h->frameBytes);
        if (end > d.size()) return false;
        if (!strict || end == d.size() || IsId3v1(d, end)) return true;
        Mp3FrameHeader next;
        return ReadMp3FrameHeader(d.subspan(end), &next) && SameStream(*h, next);
    };

    while (pos < d.size()) {
        if (IsId3v1(d, pos) && d.size() - pos == 128) break;
        Mp3FrameHeader h;
        if (frameAt(pos, &h, false)) {
            if (!haveFirst) {
                // Confirm the very first frame so that stray sync bytes in
                // front of the audio are not taken for it.
                if (!frameAt(pos, &h, true)) { ++pos; continue; }
                first = h;
                haveFirst = true;
                info.sampleRate = h.sampleRate;
                info.channels = h.channels;
            }
            ++info.frames;
            seconds += double(h.samples) / double(h.sampleRate);
            pos += std::size_t(h.frameBytes);
            continue;
        }
        // Junk: look for the next header that a further frame confirms.
        std::size_t p = pos + 1;
        while (p < d.size() && !frameAt(p, &h, true)) ++p;
        pos = p;
    }
    info.valid = info.frames > 0;
    info.lengthSeconds = seconds;
    return info;
}

}  // namespace eng
