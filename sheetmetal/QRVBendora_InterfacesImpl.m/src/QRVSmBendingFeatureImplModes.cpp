// The two modes of a vertex where a bend edge leaves its support face: the compute mode from the extremity
// of the feature that bounds the support cell, the relimit mode from this feature's own extremity.
#include "QRVISmBendExtremity.h"
#include "QRVISmBendExtremityRelief2L.h"
#include "QRVISmFeatureReadValues.h"
#include "QRVSmBendingFeatureImpl.h"
#include "QRVSmRevolFace.h"
#include "QRVSmVertexLyingOnInsideKinds.h"

namespace {

using Vertex = QRVSmVertexLyingOnInside;
using Extremity = QRVISmBendExtremity;

struct Relief {
  double radial = 0;
  double axial = 0;
};

Relief ReliefOf(const QRVISpecObject_var& extremity) {
  Relief relief;
  if (const QRVISmBendExtremityRelief2L_var lengths(extremity.Get()); lengths)
    lengths->GetLengths(relief.radial, relief.axial);
  return relief;
}

// The K factor a feature gives for the face of a result; 0 when it gives none.
double KFactorOf(const QRVISpecObject_var& feature, const QRVISpecObject_var& result, const QRVFace* face) {
  double kFactor = 0;
  if (const QRVISmFeatureReadValues_var values(feature.Get()); values)
    values->GetKFactor(kFactor, result, face);
  return kFactor;
}

bool IsBendingFeature(const QRVISpecObject_var& feature) {
  return bool(QRVISmBendingFeature_var(feature.Get()));
}

bool IsBendFace(QRVFace* face, QRVSoftwareConfiguration* configuration) {
  if (!face) return false;
  QRVSmRevolFace revolution(face, configuration);
  return revolution.IsCylindrical() || revolution.IsConical();
}

}  // namespace

HRESULT QRVSmBendingFeatureImpl::SetVertexComputeMode(
    QRVSoftwareConfiguration* configuration, const QRVISpecObject_var&, QRVBody* supportBody, QRVBody* bodyA,
    QRVBody* bodyB, const QRVListPtrQRVCell& supportCells, const QRVListPtrQRVWire& supportWires,
    const QRVISpecObject_var& firstCandidate, const QRVISpecObject_var& secondCandidate,
    QRVSmVertexLyingOnInside* vertex, QRVListPtrQRVCell& impactedFaces) const {
  impactedFaces.RemoveAll();
  if (!vertex) return E_FAIL;
  // A vertex inside a face has no support cell to be bounded by: the cut there keeps its modes.
  if (vertex->IsATypeOf(Vertex::LyingOnFace)) return S_OK;
  const bool betweenShapes = vertex->IsATypeOf(Vertex::InterShape);

  QRVFace* supportFace = nullptr;
  QRVEdge* supportEdge = nullptr;
  GetSupportCells(vertex, supportFace, supportEdge);
  if (!supportFace && !betweenShapes) return E_FAIL;

  QRVISpecObject_var boundFeature, answeringCandidate;
  double kFactor = 0;
  if (supportFace) {
    QRVMathVector direction = vertex->GetDirection();
    if (direction.IsNull()) direction = {1, 0, 0};
    QRVISpecObject_var boundExtremity;
    QRVListPtrQRVCell otherBendingFaces;
    bool bound = false;
    const HRESULT values = GetBoundFeatureValues(
        supportFace, supportEdge, supportBody, bodyA, bodyB, firstCandidate, secondCandidate, direction,
        boundFeature, boundExtremity, answeringCandidate, otherBendingFaces, bound);
    impactedFaces.Append(otherBendingFaces);
    if (FAILED(values)) return values;
    kFactor = KFactorOf(Feature(), answeringCandidate, supportFace);
    if (bound) SetBoundFeatureVertexComputeMode(boundExtremity, kFactor, boundFeature, vertex);
  }

  // This feature's extremity where its edge leaves the vertex: for a vertex between two shapes, at the
  // end of the edge that the cut follows on the other shape.
  QRVEdge* edge = vertex->GetEdge();
  QRVVertex* at = vertex->GetVertex();
  if (betweenShapes) {
    QRVMathVector direction;
    static_cast<const QRVSmVertexInterShape*>(vertex)->GetInterCuttingDirection(
        configuration, supportBody, supportCells, supportWires, direction);
    if (direction.IsNull() || FAILED(direction.Normalize())) direction = {1, 0, 0};
    GetEndVertex(edge, direction, at);
  }
  QRVISpecObject_var extremity;
  if (HRESULT status = GetExtremity(at, edge, supportBody, bodyA, bodyB, extremity); FAILED(status))
    return status;
  return SetFeatureVertexComputeMode(extremity, supportFace, kFactor, boundFeature, answeringCandidate,
                                     vertex);
}

