// The common part of the characteristic-curve operators: inputs, the sorting of the flange faces, the
// tangent lines, the mould lines, the run and the replay record. The parallel road is in
// QRVWuqFlangeCCParallel.cpp.
#include "QRVWuqFlangeCCBuildOperator.h"

#include <cmath>
#include <string>

#include "QRVBendoraTools.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVKBWDebug.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmStreamFactory.h"
#include "QRVTolerance.h"
#include "QRVTopDomains.h"
#include "QRVVertex.h"

namespace {

constexpr const char* Separator = "-------------------------------------------------------------------- ";

// Null cells and duplicates are dropped here, so the lists filled through this helper behave as
// sets that keep the order of first arrival. Callers pass the result of a dynamic_cast straight in
// and rely on the null test.
void AppendOnce(QRVListPtrQRVCell& list, QRVCell* cell) {
  if (cell && !list.Contains(cell)) list.Append(cell);
}

// Every cell that the orders of the journal name, at any depth.
void CollectCells(QRVKBWJournalList& journal, QRVListPtrQRVCell& cells) {
  // The walk goes down into nested journal lists first and treats what remains as single reports.
  // An entry that is neither a list nor an item is passed over.
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList()) {
      CollectCells(*nested, cells);
      continue;
    }
    const QRVKBWJournalItem* item = entry->CastToReportItem();
    if (!item) continue;
    // Both sides of a report are read, the objects it starts from and the objects it ends with,
    // because an intermediate cell may stand on either side. Geometry that is no cell fails the
    // cast and drops out in AppendOnce.
    for (const QRVListPtrQRVGeometry* objects : {&item->GetFirstObjs(), &item->GetLastObjs()})
      for (QRVGeometry* object : *objects) AppendOnce(cells, dynamic_cast<QRVCell*>(object));
  }
}

}  // namespace

// A null factory is accepted: the resolution is then 0 and the methods that build bodies return
// E_FAIL. With a resolution of 0, a radius of 0 does not count as sharp in SortFacesFromResult,
// since the test there is strict.
QRVWuqFlangeCCBuildOperator::QRVWuqFlangeCCBuildOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                         QRVBody* support, QRVBody* resultSupport)
    : QRVZLPVirtualTopOperator(factory, topData),
      _configuration(topData.GetSoftwareConfiguration()),
      _resolution(factory ? GetResolution() : 0.0),
      _factory(factory),
      _support(support),
      _resultSupport(resultSupport) {}

// The journal that RunCurve made for itself is detached from the base before the member that owns
// it goes, or the base would be left with a dangling pointer. Scratch bodies are then removed once
// each. A curve handed out as result must therefore not be in the scratch list.
QRVWuqFlangeCCBuildOperator::~QRVWuqFlangeCCBuildOperator() {
  if (_ownJournal) SetJournal(nullptr);
  if (!_factory) return;
  QRVListPtrQRVBody removed;
  for (QRVBody* body : _scratch)
    if (body && !removed.Contains(body)) {
      removed.Append(body);
      _factory->Remove(body, 1);
    }
}

// The four values are all doubles, so a swapped pair still compiles. The order here is length,
// radius, thickness, angle, while the replay record and the dump put the angle before the
// thickness. The angle is in radians, as the comparison with QRVPI in IsHalfTurn shows.
void QRVWuqFlangeCCBuildOperator::SetFlangeParameters(const double& length, const double& radius,
                                                      const double& thickness, const double& angle) {
  _length = length;
  _radius = radius;
  _thickness = thickness;
  _angle = angle;
}

// One of these two lists is the flange in SortFacesFromResult: the bottom faces for side 1, the
// top faces for side 2. An empty list on the chosen side makes the sorting fail.
void QRVWuqFlangeCCBuildOperator::SetFacesOfFlangeResult(const QRVListPtrQRVCell& top,
                                                         const QRVListPtrQRVCell& bottom) {
  _resultTop = top;
  _resultBottom = bottom;
}

// In the sorting of the faces, these lists count when the technological process flag is set: a
// face across the junction must then be among the input faces of the same side to be taken as
// support.
void QRVWuqFlangeCCBuildOperator::SetFacesOfFlangeInput(const QRVListPtrQRVCell& top,
                                                        const QRVListPtrQRVCell& bottom) {
  _inputTop = top;
  _inputBottom = bottom;
}

