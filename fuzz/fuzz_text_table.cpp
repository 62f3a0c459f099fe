// Fuzz target: the text table (Localization.csv): parsed, loaded, every language and key asked.
#include "fuzz/FuzzSupport.h"

#include "ui/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::Text(data, size));
  const auto rows = ui::Localization::ParseCsv(text);
  ui::Localization table;
  if (!table.LoadCsv(text)) return 0;
  for (const std::string& lang : std::vector<std::string>(table.Languages())) {
    table.SetLanguage(lang);
    (void)table.NativeName(lang);
    for (const auto& row : rows)
      if (!row.empty()) (void)table.Get(row[0]);
  }
  (void)table.Get("no such key");
  return 0;
}
