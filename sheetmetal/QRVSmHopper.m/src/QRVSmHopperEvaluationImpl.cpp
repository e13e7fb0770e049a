// The geometric questions about a hopper and its inputs that the hopper's builds and interface ask. The
// object holds nothing: each answer reads the hopper through its interface on the extended feature.
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVCurve.h"
#include "QRVDictionary.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVHybDisconnect.h"
#include "QRVIPrtPart.h"
#include "QRVISmHopper.h"
#include "QRVISmHopperEvaluation.h"
#include "QRVKBWJournalList.h"
#include "QRVSelections.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmTopoTools.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVVertex.h"
#include "QRVZLPShell.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLPTopDisassemble.h"
#include "QRVZLPTopShellUnfold.h"
#include "sheet/QRVLayDown.h"
#include "sheet/QRVThickenOp.h"

namespace {

constexpr const char* Source = "QRVSmHopperEvaluationImpl";
// Below this sheet-metal level every surface counts as tangent continuous.
constexpr short ContinuityLevel = 122;
// A tear wire is featurized one edge per feature, its support the feature whose result holds the edge.
constexpr int MfMonoFond = 0x10;

// Dividing by a norm near zero would give a meaningless direction, so such a vector answers the X
// axis instead. For example (0,3,4) becomes (0,0.6,0.8), while (0,0,0) becomes (1,0,0).
QRVMathDirection UnitOrX(const QRVMathVector& vector) {
  const double norm = vector.Norm();
  if (norm < 1e-12) return QRVMathDirection(1, 0, 0);
  return QRVMathDirection(vector.GetX() / norm, vector.GetY() / norm, vector.GetZ() / norm);
}

QRVBody_var BodyOf(const QRVISpecObject_var& element) {
  QRVBody_var body;
  if (element) QRVBendoraTools::GetBodyFromSpec(element, body);
  return body;
}

// Keeps the order in which the body lists its edges; IsTearWireIdenticalToReferenceWire compares
// two such lists position by position.
QRVListPtrQRVEdge EdgesOf(const QRVBody* body) {
  QRVListPtrQRVEdge edges;
  if (body)
    for (QRVCell* cell : body->GetAllCells(1))
      if (auto* edge = dynamic_cast<QRVEdge*>(cell)) edges.Append(edge);
  return edges;
}

// A caught error stops being pending; the caller answers with its own code.
void Discard(HRESULT code) {
  if (FAILED(code))
    if (QRVError_var error = QRVError::QRVGetLastError(code)) error->Flush();
}

// The same edge, or one between the same points that passes through the same middle.
bool Designates(QRVGeoFactory_var& factory, QRVEdge* stored, QRVEdge* edge) {
  if (stored == edge) return true;
  QRVEdge_var first(stored), second(edge);
  unsigned char same = 0;
  if (FAILED(QRVSmTopoTools::CompareExtremities(factory, first, second, same)) || !same) return false;
  // Shared ends are not enough: two half circles of radius 10 between the same points have middles
  // 20 apart and must count as different edges.
  return (stored->GetOwnPoint() - edge->GetOwnPoint()).Norm() < 1e-3;
}

}  // namespace

// Bodies built only to answer a question are removed from the factory again before the method
// returns. DisconnectShell and OffsetBody are different: the body they make is their result and
// passes to the caller.
class QRVSmHopperEvaluationImpl : public virtual QRVISmHopperEvaluation {
  QRV_CLASS(QRVSmHopperEvaluationImpl, QRVBaseUnknown)
 public:
  HRESULT EvaluateForLightPreview(const QRVISpecObject_var& element) override {
    // The work is delegated to another interface on the same feature; a feature that does not
    // provide it answers E_FAIL.
    const QRVISmHopperEvaluationForLightPreview_var preview(GetImpl());
    return preview ? preview->EvaluateForLightPreview(element) : E_FAIL;
  }

