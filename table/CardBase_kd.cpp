// A card's looks, animations, flights and touches.
#include "table/CardBase_kd.h"

#include "services/SettingLooks.h"

#include "services/GameSetting_kd.h"
#include "services/SoundManager.h"
#include "table/CardShake.h"
#include "table/CardSlot_kd.h"
#include "table/TableHost.h"
#include "ui/Widgets.h"

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Style 0 uses the plain sprite names, style i the suffix "-s(i+1)".
std::string StyleSuffix(int i) { return i == 0 ? std::string() : fmt::format("-s{}", i + 1); }

// Court pictures exist for styles 0, 1, 3 and 5 only (plain, -s2, -s4, -s6).
bool HasCourtPictures(int style) { return style == 0 || style == 1 || style == 3 || style == 5; }

// Styles that lay out the 2 to 10 with traditional pips; high contrast and jumbo keep one big mark.
bool UsesPips(int style) { return style != 6 && style != 7; }

// The four-colour style shows diamonds' and clubs' ranks in their suit's hue.
const char* SuitRankInk(int style, CardBase_kd::Suit s) {
  if (style != 2) return nullptr;
  if (s == CardBase_kd::Suit::Diamonds) return "Blue";
  if (s == CardBase_kd::Suit::Clubs) return "Green";
  return nullptr;
}

const char* const kCourtNames[] = {"Jack", "Queen", "King"};

// What the extra picture sprite shows for a card, or "" when the contract's centre picture does.
std::string PictureName(int style, const char* suitName, int rank, const std::string& suffix) {
  // Ranks 2 to 10 get pips, and 11 to 13 a court portrait only where the style draws none in the
  // centre; an ace gets neither. Style 4 with the queen of hearts gives
  // "Card-Texture-QueenHearts-s5", while style 1 gives "", because PaintStyle puts its queen on
  // the centre sprite instead.
  if (rank >= 2 && rank <= 10 && UsesPips(style)) return fmt::format("Card-Pips-{}-{:02}{}", suitName, rank, suffix);
  if (rank >= 11 && rank <= 13 && !HasCourtPictures(style))
    return fmt::format("Card-Texture-{}{}{}", kCourtNames[rank - 11], suitName, suffix);
  return {};
}

}  // namespace

const char* CardBase_kd::SuitName(Suit s) {
  switch (s) {
    case Suit::Diamonds: return "Diamonds";
    case Suit::Hearts: return "Hearts";
    case Suit::Spades: return "Spades";
    case Suit::Clubs: return "Clubs";
  }
  return "Diamonds";
}

namespace {

int StyleInUse() { return GameSetting_kd::Instance() ? std::clamp(GameSetting_kd::Instance()->style, 0, CardBase_kd::kStyleCount - 1) : 0; }

// "Style3" -> 3; -1 for any other name.
int StyleOfNode(const eng::Json& node) {
  auto n = node.find("name");
  if (n == node.end() || !n->is_string()) return -1;
  const std::string& name = n->get_ref<const std::string&>();
  // Exactly one digit is accepted: with kStyleCount at 8 the last character must be '0' to '7', so
  // "Style8" and "Style10" give -1 and the filter in Create keeps such nodes as ordinary parts.
  if (name.size() != 6 || name.compare(0, 5, "Style") != 0 || name[5] < '0' || name[5] >= '0' + CardBase_kd::kStyleCount)
    return -1;
  return name[5] - '0';
}

}  // namespace

CardBase_kd* CardBase_kd::Create(eng::GameObject* parent) {
  // Only the look in use is built: the other seven are built when the player picks one.
  const int inUse = StyleInUse();
  // The filter returns true for nodes that are not styles, so shared parts such as the mask and
  // the sparks are built along with the one style in use. SetStyle adds other looks later through
  // BuildStyle.
  eng::GameObject* o = eng::Engine::Get().resources().Instantiate(kTemplate, parent, [inUse](const eng::Json& node) {
    const int s = StyleOfNode(node);
    return s < 0 || s == inUse;
  });
  if (!o) return nullptr;
  o->localPosition = {0, 0, 0};
  o->localScale = {1, 1};
  auto* card = o->GetComponent<CardBase_kd>();
  if (!card) eng::Log::Error(std::string("card template has no CardBase_kd: ") + kTemplate);
  return card;
}

