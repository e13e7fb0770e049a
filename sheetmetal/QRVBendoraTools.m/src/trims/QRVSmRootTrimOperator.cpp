// The run of the trim operators, their replay record and their dumps. The marking of the result's faces
// is in QRVSmRootTrimOperatorMarking.cpp.
#include "QRVSmRootTrimOperator.h"

#include <memory>

#include "QRVSmDuplicateFaces.h"
#include "QRVSmExtractTools.h"
#include "QRVZLPManageUnfoldData.h"

namespace {
int bodyToTrimColour[] = {0, 0, 10};
int bottomColour[] = {0, 8, 10};
int topColour[] = {10, 8, 0};
}  // namespace

QRVSmRootTrimOperator::QRVSmRootTrimOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmInternalTopoOperator(factory, topData) {}

QRVSmRootTrimOperator::QRVSmRootTrimOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* bodyToTrim)
    : QRVSmInternalTopoOperator(factory, topData), _bodyToTrim(bodyToTrim) {}

QRVSmRootTrimOperator::~QRVSmRootTrimOperator() {
  RemoveFacesList();
  _facesToDuplicate.RemoveAll();
  _reportedFaces.RemoveAll();
}

void QRVSmRootTrimOperator::Initialized() { _mapFactory = CreateMapFactory(); }

// Clears the processed groups along with the face lists: a group left over from an earlier run
// would make MarkUnevenGroup skip that bottom face.
void QRVSmRootTrimOperator::RemoveFacesList() {
  for (QRVListPtrQRVFace* list :
       {&_bottomFaces, &_topFaces, &_singleBottomFaces, &_singleTopFaces, &_processedBottomGroups,
        &_shapeBottomFaces, &_shapeTopFaces, &_shapeSingleBottomFaces, &_shapeSingleTopFaces})
    list->RemoveAll();
}

int QRVSmRootTrimOperator::RunOperator() {
  // The run reports into a journal of its own, which joins the operator's only near the end, so a
  // run that fails before that point hands none of these reports over.
  std::unique_ptr<QRVKBWJournalList> journal = GetLocalJournal();
  QRVTopData topData(GetSoftwareConfiguration(), journal.get());
  // The shape lists and the queue are emptied here too, so CreateThick has to fill them during the
  // run; faces handed over before it are lost.
  RemoveFacesList();
  _facesToDuplicate.RemoveAll();

  QRVBody* computed = nullptr;
  const HRESULT thick = CreateThick(topData, &computed);
  if (FAILED(thick)) {
    SetError(QRVError::QRVGetLastError(thick).Get());
    return 0;
  }
  if (!computed) return 0;

  // A failed duplication has no body to hand on: the run fails with its error, as the compute step does.
  QRVBody* result = DuplicateQueuedFaces(computed, topData, journal.get());
  if (!result) return 0;
  SetResult(result);

  // Marking comes before the attributes, because it follows the faces through the journal and
  // fills the lists that SetBottomTopAttributes reads.
  const HRESULT marked = MarkTrimmedFacesAfterRun(journal.get());
  if (FAILED(marked)) {
    SetError(QRVError::QRVGetLastError(marked).Get());
    return 0;
  }
  // The status is kept and tested only after the journal has been inserted: a failure here still
  // lets the unfold data and the reports go through.
  const HRESULT attributes = SetBottomTopAttributes();
  if (QRVBody* body = GetResult()) {
    QRVZLPManageUnfoldData::ReportUnfoldData(journal.get(), _bodyToTrim, body);
    SetShapeUnfoldAttributes(journal.get(), body);
    if (_addEdgesOnJournal) AddEdgesOnFacesModificationOrder(_bodyToTrim, body, journal.get());
  }
  // The local journal is given away here, so a step that reads or extends it has to come earlier.
  InsertJournal(GetJournal(), std::move(journal));
  if (FAILED(attributes)) {
    SetError(QRVError::QRVGetLastError(attributes).Get());
    return 0;
  }
  return 1;
}

