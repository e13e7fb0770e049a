/*
 * Stores the data of stamp, free-form and hydroforming processes as attributes that write
 * themselves to a stream and read themselves back. Each Stream has an UnStream that must take the
 * same fields in the same order and with the same widths, after the base class has handled its
 * part. The stamp's fields also depend on the attribute version. The hydroforming attribute keeps
 * its faces in one array of lists, which its getters and setters address by family, view and
 * member.
 */
#include "QRVStmTechnologicalStampAttr.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "QRVKBWStream.h"
#include "QRVSmCellTags.h"

// The three calls run during static initialisation and are made for their effect; nothing here
// reads the results.
static const short registeredStamp = QRVStmTechnologicalStampAttr::QRVKBWAttrIdSecureInit();
static const short registeredFreeForm = QRVStmTechnologicalFreeFormAttr::QRVKBWAttrIdSecureInit();
static const short registeredHydroForming = QRVStmTechnologicalHydroFormingAttr::QRVKBWAttrIdSecureInit();

namespace {

// A stored 32-bit value written as a short comes back zero-extended.
int ReadSmall(QRVKBWStream& stream) {
  std::int16_t value = 0;
  stream.ReadShort(value, "");
  // Going through the unsigned type undoes the narrowing for 0 to 65535: 40000 is written as
  // -25536 and comes back as 40000. A negative value does not survive, as -1 comes back as 65535.
  return static_cast<std::uint16_t>(value);
}

}  // namespace

// --- Stamp

QRVStmTechnologicalStampAttr::~QRVStmTechnologicalStampAttr() = default;

HRESULT QRVStmTechnologicalStampAttr::GetProcessId(QRVUnicodeString& identifier) const {
  identifier = _identifier;
  return _identifier.GetLength() > 0 ? S_OK : E_FAIL;
}

// Fields are only ever appended under a higher version. Version 0 holds orientation and
// identifier, 1 adds the values from direction to punch type, 2 the height type and 3 eight more
// doubles. Changing the order or a condition here needs the same change in UnStream.
HRESULT QRVStmTechnologicalStampAttr::Stream(QRVKBWStream& stream) const {
  const HRESULT base = QRVStmTechnologicalAttr::Stream(stream);
  if (FAILED(base)) return base;
  const auto version = static_cast<std::uint16_t>(GetAttrVersion());
  stream.WriteShort(_orientation, "");
  stream.WriteString(_identifier.View(), "");
  if (version >= 1) {
    for (double value : {_direction.GetX(), _direction.GetY(), _direction.GetZ(), _height, _louverAngle2})
      stream.WriteDouble(value, "");
    stream.WriteBoolean(_nullRadius, "");
    stream.WriteShort(static_cast<std::int16_t>(_punchType), "");
  }
  if (version >= 2) stream.WriteShort(static_cast<std::int16_t>(_heightType), "");
  if (version >= 3)
    for (double value :
         {_angle, _filletRadius, _radius1, _radius2, _louverAngle1, _bridgeLength, _bridgeWidth, _diameter})
      stream.WriteDouble(value, "");
  return S_OK;
}

