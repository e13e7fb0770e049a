// Wires relimited by planes: between the end planes of a reference wire, cut by two planes into three
// pieces, and disconnected where a curve's sharp vertices fall on them.
#include <memory>

#include "QRVError.h"
#include "QRVSmAdvancedTopoTools.h"
#include "QRVSmLocalJournal.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTopConvert.h"
#include "QRVSmTopoTools.h"
#include "QRVSm_GeomOperator.h"
#include "QRVZLPTopDisconnect.h"

namespace {
// Domain positions start at 1. The answer is null for a null or empty body and for a first domain
// that is no wire, so callers test one pointer for all these cases.
QRVWire* FirstWire(const QRVBody_var& body) {
  return body && body->GetDomainCount() ? dynamic_cast<QRVWire*>(body->GetDomain(1)) : nullptr;
}

struct Ends {
  QRVVertex* start = nullptr;
  QRVVertex* end = nullptr;
  QRVMathDirection startTangent, endTangent;
};

// Either vertex may come back null, and callers test both before using the points or tangents.
Ends EndsOf(const QRVWire& wire) {
  Ends ends;
  wire.GetExtremities(ends.start, ends.end, &ends.startTangent, &ends.endTangent);
  return ends;
}

// Ties a helper body to the scope that needs it. A null body gives an empty owner, so the outcome
// of a call can be wrapped before its code is tested.
QRVSmOwnedBody Owned(QRVGeoFactory& factory, const QRVBody_var& body) {
  return body ? QRVSmOwnedBody(factory, body.Get()) : QRVSmOwnedBody();
}

// A limit of a relimitation: where a plane at an end of the reference wire crosses the wire. The point
// serves the relimitation only.
struct Limit {
  QRVBody_var point;
  QRVSmOwnedBody owned;
  bool accepted = false;
};

// Keeps references to the caller's factory, converter and bodies, so an object of this class must
// not outlive them.
class Relimitation {
 public:
  Relimitation(const QRVGeoFactory_var& factory, QRVTopData* topData, QRVSmTopConvert& converter,
               const QRVBody_var& reference, const QRVBody_var& wire)
      : _factory(factory),
        _topData(topData),
        _converter(converter),
        _reference(reference),
        _wire(wire),
        _resolution(factory->GetTolerance().GetResolution()) {}

  // The plane at the reference's end crosses the wire inside it, where the reference ends.
  HRESULT Find(const QRVMathPoint& end, const QRVMathDirection& normal, bool closed, const Ends& wireEnds,
               Limit& limit) {
    QRVBody_var plane;
    _converter.CreatePlane(end, normal, plane);
    const QRVSmOwnedBody planeBody = Owned(*_factory, plane);
    const HRESULT crossed =
        QRVSmTopoTools::GetClosestIntersection(_factory, plane, _wire, limit.point, _topData);
    // Taken before the test, so that a point delivered along with a failure code is owned as well.
    limit.owned = Owned(*_factory, limit.point);
    // A plane that misses the wire rejects the limit but is no error: the wire may simply end
    // before it.
    if (FAILED(crossed) || !limit.point) return Reject(limit), S_OK;
    // A closed wire has no ends to compare with, so the crossing is accepted without the tests
    // below.
    if (closed) return limit.accepted = true, S_OK;
    QRVMathPoint at;
    _converter.GetPoint(limit.point, at);
    // A crossing at an end of the wire would cut nothing off. With a resolution of 0.001, a
    // crossing 0.0005 from the start is rejected.
    if (at.DistanceTo(wireEnds.start->GetMathPoint()) <= _resolution ||
        at.DistanceTo(wireEnds.end->GetMathPoint()) <= _resolution)
      return Reject(limit), S_OK;
    QRVBody_var foot;
    // The plane may cross the wire far from the reference's end. The crossing is therefore
    // projected back on the reference, and counts just when its foot falls within the resolution
    // of that end.
    const HRESULT code =
        QRVSmTopoTools::GetClosestProjection(_factory, limit.point, _reference, foot, _topData, -1.0);
    const QRVSmOwnedBody footBody = Owned(*_factory, foot);
    QRVMathPoint footPoint;
    if (FAILED(code) || !foot || FAILED(_converter.GetPoint(foot, footPoint)) ||
        !(footPoint.DistanceTo(end) < _resolution)) {
      Reject(limit);
      // A foot that lies elsewhere rejects the limit with a success code; just a failed projection
      // hands a failure to the caller.
      return code;
    }
    limit.accepted = true;
    return S_OK;
  }

 private:
  static void Reject(Limit& limit) {
    limit.owned = QRVSmOwnedBody();
    limit.point = nullptr;
    limit.accepted = false;
  }

