// The neutral-bodies operator: its inputs and outputs, the run with its two roads, replay and dumps.
#include "QRVSmCreateNeutralBodiesOperator.h"

#include <ostream>

#include "QRVBendoraJournalTools.h"
#include "QRVEnv.h"
#include "QRVKBWDebug.h"
#include "QRVSmBody.h"
#include "QRVSmFailure.h"

namespace {
constexpr char operatorId[] = "QRVSmCreateNeutralBodiesOperator";

// A switch read once per process: -99 until read, then 1 when the variable is defined, else 0.
unsigned char ReadOnce(int& cache, const char* name) {
  // Only the success of the lookup counts here, and the answer is kept: a variable changed after
  // the first call has no effect.
  if (cache == -99) cache = SUCCEEDED(QRVGetEnvValue(name)) ? 1 : 0;
  return static_cast<unsigned char>(cache == 1);
}
int forceExtrapol = -99;
int forceFoldNeutralBody = -99;
}  // namespace

// The base copies the top data; it never writes through the reference it is given.
QRVSmCreateNeutralBodiesOperator::QRVSmCreateNeutralBodiesOperator(QRVGeoFactory* factory,
                                                                   const QRVTopData& topData)
    : QRVSmInternalTopoOperator(factory, const_cast<QRVTopData&>(topData)) {
  // The other constructors delegate to this one, so the identifier is set whichever of them is
  // used. It is the same string that the load function hands on.
  SetOperatorId(operatorId);
}

QRVSmCreateNeutralBodiesOperator::QRVSmCreateNeutralBodiesOperator(QRVGeoFactory* factory,
                                                                   const QRVTopData& topData, QRVBody* body,
                                                                   QRVBody* refCurveBody,
                                                                   const QRVListPtrQRVCell& transfoFaces)
    : QRVSmCreateNeutralBodiesOperator(factory, topData) {
  // A reference curve body is what makes RunOperator take the planar road. The neutral length is
  // not set here.
  _body = body;
  _refCurveBody = refCurveBody;
  SetTransfoFaces(transfoFaces);
}

QRVSmCreateNeutralBodiesOperator::QRVSmCreateNeutralBodiesOperator(QRVGeoFactory* factory,
                                                                   const QRVTopData& topData, QRVBody* body,
                                                                   const double& neutralLength,
                                                                   const QRVListPtrQRVCell& supportFaces,
                                                                   const QRVListPtrQRVCell& transfoFaces,
                                                                   const QRVListPtrQRVCell& borderEdges)
    : QRVSmCreateNeutralBodiesOperator(factory, topData) {
  // No reference curve body is set here, and a run without one takes the fold road, with the three
  // cell lists as the caller gives them.
  _body = body;
  _neutralLength = neutralLength;
  SetSupportFaces(supportFaces);
  SetTransfoFaces(transfoFaces);
  SetBorderEdges(borderEdges);
}

QRVSmCreateNeutralBodiesOperator::QRVSmCreateNeutralBodiesOperator(QRVGeoFactory* factory,
                                                                   const QRVTopData& topData, QRVBody* body,
                                                                   const double& neutralLength,
                                                                   const QRVListPtrQRVCell& supportFaces)
    : QRVSmCreateNeutralBodiesOperator(factory, topData) {
  // Only the support faces are given; InitTransfoFaces can derive the transformed faces and the
  // border edges from them and the body.
  _body = body;
  _neutralLength = neutralLength;
  SetSupportFaces(supportFaces);
}

// Every body field is a working body, registered as garbage when it was made: the base removes them. The
// bodies handed out are new bodies over the same domains and stay in the factory.
QRVSmCreateNeutralBodiesOperator::~QRVSmCreateNeutralBodiesOperator() {
  // The flat journal is the one object this destructor deletes itself.
  delete _flatNeutralJournal;
  _flatNeutralJournal = nullptr;
  _body = _flatNeutralBody = _refWireBody = _refCurveBody = _offsetBody = _foldNeutralBody = nullptr;
  _bodyToExtrapol = _extrapolBody = _noCanonicExtrapolBody = _planeBody = nullptr;
  _minPlaneRefCurveBody = _minExtrapolBody = _minExtrapolBorderBody = nullptr;
  _maxPlaneRefCurveBody = _maxExtrapolBody = _maxExtrapolBorderBody = nullptr;
  _neutralLength = 0.0;
  _supportFaces.RemoveAll();
  _transfoFaces.RemoveAll();
  _borderEdges.RemoveAll();
}

void QRVSmCreateNeutralBodiesOperator::SetSupportFaces(const QRVListPtrQRVCell& faces) {
  _supportFaces.RemoveAll();
  _supportFaces.Append(faces);
}

void QRVSmCreateNeutralBodiesOperator::SetTransfoFaces(const QRVListPtrQRVCell& faces) {
  _transfoFaces.RemoveAll();
  _transfoFaces.Append(faces);
}

