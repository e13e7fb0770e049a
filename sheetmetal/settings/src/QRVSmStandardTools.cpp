#include "QRVSmStandardTools.h"

#include <array>
#include <string>
#include <string_view>

#include "QRVFile.h"
#include "QRVICkeParm.h"

namespace {

constexpr const char* StandardName = "Fenwardis";
constexpr const char* StandardFile = "Fenwardis.xml";
constexpr const char* YesNo = "YesNo";
constexpr std::string_view ViewNodes = "Fenwardis.CharacteristicCurves.View";
constexpr std::string_view GraphicNodes = "Fenwardis.CharacteristicCurves.Graphic";
// The older table names the surfacic flanges one level deeper.
constexpr std::string_view FlangeNodes = ".Flanges.";
constexpr std::string_view OlderFlangeNodes = ".Flanges.SurfacicFlange.";

// Of an older standard, which has no centre-line-of-bend nodes: its visibility in the flat pattern, and
// its graphic properties.
constexpr std::array<std::string_view, 2> OlderCentreLineViewKeys = {
    "Fenwardis.CharacteristicCurves.View.Flanges.SurfacicFlange.HydroPressed.CLB.UnFolded",
    "Fenwardis.CharacteristicCurves.View.Flanges.SurfacicFlange.BrakeFormed.CLB.UnFolded"};
constexpr const char* CentreLineLineTypeKey = "Fenwardis.CharacteristicCurves.Graphic.CLB.Linetype";
constexpr const char* CentreLineThicknessKey = "Fenwardis.CharacteristicCurves.Graphic.CLB.Thickness";
constexpr const char* CentreLineColorKey = "Fenwardis.CharacteristicCurves.Graphic.CLB.Color";
constexpr int CentreLineLineType = 4;
constexpr int CentreLineThickness = 2;
constexpr int CentreLineGrey = 100;

// What a reader answers before it has read anything.
constexpr int PresetLineType = 1;
constexpr int PresetThickness = 2;
constexpr std::array<int, 3> PresetColor = {0, 0, 255};
constexpr int ColorValueCount = 3;

struct CurveRow {
  const char* code;
  const char* ident;
  const char* nodeSuffix;  // of the current table
  const char* settingName;
};

// One row per characteristic curve and view; the 20 surfacic-flange rows come first.
constexpr int FlangeRowCount = 20;
constexpr std::array<CurveRow, 46> CurveTable = {{
    {"1111", "OMLSurfFlgBFViewFD", ".Flanges.BrakeFormed.OML.Folded", "ZLPViewFDSurfFlgOMLBF"},
    {"2111", "OMLSurfFlgBFViewFP", ".Flanges.BrakeFormed.OML.UnFolded", "ZLPViewFPSurfFlgOMLBF"},
    {"1112", "IMLSurfFlgBFViewFD", ".Flanges.BrakeFormed.IML.Folded", "ZLPViewFDSurfFlgIMLBF"},
    {"2112", "IMLSurfFlgBFViewFP", ".Flanges.BrakeFormed.IML.UnFolded", "ZLPViewFPSurfFlgIMLBF"},
    {"1113", "BTLSuppSurfFlgBFViewFD", ".Flanges.BrakeFormed.BTL_Support.Folded",
     "ZLPViewFDSurfFlgBTLSuppBF"},
    {"2113", "BTLSuppSurfFlgBFViewFP", ".Flanges.BrakeFormed.BTL_Support.UnFolded",
     "ZLPViewFPSurfFlgBTLSuppBF"},
    {"1114", "BTLFeatSurfFlgBFViewFD", ".Flanges.BrakeFormed.BTL_Feature.Folded",
     "ZLPViewFDSurfFlgBTLFeatBF"},
    {"2114", "BTLFeatSurfFlgBFViewFP", ".Flanges.BrakeFormed.BTL_Feature.UnFolded",
     "ZLPViewFPSurfFlgBTLFeatBF"},
    {"2115", "OML2SurfFlgBFViewFP", ".Flanges.BrakeFormed.OML_2.UnFolded", "ZLPViewFPSurfFlgOML2BF"},
    {"2116", "CLBSurfFlgBFViewFP", ".Flanges.BrakeFormed.CLB.UnFolded", "ZLPViewFPSurfFlgCLBBF"},
    {"1121", "OMLSurfFlgHFViewFD", ".Flanges.HydroPressed.OML.Folded", "ZLPViewFDSurfFlgOMLHF"},
    {"2121", "OMLSurfFlgHFViewFP", ".Flanges.HydroPressed.OML.UnFolded", "ZLPViewFPSurfFlgOMLHF"},
    {"1122", "IMLSurfFlgHFViewFD", ".Flanges.HydroPressed.IML.Folded", "ZLPViewFDSurfFlgIMLHF"},
    {"2122", "IMLSurfFlgHFViewFP", ".Flanges.HydroPressed.IML.UnFolded", "ZLPViewFPSurfFlgIMLHF"},
    {"1123", "BTLSuppSurfFlgHFViewFD", ".Flanges.HydroPressed.BTL_Support.Folded",
     "ZLPViewFDSurfFlgBTLSuppHF"},
    {"2123", "BTLSuppSurfFlgHFViewFP", ".Flanges.HydroPressed.BTL_Support.UnFolded",
     "ZLPViewFPSurfFlgBTLSuppHF"},
    {"1124", "BTLFeatSurfFlgHFViewFD", ".Flanges.HydroPressed.BTL_Feature.Folded",
     "ZLPViewFDSurfFlgBTLFeatHF"},
    {"2124", "BTLFeatSurfFlgHFViewFP", ".Flanges.HydroPressed.BTL_Feature.UnFolded",
     "ZLPViewFPSurfFlgBTLFeatHF"},
    {"2125", "OML2SurfFlgHFViewFP", ".Flanges.HydroPressed.OML_2.UnFolded", "ZLPViewFPSurfFlgOML2HF"},
    {"2126", "CLBSurfFlgHFViewFP", ".Flanges.HydroPressed.CLB.UnFolded", "ZLPViewFPSurfFlgCLBHF"},
    {"1311", "OMLFlgHoleViewFD", ".Stamps.FlangedHole.OML.Folded", "ZLPViewFDFlgHoleOML"},
    {"2311", "OMLFlgHoleViewFP", ".Stamps.FlangedHole.OML.UnFolded", "ZLPViewFPFlgHoleOML"},
    {"1312", "IMLFlgHoleViewFD", ".Stamps.FlangedHole.IML.Folded", "ZLPViewFDFlgHoleIML"},
    {"2312", "IMLFlgHoleViewFP", ".Stamps.FlangedHole.IML.UnFolded", "ZLPViewFPFlgHoleIML"},
    {"1314", "BTLFeatFlgHoleViewFD", ".Stamps.FlangedHole.BTL_Feature.Folded", "ZLPViewFDFlgHoleBTLFeat"},
    {"2314", "BTLFeatFlgHoleViewFP", ".Stamps.FlangedHole.BTL_Feature.UnFolded", "ZLPViewFPFlgHoleBTLFeat"},
    {"1324", "BTLFeatBeadViewFD", ".Stamps.Bead.BTL_Feature.Folded", "ZLPViewFDBeadBTLFeat"},
    {"2324", "BTLFeatBeadViewFP", ".Stamps.Bead.BTL_Feature.UnFolded", "ZLPViewFPBeadBTLFeat"},
    {"1334", "BTLFeatCircStampViewFD", ".Stamps.CircStamp.BTL_Feature.Folded", "ZLPViewFDCircStampBTLFeat"},
    {"2334", "BTLFeatCircStampViewFP", ".Stamps.CircStamp.BTL_Feature.UnFolded", "ZLPViewFPCircStampBTLFeat"},
    {"1344", "BTLFeatSurfStampViewFD", ".Stamps.SurfStamp.BTL_Feature.Folded", "ZLPViewFDSurfStampBTLFeat"},
    {"2344", "BTLFeatSurfStampViewFP", ".Stamps.SurfStamp.BTL_Feature.UnFolded", "ZLPViewFPSurfStampBTLFeat"},
    {"1351", "OMLFlgCutViewFD", ".Stamps.FlangedCutout.OML.Folded", "ZLPViewFDFlgCutOML"},
    {"2351", "OMLFlgCutViewFP", ".Stamps.FlangedCutout.OML.UnFolded", "ZLPViewFPFlgCutOML"},
    {"1352", "IMLFlgCutViewFD", ".Stamps.FlangedCutout.IML.Folded", "ZLPViewFDFlgCutIML"},
    {"2352", "IMLFlgCutViewFP", ".Stamps.FlangedCutout.IML.UnFolded", "ZLPViewFPFlgCutIML"},
    {"1354", "BTLFeatFlgCutViewFD", ".Stamps.FlangedCutout.BTL_Feature.Folded", "ZLPViewFDFlgCutBTLFeat"},
    {"2354", "BTLFeatFlgCutViewFP", ".Stamps.FlangedCutout.BTL_Feature.UnFolded", "ZLPViewFPFlgCutBTLFeat"},
    {"1364", "BTLFeatStiffStampViewFD", ".Stamps.StiffStamp.BTL_Feature.Folded",
     "ZLPViewFDStiffStampBTLFeat"},
    {"2364", "BTLFeatStiffStampViewFP", ".Stamps.StiffStamp.BTL_Feature.UnFolded",
     "ZLPViewFPStiffStampBTLFeat"},
    {"1374", "BTLFeatCurveStampViewFD", ".Stamps.CurveStamp.BTL_Feature.Folded",
     "ZLPViewFDCurveStampBTLFeat"},
    {"2374", "BTLFeatCurveStampViewFP", ".Stamps.CurveStamp.BTL_Feature.UnFolded",
     "ZLPViewFPCurveStampBTLFeat"},
    {"1384", "BTLFeatUserStampViewFD", ".Stamps.UserStamp.BTL_Feature.Folded", "ZLPViewFDUserStampBTLFeat"},
    {"2384", "BTLFeatUserStampViewFP", ".Stamps.UserStamp.BTL_Feature.UnFolded", "ZLPViewFPUserStampBTLFeat"},
    {"1394", "BTLFeatOtherStampViewFD", ".Stamps.OtherStamp.BTL_Feature.Folded",
     "ZLPViewFDOtherStampBTLFeat"},
    {"2394", "BTLFeatOtherStampViewFP", ".Stamps.OtherStamp.BTL_Feature.UnFolded",
     "ZLPViewFPOtherStampBTLFeat"},
}};

// The node parts of the curve kinds 1 to 6 and of their graphic properties.
constexpr std::array<const char*, 6> KindNodes = {".OML",         ".IML",   ".BTL_Support",
                                                  ".BTL_Feature", ".OML_2", ".CLB"};

std::string OlderNodeSuffix(std::string_view suffix) {
  std::string older(suffix);
  older.replace(0, FlangeNodes.size(), OlderFlangeNodes);
  return older;
}

HRESULT FillTable(bool older, QRVListValQRVUnicodeString& codes, QRVListValQRVUnicodeString& idents,
                  QRVListValQRVUnicodeString& nodeKeys, QRVListValQRVUnicodeString& settingNames) {
  codes.RemoveAll(), idents.RemoveAll(), nodeKeys.RemoveAll(), settingNames.RemoveAll();
  int row = 0;
  for (const CurveRow& curve : CurveTable) {
    const bool flange = row++ < FlangeRowCount;
    codes.Append(QRVUnicodeString(curve.code));
    idents.Append(QRVUnicodeString(curve.ident));
    const std::string suffix = older && flange ? OlderNodeSuffix(curve.nodeSuffix) : curve.nodeSuffix;
    nodeKeys.Append(QRVUnicodeString(std::string(ViewNodes) + suffix));
    settingNames.Append(QRVUnicodeString(curve.settingName));
  }
  const int size = codes.Size();
  return size > 0 && idents.Size() == size && nodeKeys.Size() == size && settingNames.Size() == size ? S_OK
                                                                                                     : E_FAIL;
}

// The reads go through the manager's value interface, taken for each read.
QRVHandle<QRVIStandardValue> ValuesOf(QRVIStandardManager* manager) {
  return QRVHandle<QRVIStandardValue>(manager);
}

bool IsOneOf(const QRVUnicodeString& key, const auto& keys) {
  for (std::string_view known : keys)
    if (key == known) return true;
  return false;
}

}  // namespace

