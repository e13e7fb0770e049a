// Wire services that several cutting wires and cut faces share: a spline wire between two points with
// end tangents, the piece of a wire body that leaves a point in a direction, and deletions and last images
// in a journal. Bodies made on the way and not returned are removed before each call returns; no input is
// deleted. Every operation answers an HRESULT and throws nothing.
#pragma once

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVHybSplit.h"
#include "QRVKBWJournalList.h"
#include "QRVMathVector.h"

class QRV_EXPORT QRVSmCuttingWireTools {
 public:
  QRVSmCuttingWireTools() = default;
  QRVSmCuttingWireTools(const QRVGeoFactory_var& factory, const QRVTopData& topData)
      : _factory(factory), _topData(topData) {}
  virtual ~QRVSmCuttingWireTools() = default;

  void SetData(const QRVTopData& topData) { _topData = topData; }
  void SetFactory(const QRVGeoFactory_var& factory) { _factory = factory; }

  // The start tangent is 0.75 D0, the end tangent 0.75 times the unit difference D2 - D1.
  HRESULT CreateSplineWire(QRVBody* support, const QRVMathPoint& start, const QRVMathVector& d0,
                           const QRVMathPoint& end, const QRVMathVector& d1, const QRVMathVector& d2,
                           QRVBody*& wire) const;
  // The start tangent is 0.75 times the unit difference D1 - D0, the end tangent 0.75 D2.
  HRESULT CreateSplineWire(QRVBody* support, const QRVMathPoint& start, const QRVMathVector& d0,
                           const QRVMathVector& d1, const QRVMathPoint& end, const QRVMathVector& d2,
                           QRVBody*& wire) const;

  // The piece of the wire that leaves the point along the direction, less its edges on side faces of the
  // thick sheet, which are reported deleted.
  HRESULT SplitSingleWire(QRVBody* wire, QRVBody* thickSheet, const QRVMathPoint& point,
                          const QRVMathVector& direction, QRVBody*& result, QRVVertex*& splitVertex) const;
  // The same on the wire domain that spans the point along the direction, or that holds the start edge.
  HRESULT SplitWire(QRVBody* wire, QRVCell* startCell, const QRVMathPoint& point,
                    const QRVMathVector& direction, QRVBody*& result, QRVVertex*& splitVertex) const;
  HRESULT SplitSurf(const QRVTopData& topData, QRVBody* body, QRVBody* splitting, QRVHybSelectionMode mode,
                    QRVBody*& result) const;

  // The wire domain that holds the edge, and the edge's tangent at the foot of the point as it runs there.
  HRESULT GetTangentEdge(QRVBody* wire, QRVCell* edge, const QRVMathPoint& point, QRVDomain*& domain,
                         QRVMathVector& tangent) const;
  // The first last image of the cell in the journal that has the cell's dimension.
  HRESULT RetrieveFinalCell(QRVCell* cell, QRVKBWJournalList* journal, QRVCell*& image) const;
  HRESULT GetSplitVertex(QRVKBWJournalList* journal, QRVBody* pointBody, QRVVertex*& vertex) const;
  HRESULT AddDeleteOrder(QRVKBWJournalList* journal, const QRVListPtrQRVCell& cells) const;
  HRESULT AddDeleteOrderForEdges(QRVKBWJournalList* journal, QRVDomain* domain) const;
  HRESULT GetMathPoint(QRVVertex* vertex, QRVMathPoint& point) const;

 private:
  double Resolution() const;
  void RemoveBody(QRVBody* body) const;

  QRVGeoFactory_var _factory;
  QRVTopData _topData;
};
