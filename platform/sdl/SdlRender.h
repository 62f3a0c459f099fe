// The renderer on SDL_Renderer: textures from PNG files, cached text, tinted quads, clipping
// and screenshots, for a window or an off-screen surface alike.
#pragma once

#include "engine/Render.h"
#include "platform/sdl/Context.h"
#include "platform/sdl/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sdl {

// Gives fully transparent pixels next to visible ones their neighbours' colour, so linear
// filtering at the edges of straight-alpha art does not blend in the black of empty pixels.
// Art that is already bled (the generated atlas) is only looked at, not changed.
void BleedTransparentEdges(SDL_Surface* argb8888);

class SdlRenderBackend final : public eng::RenderBackend {
 public:
  // Frames a text texture may go undrawn and unrequested before TrimCaches frees it.
  static constexpr int64_t kTextIdleFrames = 600;

  SdlRenderBackend(std::shared_ptr<Video> video, const std::string& assetRoot);
  ~SdlRenderBackend() override;

  eng::TextureHandle LoadTexture(const std::string& file) override;
  eng::TextureHandle RenderText(const std::string& text, const eng::TextStyle& style) override;
  void BeginFrame(eng::Color clear) override;
  // A src rectangle of zero size stands for the whole texture. A handle whose texture was
  // freed (a trimmed text) draws nothing rather than a solid quad.
  void DrawQuad(const eng::TextureHandle& tex, const eng::Rect& src, const eng::Vec2 dst[4], eng::Color tint) override;
  void SetClip(const eng::Rect* screenRect) override;
  void EndFrame() override;
  // Inside a frame, or off-screen, writes what is drawn now. Between frames in a window
  // (whose back buffer is gone once presented) it writes the next frame, before presenting.
  bool SaveScreenshot(const std::string& file) override;
  void TrimCaches() override;

  // The colour of one pixel of what has been drawn (read back from the target).
  bool ReadPixel(int x, int y, eng::Color& out) const;
  // A rectangle of it as 0xAARRGGBB values, row by row.
  bool ReadPixels(int x, int y, int w, int h, std::vector<uint32_t>& argb) const;
  bool IsLive(const eng::TextureHandle& tex) const { return Find(tex.id) != nullptr; }
  size_t CachedTextCount() const { return textCache_.size(); }
  bool HasCjkFont() const { return text_.HasCjkFont(); }
  bool HasHangulFont() const { return text_.HasHangulFont(); }

 private:
  struct Slot {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint16_t generation = 0;
    int64_t lastUsed = 0;
  };
  struct TextKeyView {
    std::string_view text;
    int size, wrap, align;
    bool bold;
  };
  struct TextKey {
    std::string text;
    int size, wrap, align;
    bool bold;
    TextKeyView View() const { return {text, size, wrap, align, bold}; }
  };
  struct TextHash {
    using is_transparent = void;
    size_t operator()(const TextKeyView& k) const;
    size_t operator()(const TextKey& k) const { return (*this)(k.View()); }
  };
  struct TextEq {
    using is_transparent = void;
    static bool Same(const TextKeyView& a, const TextKeyView& b) {
      return a.text == b.text && a.size == b.size && a.wrap == b.wrap && a.align == b.align && a.bold == b.bold;
    }
    bool operator()(const TextKey& a, const TextKey& b) const { return Same(a.View(), b.View()); }
    bool operator()(const TextKey& a, const TextKeyView& b) const { return Same(a.View(), b); }
    bool operator()(const TextKeyView& a, const TextKey& b) const { return Same(a, b.View()); }
  };

  // Texture ids carry a generation, so a handle kept past its texture's end is recognised.
  Slot* Find(int id);
  const Slot* Find(int id) const;
  int AddTexture(SDL_Texture* texture, int w, int h);
  void FreeTexture(int id);
  bool WriteScreenshot(const std::string& file);

  std::shared_ptr<Video> video_;
  SDL_Renderer* renderer_;
  TextRenderer text_;
  std::vector<Slot> slots_;
  std::vector<int> freeSlots_;
  std::unordered_map<std::string, eng::TextureHandle> files_;
  std::unordered_map<TextKey, int, TextHash, TextEq> textCache_;
  int64_t frame_ = 0;
  bool inFrame_ = false;
  std::string pendingScreenshot_;
};


}  // namespace sdl