void CardBase_kd::BindParts() {
  // Binding happens once per card; later looks are bound one at a time by BuildStyle through
  // BindStyle. A style missing under the card leaves its array entries null, which is why the
  // methods below test their pointers before use.
  if (bound_) return;
  bound_ = true;
  eng::GameObject* o = gameObject;
  tween = o->GetComponent<eng::TweenPosition>();
  if (!tween) tween = o->AddComponent<eng::TweenPosition>();
  tween->enabled = false;
  panel = o->GetComponent<ui::UIPanel>();
  if (!panel) panel = o->AddComponent<ui::UIPanel>();
  cardMask = o->Find("Mask");
  for (int s = 0; s < 4; ++s) particleList[s] = o->Find(fmt::format("Spark{}", s));
  for (int i = 0; i < kStyleCount; ++i)
    if (eng::GameObject* st = o->Find(fmt::format("Style{}", i))) BindStyle(i, st);
}

void CardBase_kd::BindStyle(int i, eng::GameObject* st) {
  auto sprite = [](eng::GameObject* parent, const char* name) -> ui::UISprite* {
    eng::GameObject* c = parent ? parent->Find(name) : nullptr;
    return c ? c->GetComponent<ui::UISprite>() : nullptr;
  };
  styleGo[i] = st;
  cardColorStyle[i] = sprite(st, "Color");
  cardColorBigStyle[i] = sprite(st, "ColorBig");
  cardNumberStyle[i] = sprite(st, "Number");
  cardBackStyle[i] = sprite(st, "Back");
  cardPictureStyle[i] = sprite(st, "Picture");
  cardSuitNumberStyle[i] = sprite(st, "SuitNumber");
  aniStyle[i] = st->GetComponent<eng::Animator>();
  shakeStyle[i] = st->GetComponent<CardShake>();
  frontShadowStyle[i] = st->Find("FrontShadow");
  backShadowStyle[i] = st->Find("BackShadow");
  // Before Start the callbacks are left to Start itself, which wires all styles. A look built
  // after that must be wired here, or its clips would end without setting the card back to idle.
  if (started_) WireShake(i);
}

void CardBase_kd::WireShake(int i) {
  if (CardShake* sh = shakeStyle[i]) {
    sh->cb = Callback<>([this] { ShakeStop(); });
    sh->flipCB = Callback<>([this] { FlipStop(); });
  }
}

bool CardBase_kd::BuildStyle(int i) {
  if (i < 0 || i >= kStyleCount) return false;
  if (styleGo[i]) return true;
  auto& res = eng::Engine::Get().resources();
  const eng::Json* t = res.LoadJson(std::string(kTemplate) + ".json");
  const eng::Json* node = nullptr;
  if (t)
    if (auto ch = t->find("children"); ch != t->end() && ch->is_array())
      for (const eng::Json& c : *ch)
        if (StyleOfNode(c) == i) node = &c;
  if (!node) {
    eng::Log::Error(fmt::format("card template lacks Style{}", i));
    return false;
  }
  // A card back shown in the looks already built is the one the player chose.
  std::string back;
  for (ui::UISprite* b : cardBackStyle)
    if (b && back.empty()) back = b->spriteName();
  eng::GameObject* st = res.Build(*node, gameObject);
  if (!st) return false;
  st->SetActive(false);
  eng::Engine::Get().Activate(st);
  // Binding must come first: PaintStyle, FlipStyle and the back sprite below all go through the
  // arrays it fills. A card still at rank 0 has no face to name and is painted later by SetCard.
  BindStyle(i, st);
  // The new look shows this card as the others do.
  if (rank >= 1) PaintStyle(i);
  FlipStyle(i);
  if (!back.empty() && cardBackStyle[i]) cardBackStyle[i]->SetSprite(back);
  return true;
}

void CardBase_kd::Awake() {
  // BindParts comes first because SetStyle decides by styleGo whether a look is already there;
  // with the array still empty it would build a second copy.
  BindParts();
  int s = GameSetting_kd::Instance() ? GameSetting_kd::Instance()->style : 0;
  SetStyle(s);
}

void CardBase_kd::Start() {
  state = State::ide;
  clickable = true;
  started_ = true;
  for (int i = 0; i < kStyleCount; ++i) WireShake(i);
  // Drags arrive in pixels while positions are in design units: with a design height of 1280 on a
  // screen 2560 pixels high the factor is 0.5, so OnDrag turns a 10 pixel move into 5. Without an
  // active root the factor stays 1.
  if (ui::UIRoot* root = ui::UIRoot::Active())
    scaleDiff = static_cast<float>(root->designHeight) / static_cast<float>(eng::Engine::Get().screenHeight);
}

void CardBase_kd::SetCard(Suit s, int r, bool f) {
  suit = s;
  rank = r;
  Flip(f, false);
  for (int i = 0; i < kStyleCount; ++i)
    if (styleGo[i]) PaintStyle(i);
}

