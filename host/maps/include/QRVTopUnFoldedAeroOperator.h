// The law behind a flange map: an operator that carries a body from one side of a flange to the other by
// the flange's reference geometry on both sides.
//
// It receives (source, target) pairs of reference surfaces on the neutral fibre, of reference curves on
// their borders and, optionally, of spines, the flange's guide on each side. The caller has already put
// the pairs in the order of the sense of map (1 folded to flat, 2 back), so the sense is only stored; so
// are the vectors, the compensation, the integer option, the supporting cells, the target and the
// distance. A point is described on the source side by its height above the source surface, its station
// along the guide and its width from the reference curve, and rebuilt from the same three numbers on the
// target side.
//
// The result has one domain per domain of the body to map, and the journal one modification per cell.
// The caller lays it on the target afterwards. A failure is a thrown error.
#pragma once

#include <memory>

#include "QRVList.h"
#include "QRVMathVector.h"
#include "QRVTopOperator.h"

class QRV_EXPORT QRVTopUnFoldedAeroOperator : public QRVTopOperator {
 public:
  enum SensOfMap { NoSens = 0, FoldedToFlat = 1, FlatToFolded = 2 };

  QRVTopUnFoldedAeroOperator(QRVGeoFactory* factory, const QRVTopData* topData);
  ~QRVTopUnFoldedAeroOperator() override;

  void SetSensOfMap(int sense) { _sense = sense; }
  int GetSensOfMap() const { return _sense; }

  // Each pair is (source, target).
  void SetReferenceCurves(QRVBody* source, QRVBody* target) { _curves = {source, target}; }
  void GetReferenceCurves(QRVBody*& source, QRVBody*& target) const { _curves.Get(source, target); }
  void SetSpineCurves(QRVBody* source, QRVBody* target) { _spines = {source, target}; }
  void GetSpineCurves(QRVBody*& source, QRVBody*& target) const { _spines.Get(source, target); }
  void SetReferenceSurfaces(QRVBody* source, QRVBody* target) { _surfaces = {source, target}; }
  void GetReferenceSurfaces(QRVBody*& source, QRVBody*& target) const { _surfaces.Get(source, target); }
  // E_FAIL, with the outputs left, when no vectors were given.
  void SetVectors(const QRVMathVector& source, const QRVMathVector& target);
  HRESULT GetVectors(QRVMathVector& source, QRVMathVector& target) const;
  void SetCompensation(int type, const QRVRawColldouble& values, const QRVRawColldouble& parameters);
  void GetCompensation(int& type, QRVRawColldouble& values, QRVRawColldouble& parameters) const;
  void SetIntegerOption(int option) { _option = option; }
  int GetIntegerOption() const { return _option; }

  void SetBodyToMap(QRVBody* body) { _body = body; }
  QRVBody* GetBodyToMap() const { return _body; }
  void SetContainerOfSuportingCell(QRVBody* cells) { _supporting = cells; }
  QRVBody* GetContainerOfSuportingCell() const { return _supporting; }
  void SetTargetOfPoseSur(QRVBody* target) { _target = target; }
  QRVBody* GetTargetOfPoseSur() const { return _target; }
  void SetMaxDistance(double distance) { _distance = distance; }
  double GetMaxDistance() const { return _distance; }

 protected:
  int RunOperator() override;

 private:
  struct Pair {
    QRVBody* source = nullptr;
    QRVBody* target = nullptr;
    void Get(QRVBody*& s, QRVBody*& t) const { s = source, t = target; }
  };

  int _sense = NoSens;
  Pair _curves, _spines, _surfaces;
  bool _hasVectors = false;
  QRVMathVector _sourceVector, _targetVector;
  int _compensationType = 0;
  QRVRawColldouble _values, _parameters;
  int _option = 0;
  QRVBody* _body = nullptr;
  QRVBody* _supporting = nullptr;
  QRVBody* _target = nullptr;
  double _distance = -1;
};

// The operator, which the caller owns.
QRV_EXPORT QRVTopUnFoldedAeroOperator* QRVCreateTopUnFoldedAeroOperator(QRVGeoFactory* factory,
                                                                        QRVTopData* topData);
