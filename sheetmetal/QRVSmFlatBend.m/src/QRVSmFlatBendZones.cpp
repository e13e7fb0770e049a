// The bend zones of a flat bend: around each posed axis the strip of the skin whose width is the developed
// length of the bend, bounded by two bend limit lines parallel to the axis. Each strip is cut out of the
// faces under its axis by two limit walls, laid on the skin and journalled so that its cells are named
// after the axis; the shape is then thickened into the sheet.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "QRVBendoraInternalError.h"
#include "QRVBendoraJournalTools.h"
#include "QRVBendoraTools.h"
#include "QRVHybSplit.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmBody.h"
#include "QRVSmCuttingWireOperator.h"
#include "QRVSmDisconnectingEdge.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmLyingOnEdgeChecker.h"
#include "QRVSmLyingVertex.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSmTopoTools.h"
#include "QRVSmTrimByThick.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVVertex.h"

namespace {

constexpr const char* Source = "QRVSmFlatBend.m/src/QRVSmFlatBendZones";
// From this level the side of each bend comes from its location on the sheet.
constexpr short BendLocationLevel = 240;
// From this level the cells of a zone descend from the axis edges rather than carry the axis tag.
constexpr short AxisOriginsLevel = 82;
// From this level a bend of no radius and no K factor is refused, unless the feature was made to allow it.
constexpr short ZeroBendCheckLevel = 206;
// From this level a zone of a multi-edge axis descends only from the axis edges laid on its own faces.
constexpr short OwnAxisEdgesLevel = 323;
// Below this cross product of the axis and the way to the fixed point, the fixed point is on the axis line.
constexpr double OnAxisLine = 1e-10;
// The walls are extended across the faces under the axis.
constexpr int ExtendCuts = 1;
// A relief vertex farther than this from the line of its mobile limit line lies on the fixed side.
constexpr double OffMobileLine = 1e-5;

HRESULT Failure(const char* key, int line) { return QRVBendoraInternalFailure(key, Source, line); }

QRVEdge* FirstEdgeOf(const QRVBody* body) {
  if (!body || body->GetDomains().IsEmpty()) return nullptr;
  for (QRVCell* cell : body->GetDomain(1)->GetAllCells(1))
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) return edge;
  return nullptr;
}

// The oriented normal of the first planar face of the body's first domain: the material side.
bool SupportNormal(const QRVBody* support, QRVMathDirection& normal) {
  if (!support || support->GetDomains().IsEmpty()) return false;
  QRVDomain* domain = support->GetDomain(1);
  for (QRVCell* cell : domain->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    auto* plane = dynamic_cast<QRVPlane*>(face->GetSurface());
    if (!plane) continue;
    short inShell = 1;
    QRVSmTopoTools::GetOrientation(QRVCell_var(face), QRVDomain_var(domain), inShell);
    const QRVMathDirection own = face->GetOwnNormal(face->GetOwnParam());
    normal = QRVMathDirection(static_cast<double>(inShell == -1 ? -1 : 1) * QRVMathVector(own));
    return true;
  }
  return false;
}

// The settled orders of a journal, gathered before any of them is written again.
std::vector<QRVKBWJournalItem*> Orders(QRVKBWJournalList& journal, QRVKBWJournal::Type type) {
  std::vector<QRVKBWJournalItem*> orders;
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry))
    if (QRVKBWJournalItem* item = entry->CastToReportItem(); item && item->GetType() == type)
      orders.push_back(item);
  return orders;
}

// The values of one posed axis that the zone step keeps once its zone is made.
struct AxisValues {
  double radius, kFactor, angle, width;
  int axisType, orientation;
};

// The two offsets of the limit lines from the axis, by axis type: the zone starts on the axis, at the
// inner or the outer tangent of the folded bend, ends on the axis, or is centred on it.
void LimitOffsets(int axisType, double width, double radius, double thickness, double bendRadians,
                  double& offset0, double& offset1) {
  const double half = std::tan(bendRadians / 2);
  switch (axisType) {
    case 1:
      offset0 = 0;
      offset1 = -width;
      break;
    case 2:
      offset0 = radius * half;
      offset1 = -(width - radius * half);
      break;
    case 3:
      offset0 = (radius + thickness) * half;
      offset1 = -(width - (radius + thickness) * half);
      break;
    case 4:
      offset0 = width;
      offset1 = 0;
      break;
    default:
      offset0 = width / 2;
      offset1 = -width / 2;
  }
}

