// Measures of the processes that a part's request hands out, read off the cells they name: areas and
// lengths, the flat tangent lines of a bend, and the requests themselves.
#pragma once

#include <memory>
#include <vector>

#include "QRVEdge.h"
#include "QRVIPrtPart.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVSheetPart.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVStmTechnologicalCut.h"
#include "QRVTopMeasures.h"

// The total area of the faces, or length of the edges.
inline double Measure(const QRVListPtrQRVCell& cells, bool area) {
  double total = 0;
  for (QRVCell* cell : cells) {
    if (!cell) continue;
    QRVTopData data(nullptr, nullptr);
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(cell->GetFactory(), &data, cell));
    mass->Run();
    total += area ? mass->GetArea() : mass->GetLength();
  }
  return total;
}

// The straight line through the ends of an edge.
inline QRVMathLine LineOf(const QRVCell* cell) {
  const auto* edge = dynamic_cast<const QRVEdge*>(cell);
  return edge ? QRVMathLine(edge->GetPointAt(QRVEdge::Start), edge->GetPointAt(QRVEdge::End)) : QRVMathLine();
}

// The vector from a line to a point, square to the line.
inline QRVMathVector Offset(const QRVMathLine& line, const QRVMathPoint& point) {
  QRVMathDirection direction = line.GetDirection();
  direction.Normalize();
  const QRVMathVector d = point - line.GetOrigin();
  return d - (d * direction) * direction;
}

// The middle of the edges, each edge's middle weighted by its length.
inline QRVMathPoint Middle(const QRVListPtrQRVCell& edges) {
  QRVMathVector sum(0, 0, 0);
  double length = 0;
  for (QRVCell* cell : edges)
    if (const auto* edge = dynamic_cast<const QRVEdge*>(cell)) {
      const QRVMathPoint a = edge->GetPointAt(QRVEdge::Start), b = edge->GetPointAt(QRVEdge::End);
      const double l = a.DistanceTo(b);
      sum += (l / 2) * ((a - QRVMathPoint(0, 0, 0)) + (b - QRVMathPoint(0, 0, 0)));
      length += l;
    }
  return QRVMathPoint(0, 0, 0) + (length > 0 ? sum / length : sum);
}

// The x of the middle of each flat tangent line of the bend, in the order of its list.
inline std::vector<double> FlatTangentLinesX(const QRVStmTechnologicalBend& bend) {
  QRVListPtrQRVCell lines;
  bend.GetBTL(QRVFlatView, lines);
  std::vector<double> xs;
  for (QRVCell* line : lines) xs.push_back(Middle(QRVListPtrQRVCell{line}).GetX());
  return xs;
}

// The flat tangent line that bounds the bend's first support: the one nearest its first flat support.
inline const QRVCell* SupportTangentLine(const QRVStmTechnologicalBend& bend) {
  QRVListPtrQRVCell lines, supports1, supports2;
  bend.GetBTL(QRVFlatView, lines);
  bend.GetSupports(QRVFlatView, supports1, supports2);
  const QRVCell* nearest = nullptr;
  double best = 1e300;
  for (QRVCell* line : lines)
    for (QRVCell* face : supports1)
      if (const double d = line->GetBoundingBox().DistanceTo(face->GetBoundingBox()); d < best)
        best = d, nearest = line;
  return nearest;
}

inline QRVIStmTechnologicalRequest_var RequestOf(const SheetPart& part) {
  return QRVIStmTechnologicalRequest_var(QRVIPrtPart_var(part.Host().Part().Get())->GetMainBody().Get());
}

// The processes of the kind that a new request hands out up to the last feature (the body's end when
// null), held; the iterator's flags are set before the first one is handed out.
inline std::vector<QRVHandle<QRVStmTechnologicalProcess>> Requested(const SheetPart& part,
                                                                    const QRVInterfaceId& kind,
                                                                    const QRVISpecObject_var& last = nullptr,
                                                                    bool keepDeprecated = false,
                                                                    bool ignoreData = false) {
  std::vector<QRVHandle<QRVStmTechnologicalProcess>> found;
  QRVStmTechnologicalIterator_var iterator;
  EXPECT_EQ(RequestOf(part)->GetTechnologicalProcesses(kind, iterator, last), S_OK);
  if (!iterator) return found;
  auto* impl = dynamic_cast<QRVStmTechnologicalIteratorImpl*>(iterator->GetImpl());
  if (keepDeprecated) impl->KeepDeprecatedProcesses();
  if (ignoreData) impl->SetIgnoreData();
  while (QRVIStmTechnologicalProcess* process = iterator->Next())
    found.emplace_back(dynamic_cast<QRVStmTechnologicalProcess*>(process->GetImpl()));
  return found;
}

inline QRVStmTechnologicalBend* AsBend(const QRVHandle<QRVStmTechnologicalProcess>& process) {
  return dynamic_cast<QRVStmTechnologicalBend*>(process.Get());
}
inline QRVStmTechnologicalCutOut* AsCutOut(const QRVHandle<QRVStmTechnologicalProcess>& process) {
  return dynamic_cast<QRVStmTechnologicalCutOut*>(process.Get());
}
