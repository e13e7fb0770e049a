// The two roads of the neutral-bodies operator. The fold road offsets the skin onto the neutral fibre,
// rebuilds the offset shell on its own surfaces, and splits the support side carried across the
// transformed region at the reference wire. The planar road splits the plane of a planar body by a wire
// that carries the vertices of a reference curve.
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmCreateNeutralBodiesOperator.h"

// Appends the body to a new one, so the caller gets a separate body to register or pass on. A null
// input or a failed append gives null.
QRVBody* QRVSmCreateNeutralBodiesOperator::CopyBody(QRVBody* body) const {
  if (!body) return nullptr;
  QRVSmBody copy(GetSoftwareConfiguration());
  if (FAILED(copy.Append(body))) return nullptr;
  return copy.GetBody();
}

// The result code of the inversion is not passed on; callers have to test the returned pointer.
QRVBody* QRVSmCreateNeutralBodiesOperator::InverseBody(QRVBody* body) const {
  if (!body) return nullptr;
  QRVSmBody tool(body, GetSoftwareConfiguration());
  QRVBody* inverse = nullptr;
  tool.CreateInverseOrientationBody(inverse);
  return inverse;
}

// Makes a body from the chosen cells of another one. A missing body or an empty list gives null,
// which lets callers chain this without testing their cell lists first.
QRVBody* QRVSmCreateNeutralBodiesOperator::OrientedBody(QRVBody* body, const QRVListPtrQRVCell& cells) const {
  if (!body || cells.IsEmpty()) return nullptr;
  QRVSmBody tool(body, GetSoftwareConfiguration());
  QRVBody* oriented = nullptr;
  tool.CreateOrientedBody(cells, oriented);
  return oriented;
}

// The split of the construction: the side that the wire's orientation keeps, extrapolation on, freeze 1.
HRESULT QRVSmCreateNeutralBodiesOperator::Split(QRVBody* shell, QRVBody* wire, QRVTopData& topData,
                                                QRVBody*& result) const {
  result = nullptr;
  return SplitSurf(shell, wire, {}, 1, QRVBodyFreezeOn, topData, &result);
}

