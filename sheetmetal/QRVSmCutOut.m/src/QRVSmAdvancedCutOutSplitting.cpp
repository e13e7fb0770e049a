// Where the cutting shell of an advanced cut-out crosses a smooth edge of the solid (two faces meeting
// with parallel normals, as at the tangent line of a bend), it is cut along the plane through that edge
// and the normal, so that each piece lies against one wall.
#include <cmath>
#include <vector>

#include "QRVFace.h"
#include "QRVHybIntersect.h"
#include "QRVLayDown.h"
#include "QRVMathPlane.h"
#include "QRVSmAdvancedCutOutNewOperator.h"
#include "QRVSmBody.h"
#include "QRVSmCutOutGeometry.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVVertex.h"

using namespace QRVSmCutOut;

namespace {

// From this level the smooth edge must end, at its first vertex, at an edge along the normal of the wall.
constexpr short EndingEdgeLevel = 327;
// From these levels the splitting wires are laid down on the shell.
constexpr short LayDownLevel = 395;
constexpr short LayDownModification = 3;

QRVEdge* AsEdge(QRVCell* cell) { return dynamic_cast<QRVEdge*>(cell); }

}  // namespace

bool QRVSmAdvancedCutOutNewOperator::ComputeSplittingWires(QRVBody* shell, QRVBody*& wires) {
  if (!shell || !_Body3D || !_Factory) return false;
  QRVSmBody shellTool(shell, _Config);
  QRVListPtrQRVCell border;
  QRVListPtrQRVDomain borderDomains;
  if (FAILED(shellTool.GetBorderCells(border, borderDomains)) || border.IsEmpty()) return false;

  QRVListPtrQRVCell candidates;
  for (QRVCell* cell : border) {
    QRVEdge* edge = AsEdge(cell);
    if (!edge || !edge->GetVertex(QRVEdge::Start) || !edge->GetVertex(QRVEdge::End)) continue;
    for (QRVVertex* vertex : {edge->GetVertex(QRVEdge::Start), edge->GetVertex(QRVEdge::End)})
      if (vertex->GetCellsAboveCount(shell) == 2) candidates.Append(vertex);
  }
  candidates.RemoveDuplicates();

  const double tolerance = _Resolution;
  QRVSmBody solid(_Body3D, _Config);
  std::vector<QRVMathPlane> planes;
  for (int c = candidates.Size(); c >= 1; --c) {
    auto* vertex = static_cast<QRVVertex*>(candidates[c]);
    const QRVMathPoint point = vertex->GetMathPoint();
    bool known = false;
    for (const QRVMathPlane& plane : planes)
      if (std::abs(plane.DistanceTo(point)) < tolerance) known = true;
    if (known) continue;

    const QRVList<QRVCell*> on = vertex->GetCarriers(_Body3D);
    QRVEdge* smooth = on.Size() == 1 ? AsEdge(on[1]) : nullptr;
    if (!smooth) continue;

    QRVEdge* ending = nullptr;
    if (_Level >= EndingEdgeLevel) {
      QRVListPtrQRVCell smoothFaces;
      solid.GetBoundingCell(smooth, smoothFaces);
      QRVVertex* first = smooth->GetVertex(QRVEdge::Start);
      if (!first || !smooth->GetVertex(QRVEdge::End)) continue;
      QRVListPtrQRVCell atFirst;
      solid.GetBoundingCell(first, atFirst);
      for (QRVCell* cell : atFirst) {
        QRVEdge* other = AsEdge(cell);
        if (!other || other == smooth) continue;
        QRVListPtrQRVCell otherFaces;
        solid.GetBoundingCell(other, otherFaces);
        bool shares = false;
        for (QRVCell* face : otherFaces)
          if (smoothFaces.Contains(face)) shares = true;
        if (!shares) {
          ending = other;
          break;
        }
      }
      if (!ending) continue;
    }

    QRVListPtrQRVCell edges;
    shellTool.GetBoundingCell(vertex, edges);
    if (edges.Size() != 2 || !AsEdge(edges[1]) || !AsEdge(edges[2])) continue;
    const QRVList<QRVCell*> on1 = edges[1]->GetCarriers(_Body3D);
    const QRVList<QRVCell*> on2 = edges[2]->GetCarriers(_Body3D);
    auto* face1 = on1.Size() == 1 ? dynamic_cast<QRVFace*>(on1[1]) : nullptr;
    auto* face2 = on2.Size() == 1 ? dynamic_cast<QRVFace*>(on2[1]) : nullptr;
    if (!face1 || !face2) continue;
    QRVMathDirection normal1(1, 0, 0), normal2(1, 0, 0);
    if (FAILED(solid.GetNormalFace(point, face1, normal1)) ||
        FAILED(solid.GetNormalFace(point, face2, normal2)))
      continue;
    if (std::abs(std::abs(normal1 * normal2) - 1) > tolerance) continue;

    if (_Level >= EndingEdgeLevel) {
      // The ending edge must run along the normal of the wall at the first vertex of the smooth edge.
      const QRVMathPoint start = smooth->GetVertex(QRVEdge::Start)->GetMathPoint();
      QRVMathVector along(0, 0, 0);
      QRVMathDirection wallNormal(1, 0, 0);
      if (FAILED(solid.EvalTangent(start, ending, along)) ||
          FAILED(solid.GetNormalFace(start, face1, wallNormal)))
        continue;
      if (!(std::abs(std::abs(along * wallNormal) - 1) < tolerance)) continue;
    }

    QRVMathVector tangent(0, 0, 0);
    if (FAILED(solid.EvalTangent(point, smooth, tangent)) || tangent.Norm() == 0) continue;
    planes.emplace_back(point, normal1, tangent);
  }

  QRVBody* skins = NewBody();
  if (!skins) return false;
  for (int p = static_cast<int>(planes.size()) - 1; p >= 0; --p)
    if (QRVBody* skin = CreatePlaneSkin(planes[p]))
      for (QRVDomain* domain : skin->GetDomains()) skins->AddDomain(*domain);
  skins->Completed();

  wires = nullptr;
  if (skins->GetDomainCount() > 0) {
    auto local = NewJournal(_Config);
    QRVTopData topData(_Config, local.get());
    Guarded([&] {
      const std::unique_ptr<QRVHybIntersect> intersect(
          QRVCreateTopIntersect(_Factory, &topData, shell, skins));
      if (!intersect) return;
      intersect->Run();
      wires = intersect->GetResult();
    });
    if (wires && wires->GetDomainCount() == 0) wires = nullptr;
  }
  if (wires && (CutOutModificationLevel(2) >= LayDownModification || _Level >= LayDownLevel))
    LayDownSplittingWires(shell, wires);
  _Factory->Remove(skins, 1);
  return wires != nullptr;
}

