// A foreign map: the library's data, two bodies with their flags and a greatest distance. The data sits on
// the map's holder body, so that a collection that keeps the map keeps the bodies the data links.
#pragma once

#include "QRVMapForeignData.h"
#include "QRVMapTransformationImpl.h"

class QRVMapForeign final : public QRVMapTransformationImpl, public virtual QRVIMapForeign {
  QRV_CLASS(QRVMapForeign, QRVMapTransformationImpl)
 public:
  QRVMapForeign(QRVGeoFactory& factory, QRVSoftwareConfiguration* configuration, QRVMapForeignData& data);

  int IsKindOf(int kind) const override { return kind == QRVMapTwoBodiesType || kind == QRVMapForeignType; }
  const char* GetMapTypeName() const override { return _data->GetKBWAttrId().GetTypeName(); }
  QRVMapForeignData* GetForeignData() const override { return _data; }
  void SetMaxDistance(double distance) override { _distance = distance; }
  double GetMaxDistance() const override { return _distance; }
  void SetContainerOfSuportingCell(QRVBody* source, int flag = 0) override;
  QRVBody* GetContainerOfSuportingCell(int* flag = nullptr) const override;
  void SetTargetOfPoseSur(QRVBody* target, int flag = 0) override;
  QRVBody* GetTargetOfPoseSur(int* flag = nullptr) const override;

  // The operator runs a foreign map through its data, not by a carrier.
  std::unique_ptr<QRVMapCarrier> MakeCarrier(QRVMapTransformationMode, const QRVCell&) const override {
    return nullptr;
  }
  QRVHandle<QRVMapTransformationImpl> Copy() const override;
  QRVHandle<QRVMapTransformationImpl> CopyMoved(QRVMapManager& manager) const override;
  void VisitBodies(const QRVGeometry::Visitor& visit) const override;

 protected:
  bool HasSameValues(const QRVMapTransformationImpl& other) const override;

 private:
  QRVHandle<QRVMapTransformationImpl> CopyWith(QRVMapForeignData* data) const;

  QRVMapForeignData* _data;
  double _distance = QRVMathInfinite;
  QRVBody* _source = nullptr;
  int _sourceFlag = 0;
  QRVBody* _target = nullptr;
  int _targetFlag = 0;
};
