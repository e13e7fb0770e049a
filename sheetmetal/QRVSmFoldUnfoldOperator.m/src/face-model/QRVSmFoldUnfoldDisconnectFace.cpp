// The disconnect record of a moved face, its dump and its stream, which the disconnect attribute and the
// replay of the disconnect volume operator both store.
#include "QRVSmFoldUnfoldDisconnectFace.h"

#include "QRVSmBody.h"
#include "QRVSmMessage.h"

namespace {
// The fold type as stored: 1 for fix radius, 2 for move radius, 0 for anything else.
std::int16_t StoredFoldType(std::int32_t type) {
  // These numbers are the stored form, and ReadRecord maps them back, so the two must change
  // together. The -1 that FoldTypeOfFoldMode gives for another mode is written as 0, and on
  // reading a 0 leaves _foldType as it was.
  return type == QRVSmFoldUnfoldDisconnectFace::FixRadiusType    ? 1
         : type == QRVSmFoldUnfoldDisconnectFace::MoveRadiusType ? 2
                                                                 : 0;
}

// A single face is written as a list of one, a count of 1 and then the tag, because ReadRecord
// reads single fields and lists with the same list reader. A null face still writes its count,
// with tag 0, so the stream keeps its shape.
void WriteOne(QRVKBWStream& stream, const QRVFace* face) {
  stream.WriteULong(1);
  stream.WriteULong(face ? face->GetPersistentTag() : 0);
}

// One tag; a tag of an object that is no face fails the load.
QRVFace* FaceOf(QRVKBWStream& stream, QRVGeometry* object) {
  // A null object is accepted and comes back as a null face; only an object of another type is
  // refused.
  auto* face = dynamic_cast<QRVFace*>(object);
  if (object && !face) stream.Refuse("a disconnect record's face tag that names no face");
  return face;
}
}  // namespace

// The copy is shallow: both records point to the same faces, and neither owns them.
QRVSmFoldUnfoldDisconnectFace::QRVSmFoldUnfoldDisconnectFace(const QRVSmFoldUnfoldDisconnectFace& other)
    : _face(other._face),
      _refFaceFD(other._refFaceFD),
      _refFaceFP(other._refFaceFP),
      _moveRefFaceFD(other._moveRefFaceFD),
      _moveRefFaceFP(other._moveRefFaceFP),
      _facesFD(other._facesFD),
      _facesFP(other._facesFP),
      _angleFaces(other._angleFaces),
      _foldType(other._foldType),
      _offsetLength(other._offsetLength) {}

QRVSmFoldUnfoldDisconnectFace::~QRVSmFoldUnfoldDisconnectFace() {
  // Only the pointers are dropped here; the faces themselves are not deleted.
  _face = _refFaceFD = _refFaceFP = _moveRefFaceFD = _moveRefFaceFP = nullptr;
  _facesFD.RemoveAll();
  _facesFP.RemoveAll();
  _angleFaces.RemoveAll();
}

QRVGeoFactory* QRVSmFoldUnfoldDisconnectFace::GetGeoFactory() const {
  return _face ? _face->GetFactory() : nullptr;
}

std::int32_t QRVSmFoldUnfoldDisconnectFace::FoldTypeOfFoldMode(int foldMode) {
  return foldMode == 1 ? FixRadiusType : foldMode == 2 ? MoveRadiusType : -1;
}

void QRVSmFoldUnfoldDisconnectFace::KBWDump(QRVKBWOutput& output) const {
  output << "---- Dump Fold Unfold Disconnect Face ---- " << "\n";
  DumpValues(output);
  output << "---- End Dump Fold Unfold Disconnect Face ---- " << "\n";
}

void QRVSmFoldUnfoldDisconnectFace::DumpValues(QRVKBWOutput& output) const {
  QRVSmMessage message(0, 1);
  message.AddKBWObject(_face, "FoldUnfold Face");
  message.AddKBWObject(_refFaceFD, "Ref Face FD");
  message.AddKBWObject(_refFaceFP, "Ref Face FP");
  message.AddKBWObject(_moveRefFaceFD, "Move Ref Face FD");
  message.AddKBWObject(_moveRefFaceFP, "Move Ref Face FP");
  message.SetEndLine(0);
  // DumpCellsList works on cell lists, so the face pointers are first copied into lists of that
  // type.
  QRVListPtrQRVCell facesFD, facesFP;
  for (QRVFace* face : _facesFD) facesFD.Append(face);
  for (QRVFace* face : _facesFP) facesFP.Append(face);
  message.AddString(QRVSmMessage::DumpCellsList(facesFD, "FoldUnfold Faces", 0).Std());
  message.ForceAddEndLine();
  message.AddString(QRVSmMessage::DumpCellsList(facesFP, "FoldUnfold Faces FP", 0).Std());
  message.ForceAddEndLine();
  message.SetEndLine(1);
  message.AddDouble(_offsetLength, "FoldUnfold Disconnect Plane Offset Length");
  output << message.GetMessage().Std();
  output << "Fold Type : ";
  if (_foldType == FixRadiusType) output << "Fix Radius" << "\n";
  if (_foldType == MoveRadiusType) output << "Move Radius" << "\n";
}

