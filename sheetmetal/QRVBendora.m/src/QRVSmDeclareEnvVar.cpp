#include "QRVSmDeclareEnvVar.h"

namespace {
// In the order of declaration. Names that no code of this library reads are read by sibling libraries
// through the same switch manager.
constexpr const char* kNamedSwitches[] = {
    "QRVZLPGetScope",
    "WUQ_FLANGE_CC",
    "QRVZLPPropagateMinExtremity",
    "QRVZLPFoldUnfoldSkinOnTop",
    "QRVZLPOldExtrusionExplode",
    "QRVSmUnfoldWithShellUnfold",
    "QRVZLPFoldUnfoldImprovement",
    "QRVZLPForceFoldUnfoldWithTrimByShapes",
    "QRVSmUnfoldCreateRefTransfo",
    "QRVVrnBendMultiSupports",
    "QRVVrnBendPropagateSupports",
    "QRVZLPConnectedHopper",
    "QRVZLPOrderProcessDisableAutoPreview",
    "QRVZLPOrderProcessDebugUpdate",
    "QRVZLPSurfaceStampEvolution",
    "QRVSheetmetalUDFIntegration",
    "QRVZLPFFSUnfoldForCurvedFlange",
    "QRVZLPFFSUnfoldForAllFlange",
    "QRVZLPComputeCCForTechProcess",
    "QRVZLPFoldUnfoldRuledSurfaceMode",
    "QRVZLPFoldUnfoldRemoveFaceMode",
};
}  // namespace

QRVSmDeclareEnvVar::QRVSmDeclareEnvVar() : QRVZLPEnvVarManager(nullptr) {
  for (const char* name : kNamedSwitches) QRVZLPEnvVarManager{name};
}

static const QRVSmDeclareEnvVar declaredSwitches;
