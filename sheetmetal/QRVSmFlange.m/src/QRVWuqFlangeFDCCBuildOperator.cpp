/*
 * Builds the curves of a flange that follows a guide body, on top of the curve builder it derives
 * from. The guide and three modes decide on which side of the sheet a mould line lies and whether
 * the outer one is simply a clone of the guide. WriteInput stores the guide as a tag and the modes
 * as booleans. The load function first makes an operator from the common record, then ReadFields
 * takes the rest in the order it was written.
 */
#include "QRVWuqFlangeFDCCBuildOperator.h"

#include <new>

#include "QRVBendoraTools.h"
#include "QRVFace.h"
#include "QRVKBWDebug.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmReplayRecord.h"

namespace {

constexpr short RecordVersion = 1;
constexpr const char* Separator = "-------------------------------------------------------------------- ";

}  // namespace

QRVWuqFlangeFDCCBuildOperator::QRVWuqFlangeFDCCBuildOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                             QRVBody* support, QRVBody* resultSupport)
    : QRVWuqFlangeCCBuildOperator(factory, topData, support, resultSupport) {
  SetOperatorId("QRVWuqFlangeFDCCBuildOperator");
}

QRVWuqFlangeFDCCBuildOperator::~QRVWuqFlangeFDCCBuildOperator() = default;

void QRVWuqFlangeFDCCBuildOperator::RequireDefinitionOfInputAndOutputObjects() {
  if (_guide) AddInputObject(_guide.Get(), Referred);
  QRVWuqFlangeCCBuildOperator::RequireDefinitionOfInputAndOutputObjects();
}

HRESULT QRVWuqFlangeFDCCBuildOperator::RetrieveFaceTypeForCC(int& side) {
  // These two curves lie on side 1 whatever the guide is, so they need neither guide nor support.
  if (_curve == "BTLSupp" || _curve == "BTLFeat") {
    side = 1;
    return S_OK;
  }
  const bool outer = _curve == "OML";
  if (!outer && !(_curve == "IML")) return E_FAIL;
  if (!_guide || !_support) return E_FAIL;
  // The side of the support's face along the guide.
  QRVSmBody support(_support.Get(), _configuration.Get());
  QRVFace* face = nullptr;
  // The first edge with a top or bottom face decides for the whole guide; edges whose query fails
  // or gives no such face are passed over.
  for (QRVCell* edge : _guide->GetAllCells(1)) {
    QRVListPtrQRVFace topBottom, others;
    if (SUCCEEDED(support.GetBoundingFaces(edge, topBottom, others)) && !topBottom.IsEmpty()) {
      face = topBottom[1];
      break;
    }
  }
  if (!face) return E_FAIL;
  QRVSmFaceType type = QRVSmNoFaceType;
  if (FAILED(QRVSmExtractTools::GetFaceType(face, type))) return E_FAIL;
  if (type != QRVSmBottomFace && type != QRVSmTopFace) return E_FAIL;
  const int guideSide = type == QRVSmBottomFace ? 1 : 2;
  // Sides are numbered 1 and 2, so subtracting from 3 gives the opposite one: 3 - 1 = 2 and 3 - 2
  // = 1.
  const int otherSide = 3 - guideSide;
  // Mode 1 puts the inner mould line on the guide's side.
  const bool onGuideSide = outer ? !_mode1 : !!_mode1;
  // With the guide on a top face (side 2) and _mode1 set, IML gets side 2 and OML side 1; with
  // _mode1 clear they swap.
  side = onGuideSide ? guideSide : otherSide;
  return S_OK;
}

bool QRVWuqFlangeFDCCBuildOperator::IsSkipOMLBuild(QRVBody_var& body) {
  body = nullptr;
  // The guide can stand for the outer line only while _mode1 is clear, which is also when
  // RetrieveFaceTypeForCC puts OML on the guide's side.
  if (!_mode2 || _mode1 || _mode3 || !_guide) return false;
  return SUCCEEDED(CloneInto(_guide, body)) && body;
}

