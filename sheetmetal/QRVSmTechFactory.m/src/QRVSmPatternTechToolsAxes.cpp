// The axes of hole and thread copies: the item's axis moved by each instance's motion in both views,
// and the axis of a mirrored copy reflected through the mirroring plane.
#include "../../QRVBendoraTools.m/src/topology-tools/QRVSmMirrorTools.h"
#include "QRVBendoraTools.h"
#include "QRVBendora_InPlaceTransfo.h"
#include "QRVBendora_SlaveTransformations.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_NewGenerative.h"
#include "QRVIZLP_Pattern.h"
#include "QRVMathPlane.h"
#include "QRVSmBody.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmPatternTechTools.h"
#include "QRVSmRetrieveFeatureFaces.h"
#include "QRVSmTechDataToolsForHoleThread.h"
#include "QRVZLPTopExtract.h"
#include "QRVZLPTransformation.h"

namespace {

using QRVSmFeatureViews::InputOf;
using QRVSmFeatureViews::OutputOf;
using QRVSmFeatureViews::ShapeOf;

// Returns null both when the pattern does not offer QRVIZLP_Pattern and when reading the patterned
// feature fails, so callers need a single null test.
QRVISpecObject_var ItemOf(const QRVISpecObject_var& pattern) {
  const QRVIZLP_Pattern_var interface(pattern.Get());
  QRVBaseUnknown_var item;
  if (!interface || FAILED(interface->GetPatternedFeature(item))) return nullptr;
  return QRVISpecObject_var(item.Get());
}

// A null feature gives a null factory instead of reaching the BRep services, so the result has to
// be tested before use.
QRVGeoFactory_var FactoryOf(const QRVISpecObject_var& feature) {
  return QRVGeoFactory_var(feature ? QRVMfBRepServices::GetGeoFactory(feature.Get()) : nullptr);
}

// The axis system of the plane through the point normal to the direction.
QRVMathAxis AxisOn(const QRVMathPoint& point, const QRVMathDirection& direction) {
  // The plane serves only to supply two in-plane directions that complete the axis system. The
  // given direction becomes the third axis, which is why callers read the moved direction back
  // with GetThirdDirection.
  const QRVMathPlane plane(point, static_cast<const QRVMathVector&>(direction));
  return QRVMathAxis(point, plane.GetFirstDirection(), plane.GetSecondDirection(), direction);
}

// The reflection through a plane.
QRVMathPoint Reflect(const QRVMathPlane& plane, const QRVMathPoint& point) {
  // The formula holds for a normal of length one. For a plane through the origin with normal (0,
  // 0, 1), the point (1, 2, 5) has distance 5 and becomes (1, 2, 5 - 2 * 5) = (1, 2, -5).
  const QRVMathVector n = plane.GetNormal();
  const double distance = (point - plane.GetOrigin()) * n;
  return point - 2 * distance * n;
}

// Only the component along the normal changes sign, and the plane's origin plays no part. With
// normal (0, 0, 1), direction (0, 0, 1) becomes (0, 0, -1), while (1, 0, 0) has a zero product
// with the normal and stays as it is.
QRVMathDirection Reflect(const QRVMathPlane& plane, const QRVMathDirection& direction) {
  const QRVMathVector n = plane.GetNormal();
  const QRVMathVector d = static_cast<const QRVMathVector&>(direction);
  const QRVMathVector reflected = d - 2 * (d * n) * n;
  // A null vector cannot be turned into a direction, so in that case the input direction is
  // returned unchanged.
  return reflected.IsNull() ? direction : QRVMathDirection(reflected);
}

}  // namespace

// The four lists are emptied together because a point and a direction at the same position
// describe one axis.
void QRVSmPatternTechTools::ClearInstanceAxes() {
  _foldedPoints.RemoveAll(), _foldedDirections.RemoveAll();
  _flatPoints.RemoveAll(), _flatDirections.RemoveAll();
}

