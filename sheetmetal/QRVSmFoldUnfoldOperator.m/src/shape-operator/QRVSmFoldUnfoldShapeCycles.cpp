// The loops that close on the other skin. When the faces moved on this skin make a closed loop with
// faces that a param face of the other pass would move, that param face is done here already, on the
// shells the run produced: its record is laid down on another shell, the removed parts of both shells
// are made, and the faces its additional transformations move are gathered for the other skin's trim.
#include "QRVGeoFactory.h"
#include "QRVSmBody.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldShapeOperator.h"

// Gathers the bodies of a whole run. MergeCycle appends to these lists for one shell after
// another, and ComputeCycles then makes one result body from each list and hands the pieces it no
// longer needs to AddGarbageBodies.
struct QRVSmFoldUnfoldShapeOperator::CycleOutputs {
  QRVListPtrQRVBody skinBodies, removeBodies, otherSkinBodies;
};

// Takes the shells in turn as the base of a cycle, with the remaining shells as candidates to lay
// a record on. The work is done on copies because MergeCycle may give a param face another
// reference face, and the caller's objects must keep theirs. Returns 0 when there is no param face
// to try, and the failure code of MergeCycle when one of its calls fails.
HRESULT QRVSmFoldUnfoldShapeOperator::ComputeCycles() {
  QRVListPtrQRVSmFoldUnfoldParamFace copies, sources;
  QRVListPtrQRVFace localReferences;
  for (QRVSmFoldUnfoldParamFace* face : _otherSideParamFaces) {
    if (!face) continue;
    auto* copy = new QRVSmFoldUnfoldParamFace(*face);
    copies.Append(copy);
    sources.Append(face);
    QRVFace* local = nullptr;
    copy->GetLocalRef(GetMasterVolumeBody(), local);
    // Appended even when null, so that copies, sources and localReferences share one index: copy 2
    // comes from source 2 and has reference 2.
    localReferences.Append(local);
  }
  if (copies.IsEmpty()) return 0;

  HRESULT code = 0;
  // MergeCycle takes handled entries out of working and workingReferences. The list copies stays
  // whole, because it is needed below to find the sources and to delete the copies.
  QRVListPtrQRVSmFoldUnfoldParamFace working = copies, handled;
  QRVListPtrQRVFace workingReferences = localReferences;
  CycleOutputs outputs;
  QRVListPtrQRVBody checked;
  // Shells and journals are read by the same index, so no cycle is tried when the sizes differ.
  // With three shells, i = 2 leaves shells 1 and 3 as the candidates. The loop also ends as soon
  // as no param face is left to try.
  if (_shells.Size() == _shellJournals.Size()) {
    for (int i = 1; i <= _shells.Size() && !working.IsEmpty(); ++i) {
      QRVListPtrQRVDomain otherShells;
      QRVListPtrQRVKBWJournalList otherJournals;
      for (int k = 1; k <= _shells.Size(); ++k)
        if (k != i) {
          otherShells.Append(_shells[k]);
          otherJournals.Append(_shellJournals[k]);
        }
      QRVSmBody holder(GetSoftwareConfiguration());
      holder.CreateByFactory(GetFactory());
      holder.Append(_shells[i]);
      checked.Append(holder.GetBody());
      const HRESULT cycle = MergeCycle(holder.GetBody(), _shellJournals[i], otherShells, otherJournals,
                                       workingReferences, working, handled, outputs);
      // A cycle that failed fails the run rather than leaving its bend untouched.
      if (FAILED(cycle)) code = cycle;
      if (FAILED(code)) break;
    }
  }
  QRVSmInternalTopoOperator::AddGarbageBodies(checked, "Check Cylce Move Body");
  for (QRVSmFoldUnfoldParamFace* copy : handled) {
    const int position = copies.Locate(copy);
    // Positions start at 1, and 0 means not found. What is recorded is the caller's own param
    // face, since the copy is deleted at the end of this method.
    if (position) _otherSideCycleParamFaces.Append(sources[position]);
  }

  if (!outputs.removeBodies.IsEmpty()) {
    QRVSmBody tool(GetSoftwareConfiguration());
    for (QRVBody* body : outputs.removeBodies) tool.Append(body);
    _removeResultBody = tool.GetBody();
  }
  if (outputs.otherSkinBodies.Size() == 1) {
    _otherSkinCycleResultBody = outputs.otherSkinBodies[1];
    // A single body becomes the result itself, so it has to leave the list; otherwise the
    // AddGarbageBodies call below would receive the result too. With several bodies the tool
    // supplies the result and the pieces stay in the list.
    outputs.otherSkinBodies.RemoveAll();
  } else if (outputs.otherSkinBodies.Size() > 1) {
    QRVSmBody tool(GetSoftwareConfiguration());
    for (QRVBody* body : outputs.otherSkinBodies) tool.Append(body);
    _otherSkinCycleResultBody = tool.GetBody();
  }
  if (!outputs.skinBodies.IsEmpty()) {
    QRVListPtrQRVCell faces;
    for (QRVBody* body : outputs.skinBodies)
      if (body) faces.Append(body->GetAllCells(2));
    // The same face can arrive twice, because skinBodies holds a moved skin and also the body that
    // unites it with the fixed skin.
    faces.RemoveDuplicates();
    QRVSmBody tool(_3DResultBody, GetSoftwareConfiguration());
    QRVBody* skin = nullptr;
    tool.GetMinimalSkin(faces, skin);
    _removeResultSkinBody = skin;
    // Until now the cutting edges refer to shells of the intermediate skins, and those bodies go
    // to AddGarbageBodies below. Both lists are therefore updated against the final skin first.
    UpdateCuttingEdgeShells(_removeResultCuttingEdges, skin);
    UpdateCuttingEdgeShells(_otherSkinCycleCuttingEdges, skin);
  }
  QRVSmInternalTopoOperator::AddGarbageBodies(outputs.removeBodies, "Remove Body Cycle");
  QRVSmInternalTopoOperator::AddGarbageBodies(outputs.otherSkinBodies, "Other Skin Body Cycle");
  QRVSmInternalTopoOperator::AddGarbageBodies(outputs.skinBodies, "Skin Body Cycle");
  QRVSmFoldUnfoldParamFace::RemoveList(copies);
  return code;
}

