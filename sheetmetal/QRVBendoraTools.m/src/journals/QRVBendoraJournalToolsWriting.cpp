// Journal tools that write orders: between two wires, for a body made from nothing, for the ends of wires
// and for projections.
#include "QRVBendoraJournalTools.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVSmJournalWalk.h"
#include "QRVUnFoldedAeroJournalTools.h"
#include "QRVVertex.h"

using namespace QRVSmJournalWalk;

namespace {
// The position of the start and of the end of a wire, as infos number them.
constexpr int kStartInfo = 1;
constexpr int kEndInfo = 2;

// Null for a body of several domains, and for one whose single domain isn't a wire;
// CreateJournalBetween turns both into E_FAIL.
QRVWire* OnlyWire(const QRVBody& body) {
  return body.GetDomainCount() == 1 ? dynamic_cast<QRVWire*>(body.GetDomain(1)) : nullptr;
}

// Skips null entries and turns the cells into the geometry list that Report takes.
QRVListPtrQRVGeometry EdgesOf(const QRVWire& wire) {
  QRVListPtrQRVGeometry edges;
  for (QRVCell* edge : wire.GetCells())
    if (edge) edges.Append(edge);
  return edges;
}

// The start and the end of each wire are reported alike, from one wire's ends to the other's.
void ReportExtremities(QRVKBWJournalList& journal, QRVKBWJournal::Type type, const QRVWire& from,
                       const QRVWire& to) {
  QRVVertex *fromStart = nullptr, *fromEnd = nullptr, *toStart = nullptr, *toEnd = nullptr;
  from.GetExtremities(fromStart, fromEnd);
  to.GetExtremities(toStart, toEnd);
  // Start goes with start and end with end, without a look at where the vertices lie. A missing
  // vertex on either wire drops just that pair.
  if (fromStart && toStart) journal.Report(type, fromStart, toStart);
  if (fromEnd && toEnd) journal.Report(type, fromEnd, toEnd);
}

// The edges that bound only one of the faces: the border that the faces leave.
QRVListPtrQRVCell BorderOf(const QRVBody& body) {
  QRVListPtrQRVCell border;
  for (QRVCell* edge : body.GetAllCells(1))
    if (edge->GetCellsAboveCount(&body) < 2) border.Append(edge);
  return border;
}
}  // namespace

HRESULT QRVBendoraJournalTools::CreateJournalBetween(QRVBody* first, QRVBody* second,
                                                     QRVKBWJournalList* journal, QRVKBWJournal::Type type) {
  if (!first || !second || !journal) return E_FAIL;
  QRVWire *from = OnlyWire(*first), *to = OnlyWire(*second);
  if (!from || !to) return E_FAIL;
  // One report carries the edges of both wires as a whole, so no edge is matched with a particular
  // edge; the ends are then matched one to one.
  journal->Report(type, EdgesOf(*from), EdgesOf(*to));
  ReportExtremities(*journal, type, *from, *to);
  return S_OK;
}