  const QRVGeoFactory_var& _factory;
  QRVTopData* _topData;
  QRVSmTopConvert& _converter;
  const QRVBody_var& _reference;
  const QRVBody_var& _wire;
  double _resolution;
};

// Callers multiply these sides: -1 means opposite sides, 1 the same side. Zero, also the value
// when the call sets nothing, makes the product zero, so that neither test holds.
int SideOf(const QRVGeometry* geometry, const QRVBody_var& plane, unsigned char cut) {
  int side = 0;
  QRVSmTopoTools::FindSideFromPlane(geometry, plane, side, cut);
  return side;
}
}  // namespace

HRESULT QRVSmAdvancedTopoTools::LimitWire(QRVGeoFactory_var& factory, const QRVBody_var& referenceWire,
                                          const QRVBody_var& wire, QRVBody_var& result, QRVTopData* topData) {
  if (!factory || !referenceWire || !wire || referenceWire->GetDomainCount() != 1 ||
      wire->GetDomainCount() != 1 || !topData || !topData->GetJournal() ||
      !topData->GetSoftwareConfiguration())
    return E_FAIL;
  QRVSmLocalJournal local(topData->GetSoftwareConfiguration());
  const QRVWire *reference = FirstWire(referenceWire), *cut = FirstWire(wire);
  HRESULT code = E_FAIL;
  // A closed reference has no end planes, and the code then keeps its initial E_FAIL.
  if (reference && cut && !reference->IsClosed()) {
    QRVSmTopConvert converter(local.TopData(), factory);
    const double resolution = factory->GetTolerance().GetResolution();
    const Ends ends = EndsOf(*reference), wireEnds = EndsOf(*cut);
    const bool closed = cut->IsClosed();
    code = closed || (wireEnds.start && wireEnds.end) ? S_OK : E_FAIL;
    if (ends.start && ends.end && SUCCEEDED(code)) {
      Relimitation relimit(factory, local.TopData(), converter, referenceWire, wire);
      // The two limits are independent: either, both or neither may be accepted, and the branches
      // below cover each case.
      Limit first, second;
      // Only the end limit's projection speaks for the code; a plane that misses the wire does not.
      relimit.Find(ends.start->GetMathPoint(), ends.startTangent, closed, wireEnds, first);
      code = relimit.Find(ends.end->GetMathPoint(), -ends.endTangent, closed, wireEnds, second);

      if (first.accepted && second.accepted) {
        if (SUCCEEDED(code))
          code = QRVSm_GeomOperator::KeepWireBetweenTwoPoints(factory, first.point, second.point, wire,
                                                              result, local.TopData());
      } else if (!first.accepted && !second.accepted) {
        // With no limit on it the wire is kept whole. The result is then the input wire itself and
        // not a new body, and a failure code from the second projection is dropped.
        result = wire;
        code = S_OK;
      } else if (closed) {
        // One point on a closed wire bounds no piece, and there is no wire end to serve as the
        // other bound.
        code = E_FAIL;
      } else if (SUCCEEDED(code)) {
        // One end of the reference falls on the wire: the wire is kept on the side the reference runs to.
        const Limit& found = first.accepted ? first : second;
        const QRVMathDirection& along = first.accepted ? ends.startTangent : ends.endTangent;
        QRVMathVector tangent;
        code = QRVSm_GeomOperator::TangentFromWirePt(factory, wire, found.point, tangent, local.TopData());
        // The sign tells whether the wire runs the same way as the reference at the crossing,
        // since the two may be oriented oppositely.
        const double d = tangent * along;
        if (SUCCEEDED(code) && d == resolution) code = E_FAIL;
        if (SUCCEEDED(code)) {
          const bool forwards = d > resolution;
          QRVBody_var kept;
          // If the first limit is found and d is 0.9, the piece from the crossing to the wire's
          // end is kept; with d at -0.9, the piece from the wire's start to the crossing. For the
          // second limit the choice is reversed.
          converter.CreateBody(first.accepted == forwards ? wireEnds.end : wireEnds.start, kept);
          const QRVSmOwnedBody keptBody = Owned(*factory, kept);
          const QRVBody_var& from = first.accepted == forwards ? found.point : kept;
          const QRVBody_var& to = first.accepted == forwards ? kept : found.point;
          code =
              QRVSm_GeomOperator::KeepWireBetweenTwoPoints(factory, from, to, wire, result, local.TopData());
        }
      }
      if (!result && SUCCEEDED(code)) code = E_FAIL;
    }
  }
  // Nested on failure too, so the caller's journal receives whatever was recorded locally.
  local.NestIn(topData->GetJournal());
  return code;
}

