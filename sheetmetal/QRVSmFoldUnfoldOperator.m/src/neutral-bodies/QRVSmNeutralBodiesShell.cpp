// The shell rebuilt on the geometry of its faces: every face is replaced by a face on its whole surface,
// each pair of neighbours is intersected, the intersection wires relimit the faces, and the relimited
// faces are assembled into one shell whose holes are then filled. No solid boolean takes part.
#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVSmBody.h"
#include "QRVSmCreateNeutralBodiesOperator.h"

// Rebuilds a body's shell in two stages that share one method name. The short overload runs the
// long one, registers the intermediates, then closes the holes of the assembled geometry. The long
// one makes a face for each input face, lets CreateInterBody produce the cutting wires of a
// neighbouring pair, collects them per face through AddSplitBodies, relimits the face and
// assembles the rest. Position i stands for input face i in the 1-based parallel lists until the
// merged faces are removed, so entries may be null but must not be skipped. Bodies passed to
// AddGarbageBody are still read afterwards, and journals travel beside the bodies to record which
// cell came from which.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateShellOnGeometry(QRVBody* body, QRVTopData& topData,
                                                                QRVBody*& result) {
  result = nullptr;
  QRVListPtrQRVBody faces, splits, relimited;
  QRVBody* geometry = nullptr;
  HRESULT code = CreateShellOnGeometry(body, topData, geometry, faces, splits, relimited);
  // The intermediates are registered before the code is tested, so a run that fails halfway hands
  // over what it had built as well.
  AddGarbageBody(geometry, "Geom Body");
  AppendBodiesFaces("FacesBodies", faces);
  AppendSplitBodies("SplitBodies", splits);
  AppendRelimitedBodies("RelimitedBodies", relimited);
  if (FAILED(code)) return code;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // This journal has one of two ends: it is inserted into the caller's journal, or it is deleted
  // here. A new exit between this line and the branches below must keep to that.
  auto* holes = new QRVKBWJournalList(configuration);
  QRVTopData holesData(configuration, holes);
  const unsigned char closed = IsClosedRefCurves();
  // Failing to close the holes does not fail the operation. The assembled geometry is returned
  // with S_OK instead, as a copy, because the geometry itself has already been registered as
  // garbage.
  if (FAILED(CloseBodyHoles(geometry, holesData, closed, result)) || !result) {
    result = CopyBody(geometry);
    code = S_OK;
    delete holes;
  } else if (QRVKBWJournalList* journal = topData.GetJournal()) {
    journal->InsertJournal(holes);
  } else {
    delete holes;
  }
  QRVBendoraJournalTools::DumpKBWJournal("Neutral Journal", topData.GetJournal());
  return code;
}

