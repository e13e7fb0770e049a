/*
 * Carries cells between two views of a sheet-metal part, finds the images of faces, edges and
 * vertices after an offset, and builds the skin of target faces that lie under a set of wires.
 * Between views, cells are matched by label within the scopes of the two features; a single face
 * without one clear match is found by mapping a point instead. Offset images come from the journal
 * of the operation, so that journal must already be filled. Results are mostly appended to the
 * caller's lists, which are not cleared first.
 */
#include <algorithm>
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVKBWJournalList.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmTopoTools.h"
#include "QRVTopDomains.h"
#include "QRVZLPMappingOperator.h"

namespace {
constexpr short UndeterminedSign = 2;

template <class T>
bool Contains(const QRVList<T>& list, const T& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool IsTopOrBottom(QRVBody* body, QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  // The return code is not looked at: type starts as no face type, so a call that leaves it unset
  // answers false.
  QRVSmExtractTools::GetFaceType(body, face, type);
  return type == QRVSmBottomFace || type == QRVSmTopFace;
}

// The faces that the cell bounds in the body, each once.
QRVListPtrQRVCell FacesAbove(const QRVCell* cell, const QRVBody* body) {
  QRVListPtrQRVCell faces;
  for (const QRVCellAbove& above : cell->GetCellsAbove(body))
    if (above.cell->GetDimension() == 2) faces.Append(above.cell);
  return faces;
}

// What two features give for their cells to be carried between them: bodies and scopes.
struct Carry {
  QRVBody_var fromBody, toBody;
  QRVBaseUnknown* fromScope = nullptr;
  QRVBaseUnknown* toScope = nullptr;
};

// Fails without a body; succeeds with S_FALSE, carrying nothing, when a feature holds no scope of its own.
HRESULT PrepareCarry(const QRVISpecObject_var& from, const QRVISpecObject_var& to, Carry& carry) {
  const QRVIGeometricalElement_var fromElement(from.Get()), toElement(to.Get());
  QRVBendoraTools::GetBodyFromSpec(from, carry.fromBody);
  QRVBendoraTools::GetBodyFromSpec(to, carry.toBody);
  // The bodies are tested before the interfaces, so a missing body is a failure even for a feature
  // that is no geometrical element.
  if (!carry.fromBody || !carry.toBody) return E_FAIL;
  if (!fromElement || !toElement) return S_FALSE;
  carry.fromScope = fromElement->GetScope();
  carry.toScope = toElement->GetScope();
  // One scope is enough to go on, and the other may be null; E_FAIL is for two null scopes.
  // S_FALSE comes from a feature without the geometrical element interface.
  return carry.fromScope || carry.toScope ? S_OK : E_FAIL;
}

void AppendSameLabel(QRVCell* cell, const Carry& carry, QRVListPtrQRVCell& cells) {
  QRVMfBRepServices::GetCellsOfSameLabel(cell, carry.fromScope, carry.toScope, cells);
}

// The only last image of the cell in the journal, or null.
QRVGeometry* OnlyImage(QRVKBWJournalList& journal, QRVGeometry* cell) {
  QRVListPtrQRVGeometry images;
  journal.FindLasts(cell, images);
  // A cell split in two has two last images and gives null, just like a cell with none, so callers
  // cannot tell the two cases apart.
  return images.Size() == 1 ? images[1] : nullptr;
}

// The edges of the body that the vertex bounds, among the candidates and not yet taken.
QRVListPtrQRVEdge EdgesAt(const QRVVertex* vertex, const QRVBody* body, const QRVListPtrQRVCell& candidates,
                          const QRVListPtrQRVEdge& taken) {
  QRVListPtrQRVEdge edges;
  for (const QRVCellAbove& above : vertex->GetCellsAbove(body)) {
    auto* edge = static_cast<QRVEdge*>(above.cell);
    // Cells are compared by pointer. The candidates are edges, so the first test also keeps out
    // other cells.
    if (Contains(candidates, above.cell) && !Contains(taken, edge)) edges.Append(edge);
  }
  return edges;
}

// The free edges of the body (each bounding one face there) that the vertex bounds.
QRVListPtrQRVCell FreeEdgesAt(const QRVVertex* vertex, const QRVBody* body) {
  QRVListPtrQRVCell edges;
  for (const QRVCellAbove& above : vertex->GetCellsAbove(body))
    if (above.cell->IsBorder(body)) edges.Append(above.cell);
  return edges;
}

// The vertex of the first image that stands for the anchor, found through the second image; null when
// the two images share no end.
QRVVertex* ImageVertex(QRVGeoFactory* factory, QRVEdge* first, QRVEdge* second, const QRVVertex* anchor) {
  unsigned char same = 0;
  QRVGeoFactory_var handle(factory);
  QRVEdge_var firstEdge(first), secondEdge(second);
  // A comparison that fails counts as "not the same ends", which leads to the search by distance
  // below.
  if (FAILED(QRVSmTopoTools::CompareExtremities(handle, firstEdge, secondEdge, same))) same = 0;
  QRVVertex* start = first->GetVertex(QRVEdge::Start);
  QRVVertex* end = first->GetVertex(QRVEdge::End);
  // When the two images share both ends, either would do as the common vertex, so the end nearer
  // to the anchor is taken. With the anchor 1 from start and 9 from end, start wins; at equal
  // distances end does.
  if (same) {
    const QRVMathPoint at = anchor->GetMathPoint();
    return at.DistanceTo(start->GetMathPoint()) < at.DistanceTo(end->GetMathPoint()) ? start : end;
  }
  // Here the images should share one end at most. Points closer than the factory's resolution
  // count as the same place, and start is tried against both ends of the second image before end
  // is.
  const double resolution = factory->GetTolerance().GetResolution();
  for (QRVVertex* candidate : {start, end})
    for (QRVVertex* other : {second->GetVertex(QRVEdge::Start), second->GetVertex(QRVEdge::End)})
      if (candidate->GetMathPoint().DistanceTo(other->GetMathPoint()) < resolution) return candidate;
  return nullptr;
}

// The face of the body under the vertex of a mapped point: the cell it lies on, or the first face around
// that cell.
QRVFace* FaceUnder(QRVBody* point, QRVBody* body) {
  const QRVListPtrQRVCell vertices = point->GetAllCells(0);
  if (vertices.IsEmpty()) return nullptr;
  const QRVListPtrQRVCell carriers = vertices[1]->GetCarriers(body);
  if (carriers.IsEmpty()) return nullptr;
  if (auto* face = dynamic_cast<QRVFace*>(carriers[1])) return face;
  QRVListPtrQRVCell around;
  QRVSmTopoTools::GetBoundedFaces(body, QRVCell_var(carriers[1]), around);
  return around.IsEmpty() ? nullptr : static_cast<QRVFace*>(around[1]);
}

// The point body carried into the other view by the mapping of the folded and flat views.
HRESULT MapPoint(QRVBody* point, const QRVISpecObject_var& context, QRVBody* from, QRVBody* to, int mode,
                 QRVBody*& mapped) {
  mapped = nullptr;
  const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  // The journal and the top data belong to this one mapping. They are declared outside the
  // protected block so that they outlive the operator that uses them.
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  return QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVZLPMappingOperator> mapping(
            QRVCreateZLPMappingOperator(point->GetFactory(), topData, point));
        if (!mapping) return E_FAIL;
        mapping->SetContextFeature(QRVBaseUnknown_var(context.Get()), 0);
        mapping->SetSupport(from, 1);
        mapping->SetTarget(to, 1);
        mapping->SetDimension(0);
        mapping->SetApplyMode(static_cast<short>(mode));
        mapping->Run();
        mapped = mapping->GetResult();
        return S_OK;
      },
      __FILE__, __LINE__);
}
}  // namespace

