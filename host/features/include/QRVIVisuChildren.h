// What the tree and the 3D viewer draw together with a feature, and the graphic properties that a
// feature gives its geometry.
#pragma once

#include <map>

#include "QRVIVisualization.h"
#include "QRVString.h"

// Lists handed out through a null list pointer are made by the callee and belong to the caller.
class QRV_EXPORT QRVIVisuChildren : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIVisuChildren, QRVBaseUnknown)
 public:
  // The objects drawn before and after the feature's own representation in the view.
  virtual HRESULT GetChildrenToVisualizeBeforeAndAfterMyRep(QRVListValQRVBaseUnknown_var** before,
                                                            QRVListValQRVBaseUnknown_var** after,
                                                            const QRVUnicodeString& viewName) = 0;
  // The objects drawn inside the feature's own representation.
  virtual HRESULT GetChildrenToVisualizeUnderMyRep(QRVListValQRVBaseUnknown_var** under,
                                                   const QRVUnicodeString& viewName) = 0;
  // The constraints and parameters that the feature aggregates and shows with it.
  virtual HRESULT GetAggregatedConstraintsAndParameters(QRVListValQRVBaseUnknown_var** children) = 0;
};
QRV_HANDLE(QRVIVisuChildren);

// The default of any feature: nothing is drawn with it (E_FAIL, lists untouched).
class QRV_EXPORT QRVExtIVisuChildren : public virtual QRVIVisuChildren {
  QRV_CLASS(QRVExtIVisuChildren, QRVBaseUnknown)
 public:
  HRESULT GetChildrenToVisualizeBeforeAndAfterMyRep(QRVListValQRVBaseUnknown_var** before,
                                                    QRVListValQRVBaseUnknown_var** after,
                                                    const QRVUnicodeString& viewName) override;
  HRESULT GetChildrenToVisualizeUnderMyRep(QRVListValQRVBaseUnknown_var** under,
                                           const QRVUnicodeString& viewName) override;
  HRESULT GetAggregatedConstraintsAndParameters(QRVListValQRVBaseUnknown_var** children) override;
};

// The default of geometric features: their direct children that hold a body of their own are drawn
// after them, in order (S_OK); without such a child, E_FAIL and the lists untouched.
class QRV_EXPORT QRVExtIGeomVisuChildren : public QRVExtIVisuChildren {
  QRV_CLASS(QRVExtIGeomVisuChildren, QRVExtIVisuChildren)
 public:
  HRESULT GetChildrenToVisualizeBeforeAndAfterMyRep(QRVListValQRVBaseUnknown_var** before,
                                                    QRVListValQRVBaseUnknown_var** after,
                                                    const QRVUnicodeString& viewName) override;
};

// Graphic properties by type: 0 colour, 3 line type, 4 line width, 7 show attribute; other types are
// kept as given. The further argument, the type of geometry, is the caller's and only passed on.
enum QRVVisPropertyType : int {
  QRVVisPropertyColor = 0,
  QRVVisPropertyLineType = 3,
  QRVVisPropertyWidth = 4,
  QRVVisPropertyShow = 7,
};

// GetPropertiesAtt answers S_OK with a value set on the object, and this success code with a value that
// is not the object's own (its standard's).
inline constexpr HRESULT QRVVisPropertyFromStandard = 0x40201;

class QRV_EXPORT QRVIVisProperties : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIVisProperties, QRVBaseUnknown)
 public:
  virtual HRESULT SetPropertiesAtt(QRVVisPropertiesValues& values, int type, int geometryType = 0) = 0;
  virtual HRESULT GetPropertiesAtt(QRVVisPropertiesValues& values, int type, int geometryType = 0) = 0;
  virtual HRESULT GetStandardProperties(QRVVisPropertiesValues& values, int type, int geometryType = 0) = 0;
};
QRV_HANDLE(QRVIVisProperties);

// The properties of 3D geometry: what was set on the object, else the standard of 3D geometry (a
// continuous line of width 1, shown, in the colour of wireframe).
class QRV_EXPORT QRVEGeom3DVisProperties : public virtual QRVIVisProperties {
  QRV_CLASS(QRVEGeom3DVisProperties, QRVBaseUnknown)
 public:
  HRESULT SetPropertiesAtt(QRVVisPropertiesValues& values, int type, int geometryType = 0) override;
  HRESULT GetPropertiesAtt(QRVVisPropertiesValues& values, int type, int geometryType = 0) override;
  HRESULT GetStandardProperties(QRVVisPropertiesValues& values, int type, int geometryType = 0) override;

 private:
  std::map<int, QRVVisPropertiesValues> _set;
};

// What is shown with a feature while the user edits it.
class QRV_EXPORT QRVIVisuForEdition : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIVisuForEdition, QRVBaseUnknown)
 public:
  // The constraints and parameters shown with the feature in the editing context; a list handed out
  // through a null pointer is made by the callee and belongs to the caller.
  virtual HRESULT GetAggregatedConstraintsAndParameters(QRVListValQRVBaseUnknown_var** children,
                                                        const QRVUnicodeString& context) = 0;
  // The objects edited in place of the feature.
  virtual HRESULT GetEditedObjects() = 0;
};
QRV_HANDLE(QRVIVisuForEdition);

// The base of the extensions, with the default that they call: the feature's direct children that are
// parameters, in order (S_OK); without any, E_FAIL and the list untouched. The host's features aggregate
// no constraint.
class QRV_EXPORT QRVExtIVisuForEdition : public virtual QRVIVisuForEdition {
  QRV_CLASS(QRVExtIVisuForEdition, QRVBaseUnknown)
 public:
  HRESULT DefaultGetAggregatedConstraintsAndParameters(QRVListValQRVBaseUnknown_var** children,
                                                       const QRVUnicodeString& context);
};
