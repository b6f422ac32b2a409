#!/usr/bin/env python3
"""Start-up, memory and idle costs of this game (a game dealt) against Aisleriot, side by side.

Both run on one virtual X display (Xvfb), interleaved, for a number of rounds; the medians of
five figures and their ratios are printed:

  start -> window mapped      first top-level window mapped (the X client firstframe.c)
  start -> first frame drawn  that window first showing more than one colour
  PSS 3 s after start         proportional set size, /proc/PID/smaps_rollup
  VmHWM                       peak resident set, /proc/PID/status, 25 s after start
  idle wake-ups over 10 s     context switches of every thread from 15 s to 25 s after start,
                              once start-up is over (the same from 5 s to 15 s is printed too)

This game starts with a fresh persistent folder and deals a game through its new-game dialog
(the N key 1.5 s after its first frame, a click on "New Deal" 1.5 s later). A round of the game
that woke more than 300 times from 5 s to 15 s is run again (at most three times); the reruns are
printed. Aisleriot deals Klondike at
start, with a fresh home folder. The script installs what it needs
(xvfb, aisleriot, the X headers of the client) and builds the game in build/.

    bench/startup/compare.py [--rounds N] [--game PATH]

--game measures another build of the game (its own build folder holds its data).
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PACKAGES = ["xvfb", "aisleriot", "libx11-dev", "libxdamage-dev", "libxtst-dev", "gcc"]
FIGURES = [
    ("map_ms", "start -> window mapped", "ms"),
    ("frame_ms", "start -> first frame drawn", "ms"),
    ("pss_mb", "PSS 3 s after start", "MB"),
    ("hwm_mb", "peak resident (VmHWM)", "MB"),
    ("wakeups", "idle wake-ups over 10 s", ""),
    ("early_wakeups", "wake-ups from 5 s to 15 s", ""),
]


def install_packages():
    missing = [p for p in PACKAGES
               if subprocess.run(["dpkg-query", "-W", "-f=${Status}", p], capture_output=True,
                                 text=True).stdout.find("install ok installed") < 0]
    if not missing:
        return
    if os.geteuid() != 0:
        sys.exit("missing packages; install them with: sudo apt-get install -y " + " ".join(missing))
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(["apt-get", "install", "-y", "-q"] + missing, check=True, env=env,
                   stdout=sys.stderr)


def build(work, game=True):
    build_dir = os.path.join(ROOT, "build")
    if game and not os.path.exists(os.path.join(build_dir, "build.ninja")):
        subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True, stdout=sys.stderr)
    if game:
        subprocess.run(["cmake", "--build", build_dir, "--target", "klondike", "game_data"], check=True,
                       stdout=sys.stderr)
    client = os.path.join(work, "firstframe")
    subprocess.run(["cc", "-O2", "-o", client, os.path.join(ROOT, "bench", "startup", "firstframe.c"),
                    "-lX11", "-lXdamage", "-lXtst"], check=True)
    return os.path.join(build_dir, "klondike"), client


def start_display():
    for number in range(90, 140):
        if os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
            continue
        server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24", "-nolisten",
                                   "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % number):
                return server, ":%d" % number
            time.sleep(0.05)
        server.kill()
    sys.exit("no X display could be started")


def read_kb(path, key):
    try:
        with open(path) as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def switches(pid):
    total = {}
    try:
        tasks = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return total
    for task in tasks:
        path = "/proc/%d/task/%s/status" % (pid, task)
        v = read_kb(path, "voluntary_ctxt_switches")
        n = read_kb(path, "nonvoluntary_ctxt_switches")
        if v is not None and n is not None:
            total[task] = v + n
    return total


def stop(pid, sig):
    try:
        os.kill(pid, sig)
    except ProcessLookupError:
        pass


def wait_until(start, seconds):
    delay = start + seconds - time.monotonic()
    if delay > 0:
        time.sleep(delay)


def measure(client, command, env, actions=()):
    args = [client] + list(actions) + ["--"] + command
    start = time.monotonic()
    proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
    pid = int(proc.stdout.readline().split()[1])
    result = {}
    wait_until(start, 3)
    pss = read_kb("/proc/%d/smaps_rollup" % pid, "Pss")
    wait_until(start, 5)
    early = switches(pid)
    wait_until(start, 15)
    before = switches(pid)
    wait_until(start, 25)
    after = switches(pid)
    hwm = read_kb("/proc/%d/status" % pid, "VmHWM")
    stop(pid, signal.SIGTERM)
    for line in proc.stdout:
        name, value = line.split()
        result[name] = float(value)
    proc.wait()
    for _ in range(40):
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            break
        time.sleep(0.05)
    else:
        stop(pid, signal.SIGKILL)
    result["pss_mb"] = pss / 1024 if pss else float("nan")
    result["hwm_mb"] = hwm / 1024 if hwm else float("nan")
    result["wakeups"] = sum(after[t] - before.get(t, 0) for t in after)
    result["early_wakeups"] = sum(before[t] - early.get(t, 0) for t in before)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--game", help="the game binary (default: build/klondike, built first)")
    options = parser.parse_args()
    install_packages()
    work = tempfile.mkdtemp(prefix="klondike-startup-")
    server = None
    try:
        game, client = build(work, options.game is None)
        game = options.game or game
        server, display = start_display()
        env = dict(os.environ, DISPLAY=display, NO_AT_BRIDGE="1")
        env.pop("WAYLAND_DISPLAY", None)
        runs = {"klondike": [], "aisleriot": []}
        reruns = 0
        # "New Deal", the first button of the new-game dialog, in a window of the default size.
        deal = ["--key", "1500", "n", "--click", "3000", "270", "385"]
        for round_ in range(options.rounds):
            persistent = os.path.join(work, "persistent-%d" % round_)
            for attempt in range(3):
                result = measure(client, [game, "--persistent-dir", persistent + "-%d" % attempt], env, deal)
                if result["early_wakeups"] <= 300:
                    break
                reruns += 1
                print("round %d: no game dealt (%d wake-ups from 5 s to 15 s), again" %
                      (round_ + 1, result["early_wakeups"]), file=sys.stderr)
            runs["klondike"].append(result)
            home = os.path.join(work, "home-%d" % round_)
            os.makedirs(home)
            runs["aisleriot"].append(measure(client, ["/usr/games/sol", "--variation", "klondike"],
                                             dict(env, HOME=home, XDG_CONFIG_HOME=home + "/.config",
                                                  XDG_DATA_HOME=home + "/.local/share",
                                                  XDG_CACHE_HOME=home + "/.cache")))
            print("round %d: klondike %s | aisleriot %s" % (round_ + 1, runs["klondike"][-1],
                                                            runs["aisleriot"][-1]), file=sys.stderr)
        print("medians of %d rounds, interleaved on one Xvfb display; %d rounds of the game run again"
              % (options.rounds, reruns))
        print("%-28s %12s %12s %8s" % ("figure", "klondike", "aisleriot", "ratio"))
        for key, label, unit in FIGURES:
            ours = statistics.median(r.get(key, float("nan")) for r in runs["klondike"])
            peer = statistics.median(r.get(key, float("nan")) for r in runs["aisleriot"])
            ratio = "%.2f" % (ours / peer) if peer else ("-" if ours == 0 else "inf")
            print("%-28s %9.1f %-2s %9.1f %-2s %8s" % (label, ours, unit, peer, unit, ratio))
    finally:
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
