#include <vector>

#include "platform/core/Object.h"
