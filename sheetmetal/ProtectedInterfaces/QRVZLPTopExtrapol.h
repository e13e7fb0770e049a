// The closing of the gaps of a curve body that lies on a support: every pair of wire ends that face each
// other across a gap, unless both ends lie on the free border of the support, is joined by a new edge (a
// straight segment, or a half circle that continues the start edge when the gap is a turn of the expected
// radius), the wires are rebuilt over all the edges and laid back onto the support. Ends that already meet
// within the resolution face no gap and are left as they are.
//
// Create it with QRVCreateZLPTopExtrapol, give it its pairs, run it once, read the result, the closing
// edges and whether the input was kept as it is, delete it. Run throws its errors; after a successful
// closing the operator's journal ends in the journal of its top data.
#pragma once

#include "QRVBody.h"
#include "QRVTopOperator.h"

class QRVKBWStream;
class QRVVertex;

class QRV_EXPORT QRVZLPTopExtrapol : public QRVTopOperator {
 public:
  ~QRVZLPTopExtrapol() override = default;

  // Takes the pair when both are vertices of the input body, the start is not yet paired and the end is
  // not the start of another pair; ignores it otherwise.
  virtual void AddVertexPair(QRVVertex* start, QRVVertex* end) = 0;
  // The closing edge after the given one, in the order they were built; null gives the first.
  virtual QRVCell* NextClosingEdge(QRVCell* previous) = 0;
  // 1 when the last run had nothing to close and its result is the input body itself.
  virtual unsigned char IsInputKept() const = 0;
  // The radius of the half circle that closes a turn.
  virtual void SetMaxDistance(const double& distance) = 0;

 protected:
  QRVZLPTopExtrapol(QRVGeoFactory* factory, const QRVTopData* topData) : QRVTopOperator(factory, topData) {}
};

QRV_EXPORT QRVZLPTopExtrapol* QRVCreateZLPTopExtrapol(QRVGeoFactory* factory, QRVTopData* topData,
                                                      QRVBody* input, QRVBody* support);
extern "C" QRV_EXPORT QRVZLPTopExtrapol* QRVLoadQRVZLPTopExtrapol(QRVKBWStream& stream, void* unused,
                                                                  short version);
