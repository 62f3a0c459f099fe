// The fixed English texts the game uses as keys of the text table, and each language's own name.
#pragma once

#include <map>
#include <string>

struct UIConstantString {
  static inline const std::string RATE_3_STAR_TIP = "Thanks for your rating.";
  static inline const std::string RATE_5_STAR_TIP = "Congratulation! Check new card back in option";
  static inline const std::string DAILY_SOLVED = "solved";
  static inline const std::string DAILY_UNSOLVED = "unsolved";
  static inline const std::string STATS_RESET_TIP = "Are you sure you want reset statistics?";
  static inline const std::string NOTIFICATION_UNFINISH = "You are running an unfinished game.";
  static inline const std::string NOTIFICATION_DAILY_GAME = "New Daily Challenge is ready.";
  static inline const std::string NOTIFICATION_BACK2GAME = "Your cards are waiting. Come back and play!";
  static inline const std::string GAME_NAME = "corvala";
  static inline std::map<std::string, std::string> COUNTRY_LANGUAGE;

  // The language's own name ("Deutsch" for "German"), from the table's "language" row; the
  // map is filled on the first call.
  static std::string GetCountyLanguage(const std::string& country);
};