// Cuts in two steps: the first plane separates firstPart from the rest, then the second plane
// separates the rest into middlePart and secondPart. A part that does not exist stays null, and a
// wire that needs no cut is handed out itself as one of the parts.
HRESULT QRVSmAdvancedTopoTools::SplitWireWithPlanes(const QRVGeoFactory_var& factory, const QRVBody_var& wire,
                                                    QRVBody_var firstPlane, QRVBody_var secondPlane,
                                                    QRVBody_var& firstPart, QRVBody_var& middlePart,
                                                    QRVBody_var& secondPart, QRVTopData* topData, int& side) {
  if (!factory || !wire || !firstPlane || !secondPlane || !topData || !topData->GetSoftwareConfiguration() ||
      !topData->GetJournal())
    return E_FAIL;
  QRVSmLocalJournal local(topData->GetSoftwareConfiguration(), QRVSmLocalJournal::Default);
  firstPart = middlePart = secondPart = nullptr;
  HRESULT code = S_OK;
  QRVBody_var rest;
  // What comes back from a cut on both sides reports into a journal of its own, nested here.
  auto takeSecondTopData = [&local](QRVTopData*& second) {
    if (!second) return;
    local.Journal()->InsertJournal(second->GetJournal());
    delete second;
    second = nullptr;
  };
  // Each return after the local journal is made goes through here, so that it is nested whatever
  // the outcome.
  auto finish = [&](HRESULT answer) {
    local.NestIn(topData->GetJournal());
    return answer;
  };

  // The side of the first plane on which the second plane lies. A wire end on the opposite side
  // belongs to firstPart.
  const int beyondFirst =
      SideOf(secondPlane->GetDomainCount() ? secondPlane->GetDomain(1) : nullptr, firstPlane, 1);
  const QRVWire* domain = FirstWire(wire);
  if (!domain || domain->IsClosed()) return finish(E_FAIL);
  Ends ends = EndsOf(*domain);
  if (!ends.start || !ends.end) return finish(E_FAIL);
  int sideStart = SideOf(ends.start, firstPlane, 0), sideEnd = SideOf(ends.end, firstPlane, 0);
  // The crossings with the planes serve the cuts only, and so does the rest of the wire beyond the first
  // plane once the second plane cuts it.
  QRVBody_var crossing;
  // A zero product means that an end lies on the plane, and no crossing is looked for.
  if (sideStart * sideEnd != 0)
    code = QRVSmTopoTools::GetClosestIntersection(factory, firstPlane, wire, crossing, local.TopData());
  const QRVSmOwnedBody firstCrossing = Owned(*factory, crossing);
  if (!crossing) {
    rest = wire;
    code = S_OK;
    // Without a crossing the wire lies on one side. If the first plane has the second on side 1,
    // ends at -1 and 0 put the whole wire in firstPart and the second plane is not tried.
    if (sideStart * beyondFirst == -1 || sideEnd * beyondFirst == -1) {
      firstPart = wire;
      return finish(S_OK);
    }
  } else if (SUCCEEDED(code)) {
    QRVVertex* far = sideStart * beyondFirst == -1 ? ends.start : ends.end;
    // Set just when the first plane cuts the wire: 1 if the piece cut off holds the wire's start,
    // -1 if it holds its end. Otherwise the caller's value stays.
    side = far == ends.start ? 1 : -1;
    QRVListPtrQRVCell none, farCells;
    farCells.Append(far);
    QRVTopData* second = nullptr;
    // The far end is given as the cell of the second output, so its piece arrives in firstPart and
    // the other one in rest.
    code =
        SplitWireBothSides(factory, local.TopData(), wire, crossing, none, farCells, rest, firstPart, second);
    if (!rest) code = E_FAIL;
    takeSecondTopData(second);
  }
  if (FAILED(code)) return finish(code);

  // The same question turned round: the side of the second plane on which the first lies, hence
  // the side of the middle part.
  const int beyondSecond =
      SideOf(firstPlane->GetDomainCount() ? firstPlane->GetDomain(1) : nullptr, secondPlane, 1);
  const QRVWire* restWire = FirstWire(rest);
  if (!restWire || restWire->IsClosed()) return finish(E_FAIL);
  // The ends are read again, as the first cut may have replaced one of them by the crossing.
  ends = EndsOf(*restWire);
  if (!ends.start || !ends.end) return finish(E_FAIL);
  sideStart = SideOf(ends.start, secondPlane, 0), sideEnd = SideOf(ends.end, secondPlane, 0);
  crossing = nullptr;
  if (sideStart * sideEnd != 0)
    code = QRVSmTopoTools::GetClosestIntersection(factory, secondPlane, rest, crossing, local.TopData());
  const QRVSmOwnedBody secondCrossing = Owned(*factory, crossing);
  if (!crossing) {
    (beyondSecond * sideStart == -1 || beyondSecond * sideEnd == -1 ? secondPart : middlePart) = rest;
    return finish(S_OK);
  }
  if (FAILED(code)) return finish(code);
  QRVListPtrQRVCell none, nearCells;
  // The end on the first plane's side marks the piece that becomes middlePart; the other piece
  // becomes secondPart.
  nearCells.Append(beyondSecond * sideStart == 1 ? ends.start : ends.end);
  QRVTopData* second = nullptr;
  code = SplitWireBothSides(factory, local.TopData(), rest, crossing, none, nearCells, secondPart, middlePart,
                            second);
  takeSecondTopData(second);
  // The rest is owned here just when it is an intermediate body. The comparisons keep the caller's
  // wire and the two returned parts out of the owner; the earlier returns hand the rest out as a
  // part and so never own it.
  const QRVSmOwnedBody cutRest =
      rest != wire && rest != secondPart && rest != middlePart ? Owned(*factory, rest) : QRVSmOwnedBody();
  return finish(code);
}

