// The reference-face method: starting from the face under the fixed point, the walk goes out bend by
// bend over the sheet disconnected along its zones. Each bend's map takes the transformation of the face
// before it as its placement, and the face after it takes the bend's exit motion.
#include <cmath>
#include <memory>

#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVISmFlatBend.h"
#include "QRVMapTransformation.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmMobileBTL.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmProject.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVTopCheckers.h"
#include "QRVTopSewSkin.h"
#include "QRVVertex.h"
#include "QRVZLPBody.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr const char* Source = "QRVSmFlatBend.m/src/QRVSmFlatBendReferenceFace";
// From this level the walk may reach a bend over faces that are no bend, and extra faces of a zone count
// as done.
constexpr short ReachOverFacesLevel = 329;
// From this level every limit line at one flat length is a mobile one.
constexpr short AllMobileLinesLevel = 83;
// From this level a face's transformation is measured on the edges of the face it comes from.
constexpr short OriginEdgesLevel = 285;
constexpr double LimitDistanceTolerance = 0.001;
// The kind asked of the transformation factory. CreateTransformation fills in the map it gets back
// through its cylindric interface, so the two must go together.
constexpr int CylindricMap = 3;
// Last images of the zone's faces through the trim, and first antecedents of a face.
constexpr QRVKBWJournalRequest ImagesOfZones = 4;
constexpr QRVKBWJournalRequest Antecedents = 1;

HRESULT Failure(const char* key, int line) { return QRVBendoraInternalFailure(key, Source, line); }

// The cast is unchecked, here and in the two helpers below: the cell passed in must be an edge.
QRVMathPoint StartOf(const QRVCell* edge) {
  return static_cast<const QRVEdge*>(edge)->GetVertex(QRVEdge::Start)->GetOwnPoint();
}

// The unit vector from the edge's start to its end; (0,0,0) to (3,4,0) gives (0.6,0.8,0). An edge
// whose ends coincide gives the X direction instead of a division by zero.
QRVMathVector DirectionOf(const QRVCell* edge) {
  const auto* e = static_cast<const QRVEdge*>(edge);
  const QRVMathVector along = e->GetVertex(QRVEdge::End)->GetOwnPoint() - StartOf(edge);
  const double squared = along * along;
  if (squared == 0) return QRVMathVector(1, 0, 0);
  if (squared == 1) return along;
  return along / std::sqrt(squared);
}

// The cross product with a unit vector has the length of the perpendicular, so no division is
// needed. The line is taken as endless: a point beyond the edge's ends is still measured square to
// it.
double DistanceToLineOf(const QRVMathPoint& point, const QRVCell* edge) {
  return ((point - StartOf(edge)) ^ DirectionOf(edge)).Norm();
}

// The faces of the body that share an edge with the face, in the order of its edges.
QRVListPtrQRVCell Neighbours(QRVBody* body, QRVCell* face) {
  // A face that shares several edges with the given one is listed once. The cells are not tested
  // for being faces here; the callers do that with a cast.
  QRVListPtrQRVCell around;
  for (QRVCell* edge : face->GetAllCells(1))
    for (const QRVCellAbove& above : edge->GetCellsAbove(body))
      if (above.cell != face && !around.Contains(above.cell)) around.Append(above.cell);
  return around;
}

// Two faces may share several edges; the first in the order of a's edges is returned, or null when
// they share none.
QRVCell* FirstCommonEdge(const QRVCell* a, const QRVCell* b) {
  const QRVList<QRVCell*> others = b->GetAllCells(1);
  for (QRVCell* edge : a->GetAllCells(1))
    if (others.Contains(edge)) return edge;
  return nullptr;
}

// A transformation table's values are heap copies.
void FreeValues(QRVKBWHashTableWithAssoc& table) {
  // Each value must come from new QRVMathTransformation. A table whose pointers were handed to
  // another one is to be emptied with RemoveAll instead, or they would be deleted twice.
  void* value = nullptr;
  for (void* key = table.Next(nullptr, &value); key; key = table.Next(key, &value))
    delete static_cast<QRVMathTransformation*>(value);
  table.RemoveAll();
}

}  // namespace