double BendRadians(double angle) { return (angle == 180 ? 180 : 180 - angle) * std::numbers::pi / 180; }

}  // namespace

HRESULT QRVSmFlatBendTools::CreateBTLs(QRVTopData* topData, const QRVBody_var& axis,
                                       const QRVBody_var& support, const double& offset0,
                                       const double& offset1, QRVBody_var& walls) {
  QRVEdge* edge = FirstEdgeOf(axis.Get());
  if (!topData || !topData->GetJournal() || !edge || !support || !_GeoFactory) return E_FAIL;
  const QRVMathPoint p0 = edge->GetPointAt(QRVEdge::Start), p1 = edge->GetPointAt(QRVEdge::End);
  const QRVMathDirection d = (p1 - p0).Norm() > 0 ? QRVMathDirection(p1 - p0) : QRVMathDirection(1, 0, 0);
  const QRVMathVector towardsAxis = p0 - _FixedPoint;
  if ((QRVMathVector(d) ^ towardsAxis).Norm() < OnAxisLine)
    return Failure("QRVBendoraInternalError_ERR_0205", __LINE__);
  QRVMathDirection normal;
  if (!SupportNormal(support.Get(), normal)) return E_FAIL;

  // p points to the fixed side of the bend.
  QRVMathVector p = QRVMathDirection(QRVMathVector(normal) ^ QRVMathVector(d));
  if (_Level >= BendLocationLevel) {
    const int at = _PosedAxisBodyList.Locate(axis.Get());
    if (at >= 1 && at <= _BTLSideList.Size() && _BTLSideList[at] < 0) p = -1.0 * p;
  } else if (p * towardsAxis > 0) {
    p = -1.0 * p;
  }

  walls = QRVBody_var(_GeoFactory->CreateBody());
  const double offsets[2] = {offset0, offset1};
  for (int k = 0; k < 2; ++k) {
    const QRVMathPoint origin = offsets[k] == 0 ? p0 : p0 + offsets[k] * p;
    // Wall 0 faces -p and wall 1 faces +p: both look into the zone between them.
    const QRVMathVector faces = k == 0 ? -1.0 * p : p;
    const bool alongDN = (QRVMathVector(d) ^ QRVMathVector(normal)) * faces > 0;
    const QRVMathPlane wall = alongDN ? QRVMathPlane(origin, QRVMathVector(d), QRVMathVector(normal))
                                      : QRVMathPlane(origin, QRVMathVector(normal), QRVMathVector(d));
    auto journal = std::make_unique<QRVKBWJournalList>(topData->GetSoftwareConfiguration());
    QRVTopData wallTopData(topData->GetSoftwareConfiguration(), journal.get());
    QRVBody* face = nullptr;
    const HRESULT made = QRVProtect(
        [&] {
          const std::unique_ptr<QRVFaceOperator> skin(
              QRVCreateTopSkin(_GeoFactory.Get(), &wallTopData, _GeoFactory->CreatePlane(wall)));
          skin->Run();
          face = skin->GetResult();
          return S_OK;
        },
        Source, __LINE__);
    // Its one domain goes on in the walls: it goes alone.
    const QRVSmOwnedBody ownedFace(*_GeoFactory, face, QRVSmRemoval::Alone);
    if (FAILED(made) || !face || face->GetDomains().IsEmpty()) {
      QRVError::QRVCleanLastError();
      RemoveBody(walls);
      return E_FAIL;
    }
    const QRVKBWJournalInfo info(k);
    for (QRVCell* wallFace : face->GetAllCells(2))
      journal->ReportCreation(QRVListPtrQRVGeometry{edge}, wallFace, &info);
    topData->GetJournal()->InsertJournal(journal.release());
    walls->AddDomain(*face->GetDomain(1));
  }
  walls->Completed();
  return S_OK;
}

