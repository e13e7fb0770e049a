// The knowledge dictionary: the length and angle magnitudes and their units.
#include <string_view>

#include "QRVIParmDictionary.h"

namespace {

// One of the process's magnitudes seen through the interface.
class QRVCkeMagnitudeImpl : public virtual QRVICkeMagnitude {
  QRV_CLASS(QRVCkeMagnitudeImpl, QRVBaseUnknown)
 public:
  explicit QRVCkeMagnitudeImpl(const QRVCkeMagnitude& magnitude) : _magnitude(magnitude) {}
  const char* GetName() override { return _magnitude.GetName(); }
  const QRVCkeUnit& GetCurrentUnit() override { return _magnitude.GetCurrentUnit(); }
  const QRVCkeUnit* FindUnit(const char* symbol) override {
    // A null symbol is answered here, because the magnitude's FindUnit takes a string_view, which
    // must not be built from null.
    return symbol ? _magnitude.FindUnit(symbol) : nullptr;
  }
  double Convert(double value, const QRVCkeUnit& from, const QRVCkeUnit& to) override {
    // Units are compared by address, so converting a unit to itself returns the value untouched
    // and unrounded. Otherwise the value passes through the base unit: 25.4 mm becomes 0.0254 m,
    // and then 0.0254 * 10000 / 254 = 1 in.
    return &from == &to ? value : to.FromBase(from.ToBase(value));
  }

 private:
  // Held by reference and not owned: the magnitudes passed in are function-local statics of
  // QRVParmDictionary.
  const QRVCkeMagnitude& _magnitude;
};

QRVICkeMagnitude_var Made(const QRVCkeMagnitude& magnitude) {
  QRVICkeMagnitude_var made;
  made.Adopt(new QRVCkeMagnitudeImpl(magnitude));
  return made;
}

class QRVCkeDictionaryImpl : public virtual QRVIParmDictionary {
  QRV_CLASS(QRVCkeDictionaryImpl, QRVBaseUnknown)
 public:
  QRVCkeDictionaryImpl()
      : _length(Made(QRVParmDictionary::LengthType())), _angle(Made(QRVParmDictionary::AngleType())) {}
  QRVICkeMagnitude_var FindMagnitude(const char* name) override {
    if (!name) return {};
    // Names must match exactly, case included, so "LENGTH" is found and "Length" is not.
    for (const QRVICkeMagnitude_var& magnitude : {_length, _angle})
      if (std::string_view(name) == magnitude->GetName()) return magnitude;
    return {};
  }
  const QRVCkeUnit* FindUnit(const char* symbol) override {
    if (!symbol) return nullptr;
    // Length is asked first, so its unit would win if both magnitudes ever had the same symbol.
    for (const QRVICkeMagnitude_var& magnitude : {_length, _angle})
      if (const QRVCkeUnit* unit = magnitude->FindUnit(symbol)) return unit;
    return nullptr;
  }

 private:
  QRVICkeMagnitude_var _length;
  QRVICkeMagnitude_var _angle;
};

}  // namespace

QRVIParmDictionary_var QRVCkeGlobalFunctions::GetParmDictionary() {
  // Built on the first call and then shared by every caller.
  static const QRVIParmDictionary_var dictionary = [] {
    QRVIParmDictionary_var made;
    made.Adopt(new QRVCkeDictionaryImpl);
    return made;
  }();
  return dictionary;
}
