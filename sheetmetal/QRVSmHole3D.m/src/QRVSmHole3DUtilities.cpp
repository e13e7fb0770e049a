/*
 * Works out the axis of a 3D hole in the folded and flat views, and finds the counterparts of a
 * cell in the result of another feature. For the other view, a point is made into a body with one
 * vertex, mapped from the source sheet to the target sheet, and handed to ComputeAxis, which reads
 * the position and the direction into the matter there. The cell searches go from the cell to its
 * node in one scope, on to related nodes in a second scope, and back to cells. Methods pass their
 * data through arguments and report failure as an HRESULT.
 */
#include "QRVSmHole3DUtilities.h"

#include <memory>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPMapping.h"
#include "QRVKBWJournalList.h"
#include "QRVKeySetPartDesign.h"
#include "QRVLayDown.h"
#include "QRVSmBody.h"
#include "QRVSmTopConvert.h"
#include "QRVSmTopoTools.h"
#include "QRVVertex.h"
#include "QRVZLPMappingOperator.h"

namespace {

constexpr const char* Source = "QRVSmHole3D.m/src/QRVSmHole3DUtilities";
constexpr short FlatToFolded = 1;
constexpr unsigned char LyingOn = 1;
// Every node of a scope, whatever its dimension.
constexpr int AnyTopology = 0;
constexpr int NodeReportType = QRVMfShapeLinks;

// The one vertex of the body, or null.
QRVVertex* SingleVertex(const QRVBody* body) {
  // A null body yields an empty list, so it takes the same way out as a body with no vertex. Lists
  // count from 1, hence vertices[1]; two or more vertices also give null, since none could be
  // preferred.
  const QRVList<QRVCell*> vertices = body ? body->GetAllCells(0) : QRVList<QRVCell*>();
  return vertices.Size() == 1 ? dynamic_cast<QRVVertex*>(vertices[1]) : nullptr;
}

// The body of the pose of the point body on the sheet, or a failure code.
HRESULT PoseOnSheet(const QRVGeoFactory_var& factory, QRVBody* pointBody, QRVBody* sheet, QRVBody*& posed) {
  posed = nullptr;
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  // A failure inside the protected call comes back as a code in ran; its error is flushed below
  // and the caller sees a plain E_FAIL.
  HRESULT ran = QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVHybProject> pose(
            QRVCreateTopPoseSur(factory.Get(), &topData, pointBody, sheet));
        if (!pose) return E_FAIL;
        const HRESULT code = pose->Run();
        // The result is read even when Run reports a failure, which is why the failure branch sets
        // posed back to null.
        posed = pose->GetResult();
        return code;
      },
      Source, __LINE__);
  if (FAILED(ran)) {
    if (const QRVError_var error = QRVError::QRVGetLastError(ran); error) error->Flush();
    posed = nullptr;
    return E_FAIL;
  }
  return posed ? S_OK : (FAILED(ran) ? ran : E_FAIL);
}

// The face of the sheet under the carrier: the carrier itself, or the first support face it bounds.
QRVFace* SupportFace(QRVCell* carrier, QRVBody* sheet) {
  // A vertex inside a face has that face as its carrier and needs no search. For a carrier that is
  // no face, the sheet is asked for the support faces it bounds.
  if (auto* face = dynamic_cast<QRVFace*>(carrier)) return face;
  QRVSmBody tool(sheet, nullptr);
  QRVListPtrQRVFace faces;
  if (FAILED(tool.GetBoundingSupportFaces(carrier, faces)) || faces.IsEmpty()) return nullptr;
  return faces[1];
}

// A null feature, or one whose container is not a part container, gives null; callers must test
// the result before building geometry.
QRVGeoFactory* FactoryOf(const QRVISpecObject_var& feature) {
  const QRVIPrtContainer_var part(feature ? feature->GetFeatContainer().Get() : nullptr);
  return part ? part->GetGeometricContainer() : nullptr;
}

