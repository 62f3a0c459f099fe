// What the widget toolkit needs from a renderer; the front end implements it with SDL,
// tests and the benchmarks with the null backend.
#pragma once

#include "engine/Math.h"

#include <memory>
#include <string>

namespace eng {

struct TextureHandle {
  int id = -1;
  int width = 0, height = 0;
  bool valid() const { return id >= 0; }
};

struct TextStyle {
  int pixelSize = 24;
  bool bold = false;
  int wrapWidthPx = 0;  // 0: one line
  int align = 0;        // for wrapped text: 0 left, 1 centre, 2 right
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Loads an image file; an invalid handle when it cannot.
  virtual TextureHandle LoadTexture(const std::string& file) = 0;
  // A white rendering of text (the caller tints it); cached by the backend.
  virtual TextureHandle RenderText(const std::string& text, const TextStyle& style) = 0;
  virtual void BeginFrame(Color clear) = 0;
  // Draws the src rectangle of tex (pixels, origin top-left) onto the screen quad
  // dst[0..3] = top-left, top-right, bottom-right, bottom-left (screen pixels); an invalid
  // texture draws a solid quad.
  virtual void DrawQuad(const TextureHandle& tex, const Rect& src, const Vec2 dst[4], Color tint) = 0;
  // Limits drawing to a screen rectangle (x, y top-left, pixels); nullptr lifts the limit.
  virtual void SetClip(const Rect* screenRect) = 0;
  // Shows the frame. A backend may keep what it drew and, when a frame asks for exactly what
  // the last one did, draw and present nothing: the screen already shows it.
  virtual void EndFrame() = 0;
  // Whether the last EndFrame drew and presented anything (false: an unchanged frame).
  virtual bool LastFrameDrew() const { return true; }
  // The screen lost what it showed (a window uncovered, restored or resized): the next
  // frame is drawn and presented in full even if nothing in it changed.
  virtual void Invalidate() {}
  virtual bool SaveScreenshot(const std::string& file) = 0;
  // Cached text textures not drawn for a while may be freed.
  virtual void TrimCaches() {}
};

// Draws nothing; knows image sizes from their headers and measures text roughly.
std::unique_ptr<RenderBackend> MakeNullRenderBackend();

}  // namespace eng
