// The extension of open reference curves at their ends: where the boundary of the transformed faces runs
// beyond an end, the neutral shape is extended laterally up to that end's plane, split along the
// reference wire continued straight on, disconnected where the continuations meet the planes, and the
// reference wire is rebuilt on the new body.
#include <cmath>
#include <limits>
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmCreateNeutralBodiesOperator.h"
#include "QRVSmLyingCell.h"

namespace {
// The tangent pointing out of the edge at the vertex: backwards at its start, forwards at its end; the
// sign says which end (0 when the vertex is neither).
QRVMathVector OutOf(const QRVEdge& edge, const QRVCell* vertex, int& sign) {
  // A vertex at neither end still gets the end tangent back, so the sign is the only hint that the
  // direction has no meaning there. On a closed edge whose two ends are one vertex, the start wins
  // because it is tested first.
  sign = 0;
  if (edge.GetVertex(QRVEdge::Start) == vertex) {
    sign = -1;
    return -QRVMathVector(edge.GetTangent(edge.GetParam(QRVEdge::Start)));
  }
  if (edge.GetVertex(QRVEdge::End) == vertex) sign = 1;
  return QRVMathVector(edge.GetTangent(edge.GetParam(QRVEdge::End)));
}
}  // namespace

// Signed length along the direction from the point to the plane's origin, which equals the
// distance to the plane when the direction is a unit vector normal to it. From (0,0,0) along
// (1,0,0) to an origin at (5,3,0) the product gives 5, and the sideways 3 drops out. A plane
// behind the point gives a negative value. A body from which no plane can be read gives 0, which
// the caller cannot tell from a point already on the plane.
double QRVSmCreateNeutralBodiesOperator::GetDistanceToPlaneBody(const QRVMathPoint& point,
                                                                const QRVMathVector& direction,
                                                                QRVBody* body) const {
  QRVMathPlane plane;
  QRVSurLimits limits;
  if (FAILED(GetBodyPlane(body, plane, limits))) return 0.0;
  return (plane.GetOrigin() - point) * direction;
}

// Compares the tangents at both ends and also the chord between them. The chord is needed because
// an S-shaped edge can start and end along the direction and still shift sideways. The middle of
// the edge is not sampled, and an edge whose ends cannot be read counts as not parallel.
unsigned char QRVSmCreateNeutralBodiesOperator::IsEdgeParallelToDirection(
    QRVCell* cell, const QRVMathVector& direction) const {
  QRVMathPoint first, second;
  QRVMathVector start, end;
  if (FAILED(GetFirstVertexTangent(cell, first, start)) || FAILED(GetSecondVertexTangent(cell, second, end)))
    return 0;
  return static_cast<unsigned char>(IsParallel(start, direction) && IsParallel(end, direction) &&
                                    IsParallel(second - first, direction));
}