// Works in passes over the faces: create, intersect and relimit, merge faces on one surface,
// assemble. The outputs are emptied first, so a null body returns E_FAIL with a null result and
// empty lists.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateShellOnGeometry(QRVBody* body, QRVTopData& topData,
                                                                QRVBody*& result,
                                                                QRVListPtrQRVBody& faceBodies,
                                                                QRVListPtrQRVBody& splitBodies,
                                                                QRVListPtrQRVBody& relimitedBodies) {
  result = nullptr;
  faceBodies.RemoveAll();
  splitBodies.RemoveAll();
  relimitedBodies.RemoveAll();
  if (!body) return E_FAIL;
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // Two journals with different fates: the intersections and splits write to the local one, which
  // ends with this call, while the face and edge orders meant for the caller go to this heap one.
  // It is inserted at the end, or deleted if nothing took it.
  auto* faceJournal = new QRVKBWJournalList(configuration);
  QRVKBWJournalList working(configuration);
  QRVTopData workingData(configuration, &working);
  QRVSmBody tool(body, configuration);

  const QRVList<QRVCell*> inputFaces = body->GetAllCells(2);
  const int n = inputFaces.Size();
  QRVListPtrQRVBody bodies, split(n), expanded(n);
  QRVListPtrQRVCell newFaces;
  // One entry more than there are faces, so that the 1-based face index can be used directly. With
  // 3 faces there are 4 entries, and entry 0 stays unused.
  std::vector<short> orientations(static_cast<std::size_t>(n) + 1, 1);
  QRVListPtrQRVCell pairedOld, pairedNew;
  for (int i = 1; i <= n; ++i) {
    auto* face = static_cast<QRVFace*>(inputFaces[i]);
    // Null placeholders give both lists their full length now. AddSplitBodies refuses an index
    // beyond the size of the list, so without them no wire could be stored for a face.
    split.Append(nullptr);
    expanded.Append(nullptr);
    short surfaceSign = 1;
    QRVSurface* surface = face->GetSurface(&surfaceSign);
    QRVBody* faceBody = nullptr;
    CreateFace(surface, &working, QRVBodyFreezeOff, &faceBody);
    QRVCell* newFace = nullptr;
    short orientation = 1;
    tool.GetCellOrientation(face, orientation);
    orientations[static_cast<std::size_t>(i)] = orientation;
    if (faceBody && !faceBody->GetAllCells(2).IsEmpty()) {
      newFace = faceBody->GetAllCells(2)[1];
      QRVSmBody faceTool(faceBody, configuration);
      short newOrientation = 1;
      faceTool.GetCellOrientation(newFace, newOrientation);
      // The product of the three signs tells whether the new face looks the other way from the
      // input face. Signs -1, 1 and 1 give -1 and the body is inverted; -1, 1 and -1 give 1 and it
      // is kept.
      if (surfaceSign * newOrientation * orientation < 0) {
        AddGarbageBody(faceBody, "Face Body");
        faceBody = InverseBody(faceBody);
      }
      pairedOld.Append(face);
      pairedNew.Append(newFace);
    }
    // A face that could not be created is appended as null, which keeps later faces at their own
    // index.
    bodies.Append(faceBody);
    newFaces.Append(newFace);
  }
  // Copies are taken while the faces are still unlimited, since the next loop replaces the entries
  // of the working list. Nulls are left out, so a position in this list need not be the face
  // index.
  for (QRVBody* faceBody : bodies)
    if (faceBody) faceBodies.Append(CopyBody(faceBody));
  AddOrderInJournal(faceJournal, pairedOld, pairedNew, nullptr);

  // Each merged index is kept once: twice, the removal from the last index down would drop another face.
  QRVList<int> merged;
  const auto addMerged = [&](int index) {
    if (!merged.Contains(index)) merged.Append(index);
  };
  for (int i = 1; i <= n; ++i) {
    QRVListPtrQRVCell neighbours;
    for (QRVCell* edge : inputFaces[i]->GetAllCells(1)) {
      QRVListPtrQRVCell around;
      tool.GetBoundingCell(edge, around);
      neighbours.Append(around);
    }
    // A neighbour is found once for each edge it shares, and the face itself is found from its own
    // edges. With duplicates gone, one removal is enough to take the face out of its own
    // neighbours.
    neighbours.RemoveDuplicates();
    neighbours.RemoveValue(inputFaces[i]);
    for (QRVCell* neighbour : neighbours) {
      const int j = inputFaces.Locate(neighbour);
      // A pair is handled from its lower index only: faces 1 and 2 are intersected at i = 1 and
      // passed over at i = 2. A neighbour that is not among the input faces has no index above i
      // and is passed over as well.
      if (j <= i) continue;
      QRVBody *first = nullptr, *second = nullptr, *firstExpanded = nullptr, *secondExpanded = nullptr;
      unsigned char same = 0;
      CreateInterBody(body, inputFaces[i], orientations[static_cast<std::size_t>(i)], bodies[i],
                      inputFaces[j], orientations[static_cast<std::size_t>(j)], bodies[j], workingData, first,
                      second, same, firstExpanded, secondExpanded);
      // A pair with a real intersection adds a wire to both faces, also to face j whose turn comes
      // later. A pair on one surface adds no wire: face j is marked for removal and its face and
      // border edges are recorded as continued by face i.
      if (!same) {
        AddSplitBodies(first, firstExpanded, bodies[i], workingData, i, split, expanded);
        AddSplitBodies(second, secondExpanded, bodies[j], workingData, j, split, expanded);
      } else {
        addMerged(j);
        AddOrderInJournal(faceJournal, QRVListPtrQRVCell{inputFaces[j]}, QRVListPtrQRVCell{inputFaces[i]},
                          nullptr);
        AddBorderEdgesOrder(faceJournal, bodies[j], bodies[i]);
      }
    }
    QRVCell* expandedFace = nullptr;
    // The expanded face must take its place before the split, because the wires were computed
    // against it. If it is a single face it also becomes the origin recorded for the relimited
    // faces, so the journal runs from new face to expanded face to relimited face.
    if (expanded[i]) {
      QRVBody* former = bodies[i];
      bodies.Replace(i, expanded[i]);
      if (expanded[i]->GetCellCount(2) == 1) expandedFace = expanded[i]->GetAllCells(2)[1];
      AddFacesOrderInJournal(faceJournal, expanded[i], newFaces[i]);
      AddBorderEdgesOrder(faceJournal, former, expanded[i]);
      AddGarbageBody(former, "Face Body");
    }
    QRVBody* relimited = nullptr;
    // By now the wires of face i are complete: those shared with lower faces came in earlier
    // turns, those with higher faces in this one. Splitting sooner would lose some of them, and
    // higher faces must still be unlimited when they are intersected.
    if (bodies[i] && split[i])
      SplitMultiSurf(bodies[i], split[i], {}, 1, QRVBodyFreezeOn, workingData, &relimited);
    if (relimited) {
      QRVBody* former = bodies[i];
      bodies.Replace(i, relimited);
      AddFacesOrderInJournal(faceJournal, relimited, expandedFace ? expandedFace : newFaces[i]);
      AddBorderEdgesOrder(faceJournal, former, split[i]);
      AddGarbageBody(former, "Face Body");
    }
  }
  // Filled before the merged faces are removed, so both lists have one entry per input face, nulls
  // included.
  for (QRVBody* faceBody : bodies) relimitedBodies.Append(faceBody);
  for (QRVBody* s : split) splitBodies.Append(s);

  // This pass compares the remaining pairs after relimiting, so it also reaches faces that are not
  // neighbours. The lower index stays, and the higher one is recorded as continued by it.
  for (int i = 1; i < n; ++i) {
    if (merged.Contains(i)) continue;
    for (int j = i + 1; j <= n; ++j) {
      if (merged.Contains(j)) continue;  // each merged index once
      if (!IsBodiesSameSurface(bodies[i], bodies[j])) continue;
      addMerged(j);
      AddOrderInJournal(faceJournal, QRVListPtrQRVCell{newFaces[j]}, QRVListPtrQRVCell{newFaces[i]}, nullptr);
    }
  }
  merged.QuickSort([](const int& a, const int& b) { return a < b ? -1 : a > b ? 1 : 0; });
  // Removal runs from the highest index down so that the lower ones stay valid. With 2 and 4
  // merged out of 5 faces, removing 2 first would move face 5 to position 4, and it would be
  // dropped instead of face 4.
  for (int k = merged.Size(); k >= 1; --k) {
    bodies.RemovePosition(merged[k]);
    newFaces.RemovePosition(merged[k]);
  }
  QRVListPtrQRVBody kept;
  for (QRVBody* faceBody : bodies)
    if (faceBody) kept.Append(faceBody);
  // With no face left there is nothing to assemble, and that counts as failure.
  const HRESULT code = kept.IsEmpty() ? E_FAIL : AssembleBodies(kept, topData, &result);
  bool inserted = false;
  if (SUCCEEDED(code) && result) {
    QRVBendoraJournalTools::DumpKBWJournal("Face Journal", faceJournal);
    if (QRVKBWJournalList* journal = topData.GetJournal()) {
      journal->InsertJournal(faceJournal);
      inserted = true;
      AddBorderEdgesOrder(journal, body, result);
    }
  }
  // Covers a failed assembly, a null result and a caller without a journal; once inserted, the
  // journal must not be deleted here.
  if (!inserted) delete faceJournal;
  return code;
}

