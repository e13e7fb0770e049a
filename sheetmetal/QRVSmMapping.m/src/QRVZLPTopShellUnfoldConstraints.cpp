// The constraint edges of the shell unfold: edges to fix, which keep their place, and edges to move, which
// land where their maps carry them; the target body on the target plane; and, after the exact unfolder,
// which takes no chains, the rigid move that puts the result where the constraints want it.
#include <cmath>
#include <memory>
#include <set>

#include "QRVDomain.h"
#include "QRVGeoFactory.h"
#include "QRVMapFactory.h"
#include "QRVMapOperator.h"
#include "QRVMapTopTools.h"
#include "QRVMathAxis.h"
#include "QRVSurface.h"
#include "QRVTopCopies.h"
#include "QRVTopMakers.h"
#include "QRVTopShellUnfold.h"
#include "QRVTopTools.h"
#include "QRVZLPTopShellUnfoldLetter.h"
#include "QRVZLPTopShellUnfoldTools.h"

using namespace QRVZLPShellUnfold;

namespace {

constexpr double Pi = 3.14159265358979323846;

// The sign of the edge in the first loop of the body's faces that holds it, 0 when none does.
short SignInLoops(const QRVEdge& edge, const QRVBody& body, QRVFace** found = nullptr) {
  // The first match wins and the search stops there. An edge shared by two faces therefore takes
  // the sign of whichever face comes first, while a border edge has only one candidate. `found` is
  // left untouched when nothing matches, so callers must start it at null.
  for (QRVCell* cell : body.GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    for (const QRVLoop* loop : face->GetLoops()) {
      short sign = 0;
      if (loop->Locate(&edge, &sign)) {
        if (found) *found = face;
        return sign;
      }
    }
  }
  return 0;
}

// An edge of the sheet's border: it bounds one face of the body.
bool IsBorderEdge(const QRVCell& edge, const QRVBody& body) {
  // The dimension is tested first, which is what lets callers cast the cell to an edge afterwards.
  // An inner edge between two faces counts 2 and is rejected.
  return edge.GetDimension() == 1 && body.Contains(&edge) && edge.GetCellsAboveCount(&body) == 1;
}

// The unit tangent of the edge at one of its vertices, pointing into the edge.
QRVMathVector TangentInto(const QRVEdge& edge, const QRVVertex& vertex) {
  QRVCrvParam param;
  vertex.GetParamOnEdge(edge, param);
  QRVMathVector tangent = edge.GetTangent(param);
  // The tangent follows the edge from Start to End, so at the End vertex it points out of the edge
  // and has to be reversed.
  if (&vertex == edge.GetVertex(QRVEdge::End)) tangent = -1.0 * tangent;
  return tangent;
}

}  // namespace

// The edges to fix come followed into the working body; edges to move with their maps give the chains.
HRESULT l_QRVZLPTopShellUnfold::SetConstraints(const QRVListPtrQRVCell& fixedEdges,
                                               QRVKBWJournalList& localJournal) {
  // The answer has three cases: a negative code stops here, 0 means the chains drive the
  // unfolding, and 1 falls through to the fixed edges below.
  const int status = BuildConstraintWires(localJournal);
  if (status < 0) return status;
  if (status == 0) {
    // BuildConstraintWires has just refilled _currentEdgesToMove with edges of the working body,
    // so the initial location must be looked up after it, not before.
    InitialLocationFrom(_currentEdgesToMove, _workingVertex, _workingEdge, _workingFace);
    _unfolder->SetInitialLocation(_workingVertex, _workingEdge, _workingFace);
    if (_useFreeForm)
      _unfolder->SetWiresToMove(_wiresToMove, _wireImages, _chainAngles, _perWireObjects.data(),
                                static_cast<int>(_perWireObjects.size()));
    return S_OK;
  }
  InitialLocationFrom(fixedEdges, _workingVertex, _workingEdge, _workingFace);
  _unfolder->SetInitialLocation(_workingVertex, _workingEdge, _workingFace);
  QRVRawColldouble angles;
  // Each cell gives two angles, start then end, so the second fixed edge owns angles 3 and 4. A
  // cell that is no edge still adds two zeros to keep that pairing. The status of EndAngle can be
  // ignored because it sets the angle to 0 before anything can fail.
  for (QRVCell* cell : fixedEdges) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    double start = 0, end = 0;
    if (edge) {
      EndAngle(edge, edge->GetVertex(QRVEdge::Start), start);
      EndAngle(edge, edge->GetVertex(QRVEdge::End), end);
    }
    angles.Append(start);
    angles.Append(end);
  }
  _unfolder->SetEdgesToFix(fixedEdges, angles);
  return S_OK;
}

