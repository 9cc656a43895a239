#pragma once

class Driver;
class GameHost;

// The cross-promotion panel in "state": "promo" is null unless a panel is in view, else
// {"slots":[{"shown","package","name","type","state"}]}. {"cmd":"notifications"} answers
// "channels" ({id, name, description, importance}) and "notifications" (id, channel, title,
// text, fireTime in Unix seconds, status: 1 scheduled, 2 delivered).
void AddPromoCommands(Driver& driver, GameHost& host);
