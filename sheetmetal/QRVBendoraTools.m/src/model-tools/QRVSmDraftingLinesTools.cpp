#include "QRVSmDraftingLinesTools.h"

#include <cmath>
#include <memory>
#include <optional>

#include "QRVBendoraTools.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Pattern.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVPoint.h"
#include "QRVSmExtractTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmRetrieveFeatureFaces.h"
#include "QRVSurface.h"
#include "QRVTopDomains.h"
#include "QRVTopMakers.h"
#include "QRVVertex.h"
#include "QRVZLPCell.h"
#include "QRVZLPTolerance.h"

namespace {

// From this level on, predefined flanges of radius 0 give their straight bend edges as axis lines.
constexpr short nullRadiusFlangeLevel = 27;
// Tangent edges are recognised within this many large length epsilons of their line.
constexpr double tangentTolerance = 1000;

// An object of the base component in a view, asked for QRVISpecObject.
using ViewQuery = HRESULT (QRVIZLPBaseComponent::*)(const QRVInterfaceId&, void**, const char*);
QRVISpecObject_var InView(const QRVIZLPBaseComponent_var& component, ViewQuery query, const char* view) {
  void* object = nullptr;
  if (!component || FAILED(((*component).*query)(QRVISpecObject::ClassId(), &object, view)) || !object)
    return nullptr;
  QRVISpecObject_var held;
  held.Adopt(static_cast<QRVISpecObject*>(object));
  return held;
}

QRVSoftwareConfiguration_var ConfigurationOf(const QRVISpecObject_var& feature) {
  QRVSoftwareConfiguration_var configuration;
  int status = 0;
  QRVBendoraTools::GetConfiguration(feature, configuration, status);
  return configuration;
}

// A develop map that unrolls a cylinder: the map of a bend whose flat image was developed at the neutral
// fibre, as that of a wall prolonged past the ends of its guide is.
QRVIMapDevelop_var DevelopedCylinderOf(QRVIMapTransformation* map) {
  const QRVIMapDevelop_var developed(map);
  if (!developed || !dynamic_cast<const QRVCylinder*>(developed->GetSurface()) ||
      !developed->GetImageSurface())
    return nullptr;
  return developed;
}

// The map of a bend face of the flat pattern: its cylindrical map, else the develop map of its cylinder;
// null for a face of no bend.
QRVIMapTransformation_var BendMapOf(QRVIMapFactory& maps, QRVFace* face) {
  QRVListPtrQRVIMapTransformation attached;
  maps.GetMapObjects(face, attached);
  for (QRVIMapTransformation* map : attached)
    if (map && map->IsKindOf(QRVMapCylindricType)) return QRVIMapTransformation_var(map);
  for (QRVIMapTransformation* map : attached)
    if (map && DevelopedCylinderOf(map)) return QRVIMapTransformation_var(map);
  return nullptr;
}

// The first bend tangent line on the plane of a bend face of the flat pattern, and the bend's flat length.
// A cylindrical map's frame lies in folded space; its placement takes the fixed side, and with it the fixed
// tangent line of every layer, to the flat pattern: the layer of the face lies at the distance d of the
// axis there, so the first tangent line runs through O + d X along Z. A developed cylinder gives the
// images of its two bounding rulings (u = its start and end angles), laid on the face's plane: the first
// one is the tangent line, their distance the flat length.
bool TangentLineOf(const QRVFace& face, QRVIMapTransformation* map, QRVMathLine& first, double& length) {
  const auto* plane = dynamic_cast<const QRVPlane*>(face.GetSurface());
  if (const QRVIMapCylindric_var bend(map); bend) {
    const QRVMathAxis frame = bend->GetPlacement() * bend->GetFrame();
    const double d = plane ? plane->GetMathPlane().DistanceTo(frame.GetOrigin()) : 0.0;
    first = QRVMathLine(frame.GetOrigin() + d * frame.GetFirstDirection(), frame.GetThirdDirection());
    length = bend->GetFlatLength();
    return true;
  }
  const QRVIMapDevelop_var developed = DevelopedCylinderOf(map);
  if (!developed || !plane) return false;
  const QRVSurface* image = developed->GetImageSurface();
  const QRVSurLimits limits = developed->GetLimits();
  const QRVMathTransformation2D uv = developed->GetTransformation2D();
  const QRVMathPlane onto = plane->GetMathPlane();
  const auto at = [&](double u, double v) {
    const QRVMathPoint2D flat = uv * QRVMathPoint2D(u, v);
    return onto.Project(image->EvalPoint(QRVSurParam(flat.GetX(), flat.GetY())));
  };
  const double lowU = limits.GetLow().GetParamU(), highU = limits.GetHigh().GetParamU();
  const double lowV = limits.GetLow().GetParamV(), highV = limits.GetHigh().GetParamV();
  const QRVMathPoint start = at(lowU, lowV), along = at(lowU, highV), across = at(highU, lowV);
  if ((along - start).Norm() == 0) return false;
  first = QRVMathLine(start, along);
  length = first.DistanceTo(across);
  return length > 0;
}

QRVMathPoint PointOf(const QRVVertex* vertex) { return vertex->GetPoint()->GetMathPoint(); }

QRVMathPoint Middle(const QRVMathPoint& a, const QRVMathPoint& b) { return a + 0.5 * (b - a); }

struct Extremities {
  QRVMathPoint start, end;
};

// The two ends of each wire of a body of exactly two wires.
std::optional<std::pair<Extremities, Extremities>> TwoWires(const QRVBody& body) {
  if (body.GetDomainCount() != 2) return std::nullopt;
  Extremities ends[2];
  for (int position = 1; position <= 2; ++position) {
    const auto* wire = dynamic_cast<const QRVEdgeDomain*>(body.GetDomain(position));
    const QRVVertex* start = wire ? wire->GetVertex(0) : nullptr;
    const QRVVertex* end = wire ? wire->GetVertex(wire->GetCellCount()) : nullptr;
    if (!start || !end) return std::nullopt;
    ends[position - 1] = {PointOf(start), PointOf(end)};
  }
  return std::pair{ends[0], ends[1]};
}

}  // namespace