  HRESULT GetSurfacePointAndNormal(QRVMathPoint& point, QRVMathDirection& normal) override {
    const QRVISmHopper_var hopper = Hopper();
    if (!hopper) return E_FAIL;
    QRVISpecObject_var surface;
    int type = 0;
    // Only types below 2 get an answer, and the test comes before the surface is read.
    if (FAILED(hopper->GetSurface(surface)) || !surface || FAILED(hopper->GetHopperType(type)) || type >= 2)
      return E_FAIL;
    QRVShell_var shell;
    if (FAILED(GetShell(surface, shell)) || !shell || shell->GetCellCount() < 1) return E_FAIL;
    short sign = 1;
    auto* face = dynamic_cast<QRVFace*>(shell->GetCell(1, &sign));
    if (!face) return E_FAIL;
    point = face->GetOwnPoint();
    normal = UnitOrX(face->GetOwnNormal(face->GetOwnParam()));
    // Type 1 and a negative face sign each reverse the normal, so together they cancel: (0,0,1)
    // becomes (0,0,-1) and then (0,0,1) again.
    if (type == 1) normal = UnitOrX(-1.0 * normal);
    if (sign < 0) normal = UnitOrX(-1.0 * normal);
    return S_OK;
  }

  // The arrow starts at the invariant point and lies in the surface, across the reference edge: it
  // is the vector product of the edge's tangent and the surface normal there. Point and direction
  // are written only at the end, so a failure leaves them untouched.
  HRESULT ComputeFixedSideArrowDirection(QRVMathPoint& point, QRVMathDirection& direction) override {
    const QRVISmHopper_var hopper = Hopper();
    if (!hopper) return E_FAIL;
    QRVISpecObject_var surface, referenceEdge, invariantPoint;
    hopper->GetSurface(surface);
    hopper->GetReferenceEdge(referenceEdge);
    hopper->GetInvariantPoint(invariantPoint);
    const QRVBody_var surfaceBody = BodyOf(surface), edgeBody = BodyOf(referenceEdge);
    QRVBody_var pointBody = BodyOf(invariantPoint);
    QRVBody_var tearWires;
    int fixedSide = 0;
    // The results of the three getters above are judged here through their bodies. The tear wires
    // must also match the reference edge, otherwise no arrow is given.
    if (!surfaceBody || !edgeBody || !pointBody || FAILED(hopper->GetTearWiresBody(tearWires)) ||
        !tearWires || IsTearWireIdenticalToReferenceWire() != S_OK ||
        FAILED(hopper->GetFixedSideType(fixedSide)))
      return E_FAIL;
    const QRVSoftwareConfiguration_var configuration = Configuration();
    if (!configuration || edgeBody->GetDomainCount() < 1 || pointBody->GetDomainCount() < 1) return E_FAIL;

    short edgeSign = 1;
    auto* edge = dynamic_cast<QRVEdge*>(edgeBody->GetDomain(1)->GetCell(1, &edgeSign));
    auto* vertex = dynamic_cast<QRVVertex*>(pointBody->GetDomain(1)->GetCell(1));
    QRVGeoFactory* factory = edgeBody->GetFactory();
    if (!edge || !vertex || !factory) return E_FAIL;

    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    // Collects every body laid down, so that one call to removeLaid clears them on whichever exit
    // is taken.
    std::vector<QRVBody_var> laidBodies;
    // The body laid down on the support, or null when laying down failed.
    auto layDown = [&](QRVBody* body, QRVBody* support) -> QRVBody* {
      QRVBody* laid = nullptr;
      const HRESULT run = QRVProtect(
          [&] {
            const std::unique_ptr<QRVHybProject> pose(QRVCreateTopPoseSur(factory, &data, body, support));
            pose->Run();
            laid = pose->GetResult();
            return S_OK;
          },
          Source, __LINE__);
      Discard(run);
      if (laid) laidBodies.emplace_back(laid);
      return FAILED(run) ? nullptr : laid;
    };
    auto removeLaid = [&] {
      for (QRVBody_var& laid : laidBodies) factory->Remove(laid.Get());
    };

    // The invariant point may be a separate body that does not share a vertex with the edge. It is
    // then laid down on the edge, and the laid body replaces it so that the later step onto the
    // surface starts from the same place.
    if (!vertex->BelongsTo(edgeBody.Get())) {
      QRVBody* laid = layDown(pointBody.Get(), edgeBody.Get());
      const QRVListPtrQRVCell laidVertices = laid ? laid->GetAllCells(0) : QRVListPtrQRVCell();
      vertex = laidVertices.IsEmpty() ? nullptr : static_cast<QRVVertex*>(laidVertices[1]);
      // The comma runs the removal first and then returns the code; the early exits below use the
      // same form.
      if (!vertex) return removeLaid(), E_FAIL;
      pointBody = laid;
    }
    const QRVMathPoint invariant = vertex->GetMathPoint();
    short curveSign = 1;
    const QRVEdgeCurve* edgeCurve = edge->GetEdgeCurve(&curveSign);
    if (!edgeCurve || !edgeCurve->GetCurve()) return removeLaid(), E_FAIL;
    const QRVCurve& curve = *edgeCurve->GetCurve();
    QRVMathVector tangent = curve.EvalFirstDeriv(curve.GetParam(invariant));
    // The derivative follows the curve, while the wanted sense is that of the edge in its domain.
    // With an edge sign of 1 and a curve sign of -1 the two run opposite ways, so the tangent is
    // reversed.
    if (edgeSign != curveSign) tangent = -1.0 * tangent;

    // The normal is asked for at a vertex on the surface, so the point is laid down there as well.
    QRVBody* onSurface = layDown(pointBody.Get(), surfaceBody.Get());
    const QRVListPtrQRVCell laidVertices = onSurface ? onSurface->GetAllCells(0) : QRVListPtrQRVCell();
    if (laidVertices.IsEmpty() || surfaceBody->GetDomainCount() < 1) return removeLaid(), E_FAIL;
    const QRVVertex_var laidVertex(static_cast<QRVVertex*>(laidVertices[1]));
    QRVMathDirection normal;
    QRVSmNewTopoTools tools(configuration.Get());
    const HRESULT found = tools.GetShellMathNormalAtVertex(factory, surfaceBody, laidVertex, normal);
    // Only now can the laid bodies go, because the normal was computed at a vertex that belongs to
    // one of them.
    removeLaid();
    if (FAILED(found)) return E_FAIL;

    // A tangent of (1,0,0) and a normal of (0,0,1) give (0,-1,0); a fixed side of 1 turns this
    // into (0,1,0).
    direction = UnitOrX(tangent ^ normal);
    if (fixedSide == 1) direction = UnitOrX(-1.0 * direction);
    point = invariant;
    return S_OK;
  }

