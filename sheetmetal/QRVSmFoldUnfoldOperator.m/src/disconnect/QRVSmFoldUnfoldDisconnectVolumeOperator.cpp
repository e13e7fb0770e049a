// The disconnect volume operator: its inputs, the run over the disconnect records, the rebuild of the
// solid and the journal led back to the body to relimit.
#include "QRVSmFoldUnfoldDisconnectVolumeOperator.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "QRVDomain.h"
#include "QRVKBWDebug.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmLyingCell.h"
#include "QRVSmMerge.h"
#include "QRVSmSaveNKBW.h"
#include "QRVSmTrimByThick.h"
#include "QRVSurface.h"
#include "QRVZLPChangeSurfaceOperator.h"
#include "QRVZLPTopExtract.h"

namespace {
// The operator's identifier, the save tool and the loader all use this string, so it has to stay
// the same in the three places.
constexpr char operatorId[] = "QRVSmFoldUnfoldDisconnectVolumeOperator";

// The base copies the top data it is given; without one, an empty one that nothing writes.
QRVTopData& Given(QRVTopData* topData) {
  // The base constructor needs a reference, so this static object stands behind a null pointer; it
  // has to outlive the operators that were given it.
  static QRVTopData none;
  return topData ? *topData : none;
}

// A null cell, an edge or a vertex gives QRVSmNoFaceType, the same value that FindCreationFaces
// looks for on side faces. Callers can therefore pass the result of a failed cast.
QRVSmFaceType TypeOf(QRVCell* cell) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

// The type of the first top or bottom face among the cells; without one, the type of the last cell.
QRVSmFaceType ReferenceTypeOf(const QRVListPtrQRVGeometry& cells) {
  for (QRVGeometry* object : cells)
    if (const QRVSmFaceType type = TypeOf(dynamic_cast<QRVCell*>(object)); type != QRVSmNoFaceType)
      return type;
  return cells.IsEmpty() ? QRVSmNoFaceType : TypeOf(dynamic_cast<QRVCell*>(cells[cells.Size()]));
}

// A plane's limits are only its parameter range: widened over the faces, with a margin.
void WidenPlaneOver(QRVSurface* surface, const QRVListPtrQRVCell& faces, double margin) {
  // Other surfaces are left as they are. The limits only grow: with U from 0 to 10 and a margin of
  // 0.01, a vertex at 12 moves the upper limit to 12.01, and one at 5 changes nothing.
  if (!dynamic_cast<QRVPlane*>(surface)) return;
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  surface->GetLimits().GetExtremities(lowU, highU, lowV, highV);
  for (QRVCell* face : faces)
    for (QRVCell* vertex : face->GetAllCells(0)) {
      const QRVSurParam param = surface->GetParam(vertex->GetOwnPoint());
      lowU = std::min(lowU, param.GetParamU() - margin);
      highU = std::max(highU, param.GetParamU() + margin);
      lowV = std::min(lowV, param.GetParamV() - margin);
      highV = std::max(highV, param.GetParamV() + margin);
    }
  QRVSurLimits limits;
  limits.SetExtremities(lowU, highU, lowV, highV);
  surface->SetLimits(limits);
}

QRVListPtrQRVCell Faces(QRVBody* body) { return body ? body->GetAllCells(2) : QRVListPtrQRVCell(); }

// The faces of the cut skin along an edge of the cutting wire: what the edge lies on in the skin, or the
// faces above an edge of the skin on which it lies.
QRVListPtrQRVCell FacesAlong(QRVCell* edge, QRVBody* skin) {
  QRVListPtrQRVCell faces;
  for (QRVCell* carrier : edge->GetCarriers(skin)) {
    if (carrier->GetDimension() == 2) {
      if (!faces.Contains(carrier)) faces.Append(carrier);
      continue;
    }
    // An edge of the skin stands for the faces it bounds, so an edge between two faces gives both,
    // each listed once.
    for (const QRVCellAbove& above : carrier->GetCellsAbove(skin))
      if (above.cell && above.cell->GetDimension() == 2 && !faces.Contains(above.cell))
        faces.Append(above.cell);
  }
  return faces;
}
}  // namespace

QRVSmFoldUnfoldDisconnectVolumeOperator::QRVSmFoldUnfoldDisconnectVolumeOperator(
    QRVGeoFactory* factory, QRVTopData* topData, const QRVBody_var& bodyToRelimit)
    : QRVSmInternalTopoOperator(factory, Given(topData)),
      _geoFactory(factory),
      _configuration(topData ? topData->GetSoftwareConfiguration() : nullptr),
      _bodyToRelimit(bodyToRelimit) {
  SetOperatorId(operatorId);
}

QRVSmFoldUnfoldDisconnectVolumeOperator::~QRVSmFoldUnfoldDisconnectVolumeOperator() {
  // The records belong to the operator only in replay mode, where ReadInputValues made them.
  // Otherwise they belong to the caller and only the list is emptied.
  if (IsReplayMode())
    for (QRVSmFoldUnfoldDisconnectFace* face : _disconnectFaces) delete face;
  _disconnectFaces.RemoveAll();
  _movedFaces.RemoveAll();
  _cutFaces.RemoveAll();
  _thickness = 0.0;
}

// Follows the cells through the journal to their last images and keeps each image once, in order.
// With a body given, images outside it are dropped. S_OK does not promise an image: a cell without
// one simply adds nothing.
HRESULT QRVSmFoldUnfoldDisconnectVolumeOperator::GetNewCells(QRVBody* body, QRVKBWJournalList* journal,
                                                             const QRVListPtrQRVCell& cells,
                                                             QRVListPtrQRVCell& newCells) {
  newCells.RemoveAll();
  if (!journal) return E_FAIL;
  for (QRVCell* cell : cells) {
    if (!cell) continue;
    QRVListPtrQRVGeometry lasts;
    journal->FindLasts(cell, lasts, QRVKBWAllOrders);
    for (QRVGeometry* last : lasts) {
      auto* image = dynamic_cast<QRVCell*>(last);
      if (!image || newCells.Contains(image)) continue;
      if (body && !image->BelongsTo(body)) continue;
      newCells.Append(image);
    }
  }
  return S_OK;
}

