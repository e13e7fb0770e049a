// Bodies and sets of a part, and what a feature is for the part's 3D behaviour.
//
// Besides its bodies ("MechanicalTool", "HybridBody"), a part may hold geometrical sets
// ("GeometricalSet"), which gather wireframe and surfaces, and solid sets ("SolidSet"), sets of solids.
// Sets answer QRVIBasicTool but are no mechanical tools. "QRVMfSolidFeature" is the type of the solid
// features of part design that are not sheet features.
#pragma once

#include "QRVIPrtPart.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVMmrSetServices {
 public:
  // A body: a mechanical tool, hybrid or not; no set.
  static bool IsABody(QRVBaseUnknown* feature);
  static bool IsASolidSet(QRVBaseUnknown* feature);
};

class QRV_EXPORT QRVMecModServices {
 public:
  static bool IsAnHybridTool(QRVBaseUnknown* feature);
};

class QRV_EXPORT QRVGmoInsertProceduralView {
 public:
  // The geometrical set in work in the container's part: the one that holds the part's current feature,
  // or that feature itself when it is one, or else the part's last geometrical set. E_FAIL, with an empty
  // set, when the part has none. The flags are unused.
  static HRESULT GetCurrentJWDTool(QRVBaseUnknown* container, QRVISpecObject_var& set, int = 1, int = 1,
                                   int = 1);
};

// The datum mark of a feature: a datum keeps its result without its inputs. A new feature has no mark.
class QRV_EXPORT QRVGmoDatumServices {
 public:
  // 1 marks the feature as a datum and 0 takes the mark away. E_FAIL for an object that is no feature.
  static HRESULT SetDatum(QRVBaseUnknown* feature, int datum);
  static int IsDatum(QRVBaseUnknown* feature);
};

// What a feature is to the part's 3D behaviour; S_OK means yes and E_FAIL no.
class QRV_EXPORT QRVIMf3DBehavior : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMf3DBehavior, QRVBaseUnknown)
 public:
  // Sheet features and the solid features of part design.
  virtual HRESULT IsASolid() = 0;
  // Wireframe and surface elements: sketches, datums and geometrical sets.
  virtual HRESULT IsADatum() = 0;
  // A shape that is operated as a whole, neither solid nor datum.
  virtual HRESULT IsAShape() = 0;
  // Whether the feature's result holds a volume.
  virtual HRESULT IsAVolume() = 0;
};
QRV_HANDLE(QRVIMf3DBehavior);

// The children that the specification tree shows; every feature is one.
class QRV_EXPORT QRVINavigateFilter : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVINavigateFilter, QRVBaseUnknown)
};

// The default answers: none of the three kinds, and a volume when the object's result body (its
// QRVIGeometricalElement) holds a volume cell.
class QRV_EXPORT QRVMf3DBehaviorAdapter : public virtual QRVIMf3DBehavior {
  QRV_CLASS(QRVMf3DBehaviorAdapter, QRVBaseUnknown)
 public:
  HRESULT IsASolid() override { return E_FAIL; }
  HRESULT IsADatum() override { return E_FAIL; }
  HRESULT IsAShape() override { return E_FAIL; }
  HRESULT IsAVolume() override;
};

// The answers of solids and of wireframe elements, which the layers that own such types bind to them.
class QRV_EXPORT QRVMfSolidBehavior : public QRVMf3DBehaviorAdapter {
  QRV_CLASS(QRVMfSolidBehavior, QRVMf3DBehaviorAdapter)
 public:
  HRESULT IsASolid() override { return S_OK; }
};
class QRV_EXPORT QRVMfDatumBehavior : public QRVMf3DBehaviorAdapter {
  QRV_CLASS(QRVMfDatumBehavior, QRVMf3DBehaviorAdapter)
 public:
  HRESULT IsADatum() override { return S_OK; }
};

// The contextual state and flag of a feature built while another one was edited; both 0 at first.
class QRV_EXPORT QRVMmiContextualManagerImpl : public virtual QRVIMmiContextualManager {
  QRV_CLASS(QRVMmiContextualManagerImpl, QRVBaseUnknown)
 public:
  int GetState() override { return _state; }
  void SetState(int state) override { _state = state; }
  int GetFlag() override { return _flag; }
  void SetFlag(int flag) override { _flag = flag; }

 private:
  int _state = 0;
  int _flag = 0;
};
