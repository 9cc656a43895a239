/*
 * Starts libnotify on the first Show instead of at construction, and shuts it down on destruction
 * only if it started. A failed start is tried again by the next Show.
 */
#include "platform/services/LibnotifyPresenter.h"

#include <libnotify/notify.h>

namespace engine {

LibnotifyPresenter::LibnotifyPresenter(std::string appName) : appName_(std::move(appName)) {}

LibnotifyPresenter::~LibnotifyPresenter() {
  if (initialised_) notify_uninit();
}

bool LibnotifyPresenter::Show(const std::string& title, const std::string& text,
                              const std::string& icon, std::string& error) {
  if (!initialised_) initialised_ = notify_init(appName_.c_str());
  if (!initialised_) {
    error = "libnotify could not start";
    return false;
  }
  NotifyNotification* n =
      notify_notification_new(title.c_str(), text.c_str(), icon.empty() ? nullptr : icon.c_str());
  // Stays null when libnotify gives no reason, hence the fallback text; the error and the
  // notification are released on success and failure alike.
  GError* gerror = nullptr;
  const bool shown = notify_notification_show(n, &gerror);
  if (!shown) error = gerror ? gerror->message : "the notification service refused it";
  if (gerror) g_error_free(gerror);
  g_object_unref(G_OBJECT(n));
  return shown;
}

}  // namespace engine
