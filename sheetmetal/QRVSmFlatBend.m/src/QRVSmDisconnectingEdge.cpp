/*
 * Holds an edge and its shell together with a journal order for the left and the right side, each
 * a type and an optional info, and can stream, restore and dump them. The infos are copies this
 * object owns. Edge and shell go on the stream as persistent tags, and reading turns these back
 * into objects through the stream's container. Writing and reading must keep the same sequence:
 * tags, right order, left order, flag.
 */
#include "QRVSmDisconnectingEdge.h"

#include <cstdint>
#include <string>

namespace {

// The copy carries over the number and nothing else of the source; null stays null.
std::unique_ptr<QRVKBWJournalInfo> CopyByNumber(const QRVKBWJournalInfo* info) {
  return info ? std::make_unique<QRVKBWJournalInfo>(info->GetNumber()) : nullptr;
}

// Tag 0 stands for no cell, and UnStream reads it the same way.
unsigned int TagOf(const QRVGeometry* cell) { return cell ? cell->GetPersistentTag() : 0; }

void DumpInfo(QRVKBWOutput& output, const char* side, const QRVKBWJournalInfo* info) {
  if (info)
    output << "  " << side << " Info : " << info->GetNumber() << "\n";
  else
    output << "  " << side << " Info is NULL " << "\n";
}

// The types a side's order may have: one of the journal's, or none (0) when the side was never given one.
bool IsOrderType(int value) {
  using Type = QRVKBWJournal::Type;
  // Comparing with each enumerator in turn means the check does not depend on their numbers being
  // contiguous.
  for (const Type type : {Type::Nested, Type::Creation, Type::Modification, Type::Subdivision, Type::Merge,
                          Type::Deletion, Type::Keep})
    if (value == type) return true;
  return value == 0;
}

}  // namespace

// The infos are copied, so the caller keeps its own and may release them afterwards.
QRVSmDisconnectingEdge::QRVSmDisconnectingEdge(QRVEdge* edge, QRVKBWJournal::Type leftType,
                                               QRVKBWJournalInfo* leftInfo, QRVKBWJournal::Type rightType,
                                               QRVKBWJournalInfo* rightInfo, QRVShell* shell,
                                               short deleteInfoAfterUse)
    : _leftType(leftType),
      _rightType(rightType),
      _leftInfo(CopyByNumber(leftInfo)),
      _rightInfo(CopyByNumber(rightInfo)),
      _edge(edge),
      _shell(shell),
      _deleteInfoAfterUse(deleteInfoAfterUse) {}

QRVSmDisconnectingEdge::QRVSmDisconnectingEdge() = default;

QRVSmDisconnectingEdge::~QRVSmDisconnectingEdge() = default;

HRESULT QRVSmDisconnectingEdge::GetEdge(QRVEdge*& edge) const {
  edge = _edge;
  return S_OK;
}

HRESULT QRVSmDisconnectingEdge::GetShell(QRVShell*& shell) const {
  shell = _shell;
  return S_OK;
}

// The info is lent, not handed over: it is null when the side has none, and the pointer dies with
// this object or when UnStream replaces the order.
HRESULT QRVSmDisconnectingEdge::GetLeftOrder(QRVKBWJournal::Type& type, QRVKBWJournalInfo*& info) const {
  type = _leftType;
  info = _leftInfo.get();
  return S_OK;
}

HRESULT QRVSmDisconnectingEdge::GetRightOrder(QRVKBWJournal::Type& type, QRVKBWJournalInfo*& info) const {
  type = _rightType;
  info = _rightInfo.get();
  return S_OK;
}

// The flag is only stored and passed on. The copies held here are freed with the object whatever
// its value.
HRESULT QRVSmDisconnectingEdge::GetDeleteKBWJournalInfoAfterUse(short& flag) const {
  flag = _deleteInfoAfterUse;
  return S_OK;
}

