// The game program: reads the command line, makes the front end and the engine's services,
// opens the first scene and runs the frames.
#include "app/AttachToGame.h"
#include "app/Demo.h"
#include "app/DesktopHost.h"
#include "app/GameCommandLine.h"
#include "app/Replay.h"
#include "app/Script.h"
#include "game/GameControl_kd.h"
#include "game/LoginScene.h"
#include "game/RegisterGame.h"
#include "platform/sdl/Platform.h"
#include "ui/Atlas.h"
#include "ui/Events.h"
#include "ui/Localization.h"
#include "ui/Render.h"
#include "ui/Widgets.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Turns the command line into one run of the game. Parse fills Args; main then settles the data
// folder and the log, creates the platform, builds the engine from its services, reads the move
// list or script and loads the first scene. A headless demo or replay is played straight through
// and ends the program; other runs go to the platform's frame loop, with a script riding along as
// a component. Most of the order in main is needed, since the later parts take their folder, sizes
// and services from the earlier ones.
const char* kUsage =
    "Usage: freecell [options]\n"
    "  --help               show this help\n"
    "  --headless           no window: render off-screen, no sound; without --data-dir the store\n"
    "                       lives in a fresh temporary folder (removed at the end), so the player's\n"
    "                       own saved game is never resumed or overwritten\n"
    "  --frames N           run N frames (1 or more) at 1/60 s each, then quit (as if the player\n"
    "                       closed the game)\n"
    "  --screenshot FILE    write the last frame as a PNG (exit 1, with the reason, if it cannot be written)\n"
    "  --data-dir DIR       keep settings, records and saved games in DIR\n"
    "                       (default: $XDG_DATA_HOME/freecell or ~/.local/share/freecell)\n"
    "  --size WxH           window (or off-screen) size in pixels, default 540x960\n"
    "  --fullscreen         start in full screen (F11 toggles)\n"
    "  --scene NAME         open this scene first (default: the start-up scene, then the game;\n"
    "                       --deal, --demo, --replay and --script open the game at once)\n"
    "  --deal DEAL          first game's deal: easy:N, medium:N, hard:N (N from 1, in table order),\n"
    "                       endless:LEVEL:N (endless deal N of easy, medium or hard, or the next\n"
    "                       number of that level) or a deal text (\"3-8 2-13 ...|...|\", eight\n"
    "                       groups of cards S-R)\n"
    "  --print-deal         print the first game's deal text (the deal of --deal) and quit\n"
    "  --verbose            the terminal shows the whole log (else only the program's warnings and\n"
    "                       errors); the log is always kept in the data folder as freecell.log\n"
    "  --dump-state         at the end, print each pile's kind and record, one line per pile\n"
    "  --demo N             the solver plays N fresh deals through the touch input, one line per game\n"
    "                       and a summary (with --headless it then quits; in a window D starts it too)\n"
    "  --replay FILE        play FILE's moves (lines \"source target count\", pile numbers) on the deal\n"
    "                       of --deal; says whether the game was won, or which line was refused (exit 1)\n"
    "  --script FILE        play FILE's lines through the touch input, one a frame: wait N, tap NAME,\n"
    "                       tap X Y, drag X1 Y1 X2 Y2 [FRAMES], back, key NAME (ctrl+z, h, ctrl+n, d),\n"
    "                       pause, resume, shot FILE, list (NAME X Y W H of each tappable object);\n"
    "                       then runs to the end of --frames, or quits when the script ends\n"
    "  --now YYYY-MM-DDTHH:MM  the game's clock starts at this local time (default: now)\n"
    "In a window: F11 full screen, F12 screenshot into the data folder, Escape = back.\n"
    "In play: Ctrl+Z undo, H hint, Ctrl+N new game. A game left unfinished is resumed at the next start.\n";

// An empty string or a 0 means the option was not given; main and FirstScene test for just that.
struct Args {
  sdl::Options video;
  std::string dataDir;
  std::string scene;
  std::string deal;
  uint32_t dealNumber = 0;  // endless deal number of --deal, 0 for the others
  bool printDeal = false;
  bool dumpState = false;
  bool verbose = false;
  int demo = 0;
  std::string replayFile;
  std::string scriptFile;
};

// The lower limit of 1 keeps 0 free to mean "not given" for the frame and game counts.
bool ParseInt(const char* s, int* out) { return ParseWholeNumber(s, 1, 100000000, out); }

