// The last stage of the boolean: trim by thickness rebuilds the solid from both skins cut along the
// junction, the faces that face each other across it are merged, and the types, links, unfold data and
// maps of the inputs are carried onto the result.
#include <memory>

#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmBody.h"
#include "QRVSmBooleanOperator.h"
#include "QRVSmDuplicateFaces.h"
#include "QRVSmExtractTools.h"
#include "QRVSmLyingVertex.h"
#include "QRVSmTrimByThick.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVVertex.h"
#include "QRVZLPManageUnfoldData.h"
#include "sheet/QRVSimplifyOperator.h"

namespace {

constexpr HRESULT failure = E_FAIL;
// From this level the simplification also joins remote edges on one geometry.
constexpr short remoteEdgesLevel = 379;
constexpr int volumesDimension = 3;
constexpr QRVKBWJournalRequest childrenRequest = 2;
constexpr short sharpLyingOn = 2;

// The pointers are borrowed: the journal keeps its items, so it must outlive the vector. Entries
// of another kind fail the cast and are left out.
std::vector<const QRVKBWJournalItem*> ItemsOf(const QRVKBWJournalList& journal) {
  std::vector<const QRVKBWJournalItem*> items;
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry))
    if (auto* item = dynamic_cast<const QRVKBWJournalItem*>(entry)) items.push_back(item);
  return items;
}

// One journal item unpacked: first holds the cells before the operation and last the cells after
// it. ReportTransformations reads them as inputs and outputs.
struct Order {
  QRVListPtrQRVCell first, last;
  QRVKBWJournal::Type type = QRVKBWJournal::Creation;
};

Order Read(const QRVKBWJournalItem* item) {
  Order order;
  int hasInfo = 0, number = 0;
  QRVMfJournalToolsBox::ReadOrder(item, order.first, order.last, order.type, hasInfo, number);
  return order;
}

// Keeps the order of the cells and skips nulls, so faces[1] is the first face the journal named.
// ReportTransformations falls back on that one when a merge has no input from the sheet.
QRVListPtrQRVCell FacesAmong(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVCell faces;
  for (QRVCell* cell : cells)
    if (cell && cell->GetDimension() == 2) faces.Append(cell);
  return faces;
}

// A null or a cell that is not a face gives QRVSmNoFaceType, so callers can pass any cell without
// testing it first.
QRVSmFaceType TypeOf(QRVCell* cell) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

// Null stands both for a cell that is not a face and for a face without a link; callers test the
// result before using it.
QRVFace* LinkedOf(QRVCell* cell) {
  QRVFace* linked = nullptr;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetLinkedFace(face, linked);
  return linked;
}

// The sense of the edge in the first loop of the face that holds it; 2 when none does.
short SenseInLoop(const QRVFace& face, const QRVCell* edge) {
  for (int position = 1; position <= face.GetLoopCount(); ++position) {
    const QRVLoop* loop = face.GetLoop(position);
    for (int k = 1; k <= loop->GetCellCount(); ++k) {
      // Reset for each cell, so that a sense read for the previous edge cannot be returned for
      // this one. Loops and their cells are counted from 1.
      short sense = 2;
      if (loop->GetEdge(k, &sense) == edge) return sense;
    }
  }
  return 2;
}

}  // namespace

