// A relief drawn by the user. Each wire is made to run the same way about the sheet as the support face
// next to the corner: it is projected on a face of that support's surface and closed into a face there,
// and the wire's sense is compared with the sense of its edge in that face, through the sign that tells
// whether the face turns as the support does in its shell.
#include "QRVSmDefinedCornerReliefOperator.h"

#include <memory>

#include "QRVFace.h"
#include "QRVSmBody.h"
#include "QRVSmFailure.h"
#include "QRVSmOwnedBody.h"
#include "QRVTopMakers.h"
#include "QRVVertex.h"

namespace {

// Turns the user's wires into a relief shape whose wires run in the sense the support demands.
// CreateShape checks the wires, finds a reference support face through the corner records, builds
// a face on a copy of its surface and compares the two normals to get a sign. OrientWires then
// asks IsWireWellOriented about each wire, which closes it if open, projects it and fills it into
// a trial face. Wires that run the wrong way are rebuilt by ReverseWire. If none needs it, the
// user's own body is the result, so callers must not take the shape for a new body.
constexpr char operatorId[] = "QRVSmDefinedCornerReliefOperator";
constexpr char noWireKey[] = "QRVBendoraInputError_ERR_0753";
constexpr char crossingWireKey[] = "QRVBendoraInputError_ERR_0752";

}  // namespace

QRVSmDefinedCornerReliefOperator::QRVSmDefinedCornerReliefOperator(QRVGeoFactory* factory,
                                                                   QRVTopData& topData)
    : QRVSmSingleCornerReliefInternalOperator(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmDefinedCornerReliefOperator::QRVSmDefinedCornerReliefOperator(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support, const QRVListPtrQRVCell& bendingCells,
    const QRVRawColldouble& kFactors, QRVBody* wireBody, double thickness, QRVMapTransformationMode mode)
    : QRVSmSingleCornerReliefInternalOperator(factory, topData, support, bendingCells, kFactors, thickness,
                                              mode),
      _wireBody(wireBody) {
  SetOperatorId(operatorId);
}

// The wire body is an input and is not removed with the operator.
QRVSmDefinedCornerReliefOperator::~QRVSmDefinedCornerReliefOperator() { _wireBody = nullptr; }

// CreateShape may return the user's wire body itself as the shape. Without this test, a cleanup of
// the shape would remove the user's input.
void QRVSmDefinedCornerReliefOperator::RemoveBody(QRVBody* body) {
  if (body != _wireBody) QRVSmSingleCornerReliefInternalOperator::RemoveBody(body);
}

HRESULT QRVSmDefinedCornerReliefOperator::CreateShape(QRVKBWJournalList* journal, QRVBody*& shape) {
  shape = nullptr;
  if (!_wireBody) return E_FAIL;
  // The wires are checked before any body is made, so a bad input leaves nothing behind to clean
  // up.
  HRESULT code = CheckWires(_wireBody);
  if (FAILED(code)) return code;

  QRVListPtrQRVCell cells;
  QRVBody* body = nullptr;
  code = GetWorkingCells(cells, body);
  if (FAILED(code)) return code;

  QRVListPtrQRVSmCornerReliefFaces records;
  GetBendingSupportFaces(body, cells, records);
  QRVFace* reference = nullptr;
  for (QRVSmCornerReliefFaces* record : records) {
    // The first record whose neighbouring support is a face decides. The cast turns both a null
    // result and a cell of another kind into null, and the search goes on.
    reference = dynamic_cast<QRVFace*>(record->GetSupportNeighborFace1());
    if (reference) break;
  }
  // GetBendingSupportFaces leaves the records to this method. The reference face stays usable, as
  // a record does not own its cells.
  for (QRVSmCornerReliefFaces* record : records) delete record;
  if (!reference) return E_FAIL;

  QRVBody* supportProfile = nullptr;
  code = CreateSupportProfileBody(reference->GetSurface(), supportProfile);
  if (!supportProfile) return FAILED(code) ? code : E_FAIL;
  AppendBody("SupportProfileBody", "", supportProfile);

  const QRVListPtrQRVCell profileFaces = supportProfile->GetAllCells(2);
  if (profileFaces.IsEmpty()) return code;
  QRVMathDirection a, b;
  QRVSmBody(body, GetSoftwareConfiguration()).GetNormalFaceInShell(reference, a);
  QRVSmBody(supportProfile, GetSoftwareConfiguration()).GetNormalFaceInShell(profileFaces[1], b);
  // Opposed normals give -1 and agreeing ones 1. A product below the resolution, so also one of
  // about zero, counts as opposed.
  const int sign = a * b < GetResolution() ? -1 : 1;

  QRVBody* oriented = nullptr;
  code = OrientWires(_wireBody, supportProfile, sign, journal, oriented);
  // The caller sees a shape only after success, never a partly oriented one.
  if (SUCCEEDED(code)) shape = oriented;
  return code;
}

// ---- Checks of the user's wires.

HRESULT QRVSmDefinedCornerReliefOperator::CheckWires(QRVBody* wireBody) {
  QRVListPtrQRVWire wires;
  // A body whose wires cannot be listed and a body without wires give the same error.
  if (FAILED(GetBodyWires(wireBody, wires)) || wires.IsEmpty()) return QRVSmFailure(noWireKey, QRV_HERE);
  for (QRVWire* wire : wires) {
    const HRESULT code = CheckWire(wire);
    if (FAILED(code)) return code;
  }
  return S_OK;
}

// A wire that crosses or touches itself bounds no relief.
HRESULT QRVSmDefinedCornerReliefOperator::CheckWire(QRVWire* wire) {
  if (!wire) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        return wire->IsSelfIntersecting() ? QRVSmFailure(crossingWireKey, QRV_HERE) : S_OK;
      },
      __FILE__, __LINE__);
}

