/*
 * Turns a command line into work on level files. RunCommand picks the command from the first word,
 * Split sorts the other words, and the command's function writes its result to out and returns the
 * exit status. Misuse is thrown as UsageError from any depth and caught in RunCommand, while a bad
 * file gives a message and kExitFailed. Commands on a single file go through Load to a RuleBoard.
 * The check and stats commands first read all their files, then search them in parallel, and print
 * in the order of the input once the threads have ended.
 */
#include "tools/levels/Commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <atomic>
#include <filesystem>
#include <functional>
#include <limits>
#include <thread>
#include <map>
#include <ostream>

#include "engine/core/Json.h"
#include "puzzle/rules/TextParts.h"
#include "tools/levels/Generator.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelFile.h"
#include "tools/levels/SearchPlan.h"
#include "tools/levels/Stats.h"
#include "tools/levels/Symmetry.h"

namespace levels {

namespace {

using eng::Json;
using eng::JsonValue;
namespace fs = std::filesystem;

// Cells in which two levels may differ and still be warned about as near copies.
constexpr int kNearCells = 2;

// A command's words split into positional words and "--name value" options;
// flags are options without a value.
struct Words {
    std::vector<std::string> positional;
    // A repeated option keeps its last value. A flag is stored with an empty value, so test for it
    // with count, not by its text.
    std::map<std::string, std::string> options;
};

// Not derived from std::exception; the handler in RunCommand catches this type by name and lets
// other exceptions through.
struct UsageError {
    std::string message;
};

// Starts at 1 because args[0] is the command. For "solve 3.txt --state-limit 500" it gives
// positional {3.txt} and options {state-limit: 500}. A word counts as an option when it begins
// with two dashes, so "-5" is positional.
Words Split(const std::vector<std::string>& args, const std::vector<std::string>& valued,
            const std::vector<std::string>& flags) {
    Words words;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            words.positional.push_back(a);
            continue;
        }
        std::string name = a.substr(2);
        if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
            words.options[name] = "";
        } else if (std::find(valued.begin(), valued.end(), name) != valued.end()) {
            if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
            // Takes the next word whatever it looks like, even one that begins with "--", and
            // steps past it so that it is not read again as a word of its own.
            words.options[name] = args[++i];
        } else {
            throw UsageError{"unknown option " + a};
        }
    }
    return words;
}

