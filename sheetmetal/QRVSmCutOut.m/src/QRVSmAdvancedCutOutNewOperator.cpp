// The advanced cut-out's cutting shell: the extruded profile kept inside the solid, merged onto it, and
// its record for replay.
#include "QRVSmAdvancedCutOutNewOperator.h"

#include <cstdint>

#include "QRVError.h"
#include "QRVFace.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVMathStreaming.h"
#include "QRVSmBody.h"
#include "QRVSmCutOutGeometry.h"
#include "QRVSmCutOutRecord.h"
#include "QRVSmCutOutSteps.h"
#include "QRVSmSaveNKBW.h"
#include "QRVSurface.h"
#include "QRVZLPTopDisconnect.h"

using namespace QRVSmCutOut;

namespace {

// Makes the cutting shell that the build later trims the solid with, and can write its inputs to a
// stream and read them back. RunOperator picks one of two roads: a profile that is filled and
// extruded domain by domain, or, in the split context, a shell taken straight from the profile
// body. Both roads then relimit the shell by _Body3D, merge it onto that solid and cut it along
// the splitting wires if there are some. They share _Journal, which is opened at the start of a
// road, rewritten by RebuildJournal once the result is set, and only then handed to the caller's
// journal.
constexpr short RecordVersion = 1;
constexpr short StreamVersion = 2;

}  // namespace

// StreamVersion goes to the base here, while RecordVersion is what WriteInputValues puts at the
// head of the record; a change to the fields has to consider both.
QRVSmAdvancedCutOutNewOperator::QRVSmAdvancedCutOutNewOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                               QRVBody* skin, QRVBody* profile)
    : QRVSmCutOutNewOperator(factory, topData, skin, profile, StreamVersion) {
  SetOperatorId("QRVSmAdvancedCutOutNewOperator");
}

// The solid is borrowed, so the pointer is only cleared and the body stays in its factory.
QRVSmAdvancedCutOutNewOperator::~QRVSmAdvancedCutOutNewOperator() { _Body3D = nullptr; }

// Answers 1 for a missing profile or skin without setting a diagnosis here. Thickening and the
// vertex test belong to the extruded road alone; the split road skips both.
int QRVSmAdvancedCutOutNewOperator::RunOperator() {
  if (!_ProfileBody || !_SkinBody) return 1;
  _DebugBodies = std::make_unique<QRVSmSaveNKBW>(QRVUnicodeString("AdvancedCutOutNewOperatorNKBW"), 1, 0);
  HRESULT code = S_OK;
  if (_SplitContext) {
    code = ComputeShapeForAdvancedSplit();
  } else {
    if (_ThickProfile) {
      // An open profile that cannot be thickened is not cut as a bare wire: the run fails as the basic
      // road does.
      QRVBody* thick = nullptr;
      const HRESULT made = CreateThickProfileBody(thick, true);
      if (!thick) {
        // A failing code is kept only when an error is registered for it. If the call succeeds but
        // gives no body, or fails without an error, ERR_0550 is raised instead, so the caller
        // finds a reason either way.
        const HRESULT failure = FAILED(made) && QRVError::QRVGetLastError(made)
                                    ? made
                                    : Failure("QRVSmCutOutError_ERR_0550", __LINE__);
        SetDiagnosis(failure);
        return 1;
      }
      // From here the thickened body stands in for the profile, so the vertex test and the
      // extrusion below work on it and not on the open wire.
      _ProfileBody = thick;
    }
    // One vertex domain is enough to refuse the whole profile, before anything is extruded.
    for (int position = _ProfileBody->GetDomainCount(); position >= 1; --position)
      if (dynamic_cast<QRVVertexDomain*>(_ProfileBody->GetDomain(position))) {
        Failure("QRVSmCutOutError_ERR_0470", __LINE__);
        return 1;
      }
    code = ExtrudeAndIntersectShell();
  }
  SetDiagnosis(code);
  return code < 0 ? 1 : 0;
}

