// The stream of replay records and stored attributes, which finds objects back by their persistent
// tags.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVMathStream.h"

// Turns persistent tags back into objects while a stream is read. The geometry factory of a part is
// one: its container interface derives from this class.
class QRV_EXPORT QRVStreamContainer {
 public:
  // The object of that tag, which stays the container's; null for 0, -1 and unknown tags.
  virtual QRVBaseUnknown* FindObjectFromTag(unsigned int tag, int mode = 1) const = 0;

 protected:
  virtual ~QRVStreamContainer() = default;
};

class QRV_EXPORT QRVKBWStream : public QRVMathStream {
 public:
  using QRVMathStream::QRVMathStream;

  // May be null: a stream that is only written, or read where no geometry exists.
  QRVStreamContainer* GetAssociatedContainer() const { return _container; }
  // The stream does not hold the container, which outlives the reading.
  void SetAssociatedContainer(QRVStreamContainer* container) { _container = container; }

 private:
  QRVStreamContainer* _container = nullptr;
};
