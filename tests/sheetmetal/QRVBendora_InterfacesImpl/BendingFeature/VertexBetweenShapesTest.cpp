// A vertex between two shapes takes its bound side from the other shape alone: without a face on that
// side it has no bound side, and only this feature's own extremity shapes it.
#include <gtest/gtest.h>

#include <cmath>

#include "QRVDictionary.h"
#include "QRVISmBendExtremity.h"
#include "QRVSmBendingFeatureImpl.h"
#include "QRVSmVertexLyingOnInsideKinds.h"
#include "QRVStartUps.h"
#include "QRVTestPart.h"
#include "SheetFixtures.h"

namespace {

using Vertex = QRVSmVertexLyingOnInside;
using Kind = QRVISmBendExtremity::Type;

constexpr const char* BendingType = "QRVTestBetweenShapesBending";
constexpr const char* ExtremityType = "QRVTestBetweenShapesExtremity";
constexpr const char* StartKey = "TestStart";
constexpr const char* EndKey = "TestEnd";
constexpr const char* KindKey = "TestKind";

const QRVStartUpDeclaration bendingType({.type = BendingType,
                                         .parent = QRVTestSheetType,
                                         .foldedExtension = "QRVTestSheet_ExtFD",
                                         .flatExtension = "QRVTestSheet_ExtFP",
                                         .attributes = {{StartKey, tk_specobject, sp_IN},
                                                        {EndKey, tk_specobject, sp_IN}}});
const QRVStartUpDeclaration extremityType({.type = ExtremityType,
                                           .attributes = {{KindKey, tk_integer, sp_IN}}});

QRVISpecAttrAccess_var Attributes(QRVBaseUnknown* object) { return QRVISpecAttrAccess_var(object); }

// A bend whose default support normals make its axis +x: an edge leaving a vertex towards -x takes the
// extremity at the start of the bend.
class BetweenShapesBending : public QRVSmBendingFeatureImpl {
  QRV_CLASS(BetweenShapesBending, QRVSmBendingFeatureImpl)
 public:
  HRESULT GetBendExtremities(QRVListValQRVISpecObject_var& extremities, QRVFace*) const override {
    extremities.RemoveAll();
    const QRVISpecAttrAccess_var attributes = Attributes(GetImpl());
    for (const char* key : {StartKey, EndKey}) extremities.Append(attributes->GetSpecObject(key));
    return S_OK;
  }
  HRESULT GetDefaultSupportNormals(QRVMathVector& first, QRVMathVector& second) const override {
    first = {0, 0, 1};
    second = {0, -1, 0};
    return S_OK;
  }
};
QRV_BOA(QRVISmBendingFeature, BetweenShapesBending, BendingType);

class BetweenShapesExtremity : public virtual QRVISmBendExtremity {
  QRV_CLASS(BetweenShapesExtremity, QRVBaseUnknown)
 public:
  HRESULT GetType(int& type) override {
    type = Attributes(GetImpl())->GetInteger(KindKey);
    return S_OK;
  }
  HRESULT SetType(int type) override {
    const QRVISpecAttrAccess_var attributes = Attributes(GetImpl());
    attributes->SetInteger(attributes->GetAttrKey(KindKey), type);
    return S_OK;
  }
};
QRV_BOA(QRVISmBendExtremity, BetweenShapesExtremity, ExtremityType);

class VertexBetweenShapes : public ::testing::Test {
 protected:
  QRVISpecObject_var Extremity(int kind) const {
    const QRVISpecObject_var extremity =
        QRVICatalogManager_var(part.Container())
            ->OpenCatalog("QRVSmNewCatalogueStartUps.feat")
            ->FindStartUp("QRVISpecObject", ExtremityType, ExtremityType, part.Container())
            ->Instanciate("Extremity", part.Container());
    QRVISmBendExtremity_var(extremity.Get())->SetType(kind);
    return extremity;
  }
  QRVSmBendingFeatureImpl& Own() const {
    return dynamic_cast<QRVSmBendingFeatureImpl&>(*QRVISmBendingFeature_var(feature.Get()).Get());
  }

  QRVTestPart part;
  QRVGeoFactory* factory = part.Factory();
  QRVISpecObject_var feature = part.AddSheet("Bending", BendingType, false);
  QRVISpecObject_var plain = part.AddSheet("Plain", QRVTestSheetType, false);
  Sheet sheet = MakeSheet(*factory, {.angle = M_PI / 2, .radius = 3, .second = 20});
  QRVFace* wallFace = sheet.bottomFaces[0];
  QRVFace* bendFace = sheet.bottomFaces[1];
};

}  // namespace

// The support cells are the other shape's face and edge; this shape's face never stands in for a missing
// one.
TEST_F(VertexBetweenShapes, TheSupportCellsAreTheOtherShapes) {
  QRVEdge* own = EdgesOf(*Polyline(*factory, {{10, 5, 0}, {20, 5, 0}}))[0];
  QRVEdge* other = EdgesOf(*Polyline(*factory, {{20, 0, 0}, {20, 5, 0}}))[0];
  const struct {
    QRVFace* face;
    QRVFace* interFace;
    QRVFace* support;
  } cases[] = {{wallFace, bendFace, bendFace},
               {wallFace, nullptr, nullptr},
               {nullptr, bendFace, bendFace},
               {nullptr, nullptr, nullptr}};
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::Message() << (each.face ? "face" : "no face") << ", "
                                    << (each.interFace ? "other face" : "no other face"));
    const QRVSmVertexInterShape vertex(own->GetVertex(QRVEdge::End), own, each.face, other, each.interFace,
                                       QRVMathDirection(1, 0, 0), 1);
    QRVFace* face = bendFace;
    QRVEdge* edge = own;
    EXPECT_EQ(QRVSmBendingFeatureImpl::GetSupportCells(&vertex, face, edge), S_OK);
    EXPECT_EQ(face, each.support);
    EXPECT_EQ(edge, other);
  }
}

// Without a face on the other shape, the compute mode stays as it was and this feature's extremity gives
// the relimit mode; the own face of the vertex, a face of this feature's wall, would otherwise have been
// taken as the bound side and set a compute mode from this feature's extremity.
TEST_F(VertexBetweenShapes, NoFaceOnTheOtherShapeLeavesTheComputeMode) {
  const QRVISpecAttrAccess_var attributes = Attributes(feature.Get());
  attributes->SetSpecObject(attributes->GetAttrKey(StartKey), Extremity(Kind::Linear).Get());
  attributes->SetSpecObject(attributes->GetAttrKey(EndKey), Extremity(Kind::Linear).Get());
  QRVEdge* own = EdgesOf(*Polyline(*factory, {{10, 5, 0}, {20, 5, 0}}))[0];
  QRVEdge* other = EdgesOf(*Polyline(*factory, {{20, 0, 0}, {20, 5, 0}}))[0];
  QRVSmVertexInterShape vertex(own->GetVertex(QRVEdge::End), own, wallFace, other, nullptr,
                               QRVMathDirection(0, 1, 0), 1);
  QRVListPtrQRVCell impacted;
  EXPECT_EQ(Own().SetVertexComputeMode(nullptr, feature, sheet.bottom, nullptr, nullptr, {}, {}, plain,
                                       nullptr, &vertex, impacted),
            S_OK);
  EXPECT_EQ(vertex.GetMode(), Vertex::Default);
  EXPECT_EQ(vertex.GetRelimitMode(), Vertex::RelimitLinear);
  EXPECT_TRUE(impacted.IsEmpty());
}
