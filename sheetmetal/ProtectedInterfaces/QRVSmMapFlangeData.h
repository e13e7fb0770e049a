// The foreign data of a flange map: the reference geometry of one flange, or of one bent face, in the
// folded and in the flat view. Reference curves and surfaces always, spine curves optionally, two
// transformation vectors, a compensation law and a G1-check flag. The map framework asks it for the
// map-flange operator, which hands it to the unfolded-aero operator.
//
// Every body set is also a link of the attribute, so that the modeler keeps it alive and writes its tag;
// the counts equal the sizes of the two lists of the law.
#pragma once

#include "QRVBody.h"
#include "QRVList.h"
#include "QRVMapForeignData.h"
#include "QRVMathTransformation.h"
#include "QRVMathVector.h"
#include "QRVSmAttributeClass.h"

class QRVTopUnFoldedAeroOperator;

inline constexpr char QRVSmMapFlangeDomain[] = "QRVSmMapFlange";

class QRV_EXPORT QRVSmMapFlangeData
    : public QRVSmAttributeClass<QRVSmMapFlangeData, QRVMapForeignData, QRVSmMapFlangeDomain> {
 public:
  static constexpr const char* TypeName = "QRVSmMapFlangeData";
  static constexpr unsigned short CurrentVersion = 3;
  // The result of the last read.
  enum UnstreamStatus : unsigned short {
    Read = 0,
    NoMemoryForValues = 1,
    NoMemoryForParameters = 2,
    TagsMismatch = 3
  };

  explicit QRVSmMapFlangeData(QRVGeoFactory* factory = nullptr);
  ~QRVSmMapFlangeData() override;

  HRESULT SetRefCurves(QRVBody* folded, QRVBody* flat);
  HRESULT SetRefSurfaces(QRVBody* folded, QRVBody* flat);
  HRESULT SetSpnCurves(QRVBody* folded, QRVBody* flat);
  HRESULT SetTransfoVectors(const QRVMathVector& first, const QRVMathVector& second);
  HRESULT SetCompensation(int type, const QRVRawColldouble& values, const QRVRawColldouble& parameters);
  HRESULT SetG1Check(int flag);
  HRESULT ForceVersion(unsigned short version);

  // The state, for the exchange with the unfolded-aero operator and for readers of stored data.
  unsigned short GetVersion() const { return _version; }
  unsigned short GetUnstreamStatus() const { return _status; }
  int GetG1Check() const { return _g1Check; }
  unsigned char HasSpnCurves() const { return _spine; }
  int GetVectorFlag() const { return _vectorFlag; }
  void GetRefCurves(QRVBody*& folded, QRVBody*& flat) const { folded = _foldedCurve, flat = _flatCurve; }
  void GetRefSurfaces(QRVBody*& folded, QRVBody*& flat) const {
    folded = _foldedSurface, flat = _flatSurface;
  }
  void GetSpnCurves(QRVBody*& folded, QRVBody*& flat) const { folded = _foldedSpine, flat = _flatSpine; }
  void GetTransfoVectors(QRVMathVector& first, QRVMathVector& second) const {
    first = _first, second = _second;
  }
  void GetCompensation(int& type, QRVRawColldouble& values, QRVRawColldouble& parameters) const;

  // Hands the data to the operator as (source, target) pairs by its sense of map, or reads them back.
  HRESULT WriteTo(QRVTopUnFoldedAeroOperator* op) const;
  HRESULT ReadFrom(QRVTopUnFoldedAeroOperator* op, int unused, int g1Check);

  int IsAKindOf(const char* kind) const override;
  QRVMapOperator* CreateMapOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                    QRVMapTransformationMode mode) override;
  QRVMapForeignData* Clone(QRVMapManager& manager) override { return CloneAndMove3D(manager); }
  HRESULT Move3D(QRVMapManager&) override { return S_OK; }
  QRVMapForeignData* CloneAndMove3D(QRVMapManager& manager) override;
  HRESULT StreamForeignData(QRVKBWStream& stream) const override;
  HRESULT UnStreamForeignData(QRVKBWStream& stream) override;
  // Two flange data are never taken as equal.
  int IsEqual(const QRVMapForeignData* other) const override;
  void AddInputObject(QRVTopOperator& op) override;

 private:
  // A reference curve cloned and moved; each domain's point array goes with it, onto the clone's domain
  // of the same rank, when the clone has as many domains.
  static QRVBody* CloneAndMove3DRefCurve(QRVMapManager& manager, const QRVBody_var& curve,
                                         const QRVMathTransformation& motion);
  void SetPair(QRVBody_var& foldedSlot, QRVBody_var& flatSlot, QRVBody* folded, QRVBody* flat);
  void UnStreamValues(QRVKBWStream& stream, int tagCount);
  void ResolveTags(const unsigned int* tags, int count, QRVGeoFactory* factory);
  void SetSpineFlagFromBodies();
  void RelinkBodies();

  unsigned short _version = CurrentVersion;
  unsigned short _status = Read;
  int _parameterCount = 0;
  int _valueCount = 0;
  int _compensationType = 0;
  int _vectorFlag = 0;
  QRVRawColldouble _parameters;
  QRVRawColldouble _values;
  QRVMathVector _first, _second;
  QRVBody_var _foldedCurve, _flatCurve;
  QRVBody_var _foldedSurface, _flatSurface;
  QRVBody_var _foldedSpine, _flatSpine;
  unsigned char _spine = 0;
  int _g1Check = 1;
  QRVGeoFactory* _factory;
};