// Fills the axis lists of both views. The view in which the pattern was created uses the pattern's
// own instance motions combined with the item's placement, and the other view uses the motions
// from ComputeSlaveTransformations. The index selects which of the item's placements to use.
HRESULT QRVSmPatternTechTools::ComputeInstanceAxes(const QRVMathPoint& foldedPoint,
                                                   const QRVMathDirection& foldedDirection,
                                                   const QRVMathPoint& flatPoint,
                                                   const QRVMathDirection& flatDirection, int index) {
  // Clearing comes before every early return, so a failed call or a pattern without instances
  // leaves empty lists and not the axes of an earlier run.
  ClearInstanceAxes();
  if (_count < 1) return S_OK;
  const QRVIZLPBaseComponent_var component(_pattern.Get());
  if (!component) return E_FAIL;
  const bool folded = component->GetCreationView() == QRVString(QRVFoldedView);
  const char* view = folded ? QRVFoldedView : QRVFlatView;
  const QRVIZLP_Pattern_var interface(_pattern.Get());
  if (!interface) return E_FAIL;
  const QRVISpecObject_var item = ItemOf(_pattern);
  if (!item || !QRVIZLPBaseComponent_var(item.Get())) return E_FAIL;
  const QRVISpecObject_var input = InputOf(_pattern, view);
  const QRVISpecObject_var itemOutput = OutputOf(item, view);

  // Where the item stands in the pattern's input.
  QRVMathTransformation placed;
  {
    QRVBendora_InPlaceTransfo inPlace(folded ? QRVZLPVueFolded : QRVZLPVueFlat, itemOutput, item, input, 1);
    inPlace.InitBody();
    if (FAILED(inPlace.run())) return E_FAIL;
    QRVListPtrQRVMathTransformation motions;
    inPlace.GetListeMathTransfos(motions);
    // The index counts from the end of the list: with 3 motions, index 1 reads position 3 and
    // index 3 reads position 1. An index outside 1 to 3 fails the range test below, and placed
    // keeps its initial value.
    const int position = motions.Size() - index + 1;
    if (position >= 1 && position <= motions.Size()) placed = *motions[position];
    // The list holds pointers that this method must delete. The chosen motion has already been
    // copied into placed by value, so it outlives the loop.
    for (QRVMathTransformation* motion : motions) delete motion;
  }

  QRVList<QRVString> names, otherNames;
  QRVList<QRVMathTransformation*> motions, others;
  const HRESULT read = interface->GetInstances(names, motions);
  // The status is not kept: what this call appends to others decides how many axes the other view
  // gets, and the method's result depends on GetInstances alone.
  ComputeSlaveTransformations(otherNames, others);
  if (SUCCEEDED(read)) {
    const QRVMathAxis s1 = AxisOn(foldedPoint, foldedDirection);
    const QRVMathAxis s2 = AxisOn(flatPoint, flatDirection);
    for (QRVMathTransformation* motion : motions) {
      // The order of the product matters: the instance motion acts on the axis first, then the
      // item's placement in the pattern's input is applied to the result.
      const QRVMathAxis moved = (placed * *motion) * (folded ? s1 : s2);
      (folded ? _foldedPoints : _flatPoints).Append(moved.GetOrigin());
      (folded ? _foldedDirections : _flatDirections).Append(moved.GetThirdDirection());
    }
    // These motions apply directly to the axis of the opposite view, without placed, which was
    // computed for the creation view only.
    for (QRVMathTransformation* motion : others) {
      const QRVMathAxis moved = *motion * (folded ? s2 : s1);
      (folded ? _flatPoints : _foldedPoints).Append(moved.GetOrigin());
      (folded ? _flatDirections : _foldedDirections).Append(moved.GetThirdDirection());
    }
  }
  // Both lists are released outside the success branch, so the motions are also freed when
  // GetInstances fails.
  for (QRVMathTransformation* motion : motions) delete motion;
  for (QRVMathTransformation* motion : others) delete motion;
  return read;
}

