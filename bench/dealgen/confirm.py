#!/usr/bin/env python3
"""Confirms every lost verdict of the solver on a set of random deals with a second, slower search.

Usage: confirm.py [--dealgen PATH] [--count 500] [--seed 1] [--draw 3] [--draw 1] [--limit 3000000]
                  [--verdicts-3 FILE] [--verdicts-1 FILE] [--against-3 FILE] [--against-1 FILE]
                  [--deals I,J,...]
                  [--exhaustive-limit 150000000] [--levels-limit 0] [--level-tables 60000000]
                  [--settled-limit 150000000] [--table-slots 134217728] [--jobs 3] [--nice 19]

The deals of `dealgen deal --count N --seed S` are solved with `dealgen solve --limit` (or the
verdicts are read from a file `dealgen solve` wrote for those deals, one line per deal). Each deal
called lost is then solved again in its own process: first by `solve --exhaustive` (every move on
its own: no paired moves, merged waste lengths, dead-end check or relaxed game); drawing three, where
that runs out of nodes or table, by the exhaustive search drawing one (a deal lost drawing one is lost
drawing three); with --levels-limit, by `solve --levels` (a search written apart from the solver that
holds only two levels of tables at a time, so it is bounded by time more than memory); then by a
check of its own that finds a card which can never leave its column in the deal, with a card of its
suit beneath it (the simplest dead end, found apart from the solver's dead-end check); then by
`solve --settled` (the settled complete search, which has no relaxed game).
A loss is confirmed by the first that proves it lost. A second search that wins a deal the solver
lost is a soundness fault: it is listed as CONTRADICTED and the exit status is 1. With --against-N
(an earlier solver's answers for the same deals) only the losses new against it are confirmed, and
a deal the two decide differently is a contradiction too.

Prints one row per loss (deal index from 0, the solver's nodes and deciding search, the confirming
search, its nodes and time) and a count per draw. The settled search is the same search as the
solver's own `complete` and `complete-last` turns, so a loss those decided and only the settled
search confirms is marked "(same search)": it is not an independent proof; nor is it for a loss of the
dead-end check, which the settled search asks in its states too ("(same check)"). Slow searches run at
the given niceness, --jobs at once, the longest-looking first. Python standard library only.
"""

import argparse
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

SAME_SEARCH = {"complete", "complete-last"}
FILE_SUIT_TO_INDEX = {0: 3, 1: 2, 2: 1, 3: 0}  # the deal file's suit digit to spades, hearts, clubs, diamonds
SUIT_LETTERS = "SHCD"
RANK_LETTERS = "A23456789TJQK"


def deal_columns(line):
    """The seven columns of a deal line, bottom first, as (suit, rank) pairs; groups carry no meaning."""
    cards = []
    for token in line.replace("|", " ").split():
        suit, rank = token.split("-")
        cards.append((FILE_SUIT_TO_INDEX[int(suit)], int(rank)))
    columns, start = [], 0
    for size in range(1, 8):
        columns.append(cards[start:start + size])
        start += size
    return columns


def name(card):
    return RANK_LETTERS[card[1] - 1] + SUIT_LETTERS[card[0]]


def column_ring(line):
    """A card that can never leave its column in the deal, and a card of its suit under it, or None.

    In a deal every card but a column's top lies on a face-down card, which stays face down while
    anything lies on it, so a card leaves its column only on its own or with cards on it: a king to
    an empty column, any card to its foundation or onto a card of the other colour one rank higher
    at the top of a column. When it is no king, both those cards lie beneath it and so does a lower
    card of its suit, it never leaves: that lower card never goes up, in either draw mode. Written
    apart from the solver, as a check of its dead-end verdicts.
    """
    for c, column in enumerate(deal_columns(line)):
        for k, (suit, rank) in enumerate(column):
            beneath = column[:k]
            hosts = [(s, rank + 1) for s in range(4) if s % 2 != suit % 2]
            lower = [card for card in beneath if card[0] == suit and card[1] < rank]
            if rank < 13 and lower and all(h in beneath for h in hosts):
                return "%s over %s and %s, column %d" % (
                    name((suit, rank)), " ".join(name(h) for h in hosts), name(lower[0]), c + 1)
    return None


def run_dealgen(argv, stdin_text, niceness):
    def lower_priority():
        os.nice(niceness)

    out = subprocess.run(argv, input=stdin_text, check=True, capture_output=True, text=True,
                         preexec_fn=lower_priority).stdout
    return out.splitlines()


