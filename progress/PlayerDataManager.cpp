/*
 * Gives typed access to values kept in PlayerPrefs, each under its own text key and with a
 * fallback for keys not yet written. The key texts are the save format: changing a prefix, a space
 * or the order of ids cuts the game off from values saved earlier. The level record is stored
 * whole, as JSON under "DataLevel": GetDataLevel loads it and gives it to the caller, and the
 * record comes back through SetDataLevel whenever it saves itself. Awake has to run before
 * Instance() leads to this manager, and SetDataAssets before the daily spin fallback is set from
 * the game's data.
 */
#include "progress/PlayerDataManager.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/LunaroDataLevel.h"

using engine::PlayerPrefs;

namespace {

// Set by Awake; when another manager wakes later, it takes the place of the earlier one.
engine::Ref<PlayerDataManager> instance;

// Prefix followed directly by each part in decimal, no separator.
template <class... Ids>
std::string Key(const char* prefix, Ids... ids) {
  // Tower 1, floor 2, position 3 with the prefix "DataBrothel customer time" give "DataBrothel
  // customer time123". A space before the ids appears only where the prefix itself ends in one.
  std::string key = prefix;
  ((key += std::to_string(ids)), ...);
  return key;
}

// For a TypeEquipment argument these plain overloads win over the template, so the key holds the
// type's name from ToString and not a number.
std::string Key(const char* prefix, TypeEquipment type) { return prefix + ToString(type); }
std::string Key(const char* prefix, TypeEquipment type, int id) {
  return prefix + ToString(type) + std::to_string(id);
}

// Only an exact 1 reads as true; other stored numbers read as false. The default decides the
// answer for a key never written.
bool IsOne(const std::string& key, int defaultValue) {
  return PlayerPrefs::GetInt(key, defaultValue) == 1;
}
void SetFlag(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

constexpr int kOtherPlayerSkinCount = 14;

}  // namespace

PlayerDataManager* PlayerDataManager::Instance() { return instance.get(); }

// Clears the record pointer too, so it stays null until GetDataLevel or SetDataLevel supplies a
// record.
void PlayerDataManager::Awake() {
  instance = this;
  dataLevel = nullptr;
}

void PlayerDataManager::SetDataAssets(const ::DataTexture* texture,
                                      const ::DataTextureSkin* textureSkin,
                                      const ::DataRewardEndGame* rewardEndGame,
                                      const ::DataLuckyWheel* luckyWheel, int spinsDaily) {
  dataTexture = texture;
  dataTextureSkin = textureSkin;
  dataRewardEndGame = rewardEndGame;
  dataLuckyWheel = luckyWheel;
  // Becomes the fallback of GetNumberWatchDailyVideo, so it matters only until a count has been
  // stored.
  numberSpinDaily = spinsDaily;
}

// Always returns a record: the stored one, repaired where needed, or a fresh one. Each repair is
// logged as a warning.
std::unique_ptr<LunaroDataLevel> PlayerDataManager::GetDataLevel(
    const ::LevelConstraint& levelConstraint) {
  std::string text = PlayerPrefs::GetString("DataLevel", "");
  std::unique_ptr<LunaroDataLevel> record;
  // Empty text skips the parser, so a first start gets its fresh record without warnings.
  if (!text.empty()) {
    std::vector<std::string> problems;
    record = LunaroDataLevel::FromJson(text, &problems);
    for (auto& p : problems) engine::Debug::LogWarning(p);
    if (!record)
      engine::Debug::LogWarning("\"DataLevel\" could not be read; starting from a fresh record");
  }
  // The unreadable text is not overwritten here: it goes only when the record next changes.
  if (!record) record = std::make_unique<LunaroDataLevel>();
  // Needed for loaded and fresh records alike, as FromJson sets no constraint. Without it the
  // record would log an error at first use and fall back to one without start indexes.
  record->SetLevelConstraint(levelConstraint);
  // Ownership goes to the caller with the return, and this pointer does not keep the record alive.
  // The caller has to hold on to the record for as long as the pointer is used.
  dataLevel = record.get();
  return record;
}

void PlayerDataManager::SetDataLevel(IDataLevel* record) {
  // The cast is needed because IDataLevel has no ToJson. It also yields null for a null argument,
  // so both cases end in the logged error with the stored text untouched.
  auto* data = dynamic_cast<LunaroDataLevel*>(record);
  if (!data) {
    engine::Debug::LogError("SetDataLevel: only a LunaroDataLevel can be stored");
    return;
  }
  // The record being saved becomes the current one, even if it did not come from GetDataLevel. The
  // same lifetime rule applies to it.
  dataLevel = data;
  PlayerPrefs::SetString("DataLevel", data->ToJson());
}

int PlayerDataManager::GetMaxLevelReached() {
  return PlayerPrefs::GetInt("DataMaxLevelReached", 1);
}

// The setters for gold and keys replace the total and check no range. To add an amount, a caller
// reads the total, adds to it and writes it back.
int PlayerDataManager::GetGold() { return PlayerPrefs::GetInt("GOLD", 0); }
void PlayerDataManager::SetGold(int gold) { PlayerPrefs::SetInt("GOLD", gold); }
int PlayerDataManager::GetKey() { return PlayerPrefs::GetInt("KEY", 0); }
void PlayerDataManager::SetKey(int key) { PlayerPrefs::SetInt("KEY", key); }

bool PlayerDataManager::GetUnlockSkin(TypeEquipment type, int id) {
  return PlayerPrefs::GetInt(Key("DataTypeSkin", type, id), 0) != 0;
}
// Unlocking also equips: the skin replaces whichever one of that type was equipped before. A
// caller that wants to keep the old choice has to set it again afterwards.
void PlayerDataManager::SetUnlockSkin(TypeEquipment type, int id) {
  PlayerPrefs::SetInt(Key("DataTypeSkin", type, id), 1);
  SetIdEquipSkin(type, id);
}
int PlayerDataManager::GetIdEquipSkin(TypeEquipment type) {
  // -1 means that no skin of this type has been equipped yet.
  return PlayerPrefs::GetInt(Key("DataEquipSkin", type), -1);
}
void PlayerDataManager::SetIdEquipSkin(TypeEquipment type, int id) {
  PlayerPrefs::SetInt(Key("DataEquipSkin", type), id);
}
int PlayerDataManager::GetVideoSkinCount(TypeEquipment type, int id) {
  // Counted per skin: the key joins the type's name and the id, so each skin of a type has its own
  // count.
  return PlayerPrefs::GetInt(Key("DataNumberWatchVideo", type, id), 0);
}
void PlayerDataManager::SetVideoSkinCount(TypeEquipment type, int id, int number) {
  PlayerPrefs::SetInt(Key("DataNumberWatchVideo", type, id), number);
}

int PlayerDataManager::GetCurrentIndexRewardEndGame() {
  return PlayerPrefs::GetInt("CurrentRewardEndGame", 0);
}
void PlayerDataManager::SetCurrentIndexRewardEndGame(int index) {
  PlayerPrefs::SetInt("CurrentRewardEndGame", index);
}
int PlayerDataManager::GetProcessReceiveRewardEndGame() {
  return PlayerPrefs::GetInt("ProcessReceiveEndGame", 0);
}
void PlayerDataManager::SetProcessReceiveRewardEndGame(int process) {
  PlayerPrefs::SetInt("ProcessReceiveEndGame", process);
}

int PlayerDataManager::GetNumberWatchDailyVideo() {
  // Until a count is stored this follows the value from SetDataAssets; after the first write the
  // stored number wins, even if the configured one changes.
  return PlayerPrefs::GetInt("NumberWatchDailyVideo", numberSpinDaily);
}
void PlayerDataManager::SetNumberWatchDailyVideo(int number) {
  PlayerPrefs::SetInt("NumberWatchDailyVideo", number);
}
// The fallback of 1 gives a new player a free spin. Any positive number counts as available here,
// unlike the flags read through IsOne.
bool PlayerDataManager::GetFreeSpin() { return PlayerPrefs::GetInt("FreeSpin", 1) > 0; }
void PlayerDataManager::SetFreeSpin(bool available) { SetFlag("FreeSpin", available); }
int PlayerDataManager::GetNumberWatchVideoSpin() {
  return PlayerPrefs::GetInt("NumberWatchVideoSpin", 0);
}
void PlayerDataManager::SetNumberWatchVideoSpin(int number) {
  PlayerPrefs::SetInt("NumberWatchVideoSpin", number);
}
// The three time values are stored and returned as plain text without parsing, so whoever writes
// one and whoever reads it must agree on the format.
std::string PlayerDataManager::GetTimeLoginSpinFreeWheel() {
  return PlayerPrefs::GetString("TimeSpinFreeWheel", "");
}
void PlayerDataManager::SetTimeLoginSpinFreeWheel(const std::string& time) {
  PlayerPrefs::SetString("TimeSpinFreeWheel", time);
}
std::string PlayerDataManager::GetTimeLoginSpinVideo() {
  return PlayerPrefs::GetString("TimeLoginSpinVideo", "");
}
void PlayerDataManager::SetTimeLoginSpinVideo(const std::string& time) {
  PlayerPrefs::SetString("TimeLoginSpinVideo", time);
}
std::string PlayerDataManager::GetTimeLoginOpenGift() {
  return PlayerPrefs::GetString("TimeLoginOpenGift", "");
}
void PlayerDataManager::SetTimeLoginOpenGift(const std::string& time) {
  PlayerPrefs::SetString("TimeLoginOpenGift", time);
}

// Sound, music and vibration are on until the player turns them off, because the fallback is 1.
bool PlayerDataManager::GetSoundSetting() { return IsOne("SoundSetting", 1); }
void PlayerDataManager::SetSoundSetting(bool on) { SetFlag("SoundSetting", on); }
bool PlayerDataManager::GetMusicSetting() { return IsOne("MusicSetting", 1); }
void PlayerDataManager::SetMusicSetting(bool on) { SetFlag("MusicSetting", on); }
bool PlayerDataManager::GetVibrateSetting() { return IsOne("VibrateSetting", 1); }
void PlayerDataManager::SetVibrateSetting(bool on) { SetFlag("VibrateSetting", on); }

int PlayerDataManager::GetNumberPlay() { return PlayerPrefs::GetInt("NumberPlay", 0); }
void PlayerDataManager::SetNumberPlay(int number) { PlayerPrefs::SetInt("NumberPlay", number); }

// The trailing space is part of the key even though no id follows; the getter and the setter must
// both keep it.
int PlayerDataManager::GetCurrentTower() {
  return PlayerPrefs::GetInt("DataBrothel current tower ", 0);
}
void PlayerDataManager::SetCurrentTower(int towerId) {
  PlayerPrefs::SetInt("DataBrothel current tower ", towerId);
}
// A tower is locked until it is unlocked explicitly, and that includes the first one. Tower 2 is
// kept under "DataBrothel unlock tower 2".
bool PlayerDataManager::GetUnlockTower(int towerId) {
  return IsOne(Key("DataBrothel unlock tower ", towerId), 0);
}
void PlayerDataManager::SetUnLockTower(int towerId, bool unlocked) {
  SetFlag(Key("DataBrothel unlock tower ", towerId), unlocked);
}
// Timers are kept per tower, floor and position, and read 0 for a place never written.
float PlayerDataManager::GetCustomerTimer(int towerId, int floorId, int pos) {
  return PlayerPrefs::GetFloat(Key("DataBrothel customer time", towerId, floorId, pos), 0.0f);
}
void PlayerDataManager::SetCustomerTimer(int towerId, int floorId, int pos, float seconds) {
  PlayerPrefs::SetFloat(Key("DataBrothel customer time", towerId, floorId, pos), seconds);
}
// Held under a different key from GetPositionOccupied, so setting one does not change the other.
bool PlayerDataManager::GetCustomerPosition(int towerId, int floorId, int pos) {
  return IsOne(Key("DataBrothel customer position", towerId, floorId, pos), 0);
}
void PlayerDataManager::SetCustomerPosition(int towerId, int floorId, int pos, bool occupied) {
  SetFlag(Key("DataBrothel customer position", towerId, floorId, pos), occupied);
}
// A single number for the whole game, not one per tower or floor; the girl quantity works the same
// way.
int PlayerDataManager::GetCustomerQuantity() {
  return PlayerPrefs::GetInt("DataBrothel customer quantity ", 0);
}
void PlayerDataManager::SetCustomerQuantity(int quantity) {
  PlayerPrefs::SetInt("DataBrothel customer quantity ", quantity);
}
int PlayerDataManager::GetGirlQuantity() {
  return PlayerPrefs::GetInt("DataBrothel girl quantity ", 0);
}
void PlayerDataManager::SetGirlQuantity(int quantity) {
  PlayerPrefs::SetInt("DataBrothel girl quantity ", quantity);
}
// The stored number has the opposite sense of the answer: a missing key or 0 means it is still the
// first time, and the setter writes 1 to end that. The two getters below follow the same pattern,
// each with its own key, so ending one leaves the others alone.
bool PlayerDataManager::GetFirstTimeBrothelPlayerTut() {
  return PlayerPrefs::GetInt("DataBrothel First time player Brothel", 0) == 0;
}
void PlayerDataManager::SetFirstTimeBrothelPlayerTut() {
  PlayerPrefs::SetInt("DataBrothel First time player Brothel", 1);
}
bool PlayerDataManager::GetFirstTimeBrothel() {
  return PlayerPrefs::GetInt("DataBrothel First time Brothel", 0) == 0;
}
void PlayerDataManager::SetFirstTimeBrothel() {
  PlayerPrefs::SetInt("DataBrothel First time Brothel", 1);
}
bool PlayerDataManager::GetSecondTimeBrothel() {
  return PlayerPrefs::GetInt("DataBrothel Second time Brothel", 0) == 0;
}
void PlayerDataManager::SetSecondTimeBrothel() {
  PlayerPrefs::SetInt("DataBrothel Second time Brothel", 1);
}
int PlayerDataManager::GetOriginalCoin(int towerId, int floorId) {
  return PlayerPrefs::GetInt(Key("DataBrothel originalCoin ", towerId, floorId), 0);
}
void PlayerDataManager::SetOriginalCoin(int towerId, int floorId, int coin) {
  PlayerPrefs::SetInt(Key("DataBrothel originalCoin ", towerId, floorId), coin);
}
int PlayerDataManager::GetCoinToUnlock(int towerId, int floorId) {
  // A room with no stored price costs 500, while its original coin value falls back to 0.
  return PlayerPrefs::GetInt(Key("DataBrothel coinToUnlock ", towerId, floorId), 500);
}
void PlayerDataManager::SetCoinToUnlock(int towerId, int floorId, int coin) {
  PlayerPrefs::SetInt(Key("DataBrothel coinToUnlock ", towerId, floorId), coin);
}
// Returns an int rather than the enumeration because -1, for a room with no stored type, is
// neither COIN (0) nor VIDEO (1). Check for it before casting.
int PlayerDataManager::GetUnlockType(int towerId, int floorId) {
  return PlayerPrefs::GetInt(Key("DataBrothel BrothelRoomUnlockType ", towerId, floorId), -1);
}
void PlayerDataManager::SetUnlockType(int towerId, int floorId, BrothelRoomUnlockType type) {
  PlayerPrefs::SetInt(Key("DataBrothel BrothelRoomUnlockType ", towerId, floorId),
                      static_cast<int>(type));
}
bool PlayerDataManager::GetUnlockRoom(int towerId, int floorId) {
  return IsOne(Key("DataBrothel unlockRoom ", towerId, floorId), 0);
}
void PlayerDataManager::SetUnlockRoom(int towerId, int floorId, bool unlocked) {
  SetFlag(Key("DataBrothel unlockRoom ", towerId, floorId), unlocked);
}
bool PlayerDataManager::GetPositionOccupied(int towerId, int floorId, int pos) {
  return IsOne(Key("DataBrothel positionOccupied ", towerId, floorId, pos), 0);
}
void PlayerDataManager::SetPositionOccupied(int towerId, int floorId, int pos, bool occupied) {
  SetFlag(Key("DataBrothel positionOccupied ", towerId, floorId, pos), occupied);
}
// The stored number is cast without a range check. A position never written reads as 0, which is
// HotGirl, so this alone cannot tell an empty position from one holding that type.
BrothelGirlType PlayerDataManager::GetGirlType(int towerId, int floorId, int pos) {
  return static_cast<BrothelGirlType>(
      PlayerPrefs::GetInt(Key("DataBrothel girlType ", towerId, floorId, pos), 0));
}
void PlayerDataManager::SetGirlType(int towerId, int floorId, int pos, BrothelGirlType type) {
  PlayerPrefs::SetInt(Key("DataBrothel girlType ", towerId, floorId, pos), static_cast<int>(type));
}
::CustomerType PlayerDataManager::GetCustomerType(int towerId, int floorId, int pos) {
  // The same unchecked cast as for girls, with StickMan as the fallback.
  return static_cast<::CustomerType>(
      PlayerPrefs::GetInt(Key("DataBrothel customerType ", towerId, floorId, pos), 0));
}
void PlayerDataManager::SetCustomerType(int towerId, int floorId, int pos, ::CustomerType type) {
  PlayerPrefs::SetInt(Key("DataBrothel customerType ", towerId, floorId, pos),
                      static_cast<int>(type));
}
// A plain number under its own key, separate from the "DataBrothel First time" flags, and returned
// without inversion.
int PlayerDataManager::GetFirstTime() { return PlayerPrefs::GetInt("First Time Brothel", 0); }
void PlayerDataManager::SetFirstTime(int value) {
  PlayerPrefs::SetInt("First Time Brothel", value);
}

// Draws ids without repeats, like cards from a pack: once refilled, 14 calls return each id from 1
// to 14 exactly once. The last id of one round can still come first in the next. The list is not
// written to PlayerPrefs.
int PlayerDataManager::GetIdSkinOtherPlayer() {
  if (listIdSkin.empty())
    for (int id = 1; id <= kOtherPlayerSkinCount; ++id) listIdSkin.push_back(id);
  // The index is used directly, so the upper bound has to be exclusive. The refill above ensures
  // that the range is not empty.
  int index = engine::Random::Range(0, static_cast<int>(listIdSkin.size()));
  int id = listIdSkin[index];
  // With 2, 5 and 9 left, index 1 returns 5 and leaves 2 and 9. The id is copied out first because
  // erasing shifts the later elements down.
  listIdSkin.erase(listIdSkin.begin() + index);
  return id;
}
