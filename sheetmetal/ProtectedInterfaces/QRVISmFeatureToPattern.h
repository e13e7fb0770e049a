// How a patterned feature is rebuilt in each instance, per view.
#pragma once

#include "QRVIMfViewManager.h"

// How the copied shape meets the sheet.
enum QRVSmThickOperatorType {
  QRVSmThickOperatorNone = 0,
  QRVSmThickOperatorTrimByThick = 1,
  QRVSmThickOperatorTrimBy3D = 3,
  QRVSmThickOperatorSewSkin = 4
};

class QRV_EXPORT QRVISmFeatureToPattern : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmFeatureToPattern, QRVBaseUnknown)
 public:
  virtual HRESULT GetThickOperator(QRVZLPVueDefinitions view, QRVSmThickOperatorType& type) = 0;
  // Whether the shape is duplicated before it is applied.
  virtual HRESULT GetDuplication(QRVZLPVueDefinitions view, unsigned char& duplicate) = 0;
  virtual HRESULT GetRemoveUselessEdges(QRVZLPVueDefinitions view, unsigned char& remove) = 0;
  // Whether the feature carries its own maps through the pattern.
  virtual HRESULT GetZlpTransfoManagement(unsigned char& manage) = 0;
  virtual HRESULT IsShapeLaidOnBodyIN(QRVZLPVueDefinitions view, unsigned char flag,
                                      unsigned char& laidOn) = 0;
  virtual unsigned char IsNullRadius() = 0;
  virtual HRESULT GetBuildType() = 0;
  virtual unsigned char IsSpecificPatternCase() = 0;
  // Whether an instance that leaves the sheet in several pieces is reported with a warning.
  virtual unsigned char WarnForSheetSeperation() = 0;
};
QRV_HANDLE(QRVISmFeatureToPattern);
