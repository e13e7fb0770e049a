// The part's sheet-metal parameters as the feature builds read them: the thickness, the default bend
// radius and the K-factor (as values or as knowledge parameters), the bend and design tables, the
// parameters feature itself, and the part's current view.
//
// A read asks the root for its sheet-metal parameters; it fails with an empty output when the root has
// none, and otherwise succeeds whatever the parameters answered, leaving what they gave.
#pragma once

#include <cmath>

#include "QRVIMfViewManager.h"
#include "QRVSmCkeRoot.h"
#include "QRVTolerance.h"

// A thickness a sheet can be built of: a number, not below the model's resolution and within the model.
inline bool QRVSmIsBuildableThickness(double thickness, double resolution) {
  return thickness >= resolution && thickness < QRVGetDefaultTolerance().GetModelSize();
}

// A K factor that puts the neutral fibre inside the sheet, between its inner face (0) and its outer one (1).
inline bool QRVSmIsBuildableKFactor(double kFactor) { return kFactor >= 0 && kFactor <= 1; }

class QRV_EXPORT QRVSmSMParameters : public QRVSmCkeRoot {
 public:
  // The root is normally the part, or a feature of the part.
  explicit QRVSmSMParameters(const QRVISpecObject_var& root) : QRVSmCkeRoot(root) {}

  QRVISpecObject_var GetShePart() const { return GetPart(); }

  // Lengths in millimetres.
  HRESULT GetThickness(double& thickness) const;
  HRESULT GetKFactor(double& kFactor) const;
  HRESULT GetDefaultRadius(double& radius) const;
  HRESULT GetThicknessParm(QRVISpecObject_var& parameter) const;
  HRESULT GetKFactorParm(QRVISpecObject_var& parameter) const;
  HRESULT GetDefaultRadiusParm(QRVISpecObject_var& parameter) const;
  HRESULT GetDesignTable(QRVISpecObject_var& table) const;
  // The flag goes to the parameters unchanged.
  HRESULT GetBendTable(QRVISpecObject_var& table, const unsigned char& flag) const;
  HRESULT GetAttrToSMPBendTableKey(QRVISpecObject_var& feature, QRVISpecAttrKey_var& key) const;

  // The sheet-metal parameters feature: the root itself or its first child that is one.
  QRVISpecObject_var GetSheetMetalParameter() const;
  // The first of the root and its fathers that is a sheet-metal parameters feature.
  QRVISpecObject_var GetSheetMetalParameterFather() const;
  unsigned char IsSheetMetalParametersFeature() const { return IsSheetMetalParametersFeature(GetPart()); }
  // Whether the root's parameters can be used.
  unsigned char IsSheetMetalParameters() const;

  QRVIMfViewManager_var GetCurrentViewManager() const;
  // The current view when it is active, else none.
  QRVZLPVueDefinitions GetCurrentView() const;
  // Whether the folded view (2) or else the flat view is active.
  unsigned char IsAnActiveView(const QRVZLPVueDefinitions& view) const;
  QRVUnicodeString GetThicknessNLSName() const;
  // Sheet features that do not follow the part's standards.
  static unsigned char IsNotLinkToStandard();

 protected:
  static unsigned char IsSheetMetalParametersFeature(const QRVISpecObject_var& feature);
};
