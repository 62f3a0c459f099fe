// Vector outlines of the four suit marks, shared by card faces, courts, sparkles and previews.
#pragma once

#include <cairo.h>

namespace fc::art {

enum class Suit { Diamonds = 0, Hearts = 1, Spades = 2, Clubs = 3 };
constexpr const char* kSuitNames[4] = {"Diamonds", "Hearts", "Spades", "Clubs"};
constexpr bool IsRed(Suit s) { return static_cast<int>(s) < 2; }

// Shape families: the classic curved marks and a plainer geometric set for the minimal deck.
enum class SuitShape { Classic, Geometric };

// Adds the suit's outline to the current path, fitted (aspect kept, centred) into the box.
void SuitPath(cairo_t* cr, Suit suit, double x, double y, double w, double h, SuitShape shape = SuitShape::Classic);

}  // namespace fc::art