HRESULT QRVStmTechnologicalStampAttr::UnStream(QRVKBWStream& stream) {
  const HRESULT base = QRVStmTechnologicalAttr::UnStream(stream);
  if (FAILED(base)) return base;
  // Without a container only the base part is read: the stamp's fields keep their values, the rest
  // stays in the stream, and the result is still S_OK.
  if (!stream.GetAssociatedContainer()) return S_OK;
  const auto version = static_cast<std::uint16_t>(GetAttrVersion());
  // Read as a signed short and not through ReadSmall, so that an orientation of -1 stays -1.
  std::int16_t orientation = 0;
  stream.ReadShort(orientation, "");
  _orientation = orientation;
  std::string identifier;
  stream.ReadString(identifier, "");
  // An empty stored identifier leaves the present one in place.
  if (!identifier.empty()) _identifier = QRVUnicodeString(identifier);
  if (version >= 1) {
    double x = 0, y = 0, z = 0;
    stream.ReadDouble(x, "");
    stream.ReadDouble(y, "");
    stream.ReadDouble(z, "");
    _direction = QRVMathVector(x, y, z);
    stream.ReadDouble(_height, "");
    stream.ReadDouble(_louverAngle2, "");
    stream.ReadBoolean(_nullRadius, "");
    _punchType = ReadSmall(stream);
  }
  if (version >= 2) _heightType = ReadSmall(stream);
  // The pointers stand in the order in which Stream writes the values. A version 2 attribute stops
  // before them, and the eight fields keep what they held.
  if (version >= 3)
    for (double* value : {&_angle, &_filletRadius, &_radius1, &_radius2, &_louverAngle1, &_bridgeLength,
                          &_bridgeWidth, &_diameter})
      stream.ReadDouble(*value, "");
  return S_OK;
}

// --- Free form

QRVStmTechnologicalFreeFormAttr::~QRVStmTechnologicalFreeFormAttr() = default;

// There is no version test here, so both fields are always expected by UnStream, K factor first.
HRESULT QRVStmTechnologicalFreeFormAttr::Stream(QRVKBWStream& stream) const {
  const HRESULT base = QRVStmTechnologicalAttr::Stream(stream);
  if (FAILED(base)) return base;
  stream.WriteDouble(_kFactor, "");
  stream.WriteShort(_orientation, "");
  return S_OK;
}

HRESULT QRVStmTechnologicalFreeFormAttr::UnStream(QRVKBWStream& stream) {
  const HRESULT base = QRVStmTechnologicalAttr::UnStream(stream);
  if (FAILED(base)) return base;
  if (!stream.GetAssociatedContainer()) return S_OK;
  stream.ReadDouble(_kFactor, "");
  std::int16_t orientation = 0;
  stream.ReadShort(orientation, "");
  _orientation = orientation;
  return S_OK;
}

// --- Hydroforming

namespace {

// Folded #1, flat #1, folded #2, flat #2; -1 for a view or member that is not exactly one of them.
int SlotOf(const QRVUnicodeString& viewName, int member) {
  // Members count from 1. The view name has to match in full; a name that merely contains one of
  // the two gives -1.
  if (member != 1 && member != 2) return -1;
  const std::string name(viewName.View());
  int view = -1;
  if (name == "MfDefault3DView")
    view = 0;
  else if (name == "MfUnfoldedView")
    view = 1;
  if (view < 0) return -1;
  // Flat view, member 2: 2 * (2 - 1) + 1 = 3, the last slot of a family.
  return 2 * (member - 1) + view;
}

}  // namespace

QRVStmTechnologicalHydroFormingAttr::~QRVStmTechnologicalHydroFormingAttr() = default;

// faces is emptied first, so it is empty after any E_FAIL. An unknown view or member and an empty
// slot give the same code.
HRESULT QRVStmTechnologicalHydroFormingAttr::Get(int family, const QRVUnicodeString& viewName, int member,
                                                 QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  const int slot = SlotOf(viewName, member);
  if (slot < 0) return E_FAIL;
  // Each family takes four lists in a row: family 2, folded view, member 2 is 4 * 2 + 2 = 10.
  // Families 0 to 3 thus reach index 15.
  const QRVListPtrQRVCell& stored = _faces[4 * family + slot];
  if (stored.IsEmpty()) return E_FAIL;
  faces.Append(stored);
  return S_OK;
}

// An empty list clears the slot and returns E_FAIL, so that code does not mean the old faces are
// still there. An unknown view or member changes nothing.
HRESULT QRVStmTechnologicalHydroFormingAttr::Set(int family, const QRVUnicodeString& viewName, int member,
                                                 const QRVListPtrQRVCell& faces) {
  const int slot = SlotOf(viewName, member);
  if (slot < 0) return E_FAIL;
  QRVListPtrQRVCell& stored = _faces[4 * family + slot];
  stored.RemoveAll();
  if (faces.IsEmpty()) return E_FAIL;
  stored.Append(faces);
  return S_OK;
}

