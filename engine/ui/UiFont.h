#pragma once
// The interface font: a TrueType face baked once, at a few pixel sizes, into one RGBA atlas
// (white, coverage in alpha), from which single lines of text are laid out as quads.
//
// Sizes are em sizes in screen pixels: a 64-pixel font has a 64-pixel em square, which is what
// a label's font size (in reference pixels, times its canvas scale) asks for. A line is set at
// the baked size nearest above the request (or the largest) and scaled to fit, with the face's
// kerning. Text is UTF-8; printable ASCII, Latin-1 and a few common punctuation marks are baked,
// anything else (and broken UTF-8) shows as the face's missing-character box; control
// characters are skipped.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Image.h"
#include "engine/math/Math.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class UiFont {
public:
    // Null, with `error` saying what went wrong, when the file cannot be read or holds no font.
    static std::unique_ptr<UiFont> load(const std::filesystem::path& file, std::string& error);
    static std::unique_ptr<UiFont> fromBytes(std::vector<unsigned char> bytes, std::string& error);
    ~UiFont();
    UiFont(const UiFont&) = delete;
    UiFont& operator=(const UiFont&) = delete;

    // Every glyph quad refers to this picture.
    const std::shared_ptr<const Image>& atlas() const;
    // Picture coordinates in the atlas where it is fully covered: plain white.
    Vec2 plainSpot() const;

    // The advance width of a line, kerning included, in pixels.
    float measure(std::string_view text, float pixelSize) const;
    // How far the face reaches above and below the baseline, in pixels (both positive).
    float ascent(float pixelSize) const;
    float descent(float pixelSize) const;

    // Appends one quad per visible character of a line: aligned horizontally inside `box`,
    // centred vertically on it (the middle between ascent and descent at its centre), the pen
    // and baseline on whole pixels. Text wider than the box is set smaller to fit its width,
    // never wrapped; a box of no width takes the text at its size.
    void layOut(std::string_view text, float pixelSize, const ScreenBox& box,
                TextAlignment alignment, Color color, std::vector<UiQuad>& out) const;

private:
    struct Face;
    explicit UiFont(std::unique_ptr<Face> face);

    std::unique_ptr<Face> face_;
};

}  // namespace engine