// Takes the addresses of the caller's pointers and nulls each after the removal, so a second call
// on the same pointers does nothing. Null bodies are skipped.
void QRVSmFoldUnfoldDisconnectVolumeOperator::RemoveBodies(std::initializer_list<QRVBody**> bodies,
                                                           int mode) const {
  for (QRVBody** body : bodies) {
    if (*body && _geoFactory) _geoFactory->Remove(*body, mode);
    *body = nullptr;
  }
}

// Runs in three stages: each record adds its cut and merged skin to one common skin, the solid is
// rebuilt from that skin, and the journals are joined so that the result leads back to the body to
// relimit. It returns 0 on success and 1 on failure, and sets the result only after the rebuild
// has succeeded.
int QRVSmFoldUnfoldDisconnectVolumeOperator::RunOperator() {
  _movedFaces.RemoveAll();
  _cutFaces.RemoveAll();
  if (!_geoFactory || !_bodyToRelimit || !_foldedBody) return 1;
  _saver = std::make_unique<QRVSmSaveNKBW>(QRVUnicodeString(operatorId), 1, 0);
  _resultJournal = std::make_unique<QRVKBWJournalList>(_configuration);

  // These are shared by all the records. The extracted skin is made by the first record and
  // reused, while the skin, the splitting edges with their sides, and the journal grow with each
  // one.
  auto accumulated = std::make_unique<QRVKBWJournalList>(_configuration);
  QRVBody* extracted = nullptr;
  QRVBody* skin = nullptr;
  QRVListPtrQRVCell splittingEdges;
  QRVRawCollint sides;
  for (QRVSmFoldUnfoldDisconnectFace* record : _disconnectFaces) {
    if (!record) continue;
    if (FAILED(DisconnectFace(*record, *accumulated, extracted, skin, splittingEdges, sides))) {
      RemoveBodies({&extracted, &skin}, 0);
      return 1;
    }
  }
  if (!skin || skin->GetDomainCount() == 0) {
    RemoveBodies({&extracted}, 0);
    return 1;
  }

  // The rebuild writes a journal of its own, because TransferJournal has to read it separately
  // from that of the disconnect steps and join the two.
  auto rebuild = std::make_unique<QRVKBWJournalList>(_configuration);
  QRVTopData rebuildData(_configuration, rebuild.get());
  QRVBody* volume = nullptr;
  if (FAILED(
          RebuildVolume(rebuildData, _bodyToRelimit.Get(), skin, extracted, splittingEdges, sides, volume)) ||
      !volume) {
    RemoveBodies({&extracted, &skin}, 0);
    return 1;
  }
  SetResult(volume);
  // The skins die with the operator; the result holds what it needs of them.
  AddGarbageBody(extracted, "Extracted Skin");
  AddGarbageBody(skin, "Result Skin");
  // This must come before the loop below: the transfer recognises the cut faces by the cells of
  // the skin, and the loop replaces them by their images in the solid.
  TransferJournal(_resultJournal.get(), rebuild.get(), accumulated.get(), _bodyToRelimit.Get());
  // The cut sides, carried into the result.
  for (QRVListPtrQRVCell* faces : {&_movedFaces, &_cutFaces}) {
    QRVListPtrQRVCell images;
    GetNewCells(volume, rebuild.get(), *faces, images);
    *faces = images;
  }
  // The operator's own journal takes over the result journal, hence the release. Without one, the
  // result journal is dropped.
  if (QRVKBWJournalList* own = GetJournal()) {
    own->InsertJournal(_resultJournal.release());
    own->Tass();
  } else {
    _resultJournal.reset();
  }
  return 0;
}

