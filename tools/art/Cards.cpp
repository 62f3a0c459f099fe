// Card art: the eight front styles (faces, ranks, suit marks, court portraits), backs, table pieces, previews.
#include "tools/art/Cards.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "tools/art/Court.h"

namespace fc::art {

std::string StyleSuffix(int style) { return style == 0 ? "" : "-s" + std::to_string(style + 1); }

std::string RankName(int rank) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", rank);
  return buf;
}

std::string RankLabel(int rank) {
  switch (rank) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    default: return std::to_string(rank);
  }
}

namespace {

enum class RankLook { Plain, Heavy, Tile };
enum class FaceDeco { None, Vintage, Heavy, DarkGlow };

struct CardStyle {
  Rgb faceTop, faceBottom, edge;
  double edgeWidth;
  Rgb black, red;  // rank inks for the two colour groups
  Rgb mark[4];     // suit mark colours by suit
  TextStyle text;
  RankLook rankLook;
  SuitShape shape;
  bool markShading;
  double markOutline;
  Rgb markOutlineColor;
  FaceDeco deco;
};

CardStyle MakeStyle(int i) {
  CardStyle s{};
  s.faceTop = Hex(0xFFFFFF);
  s.faceBottom = Hex(0xF4F3EE);
  s.edge = Hex(0xB9B9B9);
  s.edgeWidth = 1.6;
  s.black = Hex(0x1C1C22);
  s.red = Hex(0xD22630);
  s.rankLook = RankLook::Plain;
  s.shape = SuitShape::Classic;
  s.markShading = true;
  s.markOutline = 0;
  s.deco = FaceDeco::None;
  s.text = TextStyle{};
  s.text.heightFrac = 0.78;
  s.text.tracking = -0.06;
  switch (i) {
    case 0:  // classic
      break;
    case 1:  // large index: the rank fills its corner
      s.black = Hex(0x111114);
      s.red = Hex(0xE0202A);
      s.text.heightFrac = 0.97;
      s.text.maxWidthFrac = 1.0;
      s.text.tracking = -0.1;
      s.markShading = false;
      break;
    case 2:  // four colours: each suit its own hue, ranks keep the red/black groups for building
      s.black = Hex(0x1A1A1E);
      s.red = Hex(0xD22630);
      s.text.heightFrac = 0.86;
      s.markShading = false;
      break;
    case 3:  // dark face, light ink
      s.faceTop = Hex(0x343A45);
      s.faceBottom = Hex(0x20242B);
      s.edge = Hex(0x5A6272);
      s.black = Hex(0xEEF1F6);
      s.red = Hex(0xFF6F6F);
      s.text.heightFrac = 0.84;
      s.deco = FaceDeco::DarkGlow;
      break;
    case 4:  // minimal: thin type, flat geometric marks
      s.faceBottom = Hex(0xFFFFFF);
      s.edge = Hex(0xD6D6D6);
      s.edgeWidth = 1.2;
      s.black = Hex(0x3A3D44);
      s.red = Hex(0xE45858);
      s.text.bold = false;
      s.text.heightFrac = 0.74;
      s.text.tracking = -0.02;
      s.shape = SuitShape::Geometric;
      s.markShading = false;
      break;
    case 5:  // vintage: cream paper, serif, sepia ink
      s.faceTop = Hex(0xF7EDD6);
      s.faceBottom = Hex(0xEBDCBA);
      s.edge = Hex(0xA08660);
      s.black = Hex(0x2E2119);
      s.red = Hex(0xA02C25);
      s.text.family = "DejaVu Serif";
      s.text.heightFrac = 0.8;
      s.text.tracking = -0.08;
      s.deco = FaceDeco::Vintage;
      break;
    case 6:  // high contrast: pure white, pure ink, heavy strokes
      s.faceBottom = Hex(0xFFFFFF);
      s.edge = Hex(0x000000);
      s.edgeWidth = 4;
      s.black = Hex(0x000000);
      s.red = Hex(0xD00000);
      s.text.heightFrac = 0.9;
      s.text.maxWidthFrac = 0.96;
      s.text.tracking = -0.04;
      s.rankLook = RankLook::Heavy;
      s.markShading = false;
      s.markOutline = 3;
      s.markOutlineColor = Hex(0x000000);
      s.deco = FaceDeco::Heavy;
      break;
    case 7:  // jumbo: the rank sits white on a solid tile
      s.black = Hex(0x20232B);
      s.red = Hex(0xD8232F);
      s.text.heightFrac = 0.84;
      s.text.maxWidthFrac = 0.92;
      s.text.tracking = -0.1;
      s.rankLook = RankLook::Tile;
      s.markShading = false;
      break;
  }
  s.mark[0] = s.mark[1] = s.red;
  s.mark[2] = s.mark[3] = s.black;
  if (i == 2) {
    s.mark[0] = Hex(0x1C6BD6);  // diamonds blue
    s.mark[3] = Hex(0x15934A);  // clubs green
  }
  return s;
}

CourtLook MakeCourtLook(int style) {
  CourtLook lk{};
  lk.robe[0] = Hex(0xE39B17);
  lk.robe[1] = Hex(0xC62830);
  lk.robe[2] = Hex(0x2C3F99);
  lk.robe[3] = Hex(0x2D7D3A);
  lk.trim = Hex(0xF3E7C8);
  lk.gold = Hex(0xF1BE32);
  lk.jewel = Hex(0xD3203A);
  lk.skin = Hex(0xF6D2B0);
  lk.lips = Hex(0xC8404A);
  lk.hairKing = Hex(0xE8E4DA);
  lk.hairQueen = Hex(0xC98A2E);
  lk.hairJack = Hex(0x7A4A24);
  lk.outline = Hex(0x3A2A1E);
  lk.outlineWidth = 1.5;
  lk.bgInner = Hex(0xFFFBEF);
  lk.bgOuter = Hex(0xF1E2BD);
  const CardStyle cs = MakeStyle(style);
  const CardStyle onWhite = MakeStyle(style == 3 ? 0 : style);
  for (int s = 0; s < 4; ++s) {
    lk.suitInk[s] = cs.mark[s];
    lk.badgeInk[s] = onWhite.mark[s];
  }
  switch (style) {
    case 1:  // bold flat cartoon: brighter fills, heavier lines
      lk.robe[0] = Hex(0xF5A623);
      lk.robe[1] = Hex(0xE8333C);
      lk.robe[2] = Hex(0x3A55D0);
      lk.robe[3] = Hex(0x2FA24A);
      lk.outline = Hex(0x1E1E24);
      lk.outlineWidth = 2.3;
      lk.bgBySuit = true;
      break;
    case 3:  // dark deck: portraits on a night-blue ground
      lk.robe[0] = Hex(0xF0AA2A);
      lk.robe[1] = Hex(0xE2474F);
      lk.robe[2] = Hex(0x5B74E0);
      lk.robe[3] = Hex(0x3DAE5C);
      lk.outline = Hex(0x0E1116);
      lk.bgInner = Hex(0x4A5366);
      lk.bgOuter = Hex(0x272C36);
      break;
    case 5:  // vintage: muted print colours on aged paper
      lk.robe[0] = Hex(0xB8893A);
      lk.robe[1] = Hex(0x9E3A2E);
      lk.robe[2] = Hex(0x3F5172);
      lk.robe[3] = Hex(0x56703E);
      lk.gold = Hex(0xD4A848);
      lk.trim = Hex(0xEBDDBB);
      lk.skin = Hex(0xEFCFAA);
      lk.outline = Hex(0x3A2818);
      lk.bgInner = Hex(0xF6ECD3);
      lk.bgOuter = Hex(0xE2CFA4);
      lk.paperGrain = 0.18;
      break;
    default:
      break;
  }
  return lk;
}

void Fill(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(g, 0, top);
  AddStop(g, 1, bottom);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void CardShape(cairo_t* cr, double inset = 0) {
  RoundedRect(cr, inset, inset, kCardPxW - 2 * inset, kCardPxH - 2 * inset, 12 - inset * 0.5);
}

void DrawFace(cairo_t* cr, const CardStyle& s) {
  CardShape(cr, 0.5);
  Fill(cr, s.faceTop, s.faceBottom, 0, kCardPxH);
  if (s.deco == FaceDeco::Vintage) {
    // Aged paper: soft mottling and fine speckle.
    cairo_save(cr);
    CardShape(cr, 0.5);
    cairo_clip(cr);
    for (int i = 0; i < 1400; ++i) {
      const double x = Hash01(i, 3, 5) * kCardPxW, y = Hash01(i, 4, 5) * kCardPxH;
      cairo_rectangle(cr, x, y, 1, 1);
    }
    SetColor(cr, Hex(0x7A5A30), 0.12);
    cairo_fill(cr);
    cairo_pattern_t* v = cairo_pattern_create_radial(68, 96, 40, 68, 96, 130);
    AddStop(v, 0, Hex(0x8A6030), 0);
    AddStop(v, 1, Hex(0x8A6030), 0.16);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    cairo_restore(cr);
    // Printed double frame with corner fleurons.
    RoundedRect(cr, 4.5, 4.5, kCardPxW - 9, kCardPxH - 9, 8);
    SetColor(cr, Hex(0x8B6B44), 0.75);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    RoundedRect(cr, 7.5, 7.5, kCardPxW - 15, kCardPxH - 15, 6);
    SetColor(cr, Hex(0x8B6B44), 0.4);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    for (double cx : {14.0, kCardPxW - 14.0}) {
      const double cy = kCardPxH - 14.0;
      cairo_move_to(cr, cx, cy - 4.5);
      cairo_line_to(cr, cx + 4.5, cy);
      cairo_line_to(cr, cx, cy + 4.5);
      cairo_line_to(cr, cx - 4.5, cy);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x8B6B44), 0.7);
      cairo_fill(cr);
    }
  }
  if (s.deco == FaceDeco::DarkGlow) {
    // A thin light rim along the top edge lifts the dark card off the table.
    cairo_save(cr);
    CardShape(cr, 0.5);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 30);
    AddStop(g, 0, Hex(0xFFFFFF), 0.10);
    AddStop(g, 1, Hex(0xFFFFFF), 0.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  }
  CardShape(cr, s.edgeWidth / 2 + 0.25);
  SetColor(cr, s.edge);
  cairo_set_line_width(cr, s.edgeWidth);
  cairo_stroke(cr);
}