// Produces the cutting wire of each of two faces, oriented for that face. S_OK with null outputs
// means the pair has nothing to cut, as when the faces share no cells, so the caller has to look
// at the outputs and not at the code.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateInterBody(QRVBody* body, QRVCell* firstFace, short firstSide,
                                                          QRVBody* firstBody, QRVCell* secondFace,
                                                          short secondSide, QRVBody* secondBody,
                                                          QRVTopData& topData, QRVBody*& firstInter,
                                                          QRVBody*& secondInter, unsigned char& sameSurface,
                                                          QRVBody*& firstExpanded, QRVBody*& secondExpanded) {
  firstInter = secondInter = firstExpanded = secondExpanded = nullptr;
  sameSurface = 0;
  QRVListPtrQRVCell shared, vertices;
  QRVRawCollint firstSides, secondSides;
  GetFacesCommonCells(firstFace, firstSide, secondFace, secondSide, shared, vertices, firstSides,
                      secondSides);
  if (shared.IsEmpty()) return S_OK;
  QRVBody* inter = nullptr;
  QRVListPtrQRVWire wires;
  CreateWiresInterBody(firstBody, secondBody, topData, inter, wires);

  QRVBody* faceBodies[2] = {firstBody, secondBody};
  QRVBody* expandedBodies[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    QRVBody* splitting = nullptr;
    // The two sides are expanded independently. If CreateExpandBody yields nothing, for example on
    // a surface without an underlying plane, the original face stays in use.
    if (IsNeedToExpand(wires, faceBodies[k], splitting)) {
      CreateExpandBody(faceBodies[k], splitting, expandedBodies[k]);
      if (expandedBodies[k]) faceBodies[k] = expandedBodies[k];
    }
    AddGarbageBody(splitting, "Split Body");
  }
  if (expandedBodies[0] || expandedBodies[1]) {
    QRVBody* again = nullptr;
    QRVListPtrQRVWire againWires;
    CreateWiresInterBody(faceBodies[0], faceBodies[1], topData, again, againWires);
    // The wires belong to the intersection body they were read from, so body and wires are
    // exchanged together. If the second intersection gives no body, the first pair is kept.
    if (again) {
      AddGarbageBody(inter, "pInter Body");
      inter = again;
      wires = againWires;
    }
  }
  firstExpanded = expandedBodies[0];
  secondExpanded = expandedBodies[1];
  if (!inter) return S_OK;

  QRVListPtrQRVBody firstPieces, secondPieces;
  bool closed = false;
  for (QRVWire* wire : wires) {
    QRVBody *a = nullptr, *b = nullptr;
    CreateWellOrientedNoBorderInterBody(wire, faceBodies[0], {}, vertices, shared, firstSides, faceBodies[0],
                                        a);
    CreateWellOrientedNoBorderInterBody(wire, faceBodies[1], {}, vertices, shared, secondSides, faceBodies[1],
                                        b);
    if (a) firstPieces.Append(a);
    if (b) secondPieces.Append(b);
    // A wire may leave a piece for one face and none for the other, because its cells are filtered
    // against each face's own border. The closed state is noted only for a wire that leaves no
    // piece on either side, and the last such wire decides.
    if (!a && !b) closed = wire->IsClosed() != 0;
    AddGarbageBody(a, "pInter Body 1");
    AddGarbageBody(b, "pInter Body 2");
  }
  const auto gather = [&](const QRVListPtrQRVBody& pieces) -> QRVBody* {
    // Returns null and not an empty body, since the cases below are told apart by null.
    if (pieces.IsEmpty()) return nullptr;
    QRVSmBody all(GetSoftwareConfiguration());
    for (QRVBody* piece : pieces) all.Append(piece);
    return all.GetBody();
  };
  firstInter = gather(firstPieces);
  secondInter = gather(secondPieces);
  if (!firstInter && !secondInter) {
    // No usable piece on either side, yet a closed wire: if the two surfaces also coincide, the
    // faces are reported as one surface and the caller merges them.
    if (closed && firstFace && secondFace) {
      QRVSurface* a = static_cast<QRVFace*>(firstFace)->GetSurface();
      QRVSurface* b = static_cast<QRVFace*>(secondFace)->GetSurface();
      sameSurface = static_cast<unsigned char>(a && b && a->IsCoincident(*b));
    }
  } else if (!firstInter && IsClosedWireBody(secondInter)) {
    // Registered before the call, because CreateInterForClosedBorder clears both references on
    // entry and the pointer would be lost. The side that has the closed wire goes first in bodies,
    // sides and outputs, while the face passed is that of the other side; the next branch mirrors
    // this.
    AddGarbageBody(secondInter, "pInter Body 2");
    CreateInterForClosedBorder(body, secondBody, firstBody, firstFace, shared, secondSides, firstSides,
                               secondInter, firstInter);
  } else if (!secondInter && IsClosedWireBody(firstInter)) {
    AddGarbageBody(firstInter, "pInter Body 1");
    CreateInterForClosedBorder(body, firstBody, secondBody, secondFace, shared, firstSides, secondSides,
                               firstInter, secondInter);
  }
  AddGarbageBody(inter, "pInter Body");
  return S_OK;
}

