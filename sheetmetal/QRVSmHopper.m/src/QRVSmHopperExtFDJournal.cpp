// Where the cells of the folded wall come from. The face makers report their cells in terms of their own
// inputs, circles and temporary segments; these reports name the profile edges and the free ends of open
// profiles instead, which are what the hopper's inputs really hold.
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVCurve.h"
#include "QRVFace.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVSmHopperExtFD.h"
#include "QRVSmTopoTools.h"

namespace {

// From this level every pair of free ends is tried for a side edge, not only the start ends.
constexpr short AllFreeEndPairsLevel = 126;
// These numbers go out only as the info of a split face's creation; an unsplit face is reported
// without any info.
constexpr int FirstPartOfSplitFace = 1;
constexpr int LastPartOfSplitFace = 2;

// Null stands for "not a free end", so a vertex inside a profile drops out of the pairing without
// a separate flag.
QRVVertex* FreeEnd(QRVVertex* vertex, QRVBody* profile) {
  return vertex && IsAnExtremityVertex(vertex, profile) ? vertex : nullptr;
}

// The length resolution comes from the object's own factory; a null object or one without a
// factory falls back to 0.001.
double ResolutionOf(const QRVGeometry* object) {
  return object && object->GetFactory()
             ? object->GetFactory()->GetTolerance().GetResolution(QRVTolerance::Length)
             : 0.001;
}

// The creation items of the journal whose new object is of that dimension, among the reports about the
// object.
QRVListPtrQRVGeometry CreatedFrom(QRVKBWJournalList* journal, QRVGeometry* object, int dimension) {
  QRVListPtrQRVGeometry created;
  if (!journal || !object) return created;
  QRVListPtrQRVKBWJournal reports;
  journal->SearchReportsAbout(object, reports);
  for (QRVKBWJournal* report : reports) {
    // The cast to a journal item below relies on this test, so the type has to be checked first.
    if (report->GetType() != QRVKBWJournal::Creation) continue;
    auto* cell = dynamic_cast<QRVCell*>(static_cast<QRVKBWJournalItem*>(report)->GetConstructedObject());
    // Several reports may name the same cell; the Contains test returns it once, so callers do not
    // report it twice.
    if (cell && cell->GetDimension() == dimension && !created.Contains(cell)) created.Append(cell);
  }
  return created;
}

}  // namespace

// Pairs the free ends of the two profile edges. A null end makes the called report return at once,
// so a face in the middle of an open profile adds nothing here.
void QRVSmHopperExtFD::ReportFreeEndEdges(const FacePair& pair, QRVBody* face, QRVKBWJournalList* output) {
  QRVVertex* a1 = FreeEnd(pair.e1->GetVertex(QRVEdge::Start), pair.firstProfile);
  QRVVertex* b1 = FreeEnd(pair.e1->GetVertex(QRVEdge::End), pair.firstProfile);
  QRVVertex* a2 = FreeEnd(pair.e2->GetVertex(QRVEdge::Start), pair.secondProfile);
  QRVVertex* b2 = FreeEnd(pair.e2->GetVertex(QRVEdge::End), pair.secondProfile);
  // Below the level a single pair is reported, each profile giving its start if that is free and
  // its end otherwise. With a1 null and b1, a2 and b2 free, the pair is b1 and a2; from the level
  // on, b1 is tried with both a2 and b2.
  if (QRVBendoraTools::GetLevel(_configuration.Get()) < AllFreeEndPairsLevel) {
    ReportEdgeCreationFromVertices(a1 ? a1 : b1, a2 ? a2 : b2, face, output);
    return;
  }
  ReportEdgeCreationFromVertices(a1, a2, face, output);
  ReportEdgeCreationFromVertices(a1, b2, face, output);
  ReportEdgeCreationFromVertices(b1, a2, face, output);
  ReportEdgeCreationFromVertices(b1, b2, face, output);
}

