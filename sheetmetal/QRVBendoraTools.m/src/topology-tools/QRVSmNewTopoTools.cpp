// The newer forms of the topology tools' geometric services; below their level the older ones answer.
#include "QRVSmNewTopoTools.h"

#include <memory>

#include "QRVDistanceMin.h"
#include "QRVError.h"
#include "QRVGmoUtilitiesBody.h"
#include "QRVHybIntersect.h"
#include "QRVSmBody.h"
#include "QRVSmLocalJournal.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTopoTools.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "sheet/QRVLayDown.h"

namespace {
// The farthest a piece of an intersection may lie from the reference point to be chosen.
constexpr double FarthestPiece = 10000000.0;

// A vector that tests as null gives the fixed direction (1, 0, 0), so callers get a usable
// direction but cannot tell this fallback from a real result along X.
QRVMathDirection Unit(const QRVMathVector& vector) {
  return vector.IsNull(0) ? QRVMathDirection(1, 0, 0) : QRVMathDirection(vector);
}

// The returned wrapper owns the new body, so callers keep it in a local for as long as an operator
// works on the pointer taken from it.
QRVSmOwnedBody BodyOfDomain(QRVGeoFactory& factory, QRVDomain& domain) {
  QRVSmOwnedBody body = QRVSmOwnedBody::Create(factory);
  body->AddDomain(domain);
  return body;
}

// The operators used here take bodies rather than cells, so a lone vertex is wrapped in a domain
// of dimension 0 before it can be projected, walked from or measured.
QRVSmOwnedBody BodyOfVertex(QRVGeoFactory& factory, QRVVertex& vertex) {
  QRVSmOwnedBody body = QRVSmOwnedBody::Create(factory);
  QRVDomain* domain = body->CreateDomain(0);
  domain->AddCell(vertex);
  body->AddDomain(*domain);
  return body;
}

// Where the pieces of an intersection are measured from: the second body's plane origin, its skin's
// centre or its wire's middle.
bool ReferencePoint(const QRVGeoFactory_var& factory, QRVTopData* topData, const QRVBody_var& body,
                    QRVMathPoint& point) {
  // A body with exactly one face, lying on a plane, answers with the plane's origin, which may
  // well be outside the face's own border. With two faces, or one curved face, the first domain
  // decides instead.
  const QRVListPtrQRVCell faces = body->GetAllCells(2);
  if (faces.Size() == 1)
    if (const auto* plane = dynamic_cast<const QRVPlane*>(static_cast<QRVFace*>(faces[1])->GetSurface())) {
      point = plane->GetMathPlane().GetOrigin();
      return true;
    }
  // Domains and cells are counted from 1, and a body without domains has no reference point.
  QRVDomain* first = body->GetDomainCount() ? body->GetDomain(1) : nullptr;
  if (!first) return false;
  QRVMathDirection normal;
  // The shell query is used for its point; the normal it also yields is dropped.
  if (first->GetDimension() == 2) return SUCCEEDED(QRVSmTopoTools::GetShellMathNormal(body, point, normal));
  QRVGeoFactory_var held = factory;
  QRVBody_var middle;
  // The middle of a wire counts when the answer holds exactly one vertex. A first domain of
  // dimension 0 or 3 also ends here with false, and the caller then does without a reference.
  if (first->GetDimension() != 1 || FAILED(QRVSmTopoTools::MiddlePointOnWire(held, topData, body, middle)) ||
      !middle || middle->GetCellCount(0) != 1)
    return false;
  point = middle->GetAllCells(0)[1]->GetOwnPoint();
  return true;
}
}  // namespace

// The level is read once, at construction, and kept beside the configuration it came from, so
// changing the level later does not move an existing object from one form to the other.
QRVSmNewTopoTools::QRVSmNewTopoTools(QRVSoftwareConfiguration* configuration)
    : _configuration(configuration), _level(QRVZLPSoftwareConfiguration(configuration).GetLevel()) {}