// Intersects two bodies and lists the usable wires. If the intersection is not of dimension 1, it
// returns E_FAIL with the body set and the wire list empty, which CreateInterBody then treats as
// an intersection without pieces.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateWiresInterBody(QRVBody* first, QRVBody* second,
                                                               QRVTopData& topData, QRVBody*& inter,
                                                               QRVListPtrQRVWire& wires) {
  wires.RemoveAll();
  inter = nullptr;
  CreateIntersection(first, second, topData, &inter);
  if (!inter) return E_FAIL;
  if (inter->GetHighestDimension() != 1) return E_FAIL;
  bool cut = false;
  for (QRVDomain* domain : inter->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) continue;
    QRVListPtrQRVWire pieces;
    RemoveInvalidEdgesOnWire(wire, pieces);
    // An empty list of pieces means that the wire is taken as it stands.
    if (pieces.IsEmpty()) {
      wires.Append(wire);
    } else {
      wires.Append(pieces);
      cut = true;
    }
  }
  // The body is rebuilt whenever it no longer matches the wires. Counting alone misses a cut: one
  // domain cut into two wires gives 2 < 1, which is false, hence the separate flag.
  if (wires.Size() < inter->GetDomainCount() || cut) {
    QRVSmBody rebuilt(GetSoftwareConfiguration());
    for (QRVWire* wire : wires) rebuilt.Append(static_cast<QRVDomain*>(wire));
    AddGarbageBody(inter, "Inter Body");
    inter = rebuilt.GetBody();
  }
  return S_OK;
}

