/*
 * Converts between cell lists, bodies and orientation numbers, and reads motions off analytic
 * maps. Cells and orientations are paired by position, counted from 1. ReadOrientations marks an
 * orientation it cannot get as 2, and CreateBody takes whatever is not -1 as 1, so the output of
 * the first can be handed to the second.
 */
#include "QRVSmTransfoFaceTools.h"

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVSmBody.h"

namespace QRVSmTransfoFaceTools {

namespace {

QRVIMapAnalytic* AsAnalytic(QRVIMapTransformation* map) {
  if (!map || !map->IsKindOf(QRVMapAnalyticType)) return nullptr;
  return dynamic_cast<QRVIMapAnalytic*>(map);
}

}  // namespace

// On false the motion keeps the value the caller gave it, so test the result before using it.
bool GetExitMotion(QRVIMapTransformation* map, QRVMathTransformation& motion) {
  QRVIMapAnalytic* analytic = AsAnalytic(map);
  if (!analytic) return false;
  motion = analytic->GetExitMotion();
  return true;
}

bool GetUnbendMotion(QRVIMapTransformation* map, QRVMathTransformation& motion) {
  QRVIMapAnalytic* analytic = AsAnalytic(map);
  if (!analytic) return false;
  motion = analytic->GetUnbendMotion();
  return true;
}

QRVListPtrQRVCell AsCells(const QRVListPtrQRVEdge& edges) {
  QRVListPtrQRVCell cells;
  for (QRVEdge* edge : edges) cells.Append(edge);
  return cells;
}

QRVListPtrQRVEdge AsEdges(const QRVListPtrQRVCell& cells) {
  QRVListPtrQRVEdge edges;
  for (QRVCell* cell : cells)
    if (cell && cell->GetTypeCode() == QRVTypeCode::Edge) edges.Append(static_cast<QRVEdge*>(cell));
  return edges;
}

QRVList<short> AsShorts(const QRVRawCollint& orientations) {
  QRVList<short> shorts;
  for (int orientation : orientations) shorts.Append(static_cast<short>(orientation));
  return shorts;
}

QRVBody* CreateBody(QRVGeoFactory* factory, const QRVListPtrQRVCell& cells,
                    const QRVRawCollint& orientations) {
  QRVListPtrQRVCell kept;
  QRVRawCollint signs;
  // A null cell is dropped together with its orientation, so later pairs stay aligned: cells {A,
  // null, B} with {-1, 1, -1} give {A, B} with {-1, -1}.
  for (int i = 1; i <= cells.Size(); ++i) {
    if (!cells[i]) continue;
    kept.Append(cells[i]);
    const int orientation = i <= orientations.Size() ? orientations[i] : 1;
    signs.Append(orientation == -1 ? -1 : 1);
  }
  if (!factory || kept.IsEmpty()) return nullptr;
  QRVSmBody tool(nullptr, nullptr);
  QRVBody* body = nullptr;
  if (FAILED(tool.CreateBody(factory, kept, signs, body))) return nullptr;
  return body;
}

QRVBody* CreateBody(QRVGeoFactory* factory, std::initializer_list<QRVCell*> cells,
                    std::initializer_list<int> orientations) {
  return CreateBody(factory, QRVListPtrQRVCell(cells), QRVRawCollint(orientations));
}

QRVRawCollint ReadOrientations(QRVBody* body, const QRVListPtrQRVCell& cells) {
  QRVRawCollint orientations;
  const QRVSmBody tool(body, nullptr);
  for (QRVCell* cell : cells) {
    short orientation = 2;
    // A null cell still gets an entry, which keeps the positions; 2 is set again in case a failed
    // call wrote to the variable.
    if (!cell || FAILED(tool.GetCellOrientation(cell, orientation))) orientation = 2;
    orientations.Append(orientation);
  }
  return orientations;
}

QRVListPtrQRVCell GetFaces(QRVBody* body) {
  QRVListPtrQRVCell faces;
  if (body) faces = body->GetAllCells(2);
  return faces;
}

}  // namespace QRVSmTransfoFaceTools
