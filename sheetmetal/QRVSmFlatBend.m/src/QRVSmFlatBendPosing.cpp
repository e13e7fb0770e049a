// The flat bend's axes laid on the sheet: each axis element projected onto the face that carries it and
// cut into posed axes, one bend each, with the values of its bend line; the one-sided skin of the sheet
// that the later steps work on, and the small queries about axes that they use.
#include <cmath>
#include <memory>
#include <numbers>

#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVISketch.h"
#include "QRVISmFlatBend.h"
#include "QRVISmManageDesignTable.h"
#include "QRVKBWJournalList.h"
#include "QRVSelections.h"
#include "QRVSimplifyOperator.h"
#include "QRVSmBadValue.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmProject.h"
#include "QRVSmTopoTools.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVSurface.h"
#include "QRVTolerance.h"
#include "QRVVertex.h"
#include "QRVZLPTopExtract.h"

namespace {

// The angle parameter of the bend line, or null.
QRVICkeParm_var AngleParameterOf(const QRVISmFlatBend_var& flatBend, const QRVISpecObject_var& line) {
  QRVListValQRVISpecObject_var lines, radii, angles, kFactors, orientations, axisTypes;
  if (!flatBend ||
      FAILED(flatBend->GetLinesAndParameters(lines, radii, angles, kFactors, orientations, axisTypes)))
    return {};
  for (int i = 1; i <= lines.Size() && i <= angles.Size(); ++i)
    if (lines[i].Get() == line.Get()) return QRVICkeParm_var(angles[i].Get());
  return {};
}

// The angle that the two sides of a bend open to, in degrees: from folded flat onto itself (0) to laid
// flat (180). Below, the sheet would turn through itself; beyond, or not a number, there is no bend.
bool IsOpeningAngle(double angle) { return angle >= 0 && angle <= 180; }

constexpr const char* Source = "QRVSmFlatBend.m/src/QRVSmFlatBendPosing";
// Posing on the face opposite the axes, and the check of alike axes, came with this level.
constexpr short OppositeFaceLevel = 237;
// How far off its line a vertex of a posed axis may lie.
constexpr double StraightnessTolerance = 0.001;

HRESULT Failure(const char* key, int line) { return QRVBendoraInternalFailure(key, Source, line); }

QRVSmFaceType FaceTypeOf(QRVCell* cell) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

QRVEdge* FirstEdgeOf(const QRVBody* body) {
  if (!body) return nullptr;
  for (QRVCell* cell : body->GetAllCells(1))
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) return edge;
  return nullptr;
}

// The first face of the body that the cell bounds, or, for a cell that bounds none there, the first face
// around the cell.
QRVFace* FirstFaceBoundedBy(QRVBody* body, QRVCell* cell) {
  if (!body || !cell) return nullptr;
  for (const QRVCellAbove& above : cell->GetCellsAbove(body))
    if (auto* face = dynamic_cast<QRVFace*>(above.cell)) return face;
  QRVListPtrQRVCell faces;
  QRVSmTopoTools::GetBoundedFaces(QRVBody_var(body), QRVCell_var(cell), faces);
  return faces.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(faces[1]);
}

// The face of the body that carries an edge of a posed axis. A posed edge is laid down on the sheet: it
// bounds nothing there and lies on the face, or on an edge of the sheet, whose first face is taken.
QRVFace* FaceUnder(QRVBody* body, QRVCell* edge) {
  if (!body || !edge) return nullptr;
  if (QRVFace* face = FirstFaceBoundedBy(body, edge)) return face;
  for (QRVCell* carrier : edge->GetCarriers(body))
    if (auto* face = dynamic_cast<QRVFace*>(carrier)) return face;
  for (QRVCell* carrier : edge->GetCarriers(body))
    if (carrier != edge)
      if (QRVFace* face = FirstFaceBoundedBy(body, carrier)) return face;
  return nullptr;
}

QRVMathDirection UnitOr(const QRVMathVector& vector) {
  return vector.Norm() > 0 ? QRVMathDirection(vector) : QRVMathDirection(1, 0, 0);
}

}  // namespace