// ---- The face that tells the sense.

HRESULT QRVSmDefinedCornerReliefOperator::CreateSupportProfileBody(QRVSurface* surface, QRVBody*& body) {
  body = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !surface) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        // The trial face gets a surface of its own, so the support's surface is not tied to a
        // helper body. The limits are carried over to make the copy extend as far as the original.
        QRVSurface* copy = factory->CreateTransformedSurface(*surface);
        if (!copy) return E_FAIL;
        copy->SetLimits(surface->GetLimits());
        // A local journal keeps this helper face out of the operator's own journal.
        QRVKBWJournalList journal(GetSoftwareConfiguration());
        return CreateFace(copy, &journal, QRVBodyFreezeOn, &body);
      },
      __FILE__, __LINE__);
}

// Reversed wires are gathered first and the kept ones are added at the end. With three wires of
// which the second and third run the wrong way, the result holds the second reversed, the third
// reversed, then the first.
HRESULT QRVSmDefinedCornerReliefOperator::OrientWires(QRVBody* wireBody, QRVBody* supportProfile, int sign,
                                                      QRVKBWJournalList* journal, QRVBody*& oriented) {
  oriented = nullptr;
  if (!wireBody) return E_FAIL;
  QRVListPtrQRVWire kept;
  // The first reversed copy is the result; later copies join it and go.
  QRVBody* gathered = nullptr;
  for (QRVDomain* domain : wireBody->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) continue;
    if (IsWireWellOriented(wire, supportProfile, sign, journal)) {
      kept.Append(wire);
      continue;
    }
    QRVBody* copy = nullptr;
    if (FAILED(ReverseWire(wire, copy)) || !copy) continue;
    if (!gathered) {
      gathered = copy;
      continue;
    }
    QRVSmOwnedBody ownedCopy(*GetFactory(), copy, QRVSmRemoval::Alone);
    QRVSmBody(gathered, GetSoftwareConfiguration()).Append(copy);
  }
  // Nothing was reversed, so the input body is passed on as it is, without a copy.
  if (!gathered) {
    oriented = wireBody;
    return S_OK;
  }
  QRVSmBody result(gathered, GetSoftwareConfiguration());
  for (QRVWire* wire : kept) result.Append(wire);
  oriented = gathered;
  return S_OK;
}

