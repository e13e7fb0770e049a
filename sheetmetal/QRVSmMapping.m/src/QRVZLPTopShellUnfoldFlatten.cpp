// The flattening of the shell unfold's result: every face goes onto one reference plane (a planar face by
// the change of parameters between its plane and the reference, any other face with its edge curves made
// again in the parameters of the plane), so that the flat pattern is truly planar whatever supports the
// unfolder left.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "QRVGeoFactory.h"
#include "QRVMapTopTools.h"
#include "QRVSurface.h"
#include "QRVTopCopies.h"
#include "QRVTopSplines.h"
#include "QRVTopTools.h"
#include "QRVZLPTopShellUnfoldLetter.h"
#include "QRVZLPTopShellUnfoldTools.h"

using namespace QRVZLPShellUnfold;

namespace {

// Levels of the sheet-metal modification at which the flattening changed.
constexpr short AllSurfacesLevel = 104;  // above, every non-planar face is laid on a plane
// The kind of surface that is laid on a plane at every level.
constexpr unsigned int AlwaysFlattenedKind = 0x6100004;
// The copy in place, as the transformation manager's kind.
constexpr int CopyKind = 10;

// An edge curve to lay on a plane, with the union of its ranges on the faces that use it.
struct RecordedCurve {
  QRVCurve* curve;
  QRVCrvLimits range;
  QRVPlane* target;
};

// The change of parameters from one plane to another it lies in: the point (u, v) of the first has the
// parameters T(u, v) on the second. Null when the first plane is not in the second.
bool ChangeOfParameters(const QRVMathPlane& from, const QRVMathPlane& to, double resolution,
                        QRVMathTransformation2D& uv) {
  const QRVMathVector n = to.GetNormal();
  if (to.DistanceTo(from.GetOrigin()) > resolution ||
      std::abs(QRVMathVector(from.GetNormal()) * n) < 1 - 1e-9)
    return false;
  const QRVMathVector e1 = from.GetFirstDirection(), f1 = from.GetSecondDirection();
  const QRVMathVector e2 = to.GetFirstDirection(), f2 = to.GetSecondDirection();
  const QRVMathVector offset = from.GetOrigin() - to.GetOrigin();
  uv = QRVMathTransformation2D(e1 * e2, f1 * e2, e1 * f2, f1 * f2, {offset * e2, offset * f2});
  return true;
}

QRVMathPoint MiddleOf(const QRVFace& face, QRVMathVector* du = nullptr, QRVMathVector* dv = nullptr) {
  double ul = 0, uh = 0, vl = 0, vh = 0;
  QRVTopTools::Get2DExactBoundingBox(&face).GetExtremities(ul, uh, vl, vh);
  const QRVSurParam middle((ul + uh) / 2, (vl + vh) / 2);
  const QRVSurface& surface = *face.GetSurface();
  if (du && dv) surface.EvalFirstDeriv(middle, *du, *dv);
  return surface.EvalPoint(middle);
}

}  // namespace

// The curve over its range as a p-curve of the plane: a spline close to it, whose control points are
// replaced by their parameters on the plane.
QRVPCurve* l_QRVZLPTopShellUnfold::CurveOnPlane(QRVCurve* curve, const QRVCrvLimits& range,
                                                QRVPlane* plane) const {
  if (!curve || !plane) return nullptr;
  if (!GetFactory()) ThrowMissing(QRV_HERE);
  std::unique_ptr<QRVFrFApproxCurve> approximation(
      QRVCreateFrFApproxCurve(GetFactory(), curve, range, GetResolution() / 2));
  if (!approximation || approximation->Run() != 0 || !approximation->GetCurve()) return nullptr;
  QRVPCurve* pcurve = nullptr;
  {
    QRVFrFNurbsMultiForm form(approximation->GetCurve(), QRVGetDefaultTolerance());
    form.SetIndexOffset(0);
    form.GetKnotVector()->SetPeriodic(0);
    QRVProtect(
        [&] {
          form.ActiveSplit(range);
          const QRVMathPlane math = plane->GetMathPlane();
          for (int index = 1; index <= form.GetNumberOfCPs(); ++index) {
            double u = 0, v = 0;
            math.GetParams(form.GetOneControlPoint(index), u, v);
            form.SetOneControlPoint(index, {u, v, 0});
          }
          pcurve = form.ConvertToPNurbs(GetFactory(), plane);
          return S_OK;
        },
        QRV_HERE);
    QRVError::QRVCleanLastError();
  }
  Remove(approximation->GetCurve());
  return pcurve;
}

