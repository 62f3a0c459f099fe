// Which layer of the game may include which: one table of rules, checked on a made-up tree and on the real one.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// CheckIncludes turns a source tree into a list of violations. It gathers the .h and .cpp files
// under the rules' top folders, finds each file's rule with LayerOf, resolves each quoted include
// to a path and asks Allowed about the two layers; angle includes are only checked for SDL. The
// first test runs it on a small tree with one file per case, to test the checker itself, and the
// second on the real source root, where the list must be empty. A star in a rule opens every layer
// but not SDL, which has its own flag.
constexpr std::string_view kAnything = "*";

// Permissions are not followed from rule to rule: "daily" may use "screens", yet it must still
// list "ui" and "engine" itself.
struct Rule {
  std::string_view layer;                 // a folder under the source root
  std::vector<std::string_view> mayUse;   // layers it may include besides its own
  bool sdl;                               // may include SDL headers
};

// Lower layers never see the ones above them, so each library builds and tests alone. The
// solver and the deal tables stand apart from the game so the command-line tools need no UI.
const std::vector<Rule> kRules = {
    // layer         may use                                                              SDL
    {"solver",       {"deals"},                                                           false},
    {"deals",        {},                                                                  false},
    {"solver/cli",   {"solver", "deals"},                                                 false},
    {"engine",       {},                                                                  false},
    {"ui",           {"engine"},                                                          false},
    {"platform/sdl", {"ui", "engine"},                                                    true},
    {"services",     {"ui", "engine"},                                                    false},
    {"table",        {"services", "ui", "engine"},                                        false},
    {"screens",      {"services", "ui", "engine"},                                        false},
    {"daily",        {"screens", "services", "ui", "engine"},                             false},
    {"records",      {"daily", "screens", "services", "ui", "engine"},                    false},
    {"game",         {"records", "daily", "screens", "table", "services", "ui", "engine",
                      "deals", "solver"},                                                 false},
    {"app",          {"game", "records", "daily", "screens", "table", "services", "ui",
                      "engine", "deals", "solver", "platform/sdl"},                       false},
    {"tools/art",    {},                                                                  false},
    {"tools/sound",  {},                                                                  false},
    {"tools/deals",  {"solver", "deals"},                                                 false},
    {"bench",        {kAnything},                                                         true},
    {"fuzz",         {kAnything},                                                         true},
    // Only the front end's own tests open a window; the rest run headless.
    {"tests",        {kAnything},                                                         false},
    {"tests/platform", {kAnything},                                                       true},
};

// The include is kept without its quotes or brackets, and lines count from 1.
struct Violation {
  std::string file;  // relative to the source root
  int line;
  std::string include;
  std::string reason;
};

// The most specific rule whose folder holds rel (a root-relative path), or null.
const Rule* LayerOf(const fs::path& rel) {
  // Folders can nest, so several rules may hold one path: "solver/cli/c.cpp" lies in both "solver"
  // and "solver/cli". The longest name wins, whatever the order of the table.
  const Rule* best = nullptr;
  for (const Rule& r : kRules) {
    const fs::path layer(r.layer);
    // Paths are compared part by part, not by character, so a folder "tools/artwork" would not
    // count as "tools/art". The layer holds the path only when all its parts were matched; a path
    // shorter than the layer stops the comparison early and fails.
    bool inside = std::mismatch(layer.begin(), layer.end(), rel.begin(), rel.end()).first == layer.end();
    if (inside && (!best || r.layer.size() > best->layer.size())) best = &r;
  }
  return best;
}

bool Allowed(const Rule& from, const Rule& to) {
  // Comparing addresses works because LayerOf returns pointers into kRules. A nested layer is a
  // rule of its own, so "solver" gets no free pass to "solver/cli".
  if (&from == &to) return true;
  return std::ranges::any_of(from.mayUse, [&](std::string_view u) { return u == kAnything || u == to.layer; });
}

std::vector<Violation> CheckIncludes(const fs::path& root) {
  // Group 1 is the opening quote or bracket, group 2 the name. The anchor at the line start leaves
  // out an include behind a // comment.
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  std::set<std::string> tops;
  // Only the first path part is kept, and the set drops repeats. Walking both "solver" and
  // "solver/cli" would read the nested files twice and report them twice.
  for (const Rule& r : kRules) tops.insert(fs::path(r.layer).begin()->string());
  std::vector<fs::path> files;
  for (const std::string& top : tops) {
    // The made-up tree has no "services" or "fuzz", for example, and iterating a missing folder
    // would throw.
    if (!fs::is_directory(root / top)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / top)) {
      auto ext = e.path().extension();
      if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(e.path());
    }
  }
  std::ranges::sort(files);  // a stable report

  std::vector<Violation> out;
  for (const fs::path& file : files) {
    fs::path rel = file.lexically_relative(root);
    const Rule* from = LayerOf(rel);
    if (!from) continue;  // a folder no rule names, like platform/ itself
    std::ifstream in(file);
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
      std::smatch m;
      if (!std::regex_search(text, m, kInclude)) continue;
      std::string inc = m[2];
      // Other angle includes are skipped without a layer check. The prefix test catches SDL_ttf.h
      // and the like as well as SDL.h.
      if (m[1] == "<") {
        if (inc.starts_with("SDL") && !from->sdl)
          out.push_back({rel.string(), n, inc, "layer " + std::string(from->layer) + " may not use SDL"});
        continue;
      }
      // As the compiler does: a path found beside the file wins over one from the root.
      fs::path beside = file.parent_path() / inc;
      // For "../ui/Widgets.h" in engine/F.cpp the path beside the file is engine/../ui/Widgets.h,
      // which normalizes to ui/Widgets.h and so to layer ui. Without normalizing, its first part
      // would be "engine" and the include would pass as the layer's own. When nothing lies beside
      // the file, the text is taken as relative to the root, and that target need not exist.
      fs::path target = fs::exists(beside) ? beside.lexically_normal().lexically_relative(root) : fs::path(inc);
      const Rule* to = LayerOf(target);
      // A target outside every layer passes. In the made-up tree "Png.h" is not found beside
      // tools/art/Draw.cpp, so it stays a bare name that no rule holds.
      if (to && !Allowed(*from, *to))
        out.push_back({rel.string(), n, inc,
                       "layer " + std::string(from->layer) + " may not use layer " + std::string(to->layer)});
    }
  }
  return out;
}

