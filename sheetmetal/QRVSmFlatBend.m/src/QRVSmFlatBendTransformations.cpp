// The maps that fold the bend zones. Each zone gets a cylindrical map whose frame lies in folded space:
// its origin on the bend axis, its first direction from the axis to the fixed limit line, its second
// away from the bend towards the fixed wall, its third along the axis. The reference transformation
// places the fixed side where an earlier feature left it.
#include <cmath>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVISmFlatBend.h"
#include "QRVMapTransformation.h"
#include "QRVSmBody.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmMobileBTL.h"
#include "QRVSurface.h"
#include "QRVVertex.h"
#include "QRVZLPTransformation.h"

namespace {

// The second limit line of a zone lies one flat length from the first, within this.
constexpr double LimitDistanceTolerance = 0.001;
// Two fixed limit lines this close to the fixed point are equally near.
constexpr double EqualDistance = 1e-10;
// The map-object type of a cylindrical map.
constexpr int CylindricMap = 3;

QRVMathPoint StartOf(const QRVCell* edge) {
  return static_cast<const QRVEdge*>(edge)->GetVertex(QRVEdge::Start)->GetOwnPoint();
}
QRVMathPoint EndOf(const QRVCell* edge) {
  return static_cast<const QRVEdge*>(edge)->GetVertex(QRVEdge::End)->GetOwnPoint();
}

// The direction of the line through an edge's two vertices.
QRVMathVector DirectionOf(const QRVCell* edge) {
  const QRVMathVector along = EndOf(edge) - StartOf(edge);
  const double squared = along * along;
  if (squared == 0) return QRVMathVector(1, 0, 0);
  if (squared == 1) return along;
  return along / std::sqrt(squared);
}

double DistanceToLineOf(const QRVMathPoint& point, const QRVCell* edge) {
  return ((point - StartOf(edge)) ^ DirectionOf(edge)).Norm();
}

bool ShareAVertex(const QRVCell* a, const QRVCell* b) {
  const auto* first = static_cast<const QRVEdge*>(a);
  const auto* second = static_cast<const QRVEdge*>(b);
  for (const int i : {QRVEdge::Start, QRVEdge::End})
    for (const int j : {QRVEdge::Start, QRVEdge::End})
      if (first->GetVertex(i) == second->GetVertex(j)) return true;
  return false;
}

bool IsPlanar(const QRVCell* cell) {
  const auto* face = dynamic_cast<const QRVFace*>(cell);
  return face && dynamic_cast<QRVPlane*>(face->GetSurface());
}

// The edges of a zone that lie on the sheet before the bend: its limit lines and, where the zone was cut
// at a limit of the sheet, those cuts. The local method keeps those that lie on an edge or a plane.
QRVListPtrQRVCell LimitCandidates(const QRVDomain& zone, const QRVBody* sheet, bool planarOnly) {
  QRVListPtrQRVCell candidates;
  for (QRVCell* edge : zone.GetAllCells(1)) {
    const QRVList<QRVCell*> carriers = edge->GetCarriers(sheet);
    if (carriers.IsEmpty()) continue;
    if (planarOnly && dynamic_cast<QRVFace*>(carriers[1]) && !IsPlanar(carriers[1])) continue;
    candidates.Append(edge);
  }
  return candidates;
}

}  // namespace

// --- the tables

void QRVSmFlatBendTools::ReleaseTransfoTable() {
  if (!_TransfoTable) return;
  void* value = nullptr;
  for (void* key = _TransfoTable->Next(nullptr, &value); key; key = _TransfoTable->Next(key, &value))
    if (value) static_cast<QRVIMapTransformation*>(value)->Release();
  delete _TransfoTable;
  _TransfoTable = nullptr;
}

QRVIMapTransformation* QRVSmFlatBendTools::MapOfZone(QRVDomain* zone) const {
  return _TransfoTable ? static_cast<QRVIMapTransformation*>(_TransfoTable->Locate(zone)) : nullptr;
}

void QRVSmFlatBendTools::SetMapOfZone(QRVDomain* zone, QRVIMapTransformation* map) {
  if (!_TransfoTable)
    _TransfoTable = new QRVKBWHashTableWithAssoc(_hShapeBody ? _hShapeBody->GetDomainCount() : 0);
  if (auto* old = static_cast<QRVIMapTransformation*>(_TransfoTable->Locate(zone))) {
    _TransfoTable->Remove(zone);
    old->Release();
  }
  map->AddRef();
  _TransfoTable->Insert(zone, map);
}

// --- the local method

