/*
 * Imprints a wire on the sheet surface and reports the resulting edges with their sides and
 * supports. RunOperator calls Imprint, which creates the wire, adds it to the surface at chosen
 * vertices, follows the wire edges through the journal to their images and gives these a side that
 * continues the initial lying-on edges. The outcome is stored through SetCuttingEdges of the base.
 * The remaining methods look up the cells around a vertex or an edge, and the domains of the
 * surface, to find where a wire starts and how it goes on.
 */
#include "QRVSmCuttingWire.h"

#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVSmAddWiresOperator.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmLyingCell.h"

namespace {

// Face types 1 and 2 are the ones accepted. The type starts at zero, so a face whose type is not
// filled in counts as neither, as does a cell that is not a face.
bool IsTopOrBottom(QRVCell* cell) {
  QRVSmFaceType type{};
  auto* face = dynamic_cast<QRVFace*>(cell);
  if (!face) return false;
  QRVSmExtractTools::GetFaceType(face, type);
  return type == 1 || type == 2;
}

}  // namespace

QRVSmCuttingWire::QRVSmCuttingWire(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingCellOperator(factory, topData) {}

QRVSmCuttingWire::QRVSmCuttingWire(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                   QRVBody* surface, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges)
    : QRVSmCuttingCellOperator(factory, topData, body3D, surface, lyingOnEdges) {}

QRVSmCuttingWire::~QRVSmCuttingWire() = default;

// Once the imprint has given a new body the run succeeds, whatever the reporting steps answer.
int QRVSmCuttingWire::RunOperator() {
  QRVBendoraJournalTools::DumpKBWJournal("Start Global Journal", GetJournal());
  QRVBody* result = nullptr;
  // The result is captured by reference, so a body that Imprint has already set is still seen here
  // when a later step fails.
  const HRESULT status = QRVProtect([&] { return Imprint(result); }, QRV_HERE);
  if (result) {
    SetResult(result);
    return 1;
  }
  // The wire keeps the error of its kind, so that the pipeline that releases the wire's error releases
  // that one too.
  if (FAILED(status)) SetError(QRVError::QRVGetLastError(status).Get());
  return 0;
}

HRESULT QRVSmCuttingWire::Imprint(QRVBody*& result) {
  QRVBody* wire = nullptr;
  QRVBody* support = nullptr;
  // Holds references to the pointers, not copies, because both are still null here and
  // CreateWireBody fills them afterwards. The auxiliary bodies are thus removed on each return
  // below, the support before the wire.
  struct Cleanup {
    QRVSmCuttingWire& op;
    QRVBody*& wire;
    QRVBody*& support;
    ~Cleanup() {
      if (support) op.Remove(support, 0);
      if (wire) op.Remove(wire, 0);
    }
  } cleanup{*this, wire, support};

  const HRESULT made = CreateWireBody(wire, support);
  QRVBendoraJournalTools::DumpKBWJournal("CreateWire Journal", GetJournal());
  // The wire itself decides, not the status: a status of success without a wire is turned into
  // E_FAIL.
  if (!wire) return FAILED(made) ? made : E_FAIL;

  // Collected before the imprint, since these original edges are the keys by which the journal
  // finds their images.
  QRVListPtrQRVCell wireEdges = wire->GetAllCells(1);
  QRVListPtrQRVCell vertices;
  GetAddVertexList(vertices);

  // The imprint gets a journal of its own, so that the wire edges are followed through this one
  // step alone.
  auto addJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData addData(GetSoftwareConfiguration(), addJournal.get());
  QRVSmAddWiresToVertex add(GetFactory(), addData, GetBodySurf(), vertices, wire, 0);
  add.SetFreezeMode(QRVBodyFreezeOff);
  const HRESULT addStatus = add.Run();
  QRVBody_var added;
  add.GetResult(added);
  QRVBody* imprinted = added.Get();
  // An imprint that failed says why; one that left the skin as it was is a failure of its own.
  if (!imprinted || imprinted == GetBodySurf()) return FAILED(addStatus) ? addStatus : E_FAIL;
  // Set before the reporting steps, whose statuses are not looked at, so that RunOperator can
  // count the run as done.
  result = imprinted;

  QRVListPtrQRVCell images;
  UpdateWireEdgesAfterAdd(wireEdges, addJournal.get(), images);
  QRVListPtrQRVSmLyingOnEdge lyingOnEdges;
  CreateLyingOnEdges(support, vertices, images, lyingOnEdges);
  QRVBendoraJournalTools::DumpKBWJournal("Global Journal", GetJournal());
  QRVBendoraJournalTools::DumpKBWJournal("Add Wire Journal", addJournal.get());
  // Ownership passes to the operator's journal, so the lookups and the dump that use addJournal
  // have to come before this line. Without an own journal the unique_ptr still deletes it.
  if (QRVKBWJournalList* own = GetJournal()) own->InsertJournal(addJournal.release());

  QRVListPtrQRVSmLyingOnEdge former;
  // Needs the imprint already inserted in the global journal; otherwise the initial lying-on edges
  // would not be followed through it.
  GetFinalLyingOnEdge(GetJournal(), former);
  lyingOnEdges.Append(former);
  QRVListPtrQRVSmVertexLyingOnInside newVertices;
  CreateNewVerticesLying(imprinted, vertices, lyingOnEdges, newVertices);
  // Hands over the entries created above; from here the operator deletes them.
  SetCuttingEdges(lyingOnEdges, newVertices);
  return S_OK;
}

HRESULT QRVSmCuttingWire::CreateNewVerticesLying(QRVBody*, const QRVListPtrQRVCell&,
                                                 const QRVListPtrQRVSmLyingOnEdge&,
                                                 QRVListPtrQRVSmVertexLyingOnInside& vertices) {
  // Reports no vertices lying inside; the list is just emptied.
  vertices.RemoveAll();
  return S_OK;
}

// The lead edge at the start vertex takes the side of the skin there; every other edge keeps it while it
// runs the same way as the lead edge.
HRESULT QRVSmCuttingWire::CreateLyingOnEdges(QRVBody* support, const QRVListPtrQRVCell& startVertices,
                                             const QRVListPtrQRVCell& wireEdges,
                                             QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  lyingOnEdges.RemoveAll();
  if (!support) return E_FAIL;
  QRVVertex* start = nullptr;
  for (QRVCell* cell : startVertices)
    if ((start = dynamic_cast<QRVVertex*>(cell))) break;
  QRVListPtrQRVCell others = wireEdges;
  QRVEdge* lead = nullptr;
  QRVVertex* far = nullptr;
  int sense = 0;
  for (QRVCell* cell : wireEdges)
    if (auto* edge = dynamic_cast<QRVEdge*>(cell); edge && start)
      if (const int connection = IsConnected(start, edge, far); connection != 0) {
        // IsConnected answers -1 at the Start vertex, so the sense is 1 when the lead edge leaves
        // the start vertex and -1 when it arrives there.
        lead = edge, sense = -connection;
        break;
      }
  if (!lead) return E_FAIL;
  others.RemoveValue(lead);
  QRVMathVector t0;
  // The lead's tangent is taken at its far vertex, where the wire goes on, and serves as the
  // reference for all the other edges.
  GetTangent(lead, far, t0);
  // If the initial edge ends at the start vertex with side s, a lead edge that leaves it gets s
  // and one that arrives gets -s.
  const int side = GetSideOnInitialSurf(start) * sense;
  for (QRVCell* cell : others) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge) continue;
    QRVMathVector t;
    GetTangent(edge, edge->GetVertex(QRVEdge::Start), t);
    // A tangent perpendicular to the lead's gets the turned side, as only a positive product keeps
    // it. The support is filled in at the end.
    lyingOnEdges.Append(new QRVSmLyingOnEdge(edge, nullptr, t * t0 > 0 ? side : -side, nullptr));
  }
  // The lead edge goes last, whatever its place in the wire, so the order of the list is not the
  // order along the wire.
  lyingOnEdges.Append(new QRVSmLyingOnEdge(lead, nullptr, side, nullptr));
  return InitLyingOnEdgesSupport(support, lyingOnEdges);
}

