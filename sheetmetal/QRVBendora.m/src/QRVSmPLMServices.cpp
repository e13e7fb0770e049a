/*
 * Creates, opens, locks, saves and describes PLM objects of two kinds, representations and
 * documents, for callers that hold only a base handle. The services ask the handle for an
 * interface and branch on the one that answers, usually trying the representation first. Most host
 * calls run through Quietly, so a caller learns of a failure from a code or a null handle and
 * finds no error left behind. Attributes travel as two parallel lists of names and values, counted
 * from 1, or as one text of name=value pairs.
 */
#include "QRVSmPLMServices.h"

#include <cstdio>
#include <iostream>

#include "PLMIRepresentationReferenceFactory.h"
#include "QRVAdpConnectionServices.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVIPLMDmtDocument.h"
#include "QRVIPsiRepresentationReference.h"
#include "QRVKweServices.h"
#include "QRVPLMDocManager.h"

namespace {

constexpr char identifierAttribute[] = "PLM_ExternalID";
constexpr char versionAttribute[] = "V_version";
constexpr char noVersion[] = "---";
constexpr char pairSeparator[] = "|";

// Only the success of the lookup counts; the variable's value is not looked at.
bool IsDefined(const char* variable) { return SUCCEEDED(QRVGetEnvValue(variable)); }

// The host is asked again on each call, so the loops over listed properties fetch the name once
// before they start.
QRVUnicodeString MajorRevisionName() {
  QRVUnicodeString name;
  QRVPLMServices::GetMajorRevisionAttributeNameFromObject(nullptr, name);
  return name;
}

bool IsVersionName(const QRVUnicodeString& name) {
  return name == versionAttribute || name == MajorRevisionName();
}

// The text of a parameter's value; empty without a parameter.
QRVUnicodeString TextOf(const QRVICkeParm_var& parameter) {
  return parameter ? parameter->Show() : QRVUnicodeString();
}

// The value of the first pair of that name whose parameter exists, and whether there is one.
bool ValueNamed(const QRVListValQRVString& names, const QRVListValQRVICkeParm_var& values, const char* wanted,
                QRVUnicodeString& value) {
  // A pair with a null parameter is passed over, so that a later pair of the same name can still
  // answer. A parameter whose text is empty does count as found, and a caller that needs a text
  // must test for that itself. When nothing is found, the value is left as it was.
  for (int position = 1; position <= names.Size(); ++position)
    if (names[position] == wanted && values[position]) {
      value = TextOf(values[position]);
      return true;
    }
  return false;
}

void Print(std::initializer_list<std::string_view> lines) {
  for (const std::string_view line : lines) std::cout << line << '\n';
}

// The extension of a path: the text after its last dot.
QRVUnicodeString ExtensionOf(const QRVString& path) {
  // "part.v2.stp" gives "stp", without the dot.
  const int dot = path.Search(".", 0, QRVStringBase::SearchLast);
  return dot < 0 ? QRVUnicodeString() : QRVUnicodeString(path.Sub(dot + 1));
}

// The document of a stored object, opened for authoring when it is a representation; null when it
// has none. The lock, unlock and save operations go through it.
QRVPLMDocument_var DocumentOf(const QRVBaseUnknown_var& object) {
  const QRVIPLMStoredObject_var stored = object;
  if (!stored) return nullptr;
  try {
    // A representation must be in authoring mode before its document is asked for; if the switch
    // is refused, the answer is null.
    if (const QRVIPsiRepresentationReference_var representation = object)
      if (FAILED(representation->SwitchToMode(QRVIPsiRepresentationReference::authoringMode))) return nullptr;
    return stored->GetDocument();
  } catch (const QRVException& unreadable) {
    // The caller sees only a null document, so the error is disposed of here.
    unreadable.Error()->Flush();
    return nullptr;
  }
}

// The services report by codes alone: an error that a failed host call left is discarded.
HRESULT Quietly(HRESULT result) {
  // An error can sit in two places: the one that belongs to the code is fetched and flushed, then
  // whatever is still pending is taken and dropped. If either stayed, a later failure that asks
  // for the last error could report this one as its cause. The code itself is returned unchanged.
  if (FAILED(result)) {
    if (const QRVError_var error = QRVError::QRVGetLastError(result)) error->Flush();
    QRVError::TakePendingError();
  }
  return result;
}

HRESULT SaveEach(const QRVListValQRVBaseUnknown_var& objects) {
  // An empty list is a failure.
  if (objects.IsEmpty()) return E_FAIL;
  HRESULT result = S_OK;
  for (const QRVBaseUnknown_var& object : objects) {
    const QRVIPLMStoredObject_var stored = object;
    // An object that cannot be stored ends the loop at once, and those before it have already been
    // saved. A save that fails does not end it: with three objects and a failure on the second,
    // the third is still saved and the answer is E_FAIL.
    if (!stored) return E_FAIL;
    if (FAILED(Quietly(stored->Save()))) result = E_FAIL;
  }
  return result;
}

// A document is unlocked and saved alone.
HRESULT SaveOne(const QRVBaseUnknown_var& object) {
  if (!object) return E_FAIL;
  // The representation is tested before the document, so an object that answers to both is saved
  // as a representation. The unlock comes before the save and its result is not tested, so the
  // save is tried in any case.
  if (QRVIPsiRepresentationReference_var(object)) {
    QRVSmPLMServices::UnLockPLMDoc(object);
    return SaveEach({object});
  }
  if (const QRVIPLMDmtDocument_var document = object) {
    QRVSmPLMServices::UnLockPLMDoc(object);
    // Failure codes are negative; each of them becomes E_FAIL, and any success code becomes S_OK.
    return Quietly(document->Save()) < 0 ? E_FAIL : S_OK;
  }
  return E_FAIL;
}

}  // namespace

