// Domains over existing cells: grouping cells into domains, the borders of shells, tangent chains and new
// domains over the same cells. No cell is made and no journal is written.
#pragma once

#include "QRVCell.h"
#include "QRVDomain.h"
#include "QRVTopOperator.h"

// Fills the given body with new domains over the same cells. Faces that share an edge form a shell, edges
// that share a vertex an ordered wire, which ends where more than two of them meet, and a vertex (or a
// volume) a domain alone; only shared cells connect, never coincident ones. Dimensions may be mixed, and an
// empty list gives no domain.
//
// The signs may be absent or short, and 2 means none. Given signs are kept and spread to their neighbours; in
// a domain with no given sign, the first listed cell gets 1. Domains come in the order of their first listed
// cells, and that cell is first in a shell or a closed wire. The new domains are appended to the list when
// there is one.
QRV_EXPORT HRESULT QRVCreateTopCreateDomains(QRVGeoFactory* factory, QRVBody* body,
                                             const QRVListPtrQRVCell& cells, const QRVList<short>* signs,
                                             QRVListPtrQRVDomain* domains, QRVTopData* topData);

// One closed wire per free border of the body's shells, made of the shells' own edges with the shell on the
// left. With a domain only that shell's borders; with an edge only the border through it. The propagation is
// accepted and ignored.
class QRV_EXPORT QRVTopBoundary : public QRVTopOperator {
 public:
  QRVTopBoundary(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body, QRVDomain* domain = nullptr,
                 QRVCell* cell = nullptr);

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body;
  QRVDomain* _domain;
  QRVCell* _cell;
};

QRV_EXPORT QRVTopBoundary* QRVCreateTopBoundary(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body,
                                                QRVDomain* domain = nullptr, QRVCell* cell = nullptr,
                                                int propagation = 0);

// The longest chain of the skin's own border edges through the edge that runs on without a corner, open or
// closed, as one wire with the skin on its left. A null result when the edge is not on the border.
class QRV_EXPORT QRVTopEdgePropagation : public QRVTopOperator {
 public:
  QRVTopEdgePropagation(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin, QRVEdge* edge);

 protected:
  int RunOperator() override;

 private:
  QRVBody* _skin;
  QRVEdge* _edge;
};

QRV_EXPORT QRVTopEdgePropagation* QRVCreateTopEdgePropagation(QRVGeoFactory* factory, QRVTopData* topData,
                                                              QRVBody* skin, QRVEdge* edge);

// A new body with new domains over the same cells, for every domain of that dimension (-1 for all).
QRV_EXPORT QRVBody* QRVCreateTopToolsDuplicateDomains(QRVGeoFactory* factory, QRVTopData* topData,
                                                      QRVBody* body, int dimension = -1);
