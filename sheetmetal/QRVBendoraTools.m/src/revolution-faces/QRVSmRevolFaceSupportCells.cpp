// The support cells of a revolution face: the straight generatrices where the bend starts and ends with
// the walls beyond them, the other generatrices with their faces, the faces that hang on the bend only
// through those, and the faces beyond its curved edges.
#include <array>
#include <cmath>

#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmRevolFace.h"

namespace {
// A face whose least radius is within this many resolutions has no radius on this side.
constexpr double SharpRadiusFactor = 4;

// The eight lists of one search, in the order of the outputs.
enum SupportList {
  StartEdges,
  StartFaces,
  EndEdges,
  EndFaces,
  InnerEdges,
  InnerFaces,
  FreeFaces,
  CurvedFaces
};
using SupportLists = std::array<QRVListPtrQRVCell, 8>;

// The search of each bounding domain of the face in turn, its eight lists appended to the outputs in
// order; the code of the last domain.
template <class PerDomain>
HRESULT OverBoundingDomains(const QRVFace* face, const std::array<QRVListPtrQRVCell*, 8>& outputs,
                            PerDomain perDomain) {
  for (QRVListPtrQRVCell* list : outputs) list->RemoveAll();
  if (!face || face->GetBoundingDomains().IsEmpty()) return E_FAIL;
  HRESULT code = E_FAIL;
  for (QRVDomain* domain : face->GetBoundingDomains()) {
    SupportLists found;
    code = perDomain(domain, found);
    for (std::size_t i = 0; i < found.size(); ++i) outputs[i]->Append(found[i]);
  }
  return code;
}

void ClearAll(std::initializer_list<QRVListPtrQRVCell*> lists) {
  for (QRVListPtrQRVCell* list : lists) list->RemoveAll();
}

// A group of side edges and its two pairs of lists: the edges at its first u and at its second u.
struct SideGroup {
  QRVCell* first = nullptr;
  QRVCell* second = nullptr;
  QRVCell* displaced = nullptr;
  double firstU = 0;
  double secondU = 0;
  QRVListPtrQRVCell firstEdges, firstFaces, secondEdges, secondFaces;
};

template <class Cell>
void AppendOnce(QRVListPtrQRVCell& list, Cell* cell) {
  if (!list.Contains(cell)) list.Append(cell);
}

// The cosine of the angle between a generatrix and the axis: the half apex angle, which is pi/2 less the
// angle of a cone measured from its base plane, and 0 for a cylinder, whose angle is given as 0.
double GeneratrixCosine(double coneAngle) {
  return coneAngle == 0 ? 1 : std::cos(QRVPIBY2 - std::abs(coneAngle));
}
}  // namespace

// ---- The public forms --------------------------------------------------------------------------------

HRESULT QRVSmRevolFace::GetSupportCells(QRVBody* body, QRVListPtrQRVCell& startEdges,
                                        QRVListPtrQRVCell& startFaces, QRVListPtrQRVCell& endEdges,
                                        QRVListPtrQRVCell& endFaces, QRVListPtrQRVCell& innerEdges,
                                        QRVListPtrQRVCell& innerFaces, QRVListPtrQRVCell& freeFaces,
                                        QRVListPtrQRVCell& curvedFaces) {
  return OverBoundingDomains(
      _face,
      {&startEdges, &startFaces, &endEdges, &endFaces, &innerEdges, &innerFaces, &freeFaces, &curvedFaces},
      [&](QRVDomain* domain, SupportLists& found) {
        return GetSupportCells(body, domain, found[StartEdges], found[StartFaces], found[EndEdges],
                               found[EndFaces], found[InnerEdges], found[InnerFaces], found[FreeFaces],
                               found[CurvedFaces]);
      });
}

HRESULT QRVSmRevolFace::GetSupportCells(QRVBody* body, QRVFace* face, const QRVMathVector& axis,
                                        double coneAngle, QRVListPtrQRVCell& startEdges,
                                        QRVListPtrQRVCell& startFaces, QRVListPtrQRVCell& endEdges,
                                        QRVListPtrQRVCell& endFaces, QRVListPtrQRVCell& innerEdges,
                                        QRVListPtrQRVCell& innerFaces, QRVListPtrQRVCell& freeFaces,
                                        QRVListPtrQRVCell& curvedFaces) {
  return OverBoundingDomains(
      face,
      {&startEdges, &startFaces, &endEdges, &endFaces, &innerEdges, &innerFaces, &freeFaces, &curvedFaces},
      [&](QRVDomain* domain, SupportLists& found) {
        return GetSupportCells(body, face, domain, axis, coneAngle, found[StartEdges], found[StartFaces],
                               found[EndEdges], found[EndFaces], found[InnerEdges], found[InnerFaces],
                               found[FreeFaces], found[CurvedFaces]);
      });
}