void DrawRank(cairo_t* cr, const CardStyle& s, int rank, Rgb ink) {
  const double w = 56, h = 60;
  const std::string label = RankLabel(rank);
  if (s.rankLook == RankLook::Tile) {
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 9);
    Fill(cr, Lighter(ink, 0.12), Darker(ink, 0.12), 0, h);
    FitTextPath(cr, label, 2, 2, w - 4, h - 4, s.text);
    SetColor(cr, {1, 1, 1});
    cairo_fill(cr);
    return;
  }
  if (s.rankLook == RankLook::Heavy) {
    // Stroke on top of the fill thickens every stem; the box is shrunk so the stroke stays inside.
    FitTextPath(cr, label, 2.5, 2.5, w - 5, h - 5, s.text);
    SetColor(cr, ink);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    return;
  }
  FitTextPath(cr, label, 0, 0, w, h, s.text);
  SetColor(cr, ink);
  cairo_fill(cr);
}

void DrawMark(cairo_t* cr, const CardStyle& s, Suit suit, double x, double y, double size) {
  const Rgb c = s.mark[static_cast<int>(suit)];
  const double m = s.markOutline > 0 ? s.markOutline : size * 0.02;
  SuitPath(cr, suit, x + m, y + m, size - 2 * m, size - 2 * m, s.shape);
  if (s.markShading) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + size);
    AddStop(g, 0, Lighter(c, 0.22));
    AddStop(g, 0.55, c);
    AddStop(g, 1, Darker(c, 0.14));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
  } else {
    SetColor(cr, c);
    cairo_fill_preserve(cr);
  }
  if (s.markOutline > 0 && IsRed(suit)) {
    SetColor(cr, s.markOutlineColor);
    cairo_set_line_width(cr, s.markOutline);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
}

}  // namespace

