// The folded wall between two profiles: one face per pair of corresponding edges, walked from the opening
// points. A closed profile opened inside an edge gets one face more, so that the split edge is covered on
// both sides of the opening point.
#include "QRVSmHopperExtFD.h"

#include <cmath>
#include <memory>

#include "QRVBendoraInputError.h"
#include "QRVBendoraTools.h"
#include "QRVCurve.h"
#include "QRVDistanceMin.h"
#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVTopAssemble.h"
#include "QRVTopFill.h"
#include "QRVTopMakers.h"

namespace {

constexpr const char* Source = "QRVSmHopper.m/src/QRVSmHopperExtFD";
// A projection of an opening point this close to its circle is the point itself.
constexpr double SplitPointTolerance = 0.001;

QRVVertex* StartOf(const QRVEdge* edge) { return edge->GetVertex(QRVEdge::Start); }
QRVVertex* EndOf(const QRVEdge* edge) { return edge->GetVertex(QRVEdge::End); }
// An edge whose two ends are one vertex gives that same vertex back, which the one-edge closed
// profile in BuildShape relies on.
QRVVertex* OtherEnd(const QRVEdge* edge, const QRVVertex* vertex) {
  return StartOf(edge) == vertex ? EndOf(edge) : StartOf(edge);
}

// Owns the canonical copy of an edge's curve for the length of one face.
struct CanonicCurve {
  CanonicCurve(QRVSoftwareConfiguration* configuration, QRVEdge* edge) {
    GetCanonicCurve(configuration, edge, curve);
  }
  ~CanonicCurve() {
    if (curve) curve->GetFactory()->Remove(curve);
  }
  // A copied holder would remove the same curve from the factory a second time.
  CanonicCurve(const CanonicCurve&) = delete;
  CanonicCurve& operator=(const CanonicCurve&) = delete;
  // Null for a missing curve as well as for one that is not a circle, so callers need one test for
  // both.
  QRVCircle* Circle() const { return dynamic_cast<QRVCircle*>(curve); }
  QRVCurve* curve = nullptr;
};

// The parameter on the curve of the first foot closer than the resolution.
bool ParamOf(const QRVMathPoint& point, const QRVCurve& curve, double resolution, QRVCrvParam& param) {
  const std::unique_ptr<QRVProjection> projection(QRVCreateProjection(point, curve));
  for (const QRVProjection::Foot& foot : projection->GetSolutions())
    if (foot.distance < resolution) {
      param = foot.onCurve;
      return true;
    }
  // With no foot that close, param keeps the value the caller gave it.
  return false;
}

}  // namespace

QRVSmHopperExtFD::QRVSmHopperExtFD(QRVIContainer_var& container, QRVISmHopper* hopper,
                                   QRVKBWJournalList* journal)
    : QRVSmHopperExt(container, hopper, journal) {}

long QRVSmHopperExtFD::BuildShape() {
  _shapeBody = nullptr;
  QRVSmHopperCanonicData data;
  if (FAILED(InitBuildShape(data)) || !_factory) return E_FAIL;
  // These handles stay alive until the inner build returns, since it takes the two bodies as bare
  // pointers.
  QRVBody_var firstPoint, secondPoint;
  QRVBendoraTools::GetBodyFromSpec(_firstPoint, firstPoint);
  QRVBendoraTools::GetBodyFromSpec(_secondPoint, secondPoint);
  return BuildShape(data, firstPoint.Get(), secondPoint.Get());
}

HRESULT QRVSmHopperExtFD::InitBuildShape(QRVSmHopperCanonicData& data) {
  return QRVSmHopperCanonicServices::GetCanonicInputBuildShapeData(
      _hopper, data.firstProfile, data.secondProfile, data.firstEdge, data.secondEdge, data.firstOpening,
      data.secondOpening, data.firstSecond, data.secondSecond, data.edgeCount, data.closed);
}