// Appends to motions the transformations for the view opposite to the one the bodies are read
// from. With _view equal to 2, the shapes come from the folded view and the entries ask for the
// flat one; any other value does the reverse. The caller has to delete the appended motions.
HRESULT QRVSmPatternTechTools::ComputeSlaveTransformations(QRVList<QRVString>& names,
                                                           QRVList<QRVMathTransformation*>& motions) {
  const QRVGeoFactory_var factory = FactoryOf(_element);
  QRVBendora_SlaveTransformations slaves(factory);
  const QRVISpecObject_var shape = ShapeOf(_pattern, _view == 2 ? QRVFoldedView : QRVFlatView);
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(shape, body);
  if (!body) return E_FAIL;
  slaves.SetBodyShapePatternMaster(body);
  slaves.SetSpecShapePatternMaster(shape);
  slaves.SetEntries(_view == 2 ? QRVZLPVueFlat : QRVZLPVueFolded, _pattern, _element);
  QRVISpecObject_var item, itemShape;
  QRVBody_var itemBody;
  // The returned status is not needed here, because the test on itemBody below covers every
  // failure of the extraction.
  ExtractItemBody(_view, item, itemShape, itemBody);
  if (!itemBody) return E_FAIL;
  slaves.SetBodyShapeItemToPatternMaster(itemBody);
  QRVSoftwareConfiguration_var configuration;
  int status = 0;
  QRVBendoraTools::GetConfiguration(_pattern, configuration, status);
  QRVTopData topData{configuration.Get(), nullptr};
  // The caller's list may already hold motions, so success is judged by growth. If it held 2
  // entries and still holds 2 afterwards, the call returns E_FAIL even when TransfosSlave
  // succeeded.
  const int before = motions.Size();
  const HRESULT rc = slaves.TransfosSlave(topData, motions, names);
  // The item body was built just for this computation. It is removed from the factory before the
  // status is tested, so a failed run does not leave it behind.
  if (factory && itemBody) factory->Remove(itemBody.Get());
  if (FAILED(rc) || motions.Size() == before) return E_FAIL;
  return S_OK;
}

// Builds a body from the faces that the item contributes to its own result in the given view. The
// item and shape outputs can already be set when the method returns E_FAIL, so callers must rely
// on the body or the status.
HRESULT QRVSmPatternTechTools::ExtractItemBody(int view, QRVISpecObject_var& item, QRVISpecObject_var& shape,
                                               QRVBody_var& body) {
  const char* name = view == 2 ? QRVFoldedView : QRVFlatView;
  if (!QRVIZLP_Pattern_var(_pattern.Get())) return E_FAIL;
  item = ItemOf(_pattern);
  if (!item) return E_FAIL;
  const QRVGeoFactory_var factory = FactoryOf(item);
  QRVListValQRVISpecObject_var considered;
  if (const QRVIZLP_NewGenerative_var root(item.Get()); root) root->GetAllGeneratedFeatures(considered);
  // An item that generates no further features stands for itself, so the list is never empty when
  // its last entry is read below.
  if (considered.IsEmpty()) considered.Append(item);
  const QRVISpecObject_var last = considered[considered.Size()];
  const QRVISpecObject_var output = OutputOf(last, name);
  shape = ShapeOf(last, name);
  QRVListPtrQRVFace faces;
  for (const QRVISpecObject_var& feature : considered) {
    // Each feature's faces are looked up in the output of the last feature, so that all of them
    // belong to the single body handed to the extraction.
    QRVSmRetrieveFeatureFaces retrieve(ShapeOf(feature, name), output);
    QRVListPtrQRVFace top, bottom, other;
    retrieve.GetAllFacesInReference(top, bottom, other);
    faces.Append(other), faces.Append(top), faces.Append(bottom);
  }
  QRVBody_var outputBody;
  QRVBendoraTools::GetBodyFromSpec(output, outputBody);
  if (!outputBody || !factory) return E_FAIL;
  // Errors thrown by the topological operator are turned into E_FAIL here, so callers only have to
  // deal with a status.
  try {
    QRVTopData topData{nullptr, nullptr};
    std::unique_ptr<QRVZLPTopExtract> extract(
        QRVCreateZLPTopExtract(factory.Get(), topData, outputBody.Get()));
    if (!extract) return E_FAIL;
    extract->SetFaces(faces);
    extract->Run();
    body = QRVBody_var(extract->GetResult());
  } catch (const QRVError&) {
    return E_FAIL;
  }
  return body ? S_OK : E_FAIL;
}

// Reads the hole's axis in both views and passes it to ComputeMirrorAxis. A process that is not a
// hole, or a missing target, feature or context, returns S_OK and leaves the mirror axis members
// untouched.
HRESULT QRVSmPatternTechTools::ComputeMirrorHoleAxis(QRVStmTechnologicalProcess* process, bool& joined,
                                                     QRVStmTechnologicalProcess* target) {
  auto* hole = dynamic_cast<QRVStmTechnologicalHole*>(process);
  if (!target || !hole) return S_OK;
  const QRVISpecObject_var feature = target->GetAssociatedFeature();
  if (!feature || !hole->GetContext() || !target->GetContext()) return S_OK;
  QRVMathPoint fp, pp;
  QRVMathDirection fd(1, 0, 0), pd(1, 0, 0);
  hole->GetAxis(QRVFoldedView, fp, fd);
  hole->GetAxis(QRVFlatView, pp, pd);
  // The number starts at 1, which is the value passed on if the hole does not set another.
  int number = 1;
  hole->GetTransfoNumber(number);
  return ComputeMirrorAxis(hole->GetContext(), feature, target->GetContext(), fp, fd, pp, pd, joined, number,
                           false);
}

