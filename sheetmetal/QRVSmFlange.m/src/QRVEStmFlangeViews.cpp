// The technological views of a flange and the predicates of its kind. Everything is read from the
// flange interfaces; a view of a type answers only for a flange of that type.
#include "QRVDictionary.h"
#include "QRVISmFlange.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVIStmFlange.h"

namespace {

// The object's interface as a pointer with one reference for the caller.
template <class I>
HRESULT Query(const QRVISpecObject_var& object, I*& out) {
  // Cleared first, so an empty object gives the caller a null pointer along with E_FAIL. On
  // success the reference taken by QueryInterface belongs to the caller, who must release it.
  out = nullptr;
  if (!object) return E_FAIL;
  return object->QueryInterface(I::ClassId(), reinterpret_cast<void**>(&out));
}

// The status of GetType is not looked at: a call that leaves the type alone yields the unset
// value, which then fails the comparison in IsOfType.
int TypeOf(QRVBaseUnknown* feature) {
  int type = QRVSmFlangeTypeUnset;
  QRVISmFlange_var(feature)->GetType(type);
  return type;
}

// A code read from the flange and delivered only when it is one of the values the view knows.
template <class Out>
HRESULT Code(HRESULT (QRVISmPredefinedFlange::*get)(int&), QRVBaseUnknown* feature, int largest, Out& out) {
  // Starting at -1 makes a getter that writes nothing fail the range test below. With largest 3,
  // codes 0 to 3 are delivered, while 4 gives E_FAIL and a zero output.
  int code = -1;
  const HRESULT read = (*QRVISmPredefinedFlange_var(feature).operator->().*get)(code);
  out = Out(0);
  if (code < 0 || code > largest) return E_FAIL;
  out = static_cast<Out>(code);
  // The getter's own status is passed on, so an output in range can still come with a failure.
  return read;
}

// The getter's status is dropped; a parameter it leaves empty is turned into E_FAIL by Query.
HRESULT Parameter(HRESULT (QRVISmPredefinedFlange::*get)(QRVISpecObject_var&), QRVBaseUnknown* feature,
                  QRVICkeParm*& out) {
  QRVISpecObject_var parameter;
  (*QRVISmPredefinedFlange_var(feature).operator->().*get)(parameter);
  return Query(parameter, out);
}

HRESULT Orientation(QRVBaseUnknown* feature, short& out) {
  int orientation = 0;
  const HRESULT read = QRVISmPredefinedFlange_var(feature)->GetOrientation(orientation);
  // Folds the integer to a sign: 1 and above give 1, while 0 and below give -1. A failed read that
  // leaves the initial 0 therefore gives -1 with the failed status.
  out = orientation < 1 ? -1 : 1;
  return read;
}

// Accepts objects of other kinds: one that is null or lacks the predefined flange interface
// answers 0, unlike TypeOf, which does not test its handle.
int IsPredefinedOfType(QRVBaseUnknown* object, int type) {
  const QRVISpecObject_var feature(object);
  const QRVISmPredefinedFlange_var flange(feature.Get());
  if (!flange) return 0;
  int read = QRVSmFlangeTypeUnset;
  flange->GetType(read);
  return read == type ? 1 : 0;
}

}  // namespace

// The part common to the views below: guides and limits are read whatever the flange type, and the
// derived views call IsOfType before reading what belongs to one type.
class QRVEStmSweptWall : public virtual QRVIStmSweptWall {
  QRV_CLASS(QRVEStmSweptWall, QRVBaseUnknown)
 public:
  HRESULT GetGuides(QRVList<QRVIMmiMechanicalFeature_var>& guides) override {
    QRVListValQRVISpecObject_var all;
    QRVISmFlange_var(GetImpl())->GetGuides(all);
    // A guide without the mechanical feature interface is skipped, so fewer entries than the
    // flange has guides may be appended. The caller's list is not emptied first.
    for (const QRVISpecObject_var& guide : all)
      if (const QRVIMmiMechanicalFeature_var feature(guide.Get()); feature) guides.Append(feature);
    return S_OK;
  }
  HRESULT GetLimit1(QRVIMmiMechanicalFeature*& limit) override {
    QRVISpecObject_var feature;
    QRVISmFlange_var(GetImpl())->GetLimit1(feature);
    // A limit that is not set leaves the handle empty, and Query answers with null and E_FAIL.
    return Query(feature, limit);
  }
  HRESULT GetLimit2(QRVIMmiMechanicalFeature*& limit) override {
    QRVISpecObject_var feature;
    QRVISmFlange_var(GetImpl())->GetLimit2(feature);
    return Query(feature, limit);
  }

 protected:
  bool IsOfType(int type) { return TypeOf(GetImpl()) == type; }
};
QRV_TIE(QRVIStmSweptWall, QRVEStmSweptWall, "QRVSm_Flange", "PredefinedFlange");