void l_QRVZLPTopShellUnfold::RebuildTargetBody() {
  // The previous skin is removed first and the pointer cleared, so without a target plane
  // _targetBody ends up null rather than pointing at a removed body.
  Remove(_targetBody);
  _targetBody = nullptr;
  if (!_targetPlane) return;
  QRVPlane* plane = GetFactory()->CreatePlane(*_targetPlane);
  QRVTopData topData(GetSoftwareConfiguration(), nullptr);
  std::unique_ptr<QRVFaceOperator> skin(QRVCreateTopSkin(GetFactory(), &topData, plane));
  skin->Run();
  _targetBody = skin->GetResult();
}

// Answers 1 when there is nothing to move, 0 when the chains are built, a failure code otherwise.
int l_QRVZLPTopShellUnfold::BuildConstraintWires(QRVKBWJournalList& localJournal) {
  // The lists below are filled by appending, so what an earlier call left must go first. This
  // happens even when there is nothing to move, and no old chain survives into a run with fixed
  // edges.
  ReleaseConstraintData();
  RebuildTargetBody();
  // Edges and maps are paired by rank. If the counts differ there is no valid pairing, and the
  // call answers as if no edge had to move.
  if (_edgesToMove.IsEmpty() || static_cast<int>(_edgeMaps.size()) != _edgesToMove.Size()) return 1;

  QRVKBWJournalList journal(GetSoftwareConfiguration());
  QRVTopData topData(GetSoftwareConfiguration(), &journal);
  QRVMapTopTools tools(GetFactory(), GetSoftwareConfiguration());
  QRVBody* wireBody = nullptr;
  QRVBody* imageWireBody = nullptr;
  std::vector<MapBodies> borrowed;
  // The early returns inside the lambda leave only the lambda, so the maps are still restored and
  // the temporary wires still removed below.
  const HRESULT status = QRVProtect(
      [&]() -> HRESULT {
        for (int rank = 1; rank <= _edgesToMove.Size(); ++rank) {
          QRVIMapTransformation* map = _edgeMaps[static_cast<std::size_t>(rank - 1)];
          QRVListPtrQRVCell edges;
          if (_workingBody == _inputBody)
            edges.Append(_edgesToMove[rank]);
          else
            edges = LastEdgesOf(_edgesToMove[rank], localJournal);
          // An edge split in the working body passes its map to each piece. With edges 1 and 2
          // under maps A and B, and edge 1 cut in two, the lists hold three edges with maps A, A,
          // B.
          for (QRVCell* edge : edges) {
            _currentEdgesToMove.Append(edge);
            _currentEdgeMaps.push_back(map);
          }
        }

        QRVListPtrQRVCell cells;
        QRVList<short> signs;
        for (QRVCell* cell : _currentEdgesToMove) {
          // Only border edges can be moved. An inner edge, or one that is not in the working body,
          // fails the whole call.
          if (!IsBorderEdge(*cell, *_workingBody)) return E_FAIL;
          cells.Append(cell);
          signs.Append(SignInLoops(static_cast<QRVEdge&>(*cell), *_workingBody));
        }
        wireBody = tools.CreateBody(cells, signs);

        std::unique_ptr<QRVMapOperator> mapper = QRVCreateMapOperator(GetFactory(), &topData, wireBody);
        std::set<QRVIMapTransformation*> swapped;
        for (std::size_t rank = 0; rank < _currentEdgeMaps.size(); ++rank) {
          QRVIMapTransformation* map = _currentEdgeMaps[rank];
          // One map may serve several edges, so its bodies are saved only on first sight. A second
          // save would record the working body as the original, and the restore would then put
          // back the wrong one.
          if (const QRVIMapForeign_var foreign = map; foreign && swapped.insert(map).second) {
            MapBodies kept{foreign, nullptr, 0, nullptr, 0};
            kept.source = foreign->GetContainerOfSuportingCell(&kept.sourceFlag);
            kept.target = foreign->GetTargetOfPoseSur(&kept.targetFlag);
            borrowed.push_back(kept);
            foreign->SetContainerOfSuportingCell(_workingBody, 0);
            foreign->SetTargetOfPoseSur(_targetBody, 0);
          }
          mapper->SetObjectTransformation(_currentEdgesToMove[static_cast<int>(rank) + 1], map);
        }
        mapper->KeepOrientation();
        mapper->Run();
        imageWireBody = mapper->GetResult();
        if (!imageWireBody) return mapper->GetDiagnostic();

        // The start of a closed image has to be settled before the split, which receives both
        // wires together.
        if (const HRESULT started = AlignClosedImage(wireBody, imageWireBody, journal); FAILED(started))
          return started;
        for (QRVCell* edge : _currentEdgesToMove) {
          QRVListPtrQRVCell images = LastEdgesOf(edge, journal);
          // Exactly one image per edge is required, so that _computedImageEdges keeps the same
          // ranks as _currentEdgesToMove. PlaceOnTargetPlane looks up an image by that rank.
          if (images.Size() != 1) return E_FAIL;
          _computedImageEdges.Append(images[1]);
        }
        return SplitIntoChains(wireBody, imageWireBody);
      },
      QRV_HERE);
  // The maps are only borrowed: their own bodies and flags go back on success and on failure
  // alike.
  for (const MapBodies& kept : borrowed) {
    kept.map->SetContainerOfSuportingCell(kept.source, kept.sourceFlag);
    kept.map->SetTargetOfPoseSur(kept.target, kept.targetFlag);
  }
  Remove(wireBody);
  Remove(imageWireBody);
  // A failing status without a recorded error becomes E_FAIL. Both are negative, which is how
  // SetConstraints tells failure from the answers 0 and 1.
  if (FAILED(status)) return QRVError::QRVGetLastError(status) ? status : E_FAIL;
  return 0;
}

