// Where each bend of a flat bend lies on the sheet: for every posed axis, the side of it on which the fixed
// part of the sheet stays, found by cutting the support along the axis and locating the piece that holds
// the fixed element; and the helpers that relate axes to the sheet.
#include <memory>
#include <vector>

#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVHybDisconnect.h"
#include "QRVISmFlatBend.h"
#include "QRVKBWJournalList.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmMerge.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmProject.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVTopExtrapolWire.h"
#include "QRVVertex.h"

namespace {

constexpr const char* Source = "QRVSmFlatBend.m/src/QRVSmFlatBendLocation";
// From this level a bend line that ends inside the sheet is refused.
constexpr short BendLineEndCheckLevel = 81;

// The line number is a parameter because __LINE__ written in here would report this helper instead
// of the place that failed.
HRESULT Failure(const char* key, int line) { return QRVBendoraInternalFailure(key, Source, line); }

QRVEdge* FirstEdgeOf(const QRVBody* body) {
  if (!body) return nullptr;
  for (QRVCell* cell : body->GetAllCells(1))
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) return edge;
  return nullptr;
}

QRVFace* FirstFaceBoundedBy(const QRVBody* body, const QRVCell* cell) {
  if (!body || !cell) return nullptr;
  for (const QRVCellAbove& above : cell->GetCellsAbove(body))
    if (auto* face = dynamic_cast<QRVFace*>(above.cell)) return face;
  return nullptr;
}

// The face of the support under an edge of a wire: the first face it bounds there or, for a wire laid
// down on the support, the first face it lies on, or that the border edge it lies on bounds.
QRVFace* SupportFaceOf(const QRVBody* support, const QRVCell* edge) {
  // Tries the cheapest relation first: an edge that belongs to the support bounds one of its
  // faces. A wire merely laid on it has no such link and is resolved through the cells that carry
  // it.
  if (QRVFace* face = FirstFaceBoundedBy(support, edge)) return face;
  if (!support || !edge) return nullptr;
  const QRVList<QRVCell*> carriers = edge->GetCarriers(support);
  for (QRVCell* carrier : carriers)
    if (auto* face = dynamic_cast<QRVFace*>(carrier)) return face;
  // Reached when the wire lies on an edge rather than inside a face. The edge itself is left out,
  // as it was tried at the start.
  for (QRVCell* carrier : carriers)
    if (carrier != edge)
      if (QRVFace* face = FirstFaceBoundedBy(support, carrier)) return face;
  return nullptr;
}

// The two end vertices of the first domain of a wire body: the vertices that end one edge only.
QRVList<QRVVertex*> EndsOf(const QRVBody* body) {
  // For a chain A-B-C the answer is A and C, because B ends two edges. A closed wire has no such
  // vertex and gives an empty list, so callers check the count before they index.
  QRVList<QRVVertex*> ends;
  if (!body || body->GetDomains().IsEmpty()) return ends;
  QRVDomain* domain = body->GetDomain(1);
  for (QRVCell* cell : domain->GetAllCells(0))
    if (auto* vertex = dynamic_cast<QRVVertex*>(cell); vertex && vertex->IsBorder(body)) ends.Append(vertex);
  return ends;
}

bool IsTopOrBottom(QRVCell* cell) {
  QRVSmFaceType type = QRVSmNoFaceType;
  auto* face = dynamic_cast<QRVFace*>(cell);
  return face && SUCCEEDED(QRVSmExtractTools::GetFaceType(face, type)) &&
         (type == QRVSmBottomFace || type == QRVSmTopFace);
}

}  // namespace