// Works in stages that each need the one before: choose the side kept at each junction edge, run
// the trim, then, unless NoSimplif is set, copy the trimmed body, merge the paired faces in the
// copy and report types and maps. The journals are chained as it goes, and _ownJournal receives
// them only once the reports have succeeded.
HRESULT QRVSmBooleanOperator::TrimByThick() {
  // No junction: both bodies side by side.
  if (!JunctionWires) {
    // Nothing is cut or merged here, so this path writes no journal order and reports no types or
    // maps. Completed comes after the last domain has been added.
    QRVBody* result = NewBody();
    for (QRVDomain* domain : SheetMetalBody->GetDomains()) result->AddDomain(*domain);
    for (QRVDomain* domain : BodyToUnion->GetDomains()) result->AddDomain(*domain);
    result->Completed();
    SetResult(result);
    return S_OK;
  }

  // The trim, on both skins at once.
  auto trimJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  // trimData only points to the journal, which trimJournal owns until it is released into
  // _ownJournal. The duplicator below gets the same trimData, so the copy is recorded behind the
  // trim.
  QRVTopData trimData(_configuration.Get(), trimJournal.get());
  QRVListPtrQRVShell shells;
  // One orientation is appended for each shell, so both lists have the same length and matching
  // positions.
  QRVRawCollint orientations;
  for (QRVDomain* domain : SkinsBody->GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) shells.Append(shell), orientations.Append(1);
  const QRVBody_var unionBody(UnionBody);
  const double offset1 = Offset1, offset2 = Offset2;
  const unsigned char removeUselessEdges = 0;
  std::unique_ptr<QRVSmTrimByThick> trim(
      QRVSmCreateTrimByThick(unionBody, &trimData, JunctionWires, QRVSmTrimByThickOrientPositive, SkinsBody,
                             orientations, shells, offset1, offset2, removeUselessEdges));
  if (!trim) return failure;

  // The side of each skin that each junction edge keeps, and the faces paired across it.
  const QRVSmBody skins(SkinsBody, _configuration.Get());
  QRVListPtrQRVCell sheetPairs, addedPairs;
  // Both senses keep their last value when a query finds none.
  short faceSense = 2, edgeSense = 2;
  for (QRVCell* cell : JunctionWires->GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    const QRVList<QRVCell*> carriers = edge->GetCarriers(SkinsBody);
    // A junction edge must lie on exactly two cells of the skins, and the loop below accepts only
    // edges. An edge that runs through the inside of a face has a carrier of dimension 2 and ends
    // the operation.
    if (carriers.Size() != 2) return failure;
    QRVFace *sheetFace = nullptr, *addedFace = nullptr;
    for (QRVCell* carrier : carriers) {
      if (carrier->GetDimension() != 1) return failure;
      // Kept once each. The search at the ends of the junction uses this list to tell the side
      // faces that touch the junction from those that do not.
      if (!JunctionSupportEdges.Contains(carrier)) JunctionSupportEdges.Append(carrier);
      QRVListPtrQRVFace around;
      skins.GetBoundingFaces(carrier, around);
      if (around.IsEmpty()) return failure;
      QRVFace* face = around[1];
      QRVShell* shell = nullptr;
      short sense = faceSense;
      if (SUCCEEDED(skins.GetFaceShell(face, shell, &sense)) && sense != 2) faceSense = sense;
      if (const short inLoop = SenseInLoop(*face, carrier); inLoop != 2) edgeSense = inLoop;
      if (BodyToUnion->Contains(face) && !addedFace)
        addedFace = face;
      else
        sheetFace = face;

      auto* support = static_cast<QRVEdge*>(carrier);
      QRVVertex *p1 = edge->GetVertex(QRVEdge::Start), *p2 = edge->GetVertex(QRVEdge::End);
      QRVVertex *q1 = support->GetVertex(QRVEdge::Start), *q2 = support->GetVertex(QRVEdge::End);
      if (!p1 || !p2 || !q1 || !q2) return failure;
      const QRVMathVector along = p2->GetMathPoint() - p1->GetMathPoint();
      const QRVMathVector supportAlong = q2->GetMathPoint() - q1->GetMathPoint();
      // Compares the directions from start to end. A junction edge along (2, 0, 0) on a support
      // along (-3, 0, 0) gives -6, hence -1. A zero product also counts as opposite.
      const short same = supportAlong * along > 0 ? 1 : -1;
      // Each reversal flips the side to keep, so two of them cancel out: same = -1, edgeSense = 1
      // and faceSense = -1 give side 1.
      trim->SetSideForSplittingEdge(edge, shell, static_cast<short>(same * edgeSense * faceSense),
                                    sharpLyingOn);
    }
    // The two faces are to become one, so there must be one on each side and their types must
    // agree.
    if (!sheetFace || !addedFace || TypeOf(sheetFace) != TypeOf(addedFace)) return failure;
    sheetPairs.Append(sheetFace);
    // The linked face follows its own face in the list, so that the opposite skin is merged as
    // well. Position i in sheetPairs and position i in addedPairs form one pair; if only one of
    // the two faces has a link, the lists drift apart, which the size comparison further down is
    // there to catch.
    if (QRVFace* linked = LinkedOf(sheetFace)) sheetPairs.Append(linked);
    addedPairs.Append(addedFace);
    if (QRVFace* linked = LinkedOf(addedFace)) addedPairs.Append(linked);
  }

  // The run.
  const HRESULT trimmed = QRVProtect(
      [&]() -> HRESULT {
        trim->SetReportTransformation(1);
        trim->Run();
        TrimmedBody = trim->GetResult();
        return TrimmedBody ? S_OK : failure;
      },
      __FILE__, __LINE__);
  trim.reset();
  if (FAILED(trimmed)) return failure;
  trimJournal->Tass();

  // Without simplification the trimmed body is the result.
  if (NoSimplif) {
    // The null body makes ReportTopBottom take the input faces from the journal. Both reports run
    // while trimJournal still owns it; the release below hands it over.
    HRESULT reported = ReportTopBottom(trimJournal.get(), nullptr);
    if (SUCCEEDED(reported)) reported = ReportTransformations(trimJournal.get());
    if (FAILED(reported)) return reported;
    _ownJournal->InsertJournal(trimJournal.release());
    SetResult(TrimmedBody);
    return S_OK;
  }

  // The side faces at the ends of the junction face each other too.
  for (QRVDomain* domain : JunctionWires->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    // A closed wire has no ends, hence no end faces to pair.
    if (!wire || wire->IsClosed()) continue;
    // Vertices are counted from 0: a wire of three edges has its ends at 0 and 3.
    for (QRVVertex* end : {wire->GetVertex(0), wire->GetVertex(wire->GetCellCount())}) {
      if (!end) continue;
      const QRVSmLyingVertex lying(UnionBody, end);
      QRVListPtrQRVEdge edges;
      QRVListPtrQRVFace sides, others;
      lying.GetSupportSideFacesLyingOn(JunctionWires, edges, sides, others);
      // Any other count leaves this end unpaired without failing. With four side faces, those that
      // hold a junction support edge are passed over, and one must remain for each body.
      if (sides.Size() != 4) continue;
      QRVFace *sheetEnd = nullptr, *addedEnd = nullptr;
      for (QRVFace* side : sides) {
        if (sheetEnd && addedEnd) break;
        bool onJunction = false;
        for (QRVCell* sideEdge : side->GetAllCells(1))
          onJunction = onJunction || JunctionSupportEdges.Contains(sideEdge);
        if (onJunction) continue;
        (BodyToUnion->Contains(side) ? addedEnd : sheetEnd) = side;
      }
      if (!sheetEnd || !addedEnd) return failure;
      sheetPairs.Append(sheetEnd);
      addedPairs.Append(addedEnd);
    }
  }

  // The faces as the trim left them.
  if (sheetPairs.Size() != addedPairs.Size()) return failure;
  for (QRVListPtrQRVCell* pairs : {&sheetPairs, &addedPairs})
    for (QRVCell*& face : *pairs) {
      // The trim replaced the input faces, so each entry is overwritten in place with its child. A
      // face cut in two has two children and no single partner to merge with, so the operation
      // stops; so does a face with no child besides itself.
      QRVListPtrQRVCell children;
      QRVMfJournalToolsBox::FindChildren(trimJournal.get(), face, children, childrenRequest);
      children.RemoveValue(face);
      if (children.Size() != 1) return failure;
      face = children[1];
    }

  // A copy that the simplification may edit.
  QRVBody* simplified = NewBody();
  QRVListPtrQRVCell sheetCopies, addedCopies;
  const HRESULT copied = QRVProtect(
      [&]() -> HRESULT {
        for (QRVListPtrQRVCell* pairs : {&sheetPairs, &addedPairs})
          for (QRVCell* face : *pairs) face->SetDuplicationMark(TrimmedBody);
        const std::unique_ptr<QRVSmartBodyDuplicator> duplicator(
            QRVCreateSmartBodyDuplicator(simplified, TrimmedBody, &trimData));
        duplicator->SetFreezeMode(QRVBodyFreezeOff);
        duplicator->Run();
        TrimmedBody->ClearDuplicationMarks();
        // Both copies of a pair are appended together, which keeps the positions matched for the
        // merge.
        for (int i = 1; i <= sheetPairs.Size(); ++i) {
          QRVCell* sheetCopy = duplicator->GetImage(sheetPairs[i]);
          QRVCell* addedCopy = duplicator->GetImage(addedPairs[i]);
          if (!sheetCopy || !addedCopy) return failure;
          sheetCopies.Append(sheetCopy);
          addedCopies.Append(addedCopy);
        }
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(copied)) {
    Remove(simplified);
    return failure;
  }

  // Each pair merged across the edges its two faces share.
  auto simplifyJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData simplifyData(_configuration.Get(), simplifyJournal.get());
  const HRESULT merged = QRVProtect(
      [&]() -> HRESULT {
        QRVSimplifyOperator simplify(_factory.Get(), &simplifyData);
        simplify.SetFreezeMode(QRVBodyFreezeOff);
        simplify.SetBody(simplified);
        simplify.SetLocalGeometricSimplificationMode();
        simplify.SetDimensionToSimplify(volumesDimension);
        QRVListPtrQRVCell shared;
        // The same pair occurs several times when several junction edges run between the same two
        // faces, so a shared edge is added only if it is not yet listed.
        for (int i = 1; i <= sheetCopies.Size(); ++i)
          for (QRVCell* edge : QRVCell::GetCommonCells(sheetCopies[i], addedCopies[i], 1))
            if (!shared.Contains(edge)) shared.Append(edge);
        simplify.SetReferenceCells(shared);
        simplify.SimplifyByCells(sheetCopies);
        if (_level >= remoteEdgesLevel) simplify.HandleRemoteEdgesWithSameGeometry(1);
        simplify.Run();
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(merged)) {
    Remove(simplified);
    return failure;
  }
  simplified->Completed();

  // The sheet faces that found no partner.
  QRVListPtrQRVCell mergedInputs;
  // Read before DuplicateImpactedFaces, which can add orders of its own to this journal. A sheet
  // copy that is no input of a Merge order stayed apart.
  for (const QRVKBWJournalItem* item : ItemsOf(*simplifyJournal)) {
    const Order order = Read(item);
    if (order.type == QRVKBWJournal::Merge) mergedInputs.Append(order.first);
  }
  QRVListPtrQRVCell notMerged;
  for (QRVCell* copy : sheetCopies)
    if (!mergedInputs.Contains(copy)) notMerged.Append(copy);

  // The result, its journal and its reports.
  DuplicateImpactedFaces(simplifyData, simplified);
  // Must follow DuplicateImpactedFaces, which takes the pointer by reference and may remove this
  // body and put another in its place.
  SetResult(simplified);
  // Chained behind the trim and the copy, so that one search leads from an input face to its final
  // image, and from a copy back to its parents.
  trimJournal->InsertJournal(simplifyJournal.release());
  trimJournal->Tass();
  HRESULT reported = ReportTopBottom(trimJournal.get(), nullptr);
  if (SUCCEEDED(reported)) reported = ReportTransformations(trimJournal.get());
  if (FAILED(reported)) return reported;

  // Which cells of the input stayed apart.
  for (QRVCell* copy : notMerged) {
    QRVListPtrQRVCell parents;
    QRVMfJournalToolsBox::FindParents(trimJournal.get(), copy, parents, 0);
    for (QRVCell* parent : parents)
      if (!NonSimplifiedCellsList.Contains(parent)) NonSimplifiedCellsList.Append(parent);
  }
  QRVKBWJournalList* kept = trimJournal.release();
  _ownJournal->InsertJournal(kept);
  _ownJournal->Tass();
  return S_OK;
}

// Types are set in a first pass and links in a second, because a link needs the images of both
// faces. Without a body, the faces examined are those the journal lists as inputs; finding none is
// a failure.
HRESULT QRVSmBooleanOperator::ReportTopBottom(QRVKBWJournalList* journal, QRVBody* body) {
  if (!journal) return failure;
  QRVListPtrQRVCell faces;
  if (body) {
    faces = body->GetAllCells(2);
  } else {
    for (const QRVKBWJournalItem* item : ItemsOf(*journal))
      for (QRVCell* cell : FacesAmong(Read(item).first))
        if (!faces.Contains(cell)) faces.Append(cell);
  }
  if (faces.IsEmpty()) return failure;

  // Each typed face gives its type and unfold data to its first image.
  QRVListPtrQRVCell typed, images;
  for (QRVCell* face : faces) {
    const QRVSmFaceType type = TypeOf(face);
    if (type == QRVSmNoFaceType) continue;
    QRVListPtrQRVGeometry lasts;
    journal->FindLasts(face, lasts);
    QRVFace* image = nullptr;
    for (QRVGeometry* last : lasts)
      if (auto* candidate = dynamic_cast<QRVFace*>(last); candidate && !image) image = candidate;
    // A face without an image, or one that is its own image, has nothing to hand on.
    if (!image || image == face) continue;
    if (const HRESULT set = QRVSmExtractTools::SetFaceType(image, type); FAILED(set)) return set;
    QRVZLPManageUnfoldData::ReportUnfoldDataOnCell(face, image);
    typed.Append(face);
    images.Append(image);
  }
  // Then the links, wherever both sides found an image.
  for (int i = 1; i <= typed.Size(); ++i) {
    // Starting from top faces only handles a link from one side. If typed[1] is a top face linked
    // to typed[4], images[4] and images[1] are linked; Locate gives 0 when the partner found no
    // image, and the link is dropped.
    if (TypeOf(images[i]) != QRVSmTopFace) continue;
    QRVFace* linked = LinkedOf(typed[i]);
    const int at = linked ? typed.Locate(linked) : 0;
    if (at > 0)
      QRVSmExtractTools::SetLinkedFaces(static_cast<QRVFace*>(images[at]), static_cast<QRVFace*>(images[i]));
  }
  return S_OK;
}

HRESULT QRVSmBooleanOperator::ReportTransformations(QRVKBWJournalList* journal) {
  if (!journal) return failure;
  journal->Tass();
  for (const QRVKBWJournalItem* item : ItemsOf(*journal)) {
    const Order order = Read(item);
    const QRVListPtrQRVCell inputs = FacesAmong(order.first), outputs = FacesAmong(order.last);
    // Maps are attached only where the result is a single face; an order that splits a face into
    // two, or leaves none, is passed over.
    if (outputs.Size() != 1 || inputs.IsEmpty()) continue;
    if (order.type == QRVKBWJournal::Modification && inputs.Size() == 1) {
      AttachMaps(inputs[1], outputs[1]);
    } else if (order.type == QRVKBWJournal::Merge) {
      // A merged face can take the maps of one input only. If the inputs are an added face and
      // then a sheet face, the sheet face is chosen; if none belongs to SheetMetalBody, the first
      // input is.
      QRVCell* input = inputs[1];
      for (QRVCell* face : inputs)
        if (SheetMetalBody && SheetMetalBody->Contains(face)) {
          input = face;
          break;
        }
      AttachMaps(input, outputs[1]);
    }
  }
  return S_OK;
}

// Copies the faces that are linked to modified ones but untouched themselves. The body is replaced
// only when the duplication succeeds; otherwise the caller keeps the one it passed.
HRESULT QRVSmBooleanOperator::DuplicateImpactedFaces(QRVTopData& topData, QRVBody*& body) {
  QRVKBWJournalList* journal = topData.GetJournal();
  if (!journal || !body) return failure;
  QRVListPtrQRVCell modified;
  for (const QRVKBWJournalItem* item : ItemsOf(*journal)) {
    const Order order = Read(item);
    if (order.type == QRVKBWJournal::Modification)
      for (QRVCell* face : FacesAmong(order.first))
        if (!modified.Contains(face)) modified.Append(face);
  }
  // The partners of modified faces that no order mentions would keep links to faces that are gone.
  QRVListPtrQRVFace collected;
  const auto collect = [&](QRVFace* face) {
    if (!face || modified.Contains(face) || collected.Contains(face)) return false;
    QRVListPtrQRVKBWJournal reports;
    // A face that already appears in an order has been dealt with by the simplification and is not
    // collected. The answer is true only for a face newly added, which also tells the loop below
    // whether to look further.
    journal->SearchReportsAbout(face, reports);
    if (!reports.IsEmpty()) return false;
    collected.Append(face);
    return true;
  };
  for (QRVCell* cell : modified) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVFace* linked = LinkedOf(face);
    const bool linkedTaken = collect(linked);
    QRVListPtrQRVFace linkedFaces;
    QRVSmExtractTools::GetLinkedFaces(face, linkedFaces);
    for (QRVFace* each : linkedFaces) collect(each);
    // Goes one link further, to the faces linked to the partner, only when the partner was just
    // collected. This also ensures that linked is not null.
    if (linkedTaken) {
      QRVListPtrQRVFace fartherFaces;
      QRVSmExtractTools::GetLinkedFaces(linked, fartherFaces);
      for (QRVFace* each : fartherFaces) collect(each);
    }
  }
  // The code for nothing to duplicate as well; body and journal are untouched, and TrimByThick
  // carries on with the same body.
  if (collected.IsEmpty()) return failure;

  auto duplicationJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  const QRVTopData duplicationData(_configuration.Get(), duplicationJournal.get());
  QRVSmDuplicateFaces duplicate(_factory.Get(), duplicationData, QRVBody_var(body), collected);
  QRVBody_var duplicated;
  const HRESULT status = duplicate.Run(duplicated);
  if (SUCCEEDED(status) && duplicated) {
    // The old body goes only after its replacement exists, and the duplication orders join the
    // journal so that later searches reach the new faces.
    Remove(body);
    body = duplicated.Get();
    journal->InsertJournal(duplicationJournal.release());
    journal->Tass();
  }
  return status;
}