// The scenes the game's data holds, by name.
std::vector<std::string> SceneNames(const std::string& assets) {
  std::vector<std::string> names;
  std::error_code ec;
  // With `ec` a folder that cannot be opened gives an empty list instead of an exception.
  for (const auto& e : std::filesystem::directory_iterator(assets + "/Scenes", ec))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  // The file system lists entries in no fixed order, so the names are sorted for the message that
  // shows them.
  std::sort(names.begin(), names.end());
  return names;
}

// A headless run without --data-dir keeps its store here, away from the player's own saved
// game, and removes it at the end.
struct TemporaryDataDir {
  // Stays empty until the folder really exists; the destructor removes nothing while it is empty.
  std::string path;
  bool Make() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "freecell-XXXXXX").string();
    if (ec) pattern = "/tmp/freecell-XXXXXX";
    // mkdtemp replaces the six X in place, so it needs a writable string, and the finished name is
    // read back from `pattern`.
    if (!mkdtemp(pattern.data())) return false;
    path = pattern;
    return true;
  }
  // The error code keeps a failed removal from throwing out of a destructor.
  ~TemporaryDataDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

// "2027-01-31T10:00" as local time, to Unix seconds.
bool ParseLocalTime(const char* s, double* unixTime) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, used = 0;
  // %n stores how many characters were read and is not counted in the 5, so s[used] catches
  // trailing text. The length test refuses short fields that sscanf would take: "2027-1-31T10:00"
  // has 15 characters, not 16.
  if (std::sscanf(s, "%4d-%2d-%2dT%2d:%2d%n", &y, &mo, &d, &h, &mi, &used) != 5 || s[used] != '\0' ||
      std::strlen(s) != 16 || !eng::IsValidDate({y, mo, d}) || h > 23 || mi > 59 || h < 0 || mi < 0)
    return false;
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 2027-01 becomes 127 and 0.
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  // A negative value lets mktime work out whether daylight saving time holds on that date.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return false;
  *unixTime = static_cast<double>(t);
  return true;
}

// 0: go on; otherwise the exit code.
int Parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    std::string k = argv[i];
    // An option's value: present, not empty, and not the next option.
    auto value = [&](const char* what) -> const char* {
      // Refusing a following "--" word makes "--screenshot --verbose" an error instead of writing
      // to a file named "--verbose". A value with a single dash is let through.
      if (i + 1 >= argc || !argv[i + 1][0] || std::strncmp(argv[i + 1], "--", 2) == 0) {
        std::fprintf(stderr, "freecell: %s needs %s\n", k.c_str(), what);
        return nullptr;
      }
      // Moving i on makes the loop skip the value, which would otherwise be read as an option.
      return argv[++i];
    };
    if (k == "--help" || k == "-h") {
      std::fputs(kUsage, stdout);
      // Any non-zero answer stops main; a negative one becomes exit code 0, since asking for help
      // is no error.
      return -1;
    } else if (k == "--headless") {
      a.video.headless = true;
    } else if (k == "--fullscreen") {
      a.video.fullscreen = true;
    } else if (k == "--frames") {
      const char* v = value("a number");
      if (!v || !ParseInt(v, &a.video.frames)) {
        std::fprintf(stderr, "freecell: --frames takes a whole number of frames, 1 or more\n");
        return 2;
      }
    } else if (k == "--screenshot") {
      const char* v = value("a file name");
      if (!v) return 2;
      a.video.screenshot = v;
    } else if (k == "--data-dir") {
      const char* v = value("a folder");
      if (!v) return 2;
      a.dataDir = v;
    } else if (k == "--scene") {
      const char* v = value("a scene name");
      if (!v) return 2;
      a.scene = v;
    } else if (k == "--deal") {
      const char* v = value("easy:N, medium:N, hard:N, endless:LEVEL:N or a deal text");
      std::string why;
      if (!v) return 2;
      // a.deal receives the deal's full text even for a short form such as easy:3, so printing,
      // replaying and setting the first deal all work on the same text.
      if (!ParseDealOption(v, &a.deal, &why, &a.dealNumber)) {
        std::fprintf(stderr, "freecell: bad --deal: %s\n", why.c_str());
        return 2;
      }
    } else if (k == "--print-deal") {
      a.printDeal = true;
    } else if (k == "--verbose") {
      a.verbose = true;
    } else if (k == "--dump-state") {
      a.dumpState = true;
    } else if (k == "--demo") {
      const char* v = value("a number of games");
      if (!v || !ParseInt(v, &a.demo) || a.demo < 1) {
        std::fprintf(stderr, "freecell: --demo takes a number of games, 1 or more\n");
        return 2;
      }
    } else if (k == "--replay") {
      const char* v = value("a file of moves");
      if (!v) return 2;
      a.replayFile = v;
    } else if (k == "--script") {
      const char* v = value("a script file");
      if (!v) return 2;
      a.scriptFile = v;
    } else if (k == "--now") {
      const char* v = value("a local time YYYY-MM-DDTHH:MM");
      if (!v || !ParseLocalTime(v, &a.video.clockStart)) {
        std::fprintf(stderr, "freecell: --now takes a local time YYYY-MM-DDTHH:MM, e.g. 2027-01-31T10:00\n");
        return 2;
      }
    } else if (k == "--size") {
      const char* v = value("WxH");
      int w = 0, h = 0;
      if (!v || !ParseSizeOption(v, &w, &h)) {
        std::fprintf(stderr, "freecell: --size takes WIDTHxHEIGHT, each 100 to 8000, e.g. 540x960\n");
        return 2;
      }
      a.video.width = w;
      a.video.height = h;
    } else {
      std::fprintf(stderr, "freecell: unknown option %s (see --help)\n", k.c_str());
      return 2;
    }
  }
  return 0;
}