QRVSmDraftingLinesTools::QRVSmDraftingLinesTools(const QRVISpecObject_var& feature) : _feature(feature) {}

// The axis lines belong to whoever took them with GetAxisList.
QRVSmDraftingLinesTools::~QRVSmDraftingLinesTools() = default;

HRESULT QRVSmDraftingLinesTools::FindCylindricalFacesAndConstructLines(const unsigned char& ownResult) {
  const QRVIPrtContainer_var container = _feature ? _feature->GetFeatContainer() : QRVIContainer_var();
  _factory = container ? container->GetGeometricContainer() : nullptr;
  const QRVIMechanicalFeature_var mechanical = _feature;
  const QRVIPrtPart_var part = mechanical ? mechanical->GetPart() : QRVISpecObject_var();
  const QRVIMechanicalTool_var mainBody = part ? part->GetMainBody() : QRVISpecObject_var();
  const QRVISpecObject_var current = mainBody ? mainBody->GetCurrentShapeFeature() : QRVISpecObject_var();

  // The feature's own faces are those of its shape.
  const QRVIZLPBaseComponent_var component = _feature;
  const QRVISpecObject_var viewObject = InView(component, &QRVIZLPBaseComponent::GetShape, QRVFlatView);
  const QRVIZLPBaseComponent_var searched = ownResult ? _feature : current;
  if (!searched) return E_FAIL;
  _flatReference = InView(searched, &QRVIZLPBaseComponent::GetResult, QRVFlatView);

  // A search that finds nothing leaves no candidate.
  QRVListPtrQRVFace tops, bottoms;
  QRVSmRetrieveFeatureFaces(viewObject, _flatReference).GetTopBottomFacesInReference(tops, bottoms);
  QRVListPtrQRVFace candidates = bottoms;
  candidates.Append(tops);

  const QRVSoftwareConfiguration_var configuration = ConfigurationOf(_feature);
  _level = QRVBendoraTools::GetLevel(configuration.Get());
  if (_level >= nullRadiusFlangeLevel &&
      CheckAndTreatNullRadiusFlanges(viewObject, configuration.Get(), bottoms, tops))
    return S_OK;

  const QRVIMapFactory_var maps = QRVCreateMapContainer(_factory.Get(), configuration.Get());
  for (QRVFace* face : candidates)
    if (const QRVIMapTransformation_var map = BendMapOf(*maps, face))
      ConstructFaceLines(QRVFace_var(face), map.Get());
  return S_OK;
}

