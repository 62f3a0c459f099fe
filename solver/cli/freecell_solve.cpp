// freecell-solve: command-line front end of the solver.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "deals/SolvableDealTables.h"
#include "solver/Engine.h"
#include "solver/Solver.h"

namespace {

// Turns the command line into one of four jobs (a range of numbered deals, one numbered deal, the
// built-in tables, or deals read as text) and runs the solver on each table. Whatever the job,
// every table goes through SolveWithProof, which may run up to three searches before it settles on
// a result. The text jobs are first cut into single deals and named, then share one solving loop.
// Results gather in Totals, which yields both the closing summary and the exit code: 0 when each
// deal got a verdict, 1 when one gave up or was invalid, 2 for bad usage or an unreadable file.
const char* kHelp =
    "Usage: freecell-solve [options] [FILE...]\n"
    "Solves FreeCell tables under this game's rules and prints each solution, one move per\n"
    "line as \"src dst count\" in game pile indices (foundations 0-3, free cells 6-9,\n"
    "columns 10-17), then a summary line.\n"
    "\n"
    "Input (FILE or standard input): deals in the deal table text format (\"3-8 2-13 ...|...|\",\n"
    "one per line or a whole table separated by ','), or one board, one column per line\n"
    "(\"KS QH 10D TD\", optional \"Foundations: H-A ...\" and \"Freecells: 5H -\" lines).\n"
    "\n"
    "Options:\n"
    "  --ms N             classic numbered deal N (1..32000); says \"unsolvable\" when the\n"
    "                     search space is exhausted (with every move the game allows,\n"
    "                     taking cards back from the foundations included)\n"
    "  --ms-range A B     batch: deals A..B, prints totals only (solved, unsolvable, gave up,\n"
    "                     time, deals/s, average and longest solution length)\n"
    "  --builtin          solves every built-in deal of the game's tables\n"
    "  --freecells N      usable free cells, 0..4 (default 4)\n"
    "  --budget N         positions to expand before giving up (default 2000000)\n"
    "  --exhaustive       prove: search the whole space (reports unsolvable when exhausted)\n"
    "  --returns          exhaustive search over the game's complete move set: cards may\n"
    "                     also be taken back from the foundations, nothing goes home by\n"
    "                     itself (a bigger space; implies --exhaustive)\n"
    "  --no-prove         batch/--ms: do not fall back to the exhaustive search\n"
    "  --proof-budget N   positions the fallback proof may expand (default 20000000, under\n"
    "                     1 GB of memory); past it the deal counts as given up\n"
    "  --threads N        batch: worker threads (default 1)\n"
    "  --quiet            no move lines, summaries only\n"
    "  --print            print the table before solving\n"
    "  --help             this text\n";

// Settings shared by all jobs. They are filled in once while the arguments are read and only read
// afterwards, so the workers can use them together without a lock.
struct Opts {
  int freeCells = 4;
  uint64_t budget = 2000000;
  bool exhaustive = false;
  bool returns = false;
  bool prove = true;
  // The proof keeps every position it has seen, so its budget is what bounds its memory.
  uint64_t proofBudget = 20000000;
  bool quiet = false;
  bool print = false;
  int threads = 1;
  bool verbose = false;
};

// Seconds on a steady clock, which clock adjustments do not disturb. Its zero point is arbitrary,
// so only differences between two calls mean anything, and they measure elapsed time rather than
// processor time.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The high-water mark of the whole process: it covers all threads and earlier deals and does not
// fall when memory is released.
long PeakRssKb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

// Best-first first; when it does not solve, the exhaustive search gives the verdict.
solver::Result SolveWithProof(const solver::Table& t, const Opts& o) {
  solver::Options so;
  so.freeCells = o.freeCells;
  so.nodeBudget = o.budget;
  so.exhaustive = o.exhaustive;
  so.foundationReturns = o.returns;
  solver::Result r = solver::Solve(t, so);
  // Only a search that gave up needs the fallback. An Unsolvable from the default mode has already
  // been confirmed by Solve on the complete move set, and with --exhaustive the user has chosen
  // the search.
  if (r.status == solver::Status::GaveUp && !o.exhaustive && o.prove) {
    so.exhaustive = true;
    // The proof gets a budget of its own, not what the first try left over. With the defaults a
    // deal can cost about 2 million positions here, then 20 million, and 20 million more for the
    // confirmation below.
    so.nodeBudget = o.proofBudget;
    solver::Result e = solver::Solve(t, so);
    // Each retry adds the positions of the runs before it, so the count reported is the work of
    // the whole chain.
    e.nodes += r.nodes;
    r = e;
    // The search just finished never took cards back from the foundations, which the game allows,
    // so its failure alone is not final. The wider search replaces the result even when it gives
    // up, and the deal then counts as given up.
    if (r.status == solver::Status::Unsolvable) {  // confirm on the game's complete move set
      so.foundationReturns = true;
      solver::Result f = solver::Solve(t, so);
      f.nodes += r.nodes;
      r = f;
    }
  }
  return r;
}

const char* StatusWord(solver::Status s) {
  switch (s) {
    case solver::Status::Solved: return "solved";
    case solver::Status::Unsolvable: return "unsolvable";
    case solver::Status::GaveUp: return "gave up";
    case solver::Status::Invalid: return "invalid table";
  }
  return "?";
}

// Running counts for a batch. Each result raises deals and exactly one of the four status counts,
// while moves and longest come from solved deals alone.
struct Totals {
  int deals = 0, solved = 0, unsolvable = 0, gaveUp = 0, invalid = 0;
  uint64_t moves = 0, nodes = 0;
  size_t longest = 0;
  void Add(const solver::Result& r) {
    ++deals;
    nodes += r.nodes;
    switch (r.status) {
      case solver::Status::Solved:
        ++solved;
        moves += r.moves.size();
        longest = std::max(longest, r.moves.size());
        break;
      case solver::Status::Unsolvable: ++unsolvable; break;
      case solver::Status::GaveUp: ++gaveUp; break;
      case solver::Status::Invalid: ++invalid; break;
    }
  }
  std::string Line(double secs) const {
    char buf[512];
    // The temporary string behind the "invalid" part lives until the end of this whole call, so
    // its c_str() stays valid while it is formatted. Both divisions are guarded: no elapsed time
    // or no solved deal prints 0 instead of dividing by zero.
    std::snprintf(buf, sizeof buf,
                  "%d deals, %d solved, %d unsolvable, %d gave up%s, %.3f s, %.0f deals/s, "
                  "average solution length %.1f moves, longest %zu moves, %llu positions, peak memory %ld KB",
                  deals, solved, unsolvable, gaveUp, invalid ? (", " + std::to_string(invalid) + " invalid").c_str() : "",
                  secs, secs > 0 ? deals / secs : 0.0, solved ? double(moves) / solved : 0.0, longest,
                  static_cast<unsigned long long>(nodes), PeakRssKb());
    return buf;
  }
};

// Quiet mode drops the move lines only; the summary line is printed for any status.
void PrintSolution(const std::string& name, const solver::Result& r, double secs, const Opts& o) {
  if (!o.quiet && r.status == solver::Status::Solved)
    for (const auto& m : r.moves) std::printf("%d %d %d\n", m.src, m.dst, m.count);
  if (r.status == solver::Status::Solved)
    std::printf("%s: solved in %zu moves (%llu positions, %.3f s)\n", name.c_str(), r.moves.size(),
                static_cast<unsigned long long>(r.nodes), secs);
  else
    std::printf("%s: %s (%llu positions, %.3f s)\n", name.c_str(), StatusWord(r.status),
                static_cast<unsigned long long>(r.nodes), secs);
}

// Solves deals a to b, both included, on this thread or on several workers. Unsolvable deals are
// listed but do not make the exit code 1, since they have a verdict.
int RunRange(int a, int b, const Opts& o) {
  const double t0 = Now();
  Totals tot;
  std::vector<int> unsolved;
  if (o.threads <= 1) {
    for (int n = a; n <= b; ++n) {
      solver::Result r = SolveWithProof(solver::DealMs(n), o);
      tot.Add(r);
      if (o.verbose)
        std::printf("deal %d %s %llu %zu\n", n, StatusWord(r.status), static_cast<unsigned long long>(r.nodes),
                    r.moves.size());
      if (r.status != solver::Status::Solved) {
        // Flushed at once, so that a long run shows its failures as they happen even when the
        // output goes to a file or a pipe.
        std::printf("deal %d: %s\n", n, StatusWord(r.status));
        std::fflush(stdout);
      }
    }
  } else {
    // Workers draw the next deal number from here, so a slow deal holds up only its own worker.
    // Each worker stops at its first number past b: for deals 1 to 10 and four workers, 11 to 14
    // are drawn and dropped, and the counter ends at 15.
    std::atomic<int> next{a};
    // One slot for each worker. The vectors are sized before the threads start and not resized
    // after, so a worker can write its own slot without a lock.
    std::vector<Totals> part(o.threads);
    std::vector<std::vector<std::pair<int, solver::Status>>> bad(o.threads);
    std::vector<std::thread> th;
    // The index is captured by value because the loop goes on changing it. The rest is captured by
    // reference, which holds because the threads are joined before these locals go away.
    for (int i = 0; i < o.threads; ++i)
      th.emplace_back([&, i] {
        for (int n; (n = next.fetch_add(1)) <= b;) {
          solver::Result r = SolveWithProof(solver::DealMs(n), o);
          part[i].Add(r);
          if (r.status != solver::Status::Solved) bad[i].push_back({n, r.status});
          if (o.verbose) {
            // Being static, this is one mutex for all workers, not one for each.
            static std::mutex mu;
            std::lock_guard<std::mutex> lock(mu);
            std::printf("deal %d %s %llu %zu\n", n, StatusWord(r.status), static_cast<unsigned long long>(r.nodes),
                        r.moves.size());
          }
        }
      });
    // The slots may be read only after every worker has been joined.
    for (auto& t : th) t.join();
    for (int i = 0; i < o.threads; ++i) {
      const Totals& p = part[i];
      tot.deals += p.deals, tot.solved += p.solved, tot.unsolvable += p.unsolvable, tot.gaveUp += p.gaveUp,
          tot.invalid += p.invalid, tot.moves += p.moves, tot.nodes += p.nodes;
      tot.longest = std::max(tot.longest, p.longest);
      // Failures come out grouped by worker, so the deal numbers rise within a group but not over
      // the whole list.
      for (auto [n, s] : bad[i]) std::printf("deal %d: %s\n", n, StatusWord(s));
    }
  }
  std::printf("total: %s\n", tot.Line(Now() - t0).c_str());
  return tot.gaveUp || tot.invalid ? 1 : 0;
}

// Splits input text into single deal texts (table format) or returns it whole (board format).
std::vector<std::string> SplitDeals(const std::string& text) {
  std::vector<std::string> out;
  // The bar occurs only in the table format. Without one the text is taken as a single board,
  // since its line breaks separate columns, not deals.
  if (text.find('|') == std::string::npos) {
    out.push_back(text);
    return out;
  }
  std::string cur;
  int bars = 0;
  // Ends the current deal and resets the bar count. Blank pieces, such as the one after a trailing
  // comma, are dropped and so use up no deal number.
  auto flush = [&] {
    bool blank = cur.find_first_not_of(" \t\r\n") == std::string::npos;
    if (!blank) out.push_back(cur);
    cur.clear();
    bars = 0;
  };
  for (char ch : text) {
    if (ch == ',') {
      flush();
      continue;
    }
    // A line break ends a deal only once its eight groups are complete. After three bars, say, it
    // is kept as part of the text and the deal goes on in the next line.
    if (ch == '\n' && bars >= 8) {
      flush();
      continue;
    }
    cur += ch;
    if (ch == '|') ++bars;
  }
  // The last deal needs no separator after it.
  flush();
  return out;
}

int SolveTexts(const std::vector<std::pair<std::string, std::string>>& named, const Opts& o) {
  const double t0 = Now();
  Totals tot;
  for (const auto& [name, text] : named) {
    std::optional<solver::Table> t =
        text.find('|') != std::string::npos ? solver::ParseDealText(text) : solver::ParseBoardText(text);
    if (!t) {
      std::printf("%s: cannot parse the deal\n", name.c_str());
      // An unreadable deal is counted as invalid and the rest are still solved, but the exit code
      // becomes 1.
      solver::Result bad;
      bad.status = solver::Status::Invalid;
      tot.Add(bad);
      continue;
    }
    if (o.print) std::printf("%s", solver::ToBoardText(*t).c_str());
    // The clock starts after parsing and printing, so the time shown for a deal is that of solving
    // alone.
    const double t1 = Now();
    solver::Result r = SolveWithProof(*t, o);
    PrintSolution(name, r, Now() - t1, o);
    tot.Add(r);
  }
  if (named.size() > 1) std::printf("total: %s\n", tot.Line(Now() - t0).c_str());
  return tot.gaveUp || tot.invalid ? 1 : 0;
}

// What the command line asks for: the options, and which deals to solve.
struct Request {
  Opts o;
  std::vector<std::string> files;
  // These defaults mean "not asked for": deal 0 does not exist, and an end of -1 lies below the
  // start.
  int ms = 0, rangeA = 0, rangeB = -1;
  bool builtin = false;
};

// Reads the command line into r; returns the exit code when the program should stop at once
// (after --help or a bad option), -1 otherwise.
int ParseArgs(int argc, char** argv, Request& r) {
  Opts& o = r.o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Must run before the values are read with ++i, as it is what keeps i inside argv. For
    // "--ms-range 5", i is 1, k is 2 and argc is 3, so 1 + 2 >= 3 ends the program with code 2.
    auto need = [&](int k) {
      if (i + k >= argc) {
        std::fprintf(stderr, "freecell-solve: %s needs %d argument(s)\n", a.c_str(), k);
        std::exit(2);
      }
    };
    if (a == "--help" || a == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (a == "--freecells") {
      need(1);
      o.freeCells = std::atoi(argv[++i]);
      if (o.freeCells < 0 || o.freeCells > 4) {
        std::fprintf(stderr, "freecell-solve: --freecells must be 0..4\n");
        return 2;
      }
    } else if (a == "--budget") {
      need(1);
      o.budget = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--exhaustive") {
      o.exhaustive = true;
    } else if (a == "--returns") {
      o.returns = true;
      o.exhaustive = true;
    } else if (a == "--no-prove") {
      o.prove = false;
    } else if (a == "--proof-budget") {
      need(1);
      o.proofBudget = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--quiet" || a == "-q") {
      o.quiet = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--print") {
      o.print = true;
    } else if (a == "--threads") {
      need(1);
      // Text that is not a number reads as 0, so it gives one worker, as zero and negative numbers
      // do.
      o.threads = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--ms") {
      need(1);
      r.ms = std::atoi(argv[++i]);
      // Also catches text that is not a number, which atoi reads as 0.
      if (r.ms < 1 || r.ms > 32000) {
        std::fprintf(stderr, "freecell-solve: --ms takes 1..32000\n");
        return 2;
      }
    } else if (a == "--ms-range") {
      need(2);
      r.rangeA = std::atoi(argv[++i]);
      r.rangeB = std::atoi(argv[++i]);
      if (r.rangeA < 1 || r.rangeB > 32000 || r.rangeA > r.rangeB) {
        std::fprintf(stderr, "freecell-solve: --ms-range takes A B with 1 <= A <= B <= 32000\n");
        return 2;
      }
    } else if (a == "--builtin") {
      r.builtin = true;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      std::fprintf(stderr, "freecell-solve: unknown option %s (see --help)\n", a.c_str());
      return 2;
    } else {
      // A lone "-" arrives here too and later stands for standard input.
      r.files.push_back(a);
    }
  }
  return -1;
}

int SolveClassicDeal(int ms, const Opts& o) {
  const double t0 = Now();
  solver::Result r = SolveWithProof(solver::DealMs(ms), o);
  PrintSolution("deal " + std::to_string(ms), r, Now() - t0, o);
  return r.status == solver::Status::Solved || r.status == solver::Status::Unsolvable ? 0 : 1;
}

int SolveBuiltinDeals(const Opts& o) {
  std::vector<std::pair<std::string, std::string>> named;
  const std::pair<const char*, std::string_view> tables[] = {
      {"easy", kEasyDeals}, {"medium", kMediumDeals}, {"hard", kHardDeals}};
  // Numbering starts again in each table, giving names such as "easy 1" and "medium 1".
  for (const auto& [level, text] : tables) {
    int k = 0;
    for (const std::string& d : SplitDeals(std::string(text)))
      named.push_back({std::string(level) + " " + std::to_string(++k), d});
  }
  return SolveTexts(named, o);
}

// The deals of the files given ("-" or none: standard input).
int SolveFiles(std::vector<std::string> files, const Opts& o) {
  std::vector<std::pair<std::string, std::string>> named;
  if (files.empty()) files.push_back("-");
  for (const std::string& f : files) {
    std::stringstream ss;
    if (f == "-") {
      ss << std::cin.rdbuf();
    } else {
      std::ifstream in(f);
      if (!in) {
        // All files are read before solving starts, so one that cannot be opened stops the run
        // before any result is printed.
        std::fprintf(stderr, "freecell-solve: cannot read %s\n", f.c_str());
        return 2;
      }
      ss << in.rdbuf();
    }
    int k = 0;
    for (const std::string& d : SplitDeals(ss.str()))
      named.push_back({(f == "-" ? std::string("deal") : f) + " " + std::to_string(++k), d});
  }
  return SolveTexts(named, o);
}

}  // namespace

int main(int argc, char** argv) {
  Request r;
  if (const int code = ParseArgs(argc, argv, r); code >= 0) return code;
  // Only one job runs. A range wins over a single deal, that over the built-in tables, and these
  // over files; the jobs passed over are ignored silently.
  if (r.rangeB >= r.rangeA && r.rangeB > 0) return RunRange(r.rangeA, r.rangeB, r.o);
  if (r.ms) return SolveClassicDeal(r.ms, r.o);
  if (r.builtin) return SolveBuiltinDeals(r.o);
  return SolveFiles(r.files, r.o);
}
