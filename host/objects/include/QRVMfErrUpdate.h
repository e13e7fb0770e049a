// The error of a feature's update. One and the same object is stored on the feature, thrown and
// carried in codes. Its message is exactly the text it was given, which a build copies from the error
// that stopped it, so that text keeps the original key.
#pragma once

#include "QRVError.h"
#include "QRVList.h"

using QRVListOfFeatures = QRVList<QRVBaseUnknown_var>;

class QRV_EXPORT QRVMfErrUpdate : public QRVError {
  QRV_CLASS(QRVMfErrUpdate, QRVError)
 public:
  QRVMfErrUpdate();
  // Starts with a copy of the list.
  explicit QRVMfErrUpdate(const QRVListOfFeatures& sickFeatures);
  QRVMfErrUpdate(const QRVMfErrUpdate&) = default;
  QRVError* CloneSelf() const override { return new QRVMfErrUpdate(*this); }

  // The message. The number is that of the text, and the update error has only the first.
  void SetDiagnostic(int number, const QRVUnicodeString& text);
  // The text given to SetDiagnostic; before that, the line of any error.
  QRVUnicodeString GetNLSMessage() const override;

  void SetAssociatedFeature(QRVBaseUnknown* feature) { _feature = feature; }
  const QRVBaseUnknown_var& GetAssociatedFeature() const { return _feature; }

  // Each feature is listed once; null is ignored.
  void AddSickFeature(QRVBaseUnknown* feature);
  void AddSickUnresolved(QRVBaseUnknown* feature);
  const QRVListOfFeatures& GetSickFeatures() const { return _sick; }
  const QRVListOfFeatures& GetSickUnresolved() const { return _unresolved; }
  // The position of the feature among the sick features, from 1, or 0.
  int SearchSickFeature(QRVBaseUnknown* feature) const;

  // An update error that carries the key, catalogue and message of an operator's internal error.
  static QRVHandle<QRVMfErrUpdate> CreateTopoInternalError(const QRVTopOpIntError* error);

 private:
  // Key, catalogue, parameters and origin of another error.
  explicit QRVMfErrUpdate(const QRVError& origin);

  bool _hasDiagnostic = false;
  QRVUnicodeString _diagnostic;
  QRVBaseUnknown_var _feature;
  QRVListOfFeatures _sick;
  QRVListOfFeatures _unresolved;
};
QRV_HANDLE(QRVMfErrUpdate);
