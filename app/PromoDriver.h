#pragma once

class Driver;
class GameHost;

// The cross-promotion panel in "state" ("promo": the slots of the panel in view, or null) and
// {"cmd":"notifications"}: the registered channels and every notification still kept.
void AddPromoCommands(Driver& driver, GameHost& host);