// Works in a fixed order: lateral extension at the minimum end, then at the maximum end, split
// along the reference wire, disconnection at the two plane vertices, and rebuilding of the wire.
// Each step finds its edges through the journal of the steps before it, so the order cannot change
// freely. The returned code is only that of the search for the two ends; a success code can come
// with null outputs, so callers have to test the bodies.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateRefCurveExtrapol(QRVBody* result, QRVBody* refWire,
                                                                 QRVTopData& topData,
                                                                 const unsigned char& minimum,
                                                                 const unsigned char& maximum,
                                                                 QRVBody*& newResult, QRVBody*& newRefWire) {
  newResult = newRefWire = nullptr;
  if (!refWire) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  auto* extension = new QRVKBWJournalList(configuration);
  auto* vertices = new QRVKBWJournalList(configuration);
  QRVTopData ta(configuration, extension), tb(configuration, vertices);
  QRVListPtrQRVCell ref = refWire->GetAllCells(1);
  QRVCell* firstRef = nullptr;
  // The first non-null edge is enough, as it only serves to tell CreateBoundary which part of the
  // boundary is meant.
  for (QRVCell* edge : ref)
    if (edge) {
      firstRef = edge;
      break;
    }

  HRESULT code = E_FAIL;
  QRVBody* boundary = nullptr;
  QRVMathPoint p1, p2;
  QRVMathVector t1, t2;
  QRVCell *minCell = nullptr, *minVertex = nullptr, *maxCell = nullptr, *maxVertex = nullptr;
  if (result) {
    // This journal is local because the boundary is a working body: its history is not passed on
    // to the caller.
    QRVKBWJournalList boundaryJournal(configuration);
    QRVTopData boundaryData(configuration, &boundaryJournal);
    CreateBoundary(result, nullptr, firstRef, boundaryData, &boundary);
    code = GetExtremumRefCurves(boundary, ref, p1, t1, p2, t2, minCell, minVertex, maxCell, maxVertex);
  }
  QRVBody* extended = nullptr;
  if (SUCCEEDED(code)) {
    QRVSmBody wireTool(refWire, configuration);
    QRVBody *vMin = nullptr, *vMax = nullptr;
    // The extension works on the body and the plane vertex on the original wire, so the two do not
    // depend on each other. The vertex stays null when the end already lies on the plane, and the
    // disconnection below then skips it.
    if (minimum) {
      ExtrapolMinLateral(result, boundary, ta, minCell, ref, p1, t1, extended);
      QRVDomain* wire = nullptr;
      wireTool.GetDomainCell(minCell, wire);
      ExtrapolWireToPlane(tb, _minPlaneRefCurveBody, wire, minVertex, vMin);
    }
    if (maximum) {
      // A null body here means that the minimum end was not asked for or gave nothing, so the
      // maximum end starts from the original body and boundary.
      if (!extended) {
        ExtrapolMaxLateral(result, boundary, ta, maxCell, ref, p2, t2, extended);
      } else {
        QRVListPtrQRVCell images;
        // The minimum extension has produced a new body, so the edges and the maximum end cell
        // must be replaced by their images in it before its boundary can be searched. The point
        // and tangent p2 and t2 are plain geometry and stay usable as they are.
        FindNewCells(extension, QRVTypeCode::Edge, ref, images);
        images.RemoveValue(nullptr);
        QRVCell* maxImage = nullptr;
        FindNewCell(extension, QRVTypeCode::Edge, maxCell, maxImage);
        QRVBody* again = nullptr;
        QRVKBWJournalList boundaryJournal(configuration);
        QRVTopData boundaryData(configuration, &boundaryJournal);
        CreateBoundary(extended, nullptr, maxImage, boundaryData, &again);
        QRVBody* further = nullptr;
        ExtrapolMaxLateral(extended, again, ta, maxImage, images, p2, t2, further);
        // The intermediate body and the old boundary are given up only now, after the second
        // extension has read them, and the variables then move on to the new ones.
        AddGarbageBody(extended, "Min Body Result");
        AddGarbageBody(boundary, "Min Boundary Body");
        boundary = again;
        extended = further;
      }
      QRVDomain* wire = nullptr;
      wireTool.GetDomainCell(maxCell, wire);
      ExtrapolWireToPlane(tb, _maxPlaneRefCurveBody, wire, maxVertex, vMax);
    }
    auto* splitJournal = new QRVKBWJournalList(configuration);
    QRVTopData td(configuration, splitJournal);
    QRVBody* splitting = nullptr;
    // This call empties ref and refills it with the edges of the splitting wire, including the
    // straight continuations. From here on ref no longer holds the edges of refWire.
    CreateRefCurveSplitBody(refWire, extended, ta, minVertex, minCell, maxVertex, maxCell, ref, splitting);
    QRVBody* split = nullptr;
    if (extended && splitting) Split(extended, splitting, td, split);
    QRVListPtrQRVCell ref2;
    // Without a split, the wire's edges are traced through the extension journal, which also
    // recorded the assembly of the splitting wire. With a split, they are traced through the
    // split's own journal, since the edges on the new body come from that operation.
    if (!split) {
      FindNewCells(extension, QRVTypeCode::Edge, ref, ref2);
    } else {
      FindNewCells(splitJournal, QRVTypeCode::Edge, ref, ref2);
      AddGarbageBody(extended, "Body Result");
      extended = split;
    }
    ref2.RemoveValue(nullptr);
    QRVBody* sides = nullptr;
    // Each cutter works on the body left by the one before. If a disconnection fails, the body,
    // its sides and the edge list all stay as they were, and the loop goes on with the other end.
    for (QRVBody* cutter : {vMin, vMax}) {
      if (!cutter || !extended) continue;
      QRVListPtrQRVCell firstSide, secondSide;
      QRVBody* disconnected = nullptr;
      CreateDisconnectShell(extended, cutter, 0, firstSide, secondSide, ta, &disconnected);
      if (!disconnected) continue;
      AddGarbageBody(sides, "Side Boundary Body");
      sides = nullptr;
      CreateBoundary(disconnected, nullptr, nullptr, ta, &sides);
      // The copy is needed because UpdateRefCurvesAfterDisconnect clears its output before it
      // reads its input; passing ref2 for both would lose every edge.
      const QRVListPtrQRVCell current = ref2;
      UpdateRefCurvesAfterDisconnect(extension, sides, cutter, current, ref2);
      AddGarbageBody(extended, "Before Disconnect Body Result");
      extended = disconnected;
    }
    // With no disconnection done, the boundary has not been built yet, and the wire below can only
    // be collected from it.
    if (!sides && extended) CreateBoundary(extended, nullptr, nullptr, ta, &sides);
    if (sides) {
      QRVSmBody sideTool(sides, configuration);
      QRVListPtrQRVCell onSides;
      // Edges that are not on the boundary of the final body are left out, so the new wire
      // consists of border edges only. If none remain, nothing is oriented and the function ends
      // without a new body.
      for (QRVCell* edge : ref2)
        if (sides->Contains(edge)) onSides.Append(edge);
      QRVBody* oriented = nullptr;
      if (!onSides.IsEmpty()) sideTool.CreateOrientedBody(onSides, oriented);
      newRefWire = InverseBody(oriented);
      AddGarbageBody(oriented, "Inverse Body");
    }
    // Inserting a journal hands it over to the caller's journal, so extension is set to null to
    // keep the delete at the end from freeing it a second time. Without a caller's journal both
    // are freed here, the split journal at once and the extension journal at the end.
    if (QRVKBWJournalList* journal = topData.GetJournal()) {
      journal->InsertJournal(extension);
      journal->InsertJournal(splitJournal);
      extension = nullptr;
    } else {
      delete splitJournal;
    }
    AddGarbageBody(vMin, "Min Extr Ref Curve Body");
    AddGarbageBody(vMax, "Max Extr Ref Curve Body");
    AddGarbageBody(splitting, "Splitting Body");
    AddGarbageBody(sides, "Side Boundary Body");
  }
  AddGarbageBody(boundary, "Boundary Body");
  delete extension;
  delete vertices;
  newResult = extended;
  if (!newRefWire) newResult = nullptr;  // a new body goes with its reference wire, or not at all
  return code;
}

