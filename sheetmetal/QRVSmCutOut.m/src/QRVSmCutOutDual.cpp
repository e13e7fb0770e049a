// The dual shape of the basic context: the cut skin of the design view carried into this view by the
// folded/flat mapping, laid on the faces of this view's skin that carry the labels of the faces it cut.
#include <memory>

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_InsideGenerative.h"
#include "QRVIZLP_NewGenerative.h"
#include "QRVNaming.h"
#include "QRVSelections.h"
#include "QRVSmCutOutBaseBuild.h"
#include "QRVSmCutOutTools.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmRetrieveFeatureFaces.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSmTopoTools.h"
#include "QRVTopAssemble.h"
#include "QRVTopDomains.h"
#include "QRVTopExtrapolWire.h"
#include "QRVZLPMappingOperator.h"
#include "QRVZLPTopExtract.h"

namespace {

// Carries the shape of the other view into this one and leaves it in _shape with its history in
// _shapeJournal. BuildDualShapeInBasicContext chooses the bodies to map from and onto, _dualSource
// and _dualTarget, and trims the source to what the other shape touches. GetTargetOfPoseSur then
// finds the matching faces by label, and MapOtherShape runs the mapping operator and extends open
// wires that miss the target. The mapping may be repeated once on the whole skin, after which the
// repairs run and the journal is set. The extracted skin and the other view's shape must be in
// place beforehand, since the steps read them from the worker's members.
constexpr const char* Source = "QRVSmCutOut.m/src/QRVSmCutOutDual";
constexpr short FoldedToFlat = 0, FlatToFolded = 1;
constexpr short ExtrapolationLevel = 144;
// The second run exists only for a first one whose open wires ended badly on the narrowed target.
constexpr int MappingRuns = 2;
constexpr short DegeneratedVertexLevel = 107;
// Above this level the extrapolation's journal forgets the faces of the target.
constexpr short ForgetTargetLevel = 330;

// Gives each failed mapping the same message, while the line passed in tells which step gave up.
HRESULT MappingFailure(int line) {
  return QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0480", Source, line);
}

// The extremity vertices of a wire domain, or nothing.
bool Ends(QRVDomain* domain, QRVVertex*& first, QRVVertex*& last) {
  first = last = nullptr;
  QRVListPtrQRVCell ends;
  for (QRVCell* cell : domain->GetAllCells(1)) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    edge->GetVertices(start, end);
    for (QRVVertex* vertex : {start, end}) {
      if (!vertex) continue;
      // A vertex met a second time is taken out again, so only those used an odd number of times
      // remain. For edges AB, BC and CD the list goes A B, then A C, then A D. A closed edge, with
      // one vertex at both ends, cancels itself.
      if (ends.Contains(vertex))
        ends.RemoveValue(vertex);
      else
        ends.Append(vertex);
    }
  }
  // A closed wire leaves no vertex and a branching one may leave more than two; both answer false.
  // Which end comes first depends on the order of the edges, not on the wire's direction: BC
  // before AB gives C, then A.
  if (ends.Size() != 2) return false;
  first = dynamic_cast<QRVVertex*>(ends[1]);
  last = dynamic_cast<QRVVertex*>(ends[2]);
  return first && last;
}

}  // namespace

