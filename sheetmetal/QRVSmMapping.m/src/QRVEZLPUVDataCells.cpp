// Folded points carried onto the flat pattern through the cells that carry the same label in both views:
// the points are laid on their face, a point on a vertex goes to the flat vertex, a point on an edge
// along the flat edge, a point inside the face is interpolated, and what is left goes through the
// mapping operator.
#include <cmath>
#include <cstdlib>
#include <memory>

#include "QRVEZLPUVData.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVLayDown.h"
#include "QRVPoint.h"
#include "QRVSmBody.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVSurface.h"
#include "QRVTopTools.h"
#include "QRVZLPMappingOperator.h"

namespace {

// Read once per process: on unless the variable holds a number that is 0 (or a text that is none).
int MappingOperatorCache = -99;

// A body of one isolated vertex per point, each alone in a vertex domain, in point order; points whose
// flag is set get none when a filter is given.
QRVSmOwnedBody PointBody(QRVGeoFactory& factory, const float* points, int count,
                         const std::vector<short>* skip, std::vector<QRVVertex*>& vertices) {
  QRVSmOwnedBody body = QRVSmOwnedBody::Create(factory);
  // Sized before the body is tested, so the list has one entry per point even on failure; a null
  // entry means that the point has no vertex.
  vertices.assign(count, nullptr);
  if (!body) return body;
  for (int i = 0; i < count; ++i) {
    if (skip && (*skip)[i]) continue;
    QRVDomain* domain = body->CreateDomain(0);
    QRVVertex* vertex = body->CreateVertex(
        *factory.CreateMacroPoint(QRVMathPoint(points[3 * i], points[3 * i + 1], points[3 * i + 2])));
    domain->AddCell(*vertex);
    body->AddDomain(*domain);
    vertices[i] = vertex;
  }
  body->Completed();
  return body;
}

// The one vertex among the last images of a vertex, other than itself.
QRVVertex* SingleImage(const QRVKBWJournalList& journal, QRVVertex* vertex) {
  QRVListPtrQRVGeometry images;
  journal.FindLasts(vertex, images);
  QRVVertex* image = nullptr;
  int found = 0;
  for (QRVGeometry* candidate : images) {
    if (!candidate || candidate == vertex) continue;
    // Counted before the cast, so a single image of another kind, like two or more images, makes
    // the answer null instead of being passed over.
    ++found;
    image = dynamic_cast<QRVVertex*>(candidate);
  }
  return found == 1 ? image : nullptr;
}

// The p-curve of the edge curve on the surface: the one the curve already has, else made now.
QRVPCurve* PCurveOn(QRVEdgeCurve& curve, QRVSurface& surface) {
  // A p-curve is reused only when it refers to this very surface object, since its parameters mean
  // nothing on another one.
  QRVEdgeCurveIterator components(curve, QRVTypeCode::PCurve);
  while (QRVCurve* component = components.Next())
    if (auto* pcurve = dynamic_cast<QRVPCurve*>(component); pcurve && pcurve->GetSurface() == &surface)
      return pcurve;
  return curve.GetPCurve(surface);
}

// The sign of the first occurrence of the edge in the loops of the face, 0 when it has none.
short OrientationInFace(const QRVFace& face, const QRVEdge* edge) {
  for (QRVLoop* loop : face.GetLoops()) {
    short sign = 0;
    if (loop && loop->Locate(edge, &sign) != 0) return sign;
  }
  return 0;
}

// The cells of the dimension of all the cells together, each once.
QRVListPtrQRVCell CellsOf(const QRVListPtrQRVCell& cells, int dimension) {
  QRVListPtrQRVCell all;
  for (QRVCell* cell : cells) all.Append(cell->GetAllCells(dimension));
  // Neighbouring cells each list the edges and vertices they share, so duplicates can come in as
  // soon as more than one cell contributes.
  if (cells.Size() > 1) all.RemoveDuplicates();
  return all;
}

}  // namespace

