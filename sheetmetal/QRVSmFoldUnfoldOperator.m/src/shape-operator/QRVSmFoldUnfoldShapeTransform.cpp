// One step of the walk transforms the param faces found beside the current face: each becomes a transfo
// face whose reference is the current face; the records that move together form groups; the leader of a
// group moves the body beyond the bend by its motion, and each record of the group then transforms the
// bend's shape. The bodies, journals and faces from which the walk continues are handed back, and the
// records are kept for the assembly, or set aside, with their param faces left for the other pass, when
// their bend axis meets this skin.
#include <algorithm>
#include <unordered_set>

#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalItem.h"
#include "QRVMapManager.h"
#include "QRVSmBody.h"
#include "QRVSmDuplicateFaces.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldShapeOperator.h"
#include "QRVVolume.h"

namespace {

// Positions are kept, null entries included, because the list is converted one for one.
QRVListPtrQRVCell AsCells(const QRVListPtrQRVFace& faces) {
  QRVListPtrQRVCell cells;
  for (QRVFace* face : faces) cells.Append(face);
  return cells;
}

// Cells that are not faces are skipped, and the target is neither emptied nor cleared of
// duplicates, so callers can gather several lists into one.
void AppendFaces(QRVListPtrQRVFace& faces, const QRVListPtrQRVCell& cells) {
  for (QRVCell* cell : cells)
    if (auto* face = dynamic_cast<QRVFace*>(cell)) faces.Append(face);
}

// Whether a live order of the journal, at any depth, is a creation.
bool Creates(const QRVKBWJournalList& journal) {
  // Lists nest, so the search goes down into each sublist and stops at the first creation found.
  // An empty journal gives false. MoveBody uses the answer to decide whether a compacted journal
  // may be reused without compacting its copies.
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    if (const QRVKBWJournalItem* item = entry->CastToReportItem()) {
      if (item->GetType() == QRVKBWJournal::Creation) return true;
    } else if (const QRVKBWJournalList* list = entry->CastToReportList(); list && Creates(*list)) {
      return true;
    }
  }
  return false;
}

bool IsLump(const QRVDomain* domain) { return domain && domain->GetTypeCode() == QRVTypeCode::Lump; }
bool IsShell(const QRVDomain* domain) { return domain && domain->GetTypeCode() == QRVTypeCode::Shell; }

// A body over the same cells as the source, a body of lumps of volumes, whose shells hold only the faces
// given: each lump, volume and shell of the source has its own there, so that a copy of it is laid out as a
// copy of the source would be, and each volume carries its source's attributes. Null for another body.
QRVBody* PartOf(QRVGeoFactory& factory, const QRVBody& source,
                const std::unordered_set<const QRVCell*>& faces) {
  // The whole source is checked before anything is made, so a null return leaves no half-built
  // body in the factory. One domain that is not a lump, or one cell that is not a volume, is
  // enough to refuse.
  for (QRVDomain* domain : source.GetDomains()) {
    if (!IsLump(domain)) return nullptr;
    for (QRVCell* cell : domain->GetCells())
      if (!dynamic_cast<QRVVolume*>(cell)) return nullptr;
  }
  QRVBody* part = factory.CreateBody();
  for (QRVDomain* domain : source.GetDomains()) {
    QRVDomain* lump = part->CreateLump();
    // Cells of a domain are numbered from 1, and GetCell also gives the orientation in the domain.
    // That sign is passed on below, so the part keeps the orientations of the source.
    for (int at = 1; at <= domain->GetCellCount(); ++at) {
      short sign = 1;
      auto* volume = static_cast<QRVVolume*>(domain->GetCell(at, &sign));
      QRVVolume* kept = part->CreateVolume();
      // The attributes are put on the new volume as they are, not duplicated, so source and part
      // refer to the same attribute objects.
      for (QRVKBWAttribute* attribute : volume->GetAttributes()) kept->PutAttribute(attribute);
      for (QRVShell* shell : volume->GetShells()) {
        QRVShell* partShell = part->CreateShell();
        for (int k = 1; k <= shell->GetCellCount(); ++k) {
          short faceSign = 1;
          QRVCell* face = shell->GetCell(k, &faceSign);
          // The face itself goes into the new shell, not a copy. This is why the cells and map
          // transformations known to the operator can still be matched by pointer when the part is
          // moved.
          if (face && faces.count(face)) partShell->AddCell(*face, faceSign);
        }
        // A shell with none of the given faces is left out, but its volume is still added to the
        // lump below, even when it has no shell at all. Lumps and volumes thus stay in step with
        // the source.
        if (partShell->GetCellCount()) kept->AddShell(*partShell);
      }
      lump->AddCell(*kept, sign);
    }
    part->AddDomain(*lump);
  }
  return part;
}

}  // namespace

// Records that share one motion, the leader first. The two lists run in parallel: records[i] owns
// slot indices[i] of the first-side lists, so both must be extended together.
struct QRVSmFoldUnfoldShapeOperator::Group {
  QRVListPtrQRVSmFoldUnfoldTransfoFace records;
  QRVRawCollint indices;  // in the step's new records, from 1
};

