// The common base of the internal fold/unfold operators: the shape, volume, dual and transform-shape
// operators. It adds two inputs to the library's topological operator, the thick sheet to fold or
// unfold (the master volume body, never owned) and the sheet's thickness, and the services these
// operators share: the sheet volume rebuilt from a shaped skin by trim by thickness, merges, faces put on
// new surfaces, canonical-surface and lying-on queries, journal helpers and the replay of its two
// inputs.
//
// It is never made by itself: a subclass gives RunInternal, which RunOperator runs.
#pragma once

#include <functional>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVMapTransformation.h"
#include "QRVSmCuttingEdge.h"
#include "QRVSmInternalTopoOperator.h"
#include "QRVSmTrimByThickSimplifyMode.h"
#include "QRVSurface.h"

class QRVSmFoldUnfoldTransfoFace;
QRV_LIST_PTR(QRVSmFoldUnfoldTransfoFace);

class QRV_EXPORT QRVSmCXFoldUnfoldBaseOperator : public QRVSmInternalTopoOperator {
 public:
  // The version of the replay records of the fold/unfold operators.
  static constexpr short StreamVersion = 8;
  // The platform's type identifiers that the canonical-surface queries answer.
  static constexpr unsigned int PlaneType = 0x06090004;
  static constexpr unsigned int CylinderType = 0x06051005;
  static constexpr unsigned int ExtrusionType = 0x060D0004;

  // For the replay loaders, which read the master volume body and the thickness afterwards.
  QRVSmCXFoldUnfoldBaseOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCXFoldUnfoldBaseOperator(QRVGeoFactory* factory, QRVTopData& topData, const double& thickness,
                                QRVBody* masterVolumeBody);
  // Forgets the master volume body, which stays in the factory.
  ~QRVSmCXFoldUnfoldBaseOperator() override;

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  short GetStreamVersion() const override { return StreamVersion; }

  void SetMasterVolumeBody(QRVBody* body) { _masterVolumeBody = body; }
  QRVBody* GetMasterVolumeBody() const { return _masterVolumeBody; }
  void SetThickness(const double& thickness) { _thickness = thickness; }
  double GetThickness() const { return _thickness; }

  // The switch "SmFoldUnfoldNoStoreTransformations", read once per process: defined, no map
  // transformation is declared as an input nor written in a record.
  static unsigned char IsStoreTransformations();

 protected:
  // Runs RunInternal; 1 on success.
  int RunOperator() override;
  // The subclass's computation: non-zero on success.
  virtual int RunInternal() = 0;
  // The input kind of the master volume body: consumed (33) here; the dual and the transform-shape
  // operators, which only refer to it, answer 32.
  virtual int GetMasterVolumeBodyInputKind() const { return Consumed; }