HRESULT QRVSmFlatBendTools::PoseAxis() {
  QRVSoftwareConfiguration* configuration =
      _ShapeTopData ? _ShapeTopData->GetSoftwareConfiguration() : nullptr;
  if (!configuration) return E_FAIL;
  auto journal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData topData(configuration, journal.get());
  HRESULT status = CreatePoseAxisData(&topData);
  if (_Level >= OppositeFaceLevel) {
    if (FAILED(status)) return status;
    _AllAxesAlike = true;
    for (int i = 2; i <= _OrientationList.Size() && _AllAxesAlike; ++i)
      _AllAxesAlike = _OrientationList[i] == _OrientationList[i - 1];
    const double resolution = _GeoFactory ? _GeoFactory->GetTolerance().GetResolution() : 0.001;
    for (int i = 1; i <= _OrientationList.Size() && _AllAxesAlike; ++i) {
      double width = 0;
      if (SUCCEEDED(ComputeWidthForFlatBend(i, width)) && width < resolution) _AllAxesAlike = false;
    }
    if (_AllAxesAlike && _OrientationList.Size() && _OrientationList[1] == 1) {
      _PoseOnOppositeFace = true;
      if (_SupportSide == 1 || _SupportSide == 2) _SupportSide = 3 - _SupportSide;
      journal = std::make_unique<QRVKBWJournalList>(configuration);
      topData.SetJournal(journal.get());
      status = CreatePoseAxisData(&topData);
    }
  }
  if (SUCCEEDED(status) && _ShapeTopData->GetJournal())
    _ShapeTopData->GetJournal()->InsertJournal(journal.release());
  return status;
}

HRESULT QRVSmFlatBendTools::CreatePoseAxisData(QRVTopData* topData) {
  if (!topData) return E_FAIL;
  _RadiusList.RemoveAll();
  _KFactorList.RemoveAll();
  _AngleList.RemoveAll();
  _AxisTypeList.RemoveAll();
  _OrientationList.RemoveAll();
  _AxisTagList.RemoveAll();
  _RadiusParmList.RemoveAll();
  _SupportFaceList.RemoveAll();
  _AxisBodyList.RemoveAll();
  if (_GeoFactory)
    for (QRVBody* posed : _PosedAxisBodyList) _GeoFactory->Remove(posed);
  _PosedAxisBodyList.RemoveAll();

  QRVListPtrQRVFace covered;
  if (_h3DBody)
    for (QRVCell* cell : _h3DBody->GetAllCells(2)) {
      const QRVSmFaceType type = FaceTypeOf(cell);
      if ((type == QRVSmBottomFace || type == QRVSmTopFace) && (_SupportSide == 0 || type == _SupportSide))
        covered.Append(static_cast<QRVFace*>(cell));
    }
  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  if (!flatBend || !_GeoFactory || !_h3DBody) return E_FAIL;
  for (int k = 1; k <= _AxisObjList.Size(); ++k) {
    const HRESULT posed = PoseAxisElement(topData, covered, k);
    if (FAILED(posed)) return posed;
  }
  return S_OK;
}

