// Features: objects of a late type given by their start-up, with attributes, a father, children,
// extensions and an update.
//
// Every object of the feature modeler (features, extensions, storages, parameters, sketches,
// selections) is a feature. Its late type is the type of its start-up, so a dictionary binding on a
// start-up type serves every type derived from it, and the nearest binding wins.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVList.h"
#include "QRVMfErrUpdate.h"
#include "QRVString.h"

class QRVISpecObject;
class QRVISpecAttrKey;
class QRVIContainer;
QRV_HANDLE(QRVISpecObject);
QRV_HANDLE(QRVISpecAttrKey);
QRV_HANDLE(QRVIContainer);

using QRVListValQRVISpecObject_var = QRVList<QRVISpecObject_var>;
using QRVListValQRVBaseUnknown_var = QRVList<QRVBaseUnknown_var>;

// The type codes of attributes.
enum QRVSpecAttrType { tk_double = 7, tk_boolean = 8, tk_specobject = 23, tk_list = 25, tk_integer = 28 };

// An input attribute is a dependency, and writing it puts the feature out of date; an output is
// written by the build; a neutral one is neither.
enum QRVSpecAttrQuality { sp_NEUTRAL = 0, sp_IN = 1, sp_OUT = 2 };

// What an attribute holds. "No such attribute", "no value" and "a value" are three states.
enum QRVSpecAttrState { QRVAttrAbsent = 0, QRVAttrUnset = 1, QRVAttrValued = 2 };

// The name and type of an attribute. Keys are counted objects.
class QRV_EXPORT QRVISpecAttrKey : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISpecAttrKey, QRVBaseUnknown)
 public:
  virtual const char* GetName() const = 0;
  virtual QRVSpecAttrType GetType() const = 0;
};

// The attributes of a feature. A single attribute is at position 0. A list counts from 1, and writing
// at 0 or at its size + 1 appends. Reading an unset attribute, position 0 of a list or a position past
// its end gives null or 0.
class QRV_EXPORT QRVISpecAttrAccess : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISpecAttrAccess, QRVBaseUnknown)
 public:
  // Null for an unknown or empty name.
  virtual QRVISpecAttrKey_var GetAttrKey(const char* name) = 0;
  // Inherited attributes first, then the type's own, then those added to this instance.
  virtual QRVList<QRVISpecAttrKey_var> ListAttrKeys() = 0;
  virtual QRVSpecAttrState GetAttrState(const QRVISpecAttrKey* key) = 0;
  virtual int GetQuality(const QRVISpecAttrKey* key) = 0;
  // Changes the quality on this instance only.
  virtual void SetQuality(const QRVISpecAttrKey* key, int quality) = 0;

  // Run-time attributes of this instance. Adding an existing name gives its key back.
  virtual QRVISpecAttrKey_var AddAttribute(const char* name, QRVSpecAttrType type, int quality) = 0;
  // A list of integers, the type tk_list with the element type tk_integer; the element type of any other
  // list is tk_specobject.
  virtual QRVISpecAttrKey_var AddListAttribute(const char* name, QRVSpecAttrType elementType,
                                               int quality) = 0;
  virtual void RemoveAttribute(const QRVISpecAttrKey* key) = 0;

  virtual double GetDouble(const QRVISpecAttrKey* key, int position = 0) = 0;
  virtual int GetInteger(const QRVISpecAttrKey* key, int position = 0) = 0;
  virtual int GetBoolean(const QRVISpecAttrKey* key, int position = 0) = 0;
  virtual QRVISpecObject_var GetSpecObject(const QRVISpecAttrKey* key, int position = 0) = 0;
  // A copy of the whole list; a single attribute gives a list of its one value.
  virtual QRVListValQRVISpecObject_var GetList(const QRVISpecAttrKey* key) = 0;
  // An unset list has size 0.
  virtual int GetListSize(const QRVISpecAttrKey* key) = 0;
  // The type of a list's elements: tk_integer or tk_specobject; 0 for an attribute that is no list.
  virtual int GetListElementType(const QRVISpecAttrKey* key) = 0;
  // A copy of a list of integers; empty for an unset one or any other attribute.
  virtual QRVRawCollint GetIntegerList(const QRVISpecAttrKey* key) = 0;

  virtual void SetDouble(const QRVISpecAttrKey* key, double value, int position = 0) = 0;
  virtual void SetInteger(const QRVISpecAttrKey* key, int value, int position = 0) = 0;
  virtual void SetBoolean(const QRVISpecAttrKey* key, int value, int position = 0) = 0;
  // Null is a value too.
  virtual void SetSpecObject(const QRVISpecAttrKey* key, QRVBaseUnknown* value, int position = 0) = 0;
  // Replaces the whole list of integers; nothing for any other attribute.
  virtual void SetIntegerList(const QRVISpecAttrKey* key, const QRVRawCollint& values) = 0;
  // Takes out one entry and closes the gap; a bad position changes nothing.
  virtual void RemoveAt(const QRVISpecAttrKey* key, int position) = 0;
  // Takes out the first entry of that value; on a single attribute it unsets the value.
  virtual void RemoveValue(const QRVISpecAttrKey* key, QRVBaseUnknown* value) = 0;
  // The attribute has no value afterwards; a list is empty.
  virtual void UnsetAttributeValue(const QRVISpecAttrKey* key) = 0;

  // The attribute reads through to the other one from then on, along any chain of links. Writing a
  // value breaks the link.
  virtual void SetLink(const QRVISpecAttrKey* key, QRVISpecAttrAccess* other, const QRVISpecAttrKey* otherKey,
                       int = 0) = 0;
  // The access and key at the end of the chain of links; the attribute itself when it has no link.
  virtual QRVISpecAttrAccess* ResolveLink(const QRVISpecAttrKey* key, QRVISpecAttrKey_var* finalKey) = 0;

  // By name, for callers that hold no key.
  QRVSpecAttrState GetAttrState(const char* name) { return GetAttrState(GetAttrKey(name)); }
  QRVISpecObject_var GetSpecObject(const char* name, int position = 0);
  double GetDouble(const char* name, int position = 0) { return GetDouble(GetAttrKey(name), position); }
  int GetInteger(const char* name, int position = 0) { return GetInteger(GetAttrKey(name), position); }
};
QRV_HANDLE(QRVISpecAttrAccess);