// Where the game's data lies: beside the program when installed that way, else the build's.
std::string FindAssetRoot() {
  std::error_code ec;
  // The link names the running program's own file, whatever folder it was started from.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto beside = exe.parent_path() / "assets";
    // The Scenes folder is looked for, not just "assets", so an unrelated folder of that name is
    // passed over.
    if (std::filesystem::exists(beside / "Scenes", ec)) return beside.string();
  }
  return FC_ASSET_DIR;
}

// The device language by its English name, as a phone's engine reports it: the first of the
// desktop's preferred locales that the game speaks, else English.
std::string DeviceLanguage() {
  struct Map {
    const char* prefix;
    const char* name;
  };
  // The first matching prefix wins, so zh_TW and zh_HK must stand before the plain zh, which would
  // match them too. A locale such as zh_CN falls through to zh.
  static const Map map[] = {{"zh_TW", "ChineseTraditional"}, {"zh_HK", "ChineseTraditional"},
                            {"zh", "ChineseSimplified"},     {"ja", "Japanese"},
                            {"ko", "Korean"},                {"de", "German"},
                            {"fr", "French"},                {"es", "Spanish"},
                            {"ru", "Russian"},               {"pt", "Portuguese"},
                            {"it", "Italian"}};
  // A locale that matches nothing is passed over for the next: with sv_SE before de_DE the answer
  // is German. English is tested inside the loop so that it keeps its place in the player's order.
  for (const std::string& l : sdl::PreferredLocales()) {
    if (l.rfind("en", 0) == 0) return "English";
    for (auto& m : map)
      if (l.rfind(m.prefix, 0) == 0) return m.name;
  }
  return "English";
}

// The engine's services for this run: the front end's clock, renderer and audio, the store in
// the data folder, the desktop host and the device facts.
eng::EngineServices MakeServices(sdl::Platform& platform, const std::string& dataDir, const std::string& assets) {
  eng::EngineServices s;
  s.clock = platform.MakeClock();
  s.render = platform.MakeRenderBackend();
  s.audio = platform.MakeAudio();
  std::unique_ptr<eng::KeyValueStore> store = eng::SqliteStore::Open(dataDir + "/prefs.db");
  // When the database cannot be opened the run goes on with this store instead of stopping.
  if (!store) store = std::make_unique<eng::MemoryStore>();
  s.prefs = std::move(store);
  s.host = std::make_unique<DesktopHost>(dataDir + "/analytics.jsonl");
  s.assetRoot = assets;
  s.device.language = DeviceLanguage();
  // The sizes come from the platform's real output and not from the --size option.
  s.screenWidth = platform.OutputWidth();
  s.screenHeight = platform.OutputHeight();
  return s;
}

// A player sees the start-up scene first; a named scene, a chosen deal, the demo, a replay
// and a script open the game scene at once, so their timing stays what it was.
std::string FirstScene(eng::Engine& engine, const Args& args) {
  // A scene given by name wins over everything else; main has already checked that it exists.
  if (!args.scene.empty()) return args.scene;
  // Without the game scene in the data, the scene "Demo" is opened instead, whatever the other
  // options say.
  if (!engine.resources().Exists("Scenes/kongdang.json")) return "Demo";
  const bool straightToGame = !args.deal.empty() || args.demo > 0 || !args.replayFile.empty() || !args.scriptFile.empty();
  if (!straightToGame && engine.resources().Exists("Scenes/" + LoginScene::SCENE_NAME + ".json"))
    return LoginScene::SCENE_NAME;
  return "kongdang";
}