// A side edge of the face that joins two free ends is made from them, and the two ends go.
void QRVSmHopperExtFD::ReportEdgeCreationFromVertices(QRVVertex* vX, QRVVertex* vY, QRVBody* face,
                                                      QRVKBWJournalList* output) {
  // With one end missing there is no side edge, and the other end must not be reported as deleted
  // either.
  if (!vX || !vX->GetFactory() || !vY) return;
  const QRVListPtrQRVGeometry ends{vX, vY};
  if (face && vX->GetPoint() && vY->GetPoint()) {
    const double r = ResolutionOf(vX);
    const QRVMathPoint x = vX->GetMathPoint(), y = vY->GetMathPoint();
    for (QRVCell* cell : face->GetAllCells(1)) {
      const auto* edge = dynamic_cast<QRVEdge*>(cell);
      if (!edge) continue;
      const QRVMathPoint s = edge->GetPointAt(QRVEdge::Start), e = edge->GetPointAt(QRVEdge::End);
      // The ends are compared by position and not by pointer, in both directions, since the edge
      // may run from either profile to the other. Both distances must be within the resolution.
      if ((s.DistanceTo(x) <= r && e.DistanceTo(y) <= r) || (s.DistanceTo(y) <= r && e.DistanceTo(x) <= r)) {
        if (output) output->ReportCreation(ends, cell);
        break;
      }
    }
  }
  // The deletion does not depend on the search above: it is reported even when no edge of the face
  // matched.
  if (output) output->ReportDeletion(ends);
}

// The output list is allocated here and handed to the caller. Without a factory it is left as it
// came in; without an operator journal it is returned empty.
void QRVSmHopperExtFD::CreateConicFaceJournal(QRVKBWJournalList* operatorJournal, const FacePair& pair,
                                              QRVBody* face, QRVCurve* c1, QRVCurve* c2,
                                              QRVKBWJournalList*& output) {
  if (!_factory) return;
  const double r = _factory->GetTolerance().GetResolution(QRVTolerance::Length);
  const auto* first = dynamic_cast<QRVCircle*>(c1);
  const auto* second = dynamic_cast<QRVCircle*>(c2);
  output = new QRVKBWJournalList(_configuration.Get());
  if (!operatorJournal) return;
  // The circular borders come from the profile edge whose circle they share a centre with.
  for (QRVKBWJournal* entry = operatorJournal->Next(); entry; entry = operatorJournal->Next(entry)) {
    if (entry->GetType() != QRVKBWJournal::Creation) continue;
    auto* edge = dynamic_cast<QRVEdge*>(static_cast<QRVKBWJournalItem*>(entry)->GetConstructedObject());
    if (!edge) continue;
    QRVCurve* curve = nullptr;
    GetCanonicCurve(_configuration.Get(), edge, curve);
    if (const auto* circle = dynamic_cast<QRVCircle*>(curve)) {
      QRVListPtrQRVGeometry parents;
      // For example, with profile circles centred 100 apart and a resolution of 0.001, a border
      // centred on the second circle fails the first test and gets e2. If both centres coincide
      // within the resolution, e1 wins.
      if (first && circle->GetCenter().DistanceTo(first->GetCenter()) <= r)
        parents.Append(pair.e1);
      else if (second && circle->GetCenter().DistanceTo(second->GetCenter()) <= r)
        parents.Append(pair.e2);
      output->ReportCreation(parents, edge);
    }
    // The canonic curve is temporary and is removed through its own factory. The circle pointer
    // refers to the same object, so its centre must be read before this line.
    if (curve) curve->GetFactory()->Remove(curve);
  }
  const QRVListPtrQRVGeometry edges{pair.e1, pair.e2};
  const QRVList<QRVCell*> faces = face ? face->GetAllCells(2) : QRVList<QRVCell*>();
  // Lists count from 1, so this is the first face of the body; a body without faces gets no face
  // creation, but the profile edges are still reported as deleted.
  if (!faces.IsEmpty() && dynamic_cast<QRVFace*>(faces[1])) output->ReportCreation(edges, faces[1]);
  output->ReportDeletion(edges);
  ReportFreeEndEdges(pair, face, output);
  output->Tass();
}

// The operator's journal knows only the temporary segments, so each is decoded from its body and
// used as the search key, while the reports written name the matching profile edge.
void QRVSmHopperExtFD::CreateFlatFaceJournal(QRVKBWJournalList* operatorJournal, QRVBody* s0, QRVBody* s1,
                                             const FacePair& pair, QRVBody* face, QRVKBWJournalList*& output,
                                             unsigned char split, unsigned char first) {
  output = new QRVKBWJournalList(_configuration.Get());
  QRVEdge* e0 = DecodeEdge(s0);
  QRVEdge* e1 = DecodeEdge(s1);
  ReportEdgeCreation(e0, operatorJournal, pair.e1, output);
  ReportEdgeCreation(e1, operatorJournal, pair.e2, output);
  // The face is looked up from the first segment alone; searching from the second as well could
  // report the same face twice.
  ReportFaceCreation(e0, operatorJournal, pair.e1, pair.e2, output, split, first);
  ReportFreeEndEdges(pair, face, output);
  output->ReportDeletion(QRVListPtrQRVGeometry{pair.e1, pair.e2});
  output->Tass();
}

