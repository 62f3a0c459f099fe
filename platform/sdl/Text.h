// Text to pixels: picks a Latin, CJK or Hangul font per character, wraps lines and composes the runs.
#pragma once

#include "engine/Render.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

namespace sdl {

class TextRenderer {
 public:
  // Looks for the fonts in <assetRoot>/Fonts first, then where Debian installs them.
  explicit TextRenderer(const std::string& assetRoot);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool HasLatinFont() const { return !paths_[kLatin].empty(); }
  // Chinese and Japanese come from one font, Korean syllables from another.
  bool HasCjkFont() const { return !paths_[kCjk].empty(); }
  bool HasHangulFont() const { return !paths_[kHangul].empty(); }
  // White text on transparent (straight alpha), owned by the caller; nullptr for empty
  // text or when no font could be opened.
  SDL_Surface* Render(std::string_view text, const eng::TextStyle& style);
  // The height of one line of text in this style (what an empty text measures).
  int LineHeight(const eng::TextStyle& style);

 private:
  // Tried in this order for each character.
  enum FontKind : unsigned char { kLatin, kCjk, kHangul, kFontKinds };
  // The Latin font opens with its size; the CJK and Hangul ones (large files) only when a text
  // first needs a character the Latin font lacks.
  struct Fonts {
    int size = 0;
    bool bold = false;
    TTF_Font* font[kFontKinds] = {};
    bool tried[kFontKinds] = {};
  };
  struct Glyph {
    char32_t cp;
    unsigned begin, end;  // bytes of the text
    FontKind kind;
    int advance;
  };
  struct Line {
    size_t first, last;  // glyphs [first, last)
  };

  Fonts* FontsFor(int size, bool bold);
  TTF_Font* Open(Fonts& f, int kind);
  void Shape(std::string_view text, Fonts& f);
  void BreakLines(std::string_view text, int wrapWidth, Fonts& f);
  // The drawn width of glyphs [first, last), run by run, as the renderer will make it.
  int Measure(std::string_view text, size_t first, size_t last, Fonts& f);
  SDL_Surface* RenderRun(std::string_view text, const Glyph& first, const Glyph& last, Fonts& f);

  std::string paths_[kFontKinds], boldPaths_[kFontKinds];
  std::vector<Fonts> fonts_;
  // Scratch reused between calls.
  std::vector<Glyph> glyphs_;
  std::vector<Line> lines_;
  std::string runText_;
};

}  // namespace sdl
