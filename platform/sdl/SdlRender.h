// The renderer on SDL_Renderer: textures from PNG files, cached text, tinted quads, clipping
// and screenshots, for a window or an off-screen surface alike. Frames are recorded and drawn
// at EndFrame: an unchanged frame draws nothing, and the unchanged bottom of a changed frame
// (the table under a flying card) comes from a cached copy.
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
  bool LastFrameDrew() const override { return lastFrameDrew_; }
  void Invalidate() override;
  // Inside a frame, or off-screen, writes what is drawn now. Between frames in a window
  // (whose back buffer is gone once presented) it writes the next frame, before presenting.
  bool SaveScreenshot(const std::string& file) override;
  void TrimCaches() override;

  // The colour of one pixel of what has been drawn (read back from the target; inside a
  // frame, what the frame has drawn so far).
  bool ReadPixel(int x, int y, eng::Color& out);
  // A rectangle of it as 0xAARRGGBB values, row by row.
  bool ReadPixels(int x, int y, int w, int h, std::vector<uint32_t>& argb);
  // How many of the last frame's quads came from the cached layers (tests, benchmarks).
  size_t CachedQuadCount() const { return top_.valid ? top_.len : 0; }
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

  // One recorded quad with the clip it is drawn under; compared byte for byte between frames
  // (every member is 4 bytes wide, so there is no padding to differ).
  struct Command {
    int texture;  // -1: a solid quad
    int clipped;  // 0: no clip
    SDL_Rect clip;
    SDL_Vertex v[4];
  };

  // Texture ids carry a generation, so a handle kept past its texture's end is recognised.
  Slot* Find(int id);
  const Slot* Find(int id) const;
  int AddTexture(SDL_Texture* texture, int w, int h);
  void FreeTexture(int id);
  bool WriteScreenshot(const std::string& file);
  // Puts the frame recorded so far on the target; later quads of the frame draw at once.
  void Compose();
  void ComposeToRead();
  void Draw(const Command* begin, const Command* end);
  void ApplyClip(const Command& c);
  // A cached layer: the first len quads of the last frame, drawn over its clear colour.
  struct Layer {
    SDL_Texture* texture = nullptr;
    size_t len = 0;
    bool valid = false;
  };
  bool EnsureLayers(int w, int h);
  // Draws quads [from, to) of this frame into the layer, over a copy of base when given
  // (else over the clear colour).
  void Build(Layer& layer, const Layer* base, size_t from, size_t to);
  void ClearTarget();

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

  std::vector<Command> frameCmds_, lastCmds_;  // this frame's quads and the last frame's
  Uint32 clear_ = 0, lastClear_ = 0;            // as 0xRRGGBBAA
  bool composed_ = false;      // this frame is on the target; its later quads draw at once
  bool screenValid_ = false;   // the target (or the shown window) holds the last frame
  bool lastFrameDrew_ = true;
  // The appliedClip_ state: 0 none, 1 a rectangle, -1 unknown (after a target switch).
  int appliedClipped_ = -1;
  SDL_Rect appliedClip_{};
  int clipped_ = 0;
  SDL_Rect clip_{};
  // Two layers: top_ holds everything under the lowest quad that changed last (the table under
  // a dragged card); base_ the part that has stayed put longest (the backdrop), so a change
  // lower down (a new deal) rebuilds the top layer from it rather than from nothing.
  Layer base_, top_;
  int layerW_ = 0, layerH_ = 0;
  bool layersFailed_ = false;  // the renderer cannot draw into textures: no cached layers
};


}  // namespace sdl
