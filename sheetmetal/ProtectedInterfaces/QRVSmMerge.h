// The merge: lays the edges of a body (wires, or the borders of a shell) down onto a support, such as the
// sheet or one of its skins, and gives the edges of the result that lie on the support, each with the side
// of the support on which its material lies.
//
// In the standard mode the edges are laid down and the input body is rebuilt on the laid edges by the body
// modifier; in the touch-down mode the free edges of the input's shells that already lie on one support
// shell are linked to it. Run answers 1 (or, when the wires are cloned first, the status of the clone):
// callers judge a run by its result and by GetLyingOnEdges.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVKBWJournalList.h"
#include "QRVTopOperator.h"

class QRVKBWOutput;
class QRVKBWStream;
class QRVTopModify;

class QRV_EXPORT QRVSmMerge : public QRVTopOperator {
 public:
  // The edges to merge are edges of the input body; none means every border edge of it.
  QRVSmMerge(QRVGeoFactory* factory, QRVTopData* topData, const QRVBody_var& input,
             const QRVBody_var& support, const QRVListPtrQRVCell& edgesToMerge, unsigned char destroyCutting);
  // For a replay, which gives the bodies and modes afterwards.
  QRVSmMerge(QRVGeoFactory* factory, QRVTopData* topData);
  ~QRVSmMerge() override;

  // Cuts the input body at the vertices that the lay-down makes and the wires do not have.
  void SetCheckMappingMode() { CheckMapping = 1; }
  // Lays a clone of the wires down, so that the lay-down leaves the given cells alone.
  void SetCloneExternalWireMode() { CloneExternalWire = 1; }
  void SetNewAlgo(unsigned char newAlgo) { NewAlgo = newAlgo; }
  // The faces of the support to lay onto, appended.
  void SetCoveredFaces(const QRVListPtrQRVFace& faces);
  void SetCoveredFaces(QRVBody* body);
  // Face i takes edge i of the edges to merge, and nothing else.
  void SetCoveredFaceForEachEdge(const QRVListPtrQRVFace& faces);
  // The only input shell of the touch-down mode.
  void SetShellToLayDown(QRVShell* shell) { ShellToLayDown = shell; }
  void SetFreezeMode(QRVBodyFreezeMode mode);

  // Appends the edges of the result that lie on the support; fails with "QRVBendoraInputError_ERR_0500"
  // when there is none.
  HRESULT GetLyingOnEdges(QRVListPtrQRVCell& edges);
  // Appends them with, in the same order, the side of the support's material (left 1, right -1 about the
  // face under the edge); with the byte set, also the edges of the result's wires. E_FAIL when none.
  HRESULT GetLyingOnEdges(QRVListPtrQRVCell& edges, QRVRawCollint& sides, unsigned char& withExternalWires);

  void Dump(QRVKBWOutput& output) override;
  int CheckInput(QRVKBWOutput& output) override { return QRVTopOperator::CheckInput(output); }
  void WriteInput(QRVKBWStream& stream) override;
  void DumpOutput(QRVKBWOutput& output) override;
  int CheckOutput(QRVKBWOutput& output) override { return QRVTopOperator::CheckOutput(output); }
  void WriteOutput(QRVKBWStream& stream) { QRVTopOperator::WriteTopOutput(stream); }
  // There is at least one lying edge, and one side for each.
  virtual int ValidateOutput();
  QRVExtKBWReplay* IsRecordable(short& level, short& version) override;
  // The values of a record of that version ("iVersion" already read).
  void ReadInput(QRVKBWStream& stream, short recordVersion);

  // What the replay reader fills; a new operator records them false and empty.
  unsigned char GetSeparateWireAndShell() const { return SeparateWireAndShell; }
  unsigned char GetOneFaceForOneEdge() const { return OneFaceForOneEdge; }
  const QRVListPtrQRVCell& GetEdgesToMerge() const { return EdgesToMerge; }
  const QRVListPtrQRVFace& GetCoveredFaces() const { return CoveredFaces; }
  // The vertices of the laid body that the mapping check found without counterpart in the wires.
  const QRVListPtrQRVCell& GetUnmappedVertices() const { return UnmappedVertices; }
  // The configuration and journal of a rebuilt operator's top data, which it keeps for its run: they die
  // with the record otherwise.
  void AdoptRecordContext(QRVSoftwareConfiguration_var configuration,
                          std::unique_ptr<QRVKBWJournalList> journal);

