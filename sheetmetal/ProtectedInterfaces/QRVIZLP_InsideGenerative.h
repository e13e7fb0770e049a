// Answered by the sheet-metal roots that stand in the tool of a generative feature: they are generated,
// not drawn by the user.
#pragma once

#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_NewGenerative.h"

class QRV_EXPORT QRVIZLP_InsideGenerative : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLP_InsideGenerative, QRVBaseUnknown)
 public:
  // The object of the component that stands for the root (the generative feature for the first one
  // generated, the root itself for the others): the feature for an empty view name, else its extension.
  virtual HRESULT GetComponentSpec(QRVISpecObject_var& feature) = 0;
  virtual HRESULT GetComponentSpecFD(QRVISpecObject_var& feature) = 0;
  virtual HRESULT GetComponentSpecFP(QRVISpecObject_var& feature) = 0;
  // The generative feature that holds the root's tool.
  virtual HRESULT GetGenerative(QRVIZLP_NewGenerative_var& generative) = 0;
  // Puts the generative feature out of date when the root is.
  virtual HRESULT InvalidateGenerative() = 0;
};
QRV_HANDLE(QRVIZLP_InsideGenerative);

// 1 when the object stands in the tool of a generative feature, else 0.
extern "C" QRV_EXPORT int QRVIZLP_InsideGenerative_PreCond(QRVBaseUnknown* object);

// The generative tool, for whoever asks whether an object is one.
class QRV_EXPORT QRVIPrivateTool : public virtual QRVBaseUnknown {
  QRV_INTERFACE_GUID(QRVIPrivateTool, "{32CD438A-30A9-11D4-947C-0004AC961C60}", QRVBaseUnknown)
};
QRV_HANDLE(QRVIPrivateTool);
