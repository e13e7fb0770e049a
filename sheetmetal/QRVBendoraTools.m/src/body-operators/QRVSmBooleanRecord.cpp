// The boolean's replay record and dumps. After the host's block the record has a header of its own, in
// which "iVersion" (always 1) comes first; the stream version decides which of the last flags follow.
#include <ostream>

#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVSmBooleanOperator.h"
#include "QRVSmStreamFactory.h"
#include "QRVSmStreamTools.h"

namespace {

// Two numbers with different uses: this one is written as iVersion and must match exactly on load,
// while streamVersion is given out by IsRecordable and lets older records load with fewer flags.
constexpr short recordVersion = 1;
constexpr short streamVersion = 3;
// From these stream versions on, the pairwise and the forbidden intersections are recorded.
constexpr short allIntersectionVersion = 2, noIntersectionVersion = 3;

constexpr char rule[] = "--------------------------------------------------- ";

void Title(QRVKBWOutput& output, const char* title) {
  output << rule << "\n" << title << "\n" << rule << "\n";
}

// A null cell is written as 0 and keeps its place, so the paired lists can still be read side by
// side.
void Tags(QRVKBWOutput& output, const char* label, const QRVListPtrQRVCell& cells) {
  output << label;
  for (const QRVCell* cell : cells) output << (cell ? cell->GetPersistentTag() : 0u) << ", ";
  output << "\n";
}

void Body(QRVKBWOutput& output, const char* label, const QRVBody* body) {
  output << label;
  if (body)
    output << body->GetPersistentTag();
  else
    output << "None";
  output << "\n";
}

const char* Flag(unsigned char value) { return value ? "TRUE" : "FALSE"; }

}  // namespace

QRVExtKBWReplay* QRVSmBooleanOperator::IsRecordable(short& level, short& version) {
  level = 1;
  version = streamVersion;
  return new QRVSmStreamFactory(1);
}

// The order written here is the format: base block, header, iVersion, thickness, the lists, then
// the flags. The loader and ReadInput take the values in the same order, so anything moved here
// must be moved there. A new value belongs at the end, with a higher streamVersion and a version
// test in ReadInput.
void QRVSmBooleanOperator::WriteInput(QRVKBWStream& stream) {
  QRVTopOperator::WriteInput(stream);
  QRVStreamPosition position = 0;
  short version = recordVersion;
  stream.OpenWriteStreamHeader(position, version, 1);
  const QRVSmStreamTools cells(_factory);
  stream.WriteShort(recordVersion, "iVersion");
  stream.WriteDouble(Thickness, "Thickness");
  // Bottoms come before tops here, the reverse of the arguments of SetTopBottomInformations;
  // ReadInput has the same order.
  for (const QRVListPtrQRVCell* list :
       {&SheetMetalTopBottomCoveredFacesList, &ToUnionTopBottomCoveredFacesList, &LatteralCoveredFacesList,
        &BottomToAddList, &TopToAddList, &NLBottomToAddList, &NLTopToAddList, &TearFacesList})
    cells.StreamCellsList(stream, *list);
  stream.WriteBoolean(ForceIntersectionOnTopSkinMode, "ForceIntersectionOnTopSkin");
  stream.WriteShort(NoSimplif, "NoSimplif");
  stream.WriteBoolean(ForceAllIntersectionMode, "ForceAllIntersection");
  stream.WriteBoolean(ForceNoIntersectionMode, "ForceNoIntersection");
  stream.CloseWriteStreamHeader(position, version);
}

// Each count is checked against the data left before its tags are read, so that a count the record
// cannot hold fails the load instead of driving the loop. Values are read without labels, so that a
// record cut short fails too.
void QRVSmBooleanOperator::ReadInput(QRVKBWStream& stream, short version) {
  // Reading starts at the thickness: QRVLoadQRVSmBooleanOperator has already read and tested
  // iVersion, and it also opens and closes the header.
  const QRVSmStreamTools cells(_factory);
  stream.ReadDouble(Thickness);
  // Only the thickness is recorded; this call derives both offsets from it. A thickness of 1.5
  // gives Offset1 1.5 and Offset2 0.
  SetThickness(Thickness);
  for (QRVListPtrQRVCell* list :
       {&SheetMetalTopBottomCoveredFacesList, &ToUnionTopBottomCoveredFacesList, &LatteralCoveredFacesList,
        &BottomToAddList, &TopToAddList, &NLBottomToAddList, &NLTopToAddList, &TearFacesList}) {
    list->RemoveAll();
    cells.UnStreamCellsList(stream, *list);
  }
  stream.ReadBoolean(ForceIntersectionOnTopSkinMode);
  stream.ReadShort(NoSimplif);
  // A version 1 record ends at NoSimplif, version 2 adds the pairwise flag and version 3 both. A
  // flag that is not recorded keeps the value the operator was built with.
  if (version >= allIntersectionVersion) stream.ReadBoolean(ForceAllIntersectionMode);
  if (version >= noIntersectionVersion) stream.ReadBoolean(ForceNoIntersectionMode);
}

