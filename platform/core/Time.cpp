/*
 * Looks up the current engine's clock again on each call and keeps no copy, so results follow
 * whichever engine is current.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace engine {

static Clock& C() { return Engine::Current().clock(); }

float Time::deltaTime() { return C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
// The cast to float loses fine steps as the value grows; timeAsDouble returns it uncast.
float Time::time() { return static_cast<float>(C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
double Time::timeAsDouble() { return C().time; }
double Time::unscaledTimeAsDouble() { return C().unscaledTime; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
int64_t Time::frameCount() { return C().frameCount; }

}  // namespace engine