// Handles one record: cuts the skin of its bend faces by a plane parallel to the bend edge, moves
// one side of the cut onto another surface, and merges the outcome with the extracted skin. Cells
// move from body to body on the way, so the lists are brought up to date through the local journal
// after each change. That journal reaches the accumulated one only on success.
HRESULT QRVSmFoldUnfoldDisconnectVolumeOperator::DisconnectFace(QRVSmFoldUnfoldDisconnectFace& record,
                                                                QRVKBWJournalList& accumulated,
                                                                QRVBody*& extracted, QRVBody*& skin,
                                                                QRVListPtrQRVCell& splittingEdges,
                                                                QRVRawCollint& sides) {
  QRVListPtrQRVFace foldFaces;
  record.GetFacesFP(foldFaces);
  if (foldFaces.IsEmpty()) return E_FAIL;
  QRVFace* first = foldFaces[1];
  QRVFace* reference = record.GetRefFaceFP();
  if (!first || !reference) return E_FAIL;
  const std::int32_t foldType = record.GetFoldType();
  // The bend edge is the first edge shared by the reference face and the first bend face. Without
  // a shared edge there is no place from which to measure the offset.
  const QRVListPtrQRVCell common = QRVCell::GetCommonCells(reference, first, 1);
  auto* edge = common.IsEmpty() ? nullptr : dynamic_cast<QRVEdge*>(common[1]);
  if (!edge) return E_FAIL;
  const double length = record.GetOffsetLength();

  QRVListPtrQRVCell foldCells;
  for (QRVFace* face : foldFaces)
    if (face) foldCells.Append(face);
  QRVBody* cutSkin = nullptr;
  QRVSmBody(_bodyToRelimit.Get(), _configuration).GetMinimalSkin(foldCells, cutSkin);
  if (!cutSkin) return E_FAIL;

  QRVBody *plane = nullptr, *wire = nullptr, *disconnected = nullptr, *near = nullptr, *far = nullptr;
  QRVBody* changed = nullptr;
  auto journal = std::make_unique<QRVKBWJournalList>(_configuration);
  QRVTopData data(_configuration, journal.get());
  // Every body made so far is released from one place. The pointers start as null, so this can be
  // called at any step.
  const auto fail = [&]() {
    RemoveBodies({&cutSkin, &plane, &wire, &disconnected, &near, &far, &changed}, 1);
    return E_FAIL;
  };

  // The extraction is done once, on the side of the sheet where the first record's reference face
  // lies; later records merge onto the same skin.
  if (!extracted && (FAILED(ExtractSkin(reference, extracted)) || !extracted)) return fail();
  if (FAILED(CreateDisconnectPlane(reference, edge, length, plane)) || !plane) return fail();
  if (FAILED(CreateIntersection(cutSkin, plane, data, &wire)) || !wire) return fail();
  QRVListPtrQRVCell firstSide, secondSide;
  if (FAILED(CreateDisconnectShell(cutSkin, wire, 1, firstSide, secondSide, data, &disconnected)) ||
      !disconnected)
    return fail();
  QRVSmBody sides2(disconnected, _configuration);
  sides2.CreateOrientedBody(firstSide, near);
  sides2.CreateOrientedBody(secondSide, far);
  if (!near || !far) return fail();

  QRVFace* atEdge = nullptr;
  if (FAILED(FindFaceAtEdge(disconnected, data, edge, atEdge)) || !atEdge) return fail();
  // Which side the cut lists first is not relied upon. The face still touching the bend edge
  // settles it: the two bodies are swapped when that face is in the far one, so that near means
  // next to the reference face.
  if (!near->Contains(atEdge)) {
    if (!far->Contains(atEdge)) return fail();
    std::swap(near, far);
  }

  QRVListPtrQRVCell moved;
  QRVFace* target = nullptr;
  // Moving the radius puts the side next to the bend edge on the reference face's surface. The
  // other types put the far side on the surface of the moving reference, which may be absent; the
  // target is then null and no face changes to a given surface.
  if (foldType == QRVSmFoldUnfoldDisconnectFace::MoveRadiusType) {
    moved = Faces(near);
    target = reference;
  } else {
    moved = Faces(far);
    target = record.GetMoveRefFaceFP();
  }

  // Among the moved faces, those that touch the cut are kept apart, because TransferOrders treats
  // them differently. The wire's edges give faces of the skin before the cut, and the journal
  // leads from these to the pieces after it.
  QRVListPtrQRVCell cut;
  for (QRVCell* cutEdge : wire->GetAllCells(1))
    for (QRVCell* face : FacesAlong(cutEdge, cutSkin)) {
      QRVListPtrQRVCell images;
      FindNewCell(journal.get(), QRVTypeCode::Face, face, images);
      for (QRVCell* image : images)
        if (moved.Contains(image) && !cut.Contains(image)) cut.Append(image);
    }

  QRVFace* movedReference = record.GetMoveRefFaceFP();
  unsigned char same = 0;
  // Tells ChangeFaceSurfaces whether the first bend face already has the same surface object as
  // one of its two references. In that case the piece that stays behind must be separated as well.
  if (foldType == QRVSmFoldUnfoldDisconnectFace::MoveRadiusType) {
    same = IsSameSurface(reference, first);
    if (!same) same = IsSameSurface(movedReference, first);
  } else {
    same = IsSameSurface(movedReference, first);
    if (!same) same = IsSameSurface(reference, first);
  }

  if (FAILED(ChangeFaceSurfaces(disconnected, data, target, first, changed, moved, cut, same)) || !changed)
    return fail();
  // From here on the work is on the changed body. Its border edges parallel to the bend edge are
  // the ones along which it can meet the extracted skin.
  QRVListPtrQRVCell parallel;
  if (FAILED(GetParallelEdges(changed, edge, parallel)) || parallel.IsEmpty()) return fail();
  QRVBody* merged = nullptr;
  QRVListPtrQRVCell lying;
  QRVRawCollint lyingSides;
  if (FAILED(MergeOnSkin(changed, extracted, data, parallel, merged, lying, lyingSides)) || !merged ||
      lying.IsEmpty() || lyingSides.IsEmpty())
    return fail();
  // Edges and sides are appended together, since RebuildVolume pairs them by position and refuses
  // lists of different lengths.
  splittingEdges.Append(lying);
  for (const int side : lyingSides) sides.Append(side);

  // The merge gives new cells, so both lists are led on to them. A face without exactly one image
  // would make the lists unreliable, and the record is refused.
  for (QRVListPtrQRVCell* faces : {&moved, &cut}) {
    QRVListPtrQRVCell images;
    FindNewCells(journal.get(), QRVTypeCode::Face, *faces, images);
    if (images.Size() != faces->Size() || images.Contains(nullptr)) return fail();
    *faces = images;
  }
  _movedFaces.Append(moved);
  _cutFaces.Append(cut);

  // The common skin is created by the first record that gets this far and receives the domains of
  // each merged body. The merged body is handed over as garbage and not removed here, because the
  // skin now refers to its domains.
  if (!skin) skin = _geoFactory->CreateBody(1, "Unknown", 0, 0);
  for (QRVDomain* domain : merged->GetDomains())
    if (domain) skin->AddDomain(*domain);
  AddGarbageBody(merged, "Merged Skin");
  // Ownership passes to the accumulated journal, so the local pointer is empty afterwards and must
  // not be used again.
  accumulated.InsertJournal(journal.release());
  accumulated.Tass();
  RemoveBodies({&cutSkin, &plane, &wire, &disconnected, &near, &far, &changed}, 1);
  return S_OK;
}

