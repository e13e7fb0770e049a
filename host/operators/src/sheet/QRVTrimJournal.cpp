// The journal of the trim, written from the table of replacements once the result is whole. Only faces
// are reported: a thickened face of the shape gives one 21 to each offset face, with info 1 or 2; a wall
// or side face one 21 from the shape's edge, with info 0; a face of the solid one 23 for each kept piece
// when it was cut or one of its edges was split, and one 26 when it is wholly discarded. A disconnected
// piece gets the type and info of its side.
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "QRVFace.h"
#include "QRVSheetGeometry.h"
#include "QRVTrimRun.h"

namespace {
QRVListPtrQRVGeometry Objects(std::initializer_list<QRVGeometry*> objects) {
  QRVListPtrQRVGeometry list;
  for (QRVGeometry* object : objects)
    if (object) list.Append(object);
  return list;
}
}  // namespace

void QRVTrimRun::Report(const QRVBody&) {
  if (!_journal) return;
  std::unordered_set<const QRVFace*> kept;
  for (const auto [face, sign] : _kept) {
    const auto origin = _origins.find(face);
    if (const auto piece = _solidFaceOfPiece.find(face); piece != _solidFaceOfPiece.end())
      kept.insert(piece->second);
    if (origin != _origins.end())
      for (QRVGeometry* parent : origin->second.parents) kept.insert(static_cast<const QRVFace*>(parent));
    if (origin == _origins.end()) {
      // A piece of a face of the solid, or the face itself when it was left alone.
      const QRVFace* solidFace = _solidFaceOfPiece.at(face);
      if (solidFace != face)
        _journal->Report(QRVKBWJournal::Modification, const_cast<QRVFace*>(solidFace), face);
      continue;
    }
    const QRVTrimOrigin& from = origin->second;
    const QRVKBWJournalInfo info(from.info);
    QRVListPtrQRVGeometry parents;
    for (QRVGeometry* parent : from.parents) parents.Append(parent);
    switch (from.kind) {
      case QRVTrimOrigin::Piece: {
        QRVFace* solidFace = _solidFaceOfPiece.at(face);
        const QRVTrimSettings::Disconnecting& declared = _settings.disconnecting[from.disconnection];
        const QRVKBWJournalInfo* sideInfo = declared.infos[from.disconnectionSide].get();
        if (declared.types[from.disconnectionSide] == QRVKBWJournal::Creation)
          _journal->ReportCreation(Objects({solidFace, from.shapeCell}), face, sideInfo);
        else
          _journal->Report(declared.types[from.disconnectionSide], solidFace, face, sideInfo);
        break;
      }
      case QRVTrimOrigin::Thickened:
      case QRVTrimOrigin::Wall:
      case QRVTrimOrigin::ShellSide:
        _journal->ReportCreation(Objects({from.shapeCell}), face, &info);
        break;
      case QRVTrimOrigin::Merged:
        _journal->Report(QRVKBWJournal::Merge, parents, Objects({face}), &info);
        break;
      case QRVTrimOrigin::MergedSide:
        _journal->Report(parents.Size() > 1 ? QRVKBWJournal::Merge : QRVKBWJournal::Modification, parents,
                         Objects({face}));
        break;
    }
  }
  std::vector<const QRVFace*> solidFaces;
  for (const auto [piece, sign] : _pieces) {
    const QRVFace* solidFace = _solidFaceOfPiece.at(piece);
    if (std::find(solidFaces.begin(), solidFaces.end(), solidFace) == solidFaces.end())
      solidFaces.push_back(solidFace);
  }
  for (const QRVFace* solidFace : solidFaces)
    if (!kept.count(solidFace)) _journal->ReportDeletion(const_cast<QRVFace*>(solidFace));
}

// Each bottom piece is paired with the top piece that holds the image of one of its inner points.
void QRVTrimRun::RecordOffsetMappings() {
  _settings.mappings.clear();
  // The pieces of each solid face, in the order of the pieces, found in one pass: a part of many faces
  // declares many offsets.
  std::optional<std::unordered_map<const QRVFace*, std::vector<QRVFace*>>> piecesOf;
  for (const QRVTrimSettings::OffsetFaces& declared : _settings.offsetFaces) {
    QRVTrimSettings::Mapping mapping{declared.face, {}, {}};
    const auto keptPieces = [&](QRVFace* face) {
      std::vector<QRVFace*> kept;
      if (!face) return kept;
      if (!piecesOf) {
        piecesOf.emplace();
        for (const auto [piece, sign] : _pieces) (*piecesOf)[_solidFaceOfPiece.at(piece)].push_back(piece);
      }
      const auto found = piecesOf->find(face);
      if (found == piecesOf->end()) {
        kept.push_back(face);
        return kept;
      }
      for (QRVFace* piece : found->second)
        if (!_discarded.count(piece)) kept.push_back(piece);
      return kept;
    };
    const std::vector<QRVFace*> bottoms = keptPieces(declared.bottom), tops = keptPieces(declared.top);
    for (QRVFace* bottom : bottoms) {
      const auto source = _solidFaceOfPiece.find(bottom);
      const QRVFace& solidFace = source == _solidFaceOfPiece.end() ? *bottom : *source->second;
      // A lone top is the bottom's offset without asking where the bottom's own point lands, which
      // classifies it against every loop of the bottom.
      std::optional<QRVMathPoint> carried;
      if (tops.size() > 1)
        carried = QRVCarryPoint(*bottom, SignOf(solidFace), bottom->GetOwnPoint(), _thickness);
      for (QRVFace* top : tops)
        if (!carried || QRVFaceHolds(*top, *carried)) {
          mapping.bottoms.push_back(bottom);
          mapping.tops.push_back(top);
          break;
        }
    }
    _settings.mappings.push_back(std::move(mapping));
  }
}
