#include "engine/ui/UiFont.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/ui/Utf8.h"

// Static linkage keeps stb's functions private to this file, whoever else bakes fonts.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// Two bakes: small text scales down from the next larger one, and the biggest race numbers
// (about 200 pixels on a 1080-line screen) scale up from the larger, which stays soft but clean.
// A 128-pixel bake would make them sharper at over three times the atlas (6.5 MB against under
// 2 MB), and the driver keeps a copy of it. The atlas holds coverage only, a quarter of RGBA.
constexpr std::array<float, 2> kBakedSizes{32.0f, 72.0f};
constexpr int kAtlasWidth = 1024;
// Empty texels around each glyph, so that filtering never picks up a neighbour. The atlas is
// mipmapped: one texel was eaten by the second level, and a 56-pixel caption from the 72-pixel
// bake (START on a 720-line screen) showed its neighbour's stem; four keep the levels that text
// is drawn from clean.
constexpr int kPadding = 4;
// The side of the atlas's fully covered block; its centre samples as plain white.
constexpr int kPlainBlockSide = 4;

// Printable ASCII and Latin-1, the punctuation that text from elsewhere commonly brings, and the
// arrows, squares and dots that on-screen controls wear as icons, and the few signs the menus
// show (up arrow, right arrow from one value to the next, home, heart, horse, outlined star).
std::vector<char32_t> bakedCharacters() {
    std::vector<char32_t> points;
    for (char32_t c = 0x20; c <= 0x7E; ++c) points.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c) points.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC}) {
        points.push_back(c);
    }
    for (char32_t c : {0x2191, 0x2192, 0x2302, 0x25A0, 0x25B2, 0x25B6, 0x25BC, 0x25C0, 0x25CE,
                       0x25CF, 0x2605, 0x2606, 0x265E, 0x2665}) {
        points.push_back(c);
    }
    return points;
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

struct Placed {
    int x = 0;
    int y = 0;  // atlas texels, rows from the top
    int width = 0;
    int height = 0;
    int left = 0;  // the bitmap's top-left corner from the pen on the baseline, y downward
    int top = 0;
};

struct Bake {
    float pixelSize = 0.0f;
    float scale = 0.0f;          // pixels per font unit
    std::vector<Placed> glyphs;  // by slot
};

// Rows of glyphs, tallest first, across a fixed width; returns the height used.
int packShelves(std::vector<Placed*>& rects) {
    std::sort(rects.begin(), rects.end(),
              [](const Placed* a, const Placed* b) { return a->height > b->height; });
    int x = kPadding;
    int y = kPadding;
    int shelfHeight = 0;
    for (Placed* r : rects) {
        if (r->width == 0 || r->height == 0) continue;
        if (x + r->width + kPadding > kAtlasWidth) {
            x = kPadding;
            y += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        r->x = x;
        r->y = y;
        x += r->width + kPadding;
        shelfHeight = std::max(shelfHeight, r->height);
    }
    return y + shelfHeight + kPadding;
}

uint32_t bigEndian(const std::vector<unsigned char>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    return value;
}

// stb trusts a face's tables to lie inside the buffer; a cut-off or damaged file is refused
// here instead of being read past its end.
bool tablesFit(const std::vector<unsigned char>& bytes, size_t face) {
    if (face + 12 > bytes.size()) return false;
    const size_t tables = bigEndian(bytes, face + 4, 2);
    if (face + 12 + tables * 16 > bytes.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t entry = face + 12 + i * 16;
        const uint64_t start = bigEndian(bytes, entry + 8, 4);
        const uint64_t length = bigEndian(bytes, entry + 12, 4);
        if (start + length > bytes.size()) return false;
    }
    return true;
}

}  // namespace

struct UiFont::Face {
    std::vector<unsigned char> bytes;  // stb reads the face from here for as long as it lives
    stbtt_fontinfo info{};
    float unitScale = 0.0f;  // pixels per font unit at a 1-pixel em
    int ascentUnits = 0;
    int descentUnits = 0;          // negative, below the baseline
    std::vector<int> glyphOfSlot;  // slot 0 is the missing-character box
    std::vector<int> advanceOfSlot;
    std::unordered_map<char32_t, size_t> slotOf;
    std::vector<Bake> bakes;
    Placed plainBlock;  // fully covered, for plain rectangles drawn with the atlas
    std::shared_ptr<const Image> atlas;
    // Kerning pairs are looked up on first use: only a handful ever appear on screen.
    mutable std::unordered_map<uint64_t, int> kerning;