// Makes the records of the step, then takes them group by group: find a kept record on the same
// bend line to continue from, else move the body, then let TransformGroup shape the bends. Only
// after the last group are the records stored, the empty slots closed up and the faces with
// nothing to walk beyond them taken out of toTransform.
HRESULT QRVSmFoldUnfoldShapeOperator::TransformFaces(
    QRVFace* face, const QRVMathTransformation& transformation, QRVSmFoldUnfoldTransfoFace* incoming,
    QRVBody* body, QRVKBWJournalList* journal, const QRVListPtrQRVSmFoldUnfoldParamFace& stepFaces,
    const QRVListPtrQRVFace& walkList, const QRVListPtrQRVFace& path, QRVListPtrQRVFace& toTransform,
    FirstSide& first, QRVListPtrQRVSmFoldUnfoldParamFace& absorbed, QRVListPtrQRVFace& reached,
    SecondSide& second) {
  absorbed.RemoveAll();
  reached.RemoveAll();
  first = FirstSide();
  QRVListPtrQRVSmFoldUnfoldTransfoFace created;
  HRESULT code =
      CreateTransfoFaces(face, transformation, body, stepFaces, journal, walkList, path, created, absorbed);
  // On failure CreateTransfoFaces has already disposed of its records, so returning at once leaks
  // nothing. With no record made the outputs stay empty and the code is success.
  if (FAILED(code) || created.IsEmpty()) return code;
  // Once for the step: the body does not change while its groups move.
  const BendFaces bendFaces = BendFacesOf(body, created);

  // Each record gets a null slot up front so that its index in created addresses the same slot
  // throughout the step. Slots are filled in group order, not in index order, and are only closed
  // up at the end.
  QRVRawCollint remaining;
  for (int i = 1; i <= created.Size(); ++i) {
    remaining.Append(i);
    first.journals.Append(nullptr);
    first.bodies.Append(nullptr);
    first.transfoFaces.Append(nullptr);
  }
  // Shared by all groups of the step: once one group sets it, the groups handled after it are set
  // aside too, since nothing resets it within the loop.
  bool setAside = false;
  // Records held before this step. The step's own records are not stored until the loop is over,
  // and the search for an earlier record further down is limited to this count.
  const int kept = _transfoFaces.Size();
  QRVListPtrQRVSmFoldUnfoldTransfoFace setAsideRecords, dropped;
  QRVRawCollint done;

  // The first remaining index leads a group and leaves the list in each pass, so the loop ends.
  // With indices 1, 2, 3 where 1 and 3 move alike, the first pass handles 1 and 3 and the second
  // handles 2 alone.
  while (!remaining.IsEmpty() && SUCCEEDED(code)) {
    // The leader takes the records that move as it does.
    Group group;
    QRVSmFoldUnfoldTransfoFace* leader = created[remaining[1]];
    group.records.Append(leader);
    group.indices.Append(remaining[1]);
    QRVRawCollint rest;
    for (int k = 2; k <= remaining.Size(); ++k) {
      QRVSmFoldUnfoldTransfoFace* other = created[remaining[k]];
      if (leader->IsSameTransformation(other)) {
        group.records.Append(other);
        group.indices.Append(remaining[k]);
      } else {
        rest.Append(remaining[k]);
      }
    }

    // A kept record on the leader's bend line, whose result the group continues from.
    QRVListPtrQRVSmFoldUnfoldTransfoFace sameLine;
    QRVListPtrQRVShell shells;
    QRVListPtrQRVLump lumps;
    leader->GetSameLineTransfoFaces(_transfoFaces, _3DResultBody, sameLine, &shells, &lumps);
    QRVSmFoldUnfoldTransfoFace* previous = nullptr;
    QRVKBWJournalList* previousJournal = nullptr;
    QRVDomain* previousDomain = nullptr;
    bool sameLineRemove = false;
    if (sameLine.IsEmpty()) {
      // No kept record lies on the line, but one set aside earlier does: this group must then be
      // set aside as well, so that bends on one line are not split between two passes.
      if (QRVSmFoldUnfoldTransfoFace* aside = leader->GetSameLineTransfoFace(_setAsideTransfoFaces)) {
        setAside = true;
        if (!setAsideRecords.Contains(aside)) setAsideRecords.Append(aside);
      }
    } else if (shells.Size() == sameLine.Size() && lumps.Size() == sameLine.Size()) {
      // The three lists are parallel here, one shell and one result lump for each record on the
      // line. Sizes that differ skip the whole search, and the leader then moves the body itself.
      QRVDomain* shell = nullptr;
      QRVDomain* resultDomain = nullptr;
      // The search goes from the last record to the first and stops at the first one whose shell
      // lets the leader lay down its bodies. Going backwards, a removal does not shift the
      // positions still to be tried.
      for (int k = sameLine.Size(); k >= 1; --k) {
        const int position = _shells.Locate(shells[k]);
        // Locate gives 0 for a shell that was never registered, and the laying down is then tried
        // with a null journal.
        QRVKBWJournalList* shellJournal = position ? _shellJournals[position] : nullptr;
        // This body only wraps the shell for the duration of the call and is removed straight
        // after, whether or not the laying down succeeded.
        QRVSmBody holder(GetSoftwareConfiguration());
        holder.CreateByFactory(GetFactory());
        holder.Append(static_cast<QRVDomain*>(shells[k]));
        QRVBody* shellBody = holder.GetBody();
        const bool laid = shellBody && leader->CreateLayDownBodies(shellBody, journal, shellJournal);
        if (shellBody) GetFactory()->Remove(shellBody, 0);
        if (!laid) {
          // The three lists are cut together to stay parallel. After the loop sameLine holds only
          // the records before the chosen one, which were not tried.
          sameLine.RemovePosition(k);
          shells.RemovePosition(k);
          lumps.RemovePosition(k);
          continue;
        }
        previous = sameLine[k];
        previousJournal = shellJournal;
        previousDomain = lumps[k];
        shell = shells[k];
        resultDomain = lumps[k];
        // The chosen record is taken out of the list because the code below treats previous on its
        // own and then loops over the others; left in, it would be processed twice.
        sameLine.RemovePosition(k);
        shells.RemovePosition(k);
        lumps.RemovePosition(k);
        break;
      }
      if (previous) {
        // True when one of the records on the line already removes its bend. TransformGroup then
        // forces removal from its first record on and leaves the making of the removal bodies to
        // this method.
        sameLineRemove = previous->HasRemoveFaces();
        for (QRVSmFoldUnfoldTransfoFace* other : sameLine)
          if (other && other->HasRemoveFaces()) sameLineRemove = true;
        // With the flag already up, the result being continued from is noted as a moved lump, as
        // TransformGroup does for a body it was given.
        if (setAside && IsLump(resultDomain) && !_movedLumps.Contains(resultDomain))
          _movedLumps.Append(resultDomain);
        // Fills the group's slots with the earlier result. TransformGroup later reads them as the
        // place to continue from, since no moved body is made in this case.
        UpdateGroupBodies(journal, previousJournal, shell, resultDomain, group, first);
      }
    }

    // Without a record to continue from, the leader moves the body beyond the bend.
    QRVBody* moved = nullptr;
    QRVKBWJournalList* movedJournal = nullptr;
    if (!previous && leader->HasPartFaces()) {
      // This stays the result when there is no body to move; each of the two branches below
      // replaces it.
      code = E_FAIL;
      if (body) {
        // The leader's own motion: the global one is already inverted for a fold and repeats the bends
        // before this one.
        QRVMathTransformation motion;
        leader->GetTransformation(motion);
        if (!QRVSmFoldUnfoldTransfoFace::IsIdentity(motion)) {
          code = MoveBody(body, FacesBeyond(body, group, bendFaces), motion, leader->IsFaceToFold(),
                          movedJournal, moved);
        } else {
          // Nothing moves: the walk goes on beyond every bend of the group in W with J. A slot left empty
          // would be dropped, and the faces beyond the group would then no longer match their slots.
          code = 0;
          for (int k = 1; k <= group.records.Size(); ++k) {
            first.journals.Replace(group.indices[k], journal);
            first.bodies.Replace(group.indices[k], body);
            first.transfoFaces.Replace(group.indices[k], group.records[k]);
          }
        }
      }
    }

    if (SUCCEEDED(code)) {
      QRVKBWJournalList* shellJournal = nullptr;
      QRVListPtrQRVFace groupReached;
      // Called with a null moved body when a record is continued from, when the motion is the
      // identity, or when the leader has no part faces; TransformGroup tells these apart by the
      // slots and by the part-face flag.
      code = TransformGroup(body, moved, journal, movedJournal, shellJournal, incoming, previous, setAside,
                            leader->HasPartFaces(), sameLineRemove, group, setAsideRecords, dropped, first,
                            second, groupReached);
      reached.Append(groupReached);
      if (!previous) {
        // Without part faces there is nothing beyond these bends, so their indices are noted and
        // their faces are later taken out of toTransform.
        if (!leader->HasPartFaces()) done.Append(group.indices);
      } else if (leader->HasRemoveFaces()) {
        // The removal reports are gathered apart because they count only if the whole line can be
        // removed. The pointer releases the journal into the shape journal on success and deletes
        // it otherwise.
        auto removal = std::unique_ptr<QRVKBWJournalList>(CreateJournal());
        const double thickness = GetThickness();
        QRVSmBody holder(GetSoftwareConfiguration());
        holder.CreateByFactory(GetFactory());
        holder.Append(previousDomain);
        QRVBody* resultBody = holder.GetBody();
        // The removal is made by the earlier record against the result it already gave, not by the
        // leader, because the group added no result of its own.
        previous->CreateTransformBodies(ShapeJournal(), removal.get(), &thickness, body, resultBody);
        bool lacking = false;
        if (!setAside)
          for (QRVSmFoldUnfoldTransfoFace* other : sameLine) {
            if (!other) continue;
            other->CreateTransformBodies(ShapeJournal(), removal.get(), &thickness, body, resultBody);
            // Tested after the call, so it also catches a record that has no faces to remove once
            // its bodies were attempted. One such record ends the loop and cancels the removal for
            // the line.
            if (!other->HasRemoveFaces()) {
              lacking = true;
              break;
            }
          }
        if (resultBody) GetFactory()->Remove(resultBody, 0);
        if (!lacking && !setAside) {
          ShapeJournal()->InsertJournal(removal.release());
        } else {
          // A line is removed as a whole or not at all: if one record cannot follow, or the group
          // is set aside, the remove faces of all the records on it are reset.
          previous->ResetRemoveFaces();
          for (QRVSmFoldUnfoldTransfoFace* other : sameLine)
            if (other) other->ResetRemoveFaces();
        }
      } else if (setAside || sameLineRemove) {
        // The leader removes nothing although the line did, or the group is set aside: the earlier
        // records give up their removal to agree with it.
        previous->ResetRemoveFaces();
        for (QRVSmFoldUnfoldTransfoFace* other : sameLine)
          if (other) other->ResetRemoveFaces();
      }

      // A bend reached from the start face that an earlier record already split: its skin and removed
      // parts are rebuilt against that record.
      if (!incoming && SUCCEEDED(code)) {
        QRVCell* firstCell = nullptr;
        leader->GetFirstCell(leader->GetFoldUnfoldFaceOnSkin(), journal, firstCell);
        QRVSmFoldUnfoldTransfoFace* earlier = nullptr;
        // _transfoJournals runs parallel to _transfoFaces, so each record is asked with the
        // journal stored for it. The first match wins.
        for (int k = 1; k <= kept && !earlier; ++k)
          if (_transfoFaces[k] && _transfoFaces[k]->IsFixOrMoveFace(firstCell, _transfoJournals[k]))
            earlier = _transfoFaces[k];
        if (earlier) {
          auto* skinJournal = CreateJournal();
          QRVTopData topData(GetSoftwareConfiguration(), skinJournal);
          leader->CreateSkinAndRemoveBodies(GetFactory(), &topData, earlier);
          ShapeJournal()->InsertJournal(skinJournal);
        }
      }
    }
    // Whatever did not move like this leader is regrouped under a new leader in the next pass.
    remaining = rest;
  }

  if (SUCCEEDED(code)) {
    // This must run before StoreTransfoFaces: the set-aside list can also contain dropped records,
    // which that method deletes, and the records are still queried here.
    CollectLeftParamFaces(journal, setAsideRecords);
    QRVRawCollint droppedIndices;
    StoreTransfoFaces(journal, created, setAsideRecords, first, dropped, droppedIndices);
    if (first.journals.Size() == first.bodies.Size() && first.bodies.Size() == first.transfoFaces.Size())
      for (int k = first.bodies.Size(); k >= 1; --k)
        if (!first.bodies[k]) {
          // The three lists are cut at the same positions, from the end, so that the remaining
          // entries still describe the same record. An empty body marks a slot with nowhere to
          // walk to.
          first.journals.RemovePosition(k);
          first.bodies.RemovePosition(k);
          first.transfoFaces.RemovePosition(k);
        }
    // Indices without a continuation come from two sources, dropped records and groups without
    // part faces, and may repeat. They are made unique and sorted so that removal from the highest
    // down leaves the lower ones valid: 5, 2, 2 becomes 2, 5, then position 5 goes first and
    // position 2 after it.
    droppedIndices.Append(done);
    droppedIndices.RemoveDuplicates();
    droppedIndices.QuickSort([](const int& a, const int& b) { return a - b; });
    for (int k = droppedIndices.Size(); k >= 1; --k)
      if (droppedIndices[k] >= 1 && droppedIndices[k] <= toTransform.Size())
        toTransform.RemovePosition(droppedIndices[k]);
  } else {
    // After a failure nothing has been stored, so the step's records have no other owner and are
    // deleted here. The membership tests protect a record that a member list already holds.
    for (QRVSmFoldUnfoldTransfoFace* record : created)
      if (!_transfoFaces.Contains(record) && !_setAsideTransfoFaces.Contains(record)) delete record;
  }
  return code;
}