HRESULT QRVSmNewTopoTools::CreateBodyLineFromVertex(const QRVGeoFactory_var& factory,
                                                    const QRVBody_var& firstPoint,
                                                    const QRVBody_var& secondPoint, QRVBody_var& line,
                                                    QRVTopData* topData) {
  // The level is tested ahead of the arguments, so the older form receives them unchecked and
  // applies its own rules to null input.
  if (IsOlder())
    return QRVSmTopoTools::CreateBodyLineFromVertex(factory, firstPoint, secondPoint, line, topData);
  if (!factory || !firstPoint || !secondPoint || !_configuration) return E_FAIL;
  QRVSmLocalJournal own(_configuration);
  try {
    // A caller's top data takes precedence, so the operation is recorded in the caller's journal;
    // the local one merely stands in when none was given.
    line = QRVCreateTopLineFromPoints(factory, topData ? topData : own.TopData(), firstPoint, secondPoint);
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    return E_FAIL;
  }
  return line ? S_OK : E_FAIL;
}

HRESULT QRVSmNewTopoTools::DuplicateBody(const QRVGeoFactory_var& factory, const QRVTopData& topData,
                                         const QRVBody_var& body, const QRVListPtrQRVCell& cells,
                                         short fullDuplication, unsigned char duplicateLyingOn,
                                         QRVBody_var& duplicate, QRVListPtrQRVCell& duplicatedCells) {
  // The output list is emptied before the input is read, so cells and duplicatedCells must not be
  // the same list. A call refused for a null body or factory also leaves it empty.
  duplicatedCells.RemoveAll();
  if (!body || !factory) return E_FAIL;
  // The duplicator wants a pointer it may write through while topData is const, hence the copy. It
  // is declared before the duplicator and therefore outlives it.
  QRVTopData copy = topData;
  QRVSmOwnedBody made = QRVSmOwnedBody::Create(*factory);
  try {
    // The marks are state left on the source body, so they have to be cleared both after an
    // exception and after a normal run; a new way out of this method must clear them too.
    for (QRVCell* cell : cells)
      if (cell) cell->SetDuplicationMark(body);
    const std::unique_ptr<QRVSmartBodyDuplicator> duplicator(
        QRVCreateSmartBodyDuplicator(made.Get(), body, &copy));
    duplicator->SetFreezeMode(QRVBodyFreezeOff);
    duplicator->SetFullDuplication(fullDuplication);
    if (duplicateLyingOn) duplicator->SetDuplicateLyingOn(1);
    duplicator->Run();
    // Images keep the order of the input, but null cells and cells without an image are skipped,
    // so positions need not match: for a, null, b the image of b comes second, not third.
    for (QRVCell* cell : cells)
      if (QRVCell* image = cell ? duplicator->GetImage(cell) : nullptr) duplicatedCells.Append(image);
  } catch (const QRVException& caught) {
    body->ClearDuplicationMarks();
    caught.Error()->Flush();
    return E_FAIL;
  }
  body->ClearDuplicationMarks();
  // Ownership passes to the caller at the very end. After an exception the wrapper still holds the
  // unfinished body, and duplicate keeps the value it had on entry.
  duplicate = made.Release();
  return S_OK;
}