// Carries the sharp vertices of the curve over to the wire: a plane normal to the curve at each
// such vertex is crossed with the wire, the crossings are gathered in one body, and the wire is
// disconnected at all of them in a single operation.
HRESULT QRVSmAdvancedTopoTools::TransferVertices(const QRVGeoFactory_var& factory, const QRVBody_var& curve,
                                                 const QRVBody_var& wire, QRVBody_var& result,
                                                 QRVTopData* topData) {
  if (!factory || !curve || !wire || !topData || !topData->GetSoftwareConfiguration() ||
      !topData->GetJournal())
    return E_FAIL;
  // The points, planes and crossings of the sharp vertices, and the collector of the crossings, serve the
  // disconnection only.
  const QRVSmOwnedBody collected = QRVSmOwnedBody::Create(*factory);
  QRVBody_var collector = collected.Get();
  QRVSmLocalJournal local(topData->GetSoftwareConfiguration(), QRVSmLocalJournal::Default);
  result = nullptr;
  QRVSmTopConvert converter(local.TopData(), factory);
  HRESULT code = S_OK;
  for (QRVCell* cell : curve->GetAllCells(0)) {
    if (FAILED(code)) break;
    auto* vertex = static_cast<QRVVertex*>(cell);
    // A vertex where one edge of the curve runs smoothly on into the next is no vertex of the shape.
    const bool smooth =
        vertex->GetCellsAboveCount(curve) == 2 && vertex->GetSharpness(curve) == QRVEdge::Smooth;
    QRVBody_var point;
    code = converter.CreateBody(vertex, point);
    const QRVSmOwnedBody pointBody = Owned(*factory, point);
    // After a failed conversion this goes on to the loop's head, where the code ends the loop; the
    // code also keeps the disconnection from running.
    if (smooth || FAILED(code)) continue;
    QRVBody_var plane, crossing;
    code = QRVSm_GeomOperator::CreatePlaneNrmlToCrvPnt(factory, curve, point, plane, local.TopData());
    const QRVSmOwnedBody planeBody = Owned(*factory, plane);
    // Unlike in LimitWire, a failure code from the crossing is kept and ends the whole transfer.
    if (SUCCEEDED(code))
      code = QRVSmTopoTools::GetClosestIntersection(factory, plane, wire, crossing, local.TopData());
    const QRVSmOwnedBody crossingBody = Owned(*factory, crossing);
    // One domain per vertex goes into the collector. A successful call that yields no crossing
    // adds nothing and the loop goes on.
    if (crossing && crossing->GetDomainCount()) collector->AddDomain(*crossing->GetDomain(1));
  }
  if (SUCCEEDED(code)) {
    if (collector->GetDomainCount() == 0) {
      // With nothing to disconnect, the result is the input wire itself, so a caller must not take
      // it for a new body.
      result = wire;
    } else {
      try {
        const std::unique_ptr<QRVZLPTopDisconnect> disconnect(
            QRVCreateZLPTopDisconnect(factory, local.TopData(), wire, collector));
        // The operator can report an error in two ways, by returning it or by throwing; both are
        // turned into the returned code, and the result then stays null.
        if (const QRVError_var error = disconnect->Run())
          code = QRVError::GetReturn(2, error, nullptr, QRV_HERE);
        else
          result = disconnect->GetResult();
      } catch (const QRVException& caught) {
        code = QRVError::GetReturn(2, caught.Error(), nullptr, QRV_HERE);
      }
    }
  }
  local.NestIn(topData->GetJournal());
  return code;
}
