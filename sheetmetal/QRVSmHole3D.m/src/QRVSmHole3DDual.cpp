// The 3D hole in the view where it was not drawn. A hole that deforms is carried over by the surfacic
// mapping of its cutting shape, its walls following the normals of the sheet across a bend. An undeformed
// hole is drawn again: only its centre is mapped, and the profile is moved rigidly onto the mapped point
// and the sheet's normal there before the operator revolves it.
#include <algorithm>
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIPrtHole.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVMathPlane.h"
#include "QRVSmBody.h"
#include "QRVSmFailure.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmHole3D.h"
#include "QRVSmShapeSurfacicMapping.h"
#include "QRVTopCopies.h"
#include "QRVVertex.h"
#include "QRVZLPMappingOperator.h"

namespace {

constexpr const char* Source = "QRVSmHole3D.m/src/QRVSmHole3DDual";
enum Role { Input = 0, Shape = 1, Output = 2 };
constexpr short FoldedToFlat = 0;
constexpr short FlatToFolded = 1;

// A vector of zero length has no direction to normalise, so the X axis is returned for it.
QRVMathDirection UnitOr(const QRVMathVector& vector) {
  return vector.Norm() > 0 ? QRVMathDirection(vector) : QRVMathDirection(1, 0, 0);
}

// The frame at the point whose third direction is the given one.
QRVMathAxis FrameAt(const QRVMathPoint& origin, const QRVMathDirection& direction) {
  // The caller fixes the origin and the third direction; the two directions in the plane are the
  // ones QRVMathPlane derives from that normal.
  const QRVMathPlane plane(origin, QRVMathVector(direction));
  return QRVMathAxis(origin, QRVMathVector(plane.GetFirstDirection()),
                     QRVMathVector(plane.GetSecondDirection()), QRVMathVector(direction));
}

// The sheet cells that the edges of the shape lie on, each once.
QRVList<QRVCell*> CellsUnderEdges(QRVBody* shape, QRVBody* sheet) {
  QRVList<QRVCell*> cells;
  // Cells of dimension 1 are edges. An edge listed among its own carriers is skipped, and a face
  // under two edges is kept once, because CheckNonDeformedHoleInDualView compares the size of this
  // list.
  for (QRVCell* edge : shape->GetAllCells(1))
    for (QRVCell* carrier : edge->GetCarriers(sheet))
      if (carrier != edge && !cells.Contains(carrier)) cells.Append(carrier);
  return cells;
}

// What the mapping created in this view is what the creation view made: every creation becomes a
// modification, in nested journals too.
void TurnCreationsIntoModifications(QRVKBWJournalList* journal) {
  // The walk changes the type of an item but not the list, so going on from the current item stays
  // valid. Items that are neither nested lists nor creations keep their type.
  for (QRVKBWJournal* item = journal->Next(); item; item = journal->Next(item)) {
    if (QRVKBWJournalList* nested = item->CastToReportList())
      TurnCreationsIntoModifications(nested);
    else if (auto* order = dynamic_cast<QRVKBWJournalItem*>(item);
             order && order->GetType() == QRVKBWJournal::Creation)
      order->ChangeType(QRVKBWJournal::Modification);
  }
}

}  // namespace