HRESULT QRVSmCuttingWire::UpdateWireEdgesAfterAdd(const QRVListPtrQRVCell& wireEdges,
                                                  QRVKBWJournalList* journal, QRVListPtrQRVCell& images) {
  images.RemoveAll();
  return FindNewCells(journal, QRVTypeCode::Edge, wireEdges, images);
}

// Gives each entry a face to lie on. A support without faces is accepted and leaves the supports
// as they are. With several domains each edge is looked up by itself, and one that finds no face
// is passed over without failing the call.
HRESULT QRVSmCuttingWire::InitLyingOnEdgesSupport(QRVBody* support,
                                                  QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) const {
  if (!support) return E_FAIL;
  const QRVList<QRVCell*> faces = support->GetAllCells(2);
  if (faces.Size() == 0) return S_OK;
  // With a single domain the first face stands for the whole support, which spares a search per
  // edge.
  if (support->GetDomains().Size() == 1) {
    for (QRVSmLyingOnEdge* lying : lyingOnEdges) lying->SetSupport(faces[1]);
    return S_OK;
  }
  for (QRVSmLyingOnEdge* lying : lyingOnEdges) {
    QRVCell* cell = nullptr;
    SetSupportEdge(support, *lying, cell);
  }
  return S_OK;
}

// The entry gets the first top or bottom face under the edge, while the cell returned is the first
// support of whatever kind. If either list is empty the call fails and the entry keeps its former
// support.
HRESULT QRVSmCuttingWire::SetSupportEdge(QRVBody* support, QRVSmLyingOnEdge& lyingOnEdge,
                                         QRVCell*& cell) const {
  cell = nullptr;
  QRVSmLyingCell lying(support, lyingOnEdge.GetEdge());
  QRVListPtrQRVCell supports, edges;
  QRVListPtrQRVFace topBottom, others;
  lying.GetFacesLyingOn(supports, edges, topBottom, others);
  if (topBottom.Size() == 0 || supports.Size() == 0) return E_FAIL;
  lyingOnEdge.SetSupport(topBottom[1]);
  cell = supports[1];
  return S_OK;
}

