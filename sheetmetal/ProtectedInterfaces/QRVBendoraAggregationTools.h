// Puts a feature's inputs under the feature and takes them out again: sketches, B-rep selections,
// knowledge parameters, directions, and features built on the fly while the feature was edited. In a
// hybrid body a sketch is placed under the feature that uses it; elsewhere it stays where it was made.
#pragma once

#include "QRVIPrtPart.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVBendoraAggregationTools {
 public:
  QRVBendoraAggregationTools() = default;
  virtual ~QRVBendoraAggregationTools();

  // A sketch goes through AggregateSketch only when sketches are allowed; otherwise it is a feature on
  // the fly.
  HRESULT AggregateAnInput(const QRVISpecObject_var& input, const QRVISpecObject_var& feature,
                           unsigned char sketchAllowed, int position);
  HRESULT AggregateSketch(const QRVISpecObject_var& sketch, const QRVISpecObject_var& feature, int position);
  HRESULT AggregateFeatureOnFly(const QRVISpecObject_var& feature, const QRVISpecObject_var& input);
  HRESULT DisaggregateAnInput(const QRVISpecObject_var& input, const QRVISpecObject_var& feature);
  HRESULT DisaggregateSketch(const QRVISpecObject_var& sketch, const QRVISpecObject_var& feature);
  HRESULT DisaggregateFeatureOnFly(const QRVISpecObject_var& feature, const QRVISpecObject_var& input);
  // The children of the feature that are drawn under it: sketches and features on the fly of wireframe
  // kind.
  HRESULT GetAggregatedInputsForVisu(const QRVISpecObject_var& feature, QRVListValQRVISpecObject_var& inputs);
  HRESULT IsAggregatedInAnHybridTool(const QRVISpecObject_var& feature, unsigned char& answer);
  HRESULT IsToBeDrawnUnderElement(const QRVISpecObject_var& element, const QRVISpecObject_var& feature,
                                  unsigned char& answer);

 protected:
  HRESULT AggregateSketchHybrid(const QRVISpecObject_var& sketch, const QRVISpecObject_var& feature,
                                int position);
  HRESULT DisaggregateSketchHybrid(const QRVISpecObject_var& sketch, const QRVISpecObject_var& feature);
  // Made on first use and kept.
  HRESULT GetPrtAggregationServices(QRVIPrtAggregationServices_var& services);

 private:
  // Whether the services exist and place the feature in a hybrid body.
  bool IsInHybridBody(const QRVISpecObject_var& feature);

  QRVIPrtAggregationServices_var _services;
};