// Fills _BTLSideList with 1 or -1 for each posed piece: 1 when the fixed part lies on the side of
// normal ^ direction, -1 when it lies on the other. Each axis cuts the support, the piece that
// holds the fixed point is found, and the side is read from that piece's border along the axis.
HRESULT QRVSmFlatBendTools::ManageBendLocation() {
  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  if (!flatBend || !_ShapeTopData || !_GeoFactory) return E_FAIL;
  if (const HRESULT skin = GetSimplifiedExtractedSkin(); FAILED(skin)) return skin;
  const double resolution = _GeoFactory->GetTolerance().GetResolution();

  // The axes' pieces, each over one domain of a projected axis: they go alone, on every road out.
  QRVListPtrQRVBody pieces;
  // These owners keep the bodies alive while pieces holds plain pointers to them. Growing the
  // vector moves the owners and not the bodies, so the pointers stay valid.
  std::vector<QRVSmOwnedBody> ownedPieces;
  for (const QRVISpecObject_var& axis : _AxisObjList) {
    QRVBody_var axisBody, fixedBody;
    if (FAILED(GetAxisBodyAndFixedPoint(axis, axisBody, fixedBody))) return E_FAIL;
    _hFixedBody = fixedBody;
    QRVBody_var projected;
    QRVListPtrQRVCell cells;
    const HRESULT laid = ProjectOnSupportBody(axisBody, _hSupportBody, projected, cells);
    const QRVSmOwnedBody ownedProjected(*_GeoFactory, projected.Get());
    // The order of the tests matters: the projection returns S_OK only with a body, so the body
    // may be used once the status has passed.
    if (FAILED(laid) || projected->GetDomains().IsEmpty() || cells.IsEmpty()) return E_FAIL;
    // An axis that crosses a hole is laid down as two domains and so gives two pieces. Pieces must
    // keep this order, because their positions are used to index _AxisTagList.
    for (QRVDomain* domain : projected->GetDomains()) {
      QRVBody* piece =
          ownedPieces.emplace_back(QRVSmOwnedBody::Create(*_GeoFactory, QRVSmRemoval::Alone)).Get();
      piece->AddDomain(*domain);
      piece->Completed();
      pieces.Append(piece);
    }
  }
  const int n = pieces.Size();
  if (n == 0 || !_hFixedBody) return E_FAIL;

  QRVBody_var fixedOnSupport;
  QRVListPtrQRVCell under;
  // The fixed element is laid on the same support as the axes, so that the distance test below
  // compares points of one surface.
  const HRESULT fixedLaid = ProjectOnSupportBody(_hFixedBody, _hSupportBody, fixedOnSupport, under);
  QRVSmOwnedBody ownedFixed(*_GeoFactory, fixedOnSupport.Get());
  if (FAILED(fixedLaid)) return E_FAIL;
  const QRVListPtrQRVCell fixedVertices = fixedOnSupport->GetAllCells(0);
  if (fixedVertices.IsEmpty()) return E_FAIL;
  const QRVMathPoint fixedPoint = fixedVertices[1]->GetOwnPoint();
  // Only its point was wanted.
  ownedFixed = QRVSmOwnedBody();

  _BTLSideList.RemoveAll();
  // One entry per piece is made in advance, since the loop writes by position and may settle
  // several pieces in one turn.
  for (int i = 1; i <= n; ++i) _BTLSideList.Append(1);
  QRVList<int> handled;
  for (int i = 1; i <= n; ++i) handled.Append(0);

  for (int i = 1; i <= n; ++i) {
    if (handled[i]) continue;
    QRVBody_var axis(pieces[i]);
    QRVListPtrQRVBody similar;
    // The list found includes the axis itself. Where several pieces share a tag, the turn goes on
    // with the one that borders the fixed part, as the others may not touch it at all.
    LocateSimilarDiezelAxisBodies(axis, pieces, similar);
    if (similar.Size() > 1) {
      QRVBody_var bordering;
      if (SUCCEEDED(SortSimilarDiezelAxisBody(similar, bordering)) && bordering) axis = bordering;
    }
    // From here on the list holds the other pieces of the same axis; its being empty is used below
    // to choose how a failed cut is repaired.
    similar.RemoveValue(axis.Get());

    const QRVList<QRVVertex*> ends = EndsOf(axis.Get());
    if (ends.Size() < 2) return E_FAIL;
    const QRVMathPoint start = ends[1]->GetOwnPoint();
    const QRVMathVector along = ends[2]->GetOwnPoint() - start;
    if (along.Norm() <= 0) return E_FAIL;
    const QRVMathDirection d(along);
    // Since d is a unit vector, this norm is the distance from the fixed point to the infinite
    // line. With d along X through the origin, (30, 4, 0) gives 4 and passes. (30, 0, 0) gives 0
    // and is refused even when it lies beyond the axis's ends.
    if ((d ^ (fixedPoint - start)).Norm() <= resolution)
      return Failure("QRVBendoraInternalError_ERR_0205", __LINE__);

    for (QRVCell* edge : axis->GetAllCells(1)) {
      QRVFace* face = SupportFaceOf(_hSupportBody.Get(), edge);
      if (!face || !dynamic_cast<QRVPlane*>(face->GetSurface()))
        return Failure("QRVBendoraInternalError_ERR_0209", __LINE__);
    }
    QRVMathDirection normal(0, 0, 1);
    QRVSmNewTopoTools(_ShapeTopData->GetSoftwareConfiguration())
        .GetShellMathNormalAtVertex(_GeoFactory, _hSupportBody, QRVVertex_var(ends[1]), normal);
    // Lies in the sheet and square to the axis: normal Z and direction X give Y. It serves as the
    // positive side when the sign is chosen.
    const QRVMathVector reference = normal ^ d;
    if (reference.Norm() <= 0) return E_FAIL;

    // The support cut along the axis, or along the axis with those that continue it. The extensions made
    // and the pieces cut go with the turn.
    std::vector<QRVSmOwnedBody> made, ownedCut;
    QRVListPtrQRVBody cut;
    // The parameter hides the vector of the same name declared above. Each run refills cut but
    // adds to ownedCut, so the owners are cleared before a second cut.
    const auto cutAlong = [&](const QRVListPtrQRVBody& along) {
      SplitSupportByWire(along, _hSupportBody, cut);
      for (QRVBody* body : cut) ownedCut.emplace_back(*_GeoFactory, body);
    };
    QRVBody_var extended;
    if (FAILED(CheckForExtrapolation(axis, extended)) || !extended) return E_FAIL;
    // Owned only when a new body was made; otherwise the extension is the posed piece itself,
    // which already has its owner.
    if (extended.Get() != axis.Get()) made.emplace_back(*_GeoFactory, extended.Get());
    QRVListPtrQRVBody wires;
    wires.Append(extended.Get());
    cutAlong(wires);
    // One piece or none means that the axis does not separate the support by itself, as when a
    // hole interrupts it. The cut is then repeated with the other pieces of the axis or with
    // collinear axes; with a single piece in total there is nothing to add.
    if (cut.Size() <= 1) {
      if (n == 1) return E_FAIL;
      ownedCut.clear();
      cut.RemoveAll();
      QRVListPtrQRVBody others;
      if (similar.IsEmpty())
        LocateCollinearAxisLineBody(axis, pieces, others);
      else
        for (QRVBody* other : similar) {
          QRVBody_var otherExtended;
          if (SUCCEEDED(CheckForExtrapolation(other, otherExtended)) && otherExtended) {
            others.Append(otherExtended.Get());
            if (otherExtended.Get() != other) made.emplace_back(*_GeoFactory, otherExtended.Get());
          }
        }
      // Guards against giving the splitter the same wire twice.
      for (QRVBody* other : others)
        if (!wires.Contains(other)) wires.Append(other);
      // A collinear axis that needed no extension is its own posed piece, which stays in use.
      if (similar.IsEmpty())
        for (QRVBody* other : others)
          if (!pieces.Contains(other)) made.emplace_back(*_GeoFactory, other);
      cutAlong(wires);
    }
    QRVBody_var fixedPiece;
    QRVEdge* refEdge = nullptr;
    QRVFace* fixedFace = nullptr;
    if (FAILED(LocateFixedBody(cut, fixedPiece)) ||
        FAILED(LocateFixedFaceAndRefEdge(fixedPiece, axis, refEdge, fixedFace)) || !refEdge || !fixedFace)
      return E_FAIL;
    const QRVMathVector e = refEdge->GetPointAt(QRVEdge::End) - refEdge->GetPointAt(QRVEdge::Start);
    QRVSmBody piece(fixedPiece.Get(), _ShapeTopData->GetSoftwareConfiguration());
    QRVMathDirection faceNormal(0, 0, 1);
    piece.GetNormalFaceInShell(fixedFace, faceNormal);
    short faceSign = 1;
    piece.GetCellOrientation(fixedFace, faceSign);
    // The loop stops at the boundary that contains the edge, and Locate leaves there the sense in
    // which the boundary runs along it.
    short edgeSign = 1;
    for (QRVDomain* loop : fixedFace->GetBoundingDomains())
      if (const int at = loop->Locate(refEdge, &edgeSign)) break;
    // Points from the edge into the fixed face, whichever way the edge or the face is stored. On a
    // face with normal Z, bounded counterclockwise, an edge along +X gives Z ^ X = Y, which is the
    // inner side.
    const QRVMathVector side =
        static_cast<double>(edgeSign) * ((static_cast<double>(faceSign) * faceNormal) ^ e);
    // Continuing with an inner side of Y: an axis along X has reference Y and gets 1, while the
    // same axis drawn along -X has reference -Y and gets -1. The value thus depends on the
    // direction of the axis.
    const int value = side * reference < 0 ? -1 : 1;
    const int at = pieces.Locate(axis.Get());
    _BTLSideList[at] = value;
    handled[at] = 1;
    // Pieces of the same axis take the side found for this one and are marked handled, so the
    // outer loop does not cut the support again for them.
    for (QRVBody* other : similar) {
      const int position = pieces.Locate(other);
      _BTLSideList[position] = value;
      handled[position] = 1;
    }
  }
  return _BTLSideList.Size() == n ? S_OK : E_FAIL;
}

