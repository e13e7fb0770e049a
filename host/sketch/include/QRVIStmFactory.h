// What the technological processes create and read through the part's container and its sheet
// features: holes in a view, mapping features, isometries, the results of a feature's views, and the
// bodies, cells and flat pattern that the sheet-metal library reads for them.
#pragma once

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVFace.h"
#include "QRVICkeParm.h"
#include "QRVIPrtPart.h"
#include "QRVSoftwareConfiguration.h"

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

// A body or a cell of a sheet-metal part as a technological process reads it: the object with the software
// configuration it is read with. The process makes them by late type ("QRVStmInternalBodyMO",
// "QRVStmInternalCellMO"), which the sheet-metal library implements.
//
// Face qualities are bits, so that a mask can select several: 1 and 2 the platform's face qualities, 4 any
// other face; a cell that is no face has quality 0.
class QRV_EXPORT QRVIStmInternalBody : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmInternalBody, QRVBaseUnknown)
 public:
  // Keeps the object when it is a body, null otherwise.
  virtual HRESULT SetObject(QRVGeometry* object) = 0;
  virtual HRESULT SetSoftwareConfiguration(QRVSoftwareConfiguration* configuration) = 0;
  virtual QRVGeometry* GetObject() = 0;
  virtual QRVSoftwareConfiguration* GetSoftwareConfiguration() = 0;
  virtual QRVGeometry* GetTopologicalObject() = 0;
  // The faces of the body that have a quality of the mask; E_FAIL when there is none.
  virtual HRESULT GetFacesWithQuality(const int& mask, QRVListPtrQRVCell& faces) = 0;
  // The normal of the face at the point, turned as the face is oriented in the body.
  virtual HRESULT GetOrientedNormal(const QRVMathPoint& point, QRVFace* face, QRVMathVector& normal) = 0;
};
QRV_HANDLE(QRVIStmInternalBody);

class QRV_EXPORT QRVIStmInternalCell : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmInternalCell, QRVBaseUnknown)
 public:
  // Keeps the object when it is a cell, null otherwise.
  virtual HRESULT SetObject(QRVGeometry* object) = 0;
  virtual HRESULT SetSoftwareConfiguration(QRVSoftwareConfiguration* configuration) = 0;
  virtual QRVGeometry* GetObject() = 0;
  virtual QRVSoftwareConfiguration* GetSoftwareConfiguration() = 0;
  virtual QRVGeometry* GetTopologicalObject() = 0;
  virtual int GetQuality() = 0;
  virtual unsigned char HasQuality(const int& mask) = 0;
};
QRV_HANDLE(QRVIStmInternalCell);

// What the sheet-metal library tells the technological processes of a part
// ("QRVStmSheetMetalToolServicesInternalMO").
class QRV_EXPORT QRVIStmSheetMetalToolServices : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIStmSheetMetalToolServices, QRVBaseUnknown)
 public:
  // The flat pattern of the part's last active sheet-metal feature: that view's result and its body.
  virtual HRESULT GetFlatPatternBody(const QRVISpecObject_var& part, QRVISpecObject_var& feature,
                                     QRVBody_var& body) = 0;
};
QRV_HANDLE(QRVIStmSheetMetalToolServices);

// An internal cell of late type "QRVStmInternalCellMO" holding the configuration and the cell (which may be
// null); null when no library implements it.
QRV_EXPORT QRVIStmInternalCell_var QRVCreateQRVIStmInternalCell(QRVSoftwareConfiguration* configuration,
                                                                QRVCell* cell);