// Copies a wire without the cells that lie on the face's border or are too short. If none remain
// it returns E_FAIL with a null result, and CreateInterBody relies on that null.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateNoBorderInterBody(QRVWire* wire, QRVBody* faceBody,
                                                                  QRVBody*& result) const {
  result = nullptr;
  if (!wire || !faceBody) return E_FAIL;
  QRVListPtrQRVCell cells;
  QRVRawCollint signs;
  const double res = GetResolution();
  for (int position = 1; position <= wire->GetCellCount(); ++position) {
    short sign = 1;
    QRVCell* cell = wire->GetCell(position, &sign);
    if (!cell || IsLyingOnShellBorder(cell, faceBody)) continue;
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) {
      QRVVertex *start = nullptr, *end = nullptr;
      edge->GetVertices(start, end);
      // Measures the straight distance between the end points, not the length along the curve. At
      // a resolution of 0.001, an edge whose ends are less than 0.0015 apart is left out, and so
      // is one that returns to its start.
      if (start && end && start->GetMathPoint().DistanceTo(end->GetMathPoint()) < 1.5 * res) continue;
    }
    cells.Append(cell);
    signs.Append(sign);
  }
  if (cells.IsEmpty()) return E_FAIL;
  QRVSmBody maker(GetSoftwareConfiguration());
  return maker.CreateBody(GetFactory(), cells, signs, result);
}

// The direction is judged at the shared vertices found on the wire by their points, else on the border
// of the support (see IsWireSameDirection), so no vertex body is laid down and the vertex bodies are not
// read.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateWellOrientedNoBorderInterBody(
    QRVWire* wire, QRVBody* faceBody, const QRVListPtrQRVBody&, const QRVListPtrQRVCell&,
    const QRVListPtrQRVCell& edges, const QRVRawCollint& orientations, QRVBody* support, QRVBody*& result) {
  const HRESULT code = CreateNoBorderInterBody(wire, faceBody, result);
  if (result && !IsWireSameDirection(result, edges, orientations, support)) {
    AddGarbageBody(result, "Inter Body");
    result = InverseBody(result);
  }
  return code;
}

// Replaces a one-face body by a face on the unlimited plane, cut by the splitting body. A body
// with another number of faces is refused, as there would be no single surface to expand.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateExpandBody(QRVBody* faceBody, QRVBody* splitting,
                                                           QRVBody*& result) {
  result = nullptr;
  if (!faceBody || faceBody->GetCellCount(2) != 1) return E_FAIL;
  QRVCell* face = faceBody->GetAllCells(2)[1];
  QRVSurface* plane = nullptr;
  if (FAILED(ExpandSurface(static_cast<QRVFace*>(face)->GetSurface(), plane)) || !plane) return E_FAIL;
  QRVBody* whole = nullptr;
  CreateFace(plane, nullptr, QRVBodyFreezeOff, &whole);
  if (!whole) return E_FAIL;
  QRVSmBody tool(faceBody, GetSoftwareConfiguration());
  short orientation = 1;
  tool.GetCellOrientation(face, orientation);
  // The new face is turned like the old one before the split, so that the result can stand in for
  // the original body without another orientation check.
  if (orientation == -1) {
    AddGarbageBody(whole, "Remove Body");
    whole = InverseBody(whole);
  }
  // There is no journal here; the caller records the expanded face itself when it puts it in
  // place.
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  const HRESULT code = Split(whole, splitting, quiet, result);
  AddGarbageBody(whole, "Body To Split");
  return code;
}

