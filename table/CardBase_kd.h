// One playing card on the table: identity, face, touch state, resting place, depth, its eight
// looks (each built when first shown) and small animations; it turns the player's touches into
// calls on its pile.
#pragma once

#include "ui/Events.h"

#include "engine/Object.h"

#include <array>
#include <string>

namespace eng {
class Animator;
class TweenPosition;
}  // namespace eng
namespace ui {
class UIPanel;
class UISprite;
}  // namespace ui

class CardShake;
class CardSlot_kd;

class CardBase_kd : public eng::Component, public ui::PointerHandler {
 public:
  enum class Suit { Diamonds = 0, Hearts = 1, Spades = 2, Clubs = 3 };
  enum class State { ide = 0, click = 1, drag = 2, shake = 3, move = 4, flip = 5, auto_move = 6 };
  // The saved form of a card inside a pile record.
  struct CardData {
    int suit = 0;
    int rank = 0;
    bool flip = false;
  };
  static constexpr int kStyleCount = 8;
  static constexpr const char* kTemplate = "Prefabs/kd/CardBase_kd";

  static const char* SuitName(Suit s);
  static bool IsRed(Suit s) { return static_cast<int>(s) < 2; }

  Suit suit = Suit::Diamonds;
  int rank = 0;
  bool flip = false;
  bool clickable = true;
  State state = State::ide;
  CardSlot_kd* slot = nullptr;
  int style = 0;
  eng::Vec3 myPosition;
  float scaleDiff = 1;  // table units per screen pixel, for drags
  float width = 0, height = 0;

  eng::TweenPosition* tween = nullptr;
  ui::UIPanel* panel = nullptr;
  eng::GameObject* cardMask = nullptr;
  std::array<eng::GameObject*, 4> particleList{};
  std::array<eng::GameObject*, kStyleCount> styleGo{};
  std::array<ui::UISprite*, kStyleCount> cardColorStyle{}, cardColorBigStyle{}, cardNumberStyle{}, cardBackStyle{};
  // Beyond the contract's three face sprites: the picture that stands in for the big centre mark
  // (pip layouts, and court portraits in the styles whose centre mark stays a suit), and the rank
  // in its suit's own hue in the four-colour style. Null where a style has none.
  std::array<ui::UISprite*, kStyleCount> cardPictureStyle{}, cardSuitNumberStyle{};
  std::array<eng::Animator*, kStyleCount> aniStyle{};
  std::array<CardShake*, kStyleCount> shakeStyle{};
  std::array<eng::GameObject*, kStyleCount> frontShadowStyle{}, backShadowStyle{};

  // --- creation and appearance ---
  static CardBase_kd* Create(eng::GameObject* parent);
  void Awake() override;
  void Start() override;
  void SetCard(Suit s, int r, bool f);
  void SetStyle(int s);
  // Builds look i from the template if it is not there yet (a card is made with the look in
  // use only), showing this card; false when the template has no such look.
  bool BuildStyle(int i);
  void SetCardBack(const std::string& textureName);
  void Show(bool show);
  void SetCardMask(bool show);
  bool MaskShown() const;
  void HideShadows();
  CardBase_kd* Duplicate();
  std::string ToString() const;
  CardData ToCardData() const { return {static_cast<int>(suit), rank, flip}; }
  bool IsEqual(const CardBase_kd* c) const { return c && c->suit == suit && c->rank == rank; }
  bool IsSameColor(const CardBase_kd* peer) const { return IsRed(suit) == IsRed(peer->suit); }
  CardSlot_kd* GetSourceSlot() const { return slot; }
  void SetSlot(CardSlot_kd* s) { slot = s; }

  ui::UISprite* cardColor() const { return cardColorStyle[style]; }
  ui::UISprite* cardColorBig() const { return cardColorBigStyle[style]; }
  ui::UISprite* cardNumber() const { return cardNumberStyle[style]; }
  ui::UISprite* cardBack() const { return cardBackStyle[style]; }
  eng::Animator* ani() const { return aniStyle[style]; }
  CardShake* shake() const { return shakeStyle[style]; }
  eng::GameObject* frontShadow() const { return frontShadowStyle[style]; }
  eng::GameObject* backShadow() const { return backShadowStyle[style]; }

  // --- turning and animation ---
  void Flip(bool f, bool ani);
  void ShakeCard();
  void StopShaking();
  void ShakeStop() { state = State::ide; }
  void FlipStop() { state = State::ide; }
  void SetIdle() { state = State::ide; }
  void PlayOnSiteAnimation();

  // --- position and depth ---
  void SetPosition(eng::Vec3 position);
  void MoveTo(eng::Vec3 position, float speed);
  eng::Vec3 GetPosition() const;
  void SetDepth(int depth);
  int GetDepth() const;
  // On its way to a pile: the position tween is still running.
  bool IsFlying() const;
  // Seconds a flight takes (the position tween's duration).
  float Duration() const;
  void SetDuration(float seconds);

  // --- touch ---
  void OnTap() override;
  void OnDragStart() override;
  void OnDrag(eng::Vec2 delta) override;
  void OnDragEnd() override;
  bool Clickable() const { return clickable && state == State::ide; }
  bool Dragable() const { return clickable && (state == State::ide || state == State::shake); }

 private:
  eng::Routine SiteSparkle();
  void BindParts();
  void ShowStyleExtras(int style, const char* suitName, const std::string& suffix);
  void BindStyle(int i, eng::GameObject* styleObject);
  void WireShake(int i);
  void PaintStyle(int i);
  void FlipStyle(int i);
  bool bound_ = false;
  bool started_ = false;
};
