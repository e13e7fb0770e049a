// The transfo face of a flat strip that a fold turns into a bend: a cylindrical bend when its fix and
// move edge lines are parallel, a conical one when they meet, a rigid map in remove-face mode. Its loops
// split by the param face's supports, and the faces that hang on the strip only through straight edges
// along the bend move rigidly with it.
#pragma once

#include "QRVSmFoldUnfoldCanonicalTransfoFace.h"

class QRV_EXPORT QRVSmFoldUnfoldPlanarTransfoFace : public QRVSmFoldUnfoldCanonicalTransfoFace {
 public:
  QRVSmFoldUnfoldPlanarTransfoFace() = default;
  QRVSmFoldUnfoldPlanarTransfoFace(const QRVSmFoldUnfoldPlanarTransfoFace& other) = default;

  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;
  unsigned char IsCylindrical() const override { return 0; }
  unsigned char IsConical() const override { return 0; }
  unsigned char IsPlanar() const override { return 1; }

  HRESULT CreateTransformation(QRVIMapFactory* mapFactory, const double* thickness) override;
  HRESULT CreatePlanarTransformation(QRVIMapFactory* mapFactory, const double* thickness);
  HRESULT CreateMoveTransformation() override;
  // The target angle in degrees, as the record keeps it.
  double GetTransformationAngle() const override { return GetAngle(); }
  HRESULT ComputeLoopSplit(QRVCell* face, const QRVListPtrQRVCell& facesToTransform, QRVLoop* loop,
                           QRVCell* referenceFace, QRVBody* body, QRVListPtrQRVCell& fixEdges,
                           QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
                           QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& pairFirsts,
                           QRVListPtrQRVCell& pairSeconds, QRVListPtrQRVCell& sideFaces,
                           QRVListPtrQRVCell& fixSupports, QRVListPtrQRVCell& moveSupports,
                           QRVListPtrQRVCell& impactedDeformFaces) override;
  HRESULT ComputeInnerLoopSplit(QRVCell*, QRVLoop*, QRVCell*, QRVBody*, QRVListPtrQRVCell&,
                                QRVListPtrQRVCell&, QRVListPtrQRVCell&) override {
    return S_OK;
  }
  HRESULT ComputeExtraFaces(QRVBody* body, const QRVListPtrQRVCell& facesToTransform,
                            QRVListPtrQRVCell& pairFirsts, QRVListPtrQRVCell& pairSeconds,
                            QRVListPtrQRVCell& extraFaces1, QRVListPtrQRVCell& extraFaces2) override;

  // False when "QRVSmFoldNoConicalBendMode" is defined, whatever its value; read once per process.
  static bool IsConicalBendModeAllowed();

  // The edges of a loop of G with one neighbour outside the faces to transform, sorted: straight edges
  // along the bend's axis (within the cone's half angle) on the fix line, on the move line, or elsewhere
  // (with their neighbour faces); the island faces that hang on the aligned edges only; and the other
  // neighbours.
  HRESULT ClassifyLoopEdges(QRVBody* body, QRVFace* face, const QRVListPtrQRVCell& facesToTransform,
                            QRVLoop* loop, const QRVMathVector& axis, double halfAngle,
                            const QRVMathPoint& fixPoint, const QRVMathVector& fixDirection,
                            const QRVMathPoint& movePoint, const QRVMathVector& moveDirection,
                            QRVListPtrQRVCell& onFixLine, QRVListPtrQRVCell& onMoveLine,
                            QRVListPtrQRVCell& alignedEdges, QRVListPtrQRVCell& alignedFaces,
                            QRVListPtrQRVCell& islandFaces, QRVListPtrQRVCell& others) const;
  // A straight edge gives its start point and direction as it runs in the face.
  bool IsStraightEdge(QRVCell* edge, QRVFace* face, QRVMathPoint& point, QRVMathVector& direction) const;
  HRESULT ComputeIslandFaces(QRVBody* body, QRVFace* face, QRVLoop* loop, QRVListPtrQRVCell& edges,
                             QRVListPtrQRVCell& faces, QRVListPtrQRVCell& islandFaces) const;
  HRESULT GetGroupNeighborFaces(QRVBody* body, const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& faces,
                                QRVListPtrQRVCell& neighbours) const;
};
