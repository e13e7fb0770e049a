// The record of a bend to fold or unfold: construction, views on the skin, lengths, degeneracy tests,
// dump and replay record.
#include "QRVSmFoldUnfoldParamFace.h"

#include <cmath>

#include "QRVKBWDebug.h"
#include "QRVSmExtractTools.h"
#include "QRVSmMessage.h"
#include "QRVSmRevolFace.h"

namespace {
// Exchanges top and bottom; the other types pass through unchanged, so a missing face type stays
// missing.
QRVSmFaceType Swapped(QRVSmFaceType type) {
  return type == QRVSmBottomFace ? QRVSmTopFace : type == QRVSmTopFace ? QRVSmBottomFace : type;
}

// The type is preset so that a null face, or a search that sets nothing, gives QRVSmNoFaceType.
QRVSmFaceType FaceTypeOf(QRVFace* face) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (face) QRVSmExtractTools::GetFaceType(face, type);
  return type;
}
}  // namespace

// The angle is stored in degrees, as given. Formulas that need radians go through GetAngleInRad or
// multiply by QRVDegreeToRadian themselves.
QRVSmFoldUnfoldParamFace::QRVSmFoldUnfoldParamFace(QRVFace* refFace, QRVFace* face, double kFactor,
                                                   double angleInDegrees,
                                                   const QRVListPtrQRVCell& facesToTransform, FaceSide side,
                                                   QRVIMapGraph* graph)
    : QRVSmFoldUnfoldFace(face),
      _refFace(refFace),
      _kFactor(kFactor),
      _angle(angleInDegrees),
      _facesToTransform(facesToTransform),
      _graph(graph),
      _faceSide(side) {}

// Delegates with an empty list of faces to transform, so both constructors set the fields in one
// place.
QRVSmFoldUnfoldParamFace::QRVSmFoldUnfoldParamFace(QRVFace* refFace, QRVFace* face, double kFactor,
                                                   double angleInDegrees, FaceSide side, QRVIMapGraph* graph)
    : QRVSmFoldUnfoldParamFace(refFace, face, kFactor, angleInDegrees, {}, side, graph) {}

QRVSmFoldUnfoldParamFace::QRVSmFoldUnfoldParamFace() = default;

// Each field is copied by name, so a field added to the class must be added here too, or copies
// will silently lose it. The reference face and flat body are copied as pointers: both records
// then refer to the same topology.
QRVSmFoldUnfoldParamFace::QRVSmFoldUnfoldParamFace(const QRVSmFoldUnfoldParamFace& other)
    : QRVSmFoldUnfoldFace(other),
      _refFace(other._refFace),
      _refFlatBody(other._refFlatBody),
      _kFactor(other._kFactor),
      _angle(other._angle),
      _naturalAngle(other._naturalAngle),
      _foldKFactor(other._foldKFactor),
      _geometryType(other._geometryType),
      _foldMode(other._foldMode),
      _facesToTransform(other._facesToTransform),
      _supportFaces1(other._supportFaces1),
      _supportFaces2(other._supportFaces2),
      _graph(other._graph),
      _faceSide(other._faceSide),
      _fullUnfoldFlange(other._fullUnfoldFlange),
      _reverseSkinInBuild(other._reverseSkinInBuild) {}

// Drops the references only; the faces themselves are not deleted here.
QRVSmFoldUnfoldParamFace::~QRVSmFoldUnfoldParamFace() {
  _graph = nullptr;
  _facesToTransform.RemoveAll();
  _supportFaces1.RemoveAll();
  _supportFaces2.RemoveAll();
}

QRVUnicodeString QRVSmFoldUnfoldParamFace::GetClassName() { return "QRVSmFoldUnfoldParamFace"; }

unsigned char QRVSmFoldUnfoldParamFace::IsATypeOf(const QRVUnicodeString& name) const {
  return name == GetClassName() || QRVSmFoldUnfoldFace::IsATypeOf(name);
}

// Deletes the records as well as emptying the list, so each must have been created with new and
// appear in the list once. Clearing afterwards leaves no dangling pointers for the caller.
void QRVSmFoldUnfoldParamFace::RemoveList(QRVList<QRVSmFoldUnfoldParamFace*>& records) {
  for (QRVSmFoldUnfoldParamFace* record : records) delete record;
  records.RemoveAll();
}

