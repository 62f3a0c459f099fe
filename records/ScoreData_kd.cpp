// The dated result record and its JSON form.
#include "records/ScoreData_kd.h"

std::string ScoreData_kd::ToString() const { return "ScoreData_kd date = " + date + ", score = " + std::to_string(score); }

eng::Json ScoreData_kd::ToJson() const {
  eng::Json j = eng::Json::object();
  j["score"] = score;
  j["moves"] = moves;
  j["time"] = time;
  j["date"] = date;
  return j;
}

std::optional<ScoreData_kd> ScoreData_kd::FromJson(const eng::Json& j) {
  if (!j.is_object()) return std::nullopt;
  ScoreData_kd d;
  eng::ReadField(j, "score", d.score);
  eng::ReadField(j, "moves", d.moves);
  eng::ReadField(j, "time", d.time);
  eng::ReadField(j, "date", d.date);
  return d;
}