// The radius at which the axis lies below the skin that carries the zone, and the sign of the skin's
// normal: axes posed on the opposite face carry the zone one thickness away.
void QRVSmFlatBendTools::AxisRadiusAndSign(int index, double& radius, double& sign) const {
  const int orientation = _OrientationList[index];
  const bool opposite = orientation == 1 && _PoseOnOppositeFace;
  radius = orientation == -1 || opposite ? _RadiusList[index] + _Thickness : _RadiusList[index];
  sign = opposite ? -1 : 1;
}

HRESULT QRVSmFlatBendTools::CreateLocalTransformations() {
  const QRVIZLPTransformation_var transformations(_hFlatBend.Get());
  if (!transformations || !_hShapeBody || !_GeoFactory || !_h3DBody) return E_FAIL;
  transformations->UnsetTransformations();
  ReleaseTransfoTable();
  const int zones = _hShapeBody->GetDomainCount();
  _TransfoTable = new QRVKBWHashTableWithAssoc(zones);
  double best = _GeoFactory->GetTolerance().GetInfinite();
  for (int d = 1; d <= zones; ++d)
    if (const HRESULT made = CreateLocalTransformation(d, best); FAILED(made)) return made;
  if (_IsComputingView)
    for (const QRVSmMobileBTL* record : _MobileBTLList) MarkMobileBTL(record);
  return S_OK;
}

HRESULT QRVSmFlatBendTools::CreateLocalTransformation(int d, double& best) {
  if (d > _RadiusList.Size() || d > _AngleList.Size() || d > _WidthList.Size() ||
      d > _OrientationList.Size() || d > _AxisTagList.Size())
    return E_FAIL;
  QRVDomain* zone = _hShapeBody->GetDomain(d);
  const double width = _WidthList[d];

  const QRVListPtrQRVCell candidates = LimitCandidates(*zone, _h3DBody.Get(), true);
  if (candidates.Size() < 2) return E_FAIL;
  QRVCell* e1 = candidates[1];
  const QRVMathPoint p1 = StartOf(e1);
  QRVMathVector u = DirectionOf(e1);
  QRVCell* e2 = nullptr;
  for (int k = 2; k <= candidates.Size() && !e2; ++k)
    if (std::abs(DistanceToLineOf(p1, candidates[k]) - width) < LimitDistanceTolerance) e2 = candidates[k];
  if (!e2) return E_FAIL;
  QRVListPtrQRVCell others = candidates, nearFirst, nearSecond;
  others.RemoveValue(e1);
  others.RemoveValue(e2);
  if (!others.IsEmpty())
    GetConnectedBTLEdges(QRVEdge_var(static_cast<QRVEdge*>(e1)), QRVEdge_var(static_cast<QRVEdge*>(e2)),
                         others, nearFirst, nearSecond);

  // The normal of the zone's plane, turned to the side of the axis.
  double radius = 0, sign = 1;
  AxisRadiusAndSign(d, radius, sign);
  QRVMathVector n(0, 0, 0);
  for (QRVCell* cell : zone->GetCells())
    if (IsPlanar(cell)) {
      const auto* face = static_cast<QRVFace*>(cell);
      short inDomain = 1;
      zone->Locate(face, &inDomain);
      n = QRVMathVector(face->GetOwnNormal(face->GetOwnParam())) *
          (static_cast<double>(inDomain == -1 ? -1 : 1) * sign * _OrientationList[d]);
      break;
    }
  if (n.Norm() == 0) return E_FAIL;

  // The limit line nearer the fixed point stays; the other one moves.
  const double d1 = DistanceToLineOf(_FixedPoint, e1), d2 = DistanceToLineOf(_FixedPoint, e2);
  const bool firstFixed = d1 <= d2;
  QRVCell* fixed = firstFixed ? e1 : e2;
  const QRVMathPoint origin = StartOf(fixed) - radius * n;
  const QRVMathPoint onMobile = firstFixed ? StartOf(e2) : p1;
  QRVListPtrQRVCell mobile;
  mobile.Append(firstFixed ? e2 : e1);
  mobile.Append(firstFixed ? nearSecond : nearFirst);
  _BTLEdgeList.Append(fixed);
  _MobileBTLList.Append(new QRVSmMobileBTL(mobile, _AxisTagList[d]));
  KeepNearestFixedBTL(static_cast<QRVEdge*>(fixed), firstFixed ? d1 : d2, firstFixed, best);

  // The second direction points away from the bend, towards the fixed wall.
  QRVMathVector b = u ^ n;
  if ((onMobile - origin) * b > 0) {
    b = -b;
    u = -u;
  }
  QRVMathAxis frame(origin, n, b, u);

  QRVMathTransformation reference;
  if (const HRESULT placed = FixedSidePlacement(fixed, QRVListPtrQRVCell{e1, e2}, reference, frame);
      FAILED(placed))
    return placed;

  QRVIMapTransformation_var map;
  QRVIZLPTransformation_var(_hFlatBend.Get())->CreateTransformation(CylindricMap, map);
  if (!map) return E_FAIL;
  if (const QRVIMapCylindric_var cylinder(map.Get()); cylinder) {
    cylinder->SetFrame(frame);
    cylinder->SetFlatLength(width);
    cylinder->SetAngle(QRVPI - _AngleList[d] * QRVDegreeToRadian);
    cylinder->SetPlacement(reference);
    for (QRVCell* face : zone->GetAllCells(2)) cylinder->Attach(face, 0);
    SetMapOfZone(zone, map.Get());
  }
  return S_OK;
}