// Returns the axis itself when it needs no extension and a new body otherwise. Callers compare the
// two pointers to know whether they have something to free.
HRESULT QRVSmFlatBendTools::CheckForExtrapolation(const QRVBody_var& axis, QRVBody_var& extended) {
  extended = nullptr;
  if (!axis || !_hSupportBody || !_GeoFactory) return E_FAIL;
  QRVFace* face = SupportFaceOf(_hSupportBody.Get(), FirstEdgeOf(axis.Get()));
  if (!face) return E_FAIL;
  const QRVList<QRVVertex*> ends = EndsOf(axis.Get());
  bool extend = false;
  int touching = 0;
  for (QRVVertex* end : ends) {
    int faces = 0;
    for (QRVCell* carrier : end->GetCarriers(_hSupportBody.Get()))
      faces += carrier->GetDimension() == 2 ? 1 : 0;
    // An end that lies on no cell of the support at all asks for an extension, whatever the other
    // end does.
    if (faces == 0 && end->GetCarriers(_hSupportBody.Get()).IsEmpty()) extend = true;
    touching += faces == 1 ? 1 : 0;
  }
  // Both ends inside one face with a single boundary mean that the line stops short of the border:
  // touching is 2, equal to the number of ends. A second boundary, such as a hole, switches this
  // test off.
  if (face->GetBoundingDomains().Size() == 1 && touching == ends.Size()) extend = true;
  if (!extend) {
    extended = axis;
    return S_OK;
  }
  QRVListPtrQRVCell around;
  QRVRawCollint signs;
  QRVSmBody support(_hSupportBody.Get(), _ShapeTopData ? _ShapeTopData->GetSoftwareConfiguration() : nullptr);
  // A face without holes lets the line be extended over the whole support, while a face with holes
  // confines it to that face.
  if (face->GetBoundingDomains().Size() == 1)
    around = _hSupportBody->GetAllCells(2);
  else
    around.Append(face);
  for (QRVCell* cell : around) {
    short sign = 1;
    // Signs are gathered in the order of the faces, as CreateBody receives them as two parallel
    // lists.
    support.GetCellOrientation(cell, sign);
    signs.Append(sign);
  }
  QRVBody* shell = nullptr;
  support.CreateBody(_GeoFactory.Get(), around, signs, shell);
  // Over the support's own faces: it goes alone.
  const QRVSmOwnedBody ownedShell(*_GeoFactory, shell, QRVSmRemoval::Alone);
  if (!shell) return E_FAIL;
  return ExtrapolLineBody(axis, shell, extended);
}

