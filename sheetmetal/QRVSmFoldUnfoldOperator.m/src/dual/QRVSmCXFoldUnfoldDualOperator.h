// The internal dual operator: the work behind the public dual fold/unfold operator.
//
// Its run carries the master shape body into the dual view with the map its faces share, finds the faces
// of the dual volume body it replaces (the dual skin) through the same-label cells of the keep-side edges,
// fits the carried shape to that skin and merges them, rebuilds the dual volume around the merged shape
// by trim by thickness, merges the strips of bends removed with what lies beyond them into the faces of
// that part, and translates the trim's orders into the operator's journal.
#pragma once

#include "QRVSmCXFoldUnfoldBaseOperator.h"
#include "QRVSmTrimByThickSimplifyMode.h"

class QRVSmSameLabelCellsManager;

class QRV_EXPORT QRVSmCXFoldUnfoldDualOperator : public QRVSmCXFoldUnfoldBaseOperator {
 public:
  static constexpr char OperatorId[] = "QRVSmCXFoldUnfoldDualOperator";

  QRVSmCXFoldUnfoldDualOperator(QRVGeoFactory* factory, QRVTopData& topData, const double& thickness,
                                QRVBody* masterVolumeBody);
  // Forgets the bodies and the caller's table; deletes a table read from a replay record.
  ~QRVSmCXFoldUnfoldDualOperator() override;
  QRVSmCXFoldUnfoldDualOperator(const QRVSmCXFoldUnfoldDualOperator&) = delete;
  QRVSmCXFoldUnfoldDualOperator& operator=(const QRVSmCXFoldUnfoldDualOperator&) = delete;

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

  HRESULT SetDualVolumeBody(QRVBody* body) {
    _dualVolumeBody = body;
    return 0;
  }
  HRESULT SetMasterShapeBody(QRVBody* body) {
    _masterShapeBody = body;
    return 0;
  }
  HRESULT SetSimplifyMode(const QRVSmTrimByThickSimplifyMode& mode) {
    _simplifyMode = mode;
    return 0;
  }
  HRESULT SetSameLabelCellsManager(QRVSmSameLabelCellsManager* manager) {
    _manager = manager;
    return 0;
  }
  QRVBody* GetDualVolumeBody() const { return _dualVolumeBody; }
  QRVBody* GetMasterShapeBody() const { return _masterShapeBody; }
  QRVSmTrimByThickSimplifyMode GetSimplifyMode() const { return _simplifyMode; }
  QRVSmSameLabelCellsManager* GetSameLabelCellsManager() const { return _manager; }

 protected:
  // 1 when a result was set, else 0.
  int RunInternal() override;
  int GetMasterVolumeBodyInputKind() const override { return Referred; }

  // An edge of the master shape with the dual cell it lies on, its keep side and the shell it bounds.
  struct LyingEdge {
    QRVEdge* edge = nullptr;
    QRVCell* dualCell = nullptr;
    int side = 0;
    QRVShell* shell = nullptr;
  };
  using LyingEdges = QRVList<LyingEdge*>;