HRESULT QRVEZLPUVData::FlatCellsOf(QRVCell* foldedCell, QRVListPtrQRVCell& cells) const {
  cells.RemoveAll();
  if (!foldedCell || !_foldedResult || !_flatResult) return E_FAIL;
  QRVSmRetrieveSameLabelCells retrieve(_foldedResult, _flatResult, foldedCell);
  const HRESULT code = retrieve.GetSameLabelCells(cells);
  if (FAILED(code)) cells.RemoveAll();
  // An empty list is turned into a failure, so success guarantees at least one cell.
  return FAILED(code) ? code : cells.IsEmpty() ? E_FAIL : S_OK;
}

short QRVEZLPUVData::OrientationInShell(QRVShell* shell, QRVFace* face) {
  short sign = 0;
  if (!shell || !face || shell->Locate(face, &sign) == 0) return 0;
  return sign;
}

unsigned char QRVEZLPUVData::IsMappingOperatorFallbackOn() {
  if (MappingOperatorCache == -99) {
    const char* value = QRVGetEnv("QRVUnwrapZLPMappingOper");
    MappingOperatorCache = value ? std::atoi(value) : 1;
  }
  return MappingOperatorCache != 0 ? 1 : 0;
}

HRESULT QRVEZLPUVData::MapFoldedPoints(int count, const float* points, QRVBody* body, QRVFace* face,
                                       double* flat) {
  if (count <= 0 || !points || !body || !face || !flat) return E_FAIL;
  PointRecords records(count);
  // 0 means that all points are done. Otherwise the records go on to the mapping operator, with
  // the points already resolved marked so that they are not mapped again. A failure before any
  // point was laid down leaves them all unmarked, and the operator takes the whole set.
  if (MapPointsByCells(records, points, body, face, flat) == 0) return S_OK;
  if (!IsMappingOperatorFallbackOn()) return E_FAIL;
  return MapPointsByMappingOperator(records, points, body, face, flat);
}