// The sheet on which the feature's point lies in the view: the sheet the feature works on, since the
// feature's own result has lost the matter at the centre of a hole; its result when it has no input.
QRVBody_var SheetOf(const QRVIZLPBaseComponent_var& component, const char* view) {
  QRVBody_var body;
  void* out = nullptr;
  QRVISpecObject_var input;
  // The interface comes back through an untyped pointer, and Adopt takes it over into the handle.
  if (SUCCEEDED(component->GetInput(QRVISpecObject::ClassId(), &out, view)))
    input.Adopt(static_cast<QRVISpecObject*>(out));
  if (input) QRVBendoraTools::GetBodyFromSpec(input, body);
  if (body) return body;
  QRVISpecObject_var own;
  if (SUCCEEDED(component->GetViewExtension(QRVISpecObject::ClassId(), &out, view)))
    own.Adopt(static_cast<QRVISpecObject*>(out));
  if (own) QRVBendoraTools::GetBodyFromSpec(own, body);
  return body;
}

// Gives null for a feature that is null or is not a geometrical element, so the searches below
// need one test only.
QRVBrpScope* ScopeOf(const QRVISpecObject_var& feature) {
  const QRVIGeometricalElement_var element(feature.Get());
  return element ? QRVMfGNServices::GetScope(element->GetScope()) : nullptr;
}

// The node of the scope whose cell is the given one; the search stops at the first.
QRVBrpObject* NodeOf(const QRVBrpScope& scope, const QRVCell* cell) {
  // Nodes and their associated objects both count from 1. The match is by address, so an equal
  // cell of another body is not found.
  for (int n = 1; n <= scope.GetNbNodes(AnyTopology); ++n) {
    QRVBrpObject* node = scope.GetNode(n);
    if (!node) continue;
    for (int a = 1; a <= node->GetNbAssociatedObjects(); ++a)
      if (node->GetAssociatedObject(a) == cell) return node;
  }
  return nullptr;
}

}  // namespace

// Needs a body with exactly one vertex and a sheet. The direction is the inverse of the one
// leading out of the matter: (0, 0, 1) out of the sheet gives (0, 0, -1). The factory is optional
// and only serves to lay the point on the sheet when it has no carrier there.
HRESULT QRVSmHole3DUtilities::ComputeAxis(QRVBody_var& pointBody, QRVBody_var& sheet, QRVMathPoint& point,
                                          QRVMathDirection& direction, const QRVGeoFactory_var& factory) {
  QRVVertex* vertex = SingleVertex(pointBody.Get());
  if (!vertex || !vertex->GetPoint() || !sheet) return E_FAIL;
  point = vertex->GetMathPoint();

  // The carriers are the cells of this sheet under the vertex; without one there is no face to
  // read a direction from.
  QRVList<QRVCell*> carriers = vertex->GetCarriers(sheet.Get());
  if (carriers.IsEmpty() && factory) {
    QRVBody* posed = nullptr;
    if (const HRESULT laid = PoseOnSheet(factory, pointBody.Get(), sheet.Get(), posed); FAILED(laid))
      return laid;
    // From here the vertex is that of the laid body, and only its carriers are used; the point
    // keeps the position read from pointBody.
    vertex = SingleVertex(posed);
    if (!vertex) return E_FAIL;
    carriers = vertex->GetCarriers(sheet.Get());
  }
  if (carriers.IsEmpty()) return E_FAIL;

  QRVFace* face = SupportFace(carriers[1], sheet.Get());
  if (!face) return E_FAIL;
  QRVMathDirection outOfMatter(1, 0, 0);
  if (FAILED(QRVSmTopoTools::GetVectorInverseMatter(QRVFace_var(face), point, sheet, outOfMatter)))
    return E_FAIL;
  const QRVMathVector into = -1.0 * QRVMathVector(outOfMatter);
  // A zero vector has no direction, so the X axis stands in for it.
  direction = into.Norm() > 0 ? QRVMathDirection(into) : QRVMathDirection(1, 0, 0);
  return S_OK;
}

// Picks the source view and leaves the rest to ComputeAxisFromView. The point is only read, and
// the unnamed direction takes no part.
HRESULT QRVSmHole3DUtilities::ComputeAxisInDualView(const QRVISpecObject_var& feature, QRVMathPoint& point,
                                                    QRVMathDirection&, QRVMathPoint& dualPoint,
                                                    QRVMathDirection& dualDirection, bool auxiliarySupport) {
  const QRVIZLPBaseComponent_var component(feature.Get());
  if (!component) return E_FAIL;
  // The point is one of the feature's own view, where it was created, whatever view the part shows.
  const QRVString view = component->GetCreationView();
  return ComputeAxisFromView(feature, view.c_str(), point, dualPoint, dualDirection, auxiliarySupport);
}

