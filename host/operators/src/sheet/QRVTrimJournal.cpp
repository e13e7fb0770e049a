// The journal of the trim, written from the table of replacements once the result is whole. Only faces
// are reported: a thickened face of the shape gives one 21 to each offset face, with info 1 or 2; a wall
// or side face one 21 from the shape's edge, with info 0; a face of the solid one 23 for each kept piece
// when it was cut or one of its edges was split, and one 26 when it is wholly discarded. A disconnected
// piece gets the type and info of its side.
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
  std::map<const QRVFace*, bool> anyKept;
  std::vector<QRVFace*> solidFaces;
  for (const auto [piece, sign] : _pieces) {
    QRVFace* solidFace = _solidFaceOfPiece.at(piece);
    if (!anyKept.count(solidFace)) solidFaces.push_back(solidFace);
    bool& kept = anyKept[solidFace];
    if (_discarded.count(piece)) continue;
    kept = true;
    if (piece == solidFace) continue;
    const auto origin = _origins.find(piece);
    if (origin != _origins.end() && origin->second.kind == QRVTrimOrigin::Merged) continue;
    if (origin != _origins.end() && origin->second.disconnection >= 0) {
      const QRVTrimSettings::Disconnecting& declared = _settings.disconnecting[origin->second.disconnection];
      const int side = origin->second.disconnectionSide;
      const QRVKBWJournalInfo* info = declared.infos[side].get();
      if (declared.types[side] == QRVKBWJournal::Creation)
        _journal->ReportCreation(Objects({solidFace, origin->second.shapeCell}), piece, info);
      else
        _journal->Report(declared.types[side], solidFace, piece, info);
      continue;
    }
    _journal->Report(QRVKBWJournal::Modification, solidFace, piece);
  }
  for (QRVFace* solidFace : solidFaces)
    if (!anyKept[solidFace]) _journal->ReportDeletion(solidFace);

  for (QRVFace* face : _newFaces) {
    const QRVTrimOrigin& origin = _origins.at(face);
    const QRVKBWJournalInfo info(origin.info);
    switch (origin.kind) {
      case QRVTrimOrigin::Thickened:
      case QRVTrimOrigin::Wall:
      case QRVTrimOrigin::ShellSide:
        _journal->ReportCreation(Objects({origin.shapeCell}), face, &info);
        break;
      case QRVTrimOrigin::Merged:
      case QRVTrimOrigin::Piece: {
        QRVListPtrQRVGeometry parents;
        for (QRVGeometry* parent : origin.parents) parents.Append(parent);
        _journal->Report(QRVKBWJournal::Merge, parents, Objects({face}), &info);
        break;
      }
    }
  }
}

// Each bottom piece is paired with the top piece that holds the image of one of its inner points.
void QRVTrimRun::RecordOffsetMappings() {
  _settings.mappings.clear();
  for (const QRVTrimSettings::OffsetFaces& declared : _settings.offsetFaces) {
    QRVTrimSettings::Mapping mapping{declared.face, {}, {}};
    const auto keptPieces = [&](QRVFace* face) {
      std::vector<QRVFace*> kept;
      if (!face) return kept;
      bool known = false;
      for (const auto [piece, sign] : _pieces)
        if (_solidFaceOfPiece.at(piece) == face) {
          known = true;
          if (!_discarded.count(piece)) kept.push_back(piece);
        }
      if (!known) kept.push_back(face);
      return kept;
    };
    const std::vector<QRVFace*> bottoms = keptPieces(declared.bottom), tops = keptPieces(declared.top);
    for (QRVFace* bottom : bottoms) {
      const auto source = _solidFaceOfPiece.find(bottom);
      const QRVFace& solidFace = source == _solidFaceOfPiece.end() ? *bottom : *source->second;
      const QRVMathPoint image = QRVCarryPoint(*bottom, SignOf(solidFace), bottom->GetOwnPoint(), _thickness);
      for (QRVFace* top : tops)
        if (tops.size() == 1 || QRVFaceHolds(*top, image)) {
          mapping.bottoms.push_back(bottom);
          mapping.tops.push_back(top);
          break;
        }
    }
    _settings.mappings.push_back(std::move(mapping));
  }
}