// Runs the fold road in a fixed order: offset, reference planes, rebuilt shell, separation into
// supports and transformed faces, reference wire, extension of the ends, then the flat side. The
// later steps find their faces through the journal that the earlier ones fill. The result is set
// even if the flat side fails, so the returned code speaks for CreateFlatNeutral alone once that
// point is reached. Intermediate bodies are registered as garbage, while the result itself is left
// to the caller.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateFoldAndFlatNeutral(QRVTopData& topData,
                                                                   QRVKBWJournalList* foldJournal,
                                                                   QRVBody*& result) {
  result = nullptr;
  InitTransfoFaces();
  QRVKBWJournalList* journal = topData.GetJournal();
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();

  _offsetBody = nullptr;
  HRESULT code = CreateThickBody(_body, _neutralLength, 1, topData, &_offsetBody);
  AddGarbageBody(_offsetBody, "Offset Body");
  if (FAILED(code) || !_offsetBody) return FAILED(code) ? code : E_FAIL;

  // Zero is needed here: for closed reference curves SetReferencePlanes leaves both flags alone,
  // and the extension of the ends is then skipped.
  unsigned char minimum = 0, maximum = 0;
  SetReferencePlanes(_offsetBody, topData, minimum, maximum);

  _foldNeutralBody = nullptr;
  HRESULT shell = CreateShellOnGeometry(_offsetBody, topData, _foldNeutralBody);
  // When the shell cannot be rebuilt and the option forces a body, a copy of the offset body takes
  // its place. A copy is needed because _offsetBody is registered on its own.
  if (!_foldNeutralBody && IsForceFoldNeutralBody()) {
    _foldNeutralBody = CopyBody(_offsetBody);
    shell = S_OK;
  }
  AddGarbageBody(_foldNeutralBody, "No Holes Body");
  if (!_foldNeutralBody) return FAILED(shell) ? shell : E_FAIL;

  // The images of the two lists on the rebuilt shell.
  QRVListPtrQRVCell supports, transfo;
  FindNewCells(journal, QRVTypeCode::Face, _supportFaces, supports);
  supports.RemoveDuplicates();
  supports.RemoveValue(nullptr);
  FindNewCells(journal, QRVTypeCode::Face, _transfoFaces, transfo);
  transfo.RemoveDuplicates();
  transfo.RemoveValue(nullptr);
  // Faces of the shell that are the image of neither list go with the transformed ones, so that
  // the two bodies below cover the whole shell. With 5 faces, 2 of them supports and 2
  // transformed, the neutral body gets 3 faces and the body to extrapolate 2.
  for (QRVCell* face : _foldNeutralBody->GetAllCells(2))
    if (!supports.Contains(face) && !transfo.Contains(face)) transfo.Append(face);
  _bodyToExtrapol = OrientedBody(_foldNeutralBody, supports);
  AddGarbageBody(_bodyToExtrapol, "Body ToExtrapol");
  QRVBody* neutral = OrientedBody(_foldNeutralBody, transfo);
  AddOrderInFoldJournal(_foldNeutralBody, journal, transfo, supports);
  QRVListPtrQRVCell border, supportBorder, reference;
  GetFacesBorderEdges(transfo, border);
  GetFacesBorderEdges(supports, supportBorder);
  // The edges common to both borders are where the shell is separated. CreateBoundaryWithEdges
  // then orients them as seen from the support faces.
  for (QRVCell* edge : border)
    if (supportBorder.Contains(edge)) reference.Append(edge);
  _refWireBody = nullptr;
  CreateBoundaryWithEdges(_bodyToExtrapol, reference, _refWireBody);
  AddGarbageBody(_refWireBody, "Ref Wire Body");
  // The wire before any extension is kept apart: it still matches the border of the support body
  // and serves as the boundary to extrapolate from, while the extended wire does the splitting.
  QRVBody* firstRefWire = _refWireBody;

  // At least one end has to be extended. If that yields no body, the neutral body and the wire
  // stay as they were.
  if (minimum || maximum) {
    QRVBody *extended = nullptr, *extendedWire = nullptr;
    CreateRefCurveExtrapol(neutral, _refWireBody, topData, minimum, maximum, extended, extendedWire);
    if (extended) {
      AddGarbageBody(neutral, "No Extrapol Result Body");
      neutral = extended;
      _refWireBody = extendedWire;
      AddGarbageBody(_refWireBody, "Ref Wire Body");
    }
  }

  // The result extended where the projection of the transformed faces' boundary reaches its border.
  {
    // This journal is on the heap because inserting it into the main journal hands it over. If it
    // is not inserted, it is deleted at the end of the block.
    auto* projectJournal = new QRVKBWJournalList(configuration);
    QRVTopData projectData(configuration, projectJournal);
    QRVBody* projected = nullptr;
    ExtrapolProjectBorder(projectData, neutral, projected);
    bool inserted = false;
    if (projected && _refWireBody) {
      QRVListPtrQRVCell images;
      // The projection replaces edges, so the wire is built again from their images on the
      // boundary of the projected body. That boundary runs as seen from the transformed side, and
      // two neighbouring faces run a shared edge in opposite senses, hence the inversion back to
      // the support side.
      FindNewCells(projectJournal, QRVTypeCode::Edge, _refWireBody->GetAllCells(1), images);
      images.RemoveValue(nullptr);
      QRVBody* boundary = nullptr;
      CreateBoundary(projected, nullptr, nullptr, projectData, &boundary);
      QRVBody* newRef = OrientedBody(boundary, images);
      AddGarbageBody(_refWireBody, "Before inverse Ref Wire Body");
      _refWireBody = InverseBody(newRef);
      AddGarbageBody(_refWireBody, "Ref Wire Body");
      AddGarbageBody(neutral, "Before inverse Result Body");
      neutral = projected;
      if (journal) {
        journal->InsertJournal(projectJournal);
        inserted = true;
      }
      AddGarbageBody(boundary, "Boundary Body");
      AddGarbageBody(newRef, "New Ref Body");
    } else {
      AddGarbageBody(projected, "Local Body");
    }
    if (!inserted) delete projectJournal;
  }

  // The flat side records into its own journal, apart from the one in topData.
  QRVTopData flatData(configuration, foldJournal);
  _extrapolBody = _noCanonicExtrapolBody = _flatNeutralBody = nullptr;
  code = CreateFlatNeutral(_bodyToExtrapol, firstRefWire, _refWireBody, neutral, flatData, _extrapolBody,
                           _noCanonicExtrapolBody, _flatNeutralBody);
  AddGarbageBody(_extrapolBody, "Extrapol Body");
  AddGarbageBody(_noCanonicExtrapolBody, "No Canonic Extrapol Body");
  AddGarbageBody(_flatNeutralBody, "Flat Neutral Body");
  result = neutral;
  return code;
}

