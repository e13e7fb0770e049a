// The folded shape of the flat bend: the bend zones, computed here or taken from the flat pattern, folded
// domain by domain. Each domain's mobile side is carried by the rigid motion of its face, then its bend's
// map; the sheet it moves is folded as a volume once per bend, and the folded zone is merged onto the
// fixed skin and onto the moved faces.
#include <memory>
#include <vector>

#include "QRVBendoraInternalError.h"
#include "QRVBendoraJournalTools.h"
#include "QRVBendoraTools.h"
#include "QRVEZLPTransformation.h"
#include "QRVISmFlatBend.h"
#include "QRVMapTopTools.h"
#include "QRVMathCurve.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmBody.h"
#include "QRVSmFlatBendFDBuild.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmMerge.h"
#include "QRVSmOwnedBody.h"
#include "QRVTopDomains.h"
#include "QRVVertex.h"
#include "QRVZLPMappingOperator.h"

namespace {

constexpr const char* Source = "QRVSmFlatBend.m/src/QRVSmFlatBendFDFold";

// Levels of the feature's configuration at which the build changed.
constexpr short SingleFaceLevel = 49;
// Three choices hang on this level. Below it, SameBendAs rejects domains whose axis types differ,
// and FoldDomains gives each repeated bend the tag -1. From it on, domains of different axis types
// can match through their unbend motions, and such a repeat keeps its own tag.
constexpr short AxisTypeLevel = 240;
// From this level, a motion that has to be computed is measured on all edges of the first sheet
// face found under the domain. Below it, the domain's own limit edges serve.
constexpr short FirstFaceEdgesLevel = 285;
// Compared with _R19Level, not with _Level as the other thresholds here are.
constexpr short RelatedMapLevel = 199;
// Two lines of limit edges are one line when they come this close.
constexpr double SameLineDistance = 0.001;

// Gives null for a null domain and for one without edges, so the result is tested before LineOf,
// which reads both end vertices without a check.
QRVEdge* FirstEdgeOf(const QRVDomain* domain) {
  if (!domain) return nullptr;
  for (QRVCell* cell : domain->GetAllCells(1))
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) return edge;
  return nullptr;
}

// The line runs through the two end vertices only; whatever the edge does between them has no part
// in the distance test.
QRVMathLine LineOf(const QRVEdge* edge) {
  return {edge->GetVertex(QRVEdge::Start)->GetMathPoint(), edge->GetVertex(QRVEdge::End)->GetMathPoint()};
}

QRVListPtrQRVCell CellsOf(const QRVDomain* domain) {
  return domain ? domain->GetAllCells(-1) : QRVListPtrQRVCell();
}

// Merges the shape onto the support along the cells, the covered faces being those given.
HRESULT Merge(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* shape, QRVBody* support,
              const QRVListPtrQRVCell& cells, const QRVListPtrQRVFace& covered, QRVBody_var& merged,
              QRVListPtrQRVCell& lyingEdges, QRVRawCollint& sides) {
  // Cleared first, so that a failed merge cannot leave the body of an earlier call in the caller's
  // hands.
  merged = nullptr;
  return QRVProtect(
      [&] {
        const std::unique_ptr<QRVSmMerge> merge(
            QRVSmCreateMerge(factory, &topData, QRVBody_var(shape), QRVBody_var(support), cells, 1));
        if (!merge) return E_FAIL;
        merge->SetCoveredFaces(covered);
        merge->Run();
        merged = merge->GetResult();
        unsigned char withWires = 0;
        const HRESULT found = merge->GetLyingOnEdges(lyingEdges, sides, withWires);
        // A merged body alone is not enough: the lying edges must have been read as well, because
        // the build keeps them in its members next to the shape.
        return merged && SUCCEEDED(found) ? S_OK : E_FAIL;
      },
      Source, __LINE__);
}

}  // namespace

// An edge of the shape laid down on the sheet bounds nothing there: its face is the one it lies on.
QRVCell* QRVSmFlatBendFDBuild::FirstFaceBoundedBy(QRVBody* body, QRVCell* edge) const {
  if (!body || !edge) return nullptr;
  // Faces that the edge bounds come before faces that merely carry it. The carriers are searched
  // only when no face stands above the edge in this body, and null means that the edge touches no
  // face of it.
  for (const QRVCellAbove& above : edge->GetCellsAbove(body))
    if (dynamic_cast<QRVFace*>(above.cell)) return above.cell;
  for (QRVCell* carrier : edge->GetCarriers(body))
    if (dynamic_cast<QRVFace*>(carrier)) return carrier;
  return nullptr;
}