double QRVSmFoldUnfoldParamFace::GetAngleInRad() const { return _angle * QRVDegreeToRadian; }

// --- views on the skin side

namespace {
// Replaces each face by its counterpart on the skin side. Entries that are no face or have no
// counterpart are dropped, so the result can be shorter than the source and positions need not
// match. The output is emptied first and must not be the source list.
void OnSkin(const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& faces,
            const std::function<QRVFace*(QRVFace*)>& onSkin) {
  faces.RemoveAll();
  for (QRVCell* cell : cells)
    if (auto* face = dynamic_cast<QRVFace*>(cell))
      if (QRVFace* skin = onSkin(face)) faces.Append(skin);
}
}  // namespace

void QRVSmFoldUnfoldParamFace::GetFacesToTransformOnSkin(QRVListPtrQRVCell& faces) const {
  OnSkin(_facesToTransform, faces, [this](QRVFace* face) { return GetFaceOnSkin(face); });
}

// Each face is followed directly by the face linked to it on the other side of the sheet. A face
// without one is listed alone, so the result cannot be read as strict pairs.
void QRVSmFoldUnfoldParamFace::GetBothSidesFacesToTransform(QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  for (QRVCell* cell : _facesToTransform) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face) continue;
    faces.Append(face);
    if (QRVFace* linked = GetFavoriteLinkedFace(face)) faces.Append(linked);
  }
}

QRVFace* QRVSmFoldUnfoldParamFace::GetRefFaceOnSkin() const { return GetFaceOnSkin(_refFace); }

void QRVSmFoldUnfoldParamFace::GetSupportFaces1OnSkin(QRVListPtrQRVCell& faces) const {
  OnSkin(_supportFaces1, faces, [this](QRVFace* face) { return GetFaceOnSkin(face); });
}

void QRVSmFoldUnfoldParamFace::GetSupportFaces2OnSkin(QRVListPtrQRVCell& faces) const {
  OnSkin(_supportFaces2, faces, [this](QRVFace* face) { return GetFaceOnSkin(face); });
}

// The stored side is relative to the record's own face. When that face is not on the skin, the
// view is from the other side of the sheet, where internal becomes external and the reverse. An
// unset side stays unset.
QRVSmFoldUnfoldFace::FaceSide QRVSmFoldUnfoldParamFace::GetFaceSideOnSkin() const {
  if (FaceTypeOf(GetFace()) == GetSkinSide()) return _faceSide;
  return _faceSide == InternalSide ? ExternalSide : _faceSide == ExternalSide ? InternalSide : _faceSide;
}

// Both the given face and the stored faces are brought to the skin before comparing, so a face
// matches from either side of the sheet.
unsigned char QRVSmFoldUnfoldParamFace::IsEqual(QRVCell* face) const {
  QRVFace* skin = GetFaceOnSkin(dynamic_cast<QRVFace*>(face));
  if (!skin) return 0;
  QRVListPtrQRVCell faces;
  GetFacesToTransformOnSkin(faces);
  return faces.Contains(skin);
}

// Compares on the skin like IsEqual, against the supports at both ends of the bend.
unsigned char QRVSmFoldUnfoldParamFace::IsASupportFace(QRVCell* face) const {
  QRVFace* skin = GetFaceOnSkin(dynamic_cast<QRVFace*>(face));
  if (!skin) return 0;
  QRVListPtrQRVCell first, second;
  GetSupportFaces1OnSkin(first);
  GetSupportFaces2OnSkin(second);
  return first.Contains(skin) || second.Contains(skin);
}

// The stored faces are moved to the skin but the given cells are compared as they are, unlike in
// IsEqual, so callers must pass skin faces to get a match.
unsigned char QRVSmFoldUnfoldParamFace::IsTransfoFaces(const QRVListPtrQRVCell& cells) const {
  QRVListPtrQRVCell faces;
  GetFacesToTransformOnSkin(faces);
  for (QRVCell* cell : cells)
    if (cell && faces.Contains(cell)) return 1;
  return 0;
}

