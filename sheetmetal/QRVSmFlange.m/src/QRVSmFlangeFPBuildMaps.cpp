// The maps that carry a flange between the views: the map of the sheet that applies to a body near it,
// and the rigid motion that a map induces on an edge.
#include <memory>

#include "QRVDistanceMin.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVHashTable.h"
#include "QRVSmFlangeFPBuildAdaptor.h"
#include "QRVSmNewTopoTools.h"
#include "QRVTopMakers.h"
#include "QRVZLPMappingOperator.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr const char* Source = "QRVSmFlangeFPBuildMaps";

// The first extremity of the body's first wire and the wire's tangent there.
bool WireStart(const QRVBody_var& body, QRVVertex*& vertex, QRVMathDirection& tangent) {
  vertex = nullptr;
  if (!body) return false;
  // Only the first wire counts: domains of another kind are passed over, and a first wire without
  // a start vertex gives false even if more wires follow.
  for (QRVDomain* domain : body->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) {
      QRVVertex* end = nullptr;
      wire->GetExtremities(vertex, end, &tangent);
      return vertex != nullptr;
    }
  return false;
}

}  // namespace

// Picks the map by proximity: the cell of the folded skin nearest to the body is brought up to a
// face, and the flange is asked for that face's transformation. The caller also gets the nearest
// point on the body.
HRESULT QRVSmFlangeFPBuildAdaptor::FindTransfoToApply(QRVTopData* topData, const QRVBody_var& body,
                                                      QRVIMapTransformation*& found, QRVMathPoint& point) {
  found = nullptr;
  if (!body || !_FoldedSkin) return E_FAIL;
  QRVCell *onBody = nullptr, *onSkin = nullptr;
  QRVMathPoint skinPoint;
  {
    std::unique_ptr<QRVDistanceMinTopo> distance(
        QRVCreateDistanceMinTopo(_Factory.Get(), topData, body.Get(), _FoldedSkin.Get(), 1));
    distance->Run();
    distance->GetSupportCells(onBody, onSkin);
    distance->GetPoints(point, skinPoint);
  }
  if (!onBody) return E_FAIL;
  if (!onSkin) return E_FAIL;
  // The minimum distance may fall on a vertex or an edge of the skin, but the lookup takes a face.
  // A vertex gives its first cell above; if that is an edge, the next step goes on to the first
  // face around it.
  QRVCell* face = onSkin;
  if (face->GetDimension() == 0) {
    const QRVList<QRVCellAbove> above = face->GetCellsAbove(_FoldedSkin.Get());
    if (above.IsEmpty()) return E_FAIL;
    face = above[1].cell;
  }
  if (face->GetDimension() == 1) {
    QRVCell* first = nullptr;
    for (const QRVCellAbove& above : face->GetCellsAbove(_FoldedSkin.Get()))
      if (above.cell->GetDimension() == 2) {
        first = above.cell;
        break;
      }
    if (!first) return E_FAIL;
    face = first;
  }
  const QRVIZLPTransformation_var maps(_Flange.Get());
  if (!maps) return E_FAIL;
  // S_OK says only that the lookup was made; the caller has to test the pointer itself.
  maps->FindTransformation(static_cast<QRVFace*>(face), found, 0);
  return S_OK;
}