void QRVWuqFlangeFDCCBuildOperator::Dump(QRVKBWOutput& output) {
  QRVWuqFlangeCCBuildOperator::Dump(output);
  output << "Tag of the Guide Body    : " << GetGeometryTag(_guide.Get()) << std::endl
         << Separator << std::endl;
}

void QRVWuqFlangeFDCCBuildOperator::WriteInput(QRVKBWStream& stream) {
  // The common operator part goes ahead of the header, so it lies outside this class's versioned
  // block, while the parent's fields lie inside it.
  QRVTopOperator::WriteInput(stream);
  QRVStreamPosition position = 0;
  short version = RecordVersion;
  stream.OpenWriteStreamHeader(position, version, RecordVersion);
  stream.WriteShort(RecordVersion, "iVersion");
  QRVWuqFlangeCCBuildOperator::WriteInput(stream);
  stream.WriteULong(GetGeometryTag(_guide.Get()), "");
  stream.WriteBoolean(_mode1 != 0, "");
  stream.WriteBoolean(_mode2 != 0, "");
  stream.WriteBoolean(_mode3 != 0, "");
  stream.CloseWriteStreamHeader(position, version);
}

void QRVWuqFlangeFDCCBuildOperator::ReadFields(QRVKBWStream& stream) {
  // Without a factory no tag can be resolved, so nothing is read and the guide and modes keep the
  // values they had.
  if (!_factory) return;
  ReadInput(stream);
  std::uint32_t tag = 0;
  stream.ReadULong(tag, "");
  QRVGeometry* found = tag ? _factory->FindObjectFromTag(tag) : nullptr;
  auto* guide = dynamic_cast<QRVBody*>(found);
  // Tag 0 means no guide and is accepted. Any other tag must lead to a body: one that finds
  // nothing, or another kind of object, is refused.
  if (tag && !guide) stream.Refuse("a guide body of tag " + std::to_string(tag));
  _guide = guide;
  QRVBodyPutName(_guide.Get(), "_hGuideBody");
  QRVKBWDebug::PutColor(_guide.Get(), 0, 15, 15);
  // The modes have no names on the stream, so only their order tells them apart; it must stay that
  // of WriteInput.
  stream.ReadBoolean(_mode1, "");
  stream.ReadBoolean(_mode2, "");
  stream.ReadBoolean(_mode3, "");
}

QRVWuqFlangeFDCCBuildOperator* QRVCreateQRVWuqFlangeFDCCBuildOperator(QRVGeoFactory* factory,
                                                                      QRVTopData* topData) {
  // The constructor takes the data by reference, so a null argument needs a default object to
  // stand in for it.
  QRVTopData copy;
  if (topData) copy = *topData;
  return new (std::nothrow) QRVWuqFlangeFDCCBuildOperator(factory, copy, nullptr, nullptr);
}

QRVWuqFlangeFDCCBuildOperator* QRVLoadQRVWuqFlangeFDCCBuildOperator(QRVKBWStream& stream, void*, short) {
  using Replayed = QRVSmReplay::Replayed<QRVWuqFlangeFDCCBuildOperator>;
  return QRVSmReplay::Load(
      stream, RecordVersion, QRVSmReplay::WithoutFactory::Made,
      [](QRVTopOperatorRecord& record) {
        // A replayed run reports into a journal of its own when the record had none.
        if (!record.journal) record.journal = std::make_unique<QRVKBWJournalList>(record.configuration.Get());
        // Set before the operator is made, because the constructor receives this data. The record
        // keeps ownership of the journal; the data gets a bare pointer.
        record.topData.SetJournal(record.journal.get());
        return std::make_unique<Replayed>(record, record.topData, nullptr, nullptr);
      },
      [&](QRVWuqFlangeFDCCBuildOperator& op, const QRVTopOperatorRecord&) {
        op.ReadFields(stream);
        return true;
      });
}
