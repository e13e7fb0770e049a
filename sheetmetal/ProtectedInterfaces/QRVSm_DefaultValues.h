// The values that the user last gave when creating a feature, proposed for the next one of its kind.
// They are named attributes of the part's default-values feature, saved with the part; each caller names
// its own. A read of a value never written leaves the caller's variable as it was, so callers preset
// their own default first. Without a part, reads and writes do nothing.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVSm_DefaultValues : public QRVBaseUnknown {
  QRV_CLASS(QRVSm_DefaultValues, QRVBaseUnknown)
 public:
  // Any feature of the part.
  explicit QRVSm_DefaultValues(const QRVISpecObject_var& feature);
  ~QRVSm_DefaultValues() override;

  void GetDefaultValue(QRVUnicodeString name, unsigned char& value);
  void GetDefaultValue(QRVUnicodeString name, int& value);
  void GetDefaultValue(QRVUnicodeString name, double& value);
  void GetDefaultValue(QRVUnicodeString name, QRVISpecObject_var& value);
  // Appends the stored integers to the collection.
  void GetDefaultValue(QRVUnicodeString name, QRVRawCollint& value);

  void SetDefaultValue(QRVUnicodeString name, unsigned char& value);
  void SetDefaultValue(QRVUnicodeString name, int& value);
  void SetDefaultValue(QRVUnicodeString name, double& value);
  void SetDefaultValue(QRVUnicodeString name, QRVISpecObject_var& value);
  void SetDefaultValue(QRVUnicodeString name, QRVRawCollint& value);

 private:
  template <class T>
  void Get(const QRVUnicodeString& name, T& value);
  template <class T>
  void Set(const QRVUnicodeString& name, const T& value);

  QRVISpecObject_var _holder;
};