// A null segment or operator journal yields an empty search result, and then nothing is reported.
void QRVSmHopperExtFD::ReportEdgeCreation(QRVEdge* segment, QRVKBWJournalList* operatorJournal,
                                          QRVEdge* profileEdge, QRVKBWJournalList* output) {
  if (!output) return;
  for (QRVGeometry* edge : CreatedFrom(operatorJournal, segment, 1))
    output->ReportCreation(QRVListPtrQRVGeometry{profileEdge}, edge);
}

void QRVSmHopperExtFD::ReportFaceCreation(QRVEdge* segment, QRVKBWJournalList* operatorJournal, QRVEdge* e1,
                                          QRVEdge* e2, QRVKBWJournalList* output, unsigned char split,
                                          unsigned char first) {
  if (!output) return;
  // The two parts of a split face are told apart by their number.
  const QRVKBWJournalInfo info(first ? FirstPartOfSplitFace : LastPartOfSplitFace);
  // Both profile edges are parents of the face. With split set and first zero the info carries 2;
  // with split zero the value of first has no effect, because no info is passed.
  for (QRVGeometry* face : CreatedFrom(operatorJournal, segment, 2))
    output->ReportCreation(QRVListPtrQRVGeometry{e1, e2}, face, split ? &info : nullptr);
}

// Adds one journal for the assembled skin to the builder's. Without an assembled body that journal
// is still inserted, but empty.
void QRVSmHopperExtFD::AddAssembleJournal(QRVKBWJournalList* assembleJournal,
                                          QRVKBWJournalList* builderJournal, const QRVListPtrQRVBody& faces,
                                          QRVBody* assembled) {
  auto journal = std::make_unique<QRVKBWJournalList>();
  if (assembled) {
    QRVList<QRVCell*> faceCells = assembled->GetAllCells(2);
    // Two four-sided faces sharing one seam have seven edges: the seam has two faces above it and
    // is left out, the other six are collected.
    QRVList<QRVCell*> edgeCells;
    // The seams between neighbouring faces get no report.
    for (QRVCell* edge : assembled->GetAllCells(1))
      if (edge->GetCellsAboveCount(assembled) <= 1) edgeCells.Append(edge);
    // A cell that the assembly rebuilt comes from the face body's cell it replaces.
    const auto reportRebuilt = [&](QRVList<QRVCell*>& cells, int dimension) {
      if (!assembleJournal) return;
      // Positions run from 1 and are walked backwards because cells are removed on the way: taking
      // out position 3 of 5 shifts only cells already visited.
      for (int position = cells.Size(); position >= 1; --position) {
        QRVCell* cell = cells[position];
        QRVListPtrQRVGeometry origins;
        assembleJournal->FindFirsts(cell, origins);
        auto* origin = origins.IsEmpty() ? nullptr : dynamic_cast<QRVCell*>(origins[1]);
        // A cell with no origin, with itself as origin, or with an origin of another dimension
        // stays in the list for the keeping test below.
        if (!origin || origin == cell || origin->GetDimension() != dimension) continue;
        journal->ReportCreation(QRVListPtrQRVGeometry{origin}, cell);
        journal->ReportDeletion(origin);
        // Taken out so that a cell reported as created is not also reported as kept.
        cells.RemovePosition(position);
      }
    };
    // Both calls must come before the keeping loops, which work on what is left in the lists.
    reportRebuilt(edgeCells, 1);
    reportRebuilt(faceCells, 2);
    // A cell counts as kept only if one of the face bodies holds that very cell; one that is
    // neither rebuilt nor found there gets no report.
    const auto inFaceBodies = [&faces](QRVCell* cell) {
      for (QRVBody* face : faces)
        if (face->Contains(cell)) return true;
      return false;
    };
    for (QRVCell* cell : edgeCells)
      if (inFaceBodies(cell)) journal->ReportKeeping(cell);
    for (QRVCell* cell : faceCells)
      if (inFaceBodies(cell)) journal->ReportKeeping(cell);
  }
  journal->Tass();
  // Without a builder journal the unique_ptr frees the new journal here; otherwise release() hands
  // it over to the builder's list.
  if (!builderJournal) return;
  builderJournal->InsertJournal(journal.release());
  builderJournal->Tass();
}
