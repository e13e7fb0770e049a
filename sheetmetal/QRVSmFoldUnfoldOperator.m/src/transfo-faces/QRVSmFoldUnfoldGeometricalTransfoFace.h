// The transfo face of a bend of any other geometry: the bend and what lies beyond it are carried by a
// foreign map built on the bend's neutral fibre, folded and flat, and the shape operator turns what it
// moved into a foreign map record. Its skin is split through the remove topology only.
#pragma once

#include "QRVSmFoldUnfoldBaseGeometricalTransfoFace.h"

class QRVSmFoldUnfoldMapForeign;
class QRVKBWJournalList;

class QRV_EXPORT QRVSmFoldUnfoldGeometricalTransfoFace : public QRVSmFoldUnfoldBaseGeometricalTransfoFace {
 public:
  QRVSmFoldUnfoldGeometricalTransfoFace() = default;
  // New bodies over the other face's three neutral bodies.
  QRVSmFoldUnfoldGeometricalTransfoFace(const QRVSmFoldUnfoldGeometricalTransfoFace& other);
  // Removes its neutral bodies from their factory.
  ~QRVSmFoldUnfoldGeometricalTransfoFace() override;

  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;

  HRESULT CreateTransformation(QRVIMapFactory* mapFactory, const double* thickness) override;
  HRESULT ComputeSplitTopology(const double* thickness, QRVListPtrQRVCell& facesToTransform,
                               QRVCell* referenceFace, QRVBody* body, QRVListPtrQRVCell& fixEdges,
                               QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
                               QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& extraFaces1,
                               QRVListPtrQRVCell& sideFaces, QRVListPtrQRVCell& pairFirsts,
                               QRVListPtrQRVCell& pairSeconds, QRVListPtrQRVCell& extraFaces3) override;
  HRESULT ComputeLoopSplit(QRVCell* face, const QRVListPtrQRVCell& facesToTransform, QRVLoop* loop,
                           QRVCell* referenceFace, QRVBody* body, QRVListPtrQRVCell& fixEdges,
                           QRVListPtrQRVCell& fixCells, QRVListPtrQRVCell& moveEdges,
                           QRVListPtrQRVCell& moveCells, QRVListPtrQRVCell& pairFirsts,
                           QRVListPtrQRVCell& pairSeconds, QRVListPtrQRVCell& sideFaces,
                           QRVListPtrQRVCell& fixSupports, QRVListPtrQRVCell& moveSupports,
                           QRVListPtrQRVCell& impactedDeformFaces) override;
  HRESULT ComputeInnerLoopSplit(QRVCell* face, QRVLoop* loop, QRVCell* referenceFace, QRVBody* body,
                                QRVListPtrQRVCell& pairFirsts, QRVListPtrQRVCell& pairSeconds,
                                QRVListPtrQRVCell& excluded) override;
  // Always: the shape operator computes the remove topology of these faces.
  unsigned char IsRemoveFaceTransfo() const override { return 1; }

  // The record of what this face moved: the flat neutral body and the reference wire as reference
  // surface and curve, the remove-topology cells as reference cells, and the first cells of each result
  // face with that face's motion. The record is the caller's, also when the result lists disagree
  // (E_FAIL).
  HRESULT CreateMapForeign(QRVKBWJournalList* journal, QRVSmFoldUnfoldMapForeign*& record) const;

  QRVBody* GetNeutralResultBody() const { return _neutralResult; }
  QRVBody* GetFlatNeutralBody() const { return _flatNeutral; }
  QRVBody* GetRefWireBody() const { return _refWire; }

 private:
  void CopyNeutralBodies(const QRVSmFoldUnfoldGeometricalTransfoFace& other, QRVBody*& neutralResult,
                         QRVBody*& flatNeutral, QRVBody*& refWire) const;

  QRVBody* _neutralResult = nullptr;
  QRVBody* _flatNeutral = nullptr;
  QRVBody* _refWire = nullptr;
};
