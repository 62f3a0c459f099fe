// Cards, tables, the classic deal generator and the text formats.
#include "solver/Solver.h"

#include "deals/DealText.h"

#include <cctype>
#include <charconv>

namespace solver {
namespace {

// The rank is the index, so slot 0 holds a '?' filler, the Ace sits at 1 and ten is the single
// letter T at 10.
constexpr char kRankChars[] = "?A23456789TJQK";
// Diamonds and Hearts are 0 and 1, Spades and Clubs 2 and 3. Move generation relies on this
// pairing when it takes the other colour as two neighbouring suits.
constexpr char kSuitChars[] = "DHSC";  // game suit numbering

// The result is a view into the caller's text, so it lives no longer than that text. The casts
// matter because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool ParseInt(std::string_view s, int& out) {
  s = Trim(s);
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be a number: "12x" fails here although from_chars has already stored 12 in
  // out.
  return ec == std::errc() && p == s.data() + s.size();
}

// Table suit digit: 0 Spades, 1 Hearts, 2 Clubs, anything else Diamonds.
uint8_t TranslateSourceSuit(int digit) {
  // Indexed by the table digit: 0 gives 2 (Spades), 1 gives 1 (Hearts), 2 gives 3 (Clubs).
  static constexpr uint8_t kMap[3] = {2, 1, 3};
  return digit >= 0 && digit <= 2 ? kMap[digit] : 0;
}
int SourceSuitDigit(uint8_t suit) {
  // Inverse of TranslateSourceSuit; Diamonds, its fallback case, are written as 3.
  static constexpr int kDigit[4] = {3, 1, 0, 2};
  return kDigit[suit & 3];
}

// "KS", "10d", "th", "A-C"? -> card. Accepts rank first, then suit letter.
std::optional<Card> ParseCardName(std::string_view s) {
  s = Trim(s);
  if (s.size() < 2) return std::nullopt;
  char sc = static_cast<char>(std::toupper(static_cast<unsigned char>(s.back())));
  // Everything before the last character is the rank: "10d" splits into "10" and D. "A-C" leaves
  // "A-", which is neither one character nor a number, so it is refused.
  std::string_view r = s.substr(0, s.size() - 1);
  int suit = -1;
  for (int i = 0; i < 4; ++i)
    if (kSuitChars[i] == sc) suit = i;
  if (suit < 0) return std::nullopt;
  int rank = 0;
  if (r.size() == 1) {
    char rc = static_cast<char>(std::toupper(static_cast<unsigned char>(r[0])));
    // A lone zero stands for ten, so "0H" is the ten of Hearts. The loop below cannot undo this,
    // as kRankChars has no '0'.
    if (rc == '0') rank = 10;
    for (int i = 1; i <= 13; ++i)
      if (kRankChars[i] == rc) rank = i;
  } else if (!ParseInt(r, rank)) {
    return std::nullopt;
  }
  // Catches unknown single characters, which leave rank at 0, as well as numbers out of range such
  // as "14D".
  if (rank < 1 || rank > 13) return std::nullopt;
  return Card{static_cast<uint8_t>(suit), static_cast<uint8_t>(rank)};
}

std::optional<Card> ParseRankName(std::string_view s) {  // "A", "T", "10", "0" rank only
  s = Trim(s);
  if (s.empty()) return std::nullopt;
  // Must come before the suit is added: "0D" would be read as a ten, while here zero means an
  // empty foundation.
  if (s == "0") return Card{0, 0};
  std::string withSuit(s);
  // The suit only satisfies ParseCardName; callers should use just the rank of the result.
  withSuit += 'D';
  return ParseCardName(withSuit);
}

}  // namespace

std::string CardName(Card c) {
  std::string s;
  // An impossible rank prints as '?', which lets IsValidTable name a bad card in its message.
  s += c.rank <= 13 ? kRankChars[c.rank] : '?';
  s += kSuitChars[c.suit & 3];
  return s;
}