// Expands a plane, or a surface whose reference surface is a plane, and refuses others. The new
// plane is made from the mathematical plane alone, so the limits of the old surface are not passed
// on.
HRESULT QRVSmCreateNeutralBodiesOperator::ExpandSurface(QRVSurface* surface, QRVSurface*& result) const {
  result = nullptr;
  if (!surface || !GetFactory()) return E_FAIL;
  auto* plane = dynamic_cast<QRVPlane*>(surface);
  if (!plane) plane = dynamic_cast<QRVPlane*>(surface->GetReferenceSurface());
  if (!plane) return E_FAIL;
  result = GetFactory()->CreatePlane(plane->GetMathPlane());
  return result ? S_OK : E_FAIL;
}

// Both directions of the closing piece are parallel, so no strip of two planes can cut it: the short piece
// of the closed face's border is made directly, 2.1 resolutions from P_A along t_B, and assembled with the
// single wire of the shared edges.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateInterForClosedBorder(
    QRVBody* body, QRVBody* closedBody, QRVBody* otherBody, QRVCell* face, const QRVListPtrQRVCell& edges,
    const QRVRawCollint& closedSides, const QRVRawCollint& otherSides, QRVBody*& closedInter,
    QRVBody*& otherInter) {
  closedInter = otherInter = nullptr;
  if (!face) return E_FAIL;
  QRVBody* closedWire = nullptr;
  CreateSingleWireBody(closedBody, edges, closedSides, closedWire);
  CreateSingleWireBody(otherBody, edges, otherSides, otherInter);
  QRVDomain* loop = GetOuterDomain(face);
  QRVCell* firstShared = nullptr;
  for (QRVCell* edge : edges)
    if (edge) {
      firstShared = edge;
      break;
    }
  QRVCell *a = nullptr, *aCompanion = nullptr, *b = nullptr, *bCompanion = nullptr;
  GetDomainBorderCellsPositiveSide(body, loop, firstShared, edges, a, aCompanion, b, bCompanion);
  // The negative side is tried only when the positive side gave no first border cell. If both
  // fail, the closed side stays null while the other side keeps the wire already made.
  if (!a) GetDomainBorderCellsNegativeSide(body, loop, firstShared, edges, a, aCompanion, b, bCompanion);
  if (!a) {
    AddGarbageBody(closedWire, "Inter Body 1");
    return E_FAIL;
  }
  const auto outward = [&](QRVCell* cell, QRVCell* companion, QRVMathPoint& point, QRVMathVector& tangent) {
    // Point and tangent are reset first, so an edge without a usable tangent leaves a zero vector,
    // which the test further down turns away.
    point = QRVMathPoint();
    tangent = QRVMathVector();
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge) return;
    for (int side : {QRVEdge::Start, QRVEdge::End}) {
      QRVVertex* vertex = edge->GetVertex(side);
      int end = 0;
      QRVMathVector t;
      if (!vertex || FAILED(GetEdgeTangent(companion, vertex, t, end))) continue;
      tangent = end == 1 ? -t : t;
      point = vertex->GetMathPoint();
      return;
    }
  };
  QRVMathPoint pa, pb;
  QRVMathVector ta, tb;
  outward(a, aCompanion, pa, ta);
  outward(b, bCompanion, pb, tb);
  const double res = GetResolution();
  const double d = ta * tb;
  HRESULT code = S_OK;
  closedInter = closedWire;
  // For unit tangents the quotient is the distance along ta from pa to the point nearest the line
  // through pb. With pa at (0,0), ta (1,0), tb (0,1) and pb at (2,2) it is 2 and a piece is made;
  // with pb at (-2,2) it is -2 and none is. The first term keeps parallel tangents out of the
  // division. A zero ta gives 0, but a zero tb could still pass, hence the last term.
  if (1 - d * d > res * res && ((ta - d * tb) * (pb - pa)) / (1 - d * d) > 0 && tb.Norm() > 0) {
    QRVBody* start = nullptr;
    QRVSmBody point(GetSoftwareConfiguration());
    point.CreateByPoint(GetFactory(), pa, QRVBodyFreezeOn);
    start = point.GetBody();
    QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
    QRVMathVector along = tb;
    along.Normalize();
    QRVBody* piece = nullptr;
    CreateLine(start, along, 2.1 * res, quiet, &piece);
    AddGarbageBody(start, "Vertex Body");
    if (piece && closedWire) {
      QRVBody* assembled = nullptr;
      code = AssembleBodies({closedWire, piece}, quiet, &assembled);
      AddGarbageBody(closedWire, "Inter Body 1");
      AddGarbageBody(piece, "Inter Body");
      closedInter = assembled;
    }
  }
  return code;
}

