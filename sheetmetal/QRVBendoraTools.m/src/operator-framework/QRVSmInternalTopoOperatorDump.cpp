// Dumps for developers, written to the letter, and the checks of lists of cutting edges.
#include <memory>

#include "QRVKBWDebug.h"
#include "QRVSmInternalTopoOperator.h"
#include "QRVSmMessage.h"

namespace {

// CheckFooter prints OK for this value and KO for any other, and both Check methods return it
// unchanged as their result.
constexpr int passed = 0;
constexpr int failed = 2;
// Read by index as red, green and blue, in the order ColorCells takes them.
constexpr int invalidColour[] = {15, 0, 0};
constexpr int openEdgeColour[] = {10, 0, 5};

// Callers pass 0 for endLine where they go on writing on the same row, such as the vertices after
// an edge in DumpDomain, and keep the default for the last object of a row.
void Object(QRVKBWOutput& output, const QRVGeometry* object, int endLine = 1) {
  QRVZLPVirtualTopOperator::DumpGeometry(output, object, endLine);
}

// Temporary cutting edges of the edges among the cells, each with its side.
QRVListPtrQRVSmCuttingEdge WithSides(const QRVListPtrQRVCell& cells, const QRVRawCollint& sides) {
  // The cutting edges are allocated here and nothing else owns them, so each caller hands the list
  // to DeleteCuttingEdgesList once it is written.
  QRVListPtrQRVSmCuttingEdge edges;
  // Positions start at 1 and index both lists, so sides must be as long as cells; the callers
  // compare the sizes first. A cell that is no edge is skipped together with its side: cells edge,
  // face, edge with sides 1, -1, -1 give two cutting edges, with sides 1 and -1.
  for (int position = 1; position <= cells.Size(); ++position)
    if (auto* edge = dynamic_cast<QRVEdge*>(cells[position]))
      edges.Append(new QRVSmCuttingEdge(edge, sides[position], nullptr));
  return edges;
}

// Serves cutting edges and lying on edges alike. One entry with a shell is enough to put the Shell
// column in the header; null entries are passed over.
template <class Edge>
bool SomeHaveShells(const QRVList<Edge*>& edges) {
  for (const Edge* edge : edges)
    if (edge && edge->GetShell()) return true;
  return false;
}

// Each text is three characters wide, so the rows of DumpDomain stay aligned whatever the sign.
// Any value but 1 and -1 gives the 0 text.
const char* OrientationText(short orientation) {
  if (orientation == 1) return " + ";
  if (orientation == -1) return " - ";
  return " 0 ";
}

}  // namespace

void QRVSmInternalTopoOperator::DumpPreviewMode(QRVKBWOutput& output) const {
  output << "Preview Mode is " << (_preview ? "ON" : "OFF") << "\n";
}

void QRVSmInternalTopoOperator::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  DumpPreviewMode(output);
}

// Besides writing, this paints the invalid cells through QRVKBWDebug, so a dump leaves a visible
// trace on them. The base class output comes before the invalid cells.
void QRVSmInternalTopoOperator::DumpOutput(QRVKBWOutput& output) {
  QRVTopOperator::DumpOutput(output);
  output << "-> Dump invalid cells" << "\n";
  Dump(output, _invalidCells);
  ColorCells(_invalidCells, invalidColour[0], invalidColour[1], invalidColour[2]);
  output << "<- Dump invalid cells" << "\n";
}

// The diagnostic is the base class's own and is returned unchanged; only the two marker lines are
// added around what the base writes.
int QRVSmInternalTopoOperator::CheckInput(QRVKBWOutput& output) {
  output << "--> QRVSmInternalTopoOperator::CheckInput " << "\n";
  const int diagnostic = QRVTopOperator::CheckInput(output);
  output << "<-- QRVSmInternalTopoOperator::CheckInput " << "\n";
  return diagnostic;
}

int QRVSmInternalTopoOperator::CheckOutput(QRVKBWOutput& output) {
  output << "--> QRVSmInternalTopoOperator::CheckOutput " << "\n";
  const int diagnostic = QRVTopOperator::CheckOutput(output);
  output << "<-- QRVSmInternalTopoOperator::CheckOutput " << "\n";
  return diagnostic;
}

void QRVSmInternalTopoOperator::Dump(QRVKBWOutput& output, const QRVListPtrQRVCell& cells) const {
  output << "-> Dump Cells List" << "\n";
  QRVSmMessage message(0, 1);
  // The message builds the text of the cells, which is written as it comes, without a line end
  // added before the closing marker.
  message.AddCellList(cells);
  output << message.GetMessage().ConvertToChar();
  output << "<- Dump Cells List" << "\n";
}

