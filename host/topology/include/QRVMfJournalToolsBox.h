// Services over journals that builds share. All of them reach nested lists, and each answers E_FAIL for
// a null journal or order.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVKBWJournalList.h"

class QRV_EXPORT QRVMfJournalToolsBox {
 public:
  // An order as its first cells, its last cells, its type, whether it has an info and the info's
  // number (0 without one). The lists are appended to.
  static HRESULT ReadOrder(const QRVKBWJournalItem* item, QRVListPtrQRVCell& first, QRVListPtrQRVCell& last,
                           QRVKBWJournal::Type& type, int& hasInfo, int& number);
  static HRESULT CreateOrder(QRVKBWJournalList* journal, const QRVListPtrQRVCell& first,
                             const QRVListPtrQRVCell& last, QRVKBWJournal::Type type, int hasInfo = 0,
                             int number = 0);

  // The images and the origins of a cell, cells only.
  static HRESULT FindChildren(const QRVKBWJournalList* journal, QRVCell* cell, QRVListPtrQRVCell& children,
                              QRVKBWJournalRequest request = QRVKBWAllOrders);
  static HRESULT FindParents(const QRVKBWJournalList* journal, QRVCell* cell, QRVListPtrQRVCell& parents,
                             QRVKBWJournalRequest request = QRVKBWAllOrders);
  // The images of the objects, cells only and each once: those of the first object in the order its
  // search gives them, then those of the next. The list is appended to, and a cell it holds already is not
  // added again.
  static HRESULT FindLastCells(const QRVKBWJournalList* journal, const QRVListPtrQRVGeometry& objects,
                               QRVListPtrQRVCell& images, QRVKBWJournalRequest request = QRVKBWAllOrders);
  static HRESULT FindLastCells(const QRVKBWJournalList* journal, const QRVListPtrQRVCell& cells,
                               QRVListPtrQRVCell& images, QRVKBWJournalRequest request = QRVKBWAllOrders);

  // A compacted deep copy, which the caller owns; null for a null journal.
  static std::unique_ptr<QRVKBWJournalList> DuplicateJournal(const QRVKBWJournalList* journal);

  // Every creation becomes a modification.
  static HRESULT ChangeCreationIntoModification(QRVKBWJournalList* journal);
  // Every modification becomes one creation per new cell, with the same info, and a deletion of the
  // old cells, in its place.
  static HRESULT ChangeModificationIntoCreationAndDeletion(QRVKBWJournalList* journal);

  // Clear the infos of all orders, or of those that produce one of the cells; or give those orders an
  // info of that number.
  static HRESULT RemoveInfos(QRVKBWJournalList* journal);
  static HRESULT RemoveInfosForSpecifiedCells(QRVKBWJournalList* journal, const QRVListPtrQRVCell& cells);
  static HRESULT ChangeInfoValuesOnSpecificCells(QRVKBWJournalList* journal, const QRVListPtrQRVCell& cells,
                                                 int number);

  // Strikes the cells from that order alone.
  static HRESULT ForgetObjects(QRVKBWJournalItem* item, const QRVListPtrQRVCell& cells);

  // The cells of a body that journals follow: the faces of its shells and solids with their free edges,
  // the edges of its wires with their end vertices, and its lone vertices; each once, domain by domain.
  static HRESULT GetFollowedCells(const QRVBody* body, QRVListPtrQRVCell& cells);
  // Compacts the journal, then drops the orders that make nothing in the body. Deletions stay.
  static HRESULT CleanUselessOrders(QRVKBWJournalList* journal, const QRVBody* body);

  // The track of a face: the info number of the order that makes it once the journal is compacted. The
  // journal itself is left as it is. E_FAIL when no such order has an info.
  static HRESULT GetTrack(const QRVKBWJournalList* journal, const QRVFace* face, int& number);
};
