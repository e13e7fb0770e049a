// The standards of the stamps of a part, one string parameter per kind of stamp, and their tables,
// which follow the part's thickness table.
#include "QRVDictionary.h"
#include "QRVIContainer.h"
#include "QRVISmParameter.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSmManageStandardTablesAdpt.h"

namespace {
using Keys = QRVKeySetQRVSmNewCatalogueStartUps;

// Maps a stamp kind to the key of its attribute on the stamping feature. The key for kind 18 is
// spelled FlangeCutOutStd, while the thickness table column and the old layout use
// "FlangedCutoutStd", so one name cannot be derived from the other.
QRVISpecAttrKey_var StampKey(QRVISpecAttrAccess* access, int kind) {
  switch (kind) {
    case 15:
      return Keys::GetKeyQRVSm_StampingParametersStampingParameters_ExtrudedHoleStd(access);
    case 16:
      return Keys::GetKeyQRVSm_StampingParametersStampingParameters_BeadStd(access);
    case 17:
      return Keys::GetKeyQRVSm_StampingParametersStampingParameters_CircularStampStd(access);
    case 18:
      return Keys::GetKeyQRVSm_StampingParametersStampingParameters_FlangeCutOutStd(access);
    case 19:
      return Keys::GetKeyQRVSm_StampingParametersStampingParameters_SurfaceStampStd(access);
    case 22:
      return Keys::GetKeyQRVSm_StampingParametersStampingParameters_CurveStampStd(access);
    case 23:
      return Keys::GetKeyQRVSm_StampingParametersStampingParameters_StiffeningRibStd(access);
    case 24:
      return Keys::GetKeyQRVSm_StampingParametersStampingParameters_BridgeStd(access);
    case 25:
      return Keys::GetKeyQRVSm_StampingParametersStampingParameters_LouverStd(access);
    case 26:
      return Keys::GetKeyQRVSm_StampingParametersStampingParameters_DowelStd(access);
    default:
      return nullptr;
  }
}

// Ten kinds in two ranges: 19 and 22 pass, 20 and 21 do not. The ranges have to match the cases of
// StampKey.
bool IsStampKind(int kind) { return (kind >= 15 && kind <= 19) || (kind >= 22 && kind <= 26); }
}  // namespace

// Stores links to the standard parameters, one attribute per kind, rather than the strings
// themselves. GetStampStandardParm of the part's parameters reads them through this interface in
// the root layout.
class QRVESmStampingParameters : public virtual QRVISmStampingParameters {
  QRV_CLASS(QRVESmStampingParameters, QRVBaseUnknown)
 public:
  HRESULT SetStandardParm(int kind, const QRVISpecObject_var& parameter) override {
    if (!QRVISpecObject_var(GetImpl()) || !parameter || !IsStampKind(kind)) return E_FAIL;
    const QRVISpecAttrAccess_var access(GetImpl());
    const QRVISpecAttrKey_var key = access ? StampKey(access.Get(), kind) : nullptr;
    if (!key) return S_OK;
    if (const QRVISpecObject_var feature(parameter.Get()); feature)
      access->SetSpecObject(key.Get(), feature.Get());
    else
      access->UnsetAttributeValue(key.Get());
    return S_OK;
  }
  HRESULT GetStandardParm(int kind, QRVISpecObject_var& parameter) override {
    // A kind out of range is turned away before the output is cleared, so the caller's handle is
    // unchanged in that case; in the other failures it is null.
    if (!IsStampKind(kind)) return E_FAIL;
    parameter = nullptr;
    const QRVISpecAttrAccess_var access(GetImpl());
    const QRVISpecAttrKey_var key = access ? StampKey(access.Get(), kind) : nullptr;
    // The state is tested first so that an attribute without a value of its own counts as no
    // parameter.
    if (key && access->GetAttrState(key.Get()) == QRVAttrValued) parameter = access->GetSpecObject(key.Get());
    return parameter ? S_OK : E_FAIL;
  }
};

QRV_BOA(QRVISmStampingParameters, QRVESmStampingParameters, "QRVSm_StampingParameters");

// The stamp standards make no tables of their own: they follow the columns of the thickness table.
class QRVESmStampingParameterManageStandardTables : public QRVSmManageStandardTablesAdpt {
  QRV_CLASS(QRVESmStampingParameterManageStandardTables, QRVSmManageStandardTablesAdpt)
 public:
  // The two lists run in parallel: the kind at a position belongs to the column name at the same
  // position, as 16 with "BeadStd" and 15 with "ExtrudedHoleStd". A change of order or a new stamp
  // has to be made in both.
  QRVESmStampingParameterManageStandardTables() {
    for (int kind : {16, 15, 18, 24, 19, 22, 17, 23, 25, 26}) _kinds.push_back(kind);
    for (const char* name :
         {"BeadStd", "ExtrudedHoleStd", "FlangedCutoutStd", "BridgeStd", "SurfaceStampStd", "CurveStampStd",
          "CircularStampStd", "StiffeningRibStd", "LouverStd", "DowelStd"})
      _names.Append(QRVUnicodeString(name));
  }
  ~QRVESmStampingParameterManageStandardTables() override {
    _kinds.clear();
    _names.RemoveAll();
  }

