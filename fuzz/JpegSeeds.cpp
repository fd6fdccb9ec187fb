// Writes JPEG copies of the generated PNG textures, so the picture target starts from both
// formats it reads (no generated asset is a JPEG). Usage: hr-jpeg-seeds OUT_FOLDER PNG...
// Each PNG becomes two baseline JPEGs: with colour subsampling and without.

#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/PictureDecoder.h"
#include "engine/core/FileBytes.h"

namespace {

bool writeJpegs(const std::filesystem::path& png, const std::filesystem::path& folder) {
    std::vector<unsigned char> bytes;
    std::string problem;
    if (!engine::readFileBytes(png, 1u << 24, bytes, problem)) {
        std::fprintf(stderr, "hr-jpeg-seeds: %s: %s\n", png.c_str(), problem.c_str());
        return false;
    }
    const auto picture = engine::decodePicture(bytes.data(), bytes.size(), png.string(), problem);
    if (!picture) {
        std::fprintf(stderr, "hr-jpeg-seeds: %s: %s\n", png.c_str(), problem.c_str());
        return false;
    }
    // stb_image_write subsamples the colour at quality 90 and below.
    for (int quality : {75, 95}) {
        const std::filesystem::path out =
            folder / (png.stem().string() + "-q" + std::to_string(quality) + ".jpg");
        if (!stbi_write_jpg(out.c_str(), picture->width, picture->height, picture->channels,
                            picture->pixels.data(), quality)) {
            std::fprintf(stderr, "hr-jpeg-seeds: cannot write %s\n", out.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: hr-jpeg-seeds OUT_FOLDER PNG...\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (int i = 2; i < argc; ++i) {
        if (!writeJpegs(argv[i], folder)) return 1;
    }
    return 0;
}