HRESULT QRVSmBendingFeatureImpl::SetBoundFeatureVertexComputeMode(const QRVISpecObject_var& boundExtremity,
                                                                  double kFactor,
                                                                  const QRVISpecObject_var& boundFeature,
                                                                  QRVSmVertexLyingOnInside* vertex) const {
  if (!vertex) return S_OK;
  const QRVISmBendExtremity_var extremity(boundExtremity.Get());
  if (!extremity) {
    vertex->SetMode(Vertex::Mini);
    return S_OK;
  }
  int type = 0;
  extremity->GetType(type);
  switch (type) {
    case Extremity::Minimum:
      vertex->SetMode(IsPropagateMinExtremity() ? Vertex::FlatJoint2 : Vertex::Mini);
      break;
    case Extremity::SquareRelief:
    case Extremity::RoundRelief: {
      vertex->SetMode(type == Extremity::SquareRelief ? Vertex::MiniSquareRelief : Vertex::MiniRoundRelief);
      const Relief relief = ReliefOf(boundExtremity);
      if (auto* between = dynamic_cast<QRVSmVertexInterShape*>(vertex)) {
        between->SetInterAxialLength(relief.axial);
        between->SetInterRadialLength(relief.radial);
      } else {
        vertex->SetAxialLength(relief.axial);
        vertex->SetRadialLength(relief.radial);
      }
      break;
    }
    case Extremity::Linear:
      vertex->SetMode(Vertex::Linear);
      break;
    case Extremity::Tangent:
      vertex->SetMode(Vertex::Tangent);
      break;
    case Extremity::Closed:
      vertex->SetMode(Vertex::Closed);
      break;
    case Extremity::FlatJoint:
      vertex->SetMode(Vertex::FlatJoint);
      vertex->SetKFactorSuppport(kFactor);
      vertex->SetKFactorInter(KFactorOf(boundFeature, nullptr, nullptr));
      break;
    default:
      // A kind the library does not know leaves the cut as it is.
      break;
  }
  return S_OK;
}

HRESULT QRVSmBendingFeatureImpl::SetFeatureVertexComputeMode(const QRVISpecObject_var& extremitySpec,
                                                             QRVFace* supportFace, double kFactor,
                                                             const QRVISpecObject_var& boundFeature,
                                                             const QRVISpecObject_var& answeringCandidate,
                                                             QRVSmVertexLyingOnInside* vertex) const {
  const QRVISmBendExtremity_var extremity(extremitySpec.Get());
  if (!extremity || !vertex) return S_OK;
  int type = 0;
  const HRESULT status = extremity->GetType(type);
  // Minimum and relief ends relimit only where two shapes cross; elsewhere the bound side cuts alone.
  const bool betweenShapes = vertex->IsATypeOf(Vertex::InterShape);
  switch (type) {
    case Extremity::Minimum:
      if (betweenShapes)
        vertex->SetRelimitMode(IsPropagateMinExtremity() ? Vertex::RelimitMiniPropagated
                                                         : Vertex::RelimitMini);
      break;
    case Extremity::SquareRelief:
    case Extremity::RoundRelief:
      if (betweenShapes) {
        vertex->SetRelimitMode(type == Extremity::SquareRelief ? Vertex::RelimitMiniSquareRelief
                                                               : Vertex::RelimitMiniRoundRelief);
        const Relief relief = ReliefOf(extremitySpec);
        vertex->SetAxialLength(relief.axial);
        vertex->SetRadialLength(relief.radial);
      }
      break;
    case Extremity::Linear:
      vertex->SetRelimitMode(Vertex::RelimitLinear);
      break;
    case Extremity::Tangent:
      if (IsBendingFeature(boundFeature)) vertex->SetRelimitMode(Vertex::RelimitTangent);
      break;
    case Extremity::Closed:
      vertex->SetRelimitMode(Vertex::RelimitClosed);
      // Against a feature that has no extremities, this side closes the corner on both sides.
      if (!IsBendingFeature(boundFeature)) vertex->SetMode(Vertex::Closed);
      break;
    case Extremity::FlatJoint:
      // Two bends meet in a flat joint only across a bend face.
      if (!IsBendFace(supportFace, GetConfig().Get())) break;
      vertex->SetRelimitMode(Vertex::RelimitFlatJoint);
      vertex->SetKFactorSuppport(kFactor);
      vertex->SetKFactorInter(KFactorOf(boundFeature, answeringCandidate, supportFace));
      // Corners are cut on both sides from the cutting-border level: the joint is made on both sides,
      // against a closed end too, unless the bound side is a bending feature whose bend ends there in
      // another way (a minimum, relief, linear or tangent end). The joint is then refused: the vertex keeps
      // no compute mode, and the refusal warns and cuts the wall along the border.
      if (IsCuttingBorder()) {
        const Vertex::ComputeMode bound = vertex->GetMode();
        const bool joined = !IsBendingFeature(boundFeature) || bound == Vertex::Default ||
                            bound == Vertex::Closed || bound == Vertex::FlatJoint;
        vertex->SetMode(joined ? Vertex::FlatJoint : Vertex::Default);
      }
      break;
    default:
      break;
  }
  return status;
}

HRESULT QRVSmBendingFeatureImpl::SetCuttingDirection(QRVBody* body, const QRVListPtrQRVCell& cells,
                                                     const QRVListPtrQRVWire& wires,
                                                     QRVSmVertexLyingOnInside* vertex) const {
  if (!vertex) return E_FAIL;
  return vertex->SetCuttingDirection(GetConfig().Get(), body, cells, wires);
}
