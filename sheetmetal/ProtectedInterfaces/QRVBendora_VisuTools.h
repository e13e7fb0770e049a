// Services of the views of a part's bodies.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVBendora_VisuTools {
 public:
  // A body that has no view yet gets the folded view, made current, and the flat view. E_FAIL for a
  // null body or one without a view manager.
  static HRESULT MiseAJour_Du_MechanicalTool(const QRVISpecObject_var& tool);
};
