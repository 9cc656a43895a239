/*
 * Guards the two reward tables, the lucky wheel and the end-of-game track. The shipped JSON is
 * loaded from disk through DataPath and checked for its expected shape. Broken JSON is then given
 * as text to Parse together with a made-up file name, and the engine::DataError that comes back
 * must carry that name and the path of the bad entry.
 */
#include <string>

#include <gtest/gtest.h>

#include "customisation/DataLuckyWheel.h"
#include "customisation/DataRewardEndGame.h"
#include "platform/core/DataAsset.h"
#include "util/DataPath.h"

namespace {

// Seven valid gold slots take indices 0 to 6, so the slot passed in becomes slots[7]. That is why
// the expected error paths below name index 7.
std::string Slots(const std::string& eighth) {
  std::string text = R"({"slots": [)";
  for (int i = 0; i < 7; ++i) text += R"({"type": "GOLD", "amount": 100}, )";
  return text + eighth + "]}";
}

}  // namespace

TEST(RewardData, TheShippedWheelAndTrackLoad) {
  const DataLuckyWheel wheel = DataLuckyWheel::Load(DataPath("lucky_wheel.json"));
  // An assertion that stops the test, since the loop below has no use on a wheel of the wrong
  // size.
  ASSERT_EQ(wheel.ListDataRewrds.size(), 8u);
  bool items = false;
  for (const DataRewardLuckyWheel& slot : wheel.ListDataRewrds)
    items = items || (slot.Equipment() && slot.NumberCoinReplace > 0);
  EXPECT_TRUE(items);
  const DataRewardEndGame track = DataRewardEndGame::Load(DataPath("reward_track.json"));
  ASSERT_FALSE(track.Datas.empty());
  EXPECT_EQ(track.Datas[0].NumberWin, 3);
}

// Bad data names the file and the field, and is never taken in part.
TEST(RewardData, BadDataNamesTheFileAndTheField) {
  struct Case {
    std::string text;
    std::string field;
  };
  const Case wheelCases[] = {
      {R"({"slots": []})", "slots"},
      {Slots(R"({"type": "DIAMOND", "amount": 5})"), "slots[7].type"},
      {Slots(R"({"type": "SKIN", "id": 99, "numberCoinReplace": 10})"), "slots[7].id"},
      {Slots(R"({"type": "HAT", "id": 1})"), "slots[7].numberCoinReplace"},
      {Slots(R"({"type": "GOLD", "amount": -3})"), "slots[7].amount"},
  };
  for (const Case& c : wheelCases) {
    try {
      DataLuckyWheel::Parse(c.text, "wheel.json");
      // Reached when Parse accepts bad text. ADD_FAILURE records it and lets the loop go on to the
      // other cases, where FAIL would leave the test.
      ADD_FAILURE() << c.text;
    } catch (const engine::DataError& e) {
      EXPECT_EQ(e.file(), "wheel.json");
      EXPECT_EQ(e.field(), c.field) << e.what();
    }
  }
  const Case trackCases[] = {
      {R"({"rewards": [{"type": "Hat", "id": 1, "numberCoinReplace": 5}]})", "rewards[0].type"},
      {R"({"rewards": [{"type": "Pet", "id": 1, "numberWin": 0, "numberCoinReplace": 5}]})",
       "rewards[0].numberWin"},
      {R"({"rewards": 3})", "rewards"},
  };
  for (const Case& c : trackCases) {
    try {
      DataRewardEndGame::Parse(c.text, "track.json");
      ADD_FAILURE() << c.text;
    } catch (const engine::DataError& e) {
      EXPECT_EQ(e.file(), "track.json");
      EXPECT_EQ(e.field(), c.field) << e.what();
    }
  }
}
