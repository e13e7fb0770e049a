// Edits and queries of the journals that operators write: the kinds of orders, orders switched off
// before they reach a report, orders written for whole bodies and wires, cells followed forward and
// backward, and dumps. No order is ever deleted: one that must go is switched off.
//
// Every operation fails at once for a null journal, body or cell, touching nothing; one that stops on a
// failure keeps the changes it made before.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVString.h"

class QRV_EXPORT QRVBendoraJournalTools {
 public:
  // Kinds of orders, at the top level and in the lists nested directly in it.
  static HRESULT ChangeItemCreation(QRVKBWJournalList* journal);
  static HRESULT ChangeItemModification(QRVKBWJournalList* journal);
  // A face that is both kept and modified is reported created instead.
  static HRESULT ChangeKeepWithModificationIntoCreation(QRVKBWJournalList* journal);

  // Switching orders off.
  static HRESULT DeleteCreationFromJournal(QRVKBWJournalList* journal);
  // Of the type, or every order for -1, at any depth.
  static HRESULT RemoveAllItemFromType(QRVKBWJournalList* journal, const int& type);
  // The orders about objects of the geometric type.
  static HRESULT RemoveAllItemsOfType(QRVKBWJournalList* journal, const unsigned int& typeCode);
  static HRESULT RemoveAllItemsFromCells(QRVKBWJournalList* journal, const QRVListPtrQRVCell& cells);
  static HRESULT RemoveAllItemFromDimention(QRVKBWJournalList* journal, const int& dimension);
  // Orders that lead from a cell of one dimension to a cell of another.
  static HRESULT RemoveHybridItem(QRVKBWJournalList* journal);
  // Orders whose results are not all cells of the body.
  static HRESULT RemoveNonPertinentItems(QRVBody* body, QRVKBWJournalList* journal,
                                         unsigned char compactFirst);
  // The same, order by order: an order forgets the results outside the body, and goes when none is left.
  static HRESULT ForgetNonPertinentGeometry(QRVBody* body, QRVKBWJournalList* journal);

  // Forgetting objects.
  static HRESULT ForgetAncestorFaces(QRVKBWJournalList* journal);
  static HRESULT ForgetAncestorVertex(QRVKBWJournalList* journal);
  // A created edge forgets the faces it came from, and becomes a modification.
  static HRESULT ForgetEdgeAncestorFaces(QRVKBWJournalList* journal);
  static HRESULT DeleteBodyFromJournal(QRVBody* body, QRVKBWJournalList* journal);

  // Writing orders.
  // Two bodies of one wire each, edges to edges and extremities to extremities.
  static HRESULT CreateJournalBetween(QRVBody* first, QRVBody* second, QRVKBWJournalList* journal,
                                      QRVKBWJournal::Type type);
  // Every edge of a wire body or face of a skin created, with its extremities or border.
  static HRESULT CreateJournalForBodyInCreationMode(QRVBody* body, QRVKBWJournalList* journal);
  // The orders about the two vertices of a wire body are numbered 1 and 2.
  static HRESULT CreateInfoForVertexLimitOfWire(QRVBody* wire, QRVKBWJournalList* journal);
  // The extremities of the first wire became those of the second, in the top data's journal.
  static HRESULT FollowWireExtremities(QRVBody* first, QRVBody* second, QRVTopData*& topData);
  // Rewrites the journal of a projection to relate the initial body to the result.
  static HRESULT FormatProjectJournal(QRVBody* initial, QRVBody* result, QRVBody* projected,
                                      QRVKBWJournalList* journal);
  static HRESULT FormatJournal(QRVBody* result, QRVBody* input, QRVKBWJournalList* journal,
                               QRVSoftwareConfiguration* configuration, int type);
  static HRESULT FormatJournal(QRVBody* result, const QRVListPtrQRVBody& inputs, QRVKBWJournalList* journal,
                               QRVSoftwareConfiguration* configuration);
  static HRESULT FormatJournalByHomogenization(QRVBody* result, QRVBody* input, QRVKBWJournalList* journal,
                                               QRVSoftwareConfiguration* configuration, int type);

  // Queries.
  static HRESULT IsACreatedCell(QRVCell* cell, QRVKBWJournalList* journal, unsigned char& created);
  static HRESULT FindCreatedCellsInBody(QRVBody* body, const int& dimension, QRVKBWJournalList* journal,
                                        QRVListPtrQRVCell& cells);
  // Copies of the orders about the cells.
  static HRESULT GetAllItemsForCells(QRVKBWJournalList* journal, const QRVListPtrQRVCell& cells,
                                     QRVKBWJournalList* orders);
  // The last images of the cell that are cells of its dimension in the body.
  static HRESULT FindLastCells(QRVCell* cell, QRVKBWJournalList* journal, QRVListPtrQRVCell& cells,
                               QRVBody* body);
  // The first ancestor of the cell that is a cell of its dimension in the body.
  static HRESULT FindInitCell(QRVCell* cell, QRVKBWJournalList* journal, QRVCell*& initial, QRVBody* body);
  static HRESULT FindLastCellsFromCell(QRVCell* cell, QRVKBWJournalList* journal,
                                       const QRVKBWJournalRequest& request, const unsigned int& typeCode,
                                       QRVListPtrQRVCell& cells);
  static HRESULT FindLastCellsFromBody(QRVBody* body, const int& dimension, QRVKBWJournalList* journal,
                                       const QRVKBWJournalRequest& request, const unsigned int& typeCode,
                                       QRVListPtrQRVCell& cells);
  static HRESULT GetLastCellsFromBody(QRVBody* body, QRVKBWJournalList* journal, QRVListPtrQRVCell& cells);
  // Replaces each cell by its images, or by those of its dimension with the flag.
  static HRESULT UpdateObjectsFromJournal(QRVKBWJournalList* journal, QRVListPtrQRVCell& cells,
                                          unsigned char sameDimension);
  // The cells that a journal follows for the body: those of its domains with their free boundary.
  static HRESULT GetFollowedCells(QRVBody* body, QRVListPtrQRVGeometry& cells);

  // Writes the journal to the debug output while the sheet-metal journal trace is on.
  static void DumpKBWJournal(const QRVUnicodeString& label, QRVKBWJournalList* journal);
};
