/*
 * Loads a TrueType file into memory, answers layout questions from it and bakes glyph bitmaps on
 * demand. FromFile is the only way to build a Font, so the metric methods can rely on an
 * initialised stb_truetype record. Metrics scale font units directly for any float size, while
 * Atlas rounds the size up to a fixed step and keeps each Bake result. Both use the same em-based
 * scale, so advances and glyph boxes agree at equal sizes.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <vector>

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/platform/AuthoredFile.h"

namespace engine::ui {
namespace {

// The characters the game's texts use: ASCII, Latin-1, Cyrillic and common punctuation.
struct Range {
  char32_t first;
  int count;
};
// Each entry is a first code and a count, so {0x20, 95} ends at 0x7E and {0x2010, 0x18} at 0x2027.
// A character outside these ranges still has metrics but no atlas glyph.
constexpr Range kRanges[] = {{0x20, 95}, {0xA0, 96}, {0x400, 0x60}, {0x2010, 0x18}};
constexpr char32_t kFallback = U'?';
constexpr int kLargestSide = 4096;  // texels

}  // namespace

// stbtt_fontinfo keeps a pointer into the file data, so bytes must stay alive and unchanged as
// long as info is used.
struct Font::Impl {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;

  float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
  int GlyphOf(char32_t c) const {
    const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
    // Index 0 means the font lacks the character; if '?' is lacking too, the result is 0, the
    // font's missing-glyph shape.
    return glyph != 0 ? glyph : stbtt_FindGlyphIndex(&info, static_cast<int>(kFallback));
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::FromFile(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Font> {
    if (error != nullptr) *error = why;
    return nullptr;
  };
  std::string readError;
  const std::optional<std::string> bytes = ReadAuthoredFile(path, &readError);
  if (!bytes) return fail("cannot read the font file '" + path + "': " + readError);
  auto impl = std::make_unique<Impl>();
  // Copied to its final home before stbtt_InitFont, which stores the data pointer.
  impl->bytes.assign(bytes->begin(), bytes->end());
  const int offset = stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
  if (impl->bytes.size() < 12 || offset < 0 || stbtt_InitFont(&impl->info, impl->bytes.data(), offset) == 0)
    return fail("'" + path + "' is not a TrueType font");
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

float Font::Ascent(float size) const { return static_cast<float>(impl_->ascent) * impl_->Scale(size); }

float Font::Descent(float size) const { return static_cast<float>(impl_->descent) * impl_->Scale(size); }

float Font::LineHeight(float size) const {
  // Descent is negative, so subtracting it adds: 800, -200 and a gap of 0 in a 1000-unit em give
  // 20 px at size 20.
  return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(size);
}

float Font::Advance(char32_t c, float size) const {
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, impl_->GlyphOf(c), &advance, &bearing);
  return static_cast<float>(advance) * impl_->Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, impl_->GlyphOf(left), impl_->GlyphOf(right))) *
         impl_->Scale(size);
}

bool Font::HasGlyph(char32_t c) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c)) != 0; }

int Font::AtlasSizeFor(int pixelSize) {
  static constexpr int kSizes[] = {8, 12, 16, 20, 24, 32, 40, 48, 56, 64, 80, 96, 112, kLargestAtlas};
  // Sizes ascend, so the first match is the smallest that serves: 33 gives 40, 0 gives 8, and 200
  // falls through to 128.
  for (int size : kSizes)
    if (pixelSize <= size) return size;
  return kLargestAtlas;
}

const FontAtlas& Font::Atlas(int pixelSize) {
  pixelSize = AtlasSizeFor(pixelSize);
  auto it = atlases_.find(pixelSize);
  // Atlases sit behind unique_ptr, so references handed out earlier stay valid when another size
  // is added.
  if (it == atlases_.end()) it = atlases_.emplace(pixelSize, Bake(pixelSize)).first;
  return *it->second;
}

std::unique_ptr<FontAtlas> Font::Bake(int pixelSize) const {
  // Only the characters the font has: the packer counts a missing one as a failure, which
  // would grow the bitmap to its largest size for nothing.
  std::vector<int> codepoints;
  for (const Range& r : kRanges)
    for (int i = 0; i < r.count; ++i) {
      const char32_t c = r.first + static_cast<char32_t>(i);
      if (HasGlyph(c)) codepoints.push_back(static_cast<int>(c));
    }
  std::vector<stbtt_packedchar> packed(codepoints.size());
  stbtt_pack_range range{};
  // STBTT_POINT_SIZE makes stb scale by the em, as Scale does; a plain number would mean
  // ascent-to-descent height and the glyphs would not match the metrics.
  range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
  range.array_of_unicode_codepoints = codepoints.data();
  range.num_chars = static_cast<int>(codepoints.size());
  range.chardata_for_range = packed.data();

  // Grow the bitmap until every glyph fits, wide first: big sizes need more room.
  glm::ivec2 size{128, 128};
  std::vector<std::uint8_t> alpha;
  // Sides double in turn: 128x128, 256x128, 256x256, 512x256, and so on. Growth stops once the
  // height reaches kLargestSide, whether or not everything fitted.
  for (;;) {
    // Each attempt packs from scratch, so the bitmap is resized and cleared of the previous try.
    alpha.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), 0);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows; the 1 texel of padding keeps filtered sampling from
    // picking up neighbouring glyphs.
    if (stbtt_PackBegin(&pack, alpha.data(), size.x, size.y, 0, 1, nullptr) == 0) break;
    const int ok = stbtt_PackFontRanges(&pack, impl_->bytes.data(), 0, &range, 1);
    stbtt_PackEnd(&pack);
    if (ok != 0 || size.y >= kLargestSide) break;
    if (size.x == size.y) size.x *= 2;
    else size.y *= 2;
  }

  std::unordered_map<char32_t, FontAtlas::Glyph> glyphs;
  const glm::vec2 texels(size);
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    const stbtt_packedchar& p = packed[i];
    FontAtlas::Glyph g;
    // stb measures y downwards, so the offsets are negated and swapped: yoff -20 and yoff2 4
    // become a box from -4 to 20.
    g.boxMin = {p.xoff, -p.yoff2};
    g.boxMax = {p.xoff2, -p.yoff};
    // The box's lower edge pairs with y1, the glyph's last bitmap row, which keeps it upright with
    // y up.
    g.uvMin = {static_cast<float>(p.x0) / texels.x, static_cast<float>(p.y1) / texels.y};
    g.uvMax = {static_cast<float>(p.x1) / texels.x, static_cast<float>(p.y0) / texels.y};
    glyphs.emplace(static_cast<char32_t>(codepoints[i]), g);
  }
  return std::make_unique<FontAtlas>(pixelSize, size, std::move(alpha), std::move(glyphs));
}

}  // namespace engine::ui
