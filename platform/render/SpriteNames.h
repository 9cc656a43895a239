#pragma once

// Names of the built-in procedural sprites (SpriteLibrary). Frames are nine-sliced; icons are
// square, coloured, ink-outlined, and tint by multiplication.
namespace engine::sprites {

// Frames and plain shapes (white ones are meant to be tinted).
inline constexpr char kPanel[] = "panel";
inline constexpr char kPanelDark[] = "panel_dark";
inline constexpr char kButtonGreen[] = "button_green";
inline constexpr char kButtonBlue[] = "button_blue";
inline constexpr char kButtonOrange[] = "button_orange";
inline constexpr char kButtonRed[] = "button_red";
inline constexpr char kButtonPurple[] = "button_purple";
inline constexpr char kButtonGrey[] = "button_grey";
inline constexpr char kButtonWhite[] = "button_white";
inline constexpr char kBarBack[] = "bar_back";
inline constexpr char kBarFill[] = "bar_fill";
inline constexpr char kRounded[] = "rounded";
inline constexpr char kRoundedOutline[] = "rounded_outline";
inline constexpr char kCircle[] = "circle";
inline constexpr char kSquare[] = "square";
inline constexpr char kGlow[] = "glow";
inline constexpr char kShadow[] = "shadow";
inline constexpr char kBadge[] = "badge";
inline constexpr char kRibbon[] = "ribbon";

// Icons.
inline constexpr char kCoin[] = "coin";
inline constexpr char kKey[] = "key";
// Although "key" begins this name too, the two never mix: the registry and the raster cache
// compare whole strings. In the cache's ordered map the sizes of "key" simply come before those of
// "key_empty".
inline constexpr char kKeyEmpty[] = "key_empty";
inline constexpr char kGear[] = "gear";
inline constexpr char kPlay[] = "play";
inline constexpr char kHome[] = "home";
inline constexpr char kRetry[] = "retry";
inline constexpr char kVideo[] = "video";
inline constexpr char kLock[] = "lock";
inline constexpr char kStar[] = "star";
inline constexpr char kStarEmpty[] = "star_empty";
inline constexpr char kHeart[] = "heart";
inline constexpr char kCastle[] = "castle";
inline constexpr char kShop[] = "shop";
inline constexpr char kWheel[] = "wheel";
inline constexpr char kChest[] = "chest";
inline constexpr char kChestOpen[] = "chest_open";
inline constexpr char kClose[] = "close";
inline constexpr char kSound[] = "sound";
inline constexpr char kSoundOff[] = "sound_off";
inline constexpr char kMusic[] = "music";
inline constexpr char kMusicOff[] = "music_off";
inline constexpr char kVibration[] = "vibration";
inline constexpr char kVibrationOff[] = "vibration_off";
inline constexpr char kArrow[] = "arrow";
inline constexpr char kArrowLeft[] = "arrow_left";
inline constexpr char kHand[] = "hand";
inline constexpr char kCrown[] = "crown";
inline constexpr char kCheck[] = "check";
inline constexpr char kGift[] = "gift";
inline constexpr char kSword[] = "sword";
inline constexpr char kShield[] = "shield";
inline constexpr char kSkull[] = "skull";
inline constexpr char kTrophy[] = "trophy";
inline constexpr char kPlus[] = "plus";
inline constexpr char kNoAds[] = "no_ads";
inline constexpr char kInfo[] = "info";
inline constexpr char kArmor[] = "armor";
inline constexpr char kHat[] = "hat";
inline constexpr char kPet[] = "pet";
inline constexpr char kSkin[] = "skin";
inline constexpr char kSkinWhite[] = "skin_white";
inline constexpr char kGem[] = "gem";

// Kept by hand beside the constants above: a new constant compiles without an entry here, but a
// loop over this array then passes it by. Each name stands here once. The elements are pointers,
// so == between an entry and another string compares addresses; make a std::string of one side to
// compare the text.
inline constexpr const char* kAll[] = {
    kPanel,          kPanelDark,  kButtonGreen, kButtonBlue, kButtonOrange, kButtonRed,
    kButtonPurple,   kButtonGrey, kButtonWhite, kBarBack,    kBarFill,      kRounded,
    kRoundedOutline, kCircle,     kSquare,      kGlow,       kShadow,       kBadge,
    kRibbon,         kCoin,       kKey,         kKeyEmpty,   kGear,         kPlay,
    kHome,           kRetry,      kVideo,       kLock,       kStar,         kStarEmpty,
    kHeart,          kCastle,     kShop,        kWheel,      kChest,        kChestOpen,
    kClose,          kSound,      kSoundOff,    kMusic,      kMusicOff,     kVibration,
    kVibrationOff,   kArrow,      kArrowLeft,   kHand,       kCrown,        kCheck,
    kGift,           kSword,      kShield,      kSkull,      kTrophy,       kPlus,
    kNoAds,          kInfo,       kArmor,       kHat,        kPet,          kSkin,
    kSkinWhite,      kGem};

}  // namespace engine::sprites