    size_t slotFor(char32_t c) const {
        auto it = slotOf.find(c);
        return it == slotOf.end() ? 0 : it->second;
    }
    int kern(size_t a, size_t b) const {
        const int first = glyphOfSlot[a];
        const int second = glyphOfSlot[b];
        const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(first)) << 32) |
                             static_cast<uint32_t>(second);
        auto it = kerning.find(key);
        if (it == kerning.end()) {
            it = kerning.emplace(key, stbtt_GetGlyphKernAdvance(&info, first, second)).first;
        }
        return it->second;
    }
    const Bake& bakeFor(float pixelSize) const {
        for (const Bake& bake : bakes) {
            if (bake.pixelSize >= pixelSize) return bake;
        }
        return bakes.back();
    }
    // The printable characters of a line as slots.
    std::vector<size_t> slotsOf(std::string_view text) const {
        std::vector<size_t> slots;
        for (char32_t c : decodeUtf8(text)) {
            if (!isControl(c)) slots.push_back(slotFor(c));
        }
        return slots;
    }
    float width(const std::vector<size_t>& slots, float pixelSize) const {
        int units = 0;
        for (size_t i = 0; i < slots.size(); ++i) {
            units += advanceOfSlot[slots[i]];
            if (i + 1 < slots.size()) units += kern(slots[i], slots[i + 1]);
        }
        return static_cast<float>(units) * unitScale * pixelSize;
    }

    void addSlot(int glyph) {
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        glyphOfSlot.push_back(glyph);
        advanceOfSlot.push_back(advance);
    }
    void collectSlots() {
        addSlot(0);
        for (char32_t c : bakedCharacters()) {
            const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
            if (glyph == 0) continue;  // the face lacks it: the box stands in
            slotOf.emplace(c, glyphOfSlot.size());
            addSlot(glyph);
        }
    }
    void bakeAtlas() {
        for (float size : kBakedSizes) {
            Bake bake{size, stbtt_ScaleForMappingEmToPixels(&info, size), {}};
            bake.glyphs.resize(glyphOfSlot.size());
            for (size_t slot = 0; slot < glyphOfSlot.size(); ++slot) {
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                stbtt_GetGlyphBitmapBox(&info, glyphOfSlot[slot], bake.scale, bake.scale, &x0, &y0,
                                        &x1, &y1);
                bake.glyphs[slot] = {0, 0, x1 - x0, y1 - y0, x0, y0};
            }
            bakes.push_back(std::move(bake));
        }
        plainBlock.width = plainBlock.height = kPlainBlockSide;
        std::vector<Placed*> rects{&plainBlock};
        for (Bake& bake : bakes) {
            for (Placed& p : bake.glyphs) rects.push_back(&p);
        }
        const int height = packShelves(rects);

        std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasWidth * height), 0);
        for (const Bake& bake : bakes) {
            for (size_t slot = 0; slot < glyphOfSlot.size(); ++slot) {
                const Placed& p = bake.glyphs[slot];
                if (p.width == 0 || p.height == 0) continue;
                stbtt_MakeGlyphBitmap(
                    &info, &coverage[static_cast<size_t>(p.y * kAtlasWidth + p.x)], p.width,
                    p.height, kAtlasWidth, bake.scale, bake.scale, glyphOfSlot[slot]);
            }
        }
        for (int y = 0; y < plainBlock.height; ++y) {
            std::fill_n(
                &coverage[static_cast<size_t>((plainBlock.y + y) * kAtlasWidth + plainBlock.x)],
                plainBlock.width, static_cast<unsigned char>(255));
        }
        auto image = std::make_shared<Image>();
        image->name = "interface font";
        image->width = kAtlasWidth;
        image->height = height;
        image->channels = 1;
        image->pixels = std::move(coverage);
        atlas = std::move(image);
    }
};

UiFont::UiFont(std::unique_ptr<Face> face) : face_(std::move(face)) {}
UiFont::~UiFont() = default;

std::unique_ptr<UiFont> UiFont::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the font file " + file.string();
        return nullptr;
    }
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    auto font = fromBytes(std::move(bytes), error);
    if (!font) error = file.string() + ": " + error;
    return font;
}

