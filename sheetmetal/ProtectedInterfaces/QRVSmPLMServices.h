// Standard files (sheet, bend and hole tables) kept as stored objects: a representation reference or a
// document made from the file and tagged with identification attributes, so that it can be found again,
// opened, locked, saved and read as a knowledge sheet. Results are 0 or E_FAIL; nothing raises an error.
#pragma once

#include "QRVICkeParm.h"
#include "QRVICkeRelation.h"
#include "QRVList.h"
#include "QRVPLMServices.h"
#include "QRVString.h"

QRV_LIST_VAL(QRVString);
QRV_LIST_VAL(QRVUnicodeString);
using QRVListValQRVICkeParm_var = QRVList<QRVICkeParm_var>;

class QRV_EXPORT QRVSmPLMServices {
 public:
  // 1 for representation references, 0 for documents: the knowledge setting, unless "ADL_ODT_TMP" is
  // defined, which chooses representations unless "ZLP_PLMDmtDoc" is defined too.
  static int GetRepRefSetting();
  static void GetVersionAttributeNames(QRVListValQRVUnicodeString& names);

  // Kind 1 makes a representation reference, any other a document. The names and values pair up.
  static HRESULT CreateDocFromNonQelvoFile(int kind, const QRVString& path, const QRVListValQRVString& names,
                                           const QRVListValQRVICkeParm_var& values,
                                           QRVBaseUnknown_var& object);

  // "name=value" pairs joined by "|".
  static HRESULT GetDocSetOfID(const QRVBaseUnknown_var& object, QRVUnicodeString& text);
  static HRESULT SplitDocSetOfIDIntoIdAttrLists(const QRVUnicodeString& text,
                                                QRVListValQRVUnicodeString& names,
                                                QRVListValQRVUnicodeString& values);
  // Only a text of exactly two pairs gives its identifier and version.
  static HRESULT ExtractIdentifiers(const QRVUnicodeString& text, QRVUnicodeString& identifier,
                                    QRVUnicodeString& version, QRVUnicodeString* identifierName = nullptr);
  static HRESULT GetPLMAttributesOnDoc(const QRVBaseUnknown_var& object, QRVListValQRVUnicodeString& names,
                                       QRVListValQRVUnicodeString& values);
  static HRESULT RetrieveDocOriginalFilePath(const QRVBaseUnknown_var& object, QRVUnicodeString& path);

  static HRESULT FindNamedElementsWithKweType(const QRVString& type, const QRVUnicodeString& name,
                                              QRVListValQRVBaseUnknown_var& results);
  static HRESULT GetElementsFromAttributesWithKweType(const QRVString& type,
                                                      const QRVListValQRVUnicodeString& names,
                                                      const QRVListValQRVUnicodeString& values,
                                                      QRVListValQRVBaseUnknown_var& results);
  // The identifier of the one object that the attributes find.
  static HRESULT GetElementFromAttributesWithKweType(const QRVString& type,
                                                     const QRVListValQRVUnicodeString& names,
                                                     const QRVListValQRVUnicodeString& values,
                                                     QRVPLMID& identifier);
  // The component as a representation reference or a document, or null.
  static QRVBaseUnknown_var GetPLMDocOnPLMComp(const QRVBaseUnknown_var& component);
  // 1 representation reference, 2 document, 0 anything else.
  static short GetPLMDocType(const QRVBaseUnknown_var& object);

  // The bag of life-cycle roots is unused.
  static HRESULT Open(const QRVPLMID& identifier, QRVBaseUnknown_var& object, QRVBaseUnknown* bag = nullptr);
  static HRESULT OpenPLMDoc(const QRVPLMID& identifier, QRVBaseUnknown_var& object, unsigned char lock,
                            QRVBaseUnknown* bag = nullptr);
  static HRESULT LockPLMDoc(const QRVBaseUnknown_var& object);
  static HRESULT UnLockPLMDoc(const QRVBaseUnknown_var& object);
  static HRESULT Save(const QRVListValQRVBaseUnknown_var& objects);
  static HRESULT SavePLMDoc(const QRVBaseUnknown_var& object);
  static HRESULT SavePLMDoc(const QRVListValQRVBaseUnknown_var& objects);

  static HRESULT CreateSheetOnDoc(const QRVICkeRelationFactory_var& factory, const QRVBaseUnknown_var& object,
                                  QRVICkeSheet_var& sheet);
  static HRESULT GetSheetFromPLMComponent(const QRVBaseUnknown_var& component, QRVICkeSheet_var& sheet);
  // Kind 1 when the sheet gives its source itself, 2 when only internally, 0 when it has none.
  static HRESULT GetSourceDoc(const QRVICkeSheet_var& sheet, QRVBaseUnknown_var& document, short& kind);

 private:
  static HRESULT CreateRepRefFromNonQelvoFile(const QRVString& path, const QRVListValQRVString& names,
                                              const QRVListValQRVICkeParm_var& values,
                                              QRVBaseUnknown_var& object);
  static HRESULT CreatePLMDmtDocFromNonQelvoFile(const QRVString& path, const QRVListValQRVString& names,
                                                 const QRVListValQRVICkeParm_var& values,
                                                 QRVBaseUnknown_var& object);
  static HRESULT GetIdentAttributesOnPLMDmtDocument(const QRVBaseUnknown_var& object,
                                                    QRVListValQRVUnicodeString& names,
                                                    QRVListValQRVUnicodeString& values);
  static HRESULT ValuateRepRefAttributes(const QRVBaseUnknown_var& object, const QRVListValQRVString& names,
                                         const QRVListValQRVICkeParm_var& values);
};

// Whether a provider of stored files is connected.
class QRV_EXPORT QRVSmPLMTool {
 public:
  QRVSmPLMTool(const QRVString& provider, const QRVString& secondName);
  virtual ~QRVSmPLMTool();
  unsigned char IsConnected() const;

 private:
  QRVString _provider;
  QRVString _secondName;
};
