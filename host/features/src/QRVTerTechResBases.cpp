// Technological results to propagate: the list that carries them, the hole and thread results and
// what every result stores. The operations that read scopes and nodes are in the naming layer.
#include "QRVTerTechResBases.h"

#include "QRVDictionary.h"

namespace {

// An ordered list of results from position 0, holding one reference on each.
class QRVTerTRList : public virtual QRVIListQRVITerTechResToPropagate {
  QRV_CLASS(QRVTerTRList, QRVBaseUnknown)
 public:
  HRESULT Count(int& count) override {
    count = static_cast<int>(_results.size());
    return S_OK;
  }
  HRESULT Item(int position, QRVITerTechResToPropagate_var& result) override {
    if (position < 0 || position >= static_cast<int>(_results.size())) return E_INVALIDARG;
    result = _results[position];
    return S_OK;
  }
  HRESULT InsertAt(int position, QRVITerTechResToPropagate* result) override {
    if (!result || position < 0 || position > static_cast<int>(_results.size())) return E_INVALIDARG;
    _results.insert(_results.begin() + position, QRVITerTechResToPropagate_var(result));
    return S_OK;
  }
  HRESULT RemoveAt(int position) override {
    if (position < 0 || position >= static_cast<int>(_results.size())) return E_INVALIDARG;
    _results.erase(_results.begin() + position);
    return S_OK;
  }

 private:
  std::vector<QRVITerTechResToPropagate_var> _results;
};

// The value copied into the slot.
template <class T, class V>
HRESULT Assign(T& slot, const V& value) {
  slot = value;
  return S_OK;
}

// The held object, E_FAIL when there is none.
template <class T>
HRESULT GiveHeld(const T& held, T& value) {
  if (!held) return E_FAIL;
  value = held;
  return S_OK;
}

template <class T>
HRESULT Give(const std::optional<T>& slot, T& value) {
  if (!slot) return E_FAIL;
  value = *slot;
  return S_OK;
}

// Hands every hole dimension that one result has to the other.
void CopyHoleDimensions(QRVIPrtTechResToPropagateHole& from, QRVIPrtTechResToPropagateHole& to) {
  int value = 0;
  if (SUCCEEDED(from.GetHoleType(value))) to.SetHoleType(value);
  if (SUCCEEDED(from.GetBottomType(value))) to.SetBottomType(value);
  if (SUCCEEDED(from.GetAnchorType(value))) to.SetAnchorType(value);
  if (SUCCEEDED(from.GetThreaded(value))) to.SetThreaded(value);
  using Get = HRESULT (QRVIPrtTechResToPropagateHole::*)(QRVTerTRDimension&);
  using Set = HRESULT (QRVIPrtTechResToPropagateHole::*)(const QRVTerTRDimension&);
  static constexpr std::pair<Get, Set> dimensions[] = {
      {&QRVIPrtTechResToPropagateHole::GetDiameter, &QRVIPrtTechResToPropagateHole::SetDiameter},
      {&QRVIPrtTechResToPropagateHole::GetDepth, &QRVIPrtTechResToPropagateHole::SetDepth},
      {&QRVIPrtTechResToPropagateHole::GetBottomAngle, &QRVIPrtTechResToPropagateHole::SetBottomAngle},
      {&QRVIPrtTechResToPropagateHole::GetAngle, &QRVIPrtTechResToPropagateHole::SetAngle},
      {&QRVIPrtTechResToPropagateHole::GetCounterDepth, &QRVIPrtTechResToPropagateHole::SetCounterDepth},
      {&QRVIPrtTechResToPropagateHole::GetCounterDiameter,
       &QRVIPrtTechResToPropagateHole::SetCounterDiameter},
  };
  for (const auto& [get, set] : dimensions) {
    QRVTerTRDimension dimension{};
    if (SUCCEEDED((from.*get)(dimension))) (to.*set)(dimension);
  }
}

void CopyThreadDefinition(QRVIPrtTechResToPropagateThread& from, QRVIPrtTechResToPropagateThread& to) {
  QRVTerTRThreadDefinition d;
  if (FAILED(from.GetThreadDefinition(d))) return;
  to.SetThreadDefinition(d.diameter, d.nominalDiameter, d.supportDiameter, d.depth, d.pitch, d.description,
                         d.key, d.displayInDrafting, d.side, d.limitType);
}

}  // namespace

HRESULT QRVCreateQRVIListQRVITerTechResToPropagate(QRVIListQRVITerTechResToPropagate_var& list) {
  list = QRVMake<QRVTerTRList>();
  return list ? S_OK : E_FAIL;
}

// --- The hole and thread results.

