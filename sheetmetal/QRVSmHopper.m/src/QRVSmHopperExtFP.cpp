// The flat wall of a hopper: its folded faces are walked from the opening, one side edge to the next,
// and each is given the map that unrolls it about its own axis at the neutral radius. A map is placed
// where the map before it leaves its far side (its exit motion), so that the faces follow each other
// in the flat view as they do folded.
#include "QRVSmHopperExtFP.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "QRVBendoraInputError.h"
#include "QRVBendoraTools.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVISmManageDesignTable.h"
#include "QRVISmManageKFactor.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVNaming.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmHopperCanonicServices.h"
#include "QRVSmRevolFace.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVTopMeasures.h"
#include "QRVZLPMappingOperator.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr const char* Source = "QRVSmHopper.m/src/QRVSmHopperExtFP";
// From this level the flat cells are journalled by the mapping itself.
constexpr short MappingJournalLevel = 126;

QRVVertex* OtherEnd(const QRVEdge* edge, const QRVVertex* vertex) {
  QRVVertex* start = edge->GetVertex(QRVEdge::Start);
  return start == vertex ? edge->GetVertex(QRVEdge::End) : start;
}

bool Joins(const QRVEdge* edge, const QRVVertex* a, const QRVVertex* b) {
  const QRVVertex* start = edge->GetVertex(QRVEdge::Start);
  const QRVVertex* end = edge->GetVertex(QRVEdge::End);
  return (start == a && end == b) || (start == b && end == a);
}

bool Touches(const QRVEdge* edge, const QRVVertex* vertex) {
  return edge->GetVertex(QRVEdge::Start) == vertex || edge->GetVertex(QRVEdge::End) == vertex;
}

// The edges of the skin at the vertex.
QRVListPtrQRVCell EdgesAt(QRVBody* skin, QRVVertex* vertex) {
  QRVListPtrQRVCell edges;
  if (vertex) QRVSmBody(skin, nullptr).GetBoundingCell(vertex, edges);
  return edges;
}

QRVEdge* EdgeJoining(const QRVListPtrQRVCell& edges, const QRVVertex* a, const QRVVertex* b) {
  for (QRVCell* cell : edges)
    if (auto* edge = dynamic_cast<QRVEdge*>(cell); edge && Joins(edge, a, b)) return edge;
  return nullptr;
}

double AreaOf(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration, QRVFace* face) {
  QRVTopData topData(configuration, nullptr);
  const std::unique_ptr<QRVDynMassProperties3D> mass(QRVDynCreateMassProperties3D(factory, &topData, face));
  if (!mass) return 0;
  mass->Run();
  return mass->GetArea();
}

// Whether the skin face is the inner face of the sheet: the sheet face it was thickened into (the
// reference face, the offset one of the pair when there is one) is larger than the skin face.
HRESULT IsInnerSkinFace(const QRVIZLPBaseComponent_var& component, QRVGeoFactory* factory,
                        QRVSoftwareConfiguration* configuration, QRVFace* face, bool& inner) {
  inner = true;
  void* out = nullptr;
  QRVISpecObject_var shape, result;
  if (SUCCEEDED(component->GetShape(QRVISpecObject::ClassId(), &out, QRVFoldedView)))
    shape.Adopt(static_cast<QRVISpecObject*>(out));
  out = nullptr;
  if (SUCCEEDED(component->GetResult(QRVISpecObject::ClassId(), &out, QRVFoldedView)))
    result.Adopt(static_cast<QRVISpecObject*>(out));
  QRVBrpScope* shapeScope = shape ? QRVMfGNServices::GetScope(shape.Get()) : nullptr;
  QRVBrpScope* resultScope = result ? QRVMfGNServices::GetScope(result.Get()) : nullptr;
  if (!shapeScope || !resultScope) return E_FAIL;
  QRVBrpObject* node = nullptr;
  if (shapeScope->FindNodesAssociatedToObject(face, node) != 1 || !node) return E_FAIL;
  QRVListPtrQRVBrpObject nodes;
  if (FAILED(QRVMfGNServices::UnGroup(node, resultScope, nodes)) || nodes.Size() < 2) return E_FAIL;
  std::vector<QRVFace*> sheetFaces;
  for (QRVBrpObject* each : nodes) {
    for (int index = 1; each && index <= each->GetNbAssociatedObjects() && sheetFaces.size() < 2; ++index) {
      auto* candidate = dynamic_cast<QRVFace*>(each->GetAssociatedObject(index));
      QRVSmFaceType type = QRVSmNoFaceType;
      if (candidate && SUCCEEDED(QRVSmExtractTools::GetFaceType(candidate, type)) &&
          (type == QRVSmBottomFace || type == QRVSmTopFace))
        sheetFaces.push_back(candidate);
    }
    if (sheetFaces.size() == 2) break;
  }
  if (sheetFaces.size() != 2) return E_FAIL;
  // The reference is the sheet face offset from the skin: the second of the pair when it lies on an
  // offset surface, or when the first is the skin face itself (an exact wall is thickened into exact
  // surfaces, so the first face of the pair then has the skin's own area).
  const double skinArea = AreaOf(factory, configuration, face);
  const double firstArea = AreaOf(factory, configuration, sheetFaces[0]);
  const bool firstOnSkin = std::abs(firstArea - skinArea) <= 1e-9 * std::max(1.0, skinArea);
  QRVFace* reference = sheetFaces[0];
  if (dynamic_cast<QRVOffsetSurface*>(sheetFaces[1]->GetSurface()) || firstOnSkin) reference = sheetFaces[1];
  inner = AreaOf(factory, configuration, reference) > skinArea;
  return S_OK;
}

}  // namespace

