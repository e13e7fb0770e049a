// The flange's inputs turned into geometry of the folded view: the guide as one body, the limits' bodies,
// the guide cut at its limits, where and how the profile leaves the guide, the tangent propagation of
// the guide along the sheet's border and a default profile sketch.
#include <cmath>
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVDistanceMin.h"
#include "QRVError.h"
#include "QRVHybIntersect.h"
#include "QRVHybProject.h"
#include "QRVHybSplit.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVLayDown.h"
#include "QRVSelections.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFlangeImpl.h"
#include "QRVSmFlangeTools.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVTopDomains.h"
#include "QRVTopMeasures.h"
#include "QRVTopTools.h"
#include "QRVVertex.h"

namespace {

// In radians, as it is compared with a result of std::acos; it is about half a degree.
constexpr double TangencyTolerance = 0.0087266463;

// A thrown error of the modeler becomes a failure code; the error is let go.
template <class Step>
bool Succeeds(Step&& step) {
  // Only a thrown error makes this false, since the wrapped step returns S_OK itself. A result
  // that the step assigns through a captured reference keeps its former value when the step
  // throws, so callers initialise it.
  const HRESULT done = QRVProtect(
      [&] {
        step();
        return S_OK;
      },
      QRV_HERE);
  if (SUCCEEDED(done)) return true;
  QRVError::QRVCleanLastError();
  return false;
}

// A limit is planar when it is itself a plane, or when its body has exactly one face and that face
// lies on a plane. A body of two coplanar faces is not planar here.
bool IsPlanar(const QRVISpecObject_var& limit, const QRVBody_var& body) {
  if (QRVPlane_var(limit.Get())) return true;
  if (!body) return false;
  const QRVListPtrQRVCell faces = body->GetAllCells(2);
  if (faces.Size() != 1) return false;
  const QRVSurface* surface = static_cast<QRVFace*>(faces[1])->GetSurface();
  return dynamic_cast<const QRVPlane*>(surface) != nullptr;
}

// Errors thrown by the operator pass through to the caller. Null means that the operator could not
// be made or gave no result.
QRVBody* Intersection(const QRVGeoFactory_var& factory, const QRVTopData& topData, QRVBody* first,
                      QRVBody* second) {
  std::unique_ptr<QRVHybIntersect> intersect(QRVCreateTopIntersect(factory.Get(), &topData, first, second));
  if (!intersect) return nullptr;
  intersect->Run();
  return intersect->GetResult();
}

// A null support gives null, the same answer as a body that does not lie on it. FindProfileStart
// relies on this to go on from a missing guide to the sheet.
QRVBody* LaidDown(const QRVGeoFactory_var& factory, const QRVTopData& topData, QRVBody* body,
                  QRVBody* support) {
  if (!support) return nullptr;
  std::unique_ptr<QRVHybProject> layDown(QRVCreateTopPoseSur(factory.Get(), &topData, body, support));
  if (!layDown) return nullptr;
  layDown->Run();
  return layDown->GetResult();
}

// A null or empty body, or a first domain that is no wire, gives null.
QRVWire* FirstWire(const QRVBody* body) {
  return body && body->GetDomainCount() ? dynamic_cast<QRVWire*>(body->GetDomain(1)) : nullptr;
}

// The profile wire's two extremities and its tangents there, both along the wire's direction of travel.
struct ProfileEnds {
  QRVVertex* first = nullptr;
  QRVVertex* second = nullptr;
  QRVMathDirection firstTangent;
  QRVMathDirection secondTangent;
};

// When the profile has no wire both vertices stay null, which ExtremitiesBody and StartDirection
// test for.
ProfileEnds EndsOf(const QRVBody* profile) {
  ProfileEnds ends;
  if (const QRVWire* wire = FirstWire(profile))
    wire->GetExtremities(ends.first, ends.second, &ends.firstTangent, &ends.secondTangent);
  return ends;
}

// A vertex body of one domain per existing extremity of the profile.
QRVBody* ExtremitiesBody(const QRVGeoFactory_var& factory, const ProfileEnds& ends) {
  QRVBody* body = factory->CreateBody();
  for (QRVVertex* vertex : {ends.first, ends.second}) {
    if (!vertex) continue;
    QRVDomain* domain = body->CreateDomain(0);
    domain->AddCell(*vertex);
    body->AddDomain(*domain);
  }
  body->Completed(0);
  return body;
}

// The direction that leaves the guide into the profile at the start point, and whether the profile
// starts there with its first extremity.
QRVMathVector StartDirection(const ProfileEnds& ends, const QRVMathPoint& start, double resolution,
                             bool& startsAtFirstExtremity) {
  startsAtFirstExtremity = false;
  if (!ends.first || !ends.second) return {};
  // Both tangents follow the wire's travel, so the one at the second extremity points out of the
  // profile and has to be turned round. For a wire from (0,0) to (10,0), a start at (10,0) gives
  // (-1,0) and false, and a start at (0,0) gives (1,0) and true.
  if (start.DistanceTo(ends.first->GetOwnPoint()) >= resolution) return -QRVMathVector(ends.secondTangent);
  startsAtFirstExtremity = true;
  return QRVMathVector(ends.firstTangent);
}

// The direction that leaves the vertex along the edge.
QRVMathVector Leaving(const QRVEdge* edge, const QRVVertex* vertex) {
  // The vertex is compared by pointer and taken as the end when it is not the start, so it must be
  // one of the edge's own vertices. An edge running along +x leaves its end vertex along -x.
  const int side = edge->GetVertex(QRVEdge::Start) == vertex ? QRVEdge::Start : QRVEdge::End;
  const QRVMathVector along(edge->GetTangent(edge->GetParam(side)));
  return side == QRVEdge::Start ? along : -along;
}

int TopOrBottomFaceCount(const QRVBody_var& body, QRVCell* edge) {
  QRVListPtrQRVCell faces;
  QRVSmTopoTools::GetBoundedFaces(body, edge, faces, 1);
  return faces.Size();
}

// Face types are asked of the feature. With a null feature no face is typed and the count is 0, so
// the stop in PropagateTangentEdges that needs a count of 2 never applies.
int TypedTopOrBottomFaceCount(const QRVBody_var& body, QRVCell* edge, const QRVISpecObject_var& feature) {
  int count = 0;
  for (const QRVCellAbove& above : edge->GetCellsAbove(body.Get())) {
    QRVSmFaceType type = QRVSmNoFaceType;
    if (auto* face = dynamic_cast<QRVFace*>(above.cell); face && feature)
      QRVSmExtractTools::GetFaceType(feature, face, type);
    if (type == QRVSmBottomFace || type == QRVSmTopFace) ++count;
  }
  return count;
}

}  // namespace