// Makes the records in the order of stepFaces, which fixes the slot numbers used by
// TransformFaces. The reference face is taken to its current cell once and shared by all of them.
HRESULT QRVSmFoldUnfoldShapeOperator::CreateTransfoFaces(
    QRVFace* face, const QRVMathTransformation& transformation, QRVBody* body,
    const QRVListPtrQRVSmFoldUnfoldParamFace& stepFaces, QRVKBWJournalList* journal,
    const QRVListPtrQRVFace& walkList, const QRVListPtrQRVFace& path,
    QRVListPtrQRVSmFoldUnfoldTransfoFace& created, QRVListPtrQRVSmFoldUnfoldParamFace& absorbed) {
  created.RemoveAll();
  absorbed.RemoveAll();
  if (stepFaces.IsEmpty()) return 0;
  QRVCell* current = face;
  // The first param face merely serves to follow the journal; the current cell falls back on the
  // face itself when there is no param face to ask.
  if (stepFaces[1]) stepFaces[1]->GetCurrentCell(face, journal, current);
  HRESULT code = 0;
  for (QRVSmFoldUnfoldParamFace* paramFace : stepFaces) {
    if (FAILED(code)) break;
    // A record can take in other param faces of the same step. Those get no record of their own,
    // otherwise the same bend would be transformed twice. For faces A, B, C where A absorbs B, the
    // records are those of A and C.
    if (absorbed.Contains(paramFace)) continue;
    QRVSmFoldUnfoldTransfoFace* record = nullptr;
    QRVListPtrQRVSmFoldUnfoldParamFace found;
    code = CreateTransfoFace(face, current, transformation, body, paramFace, journal, walkList, path, record,
                             found);
    absorbed.Append(found);
    if (record) created.Append(record);
  }
  if (FAILED(code)) {
    // One failure voids the step: the records already made are given up here because the caller
    // returns on the code without touching them.
    DeleteTransfoFaces(created);
  }
  return code;
}