QRVSmStandardTools::~QRVSmStandardTools() { ReleaseManager(); }

void QRVSmStandardTools::ReleaseManager() {
  if (_manager) _manager->Release();
  _manager = nullptr;
}

HRESULT QRVSmStandardTools::GetQDNStandard(QRVDocument* document) {
  if (!document) return E_FAIL;
  ReleaseManager();
  document->QueryInterface(QRVIStandardManager::ClassId(), reinterpret_cast<void**>(&_manager));
  QRVStandard_var standard;
  if (_manager && FAILED(_manager->FindStandard(StandardName, standard))) {
    QRVStandard_var imported;
    if (SUCCEEDED(_manager->ImportStandard(StandardFile, 0, imported)))
      _manager->FindStandard(StandardName, standard);
  }
  if (standard) return S_OK;
  ReleaseManager();
  return E_FAIL;
}

HRESULT QRVSmStandardTools::GetStandardMgr(QRVIStandardManager*& manager) {
  manager = _manager;
  return _manager ? S_OK : E_FAIL;
}

HRESULT QRVSmStandardTools::GetQDNStandardIdents(QRVListValQRVUnicodeString& codes,
                                                 QRVListValQRVUnicodeString& idents,
                                                 QRVListValQRVUnicodeString& nodeKeys,
                                                 QRVListValQRVUnicodeString& settingNames) {
  return FillTable(false, codes, idents, nodeKeys, settingNames);
}