HRESULT QRVSmCutOutBaseBuild::BuildDualShapeInBasicContext() {
  if (!QRVIZLPBaseComponent_var(_spec.Get()) || !_cutOut) return E_FAIL;
  QRVListValQRVISpecObject_var supports;
  _cutOut->GetSupports(supports);
  const QRVSmFaceType faceType = _cutOut->GetSkinType() == 0 ? QRVSmTopFace : QRVSmBottomFace;

  QRVISpecObject_var sourceSpec, targetSpec;
  short mode = FoldedToFlat;
  if (_hasExtensionName && (IsFoldedExtension() || IsUnFoldedExtension())) {
    sourceSpec = ViewFeature(OtherView(), QRVSmCutOutTools::Input);
    targetSpec = ViewFeature(OwnView(), QRVSmCutOutTools::Input);
    // The direction is reversed only when this extension builds the folded view of a cut-out
    // designed in another view. A flat view built from a folded design keeps the default.
    if (IsFoldedExtension() && DesignView() != QRVFoldedView) mode = FlatToFolded;

    // The first support decides for the whole list: if it is a sheet component, only that feature
    // is used; if not, the supports are read as picked faces.
    if (!supports.IsEmpty()) {
      const QRVIZLPBaseComponent_var sheet(supports[1].Get());
      if (!sheet) {
        if (const HRESULT read = SupportsInTarget(supports, sourceSpec, targetSpec); FAILED(read))
          return read;
      } else if (IsUnFoldedExtension()) {
        // A feature that a generative feature made stands for that generative feature.
        QRVISpecObject_var feature = supports[1];
        if (const QRVIZLP_InsideGenerative_var inside(feature.Get()); inside) {
          QRVIZLP_NewGenerative_var generative;
          if (SUCCEEDED(inside->GetGenerative(generative)) && generative)
            feature = QRVISpecObject_var(generative.Get());
        }
        const QRVISpecObject_var shape =
            QRVSmCutOutTools::ViewFeature(feature, QRVFoldedView, QRVSmCutOutTools::Shape);
        if (!_factory) return E_FAIL;
        // The body starts empty and is filled by the next call with the feature's faces of the
        // chosen type. It is registered as an intermediate so that it leaves the factory with the
        // worker.
        _dualSource = QRVBody_var(Intermediate(_factory->CreateBody(1, "Unknown")));
        QRVSmRetrieveFeatureFaces(shape, sourceSpec).GetFacesInReference(faceType, _dualSource.Get());
      }
    }
  }

  // Without a support feature to narrow it, the source is the whole input sheet of the other view.
  if (!_dualSource) _dualSource = QRVSmBodyOf(sourceSpec);
  if (!_dualSource || !_extract) return QRVSmMissingInput(_spec, QRV_HERE);
  _dualTarget = QRVBody_var(_extract);

  // Must come before the target is searched, because the search looks for a twin of each face left
  // in the source: fewer faces here give a smaller target.
  if (const HRESULT reduced = ReduceDualSource(!supports.IsEmpty()); FAILED(reduced)) return reduced;

  _targetRetry = 0;
  // When the search fails, the target falls back to the extracted skin. Only a body made by the
  // search is registered for removal here.
  const auto findTarget = [&] {
    if (FAILED(GetTargetOfPoseSur(sourceSpec, _dualSource, targetSpec, _dualTarget)) || !_dualTarget)
      _dualTarget = QRVBody_var(_extract);
    else
      Intermediate(_dualTarget.Get());
  };
  findTarget();
  if (FAILED(CheckTargetBody())) {
    // The flag is read inside GetTargetOfPoseSur, where 1 widens the target to neighbouring faces.
    // It is put back to 0 so that a later search takes the labelled faces alone.
    _targetRetry = 1;
    findTarget();
    _targetRetry = 0;
  }
  if (!_dualTarget) return QRVSmMissingInput(_spec, QRV_HERE);

  HRESULT code = S_OK;
  for (int run = 1; run <= MappingRuns; ++run) {
    code = MapOtherShape(mode);
    // Only the first run is checked. A successful mapping whose wires end badly is discarded and
    // repeated on the whole extracted skin; the result of the second run stands, since there is no
    // wider target to try.
    if (run == 1 && _shape && SUCCEEDED(code) && FAILED(CheckShapeBodyAfterMapping())) {
      RemoveFromFactory(_shape);
      _dualTarget = QRVBody_var(_extract);
      continue;
    }
    break;
  }

  if (_shape && _level >= DegeneratedVertexLevel)
    SuppressDegeneratedVertexIfNecessary(_shape, _shapeJournal.get(), sourceSpec, targetSpec);
  if (_shape) {
    // The repair takes a handle by reference and may put another body in it, so _shape has to be
    // read back afterwards.
    QRVBody_var torn(_shape);
    IsItNecessaryToDisassemble(torn);
    _shape = torn.Get();
  }
  CleanLyingOnIfNecessary();

  if (!_shape) {
    // A journal without its shape would describe cells that do not exist, so it goes before the
    // failure is reported. The last error is flushed because the named mapping error takes its
    // place.
    _shapeJournal.reset();
    if (const QRVError_var error = QRVError::QRVGetLastError(code)) error->Flush();
    return MappingFailure(__LINE__);
  }
  SetJournal();
  // A mapped shape whose open wires could not be carried onto the target is a failed mapping too.
  return QRVSmNamed(code, "QRVSmCutOutError_ERR_0480", QRV_HERE);
}

