#!/usr/bin/env python3
"""Start-up, memory and idle cost of the game's window under a virtual X display.

Runs the `klondike` of a build (default: build/, the one ./run makes) in a 540x960 window on
Xvfb, and prints: the time from starting the process to the window existing and to its first
frame, how long after the end of the loading sequence the game screen's first frame came, the
proportional set size (PSS) with a game dealt, and the CPU of every thread of the process over
10 seconds with the game clock running: from just after the deal (the ad layer's start-up falls
in it) and idle, from 15 s after the start. Needs Xvfb and xdotool (tools/packages.sh installs them).

    bench/game/window.py [BUILD_DIR] [--runs N]
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile
import time

SIZE = (540, 960)
IDLE_FROM = 15.0  # seconds after the start: the ad layer's start-up (11-13 s) is over
SCALE = SIZE[0] / 720.0  # layout units to window pixels


def start_display():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "800x1100x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = os.read(read, 32).decode().strip()
    os.close(read)
    return xvfb, ":" + number


def xdotool(display, *args):
    return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display), capture_output=True,
                          text=True, timeout=15).stdout.strip()


def thread_cpu_ns(pid):
    """CPU time of each live thread of the process, in nanoseconds (schedstat's first field)."""
    times = {}
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as f:
                times[path] = int(f.read().split()[0])
        except OSError:
            pass
    return times


class CpuClock:
    """CPU time of every thread of a process, also of threads that ended (the sound device's
    closes 5 s after the last sound): looked at every 0.1 s, so a thread that ends loses at most
    its last tenth of a second."""

    def __init__(self, pid):
        self.pid = pid
        self.last = thread_cpu_ns(pid)
        self.ended = 0

    def sleep_until(self, when):
        while time.monotonic() < when:
            time.sleep(max(0.0, min(0.1, when - time.monotonic())))
            now = thread_cpu_ns(self.pid)
            self.ended += sum(ns for path, ns in self.last.items() if path not in now)
            self.last = now

    def ns(self):
        return self.ended + sum(self.last.values())


def pss_kib(pid):
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith("Pss:"):
                return int(line.split()[1])
    return 0


def one_run(binary, display):
    persistent = tempfile.mkdtemp(prefix="klondike-bench-")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    spawned = time.monotonic()
    game = subprocess.Popen([binary, "--timings", "--size", f"{SIZE[0]}x{SIZE[1]}", "--persistent-dir", persistent],
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    marks = {}
    for line in game.stdout:
        parts = line.split()
        if len(parts) == 4 and parts[0] == "timing":
            marks[parts[1]] = (float(parts[2]), float(parts[3]))
        if "game-frame" in marks:
            break
    window = xdotool(display, "search", "--sync", "--name", "Klondike Solitaire").splitlines()[0]
    at = lambda x, y: [str(int(x * SCALE)), str(int(y * SCALE))]
    xdotool(display, "mousemove", "--window", window, *at(60, 1280 - 129), "click", "1")  # new game
    time.sleep(1.0)
    xdotool(display, "mousemove", "--window", window, *at(360, 640 - 126), "click", "1")  # its play button
    time.sleep(3.0)
    xdotool(display, "mousemove", "--window", window, *at(660, 168), "click", "1")  # draw: the clock runs
    time.sleep(1.5)
    pss = pss_kib(game.pid)
    # Two windows of 10 s: from just after the deal (the ad layer starts in it, as the remote
    # configuration of a fresh folder never answers and its local defaults count after 10 s),
    # and once start-up is over.
    dealt = time.monotonic()
    idle_from = max(dealt, spawned + IDLE_FROM)
    clock = CpuClock(game.pid)
    cpu = {}
    for when in sorted({dealt, idle_from, dealt + 10, idle_from + 10}):
        clock.sleep_until(when)
        cpu[when] = clock.ns()
    game.kill()
    game.wait()
    return {
        "window_ms": (marks["window"][1] - spawned) * 1000,
        "first_frame_ms": (marks["first-frame"][1] - spawned) * 1000,
        "main_to_window_ms": marks["window"][0],
        "game_frame_after_loading_ms": (marks["game-frame"][1] - marks["loading-ended"][1]) * 1000,
        "pss_kib": pss,
        "cpu_ms_10s_after_deal": (cpu[dealt + 10] - cpu[dealt]) / 1e6,
        "idle_cpu_ms_per_10s": (cpu[idle_from + 10] - cpu[idle_from]) / 1e6,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    binary = os.path.join(args.build, "klondike")
    if not os.path.exists(binary):
        sys.exit(f"no {binary}: build it first (./run --help builds build/)")
    xvfb, display = start_display()
    try:
        runs = [one_run(binary, display) for _ in range(args.runs)]
    finally:
        xvfb.terminate()
        xvfb.wait()
    for key in runs[0]:
        values = sorted(r[key] for r in runs)
        print(f"{key:30s} median {values[len(values) // 2]:9.1f}   min {values[0]:9.1f}   max {values[-1]:9.1f}")


if __name__ == "__main__":
    main()
