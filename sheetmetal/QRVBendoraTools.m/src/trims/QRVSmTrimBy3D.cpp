/*
 * Sews a skin into a sheet metal body, then works out which bottom and top faces of the result
 * belong together. The preparation sorts the faces of body and skin into linked pairs and lone
 * faces, copies the skin with the requested shells inverted, and can duplicate sheet faces touched
 * by the cut. Run sews what was prepared; GetResult then follows the sorted faces through the
 * journal to their final images, which it pairs, relinks or lists alone. Choices about shells and
 * duplication must be made before Run, and the final lists are filled when GetResult marks the
 * faces.
 */
#include "QRVSmTrimBy3D.h"

#include <memory>

#include "QRVSmBody.h"
#include "QRVSmDuplicateFaces.h"
#include "QRVSmExtractTools.h"
#include "QRVSmLyingCell.h"
#include "QRVSmTopoTools.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "sheet/QRVTopSewSkin.h"

namespace {

// From this level a face split on one side only links its pieces to the whole face opposite.
constexpr short linkSplitPiecesLevel = 228;
// From this level the boxes of split pieces are compared within the resolution.
constexpr short inflatedBoxesLevel = 103;
// Paired faces are followed through modifications only; lone faces, and the side faces met by the
// skin, are followed through all orders.
constexpr QRVKBWJournalRequest followModifications = QRVKBWModificationsOnly;
constexpr QRVKBWJournalRequest followAll = QRVKBWAllOrders;

// If the query leaves the type unwritten, the answer stays QRVSmNoFaceType, which GetAloneFaces
// takes as the sign of a side face.
QRVSmFaceType TypeOf(QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

// The list can hold the face itself, so callers compare each image with it to recognize a face
// that was kept.
QRVListPtrQRVGeometry LastImages(QRVKBWJournalList& journal, QRVFace* face, QRVKBWJournalRequest request) {
  QRVListPtrQRVGeometry images;
  journal.FindLasts(face, images, request);
  return images;
}

QRVFace* AsFace(QRVGeometry* object) { return dynamic_cast<QRVFace*>(object); }

}  // namespace

QRVSmTrimBy3D::QRVSmTrimBy3D(QRVTopData* topData, const QRVGeoFactory_var& factory, const QRVBody_var& body,
                             const QRVBody_var& skin)
    : _body(body), _skin(skin), _factory(factory), _topData(topData) {
  _configuration = topData ? topData->GetSoftwareConfiguration() : nullptr;
  // Without topData there is no map factory: GetFinalFacesFromInitial then returns E_FAIL and
  // ReportTransformation does nothing.
  if (body && topData) _mapFactory = QRVCreateMapContainer(body->GetFactory(), _configuration);
  if (_configuration) _level = QRVZLPSoftwareConfiguration(_configuration).GetLevel();
}

QRVSmTrimBy3D::~QRVSmTrimBy3D() { delete _sewing; }

// The caller owns the returned object. Only factory, body and skin are checked here; a null
// topData is accepted, but DuplicateImpactedFaces later refuses it and Run returns 0.
QRVSmTrimBy3D* QRVSmCreateTrimBy3D(QRVTopData* topData, const QRVGeoFactory_var& factory,
                                   const QRVBody_var& body, const QRVBody_var& skin,
                                   const unsigned char& duplicate) {
  if (!factory || !body || !skin) return nullptr;
  auto* trim = new QRVSmTrimBy3D(topData, factory, body, skin);
  if (duplicate) trim->SetDuplicateImpactedFaces();
  return trim;
}

HRESULT QRVSmTrimBy3D::SetDuplicateImpactedFaces() {
  _duplicateImpactedFaces = 1;
  return S_OK;
}

// Only shells that are not kept are recorded, and nothing is turned yet: InvertSkins turns their
// copies. Record a shell once, since each entry inverts the copy again.
HRESULT QRVSmTrimBy3D::SetEachDomainOrientation(QRVShell* shell, unsigned char keep) {
  if (!keep) _shellsToInvert.Append(shell);
  return S_OK;
}

// The first flag lets ReportTransformation work on the paired faces, the second adds the pass over
// the skin and side faces. Both are read while GetResult marks the faces, not during the sewing.
void QRVSmTrimBy3D::SetReportTransformation(const unsigned char& report,
                                            const unsigned char& reportAfterRun) {
  _reportTransformation = report;
  _reportAfterRun = reportAfterRun;
}

HRESULT QRVSmTrimBy3D::InitOffsetFaces() {
  if (!_body || !_skin) return S_OK;
  // Emptied first, so that preparing again does not list the same faces twice.
  _offsetBottoms.RemoveAll(), _offsetTops.RemoveAll(), _aloneBottoms.RemoveAll(), _aloneTops.RemoveAll();
  HRESULT status = S_OK;
  for (const QRVBody* body : {_body.Get(), _skin.Get()})
    for (QRVCell* cell : body->GetAllCells(2)) {
      auto* face = static_cast<QRVFace*>(cell);
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVFace* linked = nullptr;
      if (FAILED(status = QRVSmExtractTools::GetFaceType(face, type)) ||
          FAILED(status = QRVSmExtractTools::GetLinkedFace(face, linked)))
        continue;
      if (linked) {
        // A pair is recorded from its bottom face only; the top face reaches this branch too and
        // would otherwise list the pair a second time.
        if (type == QRVSmBottomFace) _offsetBottoms.Append(face), _offsetTops.Append(linked);
        continue;
      }
      QRVListPtrQRVFace links;
      status = QRVSmExtractTools::GetLinkedFaces(face, links);
      if (links.IsEmpty()) {
        if (type == QRVSmBottomFace) _aloneBottoms.Append(face);
        if (type == QRVSmTopFace) _aloneTops.Append(face);
      } else if (type == QRVSmBottomFace) {
        // The bottom face is repeated for each partner to keep the two lists in step: one linked
        // to three tops gives three entries in each list.
        for (QRVFace* other : links) _offsetBottoms.Append(face), _offsetTops.Append(other);
      }
    }
  return status;
}

HRESULT QRVSmTrimBy3D::InvertSkins() {
  _invertedSkin = _factory->CreateBody();
  const HRESULT status = QRVProtect(
      [&] {
        // The inversion is made on a copy, so the caller's skin keeps its orientation. The
        // recorded shells belong to that skin and must be mapped to their images before being
        // turned.
        QRVSmartBodyDuplicator duplicator(_factory.Get(), _topData, _skin.Get(), _invertedSkin.Get());
        duplicator.SetDuplicateLyingOn(1);
        duplicator.Run();
        for (QRVDomain* shell : _shellsToInvert)
          if (auto* copy = dynamic_cast<QRVShell*>(duplicator.GetImage(shell))) copy->Invert();
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(status)) {
    QRVError::QRVGetLastError(status);
    return E_FAIL;
  }
  return S_OK;
}

// The faces opposite those that the skin cuts are replaced too, so that the two skins of the sheet change
// together and keep their links.
HRESULT QRVSmTrimBy3D::DuplicateImpactedFaces() {
  if (!_topData) return E_FAIL;
  // The body itself is sewn unless faces have to be replaced; the two early successful returns
  // below rely on this.
  _working = _body;
  if (!_duplicateImpactedFaces) return S_OK;
  QRVListPtrQRVFace toDuplicate;
  QRVSmLyingCell lying(_body.Get(), nullptr);
  for (QRVCell* edge : _skin->GetAllCells(1)) {
    lying.SetCell(edge);
    QRVListPtrQRVCell support, edges;
    QRVListPtrQRVFace skinFaces, others;
    lying.GetFacesLyingOn(support, edges, skinFaces, others);
    // Kept for SetTransfosOnFacesCreatedAndImpactedBySkin. A face met by several skin edges is
    // appended several times, and the duplicates are removed there.
    _impactedSideFaces.Append(others);
    for (QRVFace* face : skinFaces) {
      QRVFace* linked = nullptr;
      QRVSmExtractTools::GetLinkedFace(face, linked);
      const bool added = linked && !toDuplicate.Contains(linked);
      if (added) toDuplicate.Append(linked);
      QRVListPtrQRVFace links;
      QRVSmExtractTools::GetLinkedFaces(face, links);
      // When the opposite face is new to the list, its own links are queried as well, so that
      // faces sharing it are considered for replacement. Those this edge itself lies on are left
      // out by the test below.
      if (added) QRVSmExtractTools::GetLinkedFaces(linked, links);
      for (QRVFace* other : links)
        if (!toDuplicate.Contains(other) && !skinFaces.Contains(other)) toDuplicate.Append(other);
    }
  }
  if (toDuplicate.IsEmpty()) return S_OK;
  QRVSmDuplicateFaces duplicator(_factory.Get(), *_topData, _body, toDuplicate);
  const HRESULT status = duplicator.Run(_working);
  if (_working) _working->Completed();
  return status;
}

// Each step runs only if the one before succeeded. Run needs both the inverted skin and the
// working body that the last two steps leave behind.
HRESULT QRVSmTrimBy3D::PrepareRun() {
  HRESULT status = InitOffsetFaces();
  if (SUCCEEDED(status)) status = InvertSkins();
  if (SUCCEEDED(status)) status = DuplicateImpactedFaces();
  return status;
}

int QRVSmTrimBy3D::Run() {
  if (FAILED(PrepareRun())) return 0;
  const HRESULT status = QRVProtect(
      [&] {
        // If no operator is created, the lambda still succeeds and Run returns 1, but _runDone is
        // not set here and GetResult gives null.
        _sewing = QRVCreateSewSkin(_factory.Get(), _topData, _working.Get(), _invertedSkin.Get());
        if (_sewing && _disableProjection == 1) _sewing->SetSewSkinDisableGeometricProjection(1);
        if (!_sewing) return S_OK;
        if (_noSimplification) _sewing->SetSimplification(0);
        _sewing->SetGlobalOrientation(_globalOrientation);
        _sewing->Run();
        // Set once the sewing has returned; the two methods that read final faces from the journal
        // refuse to work before that.
        _runDone = 1;
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(status)) {
    QRVError::QRVGetLastError(status);
    return 0;
  }
  return 1;
}

QRVBody* QRVSmTrimBy3D::GetResult() {
  if (!_topData || !_sewing) return nullptr;
  // The result is taken, with the journal passed along, before the marking, which looks up the
  // images in that same journal.
  _result = _sewing->GetResult(_topData->GetJournal());
  const HRESULT status = MarkFacesAfterRun();
  return status == E_FAIL ? nullptr : _result;
}

HRESULT QRVSmTrimBy3D::MarkFacesAfterRun() {
  // Must come first: it empties all four final lists, and GetAloneFaces then appends to two of
  // them.
  GetFinalFacesFromInitial();
  HRESULT status = GetAloneFaces();
  if (_reportAfterRun) status = SetTransfosOnFacesCreatedAndImpactedBySkin();
  return status;
}

// Replaces the contents of the caller's lists, whereas GetBottomTopLinkedFaces appends to them.
// Entry k of the bottoms goes with entry k of the tops; the alone lists have no such match.
HRESULT QRVSmTrimBy3D::GetBottomTopFaces(QRVListPtrQRVFace& bottoms, QRVListPtrQRVFace& tops,
                                         QRVListPtrQRVFace& aloneBottoms,
                                         QRVListPtrQRVFace& aloneTops) const {
  bottoms = _finalBottoms, tops = _finalTops, aloneBottoms = _finalAloneBottoms, aloneTops = _finalAloneTops;
  return S_OK;
}

HRESULT QRVSmTrimBy3D::GetBottomTopLinkedFaces(QRVListPtrQRVFace& bottoms, QRVListPtrQRVFace& tops) const {
  bottoms.Append(_finalBottoms);
  tops.Append(_finalTops);
  return S_OK;
}

// Each bottom image is listed with one top image, nearest first and each top image once; a bottom image
// left without a partner is listed alone, so that the two paired lists stay in step.
QRVFace* QRVSmTrimBy3D::NearestFreeTop(QRVFace* bottom, const QRVListPtrQRVGeometry& tops) const {
  QRVFace* nearest = nullptr;
  // Only a top closer than the model size can be chosen. The comparison is strict, so with
  // distances 5, 2 and 2 the second top wins.
  double best = _factory->GetTolerance().GetModelSize();
  const QRVMathPoint point = bottom->GetOwnPoint();
  for (QRVGeometry* object : tops) {
    QRVFace* top = AsFace(object);
    if (!top || _finalTops.Contains(top)) continue;
    QRVListPtrQRVIMapTransformation maps;
    if (_mapFactory) _mapFactory->GetMapObjects(top, maps);
    // A top that already carries a transformation is passed over.
    if (!maps.IsEmpty()) continue;
    const double distance = point.DistanceTo(top->GetOwnPoint());
    if (distance < best) best = distance, nearest = top;
  }
  return nearest;
}

// Below the linking level: the piece whose box holds the others' stands for the split side.
void QRVSmTrimBy3D::ListSplitPair(QRVFace* top, const QRVListPtrQRVGeometry& bottoms,
                                  const QRVListPtrQRVGeometry& tops) {
  const double epsilon = _level >= inflatedBoxesLevel ? _factory->GetTolerance().GetResolution() : 0;
  const auto largest = [&](const QRVListPtrQRVGeometry& images) {
    QRVFace* chosen = nullptr;
    QRVMathBox box;
    for (QRVGeometry* object : images)
      if (QRVFace* face = AsFace(object)) {
        QRVMathBox own = face->GetBoundingBox();
        own.Inflate(epsilon);
        // The candidate's box is inflated for the test but stored at its true size, so the
        // tolerance does not build up from piece to piece. Along one axis, with [0, 10] chosen,
        // [2, 12] does not replace it but [-1, 12] does.
        if (own.IsContaining(box)) chosen = face, box = face->GetBoundingBox();
      }
    return chosen;
  };
  QRVFace* b = bottoms.Size() == 1 ? AsFace(bottoms[1]) : largest(bottoms);
  QRVFace* t = tops.Size() == 1 ? AsFace(tops[1]) : largest(tops);
  // A side without any image yields null, and then nothing is listed, which keeps the two lists
  // equal in length.
  if (!b || !t) return;
  _finalBottoms.Append(b);
  _finalTops.Append(t);
  ReportTransformation(top, t);
}

HRESULT QRVSmTrimBy3D::GetFinalFacesFromInitial() {
  QRVKBWJournalList* journal = _topData ? _topData->GetJournal() : nullptr;
  if (!_mapFactory || !_runDone || !journal) return E_FAIL;
  _finalBottoms.RemoveAll(), _finalTops.RemoveAll(), _finalAloneBottoms.RemoveAll(),
      _finalAloneTops.RemoveAll();
  if (_offsetBottoms.Size() != _offsetTops.Size()) return E_FAIL;
  // Image counts decide each pair: equal counts are matched one to one, one against several is
  // relinked or reduced to one pair depending on the level, and other mixes, such as 2 against 3,
  // are only unlinked.
  for (int k = 1; k <= _offsetBottoms.Size(); ++k) {
    QRVFace *f = _offsetBottoms[k], *g = _offsetTops[k];
    const QRVListPtrQRVGeometry lb = LastImages(*journal, f, followModifications);
    const QRVListPtrQRVGeometry lt = LastImages(*journal, g, followModifications);
    const int nb = lb.Size(), nt = lt.Size();
    if (nb == 1 && nt == 1) {
      const bool bottomKept = lb[1] == f, topKept = lt[1] == g;
      // An untouched pair keeps its link and is not listed. If just one face was kept, its link
      // still names the replaced partner and is removed.
      if (bottomKept && topKept) continue;
      if (bottomKept) QRVSmExtractTools::UnLinkedFace(f);
      if (topKept) QRVSmExtractTools::UnLinkedFace(g);
    } else {
      for (const QRVListPtrQRVGeometry* images : {&lb, &lt})
        for (QRVGeometry* image : *images) QRVSmExtractTools::UnLinkedFace(AsFace(image));
    }
    if (nb == nt) {
      for (QRVGeometry* object : lb) {
        QRVFace* bottom = AsFace(object);
        if (!bottom) continue;
        QRVFace* top = nt == 1 ? AsFace(lt[1]) : NearestFreeTop(bottom, lt);
        // A single top image is taken without NearestFreeTop, so its earlier use is checked here;
        // when already taken, the bottom image is listed alone.
        if (nt == 1 && _finalTops.Contains(top)) top = nullptr;
        ReportTransformation(f, bottom);
        if (!top) {
          _finalAloneBottoms.Append(bottom);
          continue;
        }
        _finalBottoms.Append(bottom);
        _finalTops.Append(top);
        ReportTransformation(g, top);
      }
    } else if ((nb == 1 || nt == 1) && _level >= linkSplitPiecesLevel) {
      // Here the link is set on the faces themselves and nothing is added to the final lists. The
      // first link that fails ends the loop for the remaining pieces.
      if (nb == 1) {
        QRVFace* bottom = AsFace(lb[1]);
        for (QRVGeometry* top : lt) {
          if (FAILED(QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, AsFace(top)))) break;
          ReportTransformation(g, AsFace(top));
        }
      } else {
        QRVFace* top = AsFace(lt[1]);
        for (QRVGeometry* bottom : lb)
          if (FAILED(QRVSmExtractTools::SetBottomTopLinkedFaces(AsFace(bottom), top))) break;
        ReportTransformation(g, top);
      }
    } else if (nb == 1 || nt == 1) {
      ListSplitPair(g, lb, lt);
    }
  }
  return S_OK;
}

HRESULT QRVSmTrimBy3D::GetAloneFaces() {
  QRVKBWJournalList* journal = _topData ? _topData->GetJournal() : nullptr;
  if (!_runDone || !journal) return E_FAIL;
  const auto follow = [&](const QRVListPtrQRVFace& alone, QRVListPtrQRVFace& final) {
    for (QRVFace* face : alone)
      for (QRVGeometry* object : LastImages(*journal, face, followAll)) {
        QRVFace* image = AsFace(object);
        // A face that is its own image did not change and is not listed.
        if (!image || image == face) continue;
        QRVListPtrQRVGeometry origins;
        journal->FindFirsts(image, origins, followAll);
        bool fromSide = false;
        // An image with several origins is dropped if one of them has no bottom or top type. With
        // a single origin, the image is kept without that check.
        if (origins.Size() > 1)
          for (QRVGeometry* origin : origins)
            fromSide = fromSide || (AsFace(origin) && TypeOf(AsFace(origin)) == QRVSmNoFaceType);
        if (!fromSide) final.Append(image);
      }
  };
  follow(_aloneBottoms, _finalAloneBottoms);
  follow(_aloneTops, _finalAloneTops);
  return S_OK;
}

HRESULT QRVSmTrimBy3D::ReportTransformation(QRVFace* from, QRVFace* to) {
  if (!_reportTransformation || !_mapFactory || !from || !to) return S_OK;
  QRVListPtrQRVIMapTransformation maps;
  _mapFactory->GetMapObjects(from, maps);
  // A face without a transformation of its own borrows those of the faces linked to it: the single
  // partner if there is one, otherwise all its links.
  if (maps.IsEmpty()) {
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(from, linked);
    QRVListPtrQRVFace sources;
    if (linked)
      sources.Append(linked);
    else
      QRVSmExtractTools::GetLinkedFaces(from, sources);
    for (QRVFace* source : sources) _mapFactory->GetMapObjects(source, maps);
  }
  maps.RemoveDuplicates();
  for (int k = maps.Size(); k >= 1; --k) {
    // A failed attachment does not stop the others: the error is cleared and the method still
    // returns S_OK.
    const HRESULT status = QRVProtect([&] { return maps[k]->Attach(to); }, __FILE__, __LINE__);
    if (FAILED(status)) QRVError::QRVGetLastError(status);
    QRVError::QRVCleanLastError();
  }
  return S_OK;
}

HRESULT QRVSmTrimBy3D::SetTransfosOnFacesCreatedAndImpactedBySkin() {
  if (!_topData || !_body || !_topData->GetJournal()) return S_OK;
  const HRESULT status = QRVSmTopoTools::ReportTransformation(_skin, _topData, 0, followAll);
  if (!_mapFactory) return status;
  QRVListPtrQRVFace sides = _impactedSideFaces;
  sides.RemoveDuplicates();
  for (QRVFace* side : sides) {
    QRVListPtrQRVIMapTransformation maps;
    _mapFactory->GetMapObjects(side, maps);
    if (maps.IsEmpty()) continue;
    // Only images that differ from the side face receive its transformation, and just the first
    // one it carries.
    for (QRVGeometry* object : LastImages(*_topData->GetJournal(), side, followAll))
      if (QRVFace* image = AsFace(object); image && image != side) maps[1]->Attach(image);
  }
  return status;
}
