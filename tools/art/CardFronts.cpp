// Card fronts: the eight styles, and each style's face, rank, suit mark and court sprites.
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/Cards.h"
#include "tools/art/Court.h"

namespace fc::art {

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
  double pipFrac;  // pip size as a share of the pip square
};

// The classic look every style starts from.
CardStyle BaseStyle() {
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
  s.pipFrac = 0.235;
  s.text = TextStyle{};
  s.text.heightFrac = 0.78;
  s.text.tracking = -0.06;
  return s;
}

// Classic: the base look as it is.
void ClassicLook(CardStyle&) {}

// Large index: the rank fills its corner.
void LargeIndexLook(CardStyle& s) {
  s.black = Hex(0x111114);
  s.red = Hex(0xE0202A);
  s.text.heightFrac = 0.97;
  s.text.maxWidthFrac = 1.0;
  s.text.tracking = -0.1;
  s.markShading = false;
}

// Four colours: each suit its own hue, ranks keep the red/black groups for building.
void FourColourLook(CardStyle& s) {
  s.black = Hex(0x1A1A1E);
  s.red = Hex(0xD22630);
  s.text.heightFrac = 0.86;
  s.markShading = false;
}

// Dark face, light ink.
void DarkLook(CardStyle& s) {
  s.faceTop = Hex(0x343A45);
  s.faceBottom = Hex(0x20242B);
  s.edge = Hex(0x5A6272);
  s.black = Hex(0xEEF1F6);
  s.red = Hex(0xFF6F6F);
  s.text.heightFrac = 0.84;
  s.deco = FaceDeco::DarkGlow;
}

// Minimal: thin type, flat geometric marks.
void MinimalLook(CardStyle& s) {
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
  s.pipFrac = 0.2;
}

// Vintage: cream paper, serif, sepia ink.
void VintageLook(CardStyle& s) {
  s.faceTop = Hex(0xF7EDD6);
  s.faceBottom = Hex(0xEBDCBA);
  s.edge = Hex(0xA08660);
  s.black = Hex(0x2E2119);
  s.red = Hex(0xA02C25);
  s.text.family = "DejaVu Serif";
  s.text.heightFrac = 0.8;
  s.text.tracking = -0.08;
  s.deco = FaceDeco::Vintage;
}

// High contrast: pure white, pure ink, heavy strokes.
void HighContrastLook(CardStyle& s) {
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
}

// Jumbo: the rank sits white on a solid tile.
void JumboLook(CardStyle& s) {
  s.black = Hex(0x20232B);
  s.red = Hex(0xD8232F);
  s.text.heightFrac = 0.84;
  s.text.maxWidthFrac = 0.92;
  s.text.tracking = -0.1;
  s.rankLook = RankLook::Tile;
  s.markShading = false;
}

// Each style's changes to the classic look, by style number.
using StyleLook = void (*)(CardStyle&);
const StyleLook kStyleLooks[kStyleCount] = {ClassicLook, LargeIndexLook, FourColourLook,   DarkLook,
                                            MinimalLook, VintageLook,    HighContrastLook, JumboLook};

