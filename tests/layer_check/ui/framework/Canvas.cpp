// clang-format off
#include "ui/Top.h"
  #  include "core/Game.h"