// A bend without radius on this side is searched on the face across the thickness; its support faces are
// brought back across, with the edges this face shares with them.
HRESULT QRVSmRevolFace::GetSupportCells(QRVBody* body, QRVDomain* domain, QRVListPtrQRVCell& startEdges,
                                        QRVListPtrQRVCell& startFaces, QRVListPtrQRVCell& endEdges,
                                        QRVListPtrQRVCell& endFaces, QRVListPtrQRVCell& innerEdges,
                                        QRVListPtrQRVCell& innerFaces, QRVListPtrQRVCell& freeFaces,
                                        QRVListPtrQRVCell& curvedFaces) {
  ClearAll(
      {&startEdges, &startFaces, &endEdges, &endFaces, &innerEdges, &innerFaces, &freeFaces, &curvedFaces});
  if (!domain) return E_FAIL;
  if (GetMinusRadius() > SharpRadiusFactor * GetResolution() || domain->GetLocation() == QRVLoop::Inner) {
    if (!_face || !SurfaceInUse()) return E_FAIL;
    double coneAngle = 0;
    GetConeAngle(coneAngle);
    return GetSupportCells(body, _face, domain, AxisDirection(), coneAngle, startEdges, startFaces, endEdges,
                           endFaces, innerEdges, innerFaces, freeFaces, curvedFaces);
  }

  QRVFace* linked = nullptr;
  if (_face) QRVSmExtractTools::GetLinkedFace(_face, linked);
  if (!linked) return E_FAIL;
  QRVSurface* recognised = nullptr;
  QRVSurface* surface = linked->GetSurface();
  if (!dynamic_cast<QRVElementarySurface*>(surface)) {
    CreateCanonicSurface(surface, _configuration, linked->GetLimits(), recognised);
    surface = recognised;
  }
  QRVDomain* outer = nullptr;
  for (QRVDomain* loop : linked->GetBoundingDomains())
    if (!outer && loop->GetLocation() == QRVLoop::Outer) outer = loop;
  if (!surface) return E_FAIL;

  const auto* cone = dynamic_cast<const QRVCone*>(surface);
  const auto* elementary = dynamic_cast<const QRVElementarySurface*>(surface);
  const QRVMathVector axis =
      elementary ? QRVMathVector(elementary->GetAxis().GetThirdDirection()) : QRVMathVector();
  SupportLists across;
  const HRESULT code = GetSupportCells(
      body, linked, outer, axis, cone ? cone->GetAngle() : 0, across[StartEdges], across[StartFaces],
      across[EndEdges], across[EndFaces], innerEdges, innerFaces, freeFaces, across[CurvedFaces]);
  const auto bringBack = [](const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& linkedFaces) {
    for (QRVCell* cell : faces) {
      QRVFace* other = nullptr;
      QRVSmExtractTools::GetLinkedFace(static_cast<QRVFace*>(cell), other);
      if (other) linkedFaces.Append(other);
    }
  };
  bringBack(across[StartFaces], startFaces);
  bringBack(across[EndFaces], endFaces);
  bringBack(across[CurvedFaces], curvedFaces);
  for (QRVCell* wall : startFaces) startEdges.Append(QRVCell::GetCommonCells(_face, wall, 1));
  for (QRVCell* wall : endFaces) endEdges.Append(QRVCell::GetCommonCells(_face, wall, 1));
  Remove(recognised);
  return code;
}

// ---- The search on one domain --------------------------------------------------------------------------

