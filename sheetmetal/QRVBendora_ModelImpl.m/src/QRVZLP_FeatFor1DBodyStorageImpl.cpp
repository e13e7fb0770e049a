/*
 * Works out which characteristic curve a 1D storage holds and answers its visibility, line type,
 * width and colour. IdentifyCurve is the base of it: from the storage's owner and the attribute
 * that references the storage it makes a four-part code, which CodeText turns into the key of the
 * standard's tables. FillShow follows that key to the view settings, GetStandardInfo asks the
 * standard about it, and GetGraphicProperties needs the curve number alone. The line type, width
 * and colour requests meet in FillGraphicProperty, which falls back on built-in values when the
 * standard gives none. No result is kept between calls, so the curve is identified afresh for each
 * request.
 */
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "QRVDictionary.h"
#include "QRVDocument.h"
#include "QRVICkeParm.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIPrtPart.h"
#include "QRVISmFlange.h"
#include "QRVISmStamp.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Pattern.h"
#include "QRVMsgCatalog.h"
#include "QRVSmSettingsTools.h"
#include "QRVSmStandardTools.h"
#include "QRVZLP_FeatForTopoStorageImpl.h"

namespace {

// These numbers are digits of the table key that CodeText writes, so changing one makes the lookup
// miss its row.
constexpr int FoldedView = 1;
constexpr int FlatPatternView = 2;
constexpr int SurfacicFlangeFamily = 1;
constexpr int StampFamily = 3;
constexpr int BrakeFormed = 1;
constexpr int HydroPressed = 2;
// The value of the flange's manufacturing-process parameter for a hydro-pressed flange.
constexpr int HydroPressedProcess = 1;

// One attribute name with the two code parts it settles. A match gives curve and view together:
// FP_BTLF, for instance, means curve 3 in view 2.
struct CurveKey {
  std::string_view name;
  int curve;
  int view;
};
// The attributes by which an owner's components reference their curve storages. The stamp keys of the
// bend tangent lines give curve 4, as the stamp rows of the standard have no other.
constexpr std::array<CurveKey, 16> CurveKeys = {{
    {"FD_OML", 1, FoldedView},
    {"Stamp_OML_FD", 1, FoldedView},
    {"FP_OML", 1, FlatPatternView},
    {"Stamp_OML_FP", 1, FlatPatternView},
    {"FD_IML", 2, FoldedView},
    {"Stamp_IML_FD", 2, FoldedView},
    {"FP_IML", 2, FlatPatternView},
    {"Stamp_IML_FP", 2, FlatPatternView},
    {"FD_BTLB", 4, FoldedView},
    {"Stamp_BTLSupport_FD", 4, FoldedView},
    {"FP_BTLB", 4, FlatPatternView},
    {"Stamp_BTLSupport_FP", 4, FlatPatternView},
    {"FD_BTLF", 3, FoldedView},
    {"FP_BTLF", 3, FlatPatternView},
    {"FP_OML2", 5, FlatPatternView},
    {"FP_CLB", 6, FlatPatternView},
}};

// The built-in graphic properties: a thin continuous green line.
constexpr int DefaultLineType = 1;
constexpr int DefaultWidth = 1;
constexpr std::array<int, 3> DefaultColor = {0, 255, 0};

// The stamp variants by the type of the stamp's punch; any other type is an other stamp.
struct PunchVariant {
  int punchType;
  int variant;
};
// The variants do not follow the punch types in order (18 gives 5 but 19 gives 4), and types 20
// and 21 share variant 8, so the variant cannot be computed from the type.
constexpr std::array<PunchVariant, 9> PunchVariants = {{
    {15, 1},  // flanged hole
    {16, 2},  // bead
    {17, 3},  // circular stamp
    {19, 4},  // surface stamp
    {18, 5},  // flanged cut-out
    {23, 6},  // stiffening stamp
    {22, 7},  // curve stamp
    {20, 8},  // user stamps
    {21, 8},
}};
constexpr int OtherStamp = 9;

constexpr const char* WarningCatalog = "QRVStd_Fenwardis";
constexpr const char* CentreLineWarning = "CLB_Warning_01_01";

// The stamp must not be null; IdentifyCurve calls this after the owner has answered as a stamp. A
// stamp without a punch counts as type 0, which is not in the table, and so ends as variant 9.
int StampVariant(const QRVISmStamp_var& stamp) {
  const QRVISmPunch_var punch = stamp->GetPunch();
  const int type = punch ? punch->GetType() : 0;
  for (const PunchVariant& known : PunchVariants)
    if (known.punchType == type) return known.variant;
  return OtherStamp;
}

// The code as the tables write it: view, family, variant, curve.
QRVUnicodeString CodeText(const QRVZLPCurveCode& code) {
  // The parts are joined without separators, so each must stay a single digit for the key to be
  // unambiguous. A hydro-pressed flange's curve 1 in the flat pattern gives "2121"; a brake-formed
  // flange whose curve was not recognised gives "0110".
  return QRVUnicodeString(std::to_string(code.view) + std::to_string(code.family) +
                          std::to_string(code.variant) + std::to_string(code.curve));
}

using TableFill = HRESULT (*)(QRVListValQRVUnicodeString&, QRVListValQRVUnicodeString&,
                              QRVListValQRVUnicodeString&, QRVListValQRVUnicodeString&);

// Four parallel lists read from one version of the standard's tables: the same index in each
// describes the same curve. Indexes start at 1, which leaves 0 free to mean "no row".
struct CurveTable {
  QRVListValQRVUnicodeString codes, idents, nodeKeys, settingNames;
  HRESULT read = E_FAIL;

