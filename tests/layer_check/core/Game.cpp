#include "services/Sound.h"
#include "services/local/LocalAds.h"
