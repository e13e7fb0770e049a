/*
 * Turns sheet-metal operator data into readable lines of a message: cells, face types, simplify
 * modes, values-cells items, label managers and fold/unfold data. Most methods build a labelled
 * text with AddStringName, extend it and hand it to AddString. Larger objects are framed by an
 * opening and a closing arrow line that carry the same label. Null objects are written as the text
 * GetNullString gives, so a dump shows that something was absent. Objects are identified by their
 * persistent tag.
 */
#include "QRVSmMessage.h"

#include <string>

#include "QRVSmSameLabelCellsManager.h"
#include "QRVZLPFoldUnfoldRemoveData.h"

namespace {
// The names dumps give the simplify modes; a value without a name adds the prefix alone.
std::string_view SimplifyModeName(QRVSmTrimByThickSimplifyMode mode) {
  switch (mode) {
    case QRVSmNoSimplify:
      return "No Simplify";
    case QRVSmSimplifySkinFaces:
      return "Simplify Skin Faces";
    case QRVSmSimplifyAllFaces:
      return "Simplify All Faces";
    case QRVSmSimplifyAllFacesAndVertices:
      return "Simplify All Faces and Vertices";
    case QRVSmSimplifyJoinMode:
      return "Simplify Join Mode";
    case QRVSmSimplifyAllSkinFaces:
      return "Simplify All Skin Faces";
  }
  return {};
}

std::string_view FaceTypeName(QRVSmFaceType type) {
  switch (type) {
    case QRVSmBottomFace:
      return "Bottom";
    case QRVSmTopFace:
      return "Top";
    // A value outside the two named faces also lands here, so the text is never empty.
    default:
      return "Undef";
  }
}

// The column header, with the degree sign of the single-byte code page.
constexpr char ValuesCellsHeader[] = "N\xB0   KFactor  Cells";
}  // namespace

QRVSmMessage::~QRVSmMessage() = default;

void QRVSmMessage::AddKBWObject(const QRVGeometry* object, std::string_view label) {
  AddLabelled(label, object ? std::to_string(object->GetPersistentTag()) : GetNullString().Std());
}

// Writes the tags in list order between brackets: cells tagged 12 and 15 end as "(12, 15)", and an
// empty list as "()". A null cell keeps its place as the null text. The label is formatted by a
// temporary message, so no existing message is changed.
QRVUnicodeString QRVSmMessage::DumpCellsList(const QRVListPtrQRVCell& cells, std::string_view label,
                                             unsigned char withTypes) {
  QRVUnicodeString text = QRVSmMessage(0, 0).AddStringName(label);
  text += "(";
  for (int i = 1; i <= cells.Size(); ++i) {
    if (i > 1) text += ", ";
    const QRVCell* cell = cells[i];
    text += cell ? std::to_string(cell->GetPersistentTag()) : GetNullString().Std();
    // The type name follows its tag after a space, and a null cell has none to give.
    if (cell && withTypes) text += std::string(" ") + cell->GetTypeName();
  }
  text += ")";
  return text;
}

void QRVSmMessage::AddFaceType(const QRVSmFaceType type, const QRVUnicodeString& label) {
  QRVUnicodeString text = AddStringName(label);
  text += FaceTypeName(type);
  AddString(text);
}

void QRVSmMessage::AddSimplifyMode(const QRVSmTrimByThickSimplifyMode mode, const QRVUnicodeString& label) {
  QRVUnicodeString text = AddStringName(label);
  text += SimplifyModeName(mode);
  AddString(text);
}

QRVUnicodeString QRVSmMessage::DumpValuesCells(QRVSmValuesCells* item) const {
  if (!item) return GetNullString();
  QRVUnicodeString text;
  // The %g format keeps six significant digits and drops trailing zeros, so 0.44 stays "0.44" and
  // 0.4421356 becomes "0.442136".
  text.BuildFromNum(item->GetValue(), "%g");
  QRVListPtrQRVCell cells;
  item->GetCells(cells);
  text += " ";
  text += DumpCellsList(cells, {}, 0).View();
  return text;
}

void QRVSmMessage::AddValuesCells(QRVSmValuesCells* item, const QRVUnicodeString& label) {
  QRVUnicodeString text = AddStringName(label);
  text += DumpValuesCells(item).View();
  AddString(text);
}

// The block holds the count, the column header and one row per item. Rows are numbered from 1, as
// the list positions are, and a null item still takes its row.
void QRVSmMessage::AddValuesCellsList(const QRVListPtrQRVSmValuesCells& items,
                                      const QRVUnicodeString& label) {
  AddString(std::string("--> ") + label.Std());
  AddInterger(items.Size(), "Number of Values Cells");
  AddString(ValuesCellsHeader);
  for (int i = 1; i <= items.Size(); ++i) {
    QRVUnicodeString line;
    line.BuildFromNum(i, "%d");
    line += "  ";
    line += DumpValuesCells(items[i]).View();
    AddString(line);
  }
  AddString(std::string("<-- ") + label.Std());
}

void QRVSmMessage::AddSameLabelCellsManager(QRVSmSameLabelCellsManager* manager,
                                            const QRVUnicodeString& label) {
  QRVUnicodeString line(std::string("--> ") + label.Std());
  AddStringEndLine(line);
  // A null manager leaves the null text between the two arrow lines, so the frame stays complete.
  QRVUnicodeString dump = manager ? manager->Dump() : GetNullString();
  AddStringEndLine(dump);
  AddString(std::string("<-- ") + label.Std());
}

void QRVSmMessage::AddFoldUnfoldRemoveData(QRVZLPFoldUnfoldRemoveData* data, const QRVUnicodeString& label) {
  QRVUnicodeString prefix = AddStringName(label);
  // Null data puts the label and the null text on one line. Otherwise the label ends its own line
  // and the reference face follows on the next.
  if (!data) {
    prefix += GetNullString().View();
    AddString(prefix);
    return;
  }
  AddStringEndLine(prefix);
  AddKBWObject(data->GetFoldedRefFace(), "Folded Ref Face");
}
