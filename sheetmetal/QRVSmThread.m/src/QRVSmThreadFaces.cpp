// The faces a thread is put on.
#include "QRVSmThreadFaces.h"

#include <cmath>

#include "QRVError.h"
#include "QRVFace.h"
#include "QRVSelections.h"
#include "QRVServices.h"
#include "QRVSmBody.h"
#include "QRVSurface.h"

namespace {

constexpr const char* Source = "QRVSmThreadModel.m/src/QRVSmThreadFaces";

// The cells of a face selection, each once; none when it is no selection or cannot be resolved.
QRVListPtrQRVCell SelectedFaces(const QRVBaseUnknown_var& selection) {
  QRVListPtrQRVCell faces;
  const QRVIMfBRep_var brep(selection.Get());
  if (!brep) return faces;
  const HRESULT read = QRVProtect(
      [&] {
        for (QRVCell* cell : brep->GetCells())
          if (cell && !faces.Contains(cell)) faces.Append(cell);
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(read)) {
    QRVError::QRVCleanLastError();
    faces.RemoveAll();
  }
  return faces;
}

// Whether the two surfaces are the same cylinder or cone, however the kernel split it into faces.
bool SameRevolution(QRVSurface* first, QRVSurface* second, double tolerance) {
  if (!first || !second) return false;
  if (first == second) return true;
  const auto* a = dynamic_cast<QRVElementarySurface*>(first);
  const auto* b = dynamic_cast<QRVElementarySurface*>(second);
  if (!a || !b) return false;
  const QRVMathAxis axisA = a->GetAxis(), axisB = b->GetAxis();
  const QRVMathVector wa(axisA.GetThirdDirection()), wb(axisB.GetThirdDirection());
  if ((wa ^ wb).Norm() > tolerance) return false;
  const QRVMathVector offset = axisB.GetOrigin() - axisA.GetOrigin();
  if ((offset ^ wa).Norm() > tolerance) return false;
  const auto* cylinderA = dynamic_cast<const QRVCylinder*>(a);
  const auto* cylinderB = dynamic_cast<const QRVCylinder*>(b);
  if (cylinderA && cylinderB) return std::abs(cylinderA->GetRadius() - cylinderB->GetRadius()) <= tolerance;
  const auto* coneA = dynamic_cast<const QRVCone*>(a);
  const auto* coneB = dynamic_cast<const QRVCone*>(b);
  if (!coneA || !coneB) return false;
  return (coneA->GetApex() - coneB->GetApex()).Norm() <= tolerance &&
         std::abs(coneA->GetAngle() - coneB->GetAngle()) <= tolerance;
}

// The threaded face is the whole face of revolution: the faces of the body that continue the selected
// ones across an edge on the same cylinder or cone (a bore is made of two halves) join them.
void CompleteRevolution(QRVBody* body, QRVSoftwareConfiguration* configuration, QRVListPtrQRVCell& faces,
                        double tolerance) {
  if (!body) return;
  const QRVSmBody sheet(body, configuration);
  for (int next = 1; next <= faces.Size(); ++next) {
    auto* face = dynamic_cast<QRVFace*>(faces[next]);
    QRVListPtrQRVFace around;
    if (!face || !body->Contains(face) || FAILED(sheet.GetBoundingFaces(face, around))) continue;
    for (QRVFace* other : around)
      if (other && other != face && !faces.Contains(other) &&
          SameRevolution(face->GetSurface(), other->GetSurface(), tolerance))
        faces.Append(other);
  }
}

}  // namespace

QRVListPtrQRVCell QRVSmThreadLateralFaces(const QRVBaseUnknown_var& lateral, QRVBody* body,
                                          QRVSoftwareConfiguration* configuration) {
  QRVListPtrQRVCell faces = SelectedFaces(lateral);
  CompleteRevolution(body, configuration, faces,
                     QRVToleranceServices::GetToleranceForLengthes(lateral.Get()));
  return faces;
}