// Accepts a table only if it holds the full deck, each card once, over columns, free cells and
// foundations. whyNot may be null and is written only on failure.
bool IsValidTable(const Table& t, std::string* whyNot) {
  auto fail = [&](std::string w) {
    if (whyNot) *whyNot = std::move(w);
    return false;
  };
  bool seen[4][14] = {};
  auto mark = [&](Card c) {
    // The range test has to precede the lookup, since suit and rank index seen directly.
    if (c.suit > 3 || c.rank < 1 || c.rank > 13) return false;
    if (seen[c.suit][c.rank]) return false;
    seen[c.suit][c.rank] = true;
    return true;
  };
  int n = 0;
  for (const auto& col : t.columns)
    for (Card c : col) {
      if (!mark(c)) return fail("bad or doubled card " + CardName(c));
      ++n;
    }
  for (const auto& fc : t.freeCells)
    if (fc) {
      if (!mark(*fc)) return fail("bad or doubled card " + CardName(*fc));
      ++n;
    }
  for (int f = 0; f < 4; ++f) {
    const auto& pile = t.foundations[f];
    for (size_t i = 0; i < pile.size(); ++i) {
      Card c = pile[i];
      // A pile may belong to any suit whatever its index f, but must keep to one suit and have
      // rank i + 1 at index i, so the third card is a 3.
      if (c.rank != i + 1 || c.suit != pile[0].suit)
        return fail("foundation " + std::to_string(f) + " is not built up by suit from the Ace");
      if (!mark(c)) return fail("bad or doubled card " + CardName(c));
      ++n;
    }
  }
  // Doubled and impossible cards were refused above, so a count of 52 means that no card is
  // missing.
  if (n != 52) return fail("the table holds " + std::to_string(n) + " cards, not 52");
  return true;
}

// Looks at pile sizes only, so it relies on a table that is already valid.
bool IsWon(const Table& t) {
  for (const auto& f : t.foundations)
    if (f.size() != 13) return false;
  return true;
}

Table DealMs(int n) {
  Table t;
  // Microsoft FreeCell's generator: deck in order AC AD AH AS 2C ..., drawn with its LCG.
  static constexpr uint8_t kMsSuit[4] = {3, 0, 1, 2};  // C D H S -> game suits
  int deck[52];
  for (int i = 0; i < 52; ++i) deck[i] = i;
  uint32_t seed = static_cast<uint32_t>(n);
  int left = 52;
  for (int i = 0; i < 52; ++i) {
    // Unsigned arithmetic wraps harmlessly, and the mask keeps 31 bits of state. For deal 1 the
    // seed becomes 2745024, whose upper bits give r = 41; card 41 is then 41 / 4 + 1 = 11 with
    // suit index 1, the Jack of Diamonds.
    seed = (seed * 214013u + 2531011u) & 0x7fffffffu;
    int r = static_cast<int>((seed >> 16) & 0x7fff);
    int j = r % left;
    int card = deck[j];
    // The last undrawn card fills the gap. Closing it in another way would change the later draws
    // and so the numbered deals.
    deck[j] = deck[left - 1];
    --left;
    // Cards are dealt row by row, which gives the first four columns seven cards and the others
    // six.
    t.columns[i % 8].push_back(Card{kMsSuit[card % 4], static_cast<uint8_t>(card / 4 + 1)});
  }
  return t;
}

std::optional<Card> ParseCardText(std::string_view item) {
  deals::DealCard c;
  if (!deals::ReadDealCard(Trim(item), &c, nullptr)) return std::nullopt;
  return Card{TranslateSourceSuit(c.suitDigit), static_cast<uint8_t>(c.rank)};
}

// The game's own reader, so a deal the game deals is one the solver takes.
std::optional<Table> ParseDealText(std::string_view text) {
  const std::optional<deals::DealGroups> groups = deals::ReadDealText(text);
  if (!groups) return std::nullopt;
  Table t;
  for (size_t g = 0; g < groups->size(); ++g)
    for (const deals::DealCard& c : (*groups)[g])
      t.columns[g].push_back(Card{TranslateSourceSuit(c.suitDigit), static_cast<uint8_t>(c.rank)});
  // Only columns were filled, so the check passes just when the groups hold the whole deck.
  if (!IsValidTable(t)) return std::nullopt;
  return t;
}

