#include "QRVMathStream.h"

#include <algorithm>
#include <bit>
#include <span>
#include <type_traits>

#include "QRVAssert.h"
#include "QRVRaiseSystemError.h"

namespace {

constexpr char readPastEndKey[] = "QRVSystemError_ERR_0100";
constexpr char countTooLargeKey[] = "QRVSystemError_ERR_0101";
constexpr char blockTooLongKey[] = "QRVSystemError_ERR_0102";
constexpr char refusedValueKey[] = "QRVSystemError_ERR_0105";

// A header: the block's version, then the length of what follows the header up to the block's end.
using BlockLength = std::uint64_t;
constexpr std::size_t lengthOffset = sizeof(std::int16_t);
constexpr std::size_t headerSize = lengthOffset + sizeof(BlockLength);
constexpr int bitsPerByte = 8;

// The unsigned type of a value's width, through which every value is stored.
template <class T>
using Bits =
    std::conditional_t<sizeof(T) == 1, std::uint8_t,
                       std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                          std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

// Little-endian whatever the machine.
template <class Unsigned>
void Encode(Unsigned value, std::uint8_t* bytes) {
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
    bytes[i] = static_cast<std::uint8_t>(value >> (bitsPerByte * i));
}

template <class Unsigned>
Unsigned Decode(const std::uint8_t* bytes) {
  Unsigned value = 0;
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
    value |= static_cast<Unsigned>(bytes[i]) << (bitsPerByte * i);
  return value;
}

std::string Text(std::uint64_t number) { return std::to_string(number); }

}  // namespace

template <class T>
void QRVMathStream::Put(T value) {
  std::uint8_t bytes[sizeof(T)];
  Encode(std::bit_cast<Bits<T>>(value), bytes);
  WriteBytes(bytes, sizeof bytes);
}

template <class T>
bool QRVMathStream::Get(T& value, std::string_view label) {
  std::uint8_t bytes[sizeof(T)];
  if (!ReadBytes(bytes, sizeof bytes, label)) return false;
  value = std::bit_cast<T>(Decode<Bits<T>>(bytes));
  return true;
}

QRVMathStream::QRVMathStream(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}
QRVMathStream::~QRVMathStream() = default;

void QRVMathStream::WriteBoolean(bool value, std::string_view) { Put<std::uint8_t>(value ? 1 : 0); }
void QRVMathStream::WriteShort(std::int16_t value, std::string_view) { Put(value); }
void QRVMathStream::WriteUShort(std::uint16_t value, std::string_view) { Put(value); }
void QRVMathStream::WriteLong(std::int32_t value, std::string_view) { Put(value); }
void QRVMathStream::WriteULong(std::uint32_t value, std::string_view) { Put(value); }
void QRVMathStream::WriteDouble(double value, std::string_view) { Put(value); }

void QRVMathStream::WriteLong(const std::int32_t* values, std::uint32_t count, std::string_view) {
  WriteULong(count);
  for (const std::int32_t value : std::span(values, count)) Put(value);
}

void QRVMathStream::WriteString(std::string_view text, std::string_view) {
  WriteULong(static_cast<std::uint32_t>(text.size()));
  WriteBytes(text.data(), text.size());
}

void QRVMathStream::ReadBoolean(bool& value, std::string_view label) {
  std::uint8_t stored = 0;
  if (Get(stored, label)) value = stored != 0;
}
void QRVMathStream::ReadBoolean(unsigned char& value, std::string_view label) { Get(value, label); }
void QRVMathStream::ReadShort(std::int16_t& value, std::string_view label) { Get(value, label); }
void QRVMathStream::ReadUShort(std::uint16_t& value, std::string_view label) { Get(value, label); }
void QRVMathStream::ReadLong(std::int32_t& value, std::string_view label) { Get(value, label); }
void QRVMathStream::ReadULong(std::uint32_t& value, std::string_view label) { Get(value, label); }
void QRVMathStream::ReadDouble(double& value, std::string_view label) { Get(value, label); }

void QRVMathStream::ReadLong(std::vector<std::int32_t>& values, std::string_view label) {
  std::uint32_t count = 0;
  if (!TakeCount(count, sizeof(std::int32_t), label)) return;
  values.resize(count);
  for (std::int32_t& value : values) Get(value, {});
}