HRESULT QRVBendoraTools::GetDualCells(QRVListPtrQRVCell& cells, QRVISpecObject_var& fromFeature,
                                      QRVISpecObject_var& toFeature, QRVListPtrQRVCell& dualCells) {
  Carry carry;
  // S_FALSE is not negative, so it becomes S_OK here with dualCells left as it was; a real failure
  // code is passed on.
  if (const HRESULT code = PrepareCarry(fromFeature, toFeature, carry); code != S_OK)
    return code < 0 ? code : S_OK;
  for (QRVCell* cell : cells) {
    if (!cell) continue;
    if (cell->GetDimension() == 2) {
      AppendSameLabel(cell, carry, dualCells);
    } else if (cell->GetDimension() == 1) {
      QRVListPtrQRVCell sides;
      for (QRVCell* face : FacesAbove(cell, carry.fromBody)) AppendSameLabel(face, carry, sides);
      // An edge is found again where the counterparts of its two faces meet. If faces A and B have
      // the counterparts A2 and B2, the edges common to A2 and B2 are taken, provided they belong
      // to the target body. A free edge whose one face has a single counterpart stops here.
      if (sides.Size() < 2) continue;
      for (QRVCell* edge : QRVCell::GetCommonCells(sides[1], sides[2], 1))
        if (edge->BelongsTo(carry.toBody)) dualCells.Append(edge);
    }
  }
  return S_OK;
}

