// The relief at a minimum extremity: its outline from the end point and the wall made of it.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "QRVCurve.h"
#include "QRVError.h"
#include "QRVHybProject.h"
#include "QRVMathBox.h"
#include "QRVSmExtremity.h"
#include "QRVSmOwnedBody.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVTopPrism.h"

// Builds the outline at P, sweeps it into a wall and hands the wall's shell to the target body. On
// success shell is set; face, param and direction depend on the shell having a face with a
// surface, so callers should test face first.
HRESULT QRVSmReliefRootExtremity::CreateProfile(QRVSoftwareConfiguration* configuration,
                                                const QRVMathPoint& P, const QRVMathVector& A,
                                                const QRVMathVector& B, unsigned char side,
                                                const QRVBody* reference, QRVBody* target, QRVShell*& shell,
                                                QRVFace*& face, QRVSurParam& param,
                                                QRVMathVector& direction) const {
  shell = nullptr;
  face = nullptr;
  QRVGeoFactory* factory = target ? target->GetFactory() : nullptr;
  if (!reference || !factory) return E_FAIL;
  // The reference body serves only to size the last line of the outline.
  const double length = GetBodyMaxLength(reference);
  const QRVMathDirection along(A);
  // B ^ A is square to both vectors; a nonzero side turns it round, which puts the relief on the
  // other side of A.
  const QRVMathDirection across = side ? -(B ^ A) : B ^ A;

  return QRVProtect(
      [&] {
        QRVTopData data(configuration, nullptr);
        QRVBody* profile = nullptr;
        const HRESULT code = CreateCurveProfile(factory, data, length, P, along, across, profile);
        if (!profile) return code;
        // The wall stands on the outline, square to A within the plane of A and B.
        const QRVMathDirection E = B ^ A;
        // A ^ (B ^ A) is the part of B square to A. With A = (1,0,0) and B = (1,1,0), E is
        // (0,0,-1) and F is (0,1,0) once made unit. The side flag has no part in it.
        const QRVMathDirection F = A ^ E;
        // The two offsets are _thickness and -_thickness along F, so the wall reaches equally far
        // on both sides of the outline.
        std::unique_ptr<QRVTopPrism> prism(
            QRVCreateTopPrism(factory, &data, profile, F, _thickness, -_thickness));
        prism->SetFreezeMode(QRVBodyFreezeOff);
        prism->Run();
        factory->Remove(profile, 1);
        // No wall is a failed end, which the fillet names, not an end without a shell.
        QRVBody* wall = prism->GetResult();
        if (!wall || wall->GetDomainCount() == 0) return FAILED(code) ? code : E_FAIL;

        shell = static_cast<QRVShell*>(wall->GetDomain(1));
        target->AddDomain(*shell, QRVDomain::InBody);
        // Faces are the cells of dimension 2, and the first one stands for the wall. Without a
        // face or a surface, param and direction keep the values the caller passed in.
        if (const QRVListPtrQRVCell cells = shell->GetAllCells(2); !cells.IsEmpty()) {
          face = static_cast<QRVFace*>(cells[1]);
          if (const QRVSurface* surface = face->GetSurface()) {
            param = surface->GetParam(P);
            GetNewCuttingDirection(factory->GetTolerance().GetResolution(), A, across, direction);
          }
        }
        factory->Remove(wall, 1);
        return code;
      },
      __FILE__, __LINE__);
}

