// The disconnect volume operator rebuilds the flat pattern of a part that a fold or an unfold has cut
// loose along some of its bends.
//
// Each disconnect record names, in the flat view, a reference face, its moved copy, the faces of the bend
// and the offset of the disconnect plane from the edge where the reference face meets the bend. For each
// record the skin of the bend faces is cut by that plane; the faces of one side take the surface of the
// reference face (move radius: the side at the edge) or of its moved copy (fix radius: the far side), and
// the cut skin is merged onto a skin extracted from the flat body. The sheet solid is then rebuilt by
// trim by thickness, with a journal from the flat body to the result.
//
// Run answers 0 on success (result and journal set) and 1 on any failure, leaving no result. The
// operator records its inputs for replay (stream version 2) and its exported loader rebuilds it.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVKBWJournalList.h"
#include "QRVSmFoldUnfoldDisconnectFace.h"
#include "QRVSmInternalTopoOperator.h"

class QRVSmSaveNKBW;

class QRV_EXPORT QRVSmFoldUnfoldDisconnectVolumeOperator : public QRVSmInternalTopoOperator {
 public:
  static constexpr short StreamVersion = 2;

  // The top data is copied; without one the operator has neither configuration nor journal.
  QRVSmFoldUnfoldDisconnectVolumeOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                          const QRVBody_var& bodyToRelimit);
  // Deletes the debug saver and a result journal not handed over, and the disconnect records read from
  // a replay record.
  ~QRVSmFoldUnfoldDisconnectVolumeOperator() override;

  // The records are not owned (except those a replay reads).
  void SetDisconnectFaces(const QRVListPtrQRVSmFoldUnfoldDisconnectFace& faces) { _disconnectFaces = faces; }
  const QRVListPtrQRVSmFoldUnfoldDisconnectFace& GetDisconnectFaces() const { return _disconnectFaces; }
  void SetFoldedBody(const QRVBody_var& body) { _foldedBody = body; }
  QRVBody* GetFoldedBody() const { return _foldedBody.Get(); }
  QRVBody* GetBodyToRelimit() const { return _bodyToRelimit.Get(); }
  void SetThickness(double thickness) { _thickness = thickness; }
  double GetThickness() const { return _thickness; }
  // The faces of the cut sides and, among them, those along the cut, in the result's cells after a run.
  const QRVListPtrQRVCell& GetMovedFaces() const { return _movedFaces; }
  const QRVListPtrQRVCell& GetCutFaces() const { return _cutFaces; }

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  short GetStreamVersion() const override { return StreamVersion; }

  // The last images through the journal of the cells, those of the body only when a body is given, each
  // once and in the order of the cells. E_FAIL without journal.
  static HRESULT GetNewCells(QRVBody* body, QRVKBWJournalList* journal, const QRVListPtrQRVCell& cells,
                             QRVListPtrQRVCell& newCells);

 protected:
  int RunOperator() override;

  // One record: its cut skin merged onto the extracted skin (made at the first record), with the edges
  // that lie on it and their sides appended. The journal of the step goes into the accumulated one.
  HRESULT DisconnectFace(QRVSmFoldUnfoldDisconnectFace& record, QRVKBWJournalList& accumulated,
                         QRVBody*& extracted, QRVBody*& skin, QRVListPtrQRVCell& splittingEdges,
                         QRVRawCollint& sides);
  // The plane at the length from the edge, across the reference face's normal into the bend.
  HRESULT CreateDisconnectPlane(QRVFace* reference, QRVEdge* edge, double length, QRVBody*& plane) const;
  // The top skin of the body to relimit for a top reference face, else its bottom skin.
  HRESULT ExtractSkin(QRVFace* reference, QRVBody*& skin) const;
  // The face of the body whose first loop holds the image of the edge through the top data's journal.
  HRESULT FindFaceAtEdge(QRVBody* body, QRVTopData& topData, QRVEdge* edge, QRVFace*& face) const;
  static unsigned char IsSameSurface(QRVFace* first, QRVFace* second);
  HRESULT ChangeFaceSurfaces(QRVBody* body, QRVTopData& topData, QRVFace* target, QRVFace* firstFoldFace,
                             QRVBody*& result, QRVListPtrQRVCell& movedFaces, QRVListPtrQRVCell& cutFaces,
                             unsigned char sameSurface) const;
  HRESULT GetParallelEdges(QRVBody* body, QRVEdge* edge, QRVListPtrQRVCell& edges) const;
  HRESULT MergeOnSkin(QRVBody* body, QRVBody* skin, QRVTopData& topData, const QRVListPtrQRVCell& edges,
                      QRVBody*& result, QRVListPtrQRVCell& lyingOnEdges, QRVRawCollint& sides) const;
  HRESULT RebuildVolume(QRVTopData& topData, QRVBody* bodyToRelimit, QRVBody* skin, QRVBody* extracted,
                        const QRVListPtrQRVCell& splittingEdges, const QRVRawCollint& sides,
                        QRVBody*& volume) const;
  // The rebuild's orders, led back through the disconnection to the cells of the body to relimit.
  void TransferJournal(QRVKBWJournalList* output, QRVKBWJournalList* rebuild, QRVKBWJournalList* disconnect,
                       QRVBody* bodyToRelimit) const;
  HRESULT FindCreationFaces(const QRVListPtrQRVGeometry& cells, QRVKBWJournalList* disconnect, QRVBody* body,
                            QRVListPtrQRVCell& faces) const;

 private:
  void TransferOrders(const QRVKBWJournalList& rebuild, QRVKBWJournalList& output,
                      QRVKBWJournalList& disconnect, QRVBody* bodyToRelimit) const;
  // Removes the bodies from the factory with the flag, nulls them.
  void RemoveBodies(std::initializer_list<QRVBody**> bodies, int mode) const;

  QRVGeoFactory* _geoFactory = nullptr;
  QRVSoftwareConfiguration* _configuration = nullptr;
  QRVBody_var _bodyToRelimit;
  QRVBody_var _foldedBody;
  QRVListPtrQRVSmFoldUnfoldDisconnectFace _disconnectFaces;
  double _thickness = 0.0;
  std::unique_ptr<QRVSmSaveNKBW> _saver;
  std::unique_ptr<QRVKBWJournalList> _resultJournal;
  QRVListPtrQRVCell _movedFaces;
  QRVListPtrQRVCell _cutFaces;
};

QRV_EXPORT QRVSmFoldUnfoldDisconnectVolumeOperator* QRVCreateQRVSmFoldUnfoldDisconnectVolumeOperator(
    QRVGeoFactory* factory, QRVTopData* topData);
QRV_EXPORT QRVSmFoldUnfoldDisconnectVolumeOperator* QRVCreateFoldUnfoldDisconnectVolumeOperator(
    QRVGeoFactory* factory, QRVTopData* topData, const QRVBody_var& bodyToRelimit);
// Rebuilds a recorded operator; null when it cannot be made.
extern "C" QRV_EXPORT QRVSmFoldUnfoldDisconnectVolumeOperator* QRVLoadQRVSmFoldUnfoldDisconnectVolumeOperator(
    QRVKBWStream& stream, void* unused, short version);