void AddCardFronts(Atlas& atlas) {
  for (int i = 0; i < kStyleCount; ++i) {
    const CardStyle s = MakeStyle(i);
    const std::string sfx = StyleSuffix(i);
    atlas.Add("Card-Face" + sfx, kCardPxW, kCardPxH, [&](cairo_t* cr) { DrawFace(cr, s); });
    for (int suit = 0; suit < 4; ++suit)
      atlas.Add(std::string("Card-Color-") + kSuitNames[suit] + sfx, 112, 112,
                [&](cairo_t* cr) { DrawMark(cr, s, static_cast<Suit>(suit), 0, 0, 112); });
    for (int rank = 1; rank <= 13; ++rank) {
      atlas.Add("Card-Black-Num-" + RankName(rank) + sfx, 56, 60, [&](cairo_t* cr) { DrawRank(cr, s, rank, s.black); });
      atlas.Add("Card-Red-Num-" + RankName(rank) + sfx, 56, 60, [&](cairo_t* cr) { DrawRank(cr, s, rank, s.red); });
    }
    if (!StyleHasCourts(i)) continue;
    const CourtLook lk = MakeCourtLook(i);
    for (int rank = 11; rank <= 13; ++rank)
      for (int suit = 0; suit < 4; ++suit) {
        static const char* kCourt[3] = {"Jack", "Queen", "King"};
        atlas.Add(std::string("Card-Texture-") + kCourt[rank - 11] + kSuitNames[suit] + sfx, 112, 112,
                  [&](cairo_t* cr) { DrawCourt(cr, rank, static_cast<Suit>(suit), lk, 0, 0, 112); });
      }
  }
}

