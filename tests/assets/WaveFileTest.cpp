// SPDX-License-Identifier: MIT
#include "assets/WaveFile.h"

#include "tools/assetgen/LittleEndian.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace keldra {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds small WAVE files in memory and checks what decodeWave makes of them. A WaveShape
// describes a file, makeWave turns it into bytes, and chunk, floats and this operator prepare
// pieces to put inside. The tests then compare the decoded sound, or the exact problem text for a
// damaged file. The header can be made to disagree with the content on purpose, so lengths in a
// shape are not necessarily true.
Bytes operator+(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

using assetgen::put16;
using assetgen::put32;
using assetgen::putTag;

// The defaults give a playable file: 16-bit mono PCM at 22050 Hz with four samples. Tests name
// just the fields they change, and designated initializers must follow the order of declaration,
// so moving a field here breaks the tests that set it.
struct WaveShape {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 22050;
    std::uint16_t bitsPerSample = 16;
    std::uint32_t formatLength = 16;
    std::uint32_t sampleBytes = 8;
    // Signed and 64 bits wide so that any 32-bit length, 0xFFFFFFFF included, can be declared and
    // still differ from -1.
    std::int64_t declaredSampleLength = -1; // -1: the true length
    std::int64_t declaredFormatLength = -1; // -1: the true length
    // With formatTag 0xFFFE and formatLength 40: the sub-format's tag, and whether its GUID is
    // the standard one.
    std::uint16_t subFormat = 1;
    bool standardGuid = true;
    Bytes chunksBeforeSamples {}; // whole chunks, between "fmt " and "data"
    Bytes samples {}; // when empty, sampleBytes made-up bytes
    std::string_view sampleChunkName = "data";
};

// RIFF header, "fmt " at 12, any further chunks, then the sample chunk.
Bytes makeWave(const WaveShape& shape)
{
    const Bytes samples = [&] {
        if (!shape.samples.empty())
            return shape.samples;
        Bytes made;
        // Multiplying by 37 gives 0, 37, 74, 111, 148, 185, 222, 3 for the default eight bytes
        // (259 wraps to 3). No value repeats within 256 bytes, so samples taken from a shifted
        // position would show.
        for (std::uint32_t i = 0; i < shape.sampleBytes; ++i)
            made.push_back(static_cast<std::uint8_t>(i * 37));
        return made;
    }();
    Bytes bytes;
    putTag(bytes, "RIFF");
    // Counts what follows this field: "WAVE", the format chunk's header and record, the extra
    // chunks, then the sample chunk's header and content. The default shape gives 4 + 8 + 16 + 0 +
    // 8 + 8 = 44, for a file of 52 bytes. It uses the true lengths even when a shape declares
    // false ones.
    put32(bytes,
        static_cast<std::uint32_t>(
            4 + 8 + shape.formatLength + shape.chunksBeforeSamples.size() + 8 + samples.size()));
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put32(bytes,
        shape.declaredFormatLength < 0 ? shape.formatLength
                                       : static_cast<std::uint32_t>(shape.declaredFormatLength));
    // Bytes in one frame, multiplied before dividing: 24-bit stereo gives 2 * 24 / 8 = 6. A 12-bit
    // mono shape gives 1, as the division drops the rest.
    std::uint16_t blockAlign = static_cast<std::uint16_t>(shape.channels * shape.bitsPerSample / 8);
    put16(bytes, shape.formatTag);
    put16(bytes, shape.channels);
    put32(bytes, shape.sampleRate);
    put32(bytes, shape.sampleRate * blockAlign);
    put16(bytes, blockAlign);
    put16(bytes, shape.bitsPerSample);
    // The extension of the extensible format. The 22 is the number of bytes after it: 2 for the
    // valid bits, 4 for the channel mask and 16 for the GUID, which brings the record to 40 bytes.
    if (shape.formatLength >= 40) {
        put16(bytes, 22);
        put16(bytes, shape.bitsPerSample);
        put32(bytes, shape.channels == 1 ? 0x4 : 0x3); // front centre, or front left and right
        // The first two bytes of the GUID carry the format tag; the 14 bytes of the tail complete
        // it.
        put16(bytes, shape.subFormat);
        const Bytes tail { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B,
            0x71 };
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        // Changes just the last byte of the GUID, so a decoder that compared only its beginning
        // would wrongly accept the file.
        if (!shape.standardGuid)
            bytes.back() ^= 0xFF;
    }
    // Fills a longer record with zeros up to its length; 20 bytes stand ahead of the record. A
    // formatLength of 18 adds two zeros. With 14 nothing is added or removed: the 16 bytes are
    // already written and only the declared length is short.
    while (bytes.size() < 20 + shape.formatLength)
        bytes.push_back(0);
    bytes.insert(bytes.end(), shape.chunksBeforeSamples.begin(), shape.chunksBeforeSamples.end());
    putTag(bytes, shape.sampleChunkName);
    put32(bytes,
        shape.declaredSampleLength < 0 ? static_cast<std::uint32_t>(samples.size())
                                       : static_cast<std::uint32_t>(shape.declaredSampleLength));
    bytes.insert(bytes.end(), samples.begin(), samples.end());
    return bytes;
}

// A chunk of that name and content, with its pad byte after an odd length.
Bytes chunk(std::string_view name, const Bytes& content)
{
    Bytes bytes;
    putTag(bytes, name);
    // The length leaves out the pad byte: three bytes of content declare 3 but take 12 bytes in
    // the file, header and pad included. A reader must step over the pad itself.
    put32(bytes, static_cast<std::uint32_t>(content.size()));
    bytes.insert(bytes.end(), content.begin(), content.end());
    if (content.size() % 2 == 1)
        bytes.push_back(0);
    return bytes;
}

// Writes the bit pattern of each value through put32, in the same byte order as the header fields:
// 0.5f is 0x3F000000.
Bytes floats(std::initializer_list<float> values)
{
    Bytes bytes;
    for (const float value : values)
        put32(bytes, std::bit_cast<std::uint32_t>(value));
    return bytes;
}

// Sixteen bytes divide evenly into frames of 1, 2, 2 and 4 bytes, so no tail is dropped in any
// row. The rate differs from the shape's default, to show that it is taken from the file.
TEST(WaveFile, LoadsEveryPlayablePcmFormat)
{
    struct Case {
        const char* name;
        std::uint16_t channels;
        std::uint16_t bits;
    };
    for (auto [name, channels, bits] : { Case { "8-bit mono", 1, 8 }, Case { "8-bit stereo", 2, 8 },
             Case { "16-bit mono", 1, 16 }, Case { "16-bit stereo", 2, 16 } }) {
        SCOPED_TRACE(name);
        Bytes bytes = makeWave(
            { .channels = channels, .sampleRate = 44100, .bitsPerSample = bits, .sampleBytes = 16 });
        auto sound = decodeWave(bytes).sound;
        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->channels, channels);
        EXPECT_EQ(sound->sampleRate, 44100);
        EXPECT_EQ(sound->bitsPerSample, bits);
        // The samples are the last thing makeWave writes, with nothing after them, so the end of
        // the file is what must come back unchanged.
        EXPECT_EQ(sound->samples, Bytes(bytes.end() - 16, bytes.end()));
    }
}