  HRESULT IsNotRuledSurface(const QRVISpecObject_var& element) override {
    const QRVBody_var body = GeometricalBody(element);
    const QRVSoftwareConfiguration_var configuration = Configuration();
    if (!body || !configuration) return E_FAIL;
    unsigned char ruled = 0;
    // Separates an operator that could not be created, which is a failure, from a surface that was
    // examined and is not ruled.
    bool made = false;
    const HRESULT run = QRVProtect(
        [&] {
          const QRVTopData data(configuration.Get(), nullptr);
          const std::unique_ptr<QRVZLPTopShellUnfold> unfold(
              QRVCreateZLPTopShellUnfold(body->GetFactory(), data, body.Get()));
          if (!unfold) return S_OK;
          made = true;
          ruled = unfold->IsRuledShell();
          return S_OK;
        },
        Source, __LINE__);
    if (FAILED(run)) return run;
    if (!made) return E_FAIL;
    // S_OK means that the surface is ruled and S_FALSE that it is not, whatever the method's name
    // suggests. Both pass a SUCCEEDED test, so callers must compare with S_OK.
    return ruled ? S_OK : S_FALSE;
  }

  // A trial cut: the body is really disconnected and the result thrown away. S_OK means that the
  // cut works, S_FALSE that it does not, and E_FAIL that an input or the part's factory is
  // missing.
  HRESULT CheckDisconnectionByBody(const QRVISpecObject_var& element, const QRVBody_var& cutting) override {
    const QRVBody_var body = BodyOf(element);
    QRVGeoFactory* factory = PartFactory();
    if (!body || !cutting || !factory) return E_FAIL;
    const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    QRVBody_var cut;
    if (DisconnectShell(factory, &data, body, cutting, cut) == S_OK && cut) {
      // The trial result lives in the part's own container and would stay there after the check if
      // it were not removed.
      factory->Remove(cut.Get());
      return S_OK;
    }
    return S_FALSE;
  }

  HRESULT CheckDisconnection(const QRVISpecObject_var& element, const QRVISpecObject_var& cutting) override {
    const QRVBody_var cuttingBody = BodyOf(cutting);
    if (!cuttingBody) return E_FAIL;
    return CheckDisconnectionByBody(element, cuttingBody);
  }