// Tries the planar road first, and on its failure extends the supports as curved faces and splits
// them with the same inverted wire. On the planar road extrapol stays null, so a null there does
// not mean failure. The result body is used just to derive the extrapolation length.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateFlatNeutral(QRVBody* toExtrapol, QRVBody* boundary,
                                                            QRVBody* refWire, QRVBody* result,
                                                            QRVTopData& topData, QRVBody*& extrapol,
                                                            QRVBody*& noCanonicExtrapol,
                                                            QRVBody*& flatNeutral) {
  extrapol = noCanonicExtrapol = flatNeutral = nullptr;
  if (!toExtrapol || !boundary || !refWire) return E_FAIL;
  QRVBody* splitting = InverseBody(refWire);
  HRESULT code = CreatePlanarNeutralBody(toExtrapol, splitting, flatNeutral, topData.GetJournal());
  if (SUCCEEDED(code)) {
    AddGarbageBody(splitting, "Split Body");
    return code;
  }
  QRVBody* extended = nullptr;
  // An open wire has extremities, so the supports are extended from the boundary by a computed
  // length. A closed one has none: the supports are rebuilt on their own surfaces and their holes
  // filled, to give the wire a surface to split.
  if (!IsClosedWireBody(refWire)) {
    code = CreateExtrapolBody(toExtrapol, boundary, GetExtrapolLength(result), ExtrapolExtremities, 1,
                              topData, &extended);
  } else {
    QRVListPtrQRVBody faces, splits, relimited;
    code = CreateShellOnGeometry(toExtrapol, topData, extended, faces, splits, relimited);
    AppendBodiesFaces("ExtrapolFacesBodies", faces);
    AppendSplitBodies("ExtrapolSplitBodies", splits);
    AppendRelimitedBodies("ExtrapolRelimitedBodies", relimited);
    QRVBody* closed = nullptr;
    CloseBodyHoles(extended, topData, 0, closed);
    // If no filled body comes back, the split goes on with the rebuilt shell as it is.
    if (closed) {
      AddGarbageBody(extended, "Extrapol Body");
      extended = closed;
    }
  }
  if (extended) code = Split(extended, splitting, topData, flatNeutral);
  extrapol = extended;
  AddGarbageBody(splitting, "Split Body");
  return code;
}

// The infinite plane stands for the support faces carried across the transformed region, as the
// extrapolated supports do on the curved road: reported from them into the journal, it gives the flat
// neutral body the fixed wall of the skin as its origin, where a plane made from nothing would leave the
// flat neutral journal without a relation to the skin's faces.
HRESULT QRVSmCreateNeutralBodiesOperator::CreatePlanarNeutralBody(QRVBody* toExtrapol, QRVBody* splitting,
                                                                  QRVBody*& result,
                                                                  QRVKBWJournalList* journal) {
  result = nullptr;
  QRVMathPlane plane;
  QRVSurLimits limits;
  // A body that is not planar ends here, before anything has been built or reported, and the
  // caller turns to the curved road.
  const HRESULT code = GetBodyPlane(toExtrapol, plane, limits);
  if (FAILED(code)) return code;
  QRVBody* infinite = nullptr;
  CreateInifinitePlaneBody(plane, &infinite);
  AddGarbageBody(infinite, "Planar Body");
  if (!infinite) return E_FAIL;
  // The report precedes the split, which writes into the same journal, so that relations run from
  // the support faces to the plane and on to the split result.
  if (journal) Report(journal, QRVKBWJournal::Merge, toExtrapol->GetAllCells(2), infinite->GetAllCells(2));
  QRVTopData data(GetSoftwareConfiguration(), journal);
  return Split(infinite, splitting, data, result);
}