HRESULT QRVSmNewTopoTools::GetClosestIntersection(const QRVGeoFactory_var& factory, const QRVBody_var& first,
                                                  const QRVBody_var& second, QRVBody_var& result,
                                                  QRVTopData* topData) {
  if (IsOlder()) return QRVSmTopoTools::GetClosestIntersection(factory, first, second, result, topData);
  // The result is cleared before the checks, so a failing call on this path cannot leave an
  // earlier body in it.
  result = nullptr;
  if (!factory || !first || !second) return E_FAIL;
  QRVSmLocalJournal own(_configuration);
  // The intersection is handed over when it is the result; otherwise the chosen piece gets a body of its
  // own and the intersection goes.
  QRVSmOwnedBody intersection;
  try {
    // The intersection is recorded in the local journal even when the caller gave one; the
    // caller's journal is touched at the end, once there is a result.
    const std::unique_ptr<QRVHybIntersect> intersect(
        QRVCreateTopIntersect(factory, own.TopData(), first, second));
    intersect->Run();
    intersection = QRVSmOwnedBody(*factory, intersect->GetResult(), QRVSmRemoval::Alone);
  } catch (const QRVException& caught) {
    // The error is not returned from here: the intersection stays empty, both branches below are
    // passed over and the test on the result gives E_FAIL. An intersection without domains ends
    // the same way.
    caught.Error()->Flush();
  }
  // With one piece there is nothing to choose, so neither a reference point nor a second body is
  // needed.
  if (intersection && intersection->GetDomainCount() == 1) {
    result = intersection.Release();
  } else if (intersection && intersection->GetDomainCount() > 1) {
    QRVDomain* chosen = nullptr;
    if (QRVMathPoint reference; ReferencePoint(factory, own.TopData(), second, reference)) {
      // The starting value is also a limit, because a piece has to be strictly nearer than this to
      // be chosen.
      double best = FarthestPiece;
      for (QRVDomain* domain : intersection->GetDomains()) {
        // Pieces of several cells are not measured, so they can win only through the fallback to
        // the first domain.
        if (domain->GetCellCount() != 1) continue;
        const QRVMathBox box = domain->GetCell(1)->GetBoundingBox();
        if (box.IsEmpty()) continue;
        // The distance is taken to the bounding box of the piece, not to its geometry, so an arc
        // whose box contains the reference counts as 0 away even if the curve passes at a
        // distance. The strict comparison keeps the earlier of two equals: distances 4, 2.5 and
        // 2.5 select the second piece.
        if (const double distance = box.DistanceTo(QRVMathBox(reference, reference)); distance < best)
          best = distance, chosen = domain;
      }
    }
    result = factory->CreateBody(1, "Unknown");
    // When nothing was chosen, for want of a reference point or because no piece could be measured
    // within the limit, the first domain is taken, so several pieces still lead to a result. The
    // domain is added here while the intersection that supplied it is still alive.
    result->AddDomain(*(chosen ? chosen : intersection->GetDomain(1)));
  }
  if (!result) return E_FAIL;
  // Failures have returned by now, so the caller's journal receives nothing from a search that
  // found nothing. The local journal is completed with Tass before it is nested.
  if (topData && topData->GetJournal()) {
    own.Journal()->Tass();
    own.NestIn(topData->GetJournal());
  }
  return S_OK;
}

HRESULT QRVSmNewTopoTools::GetShellMathNormalAtVertex(const QRVGeoFactory_var& factory,
                                                      const QRVBody_var& body, const QRVVertex_var& vertex,
                                                      QRVMathDirection& normal) {
  if (IsOlder()) return QRVSmTopoTools::GetShellMathNormalAtVertex(factory, body, vertex, normal);
  if (!factory || !body || !vertex || !_configuration) return E_FAIL;
  QRVSmLocalJournal own(_configuration);
  // The reference is the cell of the body from which a face will be sought: the vertex itself if
  // it belongs to the body, otherwise the cell that carries its projection.
  QRVCell* reference = vertex.Get();
  if (!vertex->BelongsTo(body)) {
    // Declared outside the try block because the projected vertex is read after it.
    QRVSmOwnedBody laid;
    try {
      const QRVSmOwnedBody single = BodyOfVertex(*factory, *vertex);
      const std::unique_ptr<QRVHybProject> layDown(
          QRVCreateTopPoseSur(factory, own.TopData(), single.Get(), body));
      layDown->Run();
      laid = QRVSmOwnedBody(*factory, layDown->GetResult());
    } catch (const QRVException& caught) {
      caught.Error()->Flush();
      return E_FAIL;
    }
    if (!laid) return E_FAIL;
    const QRVListPtrQRVCell vertices = laid->GetAllCells(0);
    const QRVListPtrQRVCell carriers =
        vertices.IsEmpty() ? QRVListPtrQRVCell() : vertices[1]->GetCarriers(body);
    // Only the first projected vertex and its first carrier are considered; without a carrier the
    // reference remains the given vertex.
    if (!carriers.IsEmpty()) reference = carriers[1];
  }
  // A projection that falls inside a face has that face as its carrier and needs no search. An
  // edge or a vertex is replaced by the first of the faces found around it, so on a sharp edge the
  // normal is that of one neighbour, not an average.
  QRVFace* face = dynamic_cast<QRVFace*>(reference);
  if (!face) {
    QRVListPtrQRVCell faces;
    QRVSmTopoTools::GetBoundedFaces(body, reference, faces, body->GetHighestDimension() == 3);
    if (!faces.IsEmpty()) face = static_cast<QRVFace*>(faces[1]);
  }
  if (!face) return E_FAIL;
  QRVMathDirection inverse;
  // The position passed on is that of the given vertex, not of its projection; on a curved face
  // the nearest parameter is looked up from there.
  if (const HRESULT code = GetVectorInverseMatter(face, vertex->GetMathPoint(), body, inverse); FAILED(code))
    return code;
  // The vector received is the oriented normal reversed, so it is reversed once more: an inverse
  // of (0, 0, -1) gives the normal (0, 0, 1).
  normal = -inverse;
  return S_OK;
}

