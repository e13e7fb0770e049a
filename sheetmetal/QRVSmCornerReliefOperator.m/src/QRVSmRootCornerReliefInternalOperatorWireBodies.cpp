// The operations on relief wire bodies: laying them on a sheet, parting, extending and healing them,
// carrying them into the other view by the maps of the faces under them, and cutting the sheet through
// its thickness along them.
#include <memory>
#include <vector>

#include "QRVBendoraJournalTools.h"
#include "QRVKBWDebug.h"
#include "QRVMapOperator.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmHealerCuttingWireOperator.h"
#include "QRVSmLyingCell.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmRootCornerReliefInternalOperator.h"
#include "QRVSmTrimByThick.h"
#include "QRVZLPTopDisassemble.h"
#include "QRVZLPTopExtrapol.h"

namespace {

// Wires that cross themselves or each other inside the sheet.
constexpr char CrossingWires[] = "QRVBendoraInputError_ERR_0758";

// The healer's mode for relief wires: the wire's own orientation, the material cut on its side.
constexpr short HealerOrientation = 1;
constexpr unsigned char HealerMinusCut = 1;

// What a foreign map reads while it maps: the body its input lies on and the one its image must lie on.
// Both are set for the run and given back afterwards, whatever the outcome.
class ForeignBodies {
 public:
  // The kind test comes before the cast, so a null map or one of another kind leaves _foreign
  // null, and both the constructor and the destructor then do nothing. Callers can therefore wrap
  // any transformation without checking it first.
  ForeignBodies(QRVIMapTransformation* map, QRVBody* source, QRVBody* target)
      : _foreign(map && map->IsKindOf(QRVMapForeignType) ? dynamic_cast<QRVIMapForeign*>(map) : nullptr) {
    if (!_foreign) return;
    // Both old bodies and their flags are read before either is replaced; the destructor has
    // nothing else to restore from.
    _source = _foreign->GetContainerOfSuportingCell(&_sourceFlag);
    _target = _foreign->GetTargetOfPoseSur(&_targetFlag);
    _foreign->SetContainerOfSuportingCell(source);
    _foreign->SetTargetOfPoseSur(target);
  }
  // A copy would write the saved bodies back a second time, possibly in the middle of a run, so
  // the guard is held by pointer when it has to sit in a container.
  ForeignBodies(const ForeignBodies&) = delete;
  ForeignBodies& operator=(const ForeignBodies&) = delete;
  ~ForeignBodies() {
    if (!_foreign) return;
    _foreign->SetContainerOfSuportingCell(_source, _sourceFlag);
    _foreign->SetTargetOfPoseSur(_target, _targetFlag);
  }

 private:
  QRVIMapForeign* _foreign;
  QRVBody* _source = nullptr;
  QRVBody* _target = nullptr;
  int _sourceFlag = 0;
  int _targetFlag = 0;
};

// The code that carries the operator's error, or E_FAIL when it kept none.
HRESULT CodeOf(QRVError* error, const char* source, int line) {
  // The source and line are those passed by the caller, so the returned code points at the place
  // of the failure and not at this helper.
  return error ? QRVError::GetReturn(2, error, nullptr, source, line) : E_FAIL;
}

}  // namespace

HRESULT QRVSmRootCornerReliefInternalOperator::CreateLyingOn(QRVBody* body, QRVBody* support,
                                                             QRVTopData& topData, QRVBody*& result) {
  result = nullptr;
  // The journal is touched only after a successful laying; on failure the caller gets the code
  // with the journal items as the operation left them.
  const HRESULT code = CreateTopPosSur(body, support, QRVBodyFreezeOn, topData, &result);
  if (SUCCEEDED(code)) QRVBendoraJournalTools::ChangeItemModification(topData.GetJournal());
  return code;
}

HRESULT QRVSmRootCornerReliefInternalOperator::CreateTargetBody(const QRVListPtrQRVCell& cells, QRVBody* body,
                                                                QRVBody*& target) {
  target = nullptr;
  if (!body) return E_FAIL;
  QRVSmBody tool(body, GetSoftwareConfiguration());
  const HRESULT code = tool.GetMinimalSkinWithNeighbour(cells, target);
  // The body is tested, not the code: a skin that comes with a failing code is still named,
  // coloured and handed out, and the caller receives both.
  if (target) {
    QRVBodyPutName(target, "TargetBody");
    QRVKBWDebug::PutColor(target, 0, 10, 10);
  }
  return code;
}

