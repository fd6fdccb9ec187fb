// The interface font: unusable files, measuring, laying a line out in a box, and UTF-8.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiFont.h"
#include "engine/ui/Utf8.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::ScreenBox;
using engine::TextAlignment;
using engine::UiQuad;
using engine::Vec2;

const std::filesystem::path kFontFile =
    std::filesystem::path(HR_ASSETS_DIR) / "fonts" / "DejaVuSans.ttf";

std::vector<unsigned char> fontBytes() {
    std::ifstream in(kFontFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The smallest box around every quad.
ScreenBox inkOf(const std::vector<UiQuad>& quads) {
    ScreenBox ink{Vec2(1e9f), Vec2(-1e9f)};
    for (const UiQuad& q : quads) {
        ink.min = glm::min(ink.min, q.min);
        ink.max = glm::max(ink.max, q.max);
    }
    return ink;
}

TEST(Utf8, DecodesCharactersAndReplacesEachBrokenSequence) {
    constexpr char32_t kBad = engine::kReplacementCharacter;
    const struct {
        const char* text;
        std::vector<char32_t> points;
    } cases[] = {
        {"A", {U'A'}},
        {"\xC3\xA9", {0xE9}},             // é
        {"\xE2\x82\xAC", {0x20AC}},       // €
        {"\xF0\x9F\x90\x8E", {0x1F40E}},  // a horse, four bytes
        {"\xC3", {kBad}},                 // cut off at the end
        {"\xC3"
         "A",
         {kBad, U'A'}},  // cut off by a new character
        {"\x80"
         "A",
         {kBad, U'A'}},                // a continuation byte alone
        {"\xC0\xAF", {kBad}},          // overlong '/'
        {"\xED\xA0\x80", {kBad}},      // a surrogate
        {"\xF4\x90\x80\x80", {kBad}},  // beyond U+10FFFF
        {"\xFF"
         "\xE9",
         {kBad, kBad}},  // bytes that never start anything
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::decodeUtf8(c.text), c.points) << c.text;
    }
}

TEST(FontFile, AnUnusableFileGivesAClearErrorAndNoFont) {
    testing_support::TempFolder folder("hr-font");
    const std::vector<unsigned char> real = fontBytes();
    ASSERT_GT(real.size(), 100000u) << "the build copies the font to " << kFontFile;
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty.ttf", {}},
        {"text.ttf", std::vector<unsigned char>(200, 'x')},
        {"cut.ttf", std::vector<unsigned char>(real.begin(), real.begin() + 4000)},
    };
    for (const auto& c : cases) {
        const auto file = folder / c.name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        std::string error;
        EXPECT_EQ(engine::UiFont::load(file, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(engine::UiFont::load(folder / "absent.ttf", error), nullptr);
    EXPECT_NE(error.find("absent.ttf"), std::string::npos) << error;
}

class Font : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        font_ = engine::UiFont::load(kFontFile, error).release();
        ASSERT_NE(font_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }

    const engine::UiFont& font() const { return *font_; }
    std::vector<UiQuad> layOut(const std::string& text, float size,
                               ScreenBox box = {{0, 0}, {1000, 200}},
                               TextAlignment alignment = TextAlignment::Left) const {
        std::vector<UiQuad> quads;
        font().layOut(text, size, box, alignment, {1, 1, 1, 1}, quads);
        return quads;
    }
    Vec2 uvOf(const std::string& character) const {
        const auto quads = layOut(character, 32);
        return quads.size() == 1 ? quads[0].uvMin : Vec2(-1);
    }

private:
    // Baking is the slow part; every test reads the same font.
    static engine::UiFont* font_;
};
engine::UiFont* Font::font_ = nullptr;

TEST_F(Font, MeasuresWithSizeAndKerning) {
    EXPECT_FLOAT_EQ(font().measure("", 64), 0.0f);
    EXPECT_GT(font().measure(" ", 64), 0.0f);
    EXPECT_NEAR(font().measure("Lap 1/3", 64), 2.0f * font().measure("Lap 1/3", 32), 1e-3f);
    // DejaVu Sans pulls A and V together.
    EXPECT_LT(font().measure("AV", 64), font().measure("A", 64) + font().measure("V", 64) - 1.0f);
    // The atlas is white, its coverage in alpha, and every glyph quad samples it.
    const auto quads = layOut("AV", 64);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].picture, font().atlas());
    EXPECT_EQ(font().atlas()->channels, 1);
    // Plain rectangles may sample the atlas at its fully covered spot.
    const engine::Image& atlas = *font().atlas();
    const engine::Vec2 spot = font().plainSpot();
    for (float dx : {-1.0f, 0.0f}) {
        for (float dy : {-1.0f, 0.0f}) {
            const auto x = static_cast<size_t>(spot.x * static_cast<float>(atlas.width) + dx);
            const auto y = static_cast<size_t>(spot.y * static_cast<float>(atlas.height) + dy);
            EXPECT_EQ(atlas.pixels[y * static_cast<size_t>(atlas.width) + x], 255) << dx << dy;
        }
    }
}

