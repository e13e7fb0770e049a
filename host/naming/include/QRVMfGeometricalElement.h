// The mechanical modeler's geometrical element of a feature: its result body, its generic-naming scope
// and the B-rep features it is built on. A feature's scope is found in the naming graph of its part,
// keyed by the feature's persistent number; implementations derive from QRVMf3DGeometricalElement and
// refine where the scope is looked for.
#pragma once

#include <map>

#include "QRVBehaviours.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVNaming.h"

// The scopes of a part's features that no storage holds: one per feature number.
class QRV_EXPORT QRVBrpGraph : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVBrpGraph, QRVBaseUnknown)
 public:
  // Null when the feature has no scope here.
  QRVBrpScope* FindScope(int featureNumber) const;
  void SetScope(int featureNumber, QRVBrpScope* scope);
  void RemoveScope(int featureNumber);

 private:
  std::map<int, QRVBrpScope_var> _scopes;
};
QRV_HANDLE(QRVBrpGraph);

// It is a mechanical feature too: its feature operations and its place in the part are the feature's
// own, and it answers the interactive commands' use of the element.
class QRV_EXPORT QRVMfGeometricalElement : public virtual QRVIGeometricalElement,
                                           public virtual QRVIMmiUseGeometricalElement,
                                           public QRVMfMechanicalFeature {
  QRV_CLASS(QRVMfGeometricalElement, QRVMfMechanicalFeature)
 public:
  // The result of the feature's current view for a sheet feature; otherwise the body of its scope.
  QRVBody* GetBodyResult() override;
  QRVBaseUnknown* GetScope() override { return FindScope(); }
  void DeleteBodyAndScope() override { DeleteScope(); }

  // A scope without a journal on the feature's result body, in its part's graph; E_FAIL without a body.
  HRESULT CreateScope() override;
  // The scope, with one node per followed cell of the body.
  HRESULT CreateScopeAndNodes(QRVBody* body) override;
  void DeleteScope() override;
  // Puts the scope in the graph in place of the feature's own.
  void SetScope(QRVBrpScope* scope);
  QRVListValQRVISpecObject_var GetBRepFeatures() override {
    return QRVIGeometricalElement::GetBRepFeatures();
  }
  HRESULT GetGeomCharacteristicPoints(QRVList<QRVMathPoint>& points) override {
    return GetCharacteristicPoints(points);
  }
  HRESULT GetGeomCharacteristicDirections(QRVList<QRVMathVector>& directions) override {
    return GetCharacteristicDirections(directions);
  }
  // Takes the source's body: into the result storage of the part's current view for a sheet feature,
  // otherwise as a new scope of this feature in the naming graph.
  HRESULT CopyBodyResultOf(QRVIGeometricalElement* source) override;

  // Where the feature's scope is; the graph's by default.
  virtual QRVBrpScope* FindScope();

 protected:
  // The naming graph of the feature's part, made the first time; null for an object without container.
  QRVBrpGraph* GetGraph() const;
  QRVISpecObject_var Feature() const { return QRVISpecObject_var(GetImpl()); }
};

// A geometrical element whose result is a solid.
class QRV_EXPORT QRVMf3DGeometricalElement : public QRVMfGeometricalElement {
  QRV_CLASS(QRVMf3DGeometricalElement, QRVMfGeometricalElement)
 public:
  int GetGeometricalType() override { return 3; }
  // The centre of gravity of the result; nothing without a result.
  HRESULT GetCharacteristicPoints(QRVList<QRVMathPoint>& points) override;
  // The oriented normal, into the material, of the result's largest planar face (the first of equal
  // ones); nothing when the result has no planar face.
  HRESULT GetCharacteristicDirections(QRVList<QRVMathVector>& directions) override;
};