void QRVSmFoldUnfoldDisconnectFace::Stream(QRVKBWStream& stream) const {
  // The order is configuration, five single faces, two face lists, offset length, fold type.
  // ReadRecord takes them in exactly this order, so a field added or moved here must be added or
  // moved there too.
  WriteConfig(stream, GetConfig());
  WriteOne(stream, _face);
  WriteOne(stream, _refFaceFD);
  WriteOne(stream, _refFaceFP);
  WriteOne(stream, _moveRefFaceFD);
  WriteOne(stream, _moveRefFaceFP);
  for (const QRVListPtrQRVFace* faces : {&_facesFD, &_facesFP}) {
    stream.WriteULong(static_cast<std::uint32_t>(faces->Size()));
    for (const QRVFace* face : *faces) stream.WriteULong(face ? face->GetPersistentTag() : 0);
  }
  stream.WriteDouble(_offsetLength);
  stream.WriteShort(StoredFoldType(_foldType));
}

void QRVSmFoldUnfoldDisconnectFace::UnStreamCells(QRVKBWStream& stream, QRVListPtrQRVCell& cells) {
  cells.RemoveAll();
  std::uint32_t count = 0;
  stream.ReadCount(count, sizeof(std::uint32_t));
  const QRVStreamContainer* container = stream.GetAssociatedContainer();
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t tag = 0;
    stream.ReadULong(tag);
    // The tag has been read before it is judged, so skipping an entry does not shift the stream.
    // Tag 0, an unknown tag or a missing container drops the entry, so the list may be shorter
    // than the count: tags 12, 0, 15 give at most two cells.
    QRVBaseUnknown* object = container && tag ? container->FindObjectFromTag(tag) : nullptr;
    if (!object) continue;
    auto* cell = dynamic_cast<QRVCell*>(object);
    if (!cell) stream.Refuse("a cell tag that names no cell");
    cells.Append(cell);
  }
}

void QRVSmFoldUnfoldDisconnectFace::UnStream(QRVKBWStream& stream) { ReadRecord(stream, nullptr); }

void QRVSmFoldUnfoldDisconnectFace::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory) {
  // The configuration is consumed here, and ReadRecord reads it only when it gets no factory;
  // otherwise it would be taken from the stream twice. Without a factory the rest of the record
  // stays unread.
  SetConfig(ReadConfig(stream).Get());
  if (!factory) return;
  ReadRecord(stream, factory);
}

void QRVSmFoldUnfoldDisconnectFace::ReadRecord(QRVKBWStream& stream, QRVGeoFactory* factory) {
  if (!factory) SetConfig(ReadConfig(stream).Get());
  // Through the factory a tag it does not know stays a null entry; through the container it goes.
  const auto readList = [&](QRVListPtrQRVCell& cells) {
    if (!factory) return UnStreamCells(stream, cells);
    QRVSmFoldUnfoldObject::UnStreamCells(stream, factory, cells);
    // FaceOf is called only for its check, so that an entry that is no face is refused as soon as
    // its list is read.
    for (QRVCell* cell : cells) FaceOf(stream, cell);
  };
  for (QRVFace** field : {&_face, &_refFaceFD, &_refFaceFP, &_moveRefFaceFD, &_moveRefFaceFP}) {
    QRVListPtrQRVCell cells;
    readList(cells);
    // Lists count from 1, so this is the first entry. An empty list leaves the field as it was.
    if (!cells.IsEmpty()) *field = FaceOf(stream, cells[1]);
  }
  for (QRVListPtrQRVFace* faces : {&_facesFD, &_facesFP}) {
    QRVListPtrQRVCell cells;
    readList(cells);
    // The faces are added to what the list already holds, so the record being read into is
    // expected to be new.
    for (QRVCell* cell : cells) faces->Append(FaceOf(stream, cell));
  }
  stream.ReadDouble(_offsetLength);
  std::int16_t type = 0;
  stream.ReadShort(type);
  if (type == 1) _foldType = FixRadiusType;
  if (type == 2) _foldType = MoveRadiusType;
}