// Searches for copies whose record, made on shellBody, can be laid down on one of the other
// shells. A copy that succeeds moves from copies to handled; one that does not stays listed, so
// ComputeCycles can try it again with the next shell as base. localReferences must match copies
// index for index, and otherJournals must match otherShells; unequal sizes give E_FAIL before
// anything is changed.
HRESULT QRVSmFoldUnfoldShapeOperator::MergeCycle(QRVBody* shellBody, QRVKBWJournalList* shellJournal,
                                                 const QRVListPtrQRVDomain& otherShells,
                                                 const QRVListPtrQRVKBWJournalList& otherJournals,
                                                 QRVListPtrQRVFace& localReferences,
                                                 QRVListPtrQRVSmFoldUnfoldParamFace& copies,
                                                 QRVListPtrQRVSmFoldUnfoldParamFace& handled,
                                                 CycleOutputs& outputs) {
  if (localReferences.Size() != copies.Size() || otherShells.Size() != otherJournals.Size()) return E_FAIL;
  QRVListPtrQRVCell found;
  QRVFace* fix = FindCycleFixFace(shellBody, shellJournal, found);
  HRESULT code = 0;
  QRVListPtrQRVBody fixSkins;
  QRVListPtrQRVCell knownCells;
  QRVListPtrQRVIMapTransformation knownMaps;
  GetCellsAndTransformations(knownCells, knownMaps);
  const double thickness = GetThickness();

  // Runs backwards because a handled copy is removed at its own position. Taking out entry 3
  // leaves entries 1 and 2 where they were, so the next value of c still finds a matching copy and
  // reference.
  for (int c = copies.Size(); c >= 1; --c) {
    QRVSmFoldUnfoldParamFace* copy = copies[c];
    QRVFace* local = localReferences[c];
    // The copy is anchored again on the face chosen for this shell, and its local reference is
    // worked out anew from it. Without such a face, the reference found by ComputeCycles is used.
    if (fix) {
      copy->SetRefFace(fix);
      copy->GetLocalRef(GetMasterVolumeBody(), local);
    }
    QRVCell* current = local;
    if (shellJournal) {
      // With a journal, the reference may have been replaced by another cell on this shell, so its
      // current cell is looked up. Without a journal the reference itself is the current cell. If
      // neither way gives a cell, the copy is passed over for this shell.
      current = nullptr;
      if (local) copy->GetCurrentCell(local, shellJournal, current);
    }
    if (!current) continue;
    QRVSmFoldUnfoldTransfoFace* record = nullptr;
    QRVListPtrQRVSmFoldUnfoldParamFace absorbed;
    CreateTransfoFace(local, current, QRVMathTransformation(), shellBody, copy, shellJournal, {}, {}, record,
                      absorbed);
    if (!record) continue;
    // The record serves this one copy and is not added to _transfoFaces here. The smart pointer
    // deletes it however this pass of the loop ends.
    std::unique_ptr<QRVSmFoldUnfoldTransfoFace> owned(record);
    for (int j = 1; j <= otherShells.Size(); ++j) {
      QRVKBWJournalList* otherJournal = otherJournals[j];
      QRVSmBody holder(GetSoftwareConfiguration());
      holder.CreateByFactory(GetFactory());
      holder.Append(otherShells[j]);
      QRVBody* moveLump = holder.GetBody();
      // On false the trial body is removed from the factory at once and the next shell is tried.
      // On success the body is still needed below, and it is handed to AddGarbageBody instead.
      if (!record->CreateLayDownBodies(moveLump, shellJournal, otherJournal)) {
        GetFactory()->Remove(moveLump, 0);
        continue;
      }
      // The copy counts as handled from here on, even if its transformation fails below. The lists
      // lose the pointer but the object still belongs to ComputeCycles, so it can be used further.
      if (!handled.Contains(copy)) {
        handled.Append(copy);
        copies.RemovePosition(c);
        localReferences.RemovePosition(c);
      }
      QRVListPtrQRVCell onSkin, firsts, news;
      // The faces are carried from the state of this shell to that of the other one: back through
      // shellJournal to the first faces, then forward through otherJournal. If F became F1 here
      // and F2 there, F1 leads to F and F leads to F2. With no otherJournal, F itself is taken.
      record->GetFacesToTransformOnSkin(onSkin);
      FindFirstCells(shellJournal, QRVTypeCode::Face, onSkin, firsts);
      if (otherJournal)
        FindNewCells(otherJournal, QRVTypeCode::Face, firsts, news);
      else
        news = firsts;

      QRVListPtrQRVSmCuttingEdge edges;
      QRVRawCollint sides;
      QRVBody* wire = nullptr;
      QRVBody* fixSkin = nullptr;
      CreateRemoveShape(shellBody, onSkin, edges, sides, wire, fixSkin);
      // These must be stored before the second CreateRemoveShape call, which empties edges and
      // sides before it fills them again.
      _removeResultCuttingEdges.Append(edges);
      _removeResultSides.Append(sides);
      if (wire) outputs.removeBodies.Append(wire);
      if (fixSkin) fixSkins.Append(fixSkin);
      AddGarbageBody(moveLump, "Move Lump Body");
      QRVBody* moveWire = nullptr;
      QRVBody* moveSkin = nullptr;
      CreateRemoveShape(moveLump, news, edges, sides, moveWire, moveSkin);
      _removeResultCuttingEdges.Append(edges);
      _removeResultSides.Append(sides);
      if (moveWire) outputs.removeBodies.Append(moveWire);
      QRVBody* united = nullptr;
      if (moveSkin) {
        outputs.skinBodies.Append(moveSkin);
        // The supports of the other skin's cutting edges are looked up in this joined body further
        // down. With no moved skin, united stays null and no such edges are recorded.
        QRVSmBody both(GetSoftwareConfiguration());
        if (fixSkin) both.Append(fixSkin);
        both.Append(moveSkin);
        united = both.GetBody();
        if (united) outputs.skinBodies.Append(united);
      }

      auto* cycleResult = CreateJournal();
      QRVTopData topData(GetSoftwareConfiguration(), cycleResult);
      std::unique_ptr<QRVKBWJournalList> cycleJournal(
          CreateCycleJournal(shellBody, shellJournal, moveLump, otherJournal));
      unsigned char axis = 0, relative = 0;
      const unsigned char force = 0;
      QRVListPtrQRVSmFoldUnfoldAdditionalTransformation additional;
      // A record that cannot carry its cycle without saying why cannot be transformed.
      const HRESULT transformed = QRVSmNamed(
          record->TransformShape(GetFactory(), cycleJournal.get(), &topData, shellBody, &thickness,
                                 knownCells, knownMaps, nullptr, &force, axis, relative, additional),
          "QRVBendoraInputError_ERR_0724", QRV_HERE);
      // The copy is handled already: a later copy that succeeds must not hide its failure.
      if (SUCCEEDED(code)) code = transformed;
      QRVListPtrQRVCell faces, cuttingEdges, supports;
      QRVRawCollint faceOrientations, edgeOrientations, sideValues;
      record->GetAdditionalTransformationCells(GetMasterVolumeBody(), faces, faceOrientations, cuttingEdges,
                                               edgeOrientations, supports, sideValues);
      // topData was built on cycleResult, so the journal is inserted after TransformShape has had
      // the chance to write to it.
      ShapeJournal()->InsertJournal(cycleResult);
      QRVBody* otherSkin = nullptr;
      if (!faces.IsEmpty()) CreateBodyFromCells(faces, faceOrientations, otherSkin);
      if (otherSkin) outputs.otherSkinBodies.Append(otherSkin);
      // The four lists are read by one index and so must be equally long. An edge whose support
      // has no shell in united is left out together with its side value, which keeps
      // _otherSkinCycleCuttingEdges and _otherSkinCycleSides aligned.
      if (cuttingEdges.Size() == edgeOrientations.Size() && cuttingEdges.Size() == sideValues.Size() &&
          cuttingEdges.Size() == supports.Size() && united) {
        const QRVSmBody tool(united, GetSoftwareConfiguration());
        for (int e = 1; e <= cuttingEdges.Size(); ++e) {
          QRVShell* shell = nullptr;
          auto* edge = dynamic_cast<QRVEdge*>(cuttingEdges[e]);
          if (!edge || FAILED(tool.GetFaceShell(supports[e], shell)) || !shell) continue;
          _otherSkinCycleCuttingEdges.Append(new QRVSmCuttingEdge(edge, edgeOrientations[e], shell));
          _otherSkinCycleSides.Append(sideValues[e]);
        }
      }
      // The first shell that accepts the record ends the search for this copy.
      break;
    }
  }
  QRVSmInternalTopoOperator::AddGarbageBodies(fixSkins, "Fix Skin Body");
  return code;
}

