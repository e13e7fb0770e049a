/*
 * Finds or inserts a key's stretch, noting its index before the insert, which invalidates the
 * iterator.
 */
#include "QRVAddressBits.h"

QRVAddressBits::Stretch& QRVAddressBits::SearchStretch(std::uintptr_t key) {
  const auto found = Lower(key);
  _last = static_cast<std::size_t>(found - _stretches.begin());
  if (found == _stretches.end() || found->key != key)
    _stretches.insert(found, Stretch{key, 0, std::make_unique<Page>()});
  return _stretches[_last];
}