// The supports' faces of the other view, found again in this view: the skin the mapped shape lands on.
HRESULT QRVSmCutOutBaseBuild::SupportsInTarget(const QRVListValQRVISpecObject_var& supports,
                                               const QRVISpecObject_var& sourceSpec,
                                               const QRVISpecObject_var& targetSpec) {
  QRVListPtrQRVFace faces;
  const QRVBody_var source = QRVSmBodyOf(sourceSpec);
  if (!source) return E_FAIL;
  QRVBody* extracted = nullptr;
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  const HRESULT made = QRVProtect(
      [&] {
        // Supports that are not picked geometry, and picked cells that are not faces, are passed
        // over without an error.
        for (const QRVISpecObject_var& support : supports)
          if (const QRVIMfBRep_var selection(support.Get()); selection)
            for (QRVCell* cell : selection->GetCells())
              if (auto* face = dynamic_cast<QRVFace*>(cell)) faces.Append(face);
        const std::unique_ptr<QRVZLPTopExtract> extract(
            QRVCreateZLPTopExtract(_factory, topData, source.Get()));
        extract->SetFaces(faces);
        if (QRVError_var failed = extract->Run())
          return QRVError::GetReturn(2, failed.Get(), nullptr, Source, __LINE__);
        extracted = Intermediate(extract->GetResult());
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(made)) return made;
  QRVBody_var target;
  if (const HRESULT found = GetTargetOfPoseSur(sourceSpec, QRVBody_var(extracted), targetSpec, target);
      FAILED(found))
    return found;
  // The members change only once the target is found, so a failure leaves the earlier skin in use.
  // From here on _extract is this narrower skin, also where the caller falls back to it. The
  // handle keeps the body referenced beside the raw pointer.
  _extractHeld = target;
  _extract = Intermediate(target.Get());
  return S_OK;
}

// Only the part of the other view's sheet that its shape touches is mapped from.
HRESULT QRVSmCutOutBaseBuild::ReduceDualSource(bool withSupports) {
  // A journal of its own keeps this helper extraction out of the history of the shape.
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  return QRVProtect(
      [&] {
        const std::unique_ptr<QRVZLPTopExtract> extract(
            QRVCreateZLPTopExtract(_factory, topData, _dualSource.Get()));
        extract->SetBody(_otherShape.Get(), 0, 0);
        extract->SetOption(withSupports ? 0 : 1);
        if (QRVError_var failed = extract->Run())
          return QRVError::GetReturn(2, failed.Get(), nullptr, Source, __LINE__);
        // Replaced only after a successful run; on failure the larger source is still in place.
        _dualSource = QRVBody_var(Intermediate(extract->GetResult()));
        return S_OK;
      },
      Source, __LINE__);
}

HRESULT QRVSmCutOutBaseBuild::MapOtherShape(short mode) {
  // A fresh journal for each run: what a discarded first mapping recorded must not stay in the
  // history of the second.
  _shapeJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), _shapeJournal.get());
  std::unique_ptr<QRVZLPMappingOperator> mapping;
  HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        mapping.reset(QRVCreateZLPMappingOperator(_factory, topData, _otherShape.Get()));
        if (!mapping) return E_FAIL;
        mapping->SetContextFeature(QRVBaseUnknown_var(_spec.Get()), 0);
        mapping->SetSupport(_dualSource.Get(), 0);
        mapping->SetTarget(_dualTarget.Get(), 1);
        mapping->SetApplyMode(mode);
        mapping->Run();
        unsigned char usable = 1;
        QRVBody* ripped = mapping->GetRippedResult(usable);
        // The ripped result is preferred, but only when the operator leaves the flag at 1;
        // otherwise the plain result is taken, which may be null.
        _shape = ripped && usable ? ripped : mapping->GetResult();
        if (!_shape) return mapping->GetStatus();
        // Success here means yes, an extension is needed, and failure means no. Below level 144
        // the mapped wires are left as they are.
        if (_level >= ExtrapolationLevel && SUCCEEDED(IsNecessaryToCallExtrapol()))
          return CallExtrapolOpenWireOnShellIfNecessary();
        return S_OK;
      },
      Source, __LINE__);
  // A failure that already carries a cut-out message keeps its code. Any other one with a recorded
  // error loses its shape and is turned into the general mapping failure.
  if (FAILED(code) && !IsCutOutFailure(code) && QRVError::QRVGetLastError(code)) {
    _shape = nullptr;
    QRVError::QRVGetLastError(code)->Flush();
    code = MappingFailure(__LINE__);
  }
  return code;
}