// Runs the whole method: get the disconnected sheet and its journal, index its faces, find the
// reference face, walk from it, then rebuild the shape body in walk order. It returns early on the
// first step that fails.
HRESULT QRVSmFlatBendTools::ComputeTransformationsV2() {
  const QRVIZLPTransformation_var transformations(_hFlatBend.Get());
  if (!_ShapeTopData || !_ResultTopData || !_ResultTopData->GetJournal() || !transformations ||
      !_hShapeBody || !_GeoFactory)
    return E_FAIL;
  transformations->UnsetTransformations();

  std::unique_ptr<QRVKBWJournalList> journal;
  // In the unfolded view the result body already carries the zones, so its internal topology
  // serves as the disconnected sheet. The journal is duplicated because this function destroys its
  // own one after the walk, while the result's must live on.
  if (_IsComputingView && _View == QRVUnicodeString("MfUnfoldedView")) {
    if (!_hResultBody) return E_FAIL;
    _hDisconnectedBody =
        QRVZLPBody(_ShapeTopData->GetSoftwareConfiguration(), _hResultBody.Get()).GetInternalTopology(1);
    journal = QRVMfJournalToolsBox::DuplicateJournal(_ResultTopData->GetJournal());
  } else {
    // Otherwise the sewing makes the disconnected sheet and fills this fresh journal, which the
    // steps below search for images.
    journal = std::make_unique<QRVKBWJournalList>(_ShapeTopData->GetSoftwareConfiguration());
    if (const HRESULT sewn = SewZonesOnSheet(*journal); FAILED(sewn)) return sewn;
  }
  if (!journal || !_hDisconnectedBody) return E_FAIL;

  // The order matters: LocateReferenceFace reads the trim faces and the zone images that the first
  // two calls collect.
  if (const HRESULT found = CollectTrimFaces(*journal); FAILED(found)) return found;
  if (const HRESULT found = CollectZoneImages(*journal); FAILED(found)) return found;
  if (const HRESULT found = LocateReferenceFace(); FAILED(found)) return found;
  // With fewer images than zones, at least one bend could not be reached by the walk, so it is not
  // started.
  if (_RefFaceTable->Size() < _hShapeBody->GetDomainCount()) return E_FAIL;
  QRVMathTransformation start;
  // When no earlier map is found for the reference face the call succeeds and start keeps its
  // initial value.
  if (const HRESULT placed = GetMathTransformationForReferenceFace(_hReferenceFace, journal.get(), start);
      FAILED(placed))
    return placed;

  QRVListPtrQRVCell done;
  bool fallback = false;
  if (const HRESULT walked = WalkFromReferenceFace(start, journal.get(), done, fallback); FAILED(walked))
    return walked;
  journal.reset();
  // Bends that the walk did not reach make the method fail. From ReachOverFacesLevel on, done also
  // holds the further faces of a zone, so the count is of faces and not strictly of zones.
  if (done.Size() < _hShapeBody->GetDomainCount()) return E_FAIL;
  // The walk had to jump over faces that are no bend, so the result is left to the global
  // computation and the shape body is not rebuilt here.
  if (fallback) return ComputeGlobalTransformations(false);

  // One shell per bend face, in the order the walk reached them.
  QRVBody* rebuilt = _GeoFactory->CreateBody();
  // This reorders the domains, so it has to wait until the walk is over: CreateTransformation uses
  // a zone's domain number as its index into the width, angle and tag lists.
  for (QRVCell* face : done) {
    short sign = 2;
    // The side is asked against the old shape body, which therefore has to stay until every face
    // is in its new shell. Any answer other than -1, including an unset 2, adds the face with side
    // 1.
    QRVSmTopoTools::GetOrientation(QRVCell_var(face), _hShapeBody, sign);
    QRVShell* shell = rebuilt->CreateShell();
    shell->AddCell(*face, sign == -1 ? -1 : 1);
    rebuilt->AddDomain(*shell);
  }
  rebuilt->Completed();
  RemoveBody(_hShapeBody);
  _hShapeBody = rebuilt;
  return S_OK;
}