long QRVSmHopperExtFD::BuildShape(const QRVSmHopperCanonicData& data, QRVBody* firstPoint,
                                  QRVBody* secondPoint) {
  _shapeBody = nullptr;
  if (!data.firstProfile || !data.secondProfile || !data.firstEdge || !data.secondEdge) return E_FAIL;
  // These fallbacks let this overload work without Initialize: the factory then comes from the
  // first profile and the configuration is a new default one.
  if (!_factory) _factory = data.firstProfile->GetFactory();
  if (!_factory) return E_FAIL;
  if (!_configuration) _configuration.Adopt(new QRVSoftwareConfiguration);
  _shapeBody = _factory->CreateBody(1, "Unknown");

  // Only a closed profile can be split. An opening point at a vertex leaves each edge whole, so no
  // extra face is needed.
  const unsigned char split = data.closed && GetClosingFaceState(data.firstOpening, data.firstEdge);
  FacePair pair{data.firstEdge,
                data.secondEdge,
                data.firstOpening,
                data.secondOpening,
                data.firstSecond,
                data.secondSecond,
                data.firstProfile,
                data.secondProfile,
                nullptr,
                nullptr,
                1};
  QRVListPtrQRVBody faces;
  const unsigned int count = data.edgeCount;
  // A closed profile of 4 edges opened inside the first takes 5 passes with a face each: pass 1
  // covers the first edge from the opening point on, passes 2 to 4 whole edges, pass 5 the rest of
  // the first edge. Opened at a vertex, pass 5 makes no face.
  for (unsigned int i = 1; i <= count + 1; ++i) {
    const bool besideSplit = split && (i == 1 || i == count + 1);
    // Both are set again on each pass, because the face makers take non-null points as the sign
    // that their edge is cut.
    pair.firstPoint = besideSplit ? firstPoint : nullptr;
    pair.secondPoint = besideSplit ? secondPoint : nullptr;
    pair.notLast = i != count + 1;
    if (i != count + 1 || split) {
      QRVBody* face = nullptr;
      QRVKBWJournalList* journal = nullptr;
      // The edge of the first profile alone picks the kind of face. A curved one facing a straight
      // one fails in CreateConeOrCylinder, which needs two circles.
      const HRESULT made = IsEgdeALine(_configuration.Get(), pair.e1)
                               ? CreateFlatFace(pair, face, journal)
                               : CreateConeOrCylinder(pair, face, journal);
      // A wall with a face missing is no wall: the build fails rather than leave a hole, and the view build
      // reports the missing shape as "QRVBendoraInputError_ERR_Hopper_FD_0603".
      if (FAILED(made) || !face) {
        delete journal;
        _shapeBody = nullptr;
        return FAILED(made) ? made : E_FAIL;
      }
      SetCorrectOrientation(face);
      face->Completed();
      faces.Append(face);
      // The face maker hands its journal over to this loop; with no journal to insert it into, it
      // is deleted here.
      if (_journal)
        InsertJournal(journal, _journal);
      else
        delete journal;
    }
    if (i == count + 1) break;
    // The end corners of this face become the start corners of the next, so neighbouring faces
    // share a side.
    pair.vA = pair.vC;
    pair.vB = pair.vD;
    // The step works on copies, so that when only one profile can advance, the pair still holds
    // two edges that belong together.
    QRVEdge* firstEdge = pair.e1;
    QRVEdge* secondEdge = pair.e2;
    const bool advanced = SUCCEEDED(GetNextEdgeAndVertex(firstEdge, pair.vC, pair.firstProfile)) &&
                          SUCCEEDED(GetNextEdgeAndVertex(secondEdge, pair.vD, pair.secondProfile));
    if (advanced) {
      pair.e1 = firstEdge;
      pair.e2 = secondEdge;
    } else if (data.closed && count == 1) {
      // A closed profile of one edge has no other edge at its vertex: the wall goes on along the same edge,
      // whose far end is again its vertex.
      pair.vC = OtherEnd(pair.e1, pair.vA);
      pair.vD = OtherEnd(pair.e2, pair.vB);
    } else {
      // Running out of edges is not an error here: the faces collected so far go on to the
      // assembly.
      break;
    }
  }

  // Declared before topData, which keeps a pointer to it, and outside the protected call, because
  // AddAssembleJournal still reads it after the run.
  QRVKBWJournalList assembleJournal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &assembleJournal);
  QRVBody* assembled = nullptr;
  const HRESULT run = QRVProtect(
      [&] {
        // The operator is destroyed when the lambda ends, so its result has to be taken out before
        // that.
        const std::unique_ptr<QRVHybAssemble> assemble(QRVCreateTopAssemble(_factory.Get(), &topData, faces));
        assemble->Run();
        assembled = assemble->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run)) {
    if (QRVError_var error = QRVError::QRVGetLastError(run)) error->Flush();
    _shapeBody = nullptr;
    return E_FAIL;
  }
  _shapeBody = assembled;
  if (!_shapeBody || _shapeBody->GetDomainCount() == 0) return E_FAIL;
  AddAssembleJournal(&assembleJournal, _journal, faces, _shapeBody);
  return S_OK;
}