// Builds one record, first reading the param face's cells and taking them through the journal,
// then working out the topology on the master body, then filling in the settings, and last looking
// for the skin neighbours in the current body. The record is handed out only if all of this
// succeeds; an early return deletes it.
HRESULT QRVSmFoldUnfoldShapeOperator::CreateTransfoFace(
    QRVFace* face, QRVCell* current, const QRVMathTransformation& transformation, QRVBody* body,
    QRVSmFoldUnfoldParamFace* paramFace, QRVKBWJournalList* journal, const QRVListPtrQRVFace& walkList,
    const QRVListPtrQRVFace& path, QRVSmFoldUnfoldTransfoFace*& record,
    QRVListPtrQRVSmFoldUnfoldParamFace& absorbed) {
  record = nullptr;
  absorbed.RemoveAll();
  if (!current || !paramFace) return E_FAIL;

  // Everything the record needs, taken to its current cells.
  QRVListPtrQRVCell onSkin, toTransform, supports1, supports2, currentSupports1, currentSupports2;
  // Two versions of the cells are kept. The original ones go with the master volume body to
  // ComputeTransformTopology, while the current ones go into the record, which works on the body
  // of this step. Mixing them would refer to cells of another body.
  paramFace->GetFacesToTransformOnSkin(onSkin);
  paramFace->GetCurrentCells(onSkin, journal, toTransform);
  paramFace->GetSupportFaces1(supports1);
  paramFace->GetSupportFaces2(supports2);
  paramFace->GetCurrentCells(supports1, journal, currentSupports1);
  paramFace->GetCurrentCells(supports2, journal, currentSupports2);
  QRVListPtrQRVCell currentPath;
  paramFace->GetCurrentCells(AsCells(path), journal, currentPath);
  QRVCell* bendFace = paramFace->GetFoldUnfoldFaceOnSkin();
  // When the listed face is not the one on the skin, its linked face is used instead, so that the
  // record always starts from a face taken from the skin's side.
  if (bendFace != paramFace->GetFace()) bendFace = GetFavoriteLinkedFace(paramFace->GetFace());
  QRVCell* currentFace = bendFace;
  if (bendFace) paramFace->GetCurrentCell(bendFace, journal, currentFace);
  QRVListPtrQRVCell visited, currentVisited;
  GetVisitedFacesToTransform(visited);
  paramFace->GetCurrentCells(visited, journal, currentVisited);
  const std::uint16_t mode = paramFace->GetFoldUnfoldMode();

  std::unique_ptr<QRVSmFoldUnfoldTransfoFace> made(QRVSmFoldUnfoldTransfoFace::CreateByGeometry(*paramFace));
  if (!made) return E_FAIL;
  made->SetFoldUnfoldMode(mode);
  // The other param faces of the operator are the candidates for absorption; the one being handled
  // is left out so that it cannot absorb itself.
  QRVListPtrQRVSmFoldUnfoldParamFace others;
  for (QRVSmFoldUnfoldParamFace* other : GetParamFaces())
    if (other != paramFace) others.Append(other);
  HRESULT code =
      made->ComputeTransformTopology(journal, others, onSkin, GetMasterVolumeBody(), face, absorbed);
  // A bend whose record cannot be made without saying why cannot be transformed.
  if (FAILED(code)) return QRVSmNamed(code, "QRVBendoraInputError_ERR_0724", QRV_HERE);

  // The settings from here on are made before ComputeSkinNeighborFaces, which runs on the
  // completed record.
  made->SetAxis(transformation);
  made->SetPreviewMode(GetPreviewMode());
  made->SetConfig(GetSoftwareConfiguration());
  made->SetFace(static_cast<QRVFace*>(currentFace));
  // The face the walk came from is the default reference. It can be replaced below if the
  // neighbour search fails with one particular error.
  made->SetRefFace(dynamic_cast<QRVFace*>(current));
  made->SetRefFlatBody(_referencePlaneBody);
  made->SetRefTransformation(GetCellTransformation(current));
  made->SetKFactor(paramFace->GetKFactor());
  made->SetAngle(paramFace->GetAngle());
  // The record's face is the face on the skin: its side is the side there, turned over when the face
  // listed lies on the other skin, so that a strip listed on either skin folds the same way.
  made->SetFaceSide(paramFace->GetFaceSideOnSkin());
  made->SetGraph(paramFace->GetGraph());
  made->SetFacesToTransform(toTransform);
  made->SetSupportFaces1(currentSupports1);
  made->SetSupportFaces2(currentSupports2);
  made->SetSkinSide(paramFace->GetSkinSide());
  made->SetGeometryType(paramFace->GetGeometryType());
  made->SetFoldMode(paramFace->GetFoldMode());
  made->SetNaturalAngle(paramFace->GetNaturalAngle());
  made->SetFoldKFactor(paramFace->GetFoldKFactor());
  made->SetReverseSkinInBuild(paramFace->GetReverseSkinInBuild());
  QRVListPtrQRVSmValuesCells items;
  paramFace->GetValuesCellsList(items);
  made->SetValuesCellsList(items);
  QRVSmFoldUnfoldFace::RemoveValuesCellsList(items);
  made->UpdateValuesCells(journal);

  const double thickness = GetThickness();
  // First attempt, with the reference on the walk and the path walked so far.
  code = made->ComputeSkinNeighborFaces(body, _mapFactory.Get(), &thickness, currentPath, currentVisited);
  if (FAILED(code)) {
    QRVError_var error = QRVError::QRVGetLastError(code);
    QRVFace* reference = nullptr;
    // Only this error leads to a second attempt, and only if the param face can name another
    // reference from the walk list. Other failures go straight to the common error below.
    if (error && QRVUnicodeString(error->GetMsgKey()) == QRVUnicodeString("QRVBendoraInputError_ERR_0706") &&
        SUCCEEDED(paramFace->GetReference(GetMasterVolumeBody(), AsCells(walkList), reference)) &&
        reference) {
      // The first error is cleared before the retry, so a successful second attempt does not leave
      // a stale one behind.
      error->Flush();
      QRVCell* currentReference = reference;
      paramFace->GetCurrentCell(reference, journal, currentReference);
      made->SetRefFace(dynamic_cast<QRVFace*>(currentReference));
      // The retry passes an empty path, since the path leads to the reference that was just
      // replaced. It is tried once; a second failure ends the step.
      code = made->ComputeSkinNeighborFaces(body, _mapFactory.Get(), &thickness, {}, currentVisited);
    }
  }
  if (FAILED(code)) return QRVSmNamed(code, "QRVBendoraInputError_ERR_0724", QRV_HERE);
  record = made.release();
  return 0;
}

