// A body that a service makes for its own use: removed from its factory when the holder goes, on
// success and on failure alike, unless the service hands it over.
#pragma once

#include <utility>

#include "QRVBody.h"
#include "QRVGeoFactory.h"

class QRVSmOwnedBody {
 public:
  QRVSmOwnedBody() = default;
  QRVSmOwnedBody(QRVGeoFactory& factory, QRVBody* body) : _factory(&factory), _body(body) {}
  // A new empty body, made as every temporary body is.
  static QRVSmOwnedBody Create(QRVGeoFactory& factory) {
    return {factory, factory.CreateBody(1, "Unknown", 0, 0)};
  }

  QRVSmOwnedBody(QRVSmOwnedBody&& other) noexcept
      : _factory(other._factory), _body(std::exchange(other._body, nullptr)) {}
  QRVSmOwnedBody& operator=(QRVSmOwnedBody&& other) noexcept {
    std::swap(_factory, other._factory);
    std::swap(_body, other._body);
    return *this;
  }
  ~QRVSmOwnedBody() {
    if (_body) _factory->Remove(_body);
  }

  QRVBody* Get() const { return _body; }
  QRVBody* operator->() const { return _body; }
  QRVBody& operator*() const { return *_body; }
  explicit operator bool() const { return _body != nullptr; }
  // Hands the body over: it is no longer removed.
  QRVBody* Release() { return std::exchange(_body, nullptr); }

 private:
  QRVGeoFactory* _factory = nullptr;
  QRVBody* _body = nullptr;
};