// A face with no linked face opposite it is read as the mark of a bend whose radius is zero on one
// side. One such face is enough; null entries and other cells are ignored.
unsigned char QRVSmFoldUnfoldParamFace::IsNullRadiusFace(const QRVListPtrQRVCell& faces) const {
  for (QRVCell* cell : faces)
    if (auto* face = dynamic_cast<QRVFace*>(cell); face && !GetFavoriteLinkedFace(face)) return 1;
  return 0;
}

// Duplicates are removed only from the faces to transform. Supports are appended after those
// already present, so an existing first support stays first, which matters because
// GetPlanarFlatLength measures from the first one only.
void QRVSmFoldUnfoldParamFace::AppendFaces(const QRVSmFoldUnfoldParamFace* other) {
  if (!other) return;
  _facesToTransform.Append(other->_facesToTransform);
  _facesToTransform.RemoveDuplicates();
  _supportFaces1.Append(other->_supportFaces1);
  _supportFaces2.Append(other->_supportFaces2);
}

// --- lengths

unsigned char QRVSmFoldUnfoldParamFace::GetRadius(double& radius, QRVFace** largerRadiusFace) const {
  // Both outputs are reset before the tests, so a failure leaves radius 0 and a null face rather
  // than old values.
  radius = 0;
  if (largerRadiusFace) *largerRadiusFace = nullptr;
  QRVFace* face = GetFace();
  QRVFace* linked = GiveFavoriteLinkedFace();
  if (!face || !linked) return 0;
  // The smaller of the two radii is that of the inner side of the bend. Radii of 3 and 5 give 3,
  // and the face of radius 5 is returned as the larger one. Equal radii give the linked face.
  const double own = GetRadius(face), other = GetRadius(linked);
  radius = std::min(own, other);
  if (largerRadiusFace) *largerRadiusFace = own > other ? face : linked;
  return 1;
}

double QRVSmFoldUnfoldParamFace::GetRadius(QRVFace* face) const {
  return face ? QRVSmRevolFace(face, GetConfig()).GetMinusRadius() : 0;
}

double QRVSmFoldUnfoldParamFace::GetLength(double angle, double radius, double thickness) const {
  return (_kFactor * thickness + radius) * angle;
}

// Distance through the thickness from the skin to the neutral fibre. The factor counts from the
// inner side, so an external skin takes the remainder: with factor 0.4 and thickness 2 the results
// are 0.8 and 1.2. An unset side is treated like the external one.
double QRVSmFoldUnfoldParamFace::GetNeutralLength(double thickness) const {
  return GetFaceSideOnSkin() == InternalSide ? _kFactor * thickness : (1 - _kFactor) * thickness;
}

HRESULT QRVSmFoldUnfoldParamFace::GetFlatLength(double thickness, double& length) const {
  // Stays at -1 when the bend is neither cylindrical nor planar, or when a cylindrical one has no
  // radius. A planar failure leaves 0 instead, so test the status and not the value.
  length = -1.0;
  if (IsCylindrical()) {
    double radius = 0;
    if (!GetRadius(radius)) return E_FAIL;
    // Same formula as GetLength, with the inner radius and the stored angle turned to radians.
    // Factor 0.4, thickness 2, radius 3 and 90 degrees give 3.8 * 1.5708, about 5.97. A negative
    // angle gives a negative length.
    length = (_kFactor * thickness + radius) * _angle * QRVDegreeToRadian;
    return S_OK;
  }
  if (IsPlanar()) return GetPlanarFlatLength(length);
  return E_FAIL;
}

