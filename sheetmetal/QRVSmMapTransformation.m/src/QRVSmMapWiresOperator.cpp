// The map-wires operator: a point at some fraction of the source curve's length goes to the point at the
// same fraction of the target curve's, counted from its start when the curves run the same way and from
// its end otherwise.
#include "QRVSmMapWiresOperator.h"

#include "QRVDictionary.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVSmBody.h"
#include "QRVSmMapWiresData.h"
#include "QRVSmOwnedBody.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVUnFoldedAeroJournalTools.h"
#include "QRVVertex.h"

namespace {
constexpr unsigned int WireTypeMask = 0x8113005;
constexpr short Undetermined = 2;

// The only edge of a domain of one cell, or null.
QRVEdge* OnlyEdge(const QRVDomain& domain) {
  return domain.GetCellCount() == 1 ? dynamic_cast<QRVEdge*>(domain.GetCell(1)) : nullptr;
}

QRVCrvLimits OrderedLimits(const QRVCrvParam& a, const QRVCrvParam& b) {
  return a <= b ? QRVCrvLimits(a, b) : QRVCrvLimits(b, a);
}
}  // namespace

QRVSmMapWiresOperator::QRVSmMapWiresOperator(QRVGeoFactory* factory, QRVTopData* topData)
    : QRVSmForeignMapOperator(factory, topData, "QRVSmMapWiresOperator") {}

QRVSmMapWiresOperator::~QRVSmMapWiresOperator() = default;

// A reference body is a wire of one edge; its limits run the way the edge runs in the wire.
HRESULT QRVSmMapWiresOperator::PrepareSide(Side& side) {
  if (side.body->GetDomainCount() != 1) return E_FAIL;
  const QRVDomain* wire = side.body->GetDomain(1);
  QRVEdge* edge = wire->GetDimension() == 1 ? OnlyEdge(*wire) : nullptr;
  short orientation = Undetermined;
  if (edge) wire->Locate(edge, &orientation);
  if (!edge || (orientation != 1 && orientation != -1)) return E_FAIL;
  side.curve = edge->GetEdgeCurve()->GetCurve();
  const QRVCrvParam first = edge->GetParam(QRVEdge::Start), second = edge->GetParam(QRVEdge::End);
  side.start = orientation == 1 ? first : second;
  side.end = orientation == 1 ? second : first;
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  side.mass.reset(QRVDynCreateMassProperties1D(GetFactory(), &quiet, side.curve));
  if (!side.mass) return E_FAIL;
  side.length = side.mass->GetLength(side.start, side.end);
  return S_OK;
}

HRESULT QRVSmMapWiresOperator::PrepareCurves() {
  for (Side* side : {&_folded, &_flat}) *side = Side();
  const QRVSmMapWiresData* data = GetMapWiresData();
  if (!data || !data->IsAKindOf(QRVSmMapWiresDomain)) return E_FAIL;
  data->GetRefCurves(&_folded.body, &_flat.body);
  _orientation = data->GetRelativeCurveOrientation();
  if (!_folded.body || !_flat.body) return E_FAIL;
  for (Side* side : {&_folded, &_flat})
    if (FAILED(PrepareSide(*side))) return E_FAIL;
  // A curve of no length has no fraction to keep.
  if (_folded.length == 0 || _flat.length == 0) return E_FAIL;
  return S_OK;
}

const QRVSmMapWiresOperator::Side& QRVSmMapWiresOperator::Source() const {
  return GetApplyMode() == FoldToUnfold ? _folded : _flat;
}

const QRVSmMapWiresOperator::Side& QRVSmMapWiresOperator::Target() const {
  return GetApplyMode() == FoldToUnfold ? _flat : _folded;
}

HRESULT QRVSmMapWiresOperator::Carry(const QRVMathPoint& point, QRVCrvParam& carried,
                                     QRVCrvParam* sourceParam) const {
  const Side &source = Source(), &target = Target();
  QRVCrvParam onSource;
  QRVSmBody tool(nullptr, GetSoftwareConfiguration());
  if (const HRESULT found =
          tool.GetParam(GetFactory(), point, source.curve, OrderedLimits(source.start, source.end), onSource);
      FAILED(found))
    return found;
  if (sourceParam) *sourceParam = onSource;
  return QRVProtect(
      [&] {
        const double s = source.mass->GetLength(source.start, onSource) / source.length * target.length;
        carried = _orientation == 1 ? target.mass->GetParam(target.start, s)
                                    : target.mass->GetParam(target.end, -s);
        return S_OK;
      },
      __FILE__, __LINE__);
}

int QRVSmMapWiresOperator::RunOperator() {
  QRVBody* input = GetInputBody();
  HRESULT status = PrepareCurves();
  _localJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVBody* made = nullptr;
  if (SUCCEEDED(status)) {
    if (!input || input->GetDomainCount() != 1)
      status = E_FAIL;
    else if (QRVDomain* domain = input->GetDomain(1); domain->GetDimension() == 0)
      status = TransformVertex(*domain, made, *_localJournal);
    else if (domain->GetDimension() == 1)
      status = TransformWire(*domain, made, *_localJournal);
    else
      status = E_FAIL;
  }
  QRVSmOwnedBody mapped(*GetFactory(), made);
  if (FAILED(status)) {
    SetResult(nullptr);
    SetDiagnostic(status);
    if (const QRVError_var error = QRVError::QRVGetLastError(status)) error->Throw(__FILE__, __LINE__);
    return status;
  }
  SetResult(mapped.Release());
  _localJournal->Tass();
  QRVUnFoldedAeroJournalTools::DumpKBWJournal(QRVString(), _localJournal.get());
  if (QRVKBWJournalList* journal = GetJournal()) journal->InsertJournal(_localJournal.release());
  return 0;
}