HRESULT QRVSmStandardTools::GetQDNStandardIdentsOLD(QRVListValQRVUnicodeString& codes,
                                                    QRVListValQRVUnicodeString& idents,
                                                    QRVListValQRVUnicodeString& nodeKeys,
                                                    QRVListValQRVUnicodeString& settingNames) {
  return FillTable(true, codes, idents, nodeKeys, settingNames);
}

// A node of another enumeration type reads as "No".
HRESULT QRVSmStandardTools::FindStandardNodeEnumValue(const QRVUnicodeString& key, const char* enumType,
                                                      QRVString& value) {
  value = QRVString("No");
  if (!_manager) return E_FAIL;
  const auto values = ValuesOf(_manager);
  if (!values) return E_NOINTERFACE;
  QRVString type;
  HRESULT read = values->GetEnumType(key.c_str(), type);
  if (SUCCEEDED(read) && type == enumType) read = values->GetEnumValue(key.c_str(), value);
  return read;
}

HRESULT QRVSmStandardTools::FindStandardNodeIntValue(const QRVUnicodeString& key, int& value) {
  value = 0;
  if (!_manager) return E_FAIL;
  const auto values = ValuesOf(_manager);
  if (!values) return E_NOINTERFACE;
  return values->GetInteger(key.c_str(), value);
}