void QRVSmInternalTopoOperator::Dump(QRVKBWOutput& output, const QRVListPtrQRVSmCuttingEdge& edges) const {
  output << "-> Dump Cutting Edges" << "\n";
  // An empty list still gets its opening and closing markers, but neither a count nor a header.
  if (!edges.IsEmpty()) {
    // The count includes null entries, which get no row below: a list of three with one null
    // announces 3 and shows two rows.
    output << "Number of Cutting Edges : " << edges.Size() << "\n";
    output << "Edge   Side" << (SomeHaveShells(edges) ? " Shell " : "") << "\n";
    for (const QRVSmCuttingEdge* edge : edges)
      if (edge) edge->Dump(output);
  }
  output << "<- Dump Cutting Edges" << "\n";
}

void QRVSmInternalTopoOperator::DumpCells(QRVKBWOutput& output, const QRVListPtrQRVCell& cells,
                                          const QRVRawCollint& sides) const {
  // WithSides reads a side at each cell's position, so unequal lists must stop here, before any
  // temporary edge is made.
  if (cells.Size() != sides.Size()) {
    output << "Error : the cells list and the sides list haven't the same size" << "\n";
    return;
  }
  QRVListPtrQRVSmCuttingEdge edges = WithSides(cells, sides);
  Dump(output, edges);
  // The temporary edges must outlive the dump, which reads them, and end here because the local
  // list is the last to know them.
  DeleteCuttingEdgesList(edges);
}

void QRVSmInternalTopoOperator::DumpEdges(QRVKBWOutput& output, const QRVListPtrQRVEdge& edges) const {
  output << "-> Dump Edges List" << "\n";
  output << "Number of Edges : " << edges.Size() << "\n";
  for (const QRVEdge* edge : edges) Object(output, edge);
  output << "<- Dump Edges List" << "\n";
}

void QRVSmInternalTopoOperator::DumpEdges(QRVKBWOutput& output, const QRVListPtrQRVEdge& edges,
                                          const QRVRawCollint& sides) const {
  if (edges.Size() != sides.Size()) {
    output << "Error : the edges list and the sides list haven't the same size" << "\n";
    return;
  }
  // WithSides takes cells, so the edges are copied one for one, nulls included. Keeping the nulls
  // keeps the positions in step with the sides: edges A, null, B with sides 1, 1, -1 give A with 1
  // and B with -1, since a null fails the cast and is skipped.
  QRVListPtrQRVCell cells;
  for (QRVEdge* edge : edges) cells.Append(edge);
  QRVListPtrQRVSmCuttingEdge cutting = WithSides(cells, sides);
  Dump(output, cutting);
  DeleteCuttingEdgesList(cutting);
}

void QRVSmInternalTopoOperator::DumpFaces(QRVKBWOutput& output, const QRVListPtrQRVFace& faces) const {
  output << "-> Dump Faces List" << "\n";
  output << "Number of Faces : " << faces.Size() << "\n";
  for (const QRVFace* face : faces) Object(output, face);
  output << "<- Dump Faces List" << "\n";
}

void QRVSmInternalTopoOperator::DumpLyingOnEdges(QRVKBWOutput& output,
                                                 const QRVListPtrQRVSmLyingOnEdge& edges) const {
  output << "-> Dump Lying On Edges" << "\n";
  if (!edges.IsEmpty()) {
    output << "Number of Lying On Edges : " << edges.Size() << "\n";
    // The header follows the cutting edge layout, with the Shell column only when some edge has a
    // shell, and always adds the Support column.
    output << "Edge   Side" << (SomeHaveShells(edges) ? " Shell " : "") << " Support " << "\n";
    for (const QRVSmLyingOnEdge* edge : edges)
      if (edge) edge->Dump(output);
  }
  output << "<- Dump Lying On Edges" << "\n";
}

void QRVSmInternalTopoOperator::DumpTransfoEdges(QRVKBWOutput& output,
                                                 const QRVListPtrQRVSmRootTransfoEdge& edges) const {
  output << "-> Dump Transfo Edges" << "\n";
  if (!edges.IsEmpty()) {
    output << "Number of Transfo Edges : " << edges.Size() << "\n";
    for (const QRVSmRootTransfoEdge* edge : edges)
      if (edge) edge->Dump(output);
  }
  output << "<- Dump Transfo Edges" << "\n";
}

