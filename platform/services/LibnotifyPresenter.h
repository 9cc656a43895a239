#pragma once

#include "platform/services/INotificationPresenter.h"

namespace engine {

// Desktop notifications through libnotify (the session's org.freedesktop.Notifications
// service). Without a session bus or a notification daemon Show fails with the reason.
class LibnotifyPresenter : public INotificationPresenter {
 public:
  explicit LibnotifyPresenter(std::string appName = "quorra");
  ~LibnotifyPresenter() override;

  bool Show(const std::string& title, const std::string& text, const std::string& icon,
            std::string& error) override;

 private:
  std::string appName_;
  bool initialised_ = false;
};

}  // namespace engine