// A bend of radius 0 has no bend zone in the flat pattern: its bend line is an edge of the flange's flat
// shape that lies on the sheet before it, and that edge is its axis.
bool QRVSmDraftingLinesTools::CheckAndTreatNullRadiusFlanges(QRVISpecObject_var viewObject,
                                                             QRVSoftwareConfiguration* configuration,
                                                             QRVListPtrQRVFace bottomFaces,
                                                             QRVListPtrQRVFace topFaces) {
  QRVISmPredefinedFlange_var flange = _feature;
  if (!flange)
    if (const QRVIZLP_Pattern_var pattern = _feature) {
      QRVBaseUnknown_var repeated;
      pattern->GetPatternedFeature(repeated);
      flange = repeated;
    }
  double radius = -1;
  if (!flange || FAILED(flange->GetRadius(radius)) || radius != 0.0) return false;

  const QRVISpecObject_var input =
      InView(QRVIZLPBaseComponent_var(_feature), &QRVIZLPBaseComponent::GetInput, QRVFlatView);
  QRVBody_var inputBody, viewBody;
  if (input) QRVBendoraTools::GetBodyFromSpec(input, inputBody);
  if (viewObject) QRVBendoraTools::GetBodyFromSpec(viewObject, viewBody);
  if (!inputBody || !viewBody) return true;
  int position = 0;
  for (QRVCell* cell : viewBody->GetAllCells(1)) {
    if (cell->GetCarriers(inputBody.Get()).IsEmpty()) continue;
    ++position;
    auto* edge = static_cast<QRVEdge*>(cell);
    QRVVertex *start = nullptr, *end = nullptr;
    edge->GetVertices(start, end);
    if (!QRVZLPCell(configuration, edge).IsALine(3) || !start || !end) continue;
    _axisLines.Append(new QRVMathLine(PointOf(start), PointOf(end)));
    if (bottomFaces.Size() >= position && topFaces.Size() >= position) {
      _bendFaces.Append(bottomFaces[position]);
      _bendFaces.Append(topFaces[position]);
    }
  }
  return true;
}

// The edges of the face along the first tangent line, and those at the flat length L from it, are the
// face's bend tangent lines.
HRESULT QRVSmDraftingLinesTools::ConstructFaceLines(const QRVFace_var& face,
                                                    QRVIMapTransformation* transformation) {
  if (!face) return E_FAIL;
  QRVMathLine firstTangent;
  double flatLength = 0;
  if (!TangentLineOf(*face, transformation, firstTangent, flatLength)) return E_FAIL;
  const double tolerance = tangentTolerance * QRVZLPTolerance(_factory.Get()).LargeEpsgForLengthTest();

  QRVListPtrQRVCell own;
  for (QRVLoop* loop : face->GetLoops())
    for (int position = 1; position <= loop->GetCellCount(); ++position) {
      QRVEdge* edge = loop->GetEdge(position);
      QRVVertex *start = nullptr, *end = nullptr;
      edge->GetVertices(start, end);
      if (!start || !end || !_factory) continue;
      const QRVMathLine line(PointOf(start), PointOf(end));
      int diagnostic = 0;
      const double distance = firstTangent.DistanceTo(line, diagnostic);
      const bool parallel = diagnostic == QRVMathLine::ParallelDistinct;
      if (diagnostic == QRVMathLine::Coincident || (parallel && distance <= tolerance)) {
        _firstTangentLines.Append(edge);
      } else if (parallel && std::fabs(distance - flatLength) <= tolerance) {
        _secondTangentLines.Append(edge);
      } else {
        continue;
      }
      own.Append(edge);
      _draftingEdges.Append(edge);
    }

  const QRVSoftwareConfiguration_var configuration = ConfigurationOf(_feature);
  if (!configuration) return E_FAIL;
  const QRVSmOwnedBody wires(*_factory, _factory->CreateBody(1, "Unknown"));
  QRVTopData topData(configuration.Get(), nullptr);
  const HRESULT made = QRVProtect(
      [&] { return QRVCreateTopCreateDomains(_factory.Get(), wires.Get(), own, nullptr, nullptr, &topData); },
      QRV_HERE);
  if (FAILED(made)) {
    if (const QRVError_var error = QRVError::QRVGetLastError(made)) error->Flush();
    return E_FAIL;
  }
  const auto tangents = TwoWires(*wires.Get());
  if (!tangents) return E_FAIL;

  if (_draftingEdges.IsEmpty()) return E_FAIL;
  _bendFaces.Append(face.Get());
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face.Get(), type);
  if (type == QRVSmTopFace) return S_OK;

  // The axis joins the middles of the tangent lines' ends, paired by the way the lines run.
  const auto& [first, second] = *tangents;
  const bool alike = (first.start - first.end) * (second.start - second.end) > 0;
  const QRVMathPoint from = Middle(first.start, alike ? second.start : second.end);
  const QRVMathPoint to = Middle(first.end, alike ? second.end : second.start);
  _axisLines.Append(new QRVMathLine(from, to));
  return S_OK;
}

