// A sheet feature: one extension per view, and in each view a shape storage (what the feature adds or
// cuts with) and a result storage (the whole sheet afterwards). The input of a view is the previous
// sheet feature's result storage itself.
#pragma once

#include "QRVIMfViewManager.h"
#include "QRVISpecObject.h"
#include "QRVMathVector.h"

class QRVBody;
class QRVGeometry;

class QRV_EXPORT QRVIZLPBaseComponent : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIZLPBaseComponent, QRVBaseUnknown)
 public:
  // Each gives the object queried for the interface, with one reference. An empty view name gives the
  // feature itself.
  virtual HRESULT GetViewExtension(const QRVInterfaceId& interfaceId, void** out, const char* viewName) = 0;
  // The shape storage, also the "master shape".
  virtual HRESULT GetShape(const QRVInterfaceId& interfaceId, void** out, const char* viewName) = 0;
  // The input; with no previous sheet it succeeds and gives null.
  virtual HRESULT GetInput(const QRVInterfaceId& interfaceId, void** out, const char* viewName) = 0;
  // The result storage; asked as QRVBody it gives the body and fails when there is none.
  virtual HRESULT GetResult(const QRVInterfaceId& interfaceId, void** out, const char* viewName) = 0;

  // The view in which the feature was created, fixed at instantiation.
  virtual QRVString GetCreationView() = 0;
  // The part's current view.
  virtual QRVString GetPartView() = 0;
  // Both extensions, the master first.
  virtual QRVListValQRVISpecObject_var ListExtensions() = 0;
  // 0 when the view is active or no view is registered yet, and 1 otherwise.
  virtual int TestViewActive(const char* viewName) = 0;
  // 1 for the slave view and 0 for the master view.
  virtual int TestViewIsSlave(const char* viewName) = 0;
  virtual QRVIMfViewManager_var GetViewManager() = 0;
};
QRV_HANDLE(QRVIZLPBaseComponent);

// A feature that holds a body: storages, handles, sketches, datums. An extension answers with its
// result storage's body and scope. An empty one gives a null body and does not throw.
class QRV_EXPORT QRVIGeometricalElement : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIGeometricalElement, QRVBaseUnknown)
 public:
  virtual QRVBody* GetBodyResult() = 0;
  // The scope, as the naming layer made it; null when there is none.
  virtual QRVBaseUnknown* GetScope() = 0;
  // Drops both.
  virtual void DeleteBodyAndScope() = 0;

  // The highest dimension of the body's domains: 3 for a solid, 2 for a skin, 1 for wires, 0 for points;
  // -1 without a body.
  virtual int GetGeometricalType();
  // The B-rep features that the element's result is built on; none unless the element says.
  virtual QRVListValQRVISpecObject_var GetBRepFeatures();
  // Registers a scope of the element's body in its part's naming graph, and drops it again. An element
  // that keeps its scope itself, as a storage does, makes and drops nothing here.
  virtual HRESULT CreateScope() { return E_NOTIMPL; }
  // The same on the body given, with one node per followed cell.
  virtual HRESULT CreateScopeAndNodes(QRVBody*) { return E_NOTIMPL; }
  virtual void DeleteScope() {}

  // The curve, surface or point of a wireframe element; an element whose result is a body has none.
  virtual QRVGeometry* GetGeometryResult() { return nullptr; }
  // The points and directions that characterise the result, appended; none unless the element says.
  virtual HRESULT GetCharacteristicPoints(QRVList<QRVMathPoint>&) { return S_OK; }
  virtual HRESULT GetCharacteristicDirections(QRVList<QRVMathVector>&) { return S_OK; }
  // Takes the other element's result as its own. An element that holds a body (a storage) takes that
  // body and scope; E_FAIL for an element without a storage or a source without a body.
  virtual HRESULT CopyBodyResultOf(QRVIGeometricalElement* source);
  // The same for a geometry result, which an element holding a body cannot take: E_FAIL.
  virtual HRESULT CopyGeometryResultOf(QRVIGeometricalElement*) { return E_FAIL; }
};
QRV_HANDLE(QRVIGeometricalElement);

// The geometrical element as the interactive commands use it.
class QRV_EXPORT QRVIMmiUseGeometricalElement : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMmiUseGeometricalElement, QRVBaseUnknown)
 public:
  virtual QRVBody* GetBodyResult() = 0;
  virtual HRESULT GetGeomCharacteristicPoints(QRVList<QRVMathPoint>& points) = 0;
  virtual HRESULT GetGeomCharacteristicDirections(QRVList<QRVMathVector>& directions) = 0;
  virtual QRVListValQRVISpecObject_var GetBRepFeatures() = 0;
};
QRV_HANDLE(QRVIMmiUseGeometricalElement);

// How a body and its scope are stored on a feature that holds one.
class QRV_EXPORT QRVIBodyStorage : public virtual QRVIGeometricalElement {
  QRV_INTERFACE(QRVIBodyStorage, QRVIGeometricalElement)
 public:
  // The very object reported; the feature keeps it alive through the build record that made it.
  virtual void SetBodyResult(QRVBody* body) = 0;
  virtual void SetScope(QRVBaseUnknown* scope) = 0;
};
QRV_HANDLE(QRVIBodyStorage);
