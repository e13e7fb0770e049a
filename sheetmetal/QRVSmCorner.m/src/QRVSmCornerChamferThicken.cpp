// The shape of the corners made into the sheet: the skin is trimmed by the shape and thickened back
// (trim by thickness), or the shape's faces are sewn into the solid (trim by 3D, sewing of the skin).
#include <algorithm>
#include <memory>

#include "QRVFace.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVSmBody.h"
#include "QRVSmCornerChamfer.h"
#include "QRVSmCornerChamferTools.h"
#include "QRVSmExtractTools.h"
#include "QRVSmLyingCell.h"
#include "QRVSmTrimBy3D.h"
#include "QRVSmTrimByThick.h"
#include "QRVVolume.h"

namespace {

// Turns the corner shape held in _shapeBody into _resultBody and _resultJournal by one of three
// routes: TrimByThick, TrimBy3D or SewSkin. Only the first works on the skin, so ExtractSkin has
// to fill _skinBody before it, and RemoveExtractSkin drops that body afterwards. For the trim by
// thickness, the shape is walked from domains down to edges, and each edge kept is given a side
// and a skin shell. The same walk decides, through _firstBoundingFace, whether the simplified trim
// stays possible. A route whose run fails leaves neither a result body nor a result journal.
constexpr const char* Source = "QRVSmCorner.m/src/QRVSmCornerChamferThicken";
// From this level the trim by thickness is simplified around the corner.
constexpr short SimplifyCornerLevel = 336;
// The skin is the bottom side of the sheet, which lies between the offsets 0 and the thickness from it.
constexpr int BottomSide = 1;
// A shell's edges run with its faces, so the sheet kept is on the other side of them than a wire's.
constexpr short WireFactor = 1;
constexpr short ShellFactor = -1;

}  // namespace

// Any skin held from an earlier call is dropped first. With an operator other than the trim by
// thickness the method still succeeds, but _skinBody stays empty.
HRESULT QRVSmCornerChamfer::ExtractSkin() {
  RemoveBody(_skinBody);
  QRVSmThickOperatorType kind = QRVSmThickOperatorNone;
  if (const HRESULT asked = GetThickOperator(kind); FAILED(asked)) return asked;
  if (kind != QRVSmThickOperatorTrimByThick) return S_OK;

  auto journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  const QRVTopData topData(_configuration.Get(), journal.get());
  QRVBody* skin = nullptr;
  double first = 0, second = _thickness;
  if (const HRESULT extracted = QRVSmExtractTools::Extract2DBody(_builtViewInput, BottomSide, _thickness,
                                                                 topData, skin, first, second, 0);
      FAILED(extracted))
    return extracted;
  _skinBody = skin;
  unsigned char needed = 0;
  const HRESULT asked = IsExtractSkinJournalNeeded(needed);
  // The extraction's journal passes to _shapeJournal only outside a preview and when it is asked
  // for. Otherwise the unique_ptr deletes it on return and the skin is kept without a record.
  if (!_preview && needed) InsertJournal(journal.release(), &_shapeJournal);
  return asked;
}

// The deletion is reported into _shapeJournal, the journal that ExtractSkin adds its own to. The
// report flag starts at 0, so nothing is asked for unless the query sets it.
HRESULT QRVSmCornerChamfer::RemoveExtractSkin() {
  unsigned char report = 0;
  IsRemoveExtractSkinJournalNeeded(report);
  QRVTopData topData(_configuration.Get(), _shapeJournal);
  const HRESULT removed =
      QRVSmCornerChamferTools().RemoveBodyAndReportDeletion(_factory, topData, report, _skinBody);
  // After a failed removal the member keeps its pointer, so the body is not lost from view.
  if (SUCCEEDED(removed)) _skinBody = nullptr;
  return removed;
}

HRESULT QRVSmCornerChamfer::ManageSimplifyTrimByThickActivation() {
  // Both flags start at 1 and only _simplify is then lowered. At level 335 it becomes 0; at level
  // 336 it stays 1 unless the simplification is disabled.
  _simplify = _simplifyAllowed = 1;
  if (QRVSmCornerChamferTools::IsSimplifyCornerDisabled() || _level < SimplifyCornerLevel) _simplify = 0;
  return S_OK;
}