// ---- Backs ---------------------------------------------------------------------------------

namespace {

struct BackLook {
  Rgb base, light, dark, rim;
};

void BackPattern(cairo_t* cr, int n, const BackLook& b) {
  const double W = kCardPxW, H = kCardPxH, cx = W / 2, cy = H / 2;
  cairo_set_line_width(cr, 1.2);
  switch (n) {
    case 0:  // diagonal lattice with knots
      SetColor(cr, b.light, 0.45);
      for (double d = -H; d < W + H; d += 11) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + H, H);
        cairo_move_to(cr, d, H);
        cairo_line_to(cr, d + H, 0);
      }
      cairo_stroke(cr);
      for (double y = 0; y < H + 11; y += 11)
        for (double x = (static_cast<int>(y / 11) % 2) * 5.5; x < W + 11; x += 11) {
          cairo_new_sub_path(cr);
          cairo_arc(cr, x + 0.5, y + 0.5, 1.6, 0, 2 * M_PI);
        }
      SetColor(cr, b.light, 0.7);
      cairo_fill(cr);
      break;
    case 1:  // concentric rhombus rings
      for (int k = 1; k < 30; ++k) {
        const double r = k * 7.0;
        cairo_move_to(cr, cx, cy - r * 1.2);
        cairo_line_to(cr, cx + r, cy);
        cairo_line_to(cr, cx, cy + r * 1.2);
        cairo_line_to(cr, cx - r, cy);
        cairo_close_path(cr);
        SetColor(cr, k % 2 ? b.light : b.dark, k % 2 ? 0.45 : 0.5);
        cairo_set_line_width(cr, k % 2 ? 1.4 : 2.4);
        cairo_stroke(cr);
      }
      break;
    case 2:  // interlocking rings
      cairo_set_line_width(cr, 1.4);
      SetColor(cr, b.light, 0.5);
      for (double y = 0; y < H + 16; y += 14)
        for (double x = 0; x < W + 16; x += 14) {
          cairo_new_sub_path(cr);
          cairo_arc(cr, x, y, 10, 0, 2 * M_PI);
        }
      cairo_stroke(cr);
      break;
    case 3:  // fish-scale fans
      cairo_set_line_width(cr, 1.3);
      for (int row = 0; row < 30; ++row) {
        const double y = H + 8 - row * 8;
        for (double x = (row % 2) * 8 - 8; x < W + 16; x += 16) {
          cairo_new_sub_path(cr);
          cairo_arc(cr, x, y, 8, M_PI, 2 * M_PI);
          SetColor(cr, b.dark);
          cairo_fill_preserve(cr);
          SetColor(cr, b.light, 0.85);
          cairo_stroke(cr);
          cairo_new_sub_path(cr);
          cairo_arc(cr, x, y, 4.5, M_PI, 2 * M_PI);
          SetColor(cr, b.light, 0.45);
          cairo_stroke(cr);
        }
      }
      break;
    case 4:  // waves
      cairo_set_line_width(cr, 2.2);
      for (int k = -2; k < 30; ++k) {
        const double y0 = k * 8.0;
        cairo_move_to(cr, 0, y0);
        for (double x = 0; x <= W; x += 2) cairo_line_to(cr, x, y0 + std::sin(x / W * 4 * M_PI) * 6);
        SetColor(cr, k % 2 ? b.light : b.dark, 0.5);
        cairo_stroke(cr);
      }
      break;
    case 5:  // star lattice
      for (double y = 6; y < H + 20; y += 20)
        for (double x = (static_cast<int>((y - 6) / 20) % 2) * 10 + 4; x < W + 20; x += 20) {
          Star(cr, x, y, 7, 2.6, 4, 0);
          SetColor(cr, b.light, 0.75);
          cairo_fill(cr);
          cairo_new_sub_path(cr);
          cairo_arc(cr, x + 10, y + 10, 1.3, 0, 2 * M_PI);
          cairo_fill(cr);
        }
      break;
    case 6:  // polka dots
      for (double y = 0; y < H + 12; y += 12)
        for (double x = (static_cast<int>(y / 12) % 2) * 6; x < W + 12; x += 12) {
          cairo_new_sub_path(cr);
          cairo_arc(cr, x, y, 3.4, 0, 2 * M_PI);
        }
      SetColor(cr, b.light, 0.55);
      cairo_fill(cr);
      break;
    case 7: {  // sunburst
      const int rays = 36;
      for (int k = 0; k < rays; ++k) {
        const double a0 = 2 * M_PI * k / rays, a1 = 2 * M_PI * (k + 0.5) / rays;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a0) * 200, cy + std::sin(a0) * 200);
        cairo_line_to(cr, cx + std::cos(a1) * 200, cy + std::sin(a1) * 200);
        cairo_close_path(cr);
      }
      SetColor(cr, b.light, 0.28);
      cairo_fill(cr);
      break;
    }
  }
}

