// The cut of the corner reliefs through the sheet: given the sheet (a solid) as support body and the
// relief wires lying on its skin, it cuts the wires through the thickness by trim by thickness and
// returns the cut sheet. It is the last step of the corner reliefs in each view.
#pragma once

#include "QRVSmRootCornerReliefInternalOperator.h"

class QRV_EXPORT QRVSmVolumeCornerReliefOperator : public QRVSmRootCornerReliefInternalOperator {
 public:
  // No wire body, thickness 0.
  QRVSmVolumeCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmVolumeCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                  QRVBody* wireBody, double thickness);
  ~QRVSmVolumeCornerReliefOperator() override;

  QRVBody* GetWireBody() const { return _wireBody; }
  void SetWireBody(QRVBody* body) { _wireBody = body; }
  double GetThickness() const { return _thickness; }
  void SetThickness(double thickness) { _thickness = thickness; }

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  // After the root's support body: the wire body, then the thickness.
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  // A volume only.
  void GetAvailableSupportBodyDimension(QRVRawCollint& dimensions) const override;
  // The sheet is copied, never changed in place.
  bool IsInputBodyCopyMode() const override { return true; }

 protected:
  // The wire body; E_FAIL without it.
  HRESULT CreateShape(QRVKBWJournalList* journal, QRVBody*& shape) override;
  // The sheet cut by the shape through its thickness.
  HRESULT CreateResult(QRVKBWJournalList* journal, QRVBody* shape, QRVBody*& result) override;

 private:
  QRVBody* _wireBody = nullptr;
  double _thickness = 0;
};

extern "C" QRV_EXPORT QRVSmVolumeCornerReliefOperator* QRVCreateQRVSmVolumeCornerReliefOperator(
    QRVGeoFactory* factory, QRVTopData* topData);
extern "C" QRV_EXPORT QRVSmVolumeCornerReliefOperator* QRVLoadQRVSmVolumeCornerReliefOperator(
    QRVKBWStream& stream, void*, short version);
