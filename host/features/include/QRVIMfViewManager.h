// The two views of a sheet part. Ordinarily both are active (computed) and one is current (shown).
#pragma once

#include "QRVISpecObject.h"

inline constexpr const char* QRVFoldedView = "MfDefault3DView";
inline constexpr const char* QRVFlatView = "MfUnfoldedView";

enum QRVZLPVueDefinitions { QRVZLPVueFlat = 1, QRVZLPVueFolded = 2, QRVZLPVueNone = 4 };

// The other view's name; null for a name that is no view.
QRV_EXPORT const char* QRVOtherView(const char* viewName);
// The definition of a view name: 2 for folded, 1 for flat, 4 for anything else.
QRV_EXPORT QRVZLPVueDefinitions QRVViewDefinition(const char* viewName);

// The part and all its bodies answer it and share one state. The list of views is empty at first.
class QRV_EXPORT QRVIMfViewManager : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMfViewManager, QRVBaseUnknown)
 public:
  // Registering a view twice is harmless. A registered view is active.
  virtual void RegisterView(const char* viewName) = 0;
  virtual QRVList<QRVString> ListViews() = 0;
  // Changing which views are active puts every sheet feature out of date.
  virtual void SetViewActive(const char* viewName, int active) = 0;
  virtual int IsViewActive(const char* viewName) = 0;
  // Changing the current view puts nothing out of date.
  virtual void SetCurrentView(const char* viewName) = 0;
  // Empty while no view is registered.
  virtual QRVString GetCurrentView() = 0;
};
QRV_HANDLE(QRVIMfViewManager);