// The common operations of every feature.
class QRV_EXPORT QRVISpecObject : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISpecObject, QRVBaseUnknown)
 public:
  virtual QRVISpecObject_var GetFather() = 0;
  virtual QRVIContainer_var GetFeatContainer() = 0;
  // The start-up type; a start-up answers its own type.
  virtual const char* GetType() = 0;
  // True for its own type and every ancestor.
  virtual int IsSubTypeOf(const char* typeName) = 0;
  virtual const char* GetDisplayName() = 0;

  // Makes an instance of this start-up in the container: no father, no children, every attribute unset.
  virtual QRVISpecObject_var Instanciate(const char* name, QRVIContainer* container, int = 0) = 0;

  // Returns 0 or throws an update error.
  virtual HRESULT Update() = 0;
  virtual int IsUpToDate() = 0;
  // True marks the feature as just updated; false puts it out of date.
  virtual void SetUpToDate(int upToDate) = 0;

  // Deletes the child as LifeCycleObject::remove does.
  virtual void Remove(QRVBaseUnknown* child, int = 0) = 0;

  // The feature whose name an automatic name of this one is made under; a feature that takes no
  // automatic name ignores it.
  virtual void SetAutoNameFather(QRVISpecObject*) {}
  // 1 when the feature may be taken away from its father.
  virtual int CanRemove() { return 1; }
};

// A name that is unique in the part.
class QRV_EXPORT QRVIAlias : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIAlias, QRVBaseUnknown)
 public:
  virtual QRVUnicodeString GetAlias() = 0;
  virtual void SetAlias(const QRVUnicodeString& name) = 0;
};
QRV_HANDLE(QRVIAlias);

// The update error of a feature or extension. The same object is stored, thrown and carried in codes.
class QRV_EXPORT QRVIUpdateError : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIUpdateError, QRVBaseUnknown)
 public:
  virtual void SetUpdateError(QRVMfErrUpdate* error) = 0;
  virtual QRVMfErrUpdate_var GetUpdateError() = 0;
  virtual void UnsetUpdateError() = 0;
};
QRV_HANDLE(QRVIUpdateError);

// What a feature or an extension computes in an update. A negative code counts as a throw of the
// error that it names.
class QRV_EXPORT QRVIBuild : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIBuild, QRVBaseUnknown)
 public:
  virtual HRESULT Build() = 0;
};
QRV_HANDLE(QRVIBuild);

// Lets a library tell the engine that an extension needs no build in this update.
class QRV_EXPORT QRVISpecExtensionToUpdate : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISpecExtensionToUpdate, QRVBaseUnknown)
 public:
  // 0 skips the extension.
  virtual int IsExtensionToUpdate() = 0;
};
QRV_HANDLE(QRVISpecExtensionToUpdate);

// Deactivation. A deactivated feature is not built, and its results pass its inputs through.
class QRV_EXPORT QRVIMechanicalProperties : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMechanicalProperties, QRVBaseUnknown)
 public:
  virtual void Activate() = 0;
  virtual void InActivate() = 0;
  // 1 for a deactivated feature, 0 otherwise.
  virtual int IsInactive() = 0;
};
QRV_HANDLE(QRVIMechanicalProperties);

// The persistent positive number of a feature, selection or sketch element, and its inverse.
QRV_EXPORT int QRVMfGetDiezele(QRVBaseUnknown* feature);
QRV_EXPORT QRVISpecObject_var QRVMfFindSpecObject(QRVIContainer* container, int number);