int QRVSmPLMServices::GetRepRefSetting() {
  // Without ADL_ODT_TMP the host's own setting decides. With it, ZLP_PLMDmtDoc selects documents,
  // and its absence selects representations.
  if (!IsDefined("ADL_ODT_TMP")) return QRVKweServices::GetRepRefSetting();
  return IsDefined("ZLP_PLMDmtDoc") ? QRVKweServices::documents : QRVKweServices::representationReferences;
}

void QRVSmPLMServices::GetVersionAttributeNames(QRVListValQRVUnicodeString& names) {
  // The two names are added behind whatever the list already holds.
  names.Append(versionAttribute);
  names.Append(MajorRevisionName());
}

HRESULT QRVSmPLMServices::CreateDocFromNonQelvoFile(int kind, const QRVString& path,
                                                    const QRVListValQRVString& names,
                                                    const QRVListValQRVICkeParm_var& values,
                                                    QRVBaseUnknown_var& object) {
  object = nullptr;
  // Any kind other than representationReferences creates a document.
  return kind == QRVKweServices::representationReferences
             ? CreateRepRefFromNonQelvoFile(path, names, values, object)
             : CreatePLMDmtDocFromNonQelvoFile(path, names, values, object);
}

HRESULT QRVSmPLMServices::CreatePLMDmtDocFromNonQelvoFile(const QRVString& path,
                                                          const QRVListValQRVString& names,
                                                          const QRVListValQRVICkeParm_var& values,
                                                          QRVBaseUnknown_var& object) {
  object = nullptr;
  // Names and values are matched by position, so the lists must have the same length and hold at
  // least one pair.
  if (names.IsEmpty() || names.Size() != values.Size()) return E_FAIL;
  Print({" ", " ****** CreatePLMDmtDocFromNonQelvoFile ****** ", " "});

  QRVUnicodeString identifier;
  ValueNamed(names, values, identifierAttribute, identifier);
  // These three attributes always go first, and the identifier also serves as the document name.
  // Their presence in the list makes the loop below skip input pairs of the same names.
  QRVListValQRVUnicodeString attributes{identifierAttribute, "V_DocumentName", "V_PrimaryFileName"};
  QRVListValQRVUnicodeString texts{identifier, identifier, QRVUnicodeString(path)};
  for (int position = 1; position <= names.Size(); ++position) {
    const QRVUnicodeString name(names[position]);
    QRVUnicodeString value = TextOf(values[position]);
    // An empty version would be dropped by the next line, so it is replaced first. Given
    // PLM_ExternalID=P1, an empty V_version and an empty Color, the document gets
    // PLM_ExternalID=P1, V_DocumentName=P1, V_PrimaryFileName with the path, and V_version=---;
    // Color is left out. A null parameter is not replaced, so its pair is left out even for a
    // version.
    if (values[position] && value.IsEmpty() && IsVersionName(name)) value = noVersion;
    if (name.IsEmpty() || value.IsEmpty() || attributes.Contains(name)) continue;
    attributes.Append(name);
    texts.Append(value);
  }

  Print({" ", " PLMDmtDoc Attributes : ", " "});
  for (int position = 1; position <= attributes.Size(); ++position)
    Print({" Name : " + attributes[position].Std() + " : " + texts[position].Std(), " "});

  QRVIPLMDmtDocument_var document;
  Quietly(QRVPLMDocManager::CreatePLMDmtDocumentFromFile(
      attributes, texts, QRVIPLMDmtDocument::type, path.c_str(), ExtensionOf(path).c_str(), 1, document));
  // The handle decides, not the result code of the creation.
  if (!document) {
    Print({" ", " ERROR : PLM Document : " + identifier.Std() + " is NULL.", " "});
    return E_FAIL;
  }
  Print({" ", " PLM Document : " + identifier.Std() + " created.", " "});
  object = document;
  return S_OK;
}

