#include "QRVStmTechnologicalHole.h"

#include "QRVIMfViewManager.h"
#include "QRVISmSolid.h"
#include "QRVSmTechDataToolsForHoleThread.h"
#include "QRVStmTechnologicalHoleAttr.h"

QRVStmProcessAxis* QRVStmProcessAxes::Select(const QRVUnicodeString& viewName) {
  if (viewName.Contains("3D")) return &_folded;
  if (viewName.Contains("Unfolded")) return &_flat;
  return nullptr;
}

HRESULT QRVStmProcessAxes::GetAxis(const QRVUnicodeString& viewName, QRVMathPoint& point,
                                   QRVMathDirection& direction) const {
  const QRVStmProcessAxis* axis = const_cast<QRVStmProcessAxes*>(this)->Select(viewName);
  if (!axis || !axis->known) return E_FAIL;
  point = axis->origin;
  direction = axis->direction;
  return S_OK;
}

HRESULT QRVStmProcessAxes::SetAxisInCreationContext(const QRVUnicodeString& viewName,
                                                    const QRVMathPoint& point,
                                                    const QRVMathDirection& direction) {
  QRVStmProcessAxis* axis = Select(viewName);
  if (!axis) return E_FAIL;
  *axis = {point, direction, true};
  return S_OK;
}

void QRVStmProcessAxes::SetBoth(const QRVMathPoint& foldedPoint, const QRVMathDirection& foldedDirection,
                                const QRVMathPoint& flatPoint, const QRVMathDirection& flatDirection) {
  _folded = {foldedPoint, foldedDirection, true};
  _flat = {flatPoint, flatDirection, true};
}

HRESULT QRVStmProcessAxes::Generate(QRVISpecObject* feature, QRVISpecObject* current,
                                    QRVISpecObject* previous, const QRVListPtrQRVCell& foldedFaces,
                                    const QRVListPtrQRVCell& flatFaces, int transfoNumber) {
  QRVSmTechDataToolsForHoleThread tools(feature, current, previous);
  tools.SetAxisInCreationContext(QRVFoldedView, _folded.origin, _folded.direction);
  tools.SetAxisInCreationContext(QRVFlatView, _flat.origin, _flat.direction);
  tools.SetFaceListForTransformationComputation(foldedFaces, flatFaces);
  tools.SetTransfoNumber(transfoNumber);
  const HRESULT generated = tools.GenerateAxis();
  // An axis never given stays unknown: the tools would only move the default one.
  if (_folded.known) tools.GetAxis(QRVFoldedView, _folded.origin, _folded.direction);
  if (_flat.known) tools.GetAxis(QRVFlatView, _flat.origin, _flat.direction);
  return generated;
}

// --- Hole

QRVStmTechnologicalHole::QRVStmTechnologicalHole(const QRVISpecObject_var& feature)
    : QRVStmTechnologicalCut(feature) {}

HRESULT QRVStmTechnologicalHole::SetAxisOfHoleForMirrorBody(const QRVMathPoint& foldedPoint,
                                                            const QRVMathDirection& foldedDirection,
                                                            const QRVMathPoint& flatPoint,
                                                            const QRVMathDirection& flatDirection,
                                                            bool mirror) {
  _axes.SetBoth(foldedPoint, foldedDirection, flatPoint, flatDirection);
  _mirror = mirror;
  return S_OK;
}

HRESULT QRVStmTechnologicalHole::Clone(const QRVISpecObject_var& feature, QRVBaseUnknown* baseObject,
                                       QRVStmTechnologicalProcess*& clone) {
  if (!baseObject || !baseObject->IsAKindOf("QRVStmTechnologicalHole")) return E_FAIL;
  auto* hole = new QRVStmTechnologicalHole(feature);
  hole->_anchorType = _anchorType;
  hole->_threaded = _threaded;
  hole->_holeType = _holeType;
  hole->_angle = _angle;
  hole->_counterDepth = _counterDepth;
  hole->_counterDiameter = _counterDiameter;
  hole->_diameter = _diameter;
  hole->_depth = _depth;
  hole->_bottomType = _bottomType;
  hole->_bottomAngle = _bottomAngle;
  hole->_axes = _axes;
  hole->_transfoNumber = _transfoNumber;
  CopySupportsInto(*hole);
  CopyCuttingLinesInto(*hole);
  clone = hole;
  return QRVStmTechnologicalProcess::Clone(feature, baseObject, clone);
}