// Each edge with exactly one face beyond it is sorted: a straight generatrix of an inner loop is an inner
// edge; one of the outer loop joins the group of its side (the face on growing u or on falling u), whose
// first and last edges by u are the bend's start and end; any other edge gives a curved-side face.
HRESULT QRVSmRevolFace::GetSupportCells(QRVBody* body, QRVFace* face, QRVDomain* domain,
                                        const QRVMathVector& axis, double coneAngle,
                                        QRVListPtrQRVCell& startEdges, QRVListPtrQRVCell& startFaces,
                                        QRVListPtrQRVCell& endEdges, QRVListPtrQRVCell& endFaces,
                                        QRVListPtrQRVCell& innerEdges, QRVListPtrQRVCell& innerFaces,
                                        QRVListPtrQRVCell& freeFaces, QRVListPtrQRVCell& curvedFaces) {
  ClearAll(
      {&startEdges, &startFaces, &endEdges, &endFaces, &innerEdges, &innerFaces, &freeFaces, &curvedFaces});
  if (!domain || !body) return E_FAIL;
  const QRVSmBody tool(body, nullptr);
  const double resolution = GetResolution();
  const double cosine = GeneratrixCosine(coneAngle);
  QRVMathVector along = axis;
  along.Normalize();
  const bool outer = domain->GetLocation() == QRVLoop::Outer;
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  const bool typed = type != QRVSmNoFaceType;
  const auto isGeneratrix = [&](QRVCell* cell) {
    QRVMathPoint point;
    QRVMathVector direction;
    return IsValidEdgeLine(cell, resolution, point, direction) &&
           cosine - std::abs(direction * along) < resolution;
  };

  SideGroup start, end;
  for (int position = 1; position <= domain->GetCellCount(); ++position) {
    short sign = 1;
    QRVCell* cell = domain->GetCell(position, &sign);
    QRVListPtrQRVFace around;
    if (typed)
      tool.GetBoundingSupportFaces(cell, around);
    else
      tool.GetBoundingFaces(cell, around);
    around.RemoveValue(face);
    if (around.Size() != 1) continue;
    QRVFace* beyond = around[1];
    if (!isGeneratrix(cell)) {
      curvedFaces.Append(beyond);
    } else if (!outer) {
      innerEdges.Append(cell);
      innerFaces.Append(beyond);
    } else {
      SetEdgeMinMaxU(cell, sign, face, start.firstU, start.secondU, start.first, start.second,
                     start.displaced, end.firstU, end.secondU, end.first, end.second, end.displaced);
      for (SideGroup* group : {&start, &end})
        UpdateMinMaxList(cell, group->first, group->displaced, group->second, beyond, group->firstEdges,
                         group->firstFaces, innerEdges, innerFaces, group->secondEdges, group->secondFaces);
    }
  }

  startEdges.Append(start.firstEdges);
  startFaces.Append(start.firstFaces);
  innerEdges.Append(start.secondEdges);
  innerFaces.Append(start.secondFaces);
  if (!end.secondEdges.IsEmpty()) {
    innerEdges.Append(end.firstEdges);
    innerFaces.Append(end.firstFaces);
    endEdges.Append(end.secondEdges);
    endFaces.Append(end.secondFaces);
  } else {
    endEdges.Append(end.firstEdges);
    endFaces.Append(end.firstFaces);
  }
  RemoveInvalidInterCells(body, face, domain, innerEdges, innerFaces, freeFaces);
  return S_OK;
}

// Comparisons are strict: an edge within the resolution of a group's first (or second) u joins it there.
HRESULT QRVSmRevolFace::SetEdgeMinMaxU(QRVCell* cell, double u, double& firstU, double& secondU,
                                       QRVCell*& firstCell, QRVCell*& secondCell,
                                       QRVCell*& displacedCell) const {
  const double r = GetResolution();
  if (!firstCell) {
    firstCell = cell;
    firstU = u;
  } else if (u - firstU < r) {
    if (u - firstU < -r) {
      if (secondCell) {
        displacedCell = firstCell;
      } else {
        secondCell = firstCell;
        secondU = firstU;
      }
      firstU = u;
    }
    firstCell = cell;
  } else if (!secondCell) {
    secondCell = cell;
    secondU = u;
  } else if (secondU - u >= r) {
    displacedCell = cell;
  } else {
    if (secondU - u < -r) {
      displacedCell = secondCell;
      secondU = u;
    }
    secondCell = cell;
  }
  return S_OK;
}

HRESULT QRVSmRevolFace::SetEdgeMinMaxU(QRVCell* cell, short orientation, QRVFace* face, double& firstUA,
                                       double& secondUA, QRVCell*& firstA, QRVCell*& secondA,
                                       QRVCell*& displacedA, double& firstUB, double& secondUB,
                                       QRVCell*& firstB, QRVCell*& secondB, QRVCell*& displacedB) const {
  displacedA = displacedB = nullptr;
  double u = 0;
  unsigned char faceAfter = 0;
  GetMiddleEdgeU(cell, orientation, face, u, faceAfter);
  if (faceAfter) return SetEdgeMinMaxU(cell, u, firstUA, secondUA, firstA, secondA, displacedA);
  return SetEdgeMinMaxU(cell, u, firstUB, secondUB, firstB, secondB, displacedB);
}