QRVSmHopperExtFP::QRVSmHopperExtFP(QRVIContainer_var& container, QRVISmHopper* hopper,
                                   QRVKBWJournalList* journal)
    : QRVSmHopperExt(container, hopper, journal) {}

long QRVSmHopperExtFP::BuildShape() {
  _shapeBody = nullptr;
  if (!_hopper || !_factory) return E_FAIL;
  QRVSmHopperCanonicData data;
  if (FAILED(QRVSmHopperCanonicServices::GetCanonicInputBuildShapeData(
          _hopper, data.firstProfile, data.secondProfile, data.firstEdge, data.secondEdge, data.firstOpening,
          data.secondOpening, data.firstSecond, data.secondSecond, data.edgeCount, data.closed)))
    return E_FAIL;

  // The folded skin, as the folded view reported it.
  const QRVIZLPBaseComponent_var component(_hopper.Get());
  const QRVIZLPTransformation_var maps(_hopper.Get());
  if (!component || !maps) return E_FAIL;
  void* out = nullptr;
  QRVISpecObject_var foldedShape;
  if (SUCCEEDED(component->GetShape(QRVISpecObject::ClassId(), &out, QRVFoldedView)))
    foldedShape.Adopt(static_cast<QRVISpecObject*>(out));
  QRVBody_var skinHandle;
  QRVBendoraTools::GetBodyFromSpec(foldedShape, skinHandle);
  QRVBody* skin = skinHandle.Get();
  if (!skin) return E_FAIL;

  Walk walk;
  QRVListPtrQRVCell vertices = skin->GetAllCells(0);
  QRVSmHopperCanonicServices::FindCorrespondingVertex(_factory.Get(), vertices, data.firstOpening, walk.w1);
  QRVSmHopperCanonicServices::FindCorrespondingVertex(_factory.Get(), vertices, data.firstSecond, walk.w3);
  QRVSmHopperCanonicServices::FindCorrespondingVertex(_factory.Get(), vertices, data.secondOpening, walk.w2);
  QRVSmHopperCanonicServices::FindCorrespondingVertex(_factory.Get(), vertices, data.secondSecond, walk.w4);
  QRVSmHopperCanonicServices::FindShapeFaceFD(skin, walk.w1, walk.w3, walk.face);
  if (!walk.face) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0600", Source, __LINE__);
  CompleteFaceVertices(walk);
  FindFaceEdges(skin, walk);
  const Walk first = walk;

  QRVIMapTransformation_var previous;
  const int faceCount = skin->GetCellCount(2);
  bool goOn = true;
  for (int step = 1; step <= faceCount && goOn; ++step) {
    QRVIMapTransformation_var transformation;
    if (FAILED(CreateFaceTransformation(walk, transformation))) return E_FAIL;
    if (transformation) {
      transformation->Attach(walk.face);
      QRVIMapGraph_var graph;
      if (SUCCEEDED(maps->CreateGraph(graph)) && graph) graph->AddMap(transformation.Get());
      // The face lies flat where the face before it leaves the flat view: at that map's exit motion.
      if (const QRVIMapAnalytic_var before(previous.Get()); before)
        transformation->SetPlacement(before->GetExitMotion());
      previous = transformation;
    }
    goOn = GetNextFace(skin, walk);
  }

  auto journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), journal.get());
  HRESULT status = E_FAIL;
  std::unique_ptr<QRVZLPMappingOperator> mapping(QRVCreateZLPMappingOperator(_factory.Get(), topData, skin));
  if (!mapping) return E_FAIL;
  try {
    mapping->SetContextFeature(QRVBaseUnknown_var(_hopper.Get()), 0);
    mapping->Run();
    _shapeBody = mapping->GetResult();
    status = _shapeBody ? S_OK : E_FAIL;
  } catch (const QRVException& caught) {
    status = QRVError::GetReturn(2, caught.Error(), nullptr, Source, __LINE__);
  }
  mapping.reset();
  journal->Tass();
  if (!_shapeBody) return status;
  if (QRVBendoraTools::GetLevel(_configuration.Get()) < MappingJournalLevel) {
    ReportUnfoldedCells(*journal, skin, data.closed, first);
  } else if (_journal) {
    InsertJournal(journal.release(), _journal);
  }
  return status;
}