// Walks the records already made until one of them has a part in body and yields a support face
// next to its moved faces. That face is returned as the anchor for a cycle, traced back through
// journal when there is one. Returns null for a null body or when no record gives a face. The list
// faces receives the linked faces of the records examined up to that point.
QRVFace* QRVSmFoldUnfoldShapeOperator::FindCycleFixFace(QRVBody* body, QRVKBWJournalList* journal,
                                                        QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  if (!body) return nullptr;
  const QRVListPtrQRVCell bodyFaces = body->GetAllCells(2);
  // One shared face is enough to say that the body holds that side of a record.
  auto holdsAny = [&](const QRVListPtrQRVCell& cells) {
    for (QRVCell* cell : cells)
      if (bodyFaces.Contains(cell)) return true;
    return false;
  };
  QRVFace* fix = nullptr;
  QRVListPtrQRVCell foundFaces;
  for (const QRVSmFoldUnfoldTransfoFace* record : _transfoFaces) {
    if (fix) break;
    if (!record) continue;
    QRVListPtrQRVCell fixSide, moveSide, onSkin;
    record->GetPartFaces(fixSide, moveSide);
    record->GetFacesToTransformOnSkin(onSkin);
    if (holdsAny(fixSide)) {
      // The faces on the skin are taken out of the side, so that the support found next to them is
      // a neighbour and not one of the moved faces themselves.
      fixSide.RemoveList(onSkin);
      foundFaces.Append(onSkin);
      fix = FindLinkedSupportFace(body, onSkin, fixSide);
    } else if (holdsAny(moveSide) && !onSkin.IsEmpty()) {
      QRVDomain* shell = nullptr;
      QRVKBWJournalList* shellJournal = nullptr;
      // The body holds the moved side, so the faces must first be put in this body's state. The
      // shell of the first face supplies the journal that leads back to the first faces, and the
      // body's own journal leads forward again.
      FindShellJournal(onSkin[1], shell, shellJournal);
      QRVListPtrQRVCell firsts, current;
      FindFirstCells(shellJournal, QRVTypeCode::Face, onSkin, firsts);
      if (journal)
        FindNewCells(journal, QRVTypeCode::Face, firsts, current);
      else
        current = firsts;
      moveSide.RemoveList(current);
      foundFaces.Append(current);
      fix = FindLinkedSupportFace(body, current, moveSide);
    }
  }
  // MergeCycle passes the result to SetRefFace and resolves it against the master volume body, so
  // a face of the shell's current state is replaced by the one it came from. If no origin is
  // found, the face stays as it is.
  if (journal && fix) {
    QRVCell* origin = nullptr;
    if (SUCCEEDED(FindFirstCell(journal, QRVTypeCode::Face, fix, origin)) && origin)
      fix = dynamic_cast<QRVFace*>(origin);
  }
  for (QRVCell* cell : foundFaces) {
    QRVCell* linked = GetFavoriteLinkedFace(cell);
    if (journal && linked) {
      QRVCell* origin = nullptr;
      if (SUCCEEDED(FindFirstCell(journal, QRVTypeCode::Face, linked, origin)) && origin) linked = origin;
    }
    faces.Append(linked);
  }
  return fix;
}

