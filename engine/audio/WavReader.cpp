/*
 * Turns the bytes of a WAV file into a PcmSound, or into a reason for refusing them. readWav
 * checks the RIFF header, narrows the bytes to the range the RIFF size covers and walks the chunks
 * in it through bounds-checked readers. A valid 'fmt ' chunk must come before 'data', because the
 * sample check divides by its frame size. The walk ends at the first 'data' chunk, so whatever
 * follows it is not examined.
 */
#include "engine/audio/WavReader.h"

#include <optional>
#include <string_view>

namespace engine {

namespace {

constexpr uint16_t kPcmFormat = 1;
constexpr size_t kPcmFormatBytes = 16;

// Reads little-endian values from a byte range; every read is bounds-checked.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    // Cannot wrap around: at_ moves only by counts that fit, checked here or by the caller of
    // take().
    size_t remaining() const { return bytes_.size() - at_; }
    size_t position() const { return at_; }
    bool skip(size_t count) {
        if (count > remaining()) return false;
        at_ += count;
        return true;
    }
    std::optional<uint16_t> u16() {
        if (remaining() < 2) return std::nullopt;
        // The lower byte comes first: 0x44 0xAC gives 0x44 | 0xAC << 8 = 0xAC44, which is 44100.
        const uint16_t value = static_cast<uint16_t>(byte(0) | byte(1) << 8);
        at_ += 2;
        return value;
    }
    std::optional<uint32_t> u32() {
        if (remaining() < 4) return std::nullopt;
        const uint32_t value =
            static_cast<uint32_t>(byte(0)) | static_cast<uint32_t>(byte(1)) << 8 |
            static_cast<uint32_t>(byte(2)) << 16 | static_cast<uint32_t>(byte(3)) << 24;
        at_ += 4;
        return value;
    }
    // The view points into the file's bytes and is valid only as long as they are.
    std::optional<std::string_view> tag() {
        if (remaining() < 4) return std::nullopt;
        std::string_view value(reinterpret_cast<const char*>(bytes_.data() + at_), 4);
        at_ += 4;
        return value;
    }
    // Unlike the other reads this one does not check: `count` must be at most remaining(), since
    // subspan past the end is undefined.
    std::span<const std::byte> take(size_t count) {
        std::span<const std::byte> taken = bytes_.subspan(at_, count);
        at_ += count;
        return taken;
    }

private:
    unsigned byte(size_t offset) const { return std::to_integer<unsigned>(bytes_[at_ + offset]); }

    std::span<const std::byte> bytes_;
    size_t at_ = 0;
};

WavReadResult refuse(std::string reason) {
    WavReadResult result;
    result.error = std::move(reason);
    return result;
}

struct Format {
    uint16_t encoding = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

// Takes the 16 bytes of a plain PCM description; extra bytes in a longer chunk are left unread.
// Nothing when the chunk runs out early.
std::optional<Format> readFormat(ByteReader& chunk) {
    const auto encoding = chunk.u16();
    const auto channels = chunk.u16();
    const auto rate = chunk.u32();
    const auto byteRate = chunk.u32();  // derivable, and often wrong in the wild: not checked
    const auto blockAlign = chunk.u16();
    const auto bits = chunk.u16();
    if (!encoding || !channels || !rate || !byteRate || !blockAlign || !bits) return std::nullopt;
    return Format{*encoding, *channels, *rate, *blockAlign, *bits};
}

// An empty text means the format is accepted. The order matters to the last check, which relies on
// the channels and bits already being known values.
std::string checkFormat(const Format& f) {
    if (f.encoding != kPcmFormat) {
        return "the samples are not plain PCM (encoding " + std::to_string(f.encoding) +
               "); only 8- and 16-bit PCM is read";
    }
    if (f.channels != 1 && f.channels != 2) {
        return std::to_string(f.channels) + " channels; only mono and stereo are read";
    }
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) {
        return std::to_string(f.bitsPerSample) + "-bit samples; only 8 and 16 bits are read";
    }
    if (f.sampleRate < kMinWavSampleRate || f.sampleRate > kMaxWavSampleRate) {
        return "an absurd sample rate of " + std::to_string(f.sampleRate) + " Hz";
    }
    // 16-bit stereo must give 2 * 16 / 8 = 4 bytes. A format that passes therefore has a frame
    // size of 1, 2 or 4, never 0, and readWav can divide by it.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8) {
        return "a frame size of " + std::to_string(f.blockAlign) + " bytes that does not match " +
               std::to_string(f.channels) + " channels of " + std::to_string(f.bitsPerSample) +
               " bits";
    }
    return {};
}

}  // namespace