// What editors and converters write between "fmt " and "data": metadata that must never be played.
TEST(WaveFile, TakesTheFirstDataChunkAfterWhateverChunksComeBeforeIt)
{
    // Three 16-bit mono frames, which agrees with the count of 3 in the "fact" chunks below.
    const Bytes samples { 1, 2, 3, 4, 5, 6 };
    // Content of 26 bytes: "INFO", then an entry whose own length of 14 covers its text and
    // closing zero. The length is even, so no pad byte follows.
    const Bytes info = chunk("LIST",
        { 'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 14, 0, 0, 0, 'L', 'a', 'v', 'f', '5', '9', '.', '2', '7',
            '.', '1', '0', '0', 0 });
    struct Case {
        const char* name;
        WaveShape shape;
    };
    // The rows of odd length fail if the pad byte isn't skipped, as the next header would be read
    // one byte early. The longer format record fails if the decoder steps a fixed 16 bytes instead
    // of the declared 18.
    const Case cases[] {
        { "right after fmt", { .samples = samples } },
        { "after a LIST chunk", { .chunksBeforeSamples = info, .samples = samples } },
        { "after a fact chunk",
            { .chunksBeforeSamples = chunk("fact", { 3, 0, 0, 0 }), .samples = samples } },
        { "after a chunk of odd length and its pad byte",
            { .chunksBeforeSamples = chunk("junk", { 9, 9, 9 }), .samples = samples } },
        { "after several",
            { .chunksBeforeSamples = chunk("fact", { 3, 0, 0, 0 }) + info + chunk("odd ", { 7 }),
                .samples = samples } },
        { "after a longer format record", { .formatLength = 18, .samples = samples } },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto sound = decodeWave(makeWave(row.shape)).sound;
        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->samples, samples);
    }
}

