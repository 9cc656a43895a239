#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class AsyncOperation;
class Image;
}  // namespace engine

// The start scene's loader: opens the master scene in the start scene's place and shows the
// load's progress on the loading bar until then.
class BootLoader : public engine::Component {
 public:
  engine::Ref<engine::Image> imgLoading;

  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<engine::AsyncOperation> loadSceneAsync;
};
