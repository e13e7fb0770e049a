#include "QRVBendoraLinkFacesAttr.h"

#include <cstdint>

#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVSmCellTags.h"
#include "QRVSmExtractTools.h"
#include "QRVSmMessage.h"

static const short registered = QRVBendoraLinkFacesAttr::QRVKBWAttrIdSecureInit();

namespace {
// The count that stands for an absent list, or for a group without faces.
constexpr std::int32_t kAbsent = -1;
// The count of the group form that announces a pair.
constexpr std::int32_t kPairCount = 0;

QRVSmFaceType TypeOf(QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  QRVSmExtractTools::GetFaceType(face, type);
  return type;
}
}  // namespace

// What a stream holds, read apart from the attribute so that a record read without container leaves
// nothing behind.
struct QRVBendoraLinkFacesAttr::Record {
  QRVFace* first = nullptr;
  QRVFace* second = nullptr;
  QRVFace* reference = nullptr;
  bool paired = false;
  FaceList linked, tops, bottoms;
};

QRVBendoraLinkFacesAttr::~QRVBendoraLinkFacesAttr() = default;

const QRVListPtrQRVFace* QRVBendoraLinkFacesAttr::SideOf(QRVFace* face) const {
  const QRVSmFaceType type = TypeOf(face);
  if (type == QRVSmTopFace && _tops->Contains(face)) return _tops.get();
  if (type == QRVSmBottomFace && _bottoms->Contains(face)) return _bottoms.get();
  return nullptr;
}

const QRVListPtrQRVFace* QRVBendoraLinkFacesAttr::OtherSideOf(QRVFace* face) const {
  const QRVListPtrQRVFace* side = SideOf(face);
  return !side ? nullptr : side == _tops.get() ? _bottoms.get() : _tops.get();
}

void QRVBendoraLinkFacesAttr::Leave(QRVFace* face) {
  if (face) face->ReleaseAttribute(this);
}

// --- Linking

HRESULT QRVBendoraLinkFacesAttr::LinkFaces(QRVFace* a, QRVFace* b) {
  if (IsSided()) return LinkSides(a, b);
  if (_reference) return LinkToGroup(a, b);
  if (_paired) return TurnPairIntoGroup(a, b);
  if (_version == kGroupVersion || (_version == kPairVersion && !_first && !_second)) {
    _first = a, _second = b;
    _paired = _version == kGroupVersion;
    return S_OK;
  }
  return _version == kPairVersion ? E_FAIL : S_OK;
}

HRESULT QRVBendoraLinkFacesAttr::LinkSides(QRVFace* a, QRVFace* b) {
  if (!_tops && !_bottoms) {
    _tops = std::make_unique<QRVListPtrQRVFace>();
    _bottoms = std::make_unique<QRVListPtrQRVFace>();
  }
  if (!HasSides()) return E_FAIL;
  const QRVSmFaceType typeA = TypeOf(a), typeB = TypeOf(b);
  if (!((typeA == QRVSmTopFace && typeB == QRVSmBottomFace) ||
        (typeA == QRVSmBottomFace && typeB == QRVSmTopFace)))
    return E_FAIL;
  QRVFace* top = typeA == QRVSmTopFace ? a : b;
  QRVFace* bottom = top == a ? b : a;
  if (!_tops->Contains(top)) _tops->Append(top);
  if (!_bottoms->Contains(bottom)) _bottoms->Append(bottom);
  return S_OK;
}

HRESULT QRVBendoraLinkFacesAttr::LinkToGroup(QRVFace* a, QRVFace* b) {
  if (a != _reference.Get() && b != _reference.Get()) return E_FAIL;
  _linked->Append(a == _reference.Get() ? b : a);
  return S_OK;
}

// The face that the new link shares with the pair becomes the reference of the others. A link that
// shares no face with the pair, or repeats it, is refused and leaves the pair as it was.
HRESULT QRVBendoraLinkFacesAttr::TurnPairIntoGroup(QRVFace* a, QRVFace* b) {
  const bool repeated =
      (a == _first.Get() && b == _second.Get()) || (a == _second.Get() && b == _first.Get());
  if (repeated || !(InPair(a) || InPair(b))) return E_FAIL;
  QRVFace* shared = InPair(a) ? a : b;
  QRVFace* added = shared == a ? b : a;
  QRVFace* other = shared == _first.Get() ? _second.Get() : _first.Get();
  if (!_linked) _linked = std::make_unique<QRVListPtrQRVFace>();
  _reference = shared;
  _linked->Append(other);
  _linked->Append(added);
  _first = nullptr, _second = nullptr;
  return S_OK;
}

// --- Queries

