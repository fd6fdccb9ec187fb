#pragma once
// Lines of text painted into a picture at build time, for the few generated pictures that carry
// a name (the cross-promotion banner): a TrueType face, each glyph's coverage blended in, with an
// outline so that the letters read over any scenery.

#include <filesystem>
#include <memory>
#include <string_view>

#include "tools/assetgen/texture/Canvas.h"

namespace assetgen {

class Lettering {
public:
    // Throws std::runtime_error, naming the file, when it cannot be read or holds no font.
    explicit Lettering(const std::filesystem::path& fontFile);
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    // The advance width of a line of ASCII at `pixelHeight` (ascent to descent).
    float measure(std::string_view text, float pixelHeight) const;
    // Paints the line with its baseline starting at `origin`, and an outline `outlineWidth`
    // pixels wide around every glyph (none when 0).
    void paint(Canvas& canvas, std::string_view text, engine::Vec2 origin, float pixelHeight,
               engine::Color fill, engine::Color outline, int outlineWidth) const;

private:
    struct Face;
    // How far the pen moves after character i, kerning with the next one included.
    float advance(std::string_view text, size_t i, float scale) const;
    void paintPass(Canvas& canvas, std::string_view text, engine::Vec2 origin, float pixelHeight,
                   engine::Color color, int spread) const;

    std::unique_ptr<Face> face_;
};

}  // namespace assetgen