  // The carried and merged shape V, the dual skin SK it replaces, the cutting edges of V, the edges of V
  // that were added as free borders (which the supports leave out) and the images in V of the carried
  // edges of the master shape. J1, when given, takes the journal of the step.
  HRESULT ComputeDualShape(QRVKBWJournalList* outerJournal, QRVListPtrQRVSmCuttingEdge& cuttingEdges,
                           QRVListPtrQRVCell& cutEdges, QRVListPtrQRVCell& carriedEdges, QRVBody*& dualShape,
                           QRVBody*& dualSkin);
  // The master shape carried by its faces' map, domain by domain when it has several (with those domains
  // and their images).
  HRESULT TransformMasterShape(QRVTopData& topData, QRVListPtrQRVBody& domains, QRVListPtrQRVBody& images,
                               QRVBody*& transformed);
  // The one analytic map that every face carrying a map carries (with a reference for the caller), or
  // null.
  QRVIMapTransformation* GetCommonTransformation(const QRVListPtrQRVCell& faces) const;
  // The carried edges are the keep-side edges of the master shape that lie on no skin face of the master
  // volume: a removal that carried what lies beyond its bend cut the strip there, on the moved part.
  HRESULT ComputeDualSkin(QRVKBWJournalList* journal, LyingEdges& lyingEdges, unsigned char& ambiguous,
                          QRVListPtrQRVFace& masterFaces, QRVListPtrQRVCell& keepEdges,
                          QRVListPtrQRVCell& carriedEdges, QRVBody*& skin);
  // The faces the trim made from the dual shape merged with those of the part beyond them, across the
  // carried edges, as the removal merged them in the master view; null when nothing was merged.
  HRESULT MergeCarriedStrips(QRVKBWJournalList* trimJournal, QRVBody* dualShape,
                             const QRVListPtrQRVCell& carriedEdges, QRVBody* volume, QRVBody*& merged);
  HRESULT ResolveLyingEdges(QRVKBWJournalList* journal, LyingEdges& unresolved, QRVListPtrQRVCell& duals);
  HRESULT ExtendLyingEdges(QRVBody* transformed, QRVBody* checkSkin, const QRVListPtrQRVCell& startCells,
                           const QRVListPtrQRVCell& seeds, QRVListPtrQRVCell& borders,
                           QRVListPtrQRVFace& extraFaces, QRVListPtrQRVFace& neighbours);
  HRESULT CollectAtExtremity(QRVKBWJournalList* journal, QRVVertex* vertex, QRVBody* transformed,
                             const QRVListPtrQRVCell& startCells, const QRVListPtrQRVCell& seeds,
                             QRVListPtrQRVCell& borders, QRVListPtrQRVFace& neighbours,
                             QRVListPtrQRVFace& faces);
  HRESULT AlignSurfaces(QRVBody* body, QRVBody* transformed, const QRVListPtrQRVFace& masterFaces,
                        const QRVListPtrQRVFace& neighbours, QRVListPtrQRVFace& faces,
                        QRVListPtrQRVSurface& surfaces) const;
  // An exact copy of the surface in the operator's factory; null when the clone manager fails.
  QRVSurface* CloneSurface(QRVSurface* surface) const;
  // Whether one of the master cells of the dual face is a planar face.
  unsigned char IsMasterPlanar(QRVCell* face) const;
  HRESULT WriteJournal(QRVKBWJournalList* trimJournal, QRVBody* dualShape, QRVBody* dualSkin);
  HRESULT TranslateJournal(QRVKBWJournalList* target, QRVKBWJournalList* trimJournal,
                           const QRVKBWJournalList* source, QRVBody* dualSkin, int faceType,
                           const QRVListPtrQRVCell& excluded, const QRVListPtrQRVCell& keptEdges,
                           QRVListPtrQRVGeometry& deleted, QRVListPtrQRVGeometry& created) const;
  void TranslateCreatedFace(QRVKBWJournalList* trimJournal, QRVFace* face, QRVBody* dualSkin, int faceType,
                            int infoNumber, QRVListPtrQRVGeometry& faces) const;
  void TranslateCreatedEdge(QRVEdge* edge, const QRVListPtrQRVCell& keptEdges,
                            QRVListPtrQRVGeometry& faces) const;
  static QRVMathPoint GetEdgeMidPoint(QRVEdge* edge);

 private:
  void DeleteLyingEdges(LyingEdges& edges) const;

  QRVBody* _dualVolumeBody = nullptr;
  QRVBody* _masterShapeBody = nullptr;
  QRVSmTrimByThickSimplifyMode _simplifyMode = QRVSmSimplifyAllSkinFaces;
  QRVSmSameLabelCellsManager* _manager = nullptr;
  QRVSmSameLabelCellsManager* _ownedManager = nullptr;
};

// Rebuilds a recorded operator; null when it cannot be made.
extern "C" QRV_EXPORT QRVSmCXFoldUnfoldDualOperator* QRVLoadQRVSmCXFoldUnfoldDualOperator(
    QRVKBWStream& stream, void* unused, short version);