void l_QRVZLPTopShellUnfold::Flatten(QRVKBWJournalList& localJournal) {
  QRVBody* result = GetResult();
  if (!result) return;
  if (!GetFactory()) ThrowMissing(QRV_HERE);
  QRVTransfoManager manager(QRVMathTransformation(), GetFactory(), CopyKind, GetSoftwareConfiguration());
  const short level = Level();

  const QRVListPtrQRVCell faces = result->GetAllCells(2);
  QRVPlane* reference = nullptr;
  for (QRVCell* cell : faces)
    if (auto* plane = dynamic_cast<QRVPlane*>(static_cast<QRVFace*>(cell)->GetSurface())) {
      reference = plane;
      break;
    }
  if (!reference && !faces.IsEmpty() && static_cast<QRVFace*>(faces[1])->GetSurface()) {
    QRVMathVector du, dv;
    const QRVMathPoint middle = MiddleOf(*static_cast<QRVFace*>(faces[1]), &du, &dv);
    reference = GetFactory()->CreatePlane(QRVMathPlane(middle, du, dv));
  }
  const QRVMathPlane referencePlane = reference ? reference->GetMathPlane() : QRVMathPlane();
  const QRVMathVector referenceNormal =
      reference ? QRVMathVector(referencePlane.GetNormal()) : QRVMathVector(1, 0, 0);

  std::vector<RecordedCurve> recorded;
  QRVBody* image = nullptr;
  const HRESULT code = QRVProtect(
      [&] {
        if (!reference) ThrowTopOp(BadInput, QRV_HERE);
        manager.Add(result);
        manager.SetNoCheckInAdd();
        std::vector<const QRVSurface*> added;
        for (QRVCell* cell : faces) {
          auto* face = static_cast<QRVFace*>(cell);
          QRVSurface* surface = face->GetSurface();
          if (!surface || std::find(added.begin(), added.end(), surface) != added.end()) continue;
          if (auto* plane = dynamic_cast<QRVPlane*>(surface)) {
            QRVMathTransformation2D uv;
            if (!ChangeOfParameters(plane->GetMathPlane(), referencePlane, GetResolution(), uv))
              ThrowTopOp(BadInput, QRV_HERE);
            added.push_back(surface);
            manager.Add(surface, reference);
            manager.SetTransfoUV(uv);
            continue;
          }
          if (!surface->IsATypeOf(AlwaysFlattenedKind) && level <= AllSurfacesLevel) continue;
          QRVMathVector du, dv;
          MiddleOf(*face, &du, &dv);
          const QRVMathVector normal = face->GetSign() * (du ^ dv);
          QRVPlane* target = reference;
          if (normal * referenceNormal < 0)
            target = GetFactory()->CreatePlane(QRVMathPlane(referencePlane.GetOrigin(), normal));
          added.push_back(surface);
          manager.Add(surface, target);
          for (QRVCell* edgeCell : face->GetAllCells(1)) {
            auto* edge = static_cast<QRVEdge*>(edgeCell);
            QRVCurve* curve = edge->GetEdgeCurve() ? edge->GetEdgeCurve()->GetCurve() : nullptr;
            if (!curve) continue;
            auto known = std::find_if(recorded.begin(), recorded.end(),
                                      [&](const RecordedCurve& r) { return r.curve == curve; });
            if (known == recorded.end()) {
              recorded.push_back({curve, edge->GetParamRange(), target});
              continue;
            }
            if (known->target != target) ThrowMissing(QRV_HERE);
            known->range.AddInside(edge->GetParamRange());
          }
        }
        for (auto curve = recorded.rbegin(); curve != recorded.rend(); ++curve) {
          QRVPCurve* flat = CurveOnPlane(curve->curve, curve->range, curve->target);
          if (!flat) ThrowMissing(QRV_HERE);
          manager.Add(curve->curve, flat);
          manager.SetTransfoW();
        }
        if (const HRESULT ran = manager.Run(); FAILED(ran)) return ran;
        image = dynamic_cast<QRVBody*>(manager.ReadImage(result));
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(code)) {
    if (QRVError_var error = QRVError::QRVGetLastError(code)) error->Throw(QRV_HERE);
    ThrowMissing(QRV_HERE);
  }
  if (!image) return;
  QRVMapTopTools tools(GetFactory(), GetSoftwareConfiguration());
  localJournal.InsertJournal(tools.JournalMaker(result, manager, 1).release());
  Remove(_previousResult);
  _previousResult = result;
  SetResult(image);
}