// Both branches must leave a cutting shape in _cuttingShape and its history in _shapeJournal. The
// deformed branch gets the two from one mapping run; the undeformed one maps the sketch body to a
// single vertex, finds the sheet's normal there, moves the profile, runs the operator and then
// writes the history by hand.
HRESULT QRVSmHole3D::BuildDualShape() {
  if (!QRVIZLPBaseComponent_var(_feature.Get())) return E_FAIL;
  const bool folded = IsHole3DExtFD(_extensionId.c_str());
  const bool flat = IsHole3DExtFP(_extensionId.c_str());
  QRVISpecObject_var creationInput, currentInput;
  short mode = FoldedToFlat;
  if (folded || flat) {
    creationInput = QRVSmViewFeature(_feature.Get(), OtherView(), Input);
    currentInput = QRVSmViewFeature(_feature.Get(), CurrentView(), Input);
    // The mode is the direction of the mapping, from the creation view to this one. A hole created
    // in the flat view and built by the folded extension gets 1; a build by the flat extension
    // keeps 0.
    if (folded && QRVString(CreationView().c_str()) != QRVFoldedView) mode = FlatToFolded;
  }
  // The body is looked up once and kept in the member; a later build reuses it.
  if (!_creationInputBody) _creationInputBody = QRVSmBodyOf(creationInput);
  if (!_creationInputBody) return E_FAIL;
  const bool undeformed = _hole ? _hole->IsNoDeformation() : true;

  if (!undeformed) {
    // The mapping writes its history through topData straight into this journal, so the journal
    // has to exist before the mapping and outlive it.
    _shapeJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
    QRVTopData topData(_configuration.Get(), _shapeJournal.get());
    std::unique_ptr<QRVSmShapeSurfacicMapping> mapping;
    _cuttingShape = nullptr;
    // Whether the mapping ended by itself: only an error it threw is the hole's own failure here.
    bool ended = false;
    HRESULT code = QRVProtect(
        [&]() -> HRESULT {
          mapping.reset(QRVSmCreateShapeSurfacicMapping(_factory, &topData, _otherShape.Get()));
          ended = !mapping;
          if (!mapping) return E_FAIL;
          mapping->SetContext(_feature);
          mapping->SetSpecContainerBody(creationInput);
          mapping->SetSpecTargetBody(currentInput, 1);
          mapping->SetApplyMode(mode);
          const int run = mapping->Run();
          ended = true;
          if (run == 0) {
            _cuttingShape = mapping->GetResult();
            _mappedOnStamp = mapping->IsMappingDoneOnStamp() != 0;
            return S_OK;
          }
          return static_cast<HRESULT>(mapping->GetLastError());
        },
        Source, __LINE__);
    // When Run has returned, its own error code goes to the caller unchanged. When something threw
    // before that, the caught error is flushed and replaced by the hole's error, and the shape is
    // cleared.
    if (FAILED(code) && !ended)
      if (const QRVError_var caught = QRVError::QRVGetLastError(code); caught) {
        _cuttingShape = nullptr;
        caught->Flush();
        code = QRVSmFailure("QRVSmHole3DError_ERR_0009", Source, __LINE__);
      }
    // The operator goes first, since the journal it was given through topData may be dropped just
    // below.
    mapping.reset();
    if (!_shapeJournal) return E_FAIL;
    if (!_cuttingShape) {
      _shapeJournal.reset();
      return FAILED(code) ? code : E_FAIL;
    }
    SetJournal();
    return code;
  }

  // Undeformed: the centre is mapped, and the hole drawn there on the sheet's normal.
  const QRVBody_var currentBody = QRVSmBodyOf(currentInput);
  if (!currentBody) return E_FAIL;
  const QRVIPrtHole_var prtHole(_feature.Get());
  const QRVBody_var sketchBody = prtHole ? QRVSmBodyOf(prtHole->GetSketch()) : QRVBody_var();
  if (!sketchBody) return E_FAIL;
  QRVBody* mapped = nullptr;
  HRESULT code = S_OK;
  {
    // This journal lasts for the block alone: the history of the mapped centre is not part of the
    // hole's history.
    QRVKBWJournalList journal(_configuration.Get());
    QRVTopData topData(_configuration.Get(), &journal);
    std::unique_ptr<QRVZLPMappingOperator> mapping;
    code = QRVProtect(
        [&]() -> HRESULT {
          mapping.reset(QRVCreateZLPMappingOperator(_factory, topData, sketchBody.Get()));
          if (!mapping) return E_FAIL;
          mapping->SetContextFeature(QRVBaseUnknown_var(_feature.Get()), 0);
          mapping->SetSupport(_creationInputBody.Get(), 1);
          mapping->SetTarget(currentBody.Get(), 1);
          mapping->SetApplyMode(mode);
          // The outcome is judged by the result: a null mapped body is turned into a failure after
          // the block, even when code is still S_OK.
          mapping->Run();
          mapped = mapping->GetResult();
          return S_OK;
        },
        Source, __LINE__);
    if (FAILED(code))
      if (const QRVError_var caught = QRVError::QRVGetLastError(code); caught) {
        caught->Flush();
        code = QRVSmFailure("QRVSmHole3DError_ERR_0009", Source, __LINE__);
      }
  }
  if (!mapped) return FAILED(code) ? code : E_FAIL;

  const QRVList<QRVCell*> vertices = mapped->GetAllCells(0);
  // The centre has to arrive as one vertex; none or several give no single point to draw the hole
  // at. Lists are indexed from 1.
  if (vertices.Size() != 1) return E_FAIL;
  const QRVList<QRVCell*> under = vertices[1]->GetCarriers(currentBody.Get());
  QRVList<QRVCell*> sheetCells;
  for (QRVCell* cell : under)
    if (cell != vertices[1]) sheetCells.Append(cell);
  // The vertex itself is left out of its carriers, and one sheet cell must remain. With none the
  // point is off the sheet, with two the normal would be ambiguous.
  if (sheetCells.Size() != 1) return E_FAIL;
  QRVCell* cell = sheetCells[1];
  const QRVMathPoint point = vertices[1]->GetOwnPoint();

  QRVSmBody sheet(currentBody.Get(), _configuration.Get());
  QRVMathDirection direction(1, 0, 0);
  QRVFace* face = nullptr;
  // A point inside a face uses that face. On an edge or a vertex the first skin face bounding the
  // cell supplies the normal. Another dimension leaves face null and the build fails below.
  if (cell->GetDimension() == 2) {
    face = dynamic_cast<QRVFace*>(cell);
  } else if (cell->GetDimension() == 1 || cell->GetDimension() == 0) {
    QRVListPtrQRVFace skins, sides;
    if (FAILED(sheet.GetBoundingFaces(cell, skins, sides)) || skins.IsEmpty()) return E_FAIL;
    face = skins[1];
  }
  if (!face || FAILED(sheet.GetNormalFace(point, face, direction))) return E_FAIL;
  // The starting value 2 is not -1, so the normal is turned round only when the sheet reports the
  // face as reversed.
  short orientation = 2;
  sheet.GetCellOrientation(face, orientation);
  if (orientation == -1) direction = UnitOr(-QRVMathVector(direction));

  QRVMathPoint origin(0, 0, 0);
  QRVMathDirection axis(1, 0, 0);
  if (const QRVINewHole_var newHole(_feature.Get()); newHole) newHole->GetOrigin(origin, axis);
  QRVMathTransformation toCanonical, fromCanonical;
  toCanonical.SetFromAxisToOIJK(FrameAt(origin, axis));
  fromCanonical.SetFromOIJKToAxis(FrameAt(point, direction));
  // The right-hand factor acts first: hole frame to the canonical frame, then canonical to the
  // mapped frame. With the hole at (10,0,0), the mapped point at (25,0,0) and both axes along Z,
  // the profile point (10,0,-3) goes to (0,0,-3) and then to (25,0,-3).
  const QRVMathTransformation move = fromCanonical * toCanonical;

  QRVISpecObject_var profile;
  if (const HRESULT read = _hole->GetHoleProfile(profile); FAILED(read)) return read;
  const QRVBody_var profileBody = QRVSmBodyOf(profile);
  QRVBody* moved = profileBody ? ApplyTransformationToBody(profileBody.Get(), move) : nullptr;
  if (!moved) return E_FAIL;
  if (const HRESULT built = BuildOperatorForShape(currentBody, QRVBody_var(moved), point, direction);
      FAILED(built))
    return built;
  // This check also refuses a null _cuttingShape, which is why the shape is used without a test
  // further down.
  if (FAILED(CheckNonDeformedHoleInDualView(moved, creationInput, currentInput)))
    return QRVSmFailure("QRVSmHole3DError_ERR_0015", Source, __LINE__);

  _shapeJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  const QRVList<QRVCell*> before = _otherShape ? _otherShape->GetAllCells(2) : QRVList<QRVCell*>();
  const QRVList<QRVCell*> after = _cuttingShape->GetAllCells(2);
  // Faces are paired by position, and surplus new faces go to the last old one: with 2 faces
  // before and 4 after, the pairs are 1-1, 2-2, 2-3 and 2-4. They are reported as modifications
  // from the start, so no conversion is needed.
  if (!before.IsEmpty())
    for (int i = 1; i <= after.Size(); ++i)
      _shapeJournal->Report(QRVKBWJournal::Modification, before[std::min(i, before.Size())], after[i]);
  return S_OK;
}