// Draws the outline from P: back against d1 by the radial length, across along d2 by the axial
// length, then forward along d1 by the given length. With P = (0,0), d1 = (1,0), d2 = (0,1),
// radial 3, axial 4 and length 20 it runs (0,0), (-3,0), (-3,4), (17,4).
HRESULT QRVSmReliefRootExtremity::CreateCurveProfile(QRVGeoFactory* factory, QRVTopData& topData,
                                                     double length, const QRVMathPoint& P,
                                                     const QRVMathDirection& d1, const QRVMathDirection& d2,
                                                     QRVBody*& profile) const {
  profile = nullptr;
  // Written as a negated comparison so that a NaN length is refused along with zero and negative
  // ones.
  if (!factory || !(_axialLength > 0)) return E_FAIL;
  return QRVProtect(
      [&] {
        std::vector<QRVCurve*> curves;
        QRVMathPoint Q = P;
        // With no radial length Q stays at P and the first line is left out, as it would have no
        // extent; the outline then has two curves instead of three.
        if (_radialLength > 0) {
          Q = P - _radialLength * d1;
          curves.push_back(factory->CreateLine(P, Q));
        }
        const QRVMathPoint R = Q + _axialLength * d2;
        QRVCurve* axial = nullptr;
        // The derived class decides the shape between Q and R. If it fails, the first line has
        // already been made and must be removed before leaving.
        if (const HRESULT code = CreateAxialCurve(factory, Q, R, d1, d2, axial); FAILED(code)) {
          for (QRVCurve* curve : curves) factory->Remove(curve);
          return code;
        }
        curves.push_back(axial);
        curves.push_back(factory->CreateLine(R, R + length * d1));

        std::vector<QRVCrvLimits> limits;
        for (const QRVCurve* curve : curves) limits.push_back(curve->GetLimits());
        // Each curve starts where the one before it ends, so all are taken in their own sense. A
        // new axial curve must therefore run from Q to R, not back.
        const std::vector<short> signs(curves.size(), 1);
        std::unique_ptr<QRVWireOperator> wire(QRVCreateTopWire(
            factory, &topData, static_cast<int>(curves.size()), curves.data(), limits.data(), signs.data()));
        wire->SetFreezeMode(QRVBodyFreezeOff);
        wire->Run();
        profile = wire->GetResult();
        for (QRVCurve* curve : curves) factory->Remove(curve);
        // Without its outline a relief would be left out of the cut as if it had none.
        return profile ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmReliefRootExtremity::CreateReliefWire(QRVBody* support, QRVGeoFactory* factory,
                                                   QRVTopData& topData, const QRVMathPoint& P,
                                                   const QRVMathDirection& d1, const QRVMathDirection& d2,
                                                   QRVBody** wire) const {
  // Cleared before anything can fail, so a caller never reads an old pointer after an early
  // return.
  if (wire) *wire = nullptr;
  QRVBody* made = nullptr;
  const HRESULT code = CreateCurveProfile(factory, topData, GetBodyMaxLength(support), P, d1, d2, made);
  // The outline serves only the projection, and goes with it.
  const QRVSmOwnedBody profile = made ? QRVSmOwnedBody(*factory, made) : QRVSmOwnedBody();
  if (!support || !profile || !wire) return code;
  return ProjectBody(profile.Get(), topData, support, *wire);
}

// Projects the profile on the support and leaves the profile to the caller, who still has to
// remove it.
HRESULT QRVSmReliefRootExtremity::ProjectBody(QRVBody* profile, QRVTopData& topData, QRVBody* support,
                                              QRVBody*& projection) {
  projection = nullptr;
  if (!profile || !support) return E_FAIL;
  // The projection records into a journal of its own, built on the same configuration as the
  // caller's data.
  auto journal = std::make_unique<QRVKBWJournalList>(topData.GetSoftwareConfiguration());
  const HRESULT code = QRVProtect(
      [&] {
        const QRVTopData data(topData.GetSoftwareConfiguration(), journal.get());
        std::unique_ptr<QRVHybProject> project(
            QRVCreateTopProject(profile->GetFactory(), &data, profile, support));
        project->Run();
        projection = project->GetResult();
        return S_OK;
      },
      __FILE__, __LINE__);
  // The entries are passed on whatever the status. The outer journal receives the released
  // pointer; without an outer journal the unique_ptr deletes it.
  if (QRVKBWJournalList* outer = topData.GetJournal()) outer->InsertJournal(journal.release());
  return code;
}

double QRVSmReliefRootExtremity::GetBodyMaxLength(const QRVBody* body) {
  if (!body) return 0;
  const QRVMathBox box = body->GetBoundingBox();
  const double dx = box.GetHigh().GetX() - box.GetLow().GetX();
  const double dy = box.GetHigh().GetY() - box.GetLow().GetY();
  const double dz = box.GetHigh().GetZ() - box.GetLow().GetZ();
  // Twice the longest side of the box, so 10 by 4 by 3 gives 20. The diagonal of a box is at most
  // about 1.73 times its longest side, so a line of this length started inside must leave it. The
  // clamp at 0 keeps an inverted box from giving a negative length.
  return 2 * std::max({std::max(dx, 0.0), dy, dz});
}

// --- Axial curves

HRESULT QRVSmSquareReliefExtremity::CreateAxialCurve(QRVGeoFactory* factory, const QRVMathPoint& Q,
                                                     const QRVMathPoint& R, const QRVMathDirection&,
                                                     const QRVMathDirection&, QRVCurve*& curve) const {
  // A straight line from Q to R gives the square end; the two directions are not needed for it.
  curve = factory ? factory->CreateLine(Q, R) : nullptr;
  return curve ? S_OK : E_FAIL;
}

// Makes a half circle whose diameter is the axial length. R is not used: the arc ends there only
// because the caller sets R to Q plus the axial length along d2.
HRESULT QRVSmRoundReliefExtremity::CreateAxialCurve(QRVGeoFactory* factory, const QRVMathPoint& Q,
                                                    const QRVMathPoint&, const QRVMathDirection& d1,
                                                    const QRVMathDirection& d2, QRVCurve*& curve) const {
  curve = nullptr;
  if (!factory || !(GetAxialLength() > 0)) return E_FAIL;
  const double radius = GetAxialLength() * 0.5;
  // With Q = (0,0), d1 = (1,0), d2 = (0,1) and axial length 4, the radius is 2 and the centre
  // (0,2); the arc passes (-2,2) and ends at (0,4).
  const QRVMathPoint centre = Q + radius * d2;
  // From Q at angle 0 to R at pi, through the point a radius behind the centre, away from P.
  curve = factory->CreateCircle(QRVMathPlane(centre, QRVMathDirection(-d2), QRVMathDirection(-d1)), radius, 0,
                                QRVPI);
  return curve ? S_OK : E_FAIL;
}