void QRVWuqFlangeCCBuildOperator::SetFlangeModes(const unsigned char& mode1, const unsigned char& mode2,
                                                 const unsigned char& mode3) {
  _mode1 = mode1;
  _mode2 = mode2;
  _mode3 = mode3;
}

// Registers a body for removal by the destructor and gives it back, so that a call can wrap an
// expression. Null passes through and a body already listed is not added again.
QRVBody* QRVWuqFlangeCCBuildOperator::Scratch(QRVBody* body) {
  if (body && !_scratch.Contains(body)) _scratch.Append(body);
  return body;
}

// The body leaves the scratch list before it is removed from the factory. Otherwise the destructor
// would remove it a second time through a stale pointer.
void QRVWuqFlangeCCBuildOperator::DropScratch(QRVBody* body) {
  if (!body) return;
  _scratch.RemoveValue(body);
  if (_factory) _factory->Remove(body, 1);
}

// The data carries a bare pointer to the run journal, so it must not be used once RunCurve has
// released or reset that journal. Before a run has made a journal the pointer is null.
QRVTopData QRVWuqFlangeCCBuildOperator::RunData() const {
  return QRVTopData(_configuration.Get(), _runJournal.get());
}

// Compares with the factory's angular tolerance rather than exactly, because tan(angle / 2)
// already grows without bound close to a half turn. Without a factory the default tolerance
// serves.
bool QRVWuqFlangeCCBuildOperator::IsHalfTurn() const {
  const QRVTolerance& tolerance = _factory ? _factory->GetTolerance() : QRVGetDefaultTolerance();
  return std::abs(_angle - QRVPI) < tolerance.GetResolution(QRVTolerance::Angle);
}

