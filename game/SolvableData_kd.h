// The built-in tables of solvable deals (easy, medium, hard), cut into one text per deal,
// and a random deal of a level.
#pragma once

#include "services/Singleton.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CardSolvableRound_kd;

class SolvableData_kd : public Singleton<SolvableData_kd> {
 public:
  std::vector<std::string> easyRoundList, mediumRoundList, hardRoundList;

  void Awake() override;

  std::shared_ptr<CardSolvableRound_kd> GetEasyRandomRound() const;
  std::shared_ptr<CardSolvableRound_kd> GetMediumRandomRound() const;
  std::shared_ptr<CardSolvableRound_kd> GetHardRandomRound() const;
  // Level 1 easy, 2 medium, 3 hard; any other level: no deal.
  std::shared_ptr<CardSolvableRound_kd> GetRandomRound(int level) const;

  // The deal texts of a level's table, in table order (usable before the engine runs).
  static const std::vector<std::string>& Deals(int level);
  // Cuts a table at ','; pieces of white space only are no deal and are dropped.
  static std::vector<std::string> SplitTable(std::string_view table);

 private:
  static std::shared_ptr<CardSolvableRound_kd> Pick(const std::vector<std::string>& list);
  std::string easyData, mediumData, hardData;
};