// Both lateral wrappers differ only in the flag they pass on. It selects the walking direction
// along the boundary, the reference plane and the members that receive the border and the copy.
HRESULT QRVSmCreateNeutralBodiesOperator::ExtrapolMinLateral(QRVBody* body, QRVBody* boundary,
                                                             QRVTopData& topData, QRVCell* endCell,
                                                             const QRVListPtrQRVCell& referenceEdges,
                                                             const QRVMathPoint& point,
                                                             const QRVMathVector& direction,
                                                             QRVBody*& result) {
  return ExtrapolLateral(false, body, boundary, topData, endCell, referenceEdges, point, direction, result);
}

HRESULT QRVSmCreateNeutralBodiesOperator::ExtrapolMaxLateral(QRVBody* body, QRVBody* boundary,
                                                             QRVTopData& topData, QRVCell* endCell,
                                                             const QRVListPtrQRVCell& referenceEdges,
                                                             const QRVMathPoint& point,
                                                             const QRVMathVector& direction,
                                                             QRVBody*& result) {
  return ExtrapolLateral(true, body, boundary, topData, endCell, referenceEdges, point, direction, result);
}

HRESULT QRVSmCreateNeutralBodiesOperator::CreateMinExtrapolBorder(QRVBody* boundary, QRVBody* inter,
                                                                  QRVCell* endCell,
                                                                  const QRVMathVector& direction,
                                                                  QRVBody*& border) const {
  return CreateExtrapolBorder(false, boundary, inter, endCell, direction, border);
}

HRESULT QRVSmCreateNeutralBodiesOperator::CreateMaxExtrapolBorder(QRVBody* boundary, QRVBody* inter,
                                                                  QRVCell* endCell,
                                                                  const QRVMathVector& direction,
                                                                  QRVBody*& border) const {
  return CreateExtrapolBorder(true, boundary, inter, endCell, direction, border);
}

