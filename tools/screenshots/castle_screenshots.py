#!/usr/bin/env python3
"""Takes the castle's screenshots in docs/screenshots through the game's driver.

Usage: tools/screenshots/castle_screenshots.py [--quorra BUILD/quorra] [--out docs/screenshots]

Each shot runs a fresh headless game (its own data folder) past the castle's lock, goes in
through the lobby's castle button and plays what the picture shows.
"""
import argparse
import json
import os
import shutil
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RECORD = ('{"levelType":0,"displayLevel":7,"isKeyCollected":false,"levelTypesIndex":'
          '{"Normal":{"levelType":0,"currentLevel":7,"maxLevel":7}}}')


class Game:
    def __init__(self, quorra):
        self.dir = tempfile.mkdtemp(prefix="quorra-castle-shots-")
        self.proc = subprocess.Popen(
            [quorra, "--headless", "--driver", "--seed", "3", "--data-dir",
             os.path.join(self.dir, "data")],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.cmd("setPref", key="DataLevel", string=RECORD)

    def cmd(self, name, **fields):
        self.proc.stdin.write(json.dumps(dict(cmd=name, **fields)) + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError("%s: %s" % (name, answer))
        return answer

    def pref(self, key, value):
        self.cmd("setPref", key=key, **({"float": value} if isinstance(value, float) else {"int": value}))

    def step(self, seconds):
        self.cmd("step", seconds=seconds)

    def castle(self):
        return self.cmd("state")["castle"]

    def enter(self):
        self.cmd("tap", screen="UiMainLobby", button="btnGift")
        self.step(3.0)
        return self.castle()

    def leave(self):
        self.cmd("tap", screen="UiCastle", button="btnBack")
        self.step(3.0)

    def shot(self, out, name):
        self.cmd("screenshot", path=os.path.join(out, name))
        print("wrote", name)

    def close(self):
        self.cmd("quit")
        self.proc.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def key(prefix, *ids):
    return prefix + "".join(str(i) for i in ids)


def first_visit(quorra, out):
    g = Game(quorra)
    g.pref("DataBrothel girl quantity ", 3)
    g.step(6.0)
    g.enter()
    g.step(1.0)
    g.shot(out, "castle-first-visit.png")
    g.close()


def stored_castle(g, rooms_open, girls, customers):
    """Through a first visit (so every room is stored from the data), then a lived-in castle."""
    g.step(6.0)
    g.enter()
    g.leave()
    for f in range(rooms_open):
        g.pref(key("DataBrothel unlockRoom ", 0, f), 1)
    for f, slots in girls.items():
        for p in slots:
            g.pref(key("DataBrothel positionOccupied ", 0, f, p), 1)
    for f, served in customers.items():
        for p, seconds in enumerate(served):
            g.pref(key("DataBrothel customer position", 0, f, p), 1)
            g.pref(key("DataBrothel customer time", 0, f, p), float(seconds))


def in_use(quorra, out):
    g = Game(quorra)
    stored_castle(g, 6, {0: [0, 1], 1: [0], 2: [0, 1], 3: [1], 4: [0]},
                  {0: [20, 60], 1: [5], 2: [40, 80], 3: [10], 4: [30]})
    g.pref("DataBrothel girl quantity ", 2)
    g.pref("GOLD", 340)
    g.enter()
    g.step(3.3)
    g.shot(out, "castle-in-use.png")
    g.close()


def buying(quorra, out):
    g = Game(quorra)
    stored_castle(g, 2, {0: [0, 1], 1: [0]}, {0: [20, 60], 1: [35]})
    g.pref("GOLD", 180)
    c = g.enter()
    hero = c["hero"]["screen"]
    room = c["towers"][0]["rooms"][3]["screen"]
    g.cmd("pointer", action="down", x=hero[0], y=hero[1])
    g.step(0.05)
    for i in range(1, 16):
        g.cmd("pointer", action="move", x=hero[0] + (room[0] - hero[0]) * i / 15,
              y=hero[1] + (room[1] - hero[1]) * i / 15)
        g.step(1 / 60)
    g.step(0.22)
    g.shot(out, "castle-buying.png")
    g.cmd("pointer", action="up", x=room[0], y=room[1])
    g.step(0.1)
    g.close()


def tower_two(quorra, out):
    g = Game(quorra)
    stored_castle(g, 10, {0: [0, 1], 5: [0]}, {0: [20, 60]})
    g.pref("DataBrothel unlock tower 1", 1)
    for f, slots in {0: [0, 1], 1: [0]}.items():
        g.pref(key("DataBrothel unlockRoom ", 1, f), 1)
        for p in slots:
            g.pref(key("DataBrothel positionOccupied ", 1, f, p), 1)
    g.pref(key("DataBrothel customer position", 1, 0, 0), 1)
    g.pref("DataBrothel girl quantity ", 1)
    g.pref("GOLD", 1250)
    g.enter()
    g.cmd("tap", screen="UiCastle", button="btnNext")
    g.step(1.5)
    g.shot(out, "castle-tower-2.png")
    g.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quorra", default=os.path.join(ROOT, "build", "quorra"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for take in (first_visit, in_use, buying, tower_two):
        take(args.quorra, args.out)


if __name__ == "__main__":
    main()
