// The flat shape of a flange on a curved guide, made by unfolding its folded shape instead of sweeping
// again: the folded shells are moved to the neutral fibre, unfolded onto the neutral plane of the flat
// sheet about the edges where they meet the sheet, moved back to the skin, merged onto the flat skin and
// closed by cutting wires where the folded flange had closing wires.
#include <cmath>
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVISketch.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVKBWJournalList.h"
#include "QRVLaw.h"
#include "QRVMathBox.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVNaming.h"
#include "QRVSmBody.h"
#include "QRVSmCuttingWireOperator.h"
#include "QRVSmFlangeFPBuildAdaptor.h"
#include "QRVSmFlangeOffsets.h"
#include "QRVSmFlangeSweptWall.h"
#include "QRVSmLyingCell.h"
#include "QRVSmLyingOnEdgeChecker.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVTopParallel.h"
#include "QRVTopTools.h"
#include "QRVZLPMappingOperator.h"
#include "QRVZLPTopShellUnfold.h"
#include "QRVZLPTransformation.h"
#include "sheet/QRVThickenOp.h"

namespace {

constexpr const char* Source = "QRVSmFlangeFPBuildCurved";
// Last images: the modifications only.
const QRVKBWJournalRequest ModifiedImages = QRVKBWJournalRequest(1);
// From this level a K factor above one half takes the fibre at (1 - K) t when its image is the longer,
// as the flat profile does: the shorter image is then the one at K t on an outer face.
constexpr short LongerImageLevel = 299;

// The edges among the last images of the cell in the journal.
QRVListPtrQRVCell LastEdges(const QRVKBWJournalList& journal, QRVCell* cell) {
  QRVListPtrQRVGeometry images;
  journal.FindLasts(cell, images, ModifiedImages);
  QRVListPtrQRVCell edges;
  for (QRVGeometry* image : images)
    if (auto* edge = dynamic_cast<QRVEdge*>(image)) edges.Append(edge);
  return edges;
}

}  // namespace

HRESULT QRVSmFlangeFPBuildAdaptor::CreateShapeForCurvedFlange() {
  if (!_FoldedFlangeBody || !_Flange || !_ShapeJournal || !_Factory) return E_FAIL;
  const QRVISmFlange_var flange(_Flange.Get());
  if (!flange) return E_FAIL;
  flange->GetKFactor(_KFactor);
  CreateExtract(_Orientation == -1 ? 1 : 0);
  if (!_FoldedSkin || !_FlatSkin) return E_FAIL;

  QRVISpecObject_var profile;
  flange->GetProfile(profile);
  _ProfileBody = QRVBody_var();
  if (profile) QRVBendoraTools::GetBodyFromSpec(profile, _ProfileBody);

  if (FAILED(GetAccrocheData(_Configuration.Get()))) return E_FAIL;
  const QRVIZLPTransformation_var maps(_Flange.Get());
  QRVIMapTransformation* attachMap = nullptr;
  if (maps && _AttachFace) maps->FindTransformation(_AttachFace.Get(), nullptr, attachMap, 0);
  if (!attachMap) return E_FAIL;
  // The graph comes with a reference for the caller.
  QRVIMapGraph_var graph;
  graph.Adopt(attachMap->GetGraph());
  if (graph) _MapGraph = graph;

  _FoldedShapeShells = QRVBody_var(_Factory->CreateBody());
  _FoldedShapeWires = QRVBody_var(_Factory->CreateBody());
  for (QRVDomain* domain : _FoldedFlangeBody->GetDomains()) {
    if (dynamic_cast<QRVShell*>(domain))
      _FoldedShapeShells->AddDomain(*domain, QRVDomain::InBody);
    else if (dynamic_cast<QRVWire*>(domain))
      _FoldedShapeWires->AddDomain(*domain, QRVDomain::InBody);
  }

  if (const HRESULT connected = CreateConnectionData(); FAILED(connected)) return connected;

  QRVBody_var shells = _FoldedShapeShells;
  if (std::abs(_NeutralOffset) > _Resolution)
    if (const HRESULT moved = OffSetBody(_NeutralOffset, _FoldedShapeShells, shells); FAILED(moved))
      return moved;
  // The moved shells must not stay linked to the folded skin; shells that were not moved are the folded
  // view's own cells, whose links that view keeps.
  if (shells != _FoldedShapeShells) QRVTopCutting::DestroyCutting(shells.Get(), _FoldedSkin.Get());

  QRVListPtrQRVCell unfoldEdges;
  for (QRVCell* edge : _ConnectionEdges) {
    QRVListPtrQRVGeometry images;
    _ShapeJournal->FindLasts(edge, images, ModifiedImages);
    if (images.Size() != 1 || !dynamic_cast<QRVEdge*>(images[1])) return E_FAIL;
    unfoldEdges.Append(static_cast<QRVCell*>(images[1]));
  }

  QRVBody_var unfolded;
  QRVListPtrQRVIMapTransformation created;
  const HRESULT unfold = UnfoldFDShapeAtNeutralFiber(shells, unfoldEdges, _ConnectionTransformations,
                                                     _NeutralPlane, unfolded, created);
  if (FAILED(unfold) || !unfolded) return unfold;
  for (int i = created.Size(); i >= 1; --i) {
    QRVIMapTransformation* map = created[i];
    if (!map) continue;
    if (_MapGraph) _MapGraph->AddMap(map);
    if (maps) maps->AppendTransformation(map);
    map->Release();
  }

  QRVBody_var flat = unfolded;
  if (std::abs(_NeutralOffset) > _Resolution)
    if (const HRESULT moved = OffSetBody(-_NeutralOffset, unfolded, flat); FAILED(moved)) return moved;

  QRVBody_var merged;
  if (const HRESULT laid = AddLyingOn(flat, _FlatSkin, merged, _LyingOnEdges, _LyingOnEdgeSides);
      FAILED(laid))
    return laid;
  if (_LyingOnEdges.IsEmpty()) return E_FAIL;

  _FlatFlangeShape = merged;
  if (_FoldedShapeWires->GetDomainCount() > 0) {
    ComputeClosingWire(merged);
    if (_ClosingWireResult) {
      _Factory->Remove(merged.Get());
      _FlatFlangeShape = _ClosingWireResult;
    }
  }
  return CarryFoldedWires();
}