// Returns the linked face of the first candidate that supports one of the cells, in the order of
// cells. The support itself is not returned. Null means that no candidate was found next to them.
QRVFace* QRVSmFoldUnfoldShapeOperator::FindLinkedSupportFace(QRVBody* body, const QRVListPtrQRVCell& cells,
                                                             const QRVListPtrQRVCell& candidates) const {
  const QRVSmBody tool(body, GetSoftwareConfiguration());
  for (QRVCell* cell : cells) {
    QRVListPtrQRVFace supports;
    tool.GetBoundingSupportFaces(cell, supports);
    for (QRVFace* support : supports)
      if (candidates.Contains(support)) return GetFavoriteLinkedFace(support);
  }
  return nullptr;
}

// Finds the shell that holds the cell among the cells of its own dimension. Both outputs are null
// when the cell is null or in no shell; a shell beyond the end of _shellJournals is returned with
// a null journal.
void QRVSmFoldUnfoldShapeOperator::FindShellJournal(QRVCell* cell, QRVDomain*& shell,
                                                    QRVKBWJournalList*& journal) const {
  shell = nullptr;
  journal = nullptr;
  if (!cell) return;
  for (int i = 1; i <= _shells.Size(); ++i)
    if (_shells[i] && _shells[i]->GetAllCells(cell->GetDimension()).Contains(cell)) {
      shell = _shells[i];
      journal = i <= _shellJournals.Size() ? _shellJournals[i] : nullptr;
      return;
    }
}