// The two bodies are declared as referred inputs before the base takes its turn. RewriteRunJournal
// looks through the same input list and adds the result support there if it is still absent.
void QRVWuqFlangeCCBuildOperator::RequireDefinitionOfInputAndOutputObjects() {
  if (_support) AddInputObject(_support.Get(), Referred);
  if (_resultSupport) AddInputObject(_resultSupport.Get(), Referred);
  QRVZLPVirtualTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// ---------------------------------------------------------------------------------------------------
// The run.

HRESULT QRVWuqFlangeCCBuildOperator::BuildNamedCurve(const QRVUnicodeString& name, QRVBody_var& curve) {
  // The comparison is exact, case included. Any other name gives E_INVALIDARG, which RunCurve
  // keeps apart from the failures of a known curve, so a builder should not return that code for a
  // reason of its own.
  if (name == "BTLSupp") return BuildCurveBTLOnSupport(curve);
  if (name == "BTLFeat") return BuildCurveBTLOnFlange(curve);
  if (name == "OML") return BuildCurveOML(curve);
  if (name == "IML") return BuildCurveIML(curve);
  return E_INVALIDARG;
}

// Makes the run journal first, since CloneInto and BuildParallelCurve refuse to work without one,
// then builds the named curve, checks its domain count and hands the journal over. The return
// value is 0 for success and 1 for failure.
int QRVWuqFlangeCCBuildOperator::RunCurve(bool single) {
  _runJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  QRVBody_var body;
  const HRESULT built = BuildNamedCurve(_curve, body);
  if (built == E_INVALIDARG && !body) {
    // A name the operator does not know: nothing was made and the journal stays as it was.
    _runJournal.reset();
    return 1;
  }
  // A builder may succeed without giving a curve, as BuildCurveIML does for a negative distance.
  // The run then returns 0 with no result set, whereas a failure code returns 1. In both cases the
  // run journal is dropped.
  if (FAILED(built) || !body) {
    if (body && _factory) _factory->Remove(body.Get(), 1);
    _runJournal.reset();
    return FAILED(built) ? 1 : 0;
  }
  // With single set, the curve must be in one piece: a junction that gives two wires is refused
  // with 1 and its body removed. Without it, two wires are accepted and an empty body is refused.
  const int domains = body->GetDomainCount();
  const bool accepted = single ? domains == 1 : domains >= 1;
  if (accepted)
    SetResult(body.Get());
  else if (_factory)
    _factory->Remove(body.Get(), 1);
  // With a journal from the caller, the run journal is inserted there and its ownership released.
  // Without one, the operator keeps the run journal itself and shows it as its journal, which is
  // why the destructor has to detach it.
  if (QRVKBWJournalList* journal = GetJournal()) {
    journal->InsertJournal(_runJournal.release());
    journal->Tass();
  } else {
    _ownJournal = std::move(_runJournal);
    _ownJournal->Tass();
    SetJournal(_ownJournal.get());
  }
  return accepted ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------------
// Sorting the faces of the flange.

HRESULT QRVWuqFlangeCCBuildOperator::SortFacesFromResult(int side, QRVListPtrQRVCell& junctionEdges,
                                                         QRVListPtrQRVCell& flangeAtJunction,
                                                         QRVListPtrQRVCell& otherFlange,
                                                         QRVListPtrQRVCell& supportAtJunction) {
  // The four output lists are emptied before any test, so a caller sees no cells from an earlier
  // sorting even when this one fails.
  junctionEdges.RemoveAll();
  flangeAtJunction.RemoveAll();
  otherFlange.RemoveAll();
  supportAtJunction.RemoveAll();
  // Side 1 works on the bottom faces and side 2 on the top faces. Another value is an error and
  // does not fall back on one of them.
  if (side != 1 && side != 2) return E_FAIL;
  if (!_resultSupport || !_factory) return E_FAIL;
  const QRVListPtrQRVCell& flange = side == 1 ? _resultBottom : _resultTop;
  const QRVListPtrQRVCell& reference = side == 1 ? _inputBottom : _inputTop;
  if (flange.IsEmpty()) return E_FAIL;

  // The chosen flange faces are put together as a skin, and the border of that skin gives the
  // candidate edges. An edge between two flange faces lies inside the skin and so does not come up
  // as a junction.
  QRVSmBody result(_resultSupport.Get(), _configuration.Get());
  QRVBody* skin = nullptr;
  if (FAILED(result.CreateOrientedBody(flange, skin)) || !skin) return E_FAIL;
  Scratch(skin);
  QRVListPtrQRVCell borders;
  QRVListPtrQRVDomain domains;
  QRVSmBody(skin, _configuration.Get()).GetBorderCells(borders, domains);
  if (borders.IsEmpty()) return E_FAIL;

  // Below the resolution the radius counts as zero and no bend face is expected. A wall face that
  // touches the support directly then goes to the other flange faces, unless the link test below
  // finds that it has no opposite face.
  const bool sharp = _radius < _resolution;
  for (QRVCell* border : borders) {
    if (!border || border->GetDimension() != 1) continue;
    QRVListPtrQRVFace topBottom, others;
    if (FAILED(result.GetBoundingFaces(border, topBottom, others))) continue;
    // A junction edge has exactly two bounding faces of the top or bottom kind and none of another
    // kind. An edge where the flange meets, say, a face of the sheet's thickness has a face in the
    // second list and is left out.
    if (topBottom.Size() != 2 || !others.IsEmpty()) continue;
    const auto consider = [&](QRVFace* inside, QRVFace* outside) {
      if (!flange.Contains(inside) || flange.Contains(outside)) return;
      if (_forTechProcess && !reference.Contains(outside)) return;
      AppendOnce(junctionEdges, border);
      AppendOnce(supportAtJunction, outside);
      if (sharp) {
        // A sharp flange's wall has its opposite face: it is no bend face at the junction.
        QRVFace* linked = nullptr;
        if (FAILED(QRVSmExtractTools::GetLinkedFace(inside, linked)) || linked) return;
      }
      AppendOnce(flangeAtJunction, inside);
    };
    // The order of the two faces says nothing about which one is the flange, so both are tried. At
    // most one call gets past its first test, because it wants the inside face in the flange and
    // the outside face out of it.
    consider(topBottom[1], topBottom[2]);
    consider(topBottom[2], topBottom[1]);
  }
  // Whatever flange face was not placed at the junction goes here, so each face of the chosen side
  // ends in one of the two flange lists. Callers rely on this when they take the second list
  // because the first is empty.
  for (QRVCell* face : flange)
    if (!flangeAtJunction.Contains(face)) AppendOnce(otherFlange, face);
  if (junctionEdges.IsEmpty() || supportAtJunction.IsEmpty()) return E_FAIL;
  return S_OK;
}

// Builds a body from distinct cells without writing to a journal. An error thrown on the way is
// flushed and the outcome judged by the domain count: a body without domains is removed and gives
// E_FAIL. The caller owns the body and must remove it or put it in scratch.
HRESULT QRVWuqFlangeCCBuildOperator::CreateBodyFromCells(const QRVListPtrQRVCell& cells, QRVBody_var& body) {
  body = nullptr;
  if (!_factory || cells.IsEmpty()) return E_FAIL;
  QRVListPtrQRVCell distinct;
  for (QRVCell* cell : cells) AppendOnce(distinct, cell);
  QRVBody* made = _factory->CreateBody(1, "Unknown");
  if (!made) return E_FAIL;
  QRVTopData quiet(_configuration.Get(), nullptr);
  try {
    QRVCreateTopCreateDomains(_factory.Get(), made, distinct, nullptr, nullptr, &quiet);
  } catch (const QRVException& e) {
    if (e.Error()) e.Error()->Flush();
  }
  if (!made->GetDomainCount()) {
    _factory->Remove(made, 1);
    return E_FAIL;
  }
  body = made;
  return S_OK;
}

// The copy is reported in the run journal, so this fails outside a run. The curve builders return
// such a copy because their own wire is scratch and disappears with the operator.
HRESULT QRVWuqFlangeCCBuildOperator::CloneInto(const QRVBody_var& source, QRVBody_var& clone) {
  clone = nullptr;
  if (!_runJournal) return E_FAIL;
  QRVTopData data = RunData();
  return QRVBendoraTools::CloneBody(_factory, source, clone, &data, 0, 1);
}

void QRVWuqFlangeCCBuildOperator::RewriteRunJournal(const QRVBody_var& curve) {
  if (!_runJournal || !curve) return;
  // Starts true when there is no result support, so that nothing is added then. Otherwise one
  // match among the inputs is enough to avoid declaring the body twice.
  bool declared = !_resultSupport;
  for (const Input& input : GetInputObjects()) declared = declared || input.object == _resultSupport.Get();
  if (!declared) AddInputObject(_resultSupport.Get(), Referred);
  // The cells met on the way (scratch skins, intermediate wires) give way to their origins, so that the
  // curve's cells come from the cells of the part.
  QRVListPtrQRVCell cells;
  CollectCells(*_runJournal, cells);
  QRVListPtrQRVGeometry forgotten;
  // A cell stays in the journal if it belongs to the curve, the result support, the support or the
  // guide. Each body but the curve may be null, and is then skipped in the test.
  for (QRVCell* cell : cells)
    if (!cell->BelongsTo(curve.Get()) && !(_resultSupport && cell->BelongsTo(_resultSupport.Get())) &&
        !(_support && cell->BelongsTo(_support.Get())) && !(_guide && cell->BelongsTo(_guide.Get())))
      forgotten.Append(cell);
  if (!forgotten.IsEmpty()) _runJournal->ForgetObjects(forgotten);
}

// ---------------------------------------------------------------------------------------------------
// The bend tangent lines.

HRESULT QRVWuqFlangeCCBuildOperator::GetEdgesOfBTLOnSupport(QRVListPtrQRVCell& edges) {
  // The tangent line on the support side is the junction itself, so the first list of the sorting
  // is used directly as the output.
  edges.RemoveAll();
  int side = 0;
  if (const HRESULT code = RetrieveFaceTypeForCC(side); FAILED(code)) return code;
  QRVListPtrQRVCell flangeAt, other, supportAt;
  if (const HRESULT code = SortFacesFromResult(side, edges, flangeAt, other, supportAt); FAILED(code))
    return code;
  return edges.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVWuqFlangeCCBuildOperator::GetEdgesOfBTLOnFlange(QRVListPtrQRVCell& edges) {
  edges.RemoveAll();
  int side = 0;
  if (const HRESULT code = RetrieveFaceTypeForCC(side); FAILED(code)) return code;
  QRVListPtrQRVCell junction, flangeAt, other, supportAt;
  if (const HRESULT code = SortFacesFromResult(side, junction, flangeAt, other, supportAt); FAILED(code))
    return code;
  // Three cases. With bend faces and further faces, the line is the edges they share. With further
  // faces alone, as for a sharp flange, it is where they meet the support. With bend faces alone,
  // it is their border away from the junction.
  if (!flangeAt.IsEmpty() && !other.IsEmpty()) {
    for (QRVCell* common : QRVCell::GetCommonCells(flangeAt, other, 1)) AppendOnce(edges, common);
  } else if (flangeAt.IsEmpty() && !other.IsEmpty()) {
    for (QRVCell* common : QRVCell::GetCommonCells(other, supportAt, 1)) AppendOnce(edges, common);
  } else if (!flangeAt.IsEmpty()) {
    // The far border of the bend faces: their border less what touches the junction.
    QRVSmBody result(_resultSupport.Get(), _configuration.Get());
    QRVBody* skin = nullptr;
    if (FAILED(result.CreateOrientedBody(flangeAt, skin)) || !skin) return E_FAIL;
    Scratch(skin);
    QRVListPtrQRVCell borders;
    QRVListPtrQRVDomain domains;
    QRVSmBody(skin, _configuration.Get()).GetBorderCells(borders, domains);
    QRVListPtrQRVCell junctionVertices;
    for (QRVCell* edge : junction)
      for (QRVCell* vertex : edge->GetAllCells(0)) AppendOnce(junctionVertices, vertex);
    // An edge that shares even one vertex with the junction is dropped, which takes out the
    // junction and the sides next to it. On a four-sided bend face ABCD with junction AB, the
    // sides BC and DA touch A or B, and CD remains.
    for (QRVCell* border : borders) {
      if (!border || border->GetDimension() != 1) continue;
      bool touches = false;
      for (QRVCell* vertex : border->GetAllCells(0)) touches = touches || junctionVertices.Contains(vertex);
      if (!touches) AppendOnce(edges, border);
    }
  } else {
    return E_FAIL;
  }
  return edges.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVWuqFlangeCCBuildOperator::BuildCurveBTLOnSupport(QRVBody_var& curve) {
  curve = nullptr;
  QRVListPtrQRVCell edges;
  if (const HRESULT code = GetEdgesOfBTLOnSupport(edges); FAILED(code)) return code;
  QRVBody_var wire;
  if (const HRESULT code = CreateBodyFromCells(edges, wire); FAILED(code)) return code;
  // The wire goes to scratch before it is cloned, so that it is still removed when the clone
  // fails.
  Scratch(wire.Get());
  if (const HRESULT code = CloneInto(wire, curve); FAILED(code)) return code;
  RewriteRunJournal(curve);
  return S_OK;
}

// Same road as the line on the support: a quiet wire, a clone reported in the run journal, then
// the rewriting of that journal, which needs the finished curve to know which cells to keep.
HRESULT QRVWuqFlangeCCBuildOperator::BuildCurveBTLOnFlange(QRVBody_var& curve) {
  curve = nullptr;
  QRVListPtrQRVCell edges;
  if (const HRESULT code = GetEdgesOfBTLOnFlange(edges); FAILED(code)) return code;
  QRVBody_var wire;
  if (const HRESULT code = CreateBodyFromCells(edges, wire); FAILED(code)) return code;
  Scratch(wire.Get());
  if (const HRESULT code = CloneInto(wire, curve); FAILED(code)) return code;
  RewriteRunJournal(curve);
  return S_OK;
}

// ---------------------------------------------------------------------------------------------------
// The mould lines.

HRESULT QRVWuqFlangeCCBuildOperator::BuildCurveOML(QRVBody_var& curve) {
  curve = nullptr;
  // A hem has no mould line: tan(theta / 2) has no finite value there.
  if (IsHalfTurn()) return E_FAIL;
  QRVBody_var copy;
  if (IsSkipOMLBuild(copy)) {
    curve = copy;
    return S_OK;
  }
  // The outer line lies at tan(angle / 2) times the outer radius. For a right angle, radius 3 and
  // thickness 2, the tangent is 1 and the distance 5. The skin is extended by 7.5, half as much
  // again, so that the parallel has room to lie on it.
  const double distance = std::tan(_angle / 2) * (_radius + _thickness);
  return BuildParallelCurve(distance, 1.5 * distance, false, curve);
}

HRESULT QRVWuqFlangeCCBuildOperator::BuildCurveIML(QRVBody_var& curve) {
  curve = nullptr;
  if (IsHalfTurn()) return E_FAIL;
  // Same formula with the inner radius: for a right angle and radius 3 the distance is 3 and the
  // extension 4.5.
  const double distance = std::tan(_angle / 2) * _radius;
  // An angle beyond a half turn makes the tangent negative, for instance -1 at three quarters of a
  // turn. The curve stays null and the code is still a success, which RunCurve reads as a run
  // without result.
  if (distance < 0.0) return S_OK;
  if (distance == 0.0) {
    // A sharp bend: the inner mould line is the junction itself.
    int side = 0;
    if (const HRESULT code = RetrieveFaceTypeForCC(side); FAILED(code)) return code;
    QRVListPtrQRVCell junction, flangeAt, other, supportAt;
    if (const HRESULT code = SortFacesFromResult(side, junction, flangeAt, other, supportAt); FAILED(code))
      return code;
    QRVBody_var wire;
    if (const HRESULT code = CreateBodyFromCells(junction, wire); FAILED(code)) return code;
    Scratch(wire.Get());
    if (const HRESULT code = CloneInto(wire, curve); FAILED(code)) return code;
    RewriteRunJournal(curve);
    return S_OK;
  }
  return BuildParallelCurve(distance, 1.5 * distance, false, curve);
}

// ---------------------------------------------------------------------------------------------------
// Dump and replay record.

void QRVWuqFlangeCCBuildOperator::Dump(QRVKBWOutput& output) {
  // After the base's part come the values that WriteInput records, in the same order. A change to
  // the record is best followed here, so that a dump can be read against it.
  QRVZLPVirtualTopOperator::Dump(output);
  output << std::endl << std::endl << "Data related to the KBWReplay : " << std::endl;
  output << Separator << std::endl;
  output << "Tag of the Support ( ResultIn )body of flange : " << GetGeometryTag(_support.Get()) << std::endl
         << Separator << std::endl;
  output << "Tag of the Result Support( ResultOut) body of flange : " << GetGeometryTag(_resultSupport.Get())
         << std::endl
         << Separator << std::endl;
  output << "Tags of Top Faces: " << std::endl;
  for (QRVCell* face : _resultTop) output << "Tag: " << GetGeometryTag(face) << std::endl;
  output << Separator << std::endl;
  output << "Tags of Bottom Faces: " << std::endl;
  for (QRVCell* face : _resultBottom) output << "Tag: " << GetGeometryTag(face) << std::endl;
  output << Separator << std::endl;
  output << "Type of CC : " << _curve.Std() << std::endl << Separator << std::endl;
  output << "Stored Flange Length: " << _length << std::endl << Separator << std::endl;
  output << "Stored Flange Radius: " << _radius << std::endl << Separator << std::endl;
  output << "Stored Flange Angle(exterior): " << _angle << std::endl << Separator << std::endl;
  output << "Stored Flange Thickness: " << _thickness << std::endl << Separator << std::endl;
}

QRVExtKBWReplay* QRVWuqFlangeCCBuildOperator::IsRecordable(short& level, short& version) {
  // The level and version go with the layout that WriteInput and ReadInput share. The stream
  // factory is allocated anew at each call and handed to the caller.
  level = 1;
  version = 1;
  return new QRVSmStreamFactory(1);
}

namespace {

void WriteFaces(QRVKBWStream& stream, const QRVListPtrQRVCell& faces) {
  // The count takes 16 bits in the record. Without this test, 65536 faces would be written as 0
  // and the tags after it would be read as other fields.
  if (faces.Size() > 0xFFFF) stream.Refuse("a list of " + std::to_string(faces.Size()) + " faces");
  stream.WriteUShort(static_cast<std::uint16_t>(faces.Size()), "");
  for (QRVCell* face : faces) stream.WriteULong(QRVZLPVirtualTopOperator::GetGeometryTag(face), "");
}

}  // namespace

// The fields carry no names in the stream, so their order is the format: two body tags, two face
// lists, the curve name, then length, radius, angle and thickness. ReadInput must be changed in
// step.
void QRVWuqFlangeCCBuildOperator::WriteInput(QRVKBWStream& stream) {
  stream.WriteULong(GetGeometryTag(_support.Get()), "");
  stream.WriteULong(GetGeometryTag(_resultSupport.Get()), "");
  WriteFaces(stream, _resultTop);
  WriteFaces(stream, _resultBottom);
  stream.WriteString(_curve.Std(), "");
  stream.WriteDouble(_length, "");
  stream.WriteDouble(_radius, "");
  stream.WriteDouble(_angle, "");
  stream.WriteDouble(_thickness, "");
}

// A tag of another kind of object than the one expected, a count of faces the record cannot hold, or a
// value that is no number fails the load.
void QRVWuqFlangeCCBuildOperator::ReadInput(QRVKBWStream& stream) {
  const auto object = [&](const char* what) -> QRVGeometry* {
    std::uint32_t tag = 0;
    stream.ReadULong(tag, "");
    // Tag 0 stands for an absent object and gives null without complaint. A tag other than 0 that
    // the factory cannot find is refused, so a null result does not hide a broken reference.
    QRVGeometry* found = tag && _factory ? _factory->FindObjectFromTag(tag) : nullptr;
    if (tag && _factory && !found)
      stream.Refuse(std::string(what) + " of unknown tag " + std::to_string(tag));
    return found;
  };
  const auto body = [&](const char* what) -> QRVBody* {
    QRVGeometry* found = object(what);
    auto* made = dynamic_cast<QRVBody*>(found);
    if (found && !made) stream.Refuse(std::string(what) + " that is no body");
    return made;
  };
  const auto faces = [&](QRVListPtrQRVCell& list) {
    std::uint16_t count = 0;
    stream.ReadUShort(count, "");
    const std::size_t left = stream.GetBytes().size() - stream.GetReadPosition();
    // Each face takes 4 bytes, so the count is checked against the bytes left before the loop
    // starts. A count of 3 needs 12 bytes; with 10 left it is refused.
    if (std::size_t(count) * 4 > left) stream.Refuse(std::to_string(count) + " faces");
    list.RemoveAll();
    for (int i = 0; i < count; ++i) {
      QRVGeometry* found = object("a face");
      auto* face = dynamic_cast<QRVFace*>(found);
      if (found && !face) stream.Refuse("a face that is no face");
      if (face) list.Append(face);
    }
  };
  const auto number = [&](double& value, const char* what) {
    // The value is read into a local first, and the member is set after the test for a finite
    // number.
    double read = 0;
    stream.ReadDouble(read, "");
    if (!std::isfinite(read)) stream.Refuse(std::string(what) + " that is no number");
    value = read;
  };
  _support = body("a support body");
  QRVBodyPutName(_support.Get(), "_hSupportBody");
  QRVKBWDebug::PutColor(_support.Get(), 15, 15, 0);
  _resultSupport = body("a result support body");
  QRVBodyPutName(_resultSupport.Get(), "_hResSuppBody");
  QRVKBWDebug::PutColor(_resultSupport.Get(), 0, 15, 15);
  faces(_resultTop);
  faces(_resultBottom);
  std::string name;
  stream.ReadString(name, "");
  _curve += name;
  number(_length, "a flange length");
  number(_radius, "a bend radius");
  number(_angle, "an angle");
  number(_thickness, "a thickness");
}

// ---------------------------------------------------------------------------------------------------

HRESULT QRVWuqFlangeCCBuildOperator::FindAnotherEdge(QRVEdge* edge, QRVVertex* vertex, QRVFace* face,
                                                     QRVEdge*& other, QRVVertex*& otherVertex) {
  other = nullptr;
  otherVertex = nullptr;
  if (!edge || !vertex) return E_FAIL;
  QRVVertex *start = nullptr, *end = nullptr;
  edge->GetVertices(start, end);
  // Goes to the opposite end of the edge and looks for the next edge from there. The vertex passed
  // in must be one of the edge's two ends. The opposite vertex stays set even when no further edge
  // is found.
  otherVertex = start == vertex ? end : start;
  if (!otherVertex) return E_FAIL;
  return GetEdgeForTangentComputation(edge, otherVertex, face, other);
}