namespace {

// The side of a line from a to b on which a point lies, about the normal: 1 on its left, -1 on its right.
int SideOf(const QRVMathPoint& a, const QRVMathPoint& b, const QRVMathPoint& point,
           const QRVMathVector& normal) {
  const QRVMathVector chord = b - a;
  const QRVMathPoint middle = a + 0.5 * chord;
  return (normal ^ chord) * (point - middle) < 0 ? -1 : 1;
}

}  // namespace

// A wall that meets its neighbour at a corner leaves, among its folded wires, the cut of the
// neighbour's wall where the corner ends it: the mitre on the neighbour's skin. The trim of the folded
// sheet cuts the neighbour there; the flat sheet holds the neighbour as it was before this wall, so the
// wire is carried onto the flat skin by the maps of the sheet and the flat trim cuts there too. A
// carried edge keeps, as the attachment edges do, the side away from the wall: the part it cuts off is
// the neighbour's reach past the corner, which lies under this wall's corner.
HRESULT QRVSmFlangeFPBuildAdaptor::CarryFoldedWires() {
  // Only a wall that reaches past its ends meets a neighbour so; the wires of other walls close them
  // where they end inside the sheet, and the closing wires of the flat sheet stand for them.
  if (!IsProlonged() || !_FoldedShapeWires || _FoldedShapeWires->GetDomainCount() == 0) return S_OK;
  if (!_FlatFlangeShape || _LyingOnEdges.IsEmpty()) return E_FAIL;
  auto journal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
  QRVTopData top(_Configuration.Get(), journal.get());
  QRVBody_var image;
  const HRESULT mapped = QRVProtect(
      [&] {
        std::unique_ptr<QRVZLPMappingOperator> mapping(
            QRVCreateZLPMappingOperator(_Factory.Get(), top, _FoldedShapeWires.Get()));
        if (!mapping) return HRESULT(E_FAIL);
        mapping->SetSupport(_FoldedSkin.Get(), 0);
        mapping->SetTarget(_FlatSkin.Get(), 1);
        mapping->SetContextFeature(QRVBaseUnknown_var(_Flange.Get()), 0);
        mapping->Run();
        image = QRVBody_var(mapping->GetResult());
        return HRESULT(S_OK);
      },
      Source, __LINE__);
  if (FAILED(mapped) || !image) return FAILED(mapped) ? mapped : E_FAIL;

  // Where the wall lies: the middle of its flat shells.
  QRVMathBox box;
  for (QRVDomain* domain : _FlatFlangeShape->GetDomains())
    if (dynamic_cast<QRVShell*>(domain)) {
      QRVMathBox shellBox;
      domain->GetBoundingBox(shellBox);
      box.AddInBox(shellBox);
    }
  if (box.IsEmpty()) return E_FAIL;
  const QRVMathPoint wall = box.GetLow() + 0.5 * (box.GetHigh() - box.GetLow());
  const QRVMathVector normal = _NeutralPlane.GetNormal();
  const auto sideOf = [&](QRVCell* cell) {
    const auto* edge = static_cast<QRVEdge*>(cell);
    return SideOf(edge->GetVertex(QRVEdge::Start)->GetMathPoint(),
                  edge->GetVertex(QRVEdge::End)->GetMathPoint(), wall, normal);
  };
  // The side value that keeps the part away from the wall, read off the first attachment edge.
  const int away = _LyingOnEdgeSides[1] * sideOf(_LyingOnEdges[1]);

  for (QRVCell* edge : image->GetAllCells(1)) {
    _LyingOnEdges.Append(edge);
    _LyingOnEdgeSides.Append(away * sideOf(edge));
  }
  for (QRVDomain* domain : image->GetDomains()) _FlatFlangeShape->AddDomain(*domain, QRVDomain::InBody);
  // The carried edges are images of the folded ones: their side faces take the same names.
  journal->Tass();
  _ShapeJournal->InsertJournal(journal.release());
  _ShapeJournal->Tass();
  return S_OK;
}