std::unique_ptr<UiFont> UiFont::fromBytes(std::vector<unsigned char> bytes, std::string& error) {
    auto face = std::make_unique<Face>();
    face->bytes = std::move(bytes);
    const int offset =
        face->bytes.size() < 16 ? -1 : stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
    if (offset < 0 || !tablesFit(face->bytes, static_cast<size_t>(offset)) ||
        !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
        error = "not a TrueType font, or a damaged one";
        return nullptr;
    }
    face->unitScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    if (!(face->unitScale > 0.0f) || !std::isfinite(face->unitScale)) {
        error = "the font has no usable em size";
        return nullptr;
    }
    int lineGap = 0;
    stbtt_GetFontVMetrics(&face->info, &face->ascentUnits, &face->descentUnits, &lineGap);
    face->collectSlots();
    face->bakeAtlas();
    return std::unique_ptr<UiFont>(new UiFont(std::move(face)));
}

const std::shared_ptr<const Image>& UiFont::atlas() const {
    return face_->atlas;
}

Vec2 UiFont::plainSpot() const {
    const Placed& block = face_->plainBlock;
    const Image& atlas = *face_->atlas;
    return {(static_cast<float>(block.x) + 0.5f * static_cast<float>(block.width)) /
                static_cast<float>(atlas.width),
            (static_cast<float>(block.y) + 0.5f * static_cast<float>(block.height)) /
                static_cast<float>(atlas.height)};
}

float UiFont::measure(std::string_view text, float pixelSize) const {
    if (!(pixelSize > 0.0f)) return 0.0f;
    return face_->width(face_->slotsOf(text), pixelSize);
}

float UiFont::ascent(float pixelSize) const {
    return static_cast<float>(face_->ascentUnits) * face_->unitScale * pixelSize;
}

float UiFont::descent(float pixelSize) const {
    return -static_cast<float>(face_->descentUnits) * face_->unitScale * pixelSize;
}

void UiFont::layOut(std::string_view text, float pixelSize, const ScreenBox& box,
                    TextAlignment alignment, Color color, std::vector<UiQuad>& out) const {
    if (!(pixelSize > 0.0f) || !std::isfinite(pixelSize)) return;
    const Face& face = *face_;
    const std::vector<size_t> slots = face.slotsOf(text);
    if (slots.empty()) return;

    float width = face.width(slots, pixelSize);
    // A line too long for its box is set smaller rather than spill over its neighbours: a
    // narrow window, or a longer caption than its box was drawn for, stays readable and apart.
    const float room = box.size().x;
    if (room > 0.0f && width > room) {
        pixelSize *= room / width;
        width = room;
    }
    float penX = box.min.x;
    if (alignment == TextAlignment::Center) penX = box.center().x - width * 0.5f;
    if (alignment == TextAlignment::Right) penX = box.max.x - width;
    // Whole pixels for the start and baseline keep text at its baked size crisp.
    penX = std::round(penX);
    const float baseline =
        std::round(box.center().y - (ascent(pixelSize) - descent(pixelSize)) * 0.5f);

    const Bake& bake = face.bakeFor(pixelSize);
    const float stretch = pixelSize / bake.pixelSize;
    const float unitsToPixels = face.unitScale * pixelSize;
    const Vec2 texel(1.0f / static_cast<float>(face.atlas->width),
                     1.0f / static_cast<float>(face.atlas->height));
    for (size_t i = 0; i < slots.size(); ++i) {
        const Placed& g = bake.glyphs[slots[i]];
        if (g.width > 0 && g.height > 0) {
            UiQuad quad;
            quad.min = {penX + static_cast<float>(g.left) * stretch,
                        baseline - static_cast<float>(g.top + g.height) * stretch};
            quad.max = quad.min +
                       Vec2(static_cast<float>(g.width), static_cast<float>(g.height)) * stretch;
            quad.uvMin = Vec2(static_cast<float>(g.x), static_cast<float>(g.y)) * texel;
            quad.uvMax =
                Vec2(static_cast<float>(g.x + g.width), static_cast<float>(g.y + g.height)) * texel;
            quad.color = color;
            quad.picture = face.atlas;
            out.push_back(std::move(quad));
        }
        int advance = face.advanceOfSlot[slots[i]];
        if (i + 1 < slots.size()) advance += face.kern(slots[i], slots[i + 1]);
        penX += static_cast<float>(advance) * unitsToPixels;
    }
}

}  // namespace engine
