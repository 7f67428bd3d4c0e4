/*
 * Builds MP3 data byte by byte and checks what the header reader and the scanner make of it.
 * ReadMp3FrameHeader is tested on single four-byte headers, valid and refused; ScanMp3 on runs of
 * frames mixed with tags, junk and cut ends; and AudioClip::FromMp3 on whole data, where the scan
 * result becomes the clip's length and frequency. The frame bodies are zeros, since lengths follow
 * from headers alone and nothing is decoded.
 */
#include "engine/audio/Mp3Info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

using eng::Mp3FrameHeader;
using eng::ReadMp3FrameHeader;
using eng::ScanMp3;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A frame: the four header bytes followed by zero bytes up to frameBytes.
void AppendFrame(Bytes& out, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, int frameBytes) {
    out.push_back(0xFF);
    out.push_back(b1);
    out.push_back(b2);
    out.push_back(b3);
    // frameBytes includes the four header bytes, so it must be at least 4; a smaller value would
    // turn negative and become a huge count in the cast.
    out.insert(out.end(), std::size_t(frameBytes - 4), 0);
}

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, stereo: 417 bytes, 1152 samples.
void AppendMpeg1Frame(Bytes& out, int count = 1) {
    for (int i = 0; i < count; ++i) AppendFrame(out, 0xFB, 0x90, 0x00, 417);
}

// About 0.0261 s. The bit rate plays no part in it, so frames of different sizes last equally
// long.
constexpr double kMpeg1FrameSeconds = 1152.0 / 44100.0;

}  // namespace

