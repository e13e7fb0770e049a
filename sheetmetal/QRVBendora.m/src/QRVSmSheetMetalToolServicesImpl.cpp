/*
 * Finds the flat pattern of a part by walking from the part to its main body, to the last active
 * shape feature there, and to that feature's component. The component is asked twice for its flat
 * view, first for the feature and then for the body, which passes through QRVSmBody before it is
 * returned. A step that yields nothing ends the call with E_FAIL.
 */
#include "QRVSmSheetMetalToolServicesImpl.h"

#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVIMfViewManager.h"
#include "QRVSmBody.h"

HRESULT QRVSmSheetMetalToolServicesImpl::GetFlatPatternBody(const QRVISpecObject_var& part,
                                                            QRVISpecObject_var& feature, QRVBody_var& body) {
  if (!part || QRVBendoraTools::IsCartonPart(part) || QRVBendoraTools::IsPartContainsWUQFeatures(part))
    return E_FAIL;
  const QRVIPrtPart_var thePart(part.Get());
  QRVISpecObject_var last;
  if (!thePart || FAILED(QRVBendoraTools::GetZLPLastActiveShapeFeature(thePart->GetMainBody(), last)))
    return E_FAIL;
  const QRVIStmInternalBaseComponent_var component(last.Get());
  void* result = nullptr;
  if (!component || FAILED(component->GetResultOfView(QRVISpecObject::ClassId(), &result, QRVFlatView)) ||
      !result)
    return E_FAIL;
  QRVISpecObject_var flat;
  flat.Adopt(static_cast<QRVISpecObject*>(result));
  // The feature is handed out before the body is requested, so a caller that gets E_FAIL may still
  // find it changed.
  feature = flat;
  // The body of the view, as the component gives it.
  void* bodyOut = nullptr;
  if (FAILED(component->GetResultOfView(QRVBody::ClassId(), &bodyOut, QRVFlatView)) || !bodyOut)
    return E_FAIL;
  QRVBody_var flatBody;
  flatBody.Adopt(static_cast<QRVBody*>(bodyOut));
  QRVSmBody sheet;
  sheet.Append(flatBody.Get());
  body = sheet.GetBody();
  return body ? S_OK : E_FAIL;
}

QRV_BOA(QRVIStmSheetMetalToolServices, QRVSmSheetMetalToolServicesImpl,
        "QRVStmSheetMetalToolServicesInternalMO");