HRESULT QRVSmFlangeFPBuildAdaptor::CreateConnectionData() {
  if (!_FoldedShapeShells || !_Flange || !_FoldedSkin || !_FlatSkin) return E_FAIL;
  const QRVIZLPTransformation_var maps(_Flange.Get());
  if (!maps) return E_FAIL;

  QRVListPtrQRVCell border;
  QRVListPtrQRVDomain domains;
  const QRVSmBody shells(_FoldedShapeShells.Get(), _Configuration.Get());
  if (FAILED(shells.GetBorderCells(border, domains))) return E_FAIL;
  QRVList<QRVListPtrQRVFace> lyingOn;
  for (QRVCell* cell : border) {
    if (!dynamic_cast<QRVEdge*>(cell)) continue;
    QRVListPtrQRVFace faces;
    QRVSmLyingCell(_FoldedSkin.Get(), cell).GetFacesLyingOn(faces);
    if (faces.IsEmpty()) continue;
    _ConnectionEdges.Append(cell);
    lyingOn.Append(faces);
  }
  if (_ConnectionEdges.IsEmpty()) return E_FAIL;

  for (int i = 1; i <= _ConnectionEdges.Size(); ++i) {
    QRVFace* folded = lyingOn[i][1];
    if (!folded) return E_FAIL;
    _FoldedConnectionFaces.Append(folded);
    QRVListPtrQRVCell twins;
    QRVMfBRepServices::GetCellsOfSameLabel(folded, _FoldedInputSpec.Get(), _FlatInputSpec.Get(), twins);
    for (QRVCell* twin : twins)
      if (dynamic_cast<QRVFace*>(twin)) _FlatConnectionFaces.Append(twin);
    QRVIMapTransformation* map = nullptr;
    maps->FindTransformation(folded, map, 0);
    if (map) _ConnectionTransformations.Append(map);
    QRVListPtrQRVFace bounded;
    shells.GetBoundingFaces(_ConnectionEdges[i], bounded);
    if (bounded.Size() != 1) return E_FAIL;
    _ShapeConnectionFaces.Append(bounded[1]);
  }
  if (_FoldedConnectionFaces.IsEmpty() || _FlatConnectionFaces.IsEmpty() || _ShapeConnectionFaces.IsEmpty())
    return E_FAIL;

  // The sides of the sheet's and of the flange's material where they meet.
  _RelativeOrientation = 1;
  QRVVertex* first = static_cast<QRVEdge*>(_ConnectionEdges[1])->GetVertex(QRVEdge::Start);
  if (!first) return E_FAIL;
  const QRVMathPoint p = first->GetOwnPoint();
  QRVSmNewTopoTools tools(_Configuration.Get());
  QRVMathDirection sheetSide(1, 0, 0), flangeSide(1, 0, 0);
  if (FAILED(tools.GetVectorInverseMatter(QRVFace_var(static_cast<QRVFace*>(_FoldedConnectionFaces[1])), p,
                                          _FoldedSkin, sheetSide)) ||
      FAILED(tools.GetVectorInverseMatter(QRVFace_var(static_cast<QRVFace*>(_ShapeConnectionFaces[1])), p,
                                          _FoldedFlangeBody, flangeSide)))
    return E_FAIL;
  if (QRVMathVector(sheetSide) * QRVMathVector(flangeSide) < 0) _RelativeOrientation = -1;

  _NeutralOffset = (1 - _KFactor) * _RelativeOrientation * _Thickness;
  if (!QRVISmPredefinedFlange_var(_Flange.Get()))
    if (const HRESULT computed = ComputeOffsetToNeutralFiberForUserFlange(); FAILED(computed))
      return computed;

  auto* flat = static_cast<QRVFace*>(_FlatConnectionFaces[1]);
  if (!flat) return E_FAIL;
  QRVMathDirection normal(0, 0, 0);
  QRVSmBody(_FlatSkin.Get(), _Configuration.Get()).GetNormalFaceInShell(flat, normal);
  QRVMathVector d = _RelativeOrientation * QRVMathVector(normal);
  d = d.Norm() > 0 ? d / d.Norm() : QRVMathVector(1, 0, 0);
  const QRVListPtrQRVCell edges = flat->GetAllCells(1);
  QRVVertex* corner = edges.IsEmpty() ? nullptr : static_cast<QRVEdge*>(edges[1])->GetVertex(QRVEdge::Start);
  if (!corner) return E_FAIL;
  _NeutralPlane = QRVMathPlane(corner->GetOwnPoint() + _NeutralOffset * d, d);
  return S_OK;
}