HRESULT QRVBendoraLinkFacesAttr::GetOppositeFace(QRVFace* face, QRVFace*& opposite) const {
  if (IsSided()) {
    if (!_tops && !_bottoms) {
      opposite = nullptr;
      return S_OK;
    }
    const QRVListPtrQRVFace* other = HasSides() ? OtherSideOf(face) : nullptr;
    if (!other) return E_FAIL;
    opposite = other->Size() == 1 ? (*other)[1] : nullptr;
    return S_OK;
  }
  if (InPair(face)) {
    opposite = face == _first.Get() ? _second.Get() : _first.Get();
    return S_OK;
  }
  if (face && face == _reference.Get()) {
    opposite = nullptr;
    return S_OK;
  }
  if (!_linked) return S_OK;
  if (!_linked->Contains(face)) return E_FAIL;
  opposite = _reference.Get();
  return S_OK;
}

HRESULT QRVBendoraLinkFacesAttr::GetOppositeFaces(QRVFace* face, QRVListPtrQRVFace& opposites) const {
  if (IsSided()) {
    if (!_tops && !_bottoms) return S_OK;
    const QRVListPtrQRVFace* other = HasSides() ? OtherSideOf(face) : nullptr;
    if (!other) return E_FAIL;
    opposites.Append(*other);
    return S_OK;
  }
  if (face && face == _reference.Get() && _linked) opposites.Append(*_linked);
  return S_OK;
}

// --- Changes of side and unlinking

HRESULT QRVBendoraLinkFacesAttr::SwapSide(QRVFace* face, QRVSmFaceType newType) {
  if (!IsSided() || !HasSides()) return S_OK;
  if (newType == QRVSmBottomFace) return SwapWithPartner(face, *_tops, *_bottoms);
  if (newType == QRVSmTopFace) return SwapWithPartner(face, *_bottoms, *_tops);
  return E_FAIL;
}

// The face leaves its side for the other one, and the face facing it at the same position crosses the
// other way, so that the positions still pair the faces.
HRESULT QRVBendoraLinkFacesAttr::SwapWithPartner(QRVFace* face, QRVListPtrQRVFace& from,
                                                 QRVListPtrQRVFace& to) {
  const int position = from.Locate(face);
  if (!position) return to.Contains(face) ? S_OK : E_FAIL;
  QRVFace* partner = position <= to.Size() ? to[position] : nullptr;
  from.RemovePosition(position);
  if (partner) to.RemovePosition(position);
  if (partner) from.Append(partner);
  to.Append(face);
  return S_OK;
}

HRESULT QRVBendoraLinkFacesAttr::UnlinkFace(QRVFace* face, unsigned char& takeOff) {
  takeOff = 0;
  AddRef();  // the faces released below may have held it alone
  const HRESULT code = IsSided() ? UnlinkFromSides(face, takeOff) : UnlinkFromGroup(face, takeOff);
  Release();
  return code;
}

HRESULT QRVBendoraLinkFacesAttr::UnlinkFromSides(QRVFace* face, unsigned char& takeOff) {
  if (!_tops && !_bottoms) return S_OK;
  if (!HasSides()) return E_FAIL;
  const QRVSmFaceType type = TypeOf(face);
  QRVListPtrQRVFace* side = type == QRVSmTopFace      ? _tops.get()
                            : type == QRVSmBottomFace ? _bottoms.get()
                                                      : nullptr;
  if (!side) return S_OK;
  side->RemoveValue(face);
  if (!side->IsEmpty()) return S_OK;
  _tops.reset(), _bottoms.reset();
  takeOff = 1;
  return S_OK;
}

HRESULT QRVBendoraLinkFacesAttr::UnlinkFromGroup(QRVFace* face, unsigned char& takeOff) {
  if (!_linked) {
    if (!InPair(face)) return S_OK;
    Leave(face == _first.Get() ? _second.Get() : _first.Get());
    takeOff = 1;
    return S_OK;
  }
  if (face && face == _reference.Get()) {
    for (QRVFace* listed : *_linked) Leave(listed);
  } else if (_linked->RemoveValue(face)) {
    if (_linked->IsEmpty()) Leave(_reference.Get());
  } else {
    return E_FAIL;
  }
  takeOff = 1;
  return S_OK;
}

// --- Dump

void QRVBendoraLinkFacesAttr::Dump(QRVKBWOutput& output) const {
  QRVZLPFaceLink::Dump(output);
  QRVSmMessage message(0, 1);
  message.AddString("-> Dump Linked Faces Attribute ");
  message.AddInterger(_version, "Version");
  message.AddKBWObject(_reference.Get(), "Ref Face");
  message.AddString("Linked Faces :");
  message.AddKBWObject(_first.Get(), "1");
  message.AddKBWObject(_second.Get(), "2");
  message.AddString(" ");
  const std::pair<const char*, const QRVListPtrQRVFace*> lists[] = {
      {"Linked Faces", _linked.get()}, {"Top Faces", _tops.get()}, {"Bottom Faces", _bottoms.get()}};
  for (const auto& [name, list] : lists) {
    message.AddString(std::string("-> Dump ") + name);
    if (list)
      message.AddCellList(*list);
    else
      message.AddString(" List is Null");
    message.AddString(std::string("<- Dump ") + name);
  }
  message.AddString("<- Dump Linked Faces Attribute ");
  output << message.GetMessage().Std() << "\n";
}

