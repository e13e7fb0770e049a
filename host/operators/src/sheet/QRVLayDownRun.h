// The lay-down itself. Candidate support faces are found by box; a curve is first tested against a
// face's surface, analytically for lines and circles on planes, cylinders and cones; then its p-curve
// there is cut at the face's loops and the middle of each piece classified. Cuts come only from crossings
// of support edges and passages through support vertices, never from where a distance happens to pass
// the tolerance.
#pragma once

#include <map>
#include <memory>
#include <vector>

class Geom_Curve;

#include "QRVBody.h"
#include "QRVKBWJournalList.h"
#include "QRVSheetCells.h"

struct QRVLayDownSupport;

// Remembers the edge of the input from which a laid edge was made, for the body modifier.
void QRVLaidSourceRecord(const QRVEdge& laid, const QRVEdge& source);

class QRVLayDownRun {
 public:
  QRVLayDownRun(QRVGeoFactory& factory, QRVBody& support, const QRVListPtrQRVFace& covered, double tolerance,
                int carrierMode, QRVKBWJournalList* journal);
  // The support's faces, with their boxes and borders, and its wires, read once: runs on a support that
  // does not change between them may share what they read of it.
  static std::shared_ptr<const QRVLayDownSupport> Read(QRVBody& support, const QRVListPtrQRVFace& covered,
                                                       double tolerance);
  QRVLayDownRun(QRVGeoFactory& factory, std::shared_ptr<const QRVLayDownSupport> support, double tolerance,
                int carrierMode, QRVKBWJournalList* journal);
  ~QRVLayDownRun();
  // The laid body, or null when nothing lies on the support.
  QRVBody* Run(QRVBody& body);
  bool WhollyLaid() const { return _whole; }

 private:
  struct Piece {
    double low, high;
    std::vector<QRVCell*> carriers;         // of the piece
    std::vector<QRVCell*> lowEnd, highEnd;  // of its ends
  };
  std::vector<Piece> PiecesOf(const QRVEdge& edge);
  // The support cells at the point; at the end of a piece, none that only touches the piece's faces.
  std::vector<QRVCell*> CarriersOfPoint(const QRVMathPoint& point,
                                        const std::vector<QRVCell*>& pieceFaces = {}) const;
  // The support edge within the tolerance of the curve over the whole range, if any.
  QRVEdge* EdgeAlong(const Geom_Curve& curve, double low, double high) const;
  void LayWire(QRVEdgeDomain& wire);
  void LayVertex(QRVVertex& vertex);
  QRVVertex* VertexAt(const QRVEdge& source, double t, const std::vector<QRVCell*>& carriers);
  void Report(QRVCell& made, QRVGeometry& source, const std::vector<QRVCell*>& carriers);

  QRVGeoFactory& _factory;
  std::shared_ptr<const QRVLayDownSupport> _support;
  double _tolerance;
  int _carrierMode;
  QRVKBWJournalList* _journal;
  QRVBody* _result = nullptr;
  bool _whole = true;
  std::map<const QRVVertex*, QRVVertex*> _imageOfVertex;
  QRVFace* _previousFace = nullptr;
};