  explicit CurveTable(TableFill fill) { read = fill(codes, idents, nodeKeys, settingNames); }
  // Unequal lengths would let a row found in the codes index past the end of another list, so such
  // a table is refused whole. The result of the reading is not looked at here; GetStandardInfo
  // tests it separately for the older table.
  bool IsUsable() const {
    const int rows = codes.Size();
    return rows > 0 && idents.Size() == rows && nodeKeys.Size() == rows && settingNames.Size() == rows;
  }
  // The row of the code, 0 when it has none.
  int RowOf(const QRVUnicodeString& code) const { return codes.Locate(code); }
};

// The display value that the settings give the curve's row of a table, when they give one.
std::optional<int> DisplayValue(TableFill fill, const QRVUnicodeString& code,
                                const QRVListValQRVUnicodeString& names, const QRVRawCollint& values) {
  // Two lookups in a row: the code finds the table row, the row's setting name finds the position
  // in the settings, and that position gives the value. An empty answer means that a link is
  // missing. A found 0 is a real answer, and keeps FillShow from trying the older table.
  const CurveTable table(fill);
  if (!table.IsUsable() || names.Size() < 1 || names.Size() != values.Size()) return std::nullopt;
  const int row = table.RowOf(code);
  if (row == 0) return std::nullopt;
  const int setting = names.Locate(table.settingNames[row]);
  if (setting == 0) return std::nullopt;
  return values[setting];
}

// Adds the warning of a missing centre-line-of-bend definition to the owner, once.
HRESULT WarnOfBuiltInCentreLine(const QRVISpecObject_var& owner) {
  // Fails when the owner's part cannot be reached or does not offer both the report and its
  // manager. An entry that is already there counts as success.
  if (!owner) return E_FAIL;
  const QRVIPrtContainer_var container = owner->GetFeatContainer();
  const QRVIPrtPart_var part = container ? container->GetPart() : nullptr;
  const QRVIMfSynchroFailureReportMng_var manager = part;
  const QRVIMfSynchroFailureReport_var report = part;
  if (!manager || !report) return E_FAIL;
  const QRVUnicodeString text = QRVMsgCatalog::BuildMessage(WarningCatalog, CentreLineWarning, {}, {});
  // The line type, width and colour of one curve are requested separately and each request can
  // come through here, so without this search a single curve could add the same warning three
  // times. Feature and text must both match, as the owner may have other failures on record.
  for (int entry = 1; entry <= report->GetFailureCount(); ++entry)
    if (report->GetFailureFeature(entry) == owner && report->GetFailureText(entry) == text) return S_OK;
  manager->AddFailure(owner, text);
  return S_OK;
}

// The owner, its extensions and its children, in that order: where its curve attributes may stand.
QRVListValQRVISpecObject_var ComponentsOf(const QRVISpecObject_var& owner) {
  // The order matters to IdentifyCurve, which stops at the first known attribute that references
  // the storage: one on the owner wins over one on an extension or a child.
  QRVListValQRVISpecObject_var components;
  components.Append(owner);
  if (const QRVIOsmExtendable_var extendable = owner)
    for (const QRVISpecObject_var& extension : extendable->ListExtensions()) components.Append(extension);
  if (const QRVIDescendants_var descendants = owner)
    for (const QRVISpecObject_var& child : descendants->GetDirectChildren()) components.Append(child);
  return components;
}

// The part's current sheet feature: the current feature when it is one, else the body's current one.
QRVISpecObject_var CurrentSheetFeature(const QRVIPrtPart_var& part) {
  if (QRVISpecObject_var current = part->GetCurrentFeature(); QRVIsSheetFeature(current.Get()))
    return current;
  const QRVIMechanicalTool_var body = part->GetMainBody();
  return body ? body->GetCurrentShapeFeature() : nullptr;
}

// Compares places in the main body's history: with the current feature at 5, an owner at 7 lies
// after it and one at 3 does not. When the part, the body or either position cannot be found the
// answer is false, so missing information does not hide a curve.
bool LiesAfterCurrentFeature(const QRVISpecObject_var& owner) {
  const QRVIPrtContainer_var container = owner->GetFeatContainer();
  const QRVIPrtPart_var part = container ? container->GetPart() : nullptr;
  if (!part) return false;
  const QRVISpecObject_var current = CurrentSheetFeature(part);
  if (!current || current == owner) return false;
  const QRVIDescendants_var history = part->GetMainBody();
  if (!history) return false;
  const int ownerPosition = history->GetPosition(owner);
  const int currentPosition = history->GetPosition(current);
  return ownerPosition > 0 && currentPosition > 0 && ownerPosition > currentPosition;
}

}  // namespace