HRESULT QRVSmDraftingLinesTools::GetAxisList(QRVListPtrQRVMathLine& lines) {
  lines.Append(_axisLines);
  return S_OK;
}
HRESULT QRVSmDraftingLinesTools::GetBTL1List(QRVListPtrQRVGeometry& edges) {
  edges.Append(_firstTangentLines);
  return S_OK;
}
HRESULT QRVSmDraftingLinesTools::GetBTL2List(QRVListPtrQRVGeometry& edges) {
  edges.Append(_secondTangentLines);
  return S_OK;
}
HRESULT QRVSmDraftingLinesTools::GetGeometryList(QRVListPtrQRVGeometry& edges) {
  edges.Append(_draftingEdges);
  return S_OK;
}
HRESULT QRVSmDraftingLinesTools::GetFacesList(QRVListPtrQRVCell& faces) {
  faces.Append(_bendFaces);
  return S_OK;
}
HRESULT QRVSmDraftingLinesTools::GetLastFPResultOutBody(QRVISpecObject_var& reference) {
  reference = _flatReference;
  return S_OK;
}

// Each wire keeps its line, which the axis body holds from now on.
HRESULT QRVSmDraftingLinesTools::GetAxisBody(QRVBody_var& body) {
  if (_axisLines.IsEmpty() || !_factory) return E_FAIL;
  const QRVSoftwareConfiguration_var configuration = ConfigurationOf(_feature);
  if (!configuration) return E_FAIL;
  QRVBody* axes = _factory->CreateBody(1, "Unknown");
  auto journal = std::make_unique<QRVKBWJournalList>();
  QRVTopData topData(configuration.Get(), journal.get());
  const HRESULT result = QRVProtect(
      [&] {
        for (const QRVMathLine* axis : _axisLines) {
          QRVCurve* line[] = {_factory->CreateLine(axis->Eval(0), axis->Eval(1))};
          const QRVCrvLimits limits = line[0]->GetLimits();
          const short sense = 1;
          const std::unique_ptr<QRVWireOperator> wire(
              QRVCreateTopOldWire(_factory.Get(), &topData, 1, line, &limits, &sense));
          wire->Run();
          QRVBody* made = wire->GetResult();
          if (!made || made->GetDomainCount() != 1) return E_FAIL;
          // The wire moves into the body of the axes; the body the operator made for it goes.
          QRVDomain* axisWire = made->GetDomain(1);
          axes->AddDomain(*axisWire);
          made->RemoveDomain(*axisWire);
          _factory->Remove(made);
        }
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(result)) {
    if (const QRVError_var error = QRVError::QRVGetLastError(result)) error->Flush();
    _factory->Remove(axes);
    return E_FAIL;
  }
  body = axes;
  return S_OK;
}