// The point of the circle where an opening point lies: its nearest foot, or the other foot when the nearest
// is not on it.
void QRVSmHopperExtFD::GetSplittingPoint(QRVBody* body, QRVCurve* curve, QRVMathPoint& point) const {
  QRVVertex* vertex = DecodeVertex(body);
  // Away from the opening the bodies are null and the call ends here with the point unchanged;
  // CreateConeOrCylinder reads the point only for a split face.
  if (!vertex || !curve || !_factory) return;
  const std::unique_ptr<QRVProjection> projection(QRVCreateProjection(vertex->GetMathPoint(), *curve));
  const std::vector<QRVProjection::Foot>& feet = projection->GetSolutions();
  if (feet.empty()) return;
  if (feet[0].distance < SplitPointTolerance)
    point = feet[0].point;
  else if (feet.size() > 1)
    point = feet[1].point;
}

// Makes the face as a patch of a cylinder or cone. The two circles give the axis, radii and
// height, and the reference edge alone gives the range of angles, so the other edge is taken to
// span the same range.
HRESULT QRVSmHopperExtFD::CreateConeOrCylinder(const FacePair& pair, QRVBody*& face,
                                               QRVKBWJournalList*& journal) {
  face = nullptr;
  // Both curve copies last until this method returns, as the journal made at the end still needs
  // them.
  const CanonicCurve c1(_configuration.Get(), pair.e1), c2(_configuration.Get(), pair.e2);
  const QRVCircle* first = c1.Circle();
  const QRVCircle* second = c2.Circle();
  if (!first || !second) return E_FAIL;

  const bool split = pair.firstPoint && pair.secondPoint;
  QRVMathPoint s1, s2;
  GetSplittingPoint(pair.firstPoint, c1.curve, s1);
  GetSplittingPoint(pair.secondPoint, c2.curve, s2);

  const double r = _factory->GetTolerance().GetResolution(QRVTolerance::Length);
  const double r1 = first->GetRadius(), r2 = second->GetRadius();
  // Radii equal within the resolution must go the cylinder way, since the cone formulas divide by
  // their difference.
  const bool cone = std::abs(r1 - r2) > r;
  // The frame stands on the small circle and rises to the big one; the reference edge is the small one's.
  const bool swapped = cone && r2 > r1;
  const QRVCircle* big = swapped ? second : first;
  const QRVCircle* small = swapped ? first : second;
  // For a cylinder swapped is false, so e2 is the reference edge and the frame stands on the
  // second circle.
  QRVEdge* reference = swapped ? pair.e1 : pair.e2;
  const QRVMathPoint referencePoint = swapped ? s1 : s2;
  const double rMax = swapped ? r2 : r1, rMin = swapped ? r1 : r2;

  if (!StartOf(reference) || !EndOf(reference)) return E_FAIL;
  QRVMathPoint ps = StartOf(reference)->GetMathPoint(), pe = EndOf(reference)->GetMathPoint();
  QRVCurve* referenceCurve = reference->GetEdgeCurve() ? reference->GetEdgeCurve()->GetCurve() : nullptr;
  if (!referenceCurve) return E_FAIL;
  QRVCrvParam t0 = reference->GetParam(QRVEdge::Start), t1 = reference->GetParam(QRVEdge::End);
  if (split) {
    // The first face gives up the edge's start for the opening point and the last face its end.
    // With parameters 0 to 10 and the opening at 4, the first covers 4 to 10 and the last 0 to 4.
    QRVCrvParam at;
    if (ParamOf(referencePoint, *referenceCurve, r, at)) (pair.notLast ? t0 : t1) = at;
    (pair.notLast ? ps : pe) = referencePoint;
  }
  QRVCrvParam middle;
  // Taken after the cut, so that the middle lies on the piece this face covers and not on the
  // whole edge.
  middle.SetParam(0.5, t0, t1);
  const QRVMathPoint m = referenceCurve->Eval(middle);

  const QRVMathPoint o = small->GetCenter();
  const QRVMathVector z = big->GetCenter() - o;
  // X points at the start of the piece, which puts that start at angle 0 and leaves only the end
  // and the middle to measure.
  const QRVMathVector x = ps - o;
  const QRVMathVector y = z ^ x;
  const QRVMathAxis axis(o, x, y, z);
  // Two arcs join the same end points, and the middle tells which one is meant. An end at 90
  // degrees with the middle at 45 gives 0 to 90; the same end with the middle at 225 gives 90 to
  // 360.
  const double aE = x.GetAngleTo(pe - o, z);
  const double aM = x.GetAngleTo(m - o, z);
  // The face runs from X to the end point on the side of the middle point.
  const double startAngle = aE < aM ? aE : 0;
  const double endAngle = aE < aM ? 2 * QRVPI : aE;
  // The height also scales the apex test below: radii 100 and 100.01 at a height of 200 put the
  // apex 100 * 200 / 0.01 = 2000000 from the small circle.
  const double h = big->GetCenter().DistanceTo(small->GetCenter());

  // Corners whose radii differ by a hair over the height meet at an apex beyond the model, and the cone
  // laid flat would be arcs about that apex: no surface of the model joins them.
  if (cone && rMin * std::abs(h) / (rMax - rMin) > _factory->GetTolerance().GetModelSize())
    return QRVError::GetReturn(
        2,
        QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_Hopper_FD_0611", "QRVBendoraInputError")
            .Get(),
        nullptr, Source, __LINE__);
  QRVSurface* surface = nullptr;
  if (!cone) {
    surface = _factory->CreateCylinder(axis, rMax, 0, h, startAngle, endAngle);
  } else {
    // The angle lies between the radius and the slope, and the cone's length is measured along the
    // slope. Radii 20 and 50 at a height of 40 give atan(40 / 30), about 53.13 degrees, whose sine
    // is 0.8, and so a length of 40 / 0.8 = 50.
    const double angle = std::atan(std::abs(h) / (rMax - rMin));
    surface = _factory->CreateCone(axis, rMin, angle, startAngle, endAngle, 0, h / std::sin(angle));
  }
  if (!surface) return E_FAIL;

  auto* operatorJournal = new QRVKBWJournalList(_configuration.Get());
  // Frees the journal on each way out, while the operator and the journal builder work with the
  // bare pointer.
  const std::unique_ptr<QRVKBWJournalList> ownedJournal(operatorJournal);
  const HRESULT run = QRVProtect(
      [&] {
        QRVFaceOperator maker(_factory.Get(), surface, nullptr, QRVBodyFreezeOn, operatorJournal);
        // Freezing is off before the run, which leaves the body open for the sign changes and the
        // Completed call that BuildShape makes afterwards.
        maker.SetFreezeMode(QRVBodyFreezeOff);
        maker.Run();
        face = maker.GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run)) {
    if (QRVError_var error = QRVError::QRVGetLastError(run)) error->Flush();
    face = nullptr;
  }
  if (!face) return E_FAIL;
  operatorJournal->Tass();
  CreateConicFaceJournal(operatorJournal, pair, face, c1.curve, c2.curve, journal);
  return S_OK;
}