HRESULT QRVStmTechnologicalHole::Update(const QRVISpecObject_var& newFeature,
                                        const QRVISpecObject_var& oldFeature, bool noData) {
  // A hole restored on a sheet-metal solid starts the in-place transformation from its faces there;
  // a hole of any other feature starts it from the feature's results.
  QRVListPtrQRVCell foldedFaces, flatFaces;
  if (const QRVISpecObject_var own = GetAssociatedFeature(); own && QRVISmSolid_var(own.Get())) {
    GetCells("3D", foldedFaces);
    GetCells("Unfolded", flatFaces);
  }
  const HRESULT updated = QRVStmTechnologicalCut::Update(newFeature, oldFeature, noData);
  if (updated != S_OK || noData || _mirror || IsIgnoreData()) return updated;
  return _axes.Generate(GetAssociatedFeature().Get(), newFeature.Get(), oldFeature.Get(), foldedFaces,
                        flatFaces, _transfoNumber);
}

// --- Thread

QRVStmTechnologicalThread::QRVStmTechnologicalThread(const QRVISpecObject_var& feature)
    : QRVStmTechnologicalProcess(feature) {}

HRESULT QRVStmTechnologicalThread::SetAxisOfThreadForMirrorBody(const QRVMathPoint& foldedPoint,
                                                                const QRVMathDirection& foldedDirection,
                                                                const QRVMathPoint& flatPoint,
                                                                const QRVMathDirection& flatDirection,
                                                                bool mirror) {
  _axes.SetBoth(foldedPoint, foldedDirection, flatPoint, flatDirection);
  _unmoved = _axes;
  _mirror = mirror;
  return S_OK;
}

HRESULT QRVStmTechnologicalThread::Clone(const QRVISpecObject_var& feature, QRVBaseUnknown* baseObject,
                                         QRVStmTechnologicalProcess*& clone) {
  if (!baseObject || !baseObject->IsAKindOf("QRVStmTechnologicalThread")) return E_FAIL;
  auto* thread = new QRVStmTechnologicalThread(feature);
  thread->_description = _description;
  thread->_key = _key;
  thread->_display = _display;
  thread->_side = _side;
  thread->_type = _type;
  thread->_diameter = _diameter;
  thread->_supportDiameter = _supportDiameter;
  thread->_depth = _depth;
  thread->_pitch = _pitch;
  thread->_axes = _axes;
  thread->_unmoved = _unmoved;
  thread->_transfoInstance = _transfoInstance;
  if (_counterbore) thread->HoleIsCBTypeAndExtPt();
  clone = thread;
  return QRVStmTechnologicalProcess::Clone(feature, baseObject, clone);
}

void QRVStmTechnologicalThread::PublishAxes() {
  _axes = _unmoved;
  if (!_counterbore) return;
  QRVSmTechDataToolsForHoleThread tools(GetAssociatedFeature().Get(), nullptr, nullptr);
  if (_axes.Folded().known) tools.ReComputeAxisForCBType(_axes.Folded().origin, _axes.Folded().direction);
  if (_axes.Flat().known) tools.ReComputeAxisForCBType(_axes.Flat().origin, _axes.Flat().direction);
}

HRESULT QRVStmTechnologicalThread::Update(const QRVISpecObject_var& newFeature,
                                          const QRVISpecObject_var& oldFeature, bool noData) {
  QRVStmTechnologicalProcess::Update(oldFeature, oldFeature, true);
  QRVListPtrQRVCell foldedFaces, flatFaces;
  GetCells("3D", foldedFaces);
  GetCells("Unfolded", flatFaces);
  const HRESULT updated = QRVStmTechnologicalProcess::Update(newFeature, oldFeature, noData);
  if (updated != S_OK || noData || _mirror || IsIgnoreData()) return updated;
  // The thread's transfo instance is not the tools' instance: a thread follows the last one.
  const HRESULT generated = _unmoved.Generate(GetAssociatedFeature().Get(), newFeature.Get(),
                                              oldFeature.Get(), foldedFaces, flatFaces, 1);
  PublishAxes();
  return generated;
}

// --- Streaming into the attributes

namespace {

void StoreAxes(const QRVStmProcessAxes& axes, QRVStmTechnologicalHoleAttr* hole,
               QRVStmTechnologicalThreadAttr* thread) {
  for (const char* view : {"3D", "UnfoldedView"}) {
    QRVMathPoint point;
    QRVMathDirection direction;
    if (FAILED(axes.GetAxis(view, point, direction))) continue;
    if (hole) hole->SetAxis(view, point, direction);
    if (thread) thread->SetAxis(view, point, direction);
  }
}

template <class A>
void ReadAxes(const A& attribute, QRVStmProcessAxes& axes) {
  for (const char* view : {"3D", "UnfoldedView"}) {
    QRVMathPoint point;
    QRVMathDirection direction;
    if (SUCCEEDED(attribute.GetAxis(view, point, direction)))
      axes.SetAxisInCreationContext(view, point, direction);
  }
}

}  // namespace