// A closed image wire starts where the image of the wire's first edge starts.
HRESULT l_QRVZLPTopShellUnfold::AlignClosedImage(QRVBody* wireBody, QRVBody* imageWireBody,
                                                 const QRVKBWJournalList& journal) const {
  auto* wire = wireBody->GetDomainCount() ? dynamic_cast<QRVWire*>(wireBody->GetDomain(1)) : nullptr;
  auto* image =
      imageWireBody->GetDomainCount() ? dynamic_cast<QRVWire*>(imageWireBody->GetDomain(1)) : nullptr;
  // An open wire has its start fixed by its free ends, so only a closed pair needs aligning.
  if (!wire || !image || !wire->IsClosed() || !image->IsClosed()) return S_OK;
  QRVEdge* first = wire->GetEdge(1);
  if (!first) return E_FAIL;
  const QRVListPtrQRVCell images = LastEdgesOf(first, journal);
  if (images.Size() != 1) return E_FAIL;
  short sign = 0;
  const int rank = image->Locate(images[1], &sign);
  if (rank == 0) return E_FAIL;
  if (rank == 1) return S_OK;
  auto* edge = static_cast<QRVEdge*>(images[1]);
  // The image wire enters an edge of sign 1 at its Start and a reversed one at its End. If the
  // image of the first edge is third in the wire with sign -1, the wire restarts at that edge's
  // End vertex.
  return image->Restart(*edge->GetVertex(sign == 1 ? QRVEdge::Start : QRVEdge::End));
}

// The map factory splits the constraint into chains connected on both sides: one wire, one image, one
// object and one pair of end angles per chain.
HRESULT l_QRVZLPTopShellUnfold::SplitIntoChains(QRVBody* wireBody, QRVBody* imageWireBody) {
  const QRVIMapFactory_var container = QRVCreateMapContainer(GetFactory(), GetSoftwareConfiguration());
  if (!container) ThrowMissing(QRV_HERE);
  const HRESULT split = container->CreateConstraintChains(
      wireBody, imageWireBody, _currentEdgesToMove, _computedImageEdges, _currentEdgeMaps, _workingBody,
      _targetBody, _wiresToMove, _wireImages, _perWireObjects, _constraintObjects);
  if (FAILED(split)) return split;
  // The host's bodies carry no names, so the chains go without their debugging names.
  RebuildDiscretisation();
  // The angles are read from _wiresToMove, so this must follow the split that fills it.
  ComputeChainAngles();
  return S_OK;
}

