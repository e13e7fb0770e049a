// The journal of the shape relates each edge and each end of its wires to the profile cells it comes
// from and to the one skin cell it lies on. The checks tell whether the shape lies in a confusion of the
// skin and whether an open shape ends on the sheet's border.
#include <algorithm>
#include <unordered_set>

#include "QRVKBWOutput.h"
#include "QRVMapTopTools.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmCutOutGeometry.h"
#include "QRVSmCutOutNewOperator.h"
#include "QRVVertex.h"

using namespace QRVSmCutOut;

namespace {

// The vertex step of the closed sketch road comes with these levels.
constexpr short VertexJournalLevel = 331;
constexpr short VertexJournalModification = 1;

// Without a kept body, every cell found is listed.
QRVListPtrQRVGeometry CellsNotIn(const QRVBody* body, const QRVBody* kept) {
  QRVListPtrQRVGeometry cells;
  for (QRVCell* cell : body->GetAllCells(-1))
    if (!kept || !cell->BelongsTo(kept)) cells.Append(cell);
  return cells;
}

// Copied into a set because the vertex check looks up carriers in it for each wire end.
std::unordered_set<const QRVCell*> FollowedCells(const QRVBody* body) {
  QRVList<QRVCell*> followed;
  QRVMapTopTools::GetFollowedCells(body, followed);
  return {followed.begin(), followed.end()};
}

}  // namespace

// The working journal is handed over by its raw pointer, as the other methods here do with a
// released one, so the caller should not go on using it.
void QRVSmCutOutNewOperator::SetJournal(QRVKBWJournalList* working) {
  QRVKBWJournalList* journal = GetJournal();
  if (!journal || !working) return;
  journal->InsertJournal(working);
  journal->Tass();
  // Skin cells are forgotten only after the merge, so that orders passing through them can be
  // compacted first. Cells shared with the profile stay, since they are origins of the shape.
  if (_SkinBody) journal->ForgetObjects(CellsNotIn(_SkinBody, _ProfileBody));
  journal->Tass();
}

// Each edge of the shape is made from its origins and the one skin cell it lies on; the ends of its
// wires keep the orders that name them.
std::unique_ptr<QRVKBWJournalList> QRVSmCutOutNewOperator::RebuildJournal(const QRVKBWJournalList& read,
                                                                          bool withVertices) const {
  // Callers make sure that a result and a configuration exist before they call; the result is used
  // here without a test.
  auto rebuilt = NewJournal(_Config);
  QRVBody* result = const_cast<QRVSmCutOutNewOperator*>(this)->GetResult();
  const QRVList<QRVCell*> edges = result->GetAllCells(1);
  // Cell lists count from 1, and both walks go from the last cell to the first, which fixes the
  // sequence of the orders in the new journal.
  for (int position = edges.Size(); position >= 1; --position) {
    QRVCell* edge = edges[position];
    QRVListPtrQRVGeometry parents;
    // An edge that comes from profile edge P and lies on face F gets one creation order from P and
    // F. With no carrier or with two, the edge gets no order at all.
    read.FindFirsts(edge, parents, QRVKBWAllOrders);
    const QRVList<QRVCell*> carriers = edge->GetCarriers(_SkinBody);
    if (carriers.Size() != 1) continue;
    parents.Append(carriers[1]);
    rebuilt->ReportCreation(parents, edge);
  }
  if (!withVertices) return rebuilt;
  const QRVList<QRVCell*> vertices = result->GetAllCells(0);
  for (int position = vertices.Size(); position >= 1; --position) {
    QRVCell* vertex = vertices[position];
    // Only vertices on the border of the result, the ends of open wires, keep orders.
    if (!vertex->IsBorder(result)) continue;
    QRVListPtrQRVKBWJournal reports;
    read.SearchReportsAbout(vertex, reports);
    // These orders are copied with their type, info and number instead of being made anew. One
    // that cannot be read is skipped and the others still go in.
    for (QRVKBWJournal* report : reports) {
      QRVListPtrQRVCell first, last;
      QRVKBWJournal::Type type = QRVKBWJournal::Creation;
      int hasInfo = 0, number = 0;
      if (FAILED(QRVMfJournalToolsBox::ReadOrder(report->CastToReportItem(), first, last, type, hasInfo,
                                                 number)))
        continue;
      QRVMfJournalToolsBox::CreateOrder(rebuilt.get(), first, last, type, hasInfo, number);
    }
  }
  return rebuilt;
}

// The new journal must be complete before _Journal is replaced, because RebuildJournal reads the
// old one.
void QRVSmCutOutNewOperator::BuildJournal() {
  if (!_Journal || !GetResult() || !_Config) return;
  // Either condition is enough: level 331 brings the vertex orders whatever the modification
  // level, and a lower level needs modification 1 or more.
  const bool withVertices =
      _Level >= VertexJournalLevel || CutOutModificationLevel(2) >= VertexJournalModification;
  auto rebuilt = RebuildJournal(*_Journal, withVertices);
  _Journal = NewJournal(_Config);
  _Journal->InsertJournal(rebuilt.release());
}

