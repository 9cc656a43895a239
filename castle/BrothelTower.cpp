/*
 * Passes the tower id and each room's list index down to the rooms; a null entry is skipped but
 * still uses up its index, so the floor ids of the rooms after it stay the same.
 */
#include "castle/BrothelTower.h"

#include "castle/BrothelRoom.h"

void BrothelTower::FirstTimeInit(const std::vector<BrothelRoomInfo>& infos, int towerId) {
  towerId_ = towerId;
  // The data is checked at start-up to cover every room.
  for (int j = 0;
       j < static_cast<int>(listBrothelRoom.size()) && j < static_cast<int>(infos.size()); ++j)
    if (BrothelRoom* room = listBrothelRoom[j].get()) room->FirstTimeInit(infos[j], towerId, j);
}

void BrothelTower::Init(int towerId) {
  towerId_ = towerId;
  for (int j = 0; j < static_cast<int>(listBrothelRoom.size()); ++j)
    if (BrothelRoom* room = listBrothelRoom[j].get()) room->Init(towerId, j);
}
