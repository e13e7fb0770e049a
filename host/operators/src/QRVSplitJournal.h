// The journal of a split or a disconnection of shells, after rule 13: an input face or edge that the
// result shares gets no order, one that has pieces in the result gets a modification (a subdivision for
// several), and one with nothing in the result a deletion. Every edge along a cut is created from the
// cutter's face or edge and from the face that it crosses or the existing edge that it runs along, so a
// shortened edge never has a face among its parents.
#pragma once

#include <unordered_set>

#include "QRVImprint.h"

class QRVJournalWriter;

struct QRVSplitJournal {
  const QRVImprint& imprint;
  // The faces and edges of the result.
  const std::unordered_set<const QRVCell*>& kept;
  // A disconnection also reports its new vertices, created from the cutter's cell and the cell that they
  // split.
  bool reportVertices = false;

  // Reports the faces and edges of the shells that the imprint touched or that the result dropped.
  void Write(const QRVJournalWriter& journal, const std::vector<const QRVShell*>& shells) const;
};