// Only the edge last recorded as first, second or displaced moves between the lists.
HRESULT QRVSmRevolFace::UpdateMinMaxList(QRVCell* cell, QRVCell* firstCell, QRVCell* displacedCell,
                                         QRVCell* secondCell, QRVCell* face, QRVListPtrQRVCell& firstEdges,
                                         QRVListPtrQRVCell& firstFaces, QRVListPtrQRVCell& innerEdges,
                                         QRVListPtrQRVCell& innerFaces, QRVListPtrQRVCell& secondEdges,
                                         QRVListPtrQRVCell& secondFaces) const {
  if (cell == firstCell) {
    firstEdges.Append(cell);
    firstFaces.Append(face);
  } else if (cell == displacedCell) {
    innerEdges.Append(cell);
    innerFaces.Append(face);
  } else if (cell == secondCell) {
    secondEdges.Append(cell);
    secondFaces.Append(face);
  }
  CheckList(displacedCell, firstEdges, firstFaces, innerEdges, innerFaces);
  CheckList(secondCell, firstEdges, firstFaces, secondEdges, secondFaces);
  CheckList(firstCell, innerEdges, innerFaces, firstEdges, firstFaces);
  CheckList(secondCell, innerEdges, innerFaces, secondEdges, secondFaces);
  CheckList(firstCell, secondEdges, secondFaces, firstEdges, firstFaces);
  CheckList(displacedCell, secondEdges, secondFaces, innerEdges, innerFaces);
  return S_OK;
}

HRESULT QRVSmRevolFace::CheckList(QRVCell* cell, QRVListPtrQRVCell& fromEdges, QRVListPtrQRVCell& fromFaces,
                                  QRVListPtrQRVCell& toEdges, QRVListPtrQRVCell& toFaces) const {
  const int position = cell ? fromEdges.Locate(cell) : 0;
  if (!position) return S_OK;
  toEdges.Append(fromEdges[position]);
  toFaces.Append(fromFaces[position]);
  fromEdges.RemovePosition(position);
  fromFaces.RemovePosition(position);
  return S_OK;
}

// ---- The filter of inner edges -------------------------------------------------------------------------

// A run is an inner edge with the inner edges next to it in the domain. When the faces beyond the run lead
// back to the bend through top and bottom faces, the run is no support: a notch of the bend's own sheet.
// Otherwise the run stays and the faces reached from it are free faces.
HRESULT QRVSmRevolFace::RemoveInvalidInterCells(QRVBody* body, QRVFace* face, QRVDomain* domain,
                                                QRVListPtrQRVCell& innerEdges, QRVListPtrQRVCell& innerFaces,
                                                QRVListPtrQRVCell& freeFaces) {
  freeFaces.RemoveAll();
  if (!domain || innerEdges.Size() != innerFaces.Size() || innerEdges.IsEmpty()) return E_FAIL;
  const QRVSmBody tool(body, _configuration);
  const auto supportsAround = [&tool](QRVCell* cell) {
    QRVListPtrQRVFace around;
    tool.GetBoundingSupportFaces(cell, around);
    QRVListPtrQRVCell cells;
    for (QRVFace* other : around) cells.Append(other);
    return cells;
  };

  QRVListPtrQRVCell placed, invalid;
  for (int next = 1; next != 0;) {
    QRVListPtrQRVCell runEdges{innerEdges[next]}, runFaces{innerFaces[next]}, before, beforeFaces, after,
        afterFaces;
    const int position = domain->Locate(innerEdges[next]);
    GetPreviousCells(domain, position, innerEdges, innerFaces, before, beforeFaces);
    GetNextCells(domain, position, innerEdges, innerFaces, after, afterFaces);
    for (int i = 1; i <= before.Size(); ++i)
      if (!runEdges.Contains(before[i])) runEdges.Append(before[i]), runFaces.Append(beforeFaces[i]);
    for (int i = 1; i <= after.Size(); ++i)
      if (!runEdges.Contains(after[i])) runEdges.Append(after[i]), runFaces.Append(afterFaces[i]);
    placed.Append(runEdges);

    QRVListPtrQRVCell visited = runFaces, frontier;
    GetNeighbourCells(body, runEdges, runFaces, frontier);
    bool found = frontier.Contains(face);
    for (QRVCell* cell : visited)
      if (!found && supportsAround(cell).Contains(face)) found = true;
    while (!found && !frontier.IsEmpty()) {
      QRVListPtrQRVCell reached;
      for (QRVCell* cell : frontier) {
        if (visited.Contains(cell)) continue;
        visited.Append(cell);
        const QRVListPtrQRVCell around = supportsAround(cell);
        if (around.Contains(face)) found = true;
        reached.Append(around);
      }
      reached.RemoveDuplicates();
      frontier = reached;
    }
    if (found) {
      invalid.Append(runEdges);
    } else {
      visited.RemoveDuplicates();
      freeFaces.Append(visited);
    }

    next = 0;
    for (int i = 1; i <= innerEdges.Size() && !next; ++i)
      if (!placed.Contains(innerEdges[i])) next = i;
  }
  for (QRVCell* edge : invalid)
    if (const int position = innerEdges.Locate(edge)) {
      innerEdges.RemovePosition(position);
      innerFaces.RemovePosition(position);
    }
  return S_OK;
}