// Cells come in the order of the guides. A guide that is no selection, or whose cells cannot be
// read, is left out without a failure, so the list can be shorter than the guides or empty.
QRVListPtrQRVCell QRVSmFlangeImpl::GuideCells() {
  QRVListValQRVISpecObject_var guides;
  GetGuides(guides);
  QRVListPtrQRVCell cells;
  for (const QRVISpecObject_var& guide : guides) {
    const QRVIMfBRep_var selection(guide.Get());
    if (!selection) continue;
    QRVListPtrQRVCell own;
    if (Succeeds([&] { own = selection->GetCells(); })) cells.Append(own);
  }
  return cells;
}

// Fills the body it is given, which must not be null, and needs a factory; NewGuideBody sees to
// both. The list of domains is required by the call but not used afterwards.
HRESULT QRVSmFlangeImpl::BuildGuideBody(QRVBody_var& body) {
  const QRVListPtrQRVCell cells = GuideCells();
  const QRVSoftwareConfiguration_var configuration = Configuration();
  const QRVTopData topData(configuration.Get(), nullptr);
  QRVListPtrQRVDomain domains;
  QRVCreateTopCreateDomains(Factory().Get(), body.Get(), cells, nullptr, &domains,
                            const_cast<QRVTopData*>(&topData));
  body->Completed(0);
  return S_OK;
}

