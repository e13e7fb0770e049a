// The maps of the flange faces that are neither rigid nor unrolled bends: foreign maps whose data are the
// faces offset to the neutral fibre in both views, the images there of the edges the flange leaves the
// sheet by, and, for one face, the guide edge that swept it.
#include <cmath>
#include <memory>

#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVHashTable.h"
#include "QRVIMfSynchroFailureReport.h"
#include "QRVIPrtPart.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVKBWJournalItem.h"
#include "QRVMsgCatalog.h"
#include "QRVSmBody.h"
#include "QRVSmFlangeFPBuildAdaptor.h"
#include "QRVSmFlangeTools.h"
#include "QRVSmMapFlangeData.h"
#include "QRVTopDomains.h"
#include "QRVVertex.h"
#include "QRVZLPTransformation.h"
#include "sheet/QRVThickenOp.h"

namespace {

constexpr const char* Source = "QRVSmFlangeFPBuildSurfacic";
constexpr const char* WarningCatalog = "QRVBendoraInternalError";
// The folded call passes this value as the view and the flat call passes 1. GiveSurfTransfoInputs
// treats every value other than this one as the flat view.
constexpr int FoldedSide = 2;
// Must stay equal to the value the profile construction writes into _SegmentKinds for a segment
// measured at (1 - K) t, since the global map tests the entries of that array against it.
constexpr int NeutralAtOneMinusK = 2;

// From this level a flange of segments all neutral at K x t offsets its global surfaces by K x t.
constexpr short KOffsetLevel = 27;
// From this level the flat neutral edges are found through the flat faces of the attachment edges.
constexpr short NeutralGuideLevel = 165;
// From this level a closed folded wire starts where the open flat wire does.
constexpr short AlignedStartLevel = 216;
// From these levels a closed reference wire runs in the order of the attachment edges.
constexpr short AttachmentOrderLevel = 332;
// Compared with _FlangeModificationLevel, not with the sheet metal level. Reaching either of the
// two thresholds is enough to turn the ordering on.
constexpr short AttachmentOrderModification = 2;

// The edges among the last images of the cells in the journal, each once and in order.
QRVListPtrQRVCell LastEdges(const QRVKBWJournalList& journal, const QRVListPtrQRVCell& cells,
                            bool repeat = false) {
  // With repeat set, an edge reached from two cells is kept twice: if a and b both end in e, the
  // result is {e, e} instead of {e}.
  QRVListPtrQRVCell edges;
  for (QRVCell* cell : cells) {
    QRVListPtrQRVGeometry images;
    journal.FindLasts(cell, images);
    for (QRVGeometry* image : images)
      if (auto* edge = dynamic_cast<QRVEdge*>(image); edge && (repeat || !edges.Contains(edge)))
        edges.Append(edge);
  }
  return edges;
}

// Null when no last image of the cell is an edge. OrderClosedWire skips such nulls, so its callers
// may put the result in an ordered list unchecked.
QRVEdge* FirstLastEdge(const QRVKBWJournalList& journal, QRVCell* cell) {
  QRVListPtrQRVGeometry images;
  journal.FindLasts(cell, images);
  for (QRVGeometry* image : images)
    if (auto* edge = dynamic_cast<QRVEdge*>(image)) return edge;
  return nullptr;
}

// The wire belongs to the body, so the pointer has to be fetched again once the body has been
// replaced.
QRVWire* FirstWire(const QRVBody_var& body) {
  if (!body) return nullptr;
  for (QRVDomain* domain : body->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) return wire;
  return nullptr;
}

// Journal orders at any depth, in journal order.
template <class Visit>
bool WalkItems(const QRVKBWJournalList& journal, const Visit& visit) {
  // A nested list is walked completely before the next entry of its parent. As soon as visit
  // returns true the walk ends at all depths, and that true is passed up to the caller.
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList()) {
      if (WalkItems(*nested, visit)) return true;
    } else if (QRVKBWJournalItem* item = entry->CastToReportItem(); item && visit(*item)) {
      return true;
    }
  }
  return false;
}