// Transforms each record of a group, gathers the faces from which the walk continues, then settles
// the group as a whole: either the removals and additional motions are carried out, or the group
// is set aside and its slots go back to the unmoved body.
HRESULT QRVSmFoldUnfoldShapeOperator::TransformGroup(
    QRVBody* body, QRVBody* movedBody, QRVKBWJournalList* journal, QRVKBWJournalList* movedJournal,
    QRVKBWJournalList*& shellJournal, QRVSmFoldUnfoldTransfoFace* incoming,
    QRVSmFoldUnfoldTransfoFace* previous, bool& setAside, bool hasParts, bool sameLineRemove, Group& group,
    QRVListPtrQRVSmFoldUnfoldTransfoFace& setAsideRecords, QRVListPtrQRVSmFoldUnfoldTransfoFace& dropped,
    FirstSide& first, SecondSide& second, QRVListPtrQRVFace& reached) {
  reached.RemoveAll();
  shellJournal = nullptr;
  // Starts from the state of the line and, once raised, stays up: each later record of the group
  // is then told to remove its bend too. Earlier records are brought into line after the loop.
  bool removeFlag = sameLineRemove;
  bool replaced = false;
  HRESULT code = 0;
  // The additional transformations stay their records'; each is kept with the record that gave it.
  QRVListPtrQRVSmFoldUnfoldAdditionalTransformation gathered;
  // Parallel to gathered: owners[k] is the record that gave gathered[k]. Both are extended
  // together.
  QRVListPtrQRVSmFoldUnfoldTransfoFace owners;
  QRVListPtrQRVFace fixFaces;
  QRVListPtrQRVCell knownCells;
  QRVListPtrQRVIMapTransformation knownMaps;
  // Read once before the loop, so all records of the group work from the same list of known cells
  // and maps.
  GetCellsAndTransformations(knownCells, knownMaps);
  const double thickness = GetThickness();

  for (int i = 1; i <= group.records.Size() && SUCCEEDED(code); ++i) {
    QRVSmFoldUnfoldTransfoFace* record = group.records[i];
    if (!record || dropped.Contains(record)) continue;
    const int slot = group.indices[i];
    if (IsGroupResultFace(journal, record, i, group.records)) {
      // A dropped record is deleted once the step is stored, and its face leaves the faces walked on the
      // first side: it keeps no slot, neither the previous record's result nor the start body that an
      // identity motion gave the whole group.
      dropped.Append(record);
      if (previous || first.bodies[slot]) {
        first.journals.Replace(slot, nullptr);
        first.bodies.Replace(slot, nullptr);
        first.transfoFaces.Replace(slot, nullptr);
      }
      continue;
    }
    // Each record reports into a journal of its own, which joins the shape journal only on
    // success. On failure it is deleted, so no partial report reaches the results.
    auto* recordJournal = CreateJournal();
    QRVTopData topData(GetSoftwareConfiguration(), recordJournal);
    unsigned char axis = 0, relative = 0;
    const unsigned char force = removeFlag ? 1 : 0;
    QRVListPtrQRVSmFoldUnfoldAdditionalTransformation additional;
    // A bend left without its map (a strip too narrow, a sector too wide for the angle) or stopped
    // without a reason cannot be transformed.
    code =
        QRVSmNamed(record->TransformShape(GetFactory(), movedJournal, &topData, body, &thickness, knownCells,
                                          knownMaps, incoming, &force, axis, relative, additional),
                   "QRVBendoraInputError_ERR_0724", QRV_HERE);
    // Must come before the test on the next line, which decides from the updated cells whether the
    // following records are forced to remove.
    record->UpdateRemoveCells(journal);
    if (record->HasRemoveFaces()) removeFlag = true;
    for (QRVSmFoldUnfoldAdditionalTransformation* item : additional) {
      gathered.Append(item);
      owners.Append(record);
    }
    // The loop is not stopped: the remaining records are still transformed, and the decision to
    // set the group aside is applied to all of them afterwards.
    if (axis) setAside = true;
    // Stays up for the records that follow. The repeated call to AddReplacedLumps does no harm,
    // because that method skips lumps already listed.
    if (relative) replaced = true;
    if (FAILED(code)) {
      delete recordJournal;
      break;
    }
    ShapeJournal()->InsertJournal(recordJournal);
    QRVListPtrQRVCell extra;
    record->GetFirstExtraFaces(journal, extra);
    // Faces the record took along beyond its own are marked as visited, once each, like the faces
    // on the fixed side at the end of the method.
    for (QRVCell* cell : extra)
      if (auto* extraFace = dynamic_cast<QRVFace*>(cell); extraFace && !_visitedFaces.Contains(extraFace))
        _visitedFaces.Append(extraFace);
    if (replaced) AddReplacedLumps(body);
    if (hasParts) {
      // Without a moved body (the leader's motion is the identity, or the group goes on from the result
      // of a record on its line) the walk goes on from what the slot already holds, else in W with J.
      QRVBody* continued = movedBody;
      QRVKBWJournalList* continuedJournal = movedJournal;
      if (movedBody) {
        // Joins the journal up to this body with that of the move, so shellJournal leads from the
        // cells before the step to those of the moved body. The slot and the second side then use
        // this joined journal.
        AddBodyShells(movedBody, journal, movedJournal, shellJournal);
        first.journals.Replace(slot, shellJournal);
        first.bodies.Replace(slot, movedBody);
        first.transfoFaces.Replace(slot, record);
      } else {
        continued = first.bodies[slot] ? first.bodies[slot] : body;
        continuedJournal = first.bodies[slot] ? first.journals[slot] : journal;
        // Nothing was moved for this record, so the journal already in use is also the one for the
        // second side and no new one is made.
        shellJournal = continuedJournal;
      }
      QRVListPtrQRVCell fixCells, moveCells;
      // Faces on the fixed side are reported back as reached; faces on the moving side become new
      // starting points in the body from which the walk continues.
      record->GetCuttingEdges(body, continued, journal, continuedJournal, fixCells, moveCells);
      AppendFaces(fixFaces, fixCells);
      for (QRVCell* cell : moveCells)
        if (auto* moveFace = dynamic_cast<QRVFace*>(cell)) {
          // The four lists of the second side are parallel and get one entry each per face, so
          // that each face is later walked in its own body with its own journal and record.
          second.faces.Append(moveFace);
          second.journals.Append(shellJournal);
          second.bodies.Append(continued);
          second.transfoFaces.Append(record);
        }
    }
  }

  // Dropped records take no part in the settlement below, since they keep no slot and are deleted
  // when the step is stored.
  QRVListPtrQRVSmFoldUnfoldTransfoFace live;
  for (QRVSmFoldUnfoldTransfoFace* record : group.records)
    if (record && !dropped.Contains(record)) live.Append(record);

  if (SUCCEEDED(code) && !setAside) {
    // When the line had removals before this group, TransformFaces makes the removal bodies
    // through the earlier record, so they are not made here as well.
    if (removeFlag && !sameLineRemove) {
      auto* removal = CreateJournal();
      for (QRVSmFoldUnfoldTransfoFace* record : live)
        record->CreateTransformBodies(ShapeJournal(), removal, &thickness, body, movedBody);
      ShapeJournal()->InsertJournal(removal);
    }
    // Removal holds for the whole group or for none of it. With two records that remove and one
    // that does not, some is true and all is false, and all three are reset. An empty list leaves
    // both tests without effect.
    bool some = false, all = true;
    for (QRVSmFoldUnfoldTransfoFace* record : live) {
      some = some || record->HasRemoveFaces();
      all = all && record->HasRemoveFaces();
    }
    if (some && !all)
      for (QRVSmFoldUnfoldTransfoFace* record : live) record->ResetRemoveFaces();

    // The faces hung on the bends that move by a motion of their own, merged by motion.
    QRVRawCollint merged;
    // One flag per gathered item. For motions A, B, A the first item takes in the third and flags
    // it, B is handled next and the third is skipped, so the body is moved twice instead of three
    // times.
    for (int k = 1; k <= gathered.Size(); ++k) merged.Append(0);
    for (int k = 1; k <= gathered.Size() && SUCCEEDED(code); ++k) {
      if (merged[k] || !gathered[k]) continue;
      QRVSmFoldUnfoldAdditionalTransformation* item = gathered[k];
      for (int m = k + 1; m <= gathered.Size(); ++m)
        if (!merged[m] && gathered[m] && item->IsSameTransfo(*gathered[m])) {
          item->Append(*gathered[m]);
          merged.Replace(m, 1);
        }
      QRVListPtrQRVCell foldFaces;
      item->GetFoldFaces(foldFaces);
      // Merged items can name the same face more than once; a duplicate would make the walk start
      // from it twice.
      foldFaces.RemoveDuplicates();
      QRVBody* moved = nullptr;
      QRVKBWJournalList* moveJournal = nullptr;
      // The empty set asks for the whole body, and the fold flag makes MoveBody use the inverse of
      // the given motion. The returned code is not needed: without a moved body the item is
      // skipped.
      MoveBody(body, {}, item->GetMathTransformation(), true, moveJournal, moved);
      if (!moved) continue;
      auto* applied = CreateJournal();
      // Applied through the record that gave the first of the merged items, using the journal of
      // the move to find the moved cells.
      owners[k]->ApplyAdditionalTransformation(applied, moveJournal, item);
      ShapeJournal()->InsertJournal(applied);
      QRVKBWJournalList* transformed = nullptr;
      if (moved->GetDomains().Size() == 1)
        AddTransformedShells(moved->GetDomains()[1], journal, moveJournal, transformed);
      for (QRVCell* cell : foldFaces)
        if (auto* foldFace = dynamic_cast<QRVFace*>(cell)) {
          second.faces.Append(foldFace);
          second.journals.Append(transformed);
          second.bodies.Append(moved);
          // No record stands behind this motion, so the walk continues from these faces without an
          // incoming one.
          second.transfoFaces.Append(nullptr);
        }
    }
  }
  if (SUCCEEDED(code) && setAside) {
    // A group set aside removes nothing in this pass, so removals found before the flag went up
    // are taken back.
    for (QRVSmFoldUnfoldTransfoFace* record : live) record->ResetRemoveFaces();
    for (int i = 1; i <= group.records.Size(); ++i) {
      QRVSmFoldUnfoldTransfoFace* record = group.records[i];
      if (!record) continue;
      // Dropped records are listed too, so that CollectLeftParamFaces can find the param faces
      // behind them. They are not kept: StoreTransfoFaces deletes them.
      if (!setAsideRecords.Contains(record)) setAsideRecords.Append(record);
      if (dropped.Contains(record)) continue;
      // The slots go back to the body and journal before the move, so the walk passes this bend as
      // though it had not been transformed.
      first.journals.Replace(group.indices[i], journal);
      first.bodies.Replace(group.indices[i], body);
      first.transfoFaces.Replace(group.indices[i], record);
    }
    // The moved copy exists already although the group is set aside, so its lumps are recorded as
    // moved.
    if (movedBody) AddMovedLumps(movedBody);
  }

  fixFaces.RemoveDuplicates();
  // Marking the fixed side as visited keeps the walk from entering it again; the same faces are
  // also returned to the caller.
  for (QRVFace* fixFace : fixFaces)
    if (!_visitedFaces.Contains(fixFace)) _visitedFaces.Append(fixFace);
  reached = fixFaces;
  return code;
}