// Finds where the plane through the curve's end, given by the point and direction, crosses the
// boundary. It takes the boundary edges between the end cell and that crossing as the border, and
// extends the faces along them up to the reference plane. The list of reference edges is not read.
HRESULT QRVSmCreateNeutralBodiesOperator::ExtrapolLateral(bool maximum, QRVBody* body, QRVBody* boundary,
                                                          QRVTopData& topData, QRVCell* endCell,
                                                          const QRVListPtrQRVCell&, const QRVMathPoint& point,
                                                          const QRVMathVector& direction, QRVBody*& result) {
  result = nullptr;
  if (!boundary) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  auto* lateral = new QRVKBWJournalList(configuration);
  QRVKBWJournalList crossing(configuration);
  QRVTopData t5(configuration, lateral), t6(configuration, &crossing);
  QRVBody* plane = nullptr;
  CreateInifinitePlaneBody(point, direction, &plane);
  // The body is still used after being registered here, so registration must not destroy it at
  // once. The same holds for the intersection and the border below.
  AddGarbageBody(plane, "Plane Body");
  QRVBody* inter = nullptr;
  if (plane) CreateIntersection(boundary, plane, t6, &inter);
  AddGarbageBody(inter, "Inter Body");
  // A reference to the member, so the border creation writes straight into it, and clearing it
  // first drops the pointer left by an earlier run.
  QRVBody*& border = maximum ? _maxExtrapolBorderBody : _minExtrapolBorderBody;
  border = nullptr;
  if (maximum)
    CreateMaxExtrapolBorder(boundary, inter, endCell, direction, border);
  else
    CreateMinExtrapolBorder(boundary, inter, endCell, direction, border);
  AddGarbageBody(border, maximum ? "Max Extrapol Border Body" : "Min Extrapol Border Body");
  double d =
      GetDistanceToPlaneBody(point, direction, maximum ? _maxPlaneRefCurveBody : _minPlaneRefCurveBody);
  // Also catches negative distances: with a plane 2 behind the end, d is -2 and becomes 0, so the
  // body is never extended backwards. The faces still pass through the extension step, with length
  // 0.
  if (d < GetResolution()) d = 0;
  const HRESULT code = CreateLatteralExtrapolBody(body, border, t5, d, result);
  QRVBody*& copy = maximum ? _maxExtrapolBody : _minExtrapolBody;
  // The member gets its own copy because the result belongs to the caller, which gives it up once
  // a later step has replaced it.
  copy = CopyBody(result);
  AddGarbageBody(copy, maximum ? "Max Extrapol Body" : "Min Extrapol Body");
  if (QRVKBWJournalList* journal = topData.GetJournal())
    journal->InsertJournal(lateral);
  else
    delete lateral;
  return code;
}

// The part of the boundary that runs from the end cell up to, and not including, the last boundary edge
// that the end plane crosses.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateExtrapolBorder(bool maximum, QRVBody* boundary,
                                                               QRVBody* inter, QRVCell* endCell,
                                                               const QRVMathVector& direction,
                                                               QRVBody*& border) const {
  // Example with six edges, the end cell at 2 and crossings on 4 and 5. For the minimum the walk
  // visits 1, 6 and 5, where 5 is struck off but still collected because 4 remains, and stops at
  // 4: the border is 1, 6, 5. For the maximum it visits 3 and 4 and stops at 5: the border is 3,
  // 4.
  border = nullptr;
  QRVListPtrQRVCell vertices;
  QRVListPtrQRVEdge edges;
  const HRESULT code = GetVerticesLyingOnEdges(inter, boundary, vertices, edges);
  QRVListPtrQRVCell crossed;
  for (QRVEdge* edge : edges) crossed.Append(edge);
  crossed.RemoveDuplicates();
  // The end cell is where the walk starts and is not visited again, so leaving it in the list
  // would keep the list from ever becoming empty.
  crossed.RemoveValue(endCell);
  QRVSmBody tool(boundary, GetSoftwareConfiguration());
  QRVDomain* loop = nullptr;
  if (!boundary || FAILED(tool.GetDomainCell(endCell, loop)) || !loop) return code;
  const int n = loop->GetCellCount();
  const int k = loop->Locate(endCell);
  QRVListPtrQRVCell collected;
  QRVRawCollint signs;
  bool leading = true;
  // At most n - 1 steps, so the walk goes round the loop once without returning to the end cell.
  // With no crossing left in the list it does not start, and the border stays null.
  for (int step = 1, at = k; step < n && !crossed.IsEmpty(); ++step) {
    at = maximum ? (at == n ? 1 : at + 1) : (at == 1 ? n : at - 1);
    short sign = 1;
    QRVCell* cell = loop->GetCell(at, &sign);
    crossed.RemoveValue(cell);
    if (crossed.IsEmpty()) break;
    // Only the edges directly after the end cell are skipped for running along the extension
    // direction. Once one edge has been collected, later parallel ones are kept, so that the
    // border has no gap.
    if (leading && IsEdgeParallelToDirection(cell, direction)) continue;
    leading = false;
    collected.Append(cell);
    signs.Append(sign);
  }
  if (collected.IsEmpty()) return code;
  QRVSmBody maker(GetSoftwareConfiguration());
  maker.CreateBody(GetFactory(), collected, signs, border);
  return code;
}