std::string Describe(const std::vector<Violation>& vs) {
  std::string s;
  for (const Violation& v : vs)
    s += v.file + ":" + std::to_string(v.line) + " includes \"" + v.include + "\" (" + v.reason + ")\n";
  return s;
}

TEST(IncludeRules, FlagsExactlyTheIncludesALayerMayNotUse) {
  struct Case {
    const char* file;
    std::string_view include;  // as written after #include, quotes or brackets too
    std::string_view reason;   // empty when allowed
  };
  // Each file path may appear only once: a second case would write to the same file, and the
  // results are looked up by file name.
  const Case cases[] = {
      {"table/CardBase_kd.cpp", "\"screens/UIBottom_kd.h\"", "layer table may not use layer screens"},
      {"table/X.cpp", "\"game/GameControl_kd.h\"", "layer table may not use layer game"},
      {"screens/A.cpp", "\"services/Callback.h\"", ""},
      {"game/B.cpp", "\"table/CardSlot_kd.h\"", ""},
      {"table/Y.cpp", "\"table/CardBase_kd.h\"", ""},
      {"engine/E.cpp", "\"ui/Widgets.h\"", "layer engine may not use layer ui"},
      {"engine/F.cpp", "\"../ui/Widgets.h\"", "layer engine may not use layer ui"},
      {"ui/Widgets.h", "\"engine/Clock.h\"", ""},
      {"solver/cli/c.cpp", "\"deals/SolvableDealTables.h\"", ""},
      {"solver/cli/d.cpp", "\"solver/Solver.h\"", ""},
      {"solver/S.cpp", "\"deals/DealText.h\"", ""},
      {"deals/D.cpp", "\"solver/Solver.h\"", "layer deals may not use layer solver"},
      {"solver/T.cpp", "\"solver/cli/Args.h\"", "layer solver may not use layer solver/cli"},
      {"game/G.cpp", "<SDL.h>", "layer game may not use SDL"},
      {"platform/sdl/P.cpp", "<SDL.h>", ""},
      {"platform/sdl/Q.cpp", "<SDL_ttf.h>", ""},
      {"tests/game/T.cpp", "<SDL_image.h>", "layer tests may not use SDL"},
      {"tests/platform/T.cpp", "<SDL_mixer.h>", ""},
      {"bench/B.cpp", "\"app/Main.h\"", ""},
      {"records/R.cpp", "\"daily/DataDaily_kd.h\"", ""},
      {"daily/D.cpp", "\"records/TotalStats_kd.h\"", "layer daily may not use layer records"},
      {"tools/art/Draw.cpp", "\"Png.h\"", ""},
      {"tools/deals/M.cpp", "\"tools/art/Png.h\"", "layer tools/deals may not use layer tools/art"},
  };
  test::TempDir tree;
  // The whole tree is written before the check starts, because the engine/F.cpp case needs
  // ui/Widgets.h on disk, and that file comes later in the list.
  for (const Case& c : cases)
    tree.Write(c.file, std::string("// ") + c.file + "\n#include " + std::string(c.include) + "\n");

  std::vector<Violation> found = CheckIncludes(tree.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto it = std::ranges::find(found, std::string(c.file), &Violation::file);
    if (c.reason.empty()) {
      EXPECT_EQ(it, found.end()) << Describe(found);
      continue;
    }
    ASSERT_NE(it, found.end()) << Describe(found);
    EXPECT_EQ(it->line, 2);
    EXPECT_EQ(it->include, c.include.substr(1, c.include.size() - 2));
    EXPECT_EQ(it->reason, c.reason);
  }
  // The lookups above see just the first violation of a file. Equal totals also rule out a second
  // report for the same file.
  EXPECT_EQ(found.size(), size_t(std::ranges::count_if(cases, [](const Case& c) { return !c.reason.empty(); })))
      << Describe(found);
}

TEST(IncludeRules, TheGameKeepsThem) {
  const fs::path root = FC_SOURCE_DIR;
  ASSERT_TRUE(fs::is_directory(root / "engine")) << root;  // otherwise nothing would be read
  std::vector<Violation> found = CheckIncludes(root);
  EXPECT_TRUE(found.empty()) << Describe(found);
}

}  // namespace