// Success does not promise a shell: when no domain yields a piece inside the solid, the result
// stays null and the code is still S_OK. The caller must therefore test the result as well as the
// code.
HRESULT QRVSmAdvancedCutOutNewOperator::ExtrudeAndIntersectShell() {
  if (!_Factory || !_ProfileBody || !_SkinBody) return E_FAIL;
  _Journal = NewJournal(_Config);
  QRVListPtrQRVGeometry profileFaces;
  const int count = _ProfileBody->GetDomainCount();
  // Without a sketch support each domain is filled and extruded by itself, so three domains take
  // three passes. With one, the first pass fills the whole profile at once and `last` ends the
  // loop; going on would add the same shell again for each further domain.
  for (int position = 1; position <= count; ++position) {
    QRVBody* alone = NewBody();
    if (!alone) ThrowMappingError(__FILE__, __LINE__);
    alone->AddDomain(*_ProfileBody->GetDomain(position));
    alone->Completed();
    QRVBody* filled = nullptr;
    bool last = false;
    if (_SketchSupport) {
      filled = FillProfileFromSkecth(_ProfileBody, false);
      last = true;
    } else {
      filled = FillProfile(alone);
    }
    if (filled) {
      // These members are overwritten by later passes, so after several domains they describe the
      // latest one that got that far, whereas the result gathers the pieces of them all.
      _FilledProfile = filled;
      profileFaces.Append(AsGeometries(filled->GetAllCells(2)));
      _ExtrudedSkin = ExtrudeSkin(filled);
      _ExtractedShell = _ExtrudedSkin ? ExtractShell(_ExtrudedSkin.Get()) : nullptr;
      QRVBody* relimited = _ExtractedShell ? RelimitBody(_ExtractedShell.Get()) : nullptr;
      if (relimited) {
        QRVBody* merged = CreateLyingOn(relimited);
        if (!merged) ThrowMappingError(__FILE__, __LINE__);
        QRVBody* wires = nullptr;
        if (ComputeSplittingWires(merged, wires))
          if (QRVBody* cut = DisconnectBody(merged, wires)) {
            // The cut gives another body, so it is laid on the solid again: RebuildJournal looks
            // up the carriers of the result's edges on _Body3D. If there are no wires or the cut
            // fails, the uncut piece is kept.
            merged = CreateLyingOn(cut);
            if (!merged) ThrowMappingError(__FILE__, __LINE__);
          }
        if (!GetResult()) SetResult(NewBody());
        if (!GetResult()) ThrowMappingError(__FILE__, __LINE__);
        for (QRVDomain* domain : merged->GetDomains()) GetResult()->AddDomain(*domain);
        _MergedPiece = merged;
      }
    }
    Remove(alone);
    if (last) break;
  }
  if (GetResult()) GetResult()->Completed();
  // The filled faces are only intermediates between the profile and the shell, so they are dropped
  // from the journal before origins are searched in it.
  _Journal->ForgetObjects(profileFaces);
  _Journal->Tass();
  RebuildJournal();
  if (_Journal) {
    HandOver(GetJournal(), std::move(_Journal));
    _Journal.reset();
  }
  return S_OK;
}

// The profile must hold a single domain: one passes, two give ERR_0450. Neither the limits nor the
// direction are used on this road, since nothing is extruded.
HRESULT QRVSmAdvancedCutOutNewOperator::ComputeShapeForAdvancedSplit() {
  if (!_Factory) ThrowMappingError(__FILE__, __LINE__);
  if (!_ProfileBody) return E_FAIL;
  _Journal = NewJournal(_Config);
  if (_ProfileBody->GetDomainCount() > 1) return Failure("QRVSmCutOutError_ERR_0450", __LINE__);
  QRVBody* shell = RetrieveShellFromBody(_ProfileBody);
  if (!shell) return E_FAIL;
  QRVBody* relimited = RelimitBody(shell);
  if (!relimited) return Failure("QRVSmCutOutError_ERR_0440", __LINE__);
  QRVBody* merged = CreateLyingOn(relimited);
  if (!merged) return E_FAIL;
  _Factory->Remove(shell, 1);
  QRVBody* wires = nullptr;
  if (ComputeSplittingWires(merged, wires))
    if (QRVBody* cut = DisconnectBody(merged, wires)) merged = CreateLyingOn(cut);
  SetResult(merged);
  RebuildJournal();
  if (_Journal) {
    _Journal->Tass();
    HandOver(GetJournal(), std::move(_Journal));
    _Journal.reset();
  }
  return S_OK;
}