// Unlike SetJournal, this only reads the working journal and inserts a rebuilt one, always with
// vertex orders. It then forgets the profile's cells, where SetJournal forgets those of the skin.
void QRVSmCutOutNewOperator::SetThickProfileJournal(QRVKBWJournalList* working) {
  QRVKBWJournalList* journal = GetJournal();
  if (!working || !GetResult() || !_Config) return;
  auto rebuilt = RebuildJournal(*working, true);
  if (!journal) return;
  journal->InsertJournal(rebuilt.release());
  journal->Tass();
  if (_ProfileBody) journal->ForgetObjects(AsGeometries(_ProfileBody->GetAllCells(-1)));
  journal->Tass();
}

// A laid edge along a border of the support is made from more support cells than it lies on; its order
// is rewritten from its profile cells and the cells that carry it.
void QRVSmCutOutNewOperator::FormatPosageJournalForBorderEdges(QRVTopData& topData, QRVBody* profile,
                                                               QRVBody* posed, QRVBody* support) {
  // The journal is corrected in place; edges that no support cell carries are left as they are.
  QRVKBWJournalList* journal = topData.GetJournal();
  if (!journal || !profile || !posed || !support) return;
  const QRVList<QRVCell*> profileCells = profile->GetAllCells(-1);
  for (QRVCell* edge : posed->GetAllCells(1)) {
    const QRVList<QRVCell*> carriers = edge->GetCarriers(support);
    if (carriers.IsEmpty()) continue;
    QRVListPtrQRVKBWJournal reports;
    journal->SearchReportsAbout(edge, reports);
    // Only the first report about the edge is examined and, if needed, replaced.
    QRVKBWJournalItem* item = reports.IsEmpty() ? nullptr : reports[1]->CastToReportItem();
    if (!item) continue;
    // Parents that are not cells count among the others, and since they can carry nothing they
    // force a rewrite when there are two or more others.
    QRVListPtrQRVGeometry fromProfile, others;
    for (QRVGeometry* parent : item->GetFirstObjs()) {
      auto* cell = dynamic_cast<QRVCell*>(parent);
      (cell && profileCells.Contains(cell) ? fromProfile : others).Append(parent);
    }
    if (others.Size() <= 1) continue;
    // Take an edge made from profile edge P and support cells F and B, but carried by B alone. F
    // fails the test, so the order is replaced by one from P and B. Had both carried the edge, the
    // order would stay.
    const bool allCarry = std::all_of(others.begin(), others.end(), [&](QRVGeometry* other) {
      auto* cell = dynamic_cast<QRVCell*>(other);
      return cell && carriers.Contains(cell);
    });
    if (allCarry) continue;
    // The old order is switched off before the new one is reported, otherwise two active orders
    // would describe the same edge.
    item->SetActiveMode(0);
    QRVListPtrQRVGeometry parents = fromProfile;
    for (QRVCell* carrier : carriers) parents.Append(carrier);
    journal->ReportCreation(parents, edge);
  }
}

// One edge carried by two or more skin cells is enough. RebuildJournal gives such an edge no
// order, as it has no single carrier to name. A null shape counts as free of confusion.
void QRVSmCutOutNewOperator::CheckShapeForConfusion(QRVBody_var shape) {
  _ConfusionArea = false;
  if (!shape) return;
  for (QRVCell* edge : shape->GetAllCells(1))
    if (edge->GetCarriers(_SkinBody).Size() > 1) {
      _ConfusionArea = true;
      return;
    }
}

// Closed wires have no ends and are passed over, and without a result there is nothing to check. A
// null support means the skin. The first end that fails decides the error returned.
HRESULT QRVSmCutOutNewOperator::IsValidCuttingVertices(QRVBody* support) const {
  QRVBody* result = const_cast<QRVSmCutOutNewOperator*>(this)->GetResult();
  if (!result) return S_OK;
  if (!support) support = _SkinBody;
  const std::unordered_set<const QRVCell*> followed = FollowedCells(support);
  // Bad ends are reported through the return code, whereas an open wire that lacks an extremity
  // throws a mapping error.
  const auto failure = [&](const char* key, int line) {
    QRVError_var error;
    error.Adopt(QRVZLPCreateError("QRVSmCutOutError", key, __FILE__, line));
    return QRVError::GetReturn(2, error.Get(), nullptr, __FILE__, line);
  };
  for (int position = result->GetDomainCount(); position >= 1; --position) {
    auto* wire = dynamic_cast<QRVWire*>(result->GetDomain(position));
    if (!wire || wire->IsClosed()) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    wire->GetExtremities(start, end);
    if (!start || !end) ThrowMappingError(__FILE__, __LINE__);
    for (QRVVertex* vertex : {start, end}) {
      const QRVList<QRVCell*> carriers = vertex->GetCarriers(support);
      // The end lies on no cell of the support, so it is off the sheet.
      if (carriers.IsEmpty()) return failure("QRVSmCutOutError_ERR_0200", __LINE__);
      for (int c = carriers.Size(); c >= 1; --c) {
        const QRVCell* carrier = carriers[c];
        // An end carried by a face, or by an edge outside the followed set, stops within the
        // sheet. An end on a followed edge or on a vertex passes.
        const bool inside =
            carrier->GetDimension() == 2 || (carrier->GetDimension() == 1 && !followed.count(carrier));
        if (inside) return failure("QRVSmCutOutError_ERR_0310", __LINE__);
      }
    }
  }
  return S_OK;
}