HRESULT QRVBendoraTools::GetDualFaces(QRVListPtrQRVCell& cells, QRVISpecObject_var& fromFeature,
                                      QRVISpecObject_var& toFeature, QRVListPtrQRVCell& dualFaces,
                                      unsigned char topAndBottomOnly) {
  Carry carry;
  if (const HRESULT code = PrepareCarry(fromFeature, toFeature, carry); code != S_OK)
    return code < 0 ? code : S_OK;
  for (QRVCell* cell : cells) {
    if (!cell) continue;
    if (cell->GetDimension() == 2) {
      // The top and bottom filter is not applied to a face given directly, just to faces reached
      // from an edge.
      AppendSameLabel(cell, carry, dualFaces);
    } else if (cell->GetDimension() == 1) {
      for (QRVCell* face : FacesAbove(cell, carry.fromBody)) {
        QRVListPtrQRVCell duals;
        AppendSameLabel(face, carry, duals);
        // Duplicates are kept: two edges of the same face append the counterpart of that face
        // twice.
        for (QRVCell* dual : duals)
          if (!topAndBottomOnly || IsTopOrBottom(carry.toBody, static_cast<QRVFace*>(dual)))
            dualFaces.Append(dual);
      }
    }
  }
  return S_OK;
}

HRESULT QRVBendoraTools::GetFaceInDualView(const QRVFace_var& face, QRVISpecObject_var fromFeature,
                                           const QRVBody_var& fromBody, QRVISpecObject_var toFeature,
                                           const QRVBody_var& toBody, int mode, QRVFace_var& dualFace) {
  QRVListPtrQRVCell same;
  QRVMfBRepServices::GetCellsOfSameLabel(face.Get(), fromFeature.Get(), toFeature.Get(), same);
  // No match and several matches are treated alike: neither names one face, so both go on to the
  // point mapping.
  if (same.Size() == 1) {
    dualFace = same[1];
    return S_OK;
  }
  // Otherwise a point inside the face is carried into the other view, and the face under it answers.
  if (!face || !fromBody || !toBody) return E_FAIL;
  QRVGeoFactory* factory = fromBody->GetFactory();
  QRVSmBody point;
  if (FAILED(point.CreateByPoint(factory, face->GetOwnPoint(), QRVBodyFreezeMode(1)))) return E_FAIL;
  QRVBody* mapped = nullptr;
  // The mapping takes the father of the source feature as its context, or none when there is no
  // source feature.
  const QRVISpecObject_var context(fromFeature ? fromFeature->GetFather() : nullptr);
  const HRESULT code = MapPoint(point.GetBody(), context, fromBody.Get(), toBody.Get(), mode, mapped);
  // The temporary point is removed before the mapping code is tested, so that it does not stay in
  // the factory when the mapping fails.
  factory->Remove(point.GetBody());
  if (FAILED(code)) return E_FAIL;
  // S_OK does not promise a face. When nothing lies under the mapped point, dualFace keeps the
  // value it came in with, so the caller clears it first and tests it afterwards.
  if (mapped)
    if (QRVFace* found = FaceUnder(mapped, toBody.Get())) dualFace = found;
  return S_OK;
}