// This can only switch the simplification off: a keep of 1 leaves _simplify as it was, so it never
// revives one that the level has ruled out.
HRESULT QRVSmCornerChamfer::ManageSimplifyTrimByThickRestriction(unsigned char keep) {
  if (_simplifyAllowed && !keep) _simplify = 0;
  return S_OK;
}

// Each edge of the shape splits the skin shell it lies on; the side it keeps follows its sense in the
// shape, so that the corner is cut away and the rest of the sheet thickened back.
HRESULT QRVSmCornerChamfer::TrimByThick() {
  _resultBody = nullptr;
  delete _resultJournal;
  // The journal must exist before the operator is created, since topData hands it over for the
  // operator to report into.
  _resultJournal = new QRVKBWJournalList(_configuration.Get());
  QRVTopData topData(_configuration.Get(), _resultJournal);

  QRVListPtrQRVShell skinShells;
  QRVRawCollint orientations;
  // The two lists grow together, so that the orientation at a position belongs to the shell at the
  // same position; each shell gets 1.
  if (_skinBody)
    for (QRVDomain* domain : _skinBody->GetDomains())
      if (auto* shell = dynamic_cast<QRVShell*>(domain)) skinShells.Append(shell), orientations.Append(1);
  ManageSimplifyTrimByThickActivation();

  // The operator is declared outside the protected block so that its result can still be fetched,
  // and removed if need be, when the block returns a failure.
  std::unique_ptr<QRVSmTrimByThick> trim;
  HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        trim.reset(QRVSmCreateTrimByThick(_builtViewInputBody, &topData, _shapeBody.Get(),
                                          QRVSmTrimByThickOrientPositive, _skinBody.Get(), orientations,
                                          skinShells, 0.0, _thickness, 0));
        if (!trim) return E_FAIL;
        // The search for sides starts from the current _simplify and may lower it. The outcome has
        // to be applied before the operator is told to simplify, and that in turn comes before
        // Run.
        unsigned char keep = _simplify;
        QRVListPtrQRVEdge edges;
        QRVRawCollint sides;
        QRVListPtrQRVShell shells;
        if (const HRESULT sided = GetEdgesSides(edges, sides, shells, keep); FAILED(sided)) return sided;
        ManageSimplifyTrimByThickRestriction(keep);
        // The three lists are parallel and counted from 1: edge i splits shell i on side i.
        for (int i = 1; i <= edges.Size(); ++i)
          trim->SetSideForSplittingEdge(edges[i], shells[i], static_cast<short>(sides[i]), 0);
        if (_simplify) trim->SetSimplifyAroundBorderLyingOn(QRVSmSimplifySkinFaces);
        trim->SetReportTransformation(1);
        trim->Run();
        return S_OK;
      },
      Source, __LINE__);
  if (trim) {
    _resultBody = trim->GetResult();
    // A result is taken up even if the code has already failed; the last block then removes it
    // with its journal.
    if (_resultBody) {
      _resultJournal->Tass();
      if (_simplify) ModifyJournalForSimplifyCornerFace();
    } else if (SUCCEEDED(code)) {
      code = E_FAIL;
    }
  }
  if (SUCCEEDED(code) && !_resultBody) code = E_FAIL;
  if (FAILED(code)) {
    RemoveBody(_resultBody);
    delete std::exchange(_resultJournal, nullptr);
  }
  return code;
}