WavReadResult readWav(std::span<const std::byte> file) {
    ByteReader header(file);
    const auto riff = header.tag();
    const auto riffSize = header.u32();
    const auto wave = header.tag();
    if (!riff || !riffSize || !wave) return refuse("too short to be a WAV file");
    if (*riff != "RIFF" || *wave != "WAVE") return refuse("not a RIFF/WAVE file");
    // The RIFF size counts from the WAVE tag on. Trailing bytes past it are not ours to read.
    if (*riffSize < 4) return refuse("a RIFF size too small to hold the WAVE tag");
    // In a 48-byte file the RIFF size is 40, and 36 bytes remain after the 12-byte header: 40 - 4
    // = 36 fits. The check above keeps the subtraction from wrapping around.
    if (*riffSize - 4 > header.remaining()) {
        return refuse("truncated: the file says it holds " + std::to_string(*riffSize) +
                      " bytes after its header, but only " +
                      std::to_string(header.remaining() + 4) + " follow");
    }
    ByteReader chunks(file.subspan(header.position(), *riffSize - 4));

    std::optional<Format> format;
    while (chunks.remaining() > 0) {
        const auto id = chunks.tag();
        const auto size = chunks.u32();
        // One to seven stray bytes at the end of the RIFF range are refused here, as they cannot
        // hold a tag and a size.
        if (!id || !size) return refuse("truncated in a chunk header");
        if (*size > chunks.remaining()) {
            return refuse("truncated: the '" + std::string(*id) + "' chunk claims " +
                          std::to_string(*size) + " bytes, but only " +
                          std::to_string(chunks.remaining()) + " are left");
        }
        // The chunk gets a reader of its own, so `chunks` already stands behind it however little
        // of it is read.
        ByteReader chunk(chunks.take(*size));
        // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
        if (*size % 2 != 0) chunks.skip(1);

        if (*id == "fmt ") {
            if (format) return refuse("two 'fmt ' chunks");
            if (*size < kPcmFormatBytes) return refuse("a 'fmt ' chunk too short to describe PCM");
            // The size check above guarantees all six fields, so the optional is filled when it is
            // dereferenced below.
            format = readFormat(chunk);
            if (std::string problem = checkFormat(*format); !problem.empty()) {
                return refuse(std::move(problem));
            }
        } else if (*id == "data") {
            if (!format) return refuse("samples before their format ('data' before 'fmt ')");
            if (*size == 0) return refuse("no samples");
            // With 4-byte frames, 10 bytes would be two frames and a half.
            if (*size % format->blockAlign != 0) {
                return refuse("the samples end in the middle of a frame");
            }
            WavReadResult result;
            result.sound.channels = format->channels;
            result.sound.bitsPerSample = format->bitsPerSample;
            result.sound.sampleRate = static_cast<int>(format->sampleRate);
            const auto samples = chunk.take(*size);
            result.sound.samples.assign(samples.begin(), samples.end());
            return result;
        }
        // Any other chunk (LIST, fact, cue...) carries nothing we play.
    }
    // Reached when the chunks run out without a 'data' chunk; the reason depends on whether a
    // format was seen.
    return refuse(format ? "no 'data' chunk" : "no 'fmt ' chunk");
}

}  // namespace engine