// The sign starts at 2, which is neither 1 nor -1, so a missing domain cannot be mistaken for one
// that holds the cell in a known sense.
short SignIn(const QRVDomain* domain, const QRVCell* cell) {
  short sign = 2;
  if (domain) domain->Locate(cell, &sign);
  return sign;
}

}  // namespace

// The neutral fibre lies at (1 - K) t from the faces of a segment that keeps its length there, at K t
// otherwise; the offset never reaches the other skin.
double QRVSmFlangeFPBuildAdaptor::NeutralOffset(bool atOneMinusK) const {
  // With t = 2, K = 0.4 and a relative orientation of 1, the result is 0.6 x 2 = 1.2 at (1 - K) t
  // and 0.4 x 2 = 0.8 at K t. An orientation of -1 gives -1.2 and -0.8.
  const double s = _RelativeOrientation;
  double d = (atOneMinusK ? 1 - _KFactor : _KFactor) * s * _Thickness;
  // The test is on the magnitude and the orientation is put back afterwards, so both sides are
  // treated alike. K = 0 at (1 - K) t, or K = 1 at K t, would give the full thickness; the offset
  // then stops two resolutions short of it.
  if (std::abs(std::abs(d) - _Thickness) < 2 * _Resolution) d = (_Thickness - 2 * _Resolution) * s;
  return d;
}

// A body of the cells, as domains the modeler builds from them; null when it cannot.
QRVBody_var QRVSmFlangeFPBuildAdaptor::DomainsOf(const QRVListPtrQRVCell& cells,
                                                 const QRVList<short>* signs) {
  QRVBody_var body(_Factory->CreateBody());
  // This data carries no journal, so building the domains adds nothing to the journals in which
  // the callers look up edge images.
  QRVTopData plain(_Configuration.Get(), nullptr);
  const HRESULT made = QRVProtect(
      [&] { return QRVCreateTopCreateDomains(_Factory.Get(), body.Get(), cells, signs, nullptr, &plain); },
      Source, __LINE__);
  if (SUCCEEDED(made)) return body;
  // The pending error is taken and the body created above is removed, so a failure leaves nothing
  // in the factory and the caller sees only a null result.
  QRVError::TakePendingError();
  _Factory->Remove(body.Get());
  return {};
}

// The faces of the body offset by one distance; null when the offset fails.
QRVBody_var QRVSmFlangeFPBuildAdaptor::OffsetFaces(QRVTopData* topData, const QRVBody_var& body,
                                                   const QRVListPtrQRVFace& faces, double offset) {
  QRVBody_var result;
  if (!body) return result;
  const HRESULT run = QRVProtect(
      [&] {
        // The operator works with the caller's topData. Its journal is what later leads from an
        // original edge to its image on the offset faces, so the offset has to run before any such
        // lookup.
        QRVThick thick(topData, body.Get(), 0);
        thick.Append(faces, offset);
        thick.Run();
        result = QRVBody_var(thick.GetResult());
        return HRESULT(S_OK);
      },
      Source, __LINE__);
  if (FAILED(run)) {
    QRVError::TakePendingError();
    result = QRVBody_var();
  }
  return result;
}

// Chooses the edges in each view and leaves the map to the overload. Without an edge, both views
// use the face's own edges among the shape edges. With one, the folded side uses just that edge,
// and the flat side uses what the flat images of the face and of the reference have in common, or
// the flat shape edges when the reference has no flat image.
HRESULT QRVSmFlangeFPBuildAdaptor::ComputeSurfacicTransfo(QRVFace_var face, int& kind, QRVCell* edge,
                                                          QRVCell* reference) {
  if (!face) return E_FAIL;
  QRVFace* flat = FlatImage(face.Get());
  if (!flat) return E_FAIL;
  const auto amongShapeEdges = [](QRVFace* of, const QRVListPtrQRVGeometry& shapeEdges) {
    QRVListPtrQRVCell edges;
    for (QRVCell* cell : of->GetAllCells(1))
      if (shapeEdges.Contains(cell)) edges.Append(cell);
    return edges;
  };
  QRVListPtrQRVCell foldedEdges, flatEdges;
  if (!edge) {
    foldedEdges = amongShapeEdges(face.Get(), _FoldedShapeEdges);
    flatEdges = amongShapeEdges(flat, _FlatShapeEdges);
  } else {
    foldedEdges.Append(edge);
    if (QRVFace* flatReference = FlatImage(reference))
      flatEdges = QRVCell::GetCommonCells(flatReference, flat, 1);
    else
      flatEdges = amongShapeEdges(flat, _FlatShapeEdges);
  }
  ComputeSurfacicTransfo(face, foldedEdges, QRVFace_var(flat), flatEdges, kind);
  return S_OK;
}