// A support line that cannot be found leaves no line to measure from: the length fails rather than be
// measured from a default line.
HRESULT QRVSmFoldUnfoldParamFace::GetPlanarFlatLength(double& length) const {
  length = 0;
  QRVFace* skin = GetFoldUnfoldFaceOnSkin();
  if (!skin) return E_FAIL;
  // Reduces one side of the bend to a line: the edges shared by the skin face and the first
  // support of that side. It returns false before touching point and direction if the support or
  // the shared edges are missing.
  const auto lineOn = [&](const QRVListPtrQRVCell& supports, QRVMathPoint& point, QRVMathVector& direction) {
    QRVFace* first = supports.IsEmpty() ? nullptr : GetFaceOnSkin(dynamic_cast<QRVFace*>(supports[1]));
    if (!first) return false;
    QRVListPtrQRVCell edges;
    GetCommonEdges(skin, first, edges);
    if (edges.IsEmpty()) return false;
    GetEdgesLine(edges, skin, point, direction);
    return true;
  };
  QRVMathPoint p1, p2;
  QRVMathVector d1(1, 0, 0), d2(1, 0, 0);
  if (!lineOn(_supportFaces1, p1, d1) || !lineOn(_supportFaces2, p2, d2)) return E_FAIL;
  const double epsilon = GetResolution(0), dot = d1 * d2;
  // The distance between the two lines has a meaning only if they are parallel. The squared sine
  // is compared with the tolerance itself, which is looser than IsParallel, where the tolerance is
  // squared.
  if (1 - dot * dot >= epsilon) return E_FAIL;
  const QRVMathVector gap = p2 - p1;
  // Takes away the part of the gap that runs along the line and keeps the perpendicular distance,
  // which relies on d1 being unit length. With d1 = (1,0,0) and gap (4,3,0) the remainder is
  // (0,-3,0), so the length is 3.
  length = (d1 * (gap * d1) - gap).Norm();
  return S_OK;
}

// --- degeneracy tests

unsigned char QRVSmFoldUnfoldParamFace::IsNullInputFace(QRVBody* body, QRVSmFaceType& faceType,
                                                        unsigned char& negative) const {
  faceType = QRVSmNoFaceType;
  negative = 0;
  QRVFace* face = GetFace();
  if (!face) return 0;
  const QRVSmFaceType own = FaceTypeOf(face);
  QRVFace* linked = GiveFavoriteLinkedFace();
  // The plainest case: the bend face itself has nothing opposite it, so its own type is reported.
  // Only here can negative be set, for a cylindrical bend whose angle is below minus the
  // tolerance.
  if (!linked) {
    faceType = own;
    negative = IsCylindrical() && GetAngleInRad() < -GetResolution(0);
    return 1;
  }
  // Looks for a neighbour on the same side that lacks a linked face. The outer and inner
  // neighbours are merged because either kind is enough.
  const auto anyThin = [&](QRVFace* of) {
    QRVListPtrQRVCell outer, inner;
    GetSameSideNeighborFaces(of, {}, body, outer, inner);
    outer.Append(inner);
    for (QRVCell* cell : outer)
      if (auto* neighbour = dynamic_cast<QRVFace*>(cell); neighbour && !GetFavoriteLinkedFace(neighbour))
        return true;
    return false;
  };
  if (anyThin(face)) {
    faceType = own;
    return 1;
  }
  // Reached only when the record's own side showed nothing. The find is on the opposite side of
  // the sheet, so the type is swapped.
  if (anyThin(linked)) {
    faceType = Swapped(own);
    return 1;
  }
  return 0;
}