QRVBody* QRVSmAdvancedCutOutNewOperator::RelimitBody(QRVBody* shell) {
  return RelimitBySolid(Steps(), shell, _Body3D);
}

QRVBody* QRVSmAdvancedCutOutNewOperator::CreateLyingOn(QRVBody* body) {
  return LayOnSolid(Steps(), body, _Body3D);
}

QRVBody* QRVSmAdvancedCutOutNewOperator::DisconnectBody(QRVBody* shell, QRVBody* wires) {
  if (!shell || !wires || !_Journal) return nullptr;
  return RunStep(Steps(), nullptr, [&](QRVTopData& topData, QRVKBWJournalList&) -> QRVBody* {
    // The result is fetched before the operator is deleted at the end of the step.
    const std::unique_ptr<QRVZLPTopDisconnect> disconnect(
        QRVCreateZLPTopDisconnect(_Factory, &topData, shell, wires));
    if (!disconnect) return nullptr;
    disconnect->SetMode(1);
    disconnect->Run();
    return disconnect->GetResult();
  });
}

// Each face of the result is created from its origins in the working journal: a face with an edge on a
// cell of the solid also from that cell, and every other face from the faces that its first neighbour so
// made comes from.
void QRVSmAdvancedCutOutNewOperator::RebuildJournal() {
  QRVBody* result = GetResult();
  if (!_Journal || !result) return;
  auto rebuilt = NewJournal(_Config);
  QRVList<QRVCell*> faces = result->GetAllCells(2);

  // Runs backwards because handled faces are removed on the way: taking out position 3 shifts only
  // the faces above it, which have been visited already.
  for (int f = faces.Size(); f >= 1; --f) {
    auto* face = static_cast<QRVFace*>(faces[f]);
    QRVListPtrQRVGeometry origins;
    _Journal->FindFirsts(face, origins);
    bool reported = false;
    for (QRVCell* edge : face->GetAllCells(1)) {
      const QRVList<QRVCell*> carriers = _Body3D ? edge->GetCarriers(_Body3D) : QRVList<QRVCell*>();
      if (carriers.Size() != 1) continue;
      // A fresh copy for each edge keeps the carriers apart. With edges on walls A and B, the
      // first is reported from the origins plus A, the second from the origins plus B, and the
      // face once, from the origins plus A.
      QRVListPtrQRVGeometry from = origins;
      from.Append(carriers[1]);
      rebuilt->Report(QRVKBWJournal::Creation, from, QRVListPtrQRVGeometry{edge});
      if (!reported) {
        rebuilt->Report(QRVKBWJournal::Creation, from, QRVListPtrQRVGeometry{face});
        reported = true;
      }
    }
    // What stays in the list are the faces without a single-carrier edge; the second pass also
    // relies on this to tell which neighbours are already reported.
    if (reported) faces.RemovePosition(f);
  }

  QRVSmBody tool(result, _Config);
  for (int f = faces.Size(); f >= 1; --f) {
    auto* face = static_cast<QRVFace*>(faces[f]);
    QRVListPtrQRVFace around;
    tool.GetNeighboursFaces(face, 1, 0, around);
    QRVFace* neighbour = nullptr;
    for (QRVFace* candidate : around)
      if (!faces.Contains(candidate)) {
        neighbour = candidate;
        break;
      }
    // The list does not shrink in this pass, so a face reported here never serves as neighbour to
    // another. A face surrounded only by such faces gets no report.
    if (!neighbour) continue;
    QRVListPtrQRVGeometry neighbourOrigins, origins;
    rebuilt->FindFirsts(neighbour, neighbourOrigins);
    // Only faces are taken over from the neighbour; an edge or a vertex among its origins is left
    // out.
    for (QRVGeometry* origin : neighbourOrigins)
      if (dynamic_cast<QRVFace*>(origin)) origins.Append(origin);
    _Journal->FindFirsts(face, origins);
    rebuilt->Report(QRVKBWJournal::Creation, origins, QRVListPtrQRVGeometry{face});
  }

  // The working journal is replaced by a new one that holds the rebuilt reports, and release()
  // gives up ownership of them to it.
  _Journal = NewJournal(_Config);
  _Journal->InsertJournal(rebuilt.release());
}

