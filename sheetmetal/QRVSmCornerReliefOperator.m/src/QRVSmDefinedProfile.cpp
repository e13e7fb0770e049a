// A relief drawn by the user as a wire body.
#include "QRVSmDefinedProfile.h"

#include <string>

// Keeps a relief that is drawn as a wire body in record form: the cell lists and K-factors go to
// the base class, and this class adds a pointer to the body, which it does not delete. In a replay
// the body is stored by its persistent tag after the base's fields, and a load looks the tag up
// again in the factory. Both directions must keep that order.
QRVSmDefinedProfile::QRVSmDefinedProfile(const QRVListPtrQRVCell& faces1, const QRVListPtrQRVCell& faces2,
                                         const QRVListPtrQRVCell& faces3, double k1, double k2, double k3,
                                         QRVBody* wireBody)
    : QRVSmCellsProfile(faces1, faces2, faces3, k1, k2, k3), _wireBody(wireBody) {}

QRVSmDefinedProfile::QRVSmDefinedProfile(const QRVListPtrQRVCell& faces1, const QRVListPtrQRVCell& faces2,
                                         const QRVListPtrQRVCell& faces3, QRVBody* wireBody)
    : QRVSmCellsProfile(faces1, faces2, faces3), _wireBody(wireBody) {}

QRVSmDefinedProfile::~QRVSmDefinedProfile() { _wireBody = nullptr; }

void QRVSmDefinedProfile::Stream(QRVKBWStream& stream) const {
  QRVSmCellsProfile::Stream(stream);
  // A record without a body writes tag 0, which the load below reads back as null.
  stream.WriteULong(_wireBody ? _wireBody->GetPersistentTag() : 0u, "");
}

// The tag is read with or without factory; one that names no body of the part fails the load.
void QRVSmDefinedProfile::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  QRVSmCellsProfile::UnStream(stream, factory);
  std::uint32_t tag = 0;
  stream.ReadULong(tag, "");
  _wireBody = nullptr;
  // By now the tag's bytes have been consumed, so leaving early still puts the stream at the next
  // field.
  if (!tag || !factory) return;
  auto* body = dynamic_cast<QRVBody*>(factory->FindObjectFromTag(tag, 1));
  if (!body) stream.Refuse("a relief profile's wire body tag " + std::to_string(tag));
  _wireBody = body;
  QRVBodyPutName(_wireBody, "WireBody");
}

void QRVSmDefinedProfile::DumpType(QRVKBWOutput& output) const {
  output << "Profile Type : defined " << "\n";
}

void QRVSmDefinedProfile::DumpValues(QRVKBWOutput& output) const {
  QRVSmCellsProfile::DumpValues(output);
  if (_wireBody) output << "Wire Body  : " << _wireBody->GetPersistentTag() << "\n";
}