HRESULT QRVSmFlatBendTools::CreateFlatBends() {
  if (!_ShapeTopData || !_ShapeTopData->GetJournal() || !_GeoFactory) return E_FAIL;
  RemoveBody(_hFlatBendsBody);
  _hFlatBendsBody = QRVBody_var(_GeoFactory->CreateBody());
  if (_Level >= BendLocationLevel)
    if (const HRESULT located = ManageBendLocation(); FAILED(located)) return located;
  _SupportFaceList.RemoveAll();
  _BendCellList.RemoveAll();
  _WidthList.RemoveAll();

  QRVList<int> kept;
  for (int i = 1; i <= _PosedAxisBodyList.Size(); ++i)
    if (const HRESULT made = CreateFlatBend(i, kept); FAILED(made)) return made;

  // Every list that holds one entry per posed axis keeps the axes whose zone was made; a skipped axis
  // takes its posed body with it.
  const auto keep = [&](auto& list) {
    std::remove_reference_t<decltype(list)> reduced;
    for (const int i : kept)
      if (i <= list.Size()) reduced.Append(list[i]);
    list = reduced;
  };
  for (int i = 1; i <= _PosedAxisBodyList.Size(); ++i)
    if (!kept.Contains(i)) _GeoFactory->Remove(_PosedAxisBodyList[i]);
  keep(_PosedAxisBodyList);
  keep(_AxisTagList);
  keep(_RadiusParmList);
  keep(_BTLSideList);
  keep(_RadiusList);
  keep(_KFactorList);
  keep(_AngleList);
  keep(_AxisTypeList);
  keep(_OrientationList);
  return _hShapeBody ? S_OK : E_FAIL;
}

