// The replay record of the side of a profile, its loader, its input check and its dump.
#include <memory>
#include <ostream>

#include "QRVCXZLPTopSides.h"
#include "QRVGeoFactory.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVSmStreamFactory.h"

namespace {

constexpr int CurveDimension = 1, SkinDimension = 2;

unsigned int TagOf(const QRVGeometry* object) { return object ? object->GetPersistentTag() : 0; }

void WriteBody(QRVKBWOutput& output, const char* label, const QRVBody* body, const char* missing) {
  if (!body) {
    output << missing << std::endl;
    return;
  }
  output << label << body->GetPersistentTag() << " is a " << body->GetHighestDimension() << "D Body."
         << std::endl;
}

}  // namespace

QRVExtKBWReplay* QRVCXZLPTopSides::IsRecordable(short& level, short& version) {
  level = 1;
  version = recordVersion;
  return new QRVSmStreamFactory(1);
}

void QRVCXZLPTopSides::RequireDefinitionOfInputAndOutputObjects() {
  // Only the support is added here, as QRVCreateZLPTopSides has already given the profile to
  // AddInputBody. The loader expects the support at referred[1].
  AddInputObject(_support, Referred);
  QRVTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVCXZLPTopSides::WriteInput(QRVKBWStream& stream) {
  QRVTopOperator::WriteInput(stream);
  QRVStreamPosition position = 0;
  short version = recordVersion;
  stream.OpenWriteStreamHeader(position, version, recordVersion);
  // The version is all that is written after the base record: the side is not stored, since a run
  // computes it from the two bodies.
  stream.WriteShort(recordVersion, "iVersion");
  stream.CloseWriteStreamHeader(position, version);
}

QRVZLPTopSides* QRVLoadQRVZLPTopSides(QRVKBWStream& stream, void*, short) {
  QRVTopOperatorRecord record;
  QRVTopOperator::LoadInOutput(stream, record);
  QRVStreamPosition position = 0;
  short version = 0;
  stream.OpenReadStreamHeader(position, version);
  // Differs from recordVersion, which is 1, so a read that leaves it untouched is refused below.
  short recorded = -1;
  stream.ReadShort(recorded, "iVersion");
  // Nothing is read after the version, so the header is closed before the checks and the early
  // returns need not close it.
  stream.CloseReadStreamHeader(position, version);
  if (record.consumed.Size() != 1 || record.referred.IsEmpty() || recorded != QRVCXZLPTopSides::recordVersion)
    return nullptr;
  auto* profile = dynamic_cast<QRVBody*>(record.consumed[1]);
  auto* support = dynamic_cast<QRVBody*>(record.referred[1]);
  // A profile or a support that is not a body is a record of something else.
  if (!profile || !support) return nullptr;
  // Built directly, not through QRVCreateZLPTopSides, which would also call AddInputBody: here the
  // recorded lists are given whole to DefineInputAndOutputObjects.
  auto op = std::make_unique<QRVCXZLPTopSides>(record.factory, &record.topData, profile, support);
  op->SetFreezeMode(record.freezeMode);
  op->DefineInputAndOutputObjects(record.consumed, record.referred);
  op->AdoptRecordContext(record.configuration, std::move(record.journal));
  return op.release();
}

int QRVCXZLPTopSides::CheckInput(QRVKBWOutput& output) {
  // Both bodies are written before any return, so two missing ones are both reported.
  WriteBody(output, " Input Body : Body_", _profile, "Input Body is NULL !");
  WriteBody(output, " Support Body : Body_", _support, "Support Body is NULL !");
  // The null tests must stay first, as the dimension tests read the bodies. The base check runs
  // only once all four pass.
  if (!_profile || !_support || _profile->GetHighestDimension() != CurveDimension ||
      _support->GetHighestDimension() != SkinDimension)
    return 2;
  return QRVTopOperator::CheckInput(output);
}

void QRVCXZLPTopSides::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  output << "Input Body : Body_" << TagOf(_profile) << std::endl;
  output << "Input Body : Body_" << TagOf(_support) << std::endl;
}
