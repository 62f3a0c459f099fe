// The null renderer: draws nothing, but knows image sizes and roughly measures text so
// layouts behave in tests as on screen.
#include "engine/Render.h"

#include <cstdint>
#include <fstream>
#include <map>

namespace eng {
namespace {

// Hands out texture handles with plausible sizes while the drawing calls do nothing. Image sizes
// come from the first 24 bytes of a PNG and are kept per file name, so a file keeps one id; text
// sizes are worked out afresh from the style on each call.
class NullRenderBackend : public RenderBackend {
 public:
  TextureHandle LoadTexture(const std::string& file) override {
    if (auto it = sizes_.find(file); it != sizes_.end()) return it->second;
    std::ifstream in(file, std::ios::binary);
    // A failed open is not remembered, so a file that appears later can still load.
    if (!in) return {};
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    TextureHandle h;
    h.id = next_++;
    if (in.gcount() == 24 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') {
      // PNG stores sizes big-endian: bytes 0, 0, 1, 44 make 300. Other formats keep a valid id
      // with size 0 by 0.
      h.width = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
      h.height = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    }
    sizes_[file] = h;
    return h;
  }
  TextureHandle RenderText(const std::string& text, const TextStyle& style) override {
    int glyphs = 0;
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so an accented letter counts once.
    for (unsigned char ch : text) glyphs += (ch & 0xC0) != 0x80;
    TextureHandle h;
    h.id = 0;
    h.width = static_cast<int>(glyphs * style.pixelSize * 0.55f);
    h.height = static_cast<int>(style.pixelSize * 1.2f);
    if (style.wrapWidthPx > 0 && h.width > style.wrapWidthPx) {
      // Rounds up: 250 wide wrapped at 100 gives 349 / 100 = 3 lines.
      int lines = (h.width + style.wrapWidthPx - 1) / style.wrapWidthPx;
      h.width = style.wrapWidthPx;
      h.height *= lines;
    }
    return h;
  }
  void BeginFrame(Color) override {}
  void DrawQuad(const TextureHandle&, const Rect&, const Vec2*, Color) override {}
  void SetClip(const Rect*) override {}
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return false; }

 private:
  std::map<std::string, TextureHandle> sizes_;
  int next_ = 1;
};

}  // namespace

std::unique_ptr<RenderBackend> MakeNullRenderBackend() { return std::make_unique<NullRenderBackend>(); }

}  // namespace eng