TEST(Mp3FrameHeaderTest, DecodesVersionsLayersAndSizes) {
    struct Case {
        const char* what;
        std::uint8_t b1, b2, b3;
        int version, layer, bitrate, rate, channels, samples, bytes;
    };
    const Case cases[] = {
        {"MPEG-1 III 128k 44.1k", 0xFB, 0x90, 0x00, 1, 3, 128, 44100, 2, 1152, 417},
        {"MPEG-1 III padded", 0xFB, 0x92, 0x00, 1, 3, 128, 44100, 2, 1152, 418},
        {"MPEG-1 III mono 320k 48k", 0xFB, 0xE4, 0xC0, 1, 3, 320, 48000, 1, 1152, 960},
        {"MPEG-1 II 192k 48k", 0xFD, 0xA4, 0x00, 1, 2, 192, 48000, 2, 1152, 576},
        {"MPEG-1 I 384k 32k", 0xFF, 0xC8, 0x00, 1, 1, 384, 32000, 2, 384, 576},
        {"MPEG-2 III 64k 22.05k", 0xF3, 0x80, 0x00, 2, 3, 64, 22050, 2, 576, 208},
        {"MPEG-2.5 III 8k 8k mono", 0xE3, 0x18, 0xC0, 25, 3, 8, 8000, 1, 576, 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Four bytes are enough: frameBytes is worked out from the header, and the body need not
        // be there.
        const Bytes data{0xFF, c.b1, c.b2, c.b3};
        Mp3FrameHeader h;
        ASSERT_TRUE(ReadMp3FrameHeader(data, &h));
        EXPECT_EQ(h.version, c.version);
        EXPECT_EQ(h.layer, c.layer);
        EXPECT_EQ(h.bitrateKbps, c.bitrate);
        EXPECT_EQ(h.sampleRate, c.rate);
        EXPECT_EQ(h.channels, c.channels);
        EXPECT_EQ(h.samples, c.samples);
        EXPECT_EQ(h.frameBytes, c.bytes);
    }
}

TEST(Mp3FrameHeaderTest, RefusesWhatIsNoFrameHeader) {
    const Bytes cases[] = {
        {0xFF, 0xFB, 0x90},        // too short
        {0xFE, 0xFB, 0x90, 0x00},  // no sync
        {0xFF, 0xEB, 0x90, 0x00},  // reserved version
        {0xFF, 0xF9, 0x90, 0x00},  // reserved layer
        {0xFF, 0xFB, 0x00, 0x00},  // free-format bit rate
        {0xFF, 0xFB, 0xF0, 0x00},  // bad bit rate
        {0xFF, 0xFB, 0x9C, 0x00},  // reserved sample rate
    };
    // Passing no result object is allowed when just the yes or no is wanted.
    for (const Bytes& data : cases) EXPECT_FALSE(ReadMp3FrameHeader(data, nullptr));
}

TEST(Mp3ScanTest, CountsEveryFrame) {
    Bytes data;
    AppendMpeg1Frame(data, 100);
    const eng::Mp3Info info = ScanMp3(data);
    EXPECT_TRUE(info.valid);
    EXPECT_EQ(info.frames, 100);
    EXPECT_EQ(info.sampleRate, 44100);
    EXPECT_EQ(info.channels, 2);
    EXPECT_NEAR(info.lengthSeconds, 100 * kMpeg1FrameSeconds, 1e-9);
}

TEST(Mp3ScanTest, VariableBitRateSumsFramesOfEverySize) {
    Bytes data;
    AppendFrame(data, 0xFB, 0x90, 0x00, 417);  // 128k
    AppendFrame(data, 0xFB, 0xE0, 0x00, 1044); // 320k: 144 * 320000 / 44100
    AppendFrame(data, 0xFB, 0x50, 0x00, 208);  // 64k
    const eng::Mp3Info info = ScanMp3(data);
    EXPECT_EQ(info.frames, 3);
    // 1669 bytes in three sizes still last exactly three frames, which a length guessed from the
    // first bit rate would miss.
    EXPECT_NEAR(info.lengthSeconds, 3 * kMpeg1FrameSeconds, 1e-9);
}

TEST(Mp3ScanTest, SkipsTagsAndJunk) {
    // ID3v2 tag whose body holds bytes that look like a frame header.
    Bytes data{'I', 'D', '3', 4, 0, 0, 0, 0, 0, 20};
    // These 20 bytes are the tag body announced by the size in its header. The scan has to jump
    // over all of it, or the five false headers could be taken for audio.
    for (int i = 0; i < 5; ++i) {
        data.push_back(0xFF);
        data.push_back(0xFB);
        data.push_back(0x90);
        data.push_back(0x00);
    }
    AppendMpeg1Frame(data, 3);
    data.insert(data.end(), {0x00, 0x12, 0xFF, 0x34});  // junk between frames
    AppendMpeg1Frame(data, 2);
    // An ID3v1 tag is always 128 bytes long and starts with TAG.
    Bytes v1(128, 0);  // ID3v1 trailer
    v1[0] = 'T';
    v1[1] = 'A';
    v1[2] = 'G';
    data.insert(data.end(), v1.begin(), v1.end());
    const eng::Mp3Info info = ScanMp3(data);
    EXPECT_EQ(info.frames, 5);
    EXPECT_NEAR(info.lengthSeconds, 5 * kMpeg1FrameSeconds, 1e-9);
}

TEST(Mp3ScanTest, StrayBytesBeforeTheAudioAreNotAFrame) {
    Bytes data{0xFF, 0xFB, 0x90, 0x00, 0x01, 0x02};  // a lone header with nothing after it
    // The lone header announces 417 bytes, but the first real frame covers offsets 6 to 422, so
    // offset 417 holds one of its zero bytes and no following header.
    AppendMpeg1Frame(data, 2);
    EXPECT_EQ(ScanMp3(data).frames, 2);
}

TEST(Mp3ScanTest, TruncatedLastFrameIsNotCounted) {
    Bytes data;
    AppendMpeg1Frame(data, 4);
    // The last frame keeps 407 of its 417 bytes.
    data.resize(data.size() - 10);
    EXPECT_EQ(ScanMp3(data).frames, 3);
}

TEST(Mp3ScanTest, DataWithoutFramesIsInvalid) {
    // The last case is the tricky one: a run of 0xFF passes the sync test at each offset, and is
    // refused because its bit rate bits are all set, which is a bad index.
    const Bytes cases[] = {
        {},
        {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0},
        Bytes(2000, 0x55),
        Bytes(2000, 0xFF),
    };
    for (const Bytes& data : cases) {
        const eng::Mp3Info info = ScanMp3(data);
        EXPECT_FALSE(info.valid);
        EXPECT_EQ(info.lengthSeconds, 0.0);
    }
}

TEST(AudioClipTest, FromMp3KeepsBytesAndLength) {
    Bytes data;
    AppendMpeg1Frame(data, 50);
    auto clip = eng::AudioClip::FromMp3("Jump", data);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Jump");
    EXPECT_NEAR(clip->length, 50 * kMpeg1FrameSeconds, 1e-5);
    EXPECT_EQ(clip->frequency, 44100);
    // The clip keeps the file bytes as they came, tags and all, for a backend to decode later.
    EXPECT_EQ(*clip->data, data);

    const std::string text(data.begin(), data.end());
    // The same bytes given as text must take the same path, hence an exact comparison of the
    // lengths.
    auto fromText = eng::AudioClip::FromMp3("Jump", std::string_view(text));
    ASSERT_TRUE(fromText);
    EXPECT_EQ(fromText->length, clip->length);
}

TEST(AudioClipTest, FromMp3OfOtherDataIsNone) {
    // Plain ASCII text holds no 0xFF byte, so no sync can be found in it.
    EXPECT_EQ(eng::AudioClip::FromMp3("x", std::string_view("<html>not found</html>")), nullptr);
    EXPECT_EQ(eng::AudioClip::FromMp3("x", Bytes{}), nullptr);
}

TEST(AudioClipTest, CreateClampsNegativeLength) {
    EXPECT_EQ(eng::AudioClip::Create("a", -1.0f)->length, 0.0f);
    // A clip made without bytes still has a data object, an empty one, so it can be read without a
    // null check.
    EXPECT_TRUE(eng::AudioClip::Create("a", 1.0f)->data);
}