// Makes a new body in the factory on each call, which is why the callers hand it to
// QRVSmFlangeTemporaryBody. Without a factory the result is null.
QRVBody_var QRVSmFlangeImpl::NewGuideBody() {
  const QRVGeoFactory_var factory = Factory();
  if (!factory) return {};
  QRVBody_var body(factory->CreateBody());
  BuildGuideBody(body);
  return body;
}

// An absent limit is no error: S_OK comes back and body is left as it was. A limit that is not
// planar, or one asked for without intersection, gives its own body; a planar one asked for with
// intersection gives the points where it cuts the guide.
HRESULT QRVSmFlangeImpl::GetLimitBody(const QRVISpecObject_var& limit, QRVBody_var& body,
                                      int intersectWithGuide, QRVTopData* topData) {
  const QRVISpecObject_var feature = Feature();
  if (!feature || !feature->GetFeatContainer()) return E_FAIL;
  if (!limit) return S_OK;
  QRVBody_var own;
  QRVBendoraTools::GetBodyFromSpec(limit, own);
  const bool planar = IsPlanar(limit, own);
  // Only a planar limit may lack a body of its own at this point.
  if (!planar && !own) return E_FAIL;
  if (!planar || !intersectWithGuide) {
    body = own;
    return S_OK;
  }
  const QRVSoftwareConfiguration_var configuration = Configuration();
  const QRVTopData local(configuration.Get(), nullptr);
  // The caller's data is used when given; the local one stands in for a null pointer and lives
  // until the function ends.
  const QRVTopData& data = topData ? *topData : local;
  const QRVSmOwnedBody guide = QRVSmFlangeTemporaryBody(Factory(), NewGuideBody().Get());
  QRVBody* points = nullptr;
  const HRESULT cut = QRVProtect(
      [&] {
        points = Intersection(Factory(), data, guide.Get(), own.Get());
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(cut)) return cut;
  // S_OK does not promise a body: the intersection can give null, so callers test the body too.
  body = points;
  return S_OK;
}

namespace {

// The points where the guide meets a limit body: the body itself when it is made of points.
QRVBody* LimitPoints(const QRVGeoFactory_var& factory, const QRVTopData& topData, QRVBody* guide,
                     QRVBody* limit) {
  if (!limit) return nullptr;
  // The caller's body itself is returned here, not a copy, whereas an intersection gives a new
  // body.
  if (limit->GetHighestDimension() == 0) return limit;
  if (!guide) return nullptr;
  QRVBody* points = Intersection(factory, topData, guide, limit);
  if (points) QRVTopCutting::DestroyCutting(points, limit);
  return points;
}

// The length measure takes bodies, not vertices, so each end point is wrapped in a body of its
// own.
QRVBody* VertexBody(const QRVGeoFactory_var& factory, QRVVertex* vertex) {
  QRVBody* body = factory->CreateBody();
  QRVDomain* domain = body->CreateDomain(0);
  domain->AddCell(*vertex);
  body->AddDomain(*domain);
  body->Completed(0);
  return body;
}

double LengthAlong(const QRVGeoFactory_var& factory, QRVTopData& topData, QRVBody* wire, QRVVertex* from,
                   QRVVertex* to) {
  const QRVSmOwnedBody start = QRVSmFlangeTemporaryBody(factory, VertexBody(factory, from));
  const QRVSmOwnedBody end = QRVSmFlangeTemporaryBody(factory, VertexBody(factory, to));
  std::unique_ptr<QRVLengthFromBodyOnWire> length(
      QRVCreateLengthFromBodyOnWire(factory.Get(), &topData, start.Get(), end.Get(), wire));
  length->Run();
  // The sign is dropped because only the length from the start is compared: 5 and -8 compare as 5
  // and 8.
  return std::abs(length->GetDistance());
}

}  // namespace

// Cuts the guide at its two limits. E_FAIL means that a limit gave no points or that the split
// threw, and result is then not written. S_OK can also mean an uncut guide, when the two points
// could not be put in order. The limit bodies are in and out: those fetched here go back to the
// caller.
HRESULT QRVSmFlangeImpl::RelimitGuide(const QRVGeoFactory_var& factory, QRVTopData* topData,
                                      const QRVBody_var& guideBody, QRVBody_var& result,
                                      QRVBody_var& limit1Body, QRVBody_var& limit2Body) {
  // The limits are fetched only when both are missing, and without intersection, since LimitPoints
  // does that next. One body given alone is not completed and ends in E_FAIL below.
  if (!limit1Body && !limit2Body) {
    GetLimit1Body(limit1Body, 0, nullptr);
    GetLimit2Body(limit2Body, 0, nullptr);
  }
  const QRVSoftwareConfiguration_var configuration = Configuration();
  QRVTopData local(configuration.Get(), nullptr);
  QRVTopData& data = topData ? *topData : local;
  QRVBody* first = LimitPoints(factory, data, guideBody.Get(), limit1Body.Get());
  QRVBody* second = LimitPoints(factory, data, guideBody.Get(), limit2Body.Get());
  if (!first || !second) return E_FAIL;

  // The points go in their order along the guide, whichever limit gives them.
  QRVDomain* d1 = first->GetDomainCount() ? first->GetDomain(1) : nullptr;
  QRVDomain* d2 = second->GetDomainCount() ? second->GetDomain(1) : nullptr;
  const QRVWire* wire = FirstWire(guideBody.Get());
  QRVBody* points = nullptr;
  if (d1 && d2 && wire) {
    QRVVertex* start = nullptr;
    QRVVertex* end = nullptr;
    wire->GetExtremities(start, end);
    const QRVListPtrQRVCell v1 = d1->GetAllCells(0);
    const QRVListPtrQRVCell v2 = d2->GetAllCells(0);
    auto* p1 = v1.IsEmpty() ? nullptr : static_cast<QRVVertex*>(v1[1]);
    auto* p2 = v2.IsEmpty() ? nullptr : static_cast<QRVVertex*>(v2[1]);
    // Points that coincide, or a wire without a start vertex, leave points null, and the guide is
    // then returned whole.
    if (start && p1 && p2 && factory->AreDistinct(p1->GetOwnPoint(), p2->GetOwnPoint())) {
      const double len1 = LengthAlong(factory, data, guideBody.Get(), start, p1);
      const double len2 = LengthAlong(factory, data, guideBody.Get(), start, p2);
      points = factory->CreateBody();
      // The nearer point goes first. Limits at lengths 80 and 20 give d2 then d1, and limits at 20
      // and 80 give d1 then d2, so both cutters begin with the point at 20 and swapping the limits
      // does not change the cut.
      const bool secondFirst = len2 <= len1;
      points->AddDomain(*(secondFirst ? d2 : d1));
      points->AddDomain(*(secondFirst ? d1 : d2));
      points->Completed(0);
    }
  }
  if (!points) {
    // This is the guide body itself, not a copy, so a caller that disposes of the guide disposes
    // of the result as well.
    result = guideBody;
    return S_OK;
  }
  const QRVSmOwnedBody cutter = QRVSmFlangeTemporaryBody(factory, points);
  QRVBody* cut = nullptr;
  if (!Succeeds([&] {
        std::unique_ptr<QRVHybSplit> split(
            QRVCreateTopSplitWire(factory.Get(), &data, guideBody.Get(), cutter.Get(), QRVHybSelectionLeft));
        split->Run();
        cut = split->GetResult();
      }))
    return E_FAIL;
  // Written only after the split has run, so a split that throws leaves the caller's result alone.
  result = cut;
  return S_OK;
}

namespace {

// The start vertex: the one profile extremity that the guide, or else the sheet, carries.
struct ProfileStart {
  QRVVertex* vertex = nullptr;
  int diagnostic = QRVSmFlangeNoFinding;
  HRESULT status = E_FAIL;
};

// A failure has two forms. A thrown error keeps QRVSmFlangeNoFinding, while a profile off its
// supports or with several starts carries a code; status is E_FAIL in both.
ProfileStart FindProfileStart(const QRVGeoFactory_var& factory, const QRVTopData& topData,
                              const QRVBody* profile, QRVBody* guide, QRVBody* sheet) {
  ProfileStart start;
  const QRVSmOwnedBody extremities =
      QRVSmFlangeTemporaryBody(factory, ExtremitiesBody(factory, EndsOf(profile)));
  QRVBody* laid = nullptr;
  if (!Succeeds([&] { laid = LaidDown(factory, topData, extremities.Get(), guide); })) return start;
  // The sheet is tried only when the guide carries neither extremity, so a guide that does carry
  // one decides alone.
  if (!laid && !Succeeds([&] { laid = LaidDown(factory, topData, extremities.Get(), sheet); })) return start;
  if (!laid) {
    start.diagnostic = QRVSmFlangeProfileOffGuide;
    return start;
  }
  const QRVListPtrQRVCell vertices = laid->GetAllCells(0);
  // A profile whose two extremities both lie on the same support gives two vertices, and there is
  // no telling which one is the start.
  if (vertices.Size() != 1) {
    start.diagnostic = QRVSmFlangeProfileStartNotUnique;
    return start;
  }
  // The vertex is a cell of the laid body and is used after this function returns. That is why the
  // laid body, unlike the extremities, is not held as a temporary one.
  start.vertex = static_cast<QRVVertex*>(vertices[1]);
  start.status = S_OK;
  return start;
}

}  // namespace

// The diagnostic of the search is not passed on; a caller that needs it goes through
// ComputeStartGeometry. The vertex is written only on success.
HRESULT QRVSmFlangeImpl::GetProfileStartVertex(QRVVertex*& vertex) {
  const QRVGeoFactory_var factory = Factory();
  const QRVBody_var profile = ProfileBody();
  if (!factory || !profile) return E_FAIL;
  const QRVSoftwareConfiguration_var configuration = Configuration();
  const QRVTopData topData(configuration.Get(), nullptr);
  const QRVSmOwnedBody guide = QRVSmFlangeTemporaryBody(factory, NewGuideBody().Get());
  const ProfileStart start =
      FindProfileStart(factory, topData, profile.Get(), guide.Get(), FoldedBody().Get());
  if (FAILED(start.status)) return E_FAIL;
  vertex = start.vertex;
  return S_OK;
}

HRESULT QRVSmFlangeImpl::GetProfileStartDirection(QRVVertex*& vertex, bool& startsAtFirstExtremity,
                                                  QRVMathVector& direction) {
  startsAtFirstExtremity = false;
  if (FAILED(GetProfileStartVertex(vertex))) return E_FAIL;
  const QRVMathVector along = StartDirection(EndsOf(ProfileBody().Get()), vertex->GetOwnPoint(), Resolution(),
                                             startsAtFirstExtremity);
  // The direction comes out with length 1, or stays null when the profile has no extremities; the
  // test avoids a division by zero.
  direction = along.Norm() > 0 ? along / along.Norm() : along;
  return S_OK;
}

// Outputs are filled as the steps succeed, so after a failure some may be set and others not. Both
// diagnostics are written only for a finding, and the caller must zero them first. A face type
// finding does not make the call fail: CheckProfile decides whether it matters.
HRESULT QRVSmFlangeImpl::ComputeStartGeometry(QRVMathPoint& point, QRVMathVector& profileDirection,
                                              bool& startsAtFirstExtremity, QRVMathVector& supportNormal,
                                              QRVFace_var& supportFace, QRVEdge_var& guideEdge,
                                              int& diagnostic, int& faceTypeDiagnostic) {
  startsAtFirstExtremity = false;
  QRVGeoFactory_var factory = Factory();
  const QRVBody_var profile = ProfileBody();
  if (!factory || !profile || !profile->GetDomainCount()) return E_FAIL;
  const QRVBody_var sheet = FoldedBody();
  const QRVSoftwareConfiguration_var configuration = Configuration();
  const QRVTopData topData(configuration.Get(), nullptr);
  const QRVSmOwnedBody guide = QRVSmFlangeTemporaryBody(factory, NewGuideBody().Get());

  const ProfileStart start = FindProfileStart(factory, topData, profile.Get(), guide.Get(), sheet.Get());
  if (FAILED(start.status)) {
    if (start.diagnostic) diagnostic = start.diagnostic;
    return E_FAIL;
  }
  point = start.vertex->GetOwnPoint();

  // What carries the start vertex: an edge of the guide, a face of the sheet, or a vertex of either.
  QRVListPtrQRVCell carriers = start.vertex->GetCarriers(guide.Get());
  // The guide is asked first and the sheet only when the guide carries nothing. In the second case
  // an edge kept as guideEdge is an edge of the sheet.
  if (carriers.IsEmpty() && sheet) carriers = start.vertex->GetCarriers(sheet.Get());
  if (carriers.IsEmpty()) return E_FAIL;
  QRVCell* carrier = carriers[1];
  if (auto* edge = dynamic_cast<QRVEdge*>(carrier)) guideEdge = edge;
  if (auto* face = dynamic_cast<QRVFace*>(carrier)) supportFace = face;
  // At a vertex the edge is still open. Of the sheet's edges that meet there, the first with the
  // same extremities as a guide edge is taken; comparing extremities finds the match even when the
  // two are different cells.
  if (carrier->GetDimension() == 0 && sheet) {
    for (const QRVCellAbove& above : carrier->GetCellsAbove(sheet.Get())) {
      QRVEdge_var candidate(dynamic_cast<QRVEdge*>(above.cell));
      bool matched = false;
      for (QRVCell* cell : guide.Get()->GetAllCells(1)) {
        QRVEdge_var guideCell(static_cast<QRVEdge*>(cell));
        unsigned char same = 0;
        QRVSmTopoTools::CompareExtremities(factory, candidate, guideCell, same);
        // The assignment inside the condition is intended: it stores the match for the test after
        // the loop and ends the loop at once.
        if ((matched = same)) break;
      }
      if (!matched) continue;
      guideEdge = candidate;
      break;
    }
  }
  if (guideEdge && !supportFace) {
    QRVListPtrQRVCell faces;
    QRVSmTopoTools::GetBoundedFaces(sheet, guideEdge.Get(), faces, 1);
    if (!faces.IsEmpty()) supportFace = static_cast<QRVFace*>(faces[1]);
  }
  // Last resort: with no face from the start vertex or from the guide edge, the carrier itself is
  // asked, which covers a vertex that matched no guide edge.
  if (!supportFace) {
    QRVListPtrQRVCell faces;
    QRVSmTopoTools::GetBoundedFaces(sheet, carrier, faces, 1);
    if (!faces.IsEmpty()) supportFace = static_cast<QRVFace*>(faces[1]);
  }
  if (!supportFace) return E_FAIL;

  const QRVListPtrQRVCell guideCells = GuideCells();
  if (guideCells.IsEmpty()) return E_FAIL;
  QRVListPtrQRVCell first;
  // The support is compared with the first face found at the first guide cell. Without such a face
  // there is nothing to compare, and no finding is made.
  QRVSmTopoTools::GetBoundedFaces(sheet, guideCells[1], first, 1);
  if (!first.IsEmpty()) {
    QRVSmFaceType guideType = QRVSmNoFaceType;
    QRVSmFaceType supportType = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(first[1]), guideType);
    QRVSmExtractTools::GetFaceType(supportFace.Get(), supportType);
    if (guideType != supportType) faceTypeDiagnostic = QRVSmFlangeSupportFaceTypeDiffers;
  }

  // The normal of the support's surface at the nearest foot of the start point.
  if (const QRVSurface* surface = supportFace->GetSurface()) {
    const QRVProjection projection(point, *surface);
    // The model's size is the upper bound for the search. Feet at 3 and 0.2 replace it in turn and
    // the one at 0.2 is kept; of two equally near, the first stays.
    double nearest = factory->GetTolerance().GetModelSize();
    const QRVProjection::Foot* kept = nullptr;
    for (const QRVProjection::Foot& foot : projection.GetSolutions())
      if (foot.distance < nearest) nearest = foot.distance, kept = &foot;
    // The fallback when no foot is found: the caller's normal brought to length 1, or the x axis
    // when that normal is null. The next line replaces it as soon as there is a foot.
    supportNormal = supportNormal.Norm() > 0 ? supportNormal / supportNormal.Norm() : QRVMathVector(1, 0, 0);
    if (kept) supportNormal = QRVMathVector(surface->EvalNormal(kept->onSurface));
  }

  const QRVMathVector along =
      StartDirection(EndsOf(profile.Get()), point, Resolution(), startsAtFirstExtremity);
  profileDirection = along.Norm() > 0 ? along / along.Norm() : along;
  return S_OK;
}