// The family numbers 0 to 3 fix the place in _faces and with it the order in the stream. Getter
// and setter have to agree on them, and renumbering would make stored faces come back under
// another family.
HRESULT QRVStmTechnologicalHydroFormingAttr::GetBendingFaces(const QRVUnicodeString& v, int m,
                                                             QRVListPtrQRVCell& f) const {
  return Get(0, v, m, f);
}
HRESULT QRVStmTechnologicalHydroFormingAttr::GetSupportFaces(const QRVUnicodeString& v, int m,
                                                             QRVListPtrQRVCell& f) const {
  return Get(1, v, m, f);
}
HRESULT QRVStmTechnologicalHydroFormingAttr::GetSupportFacesWithJoggle(const QRVUnicodeString& v, int m,
                                                                       QRVListPtrQRVCell& f) const {
  return Get(2, v, m, f);
}
HRESULT QRVStmTechnologicalHydroFormingAttr::GetSupportBaseFeatFaces(const QRVUnicodeString& v, int m,
                                                                     QRVListPtrQRVCell& f) const {
  return Get(3, v, m, f);
}
HRESULT QRVStmTechnologicalHydroFormingAttr::SetBendingFaces(const QRVUnicodeString& v, int m,
                                                             const QRVListPtrQRVCell& f) {
  return Set(0, v, m, f);
}
HRESULT QRVStmTechnologicalHydroFormingAttr::SetSupportFaces(const QRVUnicodeString& v, int m,
                                                             const QRVListPtrQRVCell& f) {
  return Set(1, v, m, f);
}
HRESULT QRVStmTechnologicalHydroFormingAttr::SetSupportFacesWithJoggle(const QRVUnicodeString& v, int m,
                                                                       const QRVListPtrQRVCell& f) {
  return Set(2, v, m, f);
}
HRESULT QRVStmTechnologicalHydroFormingAttr::SetSupportBaseFeatFaces(const QRVUnicodeString& v, int m,
                                                                     const QRVListPtrQRVCell& f) {
  return Set(3, v, m, f);
}

HRESULT QRVStmTechnologicalHydroFormingAttr::Stream(QRVKBWStream& stream) const {
  const HRESULT base = QRVStmTechnologicalAttr::Stream(stream);
  if (FAILED(base)) return base;
  // The lists go out in index order, family by family, empty ones included; UnStream relies on
  // that order, as no family or slot number is written.
  for (const QRVListPtrQRVCell& faces : _faces) QRVSmCellTags::WriteList(stream, faces);
  stream.WriteDouble(_angle, "");
  stream.WriteDouble(_radius, "");
  stream.WriteDouble(_kFactor, "");
  return S_OK;
}

HRESULT QRVStmTechnologicalHydroFormingAttr::UnStream(QRVKBWStream& stream) {
  const HRESULT base = QRVStmTechnologicalAttr::UnStream(stream);
  if (FAILED(base)) return base;
  if (!stream.GetAssociatedContainer()) return S_OK;
  for (QRVListPtrQRVCell& faces : _faces) {
    // Emptied first so that faces held before the read do not mix with the stored ones.
    faces.RemoveAll();
    QRVSmCellTags::ReadList(stream, faces);
  }
  stream.ReadDouble(_angle, "");
  stream.ReadDouble(_radius, "");
  stream.ReadDouble(_kFactor, "");
  return S_OK;
}

void QRVStmTechnologicalHydroFormingAttr::DropDeadReferences() {
  QRVStmTechnologicalAttr::DropDeadReferences();
  // Taken by reference, so that dead entries leave the stored lists and not copies of them.
  for (QRVListPtrQRVCell& faces : _faces) QRVSmCellTags::DropDead(faces);
}
