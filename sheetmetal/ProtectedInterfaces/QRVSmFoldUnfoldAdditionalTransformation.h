// One group of faces hung on a bend that the bend's own map does not carry and that must still follow it
// as one rigid piece: a neighbouring face that meets a face to transform at an edge, with the faces of its
// minimal skin.
//
// It keeps the bend edges where the group hangs, each with its reference face (the neighbouring face) and
// its fold face (the face to transform that holds the edge), the faces of the group with their
// orientations and, once the bend has been transformed, the rigid motion that carries the frame of its
// first edge after the bend back onto the frame before, and the orientations of its edges on the new
// support. It points to cells of the sheet's bodies and owns none of them.
#pragma once

#include "QRVList.h"
#include "QRVMathAxis.h"
#include "QRVMathTransformation.h"
#include "QRVSmFoldUnfoldFace.h"

class QRVBody;
class QRVCell;
class QRVKBWJournalList;

class QRV_EXPORT QRVSmFoldUnfoldAdditionalTransformation : public QRVSmFoldUnfoldObject {
 public:
  QRVSmFoldUnfoldAdditionalTransformation() = default;
  // AppendEdges, then AppendFaces.
  QRVSmFoldUnfoldAdditionalTransformation(const QRVListPtrQRVCell& edges,
                                          const QRVListPtrQRVCell& referenceFaces,
                                          const QRVListPtrQRVCell& foldFaces, const QRVListPtrQRVCell& faces,
                                          const QRVRawCollint& faceOrientations);
  ~QRVSmFoldUnfoldAdditionalTransformation() override;

  // The geometry factory of the first edge; null without one.
  QRVGeoFactory* GetGeoFactory() const override;

  // ---- filling ----
  void AppendEdge(QRVCell* edge, QRVCell* referenceFace, QRVCell* foldFace);
  // Only lists of one length are taken; the first non-null edge becomes the first edge when there is none.
  void AppendEdges(const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& referenceFaces,
                   const QRVListPtrQRVCell& foldFaces);
  // Empties the three lists and forgets the first edge, then AppendEdges.
  void SetEdges(const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& referenceFaces,
                const QRVListPtrQRVCell& foldFaces);
  // Only lists of one length are taken; a face already held keeps its first orientation.
  void AppendFaces(const QRVListPtrQRVCell& faces, const QRVRawCollint& orientations);
  void SetFaces(const QRVListPtrQRVCell& faces, const QRVRawCollint& orientations);
  // The other's edges and faces; not its edge orientations nor its motion.
  void Append(const QRVSmFoldUnfoldAdditionalTransformation& other);
  // The caller owns the copy, which has this object's configuration, motion and edge orientations.
  QRVSmFoldUnfoldAdditionalTransformation* Duplicate() const;

  // ---- queries (each output is emptied first) ----
  void GetEdges(QRVListPtrQRVCell& edges) const { edges = _edges; }
  // All three only once the edges have been laid on a support (one orientation per edge); else empty.
  void GetEdges(QRVListPtrQRVCell& edges, QRVRawCollint& orientations,
                QRVListPtrQRVCell& referenceFaces) const;
  void GetFaces(QRVListPtrQRVCell& faces, QRVRawCollint& orientations) const;
  void GetFoldFaces(QRVListPtrQRVCell& faces) const { faces = _foldFaces; }
  void GetRefFaces(QRVListPtrQRVCell& faces) const { faces = _referenceFaces; }
  QRVMathTransformation GetMathTransformation() const { return _transformation; }
  QRVCell* GetFirstEdge() const { return _firstEdge; }
  // The twelve coefficients of both motions agree within the resolution; cells are not compared.
  unsigned char IsSameTransfo(const QRVSmFoldUnfoldAdditionalTransformation& other) const;

  // ---- updates and geometry ----
  void UpdateEdges(QRVKBWJournalList* journal);
  // The faces and the reference faces; neither the fold faces nor the first edge.
  void UpdateFaces(QRVKBWJournalList* journal);
  // The motion that takes the first edge's frame on its face after the bend (in `after`, through the
  // journal) back onto its frame before (in `before`). E_FAIL, with the motion unchanged, when the first
  // edge does not bound exactly one face of `before` or when either frame cannot be made.
  HRESULT CreateMathTransformation(QRVBody* before, QRVBody* after, QRVKBWJournalList* journal);
  // Lays the group's edges on the support through a merge; the merged body is the caller's.
  HRESULT LyingEdgesOnSupport(QRVBody* support, QRVKBWJournalList* journal, QRVBody*& result);

 protected:
  // The frame of the edge on the face: origin at the edge's start in the sense the face's loop uses it,
  // the tangent in that sense, the face's normal as the face is oriented in the body, and their product.
  HRESULT CreateAxis(QRVBody* body, QRVCell* edge, QRVCell* face, QRVMathAxis& axis) const;
  HRESULT GetOrientations(QRVBody* body, QRVCell* edge, QRVCell* face, short& edgeOrientation,
                          short& faceOrientation) const;
  HRESULT GetEdgeShellOrientation(QRVBody* body, QRVCell* edge, short& orientation) const;
  // A new body of the faces with their orientations; null on failure.
  QRVBody* CreateSkinBody() const;

 private:
  void SetEdgesOrientation(const QRVRawCollint& orientations) { _edgeOrientations = orientations; }
  void SetMathTransformation(const QRVMathTransformation& transformation) {
    _transformation = transformation;
  }

  QRVCell* _firstEdge = nullptr;
  QRVListPtrQRVCell _foldFaces;
  QRVListPtrQRVCell _edges;
  QRVRawCollint _edgeOrientations;
  QRVListPtrQRVCell _referenceFaces;
  QRVListPtrQRVCell _faces;
  QRVRawCollint _faceOrientations;
  QRVMathTransformation _transformation;
};

using QRVListPtrQRVSmFoldUnfoldAdditionalTransformation = QRVList<QRVSmFoldUnfoldAdditionalTransformation*>;