QRVBody* QRVSmRootTrimOperator::DuplicateQueuedFaces(QRVBody* body, QRVTopData& topData,
                                                     QRVKBWJournalList* journal) {
  // The filter works on a copy, and from the back, so that a removal does not shift the positions
  // still to visit: dropping entry 3 of 4 leaves 2 and 1 where they were.
  QRVListPtrQRVFace faces = _facesToDuplicate;
  for (int position = faces.Size(); position >= 1; --position)
    if (!body->Contains(faces[position]) || IsModificationOrder(journal, faces[position]))
      faces.RemovePosition(position);
  if (faces.IsEmpty()) return body;

  QRVSmDuplicateFaces duplicator(GetFactory(), topData, body, faces);
  QRVBody_var duplicate;
  const HRESULT status = duplicator.Run(duplicate);
  if (FAILED(status) || !duplicate) {
    // A success code without a body also fails the run, but with a null error, since there is no
    // failure code to look up.
    SetError(FAILED(status) ? QRVError::QRVGetLastError(status).Get() : nullptr);
    return nullptr;
  }
  AddGarbageBody(body, "Result before Duplicates");
  return duplicate.Get();
}

// Only a report of type Modification counts here; a subdivision or a merge does not, unlike in the
// collection of the faces to mark. A null journal or face answers 0.
unsigned char QRVSmRootTrimOperator::IsModificationOrder(QRVKBWJournalList* journal, QRVFace* face) const {
  if (!journal || !face) return 0;
  QRVListPtrQRVKBWJournal reports;
  journal->SearchReportsAbout(face, reports);
  for (const QRVKBWJournal* report : reports)
    if (report && report->GetType() == QRVKBWJournal::Modification) return 1;
  return 0;
}

HRESULT QRVSmRootTrimOperator::GetInputCuttingEdges(QRVListPtrQRVCell& edges) const {
  edges.RemoveAll();
  return E_FAIL;
}

HRESULT QRVSmRootTrimOperator::SetShapeUnfoldAttributes(QRVKBWJournalList*, QRVBody*) const { return S_OK; }

HRESULT QRVSmRootTrimOperator::SetUnfoldAttributes(QRVKBWJournalList* journal, QRVBody* initial,
                                                   QRVBody* result) const {
  return QRVZLPManageUnfoldData::ReportUnfoldData(journal, initial, result);
}

HRESULT QRVSmRootTrimOperator::GetFacesFromGeomList(const QRVListPtrQRVGeometry& geometries,
                                                    QRVListPtrQRVCell& faces) const {
  // Geometries that are not faces are passed over. The code tells whether the list holds anything
  // at the end, so a list that came in filled gives S_OK even if no face was added.
  for (QRVGeometry* geometry : geometries)
    if (auto* face = dynamic_cast<QRVFace*>(geometry)) faces.Append(face);
  return faces.IsEmpty() ? E_FAIL : S_OK;
}

// Calls add up. Bottoms and tops need the same length in each call: 2 bottoms with 1 top would
// shift the pairs of later calls by one.
void QRVSmRootTrimOperator::AppendBottomTopLinkedFaces(const QRVListPtrQRVFace& bottoms,
                                                       const QRVListPtrQRVFace& tops,
                                                       const QRVListPtrQRVFace& singleBottoms,
                                                       const QRVListPtrQRVFace& singleTops) {
  _shapeBottomFaces.Append(bottoms);
  _shapeTopFaces.Append(tops);
  _shapeSingleBottomFaces.Append(singleBottoms);
  _shapeSingleTopFaces.Append(singleTops);
}

HRESULT QRVSmRootTrimOperator::GetBottomTopLinkedFaces(QRVListPtrQRVFace& bottoms, QRVListPtrQRVFace& tops,
                                                       QRVListPtrQRVFace& singleBottoms,
                                                       QRVListPtrQRVFace& singleTops) const {
  // Marked faces come first on both sides, which keeps the pairs aligned: with 2 marked pairs and
  // 1 from the shape, the shape's pair is entry 3 in both lists. The lists passed in are not
  // emptied.
  bottoms.Append(_bottomFaces);
  bottoms.Append(_shapeBottomFaces);
  tops.Append(_topFaces);
  tops.Append(_shapeTopFaces);
  singleBottoms.Append(_shapeSingleBottomFaces);
  singleBottoms.Append(_singleBottomFaces);
  singleTops.Append(_shapeSingleTopFaces);
  singleTops.Append(_singleTopFaces);
  return S_OK;
}

