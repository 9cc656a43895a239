/*
 * Holds a fixed list of display names and hands out one of them at random. GetName draws an index
 * across the whole list and returns a view of that entry. No record is kept of earlier draws, so
 * the same name can come up again, even twice in a row; a caller that needs different names for
 * several characters has to compare them itself.
 */
#include "util/NameGenerator.h"

#include "platform/core/Random.h"

// The length 154 also stands in the header, and the two must change together with the list. Extra
// entries would not compile, but missing ones would compile and leave empty views at the end,
// which GetName could then return. Capitals, digits and the "_x" endings are part of the names and
// are returned exactly as written.
const std::array<std::string_view, 154> NameGenerator::Names = {
    "PixelPanda",    "PixelKnight",    "PixelFox",      "PixelBean13",   "PixelWolf",
    "pixelninja",    "PixelToast",     "PixelComet",    "PixelMoose_x",  "PixelPickle",
    "TurboPanda20",  "TurboKnight",    "TurboFox",      "TurboBean",     "TurboWolf",
    "TurboNinja",    "turbotoast",     "TurboComet27",  "TurboMoose",    "TurboPickle",
    "MangoPanda",    "MangoKnight_x",  "MangoFox",      "MangoBean",     "MangoWolf34",
    "MangoNinja",    "MangoToast",     "mangocomet",    "MangoMoose",    "MangoPickle",
    "NoodlePanda",   "NoodleKnight41", "NoodleFox",     "NoodleBean",    "NoodleWolf_x",
    "NoodleNinja",   "NoodleToast",    "NoodleComet",   "NoodleMoose48", "NoodlePickle",
    "SlyPanda",      "SlyKnight",      "SlyFox",        "SlyBean",       "SlyWolf",
    "SlyNinja55",    "SlyToast",       "SlyComet_x",    "SlyMoose",      "slypickle",
    "RustyPanda",    "RustyKnight",    "RustyFox62",    "RustyBean",     "RustyWolf",
    "RustyNinja",    "RustyToast",     "RustyComet",    "RustyMoose",    "RustyPickle69",
    "frostypanda",   "FrostyKnight",   "FrostyFox",     "FrostyBean",    "FrostyWolf",
    "FrostyNinja",   "FrostyToast76",  "FrostyComet",   "FrostyMoose",   "FrostyPickle",
    "LuckyPanda",    "luckyknight",    "LuckyFox",      "LuckyBean83",   "LuckyWolf",
    "LuckyNinja",    "LuckyToast",     "LuckyComet",    "LuckyMoose",    "LuckyPickle",
    "PepperPanda90", "PepperKnight",   "pepperfox",     "PepperBean",    "PepperWolf",
    "PepperNinja",   "PepperToast_x",  "PepperComet97", "PepperMoose",   "PepperPickle",
    "ZiggyPanda",    "ZiggyKnight",    "ZiggyFox",      "ziggybean",     "ZiggyWolf14",
    "ZiggyNinja",    "ZiggyToast",     "ZiggyComet",    "ZiggyMoose",    "ZiggyPickle_x",
    "BoltPanda",     "BoltKnight21",   "BoltFox",       "BoltBean",      "boltwolf",
    "BoltNinja",     "BoltToast",      "BoltComet",     "BoltMoose28",   "BoltPickle",
    "CosmoPanda",    "CosmoKnight",    "CosmoFox_x",    "CosmoBean",     "CosmoWolf",
    "CosmoNinja35",  "CosmoToast",     "CosmoComet",    "CosmoMoose",    "CosmoPickle",
    "DizzyPanda",    "DizzyKnight",    "DizzyFox42",    "DizzyBean",     "DizzyWolf",
    "DizzyNinja_x",  "dizzytoast",     "DizzyComet",    "DizzyMoose",    "DizzyPickle49",
    "EchoPanda",     "EchoKnight",     "EchoFox",       "EchoBean",      "EchoWolf",
    "EchoNinja",     "EchoToast56",    "echocomet",     "EchoMoose_x",   "EchoPickle",
    "FizzPanda",     "FizzKnight",     "FizzFox",       "FizzBean63",    "FizzWolf",
    "FizzNinja",     "FizzToast",      "FizzComet",     "fizzmoose",     "FizzPickle",
    "GeckoPanda70",  "GeckoKnight_x",  "GeckoFox",      "GeckoBean",
};

// The upper bound is not drawn, so indices run from 0 to 153. The view refers to a string literal
// and stays valid for the whole run.
std::string_view NameGenerator::GetName() {
  return Names[engine::Random::Range(0, static_cast<int>(Names.size()))];
}