HRESULT QRVSmFlatBendFDBuild::BuildShape() {
  if (!_Tools || !_ShapeJournal || !_ShapeTopData || !_ResultTopData || !_GeoFactory) return E_FAIL;
  // The body to trim starts with the domains of the folded input. FoldDomains later adds the
  // folded volumes to it, and FoldShape builds its skins from it, so it has to exist before either
  // runs.
  _hBodyToTrim = _GeoFactory->CreateBody(QRVBodyFreezeOff);
  for (QRVDomain* domain : _hFDBodyIN->GetDomains()) _hBodyToTrim->AddDomain(*domain);
  // One -1 for each domain of the input stands first in the list; FoldDomains then appends one tag
  // per shape domain and passes the last one on to FoldShape.
  QRVList<int> tags;
  for (int i = 1; i <= _hFDBodyIN->GetDomainCount(); ++i) tags.Append(-1);

  // Any failure of the inputs, the posing or the extract stops the shape with its own code.
  if (_IsFDCreationView)
    for (HRESULT (QRVSmFlatBendTools::*step)() :
         {&QRVSmFlatBendTools::ValidateInputs, &QRVSmFlatBendTools::PoseAxis,
          &QRVSmFlatBendTools::CreateExtract})
      if (const HRESULT code = ((*_Tools).*step)(); FAILED(code)) return code;

  // A zero-width bend never reaches FoldDomains. The tools build the whole shape, and the build
  // then takes over the trimmed body, skin, shape, lying edges and mobile records. On failure none
  // of these is taken and the code goes back as it came.
  if (_IsZeroWidth) {
    _Tools->_hBodyToTrim = _hBodyToTrim;
    if (!_IsFDCreationView) _Tools->SetDualShapeBody(_hShapeSurfFP);
    const HRESULT code = _Tools->BuildShapeForBendWithZeroWidth();
    if (SUCCEEDED(code)) {
      _hBodyToTrim = _Tools->_hBodyToTrim;
      _hExtractedShellBodyFD = _Tools->_hExtractedShellBody;
      _Tools->_hExtractedShellBody = nullptr;
      _hShapeSurfFD = _Tools->_hShapeBody;
      _LyingOnEdgeList = _Tools->_TrimCellList;
      _LyingOnSideList = _Tools->_TrimIntList;
      _MobileBTLList = _Tools->_MobileBTLList;
      // The records now stand in this build's list, so the tools' list is emptied to keep the same
      // pointers from being held twice.
      _Tools->_MobileBTLList.RemoveAll();
      _ShapeJournal->Tass();
      QRVBendoraJournalTools::ForgetNonPertinentGeometry(_hShapeSurfFD.Get(), _ShapeJournal.get());
      if (!_IsFDCreationView) QRVBendoraJournalTools::ChangeItemModification(_ShapeJournal.get());
    }
    return code;
  }

  if (_IsFDCreationView)
    if (const HRESULT code = BuildShapeInFoldedView(); FAILED(code)) return code;

  QRVListPtrQRVSmMobileBTL records;
  // Runs after BuildShapeInFoldedView, which sets _hShapeSurfFP in the folded creation view. The
  // body passed along follows the creation view too: the folded input there, the flat one
  // otherwise.
  _Tools->ReadMobileBTLs(QRVGeometry_var(_hShapeSurfFP.Get()), _IsFDCreationView ? _hFDBodyIN : _hFPBodyIN,
                         records, _DomainTagList);
  // Counted now, because in the folded creation view the flat shape is removed before the final
  // check needs the number.
  const int domains = _hShapeSurfFP ? _hShapeSurfFP->GetDomainCount() : 0;
  const HRESULT folded = FoldDomains(records, tags);
  // The records read above belong to this method. They are deleted before the code is tested, so a
  // failed fold releases them too.
  for (QRVSmMobileBTL* record : records) delete record;
  if (FAILED(folded)) return folded;
  if (_IsFDCreationView) {
    // Here the flat shape was only a step made by this build. In the other view it comes from the
    // flat pattern and stays.
    _GeoFactory->Remove(_hShapeSurfFP.Get());
    _hShapeSurfFP = nullptr;
  }
  _ShapeJournal->Tass();
  if (_hShapeSurfFD)
    QRVBendoraJournalTools::ForgetNonPertinentGeometry(_hShapeSurfFD.Get(), _ShapeJournal.get());
  // FoldShape appends one mobile record for each domain it completes, so the counts must agree:
  // three domains with two records make the shape fail.
  return _MobileBTLList.Size() == domains ? S_OK : E_FAIL;
}

