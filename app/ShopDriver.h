#pragma once

class Driver;
class GameHost;

// The skin shop's part of the automation driver: the `state` fields
//   "shop": null unless the shop is open, else {"tab", "kind", "page", "pages", "items":
//           [{"id", "owned", "equipped", "buttons", "price", "video": "n/m" | null}],
//           "notEnoughGold"}
//   "lobbyHero": null unless the lobby scene is loaded, else {"skin", "armor"}: the ids the
//           lobby hero shows, previews included.
//   "worn": every stick figure with a skin changer: {"object", "scene", "skin", "armor"}.
// The shop's object also carries "indicators" (the shown page dots, true for the current
// page) and "preview" (the block-figure model: "hat", "pet", "mask", "petShown").
// Cells are pressed with `tap` and a path: {"button":"Item_3/UNLOCK_BY_COIN"}.
void AddShopCommands(Driver& driver, GameHost& host);