HRESULT QRVSmStandardTools::IsStandardCCVisible(const QRVUnicodeString& nodeKey, int& visible) {
  visible = 0;
  QRVString value;
  const HRESULT read = FindStandardNodeEnumValue(nodeKey, YesNo, value);
  if (SUCCEEDED(read)) {
    visible = value == "Yes" ? 1 : 0;
    return read;
  }
  if (!IsOneOf(nodeKey, OlderCentreLineViewKeys)) return read;
  visible = 1;
  _oldStandard = 1;
  return S_OK;
}

HRESULT QRVSmStandardTools::FindYesNo(const QRVUnicodeString& key, int& value) {
  value = 0;
  QRVString text;
  const HRESULT read = FindStandardNodeEnumValue(key, YesNo, text);
  if (SUCCEEDED(read)) value = text == "Yes" ? 1 : 0;
  return read;
}

HRESULT QRVSmStandardTools::FindStandardLineTrimmed(const QRVUnicodeString& key, int& value) {
  return FindYesNo(key, value);
}
HRESULT QRVSmStandardTools::FindStandardLineBrokenDisplay(const QRVUnicodeString& key, int& value) {
  return FindYesNo(key, value);
}
HRESULT QRVSmStandardTools::FindStandardLineClearance(const QRVUnicodeString& key, int& value) {
  return FindYesNo(key, value);
}

HRESULT QRVSmStandardTools::FindLineCode(const QRVUnicodeString& key, int preset, const char* builtInKey,
                                         int builtIn, int& value) {
  value = preset;
  int read = 0;
  HRESULT code = E_FAIL;
  if (const auto values = ValuesOf(_manager)) code = values->GetInteger(key.c_str(), read);
  if (SUCCEEDED(code)) {
    value = read;
    return code;
  }
  if (!(key == builtInKey)) return code;
  value = builtIn;
  _oldStandard = 1;
  return S_OK;
}

HRESULT QRVSmStandardTools::FindStandardLineType(const QRVUnicodeString& key, int& lineType) {
  return FindLineCode(key, PresetLineType, CentreLineLineTypeKey, CentreLineLineType, lineType);
}

