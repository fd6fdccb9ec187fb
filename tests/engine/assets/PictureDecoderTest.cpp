// Every PNG colour type and depth and every common kind of JPEG decode to RGB, or to RGBA when
// the picture has transparency; broken, huge and other files are refused with a reason. Read for
// its header alone, a picture has the same size and channels and no pixels, and a fault in the
// header is refused alike.

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <functional>

#include "engine/assets/PictureDecoder.h"
#include "tests/engine/assets/GltfBuilder.h"
#include "tests/engine/assets/PngChunks.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testing_support::PngChunks;

// PNG colour types.
constexpr uint8_t kGrey = 0;
constexpr uint8_t kRgb = 2;
// With this type the row's samples are indexes into the PLTE chunk, so a test picture of it has to
// pass that chunk to png().
constexpr uint8_t kPalette = 3;
constexpr uint8_t kGreyAlpha = 4;
constexpr uint8_t kRgba = 6;

// A PNG of one row (a filter byte, then the samples) with `chunks` before its pixels.
Bytes png(uint32_t width, uint8_t depth, uint8_t type, const Bytes& row,
          const std::vector<std::pair<std::string, Bytes>>& chunks = {}) {
    // The height is fixed at 1, so `row` needs exactly one filter byte, and its samples must fill
    // `width` pixels at the given depth.
    PngChunks file(width, 1, depth, type);
    // Extra chunks go between IHDR and the pixels, because a decoder must know PLTE and tRNS
    // before it reaches IDAT.
    for (const auto& [name, data] : chunks) file.chunk(name, data);
    file.pixels(row);
    return file.file();
}