// Works in two passes. The first walks the wires and notes every edge that lies on a face of the
// sheet; the second, once the skin is built from those faces, pairs each noted edge with the skin
// shell that holds its face. The cutting edges are allocated here and belong to the caller, who
// must free them even when the call fails; TrimBody does so with DeleteCuttingEdgesList.
HRESULT QRVSmRootCornerReliefInternalOperator::CreateWireSkin(QRVBody* wireBody,
                                                              QRVListPtrQRVSmCuttingEdge& edges,
                                                              QRVBody*& skin) {
  edges.RemoveAll();
  skin = nullptr;
  QRVListPtrQRVWire wires;
  if (!wireBody || !GetBody() || FAILED(GetBodyWires(wireBody, wires))) return E_FAIL;

  // Each edge on a top or bottom face of the sheet, with its sense in its wire and the first such face.
  struct Laid {
    QRVEdge* edge;
    short sense;
    QRVFace* face;
  };
  // Edges are kept here first because their shells do not exist until the skin has been made from
  // the complete list of faces.
  std::vector<Laid> laid;
  QRVListPtrQRVCell faces;
  QRVSmLyingCell lying(GetBody(), nullptr);
  lying.SetConfig(GetSoftwareConfiguration());
  for (QRVWire* wire : wires)
    for (int position = 1; position <= wire->GetCellCount(); ++position) {
      short sense = 1;
      QRVEdge* edge = wire->GetEdge(position, &sense);
      lying.SetCell(edge);
      QRVListPtrQRVFace under;
      lying.GetFacesLyingOn(under);
      // An edge with no sheet face under it is passed over and gets no cutting edge, so the output
      // list can be shorter than the number of edges in the wires.
      if (!edge || under.IsEmpty()) continue;
      laid.push_back({edge, sense, under[1]});
      // Each face goes in once. Two edges on the same face give two entries in laid but a single
      // face for the skin.
      for (QRVFace* face : under)
        if (!faces.Contains(face)) faces.Append(face);
    }

  QRVSmBody sheet(GetBody(), GetSoftwareConfiguration());
  const HRESULT code = sheet.GetMinimalSkinWithNeighbour(faces, skin);
  // Without a skin the call must fail, so a success code is turned into E_FAIL here. With a skin,
  // the code goes back unchanged at the end.
  if (!skin) return FAILED(code) ? code : E_FAIL;
  const QRVSmBody skinTool(skin, GetSoftwareConfiguration());
  for (const Laid& cut : laid) {
    // Starts from null for each edge, so the shell of the previous edge can't be carried over.
    QRVShell* shell = nullptr;
    skinTool.GetFaceShell(cut.face, shell);
    edges.Append(new QRVSmCuttingEdge(cut.edge, cut.sense, shell));
  }
  return code;
}