// A foot on no face leaves no normal to give, so the search fails rather than answer the projection's
// success.
HRESULT QRVSmNewTopoTools::GetShellMathNormalAtVertex(const QRVGeoFactory_var& factory,
                                                      const QRVShell_var& shell, const QRVPoint_var& point,
                                                      QRVMathDirection& normal, QRVPoint_var& onShell) {
  if (IsOlder()) return QRVSmTopoTools::GetShellMathNormalAtVertex(factory, shell, point, normal, onShell);
  onShell = nullptr;
  if (!factory || !shell || !point || !_configuration) return E_FAIL;
  QRVSmLocalJournal own(_configuration);
  // The projection works on bodies, so the shell gets one of its own. The same body must serve
  // below when carriers are asked for, since the foot was projected onto it.
  const QRVSmOwnedBody shellBody = BodyOfDomain(*factory, *shell);
  QRVSmOwnedBody vertexBody;
  try {
    const std::unique_ptr<QRVVertexOperator> make(
        QRVCreateTopVertex(factory, own.TopData(), point->GetMathPoint()));
    make->Run();
    vertexBody = QRVSmOwnedBody(*factory, make->GetResult());
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    return E_FAIL;
  }
  // The projection writes to a journal separate from the one that recorded the vertex.
  QRVSmLocalJournal projection(_configuration);
  QRVBody_var foot;
  HRESULT code = QRVSmTopoTools::GetClosestProjection(factory, vertexBody.Get(), shellBody.Get(), foot,
                                                      projection.TopData(), -1.0);
  const QRVListPtrQRVCell feet = foot ? foot->GetAllCells(0) : QRVListPtrQRVCell();
  // A failure code of the projection is passed on as it is, while a success without any vertex
  // becomes E_FAIL.
  if (FAILED(code) || feet.IsEmpty()) return FAILED(code) ? code : E_FAIL;
  auto* projected = static_cast<QRVVertex*>(feet[1]);
  QRVListPtrQRVFace candidates;
  const QRVListPtrQRVCell carriers = projected->GetCarriers(shellBody.Get());
  // A foot inside a face leaves that face as the one candidate. A foot on an edge or a vertex
  // makes candidates of the faces bounding it, and a foot without a carrier leaves the list empty.
  if (!carriers.IsEmpty()) {
    if (auto* face = dynamic_cast<QRVFace*>(carriers[1]))
      candidates.Append(face);
    else
      QRVSmBody(shellBody.Get(), _configuration).GetBoundingFaces(carriers[1], candidates);
  }
  QRVSurParam param;
  QRVCrvParam onEdge;
  QRVEdge* edge = nullptr;
  int index = 0;
  QRVNewTopoSearchPointOnFaces(factory, _configuration, candidates, projected, param, index, onEdge, edge);
  // The index counts from 1 and starts at 0, so a search that sets nothing is caught here before
  // the list is read.
  if (index < 1 || index > candidates.Size()) return E_FAIL;
  QRVFace* face = candidates[index];
  short onSurface = 1, inShell = 1;
  const QRVSurface* surface = face->GetSurface(&onSurface);
  shell->Locate(face, &inShell);
  // The surface's raw normal is reversed when the face's sign on its surface differs from its sign
  // in the shell. Signs -1 and 1 reverse it; signs -1 and -1 cancel out and keep it.
  const QRVMathVector raw = surface->EvalNormal(param);
  normal = Unit(onSurface != inShell ? -raw : raw);
  onShell = factory->CreateCartesianPoint(projected->GetMathPoint());
  return S_OK;
}

