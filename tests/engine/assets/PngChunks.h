#pragma once
// PNG files put together chunk by chunk, the pixels in stored (uncompressed) deflate blocks, so a
// test can give any colour type, bit depth and chunk order the encoders do not write.

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

class PngChunks {
public:
    PngChunks(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType);

    void chunk(const std::string& type, const std::vector<uint8_t>& data);
    // One IDAT holding `rows`: each row is its filter byte (0) followed by its samples.
    void pixels(const std::vector<uint8_t>& rows);
    // The file so far, closed with IEND.
    std::vector<uint8_t> file() const;

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace testing_support
