// How a trim operator follows the bottom and top faces of the body it trims into its result: each image of
// a bottom face is paired with an image of its top face, images without a partner stay single, and every
// image inherits the fold/unfold transformations of the face it comes from.
#include <limits>
#include <memory>

#include "QRVBendoraLinkFacesAttr.h"
#include "QRVDistanceMin.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmPointToProjectTool.h"
#include "QRVSmProject.h"
#include "QRVSmRootTrimOperator.h"
#include "QRVZLPMathPoint.h"
#include "QRVZLPMathTransformation.h"
#include "QRVZLPTolerance.h"

namespace {

// The level from which the closer face is found by projection.
constexpr short projectedCloserFaceLevel = 277;

QRVListPtrQRVCell AsCells(const QRVListPtrQRVFace& faces) {
  QRVListPtrQRVCell cells;
  for (QRVFace* face : faces) cells.Append(face);
  return cells;
}

bool IsModification(QRVKBWJournal::Type type) {
  return type == QRVKBWJournal::Modification || type == QRVKBWJournal::Subdivision ||
         type == QRVKBWJournal::Merge;
}

// Visits the items depth first in journal order, descending into nested lists; entries that are
// neither lists nor items are skipped.
template <class Visit>
void ForEachItem(const QRVKBWJournalList& journal, const Visit& visit) {
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList())
      ForEachItem(*nested, visit);
    else if (auto* item = dynamic_cast<QRVKBWJournalItem*>(entry))
      visit(*item);
  }
}

}  // namespace

HRESULT QRVSmRootTrimOperator::GetFacesForModifications(QRVKBWJournalList* journal,
                                                        QRVListPtrQRVCell& faces) const {
  if (!journal) return E_FAIL;
  ForEachItem(*journal, [&](const QRVKBWJournalItem& item) {
    if (!IsModification(item.GetType())) return;
    for (QRVGeometry* object : item.GetFirstObjs())
      if (auto* face = dynamic_cast<QRVFace*>(object)) faces.Append(face);
  });
  // A face can be named by several items, for example one split and one merge. Left in twice, it
  // would be marked twice and its images could enter the pair lists twice.
  faces.RemoveDuplicates();
  return S_OK;
}

