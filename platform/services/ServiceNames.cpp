/*
 * Maps two service enums to text spelled like their enumerators; callers get pointers to string
 * literals, so there is nothing to free.
 */
#include "platform/services/INotificationService.h"
#include "platform/services/IReviewService.h"

namespace engine {

const char* ToString(NotificationStatus status) {
  switch (status) {
    case NotificationStatus::Unavailable:
      return "Unavailable";
    case NotificationStatus::Unknown:
      return "Unknown";
    case NotificationStatus::Scheduled:
      return "Scheduled";
    case NotificationStatus::Delivered:
      return "Delivered";
  }
  // Reached only for a value that matches no case above, such as an out-of-range integer cast to
  // the enum. Leaving out a default label lets the compiler warn about an enumerator without a
  // case.
  return "?";
}

const char* ToString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::PlayStoreNotFound:
      return "PlayStoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow:
      return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
      return "ErrorLaunchingFlow";
    case ReviewErrorCode::InvalidRequest:
      return "InvalidRequest";
  }
  return "?";
}

}  // namespace engine
