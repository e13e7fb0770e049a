// Services of the views of a part's bodies.
#pragma once

#include "QRVISpecObject.h"
#include "QRVIVisualization.h"

class QRV_EXPORT QRVBendora_VisuTools {
 public:
  // A body that has no view yet gets the folded view, made current, and the flat view. E_FAIL for a
  // null body or one without a view manager.
  static HRESULT MiseAJour_Du_MechanicalTool(const QRVISpecObject_var& tool);
  // Sends the feature's model events a modification of the feature, so that its views redraw it. E_FAIL
  // for a null feature; a feature without model events is left alone.
  static HRESULT DispatchVisuRefresh(const QRVISpecObject_var& feature);
  // Shows or hides the feature and tells its notifier (which takes the reverse value). E_FAIL for a null
  // feature or one without graphic properties.
  static HRESULT UpdateSpecsVisibility(const QRVISpecObject_var& feature, QRVShowMode mode);
};
