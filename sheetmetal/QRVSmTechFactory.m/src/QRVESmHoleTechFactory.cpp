// The drilling operations that a part-design hole applied to the sheet implies: one hole process with
// the hole's dimensions, its faces and its axis in both views, and one thread process when the hole is
// threaded.
#include <cmath>

#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtHole.h"
#include "QRVISmHole3D.h"
#include "QRVIStmThreading.h"
#include "QRVSmDrillingFactoryTools.h"
#include "QRVSmHole3DUtilities.h"
#include "QRVSmRetrieveFeatureFaces.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVSmTechDataToolsForHoleThread.h"

using namespace QRVSmDrillingFactoryTools;

namespace {

// Radians in one degree, for std::tan: a taper of 90 degrees becomes about 1.5708.
constexpr double degree = 3.14159265358979323846 / 180;

// The hole's axis in each view: its own in the creation view, the mapped one in the other.
struct Axes {
  QRVMathPoint foldedPoint, flatPoint;
  QRVMathDirection foldedDirection{1, 0, 0}, flatDirection{1, 0, 0};

  // A template, because the hole process and the thread process are of different classes and must
  // receive the same two axes.
  template <class Process>
  void SetOn(Process& process) const {
    process.SetAxisInCreationContext(QRVFoldedView, foldedPoint, foldedDirection);
    process.SetAxisInCreationContext(QRVFlatView, flatPoint, flatDirection);
  }
};

// Reads the hole's own origin and direction, maps them into the dual view, then files both pairs
// by creation view. For a hole created in the flat view, the origin goes to flatPoint and the
// mapped point to foldedPoint.
Axes HoleAxes(const QRVISpecObject_var& feature, const QRVISmHole3D_var& hole3D,
              const QRVINewHole_var& hole) {
  QRVUnicodeString created;
  hole3D->GetViewCreation(created);
  QRVMathPoint origin;
  QRVMathDirection direction(1, 0, 0);
  hole->GetOrigin(origin, direction);
  QRVMathPoint dualPoint;
  QRVMathDirection dualDirection(1, 0, 0);
  QRVSmHole3DUtilities::ComputeAxisInDualView(feature, origin, direction, dualPoint, dualDirection);
  Axes axes;
  // Whatever is not the folded view counts as flat, an empty creation view included.
  if (created == QRVFoldedView) {
    axes.foldedPoint = origin, axes.foldedDirection = direction;
    axes.flatPoint = dualPoint, axes.flatDirection = dualDirection;
  } else {
    axes.flatPoint = origin, axes.flatDirection = direction;
    axes.foldedPoint = dualPoint, axes.foldedDirection = dualDirection;
  }
  return axes;
}

// The values of the hole's kind: its type text, and the angle, counter diameter and counter depth that
// the kind has.
void SetKind(QRVStmTechnologicalHole& process, const QRVISpecObject_var& feature, int type) {
  // Each case asks this object for the interface of its own kind. A value that the kind lacks, or
  // whose interface is not there, leaves its handle empty, and the code after the switch then sets
  // nothing for it.
  QRVBaseUnknown* object = feature.Get();
  QRVICkeParm_var angle, counterDiameter, counterDepth;
  const char* text = nullptr;
  switch (type) {
    case 0:
      text = "Simple";
      break;
    case 1:
      text = "Tapered";
      if (const QRVITaperedHole_var tapered(object); tapered) angle = tapered->GetTaperAngleParm();
      break;
    case 2:
      // A counterbored hole has no angle: that handle stays empty, so only the counter diameter
      // and counter depth are set.
      text = "Counterbored";
      if (const QRVICounterBoredHole_var bored(object); bored) {
        counterDiameter = bored->GetCounterDiameterParm();
        counterDepth = bored->GetCounterDepthParm();
      }
      break;
    case 3:
      text = "Countersunk";
      if (const QRVICounterSunkHole_var sunk(object); sunk) {
        angle = sunk->GetSinkAngleParm();
        counterDiameter = sunk->GetSinkDiameterParm();
        counterDepth = sunk->GetSinkDepthParm();
      }
      break;
    case 4:
      text = "Counterdrilled";
      if (const QRVICounterDrilledHole_var drilled(object); drilled) {
        angle = drilled->GetCounterAngleParm();
        counterDiameter = drilled->GetCounterDiameterParm();
        counterDepth = drilled->GetCounterDepthParm();
      }
      break;
    // An unknown kind leaves before SetHoleType, so the process keeps the type and values it was
    // made with.
    default:
      return;
  }
  process.SetHoleType(text);
  if (angle) {
    const QRVStmDimension d = Dimension(angle.Get());
    process.SetHoleAngle(d[0], d[1], d[2]);
  }
  if (counterDiameter) {
    const QRVStmDimension d = Dimension(counterDiameter.Get());
    process.SetHoleCounterDiameter(d[0], d[1], d[2]);
  }
  if (counterDepth) {
    const QRVStmDimension d = Dimension(counterDepth.Get());
    process.SetHoleCounterDepth(d[0], d[1], d[2]);
  }
}

// The cells of the destination result that carry the labels of the source result's cells, once each.
void SameLabelCells(const QRVISpecObject_var& from, const QRVISpecObject_var& to,
                    const QRVListPtrQRVCell& own, QRVListPtrQRVCell& mapped) {
  // With a view missing or no cells to map, the destination list is left as it was.
  if (!from || !to || own.IsEmpty()) return;
  QRVSmRetrieveSameLabelCells(from, to).AppendSameLabelCells(own, mapped);
}

// Asks the implementation for the interface that the list holds. If there is none, the list is
// unchanged and the caller decides what the false means for its result.
bool HandOver(QRVStmTechnologicalProcess& process, QRVListPtrQRVIStmTechnologicalProcess& processes) {
  const QRVIStmTechnologicalProcess_var handed(&process);
  if (!handed) return false;
  processes.Append(handed);
  return true;
}

}  // namespace

