// The offset shell: each shell of the skin moved along its faces' N, cell by cell, with one 23 for each
// image and a 26 for a cell that shrank away.
#include "QRVGeoFactory.h"
#include "QRVThickShell.h"
#include "sheet/QRVThickenOp.h"

// A null skin gives a null factory, on which RunOperator stops early. The last argument is
// ignored.
QRVThick::QRVThick(const QRVTopData* topData, QRVBody* skin, int)
    : QRVTopOperator(skin ? skin->GetFactory() : nullptr, topData), _skin(skin) {
  AddInputObject(skin, Referred);
}

void QRVThick::Append(const QRVListPtrQRVFace& faces, double offset) {
  for (QRVFace* face : faces) Append(face, offset);
}

void QRVThick::Append(QRVFace* face, double offset) {
  if (!face) return;
  _faces.Append(face);
  _offset = offset;
}

int QRVThick::RunOperator() {
  // Cleared first, so that an early return leaves no result from a previous run.
  SetResult(nullptr);
  if (!_skin || !GetFactory()) return 0;
  QRVBody* result = GetFactory()->CreateBody();
  QRVKBWJournalList* journal = GetJournal();
  for (QRVDomain* domain : _skin->GetDomains()) {
    auto* shell = dynamic_cast<QRVShell*>(domain);
    if (!shell) continue;
    // Both offsets are equal because only side 0 is built, and ImageOf is asked for that side
    // alone below.
    QRVThickShell thick(*result, *shell, 1, _offset, _offset);
    thick.BuildOffsetShell(0);
    QRVShell* image = result->CreateShell();
    for (int position = 1; position <= shell->GetCellCount(); ++position) {
      short sign;
      auto* face = static_cast<QRVFace*>(shell->GetCell(position, &sign));
      // A face that shrank away leaves no cell in the new shell; the others keep the sign they had
      // in the source shell.
      if (QRVFace* moved = thick.ImageOf(*face, 0)) image->AddCell(*moved, sign);
    }
    if (journal) {
      // A null image means the cell collapsed, so it is reported as deleted instead of modified.
      const auto report = [journal](QRVCell* cell, QRVCell* moved) {
        if (moved)
          journal->Report(QRVKBWJournal::Modification, cell, moved);
        else
          journal->ReportDeletion(cell);
      };
      for (QRVFace* face : thick.SourceFaces()) report(face, thick.ImageOf(*face, 0));
      for (QRVCell* edge : shell->GetAllCells(1))
        report(edge, thick.ImageOf(static_cast<QRVEdge&>(*edge), 0));
      for (QRVVertex* vertex : thick.Vertices()) report(vertex, thick.ImageOf(*vertex, 0));
    }
    result->AddDomain(*image);
  }
  // Called once every shell has been added, with 1 only when the freeze mode is on.
  result->Completed(GetFreezeMode() == QRVBodyFreezeOn ? 1 : 0);
  SetResult(result);
  return 0;
}