void QRVSmCutOutNewOperator::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  const char* dashes = "-------------------------------------------------------------------- ";
  const auto yesNo = [](bool yes) { return yes ? "OUI " : "NON "; };
  output << "\n\n" << "Donnees relatives au contexte de travail : " << "\n" << dashes << "\n";
  // The literal is split after \xe9 because a hex escape takes in all hex digits that follow, and
  // the next letter, c, is one.
  if (_ProfileBody)
    output << "\t\t"
           << "- Le profil de d\xe9"
              "coupe est le body : "
           << _ProfileBody->GetPersistentTag() << "\n";
  output << "\t\t" << (_ProfileIsSketch ? "- Le profil est un sketch" : "- Le profil n'est pas un sketch")
         << "\n";
  if (_SkinBody)
    output << "\t\t" << "- La peau d'impact est le body     : " << _SkinBody->GetPersistentTag() << "\n";
  output << dashes << "\n";
  // Only 1 is shown as in context, while the extrusion data below needs 0; with another value the
  // dump says NON and leaves the extrusion out.
  output << "\t\t\t" << "- Est-ce-que le profile est en contexte : -> La reponse est "
         << yesNo(_InContextType == 1) << "\n";
  output << "\t\t\t" << "- Est-ce-que c est un split : -> La reponse est " << yesNo(_SplitContext) << "\n";
  output << "\t\t\t" << "- Split tolerance is : " << _SplitTolerance << "\n";
  if (_InContextType == 0) {
    // Indexed directly by the limit type, so the names must stay in the order of the enumeration.
    // A type outside the range prints nothing, not even the line's end.
    static const char* const limitNames[] = {"QrvLimOffsetFromProfile \n", "QrvLimUntil \n",
                                             "QrvLimNextAlongAxis \n", "QrvLimLastAlongAxis\n",
                                             "QrvLimThruNextAlongAxis\n"};
    static const char* const propagationNames[] = {"QrvPropagSingle\n", "QrvPropagExtrapolated\n",
                                                   "QrvPropagClosing\n"};
    const auto limit = [&](int type) {
      if (type >= QrvLimOffsetFromProfile && type <= QrvLimThruNextAlongAxis) output << limitNames[type];
    };
    const auto propagation = [&](const char* label, int type) {
      if (type < QrvPropagSingle || type > QrvPropagClosing) return;
      output << "\t\t\t" << label << propagationNames[type];
    };
    output << "Donnees relatives a  l extrusion du profil : " << "\n" << dashes << "\n";
    output << "\t\t\t" << "- La direction d'extrusion est  = (" << _Direction.GetX() << ", "
           << _Direction.GetY() << ", " << _Direction.GetZ() << ")" << "\n\n";
    output << "\t\t\t" << "- Type de limite Start : ";
    limit(_StartLimitType);
    output << "\t\t\t\t" << "-> Valeurs de l'offset Start " << _StartOffset << "\n\n";
    output << "\t\t\t" << "- Type de limite End : ";
    limit(_EndLimitType);
    output << "\t\t\t\t" << "->Valeurs de l'offset End " << _EndOffset << "\n\n";
    propagation("- Type de propagation de _StartPropagationType : ", _StartPropagationType);
    if (_EndPropagationType == QrvPropagExtrapolated)
      output << "\t\t\t" << "- Type de propagation de __EndPropagationType : QrvPropagExtrapolated\n";
    else
      propagation("- Type de propagation de _EndPropagationType : ", _EndPropagationType);
  }
  // The middle flag and both thicknesses are written only for a thick profile.
  if (_ThickProfile) {
    output << "\t\t\t" << "- Type of CutOut is ThickProfileType : 1\n";
    output << "\t\t\t"
           << (_MiddleProfile ? "- Type of Profile is MiddleProfileType : 1\n"
                              : "- Type of Profile is MiddleProfileType : 0\n");
    output << "\t\t\t" << "- Thickness1 :" << _Thickness1 << "\n";
    output << "\t\t\t" << "- Thickness2 :" << _Thickness2 << "\n";
  } else {
    output << "\t\t\t" << "- Type of CutOut is ThickProfileType : 0\n";
  }
}
