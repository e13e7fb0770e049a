// What the corner operators share beyond the per-edge machinery: the parts of the skin and of the sheet
// around a corner, the support plane of the older concave rounding, boundary chains, and the map
// objects that make new corner faces follow the skin between the views.
#include <memory>

#include "QRVBendoraInputError.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVLayDown.h"
#include "QRVMapFactory.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmBody.h"
#include "QRVSmCornerChamferOperator.h"
#include "QRVSmCornerWires.h"
#include "QRVSmExtractTools.h"
#include "QRVSmMerge.h"
#include "QRVSmOwnedBody.h"
#include "QRVTopDomains.h"
#include "QRVTopFill.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"

namespace {

// The one domain of the body that holds the cells; null when they lie in several or none.
QRVDomain* OneDomainOf(const QRVBody& body, const QRVListPtrQRVCell& cells) {
  // Cells with no domain in this body are skipped, so they neither count nor spoil the answer:
  // domains D1, none, D1 give D1, while D1, D2 give null.
  QRVDomain* found = nullptr;
  for (QRVCell* cell : cells) {
    QRVDomain* domain = cell->GetDomain(&body);
    if (!domain) continue;
    if (found && found != domain) return nullptr;
    found = domain;
  }
  return found;
}

// The part is either the body itself or a new body that shares the one domain found. The created
// flag tells the two apart, and the caller must remove only a created one. A body of one domain is
// handed back without checking that the cells lie in it.
HRESULT PartOf(QRVBody* body, const QRVListPtrQRVCell& cells, QRVBody*& part, unsigned char& created) {
  part = nullptr;
  created = 0;
  if (body->GetDomainCount() == 1) {
    part = body;
    return S_OK;
  }
  QRVDomain* domain = OneDomainOf(*body, cells);
  if (!domain) return E_FAIL;
  part = body->GetFactory()->CreateBody(1, "Unknown");
  part->AddDomain(*domain);
  part->Completed();
  created = 1;
  return S_OK;
}

// The plane a face lies on: its surface, or the surface it is an offset of.
QRVPlane* PlaneOf(const QRVFace& face) {
  QRVSurface* surface = face.GetSurface();
  if (!surface) return nullptr;
  if (auto* plane = dynamic_cast<QRVPlane*>(surface)) return plane;
  return dynamic_cast<QRVPlane*>(surface->GetReferenceSurface());
}

// Two planes are the same when their normals are parallel and the offset between their origins,
// measured along the normal, stays under the resolution. With normal (0,0,1), resolution 0.001 and
// origins (0,0,0) and (50,0,0.0005), the offset is 0.0005 and the planes agree although their
// origins lie 50 apart.
bool SamePlane(const QRVMathPlane& a, const QRVMathPlane& b, double resolution) {
  const QRVMathVector normal = a.GetNormal();
  if (!normal.IsParallel(b.GetNormal())) return false;
  const QRVMathVector between = b.GetOrigin() - a.GetOrigin();
  if (between.Norm() < resolution) return true;
  QRVMathVector unit = normal;
  unit.Normalize();
  return std::abs(between * unit) < resolution;
}

}  // namespace

HRESULT QRVSmCornerChamferOperator::GetSupportDomains(const QRVListPtrQRVCell& cells, QRVBody*& skinPart,
                                                      unsigned char& skinCreated, QRVBody*& sheetPart,
                                                      unsigned char& sheetCreated) {
  skinPart = sheetPart = nullptr;
  skinCreated = sheetCreated = 0;
  if (!_skin || !_sheet || !cells.Size()) return E_FAIL;
  // Both searches run even when the first fails, so either part may be set and flagged as created
  // on a failure. The skin's code takes precedence over the sheet's.
  const HRESULT skinCode = PartOf(_skin, cells, skinPart, skinCreated);
  const HRESULT sheetCode = PartOf(_sheet, cells, sheetPart, sheetCreated);
  return FAILED(skinCode) ? skinCode : sheetCode;
}