// Builds an infinite plane perpendicular to the direction that leads away from the reference face
// across the edge, at the given length from the edge's start vertex.
HRESULT QRVSmFoldUnfoldDisconnectVolumeOperator::CreateDisconnectPlane(QRVFace* reference, QRVEdge* edge,
                                                                       double length, QRVBody*& plane) const {
  plane = nullptr;
  if (!reference || !edge) return E_FAIL;
  QRVVertex *start = nullptr, *end = nullptr;
  edge->GetVertices(start, end);
  if (!start || !end) return E_FAIL;
  const QRVMathPoint point = start->GetOwnPoint();
  QRVSmBody tool(_configuration);
  QRVMathVector tangent;
  if (FAILED(tool.EvalTangent(point, edge, tangent))) return E_FAIL;
  // The sign tells whether the edge runs along its loop or against it. The search stops at the
  // first loop that contains the edge; without a sign, the side on which the bend lies would be
  // unknown.
  short sign = 0;
  for (int position = 1; position <= reference->GetLoopCount() && !sign; ++position)
    if (QRVLoop* loop = reference->GetLoop(position)) loop->Locate(edge, &sign);
  if (sign != 1 && sign != -1) return E_FAIL;
  QRVMathDirection normal;
  if (FAILED(tool.GetNormalFace(point, reference, normal))) return E_FAIL;
  // The face lies to the left of its loops about its own normal: n x (s t) points into the reference
  // face, so the bend lies along (s t) x n.
  QRVMathVector direction = (tangent * static_cast<double>(sign)) ^ QRVMathVector(normal);
  const double norm = direction.Norm();
  if (norm == 0.0)
    direction = QRVMathVector(0, 1, 0);
  else
    direction = direction / norm;
  // With the normal (0,0,1), the tangent (1,0,0) and the sign 1, the direction is (0,-1,0). From
  // the start point (0,0,0) and a length of 2, the plane passes through (0,-2,0). With the sign -1
  // it would lie at (0,2,0).
  return CreateInifinitePlaneBody(point + length * direction, direction, &plane);
}

// Extracts the top or the bottom skin of the body to relimit. A reference of type top asks for the
// top, and any other type asks for the bottom. The journal is local and dropped, so this step
// leaves no trace in the history of the result.
HRESULT QRVSmFoldUnfoldDisconnectVolumeOperator::ExtractSkin(QRVFace* reference, QRVBody*& skin) const {
  skin = nullptr;
  auto journal = std::make_unique<QRVKBWJournalList>(_configuration);
  QRVTopData data(_configuration, journal.get());
  try {
    const std::unique_ptr<QRVZLPTopExtract> extract(
        QRVCreateZLPTopExtract(_geoFactory, data, _bodyToRelimit.Get()));
    if (!extract) return E_FAIL;
    extract->SetFaceType(TypeOf(reference) == QRVSmTopFace ? QRVZLPTopExtract::Top
                                                           : QRVZLPTopExtract::Bottom);
    extract->SetFaceType();
    extract->Run();
    skin = extract->GetResult();
  } catch (const QRVException& e) {
    if (QRVError* error = e.Error()) error->Flush();
    skin = nullptr;
    return E_FAIL;
  }
  return skin ? S_OK : E_FAIL;
}

// Finds the face whose first loop holds the edge, or the edge's image after the cut. An edge
// without an image in the journal is searched for as it is.
HRESULT QRVSmFoldUnfoldDisconnectVolumeOperator::FindFaceAtEdge(QRVBody* body, QRVTopData& topData,
                                                                QRVEdge* edge, QRVFace*& face) const {
  face = nullptr;
  if (!body || !edge) return E_FAIL;
  QRVCell* image = nullptr;
  FindNewCell(topData.GetJournal(), QRVTypeCode::Edge, edge, image);
  if (!image) image = edge;
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* candidate = static_cast<QRVFace*>(cell);
    QRVLoop* loop = candidate->GetLoopCount() > 0 ? candidate->GetLoop(1) : nullptr;
    if (loop && loop->Contains(image)) {
      face = candidate;
      return S_OK;
    }
  }
  return E_FAIL;
}

// Compares surface objects, not shapes: two coplanar faces with separate planes are not the same
// here. What matters is whether changing one surface would affect both faces.
unsigned char QRVSmFoldUnfoldDisconnectVolumeOperator::IsSameSurface(QRVFace* first, QRVFace* second) {
  if (!first || !second) return 0;
  QRVSurface* a = first->GetSurface();
  QRVSurface* b = second->GetSurface();
  return a && b && a == b ? 1 : 0;
}