// Builds the same inputs for both views, then one foreign map that pairs them. Empty edge lists
// are refused before anything is created in the factory.
HRESULT QRVSmFlangeFPBuildAdaptor::ComputeSurfacicTransfo(const QRVFace_var& face,
                                                          const QRVListPtrQRVCell& foldedEdges,
                                                          const QRVFace_var& flat,
                                                          const QRVListPtrQRVCell& flatEdges, int& kind) {
  if (!face || !flat || foldedEdges.IsEmpty() || flatEdges.IsEmpty()) return E_INVALIDARG;
  // One fresh journal serves both views. It holds no earlier orders, and each view searches it
  // with its own edges, so the images of one are not taken for those of the other.
  QRVKBWJournalList journal(_TopData.GetSoftwareConfiguration());
  QRVTopData topData(_TopData.GetSoftwareConfiguration(), &journal);

  QRVBody_var foldedSurface, foldedCurve, foldedSpine, flatSurface, flatCurve, flatSpine;
  GiveSurfTransfoInputs(&topData, kind, face, foldedEdges, FoldedSide, foldedSurface, foldedCurve,
                        foldedSpine);
  GiveSurfTransfoInputs(&topData, kind, flat, flatEdges, 1, flatSurface, flatCurve, flatSpine);

  const QRVIZLPTransformation_var maps(_Flange.Get());
  if (!maps) return E_FAIL;
  QRVIMapFactory_var factory;
  maps->GetMapFactory(factory);
  if (!factory) return E_FAIL;
  // The pointer is kept because the reference curves and surfaces are set through it after the map
  // has been created from it.
  auto* data = new QRVSmMapFlangeData();
  const QRVIMapForeign_var map = factory->CreateForeignMap(data);
  if (!map) return E_FAIL;
  // A spine known in one view only would pair a guide with nothing.
  if (foldedSpine && flatSpine) data->SetSpnCurves(foldedSpine.Get(), flatSpine.Get());
  data->SetRefCurves(foldedCurve.Get(), flatCurve.Get());
  data->SetRefSurfaces(foldedSurface.Get(), flatSurface.Get());
  maps->AppendTransformation(map.Get());
  // The list receives a bare pointer, so this reference keeps the map alive once the local handle
  // is released on return.
  map->AddRef();
  // The two lists run in parallel: the same position gives a map and the folded face it was made
  // for. Append to both or to neither.
  _SurfacicTransformations.Append(map.Get());
  _SurfacicFaces.Append(face.Get());
  return S_OK;
}