TEST_F(Font, ALineSitsInItsBoxByItsAlignmentAndIsCentredVertically) {
    const ScreenBox box{{100, 300}, {700, 400}};
    const float size = 48;
    const float width = font().measure("Hello", size);
    const struct {
        TextAlignment alignment;
        float penStart;
    } cases[] = {
        {TextAlignment::Left, 100},
        {TextAlignment::Center, 400 - width / 2},
        {TextAlignment::Right, 700 - width},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const auto quads = layOut("Hello", size, box, c.alignment);
        ASSERT_EQ(quads.size(), 5u);
        const ScreenBox ink = inkOf(quads);
        // Ink starts and ends within a side bearing (and a pixel of rounding) of the pen.
        EXPECT_NEAR(ink.min.x, c.penStart, 0.1f * size);
        EXPECT_NEAR(ink.max.x, c.penStart + width, 0.1f * size);
        EXPECT_GE(ink.min.x, c.penStart - 1.0f);
        EXPECT_LE(ink.max.x, c.penStart + width + 1.0f);
        // Capitals and lower case centre on the box's middle line.
        EXPECT_NEAR(ink.center().y, 350, 0.06f * size);
    }
}

TEST_F(Font, ALineTooLongForItsBoxIsSetSmallerToFitItsWidth) {
    const float size = 64;
    const float natural = font().measure("STAMINA 12.5", size);
    const ScreenBox box{{100, 300}, {100 + natural / 2, 400}};
    for (const TextAlignment alignment :
         {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        const ScreenBox ink = inkOf(layOut("STAMINA 12.5", size, box, alignment));
        EXPECT_GE(ink.min.x, box.min.x - 1.0f);
        EXPECT_LE(ink.max.x, box.max.x + 1.0f);
        EXPECT_GT(ink.size().x, 0.9f * box.size().x);  // smaller, not cut
        EXPECT_NEAR(ink.center().y, box.center().y, 0.06f * size);
    }
    // A line that fits keeps its size; a box of no width leaves it as it is.
    const float capital = inkOf(layOut("H", size)).size().y;
    EXPECT_NEAR(inkOf(layOut("H", size, {{0, 0}, {0, 100}})).size().y, capital, 0.5f);
    EXPECT_NEAR(inkOf(layOut("H", size, {{0, 0}, {30, 100}})).size().y,
                capital * 30 / font().measure("H", size), 1.5f);
}

TEST_F(Font, GlyphsKeepTheirShapeAtEverySize) {
    // 20 and 100 pixels come from different bakes; the capital's height follows the size.
    const float small = inkOf(layOut("H", 20)).size().y;
    const float large = inkOf(layOut("H", 100)).size().y;
    EXPECT_NEAR(small, 0.73f * 20, 1.5f);
    EXPECT_NEAR(large, 0.73f * 100, 1.5f);
    EXPECT_TRUE(layOut("H", 0).empty());
    EXPECT_TRUE(layOut("H", -5).empty());
}

TEST_F(Font, EveryLatinOneCharacterHasItsOwnGlyphAndTheRestShowABox) {
    const Vec2 box = uvOf("\xE4\xB8\xAD");  // a Chinese character: not baked
    ASSERT_NE(box, Vec2(-1));
    for (char32_t c = 0xA1; c <= 0xFF; ++c) {
        if (c == 0xAD) continue;  // the soft hyphen may draw nothing
        const std::string text{static_cast<char>(0xC0 | (c >> 6)),
                               static_cast<char>(0x80 | (c & 0x3F))};
        const Vec2 uv = uvOf(text);
        EXPECT_NE(uv, Vec2(-1)) << "U+" << std::hex << static_cast<uint32_t>(c);
        EXPECT_NE(uv, box) << "U+" << std::hex << static_cast<uint32_t>(c);
    }
    EXPECT_NE(uvOf("\xC3\xA9"), uvOf("e"));  // é is not e
    EXPECT_NE(uvOf("\xE2\x82\xAC"), box);    // € is baked too
    // The menus' up arrow, right arrow, home, horse and heart.
    for (const char* sign :
         {"\xE2\x86\x91", "\xE2\x86\x92", "\xE2\x8C\x82", "\xE2\x99\x9E", "\xE2\x99\xA5"}) {
        EXPECT_NE(uvOf(sign), box) << sign;
    }
    for (const char* broken : {"\xC3", "\xC0\xAF", "\xFF"}) EXPECT_EQ(uvOf(broken), box);
    // Control characters take no room and draw nothing.
    EXPECT_EQ(layOut("a\tb\n", 32).size(), 2u);
    EXPECT_FLOAT_EQ(font().measure("a\tb\n", 32), font().measure("ab", 32));
}

}  // namespace
