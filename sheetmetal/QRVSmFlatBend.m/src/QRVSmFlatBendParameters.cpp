// The flat bend's parameters as the knowledge tools and the part's sheet-metal parameters see them: the
// per-line radius and K factor kept tied to the part, the bend table, the K-factor manager of the lines,
// what the flat bend publishes and the K factor of a face that one of its bends made.
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVFace.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVNaming.h"
#include "QRVSmFlatBendImpl.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmManageAttributesAdaptor.h"
#include "QRVSmManageDesignTableImpl.h"
#include "QRVSmManageKFactorRootImpl.h"
#include "QRVSmParmPublisher.h"
#include "QRVSmRootFeatureReadValues.h"

namespace {

constexpr const char* BendTableAttribute = "FlatBend_DeductionTable";

}  // namespace

// --- attribute maintenance

class QRVESmFlatBendManageAttributes : public QRVSmManageAttributesAdaptor {
  QRV_CLASS(QRVESmFlatBendManageAttributes, QRVSmManageAttributesAdaptor)
 public:
  // The radii, then the K factors, then the bend table; the first failure is the answer.
  HRESULT UpdateAttributes() override {
    QRVSmManageAttributesAdaptor::UpdateAttributes();
    if (const HRESULT radii = UpdateDefaultRadiusAttribute(); FAILED(radii)) return radii;
    if (const HRESULT kFactors = UpdatekFactorAttribute(); FAILED(kFactors)) return kFactors;
    return UpdateDesignTableAttribute();
  }
  // The thickness is always the part's.
  HRESULT GetThicknessAttrKey(QRVISpecAttrKey_var&) override { return E_FAIL; }
  HRESULT GetRadiusAttrKey(QRVISpecAttrKey_var& key) override { return KeyOf(FlatBendKeys::RadiusList, key); }
  HRESULT GetKFactorAttrKey(QRVISpecAttrKey_var& key) override {
    return KeyOf(FlatBendKeys::KFactorList, key);
  }
  // The relations under the flat bend and under each of its bend lines.
  HRESULT GetAggregateRelation(QRVListValQRVISpecObject_var& relations) override {
    QRVSmManageAttributesAdaptor::GetAggregateRelation(relations);
    const QRVISmFlatBend_var flatBend(GetImpl());
    if (!flatBend) return E_FAIL;
    QRVListValQRVISpecObject_var lines;
    flatBend->GetAxisLines(lines);
    for (const QRVISpecObject_var& line : lines)
      if (const QRVINewDescendants_var children(line.Get()); children)
        relations.Append(children->GetDirectChildren("QRVICkeRelation"));
    return relations.IsEmpty() ? E_FAIL : S_OK;
  }

 private:
  HRESULT KeyOf(const char* name, QRVISpecAttrKey_var& key) {
    key = nullptr;
    const QRVISpecAttrAccess_var access(GetImpl());
    if (!access) return E_FAIL;
    key = access->GetAttrKey(name);
    return S_OK;
  }
};
QRV_BOA(QRVISmManageAttributes, QRVESmFlatBendManageAttributes, "QRVSm_FlatBend");

// --- bend table

class QRVESmFlatBendManageDesignTableImpl : public QRVSmManageDesignTableImpl {
  QRV_CLASS(QRVESmFlatBendManageDesignTableImpl, QRVSmManageDesignTableImpl)
 public:
  QRVString GetBendTableAttrName() override { return BendTableAttribute; }
};
QRV_BOA(QRVISmManageDesignTable, QRVESmFlatBendManageDesignTableImpl, "QRVSm_FlatBend");

// --- K factors: one K factor and one K-factor radius per bend line, in the feature's two lists