// Gives the neutral surface, the reference curve on it and, where the sweep knows one, the guide
// edge. The steps depend on each other: the offset fills the journal, the curve is read from it,
// and the guide then fixes the curve's sense.
HRESULT QRVSmFlangeFPBuildAdaptor::GiveSurfTransfoInputs(QRVTopData* topData, int& kind,
                                                         const QRVFace_var& face,
                                                         const QRVListPtrQRVCell& edges, int view,
                                                         QRVBody_var& surface, QRVBody_var& curve,
                                                         QRVBody_var& spine) {
  surface = curve = spine = QRVBody_var();
  if (!topData || !face) return E_FAIL;
  const bool folded = view == FoldedSide;
  const QRVBody_var& shape = folded ? _FoldedFlangeBody : _FlatFlangeShape;
  const QRVBody_var& guide = folded ? _FoldedGuideBody : _FlatGuideBody;

  // The face is offset alone with sign 1, which drops the orientation it has in the shape, so that
  // orientation goes into the distance instead. A face held at -1 with a neutral offset of 1.2 is
  // offset by -1.2; any other orientation value leaves 1.2.
  short orientation = 2;
  QRVSmBody(shape.Get(), _Configuration.Get()).GetCellOrientation(face.Get(), orientation);
  const double sign = orientation == -1 ? -1 : 1;

  const QRVList<short> up{1};
  if (const QRVBody_var single = DomainsOf({face.Get()}, &up)) {
    surface = OffsetFaces(topData, single, {face.Get()}, sign * NeutralOffset(kind == NeutralAtOneMinusK));
    // The one-face body was only the input of the offset and is removed whether or not the offset
    // succeeded.
    _Factory->Remove(single.Get());
  }

  QRVKBWJournalList* journal = topData->GetJournal();
  if (!journal) return E_FAIL;
  // The journal is closed before it is searched, so that LastEdges gets the final images and not
  // intermediate ones.
  journal->Tass();
  curve = DomainsOf(LastEdges(*journal, edges), nullptr);

  // The sweep journal is searched for edges of the flat guide, so a folded face is first replaced
  // by its flat image.
  QRVCell* swept = folded && _FaceImageTable ? FlatImage(face.Get()) : face.Get();
  QRVEdge* guideEdge = nullptr;
  // Once closed, the sweep's orders lead from the flat guide itself, not from its laid copy.
  if (_SweepJournal) _SweepJournal->Tass();
  if (_SweepJournal && swept)
    WalkItems(*_SweepJournal, [&](const QRVKBWJournalItem& item) {
      // Only an order that ends in the swept face and starts from an edge of the flat guide
      // counts. The first such edge stops the walk.
      if (!item.GetLastObjs().Contains(swept)) return false;
      for (QRVGeometry* object : item.GetFirstObjs())
        if (auto* candidate = dynamic_cast<QRVEdge*>(object);
            candidate && candidate->BelongsTo(_FlatGuideBody.Get())) {
          guideEdge = candidate;
          return true;
        }
      return false;
    });
  // For the folded view the edge found is still one of the flat guide. The mapping journal leads
  // back to the edge it came from; the edge itself may be among the origins and is passed over.
  if (folded && guideEdge && _MappingJournal) {
    QRVListPtrQRVGeometry origins;
    _MappingJournal->FindFirsts(guideEdge, origins);
    for (QRVGeometry* origin : origins)
      if (auto* from = dynamic_cast<QRVEdge*>(origin); from && from != guideEdge) {
        guideEdge = from;
        break;
      }
  }
  // A face without a guide edge is no failure: surface and curve stand, and the null spine makes
  // the caller leave the spine curves unset.
  if (!guideEdge) return S_OK;

  short guideSign = 2;
  QRVSmTopoTools::GetOrientation(QRVCell_var(guideEdge), guide.Get(), guideSign);
  // The first edge's sign in the wire says how the wire runs along it, and the chords say whether
  // that edge and the guide point the same way. With sign 1, opposed chords and a guide sign of 1,
  // the sign becomes -1, differs from the guide's, and the wire is reversed.
  if (QRVWire* wire = FirstWire(curve); wire && wire->GetCellCount() > 0) {
    short edgeSign = 2;
    auto* first = static_cast<QRVEdge*>(wire->GetCell(1, &edgeSign));
    QRVMathVector along, guideAlong;
    if (first->GetVertex(QRVEdge::Start) && first->GetVertex(QRVEdge::End) &&
        guideEdge->GetVertex(QRVEdge::Start) && guideEdge->GetVertex(QRVEdge::End)) {
      along = first->GetPointAt(QRVEdge::End) - first->GetPointAt(QRVEdge::Start);
      guideAlong = guideEdge->GetPointAt(QRVEdge::End) - guideEdge->GetPointAt(QRVEdge::Start);
    }
    // A closed edge whose ends coincide has a zero chord, so the product is 0 and the sign stays
    // as it is.
    if (along * guideAlong < -_Resolution) edgeSign = edgeSign == -1 ? 1 : -1;
    if (edgeSign != guideSign) wire->Reverse();
  }
  // No signs are given to the modeler here, so the resulting sense is checked and, if needed,
  // turned to the one the edge has in the guide body.
  spine = DomainsOf({guideEdge}, nullptr);
  if (QRVWire* wire = FirstWire(spine); wire && SignIn(wire, guideEdge) != guideSign) wire->Reverse();
  return S_OK;
}