HRESULT QRVStmTechnologicalHole::StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) {
  auto* hole = dynamic_cast<QRVStmTechnologicalHoleAttr*>(attribute);
  if (!hole) return E_FAIL;
  const HRESULT cut = QRVStmTechnologicalCut::StreamProcessInKBWAttribute(attribute);
  if (FAILED(cut)) return cut;
  hole->anchorType = _anchorType;
  hole->threaded = _threaded;
  hole->holeType = _holeType;
  hole->dimensions = {_angle, _counterDepth, _counterDiameter, _diameter, _depth, _bottomAngle};
  hole->bottomType = _bottomType;
  hole->transfoNumber = _transfoNumber;
  StoreAxes(_axes, hole, nullptr);
  return S_OK;
}

HRESULT QRVStmTechnologicalHole::StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) {
  const auto* hole = dynamic_cast<const QRVStmTechnologicalHoleAttr*>(attribute);
  if (!hole) return E_FAIL;
  const HRESULT cut = QRVStmTechnologicalCut::StreamKBWAttributeInProcess(attribute);
  if (FAILED(cut)) return cut;
  _anchorType = hole->anchorType;
  _threaded = hole->threaded;
  _holeType = hole->holeType;
  _angle = hole->dimensions[QRVStmTechnologicalHoleAttr::Angle];
  _counterDepth = hole->dimensions[QRVStmTechnologicalHoleAttr::CounterDepth];
  _counterDiameter = hole->dimensions[QRVStmTechnologicalHoleAttr::CounterDiameter];
  _diameter = hole->dimensions[QRVStmTechnologicalHoleAttr::Diameter];
  _depth = hole->dimensions[QRVStmTechnologicalHoleAttr::Depth];
  _bottomAngle = hole->dimensions[QRVStmTechnologicalHoleAttr::BottomAngle];
  _bottomType = hole->bottomType;
  _transfoNumber = hole->transfoNumber;
  ReadAxes(*hole, _axes);
  return S_OK;
}

HRESULT QRVStmTechnologicalThread::StreamProcessInKBWAttribute(QRVStmTechnologicalAttr* attribute) {
  auto* thread = dynamic_cast<QRVStmTechnologicalThreadAttr*>(attribute);
  if (!thread) return E_FAIL;
  const HRESULT base = QRVStmTechnologicalProcess::StreamProcessInKBWAttribute(attribute);
  if (FAILED(base)) return base;
  thread->texts = {_description, _key, _display, _side, _type};
  thread->dimensions = {_diameter, _supportDiameter, _depth, _pitch};
  thread->SetRecompute(_counterbore);
  // The thread's own axes: a reloaded thread in a counterbore is moved again at its next update.
  StoreAxes(_unmoved, nullptr, thread);
  return S_OK;
}

HRESULT QRVStmTechnologicalThread::StreamKBWAttributeInProcess(QRVStmTechnologicalAttr* attribute) {
  const auto* thread = dynamic_cast<const QRVStmTechnologicalThreadAttr*>(attribute);
  if (!thread) return E_FAIL;
  const HRESULT base = QRVStmTechnologicalProcess::StreamKBWAttributeInProcess(attribute);
  if (FAILED(base)) return base;
  _description = thread->texts[QRVStmTechnologicalThreadAttr::Description];
  _key = thread->texts[QRVStmTechnologicalThreadAttr::Key];
  _display = thread->texts[QRVStmTechnologicalThreadAttr::DisplayInDrafting];
  _side = thread->texts[QRVStmTechnologicalThreadAttr::Side];
  _type = thread->texts[QRVStmTechnologicalThreadAttr::Type];
  _diameter = thread->dimensions[QRVStmTechnologicalThreadAttr::Diameter];
  _supportDiameter = thread->dimensions[QRVStmTechnologicalThreadAttr::SupportDiameter];
  _depth = thread->dimensions[QRVStmTechnologicalThreadAttr::Depth];
  _pitch = thread->dimensions[QRVStmTechnologicalThreadAttr::Pitch];
  bool recompute = false;
  thread->GetRecompute(recompute);
  if (recompute) _counterbore = true;
  ReadAxes(*thread, _unmoved);
  PublishAxes();
  return S_OK;
}