HRESULT QRVSmStandardTools::FindStandardLineThickness(const QRVUnicodeString& key, int& thickness) {
  return FindLineCode(key, PresetThickness, CentreLineThicknessKey, CentreLineThickness, thickness);
}

HRESULT QRVSmStandardTools::FindStandardLineColor(const QRVUnicodeString& key, int& red, int& green,
                                                  int& blue) {
  red = PresetColor[0], green = PresetColor[1], blue = PresetColor[2];
  if (!_manager) return E_FAIL;
  const auto values = ValuesOf(_manager);
  if (!values) return E_NOINTERFACE;
  int type = QRVStandardNoValue;
  if (FAILED(values->GetValueType(key.c_str(), type))) {
    if (!(key == CentreLineColorKey)) return E_FAIL;
    red = green = blue = CentreLineGrey;
    _oldStandard = 1;
    return S_OK;
  }
  int count = 0;
  if (type != QRVStandardColor || FAILED(values->GetValueCount(key.c_str(), count)) ||
      count != ColorValueCount)
    return E_FAIL;
  std::array<int, ColorValueCount> rgb{};
  for (int index = 1; index <= ColorValueCount; ++index)
    if (const HRESULT read = values->GetInteger(key.c_str(), index, rgb[index - 1]); FAILED(read))
      return read;
  red = rgb[0], green = rgb[1], blue = rgb[2];
  return S_OK;
}

HRESULT QRVSmStandardTools::ComputeBreakingLength(const QRVUnicodeString& text, double& length) {
  length = 0.0;
  if (text.IsEmpty()) return E_FAIL;
  const QRVICkeParmFactory_var factory = QRVCkeGlobalFunctions::GetVolatileFactory();
  const QRVICkeParm_var parameter = factory ? factory->CreateLength("BreakingLength", 0.0) : nullptr;
  if (!parameter) return E_FAIL;
  parameter->Valuate(text.c_str());
  // In the storage unit of lengths, millimetres: "5mm" is 5.
  const QRVIParmAsStored_var stored = parameter;
  if (!stored) return E_FAIL;
  length = stored->ValueStored();
  return length > 0.0 ? S_OK : E_FAIL;
}

HRESULT QRVSmStandardTools::FindLength(const QRVUnicodeString& key, double& length) {
  length = 0.0;
  if (!_manager) return E_FAIL;
  const auto values = ValuesOf(_manager);
  if (!values) return E_NOINTERFACE;
  QRVString text;
  if (const HRESULT read = values->GetText(key.c_str(), 1, text); FAILED(read)) return read;
  return ComputeBreakingLength(QRVUnicodeString(text), length);
}

HRESULT QRVSmStandardTools::FindStandardLineBreakingLength(const QRVUnicodeString& key, double& length) {
  return FindLength(key, length);
}
HRESULT QRVSmStandardTools::FindStandardLineClearanceLength(const QRVUnicodeString& key, double& length) {
  return FindLength(key, length);
}

HRESULT QRVSmStandardTools::GetStandardCurvePropValue(const int& kind, int& lineType, int& thickness,
                                                      int& red, int& green, int& blue, int& trimmed,
                                                      int& brokenDisplay, double& breakingLength,
                                                      int& clearance, double& clearanceLength) {
  lineType = thickness = red = green = blue = trimmed = brokenDisplay = clearance = 0;
  breakingLength = clearanceLength = 0.0;
  if (kind < 1 || kind > static_cast<int>(KindNodes.size())) return E_FAIL;
  const std::string base = std::string(GraphicNodes) + KindNodes[kind - 1];
  const auto key = [&](const char* property) { return QRVUnicodeString(base + property); };

  HRESULT read = FindStandardLineType(key(".Linetype"), lineType);
  if (SUCCEEDED(read)) read = FindStandardLineThickness(key(".Thickness"), thickness);
  if (SUCCEEDED(read)) read = FindStandardLineColor(key(".Color"), red, green, blue);
  if (FAILED(read)) {
    lineType = thickness = red = green = blue = 0;
    return read;
  }

  // The other properties are optional: what cannot be read is 0.
  if (FAILED(FindStandardLineTrimmed(key(".Trimmed"), trimmed))) {
    trimmed = 0;
    return read;
  }
  if (FAILED(FindStandardLineBrokenDisplay(key(".BrokenDisplay"), brokenDisplay)) ||
      FAILED(FindStandardLineBreakingLength(key(".BreakingLength"), breakingLength)))
    brokenDisplay = 0, breakingLength = 0.0;
  if (FAILED(FindStandardLineClearance(key(".Clearance"), clearance)) ||
      FAILED(FindStandardLineClearanceLength(key(".ClearanceLength"), clearanceLength)))
    clearance = 0, clearanceLength = 0.0;
  return read;
}

