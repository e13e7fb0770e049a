// What the library's two error classes share: the constructors of their platform base, a clone of their
// own class and an empty error table, since their texts are found by key and catalogue alone.
#pragma once

#include <concepts>
#include <initializer_list>

#include "QRVError.h"

template <class Self, std::derived_from<QRVError> Base>
class QRVBendoraErrorClass : public Base {
 public:
  using Base::Base;

  QRVError* CloneSelf() const override { return new Self(static_cast<const Self&>(*this)); }
  const QRVErrorTableEntry* GetErrorTable(int* count) const override {
    if (count) *count = 0;
    return nullptr;
  }
};

// Raising by result code: a failure code that carries a new error of class E with the key of E's own
// catalogue and, when given, the parameters of its diagnostic text.
template <class E>
HRESULT QRVBendoraReturn(const char* key, const char* source, int line,
                         std::initializer_list<QRVUnicodeString> diagnostic = {}) {
  QRVHandle<E> error = QRVMake<E>(key, E::ClassName());
  if (diagnostic.size()) error->SetNLSDiagnosticParams(diagnostic);
  return QRVError::GetReturn(2, error.Get(), nullptr, source, line);
}