unsigned char QRVEZLPUVData::MapPointsByCells(PointRecords& records, const float* points, QRVBody* body,
                                              QRVFace* face, double* flat) {
  if (!points || !body || !face || !flat) return 1;
  QRVGeoFactory* factory = body->GetFactory();
  if (!factory) return 1;
  const int count = records.Size();
  QRVSmBody tool(body, GetSoftwareConfiguration());

  QRVListPtrQRVCell flatCells;
  // The label must lead to exactly one flat face; with several there would be no telling which one
  // carries the boundary, so the caller falls back to the operator.
  if (FAILED(FlatCellsOf(face, flatCells)) || flatCells.Size() != 1) return 1;
  auto* flatFace = dynamic_cast<QRVFace*>(flatCells[1]);
  if (!flatFace) return 1;

  std::vector<QRVVertex*> vertices;
  const QRVSmOwnedBody pointBody = PointBody(*factory, points, count, nullptr, vertices);
  if (!pointBody) return 1;

  QRVBody* made = nullptr;
  // The carrier test further down compares with the face pointer itself, so it relies on this body
  // holding the same face and edge cells and not copies.
  tool.CreateOrientedBody(QRVListPtrQRVCell{face}, made);
  const QRVSmOwnedBody faceBody(*factory, made, QRVSmRemoval::Alone);
  // The edges of the loops form a body of their own, in which the edges around a vertex are looked
  // up later. Only boundary edges of this face can then be found, not those of its neighbours.
  QRVListPtrQRVCell boundary;
  QRVRawCollint orientations;
  for (QRVLoop* loop : face->GetLoops())
    for (int position = 1; loop && position <= loop->GetCellCount(); ++position) {
      short sign = 1;
      boundary.Append(loop->GetCell(position, &sign));
      orientations.Append(sign);
    }
  made = nullptr;
  tool.CreateBody(factory, boundary, orientations, made);
  const QRVSmOwnedBody wireBody(*factory, made, QRVSmRemoval::Alone);
  if (!faceBody || !wireBody) return 1;

  QRVKBWJournalList journal(GetSoftwareConfiguration());
  QRVTopData topData(GetSoftwareConfiguration(), &journal);
  QRVSmOwnedBody laid;
  try {
    const std::unique_ptr<QRVLayDownOperator> layDown(
        QRVCreateTopLayDown(factory, &topData, pointBody.Get(), faceBody.Get()));
    if (layDown) {
      // Single-precision points seldom lie exactly on the face, hence a tolerance wider than the
      // resolution: 0.001 becomes 0.1.
      layDown->SetTolerance(100 * factory->GetTolerance().GetResolution());
      layDown->Run();
      // The point body already has an owner, so it must not be given a second one if the operator
      // hands it back.
      if (QRVBody* result = layDown->GetResult(); result && result != pointBody.Get())
        laid = QRVSmOwnedBody(*factory, result);
    }
  } catch (const QRVException&) {
    QRVError::QRVCleanLastError();
  }
  if (!laid) return 1;

  journal.Tass();
  QRVSurface* surface = face->GetSurface();
  unsigned char failure = 0;
  for (int i = 0; i < count; ++i) {
    // The journal links each input vertex to what became of it in the laid body. A point without a
    // single image marks the whole call as incomplete, but the other points are still treated.
    QRVVertex* image = SingleImage(journal, vertices[i]);
    if (!image) {
      failure = 1;
      continue;
    }
    bool placed = false;
    for (QRVCell* carrier : image->GetCarriers(faceBody.Get())) {
      if (placed) break;
      QRVPoint* geometry = image->GetPointOnCarrier(*carrier, faceBody.Get());
      if (auto* edge = dynamic_cast<QRVEdge*>(carrier)) {
        if (auto* onCurve = dynamic_cast<QRVPointOnEdgeCurve*>(geometry)) {
          // Only the edge and the parameter are noted here; MapEdgePoints computes the flat
          // coordinates afterwards, edge by edge.
          records.edge[i] = edge;
          records.edgeParam[i] = onCurve->GetParam();
          placed = true;
        }
      } else if (auto* vertex = dynamic_cast<QRVVertex*>(carrier)) {
        // When no flat vertex is found the point is not placed and the next carrier is tried, but
        // the edge chosen below is recorded all the same.
        if (QRVVertex* flatVertex = GetFlatVertex(vertex)) {
          flatVertex->GetMathPoint().GetCoord(flat[3 * i], flat[3 * i + 1], flat[3 * i + 2]);
          records.resolved[i] = 1;
          placed = true;
        }
        // The vertex point follows the boundary edge that runs most nearly along u at the vertex.
        QRVListPtrQRVCell around;
        QRVTopTools::GetBnddCells(vertex, wireBody.Get(), around);
        // Starts below any possible value, so that even an edge running straight along v, with a
        // share of 0, is accepted when there is no better one.
        double best = -QRVMathInfinite;
        for (QRVCell* cell : around) {
          auto* edge = dynamic_cast<QRVEdge*>(cell);
          if (!edge || !surface) continue;
          int side = 0;
          if (edge->GetVertex(QRVEdge::Start) == vertex)
            side = QRVEdge::Start;
          else if (edge->GetVertex(QRVEdge::End) == vertex)
            side = QRVEdge::End;
          if (side == 0) continue;
          const double param = edge->GetParam(side);
          QRVEdgeCurve* curve = edge->GetEdgeCurve();
          QRVPCurve* pcurve = curve ? PCurveOn(*curve, *surface) : nullptr;
          if (!pcurve) continue;
          QRVSurParam uv;
          QRVMathVector2D derivative;
          // The edge parameter belongs to the edge curve and has to be converted before the
          // p-curve can be evaluated with it.
          QRVCrvEvalCommand::EvalUpToFirstDerivative(
              *pcurve, curve->ConvertParam(param, *curve->GetCurve(), *pcurve), uv, derivative);
          const double norm = derivative.Norm();
          // The share of u in the unit tangent: a derivative of (3, 4) has norm 5 and gives 0.6,
          // one of (2, 0) gives 1 and wins. On a tie the first edge stays.
          const double du = norm > 0 ? std::abs(derivative.GetX()) / norm : 0;
          if (du > best) {
            best = du;
            // With an edge on record the vertex point also passes through MapEdgePoints. A flat
            // edge found there gives the final coordinates, even over those of the flat vertex; if
            // none is found, the point counts as a failure.
            records.edge[i] = edge;
            records.edgeParam[i] = param;
            records.hasSurfaceParam[i] = 1;
            uv.GetParams(records.u[i], records.v[i]);
          }
        }
      } else if (carrier == face) {
        if (auto* onSurface = dynamic_cast<QRVPointOnSurface*>(geometry)) {
          // A point inside the face gets its surface parameters here but is not placed. The
          // failure this sets below is what sends it on to the interpolation.
          records.hasSurfaceParam[i] = 1;
          onSurface->GetParam().GetParams(records.u[i], records.v[i]);
        }
      }
    }
    if (!placed) failure = 1;
  }

  const unsigned char edgeFailure = MapEdgePoints(records, face, flatFace, flat);
  // Reached with no failure only if each point lay on a vertex or an edge and each recorded edge
  // had its flat counterpart.
  if (!edgeFailure && !failure) return 0;

  // The interpolation works in the (u, v) plane of the face, so the edge points, which serve as
  // its supports, need their surface parameters as well. Vertex points that were given an edge
  // already have them.
  for (int i = 0; i < count; ++i) {
    if (records.hasSurfaceParam[i] || !records.edge[i]) continue;
    QRVSurParam uv;
    if (GetSurfaceParamOnEdge(records.edge[i]->GetEdgeCurve(), records.edgeParam[i], face, uv)) {
      records.hasSurfaceParam[i] = 1;
      uv.GetParams(records.u[i], records.v[i]);
    }
  }
  unsigned char result = InterpolateBetweenEdges(face, records, flat);
  // The iso curves are tried only when the interpolation between edges reports points left over;
  // their result then decides whether the mapping operator is needed.
  if (result != 0)
    result = InterpolateByIsoCurves(face, faceBody.Get(), wireBody.Get(), flatFace, records, flat);
  return result;
}