// Names the sprites by suit, rank and style: the queen of hearts in style 1 uses
// "Card-Color-Hearts-s2", "Card-Red-Num-12-s2" and, in the centre, "Card-Texture-QueenHearts-s2".
// Looks that are built but hidden are painted too, so SetStyle only has to switch objects.
void CardBase_kd::PaintStyle(int i) {
  const char* suitName = SuitName(suit);
  const bool black = static_cast<int>(suit) > 1;
  const int r = rank;
  const std::string suffix = StyleSuffix(i);
  const std::string mark = fmt::format("Card-Color-{}{}", suitName, suffix);
  if (cardColorStyle[i]) cardColorStyle[i]->SetSprite(mark);
  if (cardNumberStyle[i])
    cardNumberStyle[i]->SetSprite(fmt::format("Card-{}-Num-{:02}{}", black ? "Black" : "Red", r, suffix));
  ShowStyleExtras(i, suitName, suffix);
  // A rank outside 1 to 13 has no centre picture; 14 would read past the three entries of
  // kCourtNames.
  if (r < 1 || r > 13 || !cardColorBigStyle[i]) return;
  if (r >= 11 && HasCourtPictures(i)) {
    cardColorBigStyle[i]->SetSprite(fmt::format("Card-Texture-{}{}{}", kCourtNames[r - 11], suitName, suffix));
  } else {
    cardColorBigStyle[i]->SetSprite(mark);
  }
}

void CardBase_kd::ShowStyleExtras(int i, const char* suitName, const std::string& suffix) {
  // The picture and the suit-hued rank stand in for the contract's sprites, which stay named as
  // the contract says but are hidden while their stand-in shows.
  const std::string picture = rank >= 1 && rank <= 13 ? PictureName(i, suitName, rank, suffix) : std::string();
  if (ui::UISprite* p = cardPictureStyle[i]) {
    if (!picture.empty()) p->SetSprite(picture);
    p->gameObject->SetActive(!picture.empty());
  }
  if (cardColorBigStyle[i]) cardColorBigStyle[i]->gameObject->SetActive(picture.empty() || !cardPictureStyle[i]);
  const char* ink = SuitRankInk(i, suit);
  if (ui::UISprite* n = cardSuitNumberStyle[i]) {
    if (ink) n->SetSprite(fmt::format("Card-{}-Num-{:02}{}", ink, rank, suffix));
    n->gameObject->SetActive(ink != nullptr);
  }
  if (cardNumberStyle[i]) cardNumberStyle[i]->gameObject->SetActive(!ink || !cardSuitNumberStyle[i]);
}

void CardBase_kd::SetStyle(int s) {
  s = std::clamp(s, 0, kStyleCount - 1);
  // A look picked for the first time is built here, before the loop, so that it is switched along
  // with the rest. Width and height below then come from its back sprite, and keep their old
  // values if it has none.
  BuildStyle(s);
  for (eng::GameObject* g : styleGo)
    if (g) g->SetActive(false);
  if (styleGo[s]) styleGo[s]->SetActive(true);
  style = s;
  if (ui::UISprite* back = cardBackStyle[s]) {
    width = back->width;
    height = back->height;
  }
}

void CardBase_kd::SetCardBack(const std::string& textureName) {
  for (ui::UISprite* b : cardBackStyle)
    if (b) b->SetSprite(textureName);
}

void CardBase_kd::Show(bool show) { gameObject->SetActive(show); }

void CardBase_kd::SetCardMask(bool show) {
  if (cardMask) cardMask->SetActive(show);
}

bool CardBase_kd::MaskShown() const { return cardMask && cardMask->activeSelf(); }

void CardBase_kd::HideShadows() {
  if (frontShadow()) frontShadow()->SetActive(false);
  if (backShadow()) backShadow()->SetActive(false);
}

CardBase_kd* CardBase_kd::Duplicate() {
  CardBase_kd* c = Create(gameObject->parent());
  if (!c) return nullptr;
  c->gameObject->localPosition = gameObject->localPosition;
  c->SetCard(suit, rank, flip);
  c->slot = slot;
  // SetStyle may build a new look, so the card back is set after it to cover every built style.
  // The copy points to the same slot but is not put in that slot's cardStack here.
  c->SetStyle(style);
  GameSetting_kd* settings = GameSetting_kd::Instance();
  c->SetCardBack(settings ? looks::CardBack(*settings) : "Card-Back-BG-01");
  return c;
}

std::string CardBase_kd::ToString() const {
  return std::string("Card suit = ") + SuitName(suit) + ", rank = " + std::to_string(rank) +
         ", flip = " + (flip ? "True" : "False");
}

