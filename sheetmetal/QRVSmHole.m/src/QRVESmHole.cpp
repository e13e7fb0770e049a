// The hole's own interface, its ancestry and the checks of its support. All its state lives in the
// feature's attributes: the supports and points as lists, the radius, diameter and type as parameters.
#include <cmath>

#include "QRVBendoraInputError.h"
#include "QRVDictionary.h"
#include "QRVFace.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVISmDrillingData.h"
#include "QRVISmManageStandardTables.h"
#include "QRVISmParameter.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPHole.h"
#include "QRVIZLP_FeatForTopoStorage.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSelections.h"
#include "QRVSmAncestryAdapter.h"
#include "QRVSmExtractTools.h"
#include "QRVSmHoleTools.h"
#include "QRVSmTopoTools.h"
#include "QRVSm_DefaultValues.h"
#include "QRVSurface.h"

namespace {

using Keys = QRVKeySetQRVSmNewCatalogueStartUps;
constexpr const char* Source = "QRVSmHole.m/src/QRVESmHole";
constexpr const char* WbTypeKey = "QRVSmHoleWbType";
// The name is used twice: CreateDesignTable passes it on for a new table, and HoleTableOf compares
// it with a relation's alias. A table whose alias differs is not recognised by IsStandardValid.
constexpr const char* HoleTableName = "Hole Parameters Table";
constexpr const char* HoleTableComment = "Hole table of available parameters";
constexpr double DefaultDiameter = 10.0;
constexpr int DefaultType = 1;
constexpr int DefaultWbType = 1;
// An orientation that cannot be read.
constexpr short Undetermined = 2;

// Every refused support goes through here, so callers get the same error key whichever test
// failed.
HRESULT SupportRefused() { return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0511", Source, __LINE__); }

// A vector of zero length has no direction and cannot be normalised, so it becomes the X axis: (0,
// 0, 5) gives (0, 0, 1), while (0, 0, 0) gives (1, 0, 0).
QRVMathDirection UnitOr(const QRVMathVector& vector) {
  return vector.Norm() > 0 ? QRVMathDirection(vector) : QRVMathDirection(1, 0, 0);
}

// The relation named after the hole's table that values the parameter, when it is a design table.
QRVIDesignTable_var HoleTableOf(const QRVISpecObject_var& parameter) {
  // The handle is null when the parameter is null or is no knowledgeware parameter. A null result
  // from this function means "no hole table" for each of its exits, including a relation of the
  // right name that is not a design table.
  const QRVICkeParm_var parm(parameter.Get());
  if (!parm) return {};
  const QRVICkeRelation_var relation = parm->GetDrivingRelation();
  const QRVIAlias_var alias(relation.Get());
  if (!relation || !alias || alias->GetAlias() != QRVUnicodeString(HoleTableName)) return {};
  return QRVIDesignTable_var(relation.Get());
}

}  // namespace

// Splits a selection into the feature that owns its storage and the cells it designates, then
// leaves the verdict to CheckHoleSupportBrep. A missing storage gives a null feature, which that
// method refuses.
HRESULT QRVSmHoleTools::CheckHoleSupport(const QRVISpecObject_var& support) {
  const QRVIMfBRep_var selection(support.Get());
  if (!selection || selection->GetKind() != 1) return SupportRefused();
  const QRVISpecObject_var storage = selection->GetSupport();
  const QRVISpecObject_var feature = storage ? storage->GetFather() : QRVISpecObject_var();
  QRVListPtrQRVCell cells;
  // Reading the cells can raise a platform error, for instance on a selection that no longer
  // resolves. QRVProtect turns it into a failed HRESULT, so the check answers with a refusal
  // instead of letting the error through.
  if (FAILED(QRVProtect(
          [&] {
            cells = selection->GetCells();
            return S_OK;
          },
          Source, __LINE__))) {
    // The platform error is dropped before the refusal is built, so that the caller sees only the
    // refusal.
    QRVError::QRVCleanLastError();
    return SupportRefused();
  }
  return SUCCEEDED(CheckHoleSupportBrep(feature, cells)) ? S_OK : SupportRefused();
}

// Accepts a non-empty set of cells of a base component when each of them is a face with a known
// sheet metal type. One edge, or one face of no type, refuses the whole set.
HRESULT QRVSmHoleTools::CheckHoleSupportBrep(const QRVISpecObject_var& feature,
                                             const QRVListPtrQRVCell& cells) {
  if (!feature || !QRVIZLPBaseComponent_var(feature.Get()) || cells.IsEmpty()) return SupportRefused();
  for (QRVCell* cell : cells) {
    // The cast gives null for an edge, a vertex or a null cell, and the test below must see that
    // before GetFaceType is called.
    auto* face = dynamic_cast<QRVFace*>(cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    if (!face || FAILED(QRVSmExtractTools::GetFaceType(face, type)) || type == QRVSmNoFaceType)
      return SupportRefused();
  }
  return S_OK;
}

// Implements the hole's interface without data members: each call reads or writes the feature's
// attributes through fresh handles on GetImpl(), so nothing has to be kept in step between calls.
// Several getters return S_OK and leave their output alone when a parameter is absent or of
// another kind, so callers should initialise the variable they pass.
class QRVESmHole : public virtual QRVIZLPHole {
  QRV_CLASS(QRVESmHole, QRVBaseUnknown)
 public:
  HRESULT SetSupport(const QRVISpecObject_var& support) override {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return E_FAIL;
    // The check comes before the list is touched, so a refused support leaves the current one in
    // place.
    const HRESULT checked = QRVSmHoleTools::CheckHoleSupport(support);
    if (FAILED(checked)) return checked;
    const QRVISpecAttrKey_var key = Keys::GetKeyQRVSmHoleQRVSmHoleSupport(access);
    // Positions in the list start at 1. A single support is replaced, while an empty or longer
    // list is added to: a list of 1 drops to 0 and ends at 1, a list of 3 ends at 4.
    if (access->GetListSize(key) == 1) access->RemoveAt(key, 1);
    const int before = access->GetListSize(key);
    access->SetSpecObject(key, support.Get(), 0);
    // The growth of the list is what proves that the support was stored. The size is taken after
    // the removal above, otherwise a replacement would look like a failure.
    if (access->GetListSize(key) != before + 1) return E_FAIL;
    // A selection made for the hole alone stands under it.
    if (!support->GetFather()) Children()->AddChild(support.Get());
    return checked;
  }
  HRESULT RemoveSupport() override {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return E_FAIL;
    const QRVISpecAttrKey_var key = Keys::GetKeyQRVSmHoleQRVSmHoleSupport(access);
    // Acts on a list of exactly one support. An empty list, or one of several, is left as it is
    // and the call still succeeds.
    if (access->GetListSize(key) == 1) access->RemoveAt(key, 1);
    return S_OK;
  }
  // Stored supports come first. With none stored, a hole positioned by one sketch reports that
  // sketch's support instead, which lets SetPosition work on a hole that was given only a point.
  HRESULT GetSupports(QRVListValQRVISpecObject_var& supports) override {
    supports.RemoveAll();
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return E_FAIL;
    for (const QRVISpecObject_var& support : access->GetList(Keys::GetKeyQRVSmHoleQRVSmHoleSupport(access)))
      if (support) supports.Append(support);
    QRVListValQRVISpecObject_var points;
    // The result needs no test, because GetPoints empties the list before anything can fail.
    GetPoints(points);
    if (supports.IsEmpty() && points.Size() == 1)
      if (const QRVISketch_var sketch(points[1].Get()); sketch)
        if (const QRVISpecObject_var support(sketch->GetSupport().Get()); support) supports.Append(support);
    return S_OK;
  }

  // Radius and diameter are separate parameters, and setting one does not update the other here.
  HRESULT SetRadius(double radius) override {
    return SetStored(Keys::GetKeyQRVSmHoleQRVSmHoleRadius, radius);
  }
  HRESULT GetRadius(double& radius) override {
    return GetStored(Keys::GetKeyQRVSmHoleQRVSmHoleRadius, radius);
  }
  HRESULT GetRadiusParm(QRVISpecObject_var& parameter) override {
    return GetParm(Keys::GetKeyQRVSmHoleQRVSmHoleRadius, parameter);
  }
  HRESULT SetRadiusParm(const QRVISpecObject_var& parameter) override {
    return SetParm(Keys::GetKeyQRVSmHoleQRVSmHoleRadius, parameter);
  }
  HRESULT GetDiameter(double& diameter) override {
    return GetStored(Keys::GetKeyQRVSmHoleDiameter, diameter);
  }
  HRESULT SetDiameter(double diameter) override { return SetStored(Keys::GetKeyQRVSmHoleDiameter, diameter); }
  HRESULT SetDiameterParm(const QRVISpecObject_var& parameter) override {
    return SetParm(Keys::GetKeyQRVSmHoleDiameter, parameter);
  }
  HRESULT GetDiameterParm(QRVISpecObject_var& parameter) override {
    return GetParm(Keys::GetKeyQRVSmHoleDiameter, parameter);
  }
  // Fails when there is no type parameter. A parameter that is not an integer leaves the argument
  // unchanged and still returns S_OK, so the caller's starting value shows through.
  HRESULT GetType(int& type) override {
    QRVISpecObject_var parameter;
    GetParm(Keys::GetKeyQRVSmHoleQRVSmHoleType, parameter);
    const QRVICkeParm_var parm(parameter.Get());
    if (!parm) return E_FAIL;
    if (parm->GetKind() == QRVCkeParmKind::Integer) type = parm->ValueInteger();
    return S_OK;
  }

  // Adds to the points already stored. Null entries are skipped and duplicates are not filtered
  // out.
  HRESULT AddPoints(const QRVListValQRVISpecObject_var& points) override {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return E_FAIL;
    for (const QRVISpecObject_var& point : points)
      if (point) access->SetSpecObject(Keys::GetKeyQRVSmHoleQRVSmHolePoint(access), point.Get(), 0);
    return S_OK;
  }
  // Answers only when the hole has exactly one point. With none or several it fails and leaves the
  // argument unchanged.
  HRESULT GetPoint(QRVISpecObject_var& point) override {
    QRVListValQRVISpecObject_var points;
    if (FAILED(GetPoints(points)) || points.Size() != 1) return E_FAIL;
    point = points[1];
    return S_OK;
  }
  HRESULT GetPoints(QRVListValQRVISpecObject_var& points) override {
    points.RemoveAll();
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return E_FAIL;
    for (const QRVISpecObject_var& point : access->GetList(Keys::GetKeyQRVSmHoleQRVSmHolePoint(access)))
      if (point) points.Append(point);
    return S_OK;
  }
  HRESULT RemovePoint(const QRVISpecObject_var& removed) override {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return E_FAIL;
    QRVListValQRVISpecObject_var points;
    // The points must be copied out before the attribute is unset below, since the list is rebuilt
    // from this copy. Order is kept and each entry equal to the removed one goes: A, B, A without
    // A becomes B.
    GetPoints(points);
    const QRVISpecAttrKey_var key = Keys::GetKeyQRVSmHoleQRVSmHolePoint(access);
    access->UnsetAttributeValue(key);
    for (const QRVISpecObject_var& point : points)
      if (point != removed) access->SetSpecObject(key, point.Get(), 0);
    return S_OK;
  }

  HRESULT GetWbTypeValues(QRVList<QRVUnicodeString>& values) override {
    values.RemoveAll();
    for (const char* value : {"Clearance", "Index", "Manufacturing", "Fastener"})
      values.Append(QRVUnicodeString(value));
    return S_OK;
  }
  HRESULT SetType(int type) override {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return E_FAIL;
    QRVISpecObject_var parameter;
    GetParm(Keys::GetKeyQRVSmHoleQRVSmHoleType, parameter);
    // An existing parameter is given the new value in place, so whatever refers to it keeps the
    // same object. One is created only when the attribute holds none.
    if (const QRVICkeParm_var parm(parameter.Get()); parm) {
      parm->Valuate(static_cast<double>(type));
      return S_OK;
    }
    const QRVICkeParm_var made = ParameterFactory()->CreateInteger("Type", type);
    access->SetSpecObject(Keys::GetKeyQRVSmHoleQRVSmHoleType(access), made.Get());
    // The attribute only refers to the parameter; this call also places it under the hole in the
    // feature tree.
    Children()->AddChild(made.Get());
    return S_OK;
  }
  // Both overloads differ only in the source of the table. The table is placed under the hole when
  // creation succeeded and really returned one, and the result of the creation is passed on either
  // way.
  HRESULT CreateDesignTable(const QRVBaseUnknown_var& source) override {
    const QRVISmManageStandardTables_var tables(Feature().Get());
    if (!source || !tables) return E_FAIL;
    QRVIDesignTable_var table;
    const HRESULT made = tables->CreateDesignTable(source.Get(), QRVUnicodeString(HoleTableName),
                                                   QRVUnicodeString(HoleTableComment), table);
    if (SUCCEEDED(made) && table) Children()->AddChild(table.Get());
    return made;
  }
  HRESULT CreateDesignTable(const QRVUnicodeString& source) override {
    const QRVISmManageStandardTables_var tables(Feature().Get());
    if (!tables) return E_FAIL;
    QRVIDesignTable_var table;
    const HRESULT made = tables->CreateDesignTable(source, QRVUnicodeString(HoleTableName),
                                                   QRVUnicodeString(HoleTableComment), table);
    if (SUCCEEDED(made) && table) Children()->AddChild(table.Get());
    return made;
  }
  HRESULT StoreDefaultValues() override {
    const QRVISpecObject_var feature = Feature();
    if (!feature) return E_FAIL;
    QRVSm_DefaultValues defaults(feature);
    double diameter = 0.0;
    QRVISpecObject_var parameter;
    GetDiameterParm(parameter);
    if (const QRVIParmAsStored_var stored(parameter.Get()); stored) diameter = stored->ValueStored();
    defaults.SetDefaultValue(QRVUnicodeString("Diameter"), diameter);
    int type = DefaultType;
    // The type keeps DefaultType if it cannot be read. That result is returned only after both
    // defaults have been written, so a failure here does not mean that nothing was stored.
    const HRESULT read = GetType(type);
    defaults.SetDefaultValue(QRVUnicodeString("QRVSmHoleType"), type);
    return read;
  }
  HRESULT ApplyDefaultValues() override {
    const QRVISpecObject_var feature = Feature();
    if (!feature) return E_FAIL;
    QRVSm_DefaultValues defaults(feature);
    // The starting value applies when the lookup below leaves it alone; the same holds for the
    // type further down.
    double diameter = DefaultDiameter;
    defaults.GetDefaultValue(QRVUnicodeString("Diameter"), diameter);
    SetDiameter(diameter);
    int type = DefaultType;
    defaults.GetDefaultValue(QRVUnicodeString("QRVSmHoleType"), type);
    return SetType(type);
  }

  HRESULT SetPosition(const QRVMathPoint& target) override;
  HRESULT ComputePositionOnSupport(const QRVISpecObject_var& support, QRVMathPoint& point,
                                   QRVMathDirection& direction) override;

  HRESULT GetWbTypeParm(QRVISpecObject_var& parameter) override {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return E_FAIL;
    // The attribute may be absent, as SetWbType adds it on first use. An absent or unvalued one
    // gives a null parameter with S_OK, which GetWbType reads as DefaultWbType.
    parameter = access->GetAttrState(WbTypeKey) == QRVAttrValued ? access->GetSpecObject(WbTypeKey)
                                                                 : QRVISpecObject_var();
    return S_OK;
  }
  HRESULT GetWbType(int& type) override {
    QRVISpecObject_var parameter;
    if (FAILED(GetWbTypeParm(parameter))) return E_FAIL;
    const QRVICkeParm_var parm(parameter.Get());
    if (!parm)
      type = DefaultWbType;
    else if (parm->GetKind() == QRVCkeParmKind::Integer)
      type = parm->ValueInteger();
    return S_OK;
  }
  HRESULT SetWbType(int type) override {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return E_FAIL;
    const QRVICkeParm_var made = ParameterFactory()->CreateInteger("WbType", type);
    QRVISpecAttrKey_var key = access->GetAttrKey(WbTypeKey);
    // Unlike the radius, diameter and type, this attribute has its key looked up by name and is
    // added to the feature when the lookup finds none.
    if (!key) key = access->AddAttribute(WbTypeKey, tk_specobject, sp_IN);
    access->SetSpecObject(key, made.Get());
    Children()->AddChild(made.Get());
    return S_OK;
  }
  HRESULT GetViewCreation(QRVUnicodeString& view) override {
    const QRVISmDrillingData_var drilling(Feature().Get());
    return drilling ? drilling->GetViewCreation(view) : E_FAIL;
  }
  HRESULT GetPositionInCreationView(QRVMathPoint& point, QRVMathDirection& direction) override {
    const QRVISmDrillingData_var drilling(Feature().Get());
    return drilling ? drilling->GetPositionInCreationView(point, direction) : E_FAIL;
  }
  HRESULT GetPositionInDualView(QRVMathPoint& point, QRVMathDirection& direction) override {
    const QRVISmDrillingData_var drilling(Feature().Get());
    return drilling ? drilling->GetPositionInDualView(point, direction) : E_FAIL;
  }
  HRESULT IsStandardValid(bool& valid) override;

 private:
  using KeyOf = QRVISpecAttrKey_var (*)(QRVISpecAttrAccess*);

  QRVISpecObject_var Feature() const { return QRVISpecObject_var(GetImpl()); }
  QRVISpecAttrAccess_var Access() const { return QRVISpecAttrAccess_var(GetImpl()); }
  QRVINewDescendants_var Children() const { return QRVINewDescendants_var(GetImpl()); }
  // New parameters are created in the container that holds the feature itself. Without a feature
  // the handle is null.
  QRVICkeParmFactory_var ParameterFactory() const {
    const QRVISpecObject_var feature = Feature();
    return QRVICkeParmFactory_var(feature ? feature->GetFeatContainer().Get() : nullptr);
  }

  // The key is passed as a function, because it can only be resolved once the attribute access is
  // known. This lets one body serve the radius, diameter and type. An unset attribute can yield a
  // null parameter with S_OK, so callers test the handle.
  HRESULT GetParm(KeyOf key, QRVISpecObject_var& parameter) const {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return E_FAIL;
    parameter = access->GetSpecObject(key(access));
    return S_OK;
  }
  // A null parameter clears the attribute.
  HRESULT SetParm(KeyOf key, const QRVISpecObject_var& parameter) const {
    const QRVISpecAttrAccess_var access = Access();
    if (!access) return E_FAIL;
    if (parameter)
      access->SetSpecObject(key(access), parameter.Get());
    else
      access->UnsetAttributeValue(key(access));
    return S_OK;
  }
  // Without a stored parameter the value is left as the caller set it and the result is still
  // S_OK.
  HRESULT GetStored(KeyOf key, double& value) const {
    QRVISpecObject_var parameter;
    if (FAILED(GetParm(key, parameter))) return E_FAIL;
    if (const QRVIParmAsStored_var stored(parameter.Get()); stored) value = stored->ValueStored();
    return S_OK;
  }
  // A diameter or radius that is not a finite number is refused: no circle can be drawn from it.
  HRESULT SetStored(KeyOf key, double value) const {
    if (!std::isfinite(value)) return E_INVALIDARG;
    QRVISpecObject_var parameter;
    GetParm(key, parameter);
    const QRVIParmAsStored_var stored(parameter.Get());
    // The parameter must already exist, since this method does not create one as SetType does.
    if (!stored) return E_FAIL;
    stored->ValuateStored(value);
    return S_OK;
  }
};

QRV_BOA(QRVIZLPHole, QRVESmHole, "QRVSmHole");

// The result and the flag are read together. E_FAIL with false means a needed interface is
// lacking, E_FAIL with true means there is no standard or no hole table to compare, and S_OK means
// the flag holds the outcome of the comparison.
HRESULT QRVESmHole::IsStandardValid(bool& valid) {
  valid = false;
  const QRVISpecObject_var feature = Feature();
  const QRVISmManageStandardTables_var tables(feature.Get());
  const QRVIMechanicalFeature_var mechanical(feature.Get());
  const QRVISmParameter_var parameters(mechanical ? mechanical->GetPart().Get() : nullptr);
  if (!feature || !tables || !mechanical || !parameters) return E_FAIL;
  // If the type cannot be read, 0 is what the part is asked about.
  int type = 0;
  GetType(type);
  QRVUnicodeString standard;
  parameters->GetHoleStandard(standard, type);
  // From here on the hole counts as valid until a table contradicts it.
  valid = true;
  if (standard.IsEmpty()) return E_FAIL;
  QRVISpecObject_var radius, diameter;
  GetRadiusParm(radius);
  GetDiameterParm(diameter);
  // The radius is asked first, and the diameter's table is used only when the radius is not driven
  // by one.
  QRVIDesignTable_var table = HoleTableOf(radius);
  if (!table) table = HoleTableOf(diameter);
  if (!table) return E_FAIL;
  valid = tables->CheckStandardValidity(standard, table) != 0;
  return S_OK;
}

// A platform error while computing leaves the point and direction as they were and is returned.
HRESULT QRVESmHole::ComputePositionOnSupport(const QRVISpecObject_var& support, QRVMathPoint& point,
                                             QRVMathDirection& direction) {
  const QRVIMfBRep_var selection(support.Get());
  if (!selection) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        const QRVListPtrQRVCell cells = selection->GetCells();
        // Only the first cell counts. An empty selection, or a first cell that is not a face,
        // fails.
        auto* face = cells.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(cells[1]);
        if (!face) return E_FAIL;
        short inStorage = Undetermined;
        const QRVISpecObject_var storage = selection->GetSupport();
        // The face's orientation is read in the body its storage produced. The value is reset when
        // the call reports a failure, so that a partly written result is not used as a sign below.
        if (const QRVIGeometricalElement_var element(storage.Get()); element && element->GetBodyResult())
          if (QRVSmTopoTools::GetOrientation(QRVCell_var(face), element->GetBodyResult(), inStorage) < 0)
            inStorage = Undetermined;
        short againstSurface = 1;
        // The call also fills in the face's orientation relative to its surface, the second sign
        // used below.
        QRVSurface* surface = face->GetSurface(&againstSurface);
        if (!surface) return E_FAIL;
        // The host's parameter of a point is that of its orthogonal foot on a plane and of its nearest
        // point on any other surface.
        const QRVSurParam foot = surface->GetParam(point);
        QRVMathVector normal = surface->EvalNormal(foot);
        // The surface normal is reversed, then multiplied by both orientations. For a normal of
        // (0, 0, 1), signs 1 and 1 give (0, 0, -1), and signs 1 and -1 give (0, 0, 1). With an
        // undetermined orientation the surface's own normal is kept.
        if (inStorage != Undetermined) {
          normal = UnitOr(-1.0 * normal);
          normal = UnitOr(normal * static_cast<double>(inStorage * againstSurface));
        }
        // The point is both input and output, so it may be overwritten only after its foot has
        // been computed.
        point = surface->EvalPoint(foot);
        direction = QRVMathDirection(normal);
        return S_OK;
      },
      Source, __LINE__);
}

