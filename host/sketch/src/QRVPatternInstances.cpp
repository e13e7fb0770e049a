// What the sheet-metal patterns and the mirror make: their items, how they build, and their instances,
// each a name and the motion that carries the item onto it. The elements that place the instances
// (directions, points, planes) are read here, where every kind of element is known.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVICkeParm.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Pattern.h"
#include "QRVRaiseSystemError.h"
#include "QRVSelections.h"
#include "QRVSketchImpl.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

namespace {

constexpr const char* RectPattern = "QRVZLP_RectPattern";
constexpr const char* CircPattern = "QRVZLP_CircPattern";
constexpr const char* UserPattern = "QRVZLP_UserPattern";

// A pattern whose definition cannot place its instances.
constexpr const char* NoDirection = "QRVSystemError_ERR_6100";
constexpr const char* BadCount = "QRVSystemError_ERR_6101";

// The cells an element designates: a selection's, or those of a feature's body.
QRVListPtrQRVCell CellsOf(QRVBaseUnknown* element) {
  if (QRVIMfBRep_var selection{element}) return selection->ResolutionTest() > 0 ? selection->GetCells() : QRVListPtrQRVCell();
  if (QRVIGeometricalElement_var stored{element})
    if (QRVBody* body = stored->GetBodyResult()) return body->GetAllCells(-1);
  return {};
}

// The direction an element gives: a direction's own, an edge's from its start to its end, or a
// plane's normal. None for anything else or a null vector.
std::optional<QRVMathVector> DirectionOf(QRVBaseUnknown* element) {
  if (!element) return std::nullopt;
  std::optional<QRVMathVector> found;
  if (QRVIJWDDirection_var direction{element}) {
    found = direction->GetDirection();
  } else if (const QRVHandle<QRVPlane> plane = element; plane && !QRVIMfBRep_var(element)) {
    found = QRVMathVector(plane->GetMathPlane().GetNormal());
  } else {
    for (QRVCell* cell : CellsOf(element))
      if (auto* edge = dynamic_cast<QRVEdge*>(cell)) {
        QRVVertex* start = edge->GetVertex(QRVEdge::Start);
        QRVVertex* end = edge->GetVertex(QRVEdge::End);
        if (start && end) found = end->GetMathPoint() - start->GetMathPoint();
        break;
      }
  }
  if (!found || found->SquareNorm() < 1e-24) return std::nullopt;
  return *found / found->Norm();
}

// The instance name of a grid position, counted from 1 in each direction.
QRVString InstanceName(int first, int second) {
  return QRVString(("Instance(" + std::to_string(first) + "," + std::to_string(second) + ")").c_str());
}

class QRVPatternInstancesImpl : public virtual QRVIZLP_Pattern {
  QRV_CLASS(QRVPatternInstancesImpl, QRVBaseUnknown)
 public:
  HRESULT GetPatternedFeature(QRVBaseUnknown_var& feature) override {
    const QRVISpecAttrAccess_var attributes(GetImpl());
    const QRVISpecAttrKey_var key = attributes ? attributes->GetAttrKey("Item") : nullptr;
    feature = key ? QRVBaseUnknown_var(attributes->GetSpecObject(key).Get()) : nullptr;
    return feature ? S_OK : E_FAIL;
  }
  HRESULT GetBuildType(int& type) override {
    type = 1;
    return S_OK;
  }
  HRESULT GetInstances(QRVList<QRVString>& names, QRVList<QRVMathTransformation*>& motions) override {
    const QRVISpecAttrAccess_var attributes(GetImpl());
    if (!attributes) return E_FAIL;
    const QRVString type(QRVISpecObject_var(GetImpl())->GetType());
    if (type == RectPattern) return RectangularInstances(*attributes, names, motions);
    return QRV_NOT_YET("the instances of a circular or user pattern");
  }

 private:
  static QRVICkeParm_var Parameter(QRVISpecAttrAccess& attributes, const char* key) {
    const QRVISpecAttrKey_var attribute = attributes.GetAttrKey(key);
    return attribute ? QRVICkeParm_var(attributes.GetSpecObject(attribute).Get()) : nullptr;
  }
  // A count, 1 when the pattern has none.
  static int Count(QRVISpecAttrAccess& attributes, const char* key) {
    const QRVICkeParm_var parameter = Parameter(attributes, key);
    return parameter ? static_cast<int>(std::lround(parameter->Value())) : 1;
  }
  // A length in millimetres, 0 when the pattern has none.
  static double Length(QRVISpecAttrAccess& attributes, const char* key) {
    const QRVIParmAsStored_var parameter(Parameter(attributes, key).Get());
    return parameter ? parameter->ValueStored() : 0;
  }
  static bool Boolean(QRVISpecAttrAccess& attributes, const char* key, bool otherwise) {
    const QRVISpecAttrKey_var attribute = attributes.GetAttrKey(key);
    if (!attribute || attributes.GetAttrState(attribute) != QRVAttrValued) return otherwise;
    return attributes.GetBoolean(attribute) != 0;
  }
  static QRVBaseUnknown_var Element(QRVISpecAttrAccess& attributes, const char* key) {
    const QRVISpecAttrKey_var attribute = attributes.GetAttrKey(key);
    return attribute ? QRVBaseUnknown_var(attributes.GetSpecObject(attribute).Get()) : nullptr;
  }

  // Nb1 x Nb2 positions, Step1 apart along Line1 and Step2 along Line2, each direction reversed when
  // its sense is false; the item stands at position (i, j), which makes no instance. Without a second
  // direction the pattern is one row.
  static HRESULT RectangularInstances(QRVISpecAttrAccess& attributes, QRVList<QRVString>& names,
                                      QRVList<QRVMathTransformation*>& motions) {
    const std::optional<QRVMathVector> first = DirectionOf(Element(attributes, "Line1"));
    if (!first) return QRVSystemErrorCode(NoDirection, {"Line1"}, __FILE__, __LINE__);
    const QRVBaseUnknown_var secondElement = Element(attributes, "Line2");
    const std::optional<QRVMathVector> second = DirectionOf(secondElement);
    if (secondElement && !second) return QRVSystemErrorCode(NoDirection, {"Line2"}, __FILE__, __LINE__);
    const int along = Count(attributes, "Nb1");
    const int across = second ? Count(attributes, "Nb2") : 1;
    if (along < 1 || across < 1)
      return QRVSystemErrorCode(BadCount, {QRVUnicodeString(std::to_string(along < 1 ? along : across).c_str())},
                                __FILE__, __LINE__);
    const QRVMathVector step1 =
        (Boolean(attributes, "Sens1", true) ? 1.0 : -1.0) * Length(attributes, "Step1") * *first;
    const QRVMathVector step2 = second ? (Boolean(attributes, "Sens2", true) ? 1.0 : -1.0) *
                                             Length(attributes, "Step2") * *second
                                       : QRVMathVector(0, 0, 0);
    const int i = std::clamp(Count(attributes, "i"), 1, along);
    const int j = std::clamp(Count(attributes, "j"), 1, across);
    for (int b = 1; b <= across; ++b)
      for (int a = 1; a <= along; ++a) {
        if (a == i && b == j) continue;
        names.Append(InstanceName(a, b));
        motions.Append(new QRVMathTransformation(double(a - i) * step1 + double(b - j) * step2));
      }
    return S_OK;
  }

};
QRV_BOA(QRVIZLP_Pattern, QRVPatternInstancesImpl, RectPattern, CircPattern, UserPattern);

}  // namespace
