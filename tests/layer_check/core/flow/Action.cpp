#include "battle/Tower.h"
#include "ui/framework/Canvas.h"
