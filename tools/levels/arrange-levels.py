#!/usr/bin/env python3
"""Chooses and orders levels 11-120 of the shipped set from candidate folders.

    arrange-levels.py TOOL OUT_FOLDER CANDIDATE_FOLDER...

TOOL is the built vandrel-levels; every N.txt of the candidate folders is
measured with `TOOL stats --json`. The levels chosen are copied to
OUT_FOLDER/11.txt ... OUT_FOLDER/120.txt and the rewards for the whole set
(levels 1-10 are read from OUT_FOLDER as they are) are printed as
LevelConfig.json on stdout. The rules (docs/levels.md, "How the set is
chosen and ordered"):

- the bridge, levels 11-15: 4-6 moves, two legal first moves or more, a
  decoy first move, and two of the taught ideas (jumping over another
  person, a block, holes, leaving a home, a block slid first);
- levels 61-120: the highest-scoring candidates with a decoy first move,
  tight plans (a single set of moves, at most three shortest solutions)
  taken first until each makes half; the finale is the best-scoring one
  with a single shortest solution and nothing chosen scores above it;
- levels 16-60: 41 of the rest that score between the bridge and every
  late level, spread evenly over those scores;
- in each part the levels follow the score; a breather at 25, 35, ...,
  115 is a level at least GAP below both its neighbours.
"""
import json
import os
import shutil
import subprocess
import sys

GAP = 1.5
BREATHERS = [25, 35, 45, 55, 65, 75, 85, 95, 105, 115]


def measure(tool, folder, cache=True):
    # A candidate folder is measured once; its figures are kept beside it.
    kept = folder.rstrip("/") + ".stats.json"
    files = [os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".txt")]
    if cache and os.path.exists(kept) and all(os.path.getmtime(f) <= os.path.getmtime(kept) for f in files):
        with open(kept, encoding="utf-8") as f:
            out = f.read()
    else:
        out = subprocess.run([tool, "stats", folder, "--json"], capture_output=True, text=True,
                             check=False).stdout
        if cache:
            with open(kept, "w", encoding="utf-8") as f:
                f.write(out)
    levels = []
    for item in json.loads(out or "[]"):
        if not item.get("complete") or item.get("moves", -1) < 2:
            continue
        if item["cols"] > 6 or item["rows"] > 8 or item["people"] > 5 or item["firstMoves"] < 2:
            continue
        item["path"] = os.path.join(folder, item["file"])
        levels.append(item)
    return levels


def ideas(level):
    return sum([level["people"] >= 2, level["blocks"] > 0, level["holes"] > 0, level["leavesHome"],
                level["blockFirst"]])


def tight_single(level):
    return level["moveSets"] == 1 and not level["moveSetsCapped"]


def tight_few(level):
    return level["solutions"] <= 3


def swap(level):
    return level["startHome"] >= 2 and level["leavesHome"]


def late_ok(level):
    return level["decoyFirstMoves"] >= 1 and level["moves"] >= 8