void QRVMathStream::ReadString(std::string& text, std::string_view label) {
  std::uint32_t length = 0;
  if (!TakeCount(length, 1, label)) return;
  text.resize(length);
  ReadBytes(text.data(), length, {});
}

void QRVMathStream::ReadString(QRVStringBase& text, std::string_view label) {
  std::string read = text.Std();
  ReadString(read, label);
  text = QRVStringBase(std::move(read));
}

void QRVMathStream::ReadCount(std::uint32_t& count, std::size_t itemSize, std::string_view label) {
  TakeCount(count, itemSize, label);
}

void QRVMathStream::OpenWriteStreamHeader(QRVStreamPosition& position, short& version, short headerVersion) {
  position = _bytes.size();
  version = headerVersion;
  _writeBlocks.push_back(position);
  Put<std::int16_t>(headerVersion);
  Put<BlockLength>(0);  // known at closing
}

void QRVMathStream::CloseWriteStreamHeader(QRVStreamPosition position, short) {
  const auto open = std::find(_writeBlocks.begin(), _writeBlocks.end(), position);
  QRV_ASSERT(open != _writeBlocks.end());
  for (const QRVStreamPosition start : std::span(open, _writeBlocks.end()))
    Encode<BlockLength>(_bytes.size() - (start + headerSize), _bytes.data() + start + lengthOffset);
  _writeBlocks.erase(open, _writeBlocks.end());
}

void QRVMathStream::OpenReadStreamHeader(QRVStreamPosition& position, short& version, short) {
  const QRVStreamPosition start = _read;
  std::int16_t storedVersion = 0;
  BlockLength length = 0;
  Get(storedVersion, {});
  Get(length, {});
  if (length > BytesLeft()) QRVRaiseSystemError(blockTooLongKey, {Text(length), Text(BytesLeft())}, QRV_HERE);
  _readBlocks.push_back({start, _read + length});
  position = start;
  version = storedVersion;
}

void QRVMathStream::CloseReadStreamHeader(QRVStreamPosition position, short) {
  const auto open = std::find_if(_readBlocks.begin(), _readBlocks.end(),
                                 [&](const Block& block) { return block.start == position; });
  QRV_ASSERT(open != _readBlocks.end());
  _read = open->end;
  _readBlocks.erase(open, _readBlocks.end());
}

void QRVMathStream::WriteDoubles(const double* values, std::size_t count) {
  for (const double value : std::span(values, count)) Put(value);
}

bool QRVMathStream::ReadDoubles(double* values, std::size_t count, std::string_view label) {
  if (!CheckCount(count, sizeof(double), label)) return false;
  for (double& value : std::span(values, count)) Get(value, {});
  return true;
}

void QRVMathStream::WriteBytes(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  _bytes.insert(_bytes.end(), bytes, bytes + size);
}

bool QRVMathStream::ReadBytes(void* data, std::size_t size, std::string_view label) {
  if (size > BytesLeft()) {
    if (!label.empty()) return false;
    QRVRaiseSystemError(readPastEndKey, {Text(size), Text(BytesLeft())}, QRV_HERE);
  }
  std::copy_n(_bytes.begin() + static_cast<std::ptrdiff_t>(_read), size, static_cast<std::uint8_t*>(data));
  _read += size;
  return true;
}

std::uint64_t QRVMathStream::BytesLeft() const {
  const QRVStreamPosition end = _readBlocks.empty() ? _bytes.size() : _readBlocks.back().end;
  return end > _read ? end - _read : 0;
}

// A labelled count that cannot be taken leaves the stream where it was.
bool QRVMathStream::TakeCount(std::uint32_t& count, std::size_t itemSize, std::string_view label) {
  const QRVStreamPosition start = _read;
  std::uint32_t stored = 0;
  if (!Get(stored, label)) return false;
  if (!CheckCount(stored, itemSize, label)) {
    _read = start;
    return false;
  }
  count = stored;
  return true;
}

bool QRVMathStream::CheckCount(std::uint64_t count, std::size_t itemSize, std::string_view label) const {
  if (itemSize == 0 || count <= BytesLeft() / itemSize) return true;
  if (!label.empty()) return false;
  QRVRaiseSystemError(countTooLargeKey, {Text(count), Text(itemSize), Text(BytesLeft())}, QRV_HERE);
}

void QRVMathStream::Refuse(std::string_view what) const {
  QRVRaiseSystemError(refusedValueKey, {std::string(what)}, QRV_HERE);
}