// Joins the corners by four straight segments and fills the loop they form. The curves of e1 and
// e2 are not read here, only the corner vertices and, beside a split, the opening points.
HRESULT QRVSmHopperExtFD::CreateFlatFace(const FacePair& pair, QRVBody*& face, QRVKBWJournalList*& journal) {
  face = nullptr;
  QRVVertex* p1 = DecodeVertex(pair.firstPoint);
  QRVVertex* p2 = DecodeVertex(pair.secondPoint);
  const bool split = p1 && p2;
  // The four sides: along e1, along e2, across at the start, across at the end.
  QRVVertex* ends[4][2] = {{pair.vA, pair.vC}, {pair.vB, pair.vD}, {pair.vA, pair.vB}, {pair.vC, pair.vD}};
  if (split && pair.notLast) {
    // The first face starts at the opening: its sides become p1-vC, p2-vD, p1-p2 and vC-vD.
    ends[0][0] = ends[2][0] = p1;
    ends[1][0] = ends[2][1] = p2;
  } else if (split) {
    // The last face ends there: its sides become vA-p1, vB-p2, vA-vB and p1-p2.
    ends[0][1] = ends[3][0] = p1;
    ends[1][1] = ends[3][1] = p2;
  }
  // Starting from null lets removeSides skip the segments not yet made when one of them fails.
  QRVBody* sides[4] = {nullptr, nullptr, nullptr, nullptr};
  const auto removeSides = [&] {
    for (QRVBody* side : sides)
      if (side) _factory->Remove(side);
  };
  for (int k = 0; k < 4; ++k)
    if (FAILED(CreateSegmentBody(ends[k][0], ends[k][1], sides[k]))) {
      removeSides();
      return E_FAIL;
    }

  auto* fillJournal = new QRVKBWJournalList(_configuration.Get());
  const std::unique_ptr<QRVKBWJournalList> ownedJournal(fillJournal);
  QRVTopData topData(_configuration.Get(), fillJournal);
  QRVListPtrQRVBody loop;
  // The order start, e1, end, e2 makes each side share a corner with the next, going round vB, vA,
  // vC, vD and back to vB. In index order the two long sides would follow each other without
  // touching.
  for (const int k : {2, 0, 3, 1}) loop.Append(sides[k]);
  const HRESULT run = QRVProtect(
      [&] {
        const std::unique_ptr<QRVTopologicalFill> fill(
            QRVCreateTopologicalFill(_factory.Get(), &topData, loop));
        fill->SetFreezeMode(QRVBodyFreezeOff);
        fill->Run();
        face = fill->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run)) {
    if (QRVError_var error = QRVError::QRVGetLastError(run)) error->Flush();
    face = nullptr;
  }
  if (face) {
    fillJournal->Tass();
    CreateFlatFaceJournal(fillJournal, sides[0], sides[1], pair, face, journal, split ? 1 : 0,
                          split && !pair.notLast ? 0 : 1);
  }
  // The segments are only input to the fill. They go after the journal is made, because that call
  // still takes the two long sides.
  removeSides();
  return face ? S_OK : E_FAIL;
}