void QRVSmDisconnectingEdge::StreamOrder(QRVKBWStream& stream, QRVKBWJournal::Type type,
                                         const QRVKBWJournalInfo* info) const {
  stream.WriteShort(static_cast<std::int16_t>(type));
  // The reader needs this boolean to know whether an info follows; a side without one takes up
  // just the type and a false.
  stream.WriteBoolean(info != nullptr);
  if (info) info->Stream(stream);
}

void QRVSmDisconnectingEdge::UnStreamOrder(QRVKBWStream& stream, QRVKBWJournal::Type& type,
                                           std::unique_ptr<QRVKBWJournalInfo>& info) const {
  std::int16_t value = 0;
  bool present = false;
  stream.ReadShort(value);
  stream.ReadBoolean(present);
  // The number is checked before the cast, so that no value outside the enumeration, other than 0,
  // is taken for an order type.
  if (!IsOrderType(value)) stream.Refuse("a journal order of type " + std::to_string(value));
  type = static_cast<QRVKBWJournal::Type>(value);
  // The assignment also frees the info held before, even when the stream brings none.
  info = present ? QRVKBWJournalInfo::UnStream(stream) : nullptr;
}

HRESULT QRVSmDisconnectingEdge::Stream(QRVKBWStream& stream) const {
  stream.WriteULong(TagOf(_edge));
  stream.WriteULong(TagOf(_shell));
  // Right comes before left, unlike in the constructor. Both orders have the same layout, so
  // changing the sequence in just one of Stream and UnStream would swap the sides unnoticed.
  StreamOrder(stream, _rightType, _rightInfo.get());
  StreamOrder(stream, _leftType, _leftInfo.get());
  stream.WriteShort(_deleteInfoAfterUse);
  return S_OK;
}

HRESULT QRVSmDisconnectingEdge::UnStream(QRVKBWStream& stream) {
  // The tags are held back until the whole record has been read, so the stream is consumed to its
  // end even when there is no container to resolve them.
  std::uint32_t edgeTag = 0, shellTag = 0;
  stream.ReadULong(edgeTag);
  stream.ReadULong(shellTag);
  UnStreamOrder(stream, _rightType, _rightInfo);
  UnStreamOrder(stream, _leftType, _leftInfo);
  stream.ReadShort(_deleteInfoAfterUse);
  _edge = nullptr;
  if (const QRVStreamContainer* container = stream.GetAssociatedContainer()) {
    // A tag of another kind of object than the record holds there is data the record cannot bear.
    QRVBaseUnknown* edge = edgeTag ? container->FindObjectFromTag(edgeTag) : nullptr;
    QRVBaseUnknown* shell = shellTag ? container->FindObjectFromTag(shellTag) : nullptr;
    _edge = dynamic_cast<QRVEdge*>(edge);
    // A tag the container does not know leaves the edge null without complaint; only an object
    // that is found but is no edge is refused. The shell below follows the same rule.
    if (edge && !_edge) stream.Refuse("an edge of tag " + std::to_string(edgeTag));
    _shell = dynamic_cast<QRVShell*>(shell);
    if (shell && !_shell) stream.Refuse("a shell of tag " + std::to_string(shellTag));
  }
  return S_OK;
}

void QRVSmDisconnectingEdge::Dump(QRVKBWOutput& output) const {
  output << "-> QRVSmDisconnecting Edge " << "\n";
  output << "Edge_" << TagOf(_edge) << "  Shell_" << TagOf(_shell) << "\n";
  // The type is printed as its number, which also covers 0, a value with no enumerator of its own
  // among those IsOrderType lists.
  output << "  Right Type : " << static_cast<int>(_rightType) << "\n";
  DumpInfo(output, "Right", _rightInfo.get());
  output << "  Left Type : " << static_cast<int>(_leftType) << "\n";
  DumpInfo(output, "Left", _leftInfo.get());
  output << "  Delete KBWJournal Info After Use : " << _deleteInfoAfterUse << "\n";
  output << "<- QRVSmDisconnecting Edge " << "\n";
}
