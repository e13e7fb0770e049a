// Binary streams: replay records and stored attributes.
//
// Values are little-endian, of fixed width, and carry no type mark, so the signed and unsigned forms
// of one width read each other: Boolean 1 byte, Short and UShort 2, Long and ULong 4 (also where long
// is wider), Double 8. A counted array and a string are a ULong count followed by their items. Labels
// name a value for its reader and are never stored.
//
// Callers never check what they read. A read past the end of the stream, or of the innermost open
// block, therefore throws a QRVError, and so does a count that the bytes left cannot hold, before
// anything is allocated for it. A read with a non-empty label is the exception: when it cannot be
// done it leaves its variable and the stream as they were, so that a loader which reads its "Version"
// into -1 can refuse the record.
//
// A header frames a block: its version, then the length of the block. Headers nest, and closing a read
// header steps over whatever was left unread inside it.
//
// The geometry layer adds points, vectors, planes, axes, transformations and configurations in a
// derived stream or in free functions, writing their coordinates through the protected doubles below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "QRVString.h"
#include "QRVTypes.h"

// A place in a stream, as headers hand it back.
using QRVStreamPosition = std::uint64_t;

class QRV_EXPORT QRVMathStream {
 public:
  QRVMathStream() = default;
  // A stream that reads these bytes.
  explicit QRVMathStream(std::vector<std::uint8_t> bytes);
  virtual ~QRVMathStream();

  // What was written, or given to be read.
  const std::vector<std::uint8_t>& GetBytes() const { return _bytes; }
  // Where the next read starts.
  QRVStreamPosition GetReadPosition() const { return _read; }

  void WriteBoolean(bool value, std::string_view label = {});
  void WriteShort(std::int16_t value, std::string_view label = {});
  void WriteUShort(std::uint16_t value, std::string_view label = {});
  void WriteLong(std::int32_t value, std::string_view label = {});
  void WriteULong(std::uint32_t value, std::string_view label = {});
  void WriteLong(const std::int32_t* values, std::uint32_t count, std::string_view label = {});
  void WriteDouble(double value, std::string_view label = {});
  void WriteString(std::string_view text, std::string_view label = {});

  // A stored byte other than 0 reads as true.
  void ReadBoolean(bool& value, std::string_view label = {});
  void ReadBoolean(unsigned char& value, std::string_view label = {});
  void ReadShort(std::int16_t& value, std::string_view label = {});
  void ReadUShort(std::uint16_t& value, std::string_view label = {});
  void ReadLong(std::int32_t& value, std::string_view label = {});
  void ReadULong(std::uint32_t& value, std::string_view label = {});
  void ReadLong(std::vector<std::int32_t>& values, std::string_view label = {});
  void ReadDouble(double& value, std::string_view label = {});
  void ReadString(std::string& text, std::string_view label = {});
  void ReadString(QRVStringBase& text, std::string_view label = {});

  // The ULong count of a list whose items of `itemSize` bytes follow, checked against the bytes left,
  // for the records that other layers write as a count and their items.
  void ReadCount(std::uint32_t& count, std::size_t itemSize, std::string_view label = {});
  // For a reader that has read a value it cannot hold (an enumerator that does not exist, say): throws
  // the QRVError of such a value, naming it, so that the load fails like one of a stream cut short.
  [[noreturn]] void Refuse(std::string_view what) const;

  // Opens a block; `position` and `version` go back to CloseWriteStreamHeader.
  void OpenWriteStreamHeader(QRVStreamPosition& position, short& version, short headerVersion = 1);
  // Stores the length of the block, closing the blocks still open inside it.
  void CloseWriteStreamHeader(QRVStreamPosition position, short version);
  // Opens the block that starts here and hands back its position and its stored version, which the
  // caller compares with the version it reads.
  void OpenReadStreamHeader(QRVStreamPosition& position, short& version, short versionRead = 1);
  // Goes to the end of the block, past what was left unread, closing the blocks still open inside it.
  void CloseReadStreamHeader(QRVStreamPosition position, short version);

 protected:
  void WriteDoubles(const double* values, std::size_t count);
  // False, with nothing read, when a labelled read cannot be done; see ReadBytes.
  bool ReadDoubles(double* values, std::size_t count, std::string_view label);

  void WriteBytes(const void* data, std::size_t size);
  // Reads all the bytes or none: short of them, a labelled read answers false and anything else throws.
  bool ReadBytes(void* data, std::size_t size, std::string_view label);
  // What is left in the innermost open block, or in the stream.
  std::uint64_t BytesLeft() const;

 private:
  struct Block {
    QRVStreamPosition start;
    QRVStreamPosition end;
  };

  template <class T>
  void Put(T value);
  template <class T>
  bool Get(T& value, std::string_view label);
  bool TakeCount(std::uint32_t& count, std::size_t itemSize, std::string_view label);
  bool CheckCount(std::uint64_t count, std::size_t itemSize, std::string_view label) const;

  std::vector<std::uint8_t> _bytes;
  QRVStreamPosition _read = 0;
  std::vector<QRVStreamPosition> _writeBlocks;  // where each open write header starts
  std::vector<Block> _readBlocks;
};
