// Text layout: UTF-8 decoding, per-character font choice, line breaking (at spaces, and
// between CJK characters) and composing the rendered runs on one surface.
#include "platform/sdl/Text.h"

#include "engine/Log.h"

#include <algorithm>
#include <initializer_list>

namespace sdl {
namespace {

// Reads one code point at i and moves i past it; i must be below s.size(). A bad lead byte, a
// cut-off sequence or a wrong continuation byte gives U+FFFD and skips just one byte, so the
// caller's loop moves on and can pick up again at the next good character. Example: E4 BD A0 is
// three bytes long and gives (4 << 12) | (0x3D << 6) | 0x20 = 0x4F60.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += len;
  return cp;
}

// U+3000, the wide space, also lies in IsCjk's ranges, so the line breaker has to ask IsSpace
// first.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Ideographs, kana, hangul and full-width forms: a line may break between any two of them.
bool IsCjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool In(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

// Closing punctuation never starts a line, opening brackets never end one.
bool NoLineStart(char32_t c) {
  return In(U"、。，．！？：；）」』】〉》〕ー…・々ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.!?:;)]}%", c);
}
bool NoLineEnd(char32_t c) { return In(U"（「『【〈《〔([{", c); }

bool AsciiLetterOrDigit(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

// Only paths are settled here; Open loads a font when it is needed. A path left empty marks that
// font as absent for the rest of the object's life.
TextRenderer::TextRenderer(const std::string& assetRoot) {
  const std::string own = assetRoot.empty() ? std::string() : assetRoot + "/Fonts/";
  // Returns the first candidate that can be opened for reading, or an empty string. The names
  // under assetRoot go first, so a shipped font wins over an installed one.
  auto find = [&](std::initializer_list<const char*> names, std::initializer_list<const char*> system) {
    std::vector<std::string> candidates;
    if (!own.empty())
      for (const char* n : names) candidates.push_back(own + n);
    for (const char* s : system) candidates.push_back(s);
    // Probed through SDL's files, which also reach the assets packed inside a phone app.
    for (const std::string& c : candidates)
      if (SDL_RWops* rw = SDL_RWFromFile(c.c_str(), "rb")) {
        SDL_RWclose(rw);
        return c;
      }
    return std::string();
  };
  paths_[kLatin] = find({"DejaVuSans.ttf"}, {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
  boldPaths_[kLatin] = find({"DejaVuSans-Bold.ttf"}, {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
  paths_[kCjk] = find({"DroidSansFallbackFull.ttf", "DroidSansFallback.ttf"},
                      {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                       "/usr/share/fonts/truetype/droid/DroidSansFallback.ttf"});
  // The CJK fallback font has no Hangul syllables.
  paths_[kHangul] = find({"NanumGothic.ttf"}, {"/usr/share/fonts/truetype/nanum/NanumGothic.ttf"});
  // A missing bold file needs no warning, as Open then emboldens the regular face.
  boldPaths_[kHangul] = find({"NanumGothicBold.ttf"}, {"/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"});
  if (paths_[kLatin].empty()) eng::Log::Error("No Latin font found: text will not be drawn");
  if (paths_[kCjk].empty()) eng::Log::Warning("No CJK font found: Chinese and Japanese text will show as boxes");
  if (paths_[kHangul].empty()) eng::Log::Warning("No Hangul font found: Korean text will show as boxes");
}

TextRenderer::~TextRenderer() {
  for (Fonts& f : fonts_)
    for (TTF_Font* font : f.font)
      if (font) TTF_CloseFont(font);
}

// Returns the font set for a size and weight, making it on first use. The pointer leads into
// fonts_, so a later call that adds a set may invalidate it. A set is stored only once its Latin
// font is open, so users of a set can rely on font[kLatin].
TextRenderer::Fonts* TextRenderer::FontsFor(int size, bool bold) {
  size = std::clamp(size, 1, 1024);
  for (Fonts& f : fonts_)
    if (f.size == size && f.bold == bold) return &f;
  if (paths_[kLatin].empty()) return nullptr;
  Fonts f;
  f.size = size;
  f.bold = bold;
  if (!Open(f, kLatin)) return nullptr;
  fonts_.push_back(f);
  return &fonts_.back();
}

// The tried flag limits each font of a set to one attempt: after a failure later calls return null
// at once, without reading the file or logging again for every character.
TTF_Font* TextRenderer::Open(Fonts& f, int k) {
  if (f.font[k] || f.tried[k] || paths_[k].empty()) return f.font[k];
  f.tried[k] = true;
  const bool ownBold = f.bold && !boldPaths_[k].empty();
  const std::string& path = ownBold ? boldPaths_[k] : paths_[k];
  f.font[k] = TTF_OpenFont(path.c_str(), f.size);
  if (!f.font[k]) {
    eng::Log::Error("Cannot open font " + path + ": " + TTF_GetError());
    return nullptr;
  }
  if (f.bold && !ownBold) TTF_SetFontStyle(f.font[k], TTF_STYLE_BOLD);  // no bold face: embolden
  return f.font[k];
}

// Fills glyphs_ with one entry per code point: its byte range, font and advance. BreakLines,
// Measure and RenderRun index into these entries, so they must be given the same text.
void TextRenderer::Shape(std::string_view text, Fonts& f) {
  glyphs_.clear();
  for (size_t i = 0; i < text.size();) {
    const unsigned begin = static_cast<unsigned>(i);
    const char32_t cp = DecodeUtf8(text, i);
    const FontKind previous = glyphs_.empty() ? kLatin : glyphs_.back().kind;
    FontKind kind = kLatin;
    if (cp == '\n') {
      // A newline takes the font before it, so it does not send the punctuation that follows back
      // to Latin.
      kind = previous;
    } else if (cp < 0x80 && !AsciiLetterOrDigit(cp)) {
      // Spaces and punctuation stay in the run they are in, so "你好, 世界" is one run.
      kind = TTF_GlyphIsProvided32(f.font[previous], cp) ? previous : kLatin;
    } else {
      // The first font that has the character wins. When none has it, kind stays kLatin, whose
      // font is open, and the character shows as that font's missing glyph.
      for (int k = 0; k < kFontKinds; ++k)
        if (TTF_Font* font = Open(f, k); font && TTF_GlyphIsProvided32(font, cp)) {
          kind = static_cast<FontKind>(k);
          break;
        }
    }
    int advance = 0;
    if (cp != '\n') TTF_GlyphMetrics32(f.font[kind], cp, nullptr, nullptr, nullptr, nullptr, &advance);
    glyphs_.push_back({cp, begin, static_cast<unsigned>(i), kind, advance});
  }
}

// Adds up the widths of runs of equal font, split just as Render splits them, so the sum matches
// the surfaces it will place side by side.
int TextRenderer::Measure(std::string_view text, size_t first, size_t last, Fonts& f) {
  int total = 0;
  for (size_t a = first; a < last;) {
    size_t b = a + 1;
    while (b < last && glyphs_[b].kind == glyphs_[a].kind) ++b;
    runText_.assign(text.substr(glyphs_[a].begin, glyphs_[b - 1].end - glyphs_[a].begin));
    int w = 0;
    if (TTF_SizeUTF8(f.font[glyphs_[a].kind], runText_.c_str(), &w, nullptr) == 0) total += w;
    a = b;
  }
  return total;
}

void TextRenderer::BreakLines(std::string_view text, int wrapWidth, Fonts& f) {
  lines_.clear();
  const size_t n = glyphs_.size();
  auto emit = [&](size_t first, size_t last) {
    while (last > first && IsSpace(glyphs_[last - 1].cp)) --last;  // trailing spaces take no room
    lines_.push_back({first, last});
  };
  // Needs i > 0, as it looks at the glyph before. The bans come first, so "好。" stays together
  // although both characters are CJK. A break is otherwise allowed after a space or on either side
  // of a CJK character.
  auto canBreakBefore = [&](size_t i) {
    const char32_t prev = glyphs_[i - 1].cp, cur = glyphs_[i].cp;
    if (IsSpace(cur) || NoLineStart(cur) || NoLineEnd(prev)) return false;
    return IsSpace(prev) || IsCjk(cur) || IsCjk(prev);
  };
  // Advances ignore kerning and overhang; near the limit the line is measured as drawn.
  const int slack = f.size / 2;
  size_t lineStart = 0;
  size_t lastBreak = 0;  // 0: no break opportunity on this line yet
  int width = 0;
  for (size_t i = 0; i < n; ++i) {
    const Glyph& g = glyphs_[i];
    if (g.cp == '\n') {
      emit(lineStart, i);
      lineStart = i + 1;
      lastBreak = 0;
      width = 0;
      continue;
    }
    if (wrapWidth <= 0) continue;
    if (i > lineStart && canBreakBefore(i)) lastBreak = i;
    width += g.advance;
    // A space may hang over the edge, since emit trims it, and a line's first glyph is accepted
    // however wide, so every wrapped line makes progress. With size 20 and wrap 200 the slack is
    // 10: up to 190 the summed advances are trusted, from 191 on Measure decides.
    if (IsSpace(g.cp) || i == lineStart || width + slack <= wrapWidth) continue;
    if (Measure(text, lineStart, i + 1, f) <= wrapWidth) continue;
    // Over the width: break at the last opportunity, or inside a word too long for a line.
    const size_t next = lastBreak > lineStart ? lastBreak : i;
    emit(lineStart, next);
    lineStart = next;
    while (lineStart < i && IsSpace(glyphs_[lineStart].cp)) ++lineStart;
    lastBreak = 0;
    width = 0;
    // Glyphs between the break and i move to the new line and must be counted there. If "aaa bbb"
    // overflows at glyph 5, the break is at 4, so the new width is that of glyphs 4 and 5.
    for (size_t k = lineStart; k <= i; ++k) width += glyphs_[k].advance;
  }
  // Runs even for no glyphs or after a final newline, so lines_ is never empty and "a\n" has two
  // lines.
  emit(lineStart, n);
}

// The font comes from the first glyph alone, so first to last must be a single run. The caller
// frees the surface.
SDL_Surface* TextRenderer::RenderRun(std::string_view text, const Glyph& first, const Glyph& last, Fonts& f) {
  runText_.assign(text.substr(first.begin, last.end - first.begin));
  SDL_Surface* s = TTF_RenderUTF8_Blended(f.font[first.kind], runText_.c_str(), SDL_Color{255, 255, 255, 255});
  if (s) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  return s;
}

int TextRenderer::LineHeight(const eng::TextStyle& style) {
  Fonts* f = FontsFor(style.pixelSize, style.bold);
  return f ? TTF_FontHeight(f->font[kLatin]) : 0;
}

SDL_Surface* TextRenderer::Render(std::string_view text, const eng::TextStyle& style) {
  Fonts* f = FontsFor(style.pixelSize, style.bold);
  if (!f || text.empty()) return nullptr;
  Shape(text, *f);
  BreakLines(text, style.wrapWidthPx, *f);

  struct Piece {
    SDL_Surface* surface;
    size_t line;
    FontKind kind;
  };
  std::vector<Piece> pieces;
  bool used[kFontKinds] = {};
  for (size_t li = 0; li < lines_.size(); ++li) {
    const Line& line = lines_[li];
    for (size_t a = line.first; a < line.last;) {
      size_t b = a + 1;
      while (b < line.last && glyphs_[b].kind == glyphs_[a].kind) ++b;
      if (SDL_Surface* s = RenderRun(text, glyphs_[a], glyphs_[b - 1], *f)) {
        // pieces owns these surfaces until they are freed below or the single one is returned.
        pieces.push_back({s, li, glyphs_[a].kind});
        used[glyphs_[a].kind] = true;
      }
      a = b;
    }
  }
  // Text of nothing but spaces and newlines ends here, since its lines are trimmed to nothing.
  if (pieces.empty()) return nullptr;
  // The common label: one line in one font is already the finished picture.
  if (pieces.size() == 1 && lines_.size() == 1) return pieces[0].surface;

  int ascent = 0, descent = 0, skip = 0;
  for (int k = 0; k < kFontKinds; ++k) {
    if (k != kLatin && !used[k]) continue;  // Latin sets the base line height
    ascent = std::max(ascent, TTF_FontAscent(f->font[k]));
    descent = std::min(descent, TTF_FontDescent(f->font[k]));
    skip = std::max(skip, TTF_FontLineSkip(f->font[k]));
  }
  // Descent is negative below the baseline: ascent 19 and descent -5 give 24.
  const int lineHeight = ascent - descent;
  skip = std::max(skip, lineHeight);
  std::vector<int> lineWidth(lines_.size(), 0);
  for (const Piece& p : pieces) lineWidth[p.line] += p.surface->w;
  const int width = std::max(1, *std::max_element(lineWidth.begin(), lineWidth.end()));
  // The last line needs its height but no gap after it: three lines of height 24 with skip 26 take
  // 24 + 2 * 26 = 76.
  const int height = lineHeight + static_cast<int>(lines_.size() - 1) * skip;

  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) {
    // Transparent white, so blending the white runs in keeps the colour white everywhere.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    std::vector<int> penX(lines_.size(), 0);
    for (size_t li = 0; li < lines_.size(); ++li) {
      const int room = width - lineWidth[li];
      penX[li] = style.align == 1 ? room / 2 : style.align == 2 ? room : 0;
    }
    for (const Piece& p : pieces) {
      // Shifts each piece down so that all fonts share a baseline: with a line ascent of 20, a
      // font of ascent 17 starts 3 pixels lower.
      SDL_Rect dst{penX[p.line], static_cast<int>(p.line) * skip + ascent - TTF_FontAscent(f->font[p.kind]),
                   p.surface->w, p.surface->h};
      SDL_BlitSurface(p.surface, nullptr, out, &dst);
      penX[p.line] += p.surface->w;
    }
  }
  // Also reached when out could not be created, so the pieces are freed then too and the caller
  // gets null.
  for (const Piece& p : pieces) SDL_FreeSurface(p.surface);
  return out;
}

}  // namespace sdl
