// The threading operation that a thread feature implies: one thread process with its dimensions and
// texts, the faces of its support hole in the folded view, and its axis in both views.
#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtHole.h"
#include "QRVIPrtThread.h"
#include "QRVISmThread.h"
#include "QRVIStmThreading.h"
#include "QRVSmDrillingFactoryTools.h"
#include "QRVSmThreadTools.h"

using namespace QRVSmDrillingFactoryTools;

class QRVESmThreadTechFactory : public QRVEStmTechnologicalFactory {
  QRV_CLASS(QRVESmThreadTechFactory, QRVEStmTechnologicalFactory)
 public:
  HRESULT CreateTechResult(QRVListPtrQRVIStmTechnologicalProcess&) override { return S_OK; }
  HRESULT ValidForRequiredTechProcess(const QRVInterfaceId& kind, bool& valid) override {
    // A refused kind also returns S_OK; only valid carries the answer.
    valid = kind == QRVIStmThreading::ClassId() || kind == QRVIStmTechnologicalProcess::ClassId();
    return S_OK;
  }

  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    const QRVISpecObject_var feature(GetImpl());
    if (!feature) return E_FAIL;
    const QRVISmThread_var smThread(GetImpl());
    const QRVIThread_var thread(GetImpl());
    const QRVIPrtThread_var design(GetImpl());
    const QRVIPrtThreadStandard_var standard(GetImpl());
    const QRVIZLPBaseComponent_var component(GetImpl());
    // Each handle is an interface of this one object, and the thread is processed only when all of
    // them are there; otherwise the list stays as it was.
    if (!smThread || !thread || !design || !standard || !component) return E_FAIL;

    // The folded cells: the support hole's faces there, carried across when the thread was made flat.
    QRVUnicodeString created;
    smThread->GetViewCreation(created);
    QRVListPtrQRVCell cells;
    if (created == QRVFoldedView)
      QRVSmThreadTools::GetThreadFaces(feature, cells);
    else
      QRVSmThreadTools::GetThreadFacesInDualView(feature, cells);
    // A thread without faces makes no process: the call fails before anything is created or
    // appended.
    if (cells.IsEmpty()) return E_FAIL;

    int orientation = 1;
    QRVMathPoint origin(0, 0, 0);
    QRVMathDirection direction(1, 0, 0);
    // The axis is read in the view the thread was made in and the dual one is derived from it, so
    // this order has to stay. The values set before each call stand where the call writes none.
    QRVSmThreadTools::GetThreadDirection(feature, origin, direction, orientation);
    QRVMathPoint dualPoint;
    QRVMathDirection dualDirection(1, 0, 0);
    QRVSmThreadTools::ComputeAxisInDualView(feature, origin, direction, orientation, dualPoint,
                                            dualDirection);

    auto process = QRVMake<QRVStmTechnologicalThread>(feature);
    // These texts stand when the design gives no standard object; with one, type, description and
    // key are replaced while display stays No.
    process->SetThreadDescription("None");
    process->SetKeyOfThread("None");
    process->SetThreadType("No Standard");
    process->SetDisplayInDrafting("No");
    if (const QRVIPrtStandardObject_var object(design->GetStandard().Get()); object) {
      process->SetThreadType(QRVUnicodeString(object->GetStandardText()));
      process->SetThreadDescription(QRVUnicodeString(standard->GetThreadDescription()));
      process->SetKeyOfThread(QRVUnicodeString(standard->GetThreadKey()));
    }
    process->SetThreadSide(thread->GetSide() == 0 ? "Right" : "Left");
    // Each dimension is a triple of value, upper tolerance and lower tolerance, in the order the
    // setters take.
    const QRVStmDimension diameter = Dimension(thread->GetDiameterParm().Get());
    const QRVStmDimension support = Dimension(design->GetSupportDiameterParm().Get());
    const QRVStmDimension depth = Dimension(thread->GetDepthParm().Get());
    const QRVStmDimension pitch = Dimension(thread->GetPitchParm().Get());
    process->SetThreadDiameter(diameter[0], diameter[1], diameter[2]);
    process->SetSuppportDiameter(support[0], support[1], support[2]);
    process->SetThreadDepth(depth[0], depth[1], depth[2]);
    process->SetThreadPitch(pitch[0], pitch[1], pitch[2]);
    process->SetCell(QRVFoldedView, cells);
    const bool flat = created != QRVFoldedView;
    // The origin and direction belong to the view of creation. For a thread made flat they go to
    // the flat view and the dual axis to the folded one; for a folded thread the two views change
    // places.
    process->SetAxisInCreationContext(flat ? QRVFlatView : QRVFoldedView, origin, direction);
    process->SetAxisInCreationContext(flat ? QRVFoldedView : QRVFlatView, dualPoint, dualDirection);

    const QRVIStmTechnologicalProcess_var handed(process.Get());
    // Nothing has been appended so far, so a process without this interface fails and leaves the
    // list unchanged.
    if (!handed) return E_FAIL;
    processes.Append(handed);
    return S_OK;
  }
};
QRV_BOA(QRVIStmTechnologicalFactory, QRVESmThreadTechFactory, "QRVSmThread");
