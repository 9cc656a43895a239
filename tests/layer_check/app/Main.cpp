#include "content/Boot.h"
#include "services/local/LocalAds.h"