HRESULT QRVSmPLMServices::CreateRepRefFromNonQelvoFile(const QRVString& path,
                                                       const QRVListValQRVString& names,
                                                       const QRVListValQRVICkeParm_var& values,
                                                       QRVBaseUnknown_var& object) {
  object = nullptr;
  if (names.IsEmpty() || names.Size() != values.Size()) return E_FAIL;
  // Discipline and usage are passed through volatile string parameters below, so without their
  // factory nothing is created.
  const QRVICkeParmFactory_var volatiles = QRVCkeGlobalFunctions::GetVolatileFactory();
  if (!volatiles) return E_FAIL;
  std::printf(" \n ****** CreateRepRefFromNonQelvoFile ****** \n \n");

  const QRVUnicodeString extension = ExtensionOf(path);
  const PLMIRepresentationReferenceFactory_var factory = QRVGetRepresentationReferenceFactory();

  // The identification: the first identifier with a value, else the first pair.
  QRVUnicodeString identifier;
  const char* identifierName = identifierAttribute;
  if (!ValueNamed(names, values, identifierAttribute, identifier) || identifier.IsEmpty()) {
    identifierName = names[1].c_str();
    identifier = TextOf(values[1]);
  }
  // This parameter only decides whether the trace is printed; the attributes are written to the
  // representation by ValuateRepRefAttributes.
  const QRVICkeParm_var identification = volatiles->CreateString(identifierName, identifier.c_str());
  if (identification) {
    std::printf(" PLM Attribute : %s : value = %s \n", identifierName, identifier.c_str());
    for (int position = 1; position <= names.Size(); ++position)
      std::printf(" PLM Attribute : %s : value = %s \n", names[position].c_str(),
                  TextOf(values[position]).c_str());
  }

  QRVIPsiRepresentationReference_var representation;
  if (factory)
    Quietly(factory->CreateRepresentation("", QRVIPsiRepresentationReference::type, nullptr,
                                          extension.c_str(), path.c_str(), 0, representation));
  // The order of the tests matters: the attributes are written whenever there is a representation,
  // and ADL_ODT_TMP holds back only the discipline and the usage, which is the file's extension. A
  // failure in here does not undo the creation, and the representation is still returned.
  if (representation && SUCCEEDED(ValuateRepRefAttributes(representation, names, values)) &&
      !IsDefined("ADL_ODT_TMP")) {
    Quietly(representation->SetValue("V_discipline",
                                     volatiles->CreateString("V_discipline", "Non_Pafru")->Show().c_str()));
    Quietly(representation->SetValue("V_usage",
                                     volatiles->CreateString("V_usage", extension.c_str())->Show().c_str()));
  }
  if (!representation) {
    std::printf(" \n ERROR : Representation : %s : is NULL.\n \n", "");
    return E_FAIL;
  }
  std::printf(" \n Representation : %s : created.\n \n", "");
  object = representation;
  return S_OK;
}

HRESULT QRVSmPLMServices::ValuateRepRefAttributes(const QRVBaseUnknown_var& object,
                                                  const QRVListValQRVString& names,
                                                  const QRVListValQRVICkeParm_var& values) {
  const QRVIPsiPLMProperties_var properties = object;
  if (!properties || names.Size() != values.Size()) return E_FAIL;
  // Pairs with a null parameter are skipped. The code returned is that of the last pair written,
  // or S_OK when there was none.
  HRESULT result = S_OK;
  for (int position = 1; position <= names.Size(); ++position)
    if (values[position])
      result = Quietly(properties->SetValue(names[position].c_str(), TextOf(values[position]).c_str()));
  return result;
}