 protected:
  int RunOperator() override;

 private:
  int RunLayDown();
  int RunTouchDown();

  // Standard mode.
  HRESULT BuildWorkBody(const QRVListPtrQRVCell& edges, QRVBody*& body) const;
  HRESULT CloneWorkBody(QRVKBWJournalList* layDownJournal, QRVListPtrQRVCell& edgesForFaces);
  HRESULT LayDownEachEdge(const QRVTopData& layDownData, const QRVListPtrQRVCell& edges);
  HRESULT LayDownWhole(const QRVTopData& layDownData);
  HRESULT CheckMappingOfVertices(QRVKBWJournalList* layDownJournal);
  HRESULT Modify();

  // Mapping check.
  QRVBody* MakeVertexBody(const QRVListPtrQRVCell& vertices) const;
  HRESULT DisconnectInput(QRVBody* vertexBody);
  HRESULT CreateDisconnectingBody(QRVBody* part, QRVBody* vertexBody, QRVBody*& output);
  void DisconnectBody(QRVBody* part, QRVBody* disconnecting, QRVBody* output);
  void ExplodeBody(QRVBody* body, QRVBody*& shells, QRVBody*& wires, QRVBody* others) const;
  static void UpdateEdges(QRVKBWJournalList* journal, const QRVListPtrQRVCell& edges,
                          QRVListPtrQRVCell& output);

  // Lying edges.
  QRVListPtrQRVCell LyingEdgesOfResult(bool shellsOnly) const;
  HRESULT SideOfTouchedEdge(QRVCell* cell, int& side) const;
  int SideOnFirstFace(QRVEdge& edge) const;
  HRESULT AppendExternalWires(QRVListPtrQRVCell& edges, QRVRawCollint& sides) const;

  QRVBody* GetResultConst() const { return const_cast<QRVSmMerge*>(this)->GetResult(); }
  void Clean();
  void Remove(QRVBody*& body);
  void Remove(QRVListPtrQRVBody& bodies);

  // The fields that the record and the dumps name keep those names.
  std::unique_ptr<QRVTopModify> _modifier;
  QRVGeoFactory_var _factory;
  QRVBody* WorkBody = nullptr;
  QRVBody* LaidBody = nullptr;
  QRVBody* SupportBody = nullptr;
  QRVBody* InputBody = nullptr;
  QRVBody* DisconnectedBody = nullptr;
  QRVShell* ShellToLayDown = nullptr;
  QRVListPtrQRVCell LyingEdges;
  QRVListPtrQRVCell EdgesToMerge;
  QRVListPtrQRVCell UnmappedVertices;
  unsigned char DestroyCutting = 0;
  unsigned char CheckMapping = 0;
  unsigned char CloneExternalWire = 0;
  unsigned char NewAlgo = 0;
  unsigned char SeparateWireAndShell = 0;
  QRVListPtrQRVCell EdgesToMergeOnShell;
  QRVListPtrQRVCell EdgesToMergeOnWire;
  short _level = 0;
  QRVListPtrQRVFace CoveredFaces;
  unsigned char OneFaceForOneEdge = 0;
  QRVSoftwareConfiguration_var _recordConfiguration;
  std::unique_ptr<QRVKBWJournalList> _replayJournal;
};

QRV_EXPORT QRVSmMerge* QRVSmCreateMerge(QRVGeoFactory* factory, QRVTopData* topData, const QRVBody_var& input,
                                        const QRVBody_var& support, const QRVListPtrQRVCell& edgesToMerge,
                                        unsigned char destroyCutting);

// Rebuilds a recorded merge, or null for a record version other than 1 to 3.
extern "C" QRV_EXPORT QRVSmMerge* QRVLoadQRVSmMerge(QRVKBWStream& stream, void* unused, short version);