  // Every non-null domain of the source, in order, added to the target; E_FAIL for a null body.
  HRESULT AppendDomains(QRVBody* target, QRVBody* source) const;
  HRESULT CreateBodyFromCells(const QRVListPtrQRVCell& cells, const QRVRawCollint& orientations,
                              QRVBody*& body) const;
  // A new journal on the operator's configuration; the caller owns it.
  QRVKBWJournalList* CreateJournal() const;
  // Body B merged onto body A along the cells (whose cutting in B is destroyed first); the code of the
  // merge, E_FAIL when it made no result and named no error.
  HRESULT MergeBodies(QRVTopData& topData, QRVBody* bodyA, QRVBody* bodyB, const QRVListPtrQRVCell& cells,
                      QRVBody*& result);
  // The faces of the body put on the new surfaces (one per face) by the change-surface operator. The
  // changed faces are the input faces less those the operator left as they were; the maps of the input
  // body's faces are carried onto the new faces and the orders go into the journal (deleted when null).
  // A failed change gives a null body and no changed faces, and the code is still 0: callers read the
  // null body.
  HRESULT ChangeSurfaces(QRVBody* body, QRVKBWJournalList* journal, const QRVListPtrQRVFace& faces,
                         const QRVListPtrQRVSurface& newSurfaces, QRVListPtrQRVFace& changedFaces,
                         QRVBody*& result);
  // The sheet volume rebuilt from the skin by trim by thickness, trimmed by the support body's shells.
  // Cutting edge i gets the i-th side of the list (0 past its end). A failure gives a null volume, the
  // code naming why ("QRVBendoraInputError_ERR_0708" and the like) and the cells to blame.
  HRESULT CreateThickVolume(QRVTopData& topData, QRVBody* bodyToTrim, QRVBody* skin, QRVBody* support,
                            const QRVSmTrimByThickSimplifyMode simplifyMode,
                            const QRVListPtrQRVCell& supportFaces, unsigned char detachShapeTransformation,
                            const QRVListPtrQRVSmCuttingEdge& cuttingEdges, const QRVRawCollint& sides,
                            QRVListPtrQRVCell& invalidCells, QRVBody*& volume);
  // The faces a trim made from the strips of removed bends merged with the faces beside them that the
  // removal carried onto the same plane, across the edges they share: the strips' faces go, as the
  // removal takes the bends out. A merged face is new and bare, and takes the type, the link and the maps
  // of the faces it was made of. The orders go to the journal; a null body when there is nothing to merge,
  // and the failure to remove the bend when the merge fails or takes none of the strips into a carried
  // face.
  HRESULT MergeStrips(QRVKBWJournalList* journal, QRVBody* body, const QRVListPtrQRVCell& strips,
                      const QRVListPtrQRVCell& carried, QRVBody*& merged);
  // Whether a cell that the journal leads the face back to first passes the test.
  static bool ComesFrom(QRVKBWJournalList* journal, QRVCell* face,
                        const std::function<bool(QRVCell*)>& holds);
  // The input error that a diagnosis of the trim stands for, or null for any other key. The caller
  // releases it.
  QRVError* GetErrorFromDiagnosis(const QRVUnicodeString& key) const;
  // Without journal, a copy of the cells; else each cell's first ancestor of the type, where it has one.
  HRESULT FindFirstCells(QRVKBWJournalList* journal, const unsigned int& cellType,
                         const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& firsts) const;
  // The platform type of the face's canonical surface (PlaneType, CylinderType, ExtrusionType), or 0.
  unsigned int GetCanonicalSurfaceType(QRVCell* face, QRVSurface** surface = nullptr,
                                       QRVSurface** canonical = nullptr) const;
  unsigned char IsPlanarFace(QRVCell* face) const;
  // The surface of the first planar face, with that face; null when a face is not planar, or, with the
  // flag, when a later face has another surface.
  QRVSurface* GetCommonCanonicalSurface(const QRVListPtrQRVCell& faces, unsigned char sameSurface,
                                        QRVFace*& face) const;
  // The face linked to the cell across the thickness; null for a cell that is not a face.
  QRVFace* GetFavoriteLinkedFace(QRVCell* cell) const;
  // The faces of the body on which the cells lie, once each.
  HRESULT GetFacesLyingOn(QRVBody* body, const QRVListPtrQRVCell& cells, QRVListPtrQRVFace& faces) const;
  // The faces of body B on which the edges of body A, less the excluded cells, lie.
  HRESULT GetFacesLyingOnBody(QRVBody* bodyA, const QRVListPtrQRVCell& excluded, QRVBody* bodyB,
                              QRVListPtrQRVFace& faces) const;
  HRESULT GetPlanarFacesLyingOn(QRVBody* bodyA, const QRVListPtrQRVCell& excluded, QRVBody* bodyB,
                                QRVListPtrQRVFace& faces) const;
  // The faces of each body, or its edges when it has none.
  void GetCellsOfBodies(const QRVListPtrQRVBody& bodies, QRVListPtrQRVCell& cells) const;
  // The skin's shells, each with orientation 1, and the offsets of trim by thickness: the thickness on
  // the side away from the skin's face type (top: first, bottom: second).
  HRESULT GetSkinShells(QRVBody* skin, QRVListPtrQRVShell& shells, QRVRawCollint& orientations,
                        double& firstOffset, double& secondOffset) const;
  // The map transformation on the face with that identifier (the caller owns the reference), or null.
  QRVIMapTransformation* GetTransformationOnFace(QRVCell* face, unsigned int identifier) const;
  // Switches off the orders of the type, nested journals included; E_FAIL when none was.
  HRESULT DeactivateJournalOrders(QRVKBWJournalList* journal, const QRVKBWJournal::Type& type) const;
  // Deletes each record and empties the list (a template, so that only its users need the record's
  // definition).
  template <class TransfoFace = QRVSmFoldUnfoldTransfoFace>
  HRESULT DeleteTransfoFaces(QRVList<TransfoFace*>& faces) const {
    for (TransfoFace* face : faces) delete face;
    faces.RemoveAll();
    return 0;
  }
  // Each cutting edge's shell replaced by the body's domain that holds the old shell's first cell.
  HRESULT UpdateCuttingEdgeShells(const QRVListPtrQRVSmCuttingEdge& edges, QRVBody* body) const;

 private:
  QRVBody* _masterVolumeBody = nullptr;
  double _thickness = 0.0;
};