// Unlike the other planar methods, this one does not register the plane body; it belongs to the
// caller.
HRESULT QRVSmCreateNeutralBodiesOperator::CreatePlanarBody(QRVBody* body, QRVBody*& result) const {
  result = nullptr;
  QRVMathPlane plane;
  QRVSurLimits limits;
  const HRESULT code = GetBodyPlane(body, plane, limits);
  if (FAILED(code)) return code;
  return CreateInifinitePlaneBody(plane, &result);
}

// Extends the body edge by edge, each step starting from the last body that succeeded. With edges
// A, B and C, if B fails, C is still tried on the body extended at A. The result is null when
// there is no edge to extend or when the last extension fails, and the caller then keeps its own
// body.
HRESULT QRVSmCreateNeutralBodiesOperator::ExtrapolProjectBorder(QRVTopData& topData, QRVBody* body,
                                                                QRVBody*& result) {
  result = nullptr;
  QRVListPtrQRVCell edges, unusedFirst, unusedSecond;
  const HRESULT code = GetEdgesToExtrapol(body, edges, unusedFirst, unusedSecond);
  QRVBody* current = body;
  for (QRVCell* edge : edges) {
    QRVBody* extended = nullptr;
    CreateExtrapolBody(current, QRVListPtrQRVCell{edge}, 10 * GetResolution(), ExtrapolStandard, 0, topData,
                       &extended);
    result = extended;
    if (!extended) continue;
    // The body passed in belongs to the caller, so the intermediate ones alone are registered.
    if (current != body) AddGarbageBody(current, "Local Body");
    current = extended;
  }
  // A last extension that failed leaves no result: the body extended so far goes with the operator.
  if (!result && current != body) AddGarbageBody(current, "Local Body");
  return code;
}

// Builds a wire from those edges that lie on loops of the body, oriented by the face that carries
// them. Null and unfound edges are dropped, a repeated edge is kept once, and E_FAIL comes back if
// none is left.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateBoundaryWithEdges(QRVBody* body,
                                                                  const QRVListPtrQRVCell& edges,
                                                                  QRVBody*& wire) const {
  wire = nullptr;
  if (!body) return E_FAIL;
  QRVSmBody tool(body, GetSoftwareConfiguration());
  QRVListPtrQRVCell left = edges;
  QRVListPtrQRVCell found;
  QRVRawCollint foundSides;
  for (QRVCell* cell : body->GetAllCells(2)) {
    short faceOrientation = 1;
    tool.GetCellOrientation(cell, faceOrientation);
    for (QRVLoop* loop : static_cast<QRVFace*>(cell)->GetLoops()) {
      // Running from the end keeps the positions still to be visited valid when an entry is
      // removed.
      for (int k = left.Size(); k >= 1 && !left.IsEmpty(); --k) {
        QRVCell* edge = left[k];
        if (!edge) {
          left.RemovePosition(k);
          continue;
        }
        short sign = 1;
        if (!loop->Locate(edge, &sign)) continue;
        left.RemovePosition(k);
        found.Append(edge);
        // The sense in the loop is combined with that of the face in the body: an edge run with -1
        // on a face oriented -1 gets 1.
        foundSides.Append(sign * faceOrientation);
      }
    }
  }
  QRVListPtrQRVCell ordered;
  QRVRawCollint sides;
  // The edges were found in the order of faces and loops; the wire is made in the order the caller
  // gave, with the side of each edge looked up at the same position.
  for (QRVCell* edge : edges)
    if (const int at = found.Locate(edge); at && !ordered.Contains(edge)) {
      ordered.Append(edge);
      sides.Append(foundSides[at]);
    }
  if (ordered.IsEmpty()) return E_FAIL;
  QRVSmBody maker(GetSoftwareConfiguration());
  return maker.CreateBody(ordered, sides, wire);
}