void BackMedallion(cairo_t* cr, int n, const BackLook& b) {
  const double cx = kCardPxW / 2.0, cy = kCardPxH / 2.0;
  // A ringed oval with the four suits, the deck's emblem.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 1.25);
  cairo_arc(cr, 0, 0, 26, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColor(cr, b.base);
  cairo_fill_preserve(cr);
  SetColor(cr, b.rim);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 1.25);
  cairo_arc(cr, 0, 0, 21.5, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColor(cr, b.rim, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const Suit order[4] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
  const double pos[4][2] = {{0, -14}, {12, 0}, {0, 14}, {-12, 0}};
  for (int k = 0; k < 4; ++k) {
    SuitPath(cr, order[k], cx + pos[k][0] - 6.5, cy + pos[k][1] - 6.5, 13, 13);
    SetColor(cr, b.rim);
    cairo_fill(cr);
  }
  (void)n;
}

}  // namespace

void AddCardBacks(Atlas& atlas) {
  const BackLook looks[kBackCount] = {
      {Hex(0xB3202C), Hex(0xF6B5B5), Hex(0x7A0F18), Hex(0xFFFFFF)},  // red lattice
      {Hex(0x1D4F9E), Hex(0x9CC4FF), Hex(0x0E2E66), Hex(0xFFFFFF)},  // blue rhombus
      {Hex(0x1E7A46), Hex(0xB8F0C8), Hex(0x0F4A28), Hex(0xFFFFFF)},  // green rings
      {Hex(0x15213F), Hex(0xE9C46A), Hex(0x1C2B52), Hex(0xE9C46A)},  // navy and gold scales
      {Hex(0x5C2B8A), Hex(0xD9B8FF), Hex(0x3A1560), Hex(0xFFFFFF)},  // purple waves
      {Hex(0x1C1C1E), Hex(0xD9B45A), Hex(0x000000), Hex(0xD9B45A)},  // black and gold stars
      {Hex(0x00838F), Hex(0xB2F2F5), Hex(0x005960), Hex(0xFFFFFF)},  // teal dots
      {Hex(0xD9541E), Hex(0xFFD2A0), Hex(0x9A3410), Hex(0xFFF4E6)},  // orange sunburst
  };
  for (int n = 0; n < kBackCount; ++n) {
    const BackLook& b = looks[n];
    atlas.Add("Card-Back-BG-" + RankName(n + 1), kCardPxW, kCardPxH, [&](cairo_t* cr) {
      CardShape(cr, 0.5);
      SetColor(cr, b.rim == Hex(0xFFFFFF) ? Hex(0xFBFBFB) : Lighter(b.base, 0.08));
      cairo_fill(cr);
      // Pattern panel inside the rim.
      cairo_save(cr);
      RoundedRect(cr, 7, 7, kCardPxW - 14, kCardPxH - 14, 7);
      cairo_clip(cr);
      cairo_pattern_t* g = cairo_pattern_create_radial(68, 80, 10, 68, 96, 120);
      AddStop(g, 0, Lighter(b.base, 0.12));
      AddStop(g, 1, Darker(b.base, 0.18));
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      BackPattern(cr, n, b);
      cairo_restore(cr);
      RoundedRect(cr, 7, 7, kCardPxW - 14, kCardPxH - 14, 7);
      SetColor(cr, Darker(b.base, 0.3));
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      RoundedRect(cr, 10.5, 10.5, kCardPxW - 21, kCardPxH - 21, 5);
      SetColor(cr, b.rim, 0.7);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      BackMedallion(cr, n, b);
      CardShape(cr, 0.9);
      SetColor(cr, Hex(0x000000), 0.25);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
    });
  }
}

// ---- Table pieces ----------------------------------------------------------------------------

void AddTablePieces(Atlas& atlas) {
  {  // soft drop shadow, 8 units larger than a card on every side
    Surface s = Paint(kCardPxW + 32, kCardPxH + 32, [](cairo_t* cr) {
      RoundedRect(cr, 16, 17, kCardPxW, kCardPxH, 12);
      SetColor(cr, Hex(0x000000), 0.6);
      cairo_fill(cr);
    });
    Blur(s.get(), 5);
    atlas.Add("Card-Shadow", s.get());
  }
  atlas.Add("Card-Mask", kCardPxW, kCardPxH, [](cairo_t* cr) {
    CardShape(cr, 0.5);
    SetColor(cr, Hex(0x000000), 0.5);
    cairo_fill(cr);
  });
  {  // hint glow: a card outline 12 px outside the card, blurred under a crisp line
    const int m = 12, w = kCardPxW + 2 * m, h = kCardPxH + 2 * m;
    Surface glow = Paint(w, h, [&](cairo_t* cr) {
      RoundedRect(cr, m - 2, m - 2, kCardPxW + 4, kCardPxH + 4, 14);
      SetColor(cr, Hex(0xFFD54A), 1.0);
      cairo_set_line_width(cr, 9);
      cairo_stroke(cr);
    });
    Blur(glow.get(), 4);
    Surface s = Paint(w, h, [&](cairo_t* cr) {
      cairo_set_source_surface(cr, glow.get(), 0, 0);
      cairo_paint(cr);
      RoundedRect(cr, m - 2, m - 2, kCardPxW + 4, kCardPxH + 4, 14);
      SetColor(cr, Hex(0xFFF3B0));
      cairo_set_line_width(cr, 3.5);
      cairo_stroke(cr);
    });
    atlas.Add("Card-HintFrame", s.get(), std::array<int, 4>{32, 32, 32, 32});
  }
  const Rgb sparkTint[4] = {Hex(0x7FC8FF), Hex(0xFF7A8A), Hex(0xB89CFF), Hex(0x7CF0A0)};
  for (int suit = 0; suit < 4; ++suit) {
    const int w = 220, h = 260;
    Surface glow = Paint(w, h, [&](cairo_t* cr) {
      RoundedRect(cr, 42, 34, kCardPxW, kCardPxH, 14);
      SetColor(cr, Lighter(sparkTint[suit], 0.2), 0.9);
      cairo_set_line_width(cr, 14);
      cairo_stroke(cr);
    });
    Blur(glow.get(), 9);
    Surface s = Paint(w, h, [&](cairo_t* cr) {
      const double cx = w / 2.0, cy = h / 2.0;
      cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 125);
      AddStop(g, 0, Hex(0xFFFFFF), 0.55);
      AddStop(g, 0.35, sparkTint[suit], 0.35);
      AddStop(g, 1, sparkTint[suit], 0);
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      cairo_set_source_surface(cr, glow.get(), 0, 0);
      cairo_paint(cr);
      // Rays.
      for (int k = 0; k < 12; ++k) {
        const double a = k * M_PI / 6 + 0.13, len = (k % 2 ? 95 : 125);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a - 0.05) * len, cy + std::sin(a - 0.05) * len);
        cairo_line_to(cr, cx + std::cos(a + 0.05) * len, cy + std::sin(a + 0.05) * len);
        cairo_close_path(cr);
      }
      cairo_pattern_t* rg = cairo_pattern_create_radial(cx, cy, 20, cx, cy, 125);
      AddStop(rg, 0, Hex(0xFFFFFF), 0.5);
      AddStop(rg, 1, sparkTint[suit], 0);
      cairo_set_source(cr, rg);
      cairo_fill(cr);
      cairo_pattern_destroy(rg);
      // Twinkles scattered round the card.
      for (int k = 0; k < 14; ++k) {
        const double a = Hash01(k, suit, 9) * 2 * M_PI, r = 70 + Hash01(k, suit, 10) * 50;
        const double sx = cx + std::cos(a) * r * 0.85, sy = cy + std::sin(a) * r;
        const double size = 4 + Hash01(k, suit, 11) * 7;
        Star(cr, sx, sy, size, size * 0.22, 4, 0);
        SetColor(cr, Hex(0xFFFFFF), 0.95);
        cairo_fill(cr);
      }
      SuitPath(cr, static_cast<Suit>(suit), cx - 22, cy - 22, 44, 44);
      SetColor(cr, Hex(0xFFFFFF), 0.55);
      cairo_fill(cr);
    });
    atlas.Add(std::string("Card-Spark-") + kSuitNames[suit], s.get());
  }
  auto pile = [&](const std::string& name, double fill, bool dashed, const std::function<void(cairo_t*)>& extra) {
    atlas.Add(name, kCardPxW, kCardPxH, [&](cairo_t* cr) {
      CardShape(cr, 2);
      SetColor(cr, Hex(0x000000), fill);
      cairo_fill_preserve(cr);
      SetColor(cr, Hex(0xFFFFFF), 0.5);
      cairo_set_line_width(cr, 3);
      if (dashed) {
        const double dash[2] = {10, 6};
        cairo_set_dash(cr, dash, 2, 0);
      }
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
      extra(cr);
    });
  };
  pile("Pile-Empty", 0.12, true, [](cairo_t*) {});
  pile("Pile-FreeCell", 0.22, false, [](cairo_t* cr) {
    RoundedRect(cr, 10, 10, kCardPxW - 20, kCardPxH - 20, 7);
    SetColor(cr, Hex(0xFFFFFF), 0.16);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  });
  pile("Pile-Foundation", 0.18, false, [](cairo_t* cr) {
    TextStyle t;
    t.family = "DejaVu Serif";
    t.heightFrac = 1.0;
    t.refText = "A";
    FitTextPath(cr, "A", 28, 50, 80, 72, t);
    SetColor(cr, Hex(0xFFFFFF), 0.3);
    cairo_fill(cr);
    const Suit order[4] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    for (int k = 0; k < 4; ++k) {
      SuitPath(cr, order[k], 27 + k * 22, 140, 16, 16);
      SetColor(cr, Hex(0xFFFFFF), 0.3);
      cairo_fill(cr);
    }
  });
}