  static QRVESmStampingParameterManageStandardTables* CreateItself() {
    return new QRVESmStampingParameterManageStandardTables;
  }

  HRESULT CreateDesignTable(QRVBaseUnknown*, const QRVUnicodeString&, const QRVUnicodeString&,
                            QRVIDesignTable_var&) override {
    // The source and the names are ignored and the table output is left untouched, since linking
    // to the thickness table is all that happens, whichever overload is called.
    return LinkDesignTable();
  }
  HRESULT CreateDesignTable(const QRVUnicodeString&, const QRVUnicodeString&, const QRVUnicodeString&,
                            QRVIDesignTable_var&) override {
    return LinkDesignTable();
  }
  HRESULT CreateDesignTableFromGeneralDT(QRVIDesignTable_var&) override { return LinkDesignTable(); }

 protected:
  // The target follows the source by the formula "StampStandard", which comes back in `relation`.
  HRESULT CreateRelation(QRVICkeParm_var& target, QRVICkeParm_var& source, QRVICkeRelation_var& relation) {
    relation = nullptr;
    const QRVISpecObject_var feature(GetImpl());
    const QRVICkeRelationFactory_var factory(feature ? feature->GetFeatContainer().Get() : nullptr);
    const QRVINewDescendants_var children(GetImpl());
    if (!factory || !children || !target) return E_FAIL;
    // Earlier relations on the target are switched off before the new formula is made, so that two
    // of them do not drive one parameter.
    for (const QRVBaseUnknown_var& entry : target->ListRelations(2)) {
      const QRVICkeRelation_var old(entry.Get());
      if (!old) continue;
      old->Deactivate();
      const QRVISpecObject_var oldFeature(entry.Get());
      // Only relations that are children of this feature are removed. Those that belong elsewhere
      // are deactivated but stay with their owner.
      if (oldFeature && oldFeature->GetFather() == feature) children->RemoveChild(entry.Get());
    }
    QRVListValQRVBaseUnknown_var inputs;
    inputs.Append(QRVBaseUnknown_var(source.Get()));
    relation = factory->CreateFormula("StampStandard", "", "", target.Get(), inputs, "a1", nullptr, false);
    if (!relation) return E_FAIL;
    relation->Activate();
    // As a child of this feature, the formula is recognised by the father test above on the next
    // run and replaced instead of piling up.
    children->AddChild(relation.Get());
    return S_OK;
  }

 private:
  // Goes up to the parameters feature for the thickness table, then ties each stamp standard to
  // the column of its name. It runs when the table is created and again after each change the part
  // is notified of, so it has to cope with links that already exist.
  HRESULT LinkDesignTable() {
    if (!QRVISmStampingParameters_var(GetImpl())) return S_OK;
    const QRVISpecObject_var feature(GetImpl());
    const QRVISpecObject_var father = feature ? feature->GetFather() : nullptr;
    if (!father) return E_FAIL;
    const QRVISmParameter_var parameters(father.Get());
    QRVIDesignTable_var table;
    // Without a thickness table there is nothing to follow, which is no error.
    if (!parameters || FAILED(parameters->GetThicknessDesignTable(table)) || !table) return S_OK;
    if (_kinds.empty() || static_cast<int>(_kinds.size()) != _names.Size()) return S_OK;
    for (int i = 1; i <= _names.Size(); ++i) {
      QRVISpecObject_var standard;
      // The names count from 1 and the kinds from 0: at i = 4 the name is "BridgeStd" and
      // _kinds[3] is 24. A standard that is not found leaves the handle empty and is skipped, so
      // one missing stamp does not stop the rest.
      parameters->GetStampStandardParm(_kinds[i - 1], standard, 1);
      QRVICkeParm_var target(standard.Get());
      if (!target) continue;
      // Only the result 8 leads on to a formula; after any other result this standard is finished
      // and the loop takes the next one.
      if (table->AddAssociation(_names[i].c_str(), target.Get()) != 8) continue;
      QRVICkeParm_var source = table->GetColumnParameter(_names[i].c_str());
      QRVICkeRelation_var relation;
      // CreateRelation reads the source without a test, so a column that is absent from the table
      // has to be ruled out here.
      if (source) CreateRelation(target, source, relation);
    }
    return S_OK;
  }

  std::vector<int> _kinds;
  QRVList<QRVUnicodeString> _names;
};

QRV_TIE(QRVISmManageStandardTables, QRVESmStampingParameterManageStandardTables, "QRVSm_StampingParameters");
