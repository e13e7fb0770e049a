// The drilling operations that a hole implies: one hole process for each point at which it is placed,
// with its axis in both views.
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPHole.h"
#include "QRVSmHole3DUtilities.h"
#include "QRVStmTechnologicalProcess.h"
#include "QRVVertex.h"

namespace {

QRVISpecObject_var InputOf(const QRVIZLPBaseComponent_var& component, const char* view) {
  void* out = nullptr;
  QRVISpecObject_var input;
  if (SUCCEEDED(component->GetInput(QRVISpecObject::ClassId(), &out, view)))
    input.Adopt(static_cast<QRVISpecObject*>(out));
  return input;
}

}  // namespace

class QRVESmCircularCutoutTechFactory : public QRVEStmTechnologicalCuttingFactory {
  QRV_CLASS(QRVESmCircularCutoutTechFactory, QRVEStmTechnologicalCuttingFactory)
 public:
  HRESULT CreateTechResult(QRVListPtrQRVIStmTechnologicalProcess&) override { return S_OK; }
  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    const QRVISpecObject_var feature(GetImpl());
    const QRVIZLPHole_var hole(GetImpl());
    const QRVIZLPBaseComponent_var component(GetImpl());
    const QRVIPrtContainer_var part(feature ? feature->GetFeatContainer().Get() : nullptr);
    const QRVGeoFactory_var factory(part ? part->GetGeometricContainer() : nullptr);
    if (!hole || !component || !factory) return E_FAIL;

    QRVListValQRVISpecObject_var points;
    hole->GetPoints(points);
    if (points.IsEmpty()) return E_FAIL;
    QRVUnicodeString created;
    if (FAILED(hole->GetViewCreation(created))) return E_FAIL;
    const char* view = created == QRVFoldedView ? QRVFoldedView : QRVFlatView;
    const char* other = view == QRVFoldedView ? QRVFlatView : QRVFoldedView;
    QRVBody_var sheet;
    QRVBendoraTools::GetBodyFromSpec(InputOf(component, view), sheet);
    if (!sheet) return E_FAIL;

    const int before = processes.Size();
    for (const QRVISpecObject_var& element : points) {
      QRVBody_var body;
      QRVBendoraTools::GetBodyFromSpec(element, body);
      if (!body) return E_FAIL;
      for (QRVCell* cell : body->GetAllCells(0)) {
        const QRVMathPoint at = static_cast<QRVVertex*>(cell)->GetMathPoint();
        QRVBody_var pointBody;
        if (FAILED(QRVSmHole3DUtilities::GetBodyFromPoint(feature, at, pointBody))) continue;
        QRVMathPoint point = at;
        QRVMathDirection direction(1, 0, 0);
        if (FAILED(QRVSmHole3DUtilities::ComputeAxis(pointBody, sheet, point, direction, factory))) continue;
        QRVHandle<QRVStmTechnologicalHole> process = QRVMake<QRVStmTechnologicalHole>(feature);
        process->SetAxis(view, point, direction);
        // The point is one of the creation view, whichever view the part shows.
        QRVMathPoint dualPoint;
        QRVMathDirection dualDirection(1, 0, 0);
        if (SUCCEEDED(
                QRVSmHole3DUtilities::ComputeAxisFromView(feature, view, point, dualPoint, dualDirection)))
          process->SetAxis(other, dualPoint, dualDirection);
        processes.Append(QRVIStmTechnologicalProcess_var(process.Get()));
      }
    }
    return processes.Size() > before ? S_OK : E_FAIL;
  }
};
QRV_BOA(QRVIStmTechnologicalFactory, QRVESmCircularCutoutTechFactory, "QRVSmHole");
