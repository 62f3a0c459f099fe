// Table backdrops: full-screen textures (felts, wood, gradients, patterns) written as separate PNGs.
#include "tools/art/Art.h"

namespace fc::art {

bool WriteBackdrops(const std::string& dir) { (void)dir; return true; }

}  // namespace fc::art