// Walks from the start edge out of its two vertices, one side after the other, as long as the next
// edge is smooth. The chain is added to, not cleared, and never receives the start edge, so
// callers add 1 when they count. For edges A, B, C, D in a row, started at B with A on its start
// side, it becomes A, C, D.
HRESULT QRVSmFlangeImpl::PropagateTangentEdges(const QRVGeoFactory_var& factory, const QRVEdge_var& startEdge,
                                               const QRVBody_var& body, const QRVISpecObject_var& feature,
                                               QRVListPtrQRVCell& chain) {
  if (!startEdge || !body) return E_FAIL;
  QRVGeoFactory_var measure = factory;
  for (const int side : {QRVEdge::Start, QRVEdge::End}) {
    QRVVertex* vertex = startEdge->GetVertex(side);
    if (!vertex) return E_FAIL;
    QRVEdge* current = startEdge.Get();
    while (true) {
      QRVEdge* next = nullptr;
      for (const QRVCellAbove& above : vertex->GetCellsAbove(body.Get())) {
        auto* candidate = dynamic_cast<QRVEdge*>(above.cell);
        if (!candidate || candidate == current) continue;
        // Once more than one edge is collected, a candidate with the extremities of the start edge
        // closes the loop. The return leaves both walks, since the other side would only meet the
        // same edges again.
        if (chain.Size() > 1) {
          QRVEdge_var start = startEdge;
          QRVEdge_var other(candidate);
          unsigned char same = 0;
          QRVSmTopoTools::CompareExtremities(measure, start, other, same);
          if (same) return S_OK;
        }
        // Smooth when the edges leave the vertex in opposite directions.
        const QRVMathVector out = Leaving(current, vertex);
        const QRVMathVector in = Leaving(candidate, vertex);
        // Two edges in line leave the vertex along (-1,0) and (1,0): the negated product is 1 and
        // the angle 0. A square corner gives about 1.57 and is refused. The clamp matters because
        // rounding can push the quotient just past 1, where acos returns NaN and a smooth pair
        // would be rejected.
        const double angle = std::acos(std::clamp(-(out * in) / (out.Norm() * in.Norm()), -1.0, 1.0));
        // An edge with two top or bottom faces lies inside the sheet, not on its border, so the
        // walk does not take it.
        if (angle <= TangencyTolerance && TopOrBottomFaceCount(body, candidate) < 2) {
          next = candidate;
          break;
        }
      }
      // Back at the start edge: the loop is closed, and the start edge stays out of the chain.
      if (next == startEdge.Get()) return S_OK;
      // Either the border ends or turns sharply here, or the edge was already collected; the
      // second case keeps the walk from circling for ever. Only this side stops, and the other is
      // still walked.
      if (!next || chain.Locate(next)) break;
      // Wire bodies, such as the guide and the profile in the checks, have dimension 1 and skip
      // this test. In a sheet it stops the side before the edge is added.
      if (body->GetHighestDimension() > 1 && TypedTopOrBottomFaceCount(body, next, feature) == 2) break;
      chain.Append(next);
      QRVVertex* following = next->GetVertex(QRVEdge::Start);
      // Moves to the far end of the edge. When its start vertex lies at the point just left, the
      // end vertex is the far one; points are compared, not pointers.
      if (!factory->AreDistinct(following->GetOwnPoint(), vertex->GetOwnPoint()))
        following = next->GetVertex(QRVEdge::End);
      current = next;
      vertex = following;
    }
  }
  return S_OK;
}