  HRESULT DisconnectShell(QRVGeoFactory* factory, QRVTopData* topData, const QRVBody_var& body,
                          const QRVBody_var& cutting, QRVBody_var& result) override {
    result = nullptr;
    if (!factory || !topData || !body || !cutting) return E_FAIL;
    QRVBody* cut = nullptr;
    // Starts at a failing value, so only a run that reports 0 and also gives a body counts as a
    // success.
    int status = 1;
    const HRESULT run = QRVProtect(
        [&] {
          const std::unique_ptr<QRVHybDisconnect> disconnect(
              QRVCreateTopDisconnectShell(factory, topData, body.Get(), cutting.Get()));
          disconnect->SetQueryMode(0);
          status = disconnect->Run();
          cut = disconnect->GetResult();
          return S_OK;
        },
        Source, __LINE__);
    if (FAILED(run)) {
      Discard(run);
      return E_FAIL;
    }
    if (status != 0 || !cut) return E_FAIL;
    // From here the new body is the caller's to use or remove, as CheckDisconnectionByBody does.
    result = cut;
    return S_OK;
  }

  // Lays the wire on the support as a trial and removes the result. An error raised by the
  // operator answers S_FALSE, while missing input or a run that ends without a body answers
  // E_FAIL.
  HRESULT CheckLayDown(const QRVISpecObject_var& wire, const QRVISpecObject_var& support) override {
    const QRVBody_var wireBody = BodyOf(wire), supportBody = BodyOf(support);
    QRVGeoFactory* factory = PartFactory();
    if (!wireBody || !supportBody || !factory) return E_FAIL;
    const QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    QRVBody* laid = nullptr;
    const HRESULT run = QRVProtect(
        [&] {
          const std::unique_ptr<QRVHybProject> pose(
              QRVCreateTopPoseSur(factory, &data, wireBody.Get(), supportBody.Get()));
          pose->Run();
          laid = pose->GetResult();
          return S_OK;
        },
        Source, __LINE__);
    if (FAILED(run)) {
      Discard(run);
      return S_FALSE;
    }
    if (!laid) return E_FAIL;
    factory->Remove(laid);
    return S_OK;
  }

  // Each sharp edge becomes a tear wire only if the surface stays in one piece when it is opened
  // along all of them. That is tried on a temporary body before the hopper is changed.
  HRESULT AddSharpEdgesAsTearWires(const QRVISpecObject_var& surface) override {
    const QRVBody_var body = BodyOf(surface);
    QRVGeoFactory* factory = PartFactory();
    const QRVSoftwareConfiguration_var configuration = Configuration();
    if (!body || !factory || !configuration) return E_FAIL;
    QRVShell_var shell;
    if (FAILED(GetShell(surface, shell)) || !shell) return E_FAIL;
    QRVListPtrQRVEdge sharp;
    QRVZLPShell(configuration.Get(), shell.Get(), body.Get()).GetSharpEdges(sharp);
    // A surface without sharp edges also answers E_FAIL, so this code does not by itself mean that
    // something went wrong.
    if (sharp.IsEmpty()) return E_FAIL;

    QRVListPtrQRVCell cells;
    for (QRVEdge* edge : sharp) cells.Append(edge);
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    QRVBody* parted = nullptr;
    const HRESULT run = QRVProtect(
        [&] {
          const std::unique_ptr<QRVZLPTopDisassemble> disassemble(
              QRVCreateZLPTopDisassemble(factory, &data, body.Get()));
          // The cells must be given before the run, since they are where the body is parted.
          disassemble->SetCells(cells);
          disassemble->Run();
          parted = disassemble->GetResult();
          return S_OK;
        },
        Source, __LINE__);
    // A surface that cannot be parted along its sharp edges cannot be torn there either.
    if (FAILED(run)) {
      Discard(run);
      return E_FAIL;
    }
    // A result of two domains means that the tears would cut the surface apart, so the edges are
    // refused. The count is read before the trial body is removed.
    const bool oneDomain = parted && parted->GetDomainCount() == 1;
    if (parted) factory->Remove(parted);
    if (!oneDomain) return E_FAIL;
    return AddEdgesAsTearWires(sharp, surface) ? S_OK : E_FAIL;
  }