std::optional<Table> ParseBoardText(std::string_view text) {
  Table t;
  int col = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line =
        Trim(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
    // Advanced before any continue below, so skipped lines cannot stall the loop.
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    if (line.empty() || line[0] == '#') continue;
    auto tokens = [](std::string_view s) {
      std::vector<std::string_view> out;
      size_t p = 0;
      while (p < s.size()) {
        while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
        size_t q = p;
        while (q < s.size() && !std::isspace(static_cast<unsigned char>(s[q]))) ++q;
        if (q > p) out.push_back(s.substr(p, q - p));
        p = q;
      }
      return out;
    };
    auto lower = [](std::string_view s) {
      std::string o(s);
      for (char& c : o) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return o;
    };
    std::string low = lower(line);
    // The prefix is matched in lower case, but the tokens are cut from the original line;
    // ParseCardName handles case itself.
    if (low.rfind("foundations:", 0) == 0 || low.rfind("founds:", 0) == 0) {
      auto toks = tokens(line.substr(line.find(':') + 1));
      int f = 0;
      for (auto tok : toks) {  // "H-A" or "H-0" or "AH"...
        size_t dash = tok.find('-');
        if (dash == std::string_view::npos || f >= 4) return std::nullopt;
        // Joining an Ace to the suit part lets ParseCardName decode it: "H-3" gives "AH" for the
        // suit and "3" for the rank.
        std::string ace = "A";
        ace += tok.substr(0, dash);
        auto suitCard = ParseCardName(ace);
        auto rankCard = ParseRankName(tok.substr(dash + 1));
        if (!suitCard || !rankCard) return std::nullopt;
        // An empty foundation takes no slot, so the next pile moves up into it.
        if (rankCard->rank == 0) continue;
        // The text names only the top card, so the pile is rebuilt from the Ace: "H-3" pushes AH,
        // 2H and 3H.
        for (int r = 1; r <= rankCard->rank; ++r)
          t.foundations[f].push_back(Card{suitCard->suit, static_cast<uint8_t>(r)});
        ++f;
      }
      continue;
    }
    if (low.rfind("freecells:", 0) == 0 || low.rfind("fc:", 0) == 0) {
      auto toks = tokens(line.substr(line.find(':') + 1));
      int i = 0;
      for (auto tok : toks) {
        if (i >= 4) return std::nullopt;
        if (tok == "-" || tok == "--") {
          // A dash still uses up a cell: "- KS" leaves cell 0 empty and puts the King in cell 1.
          ++i;
          continue;
        }
        auto c = ParseCardName(tok);
        if (!c) return std::nullopt;
        t.freeCells[i++] = *c;
      }
      continue;
    }
    // The colon is optional before cards, but a lone ':' is how an empty column is given, since a
    // blank line is skipped without counting.
    if (line[0] == ':') line.remove_prefix(1);
    if (col >= 8) return std::nullopt;
    for (auto tok : tokens(line)) {
      auto c = ParseCardName(tok);
      if (!c) return std::nullopt;
      t.columns[col].push_back(*c);
    }
    ++col;
  }
  if (!IsValidTable(t)) return std::nullopt;
  return t;
}

// Writes the columns alone, each closed by '|', with cards as suit digit and rank: the Jack of
// Diamonds is "3-11". Cards in cells or on foundations do not appear.
std::string ToDealText(const Table& t) {
  std::string s;
  for (const auto& col : t.columns) {
    for (size_t i = 0; i < col.size(); ++i) {
      if (i) s += ' ';
      s += std::to_string(SourceSuitDigit(col[i].suit));
      s += '-';
      s += std::to_string(col[i].rank);
    }
    s += '|';
  }
  return s;
}

// Produces text that ParseBoardText reads back. Empty foundations are left out, so a reread may
// place the piles in other slots.
std::string ToBoardText(const Table& t) {
  std::string s = "Foundations:";
  for (const auto& f : t.foundations) {
    if (f.empty()) continue;
    s += ' ';
    s += kSuitChars[f.back().suit];
    s += '-';
    s += kRankChars[f.back().rank];
  }
  s += "\nFreecells:";
  for (const auto& c : t.freeCells) {
    s += ' ';
    s += c ? CardName(*c) : std::string("-");
  }
  s += '\n';
  for (const auto& col : t.columns) {
    // Written even for an empty column, to keep the later columns in their places.
    s += ':';
    for (Card c : col) {
      s += ' ';
      s += CardName(c);
    }
    s += '\n';
  }
  return s;
}

}  // namespace solver