// Only the first guide is propagated. New selections are appended to those already in propagated,
// and S_OK is returned even when nothing is added.
HRESULT QRVSmFlangeImpl::PropagateGuides(const QRVListValQRVISpecObject_var& guides,
                                         QRVListValQRVISpecObject_var& propagated) {
  const QRVGeoFactory_var factory = Factory();
  const QRVBody_var sheet = FoldedBody();
  const QRVISpecObject_var input = FoldedInput();
  if (guides.IsEmpty()) return E_FAIL;
  const QRVIMfBRep_var first(guides[1].Get());
  if (!first) return E_FAIL;
  QRVListPtrQRVCell cells;
  // A failure to read the cells leaves the list empty and the start edge null. The propagation
  // then refuses it, and the chain stays empty.
  Succeeds([&] { cells = first->GetCells(); });
  QRVEdge_var start(cells.IsEmpty() ? nullptr : dynamic_cast<QRVEdge*>(cells[1]));
  QRVListPtrQRVCell chain;
  PropagateTangentEdges(factory, start, sheet, input, chain);
  // An edge is compared as the selection it becomes, which is what the guides are.
  for (QRVCell* edge : chain) {
    const QRVIFeaturize_var featurize(QRVBRepDecode(edge, input.Get()).Get());
    if (!featurize) continue;
    const QRVISpecObject_var selection = featurize->Featurize(MfPermanentBody);
    const QRVIMfBRep_var element(selection.Get());
    // The first guide and the entries already in propagated are compared, including those added in
    // earlier turns of this loop, so one edge is not added twice.
    bool known = element && first->IsSameAs(element.Get());
    for (const QRVISpecObject_var& other : propagated)
      known = known || (element && QRVIMfBRep_var(other.Get()) &&
                        QRVIMfBRep_var(other.Get())->IsSameAs(element.Get()));
    if (!known) propagated.Append(selection);
  }
  return S_OK;
}

