// The implementations of technological results that a product derives from: the hole and thread
// results with their dimensions, the extension that stores what every result carries, the behaviour
// of each kind and a modifier that a transformation feature adapts.
//
// The host binds QRVETerTechResToPropagateBase and the two kind extensions on "QRVPrtTRToPropagateHole"
// and "QRVPrtTRToPropagateThread"; a derived result rebinds them on its own type when it changes one
// operation. Each result is creatable by its class name through QRVInstantiateComponent.
#pragma once

#include <optional>

#include "QRVITerTechResults.h"

// A hole result: it answers its dimensions itself.
class QRV_EXPORT QRVPrtTRToPropagateHole : public virtual QRVIPrtTechResToPropagateHole {
  QRV_CLASS(QRVPrtTRToPropagateHole, QRVBaseUnknown)
 public:
  HRESULT SetHoleType(int type) override { return Store(_holeType, type); }
  HRESULT SetDiameter(const QRVTerTRDimension& d) override { return Store(_diameter, d); }
  HRESULT SetBottomType(int type) override { return Store(_bottomType, type); }
  HRESULT SetDepth(const QRVTerTRDimension& d) override { return Store(_depth, d); }
  HRESULT SetBottomAngle(const QRVTerTRDimension& d) override { return Store(_bottomAngle, d); }
  HRESULT SetAngle(const QRVTerTRDimension& d) override { return Store(_angle, d); }
  HRESULT SetCounterDepth(const QRVTerTRDimension& d) override { return Store(_counterDepth, d); }
  HRESULT SetCounterDiameter(const QRVTerTRDimension& d) override { return Store(_counterDiameter, d); }
  HRESULT SetAnchorType(int type) override { return Store(_anchorType, type); }
  HRESULT SetThreaded(int threaded) override { return Store(_threaded, threaded); }

  HRESULT GetHoleType(int& type) override { return Give(_holeType, type); }
  HRESULT GetDiameter(QRVTerTRDimension& d) override { return Give(_diameter, d); }
  HRESULT GetBottomType(int& type) override { return Give(_bottomType, type); }
  HRESULT GetDepth(QRVTerTRDimension& d) override { return Give(_depth, d); }
  HRESULT GetBottomAngle(QRVTerTRDimension& d) override { return Give(_bottomAngle, d); }
  HRESULT GetAngle(QRVTerTRDimension& d) override { return Give(_angle, d); }
  HRESULT GetCounterDepth(QRVTerTRDimension& d) override { return Give(_counterDepth, d); }
  HRESULT GetCounterDiameter(QRVTerTRDimension& d) override { return Give(_counterDiameter, d); }
  HRESULT GetAnchorType(int& type) override { return Give(_anchorType, type); }
  HRESULT GetThreaded(int& threaded) override { return Give(_threaded, threaded); }

 private:
  template <class T>
  static HRESULT Store(std::optional<T>& slot, const T& value) {
    slot = value;
    return S_OK;
  }
  template <class T>
  static HRESULT Give(const std::optional<T>& slot, T& value) {
    if (!slot) return E_FAIL;
    value = *slot;
    return S_OK;
  }

  std::optional<int> _holeType, _bottomType, _anchorType, _threaded;
  std::optional<QRVTerTRDimension> _diameter, _depth, _bottomAngle, _angle, _counterDepth, _counterDiameter;
};

// A thread result: it answers its dimensions itself.
class QRV_EXPORT QRVPrtTRToPropagateThread : public virtual QRVIPrtTechResToPropagateThread {
  QRV_CLASS(QRVPrtTRToPropagateThread, QRVBaseUnknown)
 public:
  HRESULT SetThreadDefinition(const QRVTerTRDimension& diameter, double nominalDiameter,
                              const QRVTerTRDimension& supportDiameter, const QRVTerTRDimension& depth,
                              const QRVTerTRDimension& pitch, const QRVString& description,
                              const QRVString& key, bool displayInDrafting, int side, int limitType) override;
  HRESULT GetThreadDefinition(QRVTerTRThreadDefinition& definition) override;

 private:
  std::optional<QRVTerTRThreadDefinition> _definition;
};