QRVBody* QRVSmHole3D::ApplyTransformationToBody(QRVBody* body, const QRVMathTransformation& transformation) {
  if (!_factory || !body) return nullptr;
  // The history of the move is dropped with this local journal; BuildDualShape reports the faces
  // of the final shape instead.
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  std::unique_ptr<QRVDynTransformation> mover(
      QRVCreateDynTransformation(_factory, &topData, body, transformation));
  if (!mover) return nullptr;
  mover->Run();
  return mover->GetResult();
}

HRESULT QRVSmHole3D::CheckNonDeformedHoleInDualView(QRVBody* movedProfile,
                                                    const QRVISpecObject_var& creationInput,
                                                    const QRVISpecObject_var& currentInput) {
  if (!movedProfile || !_otherShape || !creationInput || !currentInput || !_cuttingShape) return E_FAIL;
  const QRVBody_var creationBody = QRVSmBodyOf(creationInput);
  const QRVBody_var currentBody = QRVSmBodyOf(currentInput);
  if (!creationBody || !currentBody) return E_FAIL;
  if (_otherShape->GetAllCells(1).IsEmpty() || _cuttingShape->GetAllCells(1).IsEmpty()) return E_FAIL;
  const int first = CellsUnderEdges(_otherShape.Get(), creationBody.Get()).Size();
  const int second = CellsUnderEdges(_cuttingShape, currentBody.Get()).Size();
  // A rigid hole must meet as many sheet cells here as in the other view. If its edges lie on 2
  // cells there and on 3 here, for instance because it now runs over a neighbouring face, the
  // check fails and the caller raises its error.
  return first == second ? S_OK : E_FAIL;
}

void QRVSmHole3D::SetJournal() {
  if (_preview || !_shapeJournal || !QRVIZLPBaseComponent_var(_feature.Get())) return;
  // In the creation view the creations are genuine and stay. Elsewhere they are converted before
  // Tass, so that it works on the final types.
  if (!IsCreationViewBuild()) TurnCreationsIntoModifications(_shapeJournal.get());
  _shapeJournal->Tass();
}