// Gives the moved pieces of the first bend face the target's surface, and separates other split
// pieces by a plane of their own. Both face lists are replaced by their images in the new body.
// Missing input returns S_OK with a null result, so the caller has to test the result too.
HRESULT QRVSmFoldUnfoldDisconnectVolumeOperator::ChangeFaceSurfaces(
    QRVBody* body, QRVTopData& topData, QRVFace* target, QRVFace* firstFoldFace, QRVBody*& result,
    QRVListPtrQRVCell& movedFaces, QRVListPtrQRVCell& cutFaces, unsigned char sameSurface) const {
  result = nullptr;
  if (!body || !firstFoldFace || !_geoFactory || movedFaces.IsEmpty() || cutFaces.IsEmpty()) return S_OK;
  QRVKBWJournalList* journal = topData.GetJournal();
  if (!journal || (target && !target->GetSurface())) return E_FAIL;

  QRVListPtrQRVFace toChange;
  QRVListPtrQRVSurface surfaces;
  QRVListPtrQRVCell targeted;
  QRVListPtrQRVCell splitAncestors, splitFaces;
  for (QRVCell* moved : movedFaces) {
    QRVCell* ancestor = nullptr;
    FindFirstCell(journal, QRVTypeCode::Face, moved, ancestor);
    // Pieces of the first bend face are recognised by their ancestor in the journal, since the cut
    // has replaced the face itself.
    if (ancestor == firstFoldFace && target) {
      toChange.Append(static_cast<QRVFace*>(moved));
      surfaces.Append(target->GetSurface());
      targeted.Append(moved);
      continue;
    }
    if (!ancestor) continue;
    QRVListPtrQRVCell images;
    FindNewCell(journal, QRVTypeCode::Face, ancestor, images);
    // A moved face needs a plane of its own only if its ancestor was split. With A cut into A1 and
    // A2 and only A1 moved, A1 gets one; a face with a single image keeps its surface.
    if (images.Size() > 1 && images.Contains(moved)) {
      splitAncestors.Append(ancestor);
      splitFaces.Append(moved);
    }
  }
  // The piece of the first bend face that stays would otherwise share its surface with a reference
  // face. The search ends at the first such piece outside the moved faces.
  if (sameSurface && target)
    for (QRVCell* face : body->GetAllCells(2)) {
      if (movedFaces.Contains(face)) continue;
      QRVCell* ancestor = nullptr;
      FindFirstCell(journal, QRVTypeCode::Face, face, ancestor);
      if (ancestor == firstFoldFace) {
        splitAncestors.Append(ancestor);
        splitFaces.Append(face);
        break;
      }
    }
  // A target without a piece to put on it means that the moved side does not contain the first
  // bend face, and the change cannot be made.
  if (target && (targeted.IsEmpty() || toChange.IsEmpty())) return E_FAIL;
  if (!splitAncestors.IsEmpty() && !splitFaces.IsEmpty()) {
    if (splitAncestors.Size() != splitFaces.Size()) return E_FAIL;
    // A face split from a face of the bend gets a plane of its own, so that it no longer shares its
    // surface with the piece on the other side of the cut.
    for (int i = 1; i <= splitFaces.Size(); ++i) {
      QRVSurface* surface = static_cast<QRVFace*>(splitAncestors[i])->GetSurface();
      // The split ancestors must lie on planes, because only a plane is copied here; any other
      // surface fails the whole step.
      auto* plane = surface ? dynamic_cast<QRVPlane*>(surface->GetBasicSurface()) : nullptr;
      if (!plane) return E_FAIL;
      toChange.Append(static_cast<QRVFace*>(splitFaces[i]));
      surfaces.Append(_geoFactory->CreatePlane(plane->GetMathPlane()));
    }
  }

  // A face put on a surface stays within the surface's limits, and the plane of a face of the sheet may
  // cover that face alone: the target's plane is widened over the faces it takes, which changes no face
  // already on it.
  if (target) WidenPlaneOver(target->GetSurface(), targeted, 10 * GetResolution());

  // The change has its own journal so that the images of exactly this step can be read from it.
  auto changeJournal = std::make_unique<QRVKBWJournalList>(_configuration);
  QRVTopData changeData(_configuration, changeJournal.get());
  try {
    const std::unique_ptr<QRVZLPChangeSurfaceOperator> change(
        QRVCreateChangeSurfaceOperator(_geoFactory, changeData, body));
    if (!change || FAILED(change->SetFacesAndSurfaces(toChange, surfaces))) return E_FAIL;
    if (change->Run() == 0) result = change->GetResult();
  } catch (const QRVException& e) {
    if (QRVError* error = e.Error()) error->Flush();
    result = nullptr;
    return E_FAIL;
  }
  if (!result) return E_FAIL;

  // The plain pointer stays usable after the release, because the list now lives inside the main
  // journal. The images are read from it before the main journal's Tass is called.
  QRVKBWJournalList* change = changeJournal.get();
  journal->InsertJournal(changeJournal.release());
  QRVListPtrQRVCell movedImages, cutImages, targetedImages;
  FindNewCells(change, QRVTypeCode::Face, movedFaces, movedImages);
  FindNewCells(change, QRVTypeCode::Face, cutFaces, cutImages);
  FindNewCells(change, QRVTypeCode::Face, targeted, targetedImages);
  // Each face must have its image. The lists are assigned only after this test, so a failure
  // leaves the caller's lists as they were.
  if (movedImages.Size() != movedFaces.Size() || cutImages.Size() != cutFaces.Size() ||
      targetedImages.Size() != targeted.Size())
    return E_FAIL;
  movedFaces = movedImages;
  cutFaces = cutImages;
  journal->Tass();
  if (!target) return S_OK;
  // A subdivision that gave some of its pieces the target's surface becomes two modifications: the other
  // pieces from the face, and those pieces from the target.
  QRVList<QRVKBWJournalItem*> rewritten;
  // The entries are gathered first and rewritten in a second loop, because reporting adds entries
  // to the same journal that this loop walks.
  for (QRVKBWJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
    QRVKBWJournalItem* item = entry->CastToReportItem();
    if (!item || item->GetType() != QRVKBWJournal::Subdivision) continue;
    bool touches = false;
    for (QRVGeometry* last : item->GetLastObjs())
      touches = touches || targetedImages.Contains(dynamic_cast<QRVCell*>(last));
    if (touches) rewritten.Append(item);
  }
  for (QRVKBWJournalItem* item : rewritten) {
    // The old entry is switched off and two take its place. If F was split into F1 and F2 and F1
    // took the target's surface, the journal then says that F2 comes from F and F1 from the
    // target.
    item->SetActiveMode(0);
    QRVListPtrQRVGeometry others, taking;
    for (QRVGeometry* last : item->GetLastObjs())
      (targetedImages.Contains(dynamic_cast<QRVCell*>(last)) ? taking : others).Append(last);
    journal->Report(QRVKBWJournal::Modification, item->GetFirstObjs(), others);
    journal->Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{target}, taking);
  }
  journal->Tass();
  return S_OK;
}

// Keeps the border edges of the body whose tangent is parallel to that of the given edge. Both
// tangents are taken at the low end of the parameter range, so a curved edge is judged by its
// start alone. An empty outcome is a failure.
HRESULT QRVSmFoldUnfoldDisconnectVolumeOperator::GetParallelEdges(QRVBody* body, QRVEdge* edge,
                                                                  QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  if (!body || !edge || !_geoFactory) return E_FAIL;
  const QRVListPtrQRVCell candidates = body->GetAllCells(1);
  if (candidates.IsEmpty()) return E_FAIL;
  const QRVMathVector reference(edge->GetTangent(edge->GetParamRange().GetLow()));
  for (QRVCell* cell : candidates) {
    auto* candidate = dynamic_cast<QRVEdge*>(cell);
    if (!candidate) return E_FAIL;
    if (!candidate->IsBorder(body)) continue;
    const QRVMathVector tangent(candidate->GetTangent(candidate->GetParamRange().GetLow()));
    if (IsParallel(reference, tangent)) edges.Append(candidate);
  }
  return edges.IsEmpty() ? E_FAIL : S_OK;
}