HRESULT QRVPrtTRToPropagateThread::SetThreadDefinition(
    const QRVTerTRDimension& diameter, double nominalDiameter, const QRVTerTRDimension& supportDiameter,
    const QRVTerTRDimension& depth, const QRVTerTRDimension& pitch, const QRVString& description,
    const QRVString& key, bool displayInDrafting, int side, int limitType) {
  _definition = QRVTerTRThreadDefinition{
      diameter, nominalDiameter, supportDiameter, depth, pitch, description, key, displayInDrafting,
      side,     limitType};
  return S_OK;
}

HRESULT QRVPrtTRToPropagateThread::GetThreadDefinition(QRVTerTRThreadDefinition& definition) {
  return Give(_definition, definition);
}

QRV_CREATABLE(QRVPrtTRToPropagateHole);
QRV_CREATABLE(QRVPrtTRToPropagateThread);

// --- What every result carries.

HRESULT QRVETerTechResToPropagateBase::GetInitialFeature(QRVISpecObject_var& feature) {
  return GiveHeld(_initialFeature, feature);
}
HRESULT QRVETerTechResToPropagateBase::SetInitialFeature(const QRVISpecObject_var& feature) {
  return Assign(_initialFeature, feature);
}
HRESULT QRVETerTechResToPropagateBase::SetLastTransformationFeature(const QRVISpecObject_var& feature) {
  return Assign(_lastTransformation, feature);
}
HRESULT QRVETerTechResToPropagateBase::GetLastTransformationFeature(QRVISpecObject_var& feature) {
  return GiveHeld(_lastTransformation, feature);
}
HRESULT QRVETerTechResToPropagateBase::GetAxis(QRVMathAxis& axis) { return Give(_axis, axis); }
HRESULT QRVETerTechResToPropagateBase::SetAxis(const QRVMathAxis& axis) { return Assign(_axis, axis); }
HRESULT QRVETerTechResToPropagateBase::GetFaces(QRVList<QRVCell*>& faces) { return Assign(faces, _faces); }
HRESULT QRVETerTechResToPropagateBase::SetFaces(const QRVList<QRVCell*>& faces) {
  return Assign(_faces, faces);
}
HRESULT QRVETerTechResToPropagateBase::GetNodes(QRVList<QRVBrpObject*>& nodes) {
  return Assign(nodes, _nodes);
}
HRESULT QRVETerTechResToPropagateBase::SetNodes(const QRVList<QRVBrpObject*>& nodes) {
  return Assign(_nodes, nodes);
}
HRESULT QRVETerTechResToPropagateBase::GetPropagationOptions(int& options) {
  return Give(_propagationOptions, options);
}
HRESULT QRVETerTechResToPropagateBase::SetPropagationOptions(int options) {
  return Assign(_propagationOptions, options);
}
HRESULT QRVETerTechResToPropagateBase::GetName(QRVString& name) { return Give(_name, name); }
HRESULT QRVETerTechResToPropagateBase::SetName(const QRVString& name) { return Assign(_name, name); }
HRESULT QRVETerTechResToPropagateBase::GetAlias(QRVString& alias) { return Give(_alias, alias); }
HRESULT QRVETerTechResToPropagateBase::SetAlias(const QRVString& alias) { return Assign(_alias, alias); }
HRESULT QRVETerTechResToPropagateBase::GetParameterSetToPropagate(QRVBaseUnknown_var& parameters) {
  return GiveHeld(_parameters, parameters);
}
HRESULT QRVETerTechResToPropagateBase::SetParameterSetToPropagate(const QRVBaseUnknown_var& parameters) {
  return Assign(_parameters, parameters);
}

HRESULT QRVETerTechResToPropagateBase::Copy(QRVITerTechResToPropagateBase* source) {
  if (!source) return E_FAIL;
  _initialFeature = nullptr;
  source->GetInitialFeature(_initialFeature);
  _lastTransformation = nullptr;
  source->GetLastTransformationFeature(_lastTransformation);
  QRVMathAxis axis;
  _axis.reset();
  if (SUCCEEDED(source->GetAxis(axis))) _axis = axis;
  source->GetFaces(_faces);
  source->GetNodes(_nodes);
  int value = 0;
  _propagationOptions.reset();
  if (SUCCEEDED(source->GetPropagationOptions(value))) _propagationOptions = value;
  _mode.reset();
  if (SUCCEEDED(source->GetTRTPMode(value))) _mode = value;
  QRVString text;
  _name.reset();
  if (SUCCEEDED(source->GetName(text))) _name = text;
  _alias.reset();
  if (SUCCEEDED(source->GetAlias(text))) _alias = text;
  _parameters = nullptr;
  source->GetParameterSetToPropagate(_parameters);
  source->GetCreatingScopeList(_scopes);
  source->GetIdentifiers(_identifiers);
  return S_OK;
}

HRESULT QRVETerTechResToPropagateBase::Copy(QRVITerTechResToPropagateBase* source,
                                            const QRVMathTransformation& motion) {
  const HRESULT rc = Copy(source);
  if (SUCCEEDED(rc) && _axis) _axis = motion * *_axis;
  return rc;
}

