// Extensions of a wire at its ends, by a length or up to a limit (see QRVWireExtension.h for the paths).
#include "QRVTopExtrapolWire.h"

#include "QRVWireExtension.h"

// Collects requests to lengthen a wire at its end vertices and carries them out together in one
// run. Each request, a length or a limit body, becomes a path leaving its end, and
// QRVExtendedWires builds the result from the wire and all the paths. Requests are read only in
// RunOperator, so they must be set before it runs.
QRVTopExtrapolWireOpe::QRVTopExtrapolWireOpe(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* wire,
                                             QRVBody* support)
    : QRVTopOperator(factory, topData), _wire(wire), _support(support) {
  AddInputBody(wire);
  AddInputObject(support, Referred);
}

void QRVTopExtrapolWireOpe::SetExtrapolation(QRVVertex* vertex, double length) {
  _requests.push_back({vertex, length, nullptr});
}

void QRVTopExtrapolWireOpe::SetExtrapolation(QRVVertex* vertex, QRVBody* limit) {
  _requests.push_back({vertex, 0, limit});
  AddInputObject(limit, Referred);
}

int QRVTopExtrapolWireOpe::RunOperator() {
  // Cleared first, so a run that fails below leaves no earlier result behind.
  SetResult(nullptr);
  if (!_wire || !GetFactory()) QRV_SHAPE_OP_FAIL(MissingOperand);
  if (QRVWireEdgesOf(*_wire).empty()) QRV_SHAPE_OP_FAIL(NotAWire);
  const std::vector<QRVSupportFace> faces =
      _support ? QRVSupportFace::FacesOf(*_support) : std::vector<QRVSupportFace>{};
  // An empty face list is an error only when a support was given; without one it means a free
  // extension.
  if (_support && faces.empty()) QRV_SHAPE_OP_FAIL(NotAShell);

  std::vector<std::pair<QRVWireEnd, QRVExtensionPath>> extensions;
  QRV_KERNEL([&] {
    for (const Request& request : _requests) {
      if (!request.vertex) QRV_SHAPE_OP_FAIL(MissingOperand);
      const std::optional<QRVWireEnd> end = QRVEndAt(*_wire, *request.vertex);
      if (!end) QRV_SHAPE_OP_FAIL(NotAnEndVertex);
      if (request.limit) {
        if (request.limit->GetDomainCount() == 0) QRV_SHAPE_OP_FAIL(MissingOperand);
        // An end already on its limit needs no path, so the request is dropped rather than failed.
        if (QRVTouches(end->point, *request.limit)) continue;
        // The length is infinite here, so only the limit can end the path.
        QRVExtensionPath path = QRVPathFrom(*end, _continuity, faces, {QRVMathInfinite, request.limit});
        if (!path.metLimit) QRV_SHAPE_OP_FAIL(LimitNeverMet);
        extensions.emplace_back(*end, std::move(path));
      } else {
        if (request.length < 0) QRV_SHAPE_OP_FAIL(NegativeLength);
        // Zero, or a length within the resolution, leaves this end as it is; only negative lengths
        // fail.
        if (request.length <= QRVOperatorResolution()) continue;
        extensions.emplace_back(*end, QRVPathFrom(*end, _continuity, faces, {request.length, nullptr}));
      }
    }
    return 0;
  }());
  SetResult(
      QRV_KERNEL(QRVExtendedWires(*GetFactory(), *_wire, extensions, faces, GetJournal(), GetFreezeMode())));
  return 0;
}

QRVTopExtrapolWireOpe* QRVCreateTopExtrapolWireOpe(QRVGeoFactory* factory, const QRVTopData* topData,
                                                   QRVBody* wire, QRVBody* support) {
  return new QRVTopExtrapolWireOpe(factory, topData, wire, support);
}

QRVWireExtrapolationOp* QRVCreateWireExtrapolationOp(QRVGeoFactory* factory, const QRVTopData* topData,
                                                     QRVBody* wire) {
  return new QRVWireExtrapolationOp(factory, topData, wire);
}
