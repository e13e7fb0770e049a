// What the technological processes create and read through the part's container and its sheet
// features: holes in a view, mapping features, isometries, and the results of a feature's views.
#pragma once

#include "QRVDatums.h"
#include "QRVICkeParm.h"
#include "QRVIPrtPart.h"

// An element of a technological process.
class QRV_EXPORT QRVIStmObject : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmObject, QRVBaseUnknown)
};
QRV_HANDLE(QRVIStmObject);

// The kind of a transformation feature.
class QRV_EXPORT QRVIJWDFeatureType : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIJWDFeatureType, QRVBaseUnknown)
 public:
  virtual void SetType(int type) = 0;
};
QRV_HANDLE(QRVIJWDFeatureType);

// A factory of transformation features that another library supplies, found by its class name.
class QRV_EXPORT QRVIJWDExternalTransfoFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIJWDExternalTransfoFactory, QRVBaseUnknown)
 public:
  virtual QRVISpecObject_var CreateByDirection(QRVIContainer* container, QRVISpecObject* element,
                                               const QRVIJWDDirection_var& direction,
                                               const QRVICkeParm_var& parm) = 0;
  virtual QRVISpecObject_var CreateByFeatureAndParameter(QRVIContainer* container, QRVISpecObject* element,
                                                         const QRVIMmiMechanicalFeature_var& feature,
                                                         const QRVICkeParm_var& parm) = 0;
  virtual QRVISpecObject_var CreateByFeature(QRVIContainer* container, QRVISpecObject* element,
                                             const QRVIMmiMechanicalFeature_var& feature) = 0;
  virtual QRVISpecObject_var CreateByTwoFeatures(QRVIContainer* container, QRVISpecObject* element,
                                                 const QRVIMmiMechanicalFeature_var& first,
                                                 const QRVIMmiMechanicalFeature_var& second) = 0;
};
QRV_HANDLE(QRVIJWDExternalTransfoFactory);

class QRV_EXPORT QRVIStmFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmFactory, QRVBaseUnknown)
 public:
  virtual HRESULT CreateHoleInView(QRVISpecObject_var& hole, const QRVUnicodeString& viewName) = 0;
  virtual HRESULT CreateMapping(int* mode, const QRVInterfaceId& interfaceId, void** mapping) = 0;
  virtual QRVIStmObject_var CreateIsometryByDirection(QRVIStmObject_var element,
                                                      QRVIJWDDirection_var direction,
                                                      QRVICkeParm_var parm) = 0;
  virtual QRVIStmObject_var CreateIsometryByFeatureAndParameter(QRVIStmObject_var element,
                                                                QRVIMmiMechanicalFeature_var feature,
                                                                QRVICkeParm_var parm) = 0;
  virtual QRVIStmObject_var CreateIsometryByFeature(QRVIStmObject_var element,
                                                    QRVIMmiMechanicalFeature_var feature) = 0;
  virtual QRVIStmObject_var CreateIsometryByTwoFeatures(QRVIStmObject_var element,
                                                        QRVIMmiMechanicalFeature_var first,
                                                        QRVIMmiMechanicalFeature_var second) = 0;
};
QRV_HANDLE(QRVIStmFactory);

class QRV_EXPORT QRVIStmInternalFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmInternalFactory, QRVBaseUnknown)
 public:
  virtual HRESULT CreateCutOut(const QRVISpecObject_var& unused, QRVISpecObject_var& cutOut) = 0;
  virtual QRVISpecObject_var CreatePartDesignHole(const QRVISpecObject_var& first,
                                                  const QRVISpecObject_var& second,
                                                  const QRVISpecObject_var& third, int value) = 0;
  virtual HRESULT CreateFoldUnfold(const QRVISpecObject_var& first, const QRVISpecObject_var& second,
                                   QRVISpecObject_var& foldUnfold) = 0;
};
QRV_HANDLE(QRVIStmInternalFactory);

// The results of a feature's views; E_FAIL for a feature that is no sheet feature.
class QRV_EXPORT QRVIStmInternalBaseComponent : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmInternalBaseComponent, QRVBaseUnknown)
 public:
  virtual HRESULT GetInputResultOfView(const QRVInterfaceId& interfaceId, void** out,
                                       const char* viewName) = 0;
  virtual HRESULT GetResultOfView(const QRVInterfaceId& interfaceId, void** out, const char* viewName) = 0;
};
QRV_HANDLE(QRVIStmInternalBaseComponent);
