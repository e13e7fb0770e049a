// The aerospace characteristic-curve standard "Fenwardis" of a document: for every characteristic curve
// of the aerospace features whether it is shown by default in each view, and for every curve kind its
// graphic properties. The curve table links the four-digit curve codes (view, family, variant, curve)
// to row identifiers, the standard's visibility nodes and the display settings of the curves.
//
// A standard of an older layout lacks the centre-line-of-bend nodes; the readers then answer built-in
// values for them and remember it (IsOldCCInContext).
#pragma once

#include "QRVDocument.h"
#include "QRVStandards.h"

QRV_LIST_VAL(QRVUnicodeString);

class QRV_EXPORT QRVSmStandardTools {
 public:
  QRVSmStandardTools() = default;
  virtual ~QRVSmStandardTools();
  QRVSmStandardTools(const QRVSmStandardTools&) = delete;
  QRVSmStandardTools& operator=(const QRVSmStandardTools&) = delete;

  // Holds the document's standard manager with "Fenwardis" in it, imported from "Fenwardis.xml" when the
  // document has it not yet; E_FAIL, holding nothing, when no standard could be had.
  HRESULT GetQDNStandard(QRVDocument* document);
  // The manager held, without a new reference.
  HRESULT GetStandardMgr(QRVIStandardManager*& manager);
  // Whether a reader answered a built-in value for a missing centre-line-of-bend node.
  unsigned char IsOldCCInContext() const { return _oldStandard; }

  // The current and the older curve table (46 rows each), which need no loaded standard.
  static HRESULT GetQDNStandardIdents(QRVListValQRVUnicodeString& codes, QRVListValQRVUnicodeString& idents,
                                      QRVListValQRVUnicodeString& nodeKeys,
                                      QRVListValQRVUnicodeString& settingNames);
  static HRESULT GetQDNStandardIdentsOLD(QRVListValQRVUnicodeString& codes,
                                         QRVListValQRVUnicodeString& idents,
                                         QRVListValQRVUnicodeString& nodeKeys,
                                         QRVListValQRVUnicodeString& settingNames);

  // 1 when the visibility node of the key says "Yes", else 0.
  HRESULT IsStandardCCVisible(const QRVUnicodeString& nodeKey, int& visible);
  // The graphic properties of a curve kind (1 OML, 2 IML, 3 BTL support, 4 BTL feature, 5 OML_2, 6 CLB).
  // Line type, thickness and colour must be read; the others are 0 when they cannot be.
  HRESULT GetStandardCurvePropValue(const int& kind, int& lineType, int& thickness, int& red, int& green,
                                    int& blue, int& trimmed, int& brokenDisplay, double& breakingLength,
                                    int& clearance, double& clearanceLength);
  // The identifier and default visibility of every row of the table, by the standard.
  HRESULT ReadViewCharacteristicCurvesStandard(QRVDocument* document, QRVListValQRVUnicodeString& idents,
                                               QRVRawCollint& visibilities);

  // Readers of one node, by its full key.
  HRESULT FindStandardLineType(const QRVUnicodeString& key, int& lineType);
  HRESULT FindStandardLineThickness(const QRVUnicodeString& key, int& thickness);
  HRESULT FindStandardLineColor(const QRVUnicodeString& key, int& red, int& green, int& blue);
  HRESULT FindStandardLineTrimmed(const QRVUnicodeString& key, int& value);
  HRESULT FindStandardLineBrokenDisplay(const QRVUnicodeString& key, int& value);
  HRESULT FindStandardLineClearance(const QRVUnicodeString& key, int& value);
  HRESULT FindStandardLineBreakingLength(const QRVUnicodeString& key, double& length);
  HRESULT FindStandardLineClearanceLength(const QRVUnicodeString& key, double& length);
  // A length text in the knowledge unit of lengths; fails unless it is strictly positive.
  static HRESULT ComputeBreakingLength(const QRVUnicodeString& text, double& length);

  // Checks the document's standard node by node against a reference file of pairs of lines, a key line
  // holding "Fenwardis" and the value line after it. Status: 0 every pair matched, 8 no document, 9 no
  // standard, 10 no pairs read from the file, 11 a pair did not match (the check stops at it).
  HRESULT TestQDNStandardReadInDocument(QRVDocument* document, const QRVUnicodeString& referenceFile,
                                        int& status);
  // The pairs of the reference file, each line whole and stripped of its end of line and trailing blanks;
  // fails on a read error before the end of the file, and unless there are as many values as keys.
  HRESULT GetQDNRefStandardValues(const QRVUnicodeString& referenceFile, QRVListValQRVUnicodeString& keys,
                                  QRVListValQRVUnicodeString& values);
  // Parse a value line ("... (r,g,b)", "... int : n", "... name : E, Value : n") and compare it: 0 on a
  // match, E_FAIL otherwise.
  static HRESULT CompareColor(const QRVUnicodeString& line, const int& red, const int& green,
                              const int& blue);
  static HRESULT CompareInt(const QRVUnicodeString& line, const int& expected);
  static HRESULT CompareEnum(const QRVUnicodeString& line, const QRVUnicodeString& enumName,
                             const int& expected);

 private:
  HRESULT CompareQDNStandardToReferenceFile(const QRVUnicodeString& key, const QRVUnicodeString& line);
  HRESULT FindStandardNodeEnumValue(const QRVUnicodeString& key, const char* enumType, QRVString& value);
  HRESULT FindStandardNodeIntValue(const QRVUnicodeString& key, int& value);
  HRESULT FindYesNo(const QRVUnicodeString& key, int& value);
  HRESULT FindLength(const QRVUnicodeString& key, double& length);
  // An integer node, or the built-in value of its centre-line-of-bend key.
  HRESULT FindLineCode(const QRVUnicodeString& key, int preset, const char* builtInKey, int builtIn,
                       int& value);
  void ReleaseManager();

  QRVIStandardManager* _manager = nullptr;
  unsigned char _oldStandard = 0;
};
