#!/usr/bin/env python3
"""Winnable share of random Klondike deals, measured with dealgen in parallel.

Usage: share.py --dealgen PATH [--count 100000] [--seed 1] [--draw 3] [--time-limit-ms 10000]
                [--jobs N] [--chunk 200]

The deals of `dealgen deal --count N --seed S` are cut into chunks, each solved by its own
`dealgen solve` process, N processes at a time. Prints won, lost and unknown, the share proven
winnable with its standard error, the range the unknowns leave, and per-deal time figures.
Python standard library only.
"""

import argparse
import math
import os
import statistics
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def solve_chunk(dealgen, draw, limit_ms, node_limit, lines):
    argv = [dealgen, "solve", "--draw", str(draw), "--time-limit", str(limit_ms), "--limit", str(node_limit)]
    out = subprocess.run(argv, input="\n".join(lines) + "\n", check=True, capture_output=True,
                         text=True).stdout.splitlines()
    if len(out) != len(lines):
        raise RuntimeError("dealgen answered %d lines for %d deals" % (len(out), len(lines)))
    # verdict, moves, nodes, milliseconds
    return [(row.split()[0], float(row.split()[3])) for row in out]


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dealgen", required=True, help="path of the dealgen binary")
    parser.add_argument("--count", type=int, default=100000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--draw", type=int, choices=(1, 3), default=3)
    parser.add_argument("--time-limit-ms", type=int, default=10000)
    parser.add_argument("--node-limit", type=int, default=10 ** 12,
                        help="nodes per deal; with --time-limit-ms 0 the run no longer depends on load")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--chunk", type=int, default=200)
    parser.add_argument("--unknown-out", help="file to write the undecided deal lines to")
    args = parser.parse_args()
    if not (os.path.isfile(args.dealgen) and os.access(args.dealgen, os.X_OK)):
        sys.exit("not an executable file: " + args.dealgen)

    deals = subprocess.run([args.dealgen, "deal", "--count", str(args.count), "--seed", str(args.seed)],
                           check=True, capture_output=True, text=True).stdout.splitlines()
    chunks = [deals[i:i + args.chunk] for i in range(0, len(deals), args.chunk)]
    results = []
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(solve_chunk, args.dealgen, args.draw, args.time_limit_ms, args.node_limit, c) for c in chunks]
        for done, future in enumerate(futures, 1):
            results.extend(future.result())
            print("\r%d/%d chunks" % (done, len(chunks)), end="", file=sys.stderr)
    print(file=sys.stderr)

    verdicts = [v for v, _ in results]
    times = [t for _, t in results]
    n = len(verdicts)
    won, lost = verdicts.count("won"), verdicts.count("lost")
    unknown = n - won - lost
    share = won / n
    error = math.sqrt(share * (1 - share) / n)
    print("%d deals (seed %d), draw %d, limit %d ms and %d nodes per deal, %d jobs"
          % (n, args.seed, args.draw, args.time_limit_ms, args.node_limit, args.jobs))
    print("won %d, lost %d, unknown %d (%.3f %%)" % (won, lost, unknown, 100 * unknown / n))
    print("proven winnable %.3f %% +- %.3f %% (one standard error); %.3f %% if every unknown is won"
          % (100 * share, 100 * error, 100 * (won + unknown) / n))
    print("solver time per deal: median %.2f ms, 95th percentile %.2f ms, 99th %.1f ms, worst %.1f ms"
          % (statistics.median(times), percentile(times, 0.95), percentile(times, 0.99), max(times)))
    if args.unknown_out:
        with open(args.unknown_out, "w") as f:
            for line, verdict in zip(deals, verdicts):
                if verdict == "unknown":
                    f.write(line + "\n")


if __name__ == "__main__":
    main()
