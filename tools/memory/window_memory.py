#!/usr/bin/env python3
"""Resident memory of the window build while a level is played.

Usage: tools/memory/window_memory.py [--quorra BUILD/quorra] [--level 002.json] [--frames 600]
                                     [--renderer auto|software|accelerated] [--audio dummy|none]
                                     [--headless] [--json]

Starts the game with its window under xvfb-run (or --headless) and its driver, reads
/proc/<pid>/status in the lobby, then plays the level by the level checker's winning drops
and steps on to --frames level frames in all, sampling every ten frames. Reports the lobby,
the level's peak and steady (median of the second half) VmRSS with RssAnon and RssFile, the
lifetime peak (VmHWM), the thread count, and whether OpenGL or LLVM libraries are mapped.
SDL's dummy audio driver is used by default, so the mixer keeps its sounds as on a machine
with a sound card.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import shutil

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "screenshots"))
import take_screenshots as shots  # noqa: E402  (the driver client and its play/drop steps)

FIELDS = ("VmRSS", "RssAnon", "RssFile", "VmHWM", "Threads")
GL_LIBS = ("libLLVM", "libGL.", "libGLX", "swrast_dri", "libgallium", "libEGL")


def children(pid):
    """Every process below pid."""
    kids = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        kids.setdefault(ppid, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for k in kids.get(todo.pop(), []):
            found.append(k)
            todo.append(k)
    return found


def status(pid):
    values = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in FIELDS:
                values[key] = int(rest.split()[0])  # kB, or a count for Threads
    return values


def mapped_gl(pid):
    with open("/proc/%d/maps" % pid) as f:
        names = {line.split()[-1] for line in f if "/" in line}
    return sorted({os.path.basename(n) for n in names if any(g in n for g in GL_LIBS)})


class MeasuredGame(shots.Game):
    def __init__(self, quorra, level_file, renderer, audio, headless, log):
        self.dir = tempfile.mkdtemp(prefix="quorra-mem-")
        levels = os.path.join(self.dir, "levels")
        os.makedirs(levels)
        shutil.copy(level_file, os.path.join(levels, "001.json"))
        args = [quorra, "--driver", "--seed", "1", "--data-dir", os.path.join(self.dir, "data"),
                "--levels", levels] + (["-v"] if log else [])
        env = dict(os.environ)
        if headless:
            args.append("--headless")
        else:
            args = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + args + ["--renderer",
                                                                               renderer]
        if audio == "dummy":
            env["SDL_AUDIODRIVER"] = "dummy"
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=log or subprocess.DEVNULL, text=True, bufsize=1,
                                     env=env)
        self.state()  # booted
        if headless:
            self.pid = self.proc.pid
        else:
            games = [p for p in children(self.proc.pid) if comm(p) == "quorra"]
            if not games:
                raise RuntimeError("the game's process was not found under xvfb-run")
            self.pid = games[0]


def comm(pid):
    try:
        with open("/proc/%d/comm" % pid) as f:
            return f.read().strip()
    except OSError:
        return ""


def summary(samples):
    second_half = samples[len(samples) // 2:]
    return {
        "peak": max(samples, key=lambda s: s["VmRSS"]),
        "steady": {k: int(statistics.median(s[k] for s in second_half)) for k in FIELDS},
    }


def mb(kb):
    return "%.1f MB" % (kb / 1024.0)


def line(name, s):
    return "%-14s VmRSS %9s  RssAnon %9s  RssFile %9s  threads %d" % (
        name, mb(s["VmRSS"]), mb(s["RssAnon"]), mb(s["RssFile"]), s["Threads"])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--quorra", default=os.path.join(ROOT, "build", "quorra"))
    ap.add_argument("--level-check", default=None)
    ap.add_argument("--level", default="002.json", help="an authored level file of data/levels")
    ap.add_argument("--frames", type=int, default=600, help="level frames to play and sample")
    ap.add_argument("--renderer", default="auto", choices=("auto", "software", "accelerated"))
    ap.add_argument("--audio", default="dummy", choices=("dummy", "none"),
                    help="dummy: SDL's silent audio device, so the mixer runs; none: the "
                         "machine's own devices (or none)")
    ap.add_argument("--headless", action="store_true", help="measure the headless build instead")
    ap.add_argument("--json", action="store_true", help="print the numbers as JSON")
    ap.add_argument("--log", help="write the game's log (-v) to this file")
    a = ap.parse_args()
    level_check = a.level_check or os.path.join(os.path.dirname(a.quorra), "tools", "level_check")
    drops = shots.solved(level_check)[a.level]

    log = open(a.log, "w") if a.log else None
    g = MeasuredGame(os.path.abspath(a.quorra), os.path.join(ROOT, "data", "levels", a.level),
                     a.renderer, a.audio, a.headless, log)
    try:
        g.until(20, lambda s: "UiMainLobby" in (s.get("screens") or []), "the lobby")
        g.step(3.0)
        lobby = status(g.pid)
        g.play()
        start = g.state()["frame"]
        samples = [status(g.pid)]
        for d in drops["drops"]:
            g.drop(d, drops["towerType"] == "VERTICAL")
            samples.append(status(g.pid))
        while g.state()["frame"] - start < a.frames:
            g.cmd("step", frames=10)
            samples.append(status(g.pid))
        gl = mapped_gl(g.pid)
        hwm = status(g.pid)["VmHWM"]
    finally:
        g.close()

    level = summary(samples)
    result = {"lobby": lobby, "levelPeak": level["peak"], "levelSteady": level["steady"],
              "VmHWM": hwm, "glLibraries": gl, "samples": len(samples)}
    if a.json:
        print(json.dumps(result, indent=1))
        return 0
    what = "headless" if a.headless else "window (--renderer %s)" % a.renderer
    print("quorra %s, level %s, %d samples" % (what, a.level, len(samples)))
    print(line("lobby", lobby))
    print(line("level peak", level["peak"]))
    print(line("level steady", level["steady"]))
    print("%-14s VmHWM %9s" % ("lifetime peak", mb(hwm)))
    print("%-14s %s" % ("GL mapped", ", ".join(gl) if gl else "none"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
