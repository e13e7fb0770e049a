/*
 * Cuts a wire as a straight line across the support body, then shortens it so that it starts at
 * the skin vertex and follows the cutting direction. The support comes from the impacted faces,
 * the wire direction is the plain cutting direction, and the line is built whole before it is
 * split against the sheet. A separate step finds the cutting direction for a vertex newly made
 * inside the skin, from whatever edge or vertex of the sheet it lies on.
 */
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmCreateWire.h"
#include "QRVSmCuttingWireKinds.h"
#include "QRVSmCuttingWireTools.h"

namespace {
// Shared by both constructors and the loader, so the recorded name and the loaded name stay equal.
constexpr const char* operatorId = "QRVSmCuttingWireLine";
}  // namespace

QRVSmCuttingWireLine::QRVSmCuttingWireLine(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCuttingWireSingle(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmCuttingWireLine::QRVSmCuttingWireLine(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D,
                                           QRVBody* surface, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                           const QRVMathDirection& direction, QRVVertex* vertex,
                                           QRVEdge* edge, QRVFace* supportFace)
    : QRVSmCuttingWireSingle(factory, topData, body3D, surface, lyingOnEdges, direction, vertex, edge,
                             supportFace) {
  SetOperatorId(operatorId);
}

// The impacted faces and the support face, each once.
HRESULT QRVSmCuttingWireLine::CreateSupportBody(QRVBody*& support) {
  support = nullptr;
  QRVListPtrQRVCell faces;
  GetImpactedFaces(faces);
  if (GetSupportFace() && !faces.Locate(GetSupportFace())) faces.Append(GetSupportFace());
  if (faces.Size() == 0) return E_FAIL;
  return CreateSupportBodyWithCells(faces, support);
}

HRESULT QRVSmCuttingWireLine::GetWireDirection(QRVMathDirection& direction) {
  direction = GetCuttingDirection();
  return S_OK;
}

// A line on the support, kept from the vertex on along the direction, less its edges on the sheet's sides.
HRESULT QRVSmCuttingWireLine::CreateCuttingWire(QRVBody* support, QRVTopData& topData,
                                                const QRVMathPoint& point, const QRVMathDirection& direction,
                                                QRVBody*& wire) {
  wire = nullptr;
  // The full line is journaled here and forgotten on return; the caller's journal is handed just
  // to the split.
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData lineData(GetSoftwareConfiguration(), journal.get());
  QRVSmCreateWireLine line(GetFactory(), lineData, support, point, direction);
  if (line.Run() != 1) return QRVError::GetReturn(2, line.GetError(), nullptr, QRV_HERE);
  QRVBody* full = line.GetResult();
  QRVSmCuttingWireTools tools(GetFactory(), topData);
  QRVVertex* at = nullptr;
  const HRESULT status = tools.SplitSingleWire(full, GetBody3D(), point, direction, wire, at);
  // The split may hand back the full line itself, which must then survive. Otherwise it is a
  // leftover and is removed, also when the split failed.
  if (full && full != wire) Remove(full, 0);
  return status;
}

// Into the wire's own skin edge, or along the support edge or the sheet's edge at the support vertex on
// which the new vertex lies; turned back when it runs against the skin's other edge at the start vertex.
HRESULT QRVSmCuttingWireLine::GetNewInternalVertexCuttingDir(QRVCell* wireEdge, QRVVertex* vertex,
                                                             QRVCell* support, QRVMathDirection& direction) {
  QRVMathVector into;
  GetInternalTangent(GetSurfEdge(), GetSurfVertex(), into);
  direction = UnitOrX(into);
  const double resolution = GetFactory()->GetTolerance().GetResolution();
  auto* newEdge = dynamic_cast<QRVEdge*>(wireEdge);
  QRVSmBody sheet(GetBody3D(), GetSoftwareConfiguration());
  if (auto* supportEdge = dynamic_cast<QRVEdge*>(support); supportEdge && newEdge) {
    QRVMathVector out, along;
    GetExternalTangent(newEdge, vertex, out);
    if (SUCCEEDED(sheet.EvalTangent(vertex->GetMathPoint(), supportEdge, along))) {
      // A support edge has no preferred sense, so its tangent is turned to agree with the way out
      // of the new edge. A dot product of -0.8 becomes 0.8 and is taken; one of 0 stays 0 and
      // leaves the default from the skin edge.
      if (along * out < resolution) along = -along;
      if (along * out > resolution) direction = UnitOrX(along);
    }
  } else if (auto* supportVertex = dynamic_cast<QRVVertex*>(support); supportVertex && newEdge) {
    QRVMathVector in;
    GetInternalTangent(newEdge, vertex, in);
    QRVListPtrQRVCell around;
    sheet.GetBoundingCell(supportVertex, around);
    // Starting at zero rules out edges that point away: of dots 0.3, 0.9 and -1, the edge with 0.9
    // wins.
    double best = 0;
    QRVMathVector chosen;
    for (QRVCell* cell : around) {
      auto* edge = dynamic_cast<QRVEdge*>(cell);
      if (!edge) continue;
      QRVMathVector tangent;
      if (FAILED(GetInternalTangent(edge, supportVertex, tangent))) continue;
      tangent = UnitOrX(tangent);
      if (const double dot = tangent * in; dot > best) best = dot, chosen = tangent;
    }
    if (best > resolution) direction = UnitOrX(chosen);
  }
  if (GetBodySurf() && GetSurfVertex()) {
    QRVSmBody skin(GetBodySurf(), GetSoftwareConfiguration());
    QRVListPtrQRVCell around, others;
    skin.GetBoundingCell(GetSurfVertex(), around);
    for (QRVCell* cell : around)
      if (cell->GetDimension() == 1 && cell != GetSurfEdge()) others.Append(cell);
    // With two or more other edges there is no single one to compare with, so the direction
    // stands. Lists count from 1.
    if (others.Size() == 1) {
      QRVMathVector tangent;
      GetInternalTangent(static_cast<QRVEdge*>(others[1]), GetSurfVertex(), tangent);
      if (QRVMathVector(GetCuttingDirection()) * tangent < -resolution) direction = -direction;
    }
  }
  return S_OK;
}

QRVSmCuttingWireLine* QRVLoadQRVSmCuttingWireLine(QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCuttingWireLine>(
      stream, version, operatorId,
      [](QRVGeoFactory* factory, QRVTopData& topData) { return new QRVSmCuttingWireLine(factory, topData); });
}