HRESULT QRVSmCornerChamferOperator::GetCornerSupports(QRVEdge* edge, CornerSupports& supports) {
  HRESULT code = FindCornerVertex(edge, supports.vertex, supports.faces);
  if (FAILED(code) || !supports.vertex) return FAILED(code) ? code : E_FAIL;
  QRVListPtrQRVCell faceCells;
  for (QRVFace* face : supports.faces) faceCells.Append(face);
  unsigned char skinCreated = 0, sheetCreated = 0;
  code = GetSupportDomains(faceCells, supports.skinPart, skinCreated, supports.sheetPart, sheetCreated);
  // The owners are filled before the code is returned, so that a part created here is removed with
  // the supports even when the other search failed. A part that is the skin or the sheet itself
  // gets an owner of null and is left alone. Removal is Alone because the domain is shared with
  // the original body.
  supports.skinOwner =
      QRVSmOwnedBody(*_factory, skinCreated ? supports.skinPart : nullptr, QRVSmRemoval::Alone);
  supports.sheetOwner =
      QRVSmOwnedBody(*_factory, sheetCreated ? supports.sheetPart : nullptr, QRVSmRemoval::Alone);
  return code;
}

HRESULT QRVSmCornerChamferOperator::GetSupportPlane(const QRVListPtrQRVEdge& edges, QRVPlane*& plane,
                                                    QRVIMapTransformation*& mapObject) {
  plane = nullptr;
  mapObject = nullptr;
  if (!_skin || !_factory) return E_FAIL;
  QRVListPtrQRVFace faces;
  // Dimension 2 asks for faces. The break takes a face once, however many of the edges bound it.
  for (QRVCell* cell : _skin->GetAllCells(2))
    for (QRVEdge* edge : edges)
      if (edge && edge->IsBorder(static_cast<QRVFace*>(cell))) {
        faces.Append(static_cast<QRVFace*>(cell));
        break;
      }
  if (!faces.Size()) return E_FAIL;

  const QRVPlane* first = nullptr;
  for (QRVFace* face : faces) {
    // A face on neither a plane nor an offset of one, such as a cylindrical bend, gives null here
    // and is reported with the same error as faces on different planes.
    const QRVPlane* onPlane = PlaneOf(*face);
    if (!onPlane || (first && !SamePlane(first->GetMathPlane(), onPlane->GetMathPlane(), GetResolution())))
      return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0302", __FILE__, __LINE__);
    if (!first) first = onPlane;
  }
  plane = _factory->CreatePlane(first->GetMathPlane());
  // The first face with a map object supplies it. When none has one, mapObject stays null and the
  // call still succeeds, so the caller must test it.
  for (QRVFace* face : faces)
    if (PlaneOf(*face) && SUCCEEDED(GetMapObject(face, mapObject))) break;
  return S_OK;
}