// Collects the wires of one face in its slot: the first is stored as it is, later ones are
// assembled with what is there. A null wire returns E_FAIL and leaves both lists untouched.
HRESULT QRVSmCreateNeutralBodiesOperator::AddSplitBodies(QRVBody* inter, QRVBody* expanded, QRVBody*,
                                                         QRVTopData& topData, int index,
                                                         QRVListPtrQRVBody& splitBodies,
                                                         QRVListPtrQRVBody& expandedBodies) {
  if (!inter || index < 1 || index > splitBodies.Size()) return E_FAIL;
  if (QRVBody* current = splitBodies[index]) {
    QRVBody* assembled = nullptr;
    AssembleInterBody(current, inter, topData, assembled);
    splitBodies.Replace(index, assembled);
    AddGarbageBody(current, "Split Body");
    AddGarbageBody(inter, "Inter Body");
  } else {
    splitBodies.Replace(index, inter);
  }
  // The first expanded body stored for a face stays; one from a later neighbour is registered as
  // garbage.
  if (expandedBodies[index]) {
    AddGarbageBody(expanded, "Expand Body");
  } else {
    expandedBodies.Replace(index, expanded);
  }
  return S_OK;
}

// Joins two sets of wires by breaking them into single-wire bodies, dropping repeated wires,
// cutting the others at each other's ends and assembling the pieces.
HRESULT QRVSmCreateNeutralBodiesOperator::AssembleInterBody(QRVBody* first, QRVBody* second,
                                                            QRVTopData& topData, QRVBody*& result) {
  result = nullptr;
  if (!first || !second) return E_FAIL;
  QRVListPtrQRVWire firstWires, secondWires;
  QRVListPtrQRVBody firstBodies, secondBodies;
  GetSingleWireBody(first, firstWires, firstBodies);
  GetSingleWireBody(second, secondWires, secondBodies);
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  auto* journal = new QRVKBWJournalList(configuration);
  QRVTopData data(configuration, journal);
  for (int i = 1; i <= firstWires.Size(); ++i) {
    QRVVertex *a1 = nullptr, *a2 = nullptr;
    firstWires[i]->GetExtremities(a1, a2);
    for (int j = 1; j <= secondWires.Size(); ++j) {
      if (!secondBodies[j]) continue;
      // The same wire in both sets is kept from the first set only, otherwise it would enter the
      // assembly twice. The null left in its place makes later rounds skip it.
      if (IsSameWire(firstWires[i], secondWires[j])) {
        AddGarbageBody(secondBodies[j], "Body 2");
        secondBodies.Replace(j, nullptr);
        continue;
      }
      QRVVertex *m1 = nullptr, *m2 = nullptr;
      secondWires[j]->GetExtremities(m1, m2);
      QRVBody* cut = nullptr;
      // Cuts in both directions: the second wire at the ends of the first, then the first at the
      // ends of the second. Each cut body replaces its entry, so further wires cut what earlier
      // ones left, while the end points still come from the original wires.
      SplitInterWire(a1, a2, secondBodies[j], data, cut);
      if (cut) {
        AddGarbageBody(secondBodies[j], "Body To Split 2");
        secondBodies.Replace(j, cut);
      }
      cut = nullptr;
      SplitInterWire(m1, m2, firstBodies[i], data, cut);
      if (cut) {
        AddGarbageBody(firstBodies[i], "Body To Split 2");
        firstBodies.Replace(i, cut);
      }
    }
  }
  QRVListPtrQRVBody pieces;
  for (QRVBody* piece : firstBodies)
    if (piece) pieces.Append(piece);
  for (QRVBody* piece : secondBodies)
    if (piece) pieces.Append(piece);
  HRESULT code = E_FAIL;
  if (pieces.Size() >= 2) {
    code = AssembleBodies(pieces, data, &result);
    AddGarbageBodies(pieces, QRVUnicodeString("Ass Split Body"));
  } else if (pieces.Size() == 1) {
    result = pieces[1];
    code = S_OK;
  }
  if (SUCCEEDED(code) && topData.GetJournal())
    topData.GetJournal()->InsertJournal(journal);
  else
    delete journal;
  return code;
}