class QRVESmFlatBendManageMultiKFactorImpl : public QRVSmManageMultiKFactorImpl {
  QRV_CLASS(QRVESmFlatBendManageMultiKFactorImpl, QRVSmManageMultiKFactorImpl)
 public:
  QRVString GetKFactorAttrName() override { return FlatBendKeys::KFactorList; }
  QRVString GetKFactorRadiusAttrName() override { return FlatBendKeys::RadiusList; }
  void GetKFactorName(QRVUnicodeString& name) override { name = FlatBendParm::KFactor; }
  void GetKFactorFormulaName(QRVUnicodeString& name) override { name = FlatBendParm::KFactor; }
  void GetKFactorFormulaComment(QRVUnicodeString& comment) override { comment = ""; }
  void GetKFactorRadiusName(QRVUnicodeString& name) override { name = FlatBendParm::Radius; }
};
QRV_TIE(QRVISmManageMultiKFactor, QRVESmFlatBendManageMultiKFactorImpl, "QRVSm_FlatBend");
QRV_TIE(QRVISmRootManageKFactor, QRVESmFlatBendManageMultiKFactorImpl, "QRVSm_FlatBend");

// --- publishing: the parameters and constraints inside an axis sketch are the sketch's, not the bend's

class QRVESmFlatBendParmPublisher : public QRVSmParmPublisher {
  QRV_CLASS(QRVESmFlatBendParmPublisher, QRVSmParmPublisher)
 public:
  void GetDirectChildren(const char* interfaceName, QRVListValQRVBaseUnknown_var& children) override {
    QRVSmParmPublisher::GetDirectChildren(interfaceName, children);
    const QRVISmFlatBend_var flatBend(GetImpl());
    if (!flatBend) return;
    QRVListValQRVISpecObject_var axes;
    flatBend->GetAxisList(axes);
    for (const QRVISpecObject_var& axis : axes)
      if (axis) RemoveSketchChildren(axis.Get(), interfaceName, children);
  }
  void RemoveFeatureChildren(QRVListValQRVBaseUnknown_var&) override {}
};
QRV_TIE(QRVIParmPublisher, QRVESmFlatBendParmPublisher, "QRVSm_FlatBend");
QRV_TIE(QRVIAllowUserInfo, QRVESmFlatBendParmPublisher, "QRVSm_FlatBend");

// --- read values: the K factor of the bend that made a face of a later result

class QRVESmFlatBendReadValues : public QRVSmRootFeatureReadValues {
  QRV_CLASS(QRVESmFlatBendReadValues, QRVSmRootFeatureReadValues)
 public:
  HRESULT GetKFactor(double& kFactor, const QRVISpecObject_var& result, const QRVFace* face) override;

 private:
  // The cells of the flat bend's shape from which the face descends.
  HRESULT AncestorCells(const QRVISpecObject_var& shape, const QRVISpecObject_var& result,
                        const QRVFace* face, QRVListPtrQRVCell& faces, QRVListPtrQRVCell& edges) const;
  // The tag of the bend line that the cells carry; 0 when none does.
  HRESULT BendTag(QRVBody* body, const QRVListPtrQRVCell& faces, const QRVListPtrQRVCell& edges,
                  int& tag) const;
  // The bend line of the tag, the last one when several carry it.
  QRVISpecObject_var LineOfTag(const QRVISmFlatBend_var& flatBend, int tag) const;
};
QRV_BOA(QRVISmFeatureReadValues, QRVESmFlatBendReadValues, "QRVSm_FlatBend");

HRESULT QRVESmFlatBendReadValues::GetKFactor(double& kFactor, const QRVISpecObject_var& result,
                                             const QRVFace* face) {
  if (!face) return E_FAIL;
  const QRVIZLPBaseComponent_var component(GetImpl());
  if (!component) return E_FAIL;
  const QRVString view =
      component->GetCreationView() == QRVString("MfDefault3DView") ? "MfDefault3DView" : "MfUnfoldedView";
  void* out = nullptr;
  QRVISpecObject_var shape;
  if (SUCCEEDED(component->GetShape(QRVISpecObject::ClassId(), &out, view.c_str())))
    shape.Adopt(static_cast<QRVISpecObject*>(out));
  QRVListPtrQRVCell faces, edges;
  if (FAILED(AncestorCells(shape, result, face, faces, edges))) return E_FAIL;

  QRVBody_var body;
  if (FAILED(QRVBendoraTools::GetBodyFromSpec(shape, body)) || !body) return E_FAIL;
  int tag = 0;
  if (const HRESULT found = BendTag(body.Get(), faces, edges, tag); FAILED(found)) return found;
  if (tag == 0) return E_FAIL;

  const QRVISmFlatBend_var flatBend(GetImpl());
  const QRVISpecObject_var line = LineOfTag(flatBend, tag);
  if (!line) return E_FAIL;
  QRVISpecObject_var radius;
  flatBend->GetLineRadiusParm(line, radius);
  double radiusValue = 0, angle = 0;
  int orientation = 0, axisType = 0;
  flatBend->GetLineValues(line, radiusValue, angle, kFactor, orientation, axisType);

  // With common values every bend takes the radius of the first.
  int mode = 1;
  flatBend->GetParmValueType(mode);
  if (mode == 0) {
    QRVListValQRVISpecObject_var radii;
    flatBend->GetRadiusList(radii);
    if (radii.Size() > 1) radius = radii[1];
  }
  if (const QRVISmManageDesignTable_var table(GetImpl()); table) {
    double thickness = 0;
    flatBend->GetThickness(thickness);
    double fromTable = 0;
    unsigned char found = 0;
    table->GetKFactor(radius, thickness, angle, fromTable, found);
    if (found) kFactor = fromTable;
  }
  return S_OK;
}