HRESULT QRVSmRootTrimOperator::GetOnlyModifiedFaces(QRVFace* face, QRVKBWJournalList* journal,
                                                    QRVListPtrQRVFace& images) const {
  if (!face || !journal) return E_FAIL;
  return QRVProtect(
      [&] {
        // The face itself is dropped from its last images, so an empty list means that no other
        // face replaced it. Images are appended without a check for duplicates, and the list
        // passed in keeps its contents.
        QRVListPtrQRVGeometry lasts;
        journal->FindLasts(face, lasts);
        for (QRVGeometry* last : lasts)
          if (auto* image = dynamic_cast<QRVFace*>(last); image && image != face) images.Append(image);
        return S_OK;
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmRootTrimOperator::GetOnlyModifiedFaces(const QRVListPtrQRVFace& faces,
                                                    QRVKBWJournalList* journal,
                                                    QRVListPtrQRVFace& images) const {
  for (QRVFace* face : faces) {
    QRVListPtrQRVFace own;
    const HRESULT status = GetOnlyModifiedFaces(face, journal, own);
    // One face without image voids the whole answer, including entries the caller had already put
    // in the list.
    if (FAILED(status) || own.IsEmpty()) {
      images.RemoveAll();
      return E_FAIL;
    }
    images.Append(own);
  }
  images.RemoveDuplicates();
  return S_OK;
}

HRESULT QRVSmRootTrimOperator::MarkTrimmedFacesAfterRun(QRVKBWJournalList* journal) {
  return QRVProtect(
      [&]() -> HRESULT {
        // Images reported in an earlier run must be forgotten, or ReportTransformation would take
        // their first source of this run for a further one and detach transformations instead of
        // reporting them.
        _reportedFaces.RemoveAll();
        if (!journal) return E_FAIL;
        QRVListPtrQRVCell modified;
        GetFacesForModifications(journal, modified);
        HRESULT status = S_OK;
        // asideTops holds faces met from the far side of a single link; processed holds the tops
        // already treated together with a bottom. The two are compared after the loop, since a top
        // can come before its bottom in the list.
        QRVListPtrQRVFace asideTops, processed;
        for (QRVCell* cell : modified) {
          if (FAILED(status)) break;
          auto* face = static_cast<QRVFace*>(cell);
          QRVSmFaceType type = QRVSmNoFaceType;
          QRVSmExtractTools::GetFaceType(face, type);
          QRVFace* linked = nullptr;
          QRVSmExtractTools::GetLinkedFace(face, linked);
          if (linked) {
            if (type == QRVSmBottomFace) {
              status = MarkTrimmedLinkedFaces(journal, face, linked);
              processed.Append(linked);
            } else {
              asideTops.Append(face);
            }
            continue;
          }
          QRVListPtrQRVFace links;
          QRVSmExtractTools::GetLinkedFaces(face, links);
          for (QRVFace* other : links) {
            // The bottom goes in ahead of the top whichever side the loop met. A face of any type
            // other than bottom is taken for the top here.
            const HRESULT marked = type == QRVSmBottomFace ? MarkTrimmedLinkedFaces(journal, face, other)
                                                           : MarkTrimmedLinkedFaces(journal, other, face);
            processed.Append(type == QRVSmBottomFace ? other : face);
            if (marked == E_FAIL) status = marked;
          }
          if (links.IsEmpty() && type == QRVSmBottomFace)
            MarkTrimmedNotLinkedFaces(face, journal, _singleBottomFaces);
          else if (links.IsEmpty() && type == QRVSmTopFace)
            MarkTrimmedNotLinkedFaces(face, journal, _singleTopFaces);
        }
        if (FAILED(status)) return status;
        // A top remains here when its bottom was not among the modified faces, as when a cut opens
        // the top skin alone; its images have no partner and become single tops.
        for (QRVFace* top : asideTops)
          if (!processed.Contains(top)) GetOnlyModifiedFaces(top, journal, _singleTopFaces);
        return status;
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmRootTrimOperator::MarkTrimmedNotLinkedFaces(QRVFace* face, QRVKBWJournalList* journal,
                                                         QRVListPtrQRVFace& faces) {
  QRVListPtrQRVFace images;
  const HRESULT status = GetOnlyModifiedFaces(face, journal, images);
  for (QRVFace* image : images) ReportTransformation(face, image);
  faces.Append(images);
  return status;
}

HRESULT QRVSmRootTrimOperator::MarkTrimmedLinkedFaces(QRVKBWJournalList* journal, QRVFace* bottom,
                                                      QRVFace* top) {
  if (!journal || !GetFactory() || !bottom || !top) return E_FAIL;
  QRVListPtrQRVFace bottoms, tops;
  GetOnlyModifiedFaces(bottom, journal, bottoms);
  GetOnlyModifiedFaces(top, journal, tops);
  // The counts decide: 1 and 1 are paired directly, 2 and 2 by nearness, 3 and 0 become single
  // faces, 3 and 2 go to MarkUnevenGroup. With 0 and 0 the loop adds nothing.
  if (bottoms.Size() == tops.Size()) {
    for (QRVFace* image : bottoms) {
      QRVFace* partner = tops.Size() == 1 ? tops[1] : nullptr;
      if (!partner && GetConfigLevel() < projectedCloserFaceLevel)
        GetCloserFace(image, tops, partner);
      else if (!partner)
        GetCloserFaceNew(image, tops, partner);
      // An image without partner is left out of both lists; adding just one side would shift each
      // later pair.
      if (!partner) continue;
      _bottomFaces.Append(image);
      ReportTransformation(bottom, image);
      _topFaces.Append(partner);
      ReportTransformation(top, partner);
    }
  } else if (tops.IsEmpty()) {
    _singleBottomFaces.Append(bottoms);
  } else if (bottoms.IsEmpty()) {
    _singleTopFaces.Append(tops);
  } else {
    MarkUnevenGroup(journal, bottom, top);
  }
  return S_OK;
}

// A face split differently on the two sides: the pairs that the trim gave stay; the other images of the
// group are typed and all linked together.
void QRVSmRootTrimOperator::MarkUnevenGroup(QRVKBWJournalList* journal, QRVFace* bottom, QRVFace* top) {
  // The same group can be reached through several linked pairs. If bottoms B1 and B2 share one
  // top, the call for B1 records both, and the call for B2 returns here.
  if (_processedBottomGroups.Contains(bottom)) return;
  QRVListPtrQRVFace tops{top}, bottoms{bottom};
  QRVSmExtractTools::GetLinkedFaces(bottom, tops);
  QRVSmExtractTools::GetLinkedFaces(top, bottoms);
  tops.RemoveDuplicates();
  bottoms.RemoveDuplicates();
  _processedBottomGroups.Append(bottoms);
  QRVListPtrQRVFace topImages, bottomImages;
  for (QRVFace* face : tops) GetOnlyModifiedFaces(face, journal, topImages);
  for (QRVFace* face : bottoms) GetOnlyModifiedFaces(face, journal, bottomImages);
  // Each bottom image takes the nearest top image still free, and both leave the lists, so no top
  // is taken twice. Going backwards keeps the positions still to visit valid after a removal.
  for (int position = bottomImages.Size(); position >= 1; --position) {
    QRVFace* closer = nullptr;
    GetCloserFaceNew(bottomImages[position], topImages, closer);
    if (!closer) continue;
    bottomImages.RemovePosition(position);
    topImages.RemoveValue(closer);
  }
  // The faces left over are typed at once and are not added to the member lists, so they do not
  // reach SetBottomTopAttributes from here.
  for (QRVFace* image : bottomImages) {
    ReportTransformation(bottom, image);
    QRVSmExtractTools::SetFaceType(image, QRVSmBottomFace);
  }
  for (QRVFace* image : topImages) {
    ReportTransformation(top, image);
    QRVSmExtractTools::SetFaceType(image, QRVSmTopFace);
  }
  // With 2 tops and 1 bottom left this makes 2 links; with one side empty it makes none and the
  // faces get just their type.
  for (QRVFace* t : topImages)
    for (QRVFace* b : bottomImages) QRVSmExtractTools::SetLinkedFaces(t, b);
}

HRESULT QRVSmRootTrimOperator::GetCloserFace(QRVFace* face, const QRVListPtrQRVFace& candidates,
                                             QRVFace*& closer) const {
  closer = nullptr;
  if (!_mapFactory || !face) return E_FAIL;
  return QRVProtect(
      [&] {
        const QRVMathPoint point = face->GetOwnPoint();
        // A null closer marks the first usable candidate, so the starting 0 is never compared. Of
        // equal distances the earlier candidate wins: 5, 3, 3 gives the second. If all candidates
        // have map objects, closer stays null and the code is still S_OK.
        double best = 0;
        for (QRVFace* candidate : candidates) {
          QRVListPtrQRVIMapTransformation maps;
          _mapFactory->GetMapObjects(candidate, maps);
          if (!candidate || !maps.IsEmpty()) continue;
          const double distance = point.DistanceTo(candidate->GetOwnPoint());
          if (!closer || distance < best) closer = candidate, best = distance;
        }
        return S_OK;
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmRootTrimOperator::GetCloserFaceNew(QRVFace* face, const QRVListPtrQRVFace& candidates,
                                                QRVFace*& closer) {
  closer = nullptr;
  if (!face || !GetFactory() || !GetSoftwareConfiguration()) return E_FAIL;
  // A point inside the face stands for it: as a body of one point it is projected onto one body
  // made of all candidates, and the support face under its foot is the answer.
  QRVMathPoint inside;
  const HRESULT pointStatus =
      QRVSmPointToProjectTool(GetFactory(), GetSoftwareConfiguration()).GetPointToProjectNew(face, inside);
  if (FAILED(pointStatus)) return pointStatus;

  QRVSmBody centre(GetSoftwareConfiguration());
  centre.CreateByPoint(GetFactory(), inside, QRVBodyFreezeOff);
  AddGarbageBody(centre.GetBody(), "Center Body");
  QRVSmBody supportTool(GetSoftwareConfiguration());
  QRVBody* support = nullptr;
  supportTool.CreateBody(GetFactory(), AsCells(candidates), {}, support);
  AddGarbageBody(support, "Support Body");
  if (!centre.GetBody() || !support) return E_FAIL;

  QRVBody* projected = nullptr;
  // The projection reports into a journal of its own, which keeps the helper cells out of the
  // run's journal.
  QRVKBWJournalList journal(GetSoftwareConfiguration());
  QRVTopData topData(GetSoftwareConfiguration(), &journal);
  const HRESULT projection = QRVProtect(
      [&] {
        QRVBody_var body = centre.GetBody(), target = support;
        std::unique_ptr<QRVSmProject> project(
            QRVSmCreateProject(GetFactory(), &topData, body, target, nullptr));
        if (!project) return E_FAIL;
        project->KeepMinDistance(1);
        project->Run();
        projected = project->GetResult();
        return S_OK;
      },
      __FILE__, __LINE__);
  // A failed projection does not end the search: the distance measure below still gets its turn.
  if (FAILED(projection)) QRVError::QRVGetLastError(projection);
  if (projected) AddGarbageBody(projected);

  const QRVSmBody supportBody(support, GetSoftwareConfiguration());
  if (projected)
    for (QRVCell* cell : projected->GetAllCells()) {
      QRVCell* under = cell;
      // A projected point has to be traced to a cell of the support that carries it, and the first
      // carrier is taken; an edge or a face goes to FaceOf as it is.
      if (cell->GetDimension() == 0) {
        const QRVList<QRVCell*> carriers = cell->GetCarriers(support);
        under = carriers.IsEmpty() ? nullptr : carriers[1];
      }
      if ((closer = FaceOf(supportBody, under))) return S_OK;
    }
  // The other skin may be open right across from the point, over a counterbore or any hole that goes
  // through that skin alone: the point then has no foot on it, and the face of the nearest point is the
  // one across the thickness.
  QRVCell* nearest = nullptr;
  const HRESULT measured = QRVProtect(
      [&] {
        const std::unique_ptr<QRVDistanceMinTopo> measure(
            QRVCreateDistanceMinTopo(GetFactory(), &topData, centre.GetBody(), support));
        measure->Run();
        QRVCell* onPoint = nullptr;
        measure->GetSupportCells(onPoint, nearest);
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(measured)) QRVError::QRVGetLastError(measured);
  closer = FaceOf(supportBody, nearest);
  // Success does not promise a face: when the projection gave a body but no face was found, the
  // point's status comes back with closer null. Callers have to test closer, not the code.
  return closer || projected ? pointStatus : E_FAIL;
}

// The face of the support that holds the cell: the cell itself, or the one face that its edge bounds.
QRVFace* QRVSmRootTrimOperator::FaceOf(const QRVSmBody& support, QRVCell* cell) {
  if (auto* face = dynamic_cast<QRVFace*>(cell)) return face;
  if (!cell || cell->GetDimension() != 1) return nullptr;
  QRVListPtrQRVFace around;
  support.GetBoundingFaces(cell, around);
  // An edge between two candidates does not say which one is meant, so it gives null; an edge on
  // the rim of the support, which bounds one face, gives that face.
  return around.Size() == 1 ? around[1] : nullptr;
}

void QRVSmRootTrimOperator::ReportTransformation(QRVFace* source, QRVFace* image) {
  if (!_reportTransformation || !source || !image) return;
  // The first source hands its transformations to the image; a later source can only take some
  // away. If face A gives m1 and m2 and face B has only m2, then m1 is detached and m2 stays.
  if (!_reportedFaces.Contains(image)) {
    _reportedFaces.Append(image);
    ReportTransformationOnFace(_mapFactory.Get(), source, image);
    return;
  }
  if (!_mapFactory) return;
  QRVListPtrQRVIMapTransformation sourceMaps, imageMaps;
  _mapFactory->GetMapObjects(source, sourceMaps);
  if (sourceMaps.IsEmpty()) return;
  _mapFactory->GetMapObjects(image, imageMaps);
  for (int i = imageMaps.Size(); i >= 1; --i) {
    bool common = false;
    for (int j = sourceMaps.Size(); j >= 1 && !common; --j)
      common = IsSameObject(imageMaps[i], sourceMaps[j]);
    if (common) continue;
    const HRESULT status = QRVProtect([&] { return imageMaps[i]->Detach(image); }, __FILE__, __LINE__);
    if (FAILED(status)) QRVError::QRVGetLastError(status);
    // A failed detach is not passed on; the last error is cleared and the loop goes on with the
    // next transformation.
    QRVError::QRVCleanLastError();
  }
}

unsigned char QRVSmRootTrimOperator::IsSameObject(QRVIMapTransformation* a, QRVIMapTransformation* b) const {
  if (!a || !b) return 0;
  if (a == b) return 1;
  // Foreign and develop transformations are compared by kind alone, so two of one kind count as
  // the same whatever data they hold. Placement and numbers are compared for analytic ones only.
  if (!a->IsKindOf(QRVMapAnalyticType)) {
    if (a->IsKindOf(QRVMapForeignType)) return b->IsKindOf(QRVMapForeignType) ? 1 : 0;
    if (a->IsKindOf(QRVMapDevelopType)) return b->IsKindOf(QRVMapDevelopType) ? 1 : 0;
    return 0;
  }
  if (!b->IsKindOf(QRVMapAnalyticType) || QRVZLPMathTransformation(a->GetPlacement()) != b->GetPlacement())
    return 0;
  const QRVZLPTolerance tolerance(GetFactory());
  const double length = tolerance.GetLengthResolution(), angle = tolerance.GetAngleResolution();
  const auto close = [](double x, double y, double within) { return std::abs(x - y) < within; };
  // A cylinder is compared with a cylinder and a cone with a cone; a mixed pair gives 0.
  // Differences have to lie strictly below the resolution: if that were 0.001 for lengths, 10 and
  // 10.0005 would agree, 10 and 10.002 would not.
  if (!a->IsKindOf(QRVMapRigidType)) {
    const QRVIMapCylindric_var ca = a, cb = b;
    if (ca && cb)
      return close(ca->GetFlatLength(), cb->GetFlatLength(), length) &&
             close(ca->GetAngle(), cb->GetAngle(), angle) && IsSameAxis(ca->GetFrame(), cb->GetFrame());
    const QRVIMapConic_var ka = a, kb = b;
    if (ka && kb)
      return close(ka->GetAngle(), kb->GetAngle(), angle) &&
             close(ka->GetHalfAngle(), kb->GetHalfAngle(), angle) &&
             close(ka->GetSectorAngle(), kb->GetSectorAngle(), angle) &&
             IsSameAxis(ka->GetFrame(), kb->GetFrame());
    return 0;
  }
  return b->IsKindOf(QRVMapRigidType) ? 1 : 0;
}

unsigned char QRVSmRootTrimOperator::IsSameAxis(const QRVMathAxis& a, const QRVMathAxis& b) const {
  // Directions are added to the same default point and compared as points, which puts them under
  // the same equality as the origins. The third direction is not compared.
  return QRVZLPMathPoint(a.GetOrigin()) == b.GetOrigin() &&
         QRVZLPMathPoint(QRVMathPoint() + a.GetFirstDirection()) == QRVMathPoint() + b.GetFirstDirection() &&
         QRVZLPMathPoint(QRVMathPoint() + a.GetSecondDirection()) == QRVMathPoint() + b.GetSecondDirection();
}

HRESULT QRVSmRootTrimOperator::GetFacesGiveSeveralFaces(QRVBody* bodyToTrim, QRVBody* result,
                                                        QRVKBWJournalList* journal,
                                                        QRVListPtrQRVCell& faces) const {
  if (!bodyToTrim || !result || !journal) return E_FAIL;
  for (QRVCell* face : bodyToTrim->GetAllCells(2)) {
    // A face still in the result was not replaced, and one with a single image was trimmed but not
    // split: it takes two images or more to be listed.
    if (result->Contains(face)) continue;
    QRVListPtrQRVCell images;
    FindNewCell(journal, QRVTypeCode::Face, face, images);
    if (images.Size() > 1) faces.Append(face);
  }
  return S_OK;
}

// The items that report a split face of the body to trim name the cutting edges that split it among
// their parents, so that the naming can tell the pieces apart.
HRESULT QRVSmRootTrimOperator::AddEdgesOnFacesModificationOrder(QRVBody* bodyToTrim, QRVBody* result,
                                                                QRVKBWJournalList* journal) const {
  QRVListPtrQRVCell split;
  GetFacesGiveSeveralFaces(bodyToTrim, result, journal, split);
  if (split.IsEmpty()) return S_OK;
  QRVListPtrQRVCell edges;
  // An operator that offers no cutting edges leaves this list empty; no pair is then found and no
  // item is replaced.
  GetInputCuttingEdges(edges);
  QRVListPtrQRVCell pairEdges, pairFaces;
  const QRVSmBody resultTool(result, GetSoftwareConfiguration());
  for (QRVCell* edge : edges) {
    QRVListPtrQRVCell images;
    FindNewCell(journal, QRVTypeCode::Face, edge, images);
    for (QRVCell* image : images) {
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(image), type);
      QRVListPtrQRVFace found;
      // An image without type is not marked as a bottom or top face; the support faces around it
      // are paired with the edge instead.
      if (type == QRVSmNoFaceType)
        resultTool.GetBoundingSupportFaces(image, found);
      else
        found.Append(static_cast<QRVFace*>(image));
      for (QRVFace* face : found) pairEdges.Append(edge), pairFaces.Append(face);
    }
  }
  if (!journal) return E_FAIL;
  // The replacements are gathered apart and inserted after the walk, so the walk does not meet its
  // own additions.
  auto extended = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  ForEachItem(*journal, [&](QRVKBWJournalItem& item) {
    if (item.GetType() != QRVKBWJournal::Modification) return;
    bool aboutSplit = false;
    for (QRVGeometry* object : item.GetFirstObjs())
      aboutSplit = aboutSplit || split.Contains(dynamic_cast<QRVCell*>(object));
    if (!aboutSplit) return;
    for (QRVGeometry* last : item.GetLastObjs()) {
      const int pair = pairFaces.Locate(dynamic_cast<QRVCell*>(last));
      if (!pair) continue;
      // If an item turns F into F1 and F2, and F1 is paired with edge E, the new item turns F and
      // E into F1 and F2. The break keeps it to one edge per item: the first last object with a
      // pair decides.
      QRVListPtrQRVGeometry first = item.GetFirstObjs();
      first.Append(pairEdges[pair]);
      const std::unique_ptr<QRVKBWJournalInfo> info =
          item.GetAssociatedInfo() ? item.GetAssociatedInfo()->Clone() : nullptr;
      // The old item is switched off, since otherwise both it and its replacement would report the
      // same faces.
      item.SetActiveMode(0);
      extended->Report(QRVKBWJournal::Modification, first, item.GetLastObjs(), info.get());
      break;
    }
  });
  journal->InsertJournal(extended.release());
  return S_OK;
}