// Makes the sketch in the container of the flange's own feature, on a plane normal to the first
// guide edge, and also sets it as the flange's profile. On E_FAIL neither the sketch nor the
// profile has been changed.
HRESULT QRVSmFlangeImpl::CreateProfileSketch(QRVISpecObject_var& sketch) {
  const QRVGeoFactory_var factory = Factory();
  const QRVISpecObject_var feature = Feature();
  const QRVISketchFactory_var sketches(feature ? feature->GetFeatContainer().Get() : nullptr);
  if (!factory || !sketches) return E_FAIL;
  const QRVBody_var sheet = FoldedBody();
  QRVListValQRVISpecObject_var guides;
  GetGuides(guides);
  QRVEdge_var edge;
  if (!guides.IsEmpty())
    if (const QRVIMfBRep_var first(guides[1].Get()); first) {
      const QRVListPtrQRVCell cells = first->GetCells();
      if (!cells.IsEmpty()) edge = dynamic_cast<QRVEdge*>(cells[1]);
    }
  double origin[3] = {0, 0, 0};
  double side[3] = {1, 0, 0};
  double topBottom[3] = {1, 0, 0};
  // Without a guide edge on the sheet there is no plane normal to it: both axes would stay (1, 0, 0) and
  // the flange would be given a sketch that spans no plane.
  if (FAILED(QRVSmFlangeTools().CreatePerpendicularPlaneFromEdge(
          factory, Configuration().Get(), edge, sheet, FoldedInput(), origin, side, topBottom, true)))
    return E_FAIL;
  // The origin array handed to the call above places the sketch, whereas ProfileInGuideNormalPlane
  // puts its plane through the profile's start point. The two axes span the sketch's plane.
  const QRVISketch_var made = sketches->CreateSketch(QRVMathPoint(origin[0], origin[1], origin[2]),
                                                     QRVMathVector(side[0], side[1], side[2]),
                                                     QRVMathVector(topBottom[0], topBottom[1], topBottom[2]));
  sketch = QRVISpecObject_var(made.Get());
  SetProfile(sketch);
  return S_OK;
}