HRESULT QRVSmStandardTools::ReadViewCharacteristicCurvesStandard(QRVDocument* document,
                                                                 QRVListValQRVUnicodeString& idents,
                                                                 QRVRawCollint& visibilities) {
  idents.RemoveAll();
  visibilities.RemoveAll();
  if (!document || FAILED(GetQDNStandard(document))) return E_FAIL;

  // One pass over a table; false when the table is malformed or a row cannot be read.
  const auto readAll = [&](auto fill) {
    QRVListValQRVUnicodeString codes, rowIdents, nodeKeys, names;
    if (FAILED(fill(codes, rowIdents, nodeKeys, names))) return false;
    for (int row = 1; row <= nodeKeys.Size(); ++row) {
      int visible = 0;
      if (FAILED(IsStandardCCVisible(nodeKeys[row], visible))) return false;
      idents.Append(rowIdents[row]);
      visibilities.Append(visible);
    }
    return true;
  };
  if (!readAll(&GetQDNStandardIdents)) {
    idents.RemoveAll();
    visibilities.RemoveAll();
    readAll(&GetQDNStandardIdentsOLD);
  }
  if (idents.Size() > 0 && idents.Size() == visibilities.Size()) return S_OK;
  idents.RemoveAll();
  visibilities.RemoveAll();
  return E_FAIL;
}

namespace {

// The status codes of the reference-file check.
constexpr int CheckMatched = 0;
constexpr int CheckNoDocument = 8;
constexpr int CheckNoStandard = 9;
constexpr int CheckNoPairs = 10;
constexpr int CheckMismatch = 11;
constexpr int LineBufferSize = 256;

// The number of a part of a value line, 0 when it holds none.
int NumberIn(const std::string& text) {
  int value = 0;
  return QRVUnicodeString(text).ConvertToNum(&value) == 1 ? value : 0;
}

// Reads one whole line, however long, into line; false at the end of the file, and on a read error,
// which sets failed.
bool ReadLine(int file, std::string& line, bool& failed) {
  line.clear();
  failed = false;
  char buffer[LineBufferSize];
  while (QRVFEof(file)) {
    if (FAILED(QRVFGets(buffer, LineBufferSize, file))) {
      failed = true;
      return false;
    }
    line += buffer;
    if (!line.empty() && line.back() == '\n') return true;
  }
  return !line.empty();
}

}  // namespace

HRESULT QRVSmStandardTools::GetQDNRefStandardValues(const QRVUnicodeString& referenceFile,
                                                    QRVListValQRVUnicodeString& keys,
                                                    QRVListValQRVUnicodeString& values) {
  keys.RemoveAll();
  values.RemoveAll();
  int file = 0;
  if (const HRESULT opened = QRVFOpen(referenceFile.c_str(), "r", &file); FAILED(opened)) return opened;
  bool keyExpected = true;
  bool failed = false;
  for (std::string read; ReadLine(file, read, failed);) {
    QRVUnicodeString line(read);
    line.Strip(QRVString::StripEnd, '\n');
    line.Strip(QRVString::StripEnd, ' ');
    if (line.IsEmpty()) continue;
    if (keyExpected) {
      if (!line.Contains("Fenwardis")) continue;
      keys.Append(line);
    } else {
      values.Append(line);
    }
    keyExpected = !keyExpected;
  }
  const HRESULT closed = QRVFClose(file);
  if (failed) return E_FAIL;
  if (FAILED(closed)) return closed;
  return keys.Size() > 0 && keys.Size() == values.Size() ? S_OK : E_FAIL;
}