// The bend zones on the flat-lying folded input, and the maps that fold them. A step's failure ends the
// shape with its own code.
HRESULT QRVSmFlatBendFDBuild::BuildShapeInFoldedView() {
  if (const HRESULT code = _Tools->CreateFlatBends(); FAILED(code)) return code;
  _hExtractedShellBodyFD = _Tools->_hExtractedShellBody;

  bool singleFaces = false;
  // With the newer algorithm the single-face test is made at every level and for any number of
  // support faces. Without it, the level must be 49 or more and there must be exactly one support
  // face.
  if ((_NewAlgo == 1 || _Level >= SingleFaceLevel) &&
      (_Tools->_SupportFaceList.Size() == 1 || _NewAlgo == 1)) {
    _hShapeSurfFP = _Tools->_hShapeBody;
    // Equal counts stand for one face per domain: three domains with three faces qualify, three
    // domains with four faces do not and take the road of the local maps.
    singleFaces = _hShapeSurfFP && _hShapeSurfFP->GetDomainCount() == _hShapeSurfFP->GetCellCount(2);
  }
  if (!singleFaces)
    if (const HRESULT code = _Tools->CreateLocalTransformations(); FAILED(code)) return code;
  _hShapeSurfFP = _Tools->_hShapeBody;
  HRESULT code = S_OK;
  // Single-face shapes get their maps in one step. Others are trimmed, then have their fixed and
  // mobile faces found, then get global maps, each step only after the one before succeeded. A
  // shape of one domain with several faces takes neither road and keeps its local maps.
  if (singleFaces) {
    code = _Tools->ComputeTransformationsV2();
  } else if (_hShapeSurfFP && _hShapeSurfFP->GetDomainCount() > 1) {
    code = _Tools->TrimByThick(false, true);
    if (SUCCEEDED(code)) code = _Tools->FindFixedAndMobileFaces();
    if (SUCCEEDED(code)) code = _Tools->ComputeGlobalTransformations(true);
  }
  if (FAILED(code)) return code;
  // Read again from the tools, since the steps above work on the tools' shape body and this member
  // must follow it.
  _hShapeSurfFP = _Tools->_hShapeBody;
  // The assignment destroys the previous result journal, so the top data must be pointed at the
  // new one right after it.
  _ResultJournal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
  _ResultTopData->SetJournal(_ResultJournal.get());
  return S_OK;
}

// Looks through the earlier domains in order and returns the 1-based index of the first match.
// Axis line, radius, angle and orientation must agree before any map is compared. FoldDomains
// calls it before it appends the domain, so a domain cannot match itself.
int QRVSmFlatBendFDBuild::SameBendAs(const FoldedDomain& domain, int index, bool& byOwnMap) const {
  byOwnMap = false;
  const double resolution = _GeoFactory->GetTolerance().GetResolution();
  // The angular tolerance is turned into degrees for the comparison of the angles: 0.001 radian
  // becomes about 0.057 degree.
  const double angular =
      _GeoFactory->GetTolerance().GetResolution(QRVTolerance::Angle) * 180 / 3.14159265358979323846;
  // The other point is measured against this whole line, so two axes match wherever their points
  // lie along it. The cross product also vanishes for opposite directions, which therefore count
  // as parallel.
  const QRVMathLine line(domain.point, domain.direction);
  for (int j = 1; j < index && j <= _FoldedDomains.Size(); ++j) {
    const FoldedDomain& other = _FoldedDomains[j];
    if ((domain.direction ^ other.direction).Norm() > resolution ||
        line.DistanceTo(other.point) >= resolution || std::abs(domain.radius - other.radius) > resolution ||
        std::abs(domain.angle - other.angle) > angular || domain.orientation != other.orientation)
      continue;
    if (_Level < AxisTypeLevel && domain.axisType != other.axisType) continue;
    // With equal axis types the placements decide alone: one must undo the inverse of the other
    // within the resolution. A mismatch moves on to the next domain and does not fall through to
    // the unbend test below.
    if (domain.axisType == other.axisType) {
      QRVMathTransformation inverse;
      if (FAILED(domain.placement.GetInverse(inverse)) || !(inverse * other.placement).IsIdentity(resolution))
        continue;
      byOwnMap = true;
      return j;
    }
    // Domains of different axis types are the same bend when their unbend motions cancel out, one
    // undoing the other. The flag stays false, which is how the caller tells this match from the
    // one above.
    if ((other.unbend * domain.unbend).IsIdentity(resolution)) return j;
  }
  return 0;
}

