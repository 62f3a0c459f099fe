// Reading the game's pictures into ARGB8888 surfaces: the pixel file the art generator writes
// beside each PNG (read without decoding, which keeps the first frame quick), else the PNG;
// and PNG files of screenshots. PNGs go through libpng itself (SDL_image would bring a dozen
// image libraries the game never uses into every start).
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace sdl {

// The picture of `file` (a PNG path) as an ARGB8888 surface the caller frees, or nullptr (logged).
// `edgesBled` tells whether its transparent edges are known to need no bleeding.
SDL_Surface* LoadImageArgb(const std::string& file, bool* edgesBled);

// The pixel file beside a PNG: "Atlas/atlas_1.png" -> "Atlas/atlas_1.fcpx".
std::string PixelFileFor(const std::string& pngPath);

// Reads a pixel file; nullptr when it is missing, damaged or of another byte order.
SDL_Surface* ReadPixelFile(const std::string& file, bool* edgesBled);

// A static ARGB8888 texture straight from the pixel file beside `file`, band by band, with no
// picture-sized copy on the way; nullptr when there is none, it is damaged, or its edges would
// still need bleeding (the caller then loads a surface).
SDL_Texture* LoadBledTexture(SDL_Renderer* renderer, const std::string& file, int* width, int* height);

// The same for SDL's software renderer, whose texture memory stays where a lock finds it: the
// pixels are read straight into the texture, and *pixels (freed by the caller, before or after
// the texture) is a surface over that very memory, for blending by hand without a second copy.
SDL_Texture* LoadBledSoftwareTexture(SDL_Renderer* renderer, const std::string& file, int* width, int* height,
                                     SDL_Surface** pixels);

// A PNG file (read through SDL's files) as an ARGB8888 surface; nullptr with the reason.
SDL_Surface* DecodePng(const std::string& file, std::string* why);
// The PNG of an ARGB8888 surface, in memory; false with the reason.
bool EncodePng(SDL_Surface* argb, std::vector<unsigned char>* bytes, std::string* why);

}  // namespace sdl