// The cells are numbered by their position when there are several, and the ends of a single edge by
// their side.
HRESULT QRVBendoraJournalTools::CreateJournalForBodyInCreationMode(QRVBody* body,
                                                                   QRVKBWJournalList* journal) {
  if (!body || !journal) return E_FAIL;
  const int dimension = body->GetHighestDimension();
  // A body whose highest dimension is neither 1 nor 2 gets an empty list here, writes no order and
  // ends in E_FAIL.
  const QRVListPtrQRVCell cells =
      dimension == 1 || dimension == 2 ? body->GetAllCells(dimension) : QRVListPtrQRVCell{};
  const bool single = cells.Size() == 1;
  // Three faces get the infos 1, 2 and 3, while a lone face is reported without info.
  for (int position = 1; position <= cells.Size(); ++position) {
    const QRVKBWJournalInfo info(position);
    journal->ReportCreation({}, cells[position], single ? nullptr : &info);
  }
  if (dimension == 1)
    for (QRVDomain* domain : body->GetDomains())
      if (auto* wire = dynamic_cast<QRVWire*>(domain)) {
        QRVVertex *start = nullptr, *end = nullptr;
        wire->GetExtremities(start, end);
        // The rule is turned round here: the ends get 1 and 2 for a single edge, and no info when
        // there are several edges.
        for (const auto& [vertex, number] : {std::pair{start, kStartInfo}, {end, kEndInfo}}) {
          const QRVKBWJournalInfo info(number);
          if (vertex) journal->ReportCreation({}, vertex, single ? &info : nullptr);
        }
      }
  if (dimension == 2) {
    // Border edges are numbered from 1 again, in the order of GetAllCells, and carry an info even
    // for a single face.
    const QRVListPtrQRVCell border = BorderOf(*body);
    for (int position = 1; position <= border.Size(); ++position) {
      const QRVKBWJournalInfo info(position);
      journal->ReportCreation({}, border[position], &info);
    }
  }
  return cells.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVBendoraJournalTools::CreateInfoForVertexLimitOfWire(QRVBody* wire, QRVKBWJournalList* journal) {
  if (!wire || !journal) return E_FAIL;
  const QRVListPtrQRVCell vertices = wire->GetAllCells(0);
  // An open wire of three edges has four vertices and is left untouched, which counts as success.
  if (vertices.Size() != 2) return S_OK;
  // The vertex listed first counts as the start. An order that names both vertices is met twice
  // and is given the end's info last.
  for (const auto& [position, number] : {std::pair{1, kStartInfo}, {2, kEndInfo}}) {
    const QRVKBWJournalInfo info(number);
    for (QRVKBWJournalItem* order : OrdersAbout(*journal, vertices[position]))
      order->SetAssociatedInfo(&info);
  }
  return S_OK;
}

HRESULT QRVBendoraJournalTools::FollowWireExtremities(QRVBody* first, QRVBody* second, QRVTopData*& topData) {
  // GetDomain(1) below needs at least one domain on each side. Only the first domains are
  // followed.
  if (!first || !second || !topData || !topData->GetJournal() || !first->GetDomainCount() ||
      !second->GetDomainCount())
    return E_FAIL;
  auto *from = dynamic_cast<QRVWire*>(first->GetDomain(1)),
       *to = dynamic_cast<QRVWire*>(second->GetDomain(1));
  if (!from || !to) return E_NOTIMPL;
  QRVVertex *fromStart = nullptr, *fromEnd = nullptr, *toStart = nullptr, *toEnd = nullptr;
  from->GetExtremities(fromStart, fromEnd);
  to->GetExtremities(toStart, toEnd);
  // ReportExtremities would skip a missing end in silence; here it must be a failure, so the ends
  // are read once beforehand.
  if (!fromStart || !fromEnd || !toStart || !toEnd) return E_FAIL;
  ReportExtremities(*topData->GetJournal(), QRVKBWJournal::Modification, *from, *to);
  return S_OK;
}

// What the projection created is a modification of what it projected; the cells of the projected body
// and what was deleted drop out, and the open wires' ends follow domain by domain.
HRESULT QRVBendoraJournalTools::FormatProjectJournal(QRVBody* initial, QRVBody* result, QRVBody* projected,
                                                     QRVKBWJournalList* journal) {
  if (!initial || !result || !projected || !journal) return QRVError::GetReturn(0, nullptr);
  journal->Tass();
  const int dimension = initial->GetHighestDimension();
  // Gathered during the walk and forgotten after it, so no object is forgotten while orders are
  // still to be read.
  QRVListPtrQRVGeometry deleted;
  for (QRVKBWJournalItem* order : Orders(*journal, Depth::TopLevel)) {
    if (order->GetType() == QRVKBWJournal::Creation && order->GetConstructedObject())
      order->ChangeType(QRVKBWJournal::Modification);
    deleted.Append(order->GetDeletedObjects());
  }
  if (!deleted.IsEmpty()) journal->ForgetObjects(deleted);
  const QRVListPtrQRVCell projectedCells = projected->GetAllCells(-1);
  // A list of cells isn't a list of geometry, so the pointers are copied through a vector.
  journal->ForgetObjects(
      QRVListPtrQRVGeometry(std::vector<QRVGeometry*>(projectedCells.begin(), projectedCells.end())));
  journal->Tass();
  // Domains are paired by position up to the smaller count: three against two gives two pairs. The
  // ends are reported after the forgetting and the last Tass, so neither touches these reports. A
  // body of points has no wires to follow.
  if (dimension != 0)
    for (int position = 1; position <= initial->GetDomainCount() && position <= result->GetDomainCount();
         ++position) {
      auto *from = dynamic_cast<QRVWire*>(initial->GetDomain(position)),
           *to = dynamic_cast<QRVWire*>(result->GetDomain(position));
      if (from && to && !from->IsClosed())
        ReportExtremities(*journal, QRVKBWJournal::Modification, *from, *to);
    }
  return QRVError::GetReturn(1, nullptr);
}

// Hands the call on with its arguments and answers with the callee's code.
HRESULT QRVBendoraJournalTools::FormatJournal(QRVBody* result, QRVBody* input, QRVKBWJournalList* journal,
                                              QRVSoftwareConfiguration* configuration, int type) {
  return QRVUnFoldedAeroJournalTools::FormatJournal(result, input, journal, configuration, type);
}

HRESULT QRVBendoraJournalTools::FormatJournal(QRVBody* result, const QRVListPtrQRVBody& inputs,
                                              QRVKBWJournalList* journal,
                                              QRVSoftwareConfiguration* configuration) {
  return QRVUnFoldedAeroJournalTools::FormatJournal(result, inputs, journal, configuration);
}

HRESULT QRVBendoraJournalTools::FormatJournalByHomogenization(QRVBody* result, QRVBody* input,
                                                              QRVKBWJournalList* journal,
                                                              QRVSoftwareConfiguration* configuration,
                                                              int type) {
  return QRVUnFoldedAeroJournalTools::FormatJournalByHomogenization(result, input, journal, configuration,
                                                                    type);
}