// Goes from a folded attachment edge to its face, to the flat image of that face, to the edge
// there that touches the flat sheet, and finally to that edge's image on the neutral offset. The
// journal must already hold the flat offset and be closed.
HRESULT QRVSmFlangeFPBuildAdaptor::GetEdgesForFPNeutralGuide(QRVCell* edge, QRVKBWHashTableWithAssoc* pairing,
                                                             QRVKBWJournalList* journal,
                                                             QRVListPtrQRVCell& candidates,
                                                             QRVCell*& result) {
  result = nullptr;
  if (!edge || !journal || !_FoldedFlangeBody) return E_FAIL;
  QRVListPtrQRVCell faces;
  QRVSmTopoTools::GetBoundedFaces(_FoldedFlangeBody, QRVCell_var(edge), faces);
  QRVCell* face = faces.IsEmpty() ? nullptr : faces[1];
  if (auto* paired = pairing ? static_cast<QRVCell*>(pairing->Locate(edge)) : nullptr) {
    QRVListPtrQRVCell around;
    QRVSmTopoTools::GetBoundedFaces(_FoldedFlangeBody, QRVCell_var(paired), around);
    // When the edge is paired with another one, the face wanted lies across the paired edge.
    // Removing the edge's own face leaves that neighbour; if nothing is left, as when the edge is
    // paired with itself on a border, the own face is kept.
    if (!around.IsEmpty() && face) {
      around.RemoveValue(face);
      if (!around.IsEmpty()) face = around[1];
    }
  }
  QRVCell* flat = nullptr;
  if (face && _ShapeJournal) {
    QRVListPtrQRVGeometry images;
    _ShapeJournal->FindLasts(face, images);
    for (QRVGeometry* image : images)
      if ((flat = dynamic_cast<QRVFace*>(image))) break;
  }
  QRVCell* met = nullptr;
  if (flat)
    for (QRVCell* candidate : flat->GetAllCells(1)) {
      if (candidate->GetCarriers(_FlatInputBody.Get()).IsEmpty() &&
          candidate->GetCellsAboveCount(_FlatInputBody.Get()) == 0)
        continue;
      // A touching edge still among the candidates is taken and removed, so the next attachment
      // edge on the same flat face gets another. If a and b both touch, the first call takes a and
      // the second b. When no candidate is left, the last touching edge serves.
      met = candidate;
      if (candidates.Contains(candidate)) {
        candidates.RemoveValue(candidate);
        break;
      }
    }
  if (met) result = FirstLastEdge(*journal, met);
  return result ? S_OK : E_FAIL;
}

// The three warnings that the reference wires of the two views do not match; the map is still made.
void QRVSmFlangeFPBuildAdaptor::WarnOfUnmatchedWires() {
  // The report manager is looked for on the container first and then on its part. Without one, no
  // warning is given.
  const QRVIPrtContainer_var container = _Flange ? _Flange->GetFeatContainer() : nullptr;
  QRVIMfSynchroFailureReportMng_var reports;
  if (container) reports = container;
  if (!reports && container) reports = QRVIMfSynchroFailureReportMng_var(container->GetPart());
  if (!reports) return;
  const char* keys[] = {"Flange_WarningMessage_1", "Flange_WarningMessage_2", "Flange_WarningMessage_3"};
  // Only the first message is attached to the flange; the other two are added without an object.
  for (int i = 0; i < 3; ++i)
    reports->AddFailure(i == 0 ? _Flange.Get() : nullptr,
                        QRVMsgCatalog::BuildMessage(WarningCatalog, keys[i]));
}