// Faces that touch the border are taken out one by one, extended alone, cut back against their
// extended neighbours and sewn together again with the untouched faces. The lists touched,
// extended and lines run in parallel, counted from 1, and must keep the same order.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateLatteralExtrapolBody(QRVBody* body, QRVBody* border,
                                                                     QRVTopData& topData, double length,
                                                                     QRVBody*& result) {
  result = nullptr;
  if (!body || !border) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  QRVSmBody tool(body, configuration);
  const QRVList<QRVCell*> borderEdges = border->GetAllCells(1);
  QRVListPtrQRVCell untouched, touched;
  QRVListPtrQRVBody extended;
  for (QRVCell* face : body->GetAllCells(2)) {
    QRVListPtrQRVCell across;
    for (QRVCell* edge : face->GetAllCells(1))
      if (borderEdges.Contains(edge)) across.Append(edge);
    if (across.IsEmpty()) {
      untouched.Append(face);
      continue;
    }
    QRVBody* alone = OrientedBody(body, {face});
    auto* journal = new QRVKBWJournalList(configuration);
    QRVTopData data(configuration, journal);
    QRVBody* longer = nullptr;
    // If the extension fails, the face goes on unextended, so the assembled body does not lose it.
    // The journal is kept only on success.
    CreateExtrapolBody(alone, across, length, ExtrapolStandard, 0, data, &longer);
    if (longer) {
      AddGarbageBody(alone, "Body To Extrapol");
      alone = longer;
      if (topData.GetJournal())
        topData.GetJournal()->InsertJournal(journal);
      else
        delete journal;
    } else {
      delete journal;
    }
    touched.Append(face);
    extended.Append(alone);
  }
  QRVListPtrQRVBody lines(touched.Size());
  // Null marks a face without a cutting line; the split loop below skips it.
  for (int i = 1; i <= touched.Size(); ++i) lines.Append(nullptr);
  // A face between two extended neighbours gets one line from each. The second is assembled with
  // the first, so that the face is split once with a single tool. For faces 1, 2, 3 in a row, face
  // 2 receives its first line from the pair (1,2) and its second from (2,3).
  const auto addLine = [&](int index, QRVBody* line) {
    if (!line) return;
    if (!lines[index]) {
      lines.Replace(index, line);
      return;
    }
    QRVBody* assembled = nullptr;
    AssembleBodies({lines[index], line}, topData, &assembled);
    AddGarbageBodies(QRVListPtrQRVBody{lines[index], line}, QRVUnicodeString("Ass Inter Body"));
    lines.Replace(index, assembled);
  };
  for (int i = 1; i <= touched.Size(); ++i) {
    // Starting at i + 1 visits each pair once; both faces get their line in the same pass, each
    // with the shared edge's orientation as seen from its own side.
    for (int j = i + 1; j <= touched.Size(); ++j) {
      short oi = 1, oj = 1;
      tool.GetCellOrientation(touched[i], oi);
      tool.GetCellOrientation(touched[j], oj);
      QRVListPtrQRVCell shared, vertices;
      QRVRawCollint si, sj;
      GetFacesCommonCells(touched[i], oi, touched[j], oj, shared, vertices, si, sj);
      if (shared.IsEmpty()) continue;
      QRVBody *lineI = nullptr, *lineJ = nullptr;
      CreateInterLine(topData, borderEdges, shared, si, extended[i], touched[i], lineI);
      CreateInterLine(topData, borderEdges, shared, sj, extended[j], touched[j], lineJ);
      addLine(i, lineI);
      addLine(j, lineJ);
    }
  }
  for (int i = 1; i <= touched.Size(); ++i) {
    if (!lines[i]) continue;
    auto* journal = new QRVKBWJournalList(configuration);
    QRVTopData data(configuration, journal);
    QRVBody* split = nullptr;
    // If the split fails, the face keeps its full extension and still goes into the assembly.
    Split(extended[i], lines[i], data, split);
    if (split) {
      if (topData.GetJournal())
        topData.GetJournal()->InsertJournal(journal);
      else
        delete journal;
      AddGarbageBody(extended[i], "Body Face 1");
      extended.Replace(i, split);
    } else {
      delete journal;
    }
  }
  QRVListPtrQRVBody pieces = extended;
  if (QRVBody* rest = OrientedBody(body, untouched)) pieces.Append(rest);
  const HRESULT code = AssembleBodies(pieces, topData, &result);
  AddGarbageBodies(pieces, QRVUnicodeString("Extrapol Body"));
  AddGarbageBodies(lines, QRVUnicodeString("Inter Body"));
  return code;
}