// --- Stream

HRESULT QRVBendoraLinkFacesAttr::Stream(QRVKBWStream& stream) const {
  stream.WriteShort(_version, "");
  if (_version == kPairVersion) {
    QRVSmCellTags::Write(stream, _first.Get());
    QRVSmCellTags::Write(stream, _second.Get());
  } else if (_version == kGroupVersion) {
    WriteGroupForm(stream);
  } else if (_version == kSidedVersion) {
    for (const FaceList* side : {&_tops, &_bottoms})
      if (*side)
        QRVSmCellTags::WriteList(stream, **side);
      else
        stream.WriteLong(kAbsent, "");
  }
  return S_OK;
}

// A pair is announced by a count of 0; a group by the number of its faces, which it must have, since a
// count of 0 would be taken for a pair.
void QRVBendoraLinkFacesAttr::WriteGroupForm(QRVKBWStream& stream) const {
  if (_first && _second) {
    stream.WriteLong(kPairCount, "");
    QRVSmCellTags::Write(stream, _first.Get());
    QRVSmCellTags::Write(stream, _second.Get());
  } else if (_reference && _linked && !_linked->IsEmpty()) {
    stream.WriteLong(_linked->Size(), "");
    QRVSmCellTags::Write(stream, _reference.Get());
    for (const QRVFace* face : *_linked) QRVSmCellTags::Write(stream, face);
  } else {
    stream.WriteLong(kAbsent, "");
  }
}

HRESULT QRVBendoraLinkFacesAttr::UnStream(QRVKBWStream& stream) {
  short version = 0;
  stream.ReadShort(version, "");
  Record record;
  HRESULT code = S_OK;
  if (version == kPairVersion) {
    record.first = QRVSmCellTags::Read<QRVFace>(stream);
    record.second = QRVSmCellTags::Read<QRVFace>(stream);
  } else if (version == kGroupVersion) {
    code = ReadGroupForm(stream, record);
  } else if (version == kSidedVersion) {
    code = ReadSide(stream, record.tops);
    if (SUCCEEDED(code)) code = ReadSide(stream, record.bottoms);
  } else {
    code = E_FAIL;  // a form that no record has
  }
  if (FAILED(code)) return code;
  _version = version;
  if (!stream.GetAssociatedContainer()) return S_OK;  // no face can be found back
  _first = record.first, _second = record.second, _reference = record.reference;
  _paired = record.paired;
  _linked = std::move(record.linked), _tops = std::move(record.tops), _bottoms = std::move(record.bottoms);
  return S_OK;
}

HRESULT QRVBendoraLinkFacesAttr::ReadGroupForm(QRVKBWStream& stream, Record& record) {
  std::int32_t count = 0;
  stream.ReadLong(count, "");
  if (count < kAbsent) return E_FAIL;
  if (count == kAbsent) return S_OK;
  record.paired = true;
  if (count == kPairCount) {
    record.first = QRVSmCellTags::Read<QRVFace>(stream);
    record.second = QRVSmCellTags::Read<QRVFace>(stream);
    return S_OK;
  }
  record.reference = QRVSmCellTags::Read<QRVFace>(stream);
  record.linked = std::make_unique<QRVListPtrQRVFace>();
  for (std::int32_t i = 0; i < count; ++i)
    if (QRVFace* face = QRVSmCellTags::Read<QRVFace>(stream)) record.linked->Append(face);
  return S_OK;
}

// A side of -1 is absent, and one of 0 stays absent too.
HRESULT QRVBendoraLinkFacesAttr::ReadSide(QRVKBWStream& stream, FaceList& side) {
  std::int32_t count = 0;
  stream.ReadLong(count, "");
  if (count < kAbsent) return E_FAIL;
  if (count <= 0) return S_OK;
  side = std::make_unique<QRVListPtrQRVFace>();
  for (std::int32_t i = 0; i < count; ++i)
    if (QRVFace* face = QRVSmCellTags::Read<QRVFace>(stream)) side->Append(face);
  return S_OK;
}

void QRVBendoraLinkFacesAttr::DropDeadReferences() {
  QRVZLPFaceLink::DropDeadReferences();
  for (QRVFace_var* face : {&_first, &_second, &_reference}) QRVSmCellTags::DropDead(*face);
  for (FaceList* list : {&_linked, &_tops, &_bottoms})
    if (*list) QRVSmCellTags::DropDead(**list);
}