HRESULT QRVSmFlangeFPBuildAdaptor::ComputeOffsetToNeutralFiberForUserFlange() {
  if (!_Flange || !_Factory) return E_FAIL;
  if (QRVISmPredefinedFlange_var(_Flange.Get())) return E_FAIL;
  const QRVISmFlange_var flange(_Flange.Get());
  QRVISpecObject_var profile;
  if (flange) flange->GetProfile(profile);
  const QRVPlane_var plane(profile.Get());
  if (!QRVISketch_var(profile.Get()) || !plane || !_ProfileBody) return E_FAIL;

  QRVKBWJournalList local(_Configuration.Get());
  QRVTopData skinData(_Configuration.Get(), &local);
  const QRVSmFlangePlaneSkin support(_Factory.Get(), &skinData, plane.Get());
  if (!support) return E_FAIL;

  QRVVertex* start = nullptr;
  if (const HRESULT got =
          flange->GetProfileStartDirection(start, _ProfileStartsAtFirstExtremity, _ProfileStartDirection);
      FAILED(got))
    return got;
  if (!start || !_FoldedSkin) return E_FAIL;
  const QRVMathVector d =
      _ProfileStartsAtFirstExtremity ? _ProfileStartDirection : -1.0 * _ProfileStartDirection;
  QRVMathDirection normal(1, 0, 0);
  QRVSmNewTopoTools(_Configuration.Get())
      .GetShellMathNormalAtVertex(_Factory, _FoldedSkin, QRVVertex_var(start), normal);
  // The side of the material: the sheet's normal against the sketch's normal crossed with the direction
  // into the profile. A direction lying in the sketch plane would make this product vanish for a profile
  // drawn across the guide, whatever side the material is on.
  const QRVMathVector w = plane->GetMathPlane().GetNormal();
  const short side = (QRVMathVector(normal) * ((-1.0 * d) ^ w)) > 0 ? 1 : -1;

  double n = (1 - _KFactor) * _Thickness;
  if (std::abs(std::abs(n) - _Thickness) < 2 * _Resolution) n = _Thickness - 2 * _Resolution;
  const double distances[2] = {_Thickness - n, n};
  QRVKBWJournalList journal1(_Configuration.Get()), journal2(_Configuration.Get());
  QRVKBWJournalList* journals[2] = {&journal1, &journal2};
  for (int i = 0; i < 2; ++i) {
    QRVTopData top(_Configuration.Get(), journals[i]);
    QRVBody_var offset;
    const HRESULT made = QRVProtect(
        [&] {
          QRVLaw* law = QRVSmFlangeDistanceLaw(_Factory.Get(), _Configuration.Get(), distances[i]);
          std::unique_ptr<QRVDistanceTool> tool(
              QRVCreateTopEuclidianDistanceTool(_Factory.Get(), &top, side, law));
          offset =
              QRVSmFlangeParallel(_Factory.Get(), &top, _ProfileBody.Get(), support.Get(), tool.get(), law);
          return HRESULT(S_OK);
        },
        Source, __LINE__);
    if (FAILED(made)) QRVError::TakePendingError();
    if (offset) _Factory->Remove(offset.Get());
  }

  const QRVListPtrQRVCell edges = _ProfileBody->GetAllCells(1);
  if (edges.IsEmpty()) return E_FAIL;
  QRVCell* reference = _ProfileStartsAtFirstExtremity ? edges[1] : edges[edges.Size()];
  const double l1 = ImageLength(journal1, reference), l2 = ImageLength(journal2, reference);
  // The neutral fibre lies at (1 - K) t from a profile drawn on the bend's outer face, whose parallels
  // shorten as they go in, and at K t from one drawn on its inner face, whose parallels lengthen.
  const bool longer = _SheetMetalLevel >= LongerImageLevel && _KFactor > 0.5;
  const bool oneMinusK = longer ? l2 > l1 : l1 > l2;
  _NeutralOffset = _RelativeOrientation * _Thickness * (oneMinusK ? 1 - _KFactor : _KFactor);
  return S_OK;
}