// The outcome is judged by whether a body came out; an error is cleared here and reported as
// E_FAIL. The journal is local and is dropped with the call.
HRESULT QRVSmFlatBendTools::ExtrapolLineBody(const QRVBody_var& wire, const QRVBody_var& shell,
                                             QRVBody_var& extended) {
  extended = nullptr;
  if (!wire || !shell || !_GeoFactory || !_ShapeTopData) return E_FAIL;
  QRVKBWJournalList journal(_ShapeTopData->GetSoftwareConfiguration());
  QRVTopData topData(_ShapeTopData->GetSoftwareConfiguration(), &journal);
  const HRESULT run = QRVProtect(
      [&] {
        const std::unique_ptr<QRVExtrapolOpWireOnShell> extrapolation(
            QRVCreateExtrapolOpWireOnShell(_GeoFactory.Get(), &topData, wire.Get(), shell.Get()));
        if (!extrapolation) return E_FAIL;
        extrapolation->SetExtrapolOption(0);
        extrapolation->Run();
        extended = extrapolation->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run)) QRVError::QRVCleanLastError();
  return extended ? S_OK : E_FAIL;
}

// S_OK means at least one piece, not that the support was divided: a wire that stops short can
// leave a single piece, so callers look at the count. The pieces are for the caller to free.
HRESULT QRVSmFlatBendTools::SplitSupportByWire(const QRVListPtrQRVBody& wires, const QRVBody_var& support,
                                               QRVListPtrQRVBody& pieces) {
  pieces.RemoveAll();
  if (wires.IsEmpty() || !support || !_GeoFactory || !_ShapeTopData) return E_FAIL;
  // The splitter takes one body of wires: the wires' domains, gathered.
  const QRVSmOwnedBody ownedGathered = QRVSmOwnedBody::Create(*_GeoFactory, QRVSmRemoval::Alone);
  QRVBody* gathered = ownedGathered.Get();
  for (QRVBody* wire : wires)
    if (wire)
      for (QRVDomain* domain : wire->GetDomains()) gathered->AddDomain(*domain);
  gathered->Completed();
  QRVKBWJournalList journal(_ShapeTopData->GetSoftwareConfiguration());
  QRVTopData topData(_ShapeTopData->GetSoftwareConfiguration(), &journal);
  const HRESULT run = QRVProtect(
      [&] {
        const std::unique_ptr<QRVHybSplitByWires> split(
            QRVCreateSplitShellByWires(_GeoFactory.Get(), &topData, support.Get(), gathered));
        if (!split) return E_FAIL;
        split->Run();
        pieces.Append(split->GetResultBodies());
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run)) QRVError::QRVCleanLastError();
  return pieces.IsEmpty() ? E_FAIL : S_OK;
}

