// Replay layouts, each read in the order it is written; labels are empty throughout.
#include "QRVSmStream.h"

#include <memory>
#include <vector>

#include "QRVSmSameLabelCellsManager.h"
#include "QRVZLPFoldUnfoldRemoveData.h"

namespace {
// The least a values-cells item takes: its presence flag.
constexpr std::size_t MinimalItemBytes = 1;

// Used both when writing and when reading, so a number outside the listed modes becomes the
// no-simplify mode in either direction. The cast is reached only for values that the enumeration
// names. A new mode has to be added here, or it will be lost in the stream.
QRVSmTrimByThickSimplifyMode KnownModeOrNone(int value) {
  switch (value) {
    case QRVSmSimplifySkinFaces:
    case QRVSmSimplifyAllFaces:
    case QRVSmSimplifyAllFacesAndVertices:
    case QRVSmSimplifyJoinMode:
    case QRVSmSimplifyAllSkinFaces:
      return static_cast<QRVSmTrimByThickSimplifyMode>(value);
    default:
      return QRVSmNoSimplify;
  }
}

bool ReadPresence(QRVKBWStream& stream) {
  // Starts as false, so a read that sets nothing counts as an absent object.
  bool present = false;
  stream.ReadBoolean(present);
  return present;
}
}  // namespace

// The factory is kept here as well as passed to the base, because reading a label manager needs
// it.
QRVSmStream::QRVSmStream(const short version, QRVGeoFactory* factory)
    : QRVZLPInfraStream(version, factory), _geoFactory(factory) {}

QRVSmStream::~QRVSmStream() = default;

void QRVSmStream::StreamSimplifyMode(QRVKBWStream& stream, const QRVSmTrimByThickSimplifyMode mode) const {
  stream.WriteShort(KnownModeOrNone(mode));
}

QRVSmTrimByThickSimplifyMode QRVSmStream::UnStreamSimplifyMode(QRVKBWStream& stream) const {
  std::int16_t value = 0;
  stream.ReadShort(value);
  return KnownModeOrNone(value);
}

// The layout is the presence flag, the cells, then the value. A null item is the flag alone, and
// UnStreamValuesCells has to follow the same order.
void QRVSmStream::StreamValuesCells(QRVKBWStream& stream, QRVSmValuesCells* item) const {
  stream.WriteBoolean(item != nullptr);
  if (!item) return;
  QRVListPtrQRVCell cells;
  item->GetCells(cells);
  StreamCellsList(stream, cells);
  stream.WriteDouble(item->GetValue());
}

QRVSmValuesCells* QRVSmStream::UnStreamValuesCells(QRVKBWStream& stream) const {
  if (!ReadPresence(stream)) return nullptr;
  QRVListPtrQRVCell cells;
  UnStreamCellsList(stream, cells);
  double value = 0;
  stream.ReadDouble(value);
  // The item is created after the last read, so a read that leaves by an exception strands no
  // item. The caller owns what is returned.
  QRVSmValuesCells* item = QRVSmCreateValuesCells();
  item->SetCells(cells);
  item->SetValue(value);
  return item;
}

// Null items are written too and are counted, so that the count agrees with the number of flags
// that follow and positions survive the round trip.
void QRVSmStream::StreamValuesCellsList(QRVKBWStream& stream, const QRVListPtrQRVSmValuesCells& items) const {
  stream.WriteULong(static_cast<ULONG>(items.Size()));
  for (QRVSmValuesCells* item : items) StreamValuesCells(stream, item);
}

// Items read before a failure go with it, and the caller is left with an empty list.
void QRVSmStream::UnStreamValuesCellsList(QRVKBWStream& stream, QRVListPtrQRVSmValuesCells& items) const {
  items.RemoveAll();
  std::uint32_t count = 0;
  stream.ReadCount(count, MinimalItemBytes);
  std::vector<std::unique_ptr<QRVSmValuesCells>> read;
  for (std::uint32_t i = 0; i < count; ++i) read.emplace_back(UnStreamValuesCells(stream));
  // Ownership passes from the temporary holders to the raw pointers of the list once the last item
  // has been read.
  for (auto& item : read) items.Append(item.release());
}

void QRVSmStream::StreamSameLabelCellsManager(QRVKBWStream& stream,
                                              QRVSmSameLabelCellsManager* manager) const {
  stream.WriteBoolean(manager != nullptr);
  // The stream's version goes with the manager here and again on reading, so both sides choose
  // their layout from the same number.
  if (manager) manager->Stream(stream, GetVersion());
}

QRVSmSameLabelCellsManager* QRVSmStream::UnStreamSameLabelCellsManager(QRVKBWStream& stream) const {
  if (!ReadPresence(stream)) return nullptr;
  // Held by a smart pointer while it is filled, so that an exception in the reading frees it;
  // after the release the caller owns it.
  auto manager = std::make_unique<QRVSmSameLabelCellsManager>();
  manager->UnStream(stream, GetVersion(), _geoFactory);
  return manager.release();
}

void QRVSmStream::StreamFoldUnfoldRemoveData(QRVKBWStream& stream, QRVZLPFoldUnfoldRemoveData* data) const {
  stream.WriteBoolean(data != nullptr);
  if (data) StreamKBWObject(stream, data->GetFoldedRefFace());
}

QRVZLPFoldUnfoldRemoveData* QRVSmStream::UnStreamFoldUnfoldRemoveData(QRVKBWStream& stream) const {
  if (!ReadPresence(stream)) return nullptr;
  // The folded reference face must be a face: another object there fails the load.
  QRVBaseUnknown* object = Resolve(ReadTag(stream));
  auto* face = dynamic_cast<QRVFace*>(object);
  // A tag that resolves to nothing is accepted and leaves the reference face null. Only an object
  // of another kind is refused.
  if (object && !face) stream.Refuse("a folded reference face tag that names no face");
  QRVZLPFoldUnfoldRemoveData* data = QRVCreateQRVZLPFoldUnfoldRemoveData();
  data->SetFoldedRefFace(face);
  return data;
}
