#include "castle/Room.h"