QRVBody* QRVSmAdvancedCutOutNewOperator::CreatePlaneSkin(const QRVMathPlane& plane) {
  if (!_Factory) return nullptr;
  QRVPlane* surface = _Factory->CreatePlane(plane);
  if (!surface) return nullptr;
  const QRVSurLimits limits = surface->GetLimits();
  QRVBody* skin = nullptr;
  Guarded([&] {
    auto local = NewJournal(_Config);
    QRVTopData topData(_Config, local.get());
    const std::unique_ptr<QRVFaceOperator> maker(QRVCreateTopSkin(_Factory, &topData, surface, &limits));
    if (!maker) return;
    maker->Run();
    skin = maker->GetResult();
  });
  return skin;
}

// The laid wires replace the intersected ones, less those that end, at both ends, inside single cells of
// the shell that are not vertices: such a wire runs across a face without reaching its border.
void QRVSmAdvancedCutOutNewOperator::LayDownSplittingWires(QRVBody* shell, QRVBody*& wires) {
  if (!shell || !wires) return;
  QRVBody* laid = nullptr;
  {
    auto local = NewJournal(_Config);
    QRVTopData topData(_Config, local.get());
    Guarded([&] {
      const std::unique_ptr<QRVHybProject> pose(QRVCreateTopPoseSur(_Factory, &topData, wires, shell));
      if (!pose) return;
      pose->Run();
      laid = pose->GetResult();
    });
  }
  if (!laid) return;
  QRVBody* kept = NewBody();
  if (!kept) return;
  for (QRVDomain* domain : laid->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    QRVVertex *start = nullptr, *end = nullptr;
    if (wire) wire->GetExtremities(start, end);
    const auto inside = [&](QRVVertex* vertex) {
      if (!vertex) return false;
      const QRVList<QRVCell*> on = vertex->GetCarriers(shell);
      return on.Size() == 1 && on[1]->GetDimension() != 0;
    };
    if (inside(start) && inside(end)) continue;
    kept->AddDomain(*domain);
  }
  kept->Completed();
  if (kept->GetDomainCount() > 0) wires = kept;
}
