#include "services/Sound.h"