// Copies the edge into a wire body of its own, gets the flat image of that wire, and derives the
// motion from the frames (start point, tangent, shell normal) at the two wire starts.
HRESULT QRVSmFlangeFPBuildAdaptor::FindInducedRigidTransformation(
    QRVTopData* topData, QRVCell* edge, const QRVBody_var& sourceSupport, const QRVBody_var& targetSupport,
    const QRVBody_var& sourceShell, const QRVBody_var& targetShell, QRVIMapTransformation* transformation,
    QRVMathTransformation& motion, bool cache) {
  if (!transformation || !edge) return E_FAIL;
  auto* asEdge = dynamic_cast<QRVEdge*>(edge);
  if (!asEdge) return E_FAIL;

  // The edge body outlives the call as a member, one at a time: cells taken from the previous one
  // must not be used after this.
  if (_EdgeBody) _Factory->Remove(_EdgeBody.Get());
  _EdgeBody = QRVBody_var();
  {
    short sign = 1;
    QRVEdgeCurve* carrier = asEdge->GetEdgeCurve(&sign);
    QRVCurve* curve = carrier ? carrier->GetCurve() : nullptr;
    if (!curve) return E_FAIL;
    const QRVCrvLimits range = asEdge->GetParamRange();
    // Replaces the sign that came with the edge curve; the wire is built with the edge's own sign.
    sign = asEdge->GetSign();
    std::unique_ptr<QRVWireOperator> wire(
        QRVCreateTopWire(_Factory.Get(), topData, 1, &curve, &range, &sign));
    wire->Run();
    _EdgeBody = QRVBody_var(wire->GetResult());
  }
  if (!_EdgeBody) return E_FAIL;

  QRVBody_var image;
  // An analytic map is run straight on the edge body; any other map goes through the mapping
  // operator, between the two supports.
  if (QRVIMapAnalytic_var(transformation)) {
    transformation->SetInputBody(_EdgeBody.Get());
    transformation->Run(topData, QRVMapTransformationMode(0), 10);
    image = QRVBody_var(transformation->GetImage());
  } else {
    const HRESULT mapped = QRVProtect(
        [&] {
          std::unique_ptr<QRVZLPMappingOperator> mapping(
              QRVCreateZLPMappingOperator(_Factory.Get(), *topData, _EdgeBody.Get()));
          mapping->SetSupport(sourceSupport.Get(), 1);
          mapping->SetTarget(targetSupport.Get(), 0);
          mapping->SetContextFeature(QRVBaseUnknown_var(_Flange.Get()), 0);
          mapping->Run();
          image = QRVBody_var(mapping->GetResult());
          return HRESULT(S_OK);
        },
        Source, __LINE__);
    // A failed mapping is not final: the pending error is taken and the null image leads to the
    // fallback below.
    if (FAILED(mapped)) QRVError::TakePendingError();
    if (!image) {
      // The common edge of the flat images of the first two faces around the edge.
      QRVListPtrQRVCell faces;
      for (const QRVCellAbove& above : edge->GetCellsAbove(_FoldedFlangeBody.Get()))
        if (above.cell->GetDimension() == 2 && !faces.Contains(above.cell)) faces.Append(above.cell);
      // The fallback needs the edge to lie between two faces of the folded flange body, both with
      // an entry in the face image table.
      if (faces.Size() < 2) return E_FAIL;
      QRVFace *first = FlatImage(faces[1]), *second = FlatImage(faces[2]);
      if (!first || !second) return E_FAIL;
      QRVListPtrQRVCell common;
      for (QRVCell* a : first->GetAllCells(1))
        for (QRVCell* b : second->GetAllCells(1))
          if (a == b && !common.Contains(a)) common.Append(a);
      // The flat faces must share the very same edge cell, and just one: with two shared edges the
      // choice would be ambiguous.
      if (common.Size() != 1) return E_FAIL;
      auto* flatEdge = static_cast<QRVEdge*>(common[1]);
      short sign = flatEdge->GetSign();
      QRVEdgeCurve* carrier = flatEdge->GetEdgeCurve();
      QRVCurve* curve = carrier ? carrier->GetCurve() : nullptr;
      if (!curve) return E_FAIL;
      const QRVCrvLimits range = flatEdge->GetParamRange();
      std::unique_ptr<QRVWireOperator> wire(
          QRVCreateTopWire(_Factory.Get(), topData, 1, &curve, &range, &sign));
      wire->Run();
      image = QRVBody_var(wire->GetResult());
    }
  }
  if (!image || image->GetDomainCount() == 0) return E_FAIL;
  // From here on every return, early or not, removes the image from the factory, so nothing of it
  // may be kept; the motion is held by value.
  const struct RemoveImage {
    QRVGeoFactory* factory;
    QRVBody* body;
    ~RemoveImage() { factory->Remove(body); }
  } removeImage{_Factory.Get(), image.Get()};

  QRVVertex *v1 = nullptr, *v2 = nullptr;
  QRVMathDirection d1, d2, n1;
  if (!WireStart(_EdgeBody, v1, d1) || !WireStart(image, v2, d2)) return E_FAIL;
  QRVSmNewTopoTools tools(_Configuration.Get());
  if (FAILED(tools.GetShellMathNormalAtVertex(_Factory, sourceShell, QRVVertex_var(v1), n1))) return E_FAIL;
  // Once a call with cache set has stored the flat normal, later calls reuse it whatever target
  // shell they pass.
  if (!_FlatNormalKnown) {
    if (FAILED(tools.GetShellMathNormalAtVertex(_Factory, targetShell, QRVVertex_var(v2), _FlatNormal)))
      return E_FAIL;
    if (cache) _FlatNormalKnown = true;
  }
  // Both frames take their axes in the same order, tangent, normal, cross product, so they have
  // the same handedness and the motion cannot mirror.
  const QRVMathAxis from(v1->GetOwnPoint(), d1, n1, d1 ^ n1);
  const QRVMathAxis to(v2->GetOwnPoint(), d2, _FlatNormal, d2 ^ _FlatNormal);
  // Read from right to left: source frame to the origin frame, then to the target frame. With
  // equal directions and starts at (10,0,0) and (25,0,0), the result is a translation of 15 along
  // x.
  motion = QRVMathTransformation(QRVMathOIJK, to) * QRVMathTransformation(from, QRVMathOIJK);
  return S_OK;
}

// Gives null until the journal building has created the face image table.
QRVFace* QRVSmFlangeFPBuildAdaptor::FlatImage(QRVCell* folded) const {
  if (!_FaceImageTable || !folded) return nullptr;
  return dynamic_cast<QRVFace*>(static_cast<QRVCell*>(_FaceImageTable->Locate(folded)));
}
