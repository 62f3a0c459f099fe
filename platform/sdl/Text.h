// Text to pixels: picks Latin or CJK font per character, wraps lines and composes the runs.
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

  bool HasLatinFont() const { return !latinPath_.empty(); }
  bool HasCjkFont() const { return !cjkPath_.empty(); }
  // White text on transparent (straight alpha), owned by the caller; nullptr for empty
  // text or when no font could be opened.
  SDL_Surface* Render(std::string_view text, const eng::TextStyle& style);
  // The height of one line of text in this style (what an empty text measures).
  int LineHeight(const eng::TextStyle& style);

 private:
  enum FontKind : unsigned char { kLatin = 0, kCjk = 1 };
  struct Fonts {
    int size = 0;
    bool bold = false;
    TTF_Font* font[2] = {nullptr, nullptr};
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
  void Shape(std::string_view text, Fonts& f);
  void BreakLines(int wrapWidth);
  SDL_Surface* RenderRun(std::string_view text, const Glyph& first, const Glyph& last, Fonts& f);

  std::string latinPath_, latinBoldPath_, cjkPath_;
  std::vector<Fonts> fonts_;
  // Scratch reused between calls.
  std::vector<Glyph> glyphs_;
  std::vector<Line> lines_;
  std::string runText_;
};

}  // namespace sdl
