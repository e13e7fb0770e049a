// Knowledge services of the session.
#pragma once

#include "QRVBaseUnknown.h"

class QRV_EXPORT QRVKweServices {
 public:
  // Which kind of stored object a table's file becomes.
  static constexpr int representationReferences = 1;
  static constexpr int documents = 0;

  // Representation references by default.
  static int GetRepRefSetting();
  static void SetRepRefSetting(int setting);

  // The literals root of the knowledge context of the user interface: the part of the object that the
  // current editor edits, and that part's feature container. E_FAIL and nulls without an editor or
  // without a part on its path.
  static HRESULT GetLiteralsRootInUIContext(QRVBaseUnknown_var& root, QRVBaseUnknown_var& container);
};
