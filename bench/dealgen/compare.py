#!/usr/bin/env python3
"""Side-by-side run of our solver and the Solvitaire peer on the same random Klondike deals.

Usage: compare.py [--peer PATH] [--dealgen PATH] [--count 500] [--seed 1] [--timeout-ms 10000]
                  [--jobs 1]

Our deals come from `dealgen deal`; each is also written as the peer's JSON deal file. Every solve
runs as its own process, timed on the wall clock, its peak memory taken from wait4(); --jobs runs
that many at once (timings then include the others' load). Without --peer only our solver runs.
--dealgen defaults to the Release build in build-rel/. Python standard library only; the peer is
built elsewhere.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor
import time
import json

SUIT_LETTERS = "SHCD"  # our suit index: 0 spades, 1 hearts, 2 clubs, 3 diamonds
RANK_NAMES = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
FILE_SUIT_TO_INDEX = {0: 3, 1: 2, 2: 1, 3: 0}  # the deal file's suit digit to our suit index


def parse_line(line):
    cards = []
    for token in line.replace("|", " ").split():
        s, r = token.split("-")
        cards.append(FILE_SUIT_TO_INDEX[int(s)] * 13 + int(r) - 1)
    if len(cards) != 52 or len(set(cards)) != 52:
        raise ValueError("deal line does not name all 52 cards: " + line)
    return cards


def peer_card(card, face_up):
    letter = SUIT_LETTERS[card // 13]
    return RANK_NAMES[card % 13] + (letter if face_up else letter.lower())


def peer_deal(cards):
    piles, start = [], 0
    for size in range(1, 8):
        column = cards[start:start + size]
        piles.append([peer_card(c, k == size - 1) for k, c in enumerate(column)])
        start += size
    # Our last card is the stock's top, the first turned; the peer wants that one last too. Stock
    # cards are written upper-case: the lower-case mark is for face-down column cards.
    stock = [peer_card(c, True) for c in cards[start:]]
    return {"tableau piles": piles, "stock": stock}


def run_timed(argv, stdin_text, kill_after_s):
    """Runs one process; returns (wall seconds, peak RSS in KiB, stdout text, killed)."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    killed = []
    timer = threading.Timer(kill_after_s, lambda: (killed.append(True), proc.kill()))
    timer.start()
    try:
        proc.stdin.write(stdin_text)
        proc.stdin.close()
    except BrokenPipeError:
        pass
    output = proc.stdout.read()
    _, _, usage = os.wait4(proc.pid, 0)
    proc.returncode = 0  # reaped above by wait4, which also gives the child's own peak memory
    wall = time.perf_counter() - start
    timer.cancel()
    return wall, usage.ru_maxrss, output, bool(killed)


def ours(dealgen, draw, line, timeout_ms):
    argv = [dealgen, "solve", "--draw", str(draw), "--time-limit", str(timeout_ms),
            "--limit", str(10 ** 12)]
    wall, rss, out, killed = run_timed(argv, line + "\n", timeout_ms / 1000 + 5)
    verdict = out.split()[0] if out.strip() and not killed else "timed-out"
    return {"won": "won", "lost": "lost"}.get(verdict, "unknown"), wall, rss


def peer(peer_path, draw, json_path, timeout_ms):
    kind = "klondike" if draw == 3 else "klondike-deal-1"
    argv = [peer_path, "--type", kind, "--classify", "--timeout", str(timeout_ms), json_path]
    wall, rss, out, killed = run_timed(argv, "", timeout_ms / 1000 + 5)
    verdict = "unknown"
    for row in out.splitlines():
        fields = [f.strip() for f in row.split(",")]
        if len(fields) >= 2 and fields[1] in ("solved", "unsolvable", "timed-out"):
            verdict = {"solved": "won", "unsolvable": "lost"}.get(fields[1], "unknown")
    return ("unknown" if killed else verdict), wall, rss


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--dealgen", default=os.path.join(root, "build-rel", "tools", "dealgen", "dealgen"),
                        help="path of our dealgen binary (default: the Release build in build-rel/)")
    parser.add_argument("--peer", help="path of the solvitaire binary (omit to run ours only)")
    parser.add_argument("--count", type=int, default=500)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--timeout-ms", type=int, default=10000)
    parser.add_argument("--draw", type=int, choices=(1, 3), action="append",
                        help="draw mode to run (default both)")
    parser.add_argument("--jobs", type=int, default=1, help="solves run at once")
    args = parser.parse_args()

    for path in [args.dealgen] + ([args.peer] if args.peer else []):
        if not (os.path.isfile(path) and os.access(path, os.X_OK)):
            sys.exit("not an executable file: " + path)

    deals = subprocess.run([args.dealgen, "deal", "--count", str(args.count), "--seed", str(args.seed)],
                           check=True, capture_output=True, text=True).stdout.splitlines()
    with tempfile.TemporaryDirectory(prefix="dealgen-compare-") as folder:
        json_paths = []
        for index, line in enumerate(deals):
            path = os.path.join(folder, "deal%04d.json" % index)
            with open(path, "w") as f:
                json.dump(peer_deal(parse_line(line)), f)
            json_paths.append(path)

        rows = []
        for draw in args.draw or [3, 1]:
            solvers = [("dealgen", lambda i: ours(args.dealgen, draw, deals[i], args.timeout_ms))]
            if args.peer:
                solvers.append(("solvitaire", lambda i: peer(args.peer, draw, json_paths[i], args.timeout_ms)))
            for name, run in solvers:
                results = [None] * len(deals)
                with ThreadPoolExecutor(max_workers=args.jobs) as pool:
                    futures = {pool.submit(run, i): i for i in range(len(deals))}
                    for done, future in enumerate(futures, 1):
                        results[futures[future]] = future.result()
                        print("\rdraw %d %s: %d/%d" % (draw, name, done, len(deals)), end="", file=sys.stderr)
                print(file=sys.stderr)
                verdicts = [r[0] for r in results]
                times = [r[1] for r in results]
                rows.append((draw, name, verdicts, statistics.median(times), percentile(times, 0.95),
                             max(times), max(r[2] for r in results) / 1024))

    print("%d deals (seed %d), limit %d ms per deal, %d at once; times are wall clock per process"
          % (len(deals), args.seed, args.timeout_ms, args.jobs))
    print()
    print("| draw | solver | decided | median | 95th percentile | worst | peak memory |")
    print("|---|---|---|---|---|---|---|")
    for draw, name, verdicts, median, p95, worst, peak in rows:
        decided = sum(v != "unknown" for v in verdicts)
        print("| %s | %s | %d (%d won, %d lost) | %s | %s | %s | %.0f MiB |"
              % ("three" if draw == 3 else "one", name, decided, verdicts.count("won"), verdicts.count("lost"),
                 duration(median), duration(p95), duration(worst), peak))
    # Deals both decided must agree; a disagreement means one of the solvers is wrong.
    for draw in sorted({row[0] for row in rows}):
        of_draw = [row for row in rows if row[0] == draw]
        for a in range(len(of_draw)):
            for b in range(a + 1, len(of_draw)):
                clashes = [i for i, (x, y) in enumerate(zip(of_draw[a][2], of_draw[b][2]))
                           if "unknown" not in (x, y) and x != y]
                print("draw %d: %s and %s disagree on %d deals%s" % (
                    draw, of_draw[a][1], of_draw[b][1], len(clashes),
                    "" if not clashes else " (deal indexes %s)" % ", ".join(map(str, clashes[:20]))))


def duration(seconds):
    return "%.1f ms" % (seconds * 1000) if seconds < 1 else "%.2f s" % seconds


if __name__ == "__main__":
    main()