// A failure after the sketch was opened closes its edition again, with the point where it was.
HRESULT QRVESmHole::SetPosition(const QRVMathPoint& target) {
  QRVListValQRVISpecObject_var points;
  GetPoints(points);
  // The hole is moved through its first positioning point, which must be a sketch; further points
  // are not touched.
  const QRVISketch_var sketch(points.IsEmpty() ? nullptr : points[1].Get());
  if (!sketch) return E_FAIL;
  // Tells the code after the protected block whether the sketch was left open, also when a
  // platform error ended the block early.
  bool opened = false;
  const HRESULT moved = QRVProtect(
      [&]() -> HRESULT {
        // The first point element found in the sketch is the one that gets moved.
        QRVI2DElement_var point;
        for (const QRVI2DElement_var& element : sketch->GetElements())
          if (element->GetKind() == QRV2DKind::Point && !point) point = element;
        if (!point) return E_FAIL;
        QRVListValQRVISpecObject_var supports;
        GetSupports(supports);
        if (supports.IsEmpty()) return E_FAIL;
        const QRVIMfGeom_var geometry(supports[1].Get());
        const QRVList<QRVGeometry*> surfaces = geometry ? geometry->GetGeometries() : QRVList<QRVGeometry*>();
        if (surfaces.IsEmpty()) return E_FAIL;

        QRVMathPoint origin;
        QRVMathVector h, v;
        sketch->GetAbsoluteAxis(origin, h, v);
        QRVMathPoint2D uv;
        QRVMathPlane plane;
        // On a plane the sketch stays and its point moves within it. On any other surface the
        // sketch itself is moved to the plane through the foot of the target, and the point keeps
        // the default coordinates of uv in the new axis.
        const bool planar = dynamic_cast<QRVPlane*>(surfaces[1]) != nullptr;
        if (!planar) {
          QRVMathPoint foot = target;
          QRVMathDirection normal(1, 0, 0);
          // This is done before the edition is opened, so a failure here leaves the sketch
          // untouched.
          if (const HRESULT computed = ComputePositionOnSupport(supports[1], foot, normal); FAILED(computed))
            return computed;
          plane = QRVMathPlane(foot, normal);
        }
        if (FAILED(sketch->OpenEdition())) return E_FAIL;
        opened = true;
        if (planar) {
          // The offset from the sketch origin is projected on its two axes. With origin (10, 0,
          // 0), h along X and v along Y, the target (15, 7, 3) gives (5, 7); the height of 3 is
          // dropped.
          uv = QRVMathPoint2D((target - origin) * h, (target - origin) * v);
        } else {
          sketch->SetAbsoluteAxis(plane.GetOrigin(), plane.GetFirstDirection(), plane.GetSecondDirection());
          sketch->SetSupport(supports[1].Get());
        }
        point->SetPointData(uv);
        // Cleared before closing, so that an error raised by CloseEdition or by the update does
        // not lead to a second close below.
        opened = false;
        sketch->CloseEdition();
        // The update follows the closing, so it runs on the finished sketch.
        QRVISpecObject_var(sketch.Get())->Update();
        return S_OK;
      },
      Source, __LINE__);
  if (opened) sketch->CloseEdition();
  return moved;
}

// The positioning points are the hole's parents.
class QRVESmHoleAncestry : public QRVSmAncestryAdapter {
  QRV_CLASS(QRVESmHoleAncestry, QRVBaseUnknown)
 public:
  using QRVSmAncestryAdapter::GetParents;
  // Parents are added to the caller's list without emptying it. If the object offers no hole
  // interface, nothing is added and the call still succeeds. The using-declaration keeps the base
  // class's other overloads visible, which this override would otherwise hide.
  HRESULT GetParents(QRVListValQRVBaseUnknown_var& parents) override {
    QRVListValQRVISpecObject_var points;
    if (const QRVIZLPHole_var hole(GetImpl()); hole) hole->GetPoints(points);
    for (const QRVISpecObject_var& point : points)
      if (point) parents.Append(QRVBaseUnknown_var(point.Get()));
    return S_OK;
  }
};

// Bound to the same type name as the hole's interface above, which is how GetParents can ask its
// own object for the points.
QRV_BOA(QRVIAncestry, QRVESmHoleAncestry, "QRVSmHole");
