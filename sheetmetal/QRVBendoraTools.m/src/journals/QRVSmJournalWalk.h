// The orders of a journal as the journal tools see them: walked at the top level, one nesting deep or at
// every depth, and read for the cells they lead to.
#pragma once

#include <vector>

#include "QRVCell.h"
#include "QRVKBWJournalList.h"

namespace QRVSmJournalWalk {

enum class Depth { TopLevel, NestedOnce, Everywhere };

// The active orders, in journal order.
inline std::vector<QRVKBWJournalItem*> Orders(const QRVKBWJournalList& journal, Depth depth) {
  std::vector<QRVKBWJournalItem*> orders;
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    if (QRVKBWJournalItem* order = entry->CastToReportItem()) {
      orders.push_back(order);
    } else if (QRVKBWJournalList* nested = entry->CastToReportList(); nested && depth != Depth::TopLevel) {
      const auto inner = Orders(*nested, depth == Depth::Everywhere ? Depth::Everywhere : Depth::TopLevel);
      orders.insert(orders.end(), inner.begin(), inner.end());
    }
  }
  return orders;
}

// The live orders that name the object on either side.
inline std::vector<QRVKBWJournalItem*> OrdersAbout(const QRVKBWJournalList& journal,
                                                   const QRVGeometry* object) {
  QRVListPtrQRVKBWJournal reports;
  journal.SearchReportsAbout(object, reports);
  std::vector<QRVKBWJournalItem*> orders;
  for (QRVKBWJournal* report : reports)
    if (QRVKBWJournalItem* order = report ? report->CastToReportItem() : nullptr) orders.push_back(order);
  return orders;
}

inline QRVCell* AsCell(QRVGeometry* object) { return dynamic_cast<QRVCell*>(object); }

inline bool IsCellOfDimension(QRVGeometry* object, int dimension) {
  const QRVCell* cell = AsCell(object);
  return cell && cell->GetDimension() == dimension;
}

// The first of the objects, null for none.
inline QRVGeometry* FirstOf(const QRVListPtrQRVGeometry& objects) {
  return objects.IsEmpty() ? nullptr : objects[1];
}

// What an order leads to: the created cell, the kept cell or the new cells; nothing for other kinds.
inline QRVListPtrQRVGeometry Results(const QRVKBWJournalItem& order) {
  switch (order.GetType()) {
    case QRVKBWJournal::Creation:
      return order.GetConstructedObject() ? QRVListPtrQRVGeometry{order.GetConstructedObject()}
                                          : QRVListPtrQRVGeometry{};
    case QRVKBWJournal::Keep:
      return order.GetKeptObject() ? QRVListPtrQRVGeometry{order.GetKeptObject()} : QRVListPtrQRVGeometry{};
    case QRVKBWJournal::Modification:
    case QRVKBWJournal::Subdivision:
    case QRVKBWJournal::Merge:
      return order.GetNewObjects();
    default:
      return {};
  }
}

// The results that are cells outside the body.
inline QRVListPtrQRVGeometry ResultsOutside(const QRVKBWJournalItem& order, const QRVBody& body) {
  QRVListPtrQRVGeometry outside;
  for (QRVGeometry* result : Results(order))
    if (const QRVCell* cell = AsCell(result); cell && !cell->BelongsTo(&body)) outside.Append(result);
  return outside;
}

}  // namespace QRVSmJournalWalk