// Compresses a plain picture in a pixel format, subsampling and mode that encodeJpeg is not used
// for here: progressive, grey and CMYK. A failed compression is reported as a test failure and
// gives an empty result.
Bytes turboJpeg(int width, int height, int pixelFormat, int subsampling, int flags) {
    Bytes pixels(static_cast<size_t>(width * height * tjPixelSize[pixelFormat]));
    // With i % pixelSize as the channel number, RGB repeats 100, 150, 200, CMYK goes on to 250,
    // and grey, with a size of 1, stays at 100.
    const auto pixelSize = static_cast<size_t>(tjPixelSize[pixelFormat]);
    // Every pixel alike, its channels 100, 150, 200 (and 250): the JPEG keeps them closely.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(100 + i % pixelSize * 50);
    tjhandle handle = tjInitCompress();
    // A null buffer with size 0 makes TurboJPEG allocate the output itself, which is why it must
    // be released with tjFree and not with delete or free.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // The 0 after the width is the pitch and means rows without padding, as `pixels` is laid out.
    // Quality 95 keeps the loss within the tolerance of 3 that the decoded cases allow.
    const int result = tjCompress2(handle, pixels.data(), width, 0, height, pixelFormat, &out,
                                   &size, subsampling, 95, flags);
    EXPECT_EQ(result, 0) << tjGetErrorStr2(handle);
    // The bytes are copied before tjFree. After a failure the range is empty, whatever size holds.
    Bytes bytes(out, out + (result == 0 ? size : 0));
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

// Pixels of random bytes: a JPEG of them holds data through to its end.
Bytes noise(size_t count) {
    Bytes bytes(count);
    // A fixed seed makes the bytes the same on every run, so a picture cut at half its length is
    // cut at the same place each time.
    uint32_t state = 12345;
    for (uint8_t& byte : bytes) {
        // Unsigned arithmetic wraps modulo 2^32, which this generator relies on. The top byte is
        // taken because the low bits of such a sequence repeat after short periods.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

// A JPEG whose frame header claims another size.
Bytes jpegClaiming(uint16_t width, uint16_t height) {
    // A real 8x8 picture, 8 * 8 * 3 = 192 bytes of mid grey, so that everything but the claimed
    // size is a proper JPEG.
    Bytes jpeg = testing_support::encodeJpeg(8, 8, Bytes(192, 128));
    // The search starts behind the two-byte start marker, and i + 8 < size keeps the furthest byte
    // written, jpeg[i + 8], inside the vector.
    for (size_t i = 2; i + 8 < jpeg.size(); ++i) {
        // 0xc0 marks a baseline frame and 0xc2 a progressive one; either has its size at the same
        // offsets.
        if (jpeg[i] == 0xff && (jpeg[i + 1] == 0xc0 || jpeg[i + 1] == 0xc2)) {
            // The marker's two bytes are followed by two of length and one of precision, so the
            // height starts at offset 5 and the width at 7, high byte first. A side of 60000 is
            // 0xea60 and is written as 0xea, 0x60.
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<uint8_t>(height);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<uint8_t>(width);
            return jpeg;
        }
    }
    // Reached when no frame header was found. Without this failure the unchanged picture would
    // decode and the case would fail for a misleading reason.
    ADD_FAILURE() << "the JPEG has no frame header";
    return jpeg;
}

// Takes its argument by value and shortens that copy. The start of the file survives, so the
// header is still readable when it lies in the first half.
Bytes cutInHalf(Bytes bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// One picture with what it must decode to. `bytes` is a function so that the picture is built
// inside the running test, where a failure in a helper counts against that case.
struct DecodedCase {
    const char* name;
    std::function<Bytes()> bytes;
    int width, height, channels;
    // Each pixel's expected value, repeated over the picture when shorter than it; JPEG's
    // losses are allowed `tolerance`.
    Bytes pixels;
    // Zero demands exact bytes, which suits PNG because it loses nothing.
    int tolerance = 0;
};

// GoogleTest finds this by the argument's type and prints the case's name in messages instead of
// the struct's raw bytes.
void PrintTo(const DecodedCase& c, std::ostream* out) {
    *out << c.name;
}

class DecodedPictures : public testing::TestWithParam<DecodedCase> {};

TEST_P(DecodedPictures, HaveTheirSizeAndPixels) {
    const DecodedCase& c = GetParam();
    const Bytes bytes = c.bytes();
    std::string problem;
    const auto image = engine::decodePicture(bytes.data(), bytes.size(), "picture", problem);
    // ASSERT rather than EXPECT, since the lines below dereference the image; the decoder's reason
    // is printed on failure.
    ASSERT_NE(image, nullptr) << problem;
    EXPECT_EQ(image->name, "picture");
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    EXPECT_EQ(image->channels, c.channels);
    // The size must match exactly, so rows have no padding, and the loop below may treat the
    // pixels as one run.
    ASSERT_EQ(image->pixels.size(), static_cast<size_t>(c.width * c.height * c.channels));
    for (size_t i = 0; i < image->pixels.size(); ++i) {
        // The expected bytes repeat: {90} covers all 384 bytes of a 16x8 RGB picture, and {100,
        // 150, 200} one pixel at a time. `pixels` must not be empty, or the modulo would divide by
        // zero.
        const int expected = c.pixels[i % c.pixels.size()];
        // Both sides are int here, so a value below the expected one gives a negative difference
        // for abs and does not wrap. The first wrong byte ends the test.
        ASSERT_LE(std::abs(image->pixels[i] - expected), c.tolerance) << "byte " << i;
    }
}

// Runs over the same cases as the full decode. The channel count cannot come from IHDR alone:
// PngPalette and PngPaletteWithTransparency have identical ones, yet give 3 and 4 channels, so the
// tRNS chunk must be looked at even when no pixels are read.
TEST_P(DecodedPictures, ReadForTheirHeaderHaveTheSameSizeAndNoPixels) {
    const DecodedCase& c = GetParam();
    const Bytes bytes = c.bytes();
    std::string problem;
    const auto image = engine::decodePicture(bytes.data(), bytes.size(), "picture", problem,
                                             engine::PictureRead::HeaderOnly);
    ASSERT_NE(image, nullptr) << problem;
    EXPECT_EQ(image->name, "picture");
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    EXPECT_EQ(image->channels, c.channels);
    EXPECT_TRUE(image->pixels.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodedPictures,
    testing::Values(
        DecodedCase{"PngRgb",
                    [] {
                        return png(2, 8, kRgb, {0, 1, 2, 3, 4, 5, 6});
                    },
                    2,
                    1,
                    3,
                    {1, 2, 3, 4, 5, 6}},
        DecodedCase{"PngRgba",
                    [] {
                        return png(2, 8, kRgba, {0, 1, 2, 3, 4, 5, 6, 7, 8});
                    },
                    2,
                    1,
                    4,
                    {1, 2, 3, 4, 5, 6, 7, 8}},
        DecodedCase{"PngGreyIsWidened",
                    [] {
                        // Each grey sample becomes three equal channels: 9 turns into 9, 9, 9.
                        return png(2, 8, kGrey, {0, 9, 200});
                    },
                    2,
                    1,
                    3,
                    {9, 9, 9, 200, 200, 200}},
        DecodedCase{"PngGreyAlpha",
                    [] {
                        return png(2, 8, kGreyAlpha, {0, 9, 100, 200, 255});
                    },
                    2,
                    1,
                    4,
                    {9, 9, 9, 100, 200, 200, 200, 255}},
        DecodedCase{"PngPalette",
                    [] {
                        // The indexes 1, 0 name the palette's entries in reverse, so the second
                        // colour comes out first. Copying the palette straight through would not
                        // pass.
                        return png(2, 8, kPalette, {0, 1, 0}, {{"PLTE", {10, 20, 30, 40, 50, 60}}});
                    },
                    2,
                    1,
                    3,
                    {40, 50, 60, 10, 20, 30}},
        DecodedCase{"PngPaletteWithTransparency",
                    [] {
                        // tRNS gives one alpha for a palette of two. Entry 0 becomes fully
                        // transparent, while entry 1, having no alpha listed, stays at 255.
                        return png(2, 8, kPalette, {0, 1, 0},
                                   {{"PLTE", {10, 20, 30, 40, 50, 60}}, {"tRNS", {0}}});
                    },
                    2,
                    1,
                    4,
                    {40, 50, 60, 255, 10, 20, 30, 0}},
        DecodedCase{
            "PngRgbWithAColourKey",
            [] {
                // For RGB, tRNS names one colour in 16-bit values: 0,4, 0,5, 0,6 is (4, 5, 6). The
                // second pixel matches it and gets alpha 0; the first does not and gets 255.
                return png(2, 8, kRgb, {0, 1, 2, 3, 4, 5, 6}, {{"tRNS", {0, 4, 0, 5, 0, 6}}});
            },
            2,
            1,
            4,
            {1, 2, 3, 255, 4, 5, 6, 0}},
        DecodedCase{"Png16BitKeepsTheHighByte",
                    [] {
                        // After the filter byte each sample takes two bytes, high byte first:
                        // 0x1234 decodes to 0x12, and 0x0001 to 0.
                        return png(
                            2, 16, kRgb,
                            {0, 0xab, 0xab, 0x12, 0x34, 0xff, 0xff, 0, 1, 0x80, 0, 0x7f, 0xff});
                    },
                    2,
                    1,
                    3,
                    {0xab, 0x12, 0xff, 0, 0x80, 0x7f}},
        // Allowed by the PNG format (the pixels are all the IDAT chunks' data together); it
        // once led a decoder into undefined behaviour.
        DecodedCase{"PngWithAnEmptyFirstIdat",
                    [] {
                        // png() writes this empty IDAT first and its own, with the pixels,
                        // directly after it.
                        return png(2, 8, kRgb, {0, 1, 2, 3, 4, 5, 6}, {{"IDAT", {}}});
                    },
                    2,
                    1,
                    3,
                    {1, 2, 3, 4, 5, 6}},
        DecodedCase{"JpegBaseline",
                    [] { return testing_support::encodeJpeg(16, 8, Bytes(16 * 8 * 3, 90)); },
                    16,
                    8,
                    3,
                    {90},
                    3},
        DecodedCase{"JpegProgressive",
                    [] { return turboJpeg(16, 8, TJPF_RGB, TJSAMP_444, TJFLAG_PROGRESSIVE); },
                    16,
                    8,
                    3,
                    {100, 150, 200},
                    3},
        DecodedCase{"JpegGreyIsWidened",
                    [] { return turboJpeg(16, 8, TJPF_GRAY, TJSAMP_GRAY, 0); },
                    16,
                    8,
                    3,
                    {100},
                    3}),
    [](const auto& test) { return std::string(test.param.name); });

// One file that must be turned down. `messageHas` need only be a part of the reason, so a case can
// check the telling words and leave the rest free.
struct RefusedCase {
    const char* name;
    std::function<Bytes()> bytes;
    const char* messageHas;
    // Damage in the pixel data, which a read of the header alone never reaches.
    bool pastTheHeader = false;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedPictures : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedPictures, GiveAReason) {
    const Bytes bytes = GetParam().bytes();
    std::string problem;
    EXPECT_EQ(engine::decodePicture(bytes.data(), bytes.size(), "picture", problem), nullptr);
    EXPECT_NE(problem.find(GetParam().messageHas), std::string::npos) << problem;
}

// Compares the two ways of reading on the same bytes: a fault in the header must give the
// identical text in both, while damage further on must not stop a header-only read.
TEST_P(RefusedPictures, AreRefusedAlikeWhenOnlyTheirHeaderIsRead) {
    const Bytes bytes = GetParam().bytes();
    std::string whole;
    std::string header;
    // The result is dropped because GiveAReason checks it; this call is made for its reason.
    engine::decodePicture(bytes.data(), bytes.size(), "picture", whole);
    const auto image = engine::decodePicture(bytes.data(), bytes.size(), "picture", header,
                                             engine::PictureRead::HeaderOnly);
    if (GetParam().pastTheHeader) {
        EXPECT_NE(image, nullptr);
    } else {
        EXPECT_EQ(image, nullptr);
        EXPECT_EQ(header, whole);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPictures,
    testing::Values(
        RefusedCase{"Empty", [] { return Bytes{}; }, "not a PNG or JPEG"},
        RefusedCase{"Gif", [] { return Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}; },
                    "not a PNG or JPEG"},
        RefusedCase{"Bmp", [] { return Bytes{'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0}; },
                    "not a PNG or JPEG"},
        RefusedCase{"PngCutShort",
                    [] {
                        // One filter byte and 64 RGB pixels, 193 bytes. The fill value 7 is no
                        // valid filter type, so the first byte is set back to 0 and the cut
                        // remains the one fault.
                        Bytes row(1 + 64 * 3, 7);
                        row[0] = 0;
                        // The whole file has 261 bytes, and its pixel data starts at byte 41.
                        // Cutting at 130 leaves the header whole and ends inside IDAT, hence the
                        // `true` for damage past the header.
                        return cutInHalf(png(64, 8, kRgb, row));
                    },
                    "damaged", true},
        RefusedCase{"PngWithoutPixels", [] { return PngChunks(2, 1, 8, kRgb).file(); },
                    "damaged (invalid chunk position)"},
        RefusedCase{"JpegCutInItsHeaders",
                    [] { return Bytes{0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F'}; }, "damaged"},
        RefusedCase{
            "JpegCutShort",
            [] { return cutInHalf(testing_support::encodeJpeg(64, 64, noise(64 * 64 * 3))); },
            "damaged (Premature end of JPEG file)", true},
        RefusedCase{"PngClaimingAHugeSide",
                    [] {
                        // The few pixel bytes are nowhere near enough for such a picture, so the
                        // expected message shows that the claimed size is judged before the pixel
                        // data.
                        PngChunks file(100000, 100000, 8, kRgb);
                        file.pixels({0, 1, 2, 3});
                        return file.file();
                    },
                    "100000x100000; at most 8192 on a side"},
        RefusedCase{"JpegClaimingAHugeSide", [] { return jpegClaiming(60000, 60000); },
                    "60000x60000; at most 8192 on a side"},
        // Within the side limit, but more pixels than a picture may decode to.
        RefusedCase{"PngClaimingTooManyPixels",
                    [] {
                        // 8000 is below the side limit of 8192, but 8000 * 8000 * 4 bytes are
                        // 256000000, or 244 MiB. The JPEG case below has three channels and comes
                        // to 183 MiB.
                        PngChunks file(8000, 8000, 8, kRgba);
                        file.pixels({0, 1, 2, 3, 4});
                        return file.file();
                    },
                    "8000x8000, 244 MiB decoded; at most 64 MiB"},
        RefusedCase{"JpegClaimingTooManyPixels", [] { return jpegClaiming(8000, 8000); },
                    "8000x8000, 183 MiB decoded; at most 64 MiB"},
        RefusedCase{"CmykJpeg", [] { return turboJpeg(8, 8, TJPF_CMYK, TJSAMP_444, 0); }, "CMYK"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