// The extended faces of two neighbours are cut along the straight continuation of their shared edge
// beyond the border.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateInterLine(
    QRVTopData& topData, const QRVListPtrQRVCell& borderEdges, const QRVListPtrQRVCell& commonEdges,
    const QRVRawCollint& orientations, QRVBody* faceBody, QRVCell* face, QRVBody*& result) {
  // The loop is read from the original face, because the border and shared edges are cells of the
  // original body; only the projection at the end uses the extended face. A line arises where a
  // border edge and a shared edge follow each other in the outer loop and so meet at a border
  // vertex.
  result = nullptr;
  QRVDomain* loop = GetOuterDomain(face);
  if (!loop) return E_FAIL;
  const int n = loop->GetCellCount();
  const double length = GetExtrapolLength(_body);
  QRVSmBody lines(GetSoftwareConfiguration());
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  for (int k = 1; k <= n; ++k) {
    auto* border = dynamic_cast<QRVEdge*>(loop->GetCell(k));
    if (!border || !borderEdges.Contains(border)) continue;
    // The neighbours wrap around the loop: with n = 4, edge 1 has 4 and 2 as neighbours, and edge
    // 4 has 3 and 1.
    for (int neighbour : {k == 1 ? n : k - 1, k == n ? 1 : k + 1}) {
      auto* shared = dynamic_cast<QRVEdge*>(loop->GetCell(neighbour));
      const int at = shared ? commonEdges.Locate(shared) : 0;
      if (!at) continue;
      QRVVertex* vertex = nullptr;
      for (int side : {QRVEdge::Start, QRVEdge::End})
        if (QRVVertex* v = shared->GetVertex(side);
            v && (border->GetVertex(QRVEdge::Start) == v || border->GetVertex(QRVEdge::End) == v))
          vertex = v;
      if (!vertex) continue;
      int sigma = 0;
      const QRVMathVector out = OutOf(*shared, vertex, sigma);
      QRVSmBody point(GetSoftwareConfiguration());
      point.CreateByPoint(GetFactory(), vertex->GetMathPoint(), QRVBodyFreezeOn);
      AddGarbageBody(point.GetBody(), "Vertex Body");
      QRVBody* line = nullptr;
      CreateLine(point.GetBody(), out, length, quiet, &line);
      if (!line) continue;
      // The line is built pointing outwards but has to run in the sense in which the face uses the
      // shared edge. With orientation 1 and the vertex at the edge's start, the product is -1 and
      // the line is turned to lead into the edge. With orientation -1 at the same vertex the
      // product is 1, and the line already carries on from it.
      if (sigma * orientations[at] < 0) {
        AddGarbageBody(line, "Line Inter Body");
        line = InverseBody(line);
      }
      lines.Append(line);
      AddGarbageBody(line, "Line Inter Body");
    }
  }
  if (!lines.GetBody()) return E_FAIL;
  AddGarbageBody(lines.GetBody(), "Inter Body");
  return CreateProjection(lines.GetBody(), faceBody, length, topData, &result);
}

// Both faces cut along the straight continuations of the edges they share, each on its own body. The
// first body argument is not read.
HRESULT QRVSmCreateNeutralBodiesOperator::RelimitLateralExtrapol(QRVBody*, const QRVListPtrQRVCell& cells,
                                                                 QRVCell* firstFace, const short& firstSide,
                                                                 QRVBody* firstBody, QRVCell* secondFace,
                                                                 const short& secondSide, QRVBody* secondBody,
                                                                 QRVTopData& topData, QRVBody*& firstResult,
                                                                 QRVBody*& secondResult) {
  // The results are the cutting lines laid on each face's body, not the cut faces. The code is
  // always S_OK, so a missing line shows only as a null result.
  firstResult = secondResult = nullptr;
  QRVListPtrQRVCell common, vertices;
  QRVRawCollint firstSides, secondSides;
  GetFacesCommonCells(firstFace, firstSide, secondFace, secondSide, common, vertices, firstSides,
                      secondSides);
  CreateInterLine(topData, cells, common, firstSides, firstBody, firstFace, firstResult);
  CreateInterLine(topData, cells, common, secondSides, secondBody, secondFace, secondResult);
  return S_OK;
}

