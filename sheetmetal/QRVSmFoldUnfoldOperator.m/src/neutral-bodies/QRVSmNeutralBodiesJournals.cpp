// The journals of the neutral bodies, and the output check.
#include <ostream>

#include "QRVSmBody.h"
#include "QRVSmCreateNeutralBodiesOperator.h"

// The support side disappears from the fold neutral report, and the edges where it met the transformed
// side are traced back to the transformed faces of the input.
void QRVSmCreateNeutralBodiesOperator::AddOrderInFoldJournal(QRVBody* foldNeutral, QRVKBWJournalList* journal,
                                                             const QRVListPtrQRVCell& transfo,
                                                             const QRVListPtrQRVCell& support) const {
  if (!foldNeutral) return;
  QRVSmBody tool(foldNeutral, GetSoftwareConfiguration());
  QRVListPtrQRVCell before, after;
  // The transformed faces of the input take the first places of transfo, in the order of
  // _transfoFaces, so a place found in one list is used as an index into the other. Faces placed
  // after them have no input face to be traced to.
  const int inputs = _transfoFaces.Size();
  for (QRVCell* face : support) {
    if (!face) continue;
    before.Append(face);
    after.Append(nullptr);
    for (QRVCell* edge : face->GetAllCells(1)) {
      QRVListPtrQRVCell faces;
      tool.GetBoundingCell(edge, faces);
      // An edge with fewer than two faces around it has no transformed neighbour to survive on, so
      // it is journalled as gone together with its support face.
      if (faces.Size() < 2) {
        before.Append(edge);
        after.Append(nullptr);
        continue;
      }
      int position = 0;
      // Locate counts from 1 and gives 0 for a face that is not in the list, so the loop stops at
      // the first transformed face and position stays 0 when there is none.
      for (QRVCell* bounded : faces)
        if ((position = transfo.Locate(bounded))) break;
      if (!position) continue;
      // With 3 input faces, place 2 traces the edge to _transfoFaces[2], while place 4 records it
      // with a null origin.
      before.Append(position <= inputs ? _transfoFaces[position] : nullptr);
      after.Append(edge);
    }
  }
  AddOrderInJournal(journal, before, after, nullptr);
}

// Each face of the body gets the same origin, cell, so a body of three faces gives three pairs. A
// body without faces is no failure here: empty lists go to the journal.
HRESULT QRVSmCreateNeutralBodiesOperator::AddFacesOrderInJournal(QRVKBWJournalList* journal, QRVBody* body,
                                                                 QRVCell* cell) const {
  if (!body) return E_FAIL;
  QRVListPtrQRVCell before, after;
  for (QRVCell* face : body->GetAllCells(2)) {
    before.Append(cell);
    after.Append(face);
  }
  return AddOrderInJournal(journal, before, after, nullptr);
}

// The border edges of a body that another replaces are followed onto the edges of the new one on which
// they lie.
HRESULT QRVSmCreateNeutralBodiesOperator::AddBorderEdgesOrder(QRVKBWJournalList* journal, QRVBody* from,
                                                              QRVBody* to) {
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // This local journal collects both the boundary creation and the laying down, which lets a laid
  // edge be followed back through the two steps. Only the pairs built below reach the caller's
  // journal.
  QRVKBWJournalList lying(configuration);
  QRVTopData lyingData(configuration, &lying);
  QRVBody* boundary = nullptr;
  CreateBoundary(from, nullptr, nullptr, lyingData, &boundary);
  AddGarbageBody(boundary, "Boundary Body");
  QRVBody* laid = nullptr;
  unsigned char analysis = 0;
  const HRESULT code = boundary ? LayDownWire(boundary, to, lyingData, &laid, analysis) : E_FAIL;
  AddGarbageBody(laid, "Lying Body");
  // Without a laid wire the caller's journal is left untouched, and the code is that of
  // LayDownWire, or E_FAIL when there was no boundary.
  if (!laid) return code;
  QRVListPtrQRVCell before, after;
  for (QRVCell* edge : laid->GetAllCells(1)) {
    QRVListPtrQRVCell onTo, origins;
    // Carriers of dimension 1 are edges of the new body. A laid edge that runs through the inside
    // of a face finds none, and its origins are then recorded without a successor.
    for (QRVCell* carrier : edge->GetCarriers(to))
      if (carrier && carrier->GetDimension() == 1) onTo.Append(carrier);
    FindFirstCell(&lying, QRVTypeCode::Edge, edge, origins);
    // The edge itself must not count as its own origin, or the test for an edge without origins
    // would miss it.
    origins.RemoveValue(edge);
    if (onTo.IsEmpty()) {
      for (QRVCell* origin : origins) before.Append(origin), after.Append(nullptr);
    } else if (origins.IsEmpty()) {
      for (QRVCell* target : onTo) before.Append(nullptr), after.Append(target);
    } else {
      // Each origin is paired with each target: two origins on one target give two pairs.
      for (QRVCell* target : onTo)
        for (QRVCell* origin : origins) before.Append(origin), after.Append(target);
    }
  }
  AddOrderInJournal(journal, before, after, nullptr);
  return code;
}

void QRVSmCreateNeutralBodiesOperator::AppendBodiesFaces(const QRVUnicodeString& label,
                                                         const QRVListPtrQRVBody& bodies) {
  int red = 10, green = 5, blue = 0;
  AddGarbageBodies(bodies, label, &red, &green, &blue);
}

void QRVSmCreateNeutralBodiesOperator::AppendRelimitedBodies(const QRVUnicodeString& label,
                                                             const QRVListPtrQRVBody& bodies) {
  int red = 0, green = 5, blue = 5;
  AddGarbageBodies(bodies, label, &red, &green, &blue);
}

void QRVSmCreateNeutralBodiesOperator::AppendSplitBodies(const QRVUnicodeString& label,
                                                         const QRVListPtrQRVBody& bodies) {
  int red = 0, green = 5, blue = 0;
  AddGarbageBodies(bodies, label, &red, &green, &blue);
}

// The base check goes first, and a diagnostic from it is returned before anything is dumped. After
// that the three lists are written even when empty, and 2 is returned if at least one of them
// holds an edge.
int QRVSmCreateNeutralBodiesOperator::CheckOutput(QRVKBWOutput& output) {
  int diagnostic = QRVSmInternalTopoOperator::CheckOutput(output);
  if (diagnostic != 0) return diagnostic;
  QRVListPtrQRVCell border, first, second;
  GetEdgesToExtrapol(GetResult(), border, first, second);
  output << "Begin Dump List of Support Cells " << "\n";
  QRVSmInternalTopoOperator::Dump(output, border);
  output << "End Dump List of Support Cells" << "\n";
  output << "Begin Dump List of Internal Support Cells 1" << "\n";
  QRVSmInternalTopoOperator::Dump(output, first);
  output << "End Dump List of Internal Support Cells 1" << "\n";
  output << "Begin Dump List of Internal Support Cells 2" << "\n";
  QRVSmInternalTopoOperator::Dump(output, second);
  output << "End Dump List of Internal Support Cells 2" << "\n";
  if (!border.IsEmpty()) {
    output << "Error : The projection of the boundary create some points on the neutral shape border" << "\n";
    diagnostic = 2;
  }
  // Both messages can appear in one run, but they share the value 2, so only the text tells the
  // two cases apart.
  if (!first.IsEmpty() || !second.IsEmpty()) {
    output
        << "Error : The projection of the boundary create some points on several border of the neutral shape"
        << "\n";
    diagnostic = 2;
  }
  return diagnostic;
}
