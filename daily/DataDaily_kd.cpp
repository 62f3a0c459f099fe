// Month records of daily results: keys, the cache, recording wins, month queries and the crowns.
#include "daily/DataDaily_kd.h"

#include "services/GameSaveData.h"

#include "engine/Json.h"

#include <optional>

namespace {

std::string MonthKey(int year, int month) { return DataDaily_kd::GetKeyName(year, month) + DataDaily_kd::KEY_SUFFIX; }

std::string ToText(const DataDaily_kd::MonthRecord& r) {
  eng::Json a = eng::Json::array();
  for (int v : r) a.push_back(v);
  return a.dump();
}

// A stored month: a JSON array of integers. A shorter list (a record of an older layout) is
// padded with unsolved days and a longer one cut at day 31; anything else is unreadable.
std::optional<DataDaily_kd::MonthRecord> FromText(const std::string& text) {
  auto j = eng::ParseJson(text);
  if (!j || !j->is_array()) return std::nullopt;
  DataDaily_kd::MonthRecord r{};
  size_t i = 0;
  for (const eng::Json& v : *j) {
    if (!v.is_number_integer()) return std::nullopt;
    if (i < r.size()) r[i++] = v.get<int>();
  }
  return r;
}

bool ValidDay(int day) { return day >= 1 && day <= DataDaily_kd::DAYS_IN_RECORD; }

}  // namespace

void DataDaily_kd::Awake() {
  GameSaveData* store = GameSaveData::Instance();
  std::string text = store->Load(ALL_TIME_CROWN_KEY);
  std::optional<eng::Json> j;
  if (!text.empty()) j = eng::ParseJson(text);
  if (j && j->is_number_integer()) {
    allTimeCrown_ = j->get<int>();
  } else {
    // Nothing stored, or a text that is no number: the count starts at 0 and is stored.
    allTimeCrown_ = 0;
    store->Save(ALL_TIME_CROWN_KEY, eng::Json(allTimeCrown_).dump());
  }
}

std::string DataDaily_kd::GetKeyName(int year, int month) { return std::to_string(year) + "_" + std::to_string(month); }

bool DataDaily_kd::CacheMonthData(int year, int month) {
  std::string key = MonthKey(year, month);
  if (cachedScores.count(key)) return true;
  std::string text = GameSaveData::Instance()->Load(key);
  if (text.empty()) return false;
  auto record = FromText(text);
  if (!record) return false;  // unreadable: the caller starts the month afresh
  cachedScores[key] = *record;
  return true;
}

void DataDaily_kd::InitMonthData(int year, int month) {
  cachedScores[MonthKey(year, month)] = MonthRecord{};
  StoreMonth(year, month);
}

DataDaily_kd::MonthRecord& DataDaily_kd::Month(int year, int month) {
  if (!CacheMonthData(year, month)) InitMonthData(year, month);
  return cachedScores[MonthKey(year, month)];
}

void DataDaily_kd::StoreMonth(int year, int month) {
  std::string key = MonthKey(year, month);
  GameSaveData::Instance()->Save(key, ToText(cachedScores[key]));
}

int DataDaily_kd::GetScore(int year, int month, int day) {
  MonthRecord& r = Month(year, month);
  return ValidDay(day) ? r[day - 1] : 0;
}

bool DataDaily_kd::Solved(int year, int month, int day) { return GetScore(year, month, day) != 0; }

void DataDaily_kd::SetTodayScore(int year, int month, int day, int score) {
  GameSaveData::Batch batch;
  MonthRecord& r = Month(year, month);
  if (!ValidDay(day)) return;
  int& entry = r[day - 1];
  // A crown is a day going from unsolved to solved; a score of 0 leaves the day unsolved.
  if (entry == 0 && score != 0) IncreaseAndSaveAllTimeCrown();
  // A day replayed keeps its better score: a weaker replay must not undo the month's best.
  if (score <= entry) return;
  entry = score;
  StoreMonth(year, month);
}

bool DataDaily_kd::TopScoreInMonth(int year, int month, int score) {
  for (int v : Month(year, month))
    if (v >= score) return false;
  return true;
}

int DataDaily_kd::GetCompleteCount(int year, int month) {
  int n = 0;
  for (int v : Month(year, month))
    if (v > 0) ++n;
  return n;
}

void DataDaily_kd::IncreaseAndSaveAllTimeCrown() {
  ++allTimeCrown_;
  GameSaveData::Instance()->Save(ALL_TIME_CROWN_KEY, eng::Json(allTimeCrown_).dump());
}