// The hole process is completed and handed over first; the thread process is a second stage that
// reuses its diameter, depth, axes and folded features. A failure before the first hand-over
// therefore leaves the caller's list unchanged.
class QRVESmHoleTechFactory : public QRVEStmTechnologicalFactory {
  QRV_CLASS(QRVESmHoleTechFactory, QRVEStmTechnologicalFactory)
 public:
  HRESULT CreateTechResult(QRVListPtrQRVIStmTechnologicalProcess&) override { return S_OK; }
  HRESULT ValidForRequiredTechProcess(const QRVInterfaceId& kind, bool& valid) override {
    // Cutting, threading and the general process kind are accepted. Another kind also returns
    // S_OK, so the caller must read the flag and not the return code.
    valid = kind == QRVIStmCutting::ClassId() || kind == QRVIStmThreading::ClassId() ||
            kind == QRVIStmTechnologicalProcess::ClassId();
    return S_OK;
  }

  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    const QRVISmHole3D_var hole3D(GetImpl());
    if (!hole3D) return E_FAIL;
    const QRVINewHole_var hole(GetImpl());
    const QRVIPrtHole_var design(GetImpl());
    if (!hole || !design) return E_FAIL;
    const QRVISpecObject_var feature(GetImpl());

    const int anchor = hole->GetAnchorType();
    const int type = hole->GetHoleType();
    const int threaded = hole->GetThreadIndicator();
    const int bottom = hole->GetBottomType();
    const QRVStmDimension diameter = Dimension(hole->GetDiameterParm().Get());
    const QRVISpecObject_var limit = hole->GetBottomLimit();
    // Stays zero when the bottom limit is missing or gives no QRVIPrtLimit. The taper computation
    // further down then yields no change of diameter either.
    QRVStmDimension depth{};
    if (const QRVIPrtLimit_var prtLimit(limit.Get()); prtLimit)
      depth = Dimension(prtLimit->GetDepthParameter().Get());

    auto process = QRVMake<QRVStmTechnologicalHole>(feature);
    process->SetHoleAnchorType(anchor);
    process->SetHoleIsThreaded(threaded);
    process->SetHoleDiameter(diameter[0], diameter[1], diameter[2]);
    process->SetHoleDepth(depth[0], depth[1], depth[2]);
    process->SetHoleBottomType(bottom);
    SetKind(*process, feature, type);
    // Only bottom type 1 carries an angle. It is read from the same limit object as the depth,
    // through another interface.
    if (bottom == 1) {
      const QRVIHoleLimit_var holeLimit(limit.Get());
      const QRVStmDimension angle = Dimension(holeLimit ? holeLimit->GetBottomAngleParm().Get() : nullptr);
      process->SetHoleBottomAngle(angle[0], angle[1], angle[2]);
    }

    const QRVIZLPBaseComponent_var component(GetImpl());
    const QRVISpecObject_var shape = ViewFeature(component, &QRVIZLPBaseComponent::GetShape, QRVFoldedView);
    const QRVISpecObject_var output = ViewFeature(component, &QRVIZLPBaseComponent::GetResult, QRVFoldedView);
    // The process filled so far is dropped here, since nothing has been handed over yet.
    if (!shape || !output) return E_FAIL;

    // The hole's cells are its faces in the folded result that are neither top nor bottom faces.
    QRVListPtrQRVFace tops, bottoms, others;
    QRVSmRetrieveFeatureFaces(shape, output).GetAllFacesInReference(tops, bottoms, others);
    QRVListPtrQRVCell cells;
    for (QRVFace* face : others)
      if (face && !cells.Contains(face)) cells.Append(face);
    process->SetCell(QRVFoldedView, cells);
    QRVSoftwareConfiguration_var configuration;
    int status = 0;
    QRVBendoraTools::GetConfiguration(feature, configuration, status);
    QRVListPtrQRVCell supports;
    // The supports are searched around the cells collected just above, so the cell list must be
    // complete before this call.
    Supports(BodyOf(output).Get(), configuration.Get(), cells, supports);
    process->SetSupports(QRVFoldedView, supports);