// Makes a wire body of one line from start to end. On success the caller owns it and has to remove
// it from the factory. A missing vertex gives E_FAIL, which makes the whole flat face fail.
HRESULT QRVSmHopperExtFD::CreateSegmentBody(QRVVertex* start, QRVVertex* end, QRVBody*& segment) {
  segment = nullptr;
  if (!start || !end) return E_FAIL;
  QRVLine* line = _factory->CreateLine(start->GetMathPoint(), end->GetMathPoint());
  if (!line) return E_FAIL;
  QRVCurve* curves[] = {line};
  const QRVCrvLimits limits = line->GetLimits();
  const short sign = 1;
  QRVTopData topData(_configuration.Get(), nullptr);
  const HRESULT run = QRVProtect(
      [&] {
        const std::unique_ptr<QRVWireOperator> wire(
            QRVCreateTopWire(_factory.Get(), &topData, 1, curves, &limits, &sign));
        wire->Run();
        segment = wire->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run)) {
    if (QRVError_var error = QRVError::QRVGetLastError(run)) error->Flush();
    segment = nullptr;
  }
  return segment ? S_OK : E_FAIL;
}

QRVVertex* QRVSmHopperExtFD::DecodeVertex(QRVBody* body) {
  if (!body) return nullptr;
  const QRVList<QRVCell*> vertices = body->GetAllCells(0);
  // Positions in these lists count from 1, so this is the first vertex; a body with none gives
  // null, just like a null body.
  return vertices.IsEmpty() ? nullptr : dynamic_cast<QRVVertex*>(vertices[1]);
}

QRVEdge* QRVSmHopperExtFD::DecodeEdge(QRVBody* body) {
  if (!body) return nullptr;
  // Cells are asked for by dimension: 0 for vertices, 1 for edges, 2 for faces.
  const QRVList<QRVCell*> edges = body->GetAllCells(1);
  return edges.IsEmpty() ? nullptr : dynamic_cast<QRVEdge*>(edges[1]);
}

// Every face body enters the assembly with its face positively oriented in its shell.
void QRVSmHopperExtFD::SetCorrectOrientation(QRVBody* face) {
  if (!face || face->GetDomainCount() == 0) return;
  const QRVList<QRVCell*> faces = face->GetAllCells(2);
  if (faces.IsEmpty() || !dynamic_cast<QRVFace*>(faces[1])) return;
  QRVDomain* shell = face->GetDomain(1);
  short sign = 1;
  // Only a face found with sign -1 goes on to the flip; a body already positive is left as it is.
  if (!shell->Locate(faces[1], &sign) || sign != -1) return;
  // The whole shell is flipped and not just its first face, so that several faces keep their
  // orientation to each other: signs -1, 1 become 1, -1.
  for (int position = 1; position <= shell->GetCellCount(); ++position) {
    short current = 1;
    shell->GetCell(position, &current);
    shell->SetSign(position, static_cast<short>(-current));
  }
}