// The first free end of an open chain listed along it, or the start of the first edge of a closed one.
void l_QRVZLPTopShellUnfold::InitialLocationFrom(const QRVListPtrQRVCell& edges, QRVVertex*& vertex,
                                                 QRVEdge*& edge, QRVFace*& face) const {
  vertex = nullptr;
  edge = nullptr;
  face = nullptr;
  QRVListPtrQRVEdge list;
  for (QRVCell* cell : edges)
    if (auto* asEdge = dynamic_cast<QRVEdge*>(cell)) list.Append(asEdge);
  // Each edge is compared only with those after it, which is why the list must run along the
  // chain. For v1-v2, v2-v3 the start v1 is untouched and is chosen; if the first edge is stored
  // as v2-v1, its start is taken and its end v1 is chosen.
  for (int rank = 1; rank <= list.Size() && !edge; ++rank) {
    QRVVertex* start = list[rank]->GetVertex(QRVEdge::Start);
    QRVVertex* end = list[rank]->GetVertex(QRVEdge::End);
    bool startTaken = false, endTaken = false;
    for (int later = rank + 1; later <= list.Size(); ++later) {
      QRVVertex *a = nullptr, *b = nullptr;
      list[later]->GetVertices(a, b);
      startTaken = start == a || start == b;
      endTaken = end == a || end == b;
      if (startTaken || endTaken) break;
    }
    if (!startTaken) {
      vertex = start;
      edge = list[rank];
    } else if (!endTaken) {
      vertex = end;
      edge = list[rank];
    }
  }
  if (!edge && !list.IsEmpty()) {
    edge = list[1];
    vertex = edge->GetVertex(QRVEdge::Start);
  }
  if (!edge) return;
  QRVListPtrQRVFace faces;
  QRVTopTools::GetBnddFacesOnShell(edge, nullptr, _workingBody, faces);
  face = faces.IsEmpty() ? nullptr : faces[1];
}

// The angle at the vertex, about the sheet's normal, from the edge to the border edge that continues it.
HRESULT l_QRVZLPTopShellUnfold::EndAngle(QRVEdge* edge, QRVVertex* vertex, double& angle) const {
  // Set before any check, so each failure leaves 0 for callers that don't look at the status.
  angle = 0;
  if (!edge || !vertex ||
      (edge->GetVertex(QRVEdge::Start) != vertex && edge->GetVertex(QRVEdge::End) != vertex))
    return E_FAIL;
  QRVFace* face = nullptr;
  const short sign = SignInLoops(*edge, *_workingBody, &face);
  if (!face) return E_FAIL;
  QRVEdge* other = nullptr;
  for (const QRVCellAbove& above : vertex->GetCellsAbove(_workingBody))
    if (above.cell != edge && IsBorderEdge(*above.cell, *_workingBody)) {
      other = static_cast<QRVEdge*>(above.cell);
      break;
    }
  if (!other) return E_FAIL;

  const double r = GetResolution();
  const QRVMathVector T1 = TangentInto(*edge, *vertex), T2 = TangentInto(*other, *vertex);
  const double dot = T1 * T2;
  // For unit tangents 1 - dot² is the squared sine of the angle between them, hence the comparison
  // with r². Both tangents point away from the vertex: a border running straight on gives dot -1
  // and the angle Pi, one folding back gives dot 1 and 0.
  if (1 - dot * dot < r * r) {
    angle = dot > r ? 0 : Pi;
    return S_OK;
  }
  const QRVSurface* surface = face->GetSurface();
  if (!surface) return E_FAIL;
  // Turning the normal over at the End, and again for a reversed edge, measures both ends across
  // the same side of the loop. Without it, a square corner would be read as a quarter turn at one
  // end and the opposite turn at the other.
  const double fromStart = vertex == edge->GetVertex(QRVEdge::Start) ? 1 : -1;
  const QRVMathVector N =
      fromStart * sign * QRVMathVector(face->GetOwnNormal(surface->GetParam(vertex->GetMathPoint())));
  // Only the part of the other tangent lying in the tangent plane counts. Dividing by N * N makes
  // this work for a normal of any length. If nothing remains, the other edge runs along the normal
  // and the angle stays 0.
  QRVMathVector projected = T2 - (T2 * N) / (N * N) * N;
  if (projected.Norm() <= r) return S_OK;
  projected.Normalize();
  angle = T1.GetAngleTo(projected, N);
  return S_OK;
}