  // Filters out the edges already stored, makes one feature for each remaining edge, checks them
  // all, and only then changes the hopper. Answers 1 on success and 0 otherwise.
  unsigned char AddEdgesAsTearWires(const QRVListPtrQRVEdge& edges,
                                    const QRVISpecObject_var& owner) override {
    const QRVISmHopper_var hopper = Hopper();
    if (edges.IsEmpty() || !hopper || !owner) return 0;

    // An edge that a stored tear wire already designates is not added again, so that rebuilding a
    // surface with sharp edges keeps one tear wire per edge.
    QRVListValQRVISpecObject_var stored;
    hopper->GetTearWires(stored);
    QRVListPtrQRVEdge storedEdges;
    for (const QRVISpecObject_var& wire : stored)
      for (QRVEdge* edge : EdgesOf(BodyOf(wire).Get())) storedEdges.Append(edge);
    QRVGeoFactory_var factory(PartFactory());
    QRVListPtrQRVEdge fresh;
    for (QRVEdge* edge : edges) {
      // Compared by geometry as well as by pointer, because a rebuilt surface can have new edge
      // objects in the old places. Without a factory no comparison is made and the edge counts as
      // new.
      bool designated = false;
      for (QRVEdge* known : storedEdges)
        designated = designated || (factory && Designates(factory, known, edge));
      if (!designated) fresh.Append(edge);
    }
    // Having nothing left to add is a success: the hopper already has these tear wires.
    if (fresh.IsEmpty()) return 1;

    QRVListValQRVISpecObject_var features;
    for (QRVEdge* edge : fresh) {
      const QRVIBRepAccess_var access = QRVBRepDecode(edge, owner.Get());
      const QRVIFeaturize_var featurize(access.Get());
      const QRVISpecObject_var feature =
          featurize ? featurize->Featurize(MfMonoFond | MfSelectingFeatureSupport) : QRVISpecObject_var();
      if (feature) features.Append(feature);
    }
    int count = 0;
    for (const QRVISpecObject_var& feature : features) count += EdgesOf(BodyOf(feature).Get()).Size();
    // Each new edge must be matched by one edge in the features' bodies. If one of three edges
    // gives no feature, 2 differs from 3 and the method returns before the first AddTearWire, so
    // the stored tear wires stay as they were.
    if (count != fresh.Size()) return 0;
    for (const QRVISpecObject_var& feature : features) hopper->AddTearWire(feature);
    return 1;
  }

  // Reads the first domain only, and that must be a shell; a wire or an empty body gives E_FAIL
  // and a null shell.
  HRESULT GetShell(const QRVISpecObject_var& element, QRVShell_var& shell) override {
    shell = nullptr;
    const QRVBody_var body = GeometricalBody(element);
    if (!body || body->GetDomainCount() < 1) return E_FAIL;
    shell = dynamic_cast<QRVShell*>(body->GetDomain(1));
    return shell ? S_OK : E_FAIL;
  }

  // S_OK only when both bodies have the same number of edges and each pair at the same position
  // has the same ends. The same edges listed in another order fail, and so does missing input.
  HRESULT IsTearWireIdenticalToReferenceWire() override {
    const QRVISmHopper_var hopper = Hopper();
    if (!hopper) return E_FAIL;
    QRVISpecObject_var reference;
    QRVBody_var tearWires;
    hopper->GetReferenceEdge(reference);
    const QRVBody_var referenceBody = BodyOf(reference);
    if (!referenceBody || FAILED(hopper->GetTearWiresBody(tearWires)) || !tearWires) return E_FAIL;
    const QRVListPtrQRVEdge referenceEdges = EdgesOf(referenceBody.Get()),
                            tearEdges = EdgesOf(tearWires.Get());
    if (referenceEdges.Size() != tearEdges.Size()) return E_FAIL;
    QRVGeoFactory_var factory(PartFactory());
    if (!factory) return E_FAIL;
    for (int position = 1; position <= referenceEdges.Size(); ++position) {
      QRVEdge_var first(referenceEdges[position]), second(tearEdges[position]);
      unsigned char same = 0;
      if (!first || !second || FAILED(QRVSmTopoTools::CompareExtremities(factory, first, second, same)) ||
          !same)
        return E_FAIL;
    }
    return S_OK;
  }