// The vertex where the straight continuation of the reference curve's end meets the reference plane; none
// when the curve runs parallel to the plane or already ends on it.
HRESULT QRVSmCreateNeutralBodiesOperator::ExtrapolWireToPlane(QRVTopData&, QRVBody* plane, QRVDomain* wire,
                                                              QRVCell* vertex, QRVBody*& result) const {
  result = nullptr;
  auto* edges = dynamic_cast<QRVEdgeDomain*>(wire);
  QRVMathPlane math;
  QRVSurLimits limits;
  if (!edges || !vertex || FAILED(GetBodyPlane(plane, math, limits))) return E_FAIL;
  const int index = edges->GetVertexPosition(static_cast<QRVVertex*>(vertex));
  // The position can lie below 1, and the first edge is then taken. The side tests that follow
  // make sure that the vertex really bounds the chosen edge.
  QRVEdge* edge = edges->GetEdge(index < 1 ? 1 : index);
  if (!edge) return E_FAIL;
  int side = 0;
  if (edge->GetVertex(QRVEdge::Start) == vertex)
    side = QRVEdge::Start;
  else if (edge->GetVertex(QRVEdge::End) == vertex)
    side = QRVEdge::End;
  else
    return E_FAIL;
  const QRVMathPoint q = edge->GetPointAt(side);
  const QRVMathVector t(edge->GetTangent(edge->GetParam(side)));
  const QRVMathVector normal = math.GetNormal();
  const double res = GetResolution();
  const double along = normal * t;
  if (std::abs(along) <= res) return S_OK;
  // Solves normal * (origin - q - lambda * t) = 0. The tangent is not turned outwards, so lambda
  // is negative where the plane lies behind it: for a curve starting at x = 2 with tangent (1,0,0)
  // and the plane x = 0, lambda is -2 and the point lands on x = 0. The parallel test above keeps
  // the divisor away from zero.
  const double lambda = (normal * (math.GetOrigin() - q)) / along;
  if (std::abs(lambda) <= res) return S_OK;
  QRVSmBody point(GetSoftwareConfiguration());
  point.CreateByPoint(GetFactory(), q + lambda * t, QRVBodyFreezeOn);
  result = point.GetBody();
  return S_OK;
}

// Joins the reversed reference wire with its straight continuations on the body. A null result
// with S_OK means that there is nothing to split; the edge list is filled even then, because the
// caller still traces those edges.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateRefCurveSplitBody(QRVBody* refWire, QRVBody* body,
                                                                  QRVTopData& topData, QRVCell* minVertex,
                                                                  QRVCell* minCell, QRVCell* maxVertex,
                                                                  QRVCell* maxCell, QRVListPtrQRVCell& edges,
                                                                  QRVBody*& result) {
  edges.RemoveAll();
  result = nullptr;
  if (!refWire) return E_FAIL;
  QRVBody* inverse = InverseBody(refWire);
  QRVListPtrQRVBody parts{inverse};
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  auto* journal = new QRVKBWJournalList(configuration);
  QRVTopData t7(configuration, journal);
  QRVBody *minLine = nullptr, *maxLine = nullptr;
  if (minVertex) CreateLineOnSupport(t7, minVertex, minCell, body, minLine);
  if (maxVertex) CreateLineOnSupport(t7, maxVertex, maxCell, body, maxLine);
  AddGarbageBody(minLine, "Min Extrapol Body");
  AddGarbageBody(maxLine, "Max Extrapol Body");
  if (minLine) parts.Append(minLine);
  if (maxLine) parts.Append(maxLine);
  QRVBody* splitting = inverse;
  // With no continuation the reversed wire itself is the splitting body and must not be given up
  // here; it is only once an assembly has replaced it.
  if (parts.Size() >= 2) {
    AssembleBodies(parts, topData, &splitting);
    AddGarbageBody(inverse, "Split Body");
  }
  if (!splitting) {
    delete journal;
    return E_FAIL;
  }
  edges = splitting->GetAllCells(1);
  QRVTopData quiet(configuration, nullptr);
  QRVBody* laid = nullptr;
  unsigned char analysis = 0;
  // Trial run: the wire is laid on the body to see where it would fall. A single edge off the
  // sides is enough to make a split necessary, while a wire running wholly along the sides would
  // divide nothing.
  if (body) LayDownWire(splitting, body, quiet, &laid, analysis);
  bool allOnSides = laid != nullptr;
  if (laid) {
    QRVSmLyingCell lying(body, nullptr);
    for (QRVCell* edge : laid->GetAllCells(1)) {
      lying.SetCell(edge);
      if (!lying.IsLyingOnSide()) {
        allOnSides = false;
        break;
      }
    }
    AddGarbageBody(laid, "Check Lying On Body");
  }
  if (!laid || allOnSides) {
    AddGarbageBody(splitting, "Ref Curve Split Body");
    delete journal;
    return S_OK;
  }
  result = splitting;
  if (topData.GetJournal())
    topData.GetJournal()->InsertJournal(journal);
  else
    delete journal;
  return S_OK;
}

