// Knowledge parameters: named values that are features. Lengths and angles have two unit systems:
// creation, plain valuation, plain reading and formulas use metres and radians, and QRVIParmAsStored
// reads and writes millimetres and degrees. A converted value is rounded to 15 significant digits, so
// that an angle valued with pi reads back as exactly 180.0.
#pragma once

#include "QRVIDescendants.h"

class QRVICkeParm;
class QRVICkeRelation;
class QRVIParmManipulator;
QRV_HANDLE(QRVICkeParm);
QRV_HANDLE(QRVICkeRelation);
QRV_HANDLE(QRVIParmManipulator);

// The knowledge booleans that flags are given as.
namespace QRVCke {
enum Boolean { False = 0, True = 1 };
}

enum class QRVCkeParmKind { Real, Integer, Boolean, String, Length, Angle, Enum };

// A unit of a magnitude, which converts to and from the magnitude's base unit (metres, radians): one
// unit is numerator / denominator base units, so that a millimetre divides by 1000 exactly.
class QRV_EXPORT QRVCkeUnit {
 public:
  QRVCkeUnit(const char* symbol, double numerator, double denominator)
      : _symbol(symbol), _numerator(numerator), _denominator(denominator) {}
  const char* GetSymbol() const { return _symbol; }
  double ToBase(double value) const { return value * _numerator / _denominator; }
  // Rounded to 15 significant digits.
  double FromBase(double value) const;

 private:
  const char* _symbol;
  double _numerator;
  double _denominator;
};

// A magnitude: its current unit and the units it knows.
class QRV_EXPORT QRVCkeMagnitude {
 public:
  QRVCkeMagnitude(const char* name, std::vector<QRVCkeUnit> units) : _name(name), _units(std::move(units)) {}
  const char* GetName() const { return _name; }
  // The unit in which values are stored and shown: "mm" for lengths and "deg" for angles.
  const QRVCkeUnit& GetCurrentUnit() const { return _units.front(); }
  // Null for a symbol that the magnitude does not know.
  const QRVCkeUnit* FindUnit(std::string_view symbol) const;

 private:
  const char* _name;
  std::vector<QRVCkeUnit> _units;
};

class QRV_EXPORT QRVParmDictionary {
 public:
  static const QRVCkeMagnitude& LengthType();
  static const QRVCkeMagnitude& AngleType();
};

// Rounds to 15 significant digits.
QRV_EXPORT double QRVCkeRound(double value);

inline constexpr int QRVCkeVisibleFlag = 0;

class QRV_EXPORT QRVICkeParm : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICkeParm, QRVBaseUnknown)
 public:
  virtual QRVCkeParmKind GetKind() = 0;
  virtual QRVUnicodeString GetName() = 0;
  // A name given as a relative path keeps only its last component.
  virtual void SetName(const QRVUnicodeString& name) = 0;

  // In metres and radians; integers, booleans and enumerations as their number (from 1).
  virtual double Value() = 0;
  virtual int ValueInteger() = 0;
  // The text of a string or of an enumerated value; a number with its stored unit otherwise.
  virtual QRVUnicodeString Show() = 0;
  virtual void Valuate(double value) = 0;
  // A number with a unit ("2mm"), a string's text or an enumerated value's name. An unreadable text
  // leaves 0 and does not throw.
  virtual void Valuate(const char* text) = 0;

  // The active relation that drives it; null when it is free.
  virtual QRVICkeRelation_var GetDrivingRelation() = 0;
  // With the selector 2, all relations whose output it is, active or not, in creation order.
  virtual QRVListValQRVBaseUnknown_var ListRelations(int selector = 2) = 0;

  // 1 locked, 3 free; 3 at first. Modes and flags are only stored; flag QRVCkeVisibleFlag is whether the
  // parameter is shown.
  virtual int GetUserAccess() = 0;
  virtual void SetUserAccess(int mode) = 0;
  virtual int GetFlag(int flag) = 0;
  virtual void SetFlag(int flag, int value) = 0;

  // Every numeric parameter has one from its creation.
  virtual QRVIParmManipulator_var GetManipulator() = 0;
  virtual void SetManipulator(QRVIParmManipulator* manipulator) = 0;
};

// Millimetres and degrees.
class QRV_EXPORT QRVIParmAsStored : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIParmAsStored, QRVBaseUnknown)
 public:
  virtual double ValueStored() = 0;
  virtual void ValuateStored(double value) = 0;
};
QRV_HANDLE(QRVIParmAsStored);

// A step and a range in stored units. Kind 0 means no bound, 1 an included bound and 2 an excluded one.
// Ranges never refuse a value.
class QRV_EXPORT QRVIParmManipulator : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIParmManipulator, QRVBaseUnknown)
 public:
  virtual double GetStep() = 0;
  virtual void SetStep(double step) = 0;
  virtual void SetRange(double low, int lowKind, double high, int highKind) = 0;
  // True for an included bound, false for none.
  virtual void SetRange(double low, bool hasLow, double high, bool hasHigh) = 0;
  virtual void GetRange(double& low, int& lowKind, double& high, int& highKind) = 0;
};

class QRV_EXPORT QRVIParmTolerance : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIParmTolerance, QRVBaseUnknown)
 public:
  virtual double GetLowerTolerance() = 0;
  virtual double GetUpperTolerance() = 0;
  virtual void SetTolerances(double lower, double upper) = 0;
};
QRV_HANDLE(QRVIParmTolerance);