// One axis element: its projection onto the covered faces, one posed axis per domain of it.
HRESULT QRVSmFlatBendTools::PoseAxisElement(QRVTopData* topData, const QRVListPtrQRVFace& covered,
                                            int index) {
  const QRVISpecObject_var& axis = _AxisObjList[index];
  QRVBody_var axisBody;
  if (axis) QRVBendoraTools::GetBodyFromSpec(axis, axisBody);
  if (!axisBody) return Failure("QRVBendoraInternalError_ERR_0538", __LINE__);
  _AxisBodyList.Append(axisBody.Get());

  QRVBody* projected = nullptr;
  const HRESULT made = QRVProtect(
      [&] {
        QRVBody_var support(_h3DBody);
        QRVSmProject project(_GeoFactory.Get(), topData, axisBody, support, nullptr);
        if (_PoseOnOppositeFace)
          project.SetMaxDistance(_GeoFactory->GetTolerance().GetResolution() + _Thickness);
        else
          project.SetPosageMode(1, 0);
        project.SetCoveredFaces(covered);
        project.Run();
        projected = project.GetResult();
        project.GetSupportFaces(_SupportFaceList, 1);
        return S_OK;
      },
      Source, __LINE__);
  // The pieces take its domains: it goes alone, on every road out.
  const QRVSmOwnedBody ownedProjected(*_GeoFactory, projected, QRVSmRemoval::Alone);
  if (FAILED(made)) {
    QRVError::QRVCleanLastError();
    return Failure("QRVBendoraInternalError_ERR_0207", __LINE__);
  }
  if (!projected) return Failure("QRVBendoraInternalError_ERR_0207", __LINE__);

  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  for (QRVDomain* domain : projected->GetDomains()) {
    QRVBody* piece = _GeoFactory->CreateBody();
    piece->AddDomain(*domain);
    piece->Completed();
    _PosedAxisBodyList.Append(piece);
    if (const HRESULT single = IsASingleBend(domain); FAILED(single)) return single;

    QRVCell* first = domain->GetCellCount() ? domain->GetCell(1) : nullptr;
    QRVCell* origin = nullptr;
    if (first && topData->GetJournal()) {
      QRVListPtrQRVGeometry origins;
      topData->GetJournal()->FindFirsts(first, origins);
      for (QRVGeometry* candidate : origins)
        if (auto* cell = dynamic_cast<QRVCell*>(candidate); cell && cell->BelongsTo(axisBody.Get())) {
          origin = cell;
          break;
        }
    }
    if (!origin) return E_FAIL;
    QRVISpecObject_var line;
    if (FAILED(RetrieveFeatureFromCell(origin, axis, line)) || !line) {
      QRVError::QRVCleanLastError();
      return E_FAIL;
    }
    double radius = 0, angle = 0, kFactor = 0;
    int orientation = 0, axisType = 0;
    flatBend->GetLineValues(line, radius, angle, kFactor, orientation, axisType);
    if (!IsOpeningAngle(angle)) return QRVSmBadValue(AngleParameterOf(flatBend, line), QRV_HERE);
    // A radius below zero, beyond the model or not a number bends no sheet.
    if (!(radius >= 0 && radius < QRVGetDefaultTolerance().GetModelSize())) {
      QRVISpecObject_var radiusParameter;
      flatBend->GetLineRadiusParm(line, radiusParameter);
      return QRVSmBadValue(QRVICkeParm_var(radiusParameter.Get()), QRV_HERE);
    }
    _RadiusList.Append(radius);
    _AngleList.Append(angle);
    _KFactorList.Append(kFactor);
    _OrientationList.Append(orientation);
    _AxisTypeList.Append(axisType);
    _AxisTagList.Append(QRVMfGetDiezele(line.Get()));
    QRVISpecObject_var radiusParm;
    flatBend->GetLineRadiusParm(line, radiusParm);
    _RadiusParmList.Append(radiusParm);
  }
  return S_OK;
}

HRESULT QRVSmFlatBendTools::IsASingleBend(QRVDomain* domain) {
  if (!domain) return E_FAIL;
  const QRVListPtrQRVCell vertices = domain->GetAllCells(0);
  if (vertices.Size() == 2) return S_OK;
  if (vertices.Size() < 2) return Failure("QRVBendoraInternalError_ERR_0213", __LINE__);
  const QRVMathPoint p1 = vertices[1]->GetOwnPoint(), p2 = vertices[2]->GetOwnPoint();
  const QRVListPtrQRVCell edges = domain->GetAllCells(1);
  QRVFace* face = edges.IsEmpty() ? nullptr : FaceUnder(_h3DBody.Get(), edges[1]);
  auto* plane = face ? dynamic_cast<QRVPlane*>(face->GetSurface()) : nullptr;
  if (!face) return Failure("QRVBendoraInternalError_ERR_0207", __LINE__);
  if (!plane) return Failure("QRVBendoraInternalError_ERR_0209", __LINE__);
  const QRVMathVector along = p2 - p1;
  const QRVMathVector normal = plane->GetMathPlane().GetNormal();
  if ((normal ^ along).Norm() <= 0) return Failure("QRVBendoraInternalError_ERR_0213", __LINE__);
  const QRVMathPlane through(p1, normal, along);
  for (int i = 3; i <= vertices.Size(); ++i)
    if (through.DistanceTo(vertices[i]->GetOwnPoint()) > StraightnessTolerance)
      return Failure("QRVBendoraInternalError_ERR_0213", __LINE__);
  return S_OK;
}