// An absent option gives the fallback as it is, without a check against min and max. A given one
// must be digits alone after trimming: a sign, a decimal point or an empty value is refused.
long long Number(const Words& w, const std::string& name, long long fallback, long long min,
                 long long max = 999'999'999'999'999'999) {
    auto it = w.options.find(name);
    if (it == w.options.end()) return fallback;
    std::string_view text = puzzle_text::Trim(it->second);
    long long value = 0;
    bool digits = !text.empty();
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    // Any 18 digits fit in a long long, so std::stoll cannot overflow here. Longer text is left
    // unconverted and refused below, leading zeros included.
    if (digits && text.size() <= 18) value = std::stoll(std::string(text));
    if (!digits || text.size() > 18 || value < min || value > max)
        throw UsageError{"--" + name + " needs a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max)};
    return value;
}

// An option held in an int: never more than an int can hold.
int IntNumber(const Words& w, const std::string& name, int fallback, int min) {
    return static_cast<int>(Number(w, name, fallback, min, std::numeric_limits<int>::max()));
}

void Expect(const Words& w, std::size_t count, const char* what) {
    if (w.positional.size() != count) throw UsageError{std::string("expected ") + what};
}

// Runs work(0) ... work(count - 1) on `threads` threads; each index once.
void ForEachInParallel(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work) {
    // Never more threads than items, and at least one: with a count of 0 the caller's own pass
    // finds nothing to do and returns.
    threads = std::max<std::size_t>(1, std::min(count, threads));
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        // The atomic increment hands out each index once, whichever thread asks, so a slow item
        // does not hold up the others. Each thread leaves on its first index at or past count.
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 4 threads means 3 in the pool. An
    // exception that leaves work on a pool thread ends the program, so work must deal with its own
    // failures.
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    // The threads use next, count and work by reference, so they must end before this function
    // returns. After the joins the caller can read the results without a lock.
    for (std::thread& t : pool) t.join();
}

// Reads a level file and loads it on the rule code; writes the error.
std::unique_ptr<RuleBoard> Load(const std::string& path, std::ostream& err, std::string* text = nullptr) {
    std::string error;
    auto content = ReadText(path, &error);
    if (!content) {
        err << error << "\n";
        return nullptr;
    }
    auto board = LoadBoard(*content, &error);
    if (!board) err << path << ": " << error << "\n";
    // Passes on the raw text so that solve --write can put the solution into the file's own
    // wording. It is set even when the board failed to load, so callers must test the board.
    if (text) *text = *content;
    return board;
}

// Applies moves one by one after checking each; writes the first illegal
// one. With `winning` given the moves are played as the game plays them: it
// stops at the first win, so a move after it is an error, and *winning is
// set to the number, from 1, of the move that won.
bool Play(RuleBoard& board, const std::string& movesText, std::ostream& err, std::size_t* winning = nullptr) {
    std::string error;
    // The whole list is parsed before any move is made, so a malformed list leaves the board
    // untouched. An illegal move further on does not: the moves before it stay applied, and the
    // callers give up on the board.
    auto moves = ParseMoveList(movesText, &error);
    if (!moves) {
        err << error << "\n";
        return false;
    }
    for (std::size_t i = 0; i < moves->size(); ++i) {
        // Tested at the start of the next move, so a win on the last move is no error. If move 3
        // of 4 wins, *winning is 3 and the pass with i = 3 reports move 4. The caller must set
        // *winning to 0 beforehand.
        if (winning && *winning > 0) {
            err << "move " << i + 1 << " (" << MoveText((*moves)[i]) << ") comes after the win: move " << i
                << " (" << MoveText((*moves)[i - 1]) << ") won the level\n";
            return false;
        }
        // An empty reason means the move is legal. It has to be asked before Apply, while the
        // board is still in the position the move starts from.
        std::string why = board.WhyIllegal((*moves)[i]);
        if (!why.empty()) {
            err << "move " << i + 1 << " (" << MoveText((*moves)[i]) << ") is illegal: " << why << "\n";
            return false;
        }
        board.Apply((*moves)[i]);
        if (winning && board.Won()) *winning = i + 1;
    }
    return true;
}

Json MoveArray(const std::vector<Move>& moves) {
    Json list = JsonValue::Array();
    for (const Move& m : moves) list->Push(JsonValue::String(MoveText(m)));
    return list;
}

// Each cell becomes a pair [floor, occupant] in the grid's own index order, so a reader needs cols
// to find a cell's place. Kinds and the limit type are written as their plain enum numbers. The
// play command adds its own keys to the object returned here.
Json BoardJson(const RuleBoard& board) {
    const rules::Level& map = board.Map();
    Grid g = board.Cells();
    Json cells = JsonValue::Array();
    for (std::size_t i = 0; i < g.floor.size(); ++i) {
        Json cell = JsonValue::Array();
        cell->Push(JsonValue::Int(g.floor[i]));
        cell->Push(JsonValue::Int(g.occupant[i]));
        cells->Push(cell);
    }
    Json steps = JsonValue::Array();
    for (const std::string& step : map.TipStepList) steps->Push(JsonValue::String(step));
    Json stars = JsonValue::Array();
    for (int s : {map.star1, map.star2, map.star3}) stars->Push(JsonValue::Int(s));
    Json o = JsonValue::Object();
    o->Set("cols", JsonValue::Int(map.maxCols));
    o->Set("rows", JsonValue::Int(map.maxRows));
    o->Set("cells", cells);
    o->Set("steps", steps);
    o->Set("limitType", JsonValue::Int(static_cast<int>(map.limitType)));
    o->Set("limit", JsonValue::Int(map.limit));
    o->Set("stars", stars);
    return o;
}

int Show(const Words& w, std::ostream& out, std::ostream& err) {
    Expect(w, 1, "show FILE");
    auto board = Load(w.positional[0], err);
    if (!board) return kExitFailed;
    out << BoardJson(*board)->Dump() << "\n";
    return kExitOk;
}

// The --after moves are played without a winning counter, so unlike in the play command they may
// go on past a win.
int Moves(const Words& w, std::ostream& out, std::ostream& err) {
    Expect(w, 1, "moves FILE [--after MOVES]");
    auto board = Load(w.positional[0], err);
    if (!board) return kExitFailed;
    auto after = w.options.find("after");
    if (after != w.options.end() && !Play(*board, after->second, err)) return kExitFailed;
    out << MoveArray(board->LegalMoves())->Dump() << "\n";
    return kExitOk;
}

int PlayCommand(const Words& w, std::ostream& out, std::ostream& err) {
    Expect(w, 2, "play FILE MOVES");
    auto board = Load(w.positional[0], err);
    if (!board) return kExitFailed;
    std::size_t winning = 0;
    if (!Play(*board, w.positional[1], err, &winning)) return kExitFailed;
    Json o = BoardJson(*board);
    o->Set("won", JsonValue::Bool(board->Won()));
    // Play does not hand back its parsed list, so the text is parsed again; it cannot fail here,
    // having just passed. The count is from 1, hence the index winning - 1. Without a winning move
    // the key is left out.
    if (winning > 0) {
        auto moves = ParseMoveList(w.positional[1], nullptr);
        o->Set("wonBy", JsonValue::String(MoveText((*moves)[winning - 1])));
    }
    o->Set("home", JsonValue::Int(board->InHome()));
    out << o->Dump() << "\n";
    return kExitOk;
}

// The shortest solution; writes why there is none.
std::optional<SolveResult> SolveBoard(const RuleBoard& board, std::size_t limit, std::ostream& err) {
    std::string error;
    auto packed = PackBoard(board, &error);
    if (!packed) {
        err << error << "\n";
        return std::nullopt;
    }
    // A result that gets past the two tests below holds a solution. Reaching the limit is reported
    // apart from "unsolvable" because a search cut short proves nothing about the level.
    SolveResult solved = Solve(*packed, limit);
    if (solved.status == SolveResult::Status::Unsolvable) {
        err << "unsolvable\n";
        return std::nullopt;
    }
    if (solved.status == SolveResult::Status::LimitReached) {
        err << "search limit of " << limit << " positions reached\n";
        return std::nullopt;
    }
    return solved;
}

int SolveCommand(const Words& w, std::ostream& out, std::ostream& err) {
    Expect(w, 1, "solve FILE [--write]");
    // Read before the file is opened, so a bad number is a usage error even when the file is
    // missing too.
    std::size_t limit = static_cast<std::size_t>(Number(w, "state-limit", kDefaultStateLimit, 1));
    std::string text;
    auto board = Load(w.positional[0], err, &text);
    if (!board) return kExitFailed;
    auto solved = SolveBoard(*board, limit, err);
    if (!solved) return kExitFailed;
    // Rewrites the input file itself, and does so before anything is printed: if the write fails,
    // the command ends with the error and no JSON.
    if (w.options.count("write")) {
        std::string error;
        if (!WriteText(w.positional[0], WithSolution(text, solved->moves), &error)) {
            err << error << "\n";
            return kExitFailed;
        }
    }
    Json steps = JsonValue::Array();
    for (std::size_t i = 0; i < solved->moves.size(); ++i) {
        std::string line = StepLine(static_cast<int>(i + 1), solved->moves[i]);
        // Cuts off the last two characters of StepLine's text, the end of the line as it stands in
        // a level file, so StepLine must never return fewer than two.
        steps->Push(JsonValue::String(line.substr(0, line.size() - 2)));
    }
    Json o = JsonValue::Object();
    o->Set("moves", JsonValue::Int(static_cast<std::int64_t>(solved->moves.size())));
    o->Set("states", JsonValue::Int(static_cast<std::int64_t>(solved->states)));
    o->Set("solution", MoveArray(solved->moves));
    o->Set("steps", steps);
    out << o->Dump() << "\n";
    return kExitOk;
}

// The level files named: each file itself, each folder's N.txt in number
// order. A folder without level files is an entry with that fault.
struct NamedFile {
    std::string name;
    fs::path path;
    std::string fault;
};
// The order of the arguments is kept and nothing is merged. A folder named together with one of
// its own files lists that file twice, and check then finds the second to be the same board as the
// first.
std::vector<NamedFile> LevelFilesOf(const std::vector<std::string>& paths) {
    std::vector<NamedFile> named;
    for (const std::string& path : paths) {
        std::error_code ec;
        // With the error code given, a path that does not exist is simply not a folder. It is
        // listed as a file, and the later read reports what is wrong with it.
        if (!fs::is_directory(path, ec)) {
            named.push_back({fs::path(path).filename().string(), path, {}});
            continue;
        }
        auto files = LevelFilesIn(path);
        if (files.empty()) named.push_back({path, path, "no level files"});
        for (const fs::path& file : files) named.push_back({file.filename().string(), file, {}});
    }
    return named;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Takes the measures as they are, with the capped and complete flags beside the counts they
// qualify, where the table puts a "+" instead.
Json StatsJson(const std::string& name, const LevelStats& s) {
    Json o = JsonValue::Object();
    o->Set("file", JsonValue::String(name));
    o->Set("cols", JsonValue::Int(s.cols));
    o->Set("rows", JsonValue::Int(s.rows));
    o->Set("people", JsonValue::Int(s.people));
    o->Set("blocks", JsonValue::Int(s.blocks));
    o->Set("complete", JsonValue::Bool(s.complete));
    o->Set("moves", JsonValue::Int(s.shortest));
    o->Set("positions", JsonValue::Int(static_cast<std::int64_t>(s.reachable)));
    o->Set("solutions", JsonValue::Number(s.solutions));
    o->Set("moveSets", JsonValue::Int(static_cast<std::int64_t>(s.moveSets)));
    o->Set("moveSetsCapped", JsonValue::Bool(s.moveSetsCapped));
    // Rounds to two decimals: 2.3456 becomes 234.56, then 235, then 2.35.
    o->Set("branching", JsonValue::Number(std::round(s.branching * 100) / 100));
    o->Set("firstMoves", JsonValue::Int(s.firstMoves));
    o->Set("goodFirstMoves", JsonValue::Int(s.goodFirstMoves));
    o->Set("decoys", JsonValue::Int(static_cast<std::int64_t>(s.decoys)));
    o->Set("leavesHome", JsonValue::Bool(s.leavesHome));
    o->Set("blockFirst", JsonValue::Bool(s.blockFirst));
    o->Set("randomMedian", JsonValue::Int(static_cast<std::int64_t>(s.randomMedian)));
    o->Set("randomCapped", JsonValue::Bool(s.randomCapped));
    o->Set("score", JsonValue::Number(s.score));
    return o;
}

// One table row; the header names the columns.
std::string StatsHeader() {
    return "| Level | Size | People | Blocks | Moves | Positions | Solutions | Move sets | Branching | First moves | "
           "Decoys | Leave home | Block first | Random | Score |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
}
// The cells must stay in the order of StatsHeader's 15 columns. A "+" after a number means that
// counting stopped there, so the true value may be higher. First moves are shown as good ones over
// all: 2/5 is two good ones among five.
std::string StatsRow(const std::string& name, const LevelStats& s) {
    auto yes = [](bool b) { return b ? "yes" : ""; };
    std::string solutions = s.solutions < 1e15 ? Fixed(s.solutions, 0) : Fixed(s.solutions, -1);
    std::string row = "| " + name + " | " + std::to_string(s.cols) + "x" + std::to_string(s.rows) + " | " +
                      std::to_string(s.people) + " | " + std::to_string(s.blocks) + " | " +
                      std::to_string(s.shortest) + " | " + std::to_string(s.reachable) + (s.complete ? "" : "+") +
                      " | " + solutions + " | " + std::to_string(s.moveSets) + (s.moveSetsCapped ? "+" : "") +
                      " | " + Fixed(s.branching, 1) + " | " + std::to_string(s.goodFirstMoves) + "/" +
                      std::to_string(s.firstMoves) + " | " + std::to_string(s.decoys) + " | " + yes(s.leavesHome) +
                      " | " + yes(s.blockFirst) + " | " + std::to_string(s.randomMedian) +
                      (s.randomCapped ? "+" : "") + " | " + Fixed(s.score, 1) + " |\n";
    return row;
}

// The error stream is not used: a file that cannot be read gets a FAIL line on out like any other
// failure, so the report has one verdict for every entry.
int Check(const Words& w, std::ostream& out, std::ostream&) {
    if (w.positional.empty()) throw UsageError{"expected check PATH..."};
    std::size_t limit = static_cast<std::size_t>(Number(w, "state-limit", kDefaultStateLimit, 1));
    // One entry per file (or per folder without level files), in order.
    struct Entry {
        std::string name;
        PreparedCheck prepared;
        CheckResult result;
    };
    std::vector<Entry> entries;
    for (const NamedFile& f : LevelFilesOf(w.positional)) {
        std::string error = f.fault;
        auto text = error.empty() ? ReadText(f.path, &error) : std::nullopt;
        // When there is no text, the error goes on in the prepared entry, with no board. The entry
        // keeps its place, so results still line up with the files.
        entries.push_back({f.name, text ? PrepareCheck(*text) : PreparedCheck{error, {}, {}, 0, {}}, {}});
    }
    // The searches running at once share the memory: their number and
    // their limit keep the whole check within half of it.
    SearchPlan plan = PlanSearchesHere(entries.size(), limit);
    // Each call writes the result of its own entry alone, and the vector does not change size
    // meanwhile, so no lock is needed. The limit used is the plan's, not the one asked for.
    ForEachInParallel(entries.size(), plan.threads, [&entries, &plan](std::size_t i) {
        entries[i].result = FinishCheck(entries[i].prepared, plan.stateLimit);
    });
    // No level may be another one turned or mirrored; one that differs from
    // another in a cell or two is worth a look.
    std::vector<std::optional<Grid>> grids;
    // Kept in step with entries by index: an entry without a board gets an empty place rather than
    // being skipped.
    for (const Entry& e : entries)
        grids.push_back(e.prepared.board ? std::optional<Grid>(e.prepared.board->ToGrid(e.prepared.board->Start()))
                                         : std::nullopt);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Looks at earlier entries alone, so each pair is compared once and the later file takes
        // the blame: if files 1 and 3 are the same board, 3 fails and 1 stays OK. An entry without
        // a grid skips the loop at once.
        for (std::size_t j = 0; j < i && grids[i]; ++j) {
            if (!grids[j]) continue;
            int d = BoardDistance(*grids[i], *grids[j]);
            CheckResult& r = entries[i].result;
            // A level that has already failed keeps its first reason. The test d > 0 in the other
            // branch stops such a level from being warned about as differing in 0 cells.
            if (d == 0 && r.ok) {
                r.ok = false;
                r.reason = "the same board as " + entries[j].name + ", turned or mirrored";
            } else if (d > 0 && d <= kNearCells) {
                r.warnings.push_back("differs from " + entries[j].name + " in only " + std::to_string(d) +
                                     (d == 1 ? " cell" : " cells") + ", turned or mirrored");
            }
        }
    }
    bool allOk = true;
    for (const Entry& e : entries) {
        // Warnings are printed before the verdict, for failed levels too, and do not change the
        // exit status.
        for (const std::string& warning : e.result.warnings) out << "WARN " << e.name << ": " << warning << "\n";
        if (e.result.ok)
            out << "OK " << e.name << " moves=" << e.result.moves << " states=" << e.result.states << "\n";
        else
            out << "FAIL " << e.name << ": " << e.result.reason << "\n";
        allOk = allOk && e.result.ok;
    }
    return allOk ? kExitOk : kExitFailed;
}

int StatsCommand(const Words& w, std::ostream& out, std::ostream& err) {
    if (w.positional.empty()) throw UsageError{"expected stats PATH..."};
    std::size_t limit = static_cast<std::size_t>(Number(w, "state-limit", kDefaultStateLimit, 1));
    // After loading, an entry has either a board to measure or a fault to report; a faulty one
    // keeps its default stats, which are never printed.
    struct Entry {
        NamedFile file;
        std::optional<PackedBoard> board;
        LevelStats stats;
    };
    std::vector<Entry> entries;
    for (NamedFile& f : LevelFilesOf(w.positional)) {
        Entry e{f, {}, {}};
        if (e.file.fault.empty()) {
            std::string error;
            auto text = ReadText(f.path, &error);
            auto board = text ? LoadBoard(*text, &error) : nullptr;
            if (board) e.board = PackBoard(*board, &error);
            // Reading, loading and packing share one error text, so the fault is that of whichever
            // step failed first.
            if (!e.board) e.file.fault = error;
        }
        entries.push_back(std::move(e));
    }
    SearchPlan plan = PlanSearchesHere(entries.size(), limit);
    ForEachInParallel(entries.size(), plan.threads, [&entries, &plan](std::size_t i) {
        if (entries[i].board) entries[i].stats = Measure(*entries[i].board, MeasureOptions{.stateLimit = plan.stateLimit});
    });
    bool json = w.options.count("json") > 0;
    bool allOk = true;
    Json list = JsonValue::Array();
    std::string table = StatsHeader();
    for (const Entry& e : entries) {
        if (!e.file.fault.empty()) {
            err << e.file.name << ": " << e.file.fault << "\n";
            allOk = false;
            continue;
        }
        // An unfinished level still gets its row, with "+" after the number of positions, but the
        // command returns kExitFailed. A file with a fault has no row at all.
        if (!e.stats.complete) {
            err << e.file.name << ": more than " << plan.stateLimit << " positions; measures left out\n";
            allOk = false;
        }
        list->Push(StatsJson(e.file.name, e.stats));
        table += StatsRow(e.file.name, e.stats);
    }
    out << (json ? list->Dump() + "\n" : table);
    return allOk ? kExitOk : kExitFailed;
}

// Starts from the defaults in GenerateOptions and replaces what the command line names. Everything
// that can be refused as bad usage is read before Generate runs, so a typing error does not cost a
// long search.
int GenerateCommand(const Words& w, std::ostream& out, std::ostream& err) {
    if (!w.positional.empty()) throw UsageError{"generate takes options only"};
    GenerateOptions o;
    o.seed = static_cast<std::uint64_t>(Number(w, "seed", 1, 0));
    o.cols = IntNumber(w, "cols", o.cols, 2);
    o.rows = IntNumber(w, "rows", o.rows, 2);
    o.people = IntNumber(w, "people", o.people, 1);
    o.across = IntNumber(w, "across", o.across, 0);
    o.upright = IntNumber(w, "upright", o.upright, 0);
    o.obstacles = IntNumber(w, "obstacles", o.obstacles, 0);
    o.holes = IntNumber(w, "holes", o.holes, 0);
    o.extraHomes = IntNumber(w, "extra-homes", o.extraHomes, 0);
    o.minMoves = IntNumber(w, "min-moves", o.minMoves, 1);
    // The default maximum is raised to the minimum, so a large --min-moves works without
    // --max-moves. A --max-moves that is given is taken as it stands.
    o.maxMoves = IntNumber(w, "max-moves", std::max(o.maxMoves, o.minMoves), 1);
    o.count = IntNumber(w, "count", o.count, 1);
    o.attempts = IntNumber(w, "attempts", o.attempts, 1);
    o.pool = IntNumber(w, "pool", o.pool, 1);
    o.stateLimit = static_cast<std::size_t>(Number(w, "state-limit", static_cast<long long>(o.stateLimit), 1));
    o.blocksMustMove = !w.options.count("any-moves");
    if (auto idea = w.options.find("idea"); idea != w.options.end()) {
        auto named = IdeaNamed(idea->second);
        if (!named) throw UsageError{"--idea is one of any, leave-home, block-first"};
        o.idea = *named;
    }
    o.maxReorderings = static_cast<double>(Number(w, "max-reorderings", 8, 1));
    o.nearCells = IntNumber(w, "near-cells", o.nearCells, 0);
    if (auto against = w.options.find("against"); against != w.options.end()) {
        // Loads the boards that new levels are to be kept apart from. One unusable file, or a
        // folder without level files, stops the command instead of being passed over, since the
        // search would then run without that board.
        for (const NamedFile& f : LevelFilesOf({against->second})) {
            std::string error;
            auto text = f.fault.empty() ? ReadText(f.path, &error) : std::nullopt;
            auto board = text ? LoadBoard(*text, &error) : nullptr;
            if (!board) {
                err << f.name << ": " << (f.fault.empty() ? error : f.fault) << "\n";
                return kExitFailed;
            }
            o.avoid.push_back(board->Cells());
        }
    }
    // Number checks one option at a time; this looks at the finished set, and what it finds is
    // reported as bad usage.
    if (std::string fault = OptionsFault(o); !fault.empty()) throw UsageError{fault};
    auto outDir = w.options.find("out");
    long long first = Number(w, "first", 1, 1);

    std::vector<Candidate> found = Generate(o);
    if (found.empty()) {
        err << "no level found in " << o.attempts << " attempts\n";
        return kExitFailed;
    }
    Json list = JsonValue::Array();
    for (std::size_t i = 0; i < found.size(); ++i) {
        Json item = JsonValue::Object();
        item->Set("moves", JsonValue::Int(static_cast<std::int64_t>(found[i].solution.size())));
        item->Set("states", JsonValue::Int(static_cast<std::int64_t>(found[i].states)));
        item->Set("score", JsonValue::Number(found[i].stats.score));
        if (outDir != w.options.end()) {
            // Files are numbered on from --first: three levels with --first 12 become 12.txt,
            // 13.txt and 14.txt. If a write fails, the files before it stay on disk and no JSON is
            // printed.
            fs::path file = fs::path(outDir->second) / (std::to_string(first + static_cast<long long>(i)) + ".txt");
            std::string error;
            std::error_code ec;
            // The error code is not looked at, as a folder that could not be made shows up as a
            // failed write just below.
            fs::create_directories(outDir->second, ec);
            if (!WriteText(file, found[i].text, &error)) {
                err << error << "\n";
                return kExitFailed;
            }
            item->Set("file", JsonValue::String(file.string()));
        } else {
            item->Set("text", JsonValue::String(found[i].text));
        }
        list->Push(item);
    }
    out << list->Dump() << "\n";
    return kExitOk;
}

}  // namespace