HRESULT QRVSmPLMServices::GetDocSetOfID(const QRVBaseUnknown_var& object, QRVUnicodeString& text) {
  text = QRVUnicodeString();
  // No object is not an error here; the text is simply empty.
  if (!object) return S_OK;
  QRVListValQRVUnicodeString names, values;
  // The result needs no test: on failure both lists come back empty, and so does the text.
  GetPLMAttributesOnDoc(object, names, values);
  for (int position = 1; position <= names.Size(); ++position) {
    // The separator goes between pairs only, as in "PLM_ExternalID=P1|V_version=A", so that
    // splitting the text finds no empty pair at the end.
    if (position > 1) text += pairSeparator;
    text += names[position].View();
    text += "=";
    text += values[position].View();
  }
  return S_OK;
}

HRESULT QRVSmPLMServices::SplitDocSetOfIDIntoIdAttrLists(const QRVUnicodeString& text,
                                                         QRVListValQRVUnicodeString& names,
                                                         QRVListValQRVUnicodeString& values) {
  // With "A=1|B=2" the first pass finds "=" at 1 and the separator at 3, takes "A" and "1", and
  // moves the start to 4. The second finds "=" at 5 and no separator, takes "B" and "2" up to the
  // end, and stops. Nothing is escaped: a value may contain "=", but neither a name with "=" nor a
  // value with "|" survives the round trip. The pairs are appended to what the lists already hold.
  for (int start = 0;;) {
    const int equals = text.Search("=", start);
    if (equals < 0) break;
    const int separator = text.Search(pairSeparator, equals + 1);
    const int end = separator < 0 ? text.GetLength() : separator;
    names.Append(QRVUnicodeString(text.Sub(start, equals - start)));
    values.Append(QRVUnicodeString(text.Sub(equals + 1, end - equals - 1)));
    if (separator < 0) break;
    start = separator + 1;
  }
  return S_OK;
}

HRESULT QRVSmPLMServices::ExtractIdentifiers(const QRVUnicodeString& text, QRVUnicodeString& identifier,
                                             QRVUnicodeString& version, QRVUnicodeString* identifierName) {
  QRVListValQRVUnicodeString names, values;
  SplitDocSetOfIDIntoIdAttrLists(text, names, values);
  // Only a text of exactly two pairs is read. Any other count leaves the outputs untouched and
  // still answers S_OK, so the caller should give them a known value first.
  if (names.Size() != 2) return S_OK;
  for (int position = 1; position <= 2; ++position) {
    // The name tells the version from the identifier, so the two pairs may come in either order.
    if (IsVersionName(names[position])) {
      version = values[position];
    } else {
      identifier = values[position];
      if (identifierName) *identifierName = names[position];
    }
  }
  return S_OK;
}

HRESULT QRVSmPLMServices::GetIdentAttributesOnPLMDmtDocument(const QRVBaseUnknown_var& object,
                                                             QRVListValQRVUnicodeString& names,
                                                             QRVListValQRVUnicodeString& values) {
  names.RemoveAll();
  values.RemoveAll();
  const QRVIPLMDmtDocument_var document = object;
  if (!document) return E_FAIL;
  QRVList<QRVUnicodeString> attributes;
  document->ListProperties(attributes);
  bool identified = false, versioned = false;
  const QRVUnicodeString revision = MajorRevisionName();
  for (const QRVUnicodeString& name : attributes) {
    // Both attributes are found, so the remaining properties need not be read. The lists follow
    // the order in which the document lists its properties, so the identifier is not necessarily
    // first.
    if (identified && versioned) break;
    QRVUnicodeString value;
    if (FAILED(Quietly(document->GetValue(name.c_str(), value)))) continue;
    // A flag is set only once the value has been read, and it keeps a repeated name from being
    // listed twice.
    if (!identified && name == identifierAttribute) {
      identified = true;
    } else if (!versioned && name == revision) {
      versioned = true;
      if (value.IsEmpty()) value = noVersion;
    } else {
      continue;
    }
    names.Append(name);
    values.Append(value);
  }
  // One of the two attributes is enough for success, so callers cannot count on a pair.
  return names.IsEmpty() ? E_FAIL : S_OK;
}