HRESULT QRVESmFlatBendReadValues::AncestorCells(const QRVISpecObject_var& shape,
                                                const QRVISpecObject_var& result, const QRVFace* face,
                                                QRVListPtrQRVCell& faces, QRVListPtrQRVCell& edges) const {
  QRVBrpScope* own = shape ? QRVMfGNServices::GetScope(shape.Get(), nullptr, 0) : nullptr;
  QRVBrpScope* given = result ? QRVMfGNServices::GetScope(result.Get(), nullptr, 0) : nullptr;
  if (!own || !given) return E_FAIL;
  QRVBrpObject* node = nullptr;
  if (!given->FindNodesAssociatedToObject(face, node) || !node) return E_FAIL;
  QRVListPtrQRVBrpObject nodes, ancestors;
  nodes.Append(node);
  QRVMfGNServices::GetAncestors(nodes, own, QRVMfShapeLinks, ancestors);
  for (QRVBrpObject* ancestor : ancestors) {
    QRVListPtrQRVCell cells;
    QRVMfGNServices::GetAssociatedObjects(ancestor, cells);
    for (QRVCell* cell : cells) {
      if (dynamic_cast<QRVFace*>(cell))
        faces.Append(cell);
      else if (dynamic_cast<QRVEdge*>(cell))
        edges.Append(cell);
    }
  }
  return faces.IsEmpty() && edges.IsEmpty() ? E_FAIL : S_OK;
}

// The faces' domains are read edge by edge until an edge tells a tag; a tag 0 from a face lets the next face
// try. Then the first edge of the list that tells a tag has the last word, 0 included. An edge that tells
// nothing leaves the tag found so far: the lookup writes 0 when it fails.
HRESULT QRVESmFlatBendReadValues::BendTag(QRVBody* body, const QRVListPtrQRVCell& faces,
                                          const QRVListPtrQRVCell& edges, int& tag) const {
  tag = 0;
  QRVSmFlatBendTools reader;
  const auto told = [&](QRVCell* edge) {
    int read = 0;
    if (FAILED(reader.GetMarkedMobileBTLDiezele(QRVGeometry_var(edge), read))) return false;
    tag = read;
    return true;
  };
  for (QRVCell* face : faces) {
    QRVDomain* holder = nullptr;
    for (QRVDomain* domain : body->GetDomains())
      if (domain->GetAllCells(2).Contains(face)) {
        holder = domain;
        break;
      }
    if (!holder) return E_FAIL;
    bool found = false;
    for (QRVCell* edge : holder->GetAllCells(1))
      if ((found = told(edge))) break;
    if (found && tag != 0) break;
  }
  for (QRVCell* edge : edges)
    if (told(edge)) break;
  return S_OK;
}

QRVISpecObject_var QRVESmFlatBendReadValues::LineOfTag(const QRVISmFlatBend_var& flatBend, int tag) const {
  QRVListValQRVISpecObject_var lines;
  if (flatBend) flatBend->GetAxisLines(lines);
  QRVISpecObject_var found;
  for (const QRVISpecObject_var& line : lines)
    if (QRVMfGetDiezele(line.Get()) == tag) found = line;
  return found;
}