HRESULT QRVSmCutOutBaseBuild::GetTargetOfPoseSur(const QRVISpecObject_var& sourceSpec,
                                                 const QRVBody_var& sourceBody,
                                                 const QRVISpecObject_var& targetSpec,
                                                 QRVBody_var& target) const {
  const QRVIGeometricalElement_var source(sourceSpec.Get()), destination(targetSpec.Get());
  if (!sourceBody || !source || !destination) return E_FAIL;
  QRVBody* targetBody = destination->GetBodyResult();
  // Missing scopes or bodies are thrown, not returned as the failures above are, so a caller has
  // to be ready for an exception as well as for a code.
  if (!QRVMfGetScope(sourceSpec.Get()) || !QRVMfGetScope(targetSpec.Get()) || !source->GetBodyResult() ||
      !targetBody)
    throw QRVException(
        QRVError_var(QRVZLPCreateError("QRVZLPMapping", "QRVZLPMapping_ERR_0001", Source, __LINE__)));

  QRVListPtrQRVCell taken;
  QRVList<short> signs;
  // Faces and signs grow together, so that entry i of one belongs to entry i of the other when the
  // domains are created. An orientation left at 2 was not determined and counts as 1. A face
  // already taken is ignored, or it would enter the target twice.
  const auto take = [&](QRVFace* face) {
    if (taken.Contains(face)) return;
    short sign = 2;
    QRVSmTopoTools::GetOrientation(QRVCell_var(face), targetBody, sign);
    taken.Append(face);
    signs.Append(sign == 2 ? 1 : sign);
  };
  const QRVList<QRVCell*> faces = sourceBody->GetAllCells(2);
  for (int i = faces.Size(); i >= 1; --i) {
    QRVListPtrQRVCell twins;
    QRVMfBRepServices::GetCellsOfSameLabel(faces[i], sourceSpec.Get(), targetSpec.Get(), twins);
    // A face without a twin is skipped, unless it has a linked face that has no twin either: then
    // the whole search fails and the caller falls back to its own skin.
    if (twins.IsEmpty()) {
      QRVFace* linked = nullptr;
      QRVSmExtractTools::GetLinkedFace(dynamic_cast<QRVFace*>(faces[i]), linked);
      if (linked) {
        QRVListPtrQRVCell linkedTwins;
        QRVMfBRepServices::GetCellsOfSameLabel(linked, sourceSpec.Get(), targetSpec.Get(), linkedTwins);
        if (linkedTwins.IsEmpty()) return E_FAIL;
      }
      continue;
    }
    for (QRVCell* twin : twins) {
      auto* face = dynamic_cast<QRVFace*>(twin);
      // A twin counts only when it belongs to the target body, as cells of the same label may lie
      // elsewhere.
      if (!face || taken.Contains(face) || !face->GetDomain(targetBody)) continue;
      take(face);
      if (_targetRetry != 1) continue;
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(face, type);
      // On the retry, faces that share an edge with the twin join the target if they have its
      // type. A top face next to one top and one bottom face brings in the top one only, so the
      // target does not turn round the thickness.
      for (QRVCell* edge : face->GetAllCells(1))
        for (const QRVCellAbove& above : edge->GetCellsAbove(targetBody))
          if (auto* neighbour = dynamic_cast<QRVFace*>(above.cell); neighbour && neighbour != face) {
            QRVSmFaceType neighbourType = QRVSmNoFaceType;
            QRVSmExtractTools::GetFaceType(neighbour, neighbourType);
            if (neighbourType == type) take(neighbour);
          }
    }
  }
  if (taken.IsEmpty()) return E_FAIL;

  // The method is const and does not register the new body; its callers hand it to Intermediate,
  // and a new caller has to do the same.
  target = QRVBody_var(_factory->CreateBody(1, "Unknown"));
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  const HRESULT made = QRVProtect(
      [&] { return QRVCreateTopCreateDomains(_factory, target.Get(), taken, &signs, nullptr, &topData); },
      Source, __LINE__);
  if (FAILED(made)) {
    const QRVError_var error = QRVError::QRVGetLastError(made);
    if (error) throw QRVException(error);
    return made;
  }
  return S_OK;
}

