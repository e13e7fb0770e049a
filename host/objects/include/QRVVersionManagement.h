// Releases of the platform, for behaviour that depends on the level a part is built for.
//
// A release is named like "QelvoG7R23": its numbers compare as numbers, the rest as text, so
// "QelvoG7R20" < "QelvoG7R23" < "QelvoG7R424".
#pragma once

#include "QRVTypes.h"

class QRV_EXPORT VersionManagement {
 public:
  // The newest release this host knows; it is the target unless another is set.
  static constexpr const char* newestRelease = "QelvoG7R424";

  static const char* GetTargetedVersion();
  // A null release restores the default target.
  static void SetTargetedVersion(const char* release);

  // -1 when the target is older than the release, 0 when they are the same and 1 when it is newer.
  static int Compare(const char* target, const char* release);

  static bool IsQrvback();
  static void SetQrvback(bool active);
};
