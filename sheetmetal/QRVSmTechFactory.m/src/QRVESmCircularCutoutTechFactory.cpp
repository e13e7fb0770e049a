// The drilling operations that a hole implies: one hole process for each point at which it is placed,
// with its type and dimensions, the faces made at that point in the folded view and the skin faces
// around them, and its axis in both views.
#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPHole.h"
#include "QRVSmDrillingFactoryTools.h"
#include "QRVSmHole3DUtilities.h"
#include "QRVSmSMParameters.h"
#include "QRVVertex.h"

using namespace QRVSmDrillingFactoryTools;

namespace {

// The text of the hole's usage kind; empty for a kind that has none.
const char* UsageText(int kind) {
  switch (kind) {
    case 0:
      return "Clearance";
    case 1:
      return "Index";
    case 2:
      return "Manufacturing";
    case 3:
      return "Fastener";
    case 4:
      return "CircularCutout";
    default:
      return "";
  }
}

}  // namespace

// What the points share, such as the type text, the diameter, the thickness and the folded result,
// is read once before the loop, so a missing shape, result or thickness ends the call before
// anything is appended. The loop then builds one process per vertex and appends it only after its
// axis, cells and supports are set.
class QRVESmCircularCutoutTechFactory : public QRVEStmTechnologicalCuttingFactory {
  QRV_CLASS(QRVESmCircularCutoutTechFactory, QRVEStmTechnologicalCuttingFactory)
 public:
  HRESULT CreateTechResult(QRVListPtrQRVIStmTechnologicalProcess&) override { return S_OK; }
  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    const QRVIZLPHole_var hole(GetImpl());
    const QRVISpecObject_var feature(GetImpl());
    const QRVIZLPBaseComponent_var component(GetImpl());
    if (!hole || !feature || !component) return E_FAIL;
    const QRVIPrtContainer_var part(feature->GetFeatContainer().Get());
    const QRVGeoFactory_var factory(part ? part->GetGeometricContainer() : nullptr);
    if (!part || !factory) return E_FAIL;

    // The return code of GetType is not looked at: where the call leaves the value alone, the hole
    // keeps 4 and with it the text CircularCutout.
    int kind = 4;
    hole->GetType(kind);
    const QRVUnicodeString type(UsageText(kind));
    QRVISpecObject_var diameterParm;
    hole->GetDiameterParm(diameterParm);
    const QRVStmDimension diameter = Dimension(diameterParm.Get());
    const QRVIMmiMechanicalFeature_var mechanical(feature.Get());
    // The depth of the hole is the sheet's thickness parameter. A feature that is not mechanical
    // leaves the handle empty and ends in the same E_FAIL as a part that gives no thickness.
    QRVISpecObject_var thickness;
    if (mechanical) QRVSmSMParameters(mechanical->GetPart()).GetThicknessParm(thickness);
    if (!thickness) return E_FAIL;
    const QRVStmDimension depth = Dimension(thickness.Get());

    const QRVISpecObject_var output = ViewFeature(component, &QRVIZLPBaseComponent::GetResult, QRVFoldedView);
    // The shape serves only as a condition here: the faces further down are traced from the point
    // element, not from the shape.
    const QRVISpecObject_var shape = ViewFeature(component, &QRVIZLPBaseComponent::GetShape, QRVFoldedView);
    if (!output || !shape) return E_FAIL;
    const QRVBody_var outputBody = BodyOf(output);
    QRVSoftwareConfiguration_var configuration;
    int status = 0;
    QRVBendoraTools::GetConfiguration(feature, configuration, status);

    QRVListValQRVISpecObject_var points;
    hole->GetPoints(points);
    if (points.IsEmpty()) return E_FAIL;

    // The caller's list may already hold processes, so success is judged by its growth. With 5 on
    // entry and 3 points handed over it ends at 8 and gives S_OK; when the points are all skipped
    // it stays at 5 and gives E_FAIL.
    const int before = processes.Size();
    int number = 0;
    for (const QRVISpecObject_var& element : points) {
      const QRVBody_var body = BodyOf(element);
      if (!body) continue;
      for (QRVCell* cell : body->GetAllCells(0)) {
        // The number runs on across the point elements and rises before a point can be skipped
        // below. If the second of three vertices has no point body, the processes carry 1 and 3.
        ++number;
        auto process = QRVMake<QRVStmTechnologicalHole>(feature);
        process->SetHoleType(type);
        process->SetHoleDiameter(diameter[0], diameter[1], diameter[2]);
        process->SetHoleDepth(depth[0], depth[1], depth[2]);
        process->SetTransfoNumber(number);
        // A vertex without point geometry still gets its process, with cells and supports but no
        // axis.
        const auto* geometry = static_cast<QRVVertex*>(cell)->GetPoint();
        if (geometry) {
          // The point is one of the creation view, whichever view the part shows.
          QRVUnicodeString created;
          hole->GetViewCreation(created);
          // The constant itself is kept, not the text that was read, because the choice of the
          // other view below compares pointers. A creation view that is neither of the two gives
          // null, hence no input and no sheet.
          const char* view = created == QRVFoldedView ? QRVFoldedView
                             : created == QRVFlatView ? QRVFlatView
                                                      : nullptr;
          const QRVISpecObject_var input =
              view ? ViewFeature(component, &QRVIZLPBaseComponent::GetInput, view) : nullptr;
          QRVBody_var sheet = BodyOf(input);
          // A missing sheet ends the whole call, while a missing point body skips one point only.
          // Processes appended for earlier points stay in the list.
          if (!sheet) return E_FAIL;
          QRVMathPoint point = static_cast<QRVVertex*>(cell)->GetMathPoint();
          QRVBody_var pointBody;
          QRVSmHole3DUtilities::GetBodyFromPoint(feature, point, pointBody);
          if (!pointBody) continue;
          QRVMathDirection direction(1, 0, 0);
          // This call comes before the dual axis because the mapping below starts from the point
          // as ComputeAxis leaves it.
          QRVSmHole3DUtilities::ComputeAxis(pointBody, sheet, point, direction, factory);
          QRVMathPoint dualPoint;
          QRVMathDirection dualDirection(1, 0, 0);
          QRVSmHole3DUtilities::ComputeAxisFromView(feature, view, point, dualPoint, dualDirection);
          process->SetAxisInCreationContext(view, point, direction);
          // The mapped axis goes to the opposite view: for a hole created in the flat view, the
          // point is stored under flat and the dual point under folded.
          process->SetAxisInCreationContext(view == QRVFoldedView ? QRVFlatView : QRVFoldedView, dualPoint,
                                            dualDirection);
        }
        // The faces that the point made in the folded result, and the skin faces around them.
        QRVListPtrQRVCell cells, supports;
        QRVSmHole3DUtilities::RechercheDunEnfantDuneCelluleATraversScopes(QRVCell_var(cell), element, output,
                                                                          cells);
        process->SetCell("3D", cells);
        Supports(outputBody.Get(), configuration.Get(), cells, supports);
        process->SetSupports(QRVFoldedView, supports);
        const QRVIStmTechnologicalProcess_var handed(process.Get());
        if (!handed) return E_FAIL;
        processes.Append(handed);
      }
    }
    return processes.Size() > before ? S_OK : E_FAIL;
  }
};
QRV_BOA(QRVIStmTechnologicalFactory, QRVESmCircularCutoutTechFactory, "QRVSmHole");