QRVSmBooleanOperator* QRVLoadQRVSmBooleanOperator(QRVKBWStream& stream, void*, short version) {
  QRVTopOperatorRecord record;
  // The base block comes first in the stream and fills the record with the factory, configuration,
  // journal and inputs used below.
  QRVTopOperator::LoadInOutput(stream, record);
  QRVStreamPosition position = 0;
  short headerVersion = 1;
  stream.OpenReadStreamHeader(position, headerVersion, 1);
  short recorded = -1;
  stream.ReadShort(recorded);
  // Without a factory no cell of the record can be found and nothing can be built.
  if (recorded != recordVersion || !record.factory) return nullptr;

  // Held by unique_ptr until the end, so an exception while reading frees the half-filled
  // operator; the caller takes over what release() gives.
  auto op = std::make_unique<QRVSmBooleanOperator>(record.factory, &record.topData);
  op->AdoptRecordContext(record.configuration, std::move(record.journal));
  // The recorded mode replaces QRVBodyFreezeOn, which the constructor sets.
  op->SetFreezeMode(record.freezeMode);
  // A rebuilt operator gets its inputs from the record, not through AddInputBody as in
  // QRVCreateSmBooleanOperator.
  op->DefineInputAndOutputObjects(record.consumed, record.referred);
  op->ReadInput(stream, version);
  stream.CloseReadStreamHeader(position, headerVersion);
  return op.release();
}

void QRVSmBooleanOperator::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  // A dump can be asked for before RunOperator, so the two bodies are first worked out from the
  // inputs.
  ReadInputBodies();
  Title(output, "                INPUT BODIES & THICKNESS & SIMPLIF");
  Body(output, " SheetMetalBody  : ", SheetMetalBody);
  Body(output, " BodyToUnion : ", BodyToUnion);
  output << " Thickness  : " << Thickness << "\n";
  output << " NoSimplif  : " << NoSimplif << "\n";
  Title(output, "                FACES INFORMATIONS");
  Tags(output, " SheetMetalTopBottomCoveredFacesList  : ", SheetMetalTopBottomCoveredFacesList);
  Tags(output, " ToUnionTopBottomCoveredFacesList  : ", ToUnionTopBottomCoveredFacesList);
  Tags(output, " LatteralCoveredFacesList  : ", LatteralCoveredFacesList);
  Tags(output, " TearFacesList  : ", TearFacesList);
  Tags(output, " BottomToAddList  : ", BottomToAddList);
  Tags(output, " TopToAddList  : ", TopToAddList);
  Tags(output, " NLBottomToAddList  : ", NLBottomToAddList);
  Tags(output, " NLTopToAddList  : ", NLTopToAddList);
  Title(output, "                FORCE INTERSECTION ON TOP");
  output << " ForceIntersectionOnTopSkin  : " << Flag(ForceIntersectionOnTopSkinMode) << "\n";
  Title(output, "                FORCE ALL INTERSECTION");
  output << " ForceAllIntersection  : " << Flag(ForceAllIntersectionMode) << "\n";
  output << " _ForceNoIntersection  : " << Flag(ForceNoIntersectionMode) << "\n";
}

void QRVSmBooleanOperator::DumpOutput(QRVKBWOutput& output) {
  QRVTopOperator::DumpOutput(output);
  // Each section below is written only if it has something to report, so a run without warnings or
  // listed cells adds nothing to the base class's dump.
  if (!_warnings.empty()) {
    Title(output, "               WARNINGS");
    for (const std::string& warning : _warnings) output << warning << "\n";
  }
  if (!NonSimplifiedCellsList.IsEmpty()) {
    Title(output, "               NON SIMPLIFIED CELLS");
    output << " NonSimplifiedCellsList  : ";
    for (const QRVCell* cell : NonSimplifiedCellsList) output << cell->GetPersistentTag() << ", " << "\n";
  }
  if (!NonMergeableSheetFaces.IsEmpty() || !NonMergeableAddedFaces.IsEmpty()) {
    Title(output, "               NON MERGEABLE FACES");
    // The couples are printed by index, which makes sense only while both lists have the same
    // size; otherwise a message takes their place.
    if (NonMergeableSheetFaces.Size() != NonMergeableAddedFaces.Size()) {
      output << " ATTENTION PROBBLEME DANS LA TAILLE DES LISTE NON MERGEABLES " << "\n";
    } else {
      output << " Couple of faces  : ";
      for (int i = 1; i <= NonMergeableSheetFaces.Size(); ++i)
        output << "(" << NonMergeableSheetFaces[i]->GetPersistentTag() << ", "
               << NonMergeableAddedFaces[i]->GetPersistentTag() << ") ";
      output << "\n";
    }
  }
  // CreateIntersection fills this list when a vertex inside the junction fails, so the section can
  // appear after a run that gave no result.
  if (!AdditionnalTearFacesList.IsEmpty()) {
    Title(output, "               ADDITIONNAL TEAR FACES");
    output << " AdditionnalTearFacesList  : ";
    for (const QRVCell* face : AdditionnalTearFacesList)
      output << static_cast<const void*>(face) << ", " << "\n";
  }
}