// Rebuilds a closed wire in the order of the attachment edges: each position takes the edge that the
// attachment edge gives, with its sense in the wire. The body is replaced only when no edge is lost.
void QRVSmFlangeFPBuildAdaptor::OrderClosedWire(QRVBody_var& wireBody, const QRVListPtrQRVCell& ordered) {
  QRVWire* wire = FirstWire(wireBody);
  if (!wire || !wire->IsClosed()) return;
  QRVListPtrQRVCell cells;
  QRVList<short> signs;
  for (QRVCell* edge : ordered) {
    short sign = 2;
    // Nulls, edges outside the wire and repeated edges are skipped. The count below then decides:
    // a wire of four edges for which only three are found stays as it was.
    if (!edge || !wire->Locate(edge, &sign) || cells.Contains(edge)) continue;
    cells.Append(edge);
    signs.Append(sign);
  }
  if (cells.Size() != wireBody->GetAllCells(1).Size()) return;
  if (QRVBody_var rebuilt = DomainsOf(cells, &signs)) {
    // Wire pointers taken from the old body must not be used after this. If the rebuilding fails,
    // the old body is kept.
    _Factory->Remove(wireBody.Get());
    wireBody = rebuilt;
  }
}

// Makes one map for the whole flange: both shapes offset by the same distance, and on each a
// reference wire through the attachment edges. The transformation is set only at the very end, so
// it is null after every failure.
HRESULT QRVSmFlangeFPBuildAdaptor::ComputeGlobalSurfacicTransfo(QRVTopData* topData,
                                                                QRVIMapTransformation_var& transformation) {
  transformation = QRVIMapTransformation_var();
  if (!topData) return E_FAIL;
  // Stays -1 for a flange that is not predefined, which rules out cleaning. The same decision is
  // used for both views, so a cleaned folded shape is matched with a cleaned flat one.
  int trimType = -1;
  if (const QRVISmPredefinedFlange_var predefined(_Flange.Get()); predefined)
    predefined->GetTrimType(trimType);
  const bool clean = trimType == 1 || trimType == 2;
  if (clean && FAILED(CleanShape(topData, _FoldedFlangeBody, _FoldedCleanShape))) return E_FAIL;
  const QRVBody_var folded = clean ? _FoldedCleanShape : _FoldedFlangeBody;
  if (!folded) return E_FAIL;

  QRVKBWJournalList journal(topData->GetSoftwareConfiguration());
  QRVTopData offsets(topData->GetSoftwareConfiguration(), &journal);

  QRVListPtrQRVFace imaged;
  bool allImaged = true;
  for (QRVCell* face : _FlangeFaces) {
    if (QRVFace* flat = FlatImage(face); !flat)
      allImaged = false;
    else if (!imaged.Contains(static_cast<QRVFace*>(face)))
      imaged.Append(static_cast<QRVFace*>(face));
  }
  const QRVListPtrQRVCell attachments = AttachmentEdges(folded, _FoldedInputBody);

  // Without an image for every face the offset works on the imaged faces alone, and each attachment edge
  // is paired with the edge of that shell nearest to it: the one its face shares with an imaged face.
  QRVBody_var shell = folded;
  std::unique_ptr<QRVKBWHashTableWithAssoc> pairing;
  if (!allImaged) {
    QRVListPtrQRVCell cells;
    QRVList<short> signs;
    for (QRVFace* face : imaged) {
      short sign = 1;
      // Each face keeps the sign it has in the folded shape, so that one signed distance moves the
      // whole shell to the same side.
      QRVSmTopoTools::GetOrientation(QRVCell_var(face), folded, sign);
      cells.Append(face);
      signs.Append(sign);
    }
    shell = DomainsOf(cells, &signs);
    if (!shell) return E_FAIL;
    pairing = std::make_unique<QRVKBWHashTableWithAssoc>(attachments.Size());
    int entries = 0;
    for (QRVCell* edge : attachments) {
      QRVListPtrQRVCell bounded;
      QRVSmTopoTools::GetBoundedFaces(_FoldedFlangeBody, QRVCell_var(edge), bounded);
      if (bounded.IsEmpty()) continue;
      // Counts the attachment edges that bound a face. Each must end up with a partner: with three
      // counted and two paired, the size check after the loop gives up.
      ++entries;
      if (edge->BelongsTo(shell.Get())) {
        pairing->Insert(edge, edge);
        continue;
      }
      for (QRVCell* candidate : shell->GetAllCells(2)) {
        // The edge's own face would share all its edges with itself, so it is left out of the
        // search for a neighbour.
        if (candidate == bounded[1]) continue;
        const QRVListPtrQRVCell common = QRVCell::GetCommonCells(bounded[1], candidate, 1);
        // Two or more shared edges leave no single partner to choose, so the computation stops
        // rather than pick one.
        if (common.Size() >= 2) return E_FAIL;
        if (common.Size() == 1) {
          pairing->Insert(edge, common[1]);
          break;
        }
      }
    }
    if (pairing->Size() != entries) return E_FAIL;
  }
  const auto paired = [&](QRVCell* edge) -> QRVCell* {
    return pairing ? static_cast<QRVCell*>(pairing->Locate(edge)) : edge;
  };

  // A single distance has to serve all segments, so one segment at (1 - K) t decides for the whole
  // flange. With t = 2, K = 0.4 and orientation 1, kinds {1, 1} give 0.8 from KOffsetLevel on,
  // while {1, 2} give 1.2.
  bool anyAtOneMinusK = false;
  for (int i = 0; i < _SegmentKindCount && _SegmentKinds; ++i)
    anyAtOneMinusK = anyAtOneMinusK || _SegmentKinds[i] == NeutralAtOneMinusK;
  const double offset = NeutralOffset(anyAtOneMinusK || _SheetMetalLevel < KOffsetLevel);
  const QRVBody_var foldedOffset = OffsetFaces(&offsets, shell, imaged, offset);
  // Without pairing, shell is the flange shape itself and must stay; only the shell built here is
  // removed, once the offset has used it.
  if (shell != folded) _Factory->Remove(shell.Get());

  journal.Tass();
  // The ends follow the order of the attachment edges, which the ordering of the closed wire below
  // relies on.
  QRVListPtrQRVCell ends;
  for (QRVCell* edge : attachments) {
    QRVCell* at = paired(edge);
    if (!at) return E_FAIL;
    ends.Append(at);
  }
  _FoldedReferenceWire = DomainsOf(LastEdges(journal, ends), nullptr);
  const QRVSmFlangeTools tools;
  const bool attachmentOrder =
      _FlangeModificationLevel >= AttachmentOrderModification || _SheetMetalLevel >= AttachmentOrderLevel;
  // Each view's wire is turned to agree with the guide of its own view, so that the two run in
  // corresponding senses. This comes before the ordering, which copies the signs from the wire as
  // it then stands.
  if (QRVWire* w1 = FirstWire(_FoldedReferenceWire)) {
    if (!tools.CompareParallelWiresOrientation(&offsets, _Factory, _Resolution, _FoldedGuideBody,
                                               _FoldedReferenceWire))
      w1->Reverse();
    if (attachmentOrder) {
      QRVListPtrQRVCell ordered;
      for (QRVCell* at : ends) ordered.Append(FirstLastEdge(journal, at));
      OrderClosedWire(_FoldedReferenceWire, ordered);
    }
  }

  QRVBody_var flatBody = _FlatFlangeShape;
  if (clean) {
    if (FAILED(CleanShape(topData, _FlatFlangeShape, _FlatCleanShape))) return E_FAIL;
    flatBody = _FlatCleanShape;
  }
  QRVListPtrQRVFace flatFaces;
  if (flatBody)
    for (QRVCell* face : flatBody->GetAllCells(2)) flatFaces.Append(static_cast<QRVFace*>(face));
  const QRVBody_var flatOffset = OffsetFaces(&offsets, flatBody, flatFaces, offset);
  // The flat offset has added orders to the same journal, so it is closed again before the flat
  // edges are looked up.
  journal.Tass();

  QRVListPtrQRVCell flatAttachments = AttachmentEdges(flatBody, _FlatInputBody);
  QRVListPtrQRVCell neutral;
  QRVListPtrQRVCell perAttachment;
  if (_SheetMetalLevel < NeutralGuideLevel) {
    neutral = LastEdges(journal, flatAttachments, true);
  } else {
    for (QRVCell* edge : attachments) {
      QRVCell* found = nullptr;
      GetEdgesForFPNeutralGuide(edge, pairing.get(), &journal, flatAttachments, found);
      // Nulls are kept here so that each position still answers to an attachment edge, while
      // neutral takes only the edges found, since it goes to the modeler.
      perAttachment.Append(found);
      if (found) neutral.Append(found);
    }
  }
  QRVBody_var flatWire = DomainsOf(neutral, nullptr);
  if (QRVWire* w2 = FirstWire(flatWire)) {
    if (!tools.CompareParallelWiresOrientation(&offsets, _Factory, _Resolution, _FlatGuideBody, flatWire))
      w2->Reverse();
    if (attachmentOrder) OrderClosedWire(flatWire, perAttachment);
  }

  // Both wires are fetched anew because OrderClosedWire may have replaced their bodies. A missing
  // wire counts as zero edges.
  QRVWire *w1 = FirstWire(_FoldedReferenceWire), *w2 = FirstWire(flatWire);
  const int foldedCount = w1 ? w1->GetCellCount() : 0, flatCount = w2 ? w2->GetCellCount() : 0;
  if (!tools.CheckWireContinuity(_Configuration.Get(), _Factory, _FoldedReferenceWire) ||
      !tools.CheckWireContinuity(_Configuration.Get(), _Factory, flatWire) || foldedCount != flatCount)
    WarnOfUnmatchedWires();

  // A closed wire has no natural start, whereas the open flat one begins at an end. Without a
  // common start, the same position along the two wires would not mean corresponding places.
  if (_SheetMetalLevel >= AlignedStartLevel && w1 && w2 && w1->IsClosed() && !w2->IsClosed())
    StartClosedWireAt(_FoldedReferenceWire, *w2);

  const QRVIZLPTransformation_var maps(_Flange.Get());
  if (!maps) return E_FAIL;
  QRVIMapFactory_var factory;
  maps->GetMapFactory(factory);
  if (!factory) return E_FAIL;
  auto* data = new QRVSmMapFlangeData();
  const QRVIMapForeign_var map = factory->CreateForeignMap(data);
  if (!map) return E_FAIL;
  data->SetRefCurves(_FoldedReferenceWire.Get(), flatWire.Get());
  data->SetRefSurfaces(foldedOffset.Get(), flatOffset.Get());
  maps->AppendTransformation(map.Get());
  transformation = QRVIMapTransformation_var(map.Get());
  return S_OK;
}

// A closed folded wire starts at its vertex that coincides with an end of the open flat wire.
void QRVSmFlangeFPBuildAdaptor::StartClosedWireAt(const QRVBody_var& wireBody, const QRVWire& open) const {
  QRVWire* closed = FirstWire(wireBody);
  if (!closed) return;
  QRVVertex *first = nullptr, *last = nullptr;
  open.GetExtremities(first, last);
  for (QRVVertex* end : {first, last}) {
    if (!end) continue;
    // A wire of n edges has positions 0 to n, hence the inclusive bound. A match at position 0
    // means the wire already starts there, so it is left alone.
    for (int position = 0; position <= closed->GetCellCount(); ++position) {
      QRVVertex* vertex = closed->GetVertex(position);
      if (!vertex || (vertex->GetOwnPoint() - end->GetOwnPoint()).Norm() > _Resolution) continue;
      if (position > 0) closed->Restart(*vertex);
      return;
    }
  }
}