// ---- Composition -----------------------------------------------------------------------------

SpriteBook SpriteBook::FromAtlas(const Atlas& atlas) {
  SpriteBook b;
  for (const Sprite& s : atlas.Sprites()) b.sprites_[s.name] = FromStraight(s.image);
  return b;
}

SpriteBook SpriteBook::FromDisk(const std::string& dir) {
  SpriteBook b;
  std::ifstream in(dir + "/atlas.json");
  if (!in) return b;
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) return b;
  std::vector<RgbaImage> pages;
  for (const auto& p : doc["pages"]) {
    auto img = ReadPng(dir + "/" + p.get<std::string>());
    if (!img) return {};
    pages.push_back(std::move(*img));
  }
  for (const auto& [name, e] : doc["sprites"].items()) {
    const RgbaImage& pg = pages.at(e["page"].get<int>());
    const int x = e["x"], y = e["y"], w = e["w"], h = e["h"];
    RgbaImage img(w, h);
    for (int yy = 0; yy < h; ++yy) std::memcpy(img.At(0, yy), pg.At(x, y + yy), static_cast<std::size_t>(w) * 4);
    b.sprites_[name] = FromStraight(img);
  }
  return b;
}

std::vector<std::string> SpriteBook::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, surface] : sprites_) names.push_back(name);
  return names;
}

