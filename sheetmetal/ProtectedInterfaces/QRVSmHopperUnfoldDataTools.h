// Keeping and finding again what steers the unfolding of a hopper made from a surface: the folded build
// stores the invariant vertex, the reference-wire, tear-wire and fixed edges on its folded shape, and the
// flat build reads them back as bodies of their own, following the cells through a journal into the body
// it unfolds when that is not the folded shape itself.
#pragma once

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVVertex.h"

// The failure of a folded build that cannot keep the unfolding cells on its shape.
inline constexpr char QRVSmHopperJournalAnalyseKey[] = "QRVBendoraInputError_ERR_Hopper_FD_JournalAnalyse";

class QRV_EXPORT QRVSmHopperUnfoldDataTools {
 public:
  // Below this sheet-metal level the reference and tear-wire edges are followed one by one through the
  // faces around them; from it on they are mapped together as offset images.
  static constexpr int OffsetImagesLevel = 97;
  // From this level on the reference-edge body keeps the edge's orientation in its body.
  static constexpr int OrientedReferenceLevel = 212;

  // Puts a new attribute holding the cells on the body. E_FAIL without a body.
  static long StoreInFoldedShape(const QRVListPtrQRVEdge& referenceWireEdges,
                                 const QRVListPtrQRVEdge& tearWireEdges, const QRVListPtrQRVEdge& fixedEdges,
                                 const QRVVertex_var& invariantVertex, const QRVBody_var& body);

  // Reads the attribute of the folded body and makes, in the factory, the bodies of the cells' images in
  // the target body: the invariant point (a vertex domain), the reference edge (the reference-wire edge
  // through that point), the fixed edges and one wire body per tear-wire edge. Outputs with nothing to
  // hold stay null. When the target is the folded body itself, the cells are their own images and no
  // journal is needed. E_FAIL without both bodies or without the attribute.
  static long GetUnfoldData(QRVGeoFactory* factory, QRVBody* foldedBody, QRVKBWJournalList* journal,
                            QRVBody* targetBody, QRVBody*& invariantPointBody, QRVBody*& referenceEdgeBody,
                            QRVBody*& fixedEdgesBody, QRVListPtrQRVBody& tearWireBodies, int level);

  // The first edge ending at the vertex; failing that for an edge, with a factory, the first one ending at
  // a vertex confused with it.
  static long FindEdgeContainingInvariantVertex(const QRVGeoFactory_var& factory,
                                                const QRVListPtrQRVEdge& edges, QRVVertex* vertex,
                                                QRVEdge*& edge);

 protected:
  // Appends the images of an edge of the body: the edges common to the journal's images of the faces
  // around it there, or its own last image when it bounds fewer than two faces.
  static long FindEdgeImageOfEdge(QRVGeoFactory* factory, QRVKBWJournalList* journal, QRVBody* body,
                                  QRVCell* cell, QRVListPtrQRVEdge& images);
  // The vertex of the body nearest to the vertex; the first of equal distances.
  static long FindVertexImageOfVertex(QRVVertex* vertex, QRVBody* body, QRVVertex*& image);
};