// Game code reads no files: the move list is read here and handed over as text.
bool ReadMoveList(const std::string& file, std::string* text) {
  // No file name means the option was not given: that is a success, and the text stays as it was.
  if (file.empty()) return true;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "freecell: cannot read the move list %s\n", file.c_str());
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  *text = ss.str();
  return true;
}

// The script's lines, read and checked before anything runs.
bool ReadScript(const std::string& file, std::vector<Script::Step>* steps) {
  if (file.empty()) return true;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "freecell: cannot read the script %s\n", file.c_str());
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string why;
  // A mistake on any line, even the last, ends the program here, before the first scene is loaded.
  if (!Script::Parse(ss.str(), steps, &why)) {
    std::fprintf(stderr, "freecell: bad script %s: %s\n", file.c_str(), why.c_str());
    return false;
  }
  return true;
}

// In a window the demo or the replay plays on the table while the player watches; 0 to go on.
int StartScriptedInWindow(eng::Engine& engine, const Args& args, const std::string& movesText) {
  // A scene without the demo player is no error here: the window simply runs on and nothing is
  // played.
  Demo* d = Demo::Find(engine);
  if (!d) return 0;
  // When both --demo and --replay are given the demo wins, as it does in the headless run.
  if (args.demo > 0) {
    d->StartDemo(args.demo, &std::cout, /*freshFirst=*/true);
    return 0;
  }
  std::vector<Replay::Line> lines;
  std::string why;
  if (!Replay::Parse(movesText, &lines, &why)) {
    std::fprintf(stderr, "freecell: bad move list: %s\n", why.c_str());
    return 2;
  }
  d->StartReplay(args.deal, std::move(lines), &std::cout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  // Parse has already printed its message by now, so only the exit code is left to settle.
  if (int rc = Parse(argc, argv, args)) return rc < 0 ? 0 : rc;
  if (args.printDeal) {
    // Without --deal the first game is a resumed or random one, known only once the table runs.
    if (args.deal.empty()) {
      std::fprintf(stderr, "freecell: --print-deal prints the deal of --deal; give one\n");
      return 2;
    }
    std::cout << args.deal << "\n";
    return 0;
  }

  std::string assets = FindAssetRoot();
  if (!args.scene.empty()) {
    // The name is checked before a folder is made or a window opened, and the message lists the
    // names that would work.
    const std::vector<std::string> scenes = SceneNames(assets);
    if (std::find(scenes.begin(), scenes.end(), args.scene) == scenes.end()) {
      std::string list;
      for (const std::string& n : scenes) list += (list.empty() ? "" : ", ") + n;
      std::fprintf(stderr, "freecell: there is no scene %s; the scenes are: %s\n", args.scene.c_str(), list.c_str());
      return 2;
    }
  }
  // Declared before the platform and the engine, so it is destroyed after them: the engine with
  // its store is gone before the folder is removed. It must live until main returns, since dataDir
  // points into it.
  TemporaryDataDir scratch;
  // A windowed run without --data-dir uses the player's own folder, and a given --data-dir is kept
  // even when headless.
  if (args.dataDir.empty() && args.video.headless) {
    if (!scratch.Make()) {
      std::fprintf(stderr, "freecell: cannot make a temporary data folder: %s\n", std::strerror(errno));
      return 1;
    }
    args.dataDir = scratch.path;
  }
  std::string dataDir = args.dataDir.empty() ? eng::DefaultDataDir() : args.dataDir;
  if (!eng::EnsureDir(dataDir)) {
    std::fprintf(stderr, "freecell: cannot use the data folder %s\n", dataDir.c_str());
    return 2;
  }
  // The whole log goes to a small file in the data folder; the terminal stays quiet.
  eng::Log::SetVerbose(args.verbose);
  // The log file lies in the data folder, so this has to follow EnsureDir. Failing to open it only
  // gives a warning.
  if (!eng::Log::SetFile(dataDir + "/freecell.log"))
    eng::Log::Warning("cannot write the log file in " + dataDir);
  // These two are filled in here because Parse cannot know them: they depend on the folder choices
  // made above.
  args.video.dataDir = dataDir;
  args.video.assetRoot = assets;

  // The platform comes before the engine, which takes its clock, renderer, audio and screen size
  // from it.
  auto platform = sdl::Platform::Create(args.video);
  if (!platform) {
    std::fprintf(stderr, "freecell: cannot open the display (try --headless)\n");
    return 1;
  }

  eng::Engine engine(MakeServices(*platform, dataDir, assets));
  // The component types are registered, and the atlas and texts loaded, before LoadSceneNow below
  // builds the first scene from them.
  ui::RegisterUiComponents();
  RegisterGameComponents();
  RegisterAppComponents();
  AttachToGame(engine);
  ui::Atlas::Main().Load();
  ui::Localization::Main().Load();
  ui::EventSystem events;
  // A 96th of the height, but at least 8 pixels: a 960 pixel high output gives 10, while 540 would
  // give 5.6 and is raised to 8.
  events.dragThresholdPx = std::max(8.f, platform->OutputHeight() / 96.f);

  std::string movesText;
  if (!ReadMoveList(args.replayFile, &movesText)) return 2;
  std::vector<Script::Step> script;
  if (!ReadScript(args.scriptFile, &script)) return 2;
  // A headless script without a frame count runs flat out until its last line.
  if (!args.scriptFile.empty() && args.video.headless && args.video.frames <= 0)
    args.video.frames = std::numeric_limits<int>::max();
  // Both setters are static and called before the scene loads, so the deal is already waiting when
  // the game starts.
  if (!args.deal.empty()) GameControl_kd::SetFirstDeal(args.deal);
  // Only an endless deal has a number; 0 means a table deal, a deal text or no --deal at all.
  if (args.dealNumber) GameControl_kd::SetFirstDealNumber(args.dealNumber);

  engine.SetBuildScenes(LoginScene::BuildScenes());
  std::string first = FirstScene(engine, args);
  if (!engine.LoadSceneNow(first)) return 1;

  // Leaving the game, like a phone sending it to the background, saves it first.
  auto quit = [&] {
    // The pause has to come before Quit, since it is what makes the game save.
    engine.Pause(true);
    engine.Quit();
  };
  auto dump = [&] {
    if (args.dumpState)
      for (const std::string& line : DumpState()) std::cout << line << "\n";
  };

  // --script is left out on purpose: it does not use the demo player and is set up separately
  // below.
  const bool scripted = args.demo > 0 || !args.replayFile.empty();
  if (scripted && args.video.headless) {
    int code = args.demo > 0 ? RunDemo(engine, args.demo, std::cout)
                             : RunReplay(engine, args.deal, movesText, std::cout);
    // The game is paused and saved first, so the dump shows the piles as they are left at the end.
    quit();
    dump();
    // The last frame of the demo or replay, like any counted run's.
    const int shot = platform->WriteFinalScreenshot(engine, [&] { ui::RenderScene(engine, engine.render()); });
    // The demo's or replay's own failure comes first; the screenshot's result counts only when
    // that code is 0.
    return code ? code : shot;
  }
  if (scripted)
    if (int rc = StartScriptedInWindow(engine, args, movesText)) return rc;
  // Lives outside the block below because the failure callback writes it later, during
  // platform->Run, and the last line of main reads it.
  int scriptExit = 0;
  if (!args.scriptFile.empty()) {
    eng::GameObject* o = engine.CreateObject("(script)");
    // The script must outlive the scene it starts in, or a tap that opens another scene would end
    // it half way.
    engine.DontDestroyOnLoad(o);
    // With --frames 600 a script that is done after 100 frames leaves the game running for the
    // other 500. Without a count, or with the maximum set above, the script's end is the run's
    // end.
    const bool endsRun = args.video.frames <= 0 || args.video.frames == std::numeric_limits<int>::max();
    // endsRun is captured by value because it belongs to this block, which is left before the
    // callback can run. The references reach only locals of main, which last until the frame loop
    // is over.
    o->AddComponent<Script>()->Play(
        std::move(script), &std::cout, [&, endsRun] { if (endsRun) quit(); },
        [&](int code) {
          scriptExit = code;
          quit();
        });
  }

  // `quit` is handed over too, so the platform can end the game in the same way, with the save
  // first.
  int rc = platform->Run(engine, [&] { ui::RenderScene(engine, engine.render()); }, quit);
  // When the loop ended without a request to quit, the game still has to be paused and saved;
  // otherwise that has been done and is not repeated.
  if (!engine.QuitRequested()) quit();
  dump();
  // A script's failure code wins over the platform's result, so a check sees the failed line even
  // when the loop itself ended well.
  return scriptExit ? scriptExit : rc;
}