// Merges the changed body with the extracted skin along the given edges. It also returns the edges
// that lie on the skin, each with the side to keep, which later steer the trim.
HRESULT QRVSmFoldUnfoldDisconnectVolumeOperator::MergeOnSkin(QRVBody* body, QRVBody* skin,
                                                             QRVTopData& topData,
                                                             const QRVListPtrQRVCell& edges, QRVBody*& result,
                                                             QRVListPtrQRVCell& lyingOnEdges,
                                                             QRVRawCollint& sides) const {
  result = nullptr;
  lyingOnEdges.RemoveAll();
  sides.RemoveAll();
  try {
    QRVTopData copy(topData);
    const std::unique_ptr<QRVSmMerge> merge(QRVSmCreateMerge(_geoFactory, &copy, body, skin, edges, 1));
    if (!merge) return E_FAIL;
    merge->Run();
    result = merge->GetResult();
    unsigned char withWires = 1;
    QRVRawCollint read;
    merge->GetLyingOnEdges(lyingOnEdges, read, withWires);
    // The trim is given the opposite sign from the one the merge reports: sides read as 1, -1 are
    // handed on as -1, 1.
    for (const int side : read) sides.Append(-side);
  } catch (const QRVException& e) {
    if (QRVError* error = e.Error()) error->Flush();
    result = nullptr;
    return E_FAIL;
  }
  return result ? S_OK : E_FAIL;
}

// Trims the body to relimit by the common skin over the thickness of the sheet, and gives the new
// solid. The edges and sides must match one to one, and the extracted skin must have at least one
// face.
HRESULT QRVSmFoldUnfoldDisconnectVolumeOperator::RebuildVolume(QRVTopData& topData, QRVBody* bodyToRelimit,
                                                               QRVBody* skin, QRVBody* extracted,
                                                               const QRVListPtrQRVCell& splittingEdges,
                                                               const QRVRawCollint& sides,
                                                               QRVBody*& volume) const {
  volume = nullptr;
  if (!bodyToRelimit || !skin || !extracted || splittingEdges.Size() != sides.Size()) return E_FAIL;
  const QRVListPtrQRVCell faces = extracted->GetAllCells(2);
  if (faces.IsEmpty()) return E_FAIL;
  // The first face tells on which side of the sheet the skin lies, and the thickness goes to the
  // matching offset. With a thickness of 1.5, a top skin gives 1.5 and 0, and a bottom skin gives
  // 0 and 1.5. Any other type leaves both at 0.
  double firstOffset = 0.0, secondOffset = 0.0;
  const QRVSmFaceType type = TypeOf(faces[1]);
  if (type == QRVSmTopFace) firstOffset = _thickness;
  if (type == QRVSmBottomFace) secondOffset = _thickness;
  QRVListPtrQRVShell shells;
  QRVRawCollint orientations;
  // Shells and orientations are filled together, so that each shell has an orientation at the same
  // position.
  for (QRVDomain* domain : extracted->GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) {
      shells.Append(shell);
      orientations.Append(1);
    }
  try {
    const std::unique_ptr<QRVSmTrimByThick> trim(
        QRVSmCreateTrimByThick(bodyToRelimit, &topData, skin, QRVSmTrimByThickOrientPositive, extracted,
                               orientations, shells, firstOffset, secondOffset, 0));
    if (!trim) return E_FAIL;
    for (int i = 1; i <= splittingEdges.Size(); ++i) {
      auto* edge = dynamic_cast<QRVEdge*>(splittingEdges[i]);
      if (!edge) continue;
      // With a single shell there is nothing to choose. Otherwise the shell is the one that
      // contains the first cell above the splitting edge in the extracted skin.
      QRVShell* shell = shells.Size() == 1 ? shells[1] : nullptr;
      if (!shell) {
        const QRVList<QRVCellAbove> above = edge->GetCellsAbove(extracted);
        QRVCell* bounding = above.IsEmpty() ? nullptr : above[1].cell;
        for (QRVShell* candidate : shells)
          if (bounding && candidate->Contains(bounding)) {
            shell = candidate;
            break;
          }
      }
      trim->SetSideForSplittingEdge(edge, shell, static_cast<short>(sides[i]), 0);
    }
    trim->NoShapeTransfoDettachement();
    trim->SetReportTransformation(1);
    trim->SetSimplifyAroundBorderLyingOn(QRVSmSimplifyAllFaces);
    if (trim->Run()) volume = trim->GetResult();
  } catch (const QRVException& e) {
    if (QRVError* error = e.Error()) error->Flush();
    volume = nullptr;
    return E_FAIL;
  }
  return volume ? S_OK : E_FAIL;
}

void QRVSmFoldUnfoldDisconnectVolumeOperator::TransferJournal(QRVKBWJournalList* output,
                                                              QRVKBWJournalList* rebuild,
                                                              QRVKBWJournalList* disconnect,
                                                              QRVBody* bodyToRelimit) const {
  if (!output || !rebuild || !disconnect) return;
  TransferOrders(*rebuild, *output, *disconnect, bodyToRelimit);
}