HRESULT QRVSmCutOutBaseBuild::IsNecessaryToCallExtrapol() const {
  if (!_factory || !_shape || !_dualTarget) return E_FAIL;
  for (int i = _shape->GetDomainCount(); i >= 1; --i) {
    QRVDomain* domain = _shape->GetDomain(i);
    if (domain->GetDimension() != 1) continue;
    QRVVertex *first = nullptr, *last = nullptr;
    if (!Ends(domain, first, last)) continue;
    // One end without a carrier in the target is enough to ask for the extension. Closed wires and
    // domains of other dimensions were passed over above.
    if (first->GetCarriers(_dualTarget.Get()).IsEmpty() || last->GetCarriers(_dualTarget.Get()).IsEmpty())
      return S_OK;
  }
  return E_FAIL;
}

// Open wires whose ends the mapping left inside the skin go straight on to its border; the assembled
// result replaces the shape.
HRESULT QRVSmCutOutBaseBuild::CallExtrapolOpenWireOnShellIfNecessary() {
  if (!_configuration) return E_FAIL;
  // Kept apart from the shape's journal until the extension has succeeded, so a failed attempt
  // leaves no trace there.
  auto journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), journal.get());
  QRVBody* extended = nullptr;
  QRVBody* assembled = nullptr;
  // Errors are cleaned and not passed on. A failed step shows only by the null pointer it leaves,
  // which is why extended and assembled are tested afterwards.
  const auto guarded = [&](const auto& step) {
    const HRESULT code = QRVProtect(
        [&] {
          step();
          return S_OK;
        },
        Source, __LINE__);
    if (FAILED(code)) QRVError::QRVCleanLastError();
  };
  guarded([&] {
    const std::unique_ptr<QRVExtrapolOpWireOnShell> extrapolation(
        QRVCreateExtrapolOpWireOnShell(_factory, &topData, _shape, _dualTarget.Get()));
    extrapolation->SetExtrapolOption(0);
    extrapolation->Run();
    extended = Intermediate(extrapolation->GetResult());
  });
  if (extended)
    guarded([&] {
      QRVListPtrQRVBody bodies;
      bodies.Append(extended);
      const std::unique_ptr<QRVHybAssemble> assemble(QRVCreateTopAssemble(_factory, &topData, bodies));
      assemble->Run();
      assembled = assemble->GetResult();
    });
  // The mapped shape is given up as well when it could not be extended, so the failure is not
  // hidden behind wires that stop short.
  if (!assembled || !_factory) {
    RemoveFromFactory(_shape);
    return E_FAIL;
  }
  // Strictly above 330, or with the modification switched on; level 330 itself keeps the target's
  // faces in the journal. They have to be forgotten before the journal is merged below.
  if (_level > ForgetTargetLevel || _configuration->GetModificationLevel(QRVSmModifCutOut2) > 0) {
    QRVListPtrQRVGeometry faces;
    for (QRVCell* face : _dualTarget->GetAllCells(2)) faces.Append(face);
    journal->ForgetObjects(faces);
    journal->Tass();
  }
  // Release hands the journal over to the shape's journal. Without one to receive it, the unique
  // pointer deletes it on return.
  if (_shapeJournal) _shapeJournal->InsertJournal(journal.release());
  // The old shape goes only now that its replacement exists. The assembled body is not registered
  // as an intermediate because it becomes the shape.
  RemoveFromFactory(_shape);
  _shape = assembled;
  return S_OK;
}

// A mapped open wire must end on the border of the skin; one that ends inside it is mapped again onto
// the whole skin.
HRESULT QRVSmCutOutBaseBuild::CheckShapeBodyAfterMapping() const {
  if (!_shape || !_extract || _shape->GetDomainCount() == 0) return E_FAIL;
  for (QRVDomain* domain : _shape->GetDomains()) {
    if (domain->GetDimension() != 1) return S_OK;
    QRVVertex *first = nullptr, *last = nullptr;
    if (!Ends(domain, first, last)) return S_OK;
    QRVList<QRVCell*> carriers = first->GetCarriers(_extract);
    for (QRVCell* cell : last->GetCarriers(_extract)) carriers.Append(cell);
    // An edge on the border of the skin has exactly one face above it, so an end on an edge shared
    // by two faces fails and starts the second mapping. Only carriers that are edges are judged.
    for (int i = carriers.Size(); i >= 1; --i)
      if (carriers[i]->GetDimension() == 1 && carriers[i]->GetCellsAboveCount(_extract) != 1) return E_FAIL;
  }
  return S_OK;
}
