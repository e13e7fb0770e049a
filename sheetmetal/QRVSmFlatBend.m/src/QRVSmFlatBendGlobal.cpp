// Chains of bends. A bend beyond other bends, seen from the fixed face, follows their motion: the walk
// goes out from each bend over the trimmed sheet towards the fixed face, crossing a bend only from its
// mobile side, and composes the unbend motions of the bends it crosses. Two zones on one bend line fold
// together and are never composed with each other.
#include <cmath>
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVISmFlatBend.h"
#include "QRVKBWOutput.h"
#include "QRVMapManager.h"
#include "QRVMapTransformation.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmMobileBTL.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmProject.h"
#include "QRVSmTopoTools.h"
#include "QRVVertex.h"
#include "QRVZLPTopExtract.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr const char* Source = "QRVSmFlatBend.m/src/QRVSmFlatBendGlobal";
// From this level a zone takes its neighbour's map only when both are limited by the same two lines.
constexpr short SharedLimitsLevel = 240;
// Below this level a bend has one mobile limit edge.
constexpr short AllMobileLinesLevel = 83;
// A limit edge starts on a line within this.
constexpr double OnLineTolerance = 1e-5;
// Last images of a face through the trim: its pieces, not what was made of them.
constexpr QRVKBWJournalRequest PiecesOnly = 2;

void Trace(const char* text) { QRVKBWOutput::GetOut() << text << "\n"; }

// The bend limit edges of a face: those that lie on the sheet before the bend.
QRVListPtrQRVCell LimitEdges(const QRVCell* face, const QRVBody* sheet) {
  QRVListPtrQRVCell limits;
  // An edge with no carrier on the sheet, such as one across the end of the bend zone, is left
  // out. A plain zone limited on both sides therefore gives two edges.
  for (QRVCell* edge : face->GetAllCells(1))
    if (!edge->GetCarriers(sheet).IsEmpty()) limits.Append(edge);
  return limits;
}

// Measures to the endless line through a and b, not to the segment. With a = (0, 0, 0), b = (4, 0,
// 0) and the point (9, 3, 0), the cross product has length 12 and 12 / 4 gives 3. If a and b
// coincide there is no line, and the distance to a is returned.
double DistanceToLine(const QRVMathPoint& point, const QRVMathPoint& a, const QRVMathPoint& b) {
  const QRVMathVector along = b - a;
  const double length = along.Norm();
  return length == 0 ? point.DistanceTo(a) : ((point - a) ^ along).Norm() / length;
}

// Neighbours are faces that share an edge; touching at a vertex is not enough. The face itself is
// left out and a face met over two edges is listed once.
QRVListPtrQRVCell FacesAround(QRVBody* body, QRVCell* face) {
  QRVListPtrQRVCell around;
  for (QRVCell* edge : face->GetAllCells(1))
    for (const QRVCellAbove& above : edge->GetCellsAbove(body))
      if (above.cell != face && !around.Contains(above.cell)) around.Append(above.cell);
  return around;
}

}  // namespace

// The table owns its matrices, which the walk handed over from a unique_ptr, so they are deleted
// before the table. The pointer is cleared so that a second call does nothing.
void QRVSmFlatBendTools::ReleaseCyclicTable() {
  if (!_CyclicTable) return;
  void* value = nullptr;
  for (void* key = _CyclicTable->Next(nullptr, &value); key; key = _CyclicTable->Next(key, &value))
    delete static_cast<QRVMathTransformation*>(value);
  delete _CyclicTable;
  _CyclicTable = nullptr;
}

bool QRVSmFlatBendTools::IsFaceOnExtractSkin(QRVFace* face) const {
  if (!face) return false;
  // If the type can't be read it stays QRVSmNoFaceType, and the trim lists alone decide. List 1
  // counts with the bottom skin and list 2 with the top one.
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  if (_SkinSide == QRVSmBottomFace) return type == QRVSmBottomFace || _TrimFaceList1.Contains(face);
  if (_SkinSide == QRVSmTopFace) return type == QRVSmTopFace || _TrimFaceList2.Contains(face);
  return false;
}