cairo_surface_t* SpriteBook::Get(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second.get();
}

void SpriteBook::Draw(cairo_t* cr, const std::string& name, double x, double y, double w, double h) const {
  cairo_surface_t* s = Get(name);
  if (!s) return;
  const int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / sw, h / sh);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

void DrawCard(cairo_t* cr, const SpriteBook& book, int style, Suit suit, int rank, double cx, double cy, double u) {
  const std::string sfx = StyleSuffix(style);
  const std::string suitName = kSuitNames[static_cast<int>(suit)];
  // Units to pixels, y up in units, origin at the card centre.
  auto box = [&](const std::string& name, double ux, double uy, double uw, double uh) {
    book.Draw(cr, name, cx + (ux - uw / 2) * u, cy - (uy + uh / 2) * u, uw * u, uh * u);
  };
  box("Card-Face" + sfx, 0, 0, kCardW, kCardH);
  box(std::string(IsRed(suit) ? "Card-Red-Num-" : "Card-Black-Num-") + RankName(rank) + sfx, -18, 30, 28, 30);
  box("Card-Color-" + suitName + sfx, 20, 31, 22, 22);
  std::string big = "Card-Color-" + suitName + sfx;
  if (rank > 10 && StyleHasCourts(style)) {
    static const char* kCourt[3] = {"Jack", "Queen", "King"};
    big = std::string("Card-Texture-") + kCourt[rank - 11] + suitName + sfx;
  }
  box(big, 0, -14, 56, 56);
}

