// The error of a topological operator whose input is wrong: ordered diagnoses, each with a key, its
// message and the bodies that show the place.
#pragma once

#include <vector>

#include "QRVError.h"
#include "QRVList.h"

using QRVListOfBodies = QRVList<QRVBaseUnknown_var>;

class QRV_EXPORT QRVTopDiagnosis {
 public:
  QRVTopDiagnosis(QRVString key, QRVUnicodeString message, QRVListOfBodies bodies);

  const QRVString& GetKey() const { return _key; }
  const QRVUnicodeString& GetMessage() const { return _message; }
  // Held, so that they outlive their removal from the factory.
  const QRVListOfBodies& GetLocationBodies() const { return _bodies; }

 private:
  QRVString _key;
  QRVUnicodeString _message;
  QRVListOfBodies _bodies;
};

class QRV_EXPORT QRVTopOpInError : public QRVInputError {
  QRV_CLASS(QRVTopOpInError, QRVInputError)
 public:
  using QRVInputError::QRVInputError;
  QRVTopOpInError(const QRVTopOpInError&) = default;
  QRVError* CloneSelf() const override { return new QRVTopOpInError(*this); }

  void AddDiagnosis(const char* key, const QRVUnicodeString& message, QRVListOfBodies bodies);
  // Appends the diagnoses in the order they were added. They remain the error's.
  void GetDiagnosisList(QRVList<const QRVTopDiagnosis*>& list, int unused = 0) const;
  int GetDiagnosisCount() const { return static_cast<int>(_diagnoses.size()); }

 private:
  std::vector<QRVTopDiagnosis> _diagnoses;
};
QRV_HANDLE(QRVTopOpInError);

// Collects (geometry, key) pairs while an operator checks its input, and makes one error of them.
class QRV_EXPORT QRVZLPTopDiagnosisHelp {
 public:
  // The catalogue of the keys to come.
  explicit QRVZLPTopDiagnosisHelp(const char* catalog);

  void AddDiagnosis(QRVBaseUnknown* geometry, const char* key);
  bool IsEmpty() const { return _pairs.empty(); }

  // One diagnosis per key, in the order the keys first came, holding the geometry given with it and
  // its catalogue text. The error takes the first key. Empty when nothing was collected.
  QRVTopOpInError_var CreateError() const;

 private:
  struct Pair {
    QRVBaseUnknown_var geometry;
    QRVString key;
  };
  QRVString _catalog;
  std::vector<Pair> _pairs;
};