// Two bends lie on one bend line when their axes are one line and their radius, angle, orientation and
// axis type agree.
bool QRVSmFlatBendTools::AreOnSameBendLine(int i, int j) {
  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  // Both numbers are positions in _AxisTagList counted from 1. Callers pass the position of a zone
  // among the shape body's domains, so the two lists must run in parallel.
  if (!flatBend || !_GeoFactory || i < 1 || j < 1 || i > _AxisTagList.Size() || j > _AxisTagList.Size())
    return false;
  struct Line {
    QRVMathDirection direction;
    QRVMathPoint point;
    double radius = 0, angle = 0, kFactor = 0;
    int orientation = 0, axisType = 0;
  };
  Line lines[2];
  int at = 0;
  for (const int index : {i, j}) {
    const QRVISpecObject_var axis = AxisFeatureOfTag(_AxisTagList[index]);
    if (!axis) return false;
    Line& line = lines[at++];
    flatBend->GetLineValues(axis, line.radius, line.angle, line.kFactor, line.orientation, line.axisType);
    if (FAILED(GetDirection(axis, line.direction, line.point))) return false;
  }
  const double length = _GeoFactory->GetTolerance().GetResolution();
  // The angular tolerance is converted from radians to degrees because the bend angles it is
  // compared with are in degrees.
  const double angular = _GeoFactory->GetTolerance().GetResolution(QRVTolerance::Angle) * QRVRadianToDegree;
  const QRVMathVector first(lines[0].direction);
  // The cross product also vanishes for opposite directions, so an axis drawn the other way still
  // matches. The second test measures the offset between the lines: points that differ by (5, 2,
  // 0) along the direction (1, 0, 0) give 2, and the shift of 5 along the line does not count. The
  // K factor is read but not compared.
  return (first ^ QRVMathVector(lines[1].direction)).Norm() <= length &&
         ((lines[1].point - lines[0].point) ^ first).Norm() < length &&
         std::abs(lines[0].radius - lines[1].radius) <= length &&
         std::abs(lines[0].angle - lines[1].angle) <= angular &&
         lines[0].orientation == lines[1].orientation && lines[0].axisType == lines[1].axisType;
}