// Answers 1 also when the sense cannot be told: no wire, no closed body or no trial face. The wire
// then stays as the user drew it.
unsigned char QRVSmDefinedCornerReliefOperator::IsWireWellOriented(QRVWire* wire, QRVBody* supportProfile,
                                                                   int sign, QRVKBWJournalList* journal) {
  if (!wire) return 1;
  QRVBody* closed = nullptr;
  // A closed wire is put alone into a temporary body, because the projection works on a body and
  // must see this wire only.
  if (wire->IsClosed()) {
    QRVSmBody alone(GetSoftwareConfiguration());
    alone.CreateByFactory(GetFactory());
    alone.Append(wire);
    closed = alone.GetBody();
  } else {
    CloseWire(wire, closed);
  }
  if (!closed) return 1;
  QRVSmOwnedBody ownedClosed(*GetFactory(), closed, QRVSmRemoval::Alone);

  QRVBody* face = nullptr;
  int wireSense = 0, faceSense = 0;
  CreateProfileFace(closed, supportProfile, journal, face, wireSense, faceSense);
  if (!face) return 1;
  // Declared after ownedClosed and so destroyed before it: the trial face goes first, then the
  // closed wire body.
  QRVSmOwnedBody ownedFace(*GetFactory(), face);
  // The senses are 1, -1 or 0. With sign 1, senses 1 and 1 give 1 and the wire is reversed; 1 and
  // -1 give -1 and it is kept. An unknown sense makes the product 0, which also keeps it.
  return sign * wireSense * faceSense < 1;
}

// The wire and the straight edge from its end back to its start.
HRESULT QRVSmDefinedCornerReliefOperator::CloseWire(QRVWire* wire, QRVBody*& closed) {
  closed = nullptr;
  QRVVertex* start = nullptr;
  QRVVertex* end = nullptr;
  wire->GetExtremities(start, end);
  if (!start || !end || !GetFactory()) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        QRVIBasicBodyFactory basic(GetFactory(), GetTopData());
        // Drawn from end to start, so that the loop goes on in the wire's own direction and the
        // sense found for the loop holds for the wire.
        QRVBody* closing = basic.CreateLine(end, start);
        if (!closing) return E_FAIL;
        // Its edge joins the wire in the closed body; the line's own body goes.
        QRVSmOwnedBody ownedClosing(*GetFactory(), closing, QRVSmRemoval::Alone);
        QRVSmBody joined(GetSoftwareConfiguration());
        joined.CreateByFactory(GetFactory());
        joined.Append(wire);
        for (QRVDomain* domain : closing->GetDomains()) joined.Append(domain);
        closed = joined.GetBody();
        return S_OK;
      },
      __FILE__, __LINE__);
}

