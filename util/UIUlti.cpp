#include "util/UIUlti.h"

#include "platform/ui/EventSystem.h"

bool UIUlti::IsPointerOverUIObject() { return engine::EventSystem::IsPointerOverGameObject(); }