def parse_answer(row):
    # verdict, moves, nodes, milliseconds, deciding search
    fields = row.split()
    return {"verdict": fields[0], "nodes": int(fields[2]), "ms": float(fields[3]),
            "by": fields[4] if len(fields) > 4 else "-"}


def solve_all(args, draw, deals, only):
    """The solver's answers; deals outside `only` (when given) are not solved and count as unknown."""
    picked = [i for i in range(len(deals)) if only is None or i in only]
    chunks = [picked[k::args.jobs] for k in range(args.jobs)]
    argv = [args.dealgen, "solve", "--draw", str(draw), "--limit", str(args.limit)]
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        answers = list(pool.map(
            lambda c: run_dealgen(argv, "".join(deals[i] + "\n" for i in c), args.nice) if c else [], chunks))
    merged = [{"verdict": "unknown", "nodes": 0, "ms": 0, "by": "-"} for _ in deals]
    for chunk, rows in zip(chunks, answers):
        for i, row in zip(chunk, rows):
            merged[i] = parse_answer(row)
    return merged


def read_verdicts(path, count):
    with open(path) as f:
        rows = [parse_answer(r) for r in f.read().splitlines() if r.strip()]
    if len(rows) != count:
        sys.exit("%s holds %d answers for %d deals" % (path, len(rows), count))
    return rows


def confirm_one(args, draw, line):
    """Returns (confirming search or None, its answer, list of (search, answer) tried)."""
    # Every line drawing three is also a line drawing one (any card of the talon can be brought to
    # the waste top there, and the rest keeps its order), so a loss drawing one proves the loss
    # drawing three; a win drawing one says nothing about drawing three.
    stages = [("exhaustive", draw, "--exhaustive", args.exhaustive_limit, True)]
    if draw == 3:
        stages.append(("exhaustive drawing one", 1, "--exhaustive", args.exhaustive_limit, False))
    stages.append(("levels", draw, "--levels", args.levels_limit, True))
    stages.append(("column ring", draw, None, 1, False))
    stages.append(("settled", draw, "--settled", args.settled_limit, True))
    tried = []
    for name, stage_draw, flag, limit, win_refutes in stages:
        if limit <= 0:
            continue
        if flag is None:
            ring = column_ring(line)
            if ring:
                return name, {"verdict": "lost", "nodes": "-", "ms": "-", "why": ring}, tried
            continue
        argv = [args.dealgen, "solve", "--draw", str(stage_draw), flag, "--limit", str(limit)]
        argv += ["--level-limit", str(args.level_tables)] if flag == "--levels" else [
            "--table-slots", str(args.table_slots)]
        answer = parse_answer(run_dealgen(argv, line + "\n", args.nice)[0])
        answer["limit"] = limit
        tried.append((name, answer))
        if answer["verdict"] == "lost" or (answer["verdict"] == "won" and win_refutes):
            return name, answer, tried
    return None, None, tried