void l_QRVZLPTopShellUnfold::ComputeChainAngles() {
  _chainAngles.RemoveAll();
  for (QRVBody* chain : _wiresToMove) {
    QRVWire* wire = nullptr;
    for (QRVDomain* domain : chain->GetDomains())
      if ((wire = dynamic_cast<QRVWire*>(domain))) break;
    double start = 0, end = 0;
    if (wire && wire->GetCellCount() > 0) {
      QRVEdge* first = wire->GetEdge(1);
      QRVEdge* last = wire->GetEdge(wire->GetCellCount());
      EndAngle(first, wire->GetVertex(1), start);
      // A closed wire has one junction, so both angles are the same. An open wire has one vertex
      // more than edges: with three edges, the last vertex is number 4.
      if (wire->IsClosed())
        end = start;
      else
        EndAngle(last, wire->GetVertex(wire->GetCellCount() + 1), end);
    }
    // Appended even for a chain without a wire, so chain k always owns angles 2k-1 and 2k.
    _chainAngles.Append(start);
    _chainAngles.Append(end);
  }
}

void l_QRVZLPTopShellUnfold::ReleaseConstraintData() {
  for (QRVGeometry* object : _perWireObjects) Remove(object);
  _perWireObjects.clear();
  _constraintObjects.clear();
  Remove(_movedBody);
  _movedBody = nullptr;
  for (QRVBody* wire : _wiresToMove) Remove(wire);
  for (QRVBody* wire : _wireImages) Remove(wire);
  _wiresToMove.RemoveAll();
  _wireImages.RemoveAll();
  _chainAngles.RemoveAll();
  // The edge lists are only emptied, with no Remove on their cells: the edges to move belong to
  // the working body.
  _computedImageEdges.RemoveAll();
  _currentEdgesToMove.RemoveAll();
  _currentEdgeMaps.clear();
}

namespace {

// The frame at a vertex of an edge: the point, the tangent into the edge, the face normal and their
// binormal.
struct Frame {
  QRVMathPoint origin;
  QRVMathVector tangent, binormal, normal;
};

bool AreEqual(const Frame& a, const Frame& b, double r) {
  if (a.origin.DistanceTo(b.origin) >= r) return false;
  // These bound the squared sine, so the normals must agree within r and the other two axes within
  // about 3.2 r.
  const double tolerances[3] = {10 * r * r, 10 * r * r, r * r};
  const QRVMathVector* first[3] = {&a.tangent, &a.binormal, &a.normal};
  const QRVMathVector* second[3] = {&b.tangent, &b.binormal, &b.normal};
  for (int axis = 0; axis < 3; ++axis) {
    const double d = *first[axis] * *second[axis];
    // The sign of d is tested too, because opposite axes give d = -1 and 1 - d * d = 0, which
    // would otherwise pass as equal.
    if (d <= r || 1 - d * d >= tolerances[axis]) return false;
  }
  return true;
}

// The rigid motion that takes the frame `from` onto the frame `to`.
QRVMathTransformation Carrying(const Frame& from, const Frame& to) {
  // Both systems list their axes in the same order. As the binormal is normal ^ tangent, that
  // order is right-handed, and the motion is a rotation and a shift without mirroring.
  return QRVMathTransformation(QRVMathAxis(from.origin, from.tangent, from.binormal, from.normal),
                               QRVMathAxis(to.origin, to.tangent, to.binormal, to.normal));
}

}  // namespace