// Wider integers are cut, not rounded: 0x80FFFF becomes 0x80FF. Floats are scaled by 32767 and
// rounded: 0.5 gives 16383.5 and so 0x4000, -0.25 gives -8191.75 and so 0xE000. 2.0 clips to
// 0x7FFF, and -7.0 to 0x8001, the same as -1.0. The stereo row loses the low byte of each sample
// and keeps left and right in order.
TEST(WaveFile, ConvertsWiderSamplesTo16BitsAndKeepsTheRest)
{
    struct Case {
        const char* name;
        WaveShape shape;
        // The width after decoding: 8-bit samples stay at 8, whatever is wider comes out at 16.
        int bitsPerSample;
        Bytes samples;
    };
    // Little-endian 16-bit results: the top two bytes of wider integers; a float's -1..1 to
    // -32767..32767, rounded to the nearest, clipped beyond, silence for NaN.
    const Case cases[] {
        { "PCM 8 bits", { .bitsPerSample = 8, .samples = { 0x00, 0x80, 0xFF } }, 8, { 0x00, 0x80, 0xFF } },
        { "PCM 16 bits", { .samples = { 0x34, 0x12, 0x00, 0x80 } }, 16, { 0x34, 0x12, 0x00, 0x80 } },
        { "PCM 24 bits", { .bitsPerSample = 24, .samples = { 0x56, 0x34, 0x12, 0xFF, 0xFF, 0x80 } }, 16,
            { 0x34, 0x12, 0xFF, 0x80 } },
        { "PCM 32 bits", { .bitsPerSample = 32, .samples = { 0x78, 0x56, 0x34, 0x12, 0, 0, 0, 0x80 } }, 16,
            { 0x34, 0x12, 0x00, 0x80 } },
        { "float 32 bits",
            { .formatTag = 3,
                .bitsPerSample = 32,
                .samples = floats({ 1.0f, -1.0f, 0.5f, -0.25f, 0.0f, 2.0f, -7.0f,
                    std::numeric_limits<float>::quiet_NaN() }) },
            16, { 0xFF, 0x7F, 0x01, 0x80, 0x00, 0x40, 0x00, 0xE0, 0, 0, 0xFF, 0x7F, 0x01, 0x80, 0, 0 } },
        { "extensible, PCM 16 bits", { .formatTag = 0xFFFE, .formatLength = 40, .samples = { 0x34, 0x12 } },
            16, { 0x34, 0x12 } },
        { "extensible, PCM 24 bits",
            { .formatTag = 0xFFFE, .bitsPerSample = 24, .formatLength = 40, .samples = { 0x56, 0x34, 0x12 } },
            16, { 0x34, 0x12 } },
        { "extensible, float 32 bits",
            { .formatTag = 0xFFFE,
                .bitsPerSample = 32,
                .formatLength = 40,
                .subFormat = 3,
                .samples = floats({ 0.5f }) },
            16, { 0x00, 0x40 } },
        { "stereo, PCM 24 bits",
            { .channels = 2, .bitsPerSample = 24, .samples = { 0, 1, 2, 0, 3, 4, 0, 5, 6, 0, 7, 8 } }, 16,
            { 1, 2, 3, 4, 5, 6, 7, 8 } },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto sound = decodeWave(makeWave(row.shape)).sound;
        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->channels, row.shape.channels);
        // No row sets a rate, so the shape's default must come through conversion unchanged.
        EXPECT_EQ(sound->sampleRate, 22050);
        EXPECT_EQ(sound->bitsPerSample, row.bitsPerSample);
        EXPECT_EQ(sound->samples, row.samples);
    }
}

// A 16-bit stereo frame takes 4 bytes, so 10 bytes hold two frames and a left sample without its
// right one. The last 2 bytes go and 8 remain.
TEST(WaveFile, DropsARaggedTailOfHalfAFrame)
{
    auto sound = decodeWave(makeWave({ .channels = 2, .sampleBytes = 10 })).sound;
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->samples.size(), 8u);
}