HRESULT QRVSmFlatBendFDBuild::FoldDomains(QRVListPtrQRVSmMobileBTL& records, QRVList<int>& tags) {
  if (!_hShapeSurfFP) return E_FAIL;
  const QRVIZLPTransformation_var transformations(_hFlatBend.Get());
  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  if (!transformations || !flatBend) return E_FAIL;
  QRVBody* input = _IsFDCreationView ? _hFDBodyIN.Get() : _hFPBodyIN.Get();

  // From the flat pattern, the faces under the limit edges of all domains are gathered once, and
  // FoldVolume gets this whole list for each new bend. In the folded view it gets only the faces
  // of the domain in hand.
  QRVListPtrQRVCell flatFaces;
  if (!_IsFDCreationView)
    for (QRVCell* face : _hShapeSurfFP->GetAllCells(2))
      for (QRVCell* edge : face->GetAllCells(1))
        if (QRVCell* under = FirstFaceBoundedBy(input, edge); under && !flatFaces.Contains(under))
          flatFaces.Append(under);

  for (int i = 1; i <= _hShapeSurfFP->GetDomainCount(); ++i) {
    // Over one domain of the flat shape: it goes alone, on every road out of the turn.
    const QRVSmOwnedBody ownedDomain(*_GeoFactory, _GeoFactory->CreateBody(QRVBodyFreezeOff),
                                     QRVSmRemoval::Alone);
    QRVBody* domain = ownedDomain.Get();
    domain->AddDomain(*_hShapeSurfFP->GetDomain(i));
    domain->Completed(0);

    QRVIMapTransformation_var cylinder, rigid;
    // The first face of the domain that carries a map gives the bend's map; the other faces are
    // not asked.
    for (QRVCell* cell : domain->GetAllCells(2)) {
      QRVIMapTransformation* found = nullptr;
      transformations->FindTransformation(static_cast<QRVFace*>(cell), found, 1);
      if (found) {
        cylinder.Adopt(found);
        break;
      }
    }
    // Every limit edge with a sheet face under it is kept, even when that face was already met
    // through another edge. The faces are listed once each, and the first of them that has a map
    // supplies the rigid one.
    QRVListPtrQRVCell collected, edges;
    for (QRVCell* face : domain->GetAllCells(2))
      for (QRVCell* edge : face->GetAllCells(1)) {
        QRVCell* under = FirstFaceBoundedBy(input, edge);
        if (!under) continue;
        if (!edges.Contains(edge)) edges.Append(edge);
        if (collected.Contains(under)) continue;
        collected.Append(under);
        if (rigid) continue;
        QRVIMapTransformation* found = nullptr;
        transformations->FindTransformation(static_cast<QRVFace*>(under), found, 1);
        rigid.Adopt(found);
      }
    QRVIMapGraph_var related;
    if (_R19Level >= RelatedMapLevel && rigid) related.Adopt(rigid->GetGraph());
    if (_IsFDCreationView)
      for (QRVCell* face : collected)
        if (!_MobileFaceList.Contains(face)) _MobileFaceList.Append(face);
    const QRVIMapAnalytic_var bend(cylinder.Get());
    // The placement and the unbend motion can only be read from an analytic map, so a domain
    // without one ends the shape.
    if (!bend) return E_FAIL;
    FoldedDomain folded;
    folded.placement = bend->GetPlacement();
    folded.unbend = bend->GetUnbendMotion();
    if (related) related->AddMap(cylinder.Get());

    QRVMathTransformation motion, inverse;
    // A rigid map already on the sheet gives the motion directly; only without one is it computed
    // from edges.
    if (const QRVIMapRigid_var placed(rigid.Get()); placed) {
      motion = placed->GetPlacement();
    } else {
      if (!_IsFDCreationView) _Tools->_SkinSide = _TopBottomInformation == -1 ? 2 : 1;
      const QRVListPtrQRVCell measured =
          _Level >= FirstFaceEdgesLevel && !collected.IsEmpty() ? collected[1]->GetAllCells(1) : edges;
      if (const HRESULT code = _Tools->ComputeInducedRigidTransformation(rigid.Get(), measured, motion);
          FAILED(code)) {
        return code;
      }
    }
    // Both FoldVolume and FoldShape put this inverse before the bend's placement, which expresses
    // the bend relative to the moved face. When the motion is the identity, the placement is used
    // as it is.
    motion.GetInverse(inverse);

    folded.tag = i <= _DomainTagList.Size() ? _DomainTagList[i] : 0;
    const QRVISpecObject_var axis = _Tools->AxisFeatureOfTag(folded.tag);
    if (!axis) return E_FAIL;
    double kFactor = 0;
    flatBend->GetLineValues(axis, folded.radius, folded.angle, kFactor, folded.orientation, folded.axisType);
    if (const HRESULT read = _Tools->GetDirection(axis, folded.direction, folded.point); FAILED(read))
      return read;
    bool byOwnMap = false;
    const int same = SameBendAs(folded, i, byOwnMap);
    // Appended for repeated bends as well, so that positions in this list stay equal to the domain
    // indices that SameBendAs returns.
    _FoldedDomains.Append(folded);
    _MapTransfoList.Append(cylinder.Get());

    // Only the first domain of a bend folds a volume. Its lumps must be in the body to trim before
    // FoldShape runs, because that is the body from which the moved faces are oriented.
    if (!same) {
      QRVBody_var volume;
      if (FAILED(FoldVolume(_IsFDCreationView ? collected : flatFaces, inverse, folded.placement,
                            folded.unbend, volume)) ||
          !volume) {
        return E_FAIL;
      }
      for (QRVDomain* lump : volume->GetDomains()) _hBodyToTrim->AddDomain(*lump);
      tags.Append(folded.tag);
    } else {
      tags.Append(_Level < AxisTypeLevel || byOwnMap ? -1 : folded.tag);
    }

    bool tookSkinCell = false;
    QRVBody_var shape;
    QRVSmMobileBTL* record = i <= records.Size() ? records[i] : nullptr;
    // A domain without a mobile record arrives with a null one, which FoldShape refuses. Any
    // failure in there is raised as one internal error instead of its own code.
    if (FAILED(FoldShape(domain, cylinder.Get(), record, i, tags[tags.Size()], inverse, folded.placement,
                         tookSkinCell, shape)) ||
        !shape) {
      return QRVBendoraInternalFailure("QRVBendoraInternalError_ERR_0210", Source, __LINE__);
    }
    // Created with the first folded zone. Each zone adds its first domain only, and an empty one
    // adds nothing.
    if (!_hShapeSurfFD) _hShapeSurfFD = _GeoFactory->CreateBody(QRVBodyFreezeOff);
    if (shape->GetDomainCount()) _hShapeSurfFD->AddDomain(*shape->GetDomain(1));
  }
  return S_OK;
}