// Parameters and codes are reset before the type test, so asking a hem for its radius here gives
// null and E_FAIL, not a stale pointer.
class QRVEStmFlange : public QRVEStmSweptWall, public virtual QRVIStmFlange {
  QRV_CLASS(QRVEStmFlange, QRVEStmSweptWall)
 public:
  HRESULT GetLength(QRVICkeParm*& p) override {
    p = nullptr;
    return IsOfType(QRVSmNumFlange) ? Parameter(&QRVISmPredefinedFlange::GetLengthParm, GetImpl(), p)
                                    : E_FAIL;
  }
  HRESULT GetAngle(QRVICkeParm*& p) override {
    p = nullptr;
    return IsOfType(QRVSmNumFlange) ? Parameter(&QRVISmPredefinedFlange::GetAngleParm, GetImpl(), p) : E_FAIL;
  }
  HRESULT GetRadius(QRVICkeParm*& p) override {
    p = nullptr;
    return IsOfType(QRVSmNumFlange) ? Parameter(&QRVISmPredefinedFlange::GetRadiusParm, GetImpl(), p)
                                    : E_FAIL;
  }
  HRESULT GetAngleType(int& type) override {
    return TypeCode(&QRVISmPredefinedFlange::GetAngleType, 1, type);
  }
  HRESULT GetLengthType(int& type) override {
    return TypeCode(&QRVISmPredefinedFlange::GetLengthType, 3, type);
  }
  HRESULT GetTrimType(int& type) override { return TypeCode(&QRVISmPredefinedFlange::GetTrimType, 2, type); }
  // On a flange of another type the orientation is left unwritten, so the status must be tested
  // before the value is used.
  HRESULT GetOrientation(short& orientation) override {
    return IsOfType(QRVSmNumFlange) ? Orientation(GetImpl(), orientation) : E_FAIL;
  }

 private:
  // Zero is also a valid code, so only the status tells a real 0 from a refused type or a code out
  // of range.
  HRESULT TypeCode(HRESULT (QRVISmPredefinedFlange::*get)(int&), int largest, int& out) {
    out = 0;
    return IsOfType(QRVSmNumFlange) ? Code(get, GetImpl(), largest, out) : E_FAIL;
  }
};
QRV_TIE(QRVIStmFlange, QRVEStmFlange, "PredefinedFlange");

// The hem and the tear drop differ only by their type.
template <class I, int Type>
class QRVEStmFoldedBack : public QRVEStmSweptWall, public virtual I {
 public:
  HRESULT GetLength(QRVICkeParm*& p) override {
    p = nullptr;
    return IsOfType(Type) ? Parameter(&QRVISmPredefinedFlange::GetLengthParm, GetImpl(), p) : E_FAIL;
  }
  HRESULT GetAngle(QRVICkeParm*& p) override {
    p = nullptr;
    return IsOfType(Type) ? Parameter(&QRVISmPredefinedFlange::GetAngleParm, GetImpl(), p) : E_FAIL;
  }
  // With 1 as the largest code, 0 becomes false and 1 becomes true; a code of 2, which the flange
  // view accepts, is refused here.
  HRESULT GetTrimType(bool& trimmed) override {
    trimmed = false;
    return IsOfType(Type) ? Code(&QRVISmPredefinedFlange::GetTrimType, GetImpl(), 1, trimmed) : E_FAIL;
  }
  HRESULT GetOrientation(short& orientation) override {
    return IsOfType(Type) ? Orientation(GetImpl(), orientation) : E_FAIL;
  }
};

class QRVEStmHem : public QRVEStmFoldedBack<QRVIStmHem, QRVSmHemFlange> {
  // The swept wall is named as the parent because the template in between has no QRV_CLASS of its
  // own.
  QRV_CLASS(QRVEStmHem, QRVEStmSweptWall)
};
QRV_TIE(QRVIStmHem, QRVEStmHem, "PredefinedFlange");

class QRVEStmTearDrop : public QRVEStmFoldedBack<QRVIStmTearDrop, QRVSmTearDropFlange> {
  QRV_CLASS(QRVEStmTearDrop, QRVEStmSweptWall)
};
QRV_TIE(QRVIStmTearDrop, QRVEStmTearDrop, "PredefinedFlange");

class QRVEStmUserFlange : public QRVEStmSweptWall, public virtual QRVIStmUserFlange {
  QRV_CLASS(QRVEStmUserFlange, QRVEStmSweptWall)
 public:
  // The profile is cleared first and comes from the general flange interface. No profile, or one
  // that is not a mechanical feature, ends in E_FAIL.
  HRESULT GetProfile(QRVIMmiMechanicalFeature_var& profile) override {
    profile = nullptr;
    if (!IsOfType(QRVSmUserFlange)) return E_FAIL;
    QRVISpecObject_var feature;
    QRVISmFlange_var(GetImpl())->GetProfile(feature);
    profile = QRVIMmiMechanicalFeature_var(feature.Get());
    return profile ? S_OK : E_FAIL;
  }
};
QRV_TIE(QRVIStmUserFlange, QRVEStmUserFlange, "QRVSm_Flange");

// Asks the general flange interface, whereas the three predicates after it need the predefined
// one.
int IsAUserFlange(QRVBaseUnknown* object) {
  const QRVISpecObject_var feature(object);
  const QRVISmFlange_var flange(feature.Get());
  if (!flange) return 0;
  int type = QRVSmFlangeTypeUnset;
  flange->GetType(type);
  return type == QRVSmUserFlange ? 1 : 0;
}
int IsANumFlange(QRVBaseUnknown* object) { return IsPredefinedOfType(object, QRVSmNumFlange); }
int IsAHem(QRVBaseUnknown* object) { return IsPredefinedOfType(object, QRVSmHemFlange); }
int IsATearDrop(QRVBaseUnknown* object) { return IsPredefinedOfType(object, QRVSmTearDropFlange); }
