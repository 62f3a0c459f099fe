// The second analytics sender: the named events and the mission and level texts they carry.
#include "services/GAStats.h"

#include "services/GameSetting_kd.h"

#include "engine/Engine.h"

// Passes analytics on to the host: one screen view at start, then events made of a category, an
// action and a label. The named operations fill in the fixed texts and all go through SendEvent,
// so the event call to the host is made in one place. The static helpers build texts for callers
// to pass as labels and send nothing themselves.
void GAStats::Start() { eng::Engine::Get().host().Call("sendScreenView", {"Game"}); }

void GAStats::SendEvent(const std::string& category, const std::string& action, const std::string& label) {
  eng::Engine::Get().host().Call("sendEvent", {category, action, label});
}

std::string GAStats::ShortDate(eng::CivilDate d) {
  return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
}

// The date is read for type 1 alone; every other value, not just 0, gives "normal".
std::string GAStats::MissionText(int gameType, eng::CivilDate gameDate) {
  return gameType == 1 ? "daily" + ShortDate(gameDate) : "normal";
}

std::string GAStats::LevelText() {
  GameSetting_kd* s = GameSetting_kd::Instance();
  // Instance() gives null once the settings have been destroyed on quit; level 1, the field's own
  // default, then stands in and the text is "diff1".
  return "diff" + std::to_string(s ? s->diff : 1);
}

void GAStats::ShowTab(bool show) { SendEvent("Game", "ShowTab", show ? "show" : "hide"); }
void GAStats::OpenGooglePlay() { SendEvent("Game", "OpenGooglePlay", ""); }
void GAStats::Hint(const std::string& mission) { SendEvent("Game", "Hint", mission); }
void GAStats::Undo(const std::string& mission) { SendEvent("Game", "Undo", mission); }
void GAStats::NewGame(const std::string& mission) { SendEvent("Game", "NewGame", mission); }
void GAStats::ReplayGame(const std::string& mission) { SendEvent("Game", "ReplayGame", mission); }
void GAStats::FailGame(const std::string& mission) { SendEvent("Game", "FailGame", mission); }
void GAStats::WinGame(const std::string& mission) { SendEvent("Game", "WinGame", mission); }
void GAStats::WinNewGame(const std::string& mission) { SendEvent("Game", "WinNewGame", mission); }
void GAStats::ChangeCardBack(const std::string& cardback) { SendEvent("Options", "ChangeCardBack", cardback); }
// The action sent is "ChangeFrontStyle", which differs from the method's name.
void GAStats::ChangeCardFront(int cardfront) { SendEvent("Options", "ChangeFrontStyle", std::to_string(cardfront)); }
void GAStats::ChangeBackdrop(const std::string& background) { SendEvent("Options", "ChangeBackdrop", background); }
void GAStats::ChangeLanguage(const std::string& language) { SendEvent("Options", "ChangeLanguage", language); }
void GAStats::ChangeDraw3(const std::string& change) { SendEvent("Options", "ChangeDraw3", change); }
// The ad type takes the action's place here and the error text the label's.
void GAStats::SendAdLoadError(const std::string& type, const std::string& error) { SendEvent("AdError", type, error); }
