#include "QRVSmRSur.h"

#include "QRVError.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSelections.h"
#include "QRVSmRetrieveSameLabelCells.h"

namespace {
constexpr const char* Source = "QRVSmFoldUnfoldModel.m/src/QRVSmRSur";
}

QRVSmRSur::~QRVSmRSur() { _faceFeature = nullptr; }

HRESULT QRVSmRSur::GetFacesOnBRep(const QRVISpecObject_var& context, QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  const QRVIMfBRep_var selection(_faceFeature.Get());
  if (!selection) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        QRVISpecObject_var support = context;
        if (selection->ResolutionTest(context ? &support : nullptr) == 0) return E_FAIL;
        faces = selection->GetFaces(0, context ? static_cast<QRVBaseUnknown*>(context.Get()) : nullptr);
        return faces.IsEmpty() ? E_FAIL : S_OK;
      },
      Source, __LINE__);
}

HRESULT QRVSmRSur::GetFaces(const QRVISpecObject_var& context, QRVListPtrQRVCell& faces) const {
  const HRESULT direct = GetFacesOnBRep(context, faces);
  if (SUCCEEDED(direct)) return direct;
  faces.RemoveAll();
  if (!context) return direct;
  QRVError::QRVCleanLastError();
  QRVListPtrQRVCell own;
  const HRESULT found = GetFaces(QRVISpecObject_var(), own);
  if (FAILED(found) || own.IsEmpty()) return FAILED(found) ? found : E_FAIL;
  QRVISpecObject_var initialView;
  if (const QRVIMfBRep_var selection(_faceFeature.Get()); selection) {
    const QRVISpecObject_var support = selection->GetSupport();
    const QRVISpecObject_var maker = support ? support->GetFather() : QRVISpecObject_var();
    if (const QRVIZLPBaseComponent_var component(maker.Get()); component) {
      void* result = nullptr;
      if (SUCCEEDED(component->GetResult(QRVISpecObject::ClassId(), &result, QRVFoldedView)) && result)
        initialView.Adopt(static_cast<QRVISpecObject*>(result));
    }
  }
  QRVListPtrQRVCell same;
  QRVSmRetrieveSameLabelCells(initialView, context, own[1]).GetSameLabelCells(same);
  for (QRVCell* cell : same)
    if (dynamic_cast<QRVFace*>(cell)) faces.Append(cell);
  return S_OK;
}

HRESULT QRVSmRSur::GetFace(const QRVISpecObject_var& context, QRVFace*& face) const {
  face = nullptr;
  QRVListPtrQRVCell faces;
  const HRESULT code = GetFaces(context, faces);
  if (!faces.IsEmpty()) face = dynamic_cast<QRVFace*>(faces[1]);
  return code;
}

unsigned char QRVSmRSur::IsSheetMetalTool(const QRVISpecObject_var& body) {
  const QRVIMechanicalTool_var tool(body.Get());
  if (!tool) return 0;
  const QRVIShapeFeatureBody_var last(tool->GetLastShapeFeature().Get());
  for (QRVIShapeFeatureBody_var shape = last ? last->GetPreviousShape() : QRVIShapeFeatureBody_var(); shape;
       shape = shape->GetPreviousShape())
    if (QRVIZLPBaseComponent_var(shape.Get())) return 1;
  return 0;
}

HRESULT QRVSmRSur::GetInitialFeature(QRVISpecObject_var& feature) const {
  feature = nullptr;
  const QRVIMfBRep_var selection(_faceFeature.Get());
  if (!selection) return E_FAIL;
  HRESULT code = E_FAIL;
  const HRESULT walked = QRVProtect(
      [&]() -> HRESULT {
        for (const QRVIBRepAccess_var& surface : selection->GetRelimitedSurfaces()) {
          if (feature) break;
          const QRVISpecObject_var element =
              surface ? surface->GetElement(MfMakerResult) : QRVISpecObject_var();
          const QRVISpecObject_var father = element ? element->GetFather() : QRVISpecObject_var();
          QRVISpecObject_var candidate;
          QRVIShapeFeatureBody_var shape;
          if (father && !QRVIMechanicalTool_var(father.Get())) {
            if (QRVIZLPBaseComponent_var(father.Get())) candidate = father;
            shape = QRVIShapeFeatureBody_var(father.Get());
          } else if (father) {
            QRVISpecObject_var body = father;
            for (;;) {
              const QRVISpecObject_var owner = QRVIMechanicalTool_var(body.Get())->GetOwner();
              const QRVIZLPMechanicalFeature_var held(owner.Get());
              const QRVISpecObject_var ownBody = held ? held->GetBody() : QRVISpecObject_var();
              if (!ownBody || !IsSheetMetalTool(ownBody)) break;
              body = ownBody;
            }
            const QRVISpecObject_var first = QRVIMechanicalTool_var(body.Get())->GetFirstShapeFeature();
            shape = QRVIShapeFeatureBody_var(first.Get());
            if (QRVIZLPBaseComponent_var(first.Get())) candidate = first;
          }
          while (!candidate && shape) {
            shape = shape->GetNextShape();
            if (shape && QRVIZLPBaseComponent_var(shape.Get())) candidate = QRVISpecObject_var(shape.Get());
          }
          if (!feature) {
            feature = candidate;
            code = S_OK;
          }
        }
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(walked)) {
    QRVError::QRVCleanLastError();
    feature = nullptr;
    return E_FAIL;
  }
  return code;
}
