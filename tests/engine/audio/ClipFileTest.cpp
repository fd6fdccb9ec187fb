// Clips from WAV files: the layouts that are read, the broken files and bad paths that are
// refused with an error naming the problem, and the cache.

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/audio/AudioWorld.h"

namespace {

using testing_support::put16;
using testing_support::put32;
using testing_support::u32;
using testing_support::WavTone;

// Adds listening to the audio world: a clip is played on a new source and rendered straight from
// the memory device, so what is measured is the sound as mixed, not the bytes stored in the clip.
class ClipFiles : public testing_support::AudioWorld {
protected:
    // Plays `clip` once from its start and returns the first `frames` heard.
    std::vector<float> hear(std::shared_ptr<const engine::AudioClip> clip, int frames) {
        auto& source = world.createObject("listen").add<engine::AudioSource>();
        source.setClip(std::move(clip));
        source.play();
        // Rendering follows play() directly, so the samples begin with the clip's first frame.
        // Call this once in a test, as an earlier source that is still playing would be mixed in.
        return device.renderSamples(frames);
    }
};

struct ReadCase {
    const char* name;
    WavTone tone;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

// AudioWorld is a testing::Test already, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ClipLayouts : public ClipFiles, public testing::WithParamInterface<ReadCase> {};

TEST_P(ClipLayouts, AreReadAndPlayTheTone) {
    const WavTone& tone = GetParam().tone;
    testing_support::writeFile(assets() / "sounds/case.wav", testing_support::wavBytes(tone));
    auto clip = device.loadClip("sounds/case.wav");
    // ASSERT, because the clip is dereferenced from here on.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), tone.channels);
    EXPECT_EQ(clip->sampleRate(), tone.sampleRate);
    // Counts frames, not samples: a stereo clip of one second at 44100 Hz has 44100, though twice
    // as many samples. Together with the rate this gives the length checked next.
    EXPECT_EQ(clip->frameCount(), static_cast<size_t>(tone.frames));
    EXPECT_FLOAT_EQ(clip->seconds(),
                    static_cast<float>(tone.frames) / static_cast<float>(tone.sampleRate));
    // Misread samples (8-bit taken as signed, channels mixed up) change the tone or its loudness.
    // The memory device's mono mix adds the two channels of a stereo clip.
    const std::vector<float> heard = hear(clip, testing_support::kOneSecond / 10);
    // A stereo tone of amplitude 0.25 in each channel adds up to 0.5 in the mono mix, the same
    // peak as a mono tone of 0.5.
    EXPECT_NEAR(testing_support::peak(heard), tone.amplitude * static_cast<float>(tone.channels),
                0.03f);
    // A tenth of a second of 441 Hz changes sign 2 * 441 / 10, about 88 times, whatever the file's
    // sample rate. A clip at 11025 Hz played without conversion to the device's rate would come
    // out far too high and miss this.
    EXPECT_NEAR(static_cast<float>(testing_support::zeroCrossings(heard)),
                2.0f * tone.hertz / 10.0f, 2.0f);
}

// A second of tone in the given layout.
WavTone toneOf(int channels, int bitsPerSample, int sampleRate, std::string chunkBeforeData = {}) {
    WavTone tone;
    tone.channels = channels;
    tone.bitsPerSample = bitsPerSample;
    tone.sampleRate = sampleRate;
    // As many frames as the sample rate make one second, well beyond the tenth that is listened
    // to, so the clip cannot end during the measurement.
    tone.frames = sampleRate;
    tone.amplitude = 0.5f / static_cast<float>(channels);  // a stereo mix adds up to 0.5 too
    tone.chunkBeforeData = std::move(chunkBeforeData);
    return tone;
}

// The cases vary channels, sample width and rate. The last puts a chunk of 3 bytes and its pad
// byte before the data; the zero is added as a separate character because it would end a string
// literal's text early. A reader that missed the pad would look for the next chunk one byte too
// soon.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ClipLayouts,
    testing::Values(ReadCase{"Mono16BitAt22050", toneOf(1, 16, 22050)},
                    ReadCase{"Mono8Bit", toneOf(1, 8, 44100)},
                    ReadCase{"Stereo16Bit", toneOf(2, 16, 44100)},
                    // An odd-sized chunk is padded to an even size; the pad byte must be skipped.
                    ReadCase{"Stereo8BitAfterAnOddChunk",
                             toneOf(2, 8, 11025, "LIST" + u32(3) + "abc" + '\0')}),
    [](const auto& test) { return std::string(test.param.name); });

// One way to spoil a good file and the words the error must contain. Each case changes as little
// as it can, so that the intended check refuses the file and not an earlier one.
struct RefusedCase {
    const char* name;
    std::function<void(std::string&)> breakIt;  // applied to a good 16-bit mono file
    const char* problem;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenClipFiles : public ClipFiles, public testing::WithParamInterface<RefusedCase> {};

TEST_P(BrokenClipFiles, AreRefusedWithTheirProblem) {
    // The default tone has 4400 frames of two bytes, so its data chunk holds 8800 bytes.
    // HalfAFrame claims 8799, which fits in the file but does not divide into whole frames.
    std::string bytes = testing_support::wavBytes();
    GetParam().breakIt(bytes);
    testing_support::writeFile(assets() / "sounds/broken.wav", bytes);
    engine::LogCapture log(world.log());
    EXPECT_EQ(device.loadClip("sounds/broken.wav"), nullptr);
    // The path and the problem have to appear in one message, so that someone reading the log
    // knows which file to mend.
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Error,
                     std::string("sound 'sounds/broken.wav' is refused: ") + GetParam().problem))
        << (log.lines().empty() ? "nothing logged" : log.lines().back().text);
    // A refused file must leave nothing behind in the cache.
    EXPECT_EQ(device.clipCount(), 0u);
}

