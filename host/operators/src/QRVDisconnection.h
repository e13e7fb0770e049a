// The disconnection that the operators of that name share: a body of shells imprinted by the cutter, or a
// body of wires cut at its points, with everything kept and each shell or wire one domain.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "QRVBody.h"

class QRVJournalWriter;
class QRVShellSplit;
class QRVWireSplit;

class QRVDisconnection {
 public:
  // With a target, a wire is disconnected into that body.
  QRVDisconnection(QRVGeoFactory& factory, QRVBody& body, QRVBody& cutter, QRVBody* target = nullptr);
  ~QRVDisconnection();

  // Null when the cutter touches nothing.
  QRVBody* Run(const QRVJournalWriter& journal);
  // 1 for a face of a region on the left of every cut that borders it, -1 for the other faces.
  int SideOf(const QRVFace& face) const;
  // The cells of the result that a cell of the body or of the cutter leads to, its pieces first.
  std::vector<QRVCell*> ImagesOf(const QRVCell& cell) const;

 private:
  QRVGeoFactory& _factory;
  QRVBody& _body;
  QRVBody& _cutter;
  QRVBody* _target;
  std::unique_ptr<QRVShellSplit> _shells;
  std::unique_ptr<QRVWireSplit> _wires;
  std::unordered_map<const QRVFace*, int> _sides;
};
