// The seven-day window: starting it, checking it at start-up, recording wins, the top lists.
#include "records/ScoreStats_kd.h"

#include "services/GameSaveData.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

eng::Json ListToJson(const std::vector<ScoreData_kd>& list) {
  eng::Json a = eng::Json::array();
  for (const ScoreData_kd& d : list) a.push_back(d.ToJson());
  return a;
}

// A stored list, or nullopt when the text is not a JSON array of records.
std::optional<std::vector<ScoreData_kd>> ListFromText(const std::string& text) {
  auto j = eng::ParseJson(text);
  if (!j || !j->is_array()) return std::nullopt;
  std::vector<ScoreData_kd> out;
  out.reserve(j->size());
  for (const eng::Json& e : *j) {
    auto d = ScoreData_kd::FromJson(e);
    if (!d) return std::nullopt;
    out.push_back(std::move(*d));
  }
  return out;
}

void SortByScore(std::vector<ScoreData_kd>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const ScoreData_kd& a, const ScoreData_kd& b) { return a.score > b.score; });
}

}  // namespace

std::string ScoreStats_kd::DateText(eng::CivilDate d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

std::string ScoreStats_kd::Today() { return DateText(eng::Engine::Get().clock().Today()); }

void ScoreStats_kd::StoreDay7() { GameSaveData::Instance()->Save(DAY7_STATUS_KEY, ListToJson(day7Status).dump()); }

void ScoreStats_kd::StoreGameList() {
  GameSaveData::Instance()->Save(SCORE_DATA_LIST_KEY, ListToJson(scoreDataList).dump());
}

void ScoreStats_kd::ResetData() {
  eng::CivilDate today = eng::Engine::Get().clock().Today();
  GameSaveData::Batch batch;
  day7Status.clear();
  for (int i = 0; i < WINDOW_DAYS; ++i) {
    ScoreData_kd d;
    d.date = DateText(eng::AddDays(today, i));
    day7Status.push_back(std::move(d));
  }
  StoreDay7();
  scoreDataList.clear();
  StoreGameList();
}

void ScoreStats_kd::InitData() {
  GameSaveData* store = GameSaveData::Instance();
  day7Status.clear();
  scoreDataList.clear();
  std::string text = store->Load(DAY7_STATUS_KEY);
  std::optional<std::vector<ScoreData_kd>> stored;
  if (!text.empty()) stored = ListFromText(text);
  if (!stored) {
    // Nothing stored, or a text that is no list (a damaged store): a fresh window.
    ResetData();
  } else {
    day7Status = std::move(*stored);
  }

  if (!Lapsed()) {
    // The window is still running: its wins so far come back with it.
    std::string games = store->Load(SCORE_DATA_LIST_KEY);
    if (!games.empty())
      if (auto list = ListFromText(games)) scoreDataList = std::move(*list);
    return;
  }
  ResetData();
}

namespace {
// "2024-3-5" as a date; nullopt for any other text.
std::optional<eng::CivilDate> ReadDate(const std::string& text) {
  eng::CivilDate d;
  char a = 0, b = 0;
  int used = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c%d%n", &d.year, &a, &d.month, &b, &d.day, &used) != 5 || a != '-' ||
      b != '-' || used != static_cast<int>(text.size()) || !eng::IsValidDate(d))
    return std::nullopt;
  return d;
}
}  // namespace

bool ScoreStats_kd::Lapsed() const {
  const eng::CivilDate now = eng::Engine::Get().clock().Today();
  const std::string today = DateText(now);
  for (const ScoreData_kd& day : day7Status) {
    if (day.date == today) return false;
    if (day.score == 0) break;  // a day before today had no scoring win
  }
  // A clock put back before the window's first day: the window waits for its dates to come
  // round again rather than losing the days already won.
  if (!day7Status.empty())
    if (auto first = ReadDate(day7Status.front().date); first && now < *first) return false;
  // A missed day, or today lies past the window's seven dates.
  return true;
}

void ScoreStats_kd::FollowCalendar() {
  if (Lapsed()) ResetData();
}

void ScoreStats_kd::SetTodayScore(int score, int moves, int time) {
  GameSaveData::Batch batch;
  const std::string today = Today();
  ScoreData_kd game;
  game.score = score;
  game.moves = moves;
  game.time = time;
  game.date = today;
  scoreDataList.insert(scoreDataList.begin(), std::move(game));
  StoreGameList();

  for (ScoreData_kd& day : day7Status)
    if (day.date == today && day.score < score) {
      day.score = score;
      StoreDay7();
      break;
    }
}

std::vector<ScoreData_kd> ScoreStats_kd::GetTodayTopScore() const {
  const std::string today = Today();
  std::vector<ScoreData_kd> out;
  for (const ScoreData_kd& d : scoreDataList) {
    if (d.date != today) break;  // today's wins are a prefix of the newest-first list
    out.push_back(d);
  }
  SortByScore(out);
  return out;
}

std::vector<ScoreData_kd> ScoreStats_kd::Get7DaysTopScore() const {
  std::vector<ScoreData_kd> out = day7Status;
  SortByScore(out);
  return out;
}

ScoreData_kd* ScoreStats_kd::GetTodayHighScore() {
  const std::string today = Today();
  for (ScoreData_kd& d : day7Status)
    if (d.date == today) return &d;
  return nullptr;
}
