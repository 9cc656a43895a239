#include "battle/Tower.h"
