// The mapping between the views: carries bodies that a feature built in one view (points, curves or
// surfaces) into the other, by the map transformations of the sheet-metal features.
//
// Create it with QRVCreateZLPMappingOperator, give it its context feature and options, run it once, read
// its result, delete it. The mapped body belongs to the geometric factory, and the journal of the whole
// run ends in the journal of the top data given to the factory.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVBody.h"
#include "QRVTopOperator.h"

class QRV_EXPORT QRVZLPMappingOperator : public QRVTopOperator {
 public:
  ~QRVZLPMappingOperator() override = default;

  // The feature whose transformations and views serve; the mode chooses how its views are asked for.
  virtual void SetContextFeature(const QRVBaseUnknown_var& feature, int viewAccessorMode) = 0;
  virtual void SetSecondaryFeature(const QRVBaseUnknown_var& feature, int viewAccessorMode) = 0;
  // 0 from the folded view to the flat one, 1 back.
  virtual void SetApplyMode(short mode) = 0;
  // The dimension comes from the input bodies; this is accepted and changes nothing.
  virtual void SetDimension(short dimension) = 0;
  virtual void SetSupport(QRVBody* support, unsigned char lyingOn) = 0;
  virtual void SetTarget(QRVBody* target, unsigned char lyingOn) = 0;
  // Non-zero allows a torn result.
  virtual void SetRipMode(const short* rip) = 0;
  virtual void SetMultiLyingOnLink(const unsigned char* link) = 0;
  virtual void SetFlangeSupportCheck() = 0;
  virtual void SetExtrapolationMode(const unsigned char* mode) = 0;
  virtual void SetFailOnUnmappedCells() = 0;
  virtual void SetSupportAsVolume() = 0;
  // Relates the mapped cells to the skin without holes that the run derives from the support, rather than
  // to the support itself: the auxiliary support of a point that may sit over a hole.
  void SetAuxiliarySupportMode() { SetSupportAsVolume(); }
  virtual unsigned char GetExtrapolationMode() const = 0;
  // Appends the support cells under the inputs that found no transformation in the last run.
  virtual void GetCellsWithoutTransformation(QRVListPtrQRVCell& cells) const = 0;
  virtual unsigned char IsRippedResult() const = 0;
  virtual QRVBody* GetRippedResult(unsigned char& usable) = 0;
  virtual QRVBody* GetLimitedInput() const = 0;
  // 0, or E_FAIL after a failed run.
  virtual HRESULT GetStatus() const = 0;

 protected:
  explicit QRVZLPMappingOperator(QRVGeoFactory* factory) : QRVTopOperator(factory, nullptr) {}
  QRVZLPMappingOperator(QRVGeoFactory* factory, const QRVTopData* topData)
      : QRVTopOperator(factory, topData) {}
};

// Null when the top data has no software configuration.
QRV_EXPORT QRVZLPMappingOperator* QRVCreateZLPMappingOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                              QRVBody* body);
QRV_EXPORT QRVZLPMappingOperator* QRVCreateZLPMappingOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                              const QRVListPtrQRVBody& bodies);