void CardBase_kd::FlipStyle(int i) {
  if (cardBackStyle[i]) cardBackStyle[i]->gameObject->SetActive(!flip);
  if (frontShadowStyle[i]) frontShadowStyle[i]->SetActive(flip);
  if (backShadowStyle[i]) backShadowStyle[i]->SetActive(flip);
}

void CardBase_kd::Flip(bool f, bool animate) {
  flip = f;
  for (int i = 0; i < kStyleCount; ++i) FlipStyle(i);
  // Only an animated turn face up leaves the idle state, which blocks taps and drags until the
  // clip's end event reaches FlipStop through CardShake. Without an animator no clip would end it,
  // so the state is left alone.
  if (f && animate && ani()) {
    state = State::flip;
    ani()->Play("AM_Card_Show");
  }
}

void CardBase_kd::ShakeCard() {
  state = State::shake;
  if (eng::Animator* a = ani()) {
    a->Rewind();
    a->Play("AM_Card_Shake");
  }
}

void CardBase_kd::StopShaking() {
  state = State::ide;
  if (eng::Animator* a = ani()) a->Stop();
  // A shake cut short can leave the style object off centre, so it is put back to zero.
  // SetPosition then returns the card to its resting place and also ends a flight.
  if (styleGo[style]) styleGo[style]->localPosition = {0, 0, 0};
  SetPosition(myPosition);
}

void CardBase_kd::PlayOnSiteAnimation() { StartRoutine(SiteSparkle()); }

eng::Routine CardBase_kd::SiteSparkle() {
  eng::GameObject* spark = particleList[static_cast<int>(suit)];
  if (spark) {
    spark->SetActive(true);
    if (auto* a = spark->GetComponent<eng::Animator>()) a->Play("AM_Card_Spark");
  }
  // The sound comes 0.2 seconds in and the spark goes off after 0.8 in all; the sound plays even
  // when the suit has no spark object.
  co_await eng::WaitForSeconds{0.2};
  SoundManager::Play("cardbacksite-wav");
  co_await eng::WaitForSeconds{0.6};
  if (spark) spark->SetActive(false);
}

void CardBase_kd::SetPosition(eng::Vec3 position) {
  myPosition = position;
  if (tween) {
    tween->from = tween->to = position;
    // A card placed at once is no longer flying: a flight still under way must not pull it back.
    tween->SetEnabled(false);
  }
  gameObject->localPosition = position;
}

void CardBase_kd::MoveTo(eng::Vec3 position, float speed) {
  if (!tween) return;
  tween->from = gameObject->localPosition;
  // The resting place becomes the target as the flight starts, not on arrival, so StopShaking
  // during the flight puts the card at its destination.
  myPosition = position;
  if (speed > 0) tween->duration = tween->duration / speed;
  tween->ResetToBeginning();
  tween->to = position;
  tween->PlayForward();
}

bool CardBase_kd::IsFlying() const { return tween && tween->enabled; }

eng::Vec3 CardBase_kd::GetPosition() const { return gameObject->localPosition; }

void CardBase_kd::SetDepth(int depth) {
  if (panel) panel->depth = depth;
}

int CardBase_kd::GetDepth() const { return panel ? panel->depth : 0; }

float CardBase_kd::Duration() const { return tween ? tween->duration : 0.f; }

void CardBase_kd::SetDuration(float seconds) {
  if (tween) tween->duration = seconds;
}

void CardBase_kd::OnTap() {
  TableHost* table = TableHost::Current();
  if (!table) return;
  table->OnCardTouched();
  if (!clickable || state != State::ide || !table->Clickable() || !slot) return;
  // The state changes before the slot is asked, so a repeated tap meanwhile is refused. If the
  // slot returns false the card goes back to idle; on true the state is left as the slot's
  // handling made it.
  state = State::click;
  if (!slot->OnTapCard(this)) state = State::ide;
}

void CardBase_kd::OnDragStart() {
  TableHost* table = TableHost::Current();
  if (!table) return;
  table->OnCardTouched();
  if (clickable && state == State::ide && table->Clickable() && slot) slot->OnDragCard(this);
}

void CardBase_kd::OnDrag(eng::Vec2 delta) {
  // The card does not enter State::drag by itself; until something sets it after OnDragStart,
  // moves and the drop are ignored.
  if (state == State::drag && slot) slot->OnDraging(this, {delta.x * scaleDiff, delta.y * scaleDiff, 0});
}

void CardBase_kd::OnDragEnd() {
  if (state == State::drag && slot) slot->OnDropCard(this);
}