HRESULT QRVSmCornerChamferOperator::CreatePlanarFace(QRVPlane* plane, QRVBody*& face) {
  face = nullptr;
  if (!_factory || !plane) return E_FAIL;
  // The top data carries no journal, so the creation of this face is not recorded anywhere.
  QRVTopData quiet(_configuration, nullptr);
  const QRVSurLimits limits = plane->GetLimits();
  return QRVProtect(
      [&] {
        std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(_factory, &quiet, plane, &limits));
        if (!skin || skin->Run() != 0) return E_FAIL;
        face = skin->GetResult();
        return face ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmCornerChamferOperator::CreateFaceFromClosedWire(QRVBody* wire, QRVBody* support,
                                                             QRVKBWJournalList* target, QRVBody*& face) {
  face = nullptr;
  if (!support || !_factory || !wire) return E_FAIL;
  const QRVListPtrQRVCell supportFaces = support->GetAllCells(2);
  if (!supportFaces.Size()) return E_FAIL;
  // The lay-down and the fill write into one local journal, so the faces made by the fill can be
  // traced back through the laid wire to the input wire.
  std::unique_ptr<QRVKBWJournalList> journal = GetLocalJournal();
  QRVTopData topData(_configuration, journal.get());

  std::unique_ptr<QRVHybProject> lay(QRVCreateTopPoseSur(_factory, &topData, wire, support));
  if (!lay || lay->Run() != 0 || !lay->GetResult()) return E_FAIL;
  // The laid wire is only an intermediate: its owner removes it on each way out, and Alone spares
  // the cells that the new face goes on using.
  QRVSmOwnedBody laid(*_factory, lay->GetResult(), QRVSmRemoval::Alone);
  QRVListPtrQRVBody wires;
  wires.Append(laid.Get());
  // The lists count from 1, so this is the first face of the support. Its surface carries the new
  // face whatever other faces the support has.
  std::unique_ptr<QRVShellFromClosedWire> fill(QRVCreateShellFromClosedWire(
      _factory, &topData, wires, static_cast<QRVFace*>(supportFaces[1])->GetSurface()));
  if (!fill || fill->Run() != 0 || !fill->GetResult()) return E_FAIL;
  face = fill->GetResult();
  // Ownership passes to the target journal. Without a target, or after a failure above, the local
  // journal is deleted here with its pointer.
  if (target) target->InsertJournal(journal.release());
  return S_OK;
}

// A cell modified into another keeps its identity there; only a cell that no order modifies is followed
// into the cells created from it, where a cell of its kind may also be made beside it.
HRESULT QRVSmCornerChamferOperator::FindImageCells(const QRVListPtrQRVCell& cells, QRVKBWJournalList* journal,
                                                   QRVListPtrQRVCell& images) {
  if (!journal) return E_FAIL;
  int found = 0;
  for (QRVCell* cell : cells) {
    QRVCell* image = nullptr;
    // Modifications are asked for first and all orders only when they gave no image, so a created
    // neighbour cannot displace the cell's real successor.
    for (const QRVKBWJournalRequest request : {QRVKBWModificationsOnly, QRVKBWAllOrders}) {
      QRVListPtrQRVGeometry lasts;
      journal->FindLasts(cell, lasts, request);
      for (QRVGeometry* last : lasts) {
        auto* candidate = dynamic_cast<QRVCell*>(last);
        // The cell itself does not count as its image, nor does a cell of another dimension, such
        // as an edge made from a vertex.
        if (candidate && candidate != cell && candidate->GetDimension() == cell->GetDimension()) {
          image = candidate;
          break;
        }
      }
      if (image) break;
    }
    if (!image) continue;
    images.Append(image);
    ++found;
  }
  // The images are appended without clearing the list. With three cells of which two have images,
  // both are appended and the answer is still E_FAIL, so the list must not be used after a
  // failure.
  return found == cells.Size() ? S_OK : E_FAIL;
}

HRESULT QRVSmCornerChamferOperator::MergeOnSkin(QRVBody* body, QRVTopData* topData,
                                                const QRVListPtrQRVCell& cells, QRVBody*& merged) {
  merged = nullptr;
  return QRVProtect(
      [&] {
        std::unique_ptr<QRVSmMerge> merge(QRVSmCreateMerge(_factory, topData, body, _skin, cells, 1));
        // Success of this merge is a non-zero Run, the reverse of the topological operators in
        // this file, which answer 0.
        if (!merge || !merge->Run()) return E_FAIL;
        merged = merge->GetResult();
        return merged ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
}

// The faces are added to the caller's list, not put in its place, which lets ExtendBoundaryWires
// gather both chains into one list. The journal serves this run only and is dropped. The chain
// body passes to the caller.
HRESULT QRVSmCornerChamferOperator::PropagateEdge(QRVEdge* edge, QRVBody*& chain, QRVListPtrQRVFace& faces) {
  chain = nullptr;
  if (!edge || !_skin) return E_FAIL;
  QRVKBWJournalList journal(_configuration);
  QRVTopData topData(_configuration, &journal);
  std::unique_ptr<QRVTopEdgePropagation> propagation(
      QRVCreateTopEdgePropagation(_factory, &topData, _skin, edge));
  if (!propagation || propagation->Run() != 0 || !propagation->GetResult()) return E_FAIL;
  chain = propagation->GetResult();
  QRVSmBody sheet(_sheet, _configuration);
  for (QRVCell* cell : chain->GetAllCells(1)) {
    QRVListPtrQRVFace topBottom, others;
    sheet.GetBoundingFaces(cell, topBottom, others);
    for (QRVFace* face : topBottom)
      if (!faces.Contains(face)) faces.Append(face);
  }
  return S_OK;
}

HRESULT QRVSmCornerChamferOperator::ExtendBoundaryWires(QRVBody*& firstWire, QRVBody*& secondWire,
                                                        QRVVertex*& commonVertex) {
  commonVertex = nullptr;
  QRVEdge* first = QRVSmOnlyEdgeOf(firstWire);
  QRVEdge* second = QRVSmOnlyEdgeOf(secondWire);
  if (!first || !second) return E_FAIL;
  commonVertex = QRVSmCommonVertex(*first, second);
  if (!commonVertex) return E_FAIL;

  QRVBody* firstChain = nullptr;
  QRVBody* secondChain = nullptr;
  QRVListPtrQRVFace faces;
  // A failed propagation shows as a null chain, tested further down. The faces found along the
  // other chain still widen the support.
  PropagateEdge(first, firstChain, faces);
  PropagateEdge(second, secondChain, faces);
  if (_cornerSupport)
    for (QRVCell* face : _cornerSupport->GetAllCells(2))
      if (!faces.Contains(static_cast<QRVFace*>(face))) faces.Append(static_cast<QRVFace*>(face));
  // The new support holds the old support's faces as well, so nothing found around the corner is
  // lost by the replacement.
  QRVBody* support = nullptr;
  MakeSupportOfFaces(faces, GetLevel() >= 106, support);
  if (support) {
    // The narrower support is only forgotten: the faces it shares stay in use.
    _factory->Remove(_cornerSupport, static_cast<int>(QRVSmRemoval::Alone));
    _cornerSupport = support;
  }
  // Both chains are needed. When one is missing the other is removed and the wires keep their
  // one-edge bodies, but the corner support may already have been widened.
  if (!firstChain || !secondChain) {
    _factory->Remove(firstChain);
    _factory->Remove(secondChain);
    return E_FAIL;
  }
  firstWire = firstChain;
  secondWire = secondChain;
  return S_OK;
}

// The split vertex is the one whose two lengths along the wire from the vertex differ least: the far
// point of the loop from the corner.
HRESULT QRVSmCornerChamferOperator::SplitClosedWire(QRVVertex* vertex, QRVWire* wire, QRVBody*& first,
                                                    QRVBody*& second) {
  first = second = nullptr;
  if (!wire || !wire->IsClosed() || !_factory || !vertex) return E_FAIL;
  const int start = wire->GetVertexPosition(vertex);
  if (start < 0) return E_FAIL;
  const int count = wire->GetCellCount();
  // The length operator wants a body, so the wire is lent to a temporary one. Alone removes that
  // body without the wire's edges.
  QRVSmOwnedBody owner(*_factory, _factory->CreateBody(1, "Unknown"), QRVSmRemoval::Alone);
  owner->AddDomain(*wire);

  QRVSmOwnedBody from(*_factory, nullptr);
  {
    QRVSmBody point;
    point.CreateByPoint(_factory, vertex->GetMathPoint(), QRVBodyFreezeOff);
    from = QRVSmOwnedBody(*_factory, point.GetBody());
  }
  QRVTopData topData(_configuration, nullptr);
  // Swapping the arguments measures the other way round the loop. On a loop of length 100, a
  // candidate at 30 gives 30 and 70, a difference of 40, and one at 45 gives 45 and 55, a
  // difference of 10, so the second is nearer the far point.
  auto lengthTo = [&](QRVBody* a, QRVBody* b) {
    std::unique_ptr<QRVLengthFromBodyOnWire> length(
        QRVCreateLengthFromBodyOnWire(_factory, &topData, a, b, owner.Get()));
    return length && length->Run() == 0 ? std::abs(length->GetDistance()) : 0.0;
  };
  int split = 0;
  double best = 0;
  // Starting at 1 leaves out the corner vertex itself. A loop of a single edge has no other
  // vertex, so split stays 0 and the call fails.
  for (int r = 1; r < count; ++r) {
    QRVVertex* candidate = wire->GetVertex((start + r) % count);
    QRVSmBody point;
    point.CreateByPoint(_factory, candidate->GetMathPoint(), QRVBodyFreezeOff);
    QRVSmOwnedBody to(*_factory, point.GetBody());
    const double difference = std::abs(lengthTo(from.Get(), to.Get()) - lengthTo(to.Get(), from.Get()));
    if (r == 1 || (difference < best && difference != 0)) {
      split = r;
      best = difference;
    }
  }
  if (!split) return E_FAIL;

  QRVWire* halves[2] = {_factory->Make<QRVWire>(), _factory->Make<QRVWire>()};
  for (int r = 0; r < count; ++r) {
    short sign = 1;
    // Vertex positions count from 0 and edges from 1. With 4 edges, start 3 and split 2, the first
    // half takes edges 4 and 1 and the second takes 2 and 3. Each edge keeps the orientation it
    // has in the wire.
    QRVEdge* edge = wire->GetEdge((start + r) % count + 1, &sign);
    halves[r < split ? 0 : 1]->AddCell(*edge, sign);
  }
  first = _factory->CreateBody(1, "Unknown");
  first->AddDomain(*halves[0]);
  second = _factory->CreateBody(1, "Unknown");
  second->AddDomain(*halves[1]);
  return S_OK;
}

HRESULT QRVSmCornerChamferOperator::GetSkinNeighbourCells(QRVBody* body, QRVListPtrQRVCell& cells) {
  cells.RemoveAll();
  if (!body || !_skin) return S_OK;
  for (QRVCell* edge : body->GetAllCells(1)) {
    QRVListPtrQRVCell around;
    // An edge lying on the skin is listed itself, ahead of the skin cells it bounds. A null body
    // or skin gives an empty list and no failure.
    if (edge->BelongsTo(_skin)) around.Append(edge);
    around.Append(edge->GetCarriers(_skin));
    for (QRVCell* cell : around)
      if (cell->BelongsTo(_skin) && !cells.Contains(cell)) cells.Append(cell);
  }
  return S_OK;
}

HRESULT QRVSmCornerChamferOperator::GetMapObject(QRVFace* face, QRVIMapTransformation*& mapObject) {
  mapObject = nullptr;
  if (!face || !_factory) return E_FAIL;
  QRVIMapFactory_var maps = QRVCreateMapContainer(_factory, _configuration);
  if (!maps) return E_FAIL;
  QRVListPtrQRVIMapTransformation found;
  maps->GetMapObjects(face, found);
  // Only a face without a map object of its own is looked up through its linked face, so its own
  // always wins.
  if (!found.Size()) {
    QRVFace* linked = nullptr;
    if (SUCCEEDED(QRVSmExtractTools::GetLinkedFace(face, linked)) && linked)
      maps->GetMapObjects(linked, found);
  }
  if (!found.Size()) return E_FAIL;
  mapObject = found[1];
  return S_OK;
}

HRESULT QRVSmCornerChamferOperator::PropagateMapObject(QRVBody* body, const QRVListPtrQRVFace& faces) {
  if (!body) return E_FAIL;
  QRVIMapTransformation* map = nullptr;
  for (QRVFace* face : faces)
    if (SUCCEEDED(GetMapObject(face, map)) && map) break;
  // Having no map object to pass on is a normal case: the body is left as it is and the call
  // succeeds.
  if (!map) return S_OK;
  HRESULT code = S_OK;
  for (QRVCell* face : body->GetAllCells(2)) code = map->Attach(face);
  return code;
}

std::unique_ptr<QRVKBWJournalList> QRVSmCornerChamferOperator::RewriteSources(QRVKBWJournalList& journal,
                                                                              const QRVListPtrQRVFace& faces,
                                                                              Sources mode) {
  // The journal passed in is compacted in place; the rewritten orders go to a new journal that the
  // caller owns.
  journal.Tass();
  auto rewritten = std::make_unique<QRVKBWJournalList>(journal.GetSoftwareConfiguration());
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    QRVKBWJournalItem* item = entry->CastToReportItem();
    if (!item) continue;
    QRVListPtrQRVCell first, last;
    QRVKBWJournal::Type type;
    int hasInfo = 0, number = 0;
    QRVMfJournalToolsBox::ReadOrder(item, first, last, type, hasInfo, number);
    if (mode == Sources::Replace && first.Size()) first.RemoveAll();
    // The item is asked again because Replace has just emptied the local list. With face F,
    // Replace turns sources A, B into F and leaves an order without sources as it is, while Append
    // turns A into A, F and an empty list into F.
    if (mode == Sources::Append || !item->GetFirstObjs().IsEmpty())
      for (QRVFace* face : faces)
        if (!first.Contains(face)) first.Append(face);
    QRVMfJournalToolsBox::CreateOrder(rewritten.get(), first, last, type, hasInfo, number);
  }
  return rewritten;
}

QRVListPtrQRVFace QRVSmCornerChamferOperator::FacesAround(QRVBody* sheet, QRVEdge* edge) const {
  QRVListPtrQRVFace faces;
  QRVSmBody(sheet, _configuration).GetBoundingFaces(edge, faces);
  return faces;
}
