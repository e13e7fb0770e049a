// The pattern answers of a feature that derived features override where they differ: the shape is
// trimmed by thickness, neither duplicated nor cleaned of useless edges, laid on the input body, and the
// feature keeps no maps of its own through the pattern.
#pragma once

#include "QRVISmFeatureToPattern.h"

class QRV_EXPORT QRVSmFeatureToPatternAdapter : public virtual QRVISmFeatureToPattern {
  QRV_CLASS(QRVSmFeatureToPatternAdapter, QRVBaseUnknown)
 public:
  HRESULT GetThickOperator(QRVZLPVueDefinitions view, QRVSmThickOperatorType& type) override;
  HRESULT GetDuplication(QRVZLPVueDefinitions view, unsigned char& duplicate) override;
  HRESULT GetRemoveUselessEdges(QRVZLPVueDefinitions view, unsigned char& remove) override;
  HRESULT GetZlpTransfoManagement(unsigned char& manage) override;
  HRESULT IsShapeLaidOnBodyIN(QRVZLPVueDefinitions view, unsigned char flag, unsigned char& laidOn) override;
  unsigned char IsNullRadius() override { return 0; }
  HRESULT GetBuildType() override { return E_FAIL; }
  unsigned char IsSpecificPatternCase() override { return 0; }
  unsigned char WarnForSheetSeperation() override { return 0; }
};
