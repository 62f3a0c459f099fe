// The second analytics sender: events to the host's "sendEvent", with one operation per common event.
#pragma once

#include "services/Singleton.h"

#include "engine/Clock.h"

#include <string>

// Fire and forget: nothing is awaited and no failure is reported.
class GAStats : public Singleton<GAStats> {
 public:
  // Reports the game screen on its first frame.
  void Start() override;
  void SendEvent(const std::string& category, const std::string& action, const std::string& label = "");

  // The text naming the running game: "normal", or "daily" directly followed by the game
  // date's short date text ("daily5/5/2024"). gameType is the controller's (0 normal, 1 daily).
  static std::string MissionText(int gameType, eng::CivilDate gameDate);
  // The short date text of a date, month/day/year without leading zeros.
  static std::string ShortDate(eng::CivilDate d);
  // "diff" followed by the current difficulty level, such as "diff2".
  static std::string LevelText();

  void ShowTab(bool show);
  void OpenGooglePlay();
  void Hint(const std::string& mission);
  void Undo(const std::string& mission);
  void NewGame(const std::string& mission);
  void ReplayGame(const std::string& mission);
  void FailGame(const std::string& mission);
  void WinGame(const std::string& mission);
  void WinNewGame(const std::string& mission);
  void ChangeCardBack(const std::string& cardback);
  void ChangeCardFront(int cardfront);
  void ChangeBackdrop(const std::string& background);
  void ChangeLanguage(const std::string& language);
  void ChangeDraw3(const std::string& change);
  void SendAdLoadError(const std::string& type, const std::string& error);
};