// Works out the border between the given faces and the rest of the body, and lays it down as a
// wire on the skin around it. The outputs are emptied first, so wire and skin can be tested for
// null after the call, as MergeCycle does. The new cutting edges pass to the caller, which has to
// store them.
HRESULT QRVSmFoldUnfoldShapeOperator::CreateRemoveShape(QRVBody* body, const QRVListPtrQRVCell& faces,
                                                        QRVListPtrQRVSmCuttingEdge& edges,
                                                        QRVRawCollint& sides, QRVBody*& wire,
                                                        QRVBody*& skin) {
  edges.RemoveAll();
  sides.RemoveAll();
  wire = skin = nullptr;
  if (!body) return E_FAIL;
  QRVSmBody tool(body, GetSoftwareConfiguration());
  QRVBody* minimal = nullptr;
  tool.GetMinimalSkin(faces, minimal);
  AddGarbageBody(minimal, "Shape Remove Body");
  QRVTopData topData(GetSoftwareConfiguration(), nullptr);
  QRVBody* boundary = nullptr;
  if (minimal) CreateBoundary(minimal, nullptr, nullptr, topData, &boundary);
  AddGarbageBody(boundary, "pBoundary Shape Remove Body");
  if (!boundary) return E_FAIL;

  QRVListPtrQRVCell supportFaces, boundaryEdges;
  QRVRawCollint orientations;
  for (QRVDomain* domain : boundary->GetDomains()) {
    if (!domain) continue;
    for (int i = 1; i <= domain->GetCellCount(); ++i) {
      short sign = 1;
      QRVCell* edge = domain->GetCell(i, &sign);
      QRVListPtrQRVFace supports;
      tool.GetBoundingSupportFaces(edge, supports);
      // An edge with a single support face lies on the free rim of the body and separates nothing,
      // so it is dropped. An edge shared by two faces is kept, with both faces as supports.
      if (supports.Size() <= 1) continue;
      for (QRVFace* support : supports) supportFaces.Append(support);
      boundaryEdges.Append(edge);
      orientations.Append(sign);
    }
  }
  supportFaces.RemoveDuplicates();
  tool.GetMinimalSkinWithNeighbour(supportFaces, skin);
  QRVBody* toLay = nullptr;
  QRVSmBody maker(GetSoftwareConfiguration());
  maker.CreateBody(GetFactory(), boundaryEdges, orientations, toLay);
  AddGarbageBody(toLay, "Body To Lying On");
  unsigned char analysis = 0;
  if (toLay && skin) LayDownWire(toLay, skin, topData, &wire, analysis);
  if (!wire || !skin) return E_FAIL;

  const QRVList<QRVDomain*> skinDomains = skin->GetDomains();
  // A cutting edge can name one shell, so a skin with several domains leaves it null.
  auto* shell = skinDomains.Size() == 1 ? dynamic_cast<QRVShell*>(skinDomains[1]) : nullptr;
  for (QRVDomain* domain : wire->GetDomains()) {
    if (!domain) continue;
    for (int i = 1; i <= domain->GetCellCount(); ++i) {
      short sign = 1;
      auto* edge = dynamic_cast<QRVEdge*>(domain->GetCell(i, &sign));
      if (!edge) continue;
      // The sign is turned round: an edge that the wire holds with 1 becomes a cutting edge with
      // -1. A side of 0 goes with each edge, so both lists stay equally long.
      edges.Append(new QRVSmCuttingEdge(edge, -sign, shell));
      sides.Append(0);
    }
  }
  return E_FAIL;
}