// Success does not mean a complete code. Parts that could not be settled stay 0, and the table
// lookup that follows then decides what becomes of them.
HRESULT QRVZLP_FeatFor1DBodyStorageImpl::IdentifyCurve(QRVZLPCurveCode& code) {
  code = {};
  const QRVISpecObject_var storage(GetImpl());
  if (!storage) return E_FAIL;
  const QRVISpecObject_var owner = storage->GetFather();
  if (!owner) return E_FAIL;

  // The flange is asked first, so an owner that answers as both flange and stamp is treated as a
  // flange. An owner that is neither falls into the flange family as well.
  if (QRVISmFlange_var(owner) || !QRVISmStamp_var(owner)) {
    code.family = SurfacicFlangeFamily;
  } else {
    code.family = StampFamily;
    code.variant = StampVariant(QRVISmStamp_var(owner));
  }
  // Reads the flange variant from its process parameter: value 1 gives variant 2, other values
  // give variant 1. Without such a parameter the variant stays 0.
  if (const QRVISpecAttrAccess_var attributes = owner; attributes && code.family == SurfacicFlangeFamily)
    for (const QRVISpecAttrKey_var& key : attributes->ListAttrKeys()) {
      if (std::string_view(key->GetName()) != "F_MPType") continue;
      if (const QRVICkeParm_var process = attributes->GetSpecObject(key)) {
        code.variant = process->ValueInteger() == HydroPressedProcess ? HydroPressed : BrakeFormed;
        break;
      }
    }

  for (const QRVISpecObject_var& component : ComponentsOf(owner)) {
    const QRVISpecAttrAccess_var attributes = component;
    if (!attributes) continue;
    for (const QRVISpecAttrKey_var& key : attributes->ListAttrKeys()) {
      // The type is tested first, so that a feature is requested only from attributes that hold
      // one. A reference under a name that is not in CurveKeys does not end the search.
      if (key->GetType() != tk_specobject || !(attributes->GetSpecObject(key) == storage)) continue;
      for (const CurveKey& known : CurveKeys)
        if (known.name == key->GetName()) {
          code.curve = known.curve;
          code.view = known.view;
          return S_OK;
        }
    }
  }
  // No known attribute references the storage: curve and view are still 0, but family and variant
  // are kept and the call succeeds.
  return S_OK;
}

// The owner must not be null, as the history test uses it directly. An owner without mechanical or
// graphic properties is not hidden on that account.
bool QRVZLP_FeatFor1DBodyStorageImpl::IsOwnerHidden(const QRVISpecObject_var& owner) {
  if (LiesAfterCurrentFeature(owner)) return true;
  if (const QRVIMechanicalProperties_var properties = owner; properties && properties->IsInactive() == 1)
    return true;
  const QRVIGraphicProperties_var graphics = owner;
  return graphics && graphics->GetShowMode() == 0;
}