  HRESULT CheckTangencyContinuity(const QRVISpecObject_var& element) override {
    const QRVSoftwareConfiguration_var configuration = Configuration();
    if (!element || !configuration) return E_FAIL;
    // The level is tested before the shell is read, so at level 121 even an element without a
    // shell is accepted.
    if (QRVBendoraTools::GetLevel(configuration.Get()) < ContinuityLevel) return S_OK;
    QRVShell_var shell;
    if (FAILED(GetShell(element, shell)) || !shell) return E_FAIL;
    const QRVBody_var body = GeometricalBody(element);
    return QRVZLPShell(configuration.Get(), shell.Get(), body.Get()).GetGlobalContinuity() > 1 ? S_OK
                                                                                               : E_FAIL;
  }

  // The selection must stand for exactly one cell; an empty or multiple one answers 0, even if all
  // of its cells lie in the body.
  unsigned char IsCellInBody(const QRVISpecObject_var& cell, const QRVISpecObject_var& element) override {
    const QRVIMfBRep_var brep(cell.Get());
    if (!brep) return 0;
    const QRVListPtrQRVCell cells = brep->GetCells();
    if (cells.Size() != 1) return 0;
    const QRVBody_var body = BodyOf(element);
    return body && cells[1]->BelongsTo(body.Get()) ? 1 : 0;
  }

  HRESULT OffsetBody(const QRVBody_var& body, double offset, QRVBody_var& result) override {
    result = nullptr;
    const QRVSoftwareConfiguration_var configuration = Configuration();
    // The hopper is only tested for presence here; the offset itself uses just the body, the value
    // and the configuration.
    if (!Hopper() || !configuration || !body) return E_FAIL;
    // Declared before the topological data that points to it, so it is destroyed after that data.
    auto journal = std::make_unique<QRVKBWJournalList>(configuration.Get());
    QRVTopData data(configuration.Get(), journal.get());
    QRVBody* made = nullptr;
    const HRESULT run = QRVProtect(
        [&] {
          QRVThick thick(&data, body.Get(), 0);
          thick.SetDefaultOffsetValue(offset);
          thick.Run();
          // The result is fetched inside the call because the operator ends with that scope.
          made = thick.GetResult();
          return S_OK;
        },
        Source, __LINE__);
    if (FAILED(run)) {
      Discard(run);
      return E_FAIL;
    }
    result = made;
    return S_OK;
  }

 private:
  QRVISmHopper_var Hopper() const { return QRVISmHopper_var(GetImpl()); }

  // The configuration stored on the hopper, or one built on the feature.
  QRVSoftwareConfiguration_var Configuration() const {
    const QRVISpecObject_var feature(GetImpl());
    if (!feature) return {};
    QRVSoftwareConfiguration_var configuration;
    int status = 0;
    // A successful call can still leave no configuration, so both are tested before the fallback
    // is used.
    if (SUCCEEDED(QRVBendoraTools::GetConfiguration(feature, configuration, status)) && configuration)
      return configuration;
    return QRVZLPSoftwareConfiguration(feature.Get(), nullptr).GetConfiguration();
  }

  // The geometric container of the part that holds the hopper.
  QRVGeoFactory* PartFactory() const {
    // Null when the feature or its container is missing; the methods that create bodies test for
    // this before they start.
    const QRVISpecObject_var feature(GetImpl());
    const QRVIPrtContainer_var container = feature ? feature->GetFeatContainer() : QRVIContainer_var();
    return container ? container->GetGeometricContainer() : nullptr;
  }

  // The body that the element's geometrical element holds, or the cells of a selection.
  static QRVBody_var GeometricalBody(const QRVISpecObject_var& element) {
    if (const QRVIGeometricalElement_var geometrical(element.Get()); geometrical) {
      try {
        // A body held by the geometrical element comes first, and a null one falls through to
        // BodyOf. A raised error is flushed and ends the search with an empty body, without trying
        // BodyOf.
        if (QRVBody* body = geometrical->GetBodyResult()) return body;
      } catch (const QRVException& caught) {
        caught.Error()->Flush();
        return {};
      }
    }
    return BodyOf(element);
  }
};

QRV_BOA(QRVISmHopperEvaluation, QRVSmHopperEvaluationImpl, "QRVSmHopper");