// Extends the edge straight on from the vertex, projects that line onto the support and keeps the
// one projected wire that comes closest to the vertex. A null result with a success code is normal
// and means that no continuation is needed or found.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateLineOnSupport(QRVTopData& topData, QRVCell* vertex,
                                                              QRVCell* cell, QRVBody* support,
                                                              QRVBody*& result) {
  result = nullptr;
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  if (!vertex || !edge || !support) return E_FAIL;
  int sigma = 0;
  const QRVMathVector out = OutOf(*edge, vertex, sigma);
  const QRVMathPoint p = static_cast<QRVVertex*>(vertex)->GetMathPoint();
  const double length = GetExtrapolLength(_body);
  QRVSmBody point(GetSoftwareConfiguration());
  point.CreateByPoint(GetFactory(), p, QRVBodyFreezeOn);
  AddGarbageBody(point.GetBody(), "Vertex Body");
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  QRVBody* line = nullptr;
  CreateLine(point.GetBody(), out, length, quiet, &line);
  AddGarbageBody(line, "Inter Body");
  if (!line) return E_FAIL;
  QRVBody* projected = nullptr;
  const HRESULT code = CreateProjection(line, support, length, topData, &projected);
  AddGarbageBody(projected, "Project Body");
  if (!projected) return code;
  QRVWire* nearest = nullptr;
  QRVEdge* endEdge = nullptr;
  double best = std::numeric_limits<double>::max();
  // A projection can fall into several wires. Squared distances suffice, as they are only
  // compared: wires with ends at 0 and 4, and at 6 and 9 from the vertex, give 0, 16, 36 and 81,
  // so the first wire wins with its first edge as the end edge.
  for (QRVDomain* domain : projected->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    wire->GetExtremities(start, end);
    if (!start || !end) continue;
    const double ds = (start->GetMathPoint() - p) * (start->GetMathPoint() - p);
    const double de = (end->GetMathPoint() - p) * (end->GetMathPoint() - p);
    if (ds < best) best = ds, nearest = wire, endEdge = wire->GetEdge(1);
    if (de < best) best = de, nearest = wire, endEdge = wire->GetEdge(wire->GetCellCount());
  }
  if (!nearest || !endEdge) return code;
  QRVSmBody tool(support, GetSoftwareConfiguration());
  // If the end edge lies on a border edge of the support, the continuation runs along the rim and
  // there is no material to split on one side of it, so no line is returned.
  for (QRVCell* carrier : endEdge->GetCarriers(support))
    if (carrier && carrier->GetDimension() == 1 && tool.IsBorderCell(carrier)) return code;
  QRVSmBody made(GetSoftwareConfiguration());
  made.Append(static_cast<QRVDomain*>(nearest));
  result = made.GetBody();
  return code;
}

// Traces the reference edges through the journal and adds the one boundary edge that continues
// them at a disconnected vertex. If that edge is not found, the result still holds the traced
// edges although the code is E_FAIL; with a missing body it is empty.
HRESULT QRVSmCreateNeutralBodiesOperator::UpdateRefCurvesAfterDisconnect(
    QRVKBWJournalList* journal, QRVBody* boundary, QRVBody* disconnecting,
    const QRVListPtrQRVCell& referenceEdges, QRVListPtrQRVCell& result) {
  result.RemoveAll();
  if (!boundary || !disconnecting) return E_FAIL;
  FindNewCells(journal, QRVTypeCode::Edge, referenceEdges, result);
  result.RemoveValue(nullptr);
  QRVSmBody tool(boundary, GetSoftwareConfiguration());
  QRVListPtrQRVCell candidates;
  for (QRVCell* vertex : disconnecting->GetAllCells(0)) {
    QRVListPtrQRVCell images;
    FindNewCell(journal, QRVTypeCode::Vertex, vertex, images);
    for (QRVCell* image : images) {
      QRVListPtrQRVCell around;
      tool.GetBoundingCell(image, around);
      candidates.Append(around);
    }
  }
  for (QRVDomain* wire : boundary->GetDomains()) {
    const int n = wire->GetCellCount();
    for (QRVCell* candidate : candidates) {
      const int r = wire->Locate(candidate);
      if (r <= 0) continue;
      QRVCell* previous = wire->GetCell(r == 1 ? n : r - 1);
      QRVCell* next = wire->GetCell(r == n ? 1 : r + 1);
      // Edges around a disconnected vertex can follow each other in the wire, so a neighbour that
      // is itself a candidate says nothing about the reference curve. The edge before is tested
      // unless it is a candidate, and then the edge after. With candidates at 1 and 5 of five
      // edges, edge 1 is judged by edge 2 and edge 5 by edge 4. The first match ends the search.
      const bool chosen = !candidates.Contains(previous) ? result.Contains(previous) : result.Contains(next);
      if (chosen) {
        result.Append(candidate);
        return S_OK;
      }
    }
  }
  return E_FAIL;
}