HRESULT QRVSmHopperExtFP::CreateFaceTransformation(const Walk& walk,
                                                   QRVIMapTransformation_var& transformation) {
  transformation = nullptr;
  if (!walk.face || !walk.e1 || !_factory) return E_FAIL;
  const QRVIZLPTransformation_var maps(_hopper.Get());
  if (!maps) return E_FAIL;
  if (IsEgdeALine(_configuration.Get(), walk.e1))
    return maps->CreateTransformation(QRVMapRigidType, transformation);

  // The side edge at W1 is the fixed line of the face's map.
  QRVEdge* sideEdge = nullptr;
  for (QRVCell* cell : walk.face->GetAllCells(1))
    if (auto* edge = static_cast<QRVEdge*>(cell); edge != walk.e1 && Touches(edge, walk.w1)) sideEdge = edge;
  if (!sideEdge) return E_FAIL;
  QRVSmRevolFace revolution(walk.face, _configuration.Get());
  QRVMathAxis axis;
  double theta = 0;
  if (FAILED(revolution.GetMappingAxis(sideEdge, axis)) || FAILED(revolution.GetAngle(theta))) return E_FAIL;
  const bool cone = revolution.IsCone();
  if (!cone && !revolution.IsCylinder()) return S_OK;
  double alpha = 0;
  if (cone) {
    double coneAngle = 0;
    if (FAILED(revolution.GetConeAngle(coneAngle))) return E_FAIL;
    alpha = std::numbers::pi / 2 - coneAngle;
  }

  const double r1 = GetEdgeRadius(walk.e1);
  double thickness = _thickness;
  if (FAILED(QRVBendoraTools::GetPartThickness(_hopperSpec, thickness))) return E_FAIL;
  double k = 0.5;
  const QRVISmManageKFactor_var kFactor(_hopper.Get());
  if (!kFactor || FAILED(kFactor->GetKFactor(k))) return E_FAIL;

  // The neutral fibre lies k thicknesses away from the inner sheet face: from the skin face outwards
  // when the skin is the inner face, inwards when it is the outer one.
  bool inner = true;
  if (FAILED(IsInnerSkinFace(QRVIZLPBaseComponent_var(_hopper.Get()), _factory.Get(), _configuration.Get(),
                             walk.face, inner)))
    return E_FAIL;
  const double kPrime = inner ? k : k - 1;
  double rho = kPrime * thickness + r1;

  if (!cone) {
    // The bend table reads the open angle, the supplement of the angle the wall turns through.
    double tableK = 0;
    bool found = false;
    if (const HRESULT read = TableKFactor(r1, theta, tableK, found); FAILED(read)) return read;
    if (found) rho = (inner ? tableK : tableK - 1) * thickness + r1;
    if (FAILED(maps->CreateTransformation(QRVMapCylindricType, transformation))) return E_FAIL;
    const QRVIMapCylindric_var cylindric(transformation.Get());
    if (!cylindric) return E_FAIL;
    cylindric->SetFrame(axis);
    cylindric->SetAngle(theta);
    cylindric->SetFlatLength(rho * theta);
    return S_OK;
  }

  if (FAILED(maps->CreateTransformation(QRVMapConicType, transformation))) return E_FAIL;
  const QRVIMapConic_var conic(transformation.Get());
  if (!conic) return E_FAIL;
  QRVMathPoint apex;
  QRVMathVector first = axis.GetFirstDirection(), second = axis.GetSecondDirection(),
                third = axis.GetThirdDirection();
  QRVMathPoint ownOrigin;
  QRVMathVector ownFirst, ownSecond, ownThird;
  revolution.GetRevolAxis(ownOrigin, ownFirst, ownSecond, ownThird);
  if (ownThird * third < 0) {
    third = ownThird;
    second = ownThird ^ first;
  }
  if (FAILED(revolution.GetConeOrigin(apex))) return E_FAIL;
  // The apex of the neutral cone: the cone through the neutral fibre shares the axis, shifted along it.
  third.Normalize();
  const QRVMathPoint neutralApex = apex + third * (-(rho - r1) / std::sin(alpha));
  conic->SetFrame(QRVMathAxis(neutralApex, first, second, third));
  conic->SetHalfAngle(alpha);
  conic->SetAngle(theta);
  return S_OK;
}