// The sheet with the zones sewn into its skin, its journal in the one given. A sewing that fails on a shape
// that cuts itself says so.
HRESULT QRVSmFlatBendTools::SewZonesOnSheet(QRVKBWJournalList& journal) {
  QRVTopData topData(_ShapeTopData->GetSoftwareConfiguration(), &journal);
  const HRESULT sewn = QRVProtect(
      [&] {
        const std::unique_ptr<QRVTopSewSkin> sewing(
            QRVCreateSewSkin(_GeoFactory.Get(), &topData, _h3DBody.Get(), _hShapeBody.Get()));
        // Zone and sheet lie on the same surface there; merging such faces again would take away
        // the borders between bend and flat that the walk crosses.
        sewing->SetSimplification(0);
        sewing->Run();
        _hDisconnectedBody = sewing->GetResult(&journal);
        return S_OK;
      },
      Source, __LINE__);
  if (SUCCEEDED(sewn)) return S_OK;
  // The sewing's own error is dropped, since the check that follows decides what is reported.
  QRVError::QRVCleanLastError();
  int diagnoses = 0;
  const HRESULT checked = QRVProtect(
      [&] {
        const std::unique_ptr<QRVShellIntersectionChecker> checker(
            QRVCreateShellIntersectionChecker(_GeoFactory.Get(), &topData, _hShapeBody.Get()));
        checker->SetTopologicalResultMode(0);
        checker->SetDiagnosisMode(1);
        checker->SetOnlyDisjoinFaces(0);
        checker->Run();
        // The count stays 0 when the checker itself fails, and the caller then gets a plain E_FAIL
        // without the message about the shape.
        diagnoses = checker->GetDiagnosisCount();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(checked)) QRVError::QRVCleanLastError();
  return diagnoses ? Failure("QRVBendoraInternalError_ERR_0213", __LINE__) : E_FAIL;
}

// The images on the skin side of the support faces.
HRESULT QRVSmFlatBendTools::CollectTrimFaces(const QRVKBWJournalList& journal) {
  // A support face is matched through the first antecedent of a modification or subdivision. All
  // its images go to one list, the second for a top face and the first otherwise: a bottom face
  // split in three adds three faces to _TrimFaceList1.
  for (const QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    const auto* item = const_cast<QRVKBWJournal*>(entry)->CastToReportItem();
    if (!item ||
        (item->GetType() != QRVKBWJournal::Modification && item->GetType() != QRVKBWJournal::Subdivision))
      continue;
    // An entry without an antecedent ends the search with a failure; it is not skipped.
    if (item->GetFirstObjs().IsEmpty()) return E_FAIL;
    auto* old = dynamic_cast<QRVFace*>(item->GetFirstObjs()[1]);
    QRVSmFaceType type = QRVSmNoFaceType;
    if (!old || FAILED(QRVSmExtractTools::GetFaceType(old, type)) || type != _SkinSide ||
        !_SupportFaceList.Contains(old))
      continue;
    for (QRVGeometry* image : item->GetLastObjs())
      if (auto* face = dynamic_cast<QRVFace*>(image))
        (type == QRVSmTopFace ? _TrimFaceList2 : _TrimFaceList1).Append(face);
  }
  return _TrimFaceList1.IsEmpty() && _TrimFaceList2.IsEmpty() ? E_FAIL : S_OK;
}

// Each bend face's image in the disconnected sheet, keyed to the bend face.
HRESULT QRVSmFlatBendTools::CollectZoneImages(const QRVKBWJournalList& journal) {
  QRVListPtrQRVCell images, faces;
  for (QRVDomain* zone : _hShapeBody->GetDomains())
    for (QRVCell* face : zone->GetAllCells(2)) {
      // A single image is taken without the skin test. Among several, the first on the extracted
      // skin is chosen, and with none the image stays null.
      QRVListPtrQRVGeometry lasts;
      journal.FindLasts(face, lasts, ImagesOfZones);
      QRVCell* image = nullptr;
      if (lasts.Size() == 1)
        image = dynamic_cast<QRVFace*>(lasts[1]);
      else
        for (QRVGeometry* last : lasts)
          if (auto* candidate = dynamic_cast<QRVFace*>(last); candidate && IsFaceOnExtractSkin(candidate)) {
            image = candidate;
            break;
          }
      // Null images are appended too, so that images[i] and faces[i] stay a pair; the loop that
      // fills the table leaves them out.
      images.Append(image);
      faces.Append(face);
    }
  if (images.Size() != faces.Size() || images.Size() < _hShapeBody->GetDomainCount()) return E_FAIL;
  if (_RefFaceTable)
    _RefFaceTable->RemoveAll();
  else
    _RefFaceTable = new QRVKBWHashTableWithAssoc(images.Size());
  _ZoneImageList.RemoveAll();
  for (int i = 1; i <= images.Size(); ++i)
    if (images[i]) {
      // The key is the image in the disconnected sheet and the value the face in the shape body.
      // The walk moves over images and comes back to bend faces through this table, and testing
      // for a key tells whether a face of the sheet is a bend.
      _RefFaceTable->Insert(images[i], faces[i]);
      _ZoneImageList.Append(images[i]);
    }
  return _RefFaceTable->Size() ? S_OK : E_FAIL;
}

// The face of the disconnected sheet under the fixed point.
HRESULT QRVSmFlatBendTools::LocateReferenceFace() {
  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  QRVISpecObject_var fixed;
  if (flatBend) flatBend->GetFixedPoint(fixed);
  QRVBody_var point;
  if (fixed) QRVBendoraTools::GetBodyFromSpec(fixed, point);
  if (point) {
    QRVSoftwareConfiguration* configuration = _ShapeTopData->GetSoftwareConfiguration();
    QRVKBWJournalList journal(configuration);
    QRVTopData topData(configuration, &journal);
    QRVBody_var projected;
    const HRESULT run = QRVProtect(
        [&] {
          QRVBody_var onto(_hDisconnectedBody);
          QRVSmProject project(_GeoFactory.Get(), &topData, point, onto, nullptr);
          // The point may then lie on the other side of the sheet, so the projection has to reach
          // through the thickness: 2.001 for a sheet of 2 and a resolution of 0.001. The covered
          // faces hold it to the skin's flats and the zones.
          if (_PoseOnOppositeFace) {
            project.SetMaxDistance(_GeoFactory->GetTolerance().GetResolution() + _Thickness);
            QRVListPtrQRVFace covered = _TrimFaceList1;
            covered.Append(_TrimFaceList2);
            for (QRVCell* image : _ZoneImageList) covered.Append(static_cast<QRVFace*>(image));
            project.SetCoveredFaces(covered);
          } else {
            project.SetPosageMode(1, 0);
          }
          project.Run();
          projected = project.GetResult();
          return S_OK;
        },
        Source, __LINE__);
    // The projected point serves only to find its carrier.
    const QRVSmOwnedBody ownedProjected(*_GeoFactory, projected.Get());
    if (FAILED(run)) {
      QRVError::QRVCleanLastError();
      return E_FAIL;
    }
    if (projected && !projected->GetDomains().IsEmpty()) {
      const QRVList<QRVCell*> cells = projected->GetDomain(1)->GetAllCells(-1);
      const QRVList<QRVCell*> carriers =
          cells.IsEmpty() ? QRVList<QRVCell*>() : cells[1]->GetCarriers(_hDisconnectedBody.Get());
      // Only the first carrier is used. If it is a face, that is the reference face.
      if (!carriers.IsEmpty()) {
        _hReferenceFace = dynamic_cast<QRVFace*>(carriers[1]);
        if (!_hReferenceFace) {
          QRVListPtrQRVCell faces;
          // The point fell on an edge or a vertex. A lone face bounded there is taken as it is;
          // among several, the first trimmed face on the skin side wins.
          QRVSmTopoTools::GetBoundedFaces(_hDisconnectedBody, QRVCell_var(carriers[1]), faces);
          if (faces.Size() == 1) _hReferenceFace = static_cast<QRVFace*>(faces[1]);
          for (int i = 1; i <= faces.Size() && faces.Size() > 1 && !_hReferenceFace; ++i) {
            auto* face = static_cast<QRVFace*>(faces[i]);
            if ((_SkinSide == QRVSmTopFace && _TrimFaceList2.Contains(face)) ||
                (_SkinSide == QRVSmBottomFace && _TrimFaceList1.Contains(face)))
              _hReferenceFace = face;
          }
        }
      }
    }
  }
  return _hReferenceFace ? S_OK : Failure("QRVBendoraInternalError_ERR_0208", __LINE__);
}

// Goes outward in rounds: frontier maps each face reached to its transformation, and next gathers
// the faces beyond the bends of this round. The walk ends when as many bends are handled as there
// are zones, or when no face is left to start from.
HRESULT QRVSmFlatBendTools::WalkFromReferenceFace(const QRVMathTransformation& start,
                                                  QRVKBWJournalList* journal, QRVListPtrQRVCell& done,
                                                  bool& fallback) {
  QRVKBWHashTableWithAssoc frontier, next;
  // Both tables own heap transformations, so every way out of the walk goes through here.
  const auto finish = [&](HRESULT code) {
    FreeValues(frontier);
    FreeValues(next);
    return code;
  };
  frontier.Insert(_hReferenceFace.Get(), new QRVMathTransformation(start));
  QRVListPtrQRVCell met, extra;
  const int zones = _hShapeBody->GetDomainCount();
  int counter = 1;
  while (counter <= zones) {
    if (!frontier.Size()) break;
    // Fixed for the whole round, since counter grows inside it: all bends around the reference
    // face count as first, not just one.
    const bool first = counter == 1;
    void* value = nullptr;
    for (void* key = frontier.Next(nullptr, &value); key; key = frontier.Next(key, &value)) {
      auto* reference = static_cast<QRVFace*>(key);
      const QRVMathTransformation& placement = *static_cast<QRVMathTransformation*>(value);
      QRVListPtrQRVCell bends, edges;
      // A face with no bend around it, or whose bends and edges do not pair up, is passed over
      // without stopping the walk.
      if (FAILED(FindBendsFromReference(reference, bends, edges))) continue;
      QRVListPtrQRVCell bendFaces;
      for (QRVCell* image : bends) {
        // All bends of this face are marked as met before any is handled. The search for the next
        // face wants a bend not yet met, so it cannot lead back to this face on account of a
        // sibling bend.
        bendFaces.Append(static_cast<QRVCell*>(_RefFaceTable->Locate(image)));
        if (!met.Contains(image)) met.Append(image);
      }
      for (int i = 1; i <= bends.Size(); ++i) {
        auto* face = static_cast<QRVFace*>(bendFaces[i]);
        // A bend already handled from its other side is not mapped a second time.
        if (!face || done.Contains(face)) continue;
        QRVMathTransformation exit;
        bool cyclic = false;
        // This call comes first because it may supply the exit motion itself; when it reports a
        // cyclic case, no new map is made for the bend.
        if (const HRESULT cloned = CloneTransfoIfCyclic(
                face, bendFaces, QRVEdge_var(static_cast<QRVEdge*>(edges[i])), exit, cyclic);
            FAILED(cloned))
          return finish(cloned);
        QRVListPtrQRVCell others;
        if (!cyclic)
          if (const HRESULT made =
                  CreateTransformation(start, placement, face, static_cast<QRVFace*>(bends[i]),
                                       QRVEdge_var(static_cast<QRVEdge*>(edges[i])), first, others, exit);
              FAILED(made))
            return finish(made);
        ++counter;
        done.Append(face);
        // The bend's map covers the other faces of its zone as well. Counting them as done keeps
        // them from being mapped again, and extra keeps the search from taking them for bends
        // still to reach.
        if (_Level >= ReachOverFacesLevel)
          for (QRVCell* other : others) {
            if (!done.Contains(other)) done.Append(other);
            extra.Append(other);
          }

        QRVFace_var beyond;
        if (_Level < ReachOverFacesLevel) {
          // Below this level each bend must have a face directly beyond it, or the whole walk
          // fails.
          if (FAILED(FindNewReferenceFromBend(reference, static_cast<QRVFace*>(bends[i]), beyond)) || !beyond)
            return finish(E_FAIL);
        } else {
          FindNewReferenceFromBend(static_cast<QRVFace*>(bends[i]), met, extra, beyond);
          // Nothing further to reach is no error: this branch of the walk ends here.
          if (!beyond) continue;
          QRVListPtrQRVCell beyondBends, beyondEdges;
          FindBendsFromReference(beyond.Get(), beyondBends, beyondEdges);
          // The face found does not touch this bend, so the bend's exit motion need not be its
          // own. Its transformation is measured through the journal, with the exit motion kept if
          // that fails, and the caller is told to fall back.
          if (!beyondBends.Contains(bends[i])) {
            QRVMathTransformation measured;
            if (SUCCEEDED(GetMathTransformationForReferenceFace(beyond, journal, measured))) exit = measured;
            fallback = true;
          }
        }
        // The first bend to reach a face decides its transformation; a later one allocates
        // nothing.
        if (!next.Contains(beyond.Get())) next.Insert(beyond.Get(), new QRVMathTransformation(exit));
      }
    }
    // The old values must be freed before the new ones move in. From here on no placement
    // reference of this round may be used.
    FreeValues(frontier);
    void* moved = nullptr;
    for (void* key = next.Next(nullptr, &moved); key; key = next.Next(key, &moved))
      frontier.Insert(key, moved);
    // The pointers now belong to frontier, so next is emptied without deleting them.
    next.RemoveAll();
  }
  return finish(S_OK);
}

// The map of one bend: its fixed limit line is the one along the edge it was reached by.
HRESULT QRVSmFlatBendTools::CreateTransformation(const QRVMathTransformation& start,
                                                 const QRVMathTransformation& placement,
                                                 const QRVFace_var& face, const QRVFace_var& image,
                                                 const QRVEdge_var& edge, const bool first,
                                                 QRVListPtrQRVCell& others, QRVMathTransformation& exit) {
  const QRVIZLPTransformation_var transformations(_hFlatBend.Get());
  // The zone's number, counted from 1, is also the index of its values in the lists; 0 means that
  // no zone holds the face.
  int d = 0;
  for (int i = 1; i <= _hShapeBody->GetDomainCount() && !d; ++i)
    if (_hShapeBody->GetDomain(i)->Contains(face.Get())) d = i;
  if (!transformations || d == 0 || d > _WidthList.Size() || d > _AngleList.Size() || d > _AxisTagList.Size())
    return E_FAIL;
  QRVDomain* zone = _hShapeBody->GetDomain(d);
  const double width = _WidthList[d];

  QRVListPtrQRVCell candidates;
  // Only edges of the zone that lie on something of the original sheet can be limit lines.
  for (QRVCell* candidate : zone->GetAllCells(1))
    if (!candidate->GetCarriers(_h3DBody.Get()).IsEmpty()) candidates.Append(candidate);
  QRVCell* fixed = nullptr;
  QRVEdge_var along = edge;
  for (QRVCell* candidate : candidates) {
    unsigned char same = 0;
    QRVEdge_var other(static_cast<QRVEdge*>(candidate));
    // The edge it was reached by belongs to the disconnected sheet and the candidate to the zone,
    // so they are compared by their ends and not as objects.
    if (SUCCEEDED(QRVSmTopoTools::CompareExtremities(_GeoFactory, along, other, same)) && same) {
      fixed = candidate;
      break;
    }
  }
  if (!fixed) return E_FAIL;
  _BTLEdgeList.Append(fixed);
  if (candidates.Size() < 2) return E_FAIL;
  const QRVMathPoint p1 = StartOf(fixed);
  QRVMathVector u = DirectionOf(fixed);
  QRVListPtrQRVCell mobile;
  for (QRVCell* candidate : candidates) {
    // The distance runs from the start of the fixed line to the candidate's endless line. A side
    // edge through that start is at 0 and drops out for any real width.
    if (candidate == fixed || std::abs(DistanceToLineOf(p1, candidate) - width) >= LimitDistanceTolerance)
      continue;
    mobile.Append(candidate);
    if (_Level < AllMobileLinesLevel) break;
  }
  if (mobile.IsEmpty()) return E_FAIL;

  double radius = 0, sign = 1;
  AxisRadiusAndSign(d, radius, sign);
  const QRVList<QRVCell*> faces = zone->GetCells();
  auto* under = faces.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(faces[1]);
  if (!under) return E_FAIL;
  short inShell = 1;
  zone->Locate(under, &inShell);
  // The face's own normal is turned by its side in the zone, the sign for this axis and the bend's
  // orientation, so that n points from the bend's axis towards the sheet.
  const QRVMathVector n = QRVMathVector(under->GetOwnNormal(under->GetOwnParam())) *
                          (static_cast<double>(inShell == -1 ? -1 : 1) * sign * _OrientationList[d]);
  // The axis lies one radius from the sheet, against n: with p1 at (0,0,0), n = (0,0,1) and radius
  // 3, the origin is (0,0,-3).
  const QRVMathPoint origin = p1 - radius * n;
  QRVMathVector b = u ^ n;
  // b has to point away from the mobile side. With u = (1,0,0) and n = (0,0,1), b is (0,-1,0): a
  // mobile line at y = 4 gives -4 and keeps it, one at y = -4 gives 4 and turns it. Turning u
  // along with b keeps the frame's handedness.
  if ((StartOf(mobile[1]) - origin) * b > 0) {
    b = -b;
    u = -u;
  }
  QRVMathAxis frame(origin, n, b, u);
  QRVMathTransformation inverse;
  // The map applies the placement itself, so the frame is first taken back by its inverse. Outside
  // the unfolded view start is put in as well; in the first round placement equals start, the two
  // cancel, and the frame stays as it is.
  if (FAILED(placement.GetInverse(inverse))) return E_FAIL;
  if (_IsComputingView && _View == QRVUnicodeString("MfUnfoldedView"))
    frame = inverse * frame;
  else if (!first)
    frame = (inverse * start) * frame;

  QRVIMapTransformation_var map;
  transformations->CreateTransformation(CylindricMap, map);
  if (!map) return E_FAIL;
  if (const QRVIMapCylindric_var cylinder(map.Get()); cylinder) {
    cylinder->SetFrame(frame);
    cylinder->SetFlatLength(width);
    // The list holds the opening angle in degrees, the map wants the turn in radians: 180 (flat)
    // gives 0, 135 gives a quarter of pi, and 0 (folded onto itself) gives pi.
    cylinder->SetAngle(QRVPI - _AngleList[d] * QRVDegreeToRadian);
    cylinder->SetPlacement(placement);
    for (QRVCell* cell : zone->GetAllCells(2)) {
      // One map serves the whole zone; the faces other than the one reached are reported back so
      // that the walk can count them.
      cylinder->Attach(cell, 0);
      if (cell != face.Get()) others.Append(cell);
    }
    // Read after frame, length, angle and placement are set, as it becomes the placement of the
    // face beyond. If the map has no cylindric interface, exit is left unchanged.
    exit = cylinder->GetExitMotion();
    SetMapOfZone(zone, map.Get());
  }
  if (_IsComputingView) {
    auto* record = new QRVSmMobileBTL(mobile, _AxisTagList[d]);
    MarkMobileBTL(record);
    _MobileBTLList.Append(record);
    if (!_MobileTable) _MobileTable = new QRVKBWHashTableWithAssoc(_hShapeBody->GetDomainCount());
    QRVFace_var beyond;
    GetMobileFaces(QRVEdge_var(static_cast<QRVEdge*>(mobile[1])), image, beyond);
    if (beyond) {
      // An earlier entry for the zone is taken out first, so that the new face replaces it.
      _MobileTable->Remove(zone);
      _MobileTable->Insert(zone, beyond.Get());
    }
  }
  return S_OK;
}

HRESULT QRVSmFlatBendTools::FindBendsFromReference(const QRVFace_var& reference, QRVListPtrQRVCell& bends,
                                                   QRVListPtrQRVCell& edges) {
  bends.RemoveAll();
  edges.RemoveAll();
  if (!reference || !_hDisconnectedBody || !_RefFaceTable) return E_FAIL;
  // The table separates bends from flats: a neighbour that is no key in it is not a bend.
  for (QRVCell* neighbour : Neighbours(_hDisconnectedBody.Get(), reference.Get())) {
    if (!dynamic_cast<QRVFace*>(neighbour) || !_RefFaceTable->Contains(neighbour) ||
        bends.Contains(neighbour))
      continue;
    bends.Append(neighbour);
    // A bend that shares several edges with the face is entered with the first one.
    if (QRVCell* edge = FirstCommonEdge(reference.Get(), neighbour); edge && !edges.Contains(edge))
      edges.Append(edge);
  }
  // The walk reads bends[i] and edges[i] as a pair, so lists of unequal length are a failure. The
  // lists keep what was found even then.
  return !bends.IsEmpty() && bends.Size() == edges.Size() ? S_OK : E_FAIL;
}

HRESULT QRVSmFlatBendTools::FindNewReferenceFromBend(const QRVFace_var& reference, const QRVFace_var& bend,
                                                     QRVFace_var& beyond) {
  beyond = nullptr;
  if (!bend || !_hDisconnectedBody) return E_FAIL;
  // Takes the first skin face around the bend other than the one it was reached from; further ones
  // are not looked at.
  for (QRVCell* neighbour : Neighbours(_hDisconnectedBody.Get(), bend.Get()))
    if (auto* face = dynamic_cast<QRVFace*>(neighbour);
        face && IsFaceOnExtractSkin(face) && face != reference.Get()) {
      beyond = face;
      return S_OK;
    }
  return E_FAIL;
}

// The nearest face, out from the bend, that has a bend not met yet.
HRESULT QRVSmFlatBendTools::FindNewReferenceFromBend(const QRVFace_var& bend, const QRVListPtrQRVCell& seen,
                                                     const QRVListPtrQRVCell& excluded, QRVFace_var& beyond) {
  beyond = nullptr;
  if (!bend || !_hDisconnectedBody) return S_OK;
  QRVListPtrQRVCell reached;
  reached.Append(bend.Get());
  // The list grows while it is read, which makes this a search in widening rings: faces next to
  // the bend are tried before those behind them, and the contains test keeps it from circling.
  for (int at = 1; at <= reached.Size(); ++at)
    for (QRVCell* neighbour : Neighbours(_hDisconnectedBody.Get(), reached[at])) {
      auto* face = dynamic_cast<QRVFace*>(neighbour);
      if (!face || !IsFaceOnExtractSkin(face) || reached.Contains(face)) continue;
      QRVListPtrQRVCell bends, edges;
      // The result is ignored on purpose: a face without bends leaves the lists empty and is still
      // crossed to look further.
      FindBendsFromReference(face, bends, edges);
      for (QRVCell* other : bends) {
        if (seen.Contains(other)) continue;
        // The bends met are kept as images and the excluded ones as zone faces, so the image is
        // translated through the table before the comparison.
        if (!excluded.IsEmpty() && excluded.Contains(static_cast<QRVCell*>(_RefFaceTable->Locate(other))))
          continue;
        beyond = face;
        return S_OK;
      }
      reached.Append(face);
    }
  // Finding nothing is also a success, so the caller has to test beyond.
  return S_OK;
}

// What an earlier feature's map gives the face, measured on the face it comes from.
HRESULT QRVSmFlatBendTools::GetMathTransformationForReferenceFace(const QRVFace_var& face,
                                                                  QRVKBWJournalList* journal,
                                                                  QRVMathTransformation& transformation) {
  const QRVIZLPTransformation_var transformations(_hFlatBend.Get());
  if (!journal || !face || !transformations) return E_FAIL;
  QRVListPtrQRVGeometry origins;
  journal->FindFirsts(face.Get(), origins, Antecedents);
  QRVFace* origin = nullptr;
  for (QRVGeometry* candidate : origins)
    if (auto* found = dynamic_cast<QRVFace*>(candidate); found && found != face.Get()) {
      origin = found;
      break;
    }
  if (!origin) return E_FAIL;
  QRVIMapTransformation* map = nullptr;
  transformations->FindTransformation(origin, map, 0);
  // No earlier map means no earlier motion: the caller's transformation stays untouched and the
  // call succeeds.
  if (!map) return S_OK;
  // An analytic map knows its exit motion; for the others a rigid motion is worked out from what
  // the map does to a set of edges.
  if (const QRVIMapAnalytic_var analytic(map); analytic) {
    transformation = analytic->GetExitMotion();
    return S_OK;
  }
  const QRVListPtrQRVCell edges = (_Level < OriginEdgesLevel ? face.Get() : origin)->GetAllCells(1);
  return SUCCEEDED(ComputeInducedRigidTransformation(map, edges, transformation)) ? S_OK : E_FAIL;
}

// The face beyond the bend, at the mobile limit line.
HRESULT QRVSmFlatBendTools::GetMobileFaces(const QRVEdge_var& edge, const QRVFace_var& bend,
                                           QRVFace_var& beyond) {
  beyond = nullptr;
  if (!bend || !edge) return E_FAIL;
  QRVVertex* vertex = edge->GetVertex(QRVEdge::Start);
  if (!vertex || !_hDisconnectedBody) return E_FAIL;
  for (QRVCell* neighbour : Neighbours(_hDisconnectedBody.Get(), bend.Get())) {
    auto* face = dynamic_cast<QRVFace*>(neighbour);
    if (!face || !IsFaceOnExtractSkin(face)) continue;
    for (QRVCell* corner : face->GetAllCells(0)) {
      QRVVertex_var from(vertex), to(static_cast<QRVVertex*>(corner));
      // Only the start vertex of the limit line is compared, by position. The break leaves just
      // the loop over corners, so if several neighbours touch that point the last one is kept, and
      // if none does beyond stays null with S_OK.
      if (QRVSmTopoTools::VerticesAreConfused(_GeoFactory, from, to)) {
        beyond = face;
        break;
      }
    }
  }
  return S_OK;
}