HRESULT QRVSmCornerChamfer::GetEdgesSides(QRVListPtrQRVEdge& edges, QRVRawCollint& sides,
                                          QRVListPtrQRVShell& shells, unsigned char& keep) {
  edges.RemoveAll();
  sides.RemoveAll();
  shells.RemoveAll();
  // The reference face is reset here and not for each shell, so the edges of all the shape's
  // shells are compared with the same first face. Two corners whose edges lie on borders of
  // different skin faces therefore rule out the simplified trim for both.
  _firstBoundingFace = nullptr;
  if (!_shapeBody) return S_OK;
  QRVListPtrQRVShell skinShells;
  GetShellFromBody(_skinBody.Get(), skinShells);

  HRESULT code = S_OK;
  for (QRVDomain* domain : _shapeBody->GetDomains()) {
    QRVListPtrQRVEdge domainEdges;
    QRVRawCollint domainSides;
    QRVListPtrQRVShell domainShells;
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) {
      // A cutting wire never decides on the simplified trim.
      unsigned char wireKeep = 0;
      GetEdgesSidesFromWire(QRVEdgeDomain_var(wire), WireFactor, skinShells, domainEdges, domainSides,
                            domainShells, wireKeep);
    } else if (auto* shell = dynamic_cast<QRVShell*>(domain)) {
      code = GetEdgesSidesFromShell(QRVShell_var(shell), ShellFactor, skinShells, domainEdges, domainSides,
                                    domainShells, keep);
      if (FAILED(code)) continue;
    } else {
      continue;
    }
    // The partial lists are appended together, domain by domain, which keeps edge, side and shell
    // at the same position.
    edges.Append(domainEdges);
    sides.Append(domainSides);
    shells.Append(domainShells);
  }
  return code;
}

HRESULT QRVSmCornerChamfer::GetEdgesSidesFromShell(const QRVShell_var& shell, short factor,
                                                   const QRVListPtrQRVShell& skinShells,
                                                   QRVListPtrQRVEdge& edges, QRVRawCollint& sides,
                                                   QRVListPtrQRVShell& shells, unsigned char& keep) {
  edges.RemoveAll();
  sides.RemoveAll();
  shells.RemoveAll();
  if (!shell) return S_OK;
  for (int position = 1; position <= shell->GetCellCount(); ++position) {
    short orientation = 1;
    auto* face = dynamic_cast<QRVFace*>(shell->GetCell(position, &orientation));
    if (!face) continue;
    // The sense becomes a factor in a product, so any value other than -1 counts as 1; a 0 would
    // otherwise wipe out the side.
    if (orientation != -1) orientation = 1;
    for (QRVDomain* loop : face->GetBoundingDomains()) {
      QRVListPtrQRVEdge loopEdges;
      QRVRawCollint loopSides;
      QRVListPtrQRVShell loopShells;
      // The face's sense is folded into the factor for its loops. With ShellFactor -1, a face of
      // sense -1 gives 1 * its edges' own senses, and a face of sense 1 reverses them.
      GetEdgesSidesFromWire(QRVEdgeDomain_var(dynamic_cast<QRVEdgeDomain*>(loop)),
                            static_cast<short>(orientation * factor), skinShells, loopEdges, loopSides,
                            loopShells, keep);
      edges.Append(loopEdges);
      sides.Append(loopSides);
      shells.Append(loopShells);
    }
  }
  return S_OK;
}

