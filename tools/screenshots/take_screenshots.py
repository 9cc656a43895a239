#!/usr/bin/env python3
"""Takes the screenshot set in docs/screenshots through the game's driver.

Usage: tools/screenshots/take_screenshots.py [--quorra BUILD/quorra] [--out docs/screenshots]
                                             [--level-check BUILD/tools/level_check]

Each shot runs a fresh headless game (its own data folder and a folder with the one level it
needs) and plays it from the lobby with the level checker's winning drops.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# A level won on the first drop (the reward track's shots need several quick wins).
ONE_DROP_LEVEL = {
    "gameplayType": "ENEMIES",
    "towerType": "HORIZONTAL",
    "defaultPlayerPower": 10,
    "towers": [{"floors": [
        [{"prefab": "Enemy_Sword", "position": 3, "power": 1, "operator": "ADD", "type": "ENEMY"}],
    ]}],
}

# A level lost on the first drop: the only enemy is stronger than the hero.
LOSING_LEVEL = {
    "gameplayType": "ENEMIES",
    "towerType": "HORIZONTAL",
    "defaultPlayerPower": 3,
    "towers": [{"floors": [
        [{"prefab": "Enemy_Hammer", "position": 3, "power": 8, "operator": "ADD", "type": "ENEMY"}],
        [{"prefab": "Enemy_Empty", "position": 3, "power": 1, "operator": "ADD", "type": "ENEMY"}],
    ]}],
}


class Game:
    def __init__(self, quorra, level_file=None, level_json=None, more_levels=()):
        self.dir = tempfile.mkdtemp(prefix="quorra-shots-")
        levels = os.path.join(self.dir, "levels")
        os.makedirs(levels)
        if level_file:
            shutil.copy(level_file, os.path.join(levels, "001.json"))
        if level_json:
            with open(os.path.join(levels, "001.json"), "w") as f:
                json.dump(level_json, f)
        for i, extra in enumerate(more_levels):
            shutil.copy(extra, os.path.join(levels, "%03d.json" % (i + 2)))
        args = [quorra, "--headless", "--driver", "--seed", "1",
                "--data-dir", os.path.join(self.dir, "data")]
        if level_file or level_json:
            args += ["--levels", levels]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1)

    def send(self, cmd):
        self.proc.stdin.write(json.dumps(cmd) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the game ended while answering %s" % json.dumps(cmd))
        return json.loads(line)

    def cmd(self, name, **fields):
        return self.send(dict(cmd=name, **fields))

    def step(self, seconds):
        self.cmd("step", seconds=seconds)

    def state(self):
        return self.cmd("state")

    def until(self, seconds, done, what):
        t = 0.0
        while t <= seconds:
            s = self.state()
            if done(s):
                return s
            self.step(0.1)
            t += 0.1
        raise RuntimeError("timed out waiting for " + what)

    def shot(self, path):
        answer = self.cmd("screenshot", path=path)
        if not answer.get("ok"):
            raise RuntimeError("screenshot %s: %s" % (path, answer.get("error")))
        print("saved", path)

    def play(self, from_lobby=True):
        """From the loading screen to the first controllable moment of the level."""
        if from_lobby:
            self.until(20,
                       lambda s: self.cmd("tap", screen="UiMainLobby", button="btnPlay")["ok"],
                       "the lobby's play button")

        def started(s):
            for screen in s.get("screens") or []:
                if screen == "UiPickingWeapon":
                    self.cmd("tap", screen="UiPickingWeapon", button="btnNoThanks")
            return s["gameState"] == "IN_GAME" and ready(s)
        self.until(30, started, "the level")
        self.step(1.0)  # the level transition's cover fades out

    def drop(self, drop, vertical):
        def can(s):
            if not isinstance(s.get("hero"), dict) or not s["hero"]["controllable"]:
                return False
            if drop.get("player"):
                return True
            towers = s.get("towers") or []
            if not towers:
                return False
            floors = towers[0]["floors"]
            if not any(f["interactables"] for f in floors):
                return False
            i = drop["floor"]
            return vertical or (i < len(floors) and not floors[i]["locked"])
        self.until(30, can, "a drop")
        for _ in range(10):
            answer = self.send(drop)
            if answer.get("ok"):
                return
            self.step(0.5)
        raise RuntimeError("drop %s refused: %s" % (json.dumps(drop), answer.get("error")))

    def close(self):
        try:
            self.cmd("quit")
        except Exception:
            pass
        self.proc.wait(timeout=10)
        shutil.rmtree(self.dir, ignore_errors=True)


def ready(s):
    return isinstance(s.get("hero"), dict) and s["hero"]["controllable"]


def solved(level_check):
    out = subprocess.run([level_check, os.path.join(ROOT, "data", "levels"), "--json"],
                         capture_output=True, text=True).stdout
    return {os.path.basename(l["file"]): l for l in json.loads(out)["levels"]}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--quorra", default=os.path.join(ROOT, "build", "quorra"))
    ap.add_argument("--level-check", default=None)
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    ap.add_argument("--only", nargs="*", help="names of the shots to take")
    a = ap.parse_args()
    level_check = a.level_check or os.path.join(os.path.dirname(a.quorra), "tools", "level_check")
    levels = solved(level_check)
    out = lambda name: os.path.join(os.path.abspath(a.out), name)
    lvl = lambda name: os.path.join(ROOT, "data", "levels", name)

    def lobby():
        g = Game(a.quorra)
        g.step(0.6)
        g.shot(out("start.png"))
        g.until(20, lambda s: "UiMainLobby" in (s.get("screens") or []), "the lobby")
        g.step(6.0)  # the loading screen fades and the lobby camera settles
        g.shot(out("lobby.png"))
        g.close()

    def level(name, file, drops_before=0):
        g = Game(a.quorra, lvl(file))
        g.play()
        info = levels[file]
        for d in info["drops"][:drops_before]:
            g.drop(d, info["towerType"] == "VERTICAL")
        g.until(30, ready, "control")
        g.step(0.5)
        g.shot(out(name))
        g.close()

    def fight():
        g = Game(a.quorra, lvl("002.json"))
        g.play()
        info = levels["002.json"]
        g.drop(info["drops"][0], False)
        g.step(0.35)
        g.shot(out("fight.png"))
        g.close()

    def win():
        g = Game(a.quorra, lvl("001.json"))
        g.play()
        for d in levels["001.json"]["drops"]:
            g.drop(d, False)
        g.until(30, lambda s: s["result"] != "NotDecided", "the result")
        g.until(20, lambda s: "UiWin" in (s.get("screens") or []), "the win screen")
        g.step(2.0)
        g.shot(out("win.png"))
        g.close()

    def lose():
        g = Game(a.quorra, level_json=LOSING_LEVEL)
        g.play()
        g.drop({"cmd": "drop", "floor": 0}, False)
        g.until(30, lambda s: "UiLose" in (s.get("screens") or []), "the lose screen")
        g.step(2.5)
        g.shot(out("lose.png"))
        g.close()

    def ad():
        # From the third level on, the level's double-power button pays with a rewarded video:
        # win the first level twice (its free multiplier each time), then ask for double power.
        g = Game(a.quorra, lvl("001.json"), more_levels=[lvl("001.json"), lvl("003.json")])
        g.cmd("ads", mode="fill")
        for level in (1, 2):
            g.play(from_lobby=level == 1)
            for d in levels["001.json"]["drops"]:
                g.drop(d, False)
            g.until(30, lambda s: "UiWin" in (s.get("screens") or []), "the win screen")
            g.step(1.0)  # its buttons answer once it has started
            if not g.cmd("tap", screen="UiWin", button="btnX3Coin")["ok"]:
                raise RuntimeError("the win screen's free multiplier was refused")
            g.until(30, lambda s: s["displayLevel"] == level + 1 and s["gameState"] == "IN_GAME",
                    "the next level")
        g.play(from_lobby=False)
        g.until(20, lambda s: g.cmd("tap", screen="UiIngame", button="btnX2")["ok"],
                "the double-power button")
        g.until(10, lambda s: s.get("adShowing") is not None, "the ad")
        g.step(1.2)
        g.shot(out("ad.png"))
        # A rewarded video may be closed once it has played; a headless run closes it by itself
        # a frame after the reward, so step frame by frame to see the close button.
        g.step(13.0)
        for _ in range(180):
            shown = g.state().get("adShowing")
            if shown is None or shown.get("canClose"):
                break
            g.cmd("step", frames=1)
        if not (shown or {}).get("canClose"):
            raise RuntimeError("the close button never showed")
        g.shot(out("ad-closable.png"))
        g.close()

    def tap(g, screen, button):
        answer = g.cmd("tap", screen=screen, button=button)
        if not answer.get("ok"):
            raise RuntimeError("%s.%s: %s" % (screen, button, answer.get("error")))

    def wheel():
        g = Game(a.quorra)
        g.cmd("setPref", key="DataTypeSkinWeapon3", int=1)  # one item owned: its slot pays coins
        g.until(20, lambda s: "UiMainLobby" in (s.get("screens") or []), "the lobby")
        g.step(6.0)  # the loading screen fades
        tap(g, "UiMainLobby", "btnLuckySpin")
        g.step(0.5)
        g.shot(out("wheel.png"))
        tap(g, "LuckyWheel", "btnFreeSpin")
        g.step(1.3)
        g.shot(out("wheel-spinning.png"))
        g.until(5, lambda s: not s["wheel"]["rotating"], "the end of the spin")
        if (g.state()["rewards"] or {}).get("popup"):
            tap(g, "PopupRewardEndGame", "btnClaim")
        g.step(5.0)
        g.shot(out("wheel-countdown.png"))
        g.close()

    def rewards():
        # Two wins counted: the next fills the track to 100% and offers the reward.
        g = Game(a.quorra, level_json=ONE_DROP_LEVEL)
        g.cmd("setPref", key="ProcessReceiveEndGame", int=1)
        g.play()
        g.drop({"cmd": "drop", "floor": 0}, False)
        g.until(30, lambda s: "UiWin" in (s.get("screens") or []), "the win screen")
        g.step(1.5)
        g.shot(out("win-reward-track.png"))
        g.step(0.5)
        tap(g, "UiWin", "btnX3Coin")
        g.play(from_lobby=False)
        g.drop({"cmd": "drop", "floor": 0}, False)
        g.until(30, lambda s: (s["rewards"] or {}).get("popup") == "END_GAME", "the reward popup")
        g.step(0.5)
        g.shot(out("reward-popup.png"))
        g.close()

    def chests():
        g = Game(a.quorra)
        g.cmd("setPref", key="KEY", int=3)
        g.until(20, lambda s: "PopupChestKey" in (s.get("screens") or []), "the chests")
        g.step(6.0)  # the loading screen fades
        for chest in (0, 4, 8):
            tap(g, "PopupChestKey", "Chest_%d/btnChest" % chest)
            g.step(0.5)
        tap(g, "PopupChestKey", "btnVideo")
        g.until(30, lambda s: (s["rewards"]["chest"] or {}).get("videos") == 1, "three more keys")
        tap(g, "PopupChestKey", "Chest_2/btnChest")
        g.step(0.6)
        g.shot(out("chest-popup.png"))
        g.close()

    shots = {
        "lobby": lobby,
        "wheel": wheel,
        "rewards": rewards,
        "chests": chests,
        "level-horizontal": lambda: level("level-horizontal.png", "003.json"),
        "level-vertical": lambda: level("level-vertical.png", "007.json"),
        "level-boss": lambda: level("level-boss.png", "009.json"),
        "fight": fight,
        "win": win,
        "lose": lose,
        "ad": ad,
    }
    for name, take in shots.items():
        if a.only and name not in a.only:
            continue
        take()


if __name__ == "__main__":
    sys.exit(main())