double QRVSmHopperExtFP::GetEdgeRadius(QRVEdge* edge) const {
  QRVCurve* curve = nullptr;
  GetCanonicCurve(_configuration.Get(), edge, curve);
  const auto* circle = dynamic_cast<QRVCircle*>(curve);
  const double radius = circle ? circle->GetRadius() : 0.0;
  if (curve) curve->GetFactory()->Remove(curve);
  return radius;
}

HRESULT QRVSmHopperExtFP::TableKFactor(double radius, double sweptAngle, double& kFactor, bool& found) const {
  found = false;
  const QRVISmManageDesignTable_var table(_hopper.Get());
  if (!table || !table->HasBendTableAttr()) return S_OK;
  const double openAngle = 180.0 - sweptAngle * 180.0 / std::numbers::pi;
  unsigned char fromTable = 0;
  try {
    if (FAILED(table->GetKFactor(radius, _thickness, openAngle, kFactor, fromTable))) return S_OK;
  } catch (const QRVException& caught) {
    return QRVError::GetReturn(2, caught.Error(), nullptr, Source, __LINE__);
  }
  found = fromTable != 0;
  return S_OK;
}

void QRVSmHopperExtFP::CompleteFaceVertices(Walk& walk) {
  if (!walk.face || (walk.w2 && walk.w4)) return;
  for (QRVCell* cell : walk.face->GetAllCells(0)) {
    auto* vertex = static_cast<QRVVertex*>(cell);
    if (vertex == walk.w1 || vertex == walk.w2 || vertex == walk.w3 || vertex == walk.w4) continue;
    if (!walk.w4 && walk.w2)
      walk.w4 = vertex;
    else if (walk.w4)
      walk.w2 = vertex;
    return;
  }
}

void QRVSmHopperExtFP::FindFaceEdges(QRVBody* skin, Walk& walk) const {
  const QRVListPtrQRVCell atW3 = EdgesAt(skin, walk.w3);
  const QRVListPtrQRVCell atW2 = EdgesAt(skin, walk.w2);
  walk.e1 = EdgeJoining(atW3, walk.w3, walk.w1);
  walk.end = EdgeJoining(atW3, walk.w3, walk.w4);
  walk.e2 = EdgeJoining(atW2, walk.w2, walk.w4);
  walk.start = EdgeJoining(atW2, walk.w2, walk.w1);
}

bool QRVSmHopperExtFP::GetNextFace(QRVBody* skin, Walk& walk) const {
  if (!walk.end) return false;
  QRVListPtrQRVCell faces;
  QRVSmBody(skin, nullptr).GetBoundingCell(walk.end, faces);
  QRVFace* next = nullptr;
  for (QRVCell* cell : faces)
    if (cell != walk.face) next = static_cast<QRVFace*>(cell);
  if (!next) return false;
  const auto nextOf = [&](QRVVertex* at, QRVEdge* old) -> QRVEdge* {
    for (QRVCell* cell : next->GetAllCells(1))
      if (auto* edge = static_cast<QRVEdge*>(cell); edge != old && edge != walk.end && Touches(edge, at))
        return edge;
    return nullptr;
  };
  QRVEdge* e1 = nextOf(walk.w3, walk.e1);
  QRVEdge* e2 = nextOf(walk.w4, walk.e2);
  if (!e1 || !e2) return false;
  QRVEdge* end = walk.end;
  for (QRVCell* cell : next->GetAllCells(1))
    if (auto* edge = static_cast<QRVEdge*>(cell); edge != e1 && edge != e2 && edge != walk.end) {
      end = edge;
      break;
    }
  walk.start = walk.end;
  walk.end = end;
  walk.face = next;
  walk.w1 = walk.w3;
  walk.w2 = walk.w4;
  walk.e1 = e1;
  walk.e2 = e2;
  walk.w3 = OtherEnd(e1, walk.w1);
  walk.w4 = OtherEnd(e2, walk.w2);
  return walk.w3 && walk.w4;
}

