// The base of the trim operators: operators that turn shapes into a trimmed sheet solid.
//
// The run is fixed here: a subclass computes the result body in CreateThick, reporting into the journal
// of the top data it is given, and may queue faces to duplicate and hand over the shape's top and bottom
// faces. The base then duplicates the queued faces, follows the faces of the body to trim to their images
// and types and links them across the thickness, carries their fold/unfold transformations and unfold
// data onto the result, and inserts the run's journal into the operator's.
//
// The bottom and top lists are read in pairs: entry i of the bottom faces is linked to entry i of the top
// faces. All bottom faces are the marked ones followed by those of the shape, and likewise for the tops;
// all single faces are those of the shape followed by the marked ones.
#pragma once

#include "QRVMapFactory.h"
#include "QRVSmInternalTopoOperator.h"

class QRVSmBody;

class QRV_EXPORT QRVSmRootTrimOperator : public QRVSmInternalTopoOperator {
 public:
  QRVSmRootTrimOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmRootTrimOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* bodyToTrim);
  ~QRVSmRootTrimOperator() override;

  // Called once after construction: takes a new map factory, through which transformations are reported.
  void Initialized();

  unsigned char GetReportTransformation() const { return _reportTransformation; }
  void SetReportTransformation(const unsigned char& report) { _reportTransformation = report != 0; }
  QRVBody* GetBodyToTrim() const { return _bodyToTrim; }

  void RequireDefinitionOfInputAndOutputObjects() override;
  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;

  // Appends all bottom, all top, all single bottom and all single top faces.
  HRESULT GetBottomTopLinkedFaces(QRVListPtrQRVFace& bottoms, QRVListPtrQRVFace& tops,
                                  QRVListPtrQRVFace& singleBottoms, QRVListPtrQRVFace& singleTops) const;

 protected:
  int RunOperator() override;

  // The compute step: the result body from the inputs, with the creation of its cells reported into the
  // journal of the top data. A negative code fails the run with the error it names; a null body with a
  // non-negative code fails it without error.
  virtual HRESULT CreateThick(const QRVTopData& topData, QRVBody** result) = 0;
  // The cutting edges the compute step used; the base has none (E_FAIL).
  virtual HRESULT GetInputCuttingEdges(QRVListPtrQRVCell& edges) const;
  // Reports unfold data of the shape onto the result; the base does nothing.
  virtual HRESULT SetShapeUnfoldAttributes(QRVKBWJournalList* journal, QRVBody* result) const;

  void AddFaceToDuplicate(QRVFace* face) { _facesToDuplicate.Append(face); }
  // Bottom and top are paired by index.
  void AppendBottomTopLinkedFaces(const QRVListPtrQRVFace& bottoms, const QRVListPtrQRVFace& tops,
                                  const QRVListPtrQRVFace& singleBottoms,
                                  const QRVListPtrQRVFace& singleTops);
  HRESULT GetBottomTopLinkedFacesFromShape(QRVListPtrQRVFace& bottoms, QRVListPtrQRVFace& tops,
                                           QRVListPtrQRVFace& singleBottoms,
                                           QRVListPtrQRVFace& singleTops) const;
  void SetAddEdgesOnJournal(const unsigned char& add) { _addEdgesOnJournal = add != 0; }
  unsigned char GetAddEdgesOnJournal() const { return _addEdgesOnJournal; }
  HRESULT SetUnfoldAttributes(QRVKBWJournalList* journal, QRVBody* initial, QRVBody* result) const;
  HRESULT GetFacesFromGeomList(const QRVListPtrQRVGeometry& geometries, QRVListPtrQRVCell& faces) const;
  QRVIMapFactory* GetMapFactory() const { return _mapFactory.Get(); }
  void SetBodyToTrim(QRVBody* body) { _bodyToTrim = body; }

  // ---- Marking of the result's faces.
  HRESULT MarkTrimmedFacesAfterRun(QRVKBWJournalList* journal);
  HRESULT MarkTrimmedLinkedFaces(QRVKBWJournalList* journal, QRVFace* bottom, QRVFace* top);
  HRESULT MarkTrimmedNotLinkedFaces(QRVFace* face, QRVKBWJournalList* journal, QRVListPtrQRVFace& faces);
  // The last images of the face that are faces other than itself.
  HRESULT GetOnlyModifiedFaces(QRVFace* face, QRVKBWJournalList* journal, QRVListPtrQRVFace& images) const;
  // Without duplicates; a face without image fails the whole call with an empty list.
  HRESULT GetOnlyModifiedFaces(const QRVListPtrQRVFace& faces, QRVKBWJournalList* journal,
                               QRVListPtrQRVFace& images) const;
  // The candidate nearest to a point of the face: among those without map object, by points (older
  // levels), or by projecting a point inside the face onto the candidates.
  HRESULT GetCloserFace(QRVFace* face, const QRVListPtrQRVFace& candidates, QRVFace*& closer) const;
  HRESULT GetCloserFaceNew(QRVFace* face, const QRVListPtrQRVFace& candidates, QRVFace*& closer);
  static QRVFace* FaceOf(const QRVSmBody& support, QRVCell* cell);
  // The image keeps only the transformations common to all the faces it comes from.
  void ReportTransformation(QRVFace* source, QRVFace* image);
  unsigned char IsSameObject(QRVIMapTransformation* a, QRVIMapTransformation* b) const;
  unsigned char IsSameAxis(const QRVMathAxis& a, const QRVMathAxis& b) const;
  unsigned char IsModificationOrder(QRVKBWJournalList* journal, QRVFace* face) const;
  // The faces among the first objects of modification items (23, 24, 25), without duplicates.
  HRESULT GetFacesForModifications(QRVKBWJournalList* journal, QRVListPtrQRVCell& faces) const;
  HRESULT ReleaseAttributeOnNewFaces(const QRVListPtrQRVFace& faces) const;
  HRESULT SetBottomTopAttributes() const;
  HRESULT GetFacesGiveSeveralFaces(QRVBody* bodyToTrim, QRVBody* result, QRVKBWJournalList* journal,
                                   QRVListPtrQRVCell& faces) const;
  HRESULT AddEdgesOnFacesModificationOrder(QRVBody* bodyToTrim, QRVBody* result,
                                           QRVKBWJournalList* journal) const;

 private:
  void RemoveFacesList();
  // The queued faces still in the body and not modified by the run, duplicated; the body otherwise.
  QRVBody* DuplicateQueuedFaces(QRVBody* body, QRVTopData& topData, QRVKBWJournalList* journal);
  void MarkUnevenGroup(QRVKBWJournalList* journal, QRVFace* bottom, QRVFace* top);

  QRVBody* _bodyToTrim = nullptr;
  bool _reportTransformation = false;
  bool _addEdgesOnJournal = false;
  QRVIMapFactory_var _mapFactory;
  QRVListPtrQRVFace _bottomFaces, _topFaces, _singleBottomFaces, _singleTopFaces;
  QRVListPtrQRVFace _processedBottomGroups;
  QRVListPtrQRVFace _facesToDuplicate;
  QRVListPtrQRVFace _shapeBottomFaces, _shapeTopFaces, _shapeSingleBottomFaces, _shapeSingleTopFaces;
  QRVListPtrQRVCell _reportedFaces;
};