// The fixed part is the first piece onto which the fixed element projects with a supporting cell.
// _hFixedBody must have been set before, which ManageBendLocation does while it gathers the axes.
HRESULT QRVSmFlatBendTools::LocateFixedBody(const QRVListPtrQRVBody& pieces, QRVBody_var& fixed) {
  fixed = nullptr;
  if (pieces.IsEmpty() || !_hFixedBody) return E_FAIL;
  for (QRVBody* piece : pieces) {
    QRVBody_var projected;
    QRVListPtrQRVCell cells;
    const HRESULT status = ProjectOnSupportBody(_hFixedBody, piece, projected, cells);
    const QRVSmOwnedBody owned(*_GeoFactory, projected.Get());
    // A projection without supporting cells does not count, even if it returned a body.
    if (SUCCEEDED(status) && cells.Size()) {
      fixed = piece;
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT QRVSmFlatBendTools::LocateFixedFaceAndRefEdge(const QRVBody_var& piece, const QRVBody_var& axis,
                                                      QRVEdge*& edge, QRVFace*& face) {
  edge = nullptr;
  face = nullptr;
  QRVEdge_var axisEdge(FirstEdgeOf(axis.Get()));
  if (!piece || !axisEdge) return E_FAIL;
  // Looks for an edge of the piece with the same ends as the axis's first edge. They are matched
  // by their extremities and not by identity, so edges made by the cut are recognised.
  for (QRVCell* cell : piece->GetAllCells(2))
    for (QRVCell* candidate : cell->GetAllCells(1)) {
      QRVEdge_var other(dynamic_cast<QRVEdge*>(candidate));
      unsigned char same = 0;
      if (other && SUCCEEDED(QRVSmTopoTools::CompareExtremities(_GeoFactory, axisEdge, other, same)) &&
          same) {
        edge = other.Get();
        face = static_cast<QRVFace*>(cell);
        return S_OK;
      }
    }
  return E_FAIL;
}

// With tags 7, 9, 7 the first axis finds pieces 1 and 3, itself included. Positions beyond the tag
// list are ignored, so the two lists need not have the same length.
HRESULT QRVSmFlatBendTools::LocateSimilarDiezelAxisBodies(const QRVBody_var& axis,
                                                          const QRVListPtrQRVBody& axes,
                                                          QRVListPtrQRVBody& similar) {
  const int at = axes.Locate(axis.Get());
  if (_AxisTagList.IsEmpty() || at < 1 || at > _AxisTagList.Size()) return E_FAIL;
  const int tag = _AxisTagList[at];
  for (int j = 1; j <= axes.Size() && j <= _AxisTagList.Size(); ++j)
    if (_AxisTagList[j] == tag) similar.Append(axes[j]);
  return similar.IsEmpty() ? E_FAIL : S_OK;
}

// Cuts the support with all the extended pieces of one axis together and chooses the first piece
// that borders the part holding the fixed element. A piece that cannot be extended is left out of
// the cut but can still be chosen.
HRESULT QRVSmFlatBendTools::SortSimilarDiezelAxisBody(const QRVListPtrQRVBody& similar,
                                                      QRVBody_var& bordering) {
  bordering = nullptr;
  QRVListPtrQRVBody extensions, cut;
  std::vector<QRVSmOwnedBody> made;
  for (QRVBody* body : similar) {
    QRVBody_var extended;
    if (FAILED(CheckForExtrapolation(body, extended)) || !extended) continue;
    extensions.Append(extended.Get());
    if (extended.Get() != body) made.emplace_back(*_GeoFactory, extended.Get());
  }
  QRVBody_var fixed;
  HRESULT status = SplitSupportByWire(extensions, _hSupportBody, cut);
  for (QRVBody* body : cut) made.emplace_back(*_GeoFactory, body);
  if (SUCCEEDED(status)) status = LocateFixedBody(cut, fixed);
  if (SUCCEEDED(status)) {
    // Reset so that success has to come from a match in the loop; otherwise the success of the cut
    // would be returned with a null body.
    status = E_FAIL;
    for (QRVBody* body : similar) {
      QRVEdge* edge = nullptr;
      QRVFace* face = nullptr;
      if (SUCCEEDED(LocateFixedFaceAndRefEdge(fixed, body, edge, face))) {
        bordering = body;
        status = S_OK;
        break;
      }
    }
  }
  return status;
}

// Finds other axes on the same line that, like this one, do not divide the support by themselves,
// so that all of them can be cut together.
HRESULT QRVSmFlatBendTools::LocateCollinearAxisLineBody(const QRVBody_var& axis,
                                                        const QRVListPtrQRVBody& axes,
                                                        QRVListPtrQRVBody& extensions) {
  const int at = axes.Locate(axis.Get());
  if (at < 1 || at > _AxisTagList.Size() || !_GeoFactory) return E_FAIL;
  const double resolution = _GeoFactory->GetTolerance().GetResolution();
  // Direction and point come from the axis feature behind the tag and not from the posed piece, so
  // two pieces are compared by the lines they were made from.
  const auto lineOf = [&](int tag, QRVMathDirection& direction, QRVMathPoint& point) {
    QRVListValQRVISpecObject_var lines;
    if (const QRVISmFlatBend_var flatBend(_hFlatBend.Get()); flatBend) flatBend->GetAxisLines(lines);
    for (const QRVISpecObject_var& line : lines)
      if (QRVMfGetDiezele(line.Get()) == tag) return SUCCEEDED(GetDirection(line, direction, point));
    return false;
  };
  QRVMathDirection direction;
  QRVMathPoint point;
  if (!lineOf(_AxisTagList[at], direction, point)) return E_FAIL;
  for (int j = 1; j <= axes.Size() && j <= _AxisTagList.Size(); ++j) {
    if (j == at) continue;
    QRVMathDirection other;
    QRVMathPoint through;
    if (!lineOf(_AxisTagList[j], other, through)) continue;
    // The first test asks for parallel directions, opposite ones included, the second for a common
    // line. With direction X from the origin, a point at (50, 0, 0) gives 0 and is kept, while
    // (50, 3, 0) gives 3 and is passed over.
    if ((direction ^ other).Norm() > resolution || (direction ^ (through - point)).Norm() >= resolution)
      continue;
    QRVBody_var extended;
    if (FAILED(CheckForExtrapolation(axes[j], extended)) || !extended) continue;
    // An extension made here goes unless it is handed on.
    QRVSmOwnedBody made(*_GeoFactory, extended.Get() != axes[j] ? extended.Get() : nullptr);
    QRVListPtrQRVBody alone, cut;
    alone.Append(extended.Get());
    SplitSupportByWire(alone, _hSupportBody, cut);
    // The pieces serve only to count them.
    std::vector<QRVSmOwnedBody> pieces;
    for (QRVBody* body : cut) pieces.emplace_back(*_GeoFactory, body);
    // An axis that cuts the support into two pieces is complete in itself and is not a missing
    // part of this one. Release passes the extension to the caller; in the other cases it goes at
    // the end of the turn.
    if (cut.Size() == 1) {
      made.Release();
      extensions.Append(extended.Get());
    }
  }
  return extensions.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmFlatBendTools::ProjectOnSupportBody(const QRVBody_var& body, const QRVBody_var& support,
                                                 QRVBody_var& projected, QRVListPtrQRVCell& supportCells) {
  projected = nullptr;
  if (!body || !support || !_GeoFactory || !_ShapeTopData) return E_FAIL;
  QRVKBWJournalList journal(_ShapeTopData->GetSoftwareConfiguration());
  QRVTopData topData(_ShapeTopData->GetSoftwareConfiguration(), &journal);
  const HRESULT run = QRVProtect(
      [&] {
        QRVBody_var input(body), onto(support);
        QRVSmProject project(_GeoFactory.Get(), &topData, input, onto, nullptr);
        // With the opposite face allowed, the reach is the thickness plus the resolution, so that
        // the other skin is still found: thickness 2 and resolution 0.001 give 2.001.
        if (_PoseOnOppositeFace)
          project.SetMaxDistance(_GeoFactory->GetTolerance().GetResolution() + _Thickness);
        else
          project.SetPosageMode(1, 0);
        project.Run();
        projected = project.GetResult();
        project.GetSupportFaces(supportCells, 0);
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run)) QRVError::QRVCleanLastError();
  // S_OK comes with a non-null body, which the caller then has to free. The supporting cells may
  // still be empty, so callers that need them check separately.
  return projected ? S_OK : E_FAIL;
}

HRESULT QRVSmFlatBendTools::ProjectOnSupportBodyInDirection(const QRVBody_var& body,
                                                            const QRVBody_var& support,
                                                            const QRVMathDirection& direction,
                                                            QRVBody_var& projected,
                                                            QRVListPtrQRVCell& supportCells) {
  projected = nullptr;
  if (!body || !support || !_GeoFactory || !_ShapeTopData) return E_FAIL;
  QRVKBWJournalList journal(_ShapeTopData->GetSoftwareConfiguration());
  QRVTopData topData(_ShapeTopData->GetSoftwareConfiguration(), &journal);
  // The projector takes the direction by non-const pointer, so it gets a local copy that lasts
  // until the run is over.
  QRVMathDirection along = direction;
  const HRESULT run = QRVProtect(
      [&] {
        QRVBody_var input(body), onto(support);
        QRVSmProject project(_GeoFactory.Get(), &topData, input, onto, &along);
        project.KeepMinDistance(1);
        project.Run();
        projected = project.GetResult();
        project.GetSupportFaces(supportCells, 0);
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run)) QRVError::QRVCleanLastError();
  return projected ? S_OK : E_FAIL;
}

// Unlike the projections, the merge works with the shape's own top data instead of a local
// journal. The edges laid down are added to the trimming lists, so calls for several wires
// accumulate.
HRESULT QRVSmFlatBendTools::CreateLyingOn(const QRVBody_var& support, const QRVBody_var& wire,
                                          const QRVListPtrQRVCell& cells, QRVBody_var& merged) {
  merged = nullptr;
  if (!support || !wire || !_GeoFactory || !_ShapeTopData) return E_FAIL;
  QRVListPtrQRVCell lyingOn;
  QRVRawCollint sides;
  const HRESULT run = QRVProtect(
      [&] {
        const std::unique_ptr<QRVSmMerge> merge(
            QRVSmCreateMerge(_GeoFactory.Get(), _ShapeTopData, wire, support, cells, 0));
        if (!merge) return E_FAIL;
        merge->Run();
        merged = merge->GetResult();
        unsigned char external = 0;
        merge->GetLyingOnEdges(lyingOn, sides, external);
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run)) {
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  if (!merged) return E_FAIL;
  _TrimCellList.Append(lyingOn);
  // Keeps the two lists the same length: an edge for which the merge gave no side gets 0.
  for (int i = 1; i <= lyingOn.Size(); ++i) _TrimIntList.Append(i <= sides.Size() ? sides[i] : 0);
  const QRVSoftwareConfiguration* configuration = _ShapeTopData->GetSoftwareConfiguration();
  // Without a configuration the level is 1, which is below 81, so the check of the ends is
  // skipped. Level 80 skips it too, and level 81 is the first to run it.
  const short level = configuration ? QRVBendoraTools::GetLevel(configuration) : 1;
  if (level < BendLineEndCheckLevel || !_hBodyToTrim) return S_OK;
  // A free end of the bend line on the sheet's border is where it should end; one that meets a single
  // edge of the solid lying between a top and a bottom face stops inside the sheet. Every edge of a solid
  // has two faces, so only the skin faces count.
  QRVList<QRVVertex*> ends;
  for (QRVCell* edge : lyingOn)
    for (QRVCell* cell : edge->GetAllCells(0)) {
      auto* vertex = static_cast<QRVVertex*>(cell);
      // Counts how many edges end at the vertex. For edges AB and BC, A and C count 1 and are free
      // ends, while B counts 2 and is dropped.
      int count = 0;
      for (QRVCell* other : lyingOn)
        for (QRVCell* bound : other->GetAllCells(0)) count += bound == vertex ? 1 : 0;
      if (count == 1 && !ends.Contains(vertex)) ends.Append(vertex);
    }
  for (QRVVertex* end : ends) {
    const QRVList<QRVCell*> carriers = end->GetCarriers(_hBodyToTrim.Get());
    QRVList<QRVCell*> edges;
    for (QRVCell* carrier : carriers)
      if (carrier->GetDimension() == 1) edges.Append(carrier);
    // An end that lies on no edge of the solid, or on several, is not judged.
    if (edges.Size() != 1) continue;
    int skinFaces = 0;
    for (const QRVCellAbove& above : edges[1]->GetCellsAbove(_hBodyToTrim.Get()))
      skinFaces += IsTopOrBottom(above.cell) ? 1 : 0;
    // An edge on the sheet's border has one skin face and one side face, so it counts 1 and
    // passes; a count of 2 means skin on both sides.
    if (skinFaces == 2) {
      RemoveBody(_hShapeBody);
      return Failure("QRVBendoraInternalError_ERR_0210", __LINE__);
    }
  }
  return S_OK;
}

HRESULT QRVSmFlatBendTools::GetClosestDomain(const QRVMathPoint& point, const QRVBody_var& body,
                                             const QRVListPtrQRVCell& edges, QRVDomain*& domain) {
  domain = nullptr;
  if (!body) return E_FAIL;
  QRVListPtrQRVCell collected;
  for (QRVCell* cell : edges)
    if (auto* edge = dynamic_cast<QRVEdge*>(cell))
      for (const int side : {QRVEdge::Start, QRVEdge::End}) collected.Append(edge->GetVertex(side));
  // A negative value stands for no distance yet, since a real distance cannot be below 0.
  double best = -1;
  for (QRVDomain* candidate : body->GetDomains()) {
    double nearest = -1;
    for (QRVCell* vertex : candidate->GetAllCells(0))
      if (collected.Contains(vertex)) {
        const double distance = point.DistanceTo(vertex->GetOwnPoint());
        if (nearest < 0 || distance < nearest) nearest = distance;
      }
    // A domain without any vertex of the given edges is left out. When that holds for all of them
    // the call still returns S_OK with a null domain, so callers must test the domain.
    if (nearest < 0) continue;
    // Distances within 1e-5 count as equal and the later domain wins. After 5.0, a domain at
    // 5.000005 is chosen while best stays 5.0, so a run of near ties cannot let the limit creep
    // upwards.
    if (best < 0 || nearest <= best + 1e-5) {
      best = nearest < best || best < 0 ? nearest : best;
      domain = candidate;
    }
  }
  return S_OK;
}

HRESULT QRVSmFlatBendTools::GetLyingOnDomain(const QRVBody_var& wire, const QRVBody_var& body,
                                             QRVDomain*& domain, bool layDown) {
  domain = nullptr;
  if (!wire || !body || !_GeoFactory || !_ShapeTopData) return E_FAIL;
  // The flag is shared by every projection of this object. It is changed for one call and put back
  // before the status is examined, so that a failure does not alter later projections.
  const bool opposite = _PoseOnOppositeFace;
  _PoseOnOppositeFace = !layDown;
  QRVBody_var projected;
  QRVListPtrQRVCell faces;
  const HRESULT status = ProjectOnSupportBody(wire, body, projected, faces);
  _PoseOnOppositeFace = opposite;
  const QRVSmOwnedBody owned(*_GeoFactory, projected.Get());
  if (FAILED(status) || faces.IsEmpty()) return E_FAIL;
  // Where the wire lies on several faces, the first one decides which domain is returned.
  domain = faces[1]->GetDomain(body.Get());
  return domain ? S_OK : E_FAIL;
}
