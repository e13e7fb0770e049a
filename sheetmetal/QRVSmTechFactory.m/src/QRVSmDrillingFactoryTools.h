// What the factories of drilled and threaded features share: a dimension read from its parameter with
// its tolerances, the features of a view that the base component gives, and the skin faces around the
// cells of a process.
#pragma once

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmBody.h"
#include "QRVStmTechnologicalHole.h"

namespace QRVSmDrillingFactoryTools {

// The parameter's stored value, then its upper and its lower tolerance; zeros without a parameter, and
// zero tolerances without tolerances.
inline QRVStmDimension Dimension(QRVBaseUnknown* parameter) {
  QRVStmDimension d{};
  if (!parameter) return d;
  if (const QRVIParmAsStored_var stored(parameter); stored) d[0] = stored->ValueStored();
  if (const QRVIParmTolerance_var tolerance(parameter); tolerance) {
    d[1] = tolerance->GetUpperTolerance();
    d[2] = tolerance->GetLowerTolerance();
  }
  return d;
}

using ViewGetter = HRESULT (QRVIZLPBaseComponent::*)(const QRVInterfaceId&, void**, const char*);

// The shape, input or result feature of the view, or null.
inline QRVISpecObject_var ViewFeature(const QRVIZLPBaseComponent_var& component, ViewGetter get,
                                      const char* view) {
  void* out = nullptr;
  QRVISpecObject_var feature;
  if (component && SUCCEEDED(((*component).*get)(QRVISpecObject::ClassId(), &out, view)) && out)
    feature.Adopt(static_cast<QRVISpecObject*>(out));
  return feature;
}

inline QRVBody_var BodyOf(const QRVISpecObject_var& feature) {
  QRVBody_var body;
  if (feature) QRVBendoraTools::GetBodyFromSpec(feature, body);
  return body;
}

// The top and bottom faces around each cell in the body, once each.
inline void Supports(QRVBody* body, QRVSoftwareConfiguration* configuration, const QRVListPtrQRVCell& cells,
                     QRVListPtrQRVCell& supports) {
  if (!body) return;
  for (QRVCell* cell : cells) {
    const QRVSmBody sheet(body, configuration);
    QRVListPtrQRVFace skins, others;
    sheet.GetBoundingFaces(cell, skins, others);
    for (QRVFace* skin : skins)
      if (!supports.Contains(skin)) supports.Append(skin);
  }
}

}  // namespace QRVSmDrillingFactoryTools
