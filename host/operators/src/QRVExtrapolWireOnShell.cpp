// Free ends of wires carried straight on to the border of a shell (see QRVWireExtension.h for the paths).
#include "QRVFreeBorders.h"
#include "QRVTopExtrapolWire.h"
#include "QRVWireExtension.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <algorithm>

namespace {
constexpr double ShellCrossings = 10;
}  // namespace

QRVExtrapolOpWireOnShell::QRVExtrapolOpWireOnShell(QRVGeoFactory* factory, const QRVTopData* topData,
                                                   QRVBody* wires, QRVBody* shell)
    : QRVTopOperator(factory, topData), _wires(wires), _shell(shell) {
  AddInputBody(wires);
  AddInputObject(shell, Referred);
}

int QRVExtrapolOpWireOnShell::RunOperator() {
  SetResult(nullptr);
  if (!_wires || !_shell || !GetFactory()) QRV_SHAPE_OP_FAIL(MissingOperand);
  if (QRVWireEdgesOf(*_wires).empty()) QRV_SHAPE_OP_FAIL(NotAWire);
  const std::vector<QRVSupportFace> faces = QRVSupportFace::FacesOf(*_shell);
  if (faces.empty()) QRV_SHAPE_OP_FAIL(NotAShell);

  const std::vector<QRVBorderEdge> border = QRVFreeBorderEdges(*_shell);
  const auto onBorder = [&](const gp_Pnt& point) {
    return std::any_of(border.begin(), border.end(), [&](const QRVBorderEdge& edge) {
      double low = 0, high = 0;
      const Handle(Geom_Curve) curve = QRVCurveOf(*edge.edge, low, high);
      GeomAPI_ProjectPointOnCurve feet(point, curve, low, high);
      return (feet.NbPoints() > 0 && feet.LowerDistance() <= QRVOperatorResolution()) ||
             std::min(curve->Value(low).Distance(point), curve->Value(high).Distance(point)) <=
                 QRVOperatorResolution();
    });
  };

  // A path that has not reached the border after running this many times across the shell never will.
  const QRVPathStop stop{ShellCrossings * _shell->GetBoundingBox().GetDiagonal(), nullptr};
  std::vector<std::pair<QRVWireEnd, QRVExtensionPath>> extensions;
  QRV_KERNEL([&] {
    for (QRVDomain* domain : _wires->GetDomains())
      if (auto* wire = dynamic_cast<QRVWire*>(domain))
        for (const QRVWireEnd& end : QRVFreeEnds(*wire)) {
          if (onBorder(end.point)) continue;
          QRVExtensionPath path = QRVPathFrom(end, 1, faces, stop);
          if (!path.reachedBorder) QRV_SHAPE_OP_FAIL(LimitNeverMet);
          extensions.emplace_back(end, std::move(path));
        }
    return 0;
  }());
  SetResult(
      QRV_KERNEL(QRVExtendedWires(*GetFactory(), *_wires, extensions, faces, GetJournal(), GetFreezeMode())));
  return 0;
}

QRVExtrapolOpWireOnShell* QRVCreateExtrapolOpWireOnShell(QRVGeoFactory* factory, const QRVTopData* topData,
                                                         QRVBody* wires, QRVBody* shell) {
  return new QRVExtrapolOpWireOnShell(factory, topData, wires, shell);
}
