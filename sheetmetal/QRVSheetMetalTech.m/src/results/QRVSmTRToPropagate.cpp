// The sheet-metal hole and thread results and the modifier of the sheet-metal transformations. A
// sheet-metal result keeps the faces its generator gave: its processes already followed the feature
// history, so it never looks them up again from its nodes.
#include "QRVDictionary.h"
#include "QRVTerTechResBases.h"

class QRVSmTRToPropagateHole : public QRVPrtTRToPropagateHole {
  QRV_CLASS(QRVSmTRToPropagateHole, QRVPrtTRToPropagateHole)
};
QRV_CREATABLE(QRVSmTRToPropagateHole);

class QRVSmTRToPropagateThread : public QRVPrtTRToPropagateThread {
  QRV_CLASS(QRVSmTRToPropagateThread, QRVPrtTRToPropagateThread)
};
QRV_CREATABLE(QRVSmTRToPropagateThread);

class QRVESmTerTechResToPropagateBase : public QRVETerTechResToPropagateBase {
  QRV_CLASS(QRVESmTerTechResToPropagateBase, QRVETerTechResToPropagateBase)
};
QRV_BOA(QRVITerTechResToPropagateBase, QRVESmTerTechResToPropagateBase, "QRVSmTRToPropagateHole");
QRV_EXTENSION_OF(QRVESmTerTechResToPropagateBase, "QRVSmTRToPropagateThread");

class QRVESmTRToPropagateHole : public QRVEPrtTRToPropagateHole {
  QRV_CLASS(QRVESmTRToPropagateHole, QRVEPrtTRToPropagateHole)
 public:
  HRESULT ComputeFacesFromNodes() override { return S_OK; }
};
QRV_BOA(QRVITerTechResToPropagate, QRVESmTRToPropagateHole, "QRVSmTRToPropagateHole");

class QRVESmTRToPropagateThread : public QRVEPrtTRToPropagateThread {
  QRV_CLASS(QRVESmTRToPropagateThread, QRVEPrtTRToPropagateThread)
 public:
  HRESULT ComputeFacesFromNodes() override { return S_OK; }
};
QRV_BOA(QRVITerTechResToPropagate, QRVESmTRToPropagateThread, "QRVSmTRToPropagateThread");

// The sheet-metal transformations carry results as the framework does; asked to modify one on their
// own, they only check what they are given.
class QRVESmTRModifierTransfo : public QRVTerTRModifierAdapter {
  QRV_CLASS(QRVESmTRModifierTransfo, QRVTerTRModifierAdapter)
 public:
  HRESULT ModifyTR(QRVBaseUnknown* modification, QRVITerTechResToPropagate* result) override {
    return modification && result ? S_OK : E_INVALIDARG;
  }
};
QRV_BOA(QRVITerTechResModifier, QRVESmTRModifierTransfo, "QRVSm_Translate");
QRV_EXTENSION_OF(QRVESmTRModifierTransfo, "QRVSm_Rotate", "QRVSm_Symmetry", "QRVSm_AxisToAxis");