// Lets each record of the group find its faces on the earlier result, then points its slot at that
// result. The record slot is not filled here.
void QRVSmFoldUnfoldShapeOperator::UpdateGroupBodies(QRVKBWJournalList* journal,
                                                     QRVKBWJournalList* shellJournal, QRVDomain* shell,
                                                     QRVDomain* resultDomain, Group& group,
                                                     FirstSide& first) {
  for (int i = 1; i <= group.records.Size(); ++i) {
    QRVSmFoldUnfoldTransfoFace* record = group.records[i];
    if (!record) continue;
    QRVSmBody holder(GetSoftwareConfiguration());
    holder.CreateByFactory(GetFactory());
    holder.Append(shell);
    record->UpdateFacesOnResult(holder.GetBody(), journal, shellJournal);
    // The wrapper around the shell is temporary. The body made below around the result lump is not
    // removed, because the slot refers to it after this method returns.
    GetFactory()->Remove(holder.GetBody(), 0);
    QRVSmBody result(GetSoftwareConfiguration());
    result.CreateByFactory(GetFactory());
    result.Append(resultDomain);
    first.journals.Replace(group.indices[i], shellJournal);
    first.bodies.Replace(group.indices[i], result.GetBody());
  }
}

QRVSmFoldUnfoldShapeOperator::BendFaces QRVSmFoldUnfoldShapeOperator::BendFacesOf(
    QRVBody* body, const QRVListPtrQRVSmFoldUnfoldTransfoFace& records) const {
  BendFaces bends;
  if (!body) return bends;
  for (QRVSmFoldUnfoldTransfoFace* record : records) {
    if (!record) continue;
    // The entry is made even if no face is found, so a record that is not null always has one.
    // Faces that do not belong to the body are skipped.
    std::unordered_set<const QRVCell*>& faces = bends[record];
    QRVListPtrQRVCell onSkin, fixSide, moveSide;
    record->GetFacesToTransform(onSkin);
    record->GetPartFaces(fixSide, moveSide);
    for (QRVCell* face : onSkin) {
      if (!face || !face->BelongsTo(body)) continue;
      faces.insert(face);
      // Its ends: the faces beside it that are neither side's skin. The face opposite on the other skin
      // meets each of them, and so does any other face that spans the thickness there.
      QRVListPtrQRVCell ends;
      for (QRVCell* neighbour : face->GetNeighbours(body))
        if (!fixSide.Contains(neighbour) && !moveSide.Contains(neighbour)) ends.Append(neighbour);
      // Without ends there is no way across the thickness from here, and the opposite face cannot
      // be found; the bend then counts with its skin face alone.
      if (ends.IsEmpty()) continue;
      // What remains after the loop meets all the ends. On a strip with two ends, each end may
      // touch the strip, the opposite face and walls of its own; the walls differ from end to end,
      // so the strip and the opposite face are left.
      QRVListPtrQRVCell across = ends[1]->GetNeighbours(body);
      for (int k = 2; k <= ends.Size(); ++k) {
        const QRVListPtrQRVCell more = ends[k]->GetNeighbours(body);
        for (int m = across.Size(); m >= 1; --m)
          if (!more.Contains(across[m])) across.RemovePosition(m);
      }
      for (QRVCell* end : ends) faces.insert(end);
      // A face of the fixed side is kept out even if it meets all the ends: counted as part of the
      // bend, it would stop the spread in FacesBeyond on the side that must stay.
      for (QRVCell* other : across)
        if (!fixSide.Contains(other)) faces.insert(other);
    }
  }
  return bends;
}