HRESULT QRVSmFlangeFPBuildAdaptor::OffSetBody(double offset, const QRVBody_var& body, QRVBody_var& result) {
  result = QRVBody_var();
  if (!body || !_ShapeJournal) return E_FAIL;
  auto journal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
  QRVTopData top(_Configuration.Get(), journal.get());
  const HRESULT made = QRVProtect(
      [&] {
        QRVThick thick(&top, body.Get(), 0);
        thick.SetDefaultOffsetValue(offset);
        thick.Run();
        result = QRVBody_var(thick.GetResult());
        return HRESULT(S_OK);
      },
      Source, __LINE__);
  if (FAILED(made)) return made;
  QRVSmTopoTools::ReportTransformation(body, &top, 0, ModifiedImages);
  QRVMfJournalToolsBox::RemoveInfos(journal.get());
  _ShapeJournal->InsertJournal(journal.release());
  _ShapeJournal->Tass();
  return S_OK;
}

HRESULT QRVSmFlangeFPBuildAdaptor::UnfoldFDShapeAtNeutralFiber(
    const QRVBody_var& body, const QRVListPtrQRVCell& edges,
    const QRVListPtrQRVIMapTransformation& transformations, const QRVMathPlane& plane, QRVBody_var& unfolded,
    QRVListPtrQRVIMapTransformation& created) {
  unfolded = QRVBody_var();
  if (!_ShapeJournal || !body || edges.IsEmpty()) return E_FAIL;
  auto journal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
  QRVTopData top(_Configuration.Get(), journal.get());
  // The shells are held where they meet the sheet: each edge lands where the map of the sheet's face
  // under it carries it, on the neutral plane of the flat sheet.
  std::unique_ptr<QRVZLPTopShellUnfold> unfold(QRVCreateZLPTopShellUnfold(_Factory.Get(), top, body.Get()));
  unfold->SetFreeFormComputation(1);
  unfold->SetTargetPlane(plane);
  unfold->SetEdgesToMove(edges, transformations);
  if (const QRVError_var error = unfold->Run()) {
    unfold.reset();
    journal.reset();
    error->Throw(Source, __LINE__);
  }
  unfolded = QRVBody_var(unfold->GetResult());
  unfold->GetTransformations(created);
  unfold.reset();
  if (!unfolded) return S_OK;
  _ShapeJournal->InsertJournal(journal.release());
  _ShapeJournal->Tass();
  return S_OK;
}