HRESULT QRVSmRootTrimOperator::GetBottomTopLinkedFacesFromShape(QRVListPtrQRVFace& bottoms,
                                                                QRVListPtrQRVFace& tops,
                                                                QRVListPtrQRVFace& singleBottoms,
                                                                QRVListPtrQRVFace& singleTops) const {
  bottoms.Append(_shapeBottomFaces);
  tops.Append(_shapeTopFaces);
  singleBottoms.Append(_shapeSingleBottomFaces);
  singleTops.Append(_shapeSingleTopFaces);
  return S_OK;
}

// New faces may still carry the links of the faces they were copied from: those give way to the pairs
// of this run.
HRESULT QRVSmRootTrimOperator::ReleaseAttributeOnNewFaces(const QRVListPtrQRVFace& faces) const {
  // Without a body to trim, new faces cannot be told from old ones, so nothing is unlinked. Faces
  // that the body to trim still holds keep their links.
  if (!_bodyToTrim) return S_OK;
  for (QRVFace* face : faces)
    if (face && !_bodyToTrim->Contains(face)) QRVSmExtractTools::UnLinkedFace(face);
  return S_OK;
}

HRESULT QRVSmRootTrimOperator::SetBottomTopAttributes() const {
  QRVListPtrQRVFace bottoms, tops, singleBottoms, singleTops;
  GetBottomTopLinkedFaces(bottoms, tops, singleBottoms, singleTops);
  // Old links go before new ones are set; in the other order the release would undo the pairs just
  // made. The first failing call below ends the method and leaves the remaining faces untyped.
  ReleaseAttributeOnNewFaces(bottoms);
  ReleaseAttributeOnNewFaces(tops);
  HRESULT status = QRVSmExtractTools::SetBottomTopLinkedFaces(bottoms, tops);
  if (FAILED(status)) return status;
  for (QRVFace* face : singleBottoms)
    if (FAILED(status = QRVSmExtractTools::SetFaceType(face, QRVSmBottomFace))) return status;
  for (QRVFace* face : singleTops)
    if (FAILED(status = QRVSmExtractTools::SetFaceType(face, QRVSmTopFace))) return status;
  return status;
}

void QRVSmRootTrimOperator::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_bodyToTrim, Consumed);
  AddInputTransformations(_bodyToTrim);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVSmRootTrimOperator::WriteInputValues(QRVKBWStream& stream) {
  // ReadInputValues takes the values back in this order, body first and flag second; a change here
  // needs the same change there.
  StreamGeometry(stream, _bodyToTrim);
  stream.WriteBoolean(_reportTransformation, "");
}

void QRVSmRootTrimOperator::ReadInputValues(QRVKBWStream& stream, short) {
  if (!GetFactory()) return;
  // A geometry that is no body leaves the pointer null, and the flag is still read, so the stream
  // stays in step.
  _bodyToTrim = dynamic_cast<QRVBody*>(UnStreamGeometry(stream));
  if (_bodyToTrim) {
    SetBodyName(_bodyToTrim, "BodyToTrim");
    ColorCells(_bodyToTrim->GetAllCells(2), bodyToTrimColour[0], bodyToTrimColour[1], bodyToTrimColour[2]);
  }
  stream.ReadBoolean(_reportTransformation, "");
}

void QRVSmRootTrimOperator::Dump(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::Dump(output);
  output << "Body To Trim : ";
  DumpGeometry(output, _bodyToTrim, 0);
  output << "\n"
         << (_reportTransformation ? "Report Transformation ON " : "Report Transformation OFF ") << "\n";
}

void QRVSmRootTrimOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::DumpOutput(output);
  QRVListPtrQRVFace bottoms, tops, singleBottoms, singleTops;
  GetBottomTopLinkedFaces(bottoms, tops, singleBottoms, singleTops);
  // Besides printing a group, this colours its faces. Paired and single faces of one side share a
  // colour.
  const auto group = [&](const char* name, const QRVListPtrQRVFace& faces, const int* colour) {
    output << "-> " << name << " \n";
    DumpFaces(output, faces);
    ColorFaces(faces, colour[0], colour[1], colour[2]);
    output << "<- " << name << " \n";
  };
  group("Bottom Faces", bottoms, bottomColour);
  group("Top Faces", tops, topColour);
  group("Single Bottom Faces", singleBottoms, bottomColour);
  group("Single Top Faces", singleTops, topColour);
  DumpTopBottomFacesBody(output, GetResult());
}
