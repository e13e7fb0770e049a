// Knowledge services of the session.
#pragma once

#include "QRVTypes.h"

class QRV_EXPORT QRVKweServices {
 public:
  // Which kind of stored object a table's file becomes.
  static constexpr int representationReferences = 1;
  static constexpr int documents = 0;

  // Representation references by default.
  static int GetRepRefSetting();
  static void SetRepRefSetting(int setting);
};
