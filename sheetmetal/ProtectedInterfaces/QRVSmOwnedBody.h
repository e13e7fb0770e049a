// A body that a service makes for its own use: removed from its factory when the holder goes, on
// success and on failure alike, unless the service hands it over.
#pragma once

#include <utility>

#include "QRVBody.h"
#include "QRVGeoFactory.h"

// The modes in which the factory removes an object (QRVGeoFactory::Remove).
enum class QRVSmRemoval : int {
  // The body alone, for a body one of whose domains is still used elsewhere.
  Alone = 0,
  // The body with the cells that depend on it: what a temporary body is removed with.
  WithDependencies = 1,
};

class QRVSmOwnedBody {
 public:
  QRVSmOwnedBody() = default;
  QRVSmOwnedBody(QRVGeoFactory& factory, QRVBody* body, QRVSmRemoval removal = QRVSmRemoval::WithDependencies)
      : _factory(&factory), _body(body), _removal(removal) {}
  // A new empty body, made as every temporary body is.
  static QRVSmOwnedBody Create(QRVGeoFactory& factory,
                               QRVSmRemoval removal = QRVSmRemoval::WithDependencies) {
    return {factory, factory.CreateBody(1, "Unknown", 0, 0), removal};
  }

  QRVSmOwnedBody(QRVSmOwnedBody&& other) noexcept
      : _factory(other._factory), _body(std::exchange(other._body, nullptr)), _removal(other._removal) {}
  QRVSmOwnedBody& operator=(QRVSmOwnedBody&& other) noexcept {
    std::swap(_factory, other._factory);
    std::swap(_body, other._body);
    std::swap(_removal, other._removal);
    return *this;
  }
  ~QRVSmOwnedBody() {
    if (_body) _factory->Remove(_body, static_cast<int>(_removal));
  }

  QRVBody* Get() const { return _body; }
  QRVBody* operator->() const { return _body; }
  QRVBody& operator*() const { return *_body; }
  explicit operator bool() const { return _body != nullptr; }
  // Hands the body over: it is no longer removed.
  QRVBody* Release() { return std::exchange(_body, nullptr); }
  // How the body will be removed.
  QRVSmRemoval Removal() const { return _removal; }

 private:
  QRVGeoFactory* _factory = nullptr;
  QRVBody* _body = nullptr;
  QRVSmRemoval _removal = QRVSmRemoval::WithDependencies;
};