void DrawBack(cairo_t* cr, const SpriteBook& book, int back, double cx, double cy, double u) {
  book.Draw(cr, "Card-Back-BG-" + RankName(back + 1), cx - kCardW / 2 * u, cy - kCardH / 2 * u, kCardW * u, kCardH * u);
}

void AddStylePreviews(Atlas& atlas) {
  const SpriteBook book = SpriteBook::FromAtlas(atlas);
  const int w = 240, h = 200;
  const double u = 1.4;
  for (int i = 0; i < kStyleCount; ++i) {
    Surface s = Paint(w, h, [&](cairo_t* cr) {
      const struct { Suit suit; int rank; double x, y, angle; } cards[2] = {
          {Suit::Spades, 1, 92, 104, -0.2}, {Suit::Hearts, 13, 148, 100, 0.16}};
      for (const auto& c : cards) {
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, c.angle);
        book.Draw(cr, "Card-Shadow", -(kCardW + 16) / 2 * u, -(kCardH + 16) / 2 * u + 2, (kCardW + 16) * u,
                  (kCardH + 16) * u);
        DrawCard(cr, book, i, c.suit, c.rank, 0, 0, u);
        cairo_restore(cr);
      }
    });
    atlas.Add("Card-Style-" + RankName(i + 1), s.get());
  }
}

}  // namespace fc::art
