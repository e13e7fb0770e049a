// Step 7: sew. The faces already share their edges, so nothing is searched for: each connected set of
// kept and new faces becomes a lump, in the position of the first lump it comes from, and a shell that
// is attached to nothing comes last. Untouched lumps are shared. Every edge of a new lump must bound two
// of its faces, which run through it in opposite directions.
#include "QRVSheetAssembly.h"
#include "QRVTrimRun.h"

void QRVTrimRun::CollectKept() {
  for (const QRVSignedFace& piece : _pieces)
    if (!_discarded.count(piece.face)) {
      _kept.push_back(piece);
      _keptLump[piece.face] = _lumpOf.at(_solidFaceOfPiece.at(piece.face));
    }
  for (QRVFace* face : _newFaces) {
    _kept.push_back({face, 1});
    _keptLump[face] = nullptr;
  }
}

QRVBody* QRVTrimRun::Sew() {
  std::vector<QRVDomain*> origin;  // the solid's lump of each face, null for new faces
  for (const QRVSignedFace& face : _kept) origin.push_back(_keptLump.at(face.face));
  QRVCheckClosed(_kept);
  QRVAssembleLumps(*_result, *_settings.solid, _touchedLumps, _kept, origin);
  return _result;
}