// The nearest fixed limit line over all bends; between two equally near, the one whose point is nearer
// the fixed point.
void QRVSmFlatBendTools::KeepNearestFixedBTL(QRVEdge* fixed, double distance, bool firstFixed, double& best) {
  const auto nearer = [&] {
    return !_hFixedBTLEdge || fixed->GetPointAt(QRVEdge::Start).DistanceTo(_FixedPoint) <
                                  _hFixedBTLEdge->GetPointAt(QRVEdge::Start).DistanceTo(_FixedPoint);
  };
  const bool tie = std::abs(distance - best) < EqualDistance;
  if (firstFixed) {
    if (tie && nearer()) {
      _hFixedBTLEdge = fixed;
      best = distance;
    }
    if (distance <= best) {
      _hFixedBTLEdge = fixed;
      best = distance;
    }
    return;
  }
  if (tie) {
    if (nearer()) {
      _hFixedBTLEdge = fixed;
      best = distance;
    }
  } else if (distance <= best) {
    _hFixedBTLEdge = fixed;
    best = distance;
  }
}

// The placement of the fixed side: what the map of the skin face along the fixed limit line gives it. In
// the flat pattern of the computing view the frame, measured flat, is taken back to folded space.
HRESULT QRVSmFlatBendTools::FixedSidePlacement(QRVCell* fixed, const QRVListPtrQRVCell& limits,
                                               QRVMathTransformation& reference, QRVMathAxis& frame) {
  reference = QRVMathTransformation();
  const QRVIZLPTransformation_var transformations(_hFlatBend.Get());
  if (!_hExtractedShellBody || !transformations) return S_OK;
  const QRVList<QRVCell*> under = fixed->GetCarriers(_hExtractedShellBody.Get());
  if (under.IsEmpty()) return S_OK;
  QRVIMapTransformation* map = nullptr;
  if (dynamic_cast<QRVFace*>(under[1])) {
    transformations->FindTransformation(under[1], _hExtractedShellBody.Get(), map, 0);
  } else {
    QRVListPtrQRVFace faces;
    QRVSmBody(_hExtractedShellBody.Get(), _ShapeTopData ? _ShapeTopData->GetSoftwareConfiguration() : nullptr)
        .GetBoundingFaces(under[1], faces);
    if (faces.Size() == 1) {
      transformations->FindTransformation(faces[1], _hExtractedShellBody.Get(), map, 0);
    } else if (faces.Size() == 2) {
      QRVIMapTransformation *m1 = nullptr, *m2 = nullptr;
      transformations->FindTransformation(faces[1], _hExtractedShellBody.Get(), m1, 0);
      transformations->FindTransformation(faces[2], _hExtractedShellBody.Get(), m2, 0);
      if (QRVIMapRigid_var(m1))
        map = m1;
      else if (QRVIMapRigid_var(m2))
        map = m2;
      else
        map = m1 && !QRVIMapCylindric_var(m1) ? m1 : m2;
    } else {
      return E_FAIL;
    }
  }
  if (!map) return S_OK;
  if (const QRVIMapAnalytic_var analytic(map); analytic) {
    reference = analytic->GetPlacement() * analytic->GetUnbendMotion();
  } else if (FAILED(ComputeInducedRigidTransformation(map, limits, reference))) {
    return E_FAIL;
  }
  if (_IsComputingView && _View == QRVUnicodeString("MfUnfoldedView")) {
    QRVMathTransformation inverse;
    if (FAILED(reference.GetInverse(inverse))) return E_FAIL;
    frame = inverse * frame;
  }
  return S_OK;
}