HRESULT QRVSmRevolFace::GetNeighbourCells(QRVBody* body, const QRVListPtrQRVCell& edges,
                                          const QRVListPtrQRVCell& faces, QRVListPtrQRVCell& neighbours) {
  const QRVSmBody tool(body, _configuration);
  QRVListPtrQRVCell around;
  for (const QRVCell* cell : faces)
    for (QRVCell* edge : cell->GetAllCells(1))
      if (!edges.Contains(edge)) AppendOnce(around, edge);
  for (QRVCell* edge : around) {
    QRVListPtrQRVFace supports;
    tool.GetBoundingSupportFaces(edge, supports);
    for (QRVFace* support : supports) AppendOnce(neighbours, support);
  }
  return S_OK;
}

// The walks go round the domain at most once, so that a domain made only of inner edges ends too.
HRESULT QRVSmRevolFace::GetNextCells(QRVDomain* domain, int index, const QRVListPtrQRVCell& cells,
                                     const QRVListPtrQRVCell& partners, QRVListPtrQRVCell& found,
                                     QRVListPtrQRVCell& foundPartners) const {
  if (!domain) return E_FAIL;
  const int count = domain->GetCellCount();
  for (int step = 1; step < count; ++step) {
    const int position = cells.Locate(domain->GetCell((index - 1 + step) % count + 1));
    if (!position) break;
    found.Append(cells[position]);
    foundPartners.Append(partners[position]);
  }
  return S_OK;
}

HRESULT QRVSmRevolFace::GetPreviousCells(QRVDomain* domain, int index, const QRVListPtrQRVCell& cells,
                                         const QRVListPtrQRVCell& partners, QRVListPtrQRVCell& found,
                                         QRVListPtrQRVCell& foundPartners) const {
  if (!domain) return E_FAIL;
  const int count = domain->GetCellCount();
  for (int step = 1; step < count; ++step) {
    const int position = cells.Locate(domain->GetCell(((index - 1 - step) % count + count) % count + 1));
    if (!position) break;
    found.Append(cells[position]);
    foundPartners.Append(partners[position]);
  }
  return S_OK;
}

// ---- Extreme points in u -------------------------------------------------------------------------------

void QRVSmRevolFace::CheckPointMinMaxU(double u, const QRVMathPoint& point, double& minU,
                                       QRVMathPoint& minPoint, double& maxU, QRVMathPoint& maxPoint) const {
  const double r = GetResolution();
  if (r > u - minU) minU = u, minPoint = point;
  if (u - maxU > r) maxU = u, maxPoint = point;
}

HRESULT QRVSmRevolFace::SetPointMinMaxU(QRVCell* cell, QRVFace* face, unsigned char& first, double& minU,
                                        QRVMathPoint& minPoint, double& maxU, QRVMathPoint& maxPoint) const {
  double u1 = 0, u2 = 0;
  QRVMathPoint p1, p2;
  const HRESULT code = GetEdgeExtremities(cell, face, u1, p1, u2, p2);
  if (FAILED(code)) return code;
  if (first) {
    first = 0;
    const bool rising = u2 - u1 > GetResolution();
    minU = rising ? u1 : u2, minPoint = rising ? p1 : p2;
    maxU = rising ? u2 : u1, maxPoint = rising ? p2 : p1;
    return code;
  }
  CheckPointMinMaxU(u1, p1, minU, minPoint, maxU, maxPoint);
  CheckPointMinMaxU(u2, p2, minU, minPoint, maxU, maxPoint);
  return code;
}

HRESULT QRVSmRevolFace::GetFacePointsMinMaxU(QRVFace* face, QRVDomain* domain, double& minU,
                                             QRVMathPoint& minPoint, double& maxU,
                                             QRVMathPoint& maxPoint) const {
  minU = maxU = 0;
  if (!domain) return E_FAIL;
  unsigned char first = 1;
  for (QRVCell* cell : domain->GetCells()) SetPointMinMaxU(cell, face, first, minU, minPoint, maxU, maxPoint);
  return S_OK;
}