// The wire projected on the support profile and filled into a face on its surface; the senses of the
// wire's first edge image in the projected wire and in the face.
HRESULT QRVSmDefinedCornerReliefOperator::CreateProfileFace(QRVBody* wire, QRVBody* supportProfile,
                                                            QRVKBWJournalList* journal, QRVBody*& face,
                                                            int& wireSense, int& faceSense) {
  face = nullptr;
  // Zero means unknown, and both stay zero unless the first image is found with a sense in the
  // wire and in the face.
  wireSense = faceSense = 0;
  const QRVListPtrQRVCell profileFaces =
      supportProfile ? supportProfile->GetAllCells(2) : QRVListPtrQRVCell{};
  if (profileFaces.IsEmpty()) return E_FAIL;

  // The projection gets a journal of its own, since FindNewCell below needs it to trace each wire
  // edge to its projected image.
  auto projectionJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData projectionData(GetSoftwareConfiguration(), projectionJournal.get());
  QRVBody* projected = nullptr;
  HRESULT code = CreateProjection(wire, supportProfile, QRVMathInfinite, projectionData, &projected);
  if (!projected) return FAILED(code) ? code : E_FAIL;
  QRVSmOwnedBody ownedProjected(*GetFactory(), projected);

  QRVListPtrQRVCell images;
  for (QRVCell* edge : wire->GetAllCells(1)) {
    QRVCell* image = nullptr;
    FindNewCell(projectionJournal.get(), QRVTypeCode::Edge, edge, image);
    // An image outside the projected body would have no sense there, so it is left out.
    if (image && projected->Contains(image)) images.Append(image);
  }
  QRVRawCollint senses;
  QRVSmBody projectedTool(projected, GetSoftwareConfiguration());
  projectedTool.GetCellsOrientation(images, senses);

  auto shellJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData shellData(GetSoftwareConfiguration(), shellJournal.get());
  auto* surface = static_cast<QRVFace*>(profileFaces[1])->GetSurface();
  code = CreateShell(projected, surface, QRVBodyFreezeOn, shellData, &face);
  if (face && !images.IsEmpty() && !senses.IsEmpty()) {
    // Both senses belong to the same edge, images[1]. That makes them comparable: the wire's sense
    // along it against the face's.
    wireSense = senses[1];
    QRVRawCollint inFace;
    QRVSmBody(face, GetSoftwareConfiguration()).GetCellsOrientation(QRVListPtrQRVCell{images[1]}, inFace);
    faceSense = inFace.IsEmpty() ? 0 : inFace[1];
    if (faceSense == 0) wireSense = 0;
  }
  // With a journal from the caller, release hands both over and the unique pointers no longer
  // delete them. Without one, they are deleted on return.
  if (journal) {
    journal->InsertJournal(projectionJournal.release());
    journal->InsertJournal(shellJournal.release());
  }
  return code;
}

HRESULT QRVSmDefinedCornerReliefOperator::ReverseWire(QRVWire* wire, QRVBody*& reversed) {
  reversed = nullptr;
  if (!wire) return E_FAIL;
  QRVListPtrQRVCell edges;
  QRVRawCollint senses;
  for (int position = 1; position <= wire->GetCellCount(); ++position) {
    short sign = 1;
    QRVCell* edge = wire->GetCell(position, &sign);
    edges.Append(edge);
    // Each sense is negated while the edges keep their listed order: senses 1, 1, -1 become -1,
    // -1, 1.
    senses.Append(-sign);
  }
  return QRVSmBody(GetSoftwareConfiguration()).CreateBody(GetFactory(), edges, senses, reversed);
}

// ---- Dumps, declarations and replay.

void QRVSmDefinedCornerReliefOperator::Dump(QRVKBWOutput& output) {
  QRVSmSingleCornerReliefInternalOperator::Dump(output);
}

void QRVSmDefinedCornerReliefOperator::RequireDefinitionOfInputAndOutputObjects() {
  // The wire body is declared as referred to, besides the objects the base class declares.
  AddInputObject(_wireBody, Referred);
  QRVSmSingleCornerReliefInternalOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVSmDefinedCornerReliefOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmSingleCornerReliefInternalOperator::WriteInputValues(stream);
  StreamGeometry(stream, _wireBody);
}

// The wire body follows the base's values, as in WriteInputValues. It may come back null, in which
// case there is nothing to name and CreateShape will fail.
void QRVSmDefinedCornerReliefOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmSingleCornerReliefInternalOperator::ReadInputValues(stream, version);
  _wireBody = UnStreamObject<QRVBody>(stream);
  if (_wireBody) SetBodyName(_wireBody, "WireBody");
}

QRVSmDefinedCornerReliefOperator* QRVLoadQRVSmDefinedCornerReliefOperator(QRVKBWStream& stream, void*,
                                                                          short version) {
  // The short constructor takes no wire body, so a loaded operator has it from its record alone.
  return QRVSmInternalTopoOperator::Load<QRVSmDefinedCornerReliefOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmDefinedCornerReliefOperator(factory, topData);
      });
}
