/*
 * Makes design tables for a sheet-metal feature, either from an object already at hand or from a
 * text that identifies a stored one, and checks whether a table still comes from the document that
 * such a text names. Both ways of making a table end in TableFromStoredObject. The text is split
 * into parallel lists of attribute names and values, which serve as a query when a table is made
 * and as a list of conditions when one is checked. Version attributes get special treatment in
 * both cases, because their names can differ.
 */
#include "QRVSmManageStandardTablesAdpt.h"

#include "QRVAdpConnectionServices.h"
#include "QRVBendoraInputError.h"
#include "QRVIContainer.h"
#include "QRVIPsiRepresentationReference.h"
#include "QRVIVisualization.h"
#include "QRVSmPLMServices.h"

namespace {
bool IsVersionName(const QRVListValQRVUnicodeString& versions, const QRVUnicodeString& name) {
  for (const QRVUnicodeString& version : versions)
    if (version == name) return true;
  return false;
}

// Makes the table from a stored object: a representation reference through the relation factory, a
// document through the knowledge internal factory.
HRESULT TableFromStoredObject(QRVBaseUnknown* feature, QRVBaseUnknown* object, const QRVUnicodeString& name,
                              const QRVUnicodeString& comment, QRVIDesignTable_var& table) {
  const QRVISpecObject_var spec(feature);
  const QRVIContainer_var container = spec ? spec->GetFeatContainer() : nullptr;
  const QRVICkeRelationFactory_var relations(container.Get());
  if (!relations) return E_FAIL;
  HRESULT code = E_FAIL;
  if (QRVSmPLMServices::GetPLMDocType(QRVBaseUnknown_var(object)) == 1)
    code = relations->CreateDesignTable(table, name, comment, object, 1, 0);
  else if (const QRVIKweInternalFactory_var internal(container.Get()); internal)
    code = internal->CreateDesignTable(table, name, comment, object, 1, 0);
  if (FAILED(code) || !table) {
    // The error of the factory is flushed because the input error returned below takes its place.
    // The table is also reset, so a failure never leaves a handle behind.
    if (const QRVError_var error = QRVError::QRVGetLastError(code); error) error->Flush();
    table = nullptr;
    return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0461", QRV_HERE);
  }
  return S_OK;
}
}  // namespace

// A null source or a feature without a relation factory gives plain E_FAIL; the input error is
// kept for a table that could not be made.
HRESULT QRVSmManageStandardTablesAdpt::CreateDesignTable(QRVBaseUnknown* source, const QRVUnicodeString& name,
                                                         const QRVUnicodeString& comment,
                                                         QRVIDesignTable_var& table) {
  table = nullptr;
  if (!source) return E_FAIL;
  const QRVISpecObject_var spec(GetImpl());
  if (!spec || !QRVICkeRelationFactory_var(spec->GetFeatContainer().Get())) return E_FAIL;
  return TableFromStoredObject(GetImpl(), source, name, comment, table);
}