void QRVSmAdvancedCutOutNewOperator::RequireDefinitionOfInputAndOutputObjects() {
  if (_ProfileBody) AddInputObject(_ProfileBody, Referred);
  if (_SkinBody) AddInputObject(_SkinBody, Referred);
  if (_SketchSupport) AddInputObject(_SketchSupport, Referred);
  if (_Body3D) AddInputObject(_Body3D, Referred);
}

// The record's fields, in the order of the record.
void QRVSmAdvancedCutOutNewOperator::WriteInputValues(QRVKBWStream& stream) {
  stream.WriteShort(RecordVersion, "iVersion");
  stream.WriteULong(GetGeometryTag(_ProfileBody));
  stream.WriteULong(GetGeometryTag(_SkinBody));
  stream.WriteULong(GetGeometryTag(_Body3D));
  stream.WriteULong(GetGeometryTag(_SketchSupport));
  QRVWriteVector(stream, _Direction);
  stream.WriteUShort(_SplitContext ? 1 : 0);
  WriteLimitFields(stream);
  WriteThickProfileFields(stream);
}

void QRVSmAdvancedCutOutNewOperator::ReadInputValues(QRVKBWStream& stream, short streamVersion,
                                                     const QRVListPtrQRVGeometry&,
                                                     const QRVListPtrQRVGeometry&) {
  const auto body = [&] { return ReadTagged<QRVBody>(stream, _Factory, _RecordRefused); };
  _ProfileBody = body();
  _SkinBody = body();
  _Body3D = body();
  _SketchSupport = ReadTagged<QRVSurface>(stream, _Factory, _RecordRefused);
  // Not stored in the record: the profile counts as a sketch exactly when a support surface was
  // read.
  _ProfileIsSketch = _SketchSupport != nullptr;
  QRVMathVector direction(1, 0, 0);
  QRVReadVector(stream, direction);
  _Direction = Unitised(direction);
  std::uint16_t value = 0;
  stream.ReadUShort(value);
  _SplitContext = value != 0;
  ReadLimitFields(stream);
  // A record of stream version 1 ends after the limits; reading on would run past its fields. For
  // such a record the thick profile members keep the values they had.
  if (streamVersion >= 2) ReadThickProfileFields(stream);
}

void QRVSmAdvancedCutOutNewOperator::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  output << "\n\nBody: \n--------------------------------\n";
  if (_ProfileBody) output << "Le profil de decoupe est le body " << GetGeometryTag(_ProfileBody) << "\n";
  if (_SkinBody) output << "La peau d'impact est le body " << GetGeometryTag(_SkinBody) << "\n";
  if (_Body3D) output << "Le body 3D est le body " << GetGeometryTag(_Body3D) << "\n";
  if (_SketchSupport) output << "Le plan du sketch est le body " << GetGeometryTag(_SketchSupport) << "\n";
  output << "--------------------------------\n";
  output << "Split : " << (_SplitContext ? "OUI" : "NON") << "\n";
  output << "Start offset : " << _StartOffset << "\nEnd offset : " << _EndOffset << "\n";
  output << "Thick profile : " << (_ThickProfile ? 1 : 0) << "\n";
  if (_ThickProfile)
    output << "Middle profile : " << (_MiddleProfile ? 1 : 0) << "\nThickness 1 : " << _Thickness1
           << "\nThickness 2 : " << _Thickness2 << "\n";
}

QRVSmAdvancedCutOutNewOperator* QRVSmCreateAdvancedCutOutNewOperator(QRVGeoFactory* factory,
                                                                     QRVTopData* topData, QRVBody* skin,
                                                                     QRVBody* profile) {
  return new QRVSmAdvancedCutOutNewOperator(factory, topData, skin, profile);
}

// The loader matching WriteInputValues; the untyped argument is not used.
QRVSmAdvancedCutOutNewOperator* QRVLoadQRVSmAdvancedCutOutNewOperator(QRVKBWStream& stream, void*,
                                                                      short version) {
  return LoadRecord<QRVSmAdvancedCutOutNewOperator>(stream, version, RecordVersion);
}
