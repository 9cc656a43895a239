#include "battle/Tower.h"
#include "util/Event.h"