// Asks first for the cells that the given cell bounds in the body. When there are none, it looks
// for the body's cell on which the given one lies and takes the cells bounded by that. A null body
// stands for the 3D body.
HRESULT QRVSmCuttingWire::GetSupportsCell(QRVCell* cell, QRVListPtrQRVCell& cells, QRVBody* body) const {
  cells.RemoveAll();
  if (!cell) return E_FAIL;
  QRVBody* in = body ? body : GetBody3D();
  QRVSmBody tool(in, GetSoftwareConfiguration());
  tool.GetBoundingCell(cell, cells);
  if (cells.Size() > 0) return S_OK;
  QRVCell* under = nullptr;
  // The null journal keeps this lookup out of the operator's record.
  QRVTopData noJournal(GetSoftwareConfiguration(), nullptr);
  tool.LyingOnCell(cell, noJournal, under);
  if (!under) return E_FAIL;
  tool.GetBoundingCell(under, cells);
  return S_OK;
}

// The support and the edges are filled whatever the answer, so a false result can still come with
// a support.
bool QRVSmCuttingWire::IsVertexLyingOnSide(QRVVertex* vertex, QRVCell*& support,
                                           QRVListPtrQRVCell& edges) const {
  support = nullptr;
  edges.RemoveAll();
  QRVSmLyingCell lying(GetBody3D(), vertex);
  QRVListPtrQRVCell supports;
  QRVListPtrQRVFace topBottom, others;
  lying.GetFacesLyingOn(supports, edges, topBottom, others);
  if (supports.Size() > 0) support = supports[1];
  return lying.IsLyingOnSide();
}

// Finds the first edge of the list that touches the vertex. The position counts from 1, with 0 for
// none; the sense is 1 when the edge leaves the vertex and -1 when it arrives, the opposite of
// what IsConnected answers.
HRESULT QRVSmCuttingWire::GetPositionRefEdge(QRVVertex* vertex, const QRVListPtrQRVCell& edges,
                                             QRVVertex*& other, int& position, int& sense) const {
  other = nullptr, position = 0, sense = 0;
  for (int i = 1; i <= edges.Size(); ++i)
    if (auto* edge = dynamic_cast<QRVEdge*>(edges[i]))
      if (const int connection = IsConnected(vertex, edge, other); connection != 0) {
        position = i, sense = -connection;
        return S_OK;
      }
  return E_FAIL;
}