// Spreads from the reference face over neighbouring faces with the group's bends as barriers; what
// is not reached moves. An empty set is the answer in all doubtful cases, and MoveBody takes it as
// the order to move the whole body.
std::unordered_set<const QRVCell*> QRVSmFoldUnfoldShapeOperator::FacesBeyond(
    QRVBody* body, const Group& group, const BendFaces& bendFaces) const {
  QRVSmFoldUnfoldTransfoFace* leader = group.records.IsEmpty() ? nullptr : group.records[1];
  QRVFace* start = leader ? leader->GetRefFace() : nullptr;
  if (!body || !start || !start->BelongsTo(body)) return {};
  std::unordered_set<const QRVCell*> bends;
  QRVListPtrQRVCell moving;
  for (QRVSmFoldUnfoldTransfoFace* record : group.records) {
    if (!record) continue;
    if (const auto found = bendFaces.find(record); found != bendFaces.end())
      bends.insert(found->second.begin(), found->second.end());
    QRVListPtrQRVCell fixSide, moveSide;
    record->GetPartFaces(fixSide, moveSide);
    moving.Append(moveSide);
  }
  // The spread cannot start on a barrier: the walk's own face would then be counted among the
  // moving ones.
  if (bends.count(start)) return {};

  // What stays: the faces reached from the start without crossing a bend.
  std::unordered_set<const QRVCell*> staying{start};
  // A face enters the front only when it is newly inserted into staying, so it is expanded once
  // and the loop ends even where faces form closed rings.
  std::vector<QRVCell*> front{start};
  while (!front.empty()) {
    QRVCell* face = front.back();
    front.pop_back();
    for (QRVCell* neighbour : face->GetNeighbours(body))
      if (!bends.count(neighbour) && staying.insert(neighbour).second) front.push_back(neighbour);
  }
  // A way around the bends links both sides, for example where the sheet closes on itself. The two
  // sides cannot be told apart then, so the partial copy is given up.
  for (QRVCell* face : moving)
    if (!face || staying.count(face)) return {};

  std::unordered_set<const QRVCell*> beyond;
  // The bends themselves belong to the result, since barriers are never entered into staying.
  // Faces not connected with the start are included as well.
  for (QRVCell* face : body->GetAllCells(2))
    if (!staying.count(face)) beyond.insert(face);
  return beyond;
}

// Copies the body, or the part beyond the bends, by the motion, and hands out the copy with the
// journal that leads to it. Both outputs are null on failure, and the journal is then deleted.
HRESULT QRVSmFoldUnfoldShapeOperator::MoveBody(QRVBody* body, const std::unordered_set<const QRVCell*>& faces,
                                               const QRVMathTransformation& transformation, bool fold,
                                               QRVKBWJournalList*& journal, QRVBody*& moved) {
  journal = nullptr;
  moved = nullptr;
  if (!body) return E_FAIL;
  std::unique_ptr<QRVKBWJournalList> moveJournal(CreateJournal());
  QRVTopData topData(GetSoftwareConfiguration(), moveJournal.get());
  QRVMapManager manager(GetFactory(), &topData);
  QRVMathTransformation inverse;
  transformation.GetInverse(inverse);
  // The two are inverse to each other. For a fold the copy is moved by the inverse and the second
  // copy below receives the given transformation; for an unfold it is the other way round.
  const QRVMathTransformation& motion = fold ? inverse : transformation;
  const QRVMathTransformation& back = fold ? transformation : inverse;

  // Only what lies beyond the bends is copied: copies of the faces that stay would be made for nothing, and
  // in a sheet of many holes beyond none of its bends they were most of the work.
  QRVBody* source = body;
  if (!faces.empty())
    if (QRVBody* part = PartOf(*GetFactory(), *body, faces)) {
      // The part only serves as a source for the copy, so it goes to the list of bodies removed
      // with the operator. When no part can be made, the whole body is copied.
      AddGarbageBody(part, "Part Beyond Body");
      source = part;
    }
  QRVListPtrQRVCell cells;
  QRVListPtrQRVIMapTransformation maps;
  GetCellsAndTransformations(cells, maps);
  // Only cells that are in the part may be passed on with their maps. Going backwards keeps cells
  // and maps aligned, and the size test covers a list of maps shorter than that of the cells.
  if (source != body)
    for (int k = cells.Size(); k >= 1; --k)
      if (!faces.count(cells[k])) {
        cells.RemovePosition(k);
        if (k <= maps.Size()) maps.RemovePosition(k);
      }
  // Only the start body is duplicated first, outside preview, and only if it holds cells with
  // known transformations. A failure here is tolerated: the copy is then made from the source as
  // it was.
  if (body == GetMasterVolumeBody() && !GetPreviewMode() && !cells.IsEmpty()) {
    QRVListPtrQRVFace mapped;
    AppendFaces(mapped, cells);
    QRVSmDuplicateFaces duplicator(GetFactory(), topData, QRVBody_var(source), mapped, maps);
    QRVBody_var duplicate;
    if (SUCCEEDED(duplicator.Run(duplicate)) && duplicate) {
      source = duplicate.Get();
      AddGarbageBody(source, "Duplicate Body");
    }
  }

  manager.SetOptions(0x138);
  auto* first = dynamic_cast<QRVBody*>(manager.CloneAndMove3D(source, motion));
  QRVBody* result = first;
  // In preview the moved copy is the result. Otherwise a second copy is made from it with the
  // opposite transformation, and the first becomes a by-product for the removal list.
  if (first && !GetPreviewMode()) {
    manager.SetOptions(fold ? 0x198 : 0x598);
    result = dynamic_cast<QRVBody*>(manager.Clone(first, back));
    AddGarbageBody(first, "Move Body");
  }
  if (!result) return E_FAIL;
  // A journal without creations, once compacted, is its own compaction.
  const bool creates = Creates(*moveJournal);
  // The journal is searched for creations before this call. The count is taken after it, and
  // AddTransformedShells compares it later: if the journal had 12 entries here and has 13 by then,
  // it no longer matches and its copy is compacted again.
  moveJournal->Tass();
  if (!creates) _compactedMoves.emplace_back(moveJournal.get(), moveJournal->GetEntryCount());
  QRVSmBody tool(result, GetSoftwareConfiguration());
  tool.ReportTopBottom(body, moveJournal.get());
  // The shape journal takes the journal over while the caller keeps using the pointer, so callers
  // must not delete it; AddTransformedShells works on a duplicate.
  journal = moveJournal.release();
  ShapeJournal()->InsertJournal(journal);
  Init3DResultBody(result);
  moved = result;
  return 0;
}

bool QRVSmFoldUnfoldShapeOperator::IsGroupResultFace(
    QRVKBWJournalList* journal, QRVSmFoldUnfoldTransfoFace* record, int index,
    const QRVListPtrQRVSmFoldUnfoldTransfoFace& group) const {
  // The leader can never be dropped, as there is no earlier record to hold its face. Of two
  // records on the same face the earlier one stays.
  if (index < 2 || !record) return false;
  // The record's face on the skin, taken to its current cell, among an earlier record's result faces.
  for (int k = 1; k < index; ++k)
    if (group[k] && group[k]->ContainsResultFace(record, journal)) return true;
  return false;
}