HRESULT QRVBendoraTools::FindOffsetFaceImage(QRVKBWJournalList* journal, const QRVFace_var& face,
                                             QRVFace_var& image) {
  if (!journal || !face) return E_FAIL;
  // A face with no image, or one that the offset split into several, fails, and image is left
  // untouched.
  QRVFace* only = dynamic_cast<QRVFace*>(OnlyImage(*journal, face.Get()));
  if (!only) return E_FAIL;
  image = only;
  return S_OK;
}

// Appends the offset images of the edges in the order given. The last image found helps to choose
// the next one, so edges that follow each other along a chain give the best hints. The code
// returned is that of the last edge handled; earlier edges may have added nothing. A face without
// a single image ends the search with E_FAIL, and the images found so far stay in the list.
HRESULT QRVBendoraTools::FindOffsetImageEdges(QRVGeoFactory_var& factory, QRVKBWJournalList* journal,
                                              const QRVBody_var& sourceBody, const QRVBody_var& offsetBody,
                                              const QRVListPtrQRVEdge& edges, QRVListPtrQRVEdge& images) {
  if (!journal || !factory || edges.IsEmpty()) return E_FAIL;
  HRESULT result = E_FAIL;
  for (QRVEdge* edge : edges) {
    result = E_FAIL;
    if (!edge) continue;
    QRVListPtrQRVCell faces;
    if (FAILED(QRVSmTopoTools::GetBoundedFaces(sourceBody, QRVCell_var(edge), faces))) continue;
    // A face listed twice must count once. Otherwise an edge with one face would enter the
    // two-face branch and look for the cells that the face's image shares with itself.
    faces.RemoveDuplicates();

    // An edge with fewer than two faces has no pair of face images to intersect, so its own image
    // is read from the journal.
    if (faces.Size() < 2) {
      if (auto* image = dynamic_cast<QRVEdge*>(OnlyImage(*journal, edge))) {
        images.Append(image);
        result = S_OK;
      }
      continue;
    }
    QRVListPtrQRVCell faceImages;
    for (QRVCell* face : faces) {
      QRVFace_var image;
      if (FAILED(FindOffsetFaceImage(journal, QRVFace_var(static_cast<QRVFace*>(face)), image)))
        return E_FAIL;
      faceImages.Append(image.Get());
    }
    // From here the edge counts as handled, even if the steps below append no image for it.
    result = S_OK;
    const QRVListPtrQRVCell shared = QRVCell::GetCommonCells(faceImages[1], faceImages[2], 1);
    // One shared edge is the image. With none or one the next test moves on to the following edge;
    // two or more need a choice.
    if (shared.Size() == 1) images.Append(static_cast<QRVEdge*>(shared[1]));
    if (shared.Size() < 2) continue;

    // A face pair that meets along several edges: the edge next to the last one found.
    if (!images.IsEmpty()) {
      const QRVEdge* last = images[images.Size()];
      // Edges already in images are left out, so the walk cannot turn back. If the face images
      // share E1 and E2, and only E2 touches the start of the last image, E2 is taken. The other
      // end is tried when the start gives nothing, and more than one hit at the end used settles
      // nothing.
      QRVListPtrQRVEdge next = EdgesAt(last->GetVertex(QRVEdge::Start), offsetBody, shared, images);
      if (next.IsEmpty()) next = EdgesAt(last->GetVertex(QRVEdge::End), offsetBody, shared, images);
      if (next.Size() == 1) {
        images.Append(next[1]);
        continue;
      }
    }
    // Otherwise the free boundary of the source tells which end of the edge is which.
    const bool anyFree = std::ranges::any_of(sourceBody->GetAllCells(1),
                                             [&](const QRVCell* cell) { return cell->IsBorder(sourceBody); });
    // A closed source has no free edge to take bearings from, so the choice cannot be made and the
    // whole call fails.
    if (!anyFree) return E_FAIL;
    const QRVVertex* anchor = edge->GetVertex(QRVEdge::Start);
    QRVListPtrQRVCell neighbours = FreeEdgesAt(anchor, sourceBody);
    // The start of the edge serves as anchor when free edges meet there; otherwise the end is
    // tried.
    if (neighbours.IsEmpty()) {
      anchor = edge->GetVertex(QRVEdge::End);
      neighbours = FreeEdgesAt(anchor, sourceBody);
    }
    // Exactly two free edges are needed at the anchor: their images meet in the offset body at the
    // vertex that stands for it, and the shared edge starting or ending there is the one wanted.
    if (neighbours.Size() != 2) continue;
    auto* first = dynamic_cast<QRVEdge*>(OnlyImage(*journal, neighbours[1]));
    auto* second = dynamic_cast<QRVEdge*>(OnlyImage(*journal, neighbours[2]));
    // One image for both free edges would have no meeting point that tells the ends apart.
    if (!first || !second || first == second) continue;
    const QRVVertex* vertex = ImageVertex(factory, first, second, anchor);
    if (!vertex) continue;
    const QRVListPtrQRVEdge at = EdgesAt(vertex, offsetBody, shared, {});
    // If several shared edges touch the vertex, the first is taken.
    if (!at.IsEmpty()) images.Append(at[1]);
  }
  return result;
}