// The skin cell each edge lies on gives the shell whose side it splits. Edges that lie on skin edges all
// bounded by one skin face leave the simplified trim possible; a second face rules it out.
HRESULT QRVSmCornerChamfer::GetEdgesSidesFromWire(const QRVEdgeDomain_var& wire, short factor,
                                                  const QRVListPtrQRVShell& skinShells,
                                                  QRVListPtrQRVEdge& edges, QRVRawCollint& sides,
                                                  QRVListPtrQRVShell& shells, unsigned char& keep) {
  edges.RemoveAll();
  sides.RemoveAll();
  shells.RemoveAll();
  if (!wire || !_skinBody) return E_FAIL;
  const QRVSmBody skin(_skinBody.Get(), _configuration.Get());
  int dimension = 0;
  for (int position = 1; position <= wire->GetCellCount(); ++position) {
    short orientation = 1;
    auto* edge = dynamic_cast<QRVEdge*>(wire->GetCell(position, &orientation));
    if (!edge) continue;
    const QRVListPtrQRVCell carriers = edge->GetCarriers(_skinBody.Get());
    // An edge that lies on nothing in the skin, such as one that leaves the sheet's surface, has
    // no shell to split and is left out.
    if (carriers.IsEmpty()) continue;
    QRVCell* carrier = carriers[1];
    // For example, an edge of sense -1 in a cutting wire (factor 1) gets side -1, while in a
    // shell's face of sense 1 (factor -1) it gets side 1.
    const short side = static_cast<short>(orientation * factor);
    if (carrier->GetDimension() == 1) {
      QRVListPtrQRVFace faces;
      // Only the first bounding face is compared, and only while keep is still set. An edge inside
      // a skin face, with a carrier of dimension 2, has no say in this.
      if (SUCCEEDED(skin.GetBoundingFaces(carrier, faces)) && !faces.IsEmpty() && keep) {
        if (!_firstBoundingFace) _firstBoundingFace = faces[1];
        if (faces[1] != _firstBoundingFace) keep = 0;
      }
      dimension = 1;
    } else if (carrier->GetDimension() == 2) {
      dimension = 2;
    }
    // The carrier is looked for among the cells of its own dimension, edges or faces, and the
    // first shell that has it is taken. If none has it, the edge is skipped before any list grows.
    const auto holder = std::find_if(skinShells.begin(), skinShells.end(), [&](QRVShell* shell) {
      return shell->GetAllCells(dimension).Contains(carrier);
    });
    if (holder == skinShells.end()) continue;
    edges.Append(edge);
    sides.Append(side);
    shells.Append(*holder);
  }
  return S_OK;
}

// Shells are taken both from the body directly and from the boundaries of the volumes in its
// lumps, so a skin and a solid can both be given. A null body gives an empty list and a failure.
HRESULT QRVSmCornerChamfer::GetShellFromBody(QRVBody* body, QRVListPtrQRVShell& shells) {
  shells.RemoveAll();
  if (!body) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains()) {
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) {
      shells.Append(shell);
    } else if (auto* lump = dynamic_cast<QRVLump*>(domain)) {
      for (QRVCell* volume : lump->GetCells())
        for (QRVDomain* bounding : volume->GetBoundingDomains())
          if (auto* volumeShell = dynamic_cast<QRVShell*>(bounding)) shells.Append(volumeShell);
    }
  }
  return S_OK;
}

// The simplified trim merges the skin face with the corner's faces into one face; that face is the skin
// face modified, not a merge of faces the shape brought.
void QRVSmCornerChamfer::ModifyJournalForSimplifyCornerFace() {
  if (!_resultJournal || !_shapeBody) return;
  const QRVListPtrQRVCell shapeFaces = _shapeBody->GetAllCells(2);
  for (QRVCell* face : shapeFaces) {
    QRVListPtrQRVKBWJournal reports;
    _resultJournal->SearchReportsAbout(face, reports);
    for (QRVKBWJournal* report : reports) {
      QRVKBWJournalItem* order = report->CastToReportItem();
      // Inactive orders are passed over. This matters when one merge names several shape faces:
      // the first of them converts the order, and the later ones then find it switched off.
      if (!order || order->GetType() != QRVKBWJournal::Merge || !order->GetActiveMode()) continue;
      QRVListPtrQRVGeometry firsts;
      for (QRVGeometry* first : order->GetFirstObjs())
        if (!shapeFaces.Contains(dynamic_cast<QRVCell*>(first))) firsts.Append(first);
      const QRVListPtrQRVGeometry& lasts = order->GetLastObjs();
      // A merge of skin face S with corner faces C1 and C2 into F leaves only S, and becomes a
      // modification of S into F. With two skin faces left, or none, the merge stands as it is.
      if (firsts.Size() != 1 || lasts.Size() != 1) continue;
      order->SetActiveMode(0);
      _resultJournal->Report(QRVKBWJournal::Modification, firsts[1], lasts[1]);
    }
  }
  _resultJournal->Tass();
}