// Looks around the vertex for another edge on the border of the given set of faces and returns the
// face of the set beside it. Whether a side face adjoins is told for the chosen edge and for the
// edges examined so far; those after the chosen one are not examined.
HRESULT QRVSmCuttingWire::GetNextEdge(QRVVertex* vertex, QRVCell* current, const QRVListPtrQRVCell& faces,
                                      QRVCell*& next, QRVCell*& face, bool& nextBesideSide,
                                      bool& anyBesideSide) const {
  next = nullptr, face = nullptr, nextBesideSide = false, anyBesideSide = false;
  QRVSmBody sheet(GetBody3D(), GetSoftwareConfiguration());
  QRVListPtrQRVCell around;
  sheet.GetBoundingCell(vertex, around);
  for (QRVCell* edge : around) {
    if (edge == current || edge->GetDimension() != 1) continue;
    QRVListPtrQRVCell bounded;
    sheet.GetBoundingCell(edge, bounded);
    QRVCell* inList = nullptr;
    int inside = 0;
    bool besideSide = false;
    for (QRVCell* f : bounded) {
      if (faces.Locate(f)) {
        ++inside, inList = f;
      } else if (!IsTopOrBottom(f)) {
        besideSide = true;
      }
    }
    if (besideSide) anyBesideSide = true;
    // A border edge has a face in the set and another outside it. Between F1 and F2 with only F1
    // in the set, 1 < 2 holds; with both in the set, 2 < 2 fails. A free edge with its single face
    // in the set fails too, as 1 < 1.
    if (inside > 0 && inside < bounded.Size()) {
      next = edge, face = inList, nextBesideSide = besideSide;
      return S_OK;
    }
  }
  return E_FAIL;
}

// Replaces a start vertex that lies on a wire of the surface by an end of that wire that is also a
// vertex domain, and otherwise keeps it. Starts that lead to the same vertex are merged, so the
// result can be shorter than the input.
HRESULT QRVSmCuttingWire::FindVerticesOnFaces(const QRVListPtrQRVCell& startVertices,
                                              QRVListPtrQRVCell& vertices) const {
  vertices.RemoveAll();
  QRVListPtrQRVCell vertexDomains;
  QRVListPtrQRVDomain wires;
  GetWiresAndVerticesOnFaces(GetBodySurf(), vertexDomains, wires);
  for (QRVCell* start : startVertices) {
    QRVCell* found = start;
    if (wires.Size() > 0 && !vertexDomains.Locate(start)) {
      // Wires are tried from the last to the first, and the first match ends the search.
      for (int i = wires.Size(); i >= 1; --i) {
        auto* wire = dynamic_cast<QRVWire*>(wires[i]);
        if (!wire) continue;
        QRVVertex* first = wire->GetVertex(0);
        QRVVertex* last = wire->GetVertex(wire->GetCellCount());
        const bool firstFree = vertexDomains.Locate(first), lastFree = vertexDomains.Locate(last);
        if (!firstFree && !lastFree) continue;
        if (wire->GetVertexPosition(static_cast<QRVVertex*>(start)) >= 0) {
          // When both ends qualify the wire's first vertex is taken.
          found = firstFree && first != start ? first : last;
          break;
        }
      }
    }
    if (!vertices.Locate(found)) vertices.Append(found);
  }
  return S_OK;
}

// A wire is new when its domain object is not among those of the surface before the operation.
// Domains are compared by identity, not by shape, and without a surface each wire of the result
// counts as new.
HRESULT QRVSmCuttingWire::GetNewWires(QRVBody* result, QRVListPtrQRVDomain& wires) const {
  wires.RemoveAll();
  if (!result) return E_FAIL;
  const QRVList<QRVDomain*>& before = GetBodySurf() ? GetBodySurf()->GetDomains() : QRVList<QRVDomain*>();
  for (QRVDomain* domain : result->GetDomains())
    if (dynamic_cast<QRVWire*>(domain) && !before.Locate(domain)) wires.Append(domain);
  return S_OK;
}