void QRVSmInternalTopoOperator::DumpDomain(QRVKBWOutput& output, QRVDomain* domain) const {
  if (!domain) return;
  output << "-> Dump : ";
  Object(output, domain);
  const int count = domain->GetCellCount();
  output << "Number of Cells : " << count << "\n";
  for (int position = 1; position <= count; ++position) {
    // Reset for each cell, so that a sign from the cell before cannot be printed for this one.
    short sign = 0;
    QRVCell* cell = domain->GetCell(position, &sign);
    // Skipped before its number is written, so a gap in the numbers, such as [1] then [3], marks a
    // null cell, while the count above still includes it.
    if (!cell) continue;
    output << "[" << position << "]" << OrientationText(sign);
    // An edge takes one row with its start and end vertices in brackets, so the objects in it are
    // written with endLine 0 and the row is closed by hand. Other cells let Object end the row.
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) {
      Object(output, edge, 0);
      output << " [";
      Object(output, edge->GetVertex(QRVEdge::Start), 0);
      output << ", ";
      Object(output, edge->GetVertex(QRVEdge::End), 0);
      output << "]" << "\n";
    } else {
      Object(output, cell);
    }
  }
  output << "<- Dump : ";
  Object(output, domain);
}

void QRVSmInternalTopoOperator::DumpBody(QRVKBWOutput& output, QRVBody* body) const {
  if (!body) return;
  output << "-> Dump : ";
  Object(output, body);
  const int count = body->GetDomainCount();
  output << "Number of domains : " << count << "\n";
  // Null domains need no test here, because DumpDomain returns before writing anything for them.
  for (int position = 1; position <= count; ++position) DumpDomain(output, body->GetDomain(position));
  output << "<- Dump : ";
  Object(output, body);
}

void QRVSmInternalTopoOperator::DumpIsCellModifiable(QRVKBWOutput& output, QRVCell* cell) const {
  if (!cell) return;
  output << "Cell : " << GetGeometryTag(cell)
         << (cell->IsModifiable() ? " Is Modifiable" : " Is Not Modifiable") << "\n";
}

void QRVSmInternalTopoOperator::DumpMicroEdges(QRVKBWOutput& output, QRVBody* body) const {
  output << "-> Check Micro Edges : " << "\n";
  Object(output, body);
  QRVListPtrQRVCell edges;
  QRVRawColldouble lengths;
  // Fills the two lists in step: the length at a position belongs to the edge at the same
  // position, which the loop below relies on.
  GetMicroEdges(body, edges, lengths);
  output << "-> Number of  Micro Edges : " << edges.Size() << "\n";
  output << " Edges       Length " << "\n";
  for (int position = 1; position <= edges.Size(); ++position) {
    Object(output, edges[position], 0);
    output << "    " << lengths[position] << "\n";
  }
  output << "<- Check Micro Edges : " << "\n";
}

void QRVSmInternalTopoOperator::DumpOpenEdges(QRVKBWOutput& output, QRVBody* body) const {
  QRVListPtrQRVCell edges, faces;
  GetOpenEdges(body, edges, faces);
  // A body without open edges leaves no line at all, not even the markers, and nothing is
  // coloured.
  if (edges.IsEmpty()) return;
  output << "---> Dump Open edges : " << edges.Size() << "\n";
  output << "---> Edges          Faces " << "\n";
  for (int position = 1; position <= edges.Size(); ++position) {
    Object(output, edges[position], 0);
    output << "  ";
    Object(output, faces[position]);
  }
  // The open edges are also painted, in a colour other than the one DumpOutput gives invalid
  // cells, so the two can be told apart.
  ColorCells(edges, openEdgeColour[0], openEdgeColour[1], openEdgeColour[2]);
  output << "<--- Dump Open edges " << "\n";
}

void QRVSmInternalTopoOperator::DumpTopBottomFacesBody(QRVKBWOutput& output, QRVBody* body) const {
  if (!body) return;
  output << "-> Check Top Bottom Faces : " << "\n";
  // The lists work in pairs by position: tops with bottoms, invalidTops with linkedOfInvalidTops,
  // and invalidBottoms with linkedOfInvalidBottoms. The call below takes them in this same order,
  // and as several share one type, a swap would compile and mix up the tables.
  QRVListPtrQRVFace bottoms, tops, linkedOfInvalidTops, invalidTops, invalidBottoms, linkedOfInvalidBottoms;
  GetTopBottomFacesBody(body, bottoms, tops, linkedOfInvalidTops, invalidTops, invalidBottoms,
                        linkedOfInvalidBottoms);
  output << "Number of available Top / Bottom Faces : " << tops.Size() << "\n";
  output << "Top     Bottom Faces" << "\n";
  // Either face of a pair may be null and is then replaced by a text, so the row keeps both
  // columns. The bottom face or its text ends the row.
  for (int position = 1; position <= tops.Size(); ++position) {
    if (tops[position])
      Object(output, tops[position], 0);
    else
      output << "No Top Face  ";
    output << "   ";
    if (bottoms[position])
      Object(output, bottoms[position]);
    else
      output << "No Bottom Face" << "\n";
  }
  output << "Number of Invalid Bottom Faces : " << invalidBottoms.Size() << "\n";
  output << "Top     Invalid Bottom Faces" << "\n";
  // The linked face is written first, so that the top face stands in the left column as in the
  // table above.
  for (int position = 1; position <= invalidBottoms.Size(); ++position) {
    Object(output, linkedOfInvalidBottoms[position], 0);
    output << "   ";
    Object(output, invalidBottoms[position]);
  }
  output << "Number of Invalid Top Faces : " << invalidTops.Size() << "\n";
  output << "Invalid Top      Bottom Faces" << "\n";
  for (int position = 1; position <= invalidTops.Size(); ++position) {
    Object(output, invalidTops[position], 0);
    output << "   ";
    Object(output, linkedOfInvalidTops[position]);
  }
  output << "<- Check Top Bottom Faces: " << "\n";
  Object(output, body);
}

