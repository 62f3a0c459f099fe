// The renderer on SDL_Renderer: textures from PNG files, cached text, tinted quads, clipping
// and screenshots, for a window or an off-screen surface alike. Frames are recorded and drawn
// at EndFrame: an unchanged frame draws nothing, and a changed one redraws only the parts of
// the screen where its quads differ from the last frame's (a dragged card's old and new place).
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
  // Tests: draws the last frame once more from nothing (off-screen only) and tells whether the
  // target showed exactly that before, colour for colour.
  bool LastFrameMatchesFreshDraw();
  // Pixels the last frame drew afresh (0 when it was unchanged): tests, benchmarks.
  int64_t RedrawnPixels() const { return redrawnPixels_; }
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
    Uint32 mod = 0xFFFFFFFF;  // the colour and alpha modulation set on the texture, 0xRRGGBBAA
    SDL_Surface* pixels = nullptr;  // drawing straight into the off-screen surface: its pixels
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
  // Draws one quad; within `damage` only, when given.
  void DrawOne(const Command& c, const SDL_Rect* damage);
  void ApplyClip(int clipped, const SDL_Rect& clip);
  // The screen pixels a quad may touch (clipped by its own clip), empty when none.
  static SDL_Rect Bounds(const Command& c);
  // A quad that draws the same pixels whatever clip it is cut by: an upright quad drawn as an
  // exact copy of pixels. Any other is redrawn whole when part of it needs redrawing.
  bool CutsExactly(const Command& c) const;
  // Finds the parts of the screen where this frame differs from the last one.
  void FindDamage(int w, int h);
  void AddDamage(const SDL_Rect& r);
  void FillClear(const SDL_Rect* r);
  bool EnsureCanvas(int w, int h);
  // Keeps (in direct mode) an ARGB copy of a texture's pixels; takes the surface.
  void KeepPixels(int id, SDL_Surface* argb);

  // An upright quad of a software renderer drawn at another size than its source (or
  // mirrored): the scaled picture is made once and then copied pixel for pixel, which is much
  // cheaper per frame and cuts exactly at any clip.
  struct ScaleKey {
    int texture, sx, sy, sw, sh, dw, dh, flip;
    bool operator==(const ScaleKey&) const = default;
  };
  struct ScaleHash {
    size_t operator()(const ScaleKey& k) const;
  };
  struct Scaled {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    int64_t lastUsed = 0;
    Uint32 mod = 0xFFFFFFFF;
  };
  SDL_Texture* ScaledTexture(const ScaleKey& key, SDL_Texture* source);
  SDL_Surface* ScaledPixels(const ScaleKey& key, SDL_Surface* source);
  // The off-screen surface of a software renderer is written here directly: upright quads are
  // blended by our own loop (SDL's tinted blits cost several times as much per pixel), turned
  // ones still go through SDL.
  void BlendInto(const SDL_Surface* src, int sx, int sy, const SDL_Rect& dst, const SDL_Rect& clip, Uint32 mod);
  void FlushSdl();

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
  bool screenValid_ = false;   // the canvas holds the last frame
  bool lastFrameDrew_ = true;
  int64_t redrawnPixels_ = 0;
  // The appliedClip_ state: 0 none, 1 a rectangle, -1 unknown (after a target switch).
  int appliedClipped_ = -1;
  SDL_Rect appliedClip_{};
  int clipped_ = 0;
  SDL_Rect clip_{};
  bool software_ = false;  // the renderer draws in software: scaled quads go through scaled_
  bool direct_ = false;    // ... into an off-screen ARGB surface, which we write ourselves
  bool sdlPending_ = false;  // SDL may hold drawing not yet on the surface
  // A window's back buffer is gone once presented: its frames are kept in the canvas and
  // copied over. An off-screen target keeps its pixels and is the canvas itself.
  SDL_Texture* canvas_ = nullptr;
  int canvasW_ = 0, canvasH_ = 0;
  bool canvasFailed_ = false;
  SDL_Texture* drawTarget_ = nullptr;  // where quads go now: the canvas or the renderer's own target
  bool hashedThisFrame_ = false;
  std::unordered_map<ScaleKey, Scaled, ScaleHash> scaled_;
  // Reused from frame to frame, so finding what changed allocates nothing once warm.
  std::vector<uint64_t> lastHash_, frameHash_;
  std::vector<int> bucketHead_, nextSame_;
  std::vector<uint64_t> bucketHash_;
  std::vector<uint8_t> lastKept_;
  std::vector<SDL_Rect> damage_, frameBounds_;
};


}  // namespace sdl