    // Computed once and kept, because the thread process at the end takes the same axes.
    const Axes axes = HoleAxes(feature, hole3D, hole);
    axes.SetOn(*process);
    HRESULT result = HandOver(*process, processes) ? S_OK : E_FAIL;

    const QRVIPrtThreadStandard_var standard(GetImpl());
    // A hole that is not threaded, or that has no thread standard interface, ends here with the
    // outcome of the hole process alone.
    if (threaded == 0 || !standard) return result;
    auto thread = QRVMake<QRVStmTechnologicalThread>(feature);
    // These texts stand when the design gives no standard object; otherwise the block below
    // replaces the type, description and key. The drafting text depends on the display mode
    // instead.
    thread->SetThreadDescription("None");
    thread->SetKeyOfThread("None");
    thread->SetThreadType("No Standard");
    thread->SetDisplayInDrafting("No");
    if (const QRVIPrtStandardObject_var object(design->GetStandard().Get()); object) {
      thread->SetThreadType(QRVUnicodeString(object->GetStandardText()));
      thread->SetThreadDescription(QRVUnicodeString(standard->GetThreadDescription()));
      thread->SetKeyOfThread(QRVUnicodeString(standard->GetThreadKey()));
    }
    // Mode 0 already counts as displayed; only a negative mode keeps the "No" set above.
    if (standard->GetDisplayMode() >= 0) thread->SetDisplayInDrafting("Yes");
    thread->SetThreadSide(hole->GetThreadSide() == 0 ? "Right" : "Left");

    QRVStmDimension threadDiameter = Dimension(hole->GetThreadDiameterParm().Get());
    const QRVStmDimension threadDepth = Dimension(hole->GetThreadDepthParm().Get());
    const QRVStmDimension pitch = Dimension(hole->GetThreadPitchParm().Get());
    // The support diameter is the hole's own diameter unless the taper below changes it.
    QRVStmDimension support = diameter;
    if (type == 1) {
      // A tapered hole narrows or widens over its depth: both diameters follow the taper at its bottom.
      const QRVITaperedHole_var tapered(GetImpl());
      // The taper angle spans both sides of the axis, so each side leans by half of it. The sign
      // is taken off before the tangent and put back in the product.
      double half = (tapered ? tapered->GetTaperAngle() : 0.0) * degree * 0.5;
      double sign = 1;
      if (half < 0) sign = -1, half = -half;
      // Each side moves by tan(half) times the depth, and the diameter by twice that. With a taper
      // of 10 degrees and a depth of 20, the change is 0.0875 * 2 * 20, about 3.5: a hole diameter
      // of 8 gives a support of 11.5, and a thread diameter of 10 becomes 13.5. With -10 degrees
      // the support is 4.5.
      const double change = std::tan(half) * 2 * sign * depth[0];
      threadDiameter[0] += change;
      support[0] = diameter[0] + change;
    }
    thread->SetThreadDiameter(threadDiameter[0], threadDiameter[1], threadDiameter[2]);
    thread->SetSuppportDiameter(support[0], support[1], support[2]);
    thread->SetThreadDepth(threadDepth[0], threadDepth[1], threadDepth[2]);
    thread->SetThreadPitch(pitch[0], pitch[1], pitch[2]);

    QRVListPtrQRVCell threadCells;
    const QRVSmTechDataToolsForHoleThread tools(feature.Get(), nullptr, nullptr);
    tools.GetThreadFaces(threadCells, output.Get(), shape.Get());
    // A hole drawn in the flat pattern has its profile there: its thread's faces are found in the flat
    // result and carried into the folded one.
    QRVUnicodeString created;
    hole3D->GetViewCreation(created);
    // The folded result is asked first. The detour through the flat result is taken only when it
    // gave no face and the hole was created in the flat view; in other cases the thread keeps an
    // empty cell list.
    if (threadCells.IsEmpty() && created == QRVFlatView) {
      const QRVISpecObject_var flatOutput =
          ViewFeature(component, &QRVIZLPBaseComponent::GetResult, QRVFlatView);
      QRVListPtrQRVCell flatCells;
      tools.GetThreadFaces(flatCells, flatOutput.Get(), nullptr);
      // The faces found are cells of the flat result, while the thread stores folded ones, so they
      // are exchanged for the folded cells with the same labels.
      SameLabelCells(flatOutput, output, flatCells, threadCells);
    }
    thread->SetCell(QRVFoldedView, threadCells);
    axes.SetOn(*thread);
    // Applies to a counterbored hole with anchor type 0 only, and must be set before the thread is
    // handed over.
    if (type == 2 && anchor == 0) thread->HoleIsCBTypeAndExtPt();
    // One process handed over is enough for S_OK: a thread that cannot be handed over leaves the
    // result of the hole as it was.
    if (HandOver(*thread, processes)) result = S_OK;
    return result;
  }
};
QRV_BOA(QRVIStmTechnologicalFactory, QRVESmHoleTechFactory, "QRVSm_Hole3D");