unsigned char QRVEZLPUVData::MapEdgePoints(PointRecords& records, QRVFace* foldedFace, QRVFace* flatFace,
                                           double* flat) {
  if (!foldedFace || !flatFace) return 1;
  // A working copy: entries are set to null as their points are done, while the records keep their
  // edges for the interpolation that follows. Points that share an edge are treated together, so
  // the flat edge and the ratio are found once per edge.
  std::vector<QRVEdge*> edges = records.edge;
  const short foldedFaceOrientation = OrientationInShell(_foldedShell, foldedFace);
  const short flatFaceOrientation = OrientationInShell(_flatShell, flatFace);

  unsigned char failure = 0;
  const int count = records.Size();
  int from = 0;
  while (true) {
    while (from < count && !edges[from]) ++from;
    if (from >= count) break;
    QRVEdge* edge = edges[from];
    short foldedOrientation = 0, flatOrientation = 0;
    QRVEdge* flatEdge = GetFlatEdge(edge, foldedFace, flatFace, foldedOrientation, flatOrientation);
    const short curveSign = edge->GetSign();
    QRVEdgeCurve* flatCurve = flatEdge ? flatEdge->GetEdgeCurve() : nullptr;
    double ratio = 0, base = 0, p1 = 0;
    if (flatCurve) {
      QRVCrvParam low, high, flatLow, flatHigh;
      edge->GetParamRange(low, high);
      flatEdge->GetParamRange(flatLow, flatHigh);
      p1 = low;
      // A linear map from one parameter range to the other. From 0..10 to 5..25 the ratio is 2, so
      // parameter 3 goes to 11, or to 19 when the edges run in opposite directions (ratio -2, base
      // 25). An empty folded range gets ratio 0, which puts its points at the base.
      ratio = high - low != 0 ? (flatHigh - flatLow) / (high - low) : 0;
      // Each product combines the sign of the edge on its curve, of the edge in the face and of
      // the face in the shell. Equal products mean that both parameters run the same way along the
      // edge.
      if (curveSign * foldedOrientation * foldedFaceOrientation ==
          flatEdge->GetSign() * flatOrientation * flatFaceOrientation) {
        base = flatLow;
      } else {
        ratio = -ratio;
        base = flatHigh;
      }
    }
    for (int i = from; i < count; ++i) {
      if (edges[i] != edge) continue;
      if (flatCurve) {
        const double s = (records.edgeParam[i] - p1) * ratio + base;
        flatCurve->Eval(s).GetCoord(flat[3 * i], flat[3 * i + 1], flat[3 * i + 2]);
        records.resolved[i] = 1;
      } else {
        failure = 1;
      }
      // Clearing the entry even on failure lets the outer loop move on to the next edge and come
      // to an end.
      edges[i] = nullptr;
    }
  }
  return failure;
}

