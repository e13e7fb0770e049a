// A set of object addresses kept as bits, one for every eight bytes of memory, with a page of bits for
// each stretch of memory that holds a member. An address is looked up by where it lies, so that an
// address that is no member, a stale one or one of another kind of object, is answered without reading
// what lies there. Objects made one after another lie close together and their bits share a line of a
// page, where a hashed table would send each to a slot of its own; the set takes a sixty-fourth of the
// memory its members span, and a stretch whose last member goes gives its page back.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QRVAddressBits {
 public:
  // True when the address was not there. Members are aligned to eight bytes at least; null is none.
  bool Insert(const void* address) {
    const std::uintptr_t bits = Bits(address);
    if (bits == 0 || !IsAligned(bits)) return false;
    Stretch& stretch = StretchFor(bits);
    std::uint64_t& word = stretch.page->words[WordOf(bits)];
    const std::uint64_t mask = MaskOf(bits);
    if (word & mask) return false;
    word |= mask;
    ++stretch.members;
    ++_size;
    return true;
  }

  bool Contains(const void* address) const {
    const std::uintptr_t bits = Bits(address);
    if (!IsAligned(bits)) return false;
    const auto found = Lower(bits >> kStretchShift);
    return found != _stretches.end() && found->key == bits >> kStretchShift &&
           (found->page->words[WordOf(bits)] & MaskOf(bits)) != 0;
  }

  // The same for a walk that asks about addresses near one another, as objects made in a row are: the
  // stretch used last is tried first.
  bool ContainsNear(const void* address) {
    const std::uintptr_t bits = Bits(address);
    const Stretch* stretch = IsAligned(bits) ? Near(bits >> kStretchShift) : nullptr;
    return stretch && (stretch->page->words[WordOf(bits)] & MaskOf(bits)) != 0;
  }

  // True when the address was there.
  bool Erase(const void* address) {
    const std::uintptr_t bits = Bits(address);
    Stretch* stretch = IsAligned(bits) ? Near(bits >> kStretchShift) : nullptr;
    if (!stretch) return false;
    std::uint64_t& word = stretch->page->words[WordOf(bits)];
    const std::uint64_t mask = MaskOf(bits);
    if (!(word & mask)) return false;
    word &= ~mask;
    --_size;
    if (--stretch->members == 0) _stretches.erase(_stretches.begin() + static_cast<std::ptrdiff_t>(_last));
    return true;
  }

  std::size_t Size() const { return _size; }
  // Pages held, one for each stretch with a member.
  std::size_t PageCount() const { return _stretches.size(); }

 private:
  static constexpr int kGranuleShift = 3;   // eight bytes to a bit
  static constexpr int kStretchShift = 18;  // 256 KiB of memory to a page of 4 KiB
  static constexpr std::size_t kWordCount = std::size_t{1} << (kStretchShift - kGranuleShift - 6);

  struct Page {
    std::uint64_t words[kWordCount] = {};
  };
  struct Stretch {
    std::uintptr_t key;  // the address shifted by the stretch's size
    std::size_t members;
    std::unique_ptr<Page> page;
  };

  static std::uintptr_t Bits(const void* address) { return reinterpret_cast<std::uintptr_t>(address); }
  static bool IsAligned(std::uintptr_t bits) { return (bits & ((1u << kGranuleShift) - 1)) == 0; }
  static std::size_t WordOf(std::uintptr_t bits) {
    return static_cast<std::size_t>(bits >> (kGranuleShift + 6)) & (kWordCount - 1);
  }
  static std::uint64_t MaskOf(std::uintptr_t bits) {
    return std::uint64_t{1} << ((bits >> kGranuleShift) & 63);
  }

  std::vector<Stretch>::const_iterator Lower(std::uintptr_t key) const {
    return std::lower_bound(_stretches.begin(), _stretches.end(), key,
                            [](const Stretch& stretch, std::uintptr_t k) { return stretch.key < k; });
  }

  // The stretch of the key, if there is one, and from then on the last one used.
  Stretch* Near(std::uintptr_t key) {
    if (_last >= _stretches.size() || _stretches[_last].key != key) {
      const auto found = Lower(key);
      if (found == _stretches.end() || found->key != key) return nullptr;
      _last = static_cast<std::size_t>(found - _stretches.begin());
    }
    return &_stretches[_last];
  }
  // The stretch of the address, made on need. The last one used is tried first: members are mostly
  // made, and freed, in a row.
  Stretch& StretchFor(std::uintptr_t bits) {
    const std::uintptr_t key = bits >> kStretchShift;
    if (_last < _stretches.size() && _stretches[_last].key == key) return _stretches[_last];
    return SearchStretch(key);
  }
  // The stretch of the key, found or made, and from now on the last one used.
  Stretch& SearchStretch(std::uintptr_t key);

  std::vector<Stretch> _stretches;  // by rising address
  std::size_t _last = 0;            // the stretch of the latest insertion or erasure
  std::size_t _size = 0;
};
