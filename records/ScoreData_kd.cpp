// The dated result record and its JSON form.
#include "records/ScoreData_kd.h"

std::string ScoreData_kd::ToString() const { return "ScoreData_kd date = " + date + ", score = " + std::to_string(score); }

eng::Json ScoreData_kd::ToJson() const { return eng::WriteFields(*this); }

std::optional<ScoreData_kd> ScoreData_kd::FromJson(const eng::Json& j) {
  if (!j.is_object()) return std::nullopt;
  ScoreData_kd d;
  eng::ReadFields(j, d);
  return d;
}
