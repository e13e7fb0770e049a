/*
 * Small helpers that read and build the cell graph: they turn loops into half-edges, make edges,
 * loops and faces through the body given as maker, and evaluate tangents and normals at edge
 * middles. Direction is carried by signs throughout: an edge's sign in its loop, and a face's sign
 * in its shell. Cell positions count from 1. QRVEdgeUses gathers the faces around each edge, which
 * lets other code step from face to face.
 */
#include "QRVSheetCells.h"

#include "QRVCurve.h"
#include "QRVGeoFactory.h"
#include "QRVSurface.h"

QRVHalfEdgeLoop QRVHalfEdgesOf(const QRVEdgeDomain& loop) {
  QRVHalfEdgeLoop halves;
  halves.reserve(loop.GetCellCount());
  for (int position = 1; position <= loop.GetCellCount(); ++position) {
    short sign;
    QRVEdge* edge = loop.GetEdge(position, &sign);
    halves.push_back({edge, sign});
  }
  return halves;
}

// An edge closed on one vertex leaves it with sign 1. The vertex must bound the edge, since any
// other one gives -1 without a complaint.
QRVHalfEdge QRVLeaving(QRVEdge& edge, const QRVVertex& from) {
  return {&edge, static_cast<short>(edge.GetVertex(QRVEdge::Start) == &from ? 1 : -1)};
}

QRVEdge* QRVNewEdge(QRVBody& maker, QRVEdgeCurve& curve, short sign, QRVVertex& start, double t0,
                    QRVVertex& end, double t1) {
  QRVEdge* edge = maker.CreateEdge();
  edge->SetEdgeCurve(curve, sign);
  edge->SetVertex(QRVEdge::Start, start, t0);
  edge->SetVertex(QRVEdge::End, end, t1);
  return edge;
}

// The edge runs from parameter 0 to the distance between the vertices, so the line is taken as
// measured by length from the start point.
QRVEdge* QRVNewSegment(QRVBody& maker, QRVVertex& start, QRVVertex& end) {
  QRVGeoFactory& factory = *maker.GetFactory();
  const QRVMathPoint a = start.GetMathPoint(), b = end.GetMathPoint();
  QRVLine* line = factory.CreateLine(a, b);
  const double length = a.DistanceTo(b);
  return QRVNewEdge(maker, *factory.CreateEdgeCurve(*line, {0, length}), 1, start, 0, end, length);
}

QRVLoop* QRVNewLoop(QRVBody& maker, const QRVHalfEdgeLoop& edges, int location) {
  QRVLoop* loop = maker.CreateLoop();
  loop->SetLocation(location);
  for (const QRVHalfEdge& half : edges) loop->AddCell(*half.edge, half.sign);
  return loop;
}

// Only the first loop is marked outer, so the order of the list matters.
QRVFace* QRVNewFace(QRVBody& maker, QRVSurface& surface, short sign,
                    const std::vector<QRVHalfEdgeLoop>& loops) {
  QRVFace* face = maker.CreateFace();
  face->SetSurface(surface, sign);
  bool outer = true;
  for (const QRVHalfEdgeLoop& loop : loops) {
    face->AddLoop(*QRVNewLoop(maker, loop, outer ? QRVLoop::Outer : QRVLoop::Inner));
    outer = false;
  }
  return face;
}

// On a closed edge both ends are the same vertex, and the start parameter is returned.
double QRVParamAt(const QRVEdge& edge, const QRVVertex& vertex) {
  return edge.GetParam(edge.GetVertex(QRVEdge::Start) == &vertex ? QRVEdge::Start : QRVEdge::End);
}

QRVMathPoint QRVMidPoint(const QRVEdge& edge) { return edge.GetOwnPoint(); }

QRVMathDirection QRVMidTangent(const QRVHalfEdge& half) {
  const QRVCrvLimits range = half.edge->GetParamRange();
  return QRVMathDirection(half.sign * half.edge->GetTangent((range.GetLow() + range.GetHigh()) / 2));
}

// The domain's own sign is preferred; failing that, the first cell above the face in this body
// decides, even when the face has several.
short QRVShellSign(const QRVFace& face, const QRVBody& body) {
  if (QRVDomain* domain = face.GetDomain(&body)) {
    short sign;
    if (domain->Locate(&face, &sign)) return sign;
  }
  for (const QRVCellAbove& above : face.GetCellsAbove(&body)) return above.sign;
  return 1;
}

QRVMathDirection QRVOrientedNormal(const QRVFace& face, short shellSign, const QRVMathPoint& point) {
  return QRVMathDirection(shellSign * face.GetOwnNormal(face.GetSurface()->GetParam(point)));
}

// With own normal (0,0,1) and a half-edge running along (1,0,0), the cross product is (0,1,0), to
// the left of the run, where the face lies. The shell sign stays out of it, because loops run
// about the own normal.
QRVMathDirection QRVInwards(const QRVFace& face, const QRVHalfEdge& half) {
  const QRVMathPoint middle = QRVMidPoint(*half.edge);
  const QRVMathVector own = face.GetOwnNormal(face.GetSurface()->GetParam(middle));
  return QRVMathDirection(own ^ QRVMidTangent(half));
}

// For a seam, which the face runs through twice, just one of the two half-edges comes back.
QRVHalfEdge QRVHalfEdgeIn(const QRVFace& face, const QRVEdge& edge) {
  for (QRVLoop* loop : face.GetLoops()) {
    short sign;
    if (loop->Locate(&edge, &sign)) return {const_cast<QRVEdge*>(&edge), sign};
  }
  return {};
}

std::vector<QRVSignedFace> QRVFacesOfLump(const QRVDomain& lump) {
  std::vector<QRVSignedFace> faces;
  for (QRVCell* cell : lump.GetCells()) {
    const auto volume = dynamic_cast<QRVVolume*>(cell);
    if (!volume) continue;
    for (QRVShell* shell : volume->GetShells())
      for (int position = 1; position <= shell->GetCellCount(); ++position) {
        short sign;
        if (const auto face = dynamic_cast<QRVFace*>(shell->GetCell(position, &sign)))
          faces.push_back({face, sign});
      }
  }
  return faces;
}

std::vector<QRVDomain*> QRVLumpsOf(const QRVBody& body) {
  std::vector<QRVDomain*> lumps;
  for (QRVDomain* domain : body.GetDomains())
    if (domain->GetDimension() == 3) lumps.push_back(domain);
  return lumps;
}

void QRVEdgeUses::Add(QRVFace& face) {
  for (QRVLoop* loop : face.GetLoops())
    QRVForEachHalfEdge(*loop, [&](const QRVHalfEdge& half) {
      Uses& uses = _uses[half.edge];
      const Use use{&face, half.sign};
      // The first two uses stay in place. The third finds count at 2 and copies them to the list
      // before adding itself; the fourth finds 3 and is only appended, so the copy happens once.
      if (uses.count < 2) {
        uses.first[uses.count++] = use;
        return;
      }
      if (uses.count++ == 2) uses.all.assign(uses.first, uses.first + 2);
      uses.all.push_back(use);
    });
}

// The span points into this object's storage, so it must not be held across a later Add, which can
// move the uses to the list or make the list grow. An unknown edge gives an empty span.
std::span<const QRVEdgeUses::Use> QRVEdgeUses::Of(const QRVEdge* edge) const {
  const auto found = _uses.find(edge);
  if (found == _uses.end()) return {};
  const Uses& uses = found->second;
  if (uses.count <= 2) return {uses.first, static_cast<std::size_t>(uses.count)};
  return uses.all;
}
