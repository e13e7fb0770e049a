// Writes and reads the side to keep on one piece of geometry.
#pragma once

#include "QRVGeometry.h"

class QRV_EXPORT QRVSmKeepSideUtilities {
 public:
  QRVSmKeepSideUtilities() = default;
  explicit QRVSmKeepSideUtilities(const QRVGeometry_var& geometry) : _geometry(geometry) {}
  virtual ~QRVSmKeepSideUtilities();

  void SetGeometry(const QRVGeometry_var& geometry) { _geometry = geometry; }

  // Puts a new keep-side attribute on the geometry, linked to it; one already there is not looked for.
  HRESULT CreateIntegerAttribute(int side);
  // The side of the geometry's attribute; 0 and a failure without geometry or attribute.
  HRESULT GetIntegerAttribute(int& side) const;

 private:
  QRVGeometry_var _geometry;
};
