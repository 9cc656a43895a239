#!/usr/bin/env python3
"""Takes the skin shop's screenshots in docs/screenshots through the game's driver.

Usage: tools/screenshots/take_shop_screenshots.py [--quorra BUILD/quorra] [--out docs/screenshots]

One fresh headless game with 1250 coins: the skin tab, a purchase, the not-enough-gold note,
the armour, hat and pet tabs with a preview each, and the hero wearing the bought armour in
the first level.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def shots(out):
    def shot(name):
        return {"cmd": "screenshot", "path": os.path.join(out, name + ".png")}

    def tap(screen, button):
        return {"cmd": "tap", "screen": screen, "button": button}

    def step(seconds):
        return {"cmd": "step", "seconds": seconds}

    shop = "ShopCharacter"
    return [
        {"cmd": "setPref", "key": "GOLD", "int": 1250}, step(7),
        tap("UiMainLobby", "btnSkin"), step(1.5), shot("shop-skins"),
        tap(shop, "Item_3/UNLOCK_BY_COIN"), step(0.5), shot("shop-purchase"),
        tap(shop, "Tab_1"), step(0.1), tap(shop, "Item_1/UNLOCK_BY_COIN"), step(0.3),
        tap(shop, "Item_3/UNLOCK_BY_COIN"), step(0.35), shot("shop-not-enough-gold"), step(1.5),
        tap(shop, "Item_4/btnView"), step(0.3), shot("shop-armor"),
        tap(shop, "Tab_2"), step(0.1), tap(shop, "Item_3/btnView"), step(0.3), shot("shop-hats"),
        tap(shop, "Tab_3"), step(0.1), tap(shop, "Item_0/btnView"), step(0.6), shot("shop-pets"),
        tap(shop, "btnBack"), step(1.0),
        tap("UiMainLobby", "btnPlay"), step(4.5), shot("shop-level-armour"),
        {"cmd": "quit"},
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quorra", default=os.path.join(ROOT, "build", "quorra"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    data = tempfile.mkdtemp(prefix="quorra-shop-shots-")
    try:
        game = subprocess.Popen([args.quorra, "--headless", "--driver", "--data-dir", data],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        failed = False
        for command in shots(out):
            game.stdin.write(json.dumps(command) + "\n")
            game.stdin.flush()
            answer = json.loads(game.stdout.readline() or '{"ok":false,"error":"the game ended"}')
            if not answer.get("ok"):
                print(f"{command}: {answer.get('error')}", file=sys.stderr)
                failed = True
            elif command["cmd"] == "screenshot":
                print(command["path"])
        game.wait(timeout=30)
        return 1 if failed else 0
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