HRESULT QRVZLP_FeatFor1DBodyStorageImpl::FillShow(QRVVisPropertiesValues& values) {
  const QRVISpecObject_var storage(GetImpl());
  if (!storage) return E_FAIL;
  // A hidden owner is a full answer, so the call succeeds without reading the settings or
  // identifying the curve.
  if (const QRVISpecObject_var owner = storage->GetFather(); owner && IsOwnerHidden(owner)) {
    values.SetShow(0);
    return S_OK;
  }
  // A curve whose display cannot be decided is not shown.
  values.SetShow(0);
  QRVListValQRVUnicodeString names;
  QRVRawCollint settings;
  // The result is held back: it matters at the end, and then just when no display value was found.
  const HRESULT read = QRVSmSettingsTools().ReadViewCharacteristicCurvesSettings(names, settings);
  QRVZLPCurveCode code;
  const HRESULT identified = IdentifyCurve(code);
  std::optional<int> display;
  if (SUCCEEDED(identified)) {
    const QRVUnicodeString text = CodeText(code);
    // The older tables are asked only when the current ones lead to no value, so a setting found
    // through the current tables takes precedence.
    display = DisplayValue(&QRVSmStandardTools::GetQDNStandardIdents, text, names, settings);
    if (!display) display = DisplayValue(&QRVSmStandardTools::GetQDNStandardIdentsOLD, text, names, settings);
  }
  if (display) {
    // Settings may hold numbers above 1; they are brought down to the two states shown and not
    // shown.
    values.SetShow(*display >= 1 ? 1 : 0);
    return S_OK;
  }
  // Nothing was decided, and the curve stays not shown as set above. The settings failure is
  // reported before the identification failure; if both steps succeeded, the code or its setting
  // was not found and the answer is E_FAIL.
  if (FAILED(read)) return read;
  return FAILED(identified) ? identified : E_FAIL;
}

// Without a document the output arguments are left as they came. Past that point they are zeroed,
// then the code parts are filled in before the standard is loaded, so a later failure still leaves
// the caller with the identified curve.
HRESULT QRVZLP_FeatFor1DBodyStorageImpl::GetStandardInfo(int& view, int& family, int& variant, int& curve,
                                                         int& visible) {
  const QRVISpecObject_var storage(GetImpl());
  const QRVILinkableObject_var container = storage ? storage->GetFeatContainer() : nullptr;
  QRVDocument* const document = container ? container->GetDocument() : nullptr;
  if (!document) return E_FAIL;
  view = family = variant = curve = visible = 0;
  QRVZLPCurveCode code;
  if (const HRESULT identified = IdentifyCurve(code); FAILED(identified)) return identified;
  view = code.view, family = code.family, variant = code.variant, curve = code.curve;

  QRVSmStandardTools standard;
  if (const HRESULT loaded = standard.GetQDNStandard(document); FAILED(loaded)) return loaded;
  const QRVUnicodeString text = CodeText(code);
  // A row in the current tables ends the search only if the standard can answer for its node key.
  // A missing row and a failed answer both lead on to the older tables.
  if (const CurveTable current(&QRVSmStandardTools::GetQDNStandardIdents); current.IsUsable())
    if (const int row = current.RowOf(text); row != 0)
      if (const HRESULT read = standard.IsStandardCCVisible(current.nodeKeys[row], visible); SUCCEEDED(read))
        return read;
  const CurveTable older(&QRVSmStandardTools::GetQDNStandardIdentsOLD);
  // An older table that could not be read returns its own error; one that was read but is unusable
  // or lacks the code gives E_FAIL.
  if (FAILED(older.read)) return older.read;
  const int row = older.IsUsable() ? older.RowOf(text) : 0;
  if (row == 0) return E_FAIL;
  return standard.IsStandardCCVisible(older.nodeKeys[row], visible);
}

