/*
 * Builds a PNG in one growing byte vector: the constructor writes the signature and IHDR, later
 * calls append chunks in the order they are made, and file() closes a copy. Pixels are wrapped as
 * a zlib stream before they become a chunk. Nothing checks the order or content of chunks, so a
 * test can produce a malformed file whose checksums are still right.
 */
#include "tests/engine/assets/PngChunks.h"

#include <algorithm>
#include <cstddef>

namespace testing_support {

namespace {

void putBigEndian(std::vector<uint8_t>& out, uint32_t word) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(word >> shift));
}

uint32_t crc32(const uint8_t* bytes, size_t size) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

uint32_t adler32(const std::vector<uint8_t>& bytes) {
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : bytes) {
        // Reducing at every byte keeps both sums below 65521, so neither can overflow and each
        // fits its 16-bit half of the result.
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return b << 16 | a;
}

// A zlib stream of stored blocks, each at most 65535 bytes.
std::vector<uint8_t> storedZlib(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t at = 0;
    // A do-while, so that empty data still gets one final block of length 0. 70000 bytes give a
    // block of 65535 flagged 0 and one of 4465 flagged 1.
    do {
        const size_t length = std::min<size_t>(data.size() - at, 65535);
        const bool last = at + length == data.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(length));
        out.push_back(static_cast<uint8_t>(length >> 8));
        // The length is repeated with its bits inverted, low byte first, whereas the checksum at
        // the end goes high byte first.
        out.push_back(static_cast<uint8_t>(~length));
        out.push_back(static_cast<uint8_t>(~length >> 8));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < data.size());
    putBigEndian(out, adler32(data));
    return out;
}

}  // namespace

PngChunks::PngChunks(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType)
    : bytes_{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'} {
    std::vector<uint8_t> header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header.insert(header.end(), {bitDepth, colourType, 0, 0, 0});
    chunk("IHDR", header);
}

void PngChunks::chunk(const std::string& type, const std::vector<uint8_t>& data) {
    putBigEndian(bytes_, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because the CRC covers the type and data but not the
    // length.
    const size_t start = bytes_.size();
    bytes_.insert(bytes_.end(), type.begin(), type.end());
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    putBigEndian(bytes_, crc32(bytes_.data() + start, bytes_.size() - start));
}

void PngChunks::pixels(const std::vector<uint8_t>& rows) {
    chunk("IDAT", storedZlib(rows));
}

std::vector<uint8_t> PngChunks::file() const {
    // Closing a copy leaves this object open for further chunks.
    PngChunks closed = *this;
    closed.chunk("IEND", {});
    return closed.bytes_;
}

}  // namespace testing_support