// Traces a line on the face by cutting it with two joined plane strips: one from p1 along d1, as
// long as the distance from p1 to p2, and one from p2 along d2. The result is turned to start at
// p1.
HRESULT QRVSmCreateNeutralBodiesOperator::CreateLineInterBody(QRVBody* faceBody, QRVCell*,
                                                              const QRVMathPoint& p1, const QRVMathVector& d1,
                                                              const QRVMathPoint& p2, const QRVMathVector& d2,
                                                              QRVBody*& result) {
  result = nullptr;
  if (!faceBody || !GetFactory()) return E_FAIL;
  const double res = GetResolution();
  QRVMathVector across = d1 ^ d2;
  const double reach = p1.DistanceTo(p2);
  // Parallel directions leave the strip without extent: no plane can be made across them.
  if (across.Norm() <= res * res || d1.Norm() <= res || d2.Norm() <= res) return E_FAIL;
  across.Normalize();
  QRVMathVector first = d1, second = d2;
  first.Normalize();
  second.Normalize();
  const auto strip = [&](const QRVMathPoint& origin, const QRVMathVector& along, const double* length,
                         const char* name) -> QRVBody* {
    QRVSurface* plane = GetFactory()->CreatePlane(QRVMathPlane(origin, along, across));
    if (!plane) return nullptr;
    double lowU = 0, highU = 0, lowV = 0, highV = 0;
    plane->GetLimits().GetExtremities(lowU, highU, lowV, highV);
    // U runs along the strip and starts at its origin, V runs across it and keeps the plane's own
    // range. With p1 at (0,0,0) and p2 at (3,4,0) the first strip covers U from 0 to 5; the second
    // passes no length and goes to the plane's upper limit.
    plane->SetLimits(QRVSurLimits(0, length ? *length : highU, lowV, highV));
    QRVBody* body = nullptr;
    CreateFace(plane, nullptr, QRVBodyFreezeOff, &body);
    AddGarbageBody(body, name);
    return body;
  };
  QRVBody* firstPlane = strip(p1, first, &reach, "Plane Body 1");
  QRVBody* secondPlane = strip(p2, second, nullptr, "Plane Body 2");
  if (!firstPlane || !secondPlane) return E_FAIL;
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  QRVBody* shell = nullptr;
  AssembleBodies({firstPlane, secondPlane}, quiet, &shell);
  AddGarbageBody(shell, "Inter Shell Body");
  if (!shell) return E_FAIL;
  QRVBody* inter = nullptr;
  const HRESULT code = CreateIntersection(faceBody, shell, quiet, &inter);
  if (!inter) return FAILED(code) ? code : E_FAIL;
  bool reversed = false;
  QRVListPtrQRVWire wires;
  GetBodyWires(inter, wires);
  for (QRVWire* wire : wires) {
    QRVVertex *start = nullptr, *end = nullptr;
    wire->GetExtremities(start, end);
    // Reversed means that a wire ends at p1 without also starting there, so a wire closed at p1 is
    // not turned. The first such wire decides for the whole body.
    if (start && end && start->GetMathPoint().DistanceTo(p1) > res &&
        end->GetMathPoint().DistanceTo(p1) <= res) {
      reversed = true;
      break;
    }
  }
  if (reversed) {
    AddGarbageBody(inter, "Inter Wire Body");
    result = InverseBody(inter);
  } else {
    result = inter;
  }
  return code;
}

// Gives each cell a body of its own through a fresh builder. Null cells and cells that cannot be
// appended are left out, so positions in the two lists may differ.
void QRVSmCreateNeutralBodiesOperator::CreateCellsBodies(const QRVListPtrQRVCell& cells,
                                                         QRVListPtrQRVBody& bodies) const {
  bodies.RemoveAll();
  for (QRVCell* cell : cells) {
    if (!cell) continue;
    QRVSmBody alone(GetSoftwareConfiguration());
    if (SUCCEEDED(alone.Append(cell)) && alone.GetBody()) bodies.Append(alone.GetBody());
  }
}

// The target is emptied before the source is read, so the two arguments must be different lists. A
// body without a copy is skipped, which shifts the ones after it.
void QRVSmCreateNeutralBodiesOperator::DuplicateBodies(const QRVListPtrQRVBody& bodies,
                                                       QRVListPtrQRVBody& copies) const {
  copies.RemoveAll();
  for (QRVBody* body : bodies)
    if (QRVBody* copy = CopyBody(body)) copies.Append(copy);
}