HRESULT QRVETerTechResToPropagateBase::GetCreatingScopeList(QRVList<QRVBrpScope*>& scopes) {
  return Assign(scopes, _scopes);
}
HRESULT QRVETerTechResToPropagateBase::SetCreatingScopeList(const QRVList<QRVBrpScope*>& scopes) {
  return Assign(_scopes, scopes);
}
HRESULT QRVETerTechResToPropagateBase::AddCreatingScope(QRVBrpScope* scope) {
  if (!scope) return E_FAIL;
  _scopes.Append(scope);
  return S_OK;
}
HRESULT QRVETerTechResToPropagateBase::SetTRTPMode(int mode) { return Assign(_mode, mode); }
HRESULT QRVETerTechResToPropagateBase::GetTRTPMode(int& mode) { return Give(_mode, mode); }
HRESULT QRVETerTechResToPropagateBase::AddIdentifier(const QRVString& identifier) {
  _identifiers.Append(identifier);
  return S_OK;
}
HRESULT QRVETerTechResToPropagateBase::GetIdentifiers(QRVList<QRVString>& identifiers) {
  return Assign(identifiers, _identifiers);
}

QRV_BOA(QRVITerTechResToPropagateBase, QRVETerTechResToPropagateBase, "QRVPrtTRToPropagateHole",
        "QRVPrtTRToPropagateThread");

// --- The behaviour of the kinds.

HRESULT QRVEPrtTRToPropagate::Clone(QRVITerTechResToPropagate_var& clone) {
  clone = nullptr;
  QRVBaseUnknown* const self = GetImpl();
  void* made = nullptr;
  const HRESULT rc =
      QRVInstantiateComponent(self->GetLateType()->ClassName(), QRVITerTechResToPropagate::ClassId(), &made);
  if (FAILED(rc) || !made) return FAILED(rc) ? rc : E_FAIL;
  clone.Adopt(static_cast<QRVITerTechResToPropagate*>(made));

  const QRVITerTechResToPropagateBase_var from(self), to(clone.Get());
  if (!from || !to || FAILED(to->Copy(from))) {
    clone = nullptr;
    return E_FAIL;
  }
  const QRVIPrtTechResToPropagateHole_var holeFrom(self), holeTo(clone.Get());
  if (holeFrom && holeTo) CopyHoleDimensions(*holeFrom, *holeTo);
  const QRVIPrtTechResToPropagateThread_var threadFrom(self), threadTo(clone.Get());
  if (threadFrom && threadTo) CopyThreadDefinition(*threadFrom, *threadTo);
  return S_OK;
}

HRESULT QRVEPrtTRToPropagate::UpdateTR(const QRVISpecObject_var& feature) {
  const QRVITerTechResToPropagateBase_var base(GetImpl());
  if (!feature || !base) return E_FAIL;
  return base->SetLastTransformationFeature(feature);
}

HRESULT QRVEPrtTRToPropagateHole::GetType(QRVString& type) {
  type = "Hole";
  return S_OK;
}

HRESULT QRVEPrtTRToPropagateThread::GetType(QRVString& type) {
  type = "Thread";
  return S_OK;
}

QRV_BOA(QRVITerTechResToPropagate, QRVEPrtTRToPropagateHole, "QRVPrtTRToPropagateHole");
QRV_BOA(QRVITerTechResToPropagate, QRVEPrtTRToPropagateThread, "QRVPrtTRToPropagateThread");

// --- The modifier of transformation features.

HRESULT QRVTerTRModifierAdapter::ModifyTR(QRVBaseUnknown*, QRVITerTechResToPropagate*) { return E_NOTIMPL; }

HRESULT QRVTerTRModifierAdapter::ApplyModificationBaseToTR(const QRVISpecObject_var& modification,
                                                           QRVITerTechResToPropagate* result) {
  return result ? result->UpdateTR(modification) : E_FAIL;
}

HRESULT QRVTerTRModifierAdapter::ApplyMathTransfo(const QRVMathTransformation& motion,
                                                  QRVITerTechResToPropagate* result) {
  const QRVITerTechResToPropagateBase_var base(result);
  QRVMathAxis axis;
  if (!base || FAILED(base->GetAxis(axis))) return E_FAIL;
  return base->SetAxis(motion * axis);
}

HRESULT QRVTerTRModifierAdapter::CloneTRTP(QRVITerTechResToPropagate* result,
                                           QRVITerTechResToPropagate_var& clone) {
  clone = nullptr;
  return result ? result->Clone(clone) : E_FAIL;
}

HRESULT QRVTerTRModifierAdapter::RetrieveTechnoGroupsFromTR(QRVITerTechResToPropagate* result,
                                                            QRVList<QRVBaseUnknown_var>&) {
  return result ? S_OK : E_FAIL;
}