// Builds a journal that leads straight from the faces of body to those of the moved shell, by
// going back through bodyJournal and forward through movedJournal. If A became A1 in the first and
// A2 in the second, the entry reads A1 to A2; without movedJournal it reads A1 to A. The caller
// owns the result, which is null for a null body.
QRVKBWJournalList* QRVSmFoldUnfoldShapeOperator::CreateCycleJournal(QRVBody* body,
                                                                    QRVKBWJournalList* bodyJournal, QRVBody*,
                                                                    QRVKBWJournalList* movedJournal) const {
  if (!body) return nullptr;
  // Without a journal the faces of body are still the first ones, so movedJournal already holds
  // the wanted links and a duplicate of it will do. The caller can then delete the result without
  // touching the shell's journal.
  if (!bodyJournal) return DuplicateJournal(movedJournal);
  QRVKBWJournalList* journal = CreateJournal();
  for (QRVCell* face : body->GetAllCells(2)) {
    QRVListPtrQRVCell firsts, news;
    FindFirstCell(bodyJournal, QRVTypeCode::Face, face, firsts);
    if (movedJournal)
      FindNewCells(movedJournal, QRVTypeCode::Face, firsts, news);
    else
      news = firsts;
    Report(journal, QRVKBWJournal::Modification, {face}, news);
  }
  return journal;
}