// Fills the inner boundary loops of a shell and leaves the outer one open. A shell that needs no
// filling is returned as a copy, since the caller registers the shell as garbage and goes on with
// the result.
HRESULT QRVSmCreateNeutralBodiesOperator::CloseBodyHoles(QRVBody* shell, QRVTopData& topData,
                                                         const unsigned char& closed, QRVBody*& result) {
  result = nullptr;
  QRVBody* boundary = nullptr;
  HRESULT code = CreateBoundary(shell, nullptr, nullptr, topData, &boundary);
  AddGarbageBody(boundary, "Boundary Body");
  if (!boundary) return FAILED(code) ? code : E_FAIL;
  const int n = boundary->GetDomainCount();
  // With closed set, one loop is left out of the count. Three loops give 2 and are filled, two
  // give 1 and lead to the copy; with closed at 0, two loops are already filled. No loop at all
  // gives E_FAIL.
  const int kept = closed && n >= 2 ? n - 1 : n;
  if ((!closed || n >= 2) && kept > 1) {
    QRVListPtrQRVDomain inner;
    QRVDomain* outer = nullptr;
    code = GetBoundaryDomains(boundary, inner, outer);
    QRVListPtrQRVBody fills;
    for (QRVDomain* wire : inner) {
      if (FAILED(code)) break;
      QRVSmBody single(GetSoftwareConfiguration());
      single.Append(wire);
      AddGarbageBody(single.GetBody(), "Mono Domain Body");
      QRVBody* fill = nullptr;
      code = CreateFill({single.GetBody()}, {shell}, topData, &fill);
      if (fill) fills.Append(fill);
    }
    if (!fills.IsEmpty()) {
      QRVListPtrQRVBody bodies{shell};
      bodies.Append(fills);
      code = AssembleBodies(bodies, topData, &result);
      AddGarbageBodies(fills, QRVUnicodeString("Fill Body"));
    }
    return code;
  }
  if (kept >= 1) {
    result = CopyBody(shell);
    return S_OK;
  }
  return E_FAIL;
}

// The planar road: the edges between the transformed faces and the rest form a wire on the plane
// of the body, that wire takes over the vertices of the reference curve, and its inverse splits
// the plane. The transformed faces are read as they stand, so their list must be filled
// beforehand. The wire in refWire is not registered here and is left to the caller.
HRESULT QRVSmCreateNeutralBodiesOperator::CreatePlanarFlatNeutral(QRVBody* refCurve, QRVBody*& flatNeutral,
                                                                  QRVBody*& refWire) {
  flatNeutral = refWire = nullptr;
  if (!_body) return E_FAIL;
  QRVSmBody tool(_body, GetSoftwareConfiguration());
  QRVListPtrQRVCell others;
  for (QRVCell* face : _body->GetAllCells(2))
    if (!_transfoFaces.Contains(face)) others.Append(face);
  QRVListPtrQRVCell otherEdges;
  for (QRVCell* face : others) otherEdges.Append(face->GetAllCells(1));
  QRVListPtrQRVCell collected;
  QRVRawCollint orientations;
  for (QRVCell* face : _transfoFaces) {
    if (!face || face->GetDimension() != 2) continue;
    short faceOrientation = 1;
    tool.GetCellOrientation(face, faceOrientation);
    QRVListPtrQRVCell edges;
    QRVRawCollint sides;
    GetFacesEdges(face, faceOrientation, edges, sides);
    for (int i = 1; i <= edges.Size(); ++i)
      if (otherEdges.Contains(edges[i]) && !collected.Contains(edges[i])) {
        collected.Append(edges[i]);
        orientations.Append(-sides[i]);
      }
  }
  QRVMathPlane plane;
  QRVSurLimits limits;
  HRESULT code = GetBodyPlane(_body, plane, limits);
  if (FAILED(code)) {
    _planeBody = nullptr;
    return code;
  }
  _planeBody = nullptr;
  CreateInifinitePlaneBody(plane, &_planeBody);
  AddGarbageBody(_planeBody, "Plane Body");
  QRVBody* common = nullptr;
  CreateSingleWireBody(_planeBody, collected, orientations, common);
  AddGarbageBody(common, "Inv Common Edges Body");
  CreateMappingRefCurveBody(refCurve, common, refWire);
  _bodyToExtrapol = InverseBody(refWire);
  AddGarbageBody(_bodyToExtrapol, "Body ToExtrapol");
  if (!_planeBody || !_bodyToExtrapol) return E_FAIL;
  // There is no journal here, so this split leaves no relation to the faces of the skin.
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  return Split(_planeBody, _bodyToExtrapol, quiet, flatNeutral);
}

