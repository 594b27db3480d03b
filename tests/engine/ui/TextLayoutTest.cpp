/*
 * Checks font metrics, UTF-8 decoding, line breaking, alignment and the mesh made from a glyph
 * atlas, all against the real default font. Because glyph widths belong to that font, the tests
 * measure a sample string first or compare results with the font's own metrics instead of fixing
 * pixel values. Layout takes a font, a text, a rectangle and settings, and also fills a mesh when
 * given an atlas. Vertical positions grow upwards, so later lines have smaller y.
 */
#include "engine/ui/TextLayout.h"

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/ui/FontLibrary.h"

namespace {

using engine::ui::Font;
using engine::ui::TextAnchor;
using engine::ui::TextLayout;
using engine::ui::TextLayoutSettings;
using engine::ui::UiMesh;
using engine::ui::UiRect;

class TextLayoutTest : public ::testing::Test {
 protected:
  // Loads the font once for a whole suite. Suites derived from this fixture run this again for
  // themselves, so each load needs its matching teardown.
  static void SetUpTestSuite() {
    ASSERT_TRUE(std::filesystem::exists(engine::ui::FontLibrary::kDefaultFont))
        << "install fonts-comfortaa (scripts/install-deps.sh)";
    std::string error;
    // release() hands ownership to the raw static pointer; TearDownTestSuite deletes it.
    font_ = Font::FromFile(engine::ui::FontLibrary::kDefaultFont, &error).release();
    ASSERT_NE(font_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }
  static Font& font() { return *font_; }
  static std::u32string U(const char* s) { return TextLayout::DecodeUtf8(s); }
  static std::vector<std::u32string> Lines(const engine::ui::TextLayoutResult& r) {
    std::vector<std::u32string> out;
    for (const auto& l : r.lines) out.push_back(l.text);
    return out;
  }
  static inline Font* font_ = nullptr;
};

TEST_F(TextLayoutTest, GlyphsAdvanceByTheirWidthAndScaleWithSize) {
  // Covers a space and a Cyrillic letter too: a space draws nothing but must still move the pen.
  for (char32_t c : std::u32string_view(U"AWi .?7Ж")) EXPECT_GT(font().Advance(c, 40), 0.0f) << static_cast<int>(c);
  EXPECT_GT(font().Advance(U'W', 40), font().Advance(U'i', 40));
  EXPECT_NEAR(font().Advance(U'A', 80), 2 * font().Advance(U'A', 40), 1e-3f);
  EXPECT_GT(font().Ascent(40), 0.0f);
  EXPECT_LE(font().Descent(40), 0.0f);
  // Descent is zero or negative, so subtracting it adds the depth below the baseline to the height
  // above it.
  EXPECT_GE(font().LineHeight(40), font().Ascent(40) - font().Descent(40));
}

TEST_F(TextLayoutTest, DecodesUtf8AndMarksBrokenBytes) {
  EXPECT_EQ(U("Gold: 15"), std::u32string(U"Gold: 15"));
  EXPECT_EQ(U("Привет"), std::u32string(U"Привет"));
  // The literal is split because \x takes as many hex digits as follow and would swallow the b.
  // The byte ff cannot occur in UTF-8, and d0 in the next check opens a two-byte sequence that
  // never gets its second byte.
  EXPECT_EQ(TextLayout::DecodeUtf8("a\xff" "b"), std::u32string(U"a?b"));
  EXPECT_EQ(TextLayout::DecodeUtf8("a\xd0"), std::u32string(U"a?")) << "cut short at the end";
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
  const TextLayoutSettings settings{40, TextAnchor::UpperLeft, true, 1.0f};
  // Measured with wrapping off, so the empty rectangle does not limit it. The extra unit added
  // below keeps rounding from pushing "two" onto the next line.
  const float width = TextLayout::Layout(font(), "one two", {}, {40, TextAnchor::UpperLeft, false, 1}).size.x;
  const UiRect rect{0, 0, width + 1.0f, 500};
  const auto r = TextLayout::Layout(font(), "one two three four", rect, settings);
  // The space at each break belongs to neither line.
  EXPECT_EQ(Lines(r), (std::vector<std::u32string>{U"one two", U"three", U"four"}));
  for (const auto& line : r.lines) EXPECT_LE(line.width, rect.width);
  // Lines go down by the line height from the top.
  EXPECT_NEAR(r.lines[0].origin.y, 500 - font().Ascent(40), 1e-3f);
  EXPECT_NEAR(r.lines[0].origin.y - r.lines[1].origin.y, font().LineHeight(40), 1e-3f);
}

// Where the long word breaks depends on the font, so its pieces are joined and compared as a
// whole. The last two lines are always the empty one and "xy", which is why the loop stops two
// short of the end.
TEST_F(TextLayoutTest, BreaksWordsLongerThanTheLineAndKeepsNewlines) {
  const float three = TextLayout::Layout(font(), "abc", {}, {40, TextAnchor::UpperLeft, false, 1}).size.x;
  const auto r = TextLayout::Layout(font(), "abcdefgh\n\nxy", {0, 0, three + 0.5f, 100}, {});
  ASSERT_GE(r.lines.size(), 4u);
  std::u32string joined;
  for (std::size_t i = 0; i + 2 < r.lines.size(); ++i) joined += r.lines[i].text;
  EXPECT_EQ(joined, std::u32string(U"abcdefgh")) << "no character lost";
  EXPECT_EQ(r.lines[r.lines.size() - 2].text, std::u32string()) << "the empty line between";
  EXPECT_EQ(r.lines.back().text, std::u32string(U"xy"));

  // A width of 10 is far too narrow for this text, yet with wrapping off only a newline could
  // start another line.
  const auto unwrapped = TextLayout::Layout(font(), "one two three four", {0, 0, 10, 100},
                                            {40, TextAnchor::UpperLeft, false, 1});
  EXPECT_EQ(unwrapped.lines.size(), 1u);
}

struct AlignCase {
  const char* name;
  TextAnchor anchor;
  float lineStartShare;  // where the line starts: 0 left, 0.5 centred, 1 right-aligned
  int row;               // 0 top, 1 middle, 2 bottom
};

class TextAlignTest : public TextLayoutTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, PlacesTheBlockOnItsAnchor) {
  const AlignCase& c = GetParam();
  const UiRect rect{-100, -50, 400, 300};
  const auto r = TextLayout::Layout(font(), "Hi\nthere", rect, {30, c.anchor, true, 1.0f});
  ASSERT_EQ(r.lines.size(), 2u);
  for (const auto& line : r.lines)
    EXPECT_NEAR(line.origin.x, rect.x + (rect.width - line.width) * c.lineStartShare, 1e-3f);
  // Origins lie on the baseline, so the block's edges are one ascent above the first line and one
  // descent below the last.
  const float top = r.lines[0].origin.y + font().Ascent(30);
  const float bottom = r.lines[1].origin.y + font().Descent(30);
  EXPECT_NEAR(top - bottom, r.size.y, 1e-3f);
  // The rectangle runs from y = -50 to 250 with its middle at 100. A top block hangs from 250, a
  // middle one reaches half its height above 100, and a bottom one stands on -50.
  const float expectedTop = c.row == 0 ? 250.0f : c.row == 1 ? 100.0f + r.size.y / 2 : -50.0f + r.size.y;
  EXPECT_NEAR(top, expectedTop, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignTest,
                         testing::Values(AlignCase{"UpperLeft", TextAnchor::UpperLeft, 0.0f, 0},
                                         AlignCase{"MiddleCenter", TextAnchor::MiddleCenter, 0.5f, 1},
                                         AlignCase{"LowerRight", TextAnchor::LowerRight, 1.0f, 2},
                                         AlignCase{"UpperCenter", TextAnchor::UpperCenter, 0.5f, 0}),
                         [](const testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, AnAtlasGivesOneQuadPerVisibleGlyph) {
  const auto& atlas = font().Atlas(32);
  // Compares addresses: asking for the same size again must return the same atlas object.
  EXPECT_EQ(&atlas, &font().Atlas(32)) << "baked once per size";
  EXPECT_EQ(atlas.PixelSize(), 32);
  ASSERT_NE(atlas.Find(U'A'), nullptr);
  EXPECT_EQ(atlas.Find(U'\u4e2d'), nullptr) << "a character the atlas does not hold";

  UiMesh mesh;
  const UiRect rect{0, 0, 1000, 100};
  // The text is laid out at 64 from an atlas baked at 32, so quads take their size from the
  // settings and not from the atlas.
  const auto r = TextLayout::Layout(font(), "Hi there", rect, {64, TextAnchor::MiddleLeft, true, 1}, &atlas, &mesh);
  EXPECT_EQ(mesh.vertices.size(), 7u * 4u) << "the space draws nothing";
  EXPECT_EQ(mesh.indices.size(), 7u * 6u);
  for (const auto& v : mesh.vertices) {
    // The slack of one unit on both sides leaves room for quads that reach slightly past the
    // advance widths that make up the line's size.
    EXPECT_GE(v.position.x, -1.0f);
    EXPECT_LE(v.position.x, r.size.x + 1.0f);
    EXPECT_GE(v.uv.x, 0.0f);
    EXPECT_LE(v.uv.x, 1.0f);
  }
}

}  // namespace
