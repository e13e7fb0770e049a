// The cut of the relief wires through the sheet, and its replay record:
//
//   root values (support body)
//   tag     wire body
//   Double  thickness
#include "QRVSmVolumeCornerReliefOperator.h"

#include <memory>

namespace {
// Set by both constructors and passed to Load, so new and replayed operators share one identifier.
constexpr char operatorId[] = "QRVSmVolumeCornerReliefOperator";
// The dimension of a solid body, the sole entry in the list of accepted supports.
constexpr int volumeDimension = 3;
}  // namespace

// Leaves the wire and the thickness to ReadInputValues when the operator is made for replay.
QRVSmVolumeCornerReliefOperator::QRVSmVolumeCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmRootCornerReliefInternalOperator(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmVolumeCornerReliefOperator::QRVSmVolumeCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                                 QRVBody* support, QRVBody* wireBody,
                                                                 double thickness)
    : QRVSmRootCornerReliefInternalOperator(factory, topData, support),
      _wireBody(wireBody),
      _thickness(thickness) {
  SetOperatorId(operatorId);
}

// The wire body is not removed here, since the operator only refers to it.
QRVSmVolumeCornerReliefOperator::~QRVSmVolumeCornerReliefOperator() = default;

// Builds nothing: the wire given at construction is itself the shape that CreateResult cuts with.
// A missing wire fails here, before any trim is tried.
HRESULT QRVSmVolumeCornerReliefOperator::CreateShape(QRVKBWJournalList*, QRVBody*& shape) {
  shape = _wireBody;
  return shape ? S_OK : E_FAIL;
}

// The trim writes into a journal of its own, which joins the run's journal only when the cut is made.
HRESULT QRVSmVolumeCornerReliefOperator::CreateResult(QRVKBWJournalList* journal, QRVBody* shape,
                                                      QRVBody*& result) {
  result = nullptr;
  if (!shape) return E_FAIL;
  // When the trim fails, or the run keeps no journal, this journal is freed on return and its
  // entries go with it.
  auto local = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData topData(GetSoftwareConfiguration(), local.get());
  const HRESULT code = TrimBody(topData, _thickness, shape, result);
  // After the release the run's journal owns the entries, so local must not be used below this
  // line.
  if (SUCCEEDED(code) && journal) journal->InsertJournal(local.release());
  return code;
}

// Replaces whatever the caller's list held, so the answer is just the dimension 3.
void QRVSmVolumeCornerReliefOperator::GetAvailableSupportBodyDimension(QRVRawCollint& dimensions) const {
  dimensions.RemoveAll();
  dimensions.Append(volumeDimension);
}

void QRVSmVolumeCornerReliefOperator::RequireDefinitionOfInputAndOutputObjects() {
  // Referred, not consumed: the wire outlives the cut as far as this declaration goes, unlike in
  // the transform operator, which declares its wire consumed.
  AddInputObject(_wireBody, Referred);
  QRVSmRootCornerReliefInternalOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVSmVolumeCornerReliefOperator::Dump(QRVKBWOutput& output) {
  QRVSmRootCornerReliefInternalOperator::Dump(output);
  output << "Thickness : " << _thickness << "\n";
}

void QRVSmVolumeCornerReliefOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmRootCornerReliefInternalOperator::DumpOutput(output);
}

// Root values come first, then the wire's tag, then the thickness, in the order in which
// ReadInputValues takes them.
void QRVSmVolumeCornerReliefOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmRootCornerReliefInternalOperator::WriteInputValues(stream);
  StreamGeometry(stream, _wireBody);
  stream.WriteDouble(_thickness);
}

void QRVSmVolumeCornerReliefOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmRootCornerReliefInternalOperator::ReadInputValues(stream, version);
  _wireBody = UnStreamObject<QRVBody>(stream);
  // Name and colour only help to recognise the replayed wire; its edges, the cells of dimension 1,
  // are coloured red. A record without a wire skips this.
  if (_wireBody) {
    int red = 10, green = 0, blue = 0;
    SetBodyName(_wireBody, "ShapeBody");
    ColorCells(_wireBody->GetAllCells(1), red, green, blue);
  }
  // Stands outside the test on the wire because the thickness is written in either case; skipping
  // it would leave the stream in front of an unread value.
  stream.ReadDouble(_thickness);
}

QRVSmVolumeCornerReliefOperator* QRVCreateQRVSmVolumeCornerReliefOperator(QRVGeoFactory* factory,
                                                                          QRVTopData* topData) {
  QRVTopData none;
  return new QRVSmVolumeCornerReliefOperator(factory, topData ? *topData : none);
}

// Hands Load a way to make an empty operator.
QRVSmVolumeCornerReliefOperator* QRVLoadQRVSmVolumeCornerReliefOperator(QRVKBWStream& stream, void*,
                                                                        short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmVolumeCornerReliefOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmVolumeCornerReliefOperator(factory, topData);
      });
}