// A stored document is identified by its identifier and version alone; only other objects list every
// property they have.
HRESULT QRVSmPLMServices::GetPLMAttributesOnDoc(const QRVBaseUnknown_var& object,
                                                QRVListValQRVUnicodeString& names,
                                                QRVListValQRVUnicodeString& values) {
  names.RemoveAll();
  values.RemoveAll();
  if (!object) return E_FAIL;
  const QRVIPsiPLMProperties_var properties = object;
  // An object that offers no property interface also goes this way; if it is no document either,
  // the call fails there with both lists empty.
  if (QRVIPLMDmtDocument_var(object) || !properties)
    return GetIdentAttributesOnPLMDmtDocument(object, names, values);
  QRVList<QRVUnicodeString> listed;
  properties->ListProperties(listed);
  const QRVUnicodeString revision = MajorRevisionName();
  for (const QRVUnicodeString& name : listed) {
    QRVUnicodeString value;
    if (FAILED(Quietly(properties->GetValue(name.c_str(), value)))) continue;
    // Only an empty revision gets the placeholder; other empty values are listed as they are.
    if (value.IsEmpty() && name == revision) value = noVersion;
    names.Append(name);
    values.Append(value);
  }
  return names.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmPLMServices::RetrieveDocOriginalFilePath(const QRVBaseUnknown_var& object,
                                                      QRVUnicodeString& path) {
  if (!object) return E_FAIL;
  return Quietly(QRVPLMServices::RetrievePathOfNonQelvoStream(object.Get(), path)) < 0 ? E_FAIL : S_OK;
}

HRESULT QRVSmPLMServices::FindNamedElementsWithKweType(const QRVString& type, const QRVUnicodeString& name,
                                                       QRVListValQRVBaseUnknown_var& results) {
  // An empty type is refused before the host is asked.
  if (type.IsEmpty()) return E_FAIL;
  return Quietly(QRVPLMServices::FindNamedElements(type.c_str(), {name}, results)) < 0 ? E_FAIL : S_OK;
}

HRESULT QRVSmPLMServices::GetElementsFromAttributesWithKweType(const QRVString& type,
                                                               const QRVListValQRVUnicodeString& names,
                                                               const QRVListValQRVUnicodeString& values,
                                                               QRVListValQRVBaseUnknown_var& results) {
  if (type.IsEmpty()) return E_FAIL;
  return Quietly(QRVPLMServices::GetElementsFromAttributes(type.c_str(), names, values, results)) < 0 ? E_FAIL
                                                                                                      : S_OK;
}

HRESULT QRVSmPLMServices::GetElementFromAttributesWithKweType(const QRVString& type,
                                                              const QRVListValQRVUnicodeString& names,
                                                              const QRVListValQRVUnicodeString& values,
                                                              QRVPLMID& identifier) {
  QRVListValQRVBaseUnknown_var results;
  const HRESULT result = GetElementsFromAttributesWithKweType(type, names, values, results);
  // The identifier is set only for a single match. With no match or several, the search's own code
  // is still returned and the identifier keeps its old value.
  if (SUCCEEDED(result) && results.Size() == 1) identifier = QRVPLMServices::GetPLMID(results[1].Get());
  return result;
}

QRVBaseUnknown_var QRVSmPLMServices::GetPLMDocOnPLMComp(const QRVBaseUnknown_var& component) {
  // The representation is tried first, in the same order as in GetPLMDocType, so both agree on an
  // object that answers to both interfaces.
  if (const QRVIPsiRepresentationReference_var representation = component) return representation;
  if (const QRVIPLMDmtDocument_var document = component) return document;
  return nullptr;
}

short QRVSmPLMServices::GetPLMDocType(const QRVBaseUnknown_var& object) {
  if (QRVIPsiRepresentationReference_var(object)) return 1;
  if (QRVIPLMDmtDocument_var(object)) return 2;
  // GetSheetFromPLMComponent relies on 0 meaning that the object is neither kind.
  return 0;
}

HRESULT QRVSmPLMServices::Open(const QRVPLMID& identifier, QRVBaseUnknown_var& object, QRVBaseUnknown*) {
  Quietly(QRVPLMServices::Open(identifier, object));
  // Success is judged by the handle, since the host's code is used only to clear its error.
  return object ? S_OK : E_FAIL;
}

HRESULT QRVSmPLMServices::OpenPLMDoc(const QRVPLMID& identifier, QRVBaseUnknown_var& object,
                                     unsigned char lock, QRVBaseUnknown* bag) {
  if (identifier.IsNull()) return E_FAIL;
  const HRESULT result = Open(identifier, object, bag);
  // Without a lock request the result of Open is final. With one, the answer is S_OK as soon as
  // the object is open, and the outcome of the lock is not reported.
  if (!object || !lock) return result;
  LockPLMDoc(object);
  return S_OK;
}

HRESULT QRVSmPLMServices::LockPLMDoc(const QRVBaseUnknown_var& object) {
  if (!object) return E_FAIL;
  // DocumentOf does more than test: it also switches a representation to authoring mode, so it has
  // to run before the lock. Only a null object makes this call fail; a refused lock is silent.
  if (DocumentOf(object)) Quietly(QRVIPLMStoredObject_var(object)->Lock());
  return S_OK;
}

HRESULT QRVSmPLMServices::UnLockPLMDoc(const QRVBaseUnknown_var& object) {
  if (!object) return E_FAIL;
  // The same switch to authoring mode happens here, which SaveOne therefore gets before it saves a
  // representation.
  if (DocumentOf(object)) Quietly(QRVIPLMStoredObject_var(object)->Unlock());
  return S_OK;
}

HRESULT QRVSmPLMServices::Save(const QRVListValQRVBaseUnknown_var& objects) { return SaveEach(objects); }

HRESULT QRVSmPLMServices::SavePLMDoc(const QRVBaseUnknown_var& object) { return SaveOne(object); }

HRESULT QRVSmPLMServices::SavePLMDoc(const QRVListValQRVBaseUnknown_var& objects) {
  if (objects.IsEmpty()) return E_FAIL;
  // A single object is unlocked before its save, whatever its kind.
  if (objects.Size() == 1) return SaveOne(objects[1]);
  // The first object decides for the whole list. A representation sends it to SaveEach, which
  // unlocks nothing and carries on after a failed save; otherwise the objects are unlocked and
  // saved one by one, and the first failure leaves the rest unsaved.
  if (QRVIPsiRepresentationReference_var(objects[1])) return SaveEach(objects);
  HRESULT result = S_OK;
  for (const QRVBaseUnknown_var& object : objects) {
    if (FAILED(result)) break;
    result = SaveOne(object);
  }
  return result;
}

HRESULT QRVSmPLMServices::CreateSheetOnDoc(const QRVICkeRelationFactory_var& factory,
                                           const QRVBaseUnknown_var& object, QRVICkeSheet_var& sheet) {
  sheet = nullptr;
  if (!object || !factory) return E_FAIL;
  HRESULT made = E_FAIL;
  // A representation takes its sheet from the factory given, while a document needs the factory's
  // internal interface. When neither case applies, the code stays E_FAIL and the sheet null.
  if (QRVIPsiRepresentationReference_var(object))
    made = factory->CreateSheet(object.Get(), sheet);
  else if (const QRVIKweInternalFactory_var internal = factory; internal && QRVIPLMDmtDocument_var(object))
    made = internal->CreateSheet(object.Get(), sheet);
  Quietly(made);
  return sheet ? S_OK : E_FAIL;
}

HRESULT QRVSmPLMServices::GetSheetFromPLMComponent(const QRVBaseUnknown_var& component,
                                                   QRVICkeSheet_var& sheet) {
  sheet = nullptr;
  if (!component) return E_FAIL;
  if (GetPLMDocType(component) != 0)
    sheet = QRVKweVolatileSheetFactory::CreateVolatileSheet(component.Get(), QRVList<QRVUnicodeString>(), -1);
  // Here Quietly serves to drop an error that the sheet's creation may have left pending; it hands
  // E_FAIL back unchanged.
  return sheet ? S_OK : Quietly(E_FAIL);
}

HRESULT QRVSmPLMServices::GetSourceDoc(const QRVICkeSheet_var& sheet, QRVBaseUnknown_var& document,
                                       short& kind) {
  document = nullptr;
  kind = -1;
  if (!sheet) return E_FAIL;
  // The assignments inside the conditions are intended: each source is tried in turn and the first
  // that is not null is kept. The kind is 1 for the source document, 2 for the internal one, 0 for
  // neither, and -1 without a sheet. Kind 0 still answers S_OK, so test the kind or the document
  // before using it.
  if ((document = sheet->GetSourceDocument())) {
    kind = 1;
  } else if (const QRVICkeSheetInternal_var internal = sheet;
             internal && (document = internal->GetInternalSourceDocument())) {
    kind = 2;
  } else {
    kind = 0;
  }
  return S_OK;
}

QRVSmPLMTool::QRVSmPLMTool(const QRVString& provider, const QRVString& secondName)
    : _provider(provider), _secondName(secondName) {}

QRVSmPLMTool::~QRVSmPLMTool() = default;

unsigned char QRVSmPLMTool::IsConnected() const {
  bool connected = false;
  // A query that fails counts as not connected.
  return SUCCEEDED(QRVAdpConnectionServices::IsConnected(_provider.c_str(), connected)) && connected;
}
