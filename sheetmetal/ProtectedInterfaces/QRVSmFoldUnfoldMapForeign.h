// The record of the elements that a fold or an unfold moves without having been selected: faces that
// later features built on the moved faces. A transformed face fills one record with the cells it moves,
// the cells it transforms with their math transformations, the reference surface and curve of the
// folded state and a length. The feature that stores the record later finds, by label, the cells of a
// later feature that stand for the reference cells, sets them as foreign cells, and asks the record for
// the map transformations that carry them between the folded and the flat view: a rigid map for a
// planar face, else a foreign map whose flange data refers to the reference geometry of both views, the
// flat one computed on the neutral fibre.
#pragma once

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVKBWStream.h"
#include "QRVList.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVMathAxis.h"
#include "QRVMathTransformation.h"
#include "QRVSoftwareConfiguration.h"

using QRVListPtrQRVMathTransformation = QRVList<QRVMathTransformation*>;

class QRV_EXPORT QRVSmFoldUnfoldMapForeign {
 public:
  // Length 1000.0, no configuration, no bodies, empty lists.
  QRVSmFoldUnfoldMapForeign();
  // Shares the configuration and each map transformation, copies the cell lists, the body pointers,
  // the length and the axis, and owns its own copy of each math transformation.
  QRVSmFoldUnfoldMapForeign(const QRVSmFoldUnfoldMapForeign& other);
  QRVSmFoldUnfoldMapForeign& operator=(const QRVSmFoldUnfoldMapForeign&) = delete;
  virtual ~QRVSmFoldUnfoldMapForeign();

  void SetConfig(QRVSoftwareConfiguration* configuration);
  QRVSoftwareConfiguration* GetConfig() const { return _configuration.Get(); }

  // Each setter keeps a copy of the list; each getter replaces the output by a copy.
  void SetReferenceCells(const QRVListPtrQRVCell& cells) { _referenceCells = cells; }
  void SetTransformedCells(const QRVListPtrQRVCell& cells) { _transformedCells = cells; }
  void SetForeignCells(const QRVListPtrQRVCell& cells) { _foreignCells = cells; }
  void GetReferenceCells(QRVListPtrQRVCell& cells) const { cells = _referenceCells; }
  void GetTransformedCells(QRVListPtrQRVCell& cells) const { cells = _transformedCells; }
  void GetForeignCells(QRVListPtrQRVCell& cells) const { cells = _foreignCells; }

  // The bodies are not owned: they belong to the geometry of the fold or unfold's result.
  void SetRefSurfaceBody(QRVBody* body) { _refSurface = body; }
  void SetRefCurveBody(QRVBody* body) { _refCurve = body; }
  QRVBody* GetRefSurfaceBody() const { return _refSurface; }
  QRVBody* GetRefCurveBody() const { return _refCurve; }
  void SetLength(const double& length) { _length = length; }
  double GetLength() const { return _length; }

  // Deletes the record's own transformations, then keeps a copy of each non-null given one, in order.
  void SetMathTransformations(const QRVListPtrQRVMathTransformation& transformations);
  // Empties the output and appends a new copy of each; the caller owns the copies.
  void GetMathTransformations(QRVListPtrQRVMathTransformation& transformations) const;
  // Empties the output and appends each map transformation with a reference that the caller releases.
  void GetMapTransformations(QRVListPtrQRVIMapTransformation& maps) const;

  // Makes one map transformation per transformed cell, with the math transformation of the same rank,
  // attaches it to its cell and adds it to the graph when one is given; an empty cell gets none. The support
  // body is the skin of the later feature's sheet around the foreign cells: without it, E_FAIL and nothing
  // changes. Different numbers of transformed cells and math transformations leave the record without maps.
  HRESULT CreateMapTransformations(QRVSoftwareConfiguration* configuration, QRVIMapFactory* factory,
                                   QRVIMapGraph* graph, QRVBody* support);

  // A face whose surface, or whose surface's underlying surface, is a plane.
  static bool IsPlaneFace(const QRVCell* cell);

  // The configuration (a default one when the record has none), the three cell lists as counts and
  // tags, the two body tags, the length and the math transformations. Neither the axis nor the map
  // transformations are written.
  void Stream(QRVMathStream& stream) const;
  // Reads what Stream writes. Cells and bodies are found back through the stream's container; a tag it
  // does not know is skipped, except among the transformed cells, where it leaves an empty entry in
  // step with its transformation, as a cell stored as 0 does; a tag that finds an object of another kind
  // refuses the record, as does a count that the data left cannot hold. The map transformations are left as
  // they are.
  void UnStream(QRVKBWStream& stream);

 private:
  // The flat neutral body and flat reference wire of the foreign cells, both left in the geometry
  // factory for the flange data that refers to them.
  HRESULT ComputeFlatNeutralBodies(QRVSoftwareConfiguration* configuration, QRVBody* support,
                                   QRVBody*& flatNeutral, QRVBody*& flatReferenceWire) const;
  // The map of one cell, with the math transformation as its placement; null and E_FAIL without factory.
  QRVIMapTransformation_var CreateMapTransformation(QRVIMapFactory* factory, const QRVCell* cell,
                                                    QRVBody* flatNeutral, QRVBody* flatReferenceWire,
                                                    const QRVMathTransformation& transformation,
                                                    HRESULT& result) const;
  bool AreAllPlaneFaces() const;
  void ReleaseMapTransformations();
  void DeleteMathTransformations();

  QRVSoftwareConfiguration_var _configuration;
  QRVListPtrQRVCell _referenceCells;
  QRVListPtrQRVCell _transformedCells;
  QRVListPtrQRVCell _foreignCells;
  QRVBody* _refSurface = nullptr;
  QRVBody* _refCurve = nullptr;
  double _length = 1000.0;
  QRVMathAxis _axis;
  QRVListPtrQRVIMapTransformation _maps;             // one reference held per non-null entry
  QRVListPtrQRVMathTransformation _transformations;  // owned
};