// Each refusal names the part that failed, for the line a player reads about his file.
TEST(WaveFile, RejectsMalformedFilesNamingThePartThatFailed)
{
    struct Case {
        const char* name;
        Bytes bytes;
        std::string problem;
    };
    // Layout of this 52-byte file, which the cuts below rely on: "fmt " at 12, its record from 20
    // to 35, "data" at 36, its length at 40 and samples from 44. Cutting at 30 ends inside the
    // record, cutting at 40 just before the length.
    Bytes good = makeWave({});
    // Changes a copy, so one row's damage never reaches another row or the check of the good file
    // at the end.
    auto with = [&](auto change) {
        Bytes bytes = good;
        change(bytes);
        return bytes;
    };
    const std::string notRiff = "it does not begin with \"RIFF\"";
    const std::string formatCutShort = "the \"fmt \" chunk is cut short";
    const std::string dataPastTheEnd = "its \"data\" chunk runs past the end of the file";
    const std::string noData = "it has no \"data\" chunk after \"fmt \"";
    const std::string unknownSubFormat = "its extensible format names a kind of samples Keldra doesn't read";
    // Joined around the tag and the width, as in "3, 64". For an extensible file the tag reported
    // is the sub-format's, so its A-law row reads "6, 8" like the plain one.
    const std::string samplesOf = "its samples (format ";
    const std::string notRead = " bits) are not 8-, 16-, 24- or 32-bit PCM or 32-bit float";
    // The huge lengths guard against sums that wrap in 32 bits: samples start at 44, and 44 +
    // 0xFFFFFFFF would wrap to 43, which looks inside the file. The length of 9 is the nearest
    // miss, one more than the 8 bytes present. The row with "data" inside a LIST chunk fails a
    // decoder that searches for the name instead of stepping from chunk to chunk.
    const std::vector<Case> cases {
        { "empty file", {}, notRiff },
        { "only the RIFF tag", Bytes(good.begin(), good.begin() + 4), "it ends before its \"fmt \" chunk" },
        { "cut inside the format record", Bytes(good.begin(), good.begin() + 30), formatCutShort },
        { "cut before the sample chunk's length", Bytes(good.begin(), good.begin() + 40),
            "it ends inside the header of a chunk after \"fmt \"" },
        { "cut inside the samples", Bytes(good.begin(), good.end() - 1), dataPastTheEnd },
        { "not RIFF", with([](Bytes& b) { std::copy_n("RIFX", 4, b.begin()); }), notRiff },
        // As some recorders write them, a chunk of their own first.
        { "a JUNK chunk ahead of fmt", with([](Bytes& b) {
             b.insert(b.begin() + 12, { 'J', 'U', 'N', 'K', 0, 0, 0, 0 });
         }),
            "the \"fmt \" chunk is not at byte 12" },
        { "format length past the end", makeWave({ .declaredFormatLength = 0xFFFFFFF0 }), formatCutShort },
        { "format record too short", makeWave({ .formatLength = 14 }), formatCutShort },
        { "sample length past the end", makeWave({ .declaredSampleLength = 9 }), dataPastTheEnd },
        { "sample length near 4 GiB", makeWave({ .declaredSampleLength = 0xFFFFFFFF }), dataPastTheEnd },
        { "IEEE float of 64 bits", makeWave({ .formatTag = 3, .bitsPerSample = 64, .sampleBytes = 8 }),
            samplesOf + "3, 64" + notRead },
        { "A-law", makeWave({ .formatTag = 6, .bitsPerSample = 8 }), samplesOf + "6, 8" + notRead },
        { "PCM of 12 bits", makeWave({ .bitsPerSample = 12 }), samplesOf + "1, 12" + notRead },
        { "extensible with a short record", makeWave({ .formatTag = 0xFFFE, .formatLength = 18 }),
            "the \"fmt \" chunk is too short for its extensible format" },
        { "extensible, A-law",
            makeWave({ .formatTag = 0xFFFE, .bitsPerSample = 8, .formatLength = 40, .subFormat = 6 }),
            samplesOf + "6, 8" + notRead },
        { "extensible, an unknown GUID",
            makeWave({ .formatTag = 0xFFFE, .formatLength = 40, .standardGuid = false }), unknownSubFormat },
        { "no data chunk", makeWave({ .sampleChunkName = "junk" }), noData },
        { "a chunk before data runs past the end",
            makeWave({ .chunksBeforeSamples = { 'L', 'I', 'S', 'T', 0xF0, 0xFF, 0xFF, 0xFF } }),
            "a chunk after \"fmt \" runs past the end of the file" },
        { "data only inside another chunk",
            with([](Bytes& b) { b.resize(36); }) + chunk("LIST", { 'd', 'a', 't', 'a', 2, 0, 0, 0, 1, 2 }),
            noData },
        { "zero channels", makeWave({ .channels = 0 }), "it has 0 channels; Keldra reads 1 or 2" },
        { "six channels", makeWave({ .channels = 6 }), "it has 6 channels; Keldra reads 1 or 2" },
        { "zero sample rate", makeWave({ .sampleRate = 0 }),
            "its sample rate of 0 Hz is not one Keldra reads" },
        { "a sample rate of a damaged header", makeWave({ .sampleRate = 4'000'000 }),
            "its sample rate of 4000000 Hz is not one Keldra reads" },
        { "no whole frame", makeWave({ .sampleBytes = 1 }), "its \"data\" chunk holds no whole sample" },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const WaveDecoding decoded = decodeWave(row.bytes);
        EXPECT_FALSE(decoded.sound.has_value());
        EXPECT_EQ(decoded.problem, row.problem);
    }
    // The unchanged file must decode with an empty problem; otherwise the rows built from it could
    // be refused for a reason other than their own damage.
    const WaveDecoding taken = decodeWave(good);
    EXPECT_TRUE(taken.sound.has_value());
    EXPECT_EQ(taken.problem, "");
}

} // namespace
} // namespace keldra