HRESULT QRVSmFlatBendTools::CreateExtract() {
  // No support face: no axis was laid on the sheet.
  if (_SupportFaceList.IsEmpty()) return Failure("QRVBendoraInternalError_ERR_0207", __LINE__);
  _TrimOffset2 = _Thickness;
  _TrimOffset1 = 0;
  _SkinSide = FaceTypeOf(_SupportFaceList[1]);
  int side = 1;
  if (_SkinSide == QRVSmTopFace) {
    _TrimOffset1 = _Thickness;
    _TrimOffset2 = 0;
    side = -1;
  }
  if (!_ShapeTopData || !_GeoFactory) return E_FAIL;
  const HRESULT made = QRVProtect(
      [&] {
        const std::unique_ptr<QRVZLPTopExtract> extract(
            QRVCreateZLPTopExtract(_GeoFactory.Get(), *_ShapeTopData, _h3DBody.Get()));
        if (!extract) return E_FAIL;
        extract->SetFace(dynamic_cast<QRVFace*>(_SupportFaceList[1]));
        if (const QRVError_var failed = extract->Run()) failed->Throw(Source, __LINE__);
        _hExtractedShellBody = extract->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  // A failed extraction, or one that finds no skin, leaves nothing for the bends to work on.
  if (FAILED(made)) return made;
  if (!_hExtractedShellBody) return QRVSmFailure("QRVBendoraInternalError_ERR_0214", QRV_HERE);
  if (const QRVISmFlatBend_var flatBend(_hFlatBend.Get()); flatBend) flatBend->SetTopBottomInformation(side);
  return S_OK;
}

HRESULT QRVSmFlatBendTools::GetSimplifiedExtractedSkin() {
  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  if (!_ShapeTopData || !_GeoFactory || !flatBend) return E_FAIL;
  // The extractor's kinds: 1 top faces, 2 bottom faces.
  int kind = 2;
  if (_SupportFaceList.Size()) {
    if (FaceTypeOf(_SupportFaceList[1]) == QRVSmTopFace) kind = 1;
  } else {
    int side = 1;
    flatBend->GetTopBottomInformation(side);
    if (side == -1) kind = 1;
  }
  QRVKBWJournalList journal(_ShapeTopData->GetSoftwareConfiguration());
  QRVTopData topData(_ShapeTopData->GetSoftwareConfiguration(), &journal);
  RemoveBody(_hExtractedSkin);
  const HRESULT made = QRVProtect(
      [&] {
        const std::unique_ptr<QRVZLPTopExtract> extract(
            QRVCreateZLPTopExtract(_GeoFactory.Get(), topData, _h3DBody.Get()));
        if (!extract) return E_FAIL;
        extract->SetFaceType(kind);
        if (const QRVError_var failed = extract->Run()) failed->Throw(Source, __LINE__);
        _hExtractedSkin = extract->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  // A failed extraction passes its error on; without a skin, or one that cannot be simplified, the bends
  // have nothing to be located on.
  if (FAILED(made)) return made;
  if (!_hExtractedSkin || FAILED(SimplifyFaces()) || !_hSupportBody)
    return QRVSmFailure("QRVBendoraInternalError_ERR_0214", QRV_HERE);
  return S_OK;
}

HRESULT QRVSmFlatBendTools::SimplifyFaces() {
  if (!_ShapeTopData || !_GeoFactory || !_hExtractedSkin) return E_FAIL;
  QRVKBWJournalList journal(_ShapeTopData->GetSoftwareConfiguration());
  QRVTopData topData(_ShapeTopData->GetSoftwareConfiguration(), &journal);
  QRVSmOwnedBody owned(*_GeoFactory, _GeoFactory->CreateBody(QRVBodyFreezeOff));
  QRVBody* copy = owned.Get();
  const HRESULT made = QRVProtect(
      [&] {
        QRVSmartBodyDuplicator duplicator(_GeoFactory.Get(), &topData, _hExtractedSkin.Get(), copy);
        duplicator.SetFreezeMode(QRVBodyFreezeOff);
        duplicator.Run();
        _hExtractedSkin->Freeze();
        QRVSimplifyOperator simplify(_GeoFactory.Get(), &topData);
        simplify.SetFreezeMode(QRVBodyFreezeOff);
        simplify.SetDimensionToSimplify(2);
        simplify.SetBody(copy);
        simplify.SimplifyCells(copy->GetAllCells(2));
        simplify.Run();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(made)) {
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  copy->Completed();
  RemoveBody(_hSupportBody);
  _hSupportBody = owned.Release();
  return S_OK;
}

// The width of the bend of a posed axis: (R + K T) times the bend angle. A design table's K factor
// replaces the axis's own, and a radius too small for the bend is raised unless every axis is alike.
HRESULT QRVSmFlatBendTools::ComputeWidthForFlatBend(const int& index, double& width) {
  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  if (index < 1 || !flatBend || index > _RadiusList.Size() || index > _KFactorList.Size() ||
      index > _AngleList.Size())
    return E_FAIL;
  const double epsilon = _GeoFactory ? _GeoFactory->GetTolerance().GetResolution() : 0.001;
  double radius = _RadiusList[index], kFactor = _KFactorList[index];
  const double angle = _AngleList[index];
  if (const QRVISmManageDesignTable_var table(_hFlatBend.Get()); table) {
    int type = 1;
    flatBend->GetParmValueType(type);
    const int entry = type != 0 ? index : 1;
    if (entry <= _RadiusParmList.Size() && _RadiusParmList[entry]) {
      double fromTable = kFactor;
      unsigned char found = 0;
      const HRESULT asked = table->GetKFactor(_RadiusParmList[entry], _Thickness, angle, fromTable, found);
      if (FAILED(asked) && QRVError_var(QRVError::QRVGetLastError(asked))) return asked;
      if (SUCCEEDED(asked) && found) {
        kFactor = fromTable;
        _KFactorList[index] = kFactor;
      }
    }
  }
  const double bend = angle == 180 ? 180 : 180 - angle;
  const double bendRadians = bend * std::numbers::pi / 180;
  const double minimum =
      std::max(epsilon * std::sqrt(3.0), epsilon * std::sqrt(3.0) / bendRadians - kFactor * _Thickness);
  if (!_AllAxesAlike && minimum > radius) {
    radius = minimum;
    _RadiusList[index] = radius;
  }
  width = (radius + kFactor * _Thickness) * bendRadians;
  return S_OK;
}

HRESULT QRVSmFlatBendTools::GetDirection(const QRVISpecObject_var& axis, QRVMathDirection& direction,
                                         QRVMathPoint& point) {
  // A line drawn in a sketch: its ends placed in space by its sketch.
  if (const QRVI2DElement_var drawn(axis.Get()); drawn && drawn->GetKind() == QRV2DKind::Line) {
    const QRVISketch_var sketch(axis->GetFather().Get());
    if (!sketch) return E_FAIL;
    point = sketch->ToSpace(drawn->GetStartPoint());
    direction = UnitOr(sketch->ToSpace(drawn->GetEndPoint()) - point);
    return S_OK;
  }
  const QRVIMfBRep_var selection(axis.Get());
  if (!selection) return E_FAIL;
  QRVListPtrQRVCell cells;
  if (FAILED(QRVProtect(
          [&] {
            cells = selection->GetCells();
            return S_OK;
          },
          Source, __LINE__))) {
    QRVError::QRVCleanLastError();
    return S_OK;
  }
  for (QRVCell* cell : cells)
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) {
      point = edge->GetPointAt(QRVEdge::Start);
      direction = UnitOr(edge->GetPointAt(QRVEdge::End) - point);
      break;
    }
  return S_OK;
}

HRESULT QRVSmFlatBendTools::GetAxisBodyAndFixedPoint(const QRVISpecObject_var& axis, QRVBody_var& axisBody,
                                                     QRVBody_var& fixedPointBody) {
  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  if (!flatBend || !_ShapeTopData || !_GeoFactory) return E_FAIL;
  QRVISpecObject_var fixed;
  flatBend->GetFixedPoint(fixed);
  if (fixed) QRVBendoraTools::GetBodyFromSpec(fixed, fixedPointBody);
  if (axis) QRVBendoraTools::GetBodyFromSpec(axis, axisBody);
  return axisBody && fixedPointBody ? S_OK : E_FAIL;
}

HRESULT QRVSmFlatBendTools::GetListOfAxisBodiesOnSameLine(const QRVBody_var& axisBody,
                                                          QRVListPtrQRVBody& bodies) {
  QRVEdge* edge = FirstEdgeOf(axisBody.Get());
  if (!edge) return E_FAIL;
  if (_IsComputingView) {
    bodies.Append(_PosedAxisBodyList);
    return S_OK;
  }
  // The axis body comes from the other view: its edge is another object on the same line.
  for (QRVBody* posed : _PosedAxisBodyList)
    if (QRVEdge* other = FirstEdgeOf(posed); other && IsSameEdges(QRVEdge_var(other), QRVEdge_var(edge)))
      bodies.Append(posed);
  return S_OK;
}

HRESULT QRVSmFlatBendTools::GetSupportCellFromAxisBody(const QRVBody_var& axisBody,
                                                       const QRVBody_var& support, QRVCell*& cell) {
  cell = nullptr;
  QRVEdge* edge = FirstEdgeOf(axisBody.Get());
  if (!edge || !support) return E_FAIL;
  for (const QRVCellAbove& above : edge->GetCellsAbove(support.Get()))
    if (dynamic_cast<QRVFace*>(above.cell)) {
      cell = above.cell;
      return S_OK;
    }
  // A posed axis is laid down on the sheet: it bounds nothing there and lies on its face.
  for (QRVCell* carrier : edge->GetCarriers(support.Get()))
    if (dynamic_cast<QRVFace*>(carrier)) {
      cell = carrier;
      return S_OK;
    }
  return E_FAIL;
}

HRESULT QRVSmFlatBendTools::RetrieveFeatureFromCell(QRVCell* cell, const QRVISpecObject_var& axis,
                                                    QRVISpecObject_var& feature) {
  feature = nullptr;
  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  if (!flatBend || !cell) return E_FAIL;
  QRVListValQRVISpecObject_var lines;
  flatBend->GetLinesFeaturized(lines);
  if (lines.IsEmpty()) {
    // Lines drawn in a sketch carry their parameters themselves: the sketch line behind the cell, known
    // by its ends.
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge || !_GeoFactory) return E_FAIL;
    const double resolution = _GeoFactory->GetTolerance().GetResolution();
    const QRVISketch_var own(axis.Get());
    QRVListValQRVISpecObject_var sketchLines;
    flatBend->GetAxisLines(sketchLines);
    for (const QRVISpecObject_var& line : sketchLines) {
      // Only the lines of the axis element that the cell comes from.
      if (own && line && own.Get() != QRVISketch_var(line->GetFather().Get()).Get()) continue;
      if (QRVSmFlatBendIsEdgeOfSketchLine(edge, line, resolution)) {
        feature = line;
        break;
      }
    }
    return feature ? S_OK : E_FAIL;
  }
  // The parameters hang under the featurized lines, so it is among them that the cell is looked for.
  for (const QRVISpecObject_var& line : lines) {
    const QRVIMfBRep_var selection(line.Get());
    if (!selection) continue;
    QRVListPtrQRVCell cells;
    const HRESULT read = QRVProtect(
        [&] {
          cells = selection->GetCells();
          return S_OK;
        },
        Source, __LINE__);
    if (FAILED(read)) {
      QRVError::QRVCleanLastError();
      continue;
    }
    if (cells.Contains(cell)) {
      feature = line;
      return S_OK;
    }
  }
  return E_FAIL;
}

bool QRVSmFlatBendIsEdgeOfSketchLine(const QRVEdge* edge, const QRVISpecObject_var& line, double resolution) {
  const QRVI2DElement_var drawn(line.Get());
  if (!edge || !drawn || drawn->GetKind() != QRV2DKind::Line) return false;
  const QRVISketch_var sketch(line->GetFather().Get());
  if (!sketch) return false;
  const QRVMathPoint start = sketch->ToSpace(drawn->GetStartPoint());
  const QRVMathPoint end = sketch->ToSpace(drawn->GetEndPoint());
  const QRVMathPoint a = edge->GetPointAt(QRVEdge::Start), b = edge->GetPointAt(QRVEdge::End);
  return (a.DistanceTo(start) <= resolution && b.DistanceTo(end) <= resolution) ||
         (a.DistanceTo(end) <= resolution && b.DistanceTo(start) <= resolution);
}

QRVListPtrQRVCell QRVSmFlatBendAxisFeatureCells(const QRVISpecObject_var& feature, double resolution) {
  QRVListPtrQRVCell cells;
  if (!feature) return cells;
  if (const QRVI2DElement_var drawn(feature.Get()); drawn) {
    QRVBody_var body;
    if (const QRVISpecObject_var sketch = feature->GetFather(); sketch)
      QRVBendoraTools::GetBodyFromSpec(sketch, body);
    if (body)
      for (QRVCell* cell : body->GetAllCells(1))
        if (QRVSmFlatBendIsEdgeOfSketchLine(dynamic_cast<QRVEdge*>(cell), feature, resolution))
          cells.Append(cell);
    return cells;
  }
  const QRVIMfBRep_var selection(feature.Get());
  if (!selection) return cells;
  if (FAILED(QRVProtect(
          [&] {
            cells = selection->GetCells();
            return S_OK;
          },
          Source, __LINE__)))
    QRVError::QRVCleanLastError();
  return cells;
}
