// The display switches of the characteristic curves, one 32-bit integer each: 0 hides the curve, any
// other value shows it (the curve storages show a curve for 1 and above, so a negative value hides it
// there too).
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVSettings.h"

// The 46 switch attributes in interface order: X(name) for each.
#define QRV_STM_VIEW_CC_SETTINGS(X) \
  X(ZLPViewFDSurfFlgBTLSuppBF)      \
  X(ZLPViewFPSurfFlgBTLSuppBF)      \
  X(ZLPViewFDSurfFlgBTLFeatBF)      \
  X(ZLPViewFPSurfFlgBTLFeatBF)      \
  X(ZLPViewFDSurfFlgIMLBF)          \
  X(ZLPViewFPSurfFlgIMLBF)          \
  X(ZLPViewFDSurfFlgOMLBF)          \
  X(ZLPViewFPSurfFlgOMLBF)          \
  X(ZLPViewFPSurfFlgOML2BF)         \
  X(ZLPViewFPSurfFlgCLBBF)          \
  X(ZLPViewFDSurfFlgBTLSuppHF)      \
  X(ZLPViewFPSurfFlgBTLSuppHF)      \
  X(ZLPViewFDSurfFlgBTLFeatHF)      \
  X(ZLPViewFPSurfFlgBTLFeatHF)      \
  X(ZLPViewFDSurfFlgIMLHF)          \
  X(ZLPViewFPSurfFlgIMLHF)          \
  X(ZLPViewFDSurfFlgOMLHF)          \
  X(ZLPViewFPSurfFlgOMLHF)          \
  X(ZLPViewFPSurfFlgOML2HF)         \
  X(ZLPViewFPSurfFlgCLBHF)          \
  X(ZLPViewFDFlgHoleBTLFeat)        \
  X(ZLPViewFPFlgHoleBTLFeat)        \
  X(ZLPViewFDFlgHoleIML)            \
  X(ZLPViewFPFlgHoleIML)            \
  X(ZLPViewFDFlgHoleOML)            \
  X(ZLPViewFPFlgHoleOML)            \
  X(ZLPViewFDBeadBTLFeat)           \
  X(ZLPViewFPBeadBTLFeat)           \
  X(ZLPViewFDCircStampBTLFeat)      \
  X(ZLPViewFPCircStampBTLFeat)      \
  X(ZLPViewFDSurfStampBTLFeat)      \
  X(ZLPViewFPSurfStampBTLFeat)      \
  X(ZLPViewFDFlgCutBTLFeat)         \
  X(ZLPViewFPFlgCutBTLFeat)         \
  X(ZLPViewFDFlgCutIML)             \
  X(ZLPViewFPFlgCutIML)             \
  X(ZLPViewFDFlgCutOML)             \
  X(ZLPViewFPFlgCutOML)             \
  X(ZLPViewFDStiffStampBTLFeat)     \
  X(ZLPViewFPStiffStampBTLFeat)     \
  X(ZLPViewFDCurveStampBTLFeat)     \
  X(ZLPViewFPCurveStampBTLFeat)     \
  X(ZLPViewFDUserStampBTLFeat)      \
  X(ZLPViewFPUserStampBTLFeat)      \
  X(ZLPViewFDOtherStampBTLFeat)     \
  X(ZLPViewFPOtherStampBTLFeat)

// Four operations per attribute, in the order of the list: the read, the write, the information (which
// registers on the information how to refresh it and lock this attribute) and the lock. For the first
// attribute they are GetZLPViewFDSurfFlgBTLSuppBF, SetZLPViewFDSurfFlgBTLSuppBF,
// GetZLPViewFDSurfFlgBTLSuppBFInfo and SetZLPViewFDSurfFlgBTLSuppBFLock.
class QRV_EXPORT QRVIStmViewCharacteristicCurvesSettingAtt : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmViewCharacteristicCurvesSettingAtt, QRVBaseUnknown)
 public:
#define QRV_STM_VIEW_CC_DECLARE(Name)                               \
  virtual HRESULT Get##Name(int& value) = 0;                        \
  virtual HRESULT Set##Name(const int& value) = 0;                  \
  virtual HRESULT Get##Name##Info(QRVSettingInfo* information) = 0; \
  virtual HRESULT Set##Name##Lock(unsigned char locked) = 0;
  QRV_STM_VIEW_CC_SETTINGS(QRV_STM_VIEW_CC_DECLARE)
#undef QRV_STM_VIEW_CC_DECLARE
};
QRV_HANDLE(QRVIStmViewCharacteristicCurvesSettingAtt);
