#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The "SoundManager" template: the manager with its clips, channels and mixer.
void RegisterSoundTemplates();
engine::GameObject* BuildSoundManager(engine::Transform* parent = nullptr);
