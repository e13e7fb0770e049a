// The relief wire of one corner of the sheet.
//
// A subclass draws the planar relief (CreateShape: a circle, a square or a user wire) in the plane of the
// corner; this operator lays it on the sheet. The corner is given by its bending cells (the bend faces
// that meet there, an edge standing for a bend of null radius), the K-factor of each bend and the
// thickness. In the flat pattern (UnfoldToFold) the shape is projected on the skin of the support. On a
// folded sheet (FoldToUnfold) the faces around the corner are unfolded into one plane, each by its own
// map chained from the face it is reached from; the shape is projected on that flat copy and the wire
// is folded back through the same maps, unfolding more faces while the folded wire still ends on faces
// not yet unfolded.
//
// The result is the healed relief wire lying on the skin; the intermediate bodies stay named in the
// factory until the next run or the operator's end.
#pragma once

#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVMathCurve.h"
#include "QRVSmRootCornerReliefInternalOperator.h"

class QRVSmFacesInReach;

class QRV_EXPORT QRVSmSingleCornerReliefInternalOperator : public QRVSmRootCornerReliefInternalOperator {
 public:
  QRVSmSingleCornerReliefInternalOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmSingleCornerReliefInternalOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                          const QRVListPtrQRVCell& bendingCells,
                                          const QRVRawColldouble& kFactors, double thickness,
                                          QRVMapTransformationMode mode);
  ~QRVSmSingleCornerReliefInternalOperator() override;

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

  QRVMapTransformationMode GetMapMode() const { return _mapMode; }
  double GetThickness() const { return _thickness; }
  const QRVRawColldouble& GetKFactors() const { return _kFactors; }
  // The support body and a copy of the bending cells.
  void GetSupportAndBendingCells(QRVListPtrQRVCell& cells, QRVBody*& body) const;
  // The locally unfolded copy of the last run (FoldToUnfold), null before or in the flat pattern.
  QRVBody* GetTransformedBody() const { return _transformedBody; }

 protected:
  // The planar relief wire, in the plane the subclass chooses; it must call GetWorkingCells first.
  HRESULT CreateShape(QRVKBWJournalList* journal, QRVBody*& shape) override = 0;
  // Lays the shape on the sheet and heals it (the wire is the result).
  HRESULT CreateResult(QRVKBWJournalList* journal, QRVBody* shape, QRVBody*& result) override;
  // The skin of the support on the side (top or bottom) of the bending faces. Given a shape drawn on the
  // flat sheet, only the faces within its reach: those whose boxes meet its box grown by its diagonal.
  virtual HRESULT ComputeSupportSkin(const QRVBody* near = nullptr);
  // Removes the body from the factory, when there is one.
  virtual void RemoveBody(QRVBody* body);

 public:
  // The index of the support's faces by their boxes that the reliefs of the other corners of the sheet
  // share, the caller's; without one, each run files the faces anew.
  void ShareFacesInReach(QRVSmFacesInReach* faces) { _facesInReach = faces; }

 protected:
  // The cells and body to draw on: the bending cells and the support in the flat pattern, the images of
  // the bending cells in the locally unfolded copy otherwise.
  HRESULT GetWorkingCells(QRVListPtrQRVCell& cells, QRVBody*& body);
  // The mean of the crossings of the bend axes and the oriented plane of their supports.
  HRESULT ComputeAxesCenterAndPlane(QRVBody* body, const QRVListPtrQRVCell& cells, QRVMathPoint& center,
                                    QRVMathPlane& plane, QRVListValQRVMathLine& axes);
  // Moves the plane's origin to the foot of the point and turns the plane over.
  void CenterPlaneOnPoint(const QRVMathPoint& point, QRVMathPlane& plane) const;
  // A point body named "Center" at the point, in place of the previous one.
  void SetCenterBody(const QRVMathPoint& point);
  // The centre's line under its label, then "Circle Plane " and the plane (origin and directions).
  static void DumpCenterAndPlane(QRVKBWOutput& output, const char* centerLabel, const QRVMathPoint& center,
                                 const QRVMathPlane& plane);

  // ---- Reliefs drawn about a centre (the circle and the square, about the axes' crossing or a given
  // point).
  // The centre and the plane of the relief on the cells of the body, and the bend axes; by default the
  // crossing of the axes and the oriented plane of their supports.
  virtual HRESULT ComputeCenterAndPlane(QRVBody* body, const QRVListPtrQRVCell& cells, QRVMathPoint& center,
                                        QRVMathPlane& plane, QRVListValQRVMathLine& axes);
  // The centre and the plane on the support, in the flat pattern only (E_FAIL otherwise).
  HRESULT ComputeFlatCenterAndPlane(QRVMathPoint& center, QRVMathPlane& plane);
  // The plane the relief is drawn in (turned over about the centre, on the working cells) and the axes.
  HRESULT ComputeShapePlane(QRVMathPlane& plane, QRVListValQRVMathLine& axes);
  // The single operator's dump, the size under its label, then the centre (named body) and the plane
  // in the flat pattern.
  void DumpCenteredRelief(QRVKBWOutput& output, const char* sizeLabel, double size, const char* centerLabel);

  // The record of the circle and square reliefs, one code for all four: the single operator's values,
  // the size, then the given centre when there is one.
  void WriteSizeValues(QRVKBWStream& stream, double size, const QRVMathPoint* center);
  void ReadSizeValues(QRVKBWStream& stream, short version, double& size, QRVMathPoint* center);

  HRESULT ProjectShape(QRVTopData& topData, QRVBody* shape, QRVBody*& wire);
  // Folds a wire lying on the unfolded copy back onto the support.
  HRESULT TransformWire(QRVTopData& topData, QRVBody* projected, QRVBody*& wire);

  // ---- Local unfolding around the corner.
  // The K-factor of the bending cell, 0.5 for a cell that has none.
  double GetBendingKFactor(QRVCell* cell) const;
  // -1 no surface, 1 plane, 2 cylinder or cone, 0 other.
  static int GetSurfaceKind(QRVSurface* surface);
  // The map that lays the face into the plane of the reference cell, chained after the base map; 1
  // (and no map) for a face that is neither planar nor a bend.
  HRESULT ComputeFaceTransformation(QRVCell* reference, QRVIMapTransformation* base, QRVCell* sharpEdge,
                                    QRVCell* face, QRVIMapTransformation*& transformation);
  HRESULT PropagateTransformations(QRVBody* support, QRVListPtrQRVCell& visited, QRVCell* reference,
                                   QRVIMapTransformation* base, const QRVListPtrQRVCell& toReach,
                                   const QRVListPtrQRVCell& sharpEdges, const QRVListPtrQRVCell& sharpFaces,
                                   QRVListPtrQRVCell& faces, QRVListPtrQRVIMapTransformation& transformations,
                                   QRVListPtrQRVCell& remaining, QRVListPtrQRVCell& withoutTransformation);
  HRESULT InitTransformedBody(const QRVListPtrQRVCell& bendingCells, QRVBody* support,
                              QRVListPtrQRVCell& cells, QRVBody*& transformed);
  HRESULT BuildTransformedBody(QRVBody* support, const QRVListPtrQRVCell& faces,
                               const QRVListPtrQRVIMapTransformation& transformations,
                               QRVListPtrQRVCell& images, QRVBody*& transformed);
  void MapTransformedFace(QRVIMapFactory* mapFactory, QRVCell* face, QRVIMapTransformation* transformation,
                          QRVCell* image) const;
  // One transformation edge per wire edge lying on an image face; the caller deletes them.
  HRESULT CreateTransfoEdges(QRVBody* wire, QRVListPtrQRVSmRootTransfoEdge& edges);
  // Triples (face reached, its map, new face beside it) at the open ends of the wires.
  HRESULT GetWireExtremityFaces(QRVBody* wire, QRVBody* support, QRVListPtrQRVCell& reached,
                                QRVListPtrQRVIMapTransformation& transformations,
                                QRVListPtrQRVCell& newFaces);
  HRESULT GetVertexFaces(QRVVertex* vertex, QRVBody* support, QRVListPtrQRVCell& reached,
                         QRVListPtrQRVIMapTransformation& transformations, QRVListPtrQRVCell& newFaces);

  void RemoveWorkBodies();
  void RemoveTransformations();

 private:
  // The passes of the projection on a folded sheet.
  HRESULT ProjectThroughUnfolding(QRVTopData& topData, QRVBody* shape, QRVBody*& wire);
  // The placement of a face reached across a bend of null radius.
  HRESULT UnrollSharpEdge(QRVIMapFactory* mapFactory, QRVEdge* edge, QRVFace* reference, QRVFace* face,
                          const QRVMathTransformation& referenceExit, QRVIMapTransformation* map);
  // The walls on both sides of a bend face, or the support faces around any other cell.
  QRVListPtrQRVCell NeighbourFaces(QRVBody* support, QRVCell* cell) const;

 protected:
  QRVListPtrQRVCell _bendingCells;
  QRVBody* _supportSkin = nullptr;
  QRVSmFacesInReach* _facesInReach = nullptr;
  QRVRawColldouble _kFactors;
  double _thickness = 0.0;
  QRVMapTransformationMode _mapMode = UnfoldToFold;
  QRVListPtrQRVCell _transformedFaces;
  QRVListPtrQRVIMapTransformation _transformations;
  QRVListPtrQRVCell _images;
  QRVBody* _transformedBody = nullptr;
  QRVBody* _centerBody = nullptr;
};