// The face under the fixed point in the trimmed sheet.
HRESULT QRVSmFlatBendTools::LocateFixedFaceInResult() {
  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  QRVISpecObject_var fixed;
  if (flatBend) flatBend->GetFixedPoint(fixed);
  QRVBody_var point;
  if (fixed) QRVBendoraTools::GetBodyFromSpec(fixed, point);
  // S_OK here means that nothing was located, not that a face was found. _hReferenceFace keeps its
  // value, and ComputeGlobalTransformations tests it afterwards.
  if (!point) return S_OK;
  QRVSoftwareConfiguration* configuration = _ShapeTopData->GetSoftwareConfiguration();
  QRVKBWJournalList journal(configuration);
  QRVTopData topData(configuration, &journal);
  QRVBody_var projected;
  const HRESULT run = QRVProtect(
      [&] {
        QRVListPtrQRVFace covered;
        // With the axes posed on the opposite face, the point lies one thickness away from the
        // skin. The search distance allows for that: a thickness of 2 and a resolution of 0.001
        // give 2.001. The covered faces are collected beforehand for the same projection.
        if (_PoseOnOppositeFace) {
          const std::unique_ptr<QRVZLPTopExtract> extract(
              QRVCreateZLPTopExtract(_GeoFactory.Get(), topData, _hResultBody.Get()));
          extract->SetFaceType(_SkinSide == QRVSmTopFace ? 1 : 2);
          extract->Run();
          if (const QRVSmOwnedBody skin(*_GeoFactory, extract->GetResult()); skin)
            for (QRVCell* face : skin->GetAllCells(2)) covered.Append(static_cast<QRVFace*>(face));
        }
        QRVBody_var onto(_hResultBody);
        QRVSmProject project(_GeoFactory.Get(), &topData, point, onto, nullptr);
        if (_PoseOnOppositeFace) {
          project.SetMaxDistance(_GeoFactory->GetTolerance().GetResolution() + _Thickness);
          project.SetCoveredFaces(covered);
        } else {
          project.SetPosageMode(1, 0);
        }
        project.Run();
        projected = project.GetResult();
        return S_OK;
      },
      Source, __LINE__);
  // The projected point serves only to find its carrier: it goes on every road out.
  QRVSmOwnedBody ownedProjected(*_GeoFactory, projected.Get());
  if (FAILED(run)) {
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  if (!projected || projected->GetDomains().IsEmpty()) return S_OK;
  const QRVList<QRVCell*> cells = projected->GetDomain(1)->GetAllCells(-1);
  const QRVList<QRVCell*> carriers =
      cells.IsEmpty() ? QRVList<QRVCell*>() : cells[1]->GetCarriers(_hResultBody.Get());
  // The carriers have been read, so the projected body can go now; the cells below belong to the
  // trimmed sheet.
  ownedProjected = QRVSmOwnedBody();
  if (carriers.IsEmpty()) return S_OK;
  // A point inside a face has that face as its carrier, and the search ends here.
  if (auto* face = dynamic_cast<QRVFace*>(carriers[1])) {
    _hReferenceFace = face;
    return S_OK;
  }
  QRVListPtrQRVCell faces;
  QRVSmTopoTools::GetBoundedFaces(_hResultBody, QRVCell_var(carriers[1]), faces);
  for (QRVCell* cell : faces) {
    auto* face = static_cast<QRVFace*>(cell);
    // The point lies on an edge or a vertex, so several faces qualify. Each is stored before its
    // type is known: the loop stops at the first skin or trim face, and if there is none the last
    // one stays. With a thickness face followed by a top face, the top face is kept.
    _hReferenceFace = face;
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(face, type);
    if (type == QRVSmBottomFace || type == QRVSmTopFace || _TrimFaceList1.Contains(face) ||
        _TrimFaceList2.Contains(face))
      break;
  }
  return S_OK;
}

HRESULT QRVSmFlatBendTools::ComputeGlobalTransformations(bool locateFixedFace) {
  if (!_ShapeTopData || !_ResultTopData || !_hShapeBody || !_GeoFactory) return E_FAIL;
  const int n = _hShapeBody->GetDomainCount();
  // A single zone has no other bend to follow, so its map is left as it is and no table is built.
  if (n == 1) return S_OK;
  if (_RefFaceTable)
    _RefFaceTable->RemoveAll();
  else
    _RefFaceTable = new QRVKBWHashTableWithAssoc(n);
  QRVKBWJournalList* journal = _ResultTopData->GetJournal();
  if (!journal || !_hResultBody) return E_FAIL;

  // The images on the skin of each zone's faces, one shell per zone.
  const QRVSmOwnedBody ownedImages = QRVSmOwnedBody::Create(*_GeoFactory);
  QRVBody* images = ownedImages.Get();
  QRVList<QRVDomain*> order;
  QRVList<QRVDomain*> imageDomains;
  for (QRVDomain* zone : _hShapeBody->GetDomains()) {
    order.Append(zone);
    QRVShell* shell = images->CreateShell();
    for (QRVCell* face : zone->GetAllCells(2)) {
      QRVListPtrQRVGeometry lasts;
      // The zones were made before the trim, while the walk runs over the trimmed sheet. The
      // journal leads from one to the other, and a face cut into several pieces puts them all in
      // the zone's shell.
      journal->FindLasts(face, lasts, PiecesOnly);
      for (QRVGeometry* last : lasts)
        if (auto* image = dynamic_cast<QRVFace*>(last);
            image && IsFaceOnExtractSkin(image) && !shell->Contains(image))
          shell->AddCell(*image, 1);
    }
    images->AddDomain(*shell);
    imageDomains.Append(shell);
    // A zone that lost all its faces still gets an entry, with an empty shell. The size test below
    // therefore holds, and the walk skips that zone.
    _RefFaceTable->Insert(shell, zone);
  }

  if (locateFixedFace && FAILED(LocateFixedFaceInResult())) return E_FAIL;
  if (!_hReferenceFace || _RefFaceTable->Size() != n) return E_FAIL;

  // The matrices of an earlier run are freed first; a new table over the old pointer would lose
  // them.
  ReleaseCyclicTable();
  _CyclicTable = new QRVKBWHashTableWithAssoc(n);
  // Without both tables no walk takes place. The cyclic table stays empty, and the zones are
  // rebuilt in their old order.
  if (_TransfoTable && _MobileTable)
    for (QRVDomain* shell : imageDomains)
      if (const HRESULT walked = WalkToFixedFace(shell, imageDomains, order); FAILED(walked)) return walked;

  // Each bend that reaches the fixed face follows the bends crossed on the way.
  void* value = nullptr;
  for (void* key = _CyclicTable->Next(nullptr, &value); key; key = _CyclicTable->Next(key, &value)) {
    QRVIMapTransformation* map = MapOfZone(static_cast<QRVDomain*>(key));
    const auto* accumulated = static_cast<QRVMathTransformation*>(value);
    if (!map || !accumulated) return E_FAIL;
    if (const QRVIMapCylindric_var cylinder(map); cylinder) {
      QRVMathTransformation inverse;
      if (FAILED(accumulated->GetInverse(inverse))) return E_FAIL;
      // The placement is read before the frame is set, so that the product starts from the old
      // value. With A for the accumulated motion, the frame F becomes inverse(A) * F and the
      // placement P becomes P * A. Their product P * A * inverse(A) * F is still P * F, so the two
      // must be changed together. A bend next to the fixed face has the identity for A and is not
      // moved.
      const QRVMathTransformation placement = cylinder->GetPlacement();
      cylinder->SetFrame(inverse * cylinder->GetFrame());
      cylinder->SetPlacement(placement * *accumulated);
    }
  }

  // The zones again, each after every bend that lies between it and the fixed face.
  QRVBody* rebuilt = _GeoFactory->CreateBody();
  for (QRVDomain* zone : order) rebuilt->AddDomain(*zone);
  // The new body takes over the same domains and is complete before the old one is removed, so the
  // zones are held by a body throughout.
  rebuilt->Completed();
  RemoveBody(_hShapeBody);
  _hShapeBody = rebuilt;
  return S_OK;
}

// From one bend, ring by ring over the trimmed sheet, until the fixed face is met or nothing new is.
HRESULT QRVSmFlatBendTools::WalkToFixedFace(QRVDomain* shell, const QRVList<QRVDomain*>& imageDomains,
                                            QRVList<QRVDomain*>& order) {
  auto* zone = static_cast<QRVDomain*>(_RefFaceTable->Locate(shell));
  const QRVList<QRVCell*> own = shell->GetCells();
  // A zone with no image on the skin has nowhere to start from. It gets no entry in the cyclic
  // table and keeps its map.
  if (!zone || own.IsEmpty()) return S_OK;
  // The face on this bend's own mobile side. The walk never enters it directly, so it leaves the
  // bend by the other side, towards the fixed face.
  QRVCell* mobile = static_cast<QRVCell*>(_MobileTable->Locate(zone));
  QRVCell* first = own[1];
  QRVListPtrQRVCell visited = own;
  QRVListPtrQRVCell front;
  front.Append(first);
  // Starts as the identity. It remains local until the fixed face is met, so a walk that ends
  // elsewhere frees it.
  auto accumulated = std::make_unique<QRVMathTransformation>();
  QRVDomain* last = zone;
  const auto zoneOf = [&](QRVCell* cell) -> QRVDomain* {
    for (QRVDomain* image : imageDomains)
      if (image->Contains(cell)) return static_cast<QRVDomain*>(_RefFaceTable->Locate(image));
    return nullptr;
  };
  // The position is taken in the shape body and not in order, because AreOnSameBendLine uses it as
  // an index into _AxisTagList, while order is rearranged during the walk. The shape body is
  // replaced only after the last walk.
  const auto indexOf = [&](QRVDomain* domain) { return _hShapeBody->GetDomains().Locate(domain); };

  for (;;) {
    bool met = false;
    for (QRVCell* w : front)
      for (QRVCell* c : FacesAround(_hResultBody.Get(), w)) {
        // The fixed face is tested before any filter, so it ends the walk even if it is not a skin
        // face. The table takes over the matrix.
        if (c == _hReferenceFace.Get()) {
          _CyclicTable->Insert(zone, accumulated.release());
          return S_OK;
        }
        if (c == first || c == mobile || visited.Contains(c) ||
            !IsFaceOnExtractSkin(static_cast<QRVFace*>(c)))
          continue;
        // Marked before the zone tests, so a face is examined once per walk, however many
        // neighbours lead to it. This keeps one bend from being composed twice.
        visited.Append(c);
        met = true;
        QRVDomain* other = zoneOf(c);
        // A face outside every zone is flat sheet: the walk passes over it without adding a
        // motion.
        if (!other) continue;
        // The step must come from the face recorded as the mobile side of the bend ahead. Coming
        // from elsewhere, the starting bend does not ride on this one, and its motion is not
        // added.
        if (w != static_cast<QRVCell*>(_MobileTable->Locate(other))) {
          Trace("FAUSSE JOIE CE BEND NE FAIT PAS PARTI DU BON PARCOURS");
          continue;
        }
        const int i2 = indexOf(other), i1 = indexOf(last);
        if (i1 == 0 || i2 == 0) return E_FAIL;
        // The two zones fold together, so adding the second motion would count the same fold
        // twice.
        if (i1 == i2 || AreOnSameBendLine(i1, i2)) {
          Trace("FAUSSE JOIE CAS CYCLIQUE");
          continue;
        }
        // The bend crossed is rebuilt before every bend that lies beyond it.
        const int lastAt = order.Locate(last), otherAt = order.Locate(other);
        // With the order A, B, C, coming from A and crossing C, C is taken from position 3 and put
        // in at 1, which gives C, A, B. Removing it first does not shift A, because C stood behind
        // it.
        if (lastAt && otherAt && lastAt < otherAt) {
          order.RemovePosition(otherAt);
          order.InsertAt(lastAt, other);
        }
        if (const QRVIMapCylindric_var cylinder(MapOfZone(other)); cylinder)
          *accumulated = *accumulated * cylinder->GetUnbendMotion();
        // The next bend is compared with the one crossed last, not with the starting bend.
        last = other;
      }
    // Each round that goes on adds at least one face to visited, so the loop must end. Ending here
    // means that the fixed face can't be reached; the bend gets no entry and keeps its map.
    if (!met) return S_OK;
    front = visited;
  }
}

// --- zones of one bend line

HRESULT QRVSmFlatBendTools::CloneTransfoIfCyclic(const QRVFace_var& face, const QRVListPtrQRVCell& neighbours,
                                                 const QRVEdge_var&, QRVMathTransformation& exit,
                                                 bool& cyclic) {
  // Looks among the neighbours for a zone on the same bend line that already has a map, and gives
  // the face a clone of it. S_OK with cyclic false means that no map was shared, which is not an
  // error.
  cyclic = false;
  if (!_ShapeTopData || !_hShapeBody) return E_FAIL;
  const auto indexOf = [&](QRVCell* cell) {
    for (int i = 1; i <= _hShapeBody->GetDomainCount(); ++i)
      if (_hShapeBody->GetDomain(i)->Contains(cell)) return i;
    return 0;
  };
  const int i = indexOf(face.Get());
  const QRVIZLPTransformation_var transformations(_hFlatBend.Get());
  // The list is read from its end, so of several suitable neighbours the last one supplies the
  // map.
  for (int at = neighbours.Size(); at >= 1; --at) {
    auto* other = static_cast<QRVFace*>(neighbours[at]);
    if (other == face.Get()) continue;
    const int j = indexOf(other);
    // Position 0 means that a face is in no zone. Both faces must be bend faces, so this is an
    // error and not a reason to try the next neighbour.
    if (i == 0 || j == 0) return E_FAIL;
    if (i == j || !AreOnSameBendLine(j, i)) continue;
    if (_Level >= SharedLimitsLevel && !IsCyclicTransfoNeeded(face, QRVFace_var(other))) continue;
    QRVIMapTransformation* map = nullptr;
    if (transformations) transformations->FindTransformation(other, map, 0);
    // A neighbour that has no map yet can't supply one, and the search goes on.
    if (!map) continue;
    cyclic = true;
    QRVKBWJournalList journal(_ShapeTopData->GetSoftwareConfiguration());
    QRVTopData topData(_ShapeTopData->GetSoftwareConfiguration(), &journal);
    const QRVIMapTransformation_var clone =
        QRVMapManager(_GeoFactory.Get(), &topData).CreateClone(map, QRVMathTransformation(), 1);
    if (!clone) return E_FAIL;
    // The clone is attached to this face, so the neighbour keeps its own map.
    clone->Attach(face.Get(), 0);
    // For a map that is not cylindrical, exit keeps the value the caller gave it.
    if (const QRVIMapCylindric_var cylinder(map); cylinder) exit = cylinder->GetExitMotion();
    if (_IsComputingView) {
      QRVCell* marked = nullptr;
      for (QRVCell* edge : other->GetAllCells(1)) {
        int tag = -1;
        // The neighbour's mobile limit carries a tag of 0 or more. Its line decides which limits
        // of this face are mobile, so both zones move on the same side.
        if (SUCCEEDED(GetMarkedMobileBTLDiezele(QRVGeometry_var(edge), tag)) && tag >= 0) {
          marked = edge;
          break;
        }
      }
      if (!marked) return E_FAIL;
      QRVEdge_var fixed;
      QRVListPtrQRVCell mobile;
      // With false for edgeIsFixed, the limits on the marked line come out as mobile and the first
      // one off it as fixed.
      if (FAILED(
              FindFixedAndMobileBTL(face, QRVEdge_var(static_cast<QRVEdge*>(marked)), false, fixed, mobile)))
        return E_FAIL;
      auto* record = new QRVSmMobileBTL(mobile, _AxisTagList[i]);
      MarkMobileBTL(record);
      _MobileBTLList.Append(record);
    }
    return S_OK;
  }
  return S_OK;
}

// Two zones of one bend line share a map unless both are limited by two lines and these differ.
bool QRVSmFlatBendTools::IsCyclicTransfoNeeded(const QRVFace_var& first, const QRVFace_var& second) {
  if (!_GeoFactory || !first || !second) return false;
  const QRVListPtrQRVCell own = LimitEdges(first.Get(), _h3DBody.Get());
  QRVListPtrQRVCell others = LimitEdges(second.Get(), _h3DBody.Get());
  // With fewer or more than two limits on either face the lines can't be paired, and the map is
  // shared without a further test.
  if (own.Size() != 2 || others.Size() != 2) return true;
  for (QRVCell* edge : own) {
    int found = 0;
    for (int k = 1; k <= others.Size() && !found; ++k)
      if (IsSameEdges(QRVEdge_var(static_cast<QRVEdge*>(edge)),
                      QRVEdge_var(static_cast<QRVEdge*>(others[k]))))
        found = k;
    if (!found) return false;
    // A matched limit is taken out, so two limits of the first face can't both be paired with the
    // same one of the second.
    others.RemovePosition(found);
  }
  return true;
}

bool QRVSmFlatBendTools::IsSameEdges(QRVEdge_var first, QRVEdge_var second) {
  if (!_GeoFactory || !first || !second) return false;
  QRVVertex* a = first->GetVertex(QRVEdge::Start);
  QRVVertex* b = first->GetVertex(QRVEdge::End);
  QRVVertex* c = second->GetVertex(QRVEdge::Start);
  QRVVertex* d = second->GetVertex(QRVEdge::End);
  if (!a || !b || !c || !d) return false;
  const double resolution = _GeoFactory->GetTolerance().GetResolution();
  // Both ends of the second edge must be on the line of the first; length and position along it do
  // not matter. An edge from (0, 0, 0) to (10, 0, 0) and one from (20, 0, 0) to (30, 0, 0) are the
  // same here, which suits two zones with a gap between them.
  return DistanceToLine(c->GetOwnPoint(), a->GetOwnPoint(), b->GetOwnPoint()) <= resolution &&
         DistanceToLine(d->GetOwnPoint(), a->GetOwnPoint(), b->GetOwnPoint()) <= resolution;
}

// The limit edge of the face on the line of the edge, and those off it; which of the two is fixed is
// given.
HRESULT QRVSmFlatBendTools::FindFixedAndMobileBTL(const QRVFace_var& face, const QRVEdge_var& edge,
                                                  bool edgeIsFixed, QRVEdge_var& fixed,
                                                  QRVListPtrQRVCell& mobile) {
  fixed = nullptr;
  mobile.RemoveAll();
  if (!face || !edge) return E_FAIL;
  const QRVListPtrQRVCell limits = LimitEdges(face.Get(), _h3DBody.Get());
  if (limits.IsEmpty()) return E_FAIL;
  const QRVMathPoint a = edge->GetPointAt(QRVEdge::Start), b = edge->GetPointAt(QRVEdge::End);
  for (QRVCell* cell : limits) {
    auto* limit = static_cast<QRVEdge*>(cell);
    const bool onLine = DistanceToLine(limit->GetPointAt(QRVEdge::Start), a, b) <= OnLineTolerance;
    // A limit is fixed when its answer to "on the line" equals edgeIsFixed. With edgeIsFixed true
    // the limits on the line are fixed and the others mobile; with false it is the reverse. The
    // first fixed limit is kept and later ones are ignored.
    if (onLine == edgeIsFixed) {
      if (!fixed) fixed = limit;
    } else if (_Level >= AllMobileLinesLevel || mobile.IsEmpty()) {
      mobile.Append(limit);
    }
  }
  // Both sides are needed. A face whose limits all fall on one side fails, though the outputs may
  // then be partly filled.
  return fixed && !mobile.IsEmpty() ? S_OK : E_FAIL;
}