HRESULT QRVSmMapWiresOperator::TransformWire(QRVDomain& wire, QRVBody*& mapped, QRVKBWJournalList& journal) {
  QRVEdge* edge = wire.GetDimension() == 1 ? OnlyEdge(wire) : nullptr;
  if (!edge) return E_FAIL;
  short orientation = Undetermined;
  wire.Locate(edge, &orientation);
  if (orientation != 1 && orientation != -1) return E_FAIL;
  QRVVertex *start = nullptr, *end = nullptr;
  edge->GetVertices(start, end);
  QRVCrvParam newStart, newEnd;
  if (HRESULT carried = Carry(start->GetOwnPoint(), newStart); FAILED(carried)) return carried;
  if (HRESULT carried = Carry(end->GetOwnPoint(), newEnd); FAILED(carried)) return carried;
  // The image runs against its curve when the edge runs with its wire and the carried parameters fall,
  // or against its wire while they rise.
  const bool inverted = (orientation == 1) == (newEnd < newStart);

  QRVCurve* curve = Target().curve;
  const QRVCrvLimits limits = OrderedLimits(newStart, newEnd);
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  const HRESULT made = QRVProtect(
      [&] {
        const std::unique_ptr<QRVEdgeOperator> op(
            QRVPGMCreateEdgeOperator(GetFactory(), &quiet, curve, &limits));
        op->Run();
        mapped = op->GetResult();
        return mapped ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
  if (FAILED(made)) return made;
  if (mapped->GetDomainCount() != 1) return E_FAIL;
  QRVEdge* image = OnlyEdge(*mapped->GetDomain(1));
  if (!image) return E_FAIL;
  if (inverted) {
    QRVDomain* rising = mapped->GetDomain(1);
    mapped->RemoveDomain(*rising);
    QRVWire* falling = mapped->CreateWire();
    falling->AddCell(*image, -1);
    mapped->AddDomain(*falling);
  }
  // The edge is made by rising parameter, so the start vertex's image is its first vertex when the start
  // was carried to the lower parameter.
  QRVVertex *low = nullptr, *high = nullptr;
  image->GetVertices(low, high);
  QRVVertex* startImage = newStart <= newEnd ? low : high;
  QRVVertex* endImage = newStart <= newEnd ? high : low;
  journal.Report(QRVKBWJournal::Modification, edge, image);
  journal.Report(QRVKBWJournal::Modification, start, startImage);
  journal.Report(QRVKBWJournal::Modification, end, endImage);
  return S_OK;
}

HRESULT QRVSmMapWiresOperator::TransformVertex(QRVDomain& vertices, QRVBody*& mapped,
                                               QRVKBWJournalList& journal) {
  auto* vertex = vertices.GetCellCount() == 1 ? dynamic_cast<QRVVertex*>(vertices.GetCell(1)) : nullptr;
  if (!vertex) return E_FAIL;
  QRVKBWOutput& output = QRVKBWOutput::GetOut();
  QRVCrvParam carried, onSource;
  if (const HRESULT found = Carry(vertex->GetOwnPoint(), carried, &onSource); FAILED(found)) return found;
  output << "QRVSmMapWiresOperator::TransformVertex Input CrvParam : " << onSource.GetParamValue() << "\n";
  output << "QRVSmMapWiresOperator::TransformVertex Output CrvParam : " << carried.GetParamValue() << "\n";
  QRVSmBody tool(GetSoftwareConfiguration());
  if (const HRESULT made = tool.CreateByPoint(GetFactory(), Target().curve->Eval(carried), QRVBodyFreezeOff);
      FAILED(made))
    return made;
  mapped = tool.GetBody();
  const QRVList<QRVCell*> images = mapped ? mapped->GetAllCells(0) : QRVList<QRVCell*>();
  if (images.Size() != 1) return E_FAIL;
  journal.Report(QRVKBWJournal::Modification, vertex, images[1]);
  return S_OK;
}

std::unique_ptr<QRVMapForeignData> QRVSmMapWiresOperator::MakeEmptyData() {
  return std::make_unique<QRVSmMapWiresData>(GetFactory());
}

QRVSmMapWiresOperator* QRVLoadQRVSmMapWiresOperator(QRVKBWStream& stream, void*, short version) {
  return QRVSmLoadForeignMapOperator<QRVSmMapWiresOperator>(stream, version);
}

// The map operator that the map object of a wires map answers; it has no data until one is set.
class QRVESmMapWiresOperator : public virtual QRVIMapOperator {
  QRV_CLASS(QRVESmMapWiresOperator, QRVBaseUnknown)
 public:
  HRESULT CreateMapOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVMapOperator*& op,
                            QRVMapTransformationMode mode) override {
    op = nullptr;
    if (!factory) return E_FAIL;
    auto* made = new QRVSmMapWiresOperator(factory, topData);
    made->SetApplyMode(mode);
    op = made;
    return S_OK;
  }
};

QRV_BOA(QRVIMapOperator, QRVESmMapWiresOperator, "QRVSmMapWires");
