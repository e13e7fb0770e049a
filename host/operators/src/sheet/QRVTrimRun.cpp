/*
 * Drives a trim from start to finish and holds the lookups its steps share. The steps communicate
 * through members rather than arguments, so their order in Run is fixed: the solid's faces are
 * indexed and the offsets checked first, then pieces are cut, flooded, joined by new faces and
 * sewn. The journal and the offset mappings come last, since they read the pieces and origins that
 * the earlier steps recorded.
 */
#include "QRVTrimRun.h"

#include <cmath>

#include "QRVGeoFactory.h"
#include "QRVSheetErrors.h"

QRVTrimRun::QRVTrimRun(QRVTrimSettings& settings, QRVGeoFactory& factory, QRVKBWJournalList* journal)
    : _settings(settings),
      _factory(factory),
      _journal(journal),
      _result(factory.CreateBody()),
      _surgery(*_result) {}

QRVTrimRun::~QRVTrimRun() = default;

QRVBody* QRVTrimRun::Run() {
  ReadSolid();
  CheckOffsets();
  Classify();
  MakeFences();
  SplitSolidFaces();
  Flood();
  MarkDisconnections();
  BuildWalls();
  BuildSectors();
  BuildShells();
  CollectKept();
  Simplify();
  QRVBody* result = Sew();
  Report(*result);
  RecordOffsetMappings();
  return result;
}

void QRVTrimRun::ReadSolid() {
  _lumps = QRVLumpsOf(*_settings.solid);
  for (QRVDomain* lump : _lumps)
    for (const auto [face, sign] : QRVFacesOfLump(*lump)) {
      // Keyed by the solid's own faces, so a cut piece must first go through _solidFaceOfPiece, as
      // Flood does.
      _lumpOf[face] = lump;
      _shellSignOf[face] = sign;
    }
  // Skin faces that bound no lump are ignored; without a skin, _near stays empty.
  if (_settings.skin)
    for (QRVCell* cell : _settings.skin->GetAllCells(2))
      if (_lumpOf.count(static_cast<QRVFace*>(cell))) _near.insert(static_cast<QRVFace*>(cell));
}

// One offset is the skin itself and the other lies one thickness along N, into the material.
void QRVTrimRun::CheckOffsets() {
  const double resolution = _factory.GetTolerance().GetResolution();
  const double* offsets = _settings.offsets;
  // Offsets {0, 2} give thickness 2 with near info 1, and {2, 0} the same thickness with near info
  // 2. BuildShells turns the info into an offset index by subtracting 1.
  if (std::abs(offsets[0]) <= resolution) {
    _thickness = offsets[1], _nearInfo = 1, _farInfo = 2;
  } else if (std::abs(offsets[1]) <= resolution) {
    _thickness = offsets[0], _nearInfo = 2, _farInfo = 1;
  } else {
    QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, nullptr);
  }
  // Rejects {0, -2}, which points out of the material, and {0, 0}, which passes the first branch
  // with no thickness.
  if (_thickness <= resolution) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, nullptr);
}

// A face outside the solid's lumps counts as sign 1.
short QRVTrimRun::SignOf(const QRVFace& solidFace) const {
  const auto found = _shellSignOf.find(&solidFace);
  return found == _shellSignOf.end() ? 1 : found->second;
}

QRVDomain* QRVTrimRun::LumpOf(const QRVCell& cell) const {
  // The first face found in a lump decides; a cell that touches none gives null.
  for (QRVFace* face : FacesAround(cell))
    if (const auto found = _lumpOf.find(face); found != _lumpOf.end()) return found->second;
  return nullptr;
}

std::vector<QRVFace*> QRVTrimRun::FacesAround(const QRVCell& cell) const {
  std::vector<QRVFace*> faces;
  const auto add = [&faces](QRVCell* face) {
    // Two edges at a vertex can share a face, so repeats are dropped and the order of first
    // meeting is kept.
    if (std::find(faces.begin(), faces.end(), face) == faces.end())
      faces.push_back(static_cast<QRVFace*>(face));
  };
  switch (cell.GetDimension()) {
    case 2:
      add(const_cast<QRVCell*>(&cell));
      break;
    case 1:
      for (const QRVCellAbove& above : cell.GetCellsAbove(_settings.solid)) add(above.cell);
      break;
    case 0:
      for (const QRVCellAbove& edge : cell.GetCellsAbove(_settings.solid))
        for (const QRVCellAbove& above : edge.cell->GetCellsAbove(_settings.solid)) add(above.cell);
      break;
    default:
      break;
  }
  return faces;
}

// Side 1 keeps N x T, with N the near face's and T the shape edge's own direction.
QRVMathDirection QRVTrimRun::KeptDirection(const QRVTrimCut& cut, const QRVMathPoint& point) const {
  const QRVMathDirection normal = QRVOrientedNormal(*cut.nearFace, SignOf(*cut.nearFace), point);
  const QRVEdge& edge = *cut.shapeEdge;
  const QRVCrvLimits range = edge.GetParamRange();
  // The tangent is taken at the middle of the parameter range whatever the point, which only moves
  // the normal.
  const QRVMathDirection tangent = edge.GetTangent((range.GetLow() + range.GetHigh()) / 2);
  return QRVMathDirection(cut.side * (normal ^ tangent));
}
