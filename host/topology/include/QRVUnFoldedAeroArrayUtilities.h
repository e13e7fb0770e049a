// Arrays of points that ride on the domains of a body: the sampled points of a reference curve, kept
// beside its geometry for the unfolding laws that read them.
#pragma once

#include <vector>

#include "QRVTypes.h"

class QRVDomain;

// Points of one dimension, each of that many coordinates, in the order they were added.
class QRV_EXPORT QRVMathSetOfPointsND {
 public:
  // A dimension below 1 is taken as 1.
  explicit QRVMathSetOfPointsND(int dimension = 3);

  int GetDimension() const { return _dimension; }
  int GetNumberOfPoints() const { return static_cast<int>(_coordinates.size()) / _dimension; }
  // Appends a point of GetDimension() coordinates.
  void AddPoint(const double* coordinates);
  // The coordinates of the point at the index, from 0, or null beyond the last.
  const double* GetPoint(int index) const;
  void RemoveAll() { _coordinates.clear(); }
  friend bool operator==(const QRVMathSetOfPointsND&, const QRVMathSetOfPointsND&) = default;

 private:
  friend class QRVUnFoldedAeroArrayUtilities;
  int _dimension;
  std::vector<double> _coordinates;
};

class QRV_EXPORT QRVUnFoldedAeroArrayUtilities {
 public:
  // Puts a copy of the points on the domain, in place of the array it had. E_FAIL without a domain.
  static HRESULT CreateArrayAttribute(QRVDomain* domain, const QRVMathSetOfPointsND& points);
  // The domain's array, copied into the set, which takes its dimension. E_FAIL when the domain has none.
  static HRESULT GetArrayAttribute(const QRVDomain* domain, QRVMathSetOfPointsND& points);
};
