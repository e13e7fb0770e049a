// The thread's axis and faces in both views, as the technological thread process reads them.
#include "QRVSmThreadTools.h"

#include "QRVBendoraTools.h"
#include "QRVFace.h"
#include "QRVIPrtThread.h"
#include "QRVISmThread.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVSelections.h"
#include "QRVSmHole3DUtilities.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVSmRevolFace.h"
#include "QRVSmThreadFaces.h"

namespace {

constexpr const char* Source = "QRVSmThreadModel.m/src/QRVSmThreadTools";

// Fetches the feature that stands in the named view, as the component's result when output is true
// and as its input otherwise. The component is used untested, so callers check it first. The
// answer is null when the call fails or hands back nothing.
QRVISpecObject_var ViewFeature(const QRVIZLPBaseComponent_var& component, const char* view, bool output) {
  void* out = nullptr;
  const HRESULT got = output ? component->GetResult(QRVISpecObject::ClassId(), &out, view)
                             : component->GetInput(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var found;
  if (SUCCEEDED(got) && out) found.Adopt(static_cast<QRVISpecObject*>(out));
  return found;
}

// The thread's own record of its creation view comes first. When it fails or is empty the
// component is asked instead, and without a component the name is empty.
QRVString CreationView(const QRVISpecObject_var& thread) {
  QRVUnicodeString view;
  if (const QRVISmThread_var own(thread.Get());
      own && SUCCEEDED(own->GetViewCreation(view)) && !view.IsEmpty())
    return QRVString(view.c_str());
  const QRVIZLPBaseComponent_var component(thread.Get());
  return component ? component->GetCreationView() : QRVString();
}

// A zero vector has no direction to keep, so it gives the X axis rather than a division by a zero
// length.
QRVMathDirection Normalised(const QRVMathVector& vector) {
  if (vector.Norm() == 0) return QRVMathDirection(1, 0, 0);
  return QRVMathDirection(vector);
}

}  // namespace

// Reads the axis and turns it to run the way the thread does. With an axis of (0,0,1) and a thread
// running along (0,0,-1) the product is -1, so the direction becomes (0,0,-1) and the orientation
// -1. A product of zero or more leaves both as they were read.
HRESULT QRVSmThreadTools::GetThreadDirection(const QRVISpecObject_var& thread, QRVMathPoint& point,
                                             QRVMathDirection& direction, int& orientation) {
  orientation = 1;
  const QRVIPrtThread_var design(thread.Get());
  if (!thread || !QRVISmThread_var(thread.Get()) || !design || !QRVIZLPBaseComponent_var(thread.Get()))
    return E_FAIL;
  // The axis is computed before it is read, so that the point and direction are those of the
  // thread as it stands now.
  design->ComputeAxis();
  design->GetAxis(point, direction);
  // Starting from the axis itself means that a call which leaves the value untouched gives a
  // product of 1, and nothing is turned.
  QRVMathDirection running = direction;
  design->GetThreadDirection(running);
  if (direction * running < 0) {
    direction = Normalised(-QRVMathVector(direction));
    orientation = -1;
  }
  return S_OK;
}

// Tries the hole utilities first. When they find no axis, the direction is taken from the face of
// revolution that carries the thread in the other view.
HRESULT QRVSmThreadTools::ComputeAxisInDualView(const QRVISpecObject_var& thread, QRVMathPoint& point,
                                                QRVMathDirection& direction, int orientation,
                                                QRVMathPoint& dualPoint, QRVMathDirection& dualDirection) {
  if (!thread) return E_FAIL;
  if (SUCCEEDED(QRVSmHole3DUtilities::ComputeAxisInDualView(thread, point, direction, dualPoint,
                                                            dualDirection, true)))
    return S_OK;
  QRVListPtrQRVCell faces;
  if (FAILED(GetThreadFacesInDualView(thread, faces)) || faces.IsEmpty()) return E_FAIL;
  const QRVIZLPSoftConfiguration_var soft(thread.Get());
  int justMade = 0;
  QRVSoftwareConfiguration_var configuration;
  if (soft) configuration.Adopt(soft->GetConfiguration(justMade));
  // Positions in these lists start at 1, so this is the first mapped face; the emptiness test
  // above makes the access valid. A cell that is no face ends the search with a failure.
  auto* face = dynamic_cast<QRVFace*>(faces[1]);
  if (!configuration || !face) return E_FAIL;
  QRVSmRevolFace revolution(face, configuration.Get());
  revolution.SetSearchCylinder(1);
  QRVMathAxis axis;
  const HRESULT read = revolution.GetRevolAxis(axis);
  // An orientation of -1 reverses the axis read from the face, so (0,0,1) becomes (0,0,-1). This
  // carries over the turn that GetThreadDirection reported.
  if (SUCCEEDED(read)) dualDirection = Normalised(QRVMathVector(axis.GetThirdDirection()) * orientation);
  return read;
}

// Goes from the lateral face selection to the cells of the thread's input, then follows each cell
// to its descendants in the output of the creation view. The caller's list is empty whenever this
// fails.
HRESULT QRVSmThreadTools::GetThreadFaces(const QRVISpecObject_var& thread, QRVListPtrQRVCell& faces) {
  faces.RemoveAll();
  const QRVIThread_var own(thread.Get());
  const QRVIZLPBaseComponent_var component(thread.Get());
  if (!thread || !own || !QRVISmThread_var(thread.Get()) || !component) return E_FAIL;
  const QRVString view = CreationView(thread);
  const QRVISpecObject_var input = ViewFeature(component, view.c_str(), false);
  const QRVISpecObject_var output = ViewFeature(component, view.c_str(), true);
  const QRVIMfBRep_var lateral(own->GetLateralFace().Get());
  if (!input || !output || !lateral) return E_FAIL;

  QRVListPtrQRVCell collected;
  const HRESULT read = QRVProtect(
      [&] {
        const QRVIZLPSoftConfiguration_var soft(thread.Get());
        int justMade = 0;
        QRVSoftwareConfiguration_var configuration;
        if (soft) configuration.Adopt(soft->GetConfiguration(justMade));
        QRVBody_var body;
        QRVBendoraTools::GetBodyFromSpec(input, body);
        const QRVListPtrQRVCell cells =
            QRVSmThreadLateralFaces(QRVBaseUnknown_var(lateral.Get()), body.Get(), configuration.Get());
        // One input cell may have several descendants, and two input cells may share one, so a
        // child is added only when it is not yet collected.
        for (QRVCell* cell : cells) {
          QRVListPtrQRVCell children;
          QRVSmHole3DUtilities::RechercheDunEnfantDuneCelluleATraversScopes(QRVCell_var(cell), input, output,
                                                                            children);
          for (QRVCell* child : children)
            if (!collected.Contains(child)) collected.Append(child);
        }
        return S_OK;
      },
      Source, __LINE__);
  // A failure on the way does not discard what was already collected. The error is cleared, and
  // the method fails only if no face was found.
  if (FAILED(read)) QRVError::QRVCleanLastError();
  if (collected.IsEmpty()) return E_FAIL;
  faces.Append(collected);
  return S_OK;
}

// Finds the faces in the creation view, then looks up the cells with the same labels in the result
// of the other view.
HRESULT QRVSmThreadTools::GetThreadFacesInDualView(const QRVISpecObject_var& thread,
                                                   QRVListPtrQRVCell& faces) {
  faces.RemoveAll();
  QRVListPtrQRVCell own;
  if (FAILED(GetThreadFaces(thread, own)) || own.IsEmpty()) return E_FAIL;
  const QRVIZLPBaseComponent_var component(thread.Get());
  const QRVString view = CreationView(thread);
  const char* other = QRVOtherView(view.c_str());
  // Without a counterpart to the creation view there is nothing to map to.
  if (!other) return E_FAIL;
  const QRVISpecObject_var from = ViewFeature(component, view.c_str(), true);
  const QRVISpecObject_var to = ViewFeature(component, other, true);
  if (!from || !to) return E_FAIL;

  QRVListPtrQRVCell mapped;
  // Both sides are results, since the faces in hand belong to the output of the creation view and
  // not to its input.
  QRVSmRetrieveSameLabelCells(from, to).AppendSameLabelCells(own, mapped);
  if (mapped.IsEmpty()) return E_FAIL;
  faces.Append(mapped);
  return S_OK;
}
