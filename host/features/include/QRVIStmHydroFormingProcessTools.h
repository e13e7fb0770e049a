// The tools that analyse a hydroformed flange for its technological process: a component made by name
// ("QRVEWuqHydroFormingProcessTools") each time the process needs it. Lists of four are ordered folded
// member 1, flat member 1, folded member 2, flat member 2.
#pragma once

#include <array>

#include "QRVCell.h"
#include "QRVISpecObject.h"

using QRVStmHydroFaceLists = std::array<QRVListPtrQRVCell, 4>;

class QRV_EXPORT QRVIStmHydroFormingProcessTools : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmHydroFormingProcessTools, QRVBaseUnknown)
 public:
  // Prepares the answers below for the flange feature as it stands in the new feature's results.
  virtual HRESULT Init(const QRVISpecObject_var& feature, const QRVISpecObject_var& newFeature) = 0;
  // Whether the process of the feature is rebuilt from the tools (else its cells are followed).
  virtual bool IsToBeRebuilt(const QRVISpecObject_var& feature) = 0;
  virtual bool IsFlatViewExisting() = 0;
  // Gives the tools the process's flat-view activity, which they may read or change.
  virtual void SetFlatViewActivity(bool* active) = 0;
  // Non-zero when the tools also give the process cells.
  virtual int GivesProcessCells() = 0;
  // The joggle features and one integer each, which names the joggle to GetRunoutFaces.
  virtual HRESULT GetJoggles(QRVList<QRVISpecObject_var>& joggles, QRVRawCollint& names) = 0;
  virtual HRESULT GetBendingFaces(QRVStmHydroFaceLists& faces) = 0;
  virtual HRESULT GetSupportFaces(QRVStmHydroFaceLists& faces) = 0;
  // Eight lists: folded and flat of (member 1, index 1), (1, 2), (2, 1), (2, 2).
  virtual HRESULT GetRunoutFaces(int joggle, std::array<QRVListPtrQRVCell, 8>& faces) = 0;
  // The process cells of both views; `process` is the process asking.
  virtual HRESULT GetProcessCells(QRVBaseUnknown* process, QRVListPtrQRVCell& folded,
                                  QRVListPtrQRVCell& flat) = 0;
  virtual HRESULT GetSupportBaseFeatFaces(const QRVStmHydroFaceLists& bending,
                                          const QRVStmHydroFaceLists& supportsWithJoggle,
                                          QRVStmHydroFaceLists& faces) = 0;
  virtual HRESULT GetBTLSupport(const QRVStmHydroFaceLists& bending,
                                const QRVStmHydroFaceLists& supportsWithJoggle,
                                QRVStmHydroFaceLists& faces) = 0;
  virtual HRESULT GetBTLBaseFeat(const QRVStmHydroFaceLists& bending,
                                 const QRVStmHydroFaceLists& supportsBaseFeat,
                                 QRVStmHydroFaceLists& faces) = 0;
};
QRV_HANDLE(QRVIStmHydroFormingProcessTools);