// Maps the point from sourceView to the opposite view and reads the axis there. With the flat view
// as source, the folded sheet is the target, and the other way round. The two outputs are written
// by ComputeAxis alone, so a failure before it leaves them as they were.
HRESULT QRVSmHole3DUtilities::ComputeAxisFromView(const QRVISpecObject_var& feature, const char* sourceView,
                                                  const QRVMathPoint& point, QRVMathPoint& dualPoint,
                                                  QRVMathDirection& dualDirection, bool auxiliarySupport) {
  const QRVIZLPBaseComponent_var component(feature.Get());
  if (!component || !sourceView) return E_FAIL;
  const QRVString from(sourceView);
  const bool fromFlat = from == QRVFlatView;
  // With just two views accepted, fromFlat alone is enough to choose source, target and mapping
  // mode below.
  if (!fromFlat && from != QRVFoldedView) return E_FAIL;

  QRVBody_var pointBody;
  if (FAILED(GetBodyFromPoint(feature, point, pointBody))) return E_FAIL;
  const QRVBody_var source = SheetOf(component, fromFlat ? QRVFlatView : QRVFoldedView);
  QRVBody_var target = SheetOf(component, fromFlat ? QRVFoldedView : QRVFlatView);
  QRVGeoFactory* factory = FactoryOf(feature);
  if (!source || !target || !factory) return E_FAIL;

  QRVBody_var mapped;
  const HRESULT ran = QRVProtect(
      [&]() -> HRESULT {
        QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
        QRVKBWJournalList journal(configuration.Get());
        QRVTopData topData(configuration.Get(), &journal);
        const std::unique_ptr<QRVZLPMappingOperator> mapping(
            QRVCreateZLPMappingOperator(factory, topData, pointBody.Get()));
        if (!mapping) return E_FAIL;
        mapping->SetContextFeature(QRVBaseUnknown_var(feature.Get()), 0);
        mapping->SetSupport(source.Get(), LyingOn);
        mapping->SetTarget(target.Get(), LyingOn);
        // The mode is set for the flat to folded way alone; folded to flat runs with the
        // operator's own mode.
        if (fromFlat) mapping->SetApplyMode(FlatToFolded);
        if (auxiliarySupport) mapping->SetAuxiliarySupportMode();
        mapping->Run();
        mapped = mapping->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(ran)) {
    if (const QRVError_var error = QRVError::QRVGetLastError(ran); error) error->Flush();
    return E_FAIL;
  }
  // Success of the protected call does not prove that there is an image, so the result itself is
  // tested.
  if (!mapped) return E_FAIL;
  // An image related to the skin is laid on the sheet itself before its face is read.
  return ComputeAxis(mapped, target, dualPoint, dualDirection,
                     auxiliarySupport ? QRVGeoFactory_var(factory) : QRVGeoFactory_var());
}

// Makes a body holding the point with the factory of the feature's part. The output is assigned
// only at the end, so a failure leaves the caller's body unchanged.
HRESULT QRVSmHole3DUtilities::GetBodyFromPoint(const QRVISpecObject_var& feature, const QRVMathPoint& point,
                                               QRVBody_var& body) {
  QRVGeoFactory* factory = FactoryOf(feature);
  if (!factory) return E_FAIL;
  QRVBody_var made;
  const HRESULT code = QRVProtect(
      [&] {
        QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
        QRVKBWJournalList journal(configuration.Get());
        QRVTopData topData(configuration.Get(), &journal);
        QRVSmTopConvert convert(&topData);
        convert.SetGeoFactory(factory);
        return convert.CreatePoint(point, made);
      },
      Source, __LINE__);
  if (FAILED(code)) {
    if (const QRVError_var error = QRVError::QRVGetLastError(code); error) error->Flush();
    return E_FAIL;
  }
  if (!made) return E_FAIL;
  body = made;
  return S_OK;
}

// Adds the hole profile's curves that are not construction geometry to the list. The list is not
// emptied first, and a hole without a sketch as its profile adds nothing.
void QRVSmHole3DUtilities::CleanProfile(const QRVISpecObject_var& hole,
                                        QRVListValQRVI2DWFGeometry_var& curves) {
  const QRVISpecAttrAccess_var access(hole.Get());
  if (!access) return;
  const QRVISpecObject_var profile =
      access->GetSpecObject(QRVKeySetPartDesign::GetKeyHoleProfile(access.Get()));
  if (!QRVISketch_var(profile.Get())) return;
  const QRVIDescendants_var descendants(profile.Get());
  if (!descendants) return;
  for (const QRVISpecObject_var& element : descendants->GetAllChildren()) {
    const QRVI2DCurve_var curve(element.Get());
    const QRVI2DProperties_var properties(element.Get());
    // Preset to construction, so that an element whose mode is not written is left out.
    int construction = 1;
    if (curve && properties && SUCCEEDED(properties->GetConstructionMode(construction)) && construction == 0)
      curves.Append(QRVI2DWFGeometry_var(curve.Get()));
  }
}

// Goes from cell to node in the feature's scope, then to the corresponding nodes in the copy's
// scope, and collects their cells. The list is emptied first, and finding nothing counts as a
// failure.
HRESULT QRVSmHole3DUtilities::FindCorrespNodesInCopy(const QRVCell_var& cell,
                                                     const QRVISpecObject_var& feature,
                                                     const QRVISpecObject_var& copy,
                                                     QRVListValQRVBaseUnknown_var& objects) {
  objects.RemoveAll();
  QRVBrpScope* scope = ScopeOf(feature);
  if (!scope || !cell) return E_FAIL;
  QRVBrpObject* node = NodeOf(*scope, cell.Get());
  QRVBrpScope* copyScope = ScopeOf(copy);
  if (!node || !copyScope) return E_FAIL;
  QRVListPtrQRVBrpObject nodes;
  QRVBrpScope::FindCorrespNodesInRef(*scope, *node, *copyScope, nodes);
  for (QRVBrpObject* same : nodes)
    for (int a = 1; a <= same->GetNbAssociatedObjects(); ++a)
      if (QRVCell* found = same->GetAssociatedObject(a)) objects.Append(QRVBaseUnknown_var(found));
  return objects.IsEmpty() ? E_FAIL : S_OK;
}

// Works like FindCorrespNodesInCopy, but follows the node forward into the scope of a later
// feature with UnGroup. One cell may have several descendants there, for instance when it was
// split, hence a list.
HRESULT QRVSmHole3DUtilities::RechercheDunEnfantDuneCelluleATraversScopes(
    const QRVCell_var& cell, const QRVISpecObject_var& feature, const QRVISpecObject_var& laterFeature,
    QRVListPtrQRVCell& cells) {
  cells.RemoveAll();
  QRVBrpScope* scope = ScopeOf(feature);
  if (!scope || !cell) return E_FAIL;
  QRVBrpObject* node = NodeOf(*scope, cell.Get());
  QRVBrpScope* later = ScopeOf(laterFeature);
  if (!node || !later) return E_FAIL;
  QRVListPtrQRVBrpObject descendants;
  QRVMfGNServices::UnGroup(node, later, NodeReportType, descendants);
  for (QRVBrpObject* descendant : descendants)
    for (int a = 1; descendant && a <= descendant->GetNbAssociatedObjects(); ++a)
      if (QRVCell* found = descendant->GetAssociatedObject(a)) cells.Append(found);
  return cells.IsEmpty() ? E_FAIL : S_OK;
}

// Same search for callers that need handles: the found cells are wrapped one by one, and the code
// of the search is passed on, so an empty list comes with a failure.
HRESULT QRVSmHole3DUtilities::RechercheDunEnfantDuneCelluleATraversScopes(
    const QRVCell_var& cell, const QRVISpecObject_var& feature, const QRVISpecObject_var& laterFeature,
    QRVListValQRVBaseUnknown_var& objects) {
  objects.RemoveAll();
  QRVListPtrQRVCell cells;
  const HRESULT code = RechercheDunEnfantDuneCelluleATraversScopes(cell, feature, laterFeature, cells);
  for (QRVCell* found : cells) objects.Append(QRVBaseUnknown_var(found));
  return code;
}