HRESULT QRVSmFlatBendTools::GetConnectedBTLEdges(const QRVEdge_var& e1, const QRVEdge_var& e2,
                                                 const QRVListPtrQRVCell& candidates,
                                                 QRVListPtrQRVCell& nearFirst,
                                                 QRVListPtrQRVCell& nearSecond) {
  nearFirst.RemoveAll();
  nearSecond.RemoveAll();
  if (!e1 || !e2 || candidates.IsEmpty()) return E_FAIL;
  for (const QRVEdge_var& edge : {e1, e2})
    if (!edge->GetVertex(QRVEdge::Start) || !edge->GetVertex(QRVEdge::End)) return E_FAIL;
  for (QRVCell* candidate : candidates) {
    if (ShareAVertex(candidate, e1.Get()))
      nearFirst.Append(candidate);
    else if (ShareAVertex(candidate, e2.Get()))
      nearSecond.Append(candidate);
  }
  return S_OK;
}

// --- the fixed and mobile faces in the trimmed sheet

HRESULT QRVSmFlatBendTools::FindFixedAndMobileFaces() {
  QRVKBWJournalList* journal = _ResultTopData ? _ResultTopData->GetJournal() : nullptr;
  if (!journal || !_hShapeBody || !_GeoFactory) return E_FAIL;
  if (!_MobileTable) _MobileTable = new QRVKBWHashTableWithAssoc(_PosedAxisBodyList.Size());
  const int n = _PosedAxisBodyList.Size();
  if (_BTLEdgeList.Size() != n || _MobileBTLList.Size() != n) return E_FAIL;
  const double resolution = _GeoFactory->GetTolerance().GetResolution();
  const auto touches = [&](QRVGeometry* image, const QRVMathPoint& point) {
    auto* face = dynamic_cast<QRVFace*>(image);
    if (!face) return false;
    for (QRVCell* vertex : face->GetAllCells(0))
      if (vertex->GetOwnPoint().DistanceTo(point) <= resolution) return true;
    return false;
  };
  for (int i = 1; i <= n; ++i) {
    QRVBody* posed = _PosedAxisBodyList[i];
    if (!posed || posed->GetDomains().IsEmpty()) continue;
    const QRVList<QRVCell*> edges = posed->GetDomain(1)->GetAllCells(1);
    if (edges.IsEmpty() || !_hExtractedShellBody) continue;
    const QRVList<QRVCell*> under = edges[1]->GetCarriers(_hExtractedShellBody.Get());
    if (under.IsEmpty() || !dynamic_cast<QRVFace*>(under[1])) continue;
    QRVListPtrQRVGeometry images;
    journal->FindLasts(under[1], images);
    QRVListPtrQRVCell mobileEdges;
    int tag = 0;
    if (!_MobileBTLList[i] || FAILED(_MobileBTLList[i]->GetEdgesAndDiezele(mobileEdges, tag)) ||
        mobileEdges.IsEmpty())
      return E_FAIL;
    const QRVMathPoint fixedPoint = StartOf(_BTLEdgeList[i]);
    const QRVMathPoint mobilePoint = StartOf(mobileEdges[1]);
    for (QRVGeometry* image : images) {
      if (touches(image, mobilePoint)) {
        if (i <= _hShapeBody->GetDomainCount()) {
          _MobileTable->Remove(_hShapeBody->GetDomain(i));
          _MobileTable->Insert(_hShapeBody->GetDomain(i), image);
        }
      } else if (touches(image, fixedPoint) && _BTLEdgeList[i] == _hFixedBTLEdge.Get()) {
        _hReferenceFace = static_cast<QRVFace*>(image);
      }
    }
  }
  return S_OK;
}

// --- the identity test of the folded build

bool QRVSmFlatBendTools::IsIdentity(const QRVMathTransformation& transformation) const {
  if (!_GeoFactory || !QRVISmFlatBend_var(_hFlatBend.Get())) return false;
  const double epsilon = _GeoFactory->GetTolerance().GetResolution();
  const QRVMath3x3Matrix& matrix = transformation.GetMatrix();
  const double bound = epsilon * matrix.InfiniteNorm();
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      if (std::abs(matrix(row, column) - (row == column ? 1.0 : 0.0)) > bound) return false;
  const QRVMathVector& translation = transformation.GetVectorTranslation();
  const double slack = (translation.Norm() + 1) * epsilon;
  for (const double component : {translation.GetX(), translation.GetY(), translation.GetZ()})
    if (std::abs(component) > slack) return false;
  return true;
}
