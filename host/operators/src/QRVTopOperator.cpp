/*
 * Runs an operator inside the host's error handling and moves its inputs, settings and result to
 * and from a stream. Run leaves the work to the base class, translates what it throws, and then
 * tells the result whether to freeze. Inputs sit in one list tagged by kind, which the body query
 * and the stream split again. WriteInput and LoadInOutput mirror each other field by field, so a
 * change in the order or type of one must be made in the other.
 */
#include "QRVTopOperator.h"

#include <Standard_Failure.hxx>
#include <exception>

#include "QRVKBWStream.h"
#include "QRVOperatorSupport.h"
#include "QRVZLPInfraStream.h"

namespace {

// Every value of the block is written alike at any version.
constexpr short blockVersion = 1;

// Keeps the order in which the inputs were added.
QRVListPtrQRVGeometry OfKind(const std::vector<QRVTopOperator::Input>& inputs, int kind) {
  QRVListPtrQRVGeometry objects;
  for (const auto& input : inputs)
    if (input.kind == kind) objects.Append(input.object);
  return objects;
}

}  // namespace

// The top data is copied, so the caller's may go away; null gives a default one.
QRVTopOperator::QRVTopOperator(QRVGeoFactory* factory, const QRVTopData* topData)
    : QRVKBWOperator(factory), _topData(topData ? *topData : QRVTopData()) {}

// An operator fails with an error of the host's catalogue: a kernel failure, or a standard exception
// that some step let out, becomes the operator's error instead of reaching the caller raw.
int QRVTopOperator::Run() {
  int answer = 0;
  try {
    answer = QRVKBWOperator::Run();
  } catch (const QRVException&) {
    // Host errors pass unchanged, so the precise code raised by a step reaches the caller.
    throw;
  } catch (const Standard_Failure&) {
    QRV_OPERATOR_FAIL(Kernel);
  } catch (const std::bad_alloc&) {
    // This handler has to stand before the one for std::exception, its base class, or running out
    // of memory would be reported as Internal.
    throw;
  } catch (const std::exception&) {
    QRV_OPERATOR_FAIL(Internal);
  }
  // Reached only when nothing was thrown. Any mode other than QRVBodyFreezeOn passes 0.
  if (_result) _result->Completed(_freezeMode == QRVBodyFreezeOn ? 1 : 0);
  return answer;
}

// Referred objects, nulls and consumed objects that are not bodies are left out.
QRVListPtrQRVBody QRVTopOperator::GetInputBodies() const {
  QRVListPtrQRVBody bodies;
  for (const auto& [object, kind] : _inputs)
    if (kind == Consumed && object && object->IsATypeOf(QRVTypeCode::Body))
      bodies.Append(static_cast<QRVBody*>(object));
  return bodies;
}

void QRVTopOperator::DefineInputAndOutputObjects(const QRVListPtrQRVGeometry& consumed,
                                                 const QRVListPtrQRVGeometry& referred) {
  // A new definition replaces the former inputs instead of adding to them.
  _inputs.clear();
  for (QRVGeometry* object : consumed) AddInputObject(object, Consumed);
  for (QRVGeometry* object : referred) AddInputObject(object, Referred);
}

void QRVTopOperator::WriteInput(QRVKBWStream& stream) {
  const QRVZLPInfraStream tags;
  QRVStreamPosition position = 0;
  short version = 0;
  stream.OpenWriteStreamHeader(position, version, blockVersion);
  const QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  stream.WriteBoolean(configuration != nullptr);
  if (configuration) configuration->Stream(stream);
  // Only the presence of a journal is written, not its entries; LoadInOutput makes a new one in
  // its place.
  stream.WriteBoolean(GetJournal() != nullptr);
  stream.WriteShort(static_cast<std::int16_t>(_freezeMode));
  tags.StreamCellsList(stream, OfKind(_inputs, Consumed));
  tags.StreamCellsList(stream, OfKind(_inputs, Referred));
  tags.StreamKBWObject(stream, _result);
  stream.CloseWriteStreamHeader(position, version);
}

void QRVTopOperator::LoadInOutput(QRVKBWStream& stream, QRVTopOperatorRecord& record) {
  QRVStreamContainer* container = stream.GetAssociatedContainer();
  const QRVZLPInfraStream tags(0, container);
  QRVStreamPosition position = 0;
  short version = 0;
  stream.OpenReadStreamHeader(position, version, blockVersion);
  // Stays null when the stream's container is not a factory.
  record.factory = dynamic_cast<QRVGeoFactory*>(container);
  bool hasConfiguration = false;
  stream.ReadBoolean(hasConfiguration);
  record.configuration = nullptr;
  if (hasConfiguration) {
    record.configuration = QRVMake<QRVSoftwareConfiguration>();
    record.configuration->UnStream(stream);
  }
  bool hasJournal = false;
  stream.ReadBoolean(hasJournal);
  // The record owns the journal while topData receives a bare pointer to it, so the journal must
  // be made first and kept as long as topData is used.
  record.journal = hasJournal ? std::make_unique<QRVKBWJournalList>(record.configuration) : nullptr;
  record.topData = QRVTopData(record.configuration, record.journal.get());
  std::int16_t freezeMode = QRVBodyFreezeOn;
  stream.ReadShort(freezeMode);
  // A mode that is neither off nor on comes back as it was, so that the rebuilt run does not freeze.
  record.freezeMode = static_cast<QRVBodyFreezeMode>(freezeMode);
  tags.UnStreamCellsList(stream, record.consumed);
  tags.UnStreamCellsList(stream, record.referred);
  tags.UnStreamKBWObject(stream, record.result);
  stream.CloseReadStreamHeader(position, version);
}