HRESULT QRVZLP_FeatFor1DBodyStorageImpl::GetGraphicProperties(int& lineType, int& thickness, int& red,
                                                              int& green, int& blue, int& trimmed,
                                                              int& brokenDisplay, double& breakingLength,
                                                              int& clearance, double& clearanceLength) {
  // Cleared before the first possible failure, so a caller that ignores the result reads zeros and
  // not leftovers.
  lineType = thickness = red = green = blue = trimmed = brokenDisplay = clearance = 0;
  breakingLength = clearanceLength = 0.0;
  const QRVISpecObject_var storage(GetImpl());
  const QRVILinkableObject_var container = storage ? storage->GetFeatContainer() : nullptr;
  QRVDocument* const document = container ? container->GetDocument() : nullptr;
  if (!document) return E_FAIL;

  QRVSmStandardTools standard;
  if (const HRESULT loaded = standard.GetQDNStandard(document); FAILED(loaded)) return loaded;
  QRVZLPCurveCode code;
  if (const HRESULT identified = IdentifyCurve(code); FAILED(identified)) return identified;
  // The standard is asked by curve number alone: view, family and variant have no influence on the
  // line's look.
  const HRESULT read =
      standard.GetStandardCurvePropValue(code.curve, lineType, thickness, red, green, blue, trimmed,
                                         brokenDisplay, breakingLength, clearance, clearanceLength);
  if (FAILED(read) || !standard.IsOldCCInContext()) return read;

  // The standard lacks the centre line of bend: a displayed one warns its owner.
  QRVVisPropertiesValues display;
  // FillShow settles whether the owner deserves the warning, since a curve that is not displayed
  // should not raise one. From here on the result is that of the display and of the warning, no
  // longer that of the reading.
  const HRESULT shown = FillShow(display);
  if (FAILED(shown) || display.GetShow() != 1) return shown;
  return FAILED(WarnOfBuiltInCentreLine(storage->GetFather())) ? E_FAIL : shown;
}

// On success just the requested property is written. When the standard gives no answer, or the
// kind is above 3, all three built-in properties are written whichever was requested, and the
// special return code tells the caller that they are defaults.
HRESULT QRVZLP_FeatFor1DBodyStorageImpl::FillGraphicProperty(int kind, QRVVisPropertiesValues& values) {
  if (kind < 1) return E_FAIL;
  int lineType = 0, thickness = 0, red = 0, green = 0, blue = 0, trimmed = 0, broken = 0, clearance = 0;
  double breaking = 0.0, clearanceLength = 0.0;
  const HRESULT read = GetGraphicProperties(lineType, thickness, red, green, blue, trimmed, broken, breaking,
                                            clearance, clearanceLength);
  // The upper bound is checked before the cast, so the switch sees just the three values it
  // handles.
  if (SUCCEEDED(read) && kind <= static_cast<int>(Property::Color)) {
    switch (static_cast<Property>(kind)) {
      case Property::LineType:
        values.SetLineType(lineType);
        break;
      case Property::Width:
        values.SetWidth(thickness);
        break;
      case Property::Color:
        values.SetColor(red, green, blue);
        break;
    }
    return read;
  }
  // The reader's failure is answered by the fall-back, so it is no longer pending.
  QRVError::QRVCleanLastError();
  values.SetLineType(DefaultLineType);
  values.SetWidth(DefaultWidth);
  values.SetColor(DefaultColor[0], DefaultColor[1], DefaultColor[2]);
  return QRVZLPDefaultGraphicProperty;
}

HRESULT QRVZLP_FeatFor1DBodyStorageImpl::FillLineType(QRVVisPropertiesValues& values) {
  return FillGraphicProperty(static_cast<int>(Property::LineType), values);
}
HRESULT QRVZLP_FeatFor1DBodyStorageImpl::FillWidth(QRVVisPropertiesValues& values) {
  return FillGraphicProperty(static_cast<int>(Property::Width), values);
}
HRESULT QRVZLP_FeatFor1DBodyStorageImpl::FillColor(QRVVisPropertiesValues& values) {
  return FillGraphicProperty(static_cast<int>(Property::Color), values);
}

// Each kind of storage is bound to two interfaces, the common one and its own. The 2D kind is
// registered here beside the 1D kind, its one method being inline in the header.
QRV_BOA(QRVIZLP_FeatForTopoStorage, QRVZLP_FeatFor1DBodyStorageImpl, "QRVZLP_FeatFor1DBodyStorage");
QRV_TIE(QRVIZLP_FeatFor1DBodyStorage, QRVZLP_FeatFor1DBodyStorageImpl, "QRVZLP_FeatFor1DBodyStorage");
QRV_BOA(QRVIZLP_FeatForTopoStorage, QRVZLP_FeatFor2DBodyStorageImpl, "QRVZLP_FeatFor2DBodyStorage");
QRV_TIE(QRVIZLP_FeatFor2DBodyStorage, QRVZLP_FeatFor2DBodyStorageImpl, "QRVZLP_FeatFor2DBodyStorage");
