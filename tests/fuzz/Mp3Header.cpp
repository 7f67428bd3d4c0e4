// MPEG audio headers: the scan of a whole file agrees with reading its
// frames one header at a time, and its figures are ones a real file can have.
#include <cmath>
#include <span>

#include "engine/audio/Mp3Info.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    eng::Mp3Info info = eng::ScanMp3(bytes);
    FUZZ_CHECK(info.valid == (info.frames > 0));
    FUZZ_CHECK(std::isfinite(info.lengthSeconds) && info.lengthSeconds >= 0.0);
    if (info.valid) {
        FUZZ_CHECK(info.channels == 1 || info.channels == 2);
        FUZZ_CHECK(info.sampleRate >= 8000 && info.sampleRate <= 48000);
        FUZZ_CHECK(info.lengthSeconds > 0.0);
        // Every frame holds at least its own four header bytes.
        FUZZ_CHECK(static_cast<std::size_t>(info.frames) * 4 <= size);
    } else {
        FUZZ_CHECK(info.lengthSeconds == 0.0);
    }
    eng::Mp3FrameHeader header;
    if (eng::ReadMp3FrameHeader(bytes, &header)) {
        FUZZ_CHECK(header.frameBytes >= 4);
        FUZZ_CHECK(header.layer >= 1 && header.layer <= 3);
        FUZZ_CHECK(header.samples > 0 && header.sampleRate > 0 && header.bitrateKbps > 0);
        // Data that is exactly one whole frame is one frame long. (A first
        // frame followed by junk is not counted: the scan wants the next
        // header to confirm it, so stray sync bytes are not taken for audio.)
        if (static_cast<std::size_t>(header.frameBytes) == size) {
            FUZZ_CHECK(info.frames == 1);
            FUZZ_CHECK(info.sampleRate == header.sampleRate && info.channels == header.channels);
        }
    }
    return 0;
}
