#include "engine/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine::ui {
namespace {

// The characters the game's texts use: ASCII, Latin-1, Cyrillic and common punctuation.
struct Range {
  char32_t first;
  int count;
};
constexpr Range kRanges[] = {{0x20, 95}, {0xA0, 96}, {0x400, 0x60}, {0x2010, 0x18}};
constexpr char32_t kFallback = U'?';

}  // namespace

struct Font::Impl {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;

  float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
  int GlyphOf(char32_t c) const {
    const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
    return glyph != 0 ? glyph : stbtt_FindGlyphIndex(&info, static_cast<int>(kFallback));
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Font::~Font() = default;

std::unique_ptr<Font> Font::FromFile(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Font> {
    if (error != nullptr) *error = why;
    return nullptr;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open the font file '" + path + "'");
  auto impl = std::make_unique<Impl>();
  impl->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
  if (impl->bytes.size() < 12 || offset < 0 || stbtt_InitFont(&impl->info, impl->bytes.data(), offset) == 0)
    return fail("'" + path + "' is not a TrueType font");
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

float Font::Ascent(float size) const { return static_cast<float>(impl_->ascent) * impl_->Scale(size); }

float Font::Descent(float size) const { return static_cast<float>(impl_->descent) * impl_->Scale(size); }

float Font::LineHeight(float size) const {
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
  for (int size : kSizes)
    if (pixelSize <= size) return size;
  return kLargestAtlas;
}

const FontAtlas& Font::Atlas(int pixelSize) {
  pixelSize = AtlasSizeFor(pixelSize);
  auto it = atlases_.find(pixelSize);
  if (it == atlases_.end()) it = atlases_.emplace(pixelSize, Bake(pixelSize)).first;
  return *it->second;
}

std::unique_ptr<FontAtlas> Font::Bake(int pixelSize) const {
  std::vector<std::vector<stbtt_packedchar>> packed;
  std::vector<stbtt_pack_range> ranges;
  for (const Range& r : kRanges) {
    packed.emplace_back(static_cast<std::size_t>(r.count));
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
    range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
    range.num_chars = r.count;
    range.chardata_for_range = packed.back().data();
    ranges.push_back(range);
  }
  // Grow the bitmap until every glyph fits; big sizes need more room.
  int side = 128;
  std::vector<std::uint8_t> alpha;
  for (; side <= 4096; side *= 2) {
    alpha.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    stbtt_pack_context pack;
    if (stbtt_PackBegin(&pack, alpha.data(), side, side, 0, 1, nullptr) == 0) break;
    stbtt_PackSetSkipMissingCodepoints(&pack, 1);
    const int ok = stbtt_PackFontRanges(&pack, impl_->bytes.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);
    if (ok != 0 || side == 4096) break;
  }

  std::unordered_map<char32_t, FontAtlas::Glyph> glyphs;
  const float w = static_cast<float>(side);
  for (std::size_t r = 0; r < ranges.size(); ++r) {
    for (int i = 0; i < kRanges[r].count; ++i) {
      const char32_t c = kRanges[r].first + static_cast<char32_t>(i);
      if (!HasGlyph(c)) continue;
      const stbtt_packedchar& p = packed[r][static_cast<std::size_t>(i)];
      FontAtlas::Glyph g;
      g.boxMin = {p.xoff, -p.yoff2};
      g.boxMax = {p.xoff2, -p.yoff};
      g.uvMin = {static_cast<float>(p.x0) / w, static_cast<float>(p.y1) / w};
      g.uvMax = {static_cast<float>(p.x1) / w, static_cast<float>(p.y0) / w};
      glyphs.emplace(c, g);
    }
  }
  return std::make_unique<FontAtlas>(pixelSize, glm::ivec2(side), std::move(alpha), std::move(glyphs));
}

}  // namespace engine::ui