HRESULT QRVSmCornerChamfer::TrimBy3D() {
  _resultBody = nullptr;
  if (!_shapeBody) return E_FAIL;
  auto journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVTopData topData(_configuration.Get(), journal.get());
  std::unique_ptr<QRVSmTrimBy3D> trim(
      QRVSmCreateTrimBy3D(&topData, _factory, _builtViewInputBody, _shapeBody, 1));
  if (!trim) return E_FAIL;
  trim->SetReportTransformation(1, 0);
  trim->SetGlobalOrientation(1);
  HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        // Run returns 0 for failure here, unlike the corner operator's Run in BuildSlaveShapeFace,
        // where 0 means success.
        if (trim->Run() == 0) return E_FAIL;
        _resultBody = trim->GetResult();
        if (!_resultBody) return E_FAIL;
        trim->GetBottomTopFaces(_bottomLinkedFaces, _topLinkedFaces, _bottomFacesNotLinked,
                                _topFacesNotLinked);
        // The former result journal is replaced only once there is a body. The operator's journal
        // is then nested in the new one, which takes it over from the unique_ptr.
        delete _resultJournal;
        _resultJournal = new QRVKBWJournalList(_configuration.Get());
        _resultJournal->InsertJournal(journal.release());
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(code)) {
    RemoveBody(_resultBody);
    delete std::exchange(_resultJournal, nullptr);
  }
  return code;
}

// Each domain of the shape is sewn onto the faces of the sheet that its edges lie on.
HRESULT QRVSmCornerChamfer::SewSkin() {
  _resultBody = nullptr;
  delete _resultJournal;
  _resultJournal = new QRVKBWJournalList(_configuration.Get());
  QRVTopData topData(_configuration.Get(), _resultJournal);
  std::unique_ptr<QRVSmSewSkin> sewing(
      QRVSmCreateSewSkin(&topData, _factory, _builtViewInputBody, _shapeBody, 1));
  HRESULT code = sewing ? S_OK : E_FAIL;
  if (sewing)
    code = QRVProtect(
        [&]() -> HRESULT {
          sewing->SetReportTransformation(1, 0);
          if (!_shapeBody) return E_FAIL;
          HRESULT given = S_OK;
          QRVSmLyingCell lying(_builtViewInputBody.Get(), nullptr);
          for (int position = 1; position <= _shapeBody->GetDomainCount(); ++position) {
            QRVDomain* domain = _shapeBody->GetDomain(position);
            if (!domain) {
              // A missing domain fails the whole sewing, but only after the loop, and before the
              // operator is run.
              given = E_FAIL;
              continue;
            }
            QRVListPtrQRVFace faces;
            for (QRVCell* edge : domain->GetAllCells(1)) {
              lying.SetCell(edge);
              QRVListPtrQRVCell supportCells, aroundEdges;
              QRVListPtrQRVFace topBottom, others;
              lying.GetFacesLyingOn(supportCells, aroundEdges, topBottom, others);
              // Of the four lists only the last two, topBottom and others, serve as faces to sew
              // on; supportCells and aroundEdges are not used.
              faces.Append(topBottom);
              faces.Append(others);
            }
            // Neighbouring edges often lie on the same face: four edges on one face would name it
            // four times, and it is passed once.
            faces.RemoveDuplicates();
            // The faces are tied to the domain by its position in _shapeBody, counted from 1, so
            // the loop must keep the body's own order.
            sewing->SetDomain(position, faces);
          }
          if (FAILED(given)) return given;
          if (sewing->Run() == 0) return E_FAIL;
          _resultBody = sewing->GetResult();
          if (!_resultBody) return E_FAIL;
          // The code of this call becomes the code of the sewing, so a failure to sort the faces
          // also discards the sewn body and its journal.
          return sewing->GetBottomTopFaces(_bottomLinkedFaces, _topLinkedFaces, _bottomFacesNotLinked,
                                           _topFacesNotLinked);
        },
        Source, __LINE__);
  if (FAILED(code)) {
    RemoveBody(_resultBody);
    delete std::exchange(_resultJournal, nullptr);
  }
  return code;
}