// The edge is not looked up by a label of its own. The first two faces around it are carried to
// the flat pattern, and the edge their images share is taken.
QRVEdge* QRVEZLPUVData::GetFlatEdge(QRVEdge* foldedEdge, QRVFace* foldedFace, QRVFace* flatFace,
                                    short& foldedOrientation, short& flatOrientation) {
  foldedOrientation = flatOrientation = 0;
  if (!foldedEdge || !foldedFace || !flatFace || !_foldedResult || !_flatResult) return nullptr;
  QRVListPtrQRVFace around;
  QRVTopTools::GetBnddFacesOnShell(foldedEdge, _foldedShell, _foldedBody, around);
  if (around.Size() < 2) return nullptr;

  QRVListPtrQRVCell edgeSets[2];
  for (int side = 0; side < 2; ++side) {
    QRVListPtrQRVCell cells;
    if (FAILED(FlatCellsOf(around[side + 1], cells))) return nullptr;
    edgeSets[side] = CellsOf(cells, 1);
  }
  const QRVListPtrQRVCell common = QRVListPtrQRVCell::Intersection(edgeSets[0], edgeSets[1]);
  // No shared edge, or more than one, leaves the counterpart undecided, and the points of this
  // edge are then reported as failed.
  if (common.Size() != 1) return nullptr;
  auto* flatEdge = dynamic_cast<QRVEdge*>(common[1]);
  if (!flatEdge) return nullptr;

  foldedOrientation = OrientationInFace(*foldedFace, foldedEdge);
  flatOrientation = OrientationInFace(*flatFace, flatEdge);
  // A zero orientation would wipe out the product that MapEdgePoints compares, so an edge absent
  // from the loops of its face counts as not found.
  if (foldedOrientation == 0 || flatOrientation == 0) {
    foldedOrientation = flatOrientation = 0;
    return nullptr;
  }
  return flatEdge;
}

// Narrows the vertices of the flat images of all the faces around the folded vertex down to a
// common one. Faces with {a, b, c}, {b, c, d} and {c, e} leave {b, c} and then {c}, so c is the
// answer.
QRVVertex* QRVEZLPUVData::GetFlatVertex(QRVVertex* foldedVertex) {
  if (!foldedVertex) return nullptr;
  QRVListPtrQRVFace around;
  QRVTopTools::GetBnddFacesOnShell(foldedVertex, nullptr, _foldedBody, around);
  if (around.IsEmpty()) return nullptr;
  QRVListPtrQRVCell common;
  bool first = true;
  for (QRVFace* face : around) {
    QRVListPtrQRVCell cells;
    // One face without a flat image is enough to give up, unlike a face that merely shares no
    // vertex with the others.
    if (FAILED(FlatCellsOf(face, cells))) return nullptr;
    const QRVListPtrQRVCell flatVertices = CellsOf(cells, 0);
    if (first) {
      common = flatVertices;
      first = false;
      continue;
    }
    // An empty meeting is passed over.
    if (QRVListPtrQRVCell meeting = QRVListPtrQRVCell::Intersection(common, flatVertices); !meeting.IsEmpty())
      common = meeting;
  }
  // If several candidates remain, the vertex is ambiguous and null is returned.
  return common.Size() == 1 ? dynamic_cast<QRVVertex*>(common[1]) : nullptr;
}

