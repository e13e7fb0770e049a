// The foreign data of a wires map: a reference curve of the folded view, its image in the flat view and
// how the two run relative to each other. Wires and points on the one curve are carried onto the other
// in proportion to the curves' lengths by the map-wires operator.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVMapForeignData.h"
#include "QRVSmAttributeClass.h"

inline constexpr char QRVSmMapWiresDomain[] = "QRVSmMapWires";

class QRV_EXPORT QRVSmMapWiresData
    : public QRVSmAttributeClass<QRVSmMapWiresData, QRVMapForeignData, QRVSmMapWiresDomain> {
 public:
  static constexpr const char* TypeName = "QRVSmMapWiresData";
  // How the curves run: the same way, opposite ways, or not determined.
  enum Orientation : short { Positive = 1, Negative = -1, Unknown = 2 };

  explicit QRVSmMapWiresData(QRVGeoFactory* factory = nullptr);
  ~QRVSmMapWiresData() override;

  HRESULT SetRefCurves(QRVBody* folded, QRVBody* flat);
  // Either output may be null.
  HRESULT GetRefCurves(QRVBody** folded, QRVBody** flat) const;
  void SetRelativeCurveOrientation(short orientation) { _orientation = orientation; }
  short GetRelativeCurveOrientation() const { return _orientation; }
  unsigned short GetVersion() const { return _version; }
  // The link at the tag's rank; null when the lists differ in size or the tag is not among them.
  static QRVBody* RetrieveBodyFromTag(const QRVListPtrQRVGeometry& links,
                                      const std::vector<unsigned int>& tags, unsigned int tag);

  void Dump(QRVKBWOutput& output) const override;
  int IsAKindOf(const char* kind) const override;
  QRVMapOperator* CreateMapOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                    QRVMapTransformationMode mode) override;
  QRVMapForeignData* Clone(QRVMapManager& manager) override { return CloneAndMove3D(manager); }
  HRESULT Move3D(QRVMapManager& manager) override;
  QRVMapForeignData* CloneAndMove3D(QRVMapManager& manager) override;
  HRESULT StreamForeignData(QRVKBWStream& stream) const override;
  HRESULT UnStreamForeignData(QRVKBWStream& stream) override;
  void AddInputObject(QRVTopOperator& op) override;

 private:
  QRVGeoFactory* _factory;
  QRVBody* _folded = nullptr;
  QRVBody* _flat = nullptr;
  short _orientation = Unknown;
  unsigned short _version = 1;
};
