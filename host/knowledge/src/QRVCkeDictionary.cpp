// The knowledge dictionary: the length and angle magnitudes and their units.
#include <string_view>

#include "QRVIParmDictionary.h"

namespace {

class QRVCkeDictionaryImpl : public virtual QRVIParmDictionary {
  QRV_CLASS(QRVCkeDictionaryImpl, QRVBaseUnknown)
 public:
  const QRVCkeMagnitude* FindMagnitude(const char* name) override {
    if (!name) return nullptr;
    for (const QRVCkeMagnitude* magnitude :
         {&QRVParmDictionary::LengthType(), &QRVParmDictionary::AngleType()})
      if (std::string_view(name) == magnitude->GetName()) return magnitude;
    return nullptr;
  }
  const QRVCkeUnit* FindUnit(const char* symbol) override {
    if (!symbol) return nullptr;
    for (const QRVCkeMagnitude* magnitude :
         {&QRVParmDictionary::LengthType(), &QRVParmDictionary::AngleType()})
      if (const QRVCkeUnit* unit = magnitude->FindUnit(symbol)) return unit;
    return nullptr;
  }
};

}  // namespace

QRVIParmDictionary_var QRVCkeGetParmDictionary() {
  static const QRVIParmDictionary_var dictionary = [] {
    QRVIParmDictionary_var made;
    made.Adopt(new QRVCkeDictionaryImpl);
    return made;
  }();
  return dictionary;
}