// What every result carries, stored as given.
class QRV_EXPORT QRVETerTechResToPropagateBase : public virtual QRVITerTechResToPropagateBase {
  QRV_CLASS(QRVETerTechResToPropagateBase, QRVBaseUnknown)
 public:
  HRESULT GetInitialFeature(QRVISpecObject_var& feature) override;
  HRESULT SetInitialFeature(const QRVISpecObject_var& feature) override;
  HRESULT SetLastTransformationFeature(const QRVISpecObject_var& feature) override;
  HRESULT GetLastTransformationFeature(QRVISpecObject_var& feature) override;
  HRESULT GetAxis(QRVMathAxis& axis) override;
  HRESULT SetAxis(const QRVMathAxis& axis) override;
  HRESULT GetFaces(QRVList<QRVCell*>& faces) override;
  HRESULT SetFaces(const QRVList<QRVCell*>& faces) override;
  HRESULT GetNodes(QRVList<QRVBrpObject*>& nodes) override;
  HRESULT SetNodes(const QRVList<QRVBrpObject*>& nodes) override;
  HRESULT GetPropagationOptions(int& options) override;
  HRESULT SetPropagationOptions(int options) override;
  HRESULT GetName(QRVString& name) override;
  HRESULT SetName(const QRVString& name) override;
  HRESULT GetAlias(QRVString& alias) override;
  HRESULT SetAlias(const QRVString& alias) override;
  HRESULT GetParameterSetToPropagate(QRVBaseUnknown_var& parameters) override;
  HRESULT SetParameterSetToPropagate(const QRVBaseUnknown_var& parameters) override;
  HRESULT Copy(QRVITerTechResToPropagateBase* source) override;
  HRESULT Copy(QRVITerTechResToPropagateBase* source, const QRVMathTransformation& motion) override;
  HRESULT GetCreatingScopeList(QRVList<QRVBrpScope*>& scopes) override;
  HRESULT SetCreatingScopeList(const QRVList<QRVBrpScope*>& scopes) override;
  HRESULT AddCreatingScope(QRVBrpScope* scope) override;
  HRESULT SetTRTPMode(int mode) override;
  HRESULT GetTRTPMode(int& mode) override;
  HRESULT AddIdentifier(const QRVString& identifier) override;
  HRESULT RetrieveCorrespondingNodesOnScopeOf(QRVBrpScope* scope, QRVList<QRVBrpObject*>& nodes) override;
  HRESULT GetIdentifiers(QRVList<QRVString>& identifiers) override;

 private:
  QRVISpecObject_var _initialFeature;
  QRVISpecObject_var _lastTransformation;
  std::optional<QRVMathAxis> _axis;
  QRVList<QRVCell*> _faces;
  QRVList<QRVBrpObject*> _nodes;
  std::optional<int> _propagationOptions;
  std::optional<QRVString> _name, _alias;
  QRVBaseUnknown_var _parameters;
  QRVList<QRVBrpScope*> _scopes;
  std::optional<int> _mode;
  QRVList<QRVString> _identifiers;
};

// The behaviour common to both kinds: a clone of the same type, faces found again from the nodes.
class QRV_EXPORT QRVEPrtTRToPropagate : public virtual QRVITerTechResToPropagate {
  QRV_CLASS(QRVEPrtTRToPropagate, QRVBaseUnknown)
 public:
  // A new result of the object's own type, with the data and the dimensions copied.
  HRESULT Clone(QRVITerTechResToPropagate_var& clone) override;
  // Each node's cell in the last of the creating scopes that holds it; E_FAIL without nodes.
  HRESULT ComputeFacesFromNodes() override;
  // Records the feature as the last transformation one.
  HRESULT UpdateTR(const QRVISpecObject_var& feature) override;
};

class QRV_EXPORT QRVEPrtTRToPropagateHole : public QRVEPrtTRToPropagate {
  QRV_CLASS(QRVEPrtTRToPropagateHole, QRVEPrtTRToPropagate)
 public:
  HRESULT GetType(QRVString& type) override;
};

class QRV_EXPORT QRVEPrtTRToPropagateThread : public QRVEPrtTRToPropagate {
  QRV_CLASS(QRVEPrtTRToPropagateThread, QRVEPrtTRToPropagate)
 public:
  HRESULT GetType(QRVString& type) override;
};

// The modifier a transformation feature adapts: it records the feature, moves the axis by a motion
// and clones; it modifies nothing on its own (E_NOTIMPL) and knows no groups.
class QRV_EXPORT QRVTerTRModifierAdapter : public virtual QRVITerTechResModifier {
  QRV_CLASS(QRVTerTRModifierAdapter, QRVBaseUnknown)
 public:
  HRESULT ModifyTR(QRVBaseUnknown* modification, QRVITerTechResToPropagate* result) override;
  HRESULT ApplyModificationBaseToTR(const QRVISpecObject_var& modification,
                                    QRVITerTechResToPropagate* result) override;
  HRESULT ApplyMathTransfo(const QRVMathTransformation& motion, QRVITerTechResToPropagate* result) override;
  HRESULT CloneTRTP(QRVITerTechResToPropagate* result, QRVITerTechResToPropagate_var& clone) override;
  HRESULT RetrieveTechnoGroupsFromTR(QRVITerTechResToPropagate* result,
                                     QRVList<QRVBaseUnknown_var>& groups) override;
};