HRESULT QRVSmFlangeFPBuildAdaptor::AddLyingOn(const QRVBody_var& body, const QRVBody_var& support,
                                              QRVBody_var& merged, QRVListPtrQRVCell& lyingOnEdges,
                                              QRVRawCollint& sides) {
  merged = QRVBody_var();
  if (!body || !support || !_ShapeJournal) return E_FAIL;
  QRVListPtrQRVCell mergeEdges;
  for (QRVCell* edge : _ConnectionEdges) mergeEdges.Append(LastEdges(*_ShapeJournal, edge));

  auto journal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
  QRVTopData top(_Configuration.Get(), journal.get());
  const HRESULT made = QRVProtect(
      [&] {
        QRVSmMergeWallOnSupport(_Factory.Get(), &top, body, support, mergeEdges, 0, true, merged,
                                lyingOnEdges, sides);
        return HRESULT(S_OK);
      },
      Source, __LINE__);
  if (FAILED(made)) return made;

  QRVSmTopoTools::ReportTransformation(body, &top, 0, ModifiedImages);
  const QRVListPtrQRVCell cells = support->GetAllCells();
  QRVListPtrQRVGeometry forgotten;
  for (int i = cells.Size(); i >= 1; --i) forgotten.Append(cells[i]);
  journal->ForgetObjects(forgotten);
  journal->Tass();
  _ShapeJournal->InsertJournal(journal.release());
  _ShapeJournal->Tass();
  return merged ? S_OK : E_FAIL;
}

HRESULT QRVSmFlangeFPBuildAdaptor::ComputeClosingWire(const QRVBody_var& merged) {
  if (_LyingOnEdges.IsEmpty()) return E_FAIL;
  QRVListPtrQRVSmCuttingEdge cuttingEdges;
  for (int i = 1; i <= _LyingOnEdges.Size(); ++i)
    cuttingEdges.Append(
        new QRVSmCuttingEdge(static_cast<QRVEdge*>(_LyingOnEdges[i]), _LyingOnEdgeSides[i], nullptr));
  QRVListPtrQRVSmVertexLyingOnInside vertices;
  QRVListPtrQRVSmLyingOnEdge lyingEdges;
  {
    QRVSmLyingOnEdgeChecker checker(_FlatSkin.Get(), cuttingEdges);
    checker.GetVerticesLyingOn(vertices, lyingEdges);
  }
  const auto release = [&] {
    for (QRVSmVertexLyingOnInside* vertex : vertices) delete vertex;
    for (QRVSmLyingOnEdge* edge : lyingEdges) delete edge;
    for (QRVSmCuttingEdge* edge : cuttingEdges) delete edge;
  };
  if (vertices.IsEmpty()) {
    release();
    return S_OK;
  }

  auto journal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
  QRVTopData top(_Configuration.Get(), journal.get());
  QRVListPtrQRVSmCuttingEdge wires;
  {
    QRVSmCuttingWireOperator cutting(_Factory.Get(), top, _FlatSkin, merged, vertices, lyingEdges, 0.0);
    cutting.SetImpactedFaces(_FlatConnectionFaces);
    // The closing wire's failure is not the wall's.
    cutting.Resolve(_ClosingWireResult, wires);
    if (!wires.IsEmpty() && _ClosingWireResult) {
      _LyingOnEdges.RemoveAll();
      _LyingOnEdgeSides.RemoveAll();
      for (QRVSmCuttingEdge* edge : wires)
        if (QRVEdge* cell = edge->GetEdge()) {
          _LyingOnEdges.Append(cell);
          _LyingOnEdgeSides.Append(edge->GetSide());
        }
      QRVSmTopoTools::ReportTransformation(merged, &top, 0, ModifiedImages);
    }
  }
  // The closing wires' journal goes into the shape journal with the pairs of folded and flat wires.
  if (_ClosingWireResult && _ShapeJournal) InsertJounralForCuttingWires(journal.release());
  for (QRVSmCuttingEdge* edge : wires) delete edge;
  release();
  return S_OK;
}