HRESULT QRVSmStandardTools::TestQDNStandardReadInDocument(QRVDocument* document,
                                                          const QRVUnicodeString& referenceFile,
                                                          int& status) {
  status = CheckMatched;
  if (!document) {
    status = CheckNoDocument;
    return E_FAIL;
  }
  if (FAILED(GetQDNStandard(document)) || !_manager) {
    status = CheckNoStandard;
    return E_FAIL;
  }
  QRVListValQRVUnicodeString keys, values;
  if (FAILED(GetQDNRefStandardValues(referenceFile, keys, values)) || keys.Size() == 0 ||
      keys.Size() != values.Size()) {
    status = CheckNoPairs;
    return E_FAIL;
  }
  HRESULT compared = S_OK;
  for (int pair = 1; pair <= keys.Size(); ++pair) {
    compared = CompareQDNStandardToReferenceFile(keys[pair], values[pair]);
    if (FAILED(compared)) {
      status = CheckMismatch;
      break;
    }
  }
  return compared;
}

HRESULT QRVSmStandardTools::CompareQDNStandardToReferenceFile(const QRVUnicodeString& key,
                                                              const QRVUnicodeString& line) {
  if (!_manager) return E_FAIL;
  if (key.Contains("Color")) {
    int red = 0, green = 0, blue = 0;
    if (const HRESULT read = FindStandardLineColor(key, red, green, blue); FAILED(read)) return read;
    return CompareColor(line, red, green, blue);
  }
  if (key.Contains("Linetype")) {
    int lineType = 0;
    if (const HRESULT read = FindStandardLineType(key, lineType); FAILED(read)) return read;
    return CompareInt(line, lineType);
  }
  if (key.Contains("Thickness")) {
    int thickness = 0;
    if (const HRESULT read = FindStandardLineThickness(key, thickness); FAILED(read)) return read;
    return CompareInt(line, thickness);
  }
  if (key.Contains("View")) {
    QRVString text;
    if (const HRESULT read = FindStandardNodeEnumValue(key, YesNo, text); FAILED(read)) return read;
    const int coded = text == "Yes" ? 2 : text == "No" ? 1 : 0;
    return CompareEnum(line, QRVUnicodeString(YesNo), coded);
  }
  return E_FAIL;
}

HRESULT QRVSmStandardTools::CompareInt(const QRVUnicodeString& line, const int& expected) {
  constexpr std::string_view marker = "int : ";
  if (line.GetLength() < 9) return E_FAIL;
  const int at = line.Search("int :");
  if (at < 1 || line.GetLength() <= at + static_cast<int>(marker.size())) return E_FAIL;
  int value = 0;
  if (QRVUnicodeString(line.Sub(at + static_cast<int>(marker.size()))).ConvertToNum(&value) != 1)
    return E_FAIL;
  return value == expected ? S_OK : E_FAIL;
}

HRESULT QRVSmStandardTools::CompareEnum(const QRVUnicodeString& line, const QRVUnicodeString& enumName,
                                        const int& expected) {
  if (line.GetLength() < 11) return E_FAIL;
  const int at = line.Search("name :");
  if (at < 1) return E_FAIL;
  const QRVUnicodeString rest(line.Sub(at + 7));
  const int comma = rest.Search(",");
  if (comma < 1) return E_FAIL;
  const QRVUnicodeString name(rest.Sub(0, comma));
  const int valueAt = rest.Search("Value");
  if (valueAt < 0) return E_FAIL;
  int value = 0;
  if (QRVUnicodeString(rest.Sub(valueAt + 8)).ConvertToNum(&value) != 1) return E_FAIL;
  return name == enumName && value == expected ? S_OK : E_FAIL;
}

HRESULT QRVSmStandardTools::CompareColor(const QRVUnicodeString& line, const int& red, const int& green,
                                         const int& blue) {
  if (line.GetLength() <= 20) return E_FAIL;
  const int open = line.Search("(");
  if (open < 1) return E_FAIL;
  const std::string after = line.Sub(open + 1);
  std::array<int, ColorValueCount> rgb{};
  const size_t first = after.find(',');
  if (first != std::string::npos && first >= 1) {
    rgb[0] = NumberIn(after.substr(0, first));
    const std::string rest = after.substr(first + 1);
    const size_t second = rest.find(',');
    if (second != std::string::npos) {
      rgb[1] = NumberIn(rest.substr(0, second));
      const std::string last = rest.substr(second + 1);
      if (const size_t close = last.find(')'); close != std::string::npos)
        rgb[2] = NumberIn(last.substr(0, close));
    }
  }
  return rgb[0] == red && rgb[1] == green && rgb[2] == blue ? S_OK : E_FAIL;
}