// Settles the ownership of the step's records: dropped ones are deleted, set-aside ones go to
// their own list, and the rest are kept with a journal each. After this call the dropped records
// must not be used any more.
void QRVSmFoldUnfoldShapeOperator::StoreTransfoFaces(QRVKBWJournalList* journal,
                                                     const QRVListPtrQRVSmFoldUnfoldTransfoFace& created,
                                                     const QRVListPtrQRVSmFoldUnfoldTransfoFace& setAside,
                                                     const FirstSide& first,
                                                     QRVListPtrQRVSmFoldUnfoldTransfoFace& dropped,
                                                     QRVRawCollint& droppedIndices) {
  droppedIndices.RemoveAll();
  for (int i = 1; i <= created.Size(); ++i) {
    QRVSmFoldUnfoldTransfoFace* record = created[i];
    if (dropped.Contains(record)) {
      // Dropped is tested before set aside, because a record can be in both lists and must then be
      // deleted, not kept.
      dropped.RemoveValue(record);
      droppedIndices.Append(i);
      delete record;
      continue;
    }
    if (!setAside.Contains(record)) {
      _transfoFaces.Append(record);
      // The slot's journal is copied, followed by a copy of the step's own; without a slot only
      // the step's is kept. Copies are stored since the originals belong to other lists.
      QRVKBWJournalList* slot = i <= first.journals.Size() ? first.journals[i] : nullptr;
      QRVKBWJournalList* stored = nullptr;
      if (slot) {
        stored = static_cast<QRVKBWJournalList*>(slot->Duplicate());
        if (journal) stored->InsertJournal(DuplicateJournal(journal));
      } else {
        stored = DuplicateJournal(journal);
      }
      // One journal is added for each record added to _transfoFaces, which keeps the two lists
      // parallel for the search in TransformFaces.
      _transfoJournals.Append(stored);
    } else if (!_setAsideTransfoFaces.Contains(record)) {
      _setAsideTransfoFaces.Append(record);
    }
  }
  // Set-aside records that came from an earlier step are already held.
  for (QRVSmFoldUnfoldTransfoFace* record : setAside)
    if (!created.Contains(record) && !_setAsideTransfoFaces.Contains(record))
      _setAsideTransfoFaces.Append(record);
}

void QRVSmFoldUnfoldShapeOperator::CollectLeftParamFaces(
    QRVKBWJournalList* journal, const QRVListPtrQRVSmFoldUnfoldTransfoFace& setAside) {
  // A copy, because records are crossed off as their param faces are found while the caller's list
  // is still needed.
  QRVListPtrQRVSmFoldUnfoldTransfoFace working = setAside;
  for (QRVSmFoldUnfoldParamFace* paramFace : GetParamFaces()) {
    if (working.IsEmpty()) break;
    if (!paramFace) continue;
    QRVListPtrQRVCell onSkin, current;
    paramFace->GetFacesToTransformOnSkin(onSkin);
    // The param faces hold their original faces while the records hold current ones, so the faces
    // are followed through the journal before they are compared. Without a journal they are the
    // same.
    if (journal)
      FindNewCells(journal, QRVTypeCode::Face, onSkin, current);
    else
      current = onSkin;
    for (int k = working.Size(); k >= 1; --k)
      if (working[k] && working[k]->IsTransfoFaces(current)) {
        working.RemovePosition(k);
        _leftParamFaces.Append(paramFace);
      }
  }
  // A param face that matches several records is appended for each of them, so repeats are taken
  // out here.
  _leftParamFaces.RemoveDuplicates();
}

// Registers a shell, or the shells that bound the volumes of a lump, with the journal that leads
// to them. It fails if nothing could be registered.
HRESULT QRVSmFoldUnfoldShapeOperator::AddShells(QRVDomain* domain, QRVKBWJournalList* journal) {
  if (!domain) return E_FAIL;
  int found = 0;
  auto add = [&](QRVDomain* shell) {
    // The two lists are parallel, which TransformFaces relies on to get from a shell to its
    // journal. Shells of one lump share the same journal object, so it must not be deleted once
    // per entry.
    _shells.Append(shell);
    _shellJournals.Append(journal);
    ++found;
  };
  if (IsShell(domain)) {
    add(domain);
  } else if (IsLump(domain)) {
    for (QRVCell* cell : domain->GetCells())
      for (QRVDomain* shell : cell->GetBoundingDomains())
        if (IsShell(shell)) add(shell);
  }
  return found ? 0 : E_FAIL;
}

HRESULT QRVSmFoldUnfoldShapeOperator::AddTransformedShells(QRVDomain* domain, QRVKBWJournalList* first,
                                                           QRVKBWJournalList* second,
                                                           QRVKBWJournalList*& journal) {
  journal = nullptr;
  if (!domain) return E_FAIL;
  // Duplicates are joined so that the two given journals stay as they are; the order matters, as
  // the first leads to the cells from which the second starts. With neither given, an empty
  // journal is registered.
  QRVKBWJournalList* copy = first ? DuplicateJournal(first) : nullptr;
  QRVKBWJournalList* secondCopy = second ? DuplicateJournal(second) : nullptr;
  if (copy) {
    if (secondCopy) copy->InsertJournal(secondCopy);
  } else {
    copy = secondCopy ? secondCopy : CreateJournal();
  }
  // A move's journal alone, compacted when the move was made and not added to since, already leads from
  // the objects that entered it to those that leave it; without creations, compacting its copy again
  // gives it back as it stands, and the copy is kept as it is.
  const bool compacted =
      !first && second &&
      std::ranges::find(_compactedMoves, std::pair<const QRVKBWJournalList*, int>(
                                             second, second->GetEntryCount())) != _compactedMoves.end();
  if (!compacted) copy->Tass();
  journal = copy;
  const int before = _shellJournals.Size();
  const HRESULT code = AddShells(domain, copy);
  // The copy belongs to the registered shells. If none was added, nobody holds it and it is
  // deleted, and the output is then null as AddShells has failed.
  if (_shellJournals.Size() == before) delete copy;
  if (FAILED(code)) journal = nullptr;
  return code;
}

HRESULT QRVSmFoldUnfoldShapeOperator::AddBodyShells(QRVBody* body, QRVKBWJournalList* first,
                                                    QRVKBWJournalList* second, QRVKBWJournalList*& journal) {
  journal = nullptr;
  // The joined journal describes one result, so a body with no domain or with several is refused
  // before anything is copied.
  if (!body || body->GetDomains().Size() != 1) return E_FAIL;
  return AddTransformedShells(body->GetDomains()[1], first, second, journal);
}

HRESULT QRVSmFoldUnfoldShapeOperator::AddMovedLumps(QRVBody* body) {
  int found = 0;
  if (body)
    for (QRVDomain* domain : body->GetDomains())
      if (IsLump(domain)) {
        // Counted even if the lump is already listed, so a repeated call for the same body
        // succeeds; only a body without lumps, or no body, fails.
        ++found;
        if (!_movedLumps.Contains(domain)) _movedLumps.Append(domain);
      }
  return found ? 0 : E_FAIL;
}

HRESULT QRVSmFoldUnfoldShapeOperator::AddReplacedLumps(QRVBody* body) {
  int found = 0;
  if (body)
    for (QRVDomain* domain : body->GetDomains())
      if (IsLump(domain)) {
        // As for the moved lumps, a known lump counts as found but is not listed twice, which
        // matters because TransformGroup can call this for each record with the same body.
        ++found;
        if (!_replacedLumps.Contains(domain)) _replacedLumps.Append(domain);
      }
  return found ? 0 : E_FAIL;
}