// Rewrites each entry of the rebuild so that it starts from cells of the body to relimit instead
// of cells of the intermediate skin. Nested lists are walked by recursion into the same output,
// which comes out flat. Entries of types other than the four handled here are left out.
void QRVSmFoldUnfoldDisconnectVolumeOperator::TransferOrders(const QRVKBWJournalList& rebuild,
                                                             QRVKBWJournalList& output,
                                                             QRVKBWJournalList& disconnect,
                                                             QRVBody* bodyToRelimit) const {
  for (QRVKBWJournal* entry = rebuild.Next(); entry; entry = rebuild.Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList()) {
      TransferOrders(*nested, output, disconnect, bodyToRelimit);
      continue;
    }
    const QRVKBWJournalItem* item = entry->CastToReportItem();
    if (!item) continue;
    const QRVListPtrQRVGeometry& lasts = item->GetLastObjs();
    const QRVKBWJournalInfo* info = item->GetAssociatedInfo();
    const QRVKBWJournal::Type type = item->GetType();
    // Subdivisions and merges are modifications to the cells they lead from.
    if (type == QRVKBWJournal::Modification || type == QRVKBWJournal::Subdivision ||
        type == QRVKBWJournal::Merge) {
      // One info serves the whole entry, so a single first cell that replaces it below changes
      // what is reported for all of them.
      std::unique_ptr<QRVKBWJournalInfo> newInfo = info ? info->Clone() : nullptr;
      QRVListPtrQRVGeometry firsts;
      for (QRVGeometry* object : item->GetFirstObjs()) {
        QRVListPtrQRVGeometry ancestors;
        disconnect.FindFirsts(object, ancestors, QRVKBWAllOrders);
        // A cell that comes back as its own ancestor was not changed by the disconnect steps, and
        // the entry keeps its info. Any other cell came out of those steps.
        if (!ancestors.Contains(object)) {
          auto* cell = dynamic_cast<QRVCell*>(object);
          // A changed cell that is not beside the cut gets the info number 0 in place of the one
          // the rebuild gave.
          if (!_cutFaces.Contains(cell)) {
            newInfo = std::make_unique<QRVKBWJournalInfo>(0);
          } else {
            const QRVSmFaceType referenceType = ReferenceTypeOf(lasts);
            QRVListPtrQRVGeometry linked;
            for (QRVGeometry* ancestor : ancestors) {
              auto* face = dynamic_cast<QRVFace*>(ancestor);
              // For a cut face, an ancestor on the other side of the sheet is replaced by its
              // linked face. If the result is a top face and the ancestor a bottom one, the entry
              // then starts from the face linked to that bottom face. Ancestors already of the
              // right type are dropped once a linked face is found; if none is found, all the
              // ancestors stay.
              if (!face || TypeOf(face) == referenceType) continue;
              if (QRVFace* other = QRVSmFoldUnfoldFace(face).GiveFavoriteLinkedFace()) linked.Append(other);
            }
            if (!linked.IsEmpty()) ancestors = linked;
          }
        }
        firsts.Append(ancestors);
      }
      output.Report(QRVKBWJournal::Modification, firsts, lasts, newInfo.get());
      continue;
    }
    // A face created by the rebuild is also reported as a modification, of faces found for it in
    // the body to relimit. If no such face is found, the entry is skipped.
    if (type != QRVKBWJournal::Creation) continue;
    QRVListPtrQRVCell faces;
    if (FAILED(FindCreationFaces(item->GetFirstObjs(), &disconnect, bodyToRelimit, faces))) continue;
    const QRVSmFaceType referenceType = ReferenceTypeOf(lasts);
    bool fromCut = false;
    for (QRVGeometry* object : item->GetFirstObjs())
      fromCut = fromCut || _cutFaces.Contains(dynamic_cast<QRVCell*>(object));
    for (QRVCell* cell : faces) {
      QRVCell* from = cell;
      auto* face = dynamic_cast<QRVFace*>(cell);
      // Keeps the origin on the same side of the sheet as the created cells. If they have no top
      // or bottom face, the origin is taken as found.
      if (face && referenceType != QRVSmNoFaceType && TypeOf(face) != referenceType)
        if (QRVFace* other = QRVSmFoldUnfoldFace(face).GiveFavoriteLinkedFace()) from = other;
      std::unique_ptr<QRVKBWJournalInfo> newInfo;
      if (info) {
        if (fromCut) {
          const int number = info->GetNumber();
          // A negative number marks what was created from a cut face and keeps it apart from other
          // creations with the same number: 3 becomes -3. As 0 has no negative, it becomes -1.
          newInfo = std::make_unique<QRVKBWJournalInfo>(number == 0 ? -1 : -number);
        } else {
          newInfo = info->Clone();
        }
      }
      output.Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{from}, lasts, newInfo.get());
    }
  }
}

// Finds the faces of the body to relimit from which a created cell can be said to come. A face
// among the given cells is preferred; the edges are tried only if there is none. The face found is
// then led back through the disconnect journal, and all its face ancestors are returned.
HRESULT QRVSmFoldUnfoldDisconnectVolumeOperator::FindCreationFaces(const QRVListPtrQRVGeometry& cells,
                                                                   QRVKBWJournalList* disconnect,
                                                                   QRVBody* body,
                                                                   QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  if (!disconnect) return E_FAIL;
  QRVCell* found = nullptr;
  for (QRVGeometry* object : cells)
    if (auto* face = dynamic_cast<QRVFace*>(object)) {
      found = face;
      break;
    }
  // The edges are tried in order until one gives a face, so the first edge that leads to one
  // decides.
  for (int i = 1; !found && i <= cells.Size(); ++i) {
    auto* edge = dynamic_cast<QRVEdge*>(cells[i]);
    if (!edge) continue;
    QRVListPtrQRVGeometry ancestors;
    disconnect->FindFirsts(edge, ancestors, QRVKBWAllOrders);
    for (QRVGeometry* ancestor : ancestors) {
      if (auto* ancestorEdge = dynamic_cast<QRVEdge*>(ancestor)) {
        QRVListPtrQRVCell bounding;
        // If the edge comes from an edge of the body, the face wanted is a side face beside it,
        // one that is neither top nor bottom. Only the first edge ancestor is looked at; the break
        // after the loop then passes on to the next cell.
        QRVSmBody(body, nullptr).GetBoundingCell(ancestorEdge, bounding);
        for (QRVCell* cell : bounding)
          if (cell->GetDimension() == 2 && TypeOf(cell) == QRVSmNoFaceType) {
            found = cell;
            break;
          }
        break;
      }
      if (dynamic_cast<QRVFace*>(ancestor)) {
        // If the edge comes from a face, it was made by the cut inside that face and has no edge
        // in the body to start from. The faces on which it lies are searched instead, and the
        // first that is neither top nor bottom is taken.
        QRVSmLyingCell lying(body, edge);
        QRVListPtrQRVCell supports, around;
        QRVListPtrQRVFace topBottom, others;
        lying.GetFacesLyingOn(supports, around, topBottom, others);
        if (!others.IsEmpty()) {
          found = others[1];
          break;
        }
      }
    }
  }
  if (!found) return E_FAIL;
  QRVListPtrQRVGeometry ancestors;
  disconnect->FindFirsts(found, ancestors, QRVKBWAllOrders);
  for (QRVGeometry* ancestor : ancestors)
    if (auto* face = dynamic_cast<QRVFace*>(ancestor)) faces.Append(face);
  return faces.IsEmpty() ? E_FAIL : S_OK;
}