// The first face of the flat wall and its edges, from the edge it shares with the next face; without one,
// from the image of the folded face's end side.
bool QRVSmHopperExtFP::FindFirstUnfoldedFace(const QRVKBWJournalList& mapping, QRVBody* flat,
                                             const Walk& folded, Walk& walk) const {
  const QRVListPtrQRVCell faces = flat->GetAllCells(2);
  if (faces.IsEmpty()) return false;
  walk.face = static_cast<QRVFace*>(faces[1]);
  const QRVListPtrQRVCell edges = walk.face->GetAllCells(1);
  const QRVSmBody body(flat, nullptr);
  for (QRVCell* cell : edges) {
    QRVListPtrQRVCell bounded;
    body.GetBoundingCell(cell, bounded);
    if (bounded.Size() > 1) {
      walk.end = static_cast<QRVEdge*>(cell);
      break;
    }
  }
  if (!walk.end && folded.end) {
    QRVListPtrQRVGeometry images;
    mapping.FindLasts(folded.end, images);
    for (QRVGeometry* image : images)
      if (edges.Contains(dynamic_cast<QRVCell*>(image))) walk.end = static_cast<QRVEdge*>(image);
  }
  if (!walk.end) return false;
  walk.w3 = walk.end->GetVertex(QRVEdge::Start);
  walk.w4 = walk.end->GetVertex(QRVEdge::End);
  for (QRVCell* cell : edges) {
    auto* edge = static_cast<QRVEdge*>(cell);
    if (edge == walk.end) continue;
    if (!walk.e1 && Touches(edge, walk.w3))
      walk.e1 = edge;
    else if (!walk.e2 && Touches(edge, walk.w4))
      walk.e2 = edge;
  }
  if (!walk.e1 || !walk.e2) return false;
  for (QRVCell* cell : edges)
    if (cell != walk.end && cell != walk.e1 && cell != walk.e2) walk.start = static_cast<QRVEdge*>(cell);
  walk.w1 = OtherEnd(walk.e1, walk.w3);
  walk.w2 = OtherEnd(walk.e2, walk.w4);

  // The mapping tells which flat edge lies on the first profile.
  QRVListPtrQRVGeometry images;
  mapping.FindLasts(folded.e1, images);
  QRVListPtrQRVGeometry edgeImages;
  for (QRVGeometry* image : images)
    if (dynamic_cast<QRVEdge*>(image)) edgeImages.Append(image);
  if (edgeImages.Size() == 1 && edgeImages[1] == walk.e2) {
    std::swap(walk.e1, walk.e2);
    std::swap(walk.w1, walk.w2);
    std::swap(walk.w3, walk.w4);
  }
  return true;
}

// The journal of the flat wall face by face: each folded face and its two profile edges modified into
// their flat images; an open wall also gives its two free sides.
void QRVSmHopperExtFP::ReportUnfoldedCells(const QRVKBWJournalList& mapping, QRVBody* skin,
                                           unsigned char closed, const Walk& first) {
  Walk folded = first;
  Walk flat;
  if (!FindFirstUnfoldedFace(mapping, _shapeBody, folded, flat)) return;
  auto journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  if (!closed) journal->Report(QRVKBWJournal::Modification, folded.start, flat.start);
  const int faceCount = skin->GetCellCount(2);
  for (int step = 1; step <= faceCount; ++step) {
    journal->Report(QRVKBWJournal::Modification, folded.face, flat.face);
    journal->Report(QRVKBWJournal::Modification, folded.e1, flat.e1);
    journal->Report(QRVKBWJournal::Modification, folded.e2, flat.e2);
    Walk nextFolded = folded;
    Walk nextFlat = flat;
    if (!GetNextFace(skin, nextFolded) || !GetNextFace(_shapeBody, nextFlat)) break;
    folded = nextFolded;
    flat = nextFlat;
  }
  if (!closed) journal->Report(QRVKBWJournal::Modification, folded.end, flat.end);
  journal->Tass();
  if (_journal) InsertJournal(journal.release(), _journal);
}
