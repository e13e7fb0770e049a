/*
 * Turns points, planes and vertices into bodies, reads points and lines back out of bodies, and
 * maps a parameter on one piece of a wire to a parameter along the whole wire. The factory and top
 * data come from the base class; the methods that make a point, a plane or a mapping test
 * readiness first, while those that read a body need neither. A mapping made from a wire serves
 * the later parameter conversions and ends with Remove.
 */
#include "QRVSmTopConvert.h"

#include <algorithm>
#include <memory>

#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVSmTopoToolsContext.h"
#include "QRVTopMakers.h"

namespace {
// The 3D curve that a piece of a wire is drawn on.
QRVCurve* ReferenceCurve(QRVGeometry* piece) {
  // An edge without an edge curve, a null piece and a geometry of another kind give null, which
  // ConvertCCVParmFrom takes as a failure.
  if (auto* edgeCurve = dynamic_cast<QRVEdgeCurve*>(piece)) return edgeCurve->GetCurve();
  if (auto* edge = dynamic_cast<QRVEdge*>(piece))
    return edge->GetEdgeCurve() ? edge->GetEdgeCurve()->GetCurve() : nullptr;
  return dynamic_cast<QRVCurve*>(piece);
}
}  // namespace

QRVSmTopConvert::QRVSmTopConvert() = default;

QRVSmTopConvert::QRVSmTopConvert(const QRVISpecObject_var& feature) : QRVSmTopOpe(feature) {}

QRVSmTopConvert::QRVSmTopConvert(QRVTopData* topData) : QRVSmTopOpe(topData) {}

QRVSmTopConvert::QRVSmTopConvert(QRVTopData* topData, QRVGeoFactory* factory) : QRVSmTopOpe(topData) {
  // The factory goes in through its setter, which updates the status once the base already holds
  // the top data.
  if (factory) SetGeoFactory(factory);
}

QRVSmTopConvert::~QRVSmTopConvert() = default;

HRESULT QRVSmTopConvert::CreateBody(QRVVertex* vertex, QRVBody_var& body) {
  if (!vertex) return E_FAIL;
  QRVGeoFactory* factory = nullptr;
  // Only the factory is needed here, so a missing top data does not stop this conversion.
  if (const HRESULT asked = GetGeoFactory(factory); FAILED(asked)) return asked;
  body = QRVSmOperatorContext::VertexBody(*factory, *vertex);
  return S_OK;
}

HRESULT QRVSmTopConvert::CreatePoint(const QRVMathPoint& point, QRVBody_var& body) {
  if (!IsReadyToWork()) return E_FAIL;
  QRVGeoFactory* factory = nullptr;
  GetGeoFactory(factory);
  QRVBody* made = factory->CreateBody(1, "Unknown");
  QRVDomain* domain = made->CreateDomain(0);
  domain->AddCell(*made->CreateVertex(*factory->CreateMacroPoint(point)));
  made->AddDomain(*domain);
  body = made;
  return S_OK;
}

HRESULT QRVSmTopConvert::CreatePlane(const QRVMathPoint& origin, const QRVMathDirection& normal,
                                     QRVBody_var& body) {
  if (!IsReadyToWork()) return E_FAIL;
  QRVGeoFactory* factory = nullptr;
  QRVTopData* topData = nullptr;
  GetGeoFactory(factory);
  GetTopContext(topData);
  return QRVProtect(
      [&] {
        QRVPlane* plane = factory->CreatePlane(QRVMathPlane(origin, normal));
        const QRVSurLimits limits = plane->GetLimits();
        // The operator gets the plane's own limits, so the face is as large as the plane was
        // created, and body changes only once Run has come through.
        std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(factory, topData, plane, &limits));
        skin->Run();
        body = skin->GetResult();
        return S_OK;
      },
      QRV_HERE);
}

