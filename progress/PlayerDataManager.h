#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "progress/BrothelTypes.h"
#include "progress/IDataSkin.h"
#include "progress/TypeEquipment.h"
#include "progress/TypeItem.h"
#include "util/Event.h"

class DataLuckyWheel;
class DataRewardEndGame;
class DataTexture;
class DataTextureSkin;
class IDataLevel;
class LevelConstraint;
class LunaroDataLevel;

// Every value that survives a restart, read from and written to the settings store key by key
// the moment it changes. Nothing is cached but the level-progress record object.
// Boolean values are stored as 1 and 0; how a stored integer reads back differs per key.
class PlayerDataManager : public engine::Component, public IDataSkin {
 public:
  // The store created last; null once it is gone.
  static PlayerDataManager* Instance();

  void Awake() override;

  // Raised by the profile when coins or keys change; the store's own setters never raise it.
  Event<TypeItem> actionUITop;

  // Designer data held for the Parts that use it.
  const ::DataTexture* DataTexture() const { return dataTexture; }
  const ::DataTextureSkin* DataTextureSkin() const { return dataTextureSkin; }
  const ::DataRewardEndGame* DataRewardEndGame() const { return dataRewardEndGame; }
  const ::DataLuckyWheel* DataLuckyWheel() const { return dataLuckyWheel; }
  // Set where the game boots. The assets are types of the layers above and only held here;
  // the one value the store itself reads, the default of the daily video spins, comes as a
  // number.
  void SetDataAssets(const ::DataTexture* texture, const ::DataTextureSkin* textureSkin,
                     const ::DataRewardEndGame* rewardEndGame, const ::DataLuckyWheel* luckyWheel,
                     int numberSpinDaily);

  // Level progress. A stored text that cannot be read gives a fresh record and a warning; the
  // stored text stays until the record next changes.
  std::unique_ptr<LunaroDataLevel> GetDataLevel(const ::LevelConstraint& levelConstraint);
  void SetDataLevel(IDataLevel* record);
  // The record last read or stored (owned by the game manager), or null.
  const LunaroDataLevel* DataLevel() const { return dataLevel; }
  int GetMaxLevelReached();

  int GetGold();
  void SetGold(int gold);
  int GetKey();
  void SetKey(int key);

  // Equipment. Unlocking an item also equips it.
  bool GetUnlockSkin(TypeEquipment type, int id);
  void SetUnlockSkin(TypeEquipment type, int id) override;
  int GetIdEquipSkin(TypeEquipment type) override;  // -1: nothing equipped
  void SetIdEquipSkin(TypeEquipment type, int id) override;
  int GetVideoSkinCount(TypeEquipment type, int id) override;
  void SetVideoSkinCount(TypeEquipment type, int id, int number) override;

  int GetCurrentIndexRewardEndGame();
  void SetCurrentIndexRewardEndGame(int index);
  int GetProcessReceiveRewardEndGame();
  void SetProcessReceiveRewardEndGame(int process);

  // Default: the wheel asset's NumberSpinDaily (0 without the asset).
  int GetNumberWatchDailyVideo();
  void SetNumberWatchDailyVideo(int number);
  bool GetFreeSpin();
  void SetFreeSpin(bool available);
  int GetNumberWatchVideoSpin();
  void SetNumberWatchVideoSpin(int number);
  std::string GetTimeLoginSpinFreeWheel();
  void SetTimeLoginSpinFreeWheel(const std::string& time);
  std::string GetTimeLoginSpinVideo();
  void SetTimeLoginSpinVideo(const std::string& time);
  std::string GetTimeLoginOpenGift();
  void SetTimeLoginOpenGift(const std::string& time);

  bool GetSoundSetting();
  void SetSoundSetting(bool on);
  bool GetMusicSetting();
  void SetMusicSetting(bool on);
  bool GetVibrateSetting();
  void SetVibrateSetting(bool on);

  int GetNumberPlay();
  void SetNumberPlay(int number);

  // Castle mode. Composite keys append the tower id, floor id and slot position as decimal
  // digits with no separator, so different triples can share a key; the stored data relies
  // on exactly this form.
  int GetCurrentTower();
  void SetCurrentTower(int towerId);
  bool GetUnlockTower(int towerId);
  void SetUnLockTower(int towerId, bool unlocked);
  float GetCustomerTimer(int towerId, int floorId, int pos);
  void SetCustomerTimer(int towerId, int floorId, int pos, float seconds);
  bool GetCustomerPosition(int towerId, int floorId, int pos);
  void SetCustomerPosition(int towerId, int floorId, int pos, bool occupied);
  int GetCustomerQuantity();
  void SetCustomerQuantity(int quantity);
  int GetGirlQuantity();
  void SetGirlQuantity(int quantity);
  bool GetFirstTimeBrothelPlayerTut();
  void SetFirstTimeBrothelPlayerTut();
  bool GetFirstTimeBrothel();
  void SetFirstTimeBrothel();
  bool GetSecondTimeBrothel();
  void SetSecondTimeBrothel();
  int GetOriginalCoin(int towerId, int floorId);
  void SetOriginalCoin(int towerId, int floorId, int coin);
  int GetCoinToUnlock(int towerId, int floorId);
  void SetCoinToUnlock(int towerId, int floorId, int coin);
  int GetUnlockType(int towerId, int floorId);  // -1: not decided yet
  void SetUnlockType(int towerId, int floorId, BrothelRoomUnlockType type);
  bool GetUnlockRoom(int towerId, int floorId);
  void SetUnlockRoom(int towerId, int floorId, bool unlocked);
  bool GetPositionOccupied(int towerId, int floorId, int pos);
  void SetPositionOccupied(int towerId, int floorId, int pos, bool occupied);
  BrothelGirlType GetGirlType(int towerId, int floorId, int pos);
  void SetGirlType(int towerId, int floorId, int pos, BrothelGirlType type);
  ::CustomerType GetCustomerType(int towerId, int floorId, int pos);
  void SetCustomerType(int towerId, int floorId, int pos, ::CustomerType type);
  int GetFirstTime();
  void SetFirstTime(int value);

  // A skin id from 1 to 14 for another character, with no repeat until all were drawn.
  int GetIdSkinOtherPlayer();
  void ClearListIdSkin() { listIdSkin.clear(); }

 private:
  const ::DataTexture* dataTexture = nullptr;
  const ::DataTextureSkin* dataTextureSkin = nullptr;
  const ::DataRewardEndGame* dataRewardEndGame = nullptr;
  const ::DataLuckyWheel* dataLuckyWheel = nullptr;
  int numberSpinDaily = 0;
  const LunaroDataLevel* dataLevel = nullptr;  // the record last read or stored; not owned
  std::vector<int> listIdSkin;
};