// Works as the hole variant does, with two differences: the transformation number is fixed at 1,
// and the counterbore flag tells ComputeMirrorAxis to apply the counterbore move afterwards.
HRESULT QRVSmPatternTechTools::ComputeMirrorThreadAxis(QRVStmTechnologicalProcess* process, bool& joined,
                                                       QRVStmTechnologicalProcess* target) {
  auto* thread = dynamic_cast<QRVStmTechnologicalThread*>(process);
  if (!target || !thread) return S_OK;
  const QRVISpecObject_var feature = target->GetAssociatedFeature();
  if (!feature || !thread->GetContext() || !target->GetContext()) return S_OK;
  QRVMathPoint fp, pp;
  QRVMathDirection fd(1, 0, 0), pd(1, 0, 0);
  // The counterbore move is made once, on the regenerated axis: the thread's own axis already has it.
  thread->GetAxisBeforeCounterbore(QRVFoldedView, fp, fd);
  thread->GetAxisBeforeCounterbore(QRVFlatView, pp, pd);
  bool counterbore = false;
  thread->IsThreadedHoleTypeCBExtPt(counterbore);
  return ComputeMirrorAxis(thread->GetContext(), feature, target->GetContext(), fp, fd, pp, pd, joined, 1,
                           counterbore);
}

// Regenerates the source axis for the target feature, then reflects it unless the copy is joined.
// Results go to the _mirror members. A pattern that is not a mirror, or a null target, returns
// S_OK without changing them.
HRESULT QRVSmPatternTechTools::ComputeMirrorAxis(
    const QRVISpecObject_var& sourceContext, const QRVISpecObject_var& target,
    const QRVISpecObject_var& targetContext, const QRVMathPoint& foldedPoint,
    const QRVMathDirection& foldedDirection, const QRVMathPoint& flatPoint,
    const QRVMathDirection& flatDirection, bool joined, int transfoNumber, bool counterbore) {
  const QRVISmMirror_var mirror(_pattern.Get());
  if (!mirror || !target) return S_OK;
  QRVSmTechDataToolsForHoleThread tools(target.Get(), sourceContext.Get(), target.Get());
  // Both axes and the transformation number have to be set before GenerateAxis, since the GetAxis
  // calls that follow read what it produced.
  tools.SetAxisInCreationContext(QRVFoldedView, foldedPoint, foldedDirection);
  tools.SetAxisInCreationContext(QRVFlatView, flatPoint, flatDirection);
  tools.SetTransfoNumber(transfoNumber);
  tools.GenerateAxis();
  tools.GetAxis(QRVFoldedView, _mirrorFoldedPoint, _mirrorFoldedDirection);
  HRESULT rc = tools.GetAxis(QRVFlatView, _mirrorFlatPoint, _mirrorFlatDirection);
  // This runs before the test on joined, so the move is included both in the axis returned as it
  // stands and in the one that is reflected.
  if (counterbore) {
    tools.ReComputeAxisForCBType(_mirrorFoldedPoint, _mirrorFoldedDirection);
    tools.ReComputeAxisForCBType(_mirrorFlatPoint, _mirrorFlatDirection);
  }
  // A joined copy keeps the regenerated axis, without reflection or relative motion.
  if (joined) return rc;

  QRVISpecObject_var element;
  if (FAILED(mirror->GetMirroringElement(element))) return rc;
  QRVMathPlane plane;
  QRVSmMirrorTools planes;
  rc = planes.GetMathPlane(element, plane);
  if (FAILED(rc)) return rc;
  _mirrorFoldedPoint = Reflect(plane, _mirrorFoldedPoint);
  _mirrorFlatPoint = Reflect(plane, _mirrorFlatPoint);
  _mirrorFoldedDirection = Reflect(plane, _mirrorFoldedDirection);
  _mirrorFlatDirection = Reflect(plane, _mirrorFlatDirection);
  // When the target's context is not itself a mirror, the folded axis is also carried by the
  // motion between the pattern and that context. If that motion cannot be computed, the reflected
  // axis stands.
  if (!QRVISmMirror_var(targetContext.Get())) {
    QRVMathTransformation relative;
    if (SUCCEEDED(ComputeRelativeTransformation(targetContext, relative))) {
      _mirrorFoldedPoint = relative * _mirrorFoldedPoint;
      const QRVMathVector moved = relative * static_cast<const QRVMathVector&>(_mirrorFoldedDirection);
      if (!moved.IsNull()) _mirrorFoldedDirection = QRVMathDirection(moved);
    }
  }
  return rc;
}

