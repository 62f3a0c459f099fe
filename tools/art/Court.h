// Jack, Queen and King portraits for the decks that carry court pictures.
#pragma once

#include <cairo.h>

#include "tools/art/Draw.h"
#include "tools/art/Suits.h"

namespace fc::art {

// Colours and line weight of one deck's portraits.
struct CourtLook {
  Rgb bgInner, bgOuter;      // portrait background, centre to edge
  Rgb frame;                 // frame line (tinted by the suit colour where frameBySuit)
  bool frameBySuit = true;
  Rgb robe[4];               // robe colour per suit (Diamonds, Hearts, Spades, Clubs)
  Rgb suitInk[4];            // suit marks in the frame's corners and the frame line
  Rgb badgeInk[4];           // suit mark on the white chest badge (must read on white)
  bool bgBySuit = false;     // tint the background with the suit's robe colour
  Rgb trim, gold, jewel, skin, lips;
  Rgb hairKing, hairQueen, hairJack;
  Rgb outline;
  double outlineWidth = 1.6;
  double paperGrain = 0;     // strength of the printed-paper speckle (vintage)
};

// Draws the portrait of rank 11 (Jack), 12 (Queen) or 13 (King) filling a size x size square at (x, y).
void DrawCourt(cairo_t* cr, int rank, Suit suit, const CourtLook& look, double x, double y, double size);

}  // namespace fc::art