HRESULT QRVBendoraTools::FindVertexImageOfVertex(QRVVertex_var vertex, const QRVBody_var& body,
                                                 QRVVertex_var& image) {
  if (!vertex || !body) return E_FAIL;
  const QRVMathPoint point = vertex->GetMathPoint();
  QRVVertex* nearest = nullptr;
  double nearestDistance = 0;
  for (QRVCell* cell : body->GetAllCells(0)) {
    auto* candidate = static_cast<QRVVertex*>(cell);
    const double distance = point.DistanceTo(candidate->GetMathPoint());
    // There is no distance limit: a body with vertices yields one, however far away it is. The
    // comparison is strict, so with distances 3, 1 and 1 the second vertex is kept.
    if (!nearest || distance < nearestDistance) {
      nearest = candidate;
      nearestDistance = distance;
    }
  }
  if (!nearest) return E_FAIL;
  image = nearest;
  return S_OK;
}

HRESULT QRVBendoraTools::DistanceTo(QRVVertex_var& first, QRVVertex_var& second, double& distance) {
  // A failure also leaves 0 here, so a caller that wants to know whether two vertices coincide
  // must test the code first.
  distance = 0;
  if (!first || !second || !first->GetPoint() || !second->GetPoint()) return E_FAIL;
  distance = first->GetMathPoint().DistanceTo(second->GetMathPoint());
  return S_OK;
}