// Splits the identifier, finds the element, opens it and makes the table from it. The steps have
// different errors: 0459 if the identifier can't be split into pairs or matches no element, 0461
// if no table results.
HRESULT QRVSmManageStandardTablesAdpt::CreateDesignTable(const QRVUnicodeString& docSetOfId,
                                                         const QRVUnicodeString& name,
                                                         const QRVUnicodeString& comment,
                                                         QRVIDesignTable_var& table) {
  table = nullptr;
  QRVList<QRVUnicodeString> providers;
  // Exactly one provider must be connected; with none or with several the call stops before the
  // identifier is read.
  if (FAILED(QRVAdpConnectionServices::GetConnectedProviders(providers)) || providers.Size() != 1)
    return E_FAIL;
  QRVListValQRVUnicodeString names, values;
  QRVSmPLMServices::SplitDocSetOfIDIntoIdAttrLists(docSetOfId, names, values);
  if (names.Size() != values.Size() || names.IsEmpty())
    return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0459", QRV_HERE);
  QRVListValQRVUnicodeString versions;
  QRVSmPLMServices::GetVersionAttributeNames(versions);
  QRVUnicodeString revision;
  QRVPLMServices::GetMajorRevisionAttributeNameFromObject(nullptr, revision);
  // A version attribute may come under any of the known names, so each is renamed to the major
  // revision attribute before the query. The values stay as they are, and the lists remain
  // parallel.
  for (int i = 1; i <= names.Size(); ++i)
    if (IsVersionName(versions, names[i])) names[i] = revision;
  QRVPLMID element;
  // A representation reference is tried first and a document second. The code of the second search
  // is not needed, since the null test on the element covers both.
  if (FAILED(
          QRVSmPLMServices::GetElementFromAttributesWithKweType("ZeqRepReference", names, values, element)) ||
      element.IsNull())
    QRVSmPLMServices::GetElementFromAttributesWithKweType("PLMDMTDocument", names, values, element);
  if (element.IsNull()) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0459", QRV_HERE);
  QRVBaseUnknown_var opened;
  HRESULT code = QRVSmPLMServices::Open(element, opened);
  if (SUCCEEDED(code) && opened) code = TableFromStoredObject(GetImpl(), opened.Get(), name, comment, table);
  // Gives up this handle on the opened object before the outcome is decided; from here on only the
  // table and the code count.
  opened = nullptr;
  // A failure code that carries its own error is passed on unchanged, so its cause is not hidden
  // behind the general input error.
  if (!table)
    return FAILED(code) && QRVError::QRVGetLastError(code)
               ? code
               : QRVBendoraInputFailure("QRVBendoraInputError_ERR_0461", QRV_HERE);
  return S_OK;
}

// Returns 1 only if each name and value pair of the identifier is found among the attributes of
// the table's source document. Extra attributes of the document do not matter, but a missing
// table, sheet or document gives 0.
unsigned char QRVSmManageStandardTablesAdpt::CheckStandardValidity(const QRVUnicodeString& docSetOfId,
                                                                   QRVIDesignTable_var& table) {
  if (!table) return 0;
  const QRVICkeSheet_var sheet = table->GetSheet();
  if (!sheet) return 0;
  QRVBaseUnknown_var document;
  short kind = 0;
  if (FAILED(QRVSmPLMServices::GetSourceDoc(sheet, document, kind)) || !document) return 0;
  QRVListValQRVUnicodeString docNames, docValues;
  if (FAILED(QRVSmPLMServices::GetPLMAttributesOnDoc(document, docNames, docValues))) return 0;
  QRVListValQRVUnicodeString names, values;
  QRVSmPLMServices::SplitDocSetOfIDIntoIdAttrLists(docSetOfId, names, values);
  QRVListValQRVUnicodeString versions;
  QRVSmPLMServices::GetVersionAttributeNames(versions);
  for (int i = 1; i <= names.Size() && i <= values.Size(); ++i) {
    const bool wantedVersion = IsVersionName(versions, names[i]);
    bool found = false;
    for (int d = 1; d <= docNames.Size() && d <= docValues.Size() && !found; ++d) {
      const bool docVersion = IsVersionName(versions, docNames[d]);
      // Two version names count as equal even if they differ, so only their values are compared.
      const QRVUnicodeString docName = docVersion && wantedVersion ? names[i] : docNames[d];
      const QRVUnicodeString docValue =
          docVersion && docValues[d].IsEmpty() ? QRVUnicodeString("---") : docValues[d];
      found = docName == names[i] && docValue == values[i];
    }
    if (!found) return 0;
  }
  return 1;
}

// Gives E_FAIL for every call and leaves the caller's table handle untouched.
HRESULT QRVSmManageStandardTablesAdpt::CreateDesignTableFromGeneralDT(QRVIDesignTable_var&) { return E_FAIL; }

// The redraw is asked of the feature's father, not of the feature; without a father nothing
// happens.
void QRVSmManageStandardTablesAdpt::RedrawGraph() {
  const QRVISpecObject_var feature(GetImpl());
  const QRVISpecObject_var father = feature ? feature->GetFather() : nullptr;
  if (const QRVIRedrawEvent_var redraw(father.Get()); redraw) redraw->Redraw();
}