HRESULT QRVSmTopConvert::GetPoint(const QRVBody_var& body, QRVVertex*& vertex) {
  vertex = nullptr;
  if (!body) return E_FAIL;
  const QRVList<QRVCell*> vertices = body->GetAllCells(0);
  // Lists count from 1; of several vertices the first is taken without an error.
  if (vertices.IsEmpty()) return E_FAIL;
  vertex = static_cast<QRVVertex*>(vertices[1]);
  return S_OK;
}

HRESULT QRVSmTopConvert::GetPoint(const QRVBody_var& body, QRVMathPoint& point) {
  QRVVertex* vertex = nullptr;
  if (const HRESULT found = GetPoint(body, vertex); FAILED(found)) return found;
  return GetPoint(vertex, point);
}

HRESULT QRVSmTopConvert::GetPoint(QRVVertex* vertex, QRVMathPoint& point) {
  if (!vertex || !vertex->GetPoint()) return E_FAIL;
  point = vertex->GetMathPoint();
  return S_OK;
}

HRESULT QRVSmTopConvert::GetLine(const QRVBody_var& body, QRVMathLine& line) {
  // One domain is required, but only its first cell is read, so a wire of several edges answers
  // for its first edge. The direction is the line's own, without the edge's sign on it.
  if (!body || body->GetDomainCount() != 1) return E_FAIL;
  QRVDomain* domain = body->GetDomain(1);
  auto* edge = domain->GetCellCount() > 0 ? dynamic_cast<QRVEdge*>(domain->GetCell(1)) : nullptr;
  QRVEdgeCurve* edgeCurve = edge ? edge->GetEdgeCurve() : nullptr;
  auto* straight = edgeCurve ? dynamic_cast<QRVLine*>(edgeCurve->GetCurve()) : nullptr;
  if (!straight) return E_FAIL;
  line.SetOrigin(straight->GetOrigin());
  line.SetDirection(straight->GetDirection());
  return S_OK;
}

HRESULT QRVSmTopConvert::CreateGlobalParmFromWire(const QRVBody_var& wire,
                                                  QRVFrFCompositeCurveMapping*& mapping) {
  // The pointer is cleared, not released: an earlier mapping must have gone through Remove before
  // it is passed again.
  mapping = nullptr;
  if (!IsReadyToWork()) return E_FAIL;
  QRVTopData* topData = nullptr;
  GetTopContext(topData);
  return QRVProtect(
      [&] {
        QRVCompositeCurve* chain = CreateCompositeCurve(wire.Get(), -1, -1);
        if (!chain) return E_FAIL;
        if (topData->GetSoftwareConfiguration())
          chain->SetSoftwareConfiguration(topData->GetSoftwareConfiguration());
        // The mapping takes the chain over.
        mapping = QRVPGMCreatePreciseCompositeCurveMapping(chain);
        return S_OK;
      },
      QRV_HERE);
}

HRESULT QRVSmTopConvert::ConvertCCVParmFrom(QRVFrFCompositeCurveMapping* mapping,
                                            const QRVPGMUnFoldedAeroTopoEval::WireParm& parameter,
                                            double& globalParameter) {
  if (!mapping) return E_FAIL;
  return QRVProtect(
      [&] {
        QRVCompositeCurve* chain = mapping->GetCompositeCurve();
        QRVCurve* reference = ReferenceCurve(parameter.geometry);
        if (!chain || !reference) return E_FAIL;
        const std::vector<QRVCurve*>& curves = chain->GetCurves();
        // The match is by address, so the piece must lie on the very curve object the chain holds.
        // The index counts from 0: a curve found third gives 2.
        const auto found = std::ranges::find(curves, reference);
        if (found == curves.end()) return E_FAIL;
        // The pieces of a wire share the parameter of their 3D curve.
        globalParameter = mapping->GetGlobalParam(static_cast<int>(found - curves.begin()), parameter.param);
        return S_OK;
      },
      QRV_HERE);
}

// The caller's pointer is cleared too, so a second call finds null and does nothing.
void QRVSmTopConvert::Remove(QRVFrFCompositeCurveMapping*& mapping) {
  if (!mapping) return;
  mapping->Remove();
  mapping = nullptr;
}