HRESULT QRVSmRootCornerReliefInternalOperator::Disassemble(QRVTopData& topData, QRVBody* body,
                                                           QRVBody* second, const QRVListPtrQRVCell& cells,
                                                           QRVBody*& result) {
  result = nullptr;
  if (!GetFactory() || !body) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVZLPTopDisassemble> cut(
            QRVCreateZLPTopDisassemble(GetFactory(), &topData, body));
        if (!cut) return E_FAIL;
        cut->SetCells(cells);
        // The second body is optional; when it is null the operator runs without a support.
        if (second) cut->SetSupport(second);
        cut->Run();
        result = cut->GetResult();
        return result ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmRootCornerReliefInternalOperator::DisassembleWire(QRVTopData& topData, QRVBody* body,
                                                               QRVBody* second,
                                                               const QRVListPtrQRVCell& cells,
                                                               QRVBody*& result) {
  // The same split as Disassemble, with the journal items of the edges changed afterwards, and
  // only if the split succeeded.
  const HRESULT code = Disassemble(topData, body, second, cells, result);
  if (SUCCEEDED(code)) ChangeEdgesItemModification(topData.GetJournal());
  return code;
}

HRESULT QRVSmRootCornerReliefInternalOperator::Extrapol(QRVTopData& topData, QRVBody* wireBody,
                                                        QRVBody* support, const QRVListPtrQRVCell& vertices,
                                                        const QRVListPtrQRVCell& targets, QRVBody*& result) {
  result = nullptr;
  // Vertices and targets are paired by position, so the lists must have equal length: two vertices
  // with one target fail before any operator is made. Empty lists are a failure too, not a call
  // with nothing to do.
  if (!GetFactory() || !wireBody || vertices.IsEmpty() || vertices.Size() != targets.Size()) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        // The extension writes to a journal of its own. CreateExtrapolJournal then uses it to fill
        // the caller's journal, and only when there is a new body, so a run that kept its input
        // adds nothing there.
        QRVKBWJournalList local(GetSoftwareConfiguration());
        QRVTopData localData(GetSoftwareConfiguration(), &local);
        const std::unique_ptr<QRVZLPTopExtrapol> extend(
            QRVCreateZLPTopExtrapol(GetFactory(), &localData, wireBody, support));
        if (!extend) return E_FAIL;
        for (int position = 1; position <= vertices.Size(); ++position)
          extend->AddVertexPair(dynamic_cast<QRVVertex*>(vertices[position]),
                                dynamic_cast<QRVVertex*>(targets[position]));
        extend->Run();
        // A run that had nothing to join hands the wire back as it was: no new body.
        result = extend->IsInputKept() ? nullptr : extend->GetResult();
        QRVBendoraJournalTools::DumpKBWJournal("Extrapol Journal", &local);
        if (result) CreateExtrapolJournal(wireBody, result, support, &local, topData.GetJournal());
        // Success with a null result is a valid outcome and means the wire needed no extension.
        // Callers must test the result as well as the code.
        return S_OK;
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmRootCornerReliefInternalOperator::HealWire(QRVTopData& topData, QRVBody* wireBody,
                                                        QRVBody* support, QRVBody* second, QRVBody*& result) {
  result = nullptr;
  if (!GetFactory() || !wireBody || !support) return E_FAIL;
  QRVSmHealerCuttingWireOperator healer(GetFactory(), topData, wireBody, support, HealerOrientation,
                                        HealerMinusCut);
  const HRESULT ran =
      QRVProtect([&]() -> HRESULT { return healer.Run() ? S_OK : E_FAIL; }, __FILE__, __LINE__);
  QRVBody* healed = SUCCEEDED(ran) ? healer.GetResult() : nullptr;
  if (!healed) {
    // Causes are tried from the most precise down: the healer's own error, then crossings found in
    // the wire, then the code of the failed run, and E_FAIL when the run succeeded but gave no
    // body.
    if (QRVError* error = healer.GetError()) return CodeOf(error, __FILE__, __LINE__);
    QRVListPtrQRVVertex crossings;
    healer.GetWireIntersectionNoBorder(crossings);
    return crossings.IsEmpty() ? (FAILED(ran) ? ran : E_FAIL)
                               : QRVSmFailure(CrossingWires, __FILE__, __LINE__);
  }

  QRVListPtrQRVCell vertices;
  GetDisassembleVertices(healed, support, vertices);
  QRVBody* parted = nullptr;
  // The split gets a separate journal so that it can be dropped whole. It reaches the caller's
  // journal only if the parted body replaces the healed one.
  auto local = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  if (!vertices.IsEmpty()) {
    QRVTopData localData(GetSoftwareConfiguration(), local.get());
    // A failed split is not an error of the whole call: parted stays null and the healed wire is
    // returned with S_OK.
    if (SUCCEEDED(Disassemble(localData, healed, second, vertices, parted)))
      ChangeEdgesItemModification(local.get());
  }
  if (parted) {
    Remove(healed, 1);
    // Ownership passes on only at this release. If the caller has no journal, the pointer still
    // holds the local one and frees it on return.
    if (QRVKBWJournalList* journal = topData.GetJournal()) journal->InsertJournal(local.release());
    result = parted;
  } else {
    result = healed;
  }
  return S_OK;
}

HRESULT QRVSmRootCornerReliefInternalOperator::TransformBody(
    QRVTopData& topData, QRVBody* body, QRVBody* support, QRVBody* target, const QRVListPtrQRVCell& cells,
    const QRVListPtrQRVIMapTransformation& transformations, QRVMapTransformationMode mode,
    unsigned char assemble, QRVBody*& result) {
  result = nullptr;
  if (!GetFactory() || !body) return E_FAIL;
  // Declared outside the protected block so that the guards outlive the map operator: the foreign
  // maps get their old bodies back only after the operator is gone, on failure as well as on
  // success.
  std::vector<std::unique_ptr<ForeignBodies>> restored;
  return QRVProtect(
      [&]() -> HRESULT {
        std::unique_ptr<QRVMapOperator> map = QRVCreateMapOperator(GetFactory(), &topData, body);
        if (!map) return E_FAIL;
        // Stops at the end of the shorter list: with three cells and two transformations, the
        // third cell gets none.
        for (int position = 1; position <= cells.Size() && position <= transformations.Size(); ++position) {
          QRVIMapTransformation* transformation = transformations[position];
          map->SetObjectTransformation(cells[position], transformation);
          // The guard must exist before Run, since it is what gives a foreign map its two bodies.
          // It sets them even when they are null, whereas the operator below is given only those
          // that are present.
          restored.push_back(std::make_unique<ForeignBodies>(transformation, support, target));
        }
        if (support) map->SetContainerOfSuportingCell(support);
        if (target) map->SetTargetOfPoseSur(target);
        map->SetApplyMode(mode);
        map->KeepOrientation();
        map->SetRipBehavior(1);
        if (map->Run() != 0) return map->GetDiagnostic();
        QRVBody* mapped = map->GetResult();
        if (!mapped) return E_FAIL;
        // The mapped body leaves here before the owning wrapper below takes hold of it; on the
        // other path only the assembled body is handed out.
        if (!assemble) {
          result = mapped;
          return S_OK;
        }
        // One body per domain, assembled again into one.
        QRVSmOwnedBody whole(*GetFactory(), mapped);
        // The list bodies holds plain pointers, so the owners must stay alive until AssembleBodies
        // has returned.
        std::vector<QRVSmOwnedBody> pieces;
        QRVListPtrQRVBody bodies;
        for (QRVDomain* domain : mapped->GetDomains()) {
          QRVSmBody piece(nullptr, GetSoftwareConfiguration());
          piece.CreateByFactory(GetFactory());
          piece.Append(domain);
          pieces.emplace_back(*GetFactory(), piece.GetBody(), QRVSmRemoval::Alone);
          bodies.Append(piece.GetBody());
        }
        return AssembleBodies(bodies, topData, &result);
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmRootCornerReliefInternalOperator::TrimBody(QRVTopData& topData, double thickness,
                                                        QRVBody* wireBody, QRVBody*& result) {
  result = nullptr;
  if (!GetBody() || !GetFactory()) return E_FAIL;
  // Kept outside the protected block so that the cutting edges are freed below whichever return
  // ends it.
  QRVListPtrQRVSmCuttingEdge edges;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        QRVBody* skin = nullptr;
        HRESULT status = CreateWireSkin(wireBody, edges, skin);
        if (!skin) return FAILED(status) ? status : E_FAIL;
        // Made of the sheet's own faces: it goes alone, with the operator.
        AddGarbageBody(skin, "WireSkin");

        // The sheet lies under a top skin and over a bottom one.
        QRVSmFaceType type = QRVSmNoFaceType;
        // Only the first face of the skin is asked for its type, and the answer decides the
        // direction for the whole cut.
        const QRVListPtrQRVCell skinFaces = skin->GetAllCells(2);
        if (!skinFaces.IsEmpty()) QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(skinFaces[1]), type);
        // With a thickness of 2, a top skin gives 2 and 0, a bottom skin 0 and 2. Any other type,
        // or a skin without faces, leaves both at 0.
        const double first = type == QRVSmTopFace ? thickness : 0.0;
        const double second = type == QRVSmBottomFace ? thickness : 0.0;
        QRVListPtrQRVShell shells;
        QRVRawCollint orientations;
        for (QRVDomain* domain : skin->GetDomains())
          if (auto* shell = dynamic_cast<QRVShell*>(domain)) {
            // Shells and orientations are filled together so that they match by position; a domain
            // that is not a shell is left out of both.
            shells.Append(shell);
            orientations.Append(1);
          }

        // The operator is given the address of this copy, which is declared first so that it is
        // destroyed after the operator.
        QRVTopData trimData = topData;
        const std::unique_ptr<QRVSmTrimByThick> trim(QRVSmCreateTrimByThick(
            QRVBody_var(GetBody()), &trimData, wireBody, QRVSmTrimByThickOrientPositive, skin, orientations,
            shells, first, second, 0));
        if (!trim) return E_FAIL;
        // The shells come from the same skin that was handed to the operator, and a side is set
        // for each pair of edge and shell. This has to be done before Run.
        for (QRVSmCuttingEdge* edge : edges)
          trim->SetSideForSplittingEdge(edge->GetEdge(), edge->GetShell(),
                                        static_cast<short>(edge->GetSide()), 0);
        trim->SetReportTransformation(1);
        if (!trim->Run()) return CodeOf(trim->GetError(), __FILE__, __LINE__);
        result = trim->GetResult();
        // Returns the status of CreateWireSkin, not a plain S_OK, so what it reported about the
        // skin reaches the caller.
        return result ? status : E_FAIL;
      },
      __FILE__, __LINE__);
  DeleteCuttingEdgesList(edges);
  // A failing status can arrive together with a trimmed body. That body is removed, so a failed
  // call always leaves the result null.
  if (FAILED(code) && result) {
    Remove(result, 1);
    result = nullptr;
  }
  return code;
}
