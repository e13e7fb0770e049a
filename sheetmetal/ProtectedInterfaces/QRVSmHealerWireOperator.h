// The wire healers: a wire body is healed by the host's body healer (its wires joined at coincident ends),
// and, when a support is given, the healed edges that run along a free border edge of the support are
// removed from it. The following-edges healer also carries cutting edges through the healing: each input
// cutting edge is replaced by the healed edges that come from it, with its shell and with its side, turned
// for a piece that runs against it.
//
// A caller runs the healer on a journal, reads the result (its own body) and, for the following-edges
// healer, GetResultCuttingEdges, whose cutting edges are the caller's to delete.
#pragma once

#include "QRVSmCuttingEdge.h"
#include "QRVSmInternalTopoOperator.h"

class QRV_EXPORT QRVSmHealerWireOperator : public QRVSmInternalTopoOperator {
 public:
  QRVSmHealerWireOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmHealerWireOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* bodyToHeal, QRVBody* support);
  // Forgets the bodies, which stay in the factory.
  ~QRVSmHealerWireOperator() override;

  void SetTopology(QRVBody* bodyToHeal, QRVBody* support);
  // The healed edges removed for lying on a free border edge of the support.
  void GetRemoveList(QRVListPtrQRVCell& edges) const;

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

 protected:
  int RunOperator() override;
  // Removes from the healed body the edges that lie on one free border edge of the support alone.
  HRESULT CleanLyingOnEdges(QRVKBWJournalList* journal);

  QRVBody* _support = nullptr;
  QRVBody* _bodyToHeal = nullptr;
  QRVBody* _healed = nullptr;
  QRVListPtrQRVCell _removed;
};

class QRV_EXPORT QRVSmHealerWireFollowingEdgesOperator : public QRVSmHealerWireOperator {
 public:
  QRVSmHealerWireFollowingEdgesOperator(QRVGeoFactory* factory, QRVTopData& topData);
  // The cutting edges stay the caller's.
  QRVSmHealerWireFollowingEdgesOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* bodyToHeal,
                                        QRVBody* support, const QRVListPtrQRVSmCuttingEdge& cuttingEdges);
  ~QRVSmHealerWireFollowingEdgesOperator() override;

  // An empty list leaves the cutting edges as they are (InitList then answers E_FAIL).
  void SetCuttingEdges(const QRVListPtrQRVSmCuttingEdge& cuttingEdges);
  HRESULT InitList(const QRVListPtrQRVSmCuttingEdge& cuttingEdges);
  // After a run, for each input cutting edge in turn, a new cutting edge on each healed edge that comes
  // from it; E_FAIL without a journal to follow the edges through.
  HRESULT GetResultCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges);

  void Dump(QRVKBWOutput& output) override;
  void DumpOutput(QRVKBWOutput& output) override;
  void ReadInputValues(QRVKBWStream& stream, short version) override;
  void WriteInputValues(QRVKBWStream& stream) override;

 private:
  HRESULT CheckRemovingEdges();

  QRVListPtrQRVSmCuttingEdge _cuttingEdges;
  QRVListPtrQRVCell _healingEdges;
  QRVRawCollint _counts;
};

extern "C" QRV_EXPORT QRVSmHealerWireOperator* QRVLoadQRVSmHealerWireOperator(QRVKBWStream& stream, void*,
                                                                              short version);
extern "C" QRV_EXPORT QRVSmHealerWireFollowingEdgesOperator* QRVLoadQRVSmHealerWireFollowingEdgesOperator(
    QRVKBWStream& stream, void*, short version);