CardStyle MakeStyle(int i) {
  CardStyle s = BaseStyle();
  kStyleLooks[i](s);
  s.mark[0] = s.mark[1] = s.red;
  s.mark[2] = s.mark[3] = s.black;
  if (i == 2) {  // four colours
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
    case 2:  // four colour: each court robed in its suit's own hue, on a cool white ground
      lk.robe[0] = Hex(0x1C6BD6);
      lk.robe[1] = Hex(0xD22630);
      lk.robe[2] = Hex(0x33363F);
      lk.robe[3] = Hex(0x15934A);
      lk.trim = Hex(0xF4F6FA);
      lk.bgInner = Hex(0xFFFFFF);
      lk.bgOuter = Hex(0xE3EAF3);
      lk.outline = Hex(0x1A1E28);
      break;
    case 4:  // minimal: soft flat colours, hairline ink, plain white ground
      lk.robe[0] = Hex(0xE9A84A);
      lk.robe[1] = Hex(0xE46A6A);
      lk.robe[2] = Hex(0x6C7A92);
      lk.robe[3] = Hex(0x6FAE85);
      lk.trim = Hex(0xFFFFFF);
      lk.gold = Hex(0xE8C66A);
      lk.outline = Hex(0x7C808A);
      lk.outlineWidth = 0.9;
      lk.bgInner = Hex(0xFFFFFF);
      lk.bgOuter = Hex(0xF3F4F6);
      break;
    case 6:  // high contrast: saturated fills, heavy black lines, pure white ground
      lk.robe[0] = Hex(0xE00000);
      lk.robe[1] = Hex(0xE00000);
      lk.robe[2] = Hex(0x1030C0);
      lk.robe[3] = Hex(0x1030C0);
      lk.trim = Hex(0xFFFFFF);
      lk.gold = Hex(0xFFC800);
      lk.outline = Hex(0x000000);
      lk.outlineWidth = 2.8;
      lk.bgInner = Hex(0xFFFFFF);
      lk.bgOuter = Hex(0xFFFFFF);
      lk.frameBySuit = false;
      lk.frame = Hex(0x000000);
      break;
    case 7:  // jumbo: bold poster colours on a ground tinted like the suit
      lk.robe[0] = Hex(0xF08A24);
      lk.robe[1] = Hex(0xD8232F);
      lk.robe[2] = Hex(0x2B3A8C);
      lk.robe[3] = Hex(0x23824A);
      lk.outline = Hex(0x20232B);
      lk.outlineWidth = 2.4;
      lk.bgBySuit = true;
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

// A rank glyph filling a w x h pixel box (the style's index size).
void DrawRank(cairo_t* cr, const CardStyle& s, int rank, Rgb ink, double w, double h) {
  const std::string label = RankLabel(rank);
  const double k = w / 56;  // the looks were tuned on the classic 56-pixel box
  if (s.rankLook == RankLook::Tile) {
    RoundedRect(cr, 1.5 * k, 1.5 * k, w - 3 * k, h - 3 * k, 9 * k);
    Fill(cr, Lighter(ink, 0.12), Darker(ink, 0.12), 0, h);
    FitTextPath(cr, label, 2 * k, 1.5 * k, w - 4 * k, h - 3 * k, s.text);
    SetColor(cr, {1, 1, 1});
    cairo_fill(cr);
    return;
  }
  if (s.rankLook == RankLook::Heavy) {
    // Stroke on top of the fill thickens every stem; the box is shrunk so the stroke stays inside.
    FitTextPath(cr, label, 2.5 * k, 2.5 * k, w - 5 * k, h - 5 * k, s.text);
    SetColor(cr, ink);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3.2 * k);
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

// Traditional pip layouts of the 2 to 10: column (-1 left, 0 centre, 1 right) and height (0 top,
// 1 bottom) of every pip. Pips in the lower half stand upside down, as on a printed deck.
struct Pip {
  int column;
  double row;
};
std::vector<Pip> PipLayout(int rank) {
  std::vector<Pip> p;
  auto sides = [&](std::initializer_list<double> rows) {
    for (double r : rows) {
      p.push_back({-1, r});
      p.push_back({1, r});
    }
  };
  switch (rank) {
    case 2: p = {{0, 0}, {0, 1}}; break;
    case 3: p = {{0, 0}, {0, 0.5}, {0, 1}}; break;
    case 4: sides({0, 1}); break;
    case 5: sides({0, 1}); p.push_back({0, 0.5}); break;
    case 6: sides({0, 0.5, 1}); break;
    case 7: sides({0, 0.5, 1}); p.push_back({0, 0.25}); break;
    case 8: sides({0, 0.5, 1}); p.push_back({0, 0.25}); p.push_back({0, 0.75}); break;
    case 9: sides({0, 1 / 3.0, 2 / 3.0, 1}); p.push_back({0, 0.5}); break;
    case 10: sides({0, 1 / 3.0, 2 / 3.0, 1}); p.push_back({0, 1 / 6.0}); p.push_back({0, 5 / 6.0}); break;
    default: break;
  }
  return p;
}

// The pips of a number card in a square of `size` pixels.
void DrawPips(cairo_t* cr, const CardStyle& s, Suit suit, int rank, double size) {
  const double pip = size * s.pipFrac, colStep = size * 0.29;
  const double top = pip / 2 + 1, bottom = size - pip / 2 - 1;
  for (const Pip& p : PipLayout(rank)) {
    const double cx = size / 2 + p.column * colStep, cy = top + p.row * (bottom - top);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (p.row > 0.5) cairo_rotate(cr, M_PI);
    DrawMark(cr, s, suit, -pip / 2, -pip / 2, pip);
    cairo_restore(cr);
  }
}

}  // namespace

void AddCardFronts(Atlas& atlas) {
  static const char* kCourt[3] = {"Jack", "Queen", "King"};
  const int pictPx = static_cast<int>(kPictureBox.w * kScale + 0.5);
  for (int i = 0; i < kStyleCount; ++i) {
    const CardStyle s = MakeStyle(i);
    const std::string sfx = StyleSuffix(i);
    const int rw = RankPxW(i), rh = RankPxH(i);
    atlas.Add("Card-Face" + sfx, kCardPxW, kCardPxH, [&](cairo_t* cr) { DrawFace(cr, s); });
    for (int suit = 0; suit < 4; ++suit)
      atlas.Add(std::string("Card-Color-") + kSuitNames[suit] + sfx, 112, 112,
                [&](cairo_t* cr) { DrawMark(cr, s, static_cast<Suit>(suit), 0, 0, 112); });
    for (int rank = 1; rank <= 13; ++rank) {
      const std::string n = RankName(rank) + sfx;
      atlas.Add("Card-Black-Num-" + n, rw, rh, [&](cairo_t* cr) { DrawRank(cr, s, rank, s.black, rw, rh); });
      atlas.Add("Card-Red-Num-" + n, rw, rh, [&](cairo_t* cr) { DrawRank(cr, s, rank, s.red, rw, rh); });
      if (StyleRanksBySuit(i)) {
        atlas.Add("Card-Blue-Num-" + n, rw, rh, [&](cairo_t* cr) { DrawRank(cr, s, rank, s.mark[0], rw, rh); });
        atlas.Add("Card-Green-Num-" + n, rw, rh, [&](cairo_t* cr) { DrawRank(cr, s, rank, s.mark[3], rw, rh); });
      }
    }
    if (StyleUsesPips(i))
      for (int suit = 0; suit < 4; ++suit)
        for (int rank = 2; rank <= 10; ++rank)
          atlas.Add(std::string("Card-Pips-") + kSuitNames[suit] + "-" + RankName(rank) + sfx, pictPx, pictPx,
                    [&](cairo_t* cr) { DrawPips(cr, s, static_cast<Suit>(suit), rank, pictPx); });
    const CourtLook lk = MakeCourtLook(i);
    for (int rank = 11; rank <= 13; ++rank)
      for (int suit = 0; suit < 4; ++suit)
        atlas.Add(std::string("Card-Texture-") + kCourt[rank - 11] + kSuitNames[suit] + sfx, 112, 112,
                  [&](cairo_t* cr) { DrawCourt(cr, rank, static_cast<Suit>(suit), lk, 0, 0, 112); });
  }
}

}  // namespace fc::art