void QRVSmFoldUnfoldDisconnectVolumeOperator::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  output << std::endl << std::endl;
  output << "ZLP Thickness: " << _thickness << std::endl;
  if (_bodyToRelimit) output << "Body To Relimit : " << GetGeometryTag(_bodyToRelimit.Get()) << std::endl;
  if (_foldedBody) output << "Folded Body : " << GetGeometryTag(_foldedBody.Get()) << std::endl;
  for (QRVSmFoldUnfoldDisconnectFace* face : _disconnectFaces)
    if (face) face->KBWDump(output);
}

void QRVSmFoldUnfoldDisconnectVolumeOperator::DumpOutput(QRVKBWOutput& output) {
  QRVTopOperator::DumpOutput(output);
}

// The body to relimit is declared as consumed and the folded body only as referred to. Both are
// declared before the base class completes the definition.
void QRVSmFoldUnfoldDisconnectVolumeOperator::RequireDefinitionOfInputAndOutputObjects() {
  if (_bodyToRelimit) AddInputObject(_bodyToRelimit.Get(), Consumed);
  if (_foldedBody) AddInputObject(_foldedBody.Get(), Referred);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The order of the values is a contract with ReadInputValues: the thickness, the two body tags,
// the count, then the records. A change here needs the same change there.
void QRVSmFoldUnfoldDisconnectVolumeOperator::WriteInputValues(QRVKBWStream& stream) {
  stream.WriteDouble(_thickness, "");
  stream.WriteULong(GetGeometryTag(_bodyToRelimit.Get()), "");
  stream.WriteULong(GetGeometryTag(_foldedBody.Get()), "");
  // Null records are left out of the count as well as of the stream; otherwise the reader would
  // expect more blocks than were written.
  std::uint32_t count = 0;
  for (QRVSmFoldUnfoldDisconnectFace* face : _disconnectFaces) count += face ? 1 : 0;
  stream.WriteULong(count, "");
  for (QRVSmFoldUnfoldDisconnectFace* face : _disconnectFaces) {
    if (!face) continue;
    QRVStreamPosition position = 0;
    short version = 0;
    // Each record is enclosed in a header of its own, which the reader opens and closes around
    // UnStream in the same way.
    stream.OpenWriteStreamHeader(position, version);
    face->Stream(stream);
    stream.CloseWriteStreamHeader(position, version);
  }
}

// Reads the values in the order in which WriteInputValues wrote them, and replaces the former
// inputs. The bodies are found in the factory by their tags, so they have to be there already.
void QRVSmFoldUnfoldDisconnectVolumeOperator::ReadInputValues(QRVKBWStream& stream, short) {
  stream.ReadDouble(_thickness, "");
  QRVGeoFactory* factory = GetFactory();
  const auto body = [&]() -> QRVBody* {
    std::uint32_t tag = 0;
    stream.ReadULong(tag, "");
    // The tag 0 stands for no body. A tag that leads to an object of another kind refuses the
    // record, while one that leads to nothing gives a null body, which RunOperator rejects.
    if (tag == 0) return nullptr;
    QRVGeometry* found = factory ? factory->FindObjectFromTag(tag) : nullptr;
    auto* typed = dynamic_cast<QRVBody*>(found);
    if (found && !typed) RefuseRecord();
    if (typed) QRVKBWDebug::PutColor(typed, 0, 0, 15);
    return typed;
  };
  _bodyToRelimit = body();
  _foldedBody = body();
  // Records from an earlier read are deleted before the list is emptied, under the same replay
  // condition as in the destructor.
  for (QRVSmFoldUnfoldDisconnectFace* face : _disconnectFaces)
    if (IsReplayMode()) delete face;
  _disconnectFaces.RemoveAll();
  std::uint32_t count = 0;
  // A record holds at least its block's header and its configuration.
  stream.ReadCount(count, 8, "");
  for (std::uint32_t i = 0; i < count; ++i) {
    auto face = std::make_unique<QRVSmFoldUnfoldDisconnectFace>();
    QRVStreamPosition position = 0;
    short version = 0;
    stream.OpenReadStreamHeader(position, version);
    face->UnStream(stream, factory);
    stream.CloseReadStreamHeader(position, version);
    // The list takes over the record only after it has been read to its end; until then the unique
    // pointer frees it if the reading throws.
    _disconnectFaces.Append(face.release());
  }
}

QRVSmFoldUnfoldDisconnectVolumeOperator* QRVCreateQRVSmFoldUnfoldDisconnectVolumeOperator(
    QRVGeoFactory* factory, QRVTopData* topData) {
  // The allocation does not throw, so a caller has to test for null. The body is left empty here
  // and has to be supplied before the run.
  return new (std::nothrow) QRVSmFoldUnfoldDisconnectVolumeOperator(factory, topData, QRVBody_var());
}

QRVSmFoldUnfoldDisconnectVolumeOperator* QRVCreateFoldUnfoldDisconnectVolumeOperator(
    QRVGeoFactory* factory, QRVTopData* topData, const QRVBody_var& bodyToRelimit) {
  return new (std::nothrow) QRVSmFoldUnfoldDisconnectVolumeOperator(factory, topData, bodyToRelimit);
}

QRVSmFoldUnfoldDisconnectVolumeOperator* QRVLoadQRVSmFoldUnfoldDisconnectVolumeOperator(QRVKBWStream& stream,
                                                                                        void*,
                                                                                        short version) {
  // The shared loader gets a function that makes an empty operator on the factory and top data it
  // supplies; the inputs then come from the stream and not from the constructor.
  return QRVSmInternalTopoOperator::Load<QRVSmFoldUnfoldDisconnectVolumeOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new (std::nothrow) QRVSmFoldUnfoldDisconnectVolumeOperator(factory, &topData, QRVBody_var());
      });
}