namespace {
// The top and bottom faces of the source that the wires lie on, each once.
HRESULT FacesUnderWires(QRVBody* source, QRVBody* wires, QRVListPtrQRVCell& faces) {
  const QRVSmBody sheet(source, nullptr);
  auto add = [&](QRVCell* cell) {
    // Drops null cells, cells that are not faces, side faces and faces already taken, so the loops
    // below can offer a face repeatedly.
    if (cell && cell->GetDimension() == 2 && IsTopOrBottom(source, static_cast<QRVFace*>(cell)) &&
        !Contains(faces, cell))
      faces.Append(cell);
  };
  auto topAndBottomAround = [&](QRVCell* edge) {
    QRVListPtrQRVCell around, kept;
    sheet.GetBoundingCell(edge, around);
    for (QRVCell* face : around)
      if (IsTopOrBottom(source, static_cast<QRVFace*>(face))) kept.Append(face);
    return kept;
  };
  for (QRVDomain* domain : wires->GetDomains()) {
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) {
      QRVVertex *start = nullptr, *end = nullptr;
      wire->GetExtremities(start, end);
      for (QRVVertex* extremity : {start, end}) {
        const QRVListPtrQRVCell carriers = extremity ? extremity->GetCarriers(source) : QRVListPtrQRVCell();
        // A wire that ends on a vertex of the source also touches the faces around that corner, so
        // the top and bottom faces at the edges meeting there are added. An end inside an edge or
        // a face adds nothing here.
        if (carriers.IsEmpty() || carriers[1]->GetDimension() != 0) continue;
        QRVListPtrQRVCell edgesAround;
        sheet.GetBoundingCell(carriers[1], edgesAround);
        for (QRVCell* edge : edgesAround)
          for (QRVCell* face : topAndBottomAround(edge)) add(face);
      }
    }
    for (QRVCell* edge : domain->GetAllCells(1)) {
      QRVListPtrQRVCell carriers = edge->GetCarriers(source);
      if (carriers.IsEmpty()) return QRVError::GetReturn(0, nullptr);
      // A wire edge lying along an edge of the source has no face as carrier, so the top and
      // bottom faces around that edge take its place. Two of them are both added; with one or
      // three just the first is.
      if (carriers[1]->GetDimension() == 1) carriers = topAndBottomAround(carriers[1]);
      if (carriers.Size() >= 1) add(carriers[1]);
      if (carriers.Size() == 2) add(carriers[2]);
    }
  }
  return S_OK;
}
}  // namespace

HRESULT QRVBendoraTools::GetNecessaryTargetSkin(const QRVIGeometricalElement_var& source,
                                                const QRVIGeometricalElement_var& target,
                                                const QRVBody_var& wires, const QRVTopData& topData,
                                                QRVBody_var& skin) {
  // Unlike the label search for dual cells, which makes do with one scope, both scopes are
  // required here.
  if (!source || !target || !wires || !source->GetScope() || !target->GetScope()) return E_FAIL;
  QRVBody* sourceBody = source->GetBodyResult();
  QRVBody* targetBody = target->GetBodyResult();
  if (!sourceBody || !targetBody) return E_FAIL;

  QRVListPtrQRVCell faces;
  if (const HRESULT code = FacesUnderWires(sourceBody, wires, faces); FAILED(code)) return code;

  QRVListPtrQRVCell targetCells;
  QRVList<short> signs;
  for (QRVCell* face : faces) {
    QRVListPtrQRVCell same;
    QRVMfBRepServices::GetCellsOfSameLabel(face, source->GetScope(), target->GetScope(), same);
    for (QRVCell* cell : same) {
      if (Contains(targetCells, cell)) continue;
      targetCells.Append(cell);
      // A face of a solid of the target takes its sign from its shell.
      if (cell->GetCellsAboveCount(targetBody) > 0) signs.Append(UndeterminedSign);
    }
  }
  // Each source face should bring one target cell. Three faces with only two cells found stop
  // here, before a body is created in the factory.
  if (targetCells.Size() != faces.Size()) return E_FAIL;

  QRVGeoFactory* factory = wires->GetFactory();
  QRVBody* made = factory->CreateBody(1, "Unknown");
  // The caller's top data is const, while the domain creation takes a pointer it may write
  // through, so it gets a copy.
  QRVTopData data = topData;
  const HRESULT code = QRVProtect(
      [&] {
        QRVCreateTopCreateDomains(factory, made, targetCells, &signs, nullptr, &data);
        made->Completed();
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(code)) {
    // The body is already in the factory by now, so a failed creation removes it; skin is assigned
    // only after success.
    factory->Remove(made);
    return code;
  }
  skin = made;
  return S_OK;
}