// Printed on out for help and on err after a usage error. The options named here are kept by hand,
// so a change to the lists in RunCommand needs one here too.
std::string Usage() {
    return "usage: vandrel-levels COMMAND ...\n"
           "  show FILE                      the level as JSON\n"
           "  moves FILE [--after MOVES]     legal moves (MOVES: \"c,r,tc,tr;...\")\n"
           "  play FILE MOVES                the board after the moves, with \"won\" and \"home\"\n"
           "  solve FILE [--write] [--state-limit N]\n"
           "                                 the shortest solution; --write stores it in the file\n"
           "  check PATH... [--state-limit N] checks level files or folders of N.txt files\n"
           "  stats PATH... [--json] [--state-limit N]\n"
           "                                 difficulty measures and score of each level\n"
           "  generate [--seed S] [--cols C] [--rows R] [--people P] [--across A] [--upright U]\n"
           "           [--obstacles O] [--holes H] [--extra-homes E] [--min-moves N] [--max-moves M]\n"
           "           [--count K] [--pool N] [--attempts T] [--state-limit N] [--any-moves] [--out DIR] [--first N]\n"
           "           [--idea any|leave-home|block-first] [--max-reorderings R] [--against DIR] [--near-cells N]\n"
           "                                 candidate levels, each with its shortest solution\n";
}