// The names of the events that a parameter sends to its callback manager, after propagation has
// finished. A value event is sent only when the value really changed.
class QRV_EXPORT QRVIParmEvents : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIParmEvents, QRVBaseUnknown)
 public:
  virtual const char* GetValueChangeEvent() = 0;
  virtual const char* GetRelationChangeEvent() = 0;
};
QRV_HANDLE(QRVIParmEvents);

// The name of the event that a relation sends to its callback manager when it is deleted.
class QRV_EXPORT QRVIRelationEvents : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIRelationEvents, QRVBaseUnknown)
 public:
  virtual const char* GetDeletionEvent() = 0;
};
QRV_HANDLE(QRVIRelationEvents);

// The undo protocol of knowledge: subscriptions to parameters are suspended around an undo and
// restored afterwards.
class QRV_EXPORT QRVICkeManageUndo : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICkeManageUndo, QRVBaseUnknown)
 public:
  virtual void SuppressEvents() = 0;
  virtual void RestoreEvents() = 0;
};
QRV_HANDLE(QRVICkeManageUndo);

// A feature that follows parameters of its part renews its subscriptions to them.
class QRV_EXPORT QRVIParmRestore : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIParmRestore, QRVBaseUnknown)
 public:
  virtual void Restore() = 0;
};
QRV_HANDLE(QRVIParmRestore);

inline constexpr const char* QRVParmValueChanged = "QRVCkeParmValueChanged";
inline constexpr const char* QRVParmRelationChanged = "QRVCkeParmRelationChanged";
inline constexpr const char* QRVRelationDeleted = "QRVCkeRelationDeleted";

// Makes parameters, each a feature without a father.
class QRV_EXPORT QRVICkeParmFactory : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICkeParmFactory, QRVBaseUnknown)
 public:
  virtual QRVICkeParm_var CreateReal(const char* name, double value) = 0;
  virtual QRVICkeParm_var CreateInteger(const char* name, int value) = 0;
  virtual QRVICkeParm_var CreateBoolean(const char* name, int value) = 0;
  virtual QRVICkeParm_var CreateString(const char* name, const char* value) = 0;
  // In metres and radians.
  virtual QRVICkeParm_var CreateLength(const char* name, double value) = 0;
  virtual QRVICkeParm_var CreateAngle(const char* name, double value) = 0;
  // Of an enumerated start-up type, with a value from 1.
  virtual QRVICkeParm_var CreateEnum(const char* name, const char* enumType, int value) = 0;
  // A manipulator with the step and no bounds.
  virtual QRVIParmManipulator_var CreateManipulator(double step = 1) = 0;
};
QRV_HANDLE(QRVICkeParmFactory);

class QRVICkeModelServices;
QRV_HANDLE(QRVICkeModelServices);
class QRVIParmDictionary;
QRV_HANDLE(QRVIParmDictionary);

class QRV_EXPORT QRVCkeGlobalFunctions {
 public:
  // A factory whose parameters belong to no part.
  static QRVICkeParmFactory_var GetVolatileFactory();
  // The session's model services of knowledge (QRVSetupData.h), one for the process.
  static QRVICkeModelServices_var GetModelServices();
  // The process's knowledge dictionary (QRVIParmDictionary.h): magnitudes and their units.
  static QRVIParmDictionary_var GetParmDictionary();
};

// The parameter in the attribute, or null for a missing attribute. An unset attribute gets a new
// parameter of the type declared in the catalogue, which becomes the feature's child.
QRV_EXPORT QRVICkeParm_var QRVCke_GetParm(QRVISpecAttrAccess* access, QRVISpecAttrKey* key, int create = 1);

// The object by whose name knowledge knows a parameter, when that is another object than the parameter.
// The host's parameters are known by their own names, so none of them answers it.
class QRV_EXPORT QRVICkeNaming : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICkeNaming, QRVBaseUnknown)
 public:
  // Null when the parameter is known by its own name.
  virtual QRVBaseUnknown_var GetNamingObject() = 0;
};
QRV_HANDLE(QRVICkeNaming);

// The values of an enumerated type, which is a start-up; they count from 1.
class QRV_EXPORT QRVIEnumere : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIEnumere, QRVBaseUnknown)
 public:
  virtual int GetValueCount() = 0;
  virtual QRVUnicodeString GetValueName(int position) = 0;
  // From 1; 0 for an unknown name.
  virtual int FindValue(const char* name) = 0;
};
QRV_HANDLE(QRVIEnumere);

// Declares the values of an enumerated type.
QRV_EXPORT void QRVDeclareEnumeration(const char* type, std::vector<const char*> values);

// A feature's activity as a boolean parameter, true at first and shown. Activating or deactivating the
// feature values it; the feature follows the parameter once it subscribes RespondingToChangeActivity
// to the parameter's value event.
QRV_EXPORT QRVICkeParm_var QRVGetActivityParameter(QRVISpecObject* feature);

struct QRVCallbackInfo;
class QRV_EXPORT QRVMfSolidGeom {
 public:
  // Activates or deactivates the feature given as the subscription's data as its activity parameter, the
  // source, now reads true or false.
  static void RespondingToChangeActivity(const QRVCallbackInfo& info);
};
