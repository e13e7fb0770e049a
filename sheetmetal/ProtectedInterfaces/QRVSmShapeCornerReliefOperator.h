// The relief wires of the corners of a sheet in the view where the corner reliefs are computed (the
// master view): each profile record is drawn by the relief operator of its kind, with this operator's
// transformation mode, and the wires are gathered into one shape body, which is also the result.
//
//   record                     relief operator
//   defined profile (1)        user wire, QRVSmDefinedCornerReliefOperator
//   circle on the axes (2)     QRVSmCircleCornerReliefOperator
//   circle, given centre (3)   QRVSmCenterCircleCornerReliefOperator
//   square on the axes (4)     QRVSmSquareCornerReliefOperator
//   square, given centre (5)   QRVSmCenterSquareCornerReliefOperator
//
// Any other record (a bending profile) gives no operator and fails its corner.
#pragma once

#include "QRVMapObject.h"
#include "QRVSmMultiCornerReliefInternalOperator.h"

class QRV_EXPORT QRVSmShapeCornerReliefOperator : public QRVSmMultiCornerReliefInternalOperator {
 public:
  // Mode UnfoldToFold.
  QRVSmShapeCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmShapeCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                 const QRVListPtrQRVSmProfile& profiles, double thickness,
                                 QRVMapTransformationMode mode);
  ~QRVSmShapeCornerReliefOperator() override;

  QRVMapTransformationMode GetTransformationMode() const { return _mode; }
  void SetTransformationMode(QRVMapTransformationMode mode) { _mode = mode; }

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  // After the values of the multi operator: the transformation mode as one 16-bit value.
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

 protected:
  // 0 and a new operator, the caller's, for a record of types 1 to 5; E_FAIL otherwise.
  HRESULT CreateWireReliefOperator(QRVTopData& topData, QRVSmProfile* profile,
                                   QRVSmRootCornerReliefInternalOperator*& reliefOperator) override;

 private:
  QRVMapTransformationMode _mode = UnfoldToFold;
};

extern "C" QRV_EXPORT QRVSmShapeCornerReliefOperator* QRVCreateQRVSmShapeCornerReliefOperator(
    QRVGeoFactory* factory, QRVTopData* topData);
extern "C" QRV_EXPORT QRVSmShapeCornerReliefOperator* QRVLoadQRVSmShapeCornerReliefOperator(
    QRVKBWStream& stream, void*, short version);