unsigned char QRVSmFoldUnfoldParamFace::IsNullResultFace(double thickness, QRVSmFaceType& faceType) const {
  faceType = QRVSmNoFaceType;
  const double epsilon = GetResolution(0);
  double theta = GetAngleInRad();
  // Refolding with a different factor: the bend is unrolled with _kFactor and its present angle,
  // then rolled to the target angle with _foldKFactor. The result is null when the new inner
  // radius, flat / theta - thickness * _foldKFactor, is about zero. Thickness 2, both factors 0.5,
  // radius 1 and present angle 1 give flat 2; a target of 2 radians gives 1 - 1 = 0.
  if (IsFoldUnfoldMode(FoldKFactorBit) && IsCylindrical() && _foldMode == NormalMode) {
    double radius = 0, angle = 0;
    QRVFace* larger = nullptr;
    GetRadius(radius, &larger);
    GetAngleOnFace(angle);
    const double flat = (thickness * _kFactor + radius) * angle;
    bool negativeAngle = false;
    // The division needs a positive angle, so the sign is kept apart and used later to swap the
    // reported side.
    if (theta < -epsilon) theta = -theta, negativeAngle = true;
    // The first condition also guards the division: a target angle within the tolerance of zero is
    // not divided by and gives 0.
    if (theta > epsilon && std::abs(flat / theta - thickness * _foldKFactor) < epsilon) {
      const QRVSmFaceType type = FaceTypeOf(larger);
      faceType = negativeAngle ? Swapped(type) : type;
      return 1;
    }
    return 0;
  }
  // The other case concerns planar bends that are to be folded. Modes that remove the face are
  // left out, as is a bend that is not planar.
  if (IsFoldUnfoldMode(RemoveFaceBit | RemoveFaceNoPropagationBit) || !IsPlanar()) return 0;
  QRVFace* skin = GetFoldUnfoldFaceOnSkin();
  QRVListPtrQRVCell first, second, edges1, edges2;
  GetSupportFaces1OnSkin(first);
  GetSupportFaces2OnSkin(second);
  GetCommonEdges(skin, first, edges1);
  GetCommonEdges(skin, second, edges2);
  // Only a radius measured between two parallel lines tells a null bend: walls that are not parallel
  // give the code 1 and leave the radius at 0, which is no radius at all.
  double radius = 0;
  if (GetSkinPlaneFaceRadius(thickness, _angle, edges1, edges2, radius) != S_OK || radius >= epsilon)
    return 0;
  const QRVSmFaceType own = FaceTypeOf(GetFace());
  // The side and the sign of the angle together choose the type, and reversing either one swaps
  // it. For a top face with a positive angle, internal gives bottom and external gives top. An
  // unset side or an angle near zero still returns 1, but with no face type.
  if (theta < -epsilon)
    faceType = _faceSide == InternalSide ? own : _faceSide == ExternalSide ? Swapped(own) : QRVSmNoFaceType;
  else if (theta > epsilon)
    faceType = _faceSide == InternalSide ? Swapped(own) : _faceSide == ExternalSide ? own : QRVSmNoFaceType;
  return 1;
}

// --- dump and replay record

void QRVSmFoldUnfoldParamFace::Dump(QRVKBWOutput&) const {}

void QRVSmFoldUnfoldParamFace::DumpValues(QRVKBWOutput& output) const {
  QRVSmFoldUnfoldFace::DumpValues(output);
  QRVSmMessage message(0, 1);
  message.AddKBWObject(_refFace, "Ref Face");
  message.AddKBWObject(_refFlatBody, "Ref Flat Body");
  message.AddDouble(_kFactor, "KFactor");
  message.AddDouble(_angle, "Angle In Deg");
  message.AddDouble(_naturalAngle, "Natural Angle In Deg");
  // Automatic line ends are turned off so that a label and its value share a line; the breaks are
  // then added by hand until the setting is restored below.
  message.SetEndLine(0);
  // Indexed by the value of _geometryType, so the names must stay in the order of that
  // enumeration. The range test below keeps an unexpected value from reading past the table.
  static const char* const geometryNames[] = {"Unknow", "Cylindrical", "Conical", "Geometrical",
                                              "RuledSurface"};
  message.AddString("Geometry Type : ");
  if (_geometryType >= 0 && _geometryType <= 4) message.AddString(geometryNames[_geometryType]);
  message.ForceAddEndLine();
  message.AddString(GetFoldModeMessage(_foldMode));
  message.ForceAddEndLine();
  message.AddString(QRVSmMessage::DumpCellsList(_facesToTransform, "Faces To Transform", 0).Std());
  message.ForceAddEndLine();
  message.AddString(QRVSmMessage::DumpCellsList(_supportFaces1, "Supports 1", 0).Std());
  message.ForceAddEndLine();
  message.AddString(QRVSmMessage::DumpCellsList(_supportFaces2, "Supports 2", 0).Std());
  message.ForceAddEndLine();
  message.SetEndLine(1);
  if (_graph) message.AddInterger(_graph->GetMapId(), " Graph Id");
  if (_faceSide == ExternalSide) message.AddString("Face Side : External");
  if (_faceSide == InternalSide) message.AddString("Face Side : Internal");
  message.AddBoolean(_fullUnfoldFlange, "Full Unfold Flange Mode");
  message.AddDouble(_foldKFactor, "Fold KFactor");
  message.AddBoolean(_reverseSkinInBuild, "Reverse Skin In Build");
  output << message.GetMessage().Std();
}

