#!/usr/bin/env python3
"""Kills the real game binary with SIGKILL in the middle of play, again and again.

Each round starts `klondike --headless --autoplay` on one persistent folder, lets it play for a
random moment and kills it. After every kill the folder must hold a sound store: it passes
SQLite's integrity check, no damaged file was set aside, no record failed its checksum, and the
playing record is readable JSON whose saved table (when there is one) holds all 52 cards once,
with a face flag for each column card and three counters. The saved move count may only grow
while the same game goes on, so a finished move that was saved is never lost. Every start must
reach play: a round whose process ended on its own before the kill counts as a failed restart.

    bench/app/kill_loop.py build/klondike --rounds 1000
"""

import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time


def read_store(path):
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        check = db.execute("PRAGMA quick_check").fetchone()[0]
        rows = dict(db.execute("SELECT key, text_value FROM kv WHERE kind = 1").fetchall())
    finally:
        db.close()
    return check, rows


def table_problem(playing):
    cards = playing.get("savedCardListUC") or []
    if not cards:
        return None
    if len(cards) != 13:
        return f"{len(cards)} piles"
    codes = [c for pile in cards for c in pile]
    if sorted(codes) != list(range(52)):
        return f"{len(codes)} cards, {len(set(codes))} distinct"
    flips = playing.get("savedCardFlip") or []
    if len(flips) != 7 or any(len(flips[i]) != len(cards[2 + i]) for i in range(7)):
        return "face flags do not match the columns"
    if len(playing.get("otherStatus") or []) != 3:
        return "counters missing"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--rounds", type=int, default=1000)
    parser.add_argument("--min-seconds", type=float, default=0.4)
    parser.add_argument("--max-seconds", type=float, default=2.5)
    parser.add_argument("--seed", type=int, default=15)
    args = parser.parse_args()
    random.seed(args.seed)
    folder = tempfile.mkdtemp(prefix="klondike-kill-")
    store = os.path.join(folder, "prefs.db")
    failures = []
    restarts_failed = 0
    saved_tables = 0
    moves_seen = 0
    last_table = None
    last_moves = 0
    start = time.time()
    for round_no in range(1, args.rounds + 1):
        log = open(os.path.join(folder, "run.log"), "wb")
        game = subprocess.Popen(
            [args.binary, "--headless", "--autoplay", "1000", "--persistent-dir", folder,
             "--seed", str(round_no)],
            stdout=log, stderr=subprocess.STDOUT, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        time.sleep(random.uniform(args.min_seconds, args.max_seconds))
        if game.poll() is not None:
            restarts_failed += 1
            failures.append(f"round {round_no}: the game ended by itself with status {game.returncode}")
        else:
            game.send_signal(signal.SIGKILL)
            game.wait()
        log.close()

        problems = []
        set_aside = [name for name in os.listdir(folder) if ".corrupt-" in name]
        if set_aside:
            problems.append(f"damaged store set aside: {set_aside}")
        try:
            check, rows = read_store(store)
        except sqlite3.Error as error:
            check, rows = str(error), {}
        if check != "ok":
            problems.append(f"integrity check: {check}")
        unreadable = [key for key in rows if ".unreadable-" in key]
        if unreadable:
            problems.append(f"records set aside: {unreadable}")
        text = rows.get("DataGamePlayingSave")
        if text is not None:
            try:
                playing = json.loads(text)
            except ValueError as error:
                playing = {}
                problems.append(f"playing record unreadable: {error}")
            why = table_problem(playing)
            if why:
                problems.append(f"saved table: {why}")
            elif playing.get("savedCardListUC"):
                saved_tables += 1
                moves = playing["otherStatus"][0]
                order = tuple(playing.get("lastGameCardList") or [])
                if order == last_table and moves < last_moves:
                    problems.append(f"saved moves went back from {last_moves} to {moves} in the same game")
                last_table, last_moves = order, moves
                moves_seen = max(moves_seen, moves)
        for problem in problems:
            failures.append(f"round {round_no}: {problem}")
        if round_no % 100 == 0:
            print(f"{round_no} kills, {len(failures)} failures, {time.time() - start:.0f} s", flush=True)

    print(f"kills: {args.rounds}")
    print(f"failed restarts: {restarts_failed}")
    print(f"kills with a saved table: {saved_tables} (highest saved move count {moves_seen})")
    print(f"failures: {len(failures)}")
    for failure in failures[:20]:
        print("  " + failure)
    print(f"folder: {folder}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
