// Attaches to a surfacic shape (a cut-out profile swept into a surface, a 3D hole) the folded/flat map
// transformations of the sheet faces it lies on, so that the shape is carried between the views with
// them. It first checks that the shape does not straddle faces whose transformations cannot be combined,
// and raises two warnings for its callers: the shape lies where the views may not match, and a bend's
// transformation will deform it.
#pragma once

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVSoftwareConfiguration.h"

class QRVIMapTransformation;

class QRV_EXPORT QRVSmAddTransfoToSurfacicShapeTools {
 public:
  // The feature gives the transformations and its configuration; the shape lies on the support.
  QRVSmAddTransfoToSurfacicShapeTools(QRVGeoFactory_var factory, QRVISpecObject_var feature,
                                      QRVBody_var support);
  QRVSmAddTransfoToSurfacicShapeTools(const QRVSmAddTransfoToSurfacicShapeTools&) = delete;
  QRVSmAddTransfoToSurfacicShapeTools& operator=(const QRVSmAddTransfoToSurfacicShapeTools&) = delete;
  virtual ~QRVSmAddTransfoToSurfacicShapeTools();

  // One transformation for all the cells of each domain of the shape. Unless told to skip it, the check
  // runs first and its failure attaches nothing.
  HRESULT AddTransformationToShape(QRVBody_var shape, unsigned char skipCheck);
  // One transformation for each face of the shape; a face whose support has none takes that of a
  // neighbouring shape face.
  HRESULT AddTransformationToShape2(QRVBody_var shape, unsigned char skipCheck);

  unsigned char GetWarningForDesynchro() const { return _warningForDesynchro; }
  unsigned char GetWarningForShapeDeformation() const { return _warningForShapeDeformation; }

 protected:
  HRESULT InputConditionOk(QRVBody_var shape);
  HRESULT IsAPlaneSurface(QRVFace_var face) const;
  HRESULT IsACylindricSurface(QRVFace_var face) const;
  // E_FAIL when both views of the part are computed.
  HRESULT PartIsDesynchro() const;
  // 0 when the map is a stamp's or a flange's and the face is planar.
  HRESULT WeAreOnAStamp(QRVIMapTransformation* map, QRVFace_var face) const;

 private:
  // The map of the cell of the support (or of no body), or null.
  QRVIMapTransformation* FindTransformation(QRVCell* cell, QRVBody* body) const;
  // Attaches the cells to the map, raising the deformation warning for a bend's map.
  HRESULT Attach(QRVIMapTransformation& map, const QRVListPtrQRVCell& cells);
  // The cells of the support under the edges of the cells, each once.
  QRVListPtrQRVCell SupportCells(const QRVListPtrQRVCell& cells) const;
  bool IsOldCheck() const;

  QRVGeoFactory_var _factory;
  QRVISpecObject_var _feature;
  QRVBody_var _support;
  unsigned char _warningForDesynchro = 0;
  unsigned char _warningForShapeDeformation = 0;
  QRVSoftwareConfiguration* _configuration = nullptr;
  short _level = -1;
  short _levelR207 = -1;
  short _levelR20 = -1;
};