// The order of these writes is the record format, and UnStream must read in the same order. All
// fields are written without condition, so reading such a record in full takes a version above 7.
void QRVSmFoldUnfoldParamFace::Stream(QRVKBWStream& stream) const {
  QRVSmFoldUnfoldFace::Stream(stream);
  StreamGeometry(stream, _refFace);
  stream.WriteDouble(_kFactor);
  stream.WriteDouble(_angle);
  StreamCells(stream, _facesToTransform);
  StreamCells(stream, _supportFaces1);
  StreamCells(stream, _supportFaces2);
  // The graph is stored by its map id only, with 0 for none; UnStream finds it again through the
  // reference face.
  stream.WriteULong(_graph ? static_cast<std::uint32_t>(_graph->GetMapId()) : 0);
  // The side is written as -1, 0 or 1 and not as its enumeration value, so renumbering the
  // enumeration does not change stored records.
  stream.WriteShort(_faceSide == InternalSide ? -1 : _faceSide == ExternalSide ? 1 : 0);
  StreamGeometry(stream, _refFlatBody);
  stream.WriteDouble(_naturalAngle);
  stream.WriteShort(_geometryType >= 1 && _geometryType <= 4 ? static_cast<std::int16_t>(_geometryType) : 0);
  StreamFoldMode(stream, _foldMode);
  stream.WriteBoolean(_fullUnfoldFlange != 0);
  stream.WriteDouble(_foldKFactor);
  stream.WriteBoolean(_reverseSkinInBuild != 0);
}

void QRVSmFoldUnfoldParamFace::UnStream(QRVKBWStream& stream, QRVGeoFactory* factory,
                                        QRVSoftwareConfiguration* configuration, short version) {
  // Records of older versions do not hold these two fields, so they are reset here rather than
  // keep values from an earlier use of the object.
  _naturalAngle = 0;
  _fullUnfoldFlange = 0;
  QRVSmFoldUnfoldFace::UnStream(stream, factory, configuration, version);
  // Without a factory no tag can be turned into an object, so reading stops after the base part
  // and the rest of the record stays in the stream.
  if (!factory) return;
  // A tag that finds nothing leaves the field null without complaint; one that finds an object of
  // another class is refused, with the field null as well.
  const auto readAs = [&]<class T>(T*& field, const char* what) {
    QRVGeometry* object = UnStreamGeometry(stream, factory);
    field = dynamic_cast<T*>(object);
    if (object && !field) stream.Refuse(what);
  };
  readAs(_refFace, "a reference face tag that names no face");
  stream.ReadDouble(_kFactor);
  stream.ReadDouble(_angle);
  UnStreamCells(stream, factory, _facesToTransform);
  UnStreamCells(stream, factory, _supportFaces1);
  UnStreamCells(stream, factory, _supportFaces2);
  std::uint32_t graphId = 0;
  stream.ReadULong(graphId);
  // Needs _refFace, which is why the reference face is read earlier in the record.
  _graph = graphId ? GetGraph(_refFace, static_cast<int>(graphId)) : QRVIMapGraph_var();
  std::int16_t side = 0;
  stream.ReadShort(side);
  _faceSide = side == -1 ? InternalSide : side == 1 ? ExternalSide : NoSide;
  // From here on each field exists only from a certain version. A new field belongs at the end,
  // behind its own higher threshold, because reading one that an old record lacks would shift all
  // that follows.
  if (version > 1) readAs(_refFlatBody, "a reference flat body tag that names no body");
  if (version > 2) {
    stream.ReadDouble(_naturalAngle);
    std::int16_t type = 0;
    stream.ReadShort(type);
    // A number outside 1 to 4 becomes NotSetGeometry, so no invalid enumeration value enters the
    // object. Stream applies the same range when writing.
    _geometryType = type >= 1 && type <= 4 ? static_cast<FaceGeometryType>(type) : NotSetGeometry;
    _foldMode = static_cast<FaceFoldMode>(UnStreamFoldMode(stream));
  }
  if (version > 4) stream.ReadBoolean(_fullUnfoldFlange);
  if (version > 6) stream.ReadDouble(_foldKFactor);
  if (version > 7) stream.ReadBoolean(_reverseSkinInBuild);
  // Debug colouring only: the supports get one colour and the reference face another, and the
  // record itself is not changed.
  ColorCells(_supportFaces1, 15, 15, 0);
  ColorCells(_supportFaces2, 15, 15, 0);
  if (_refFace) QRVKBWDebug::PutColor(_refFace, 0, 0, 15);
}