void QRVSmCreateNeutralBodiesOperator::SetBorderEdges(const QRVListPtrQRVCell& edges) {
  _borderEdges.RemoveAll();
  _borderEdges.Append(edges);
}

// The output is emptied first, so what the caller had in it is lost. The list is the caller's own,
// and changing it leaves the operator's input as it is.
void QRVSmCreateNeutralBodiesOperator::GetSupportFaces(QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  faces.Append(_supportFaces);
}

void QRVSmCreateNeutralBodiesOperator::GetTransfoFaces(QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  faces.Append(_transfoFaces);
}

void QRVSmCreateNeutralBodiesOperator::GetBorderEdges(QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  edges.Append(_borderEdges);
}

// Each call makes a new copy, so a caller that asks twice holds two bodies.
QRVBody* QRVSmCreateNeutralBodiesOperator::GetFlatNeutralBody() const { return CopyBody(_flatNeutralBody); }

QRVBody* QRVSmCreateNeutralBodiesOperator::GetRefWireBody() const { return CopyBody(_refWireBody); }

// Null until a fold run has succeeded, and again after a planar or a failed run, as each run
// starts by dropping the journal of the one before. The operator keeps its own journal and hands
// out a duplicate.
QRVKBWJournalList* QRVSmCreateNeutralBodiesOperator::GetFlatNeutralJournal() const {
  return _flatNeutralJournal ? DuplicateJournal(_flatNeutralJournal) : nullptr;
}

unsigned char QRVSmCreateNeutralBodiesOperator::IsForceExtrapol() {
  return ReadOnce(forceExtrapol, "SmCreateNeutralBodiesOperatorForceExtrapol");
}

unsigned char QRVSmCreateNeutralBodiesOperator::IsForceFoldNeutralBody() {
  return ReadOnce(forceFoldNeutralBody, "SmCreateNeutralBodiesOperatorForceFoldNeutralBody");
}

// Fills in only the lists that are still empty and keeps those the caller gave. For a body with
// faces 1 to 5 and support faces 1 and 2, the transformed faces become 3, 4 and 5, and the border
// edges are those the two groups share. Without support faces nothing can be derived and the lists
// stay as they are. Lists filled once are not derived again by a later call.
void QRVSmCreateNeutralBodiesOperator::InitTransfoFaces() {
  if (_supportFaces.IsEmpty()) return;
  if (_transfoFaces.IsEmpty() && _body) {
    for (QRVCell* face : _body->GetAllCells(2))
      if (!_supportFaces.Contains(face)) _transfoFaces.Append(face);
  }
  // This step has to follow the one above, because it reads the transformed faces just filled in.
  if (_borderEdges.IsEmpty()) GetFacesCommonEdges(_transfoFaces, _supportFaces, _borderEdges);
}

// The fold road and the planar road share this frame. Working bodies are registered as garbage,
// the result is a body apart from them, and the journals made during the run are either kept in
// the operator or deleted before the frame is left.
int QRVSmCreateNeutralBodiesOperator::RunOperator() {
  return RunInFrame(
      [&](QRVBody*& result) -> HRESULT {
        // A second run starts without the flat journal of the first, so a failed or planar run
        // cannot hand out an old one.
        delete _flatNeutralJournal;
        _flatNeutralJournal = nullptr;
        QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
        auto* journal = new QRVKBWJournalList(configuration);
        QRVTopData topData(configuration, journal);
        QRVKBWJournalList* fold = nullptr;
        HRESULT code = E_FAIL;
        // The presence of the reference curve body alone chooses the road; the neutral length and
        // the face lists play no part in the choice.
        const bool planar = _refCurveBody != nullptr;
        if (planar) {
          code = CreatePlanarFlatNeutral(_refCurveBody, _flatNeutralBody, _refWireBody);
          // The registration comes before the code is looked at, so bodies made by a step that
          // then failed are registered too.
          AddGarbageBody(_flatNeutralBody, "Flat Neutral Body");
          AddGarbageBody(_refWireBody, "Ref Wire Body");
          // The flat body has just been registered as garbage, so the caller is given a copy that
          // outlasts it.
          result = SUCCEEDED(code) ? CopyBody(_flatNeutralBody) : nullptr;
        } else {
          fold = new QRVKBWJournalList(configuration);
          code = CreateFoldAndFlatNeutral(topData, fold, result);
        }
        if (SUCCEEDED(code)) {
          QRVBendoraJournalTools::DumpKBWJournal("Global Journal", journal);
          // The caller's journal is served before the fold journal is inserted below, so the
          // fold's orders do not take part in relating the input body to the result.
          if (QRVKBWJournalList* own = GetJournal()) AddOrderInJournal(journal, own, _body, result);
          if (!planar && fold) {
            // The flat journal relates the input body to the flat neutral body and needs the
            // fold's orders in the list as well, hence the insertion first. The pointer is then
            // cleared so that the delete at the end does not touch the inserted journal.
            journal->InsertJournal(fold);
            fold = nullptr;
            _flatNeutralJournal = new QRVKBWJournalList(configuration);
            AddOrderInJournal(journal, _flatNeutralJournal, _body, _flatNeutralBody);
          }
        } else if (!planar && result) {
          // The fold road hands its result out only with a success.
          AddGarbageBody(result, "Failed Result Body");
          result = nullptr;
        }
        // The fold pointer is null here on the planar road and after an insertion, and deleting
        // null does nothing. After a failure it still holds its journal, which is freed here.
        delete journal;
        delete fold;
        // A step that failed without saying why leaves the caller a failure that names the neutral fibre.
        return QRVSmNamed(code, QRVSmMissingInputKey, QRV_HERE, {"The neutral fibre"});
      },
      QRV_HERE);
}