// After the exact unfolder the result keeps the initial location of the folded shell; the constraints want
// the initial vertex and edge at their image on the target plane.
HRESULT l_QRVZLPTopShellUnfold::PlaceOnTargetPlane(QRVKBWJournalList& localJournal) {
  QRVBody* result = GetResult();
  if (!_workingVertex || !_workingEdge || !_targetPlane || !result) return S_OK;

  QRVEdge* imageEdge = nullptr;
  QRVVertex* imageVertex = nullptr;
  QRVVertex* firstEnds[2] = {nullptr, nullptr};
  bool first = true;
  // The image of the vertex is found through its edges: it is the end that two of their images
  // share. If the first image has ends p and q and the next q and s, the vertex is q. With fewer
  // than two images in the result it stays null and nothing is moved.
  for (const QRVCellAbove& above : _workingVertex->GetCellsAbove(_workingBody)) {
    for (QRVCell* last : LastEdgesOf(above.cell, localJournal)) {
      if (!result->Contains(last)) continue;
      auto* edge = static_cast<QRVEdge*>(last);
      if (above.cell == _workingEdge && !imageEdge) imageEdge = edge;
      if (first) {
        edge->GetVertices(firstEnds[0], firstEnds[1]);
        first = false;
      } else if (!imageVertex) {
        QRVVertex *a = nullptr, *b = nullptr;
        edge->GetVertices(a, b);
        for (QRVVertex* end : {a, b})
          if (!imageVertex && (end == firstEnds[0] || end == firstEnds[1])) imageVertex = end;
      }
    }
  }
  if (!imageVertex || !imageEdge) return S_OK;

  Frame resultFrame{imageVertex->GetMathPoint(), TangentInto(*imageEdge, *imageVertex), {}, {}};
  QRVListPtrQRVFace faces;
  QRVTopTools::GetBnddFacesOnShell(imageEdge, nullptr, result, faces);
  if (faces.IsEmpty() || !faces[1]->GetSurface()) return S_OK;
  resultFrame.normal = faces[1]->GetOwnNormal(faces[1]->GetSurface()->GetParam(resultFrame.origin));
  resultFrame.binormal = resultFrame.normal ^ resultFrame.tangent;

  // When the initial edge is not among those to move, the vertex goes back to its place on the
  // folded shell and the tangent is kept, so only the normal is turned to the target plane.
  Frame targetFrame{_workingVertex->GetMathPoint(), resultFrame.tangent, {}, {}};
  if (const int rank = _currentEdgesToMove.Locate(_workingEdge);
      rank > 0 && rank <= _computedImageEdges.Size()) {
    auto* image = static_cast<QRVEdge*>(_computedImageEdges[rank]);
    short s1 = 1, s2 = 1;
    for (QRVBody* wire : _wiresToMove)
      if (QRVDomain* domain = _workingEdge->GetDomain(wire); domain && domain->Locate(_workingEdge, &s1))
        break;
    for (QRVBody* wire : _wireImages)
      if (QRVDomain* domain = image->GetDomain(wire); domain && domain->Locate(image, &s2)) break;
    const bool atStart = _workingVertex == _workingEdge->GetVertex(QRVEdge::Start);
    const bool sameEnd = s1 * s2 >= 1;
    // The signs tell whether edge and image run the same way in their wires. With s1 = 1 and s2 =
    // -1 they run opposite ways, so a working vertex at the Start corresponds to the End of the
    // image.
    QRVVertex* end = image->GetVertex(atStart == sameEnd ? QRVEdge::Start : QRVEdge::End);
    targetFrame.origin = end->GetMathPoint();
    targetFrame.tangent = TangentInto(*image, *end);
  }
  targetFrame.normal = QRVMathVector(_targetPlane->GetNormal());
  targetFrame.binormal = targetFrame.normal ^ targetFrame.tangent;
  // A result already in place is kept as it is, with no copy and no new journal entry.
  if (AreEqual(resultFrame, targetFrame, GetResolution())) return S_OK;

  QRVTransfoManager manager(Carrying(resultFrame, targetFrame), GetFactory(), 10);
  manager.Add(result);
  if (const HRESULT moved = manager.Run(); FAILED(moved)) return moved;
  auto* moved = dynamic_cast<QRVBody*>(manager.ReadImage(result));
  if (!moved) return E_FAIL;
  QRVMapTopTools tools(GetFactory(), GetSoftwareConfiguration());
  // The move yields a new body, so the journal must record it; otherwise following an edge through
  // localJournal would end at the unmoved body.
  localJournal.InsertJournal(tools.JournalMaker(result, manager, 1).release());
  // The first unmoved result is held in _movedBody until ReleaseConstraintData removes it; a later
  // one is removed at once.
  if (!_movedBody) {
    _movedBody = result;
  } else {
    Remove(result);
  }
  SetResult(moved);
  return S_OK;
}