def why_open(answer):
    return "table full" if answer["nodes"] < answer["limit"] else "node limit"


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dealgen", default=os.path.join(root, "build-rel", "tools", "dealgen", "dealgen"),
                        help="dealgen binary (default: the Release build in build-rel/)")
    parser.add_argument("--count", type=int, default=500)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--draw", type=int, choices=(1, 3), action="append",
                        help="draw mode, may be given twice (default: 3 and 1)")
    parser.add_argument("--limit", type=int, default=3000000, help="nodes per deal of the solver")
    parser.add_argument("--verdicts-3", help="the solver's answers drawing three, instead of solving")
    parser.add_argument("--verdicts-1", help="the solver's answers drawing one, instead of solving")
    parser.add_argument("--against-3", help="an earlier solver's answers drawing three: confirm only the new losses")
    parser.add_argument("--against-1", help="an earlier solver's answers drawing one: confirm only the new losses")
    parser.add_argument("--deals", help="comma-separated deal indices (from 0): solve and confirm only these")
    parser.add_argument("--exhaustive-limit", type=int, default=150000000)
    parser.add_argument("--levels-limit", type=int, default=0,
                        help="tables of the level search (0: never run it)")
    parser.add_argument("--level-tables", type=int, default=60000000,
                        help="tables the level search may hold at once (about 50 bytes each)")
    parser.add_argument("--settled-limit", type=int, default=150000000, help="0: never run it")
    parser.add_argument("--table-slots", type=int, default=1 << 27,
                        help="table slots of each slow search (8 bytes each; a power of two)")
    parser.add_argument("--jobs", type=int, default=3, help="processes at once")
    parser.add_argument("--nice", type=int, default=19, help="niceness of every dealgen run")
    args = parser.parse_args()
    if not (os.path.isfile(args.dealgen) and os.access(args.dealgen, os.X_OK)):
        sys.exit("not an executable file: " + args.dealgen)
    draws = args.draw or [3, 1]
    only = {int(i) for i in args.deals.split(",")} if args.deals else None

    deals = run_dealgen([args.dealgen, "deal", "--count", str(args.count), "--seed", str(args.seed)], "", 0)
    print("%d deals (seed %d); solver limit %d nodes; exhaustive %d, settled %d nodes; %d table slots"
          % (len(deals), args.seed, args.limit, args.exhaustive_limit, args.settled_limit, args.table_slots))
    contradicted = 0
    by_draw = {}
    for draw in draws:
        given = getattr(args, "verdicts_%d" % draw)
        verdicts = read_verdicts(given, len(deals)) if given else solve_all(args, draw, deals, only)
        by_draw[draw] = verdicts
        against = getattr(args, "against_%d" % draw)
        before = read_verdicts(against, len(deals)) if against else None
        for i, v in enumerate(verdicts):
            if before and v["verdict"] != "unknown" and before[i]["verdict"] not in ("unknown", v["verdict"]):
                print("CONTRADICTED: deal %d drawing %d %s, %s in %s" % (i, draw, v["verdict"], before[i]["verdict"], against))
                contradicted += 1
            if v["verdict"] == "won" and column_ring(deals[i]):
                print("CONTRADICTED: deal %d won drawing %d, but %s" % (i, draw, column_ring(deals[i])))
                contradicted += 1
        losses = [i for i, v in enumerate(verdicts) if v["verdict"] == "lost" and (only is None or i in only)
                  and not (before and before[i]["verdict"] == "lost")]
        # The longest proofs first, so the slow searches end together.
        losses.sort(key=lambda i: -verdicts[i]["nodes"])
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            results = dict(zip(losses, pool.map(lambda i: confirm_one(args, draw, deals[i]), losses)))

        print("\ndraw %d: %d lost by the solver%s" % (draw, len(losses), " and not in " + against if against else ""))
        print("| deal | solver nodes | decided by | confirmed by | nodes | ms | also tried |")
        print("|---|---|---|---|---|---|---|")
        counts = {}
        for i in sorted(losses):
            name, answer, tried = results[i]
            mine = verdicts[i]
            others = "; ".join(("%s won" % n) if a["verdict"] == "won" else
                               ("%s open at %d (%s)" % (n, a["nodes"], why_open(a)))
                               for n, a in tried if n != name)
            if name is None:
                label, nodes, ms = "OPEN", "-", "-"
            elif answer["verdict"] == "won":
                label, nodes, ms = "CONTRADICTED: %s wins" % name, answer["nodes"], answer["ms"]
                contradicted += 1
            else:
                same = name == "settled" and mine["by"] in SAME_SEARCH
                check = name == "settled" and mine["by"] == "dead-end"
                label = name + (" (same search)" if same else " (same check)" if check else "") + (
                    ": " + answer["why"] if "why" in answer else "")
                nodes, ms = answer["nodes"], answer["ms"]
            kind = label.split(":")[0]
            counts[kind] = counts.get(kind, 0) + 1
            print("| %d | %d | %s | %s | %s | %s | %s |"
                  % (i, mine["nodes"], mine["by"], label, nodes, ms, others or "-"))
        print("draw %d: %s" % (draw, ", ".join("%s %d" % kv for kv in sorted(counts.items()))))
    if len(by_draw) == 2:
        # A deal won drawing three is won drawing one.
        both = [i for i in range(len(deals))
                if by_draw[3][i]["verdict"] == "won" and by_draw[1][i]["verdict"] == "lost"]
        for i in both:
            print("CONTRADICTED: deal %d won drawing three, lost drawing one" % i)
        contradicted += len(both)
    sys.exit(1 if contradicted else 0)


if __name__ == "__main__":
    main()