// Each branch gives Split the valued options and the flags that its command knows, so an option of
// another command is refused before the command starts. A new option must be added to these lists
// as well as read in the command's function, under the same name.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        if (args.empty()) throw UsageError{"no command"};
        const std::string& command = args[0];
        if (command == "show") return Show(Split(args, {}, {}), out, err);
        if (command == "moves") return Moves(Split(args, {"after"}, {}), out, err);
        if (command == "play") return PlayCommand(Split(args, {}, {}), out, err);
        if (command == "solve") return SolveCommand(Split(args, {"state-limit"}, {"write"}), out, err);
        if (command == "stats") return StatsCommand(Split(args, {"state-limit"}, {"json"}), out, err);
        if (command == "check") return Check(Split(args, {"state-limit"}, {}), out, err);
        if (command == "generate")
            return GenerateCommand(Split(args,
                                         {"seed", "cols", "rows", "people", "across", "upright", "obstacles",
                                          "holes", "extra-homes", "min-moves", "max-moves", "count", "pool", "attempts",
                                          "state-limit", "out", "first", "idea", "max-reorderings", "near-cells",
                                          "against"},
                                         {"any-moves"}),
                                   out, err);
        if (command == "help" || command == "--help") {
            out << Usage();
            return kExitOk;
        }
        throw UsageError{"unknown command " + command};
    } catch (const UsageError& e) {
        err << "vandrel-levels: " << e.message << "\n" << Usage();
        return kExitUsage;
    }
}

}  // namespace levels