def same_board(a, b):
    with open(a["path"], encoding="utf-8") as fa, open(b["path"], encoding="utf-8") as fb:
        grid = lambda f: [line for line in f.read().splitlines() if line and line[0].isdigit()]
        return grid(fa) == grid(fb)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    tool, out = sys.argv[1], sys.argv[2]
    pool = []
    for folder in sys.argv[3:]:
        if not os.path.isdir(folder):
            continue
        for level in measure(tool, folder):
            if not any(same_board(level, other) for other in pool if other["moves"] == level["moves"]):
                pool.append(level)
    by_score = lambda level: (level["score"], level["moves"], level["path"])
    used = set()

    # The bridge.
    bridge = [lv for lv in pool if 4 <= lv["moves"] <= 6 and lv["firstMoves"] >= 2
              and lv["decoyFirstMoves"] >= 1 and ideas(lv) >= 2]
    bridge.sort(key=lambda lv: (-(lv["leavesHome"] or lv["blockFirst"] or lv["holes"] > 0), lv["solutions"],
                                -lv["score"]))
    bridge = sorted(bridge[:5], key=by_score)
    if len(bridge) < 5:
        sys.exit("not enough bridge levels: %d" % len(bridge))
    used.update(lv["path"] for lv in bridge)

    # The late part: 54 in score order and 6 breathers. Nothing chosen may
    # score above the finale, nor a level without a decoy first move above
    # a late one: such levels are left out.
    rest = sorted((lv for lv in pool if lv["path"] not in used), key=by_score, reverse=True)
    finales = [lv for lv in rest if late_ok(lv) and lv["solutions"] == 1]
    if not finales:
        sys.exit("no finale with a single shortest solution")
    finale = finales[0]
    rest = [lv for lv in rest if by_score(lv) <= by_score(finale)]
    # The eighteen hardest (levels 101-120 but the breathers) are long: at
    # most six of them under 20 moves; a shorter one beyond that is left out.
    late = [finale]
    left_out = []
    for lv in rest[1:] if rest and rest[0] is finale else rest:
        if len(late) == 54:
            break
        if lv is finale or not late_ok(lv):
            continue
        if len(late) < 18 and lv["moves"] < 20 and sum(x["moves"] < 20 for x in late) >= 6:
            left_out.append(lv)
            continue
        late.append(lv)
    if len(late) < 54:
        sys.exit("not enough late levels: %d" % len(late))
    rest = [lv for lv in rest if lv not in left_out]
    # Tight plans make at least half of the late part, and a few are swaps:
    # while a rule falls short, the easiest late level that no rule at its
    # minimum needs gives way to the best candidate left that the rule wants.
    rules = [(tight_single, 30), (tight_few, 30), (swap, 3)]
    for rule, wanted in rules:
        while sum(map(rule, late)) < wanted:
            needed = [r for r, n in rules if sum(map(r, late)) <= n]
            loose = [lv for lv in late[18:] if not rule(lv) and not any(r(lv) for r in needed)]
            spare = [lv for lv in rest if late_ok(lv) and rule(lv) and lv not in late]
            if not loose or not spare:
                print("only %d late levels are %s" % (sum(map(rule, late)), rule.__name__), file=sys.stderr)
                break
            late.remove(loose[-1])
            late.append(spare[0])
            late.sort(key=by_score, reverse=True)
    late.sort(key=by_score)
    used.update(lv["path"] for lv in late)

    # The middle part: 41 in score order and 4 breathers, all below the late part.
    floor = by_score(late[0])
    mid_pool = [lv for lv in rest if lv["path"] not in used and by_score(lv) < floor and lv["moves"] >= 5]
    # Spread evenly over the scores between the bridge and the late part, so
    # the middle climbs instead of starting where the late part begins.
    mid_pool = sorted((lv for lv in mid_pool if by_score(lv) > by_score(bridge[-1])), key=by_score)
    if len(mid_pool) < 41:
        sys.exit("not enough middle levels: %d" % len(mid_pool))
    mid = [mid_pool[round(i * (len(mid_pool) - 1) / 40)] for i in range(41)]
    used.update(lv["path"] for lv in mid)

    # Levels 16-120 without breathers, then a breather put in at each slot.
    # When no candidate left is easy enough for a slot, the easiest middle
    # level that is becomes its breather and the next best candidate below
    # the late part takes its place in the run.
    spare = [lv for lv in pool if lv["path"] not in used]
    for _ in range(len(pool)):
        run = sorted(mid, key=by_score) + late
        order = {}
        n = 16
        for lv in run:
            while n in BREATHERS:
                n += 1
            order[n] = lv
            n += 1
        left = list(spare)
        missing = None
        for slot in BREATHERS:
            lower = round(min(order[slot - 1]["score"], order[slot + 1]["score"]) - GAP, 1)
            fits = [lv for lv in left if lv["score"] <= lower + 1e-9 and lv["moves"] >= 4
                    and (slot < 61 or lv["decoyFirstMoves"] >= 1)]
            if not fits:
                missing = (slot, lower)
                break
            # The hardest that is still clearly easier; tight plans first late on.
            fits.sort(key=lambda lv: (slot >= 61 and (tight_single(lv) or tight_few(lv)), lv["score"]))
            order[slot] = fits[-1]
            left.remove(fits[-1])
        if not missing:
            break
        slot, lower = missing
        print("no breather yet for level %d (score at most %.1f)" % missing, file=sys.stderr)
        easy = [lv for lv in mid if lv["score"] <= lower - 0.5 and (slot < 61 or lv["decoyFirstMoves"] >= 1)]
        refill = [lv for lv in spare if by_score(lv) < floor and lv["moves"] >= 5]
        if not easy or not refill:
            sys.exit("no breather for level %d (score at most %.1f)" % (slot, lower))
        mid.remove(easy[0])
        spare.append(easy[0])
        best = max(refill, key=by_score)
        spare.remove(best)
        mid.append(best)
    else:
        sys.exit("no breathers found")

    for i, lv in enumerate(bridge):
        order[11 + i] = lv
    for number in range(11, 121):
        shutil.copyfile(order[number]["path"], os.path.join(out, "%d.txt" % number))
        print("%d.txt <- %s score %.1f moves %d" % (number, order[number]["path"], order[number]["score"],
                                                   order[number]["moves"]), file=sys.stderr)

    entries = []
    for number in range(1, 121):
        with open(os.path.join(out, "%d.txt" % number), encoding="utf-8") as f:
            steps = sum(1 for line in f if line.startswith("Step"))
        entries.append('    {"ID": "%d", "Gold": %d}' % (number - 1, 20 + 5 * steps))
    print('{\n  "all": [\n' + ",\n".join(entries) + "\n  ]\n}")


if __name__ == "__main__":
    main()