void QRVSmInternalTopoOperator::ColorCells(const QRVListPtrQRVCell& cells, int red, int green,
                                           int blue) const {
  for (const QRVCell* cell : cells) QRVKBWDebug::PutColor(cell, red, green, blue);
}

void QRVSmInternalTopoOperator::ColorFaces(const QRVListPtrQRVFace& faces, int red, int green,
                                           int blue) const {
  for (const QRVFace* face : faces) QRVKBWDebug::PutColor(face, red, green, blue);
}

namespace {

// Both Check methods write this first and leave through CheckFooter on each path, so the block in
// the output is always closed.
void CheckHeader(QRVKBWOutput& output) { output << "--------- Check Cutting Edges ---------" << "\n"; }

// Hands the diagnostic back, so that a caller can close the block and return in one statement.
int CheckFooter(QRVKBWOutput& output, int diagnostic) {
  output << (diagnostic == passed ? "----- Cutting Edges Check OK ------"
                                  : "----- Cutting Edges Check KO ------")
         << "\n";
  output << "--------- End Check Cutting Edges ---------" << "\n";
  return diagnostic;
}

// Edges are matched by address, not by geometry, and the first cutting edge that holds the edge
// wins.
const QRVSmCuttingEdge* HoldingEdge(const QRVListPtrQRVSmCuttingEdge& edges, const QRVEdge* edge) {
  for (const QRVSmCuttingEdge* candidate : edges)
    if (candidate && candidate->GetEdge() == edge) return candidate;
  return nullptr;
}

}  // namespace

// The order of the lists does not matter: A with side 1 and B with side -1 match a second list
// holding B with -1 and then A with 1. If the second list holds A with -1, the sides differ and
// the check fails. It stops at the first difference, so the output names one cause at most.
int QRVSmInternalTopoOperator::Check(QRVKBWOutput& output, const QRVListPtrQRVSmCuttingEdge& first,
                                     const QRVListPtrQRVSmCuttingEdge& second) const {
  CheckHeader(output);
  if (first.Size() != second.Size()) {
    output << "----- Error No same number of cutting Edges ------" << "\n";
    return CheckFooter(output, failed);
  }
  for (const QRVSmCuttingEdge* edge : first) {
    if (!edge) continue;
    const QRVSmCuttingEdge* match = HoldingEdge(second, edge->GetEdge());
    if (match && match->GetSide() == edge->GetSide()) continue;
    output << (match ? " Cutting Edge Different Side" : " Cutting Edge Not found") << "\n";
    return CheckFooter(output, failed);
  }
  return CheckFooter(output, passed);
}

int QRVSmInternalTopoOperator::Check(QRVKBWOutput& output, const QRVListPtrQRVSmCuttingEdge& edges) const {
  CheckHeader(output);
  int diagnostic = passed;
  for (int i = 1; i <= edges.Size(); ++i) {
    if (!edges[i]) continue;
    // Starting after i tests each pair once and no edge against itself: four non-null edges make
    // six tests.
    for (int j = i + 1; j <= edges.Size(); ++j) {
      // Only the first edge of the pair is known to be non-null; the second goes to IsGoodSide as
      // it is, which is why the message below tests it before asking for its tag.
      if (edges[i]->IsGoodSide(edges[j])) continue;
      // The loops go on after a bad pair, so that the output lists them all; a later good pair
      // does not reset the diagnostic.
      diagnostic = failed;
      output << "Bad Side between edges : " << edges[i]->GetPersistentTag() << " and ";
      if (edges[j] && edges[j]->GetEdge())
        output << edges[j]->GetPersistentTag();
      else
        output << "Null Edge";
      output << "\n";
    }
  }
  return CheckFooter(output, diagnostic);
}