// The order of the values is the stream's format: body, reference curve body, neutral length, then
// support faces, transformed faces and border edges. ReadInputValues takes them in the same order,
// so the two have to change together.
void QRVSmCreateNeutralBodiesOperator::WriteInputValues(QRVKBWStream& stream) {
  StreamGeometry(stream, _body);
  StreamGeometry(stream, _refCurveBody);
  stream.WriteDouble(_neutralLength, "");
  Stream(stream, _supportFaces);
  Stream(stream, _transfoFaces);
  Stream(stream, _borderEdges);
}

// The version argument is not looked at, so one layout is read whatever version is passed in.
void QRVSmCreateNeutralBodiesOperator::ReadInputValues(QRVKBWStream& stream, short) {
  _body = UnStreamObject<QRVBody>(stream);
  _refCurveBody = UnStreamObject<QRVBody>(stream);
  stream.ReadDouble(_neutralLength, "");
  UnStream(stream, _supportFaces);
  UnStream(stream, _transfoFaces);
  UnStream(stream, _borderEdges);
  // Either body may be absent, as a run needs the reference curve body on the planar road only;
  // colour and name are given to those that were read.
  if (_body) {
    QRVKBWDebug::PutColor(_body, 10, 0, 0);
    QRVBodyPutName(_body, "InputBody");
  }
  if (_refCurveBody) {
    QRVKBWDebug::PutColor(_refCurveBody, 5, 10, 0);
    QRVBodyPutName(_refCurveBody, "RefCurveBody");
  }
}

void QRVSmCreateNeutralBodiesOperator::RequireDefinitionOfInputAndOutputObjects() {
  // Both bodies are declared as referred inputs before the base adds its own definitions.
  AddInputObject(_body, Referred);
  AddInputObject(_refCurveBody, Referred);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVSmCreateNeutralBodiesOperator::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  output << "Support faces : " << std::endl;
  QRVSmInternalTopoOperator::Dump(output, _supportFaces);
  output << "Transfo faces : " << std::endl;
  QRVSmInternalTopoOperator::Dump(output, _transfoFaces);
  output << "Border edges : " << std::endl;
  QRVSmInternalTopoOperator::Dump(output, _borderEdges);
  output << "Neutral Length : " << _neutralLength << std::endl;
}

void QRVSmCreateNeutralBodiesOperator::DumpOutput(QRVKBWOutput& output) {
  QRVTopOperator::DumpOutput(output);
  output << "Flat neutral Result ";
  DumpGeometry(output, _flatNeutralBody, 1);
  output << "Ref Body Result ";
  DumpGeometry(output, _refWireBody, 1);
  output << "Begin Dump Flat Journal " << std::endl;
  // The host's journals have no dump of their own: their orders are counted.
  if (_flatNeutralJournal) output << "Orders : " << _flatNeutralJournal->GetEntryCount() << std::endl;
  output << "End Dump Flat Journal " << std::endl;
}

QRVSmCreateNeutralBodiesOperator* QRVCreateQRVSmCreateNeutralBodiesOperator(QRVGeoFactory* factory,
                                                                            const QRVTopData& topData) {
  // A failed allocation gives null instead of an exception, so the caller has to test the pointer.
  // An exception thrown by the constructor itself still passes through.
  return new (std::nothrow) QRVSmCreateNeutralBodiesOperator(factory, topData);
}

QRVSmCreateNeutralBodiesOperator* QRVLoadQRVSmCreateNeutralBodiesOperator(QRVKBWStream& stream, void*,
                                                                          short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCreateNeutralBodiesOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        // The operator is built bare here, without body, length or face lists; ReadInputValues is
        // the method that fills them from a stream.
        return new (std::nothrow) QRVSmCreateNeutralBodiesOperator(factory, topData);
      });
}