// Offsets in the good file: 4 RIFF size, 8 "WAVE", 12 "fmt ", 16 its size, 20 encoding,
// 22 channels, 24 sample rate, 32 frame size, 34 bits, 36 "data", 40 its size, 44 samples.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenClipFiles,
    testing::Values(
        RefusedCase{"Empty", [](std::string& b) { b.clear(); }, "too short to be a WAV file"},
        RefusedCase{"NotRiff", [](std::string& b) { b.replace(0, 4, "RIFX"); },
                    "not a RIFF/WAVE file"},
        RefusedCase{"NotWave", [](std::string& b) { b.replace(8, 4, "AVI "); },
                    "not a RIFF/WAVE file"},
        RefusedCase{"CutShort", [](std::string& b) { b.resize(1000); }, "truncated"},
        RefusedCase{"AbsurdRiffSize", [](std::string& b) { put32(b, 4, 0xFFFFFFFF); }, "truncated"},
        RefusedCase{"DataLongerThanTheFile", [](std::string& b) { put32(b, 40, 1u << 30); },
                    "truncated: the 'data' chunk claims 1073741824 bytes"},
        RefusedCase{"FormatTooShort", [](std::string& b) { put32(b, 16, 14); },
                    "a 'fmt ' chunk too short to describe PCM"},
        RefusedCase{"FloatSamples", [](std::string& b) { put16(b, 20, 3); },
                    "the samples are not plain PCM (encoding 3)"},
        RefusedCase{"ExtensibleFormat", [](std::string& b) { put16(b, 20, 0xFFFE); },
                    "the samples are not plain PCM (encoding 65534)"},
        RefusedCase{"ThreeChannels",
                    [](std::string& b) {
                        // Three channels of two bytes make a frame of 6. Changing the frame size
                        // along with the channels keeps the header consistent, so the refusal is
                        // about the channels.
                        put16(b, 22, 3);
                        put16(b, 32, 6);
                    },
                    "3 channels"},
        RefusedCase{"TwentyFourBits",
                    [](std::string& b) {
                        // Likewise, one 24-bit sample is a frame of 3 bytes, so the sample width
                        // is what gets refused and not the frame size.
                        put16(b, 34, 24);
                        put16(b, 32, 3);
                    },
                    "24-bit samples"},
        RefusedCase{"NoSampleRate", [](std::string& b) { put32(b, 24, 0); },
                    "an absurd sample rate of 0 Hz"},
        RefusedCase{"AbsurdSampleRate", [](std::string& b) { put32(b, 24, 4000000); },
                    "an absurd sample rate"},
        RefusedCase{"FrameSizeMismatch", [](std::string& b) { put16(b, 32, 4); },
                    "a frame size of 4 bytes"},
        RefusedCase{"NoSamples",
                    [](std::string& b) {
                        // Cuts the file right after its 44-byte header. The RIFF size leaves out
                        // the first 8 bytes, hence 36, and with the data size at 0 both agree with
                        // the file, so it counts as having no samples and not as truncated.
                        b.resize(44);
                        put32(b, 4, 36);
                        put32(b, 40, 0);
                    },
                    "no samples"},
        RefusedCase{"HalfAFrame", [](std::string& b) { put32(b, 40, 8799); },
                    "the samples end in the middle of a frame"},
        RefusedCase{"NoDataChunk", [](std::string& b) { b.replace(36, 4, "junk"); },
                    "no 'data' chunk"},
        RefusedCase{"DataBeforeFormat", [](std::string& b) { b.replace(12, 4, "junk"); },
                    "samples before their format"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ClipFiles, PathsOutsideTheAssetsOrWithoutAFileAreRefused) {
    // A folder where a clip is expected must be reported like a missing file.
    std::filesystem::create_directories(assets() / "sounds/folder");
    testing_support::writeFile(assets() / "sounds/huge.wav", "");
    // Grows an empty file to one byte over the limit, the smallest size that must be refused. Its
    // content is no WAV, so the expected message also shows that the size is checked first.
    std::filesystem::resize_file(assets() / "sounds/huge.wav",
                                 engine::AudioDevice::kMaxClipFileBytes + 1);
    struct Refused {
        const char* path;
        const char* problem;
    };
    // Covers an empty path, an absolute one, climbing at the start and in the middle, and then
    // paths inside the assets with nothing usable behind them.
    for (const Refused& c : {
             Refused{"", "an empty asset path"},
             Refused{"/etc/passwd", "is absolute"},
             Refused{"../tone.wav", "climbs with '..'"},
             Refused{"sounds/../../tone.wav", "climbs with '..'"},
             Refused{"sounds/missing.wav", "there is no such file"},
             Refused{"sounds/folder", "there is no such file"},
             Refused{"sounds/huge.wav", "more than a clip may be"},
         }) {
        // A new capture for each path, so a message from an earlier one cannot satisfy the check.
        engine::LogCapture log(world.log());
        EXPECT_EQ(device.loadClip(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.problem)) << c.path;
    }
}

TEST_F(ClipFiles, ClipIsSharedWhileHeldAndFreedAfter) {
    auto clip = device.loadClip("sounds/tone.wav");
    ASSERT_NE(clip, nullptr);
    // The "." is dropped before the cache is asked, so both spellings give the same object, and
    // the count stays at one.
    EXPECT_EQ(device.loadClip("sounds/./tone.wav"), clip);
    EXPECT_EQ(device.clipCount(), 1u);
    // This was the last holder. The count falling to 0 shows that the cache does not keep a clip
    // alive by itself.
    clip.reset();
    EXPECT_EQ(device.clipCount(), 0u);
    // Loading again must read the file anew and not hand out the entry of the clip that is gone.
    EXPECT_NE(device.loadClip("sounds/tone.wav"), nullptr);
}

}  // namespace