// Cuts the first wire of wireBody at the same relative lengths at which the first wire of refCurve
// has its vertices. If the wire already has as many edges as the curve or more, a plain copy is
// enough.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateMappingRefCurveBody(QRVBody* refCurve, QRVBody* wireBody,
                                                                    QRVBody*& result) {
  result = nullptr;
  QRVListPtrQRVWire curveWires, wires;
  GetBodyWires(refCurve, curveWires);
  GetBodyWires(wireBody, wires);
  if (curveWires.IsEmpty() || curveWires.Size() != wires.Size()) return E_FAIL;
  QRVWire* w1 = curveWires[1];
  QRVWire* w2 = wires[1];
  const int k = w1->GetCellCount() - w2->GetCellCount();
  if (k < 1) {
    result = CopyBody(wireBody);
    return S_OK;
  }
  double l1 = 0, l2 = 0;
  QRVListPtrQRVCell v1, v2;
  QRVRawColldouble a, b;
  GetWireValues(w1, l1, v1, a);
  GetWireValues(w2, l2, v2, b);
  const double res = GetResolution();
  const int m = a.Size(), n = b.Size();
  if (l1 <= res || n == 0) return E_FAIL;
  // Lengths on the curve are scaled to the wire by q. With curve edges of 20, 30 and 50 and a wire
  // of one edge of length 50, q is 0.5 and the targets are 10 and 25, that is 0.2 and 0.5 of the
  // edge.
  const double q = l2 / l1;

  struct Cut {
    QRVBody* vertex;
    double gap;
  };
  std::vector<Cut> cuts;
  double s = 0;
  int j = 1;
  double endLength = b[1];
  for (int i = 1; i <= m - 1; ++i) {
    s += a[i];
    const double target = q * s;
    while (j < n && endLength - target < -res) endLength += b[++j];
    // The gap is what remains from the target to the end of wire edge j. If it is within the
    // resolution, a vertex is already there and no cut is made.
    const double gap = endLength - target;
    if (!(gap > res && j <= n && b[j] > res)) continue;
    short sign = 1;
    auto* edge = static_cast<QRVEdge*>(w2->GetCell(j, &sign));
    QRVCrvParam start = edge->GetParam(QRVEdge::Start), end = edge->GetParam(QRVEdge::End);
    // The fraction below is measured along the wire, so an edge that the wire runs backwards has
    // its two parameters exchanged.
    if (sign == -1) std::swap(start, end);
    QRVCrvParam at;
    at.SetParam((target - (endLength - b[j])) / b[j], start, end);
    short curveSign = 1;
    QRVEdgeCurve* curve = edge->GetEdgeCurve(&curveSign);
    if (!curve) continue;
    QRVSmBody point(GetSoftwareConfiguration());
    point.CreateByPoint(GetFactory(), curve->GetCurve()->Eval(at), QRVBodyFreezeOn);
    cuts.push_back({point.GetBody(), gap});
  }
  // No more than k cuts are wanted, the difference in edge count. Those nearest to the end of
  // their edge go first: of the gaps 40, 25 and 3 with k = 2, the 3 is dropped.
  while (static_cast<int>(cuts.size()) > k) {
    std::size_t smallest = 0;
    for (std::size_t c = 1; c < cuts.size(); ++c)
      if (cuts[c].gap < cuts[smallest].gap) smallest = c;
    AddGarbageBody(cuts[smallest].vertex, "Vertex Body");
    cuts.erase(cuts.begin() + static_cast<std::ptrdiff_t>(smallest));
  }
  // The cuts are made one after another, each on the wire left by the one before. A cut that fails
  // is passed over, and wireBody itself is not registered because it is the caller's.
  QRVBody* current = wireBody;
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  for (const Cut& cut : cuts) {
    QRVBody* cutBody = nullptr;
    CreateDisconnect(current, cut.vertex, quiet, &cutBody);
    AddGarbageBody(cut.vertex, "Vertex Body");
    if (!cutBody) continue;
    if (current != wireBody) AddGarbageBody(current, "Cut Body");
    current = cutBody;
  }
  // Callers take the body; the code tells only that the wire had to be cut.
  result = current != wireBody ? current : nullptr;
  return E_FAIL;
}