// Returns 1 on success, the reverse of the mapping methods, where 0 means that nothing failed.
unsigned char QRVEZLPUVData::GetSurfaceParamOnEdge(QRVEdgeCurve* curve, double param, QRVFace* face,
                                                   QRVSurParam& result) {
  if (!curve || !face || !face->GetSurface()) return 0;
  QRVPCurve* pcurve = PCurveOn(*curve, *face->GetSurface());
  if (!pcurve) return 0;
  result = pcurve->EvalParam(curve->ConvertParam(param, *curve->GetCurve(), *pcurve));
  return 1;
}

HRESULT QRVEZLPUVData::MapPointsByMappingOperator(const PointRecords& records, const float* points,
                                                  QRVBody* body, QRVFace* face, double* flat) {
  if (!points || !body || !face || !flat || !QRVIZLPBaseComponent_var(GetImpl())) return E_FAIL;
  QRVGeoFactory* factory = body->GetFactory();
  if (!factory) return E_FAIL;
  const int count = records.Size();
  std::vector<QRVVertex*> vertices;
  // Resolved points get no vertex, so their flat coordinates stay as the earlier steps left them.
  const QRVSmOwnedBody vertexBody = PointBody(*factory, points, count, &records.resolved, vertices);
  if (!vertexBody) return E_FAIL;

  QRVKBWJournalList journal(GetSoftwareConfiguration());
  QRVBody* made = nullptr;
  QRVSmBody(body, GetSoftwareConfiguration()).CreateOrientedBody(QRVListPtrQRVCell{face}, made);
  const QRVSmOwnedBody faceBody(*factory, made, QRVSmRemoval::Alone);

  HRESULT status = E_FAIL;
  // Declared outside the try block because the image vertices read in the last loop belong to this
  // body, which must still exist then.
  QRVSmOwnedBody mapped;
  try {
    QRVTopData topData(GetSoftwareConfiguration(), &journal);
    const std::unique_ptr<QRVZLPMappingOperator> mapping(
        QRVCreateZLPMappingOperator(factory, topData, vertexBody.Get()));
    if (mapping) {
      // The operator is given the address of this variable, so it has to stay in scope until Run
      // has returned.
      const short noRip = 0;
      mapping->SetDimension(0);
      mapping->SetContextFeature(QRVBaseUnknown_var(GetImpl()), 1);
      mapping->SetSupport(faceBody.Get(), 1);
      mapping->SetRipMode(&noRip);
      // The target is the body stored by PrepareUVData, so this path too depends on that call
      // having been made.
      mapping->SetTarget(_flatBody, 0);
      mapping->SetApplyMode(0);
      mapping->Run();
      if (QRVBody* result = mapping->GetResult()) {
        mapped = QRVSmOwnedBody(*factory, result);
        status = S_OK;
      } else {
        // Without a result body the operator's own status is passed on to the caller.
        status = mapping->GetStatus();
      }
    }
  } catch (const QRVException& caught) {
    if (caught.Error()) caught.Error()->Flush();
    QRVError::QRVCleanLastError();
    status = E_FAIL;
  }

  // Stops at the first vertex without a single image. Coordinates written before that point do not
  // matter, since ComputeUVData returns on the error without using them.
  for (int i = 0; status == S_OK && i < count; ++i) {
    if (!vertices[i]) continue;
    if (QRVVertex* image = SingleImage(journal, vertices[i]))
      image->GetMathPoint().GetCoord(flat[3 * i], flat[3 * i + 1], flat[3 * i + 2]);
    else
      status = E_FAIL;
  }
  return status;
}