// Finds the motion from the pattern to the other feature by comparing the absolute transformations
// of one support face on each side. The faces are matched through cells that carry the same label
// in both outputs.
HRESULT QRVSmPatternTechTools::ComputeRelativeTransformation(const QRVISpecObject_var& other,
                                                             QRVMathTransformation& result) {
  QRVBody_var patternBody, otherBody;
  QRVBendoraTools::GetBodyFromSpec(_pattern, patternBody);
  QRVBendoraTools::GetBodyFromSpec(other, otherBody);
  QRVSoftwareConfiguration_var configuration;
  int status = 0;
  QRVBendoraTools::GetConfiguration(_pattern, configuration, status);
  const QRVSmBody patternTool(patternBody, configuration);
  const QRVSmBody otherTool(otherBody, configuration);
  const QRVListPtrQRVCell& first = MainCells(1);
  if (first.IsEmpty()) return E_FAIL;
  const QRVIZLPBaseComponent_var component(_pattern.Get());
  if (!component || !QRVIZLPBaseComponent_var(other.Get())) return E_FAIL;
  const char* view = component->GetCreationView() == QRVString(QRVFoldedView) ? QRVFoldedView : QRVFlatView;
  const QRVISpecObject_var patternOutput = OutputOf(_pattern, view);
  const QRVISpecObject_var otherOutput = OutputOf(other, view);
  QRVListPtrQRVCell same;
  for (int i = first.Size(); i >= 1; --i) {
    QRVListPtrQRVCell found;
    if (first[i])
      QRVMfBRepServices::GetCellsOfSameLabel(first[i], otherOutput.Get(), patternOutput.Get(), found);
    if (found.IsEmpty()) same.Append(nullptr);
    same.Append(found);
  }
  same.RemoveDuplicates();
  // Cells without a counterpart left null entries in the list. They must go before the emptiness
  // test, or a list of nothing but nulls would pass as a match.
  same.RemoveValue(nullptr);
  if (same.IsEmpty()) return E_FAIL;
  // Without a support face on either side the output stays as it was.
  HRESULT rc = S_OK;
  // Returns the first support face found around an edge, skipping cells of other dimensions. It
  // also writes the status of its last query to rc, which the method returns when a face is
  // missing; with no edge to query, that status is still S_OK.
  auto supportOf = [&rc](const QRVSmBody& tool, const QRVListPtrQRVCell& cells) -> QRVFace* {
    for (QRVCell* cell : cells) {
      if (!cell || cell->GetDimension() != 1) continue;
      QRVListPtrQRVFace faces;
      rc = tool.GetBoundingSupportFaces(cell, faces);
      if (SUCCEEDED(rc) && !faces.IsEmpty()) return faces[1];
    }
    return nullptr;
  };
  QRVFace* f1 = supportOf(patternTool, first);
  QRVFace* f2 = supportOf(otherTool, same);
  if (!f1 || !f2) return rc;
  const QRVIZLPTransformation_var t1(_pattern.Get()), t2(other.Get());
  if (!t1 || !t2) return E_FAIL;
  QRVMathTransformation m1, m2, inverse;
  t1->GetRigidAbsoluteMathTransformation(f1, 0, m1, nullptr);
  t2->GetRigidAbsoluteMathTransformation(f2, 0, m2, nullptr);
  if (FAILED(m2.GetInverse(inverse))) return E_FAIL;
  // The first motion is applied and the second is undone. If m1 shifts by 10 along x and m2 by 4
  // along x, the result shifts by 6.
  result = inverse * m1;
  return S_OK;
}