// The zone of posed axis i. Its values are read at i and written back at i; CreateFlatBends reduces the
// lists to the axes in `kept` afterwards.
HRESULT QRVSmFlatBendTools::CreateFlatBend(int i, QRVList<int>& kept) {
  QRVSoftwareConfiguration* configuration = _ShapeTopData->GetSoftwareConfiguration();
  QRVBody* axis = _PosedAxisBodyList[i];
  if (!axis || !_h3DBody) return E_FAIL;

  // The faces under the axis, as a shell of their own.
  QRVListPtrQRVCell supportFaces;
  for (QRVCell* edge : axis->GetAllCells(1)) {
    const QRVList<QRVCell*> carriers = edge->GetCarriers(_h3DBody.Get());
    if (carriers.IsEmpty()) continue;
    QRVCell* carrier = carriers[1];
    QRVListPtrQRVCell faces;
    if (auto* face = dynamic_cast<QRVFace*>(carrier)) {
      if (!dynamic_cast<QRVPlane*>(face->GetSurface()))
        return Failure("QRVBendoraInternalError_ERR_0209", __LINE__);
      faces.Append(face);
    } else {
      QRVSmTopoTools::GetBoundedFaces(_h3DBody, QRVCell_var(carrier), faces, 1);
    }
    for (QRVCell* face : faces)
      if (!supportFaces.Contains(face)) {
        supportFaces.Append(face);
        if (!_SupportFaceList.Contains(face)) _SupportFaceList.Append(face);
      }
  }
  // An axis on no face of the sheet ends the zones: a failure at every level.
  if (_SupportFaceList.IsEmpty()) return E_FAIL;
  QRVBody* supportBody = nullptr;
  if (FAILED(QRVSmBody(_h3DBody.Get(), configuration).CreateOrientedBody(supportFaces, supportBody)) ||
      !supportBody)
    return E_FAIL;

  // The bodies made for the zone go on every road out; the support is made of the sheet's own faces and
  // goes alone.
  std::vector<QRVSmOwnedBody> temporary;
  temporary.emplace_back(*_GeoFactory, supportBody, QRVSmRemoval::Alone);

  const double epsilon = _GeoFactory->GetTolerance().GetResolution();
  if (configuration && configuration->GetModificationLevel(QRVSmModifBendFromFlat1) < 1 &&
      _Level >= ZeroBendCheckLevel && _RadiusList[i] < epsilon && _KFactorList[i] < epsilon)
    return Failure("QRVBendoraInternalError_ERR_0215", __LINE__);

  double width = 0;
  if (const HRESULT computed = ComputeWidthForFlatBend(i, width); FAILED(computed)) return computed;
  double offset0 = 0, offset1 = 0;
  LimitOffsets(_AxisTypeList[i], width, _RadiusList[i], _Thickness, BendRadians(_AngleList[i]), offset0,
               offset1);

  auto wallJournal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData wallTopData(configuration, wallJournal.get());
  QRVBody_var walls;
  if (const HRESULT made =
          CreateBTLs(&wallTopData, QRVBody_var(axis), QRVBody_var(supportBody), offset0, offset1, walls);
      FAILED(made))
    return made;
  temporary.emplace_back(*_GeoFactory, walls.Get());

  auto splitJournal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData splitTopData(configuration, splitJournal.get());
  QRVBody* split = nullptr;
  const HRESULT cut = QRVProtect(
      [&] {
        const std::unique_ptr<QRVHybSplit> splitter(QRVCreateTopSplitShell(
            _GeoFactory.Get(), &splitTopData, supportBody, walls.Get(), QRVHybSelectionLeft, ExtendCuts));
        splitter->SetLyingOnLinksKept(1);
        splitter->Run();
        split = splitter->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  temporary.emplace_back(*_GeoFactory, split);
  if (FAILED(cut)) QRVError::QRVCleanLastError();
  if (FAILED(cut) || !split || split->GetDomains().IsEmpty()) return E_FAIL;

  QRVDomain* zone = nullptr;
  if (split->GetDomainCount() == 1) {
    zone = split->GetDomain(1);
  } else {
    GetLyingOnDomain(QRVBody_var(axis), QRVBody_var(split), zone, true);
    if (!zone) {
      QRVListPtrQRVCell fromWall;
      QRVCell* wall0 = walls->GetDomain(1)->GetAllCells(2)[1];
      for (QRVCell* edge : split->GetAllCells(1)) {
        QRVListPtrQRVGeometry origins;
        splitJournal->FindFirsts(edge, origins);
        if (origins.Contains(wall0)) fromWall.Append(edge);
      }
      if (fromWall.IsEmpty()) return E_FAIL;
      GetClosestDomain(FirstEdgeOf(axis)->GetPointAt(QRVEdge::Start), QRVBody_var(split), fromWall, zone);
    }
  }
  if (!zone) return E_FAIL;

  if (i > 1 && !_PreviewMode && _hShapeBody) {
    bool confused = false;
    if (const HRESULT compared = IsConfused(zone, _hShapeBody, confused); FAILED(compared)) return compared;
    // A zone already made by an earlier axis: this axis adds nothing.
    if (confused) return S_OK;
  }

  _hFlatBendsBody->AddDomain(*zone);
  QRVBody* zoneBody = _GeoFactory->CreateBody();
  zoneBody->AddDomain(*zone);
  zoneBody->Completed();
  // Over the zone, which goes on in the flat bends: it goes alone.
  temporary.emplace_back(*_GeoFactory, zoneBody, QRVSmRemoval::Alone);
  QRVListPtrQRVGeometry others;
  for (QRVDomain* domain : split->GetDomains())
    if (domain != zone)
      for (QRVCell* cell : domain->GetAllCells(-1))
        if (!zoneBody->Contains(cell)) others.Append(cell);
  if (!others.IsEmpty()) splitJournal->ForgetObjects(others);

  // The limit lines are the border edges that the walls cut: they come from faces, not from an edge of the
  // faces under the axis.
  QRVListPtrQRVCell limits;
  for (QRVCell* edge : zoneBody->GetAllCells(1)) {
    if (!edge->IsBorder(zoneBody)) continue;
    QRVListPtrQRVGeometry origins;
    splitJournal->FindFirsts(edge, origins);
    bool fromFace = false;
    QRVCell* fromEdge = nullptr;
    for (QRVGeometry* origin : origins) {
      if (dynamic_cast<QRVFace*>(origin)) fromFace = true;
      if (!fromEdge) fromEdge = dynamic_cast<QRVEdge*>(origin);
    }
    if (fromFace && (!fromEdge || !supportBody->Contains(fromEdge))) limits.Append(edge);
  }
  if (limits.IsEmpty()) return E_FAIL;
  _BendCellList.Append(limits);

  QRVBody_var laid;
  const HRESULT merged = CreateLyingOn(_hExtractedShellBody, QRVBody_var(zoneBody), limits, laid);
  // Its domains go on in the shape: it goes alone.
  temporary.emplace_back(*_GeoFactory, laid.Get(), QRVSmRemoval::Alone);
  if (FAILED(merged)) return merged;
  if (!_hShapeBody) _hShapeBody = QRVBody_var(_GeoFactory->CreateBody());
  for (QRVDomain* domain : laid->GetDomains()) _hShapeBody->AddDomain(*domain);

  ReportZoneOrigins(i, *splitJournal);
  _ShapeTopData->GetJournal()->InsertJournal(splitJournal.release());
  _ShapeTopData->GetJournal()->InsertJournal(wallJournal.release());
  _WidthList.Append(width);
  kept.Append(i);
  return S_OK;
}

// The zone's cells are named after its axis: below AxisOriginsLevel by the axis tag as info, from it by
// descending from the axis edges.
void QRVSmFlatBendTools::ReportZoneOrigins(int i, QRVKBWJournalList& splitJournal) {
  QRVSoftwareConfiguration* configuration = _ShapeTopData->GetSoftwareConfiguration();
  QRVMfJournalToolsBox::ChangeModificationIntoCreationAndDeletion(&splitJournal);
  splitJournal.Tass();
  const std::vector<QRVKBWJournalItem*> creations = Orders(splitJournal, QRVKBWJournal::Creation);
  if (_Level < AxisOriginsLevel) {
    const QRVKBWJournalInfo tag(_AxisTagList[i]);
    for (QRVKBWJournalItem* order : creations) order->SetAssociatedInfo(&tag);
    return;
  }
  const QRVListPtrQRVCell axisEdges = _PosedAxisBodyList[i]->GetAllCells(1);
  const bool ownEdgesOnly =
      axisEdges.Size() >= 2 &&
      ((configuration && configuration->GetModificationLevel(QRVSmModifBendFromFlatNew1) >= 1) ||
       _Level >= OwnAxisEdgesLevel);
  QRVKBWJournalList* shapeJournal = _ShapeTopData->GetJournal();
  for (QRVKBWJournalItem* order : creations) {
    const QRVListPtrQRVGeometry& old = order->GetFirstObjs();
    QRVListPtrQRVGeometry origins = old;
    QRVListPtrQRVGeometry added;
    if (ownEdgesOnly)
      for (QRVCell* edge : axisEdges) {
        QRVListPtrQRVKBWJournal reports;
        shapeJournal->SearchReportsAbout(edge, reports);
        bool onOwnFace = false;
        for (QRVKBWJournal* report : reports)
          if (QRVKBWJournalItem* item = report->CastToReportItem())
            for (QRVGeometry* first : item->GetFirstObjs())
              onOwnFace = onOwnFace || (dynamic_cast<QRVFace*>(first) && old.Contains(first));
        if (onOwnFace) added.Append(edge);
      }
    if (added.IsEmpty())
      for (QRVCell* edge : axisEdges) added.Append(edge);
    for (QRVGeometry* edge : added)
      if (!origins.Contains(edge)) origins.Append(edge);
    splitJournal.Report(QRVKBWJournal::Creation, origins, order->GetLastObjs(), order->GetAssociatedInfo());
    order->SetActiveMode(0);
  }
}

HRESULT QRVSmFlatBendTools::IsConfused(QRVDomain* domain, const QRVBody_var& body, bool& confused) {
  confused = false;
  if (!domain || !body || !_GeoFactory || !_ShapeTopData) return E_FAIL;
  for (QRVCell* face : domain->GetAllCells(2))
    for (QRVCell* other : body->GetAllCells(2)) {
      QRVListPtrQRVCell crossing;
      QRVSmTopoTools::SearchFaceFaceIntersection(_GeoFactory, _ShapeTopData, QRVListPtrQRVCell{face, other},
                                                 crossing);
      if (crossing.Size() != 2) continue;
      const QRVListPtrQRVCell mine = crossing[1]->GetAllCells(0), theirs = crossing[2]->GetAllCells(0);
      for (QRVCell* vertex : mine) {
        bool found = false;
        for (QRVCell* candidate : theirs) {
          QRVVertex_var a(static_cast<QRVVertex*>(vertex)), b(static_cast<QRVVertex*>(candidate));
          found = found || QRVSmTopoTools::VerticesAreConfused(_GeoFactory, a, b);
        }
        if (!found) return Failure("QRVBendoraInternalError_ERR_0213", __LINE__);
      }
      confused = true;
      return S_OK;
    }
  return S_OK;
}

HRESULT QRVSmFlatBendTools::TrimByThick(unsigned char reportTransformation,
                                        unsigned char detachTransformation) {
  for (QRVListPtrQRVFace* list : {&_TrimFaceList1, &_TrimFaceList2, &_TrimFaceList3, &_TrimFaceList4})
    list->RemoveAll();
  RemoveBody(_hResultBody);
  if (!_hShapeBody || !_hExtractedShellBody || !_hBodyToTrim || !_ResultTopData) return E_FAIL;
  QRVSmTrimByThickOrient orientation = QRVSmTrimByThickOrientPositive;
  // Only a shape with splitting edges has a side to orient: the flat lines of bends without width are
  // disconnecting edges alone.
  if (_IsZeroWidth && !_TrimCellList.IsEmpty()) {
    int computed = 1;
    if (FAILED(ComputeShapeOrientation(_hShapeBody, _hExtractedShellBody, _TrimCellList, computed)))
      return E_FAIL;
    orientation = static_cast<QRVSmTrimByThickOrient>(computed);
  }
  QRVListPtrQRVShell shells;
  QRVRawCollint shellOrientations;
  for (QRVDomain* domain : _hExtractedShellBody->GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) {
      shells.Append(shell);
      shellOrientations.Append(1);
    }
  const HRESULT run = QRVProtect(
      [&] {
        const std::unique_ptr<QRVSmTrimByThick> trim(QRVSmCreateTrimByThick(
            _hBodyToTrim, _ResultTopData, _hShapeBody.Get(), orientation, _hExtractedShellBody.Get(),
            shellOrientations, shells, _TrimOffset1, _TrimOffset2, 0));
        if (!trim) return E_FAIL;
        for (int i = 1; i <= _TrimCellList.Size(); ++i) {
          auto* edge = dynamic_cast<QRVEdge*>(_TrimCellList[i]);
          if (!edge) continue;
          QRVShell* shell = shells.Size() == 1 ? shells[1] : nullptr;
          if (!shell)
            for (QRVCellAbove above : edge->GetCellsAbove(_hExtractedShellBody.Get()))
              if ((shell = dynamic_cast<QRVShell*>(above.cell->GetDomain(_hExtractedShellBody.Get())))) break;
          const int side = i <= _TrimIntList.Size() ? _TrimIntList[i] : 0;
          trim->SetSideForSplittingEdge(edge, shell, static_cast<short>(-side), 0);
        }
        for (QRVSmDisconnectingEdge* record : _DisconnectingEdgeList) {
          if (!record) continue;
          QRVEdge* edge = nullptr;
          QRVShell* shell = nullptr;
          QRVKBWJournal::Type leftType{}, rightType{};
          QRVKBWJournalInfo *leftInfo = nullptr, *rightInfo = nullptr;
          record->GetEdge(edge);
          record->GetShell(shell);
          record->GetLeftOrder(leftType, leftInfo);
          record->GetRightOrder(rightType, rightInfo);
          trim->SetDisconnectingEdge(edge, shell, leftType, leftInfo, rightType, rightInfo, 0);
        }
        if (!reportTransformation)
          trim->NoTransformationReport();
        else if (!detachTransformation)
          trim->NoShapeTransfoDettachement();
        if (reportTransformation) trim->SetReportTransformation(1);
        trim->Run();
        _hResultBody = QRVBody_var(trim->GetResult());
        return S_OK;
      },
      Source, __LINE__);
  // An empty result is no failure here: the caller looks at _hResultBody.
  if (FAILED(run)) {
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  return S_OK;
}

HRESULT QRVSmFlatBendTools::ModifyFPShapeJournal() {
  if (_PosedAxisBodyList.Size() < 2) return S_OK;
  QRVKBWJournalList* journal = _ShapeTopData ? _ShapeTopData->GetJournal() : nullptr;
  if (!journal || !_hShapeBody) return E_FAIL;
  journal->Tass();
  QRVBendoraJournalTools::ForgetNonPertinentGeometry(_hShapeBody.Get(), journal);
  for (QRVKBWJournalItem* order : Orders(*journal, QRVKBWJournal::Creation)) {
    QRVGeometry* made = order->GetConstructedObject();
    auto* vertex = dynamic_cast<QRVVertex*>(made);
    if (auto* edge = dynamic_cast<QRVEdge*>(made)) vertex = edge->GetVertex(QRVEdge::Start);
    if (!vertex) continue;
    QRVListPtrQRVEdge edges;
    QRVListPtrQRVFace sideFaces, otherFaces;
    QRVSmLyingVertex(_hShapeBody.Get(), vertex)
        .GetSupportSideFacesLyingOn(_hShapeBody.Get(), edges, sideFaces, otherFaces);
    if (sideFaces.IsEmpty()) continue;
    QRVListPtrQRVGeometry origins = order->GetFirstObjs();
    origins.Append(sideFaces[1]);
    if (!journal->Report(order->GetType(), origins, order->GetLastObjs(), order->GetAssociatedInfo()))
      return E_FAIL;
    order->SetActiveMode(0);
  }
  journal->Tass();
  return S_OK;
}

// Where a limit line stops inside the sheet, the sheet is cut on from its end, square to the line and
// away from the zone, so that the bend can fold.
HRESULT QRVSmFlatBendTools::CreateReliefIfNecessary(unsigned char& done) {
  done = 0;
  if (!_ShapeTopData || _TrimCellList.IsEmpty() || !_hShapeBody || !_GeoFactory) return E_FAIL;
  QRVListPtrQRVSmCuttingEdge cuttingEdges;
  for (int i = 1; i <= _TrimCellList.Size(); ++i)
    cuttingEdges.Append(new QRVSmCuttingEdge(static_cast<QRVEdge*>(_TrimCellList[i]),
                                             i <= _TrimIntList.Size() ? _TrimIntList[i] : 0, nullptr));
  QRVListPtrQRVSmVertexLyingOnInside vertices;
  QRVListPtrQRVSmLyingOnEdge lyingEdges;
  QRVSmLyingOnEdgeChecker(_hBodyToTrim.Get(), cuttingEdges).GetVerticesLyingOn(vertices, lyingEdges);
  const auto finish = [&](HRESULT code) {
    for (QRVSmVertexLyingOnInside* vertex : vertices) delete vertex;
    for (QRVSmLyingOnEdge* edge : lyingEdges) delete edge;
    for (QRVSmCuttingEdge* edge : cuttingEdges) delete edge;
    return code;
  };
  if (vertices.IsEmpty()) return finish(S_OK);
  done = 1;

  for (QRVSmVertexLyingOnInside* record : vertices) {
    QRVVertex* vertex = record->GetVertex();
    if (!vertex) continue;
    QRVListPtrQRVCell around;
    for (const QRVCellAbove& above : vertex->GetCellsAbove(_hShapeBody.Get()))
      if (!around.Contains(above.cell)) around.Append(above.cell);
    if (around.Size() != 2) continue;
    int j = 0;
    for (QRVCell* edge : around)
      if (const int at = _TrimCellList.Locate(edge); at >= 1 && at <= _TrimIntList.Size()) j = at;
    if (j == 0) return finish(E_FAIL);
    auto* limit = static_cast<QRVEdge*>(_TrimCellList[j]);
    QRVMathVector tangent;
    QRVSmTopoTools::GetTangentToEdgeAtVertex(vertex, limit, tangent);
    QRVMathDirection normal(0, 0, 1);
    QRVSmTopoTools::GetShellMathNormalAtVertex(_GeoFactory, _hShapeBody, QRVVertex_var(vertex), normal);
    QRVMathVector cut = static_cast<double>(_TrimIntList[j]) * (tangent ^ QRVMathVector(normal));

    QRVDomain* domain = limit->GetDomain(_hShapeBody.Get());
    const int position = domain ? _hShapeBody->GetDomains().Locate(domain) : 0;
    if (position < 1 || position > _MobileBTLList.Size() || !_MobileBTLList[position]) return finish(E_FAIL);
    QRVListPtrQRVCell mobile;
    int tag = 0;
    _MobileBTLList[position]->GetEdgesAndDiezele(mobile, tag);
    auto* first = mobile.IsEmpty() ? nullptr : dynamic_cast<QRVEdge*>(mobile[1]);
    if (!first) return finish(E_FAIL);
    const QRVMathPoint a = first->GetPointAt(QRVEdge::Start), b = first->GetPointAt(QRVEdge::End);
    const QRVMathVector along = b - a;
    const QRVMathPoint at = vertex->GetOwnPoint();
    const double off = along.Norm() > 0 ? (along ^ (at - a)).Norm() / along.Norm() : at.DistanceTo(a);
    if (off > OffMobileLine) cut = -1.0 * cut;
    if (cut.Norm() > 0) record->SetDirection(QRVMathDirection(cut));
    record->SetComputationDirection(0);
  }

  QRVBody_var cutBody;
  QRVListPtrQRVSmCuttingEdge wires;
  HRESULT resolved = E_FAIL;
  {
    QRVSmCuttingWireOperator cutting(_GeoFactory.Get(), *_ShapeTopData, _hBodyToTrim, _hShapeBody, vertices,
                                     lyingEdges, 0.0);
    resolved = cutting.Resolve(cutBody, wires);
  }
  if (!cutBody) {
    for (QRVSmCuttingEdge* wire : wires) delete wire;
    // The cut's own failure says why.
    return finish(FAILED(resolved) ? resolved : E_FAIL);
  }
  RemoveBody(_hShapeBody);
  _hShapeBody = cutBody;
  if (!wires.IsEmpty()) {
    _TrimCellList.RemoveAll();
    _TrimIntList.RemoveAll();
    for (QRVSmCuttingEdge* wire : wires)
      if (QRVEdge* edge = wire->GetEdge()) {
        _TrimCellList.Append(edge);
        _TrimIntList.Append(wire->GetSide());
      }
  }
  for (QRVSmCuttingEdge* wire : wires) delete wire;

  // The mobile limit lines follow their edges into the cut shape.
  QRVKBWJournalList* journal = _ShapeTopData->GetJournal();
  for (QRVSmMobileBTL*& record : _MobileBTLList) {
    if (!record) continue;
    QRVListPtrQRVCell edges, followed;
    int tag = 0;
    record->GetEdgesAndDiezele(edges, tag);
    for (QRVCell* edge : edges) {
      QRVListPtrQRVGeometry images;
      if (journal) journal->FindLasts(edge, images);
      for (QRVGeometry* image : images)
        if (auto* imageEdge = dynamic_cast<QRVEdge*>(image)) {
          MarkMobileBTL(QRVGeometry_var(imageEdge), tag);
          followed.Append(imageEdge);
          break;
        }
    }
    delete record;
    record = new QRVSmMobileBTL(followed, tag);
  }

  QRVBody* skin = nullptr;
  if (!_hExtractedShellBody) return finish(E_FAIL);
  QRVSmBody(_hBodyToTrim.Get(), _ShapeTopData->GetSoftwareConfiguration())
      .GetMinimalSkinWithNeighbour(_hExtractedShellBody->GetAllCells(2), skin);
  // Over the trimmed body's own faces: it goes alone unless it becomes the skin.
  QRVSmOwnedBody ownedSkin(*_GeoFactory, skin, QRVSmRemoval::Alone);
  if (!skin || skin->GetDomains().IsEmpty()) return finish(E_FAIL);
  RemoveBody(_hExtractedShellBody);
  _hExtractedShellBody = ownedSkin.Release();
  return finish(S_OK);
}
