#pragma once

#include <string>

namespace engine {

// Puts a notification on the desktop now.
class INotificationPresenter {
 public:
  virtual ~INotificationPresenter() = default;
  // False, with `error`, when no notification service took it.
  virtual bool Show(const std::string& title, const std::string& text, const std::string& icon,
                    std::string& error) = 0;
};

}  // namespace engine