HRESULT QRVSmNewTopoTools::GetVectorInverseMatter(const QRVFace_var& face, const QRVMathPoint& point,
                                                  const QRVBody_var& body, QRVMathDirection& direction) {
  if (IsOlder()) return QRVSmTopoTools::GetVectorInverseMatter(face, point, body, direction);
  if (!face || !body || !_configuration) return E_FAIL;
  short onSurface = 2;
  QRVSurface* surface = face->GetSurface(&onSurface);
  if (!surface) return E_FAIL;
  QRVMathVector along;
  // A plane has the same normal everywhere, so the point plays no part in this case.
  if (const auto* plane = dynamic_cast<const QRVPlane*>(surface)) {
    along = onSurface * QRVMathVector(plane->GetMathPlane().GetNormal());
  } else {
    try {
      QRVGeoFactory* factory = face->GetFactory();
      // On other surfaces the normal varies, so it is evaluated at the parameter nearest to the
      // point, which therefore need not lie exactly on the surface.
      const std::unique_ptr<QRVDistanceMin> nearest(
          QRVCreateDistanceMin(factory, _configuration, factory->CreateCartesianPoint(point), surface));
      QRVSurParam param;
      nearest->GetParam(param);
      along = onSurface * QRVMathVector(surface->EvalNormal(param));
    } catch (const QRVException& caught) {
      caught.Error()->Flush();
      return E_FAIL;
    }
  }
  // With a plane normal of (0, 0, 1), a sign of -1 on the surface and 1 in the body, along is (0,
  // 0, -1) and the direction returned is (0, 0, 1).
  short inBody = 2;
  QRVSmTopoTools::GetOrientation(face, body, inBody);
  // Both forms are the face's own normal turned by the face's sign in the body, then reversed.
  direction = Unit(-(inBody * QRVMathVector(Unit(along))));
  return S_OK;
}

// A closed wire has no extremity: the walk starts from its vertex 0, which an open wire starts from too.
HRESULT QRVSmNewTopoTools::MiddleNormaleOnPlanarWire(const QRVBody_var& wire,
                                                     const QRVMathDirection& planeNormal,
                                                     const QRVGeoFactory_var& factory, QRVMathPoint& point,
                                                     QRVMathDirection& tangent, QRVMathDirection& normal) {
  if (IsOlder())
    return QRVSmTopoTools::MiddleNormaleOnPlanarWire(wire, planeNormal, factory, point, tangent, normal);
  // Only the first domain is used, and it must be a wire; a null body, an empty one or another
  // kind of domain leaves no start vertex and fails below.
  auto* domain = wire && wire->GetDomainCount() ? dynamic_cast<QRVWire*>(wire->GetDomain(1)) : nullptr;
  QRVVertex* start = domain ? domain->GetVertex(0) : nullptr;
  if (!start || !factory || !_configuration) return E_FAIL;
  QRVSmLocalJournal own(_configuration);
  try {
    const QRVSmOwnedBody from = BodyOfVertex(*factory, *start);
    // An open wire is walked by ratio, so 0.5 reaches its middle without its length being
    // measured.
    double length = 0.5;
    int mode = QRVBodyFromLengthOnWire::Ratio;
    if (domain->IsClosed()) {
      QRVEdge* first = domain->GetEdge(1);
      if (!first) return E_FAIL;
      const std::unique_ptr<QRVDynMassProperties3D> mass(
          QRVDynCreateMassProperties3D(factory, own.TopData(), first));
      mass->Run();
      // A closed wire is walked by length instead, and the length is half that of edge 1 rather
      // than of the whole wire: a first edge of 40 puts the point 20 along from vertex 0.
      length = mass->GetLength() / 2, mode = QRVBodyFromLengthOnWire::Length;
    }
    const std::unique_ptr<QRVBodyFromLengthOnWire> along(
        QRVCreateBodyFromLengthOnWire(factory, own.TopData(), wire, from.Get(), length, mode, 0));
    along->Run();
    // The middle's own body serves the tangent only.
    const QRVSmOwnedBody atMiddle =
        along->GetResult() ? QRVSmOwnedBody(*factory, along->GetResult()) : QRVSmOwnedBody();
    QRVVertex* middle = along->GetVertex();
    if (!middle) return E_FAIL;
    const QRVSmOwnedBody at = BodyOfVertex(*factory, *middle);
    // This call fills both the tangent and the point, which is why the middle's position is not
    // read from the vertex.
    if (FAILED(QRVGmoUtilitiesBody::GetTangent(wire, at.Get(), tangent, point))) return E_FAIL;
    // The normal lies in the plane, square to the wire: plane normal (0, 0, 1) and tangent (1, 0,
    // 0) give (0, 1, 0). A tangent parallel to the plane normal would give the fallback direction
    // of Unit.
    normal = Unit(planeNormal ^ tangent);
    return S_OK;
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    return E_FAIL;
  }
}