// The sheet domain that the bend moves, carried by the rigid motion of its face back to where the bend
// starts, through the bend and into its folded place.
HRESULT QRVSmFlatBendFDBuild::FoldVolume(const QRVListPtrQRVCell& faces, const QRVMathTransformation& inverse,
                                         const QRVMathTransformation& placement,
                                         const QRVMathTransformation& unbend, QRVBody_var& volume) {
  volume = nullptr;
  if (!_ShapeTopData || !_ResultTopData || faces.IsEmpty()) return E_FAIL;
  // The volume has a journal of its own, so that the images of its faces can be looked up apart
  // from the rest of the result's history.
  auto journal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
  QRVTopData topData(_Configuration.Get(), journal.get());

  QRVFace* face = static_cast<QRVFace*>(faces[1]);
  // The faces come from the flat body and are exchanged for their counterparts in the folded one.
  // One face without a counterpart fails the whole volume. All counterparts join the mobile faces,
  // but only the first picks the lump to carry.
  if (!_IsFDCreationView) {
    QRVFace* first = nullptr;
    for (QRVCell* cell : faces) {
      QRVFace_var dual;
      if (FAILED(QRVBendoraTools::GetFaceInDualView(QRVFace_var(static_cast<QRVFace*>(cell)), _FPInputSpec,
                                                    _hFPBodyIN, _FDInputSpec, _hFDBodyIN, 0, dual)) ||
          !dual)
        return E_FAIL;
      if (!first) first = dual.Get();
      if (!_MobileFaceList.Contains(dual.Get())) _MobileFaceList.Append(dual.Get());
    }
    face = first;
  }
  // Only the lump that owns the face is copied and moved: with two lumps and the face in the
  // second, the first stays out of the volume.
  QRVDomain* lump = nullptr;
  for (QRVDomain* candidate : _hFDBodyIN->GetDomains())
    if (candidate->GetAllCells(2).Contains(face)) {
      lump = candidate;
      break;
    }
  if (!lump) return E_FAIL;
  // Over a lump of the folded input: it goes alone.
  const QRVSmOwnedBody ownedCopy(*_GeoFactory, _GeoFactory->CreateBody(QRVBodyFreezeOff),
                                 QRVSmRemoval::Alone);
  QRVBody* copy = ownedCopy.Get();
  copy->AddDomain(*lump);
  copy->Completed(0);

  // Carried the way a rigid map of that placement takes its folded side back, the sheet keeps maps that
  // still lead each moved face to its flat place.
  const QRVIZLPTransformation_var transformations(_hFlatBend.Get());
  QRVIMapTransformation_var rigid;
  HRESULT moved = E_FAIL;
  if (transformations && SUCCEEDED(transformations->CreateTransformation(QRVMapRigidType, rigid)) && rigid) {
    // The order of the factors matters, since rigid motions do not commute. With an identity
    // motion of the face the product shrinks to placement * unbend.
    rigid->SetPlacement(inverse * placement * unbend);
    QRVBody* made = nullptr;
    moved = QRVProtect(
        [&] { return transformations->SmartTransformation(rigid.Get(), &topData, copy, face, 1, made); },
        Source, __LINE__);
    volume = made;
  }
  if (volume) {
    _FoldedVolumeFaceList = volume->GetAllCells(2);
    QRVSmBody(volume.Get(), _Configuration.Get()).ReportTopBottom(copy, journal.get());
  }
  // The pending error is cleared because the plain failure code stands for it from here on. The
  // volume may be set even when the move failed, so the code has to be tested too.
  if (FAILED(moved) || !volume) {
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  _VolumeJournal = journal.get();
  _OwnedVolumeJournal = std::move(journal);
  return S_OK;
}

// Works in four stages: map the zone through the bend, find the images of the mobile faces, sort
// the zone's limit edges into a mobile and a fixed side, and merge the zone onto both. It then
// records the mobile edges and leaves the enlarged skin for the next domain.
HRESULT QRVSmFlatBendFDBuild::FoldShape(QRVBody* domain, QRVIMapTransformation* cylinder,
                                        QRVSmMobileBTL* record, int /*index*/, int tag,
                                        const QRVMathTransformation& inverse,
                                        const QRVMathTransformation& placement, bool& tookSkinCell,
                                        QRVBody_var& folded) {
  folded = nullptr;
  if (!cylinder || !record || !_ResultTopData || !_ShapeJournal || !_ResultJournal || !_GeoFactory)
    return E_FAIL;
  // Kept apart from the other journals until the merges are done, because the search for the two
  // sides has to follow flat edges to their mapped images alone.
  auto mapJournal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
  QRVTopData mapData(_Configuration.Get(), mapJournal.get());

  // In the folded view the bend's map is read relative to the moved face while the zone is mapped.
  if (_IsFDCreationView) cylinder->SetPlacement(inverse * placement);
  QRVBody* cleaned = QRVMapTopTools(_GeoFactory.Get(), &mapData).RemoveSharedPCircles(domain);
  if (!cleaned) return E_FAIL;
  // A cleaned copy of the zone is the fold's own.
  const QRVSmOwnedBody ownedCleaned(*_GeoFactory, cleaned != domain ? cleaned : nullptr);
  QRVBody_var mapped;
  const HRESULT run = QRVProtect(
      [&] {
        const std::unique_ptr<QRVZLPMappingOperator> mapping(
            QRVCreateZLPMappingOperator(_GeoFactory.Get(), mapData, cleaned));
        if (!mapping) return E_FAIL;
        mapping->SetContextFeature(QRVBaseUnknown_var(_hFlatBend.Get()), 0);
        mapping->SetApplyMode(1);
        mapping->Run();
        mapped = mapping->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  // Put back before the outcome of the mapping is tested, so that a failed mapping also leaves the
  // bend's map with its own placement.
  if (_IsFDCreationView) cylinder->SetPlacement(placement);
  if (FAILED(run) || !mapped) {
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  if (mapped->GetDomainCount()) cylinder->SetActivation(1);

  // The folded skin grows by the faces that the bends moved.
  QRVListPtrQRVCell grown =
      _hExtractedShellBodyFD ? _hExtractedShellBodyFD->GetAllCells(2) : QRVListPtrQRVCell();
  // Only mobile faces that the skin lacks count. With four skin faces and two mobile ones, one of
  // them already there, the skin grows to five; with both there, no new body is made.
  bool changed = false;
  for (QRVCell* face : _MobileFaceList)
    if (!grown.Contains(face)) {
      grown.Append(face);
      changed = true;
    }
  // A grown skin is the fold's own until it takes the place of the extracted skin.
  QRVSmOwnedBody grownSkin;
  QRVBody_var skin = _hExtractedShellBodyFD;
  if (changed) {
    QRVBody* made = nullptr;
    QRVSmBody(_hBodyToTrim.Get(), _Configuration.Get()).CreateOrientedBody(grown, made);
    // Over the trimmed body's own faces: it goes alone.
    grownSkin = QRVSmOwnedBody(*_GeoFactory, made, QRVSmRemoval::Alone);
    if (made) skin = made;
  }
  if (!skin) return E_FAIL;

  // The moved faces: the images of the mobile faces in the folded volume, or in the result.
  QRVKBWJournalList* moves = _VolumeJournal ? _VolumeJournal : _ResultJournal.get();
  const QRVListPtrQRVCell skinFaces = skin->GetAllCells(2);
  QRVListPtrQRVCell found;
  bool skinTaken = false;
  for (QRVCell* face : _MobileFaceList) {
    QRVListPtrQRVGeometry lasts;
    moves->FindLasts(face, lasts);
    QRVCell* image = nullptr;
    for (QRVGeometry* last : lasts) {
      auto* cell = dynamic_cast<QRVCell*>(last);
      // An entry that leads back to the face itself is not an image: it tells nothing about where
      // the face went.
      if (!cell || cell == face) continue;
      if (_VolumeJournal || !skinFaces.Contains(cell)) {
        image = cell;
        break;
      }
      if (_Level >= AxisTypeLevel && !tookSkinCell && tag == -1) {
        image = cell;
        skinTaken = true;
        break;
      }
    }
    if (image) {
      // Two mobile faces can end in the same image, which must be listed once for the oriented
      // body built from this list.
      if (!found.Contains(image)) found.Append(image);
      continue;
    }
    if (_VolumeJournal || tag == 0) return E_FAIL;
    for (QRVSmMobileBTL* earlier : _FoldedBTLList) {
      QRVListPtrQRVCell cells;
      int earlierTag = 0;
      earlier->GetEdgesAndDiezele(cells, earlierTag);
      if (earlierTag == tag) {
        found.Append(cells);
        break;
      }
    }
  }
  if (skinTaken) {
    tookSkinCell = true;
    QRVListPtrQRVCell rest;
    for (QRVCell* face : skinFaces)
      if (!found.Contains(face)) rest.Append(face);
    found = rest;
  }
  if (found.IsEmpty()) return E_FAIL;
  _FoldedBTLList.Append(new QRVSmMobileBTL(found, tag));
  QRVBody* movedBody = nullptr;
  QRVSmBody(_hBodyToTrim.Get(), _Configuration.Get()).CreateOrientedBody(found, movedBody);
  // Over the trimmed body's own faces: it goes alone.
  const QRVSmOwnedBody ownedMoved(*_GeoFactory, movedBody, QRVSmRemoval::Alone);
  if (!movedBody) return E_FAIL;

  // The two sides of the folded zone: the limit edges that reach the mobile side, and the others.
  QRVBody* creation = _IsFDCreationView ? _hFDBodyIN.Get() : _hFPBodyIN.Get();
  QRVListPtrQRVCell limits, images;
  for (QRVCell* edge : domain->GetAllCells(1))
    if (FirstFaceBoundedBy(creation, edge)) limits.Append(edge);
  QRVMfJournalToolsBox::FindLastCells(mapJournal.get(), limits, images);
  // Vertices and faces among the images are dropped, since the lines built next and the count just
  // below are about edges.
  std::erase_if(images.Std(), [](const QRVCell* cell) { return cell->GetDimension() != 1; });
  // Each side needs at least one edge, so fewer than two images cannot make a fold.
  if (images.Size() < 2) return E_FAIL;
  const QRVSmOwnedBody ownedSides(*_GeoFactory, _GeoFactory->CreateBody(QRVBodyFreezeOff));
  QRVBody* sides = ownedSides.Get();
  QRVListPtrQRVDomain lines;
  QRVCreateTopCreateDomains(_GeoFactory.Get(), sides, images, nullptr, &lines, nullptr);
  QRVListPtrQRVCell recordEdges;
  int recordTag = 0;
  record->GetEdgesAndDiezele(recordEdges, recordTag);
  // The mobile line is the one holding an image of the record's first flat edge. If none is found,
  // both cell lists stay empty and the check after the sorting ends the fold.
  QRVDomain* mobile = nullptr;
  if (!recordEdges.IsEmpty()) {
    QRVListPtrQRVGeometry lasts;
    mapJournal->FindLasts(recordEdges[1], lasts);
    for (QRVDomain* line : lines) {
      for (QRVGeometry* last : lasts)
        if (line->Contains(dynamic_cast<QRVCell*>(last))) mobile = line;
      if (mobile) break;
    }
  }
  QRVListPtrQRVCell mobileCells, fixedCells;
  if (mobile) {
    mobileCells = CellsOf(mobile);
    const QRVEdge* mobileEdge = FirstEdgeOf(mobile);
    for (QRVDomain* line : lines) {
      if (line == mobile) continue;
      const QRVEdge* edge = FirstEdgeOf(line);
      bool onMobileLine = false;
      // With two lines, the one that is not mobile is the fixed side and nothing is measured. With
      // more, a side may be split: of three lines, one at 0.0005 from the mobile line joins it,
      // being under 0.001, and one at 12 goes to the fixed side.
      if (lines.Size() > 2 && edge && mobileEdge) {
        int diagnostic = 0;
        onMobileLine = LineOf(edge).DistanceTo(LineOf(mobileEdge), diagnostic) < SameLineDistance;
      }
      (onMobileLine ? mobileCells : fixedCells).Append(CellsOf(line));
    }
  }
  if (mobileCells.IsEmpty() || fixedCells.IsEmpty()) return E_FAIL;

  // The zone goes onto the fixed skin, then the whole onto the moved faces.
  auto mergeJournal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
  QRVTopData mergeData(_Configuration.Get(), mergeJournal.get());
  // Despite its name, the first list is what the first merge receives as its covered faces: the
  // skin without the moved faces. The second merge receives the moved faces.
  QRVListPtrQRVFace uncovered, covered;
  for (QRVCell* face : skinFaces)
    if (!found.Contains(face)) uncovered.Append(static_cast<QRVFace*>(face));
  for (QRVCell* face : found)
    if (auto* asFace = dynamic_cast<QRVFace*>(face)) covered.Append(asFace);
  QRVBody_var onFixed;
  // The second merge takes the result of the first as its shape, so it runs only when the first
  // succeeded. Both write to the same journal, which lets an edge be followed through the two in
  // one search.
  HRESULT merged = Merge(_GeoFactory.Get(), mergeData, mapped.Get(), skin.Get(), fixedCells, uncovered,
                         onFixed, _LyingOnEdgeList, _LyingOnSideList);
  if (SUCCEEDED(merged))
    merged = Merge(_GeoFactory.Get(), mergeData, onFixed.Get(), movedBody, mobileCells, covered, folded,
                   _LyingOnEdgeList, _LyingOnSideList);
  if (FAILED(merged) || !folded) {
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }

  // The mapping's journal goes into the merges' journal: the records' flat edges reach the merged ones
  // through the mapped ones.
  mergeJournal->InsertJournal(mapJournal.release());
  QRVListPtrQRVCell marked;
  QRVMfJournalToolsBox::FindLastCells(mergeJournal.get(), recordEdges, marked);
  std::erase_if(marked.Std(), [](const QRVCell* cell) { return cell->GetDimension() != 1; });
  for (QRVCell* edge : marked) _Tools->MarkMobileBTL(QRVGeometry_var(edge), recordTag);
  // This record holds the edges as they are after both merges, with the tag read from the flat
  // record. BuildShape counts these records, and ModifyResultOutJournal finds the faces to rename
  // through them.
  _MobileBTLList.Append(new QRVSmMobileBTL(marked, recordTag));
  // Released only now, after the search for the marked edges has read it; it already contains the
  // mapping's journal.
  _ShapeJournal->InsertJournal(mergeJournal.release());
  // The release empties the member, so a later domain that repeats a bend, and folds no volume,
  // has nothing to insert here.
  if (_OwnedVolumeJournal) _ResultJournal->InsertJournal(_OwnedVolumeJournal.release());

  // The faces this bend moved carry the fixed side of the bends beyond it.
  QRVListPtrQRVCell withMoved = skin->GetAllCells(2);
  // A new skin is built only when at least one moved face is missing from the present one.
  bool moved = false;
  for (QRVCell* face : found)
    if (dynamic_cast<QRVFace*>(face) && !withMoved.Contains(face)) {
      withMoved.Append(face);
      moved = true;
    }
  if (moved) {
    QRVBody* withMovedSkin = nullptr;
    QRVSmBody(_hBodyToTrim.Get(), _Configuration.Get()).CreateOrientedBody(withMoved, withMovedSkin);
    if (withMovedSkin) {
      // The skin grown before goes for this one.
      grownSkin = QRVSmOwnedBody(*_GeoFactory, withMovedSkin, QRVSmRemoval::Alone);
      skin = withMovedSkin;
    }
  }
  if (grownSkin) {
    // The extracted skin that the grown one replaces goes.
    if (_hExtractedShellBodyFD) _GeoFactory->Remove(_hExtractedShellBodyFD.Get());
    // The member takes over the grown skin, which would otherwise be removed at the end of this
    // call. The tools get the same body, so that the next domain starts from a skin that includes
    // these moved faces.
    _hExtractedShellBodyFD = grownSkin.Release();
    _Tools->_hExtractedShellBody = skin;
  }
  return S_OK;
}
