// The part's geometry behind the nesting's hooks, and the standard sheets of the installation.
#include "QRVVrnNestingType.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDatums.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVIParmDictionary.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVNaming.h"
#include "QRVResources.h"
#include "QRVSmExtractTools.h"
#include "QRVStartUps.h"

namespace {

// Declares the nesting type with its grain link attribute, then answers three questions about it:
// which face is fixed, how the grain runs, and which standard sheets exist. The fixed face is
// found by going from the nesting to its body's first sheet feature, taking a bottom face there
// and following its label into the nesting's input. The grain passes only through the attribute
// declared here, which the setter writes and both getters read under the same key. The sheets are
// parsed from text on each call, and nothing is kept between calls.
const QRVStartUpDeclaration nestingType({.type = QRVVrnNestingType,
                                         .parent = "QRVZLPNesting",
                                         .foldedExtension = "QRVZLPNesting_ExtFD",
                                         .flatExtension = "QRVZLPNesting_ExtFP",
                                         .creationView = QRVCreationView::Flat,
                                         .attributes = {{QRVVrnNestingPartGrainKey, tk_specobject, sp_IN}}});

// The line comes from the caller, because __LINE__ expanded in here would give the same number for
// each error.
HRESULT NestingError(const char* key, int line) {
  const QRVError_var error = QRVMake<QRVZLPInputError>(key, "QRVZLPNestingError");
  return QRVError::GetReturn(2, error.Get(), nullptr, "QRVVrnNestingType", line);
}

// Differs from NestingError only in the name paired with the key: keys of this nesting's own go
// through here, the library's through NestingError.
HRESULT StandardError(const char* key, int line) {
  const QRVError_var error = QRVMake<QRVZLPInputError>(key, "QRVVrnNestingType");
  return QRVError::GetReturn(2, error.Get(), nullptr, "QRVVrnNestingType", line);
}

// One object of a feature asked through QRVIZLPBaseComponent, with the reference it gives.
template <class Ask>
QRVISpecObject_var Asked(Ask ask) {
  void* out = nullptr;
  QRVISpecObject_var object;
  // A failed call and a success without an object both leave the result null, so callers need a
  // single test.
  if (SUCCEEDED(ask(&out)) && out) object.Adopt(static_cast<QRVISpecObject*>(out));
  return object;
}

// The result storage of the part's first sheet feature in the view; null when the nesting is the first.
QRVISpecObject_var FirstSheetResult(const QRVISpecObject_var& nesting, const char* view) {
  const QRVIZLPMechanicalFeature_var mechanical(nesting.Get());
  const QRVIMechanicalTool_var body(mechanical ? mechanical->GetBody().Get() : nullptr);
  const QRVISpecObject_var first = body ? body->GetFirstShapeFeature() : nullptr;
  const QRVIZLPBaseComponent_var component(first.Get());
  // A null at any step before, such as a nesting without a body, ends here too, because the
  // component is then null.
  if (!component || first == nesting) return {};
  return Asked([&](void** out) { return component->GetResult(QRVISpecObject::ClassId(), out, view); });
}

// The fixed side of a sheet feature is its bottom: the wall lays its bottom face on its sketch and
// thickens away from it.
QRVFace* FixedFaceOf(const QRVISpecObject_var& result) {
  QRVListPtrQRVFace bottoms;
  if (FAILED(QRVSmExtractTools::GetFaces(result, QRVSmBottomFace, bottoms))) return nullptr;
  // The list may hold nulls; the first real face stands for the whole bottom side.
  for (QRVFace* face : bottoms)
    if (face) return face;
  return nullptr;
}

// The face of the input that carries the fixed face's label: the same face when the input is that
// feature's result, else the face later features made of it.
QRVFace* FaceOfSameLabel(QRVFace* fixed, const QRVISpecObject_var& from, const QRVISpecObject_var& input) {
  QRVBody_var body;
  if (FAILED(QRVBendoraTools::GetBodyFromSpec(input, body)) || !body) return nullptr;
  // Tested after the body, so an input without a body gives null even when it is the first
  // feature's own result.
  if (from == input) return fixed;
  QRVListPtrQRVCell cells;
  QRVMfBRepServices::GetCellsOfSameLabel(fixed, from.Get(), input.Get(), cells);
  // Cells sharing the label need not be faces or belong to this body, so both are checked and the
  // first that passes is taken.
  for (QRVCell* cell : cells)
    if (auto* face = dynamic_cast<QRVFace*>(cell); face && body->Contains(face)) return face;
  return nullptr;
}

// A line of the standard sheets: "name;unit;X;Y", the name and unit trimmed, X and Y positive.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  // For " mm\r" the first kept character is at 1 and the last at 2, so the length is 2 - 1 + 1 =
  // 2. The last search cannot fail once the first has found something.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool ReadPositive(std::string_view text, double& value) {
  text = Trimmed(text);
  // The whole field must be consumed: "12.5" is read to its end, while "12,5" stops at the comma
  // and is refused. The value may have been written even when the answer is false.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The conversion reads "inf" as a number: a sheet must be finite.
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value) && value > 0;
}

bool IsLengthUnit(std::string_view unit) {
  // Without the dictionary or its length magnitude no unit is accepted, so each sheet line is
  // refused.
  const QRVIParmDictionary_var dictionary = QRVCkeGlobalFunctions::GetParmDictionary();
  const QRVICkeMagnitude_var length = dictionary ? dictionary->FindMagnitude("LENGTH") : nullptr;
  return length && length->FindUnit(std::string(unit).c_str());
}

bool ReadSheet(std::string_view line, QRVZLPNestingSheetDimensionsData& sheet) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find(';', start);
    // On the last field end is npos, and substr cuts the oversized length to what remains.
    // "A;mm;3000;1500" gives four fields; a semicolon after 1500 adds an empty fifth, and the line
    // is refused.
    fields.push_back(Trimmed(line.substr(start, end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  double x = 0, y = 0;
  // The count is tested first because the tests after it index the fields.
  if (fields.size() != 4 || fields[0].empty() || !IsLengthUnit(fields[1]) || !ReadPositive(fields[2], x) ||
      !ReadPositive(fields[3], y))
    return false;
  sheet =
      QRVZLPNestingSheetDimensionsData(std::string(fields[0]).c_str(), std::string(fields[1]).c_str(), x, y);
  return true;
}

}  // namespace

HRESULT QRVVrnNestingExt::GetPartBodyFixedFace(const QRVUnicodeString& viewName, QRVFace_var& face) {
  // Cleared first, so that a failure never leaves the caller with a face from an earlier call.
  face = nullptr;
  const QRVISpecObject_var nesting(GetImpl());
  const QRVIZLPBaseComponent_var component(GetImpl());
  if (!nesting || !component) return NestingError("QRVZLPNestingError_ERR_0004", __LINE__);
  const std::string view = viewName.Std();
  const QRVISpecObject_var input =
      Asked([&](void** out) { return component->GetInput(QRVISpecObject::ClassId(), out, view.c_str()); });
  const QRVISpecObject_var first = FirstSheetResult(nesting, view.c_str());
  // Either one missing leaves fixed null, and the last line then reports the error.
  QRVFace* fixed = first && input ? FixedFaceOf(first) : nullptr;
  if (fixed) face = FaceOfSameLabel(fixed, first, input);
  return face ? S_OK : NestingError("QRVZLPNestingError_ERR_0004", __LINE__);
}

HRESULT QRVVrnNestingExt::GetPartBodyGrainDirection(const QRVUnicodeString& viewName,
                                                    QRVMathDirection& direction) {
  direction = QRVMathDirection(1, 0, 0);
  if (viewName.Std() != QRVFlatView) return NestingError("QRVZLPNestingError_ERR_0003", __LINE__);
  QRVISpecObject_var held;
  // The return code tells nothing here, as the getter gives S_OK with or without a link; the null
  // in held is what says that there is none.
  GetPartGrainDirection(held);
  if (!held) return S_OK;
  const QRVIJWDDirection_var grain(held.Get());
  if (!grain || !grain->IsValid()) return NestingError("QRVZLPNestingError_ERR_0003", __LINE__);
  const QRVMathVector v = grain->GetDirection();
  direction = QRVMathDirection(v.GetX(), v.GetY(), v.GetZ());
  return S_OK;
}

HRESULT QRVVrnNestingExt::SetPartGrainDirection(const QRVISpecObject_var& direction) {
  // Checked before the attribute is touched, so a refused feature leaves the earlier link in
  // place.
  if (direction && !QRVIJWDDirection_var(direction.Get()))
    return NestingError("QRVZLPNestingError_ERR_0012", __LINE__);
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(QRVVrnNestingPartGrainKey) : nullptr;
  if (!key) return E_FAIL;
  // Unlinking unsets the attribute instead of storing null: GetPartGrainDirection goes by the
  // valued state, and an unset attribute reads as no direction.
  if (direction)
    access->SetSpecObject(key, direction.Get());
  else
    access->UnsetAttributeValue(key);
  return S_OK;
}

HRESULT QRVVrnNestingExt::GetPartGrainDirection(QRVISpecObject_var& direction) {
  direction = nullptr;
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(QRVVrnNestingPartGrainKey) : nullptr;
  if (key && access->GetAttrState(key) == QRVAttrValued) direction = access->GetSpecObject(key);
  return S_OK;
}

HRESULT QRVVrnNestingExt::GetDimensionsFromStandard(QRVListPtrQRVZLPNestingSheetDimensionsData& sheets) {
  sheets.RemoveAll();
  const std::filesystem::path file = QRVFindResource(QRVVrnNestingStandardSheets);
  if (file.empty()) return S_OK;
  std::ifstream in(file);
  // Sheets are gathered by value first and handed to the list only after the last line is read, so
  // a bad line leaves the caller's list empty, not half filled.
  std::vector<QRVZLPNestingSheetDimensionsData> read;
  for (std::string line; std::getline(in, line);) {
    // Without a '#', find gives npos and the whole line is kept. Lines holding only a comment or
    // blanks become empty and are skipped, not refused.
    const std::string_view text = Trimmed(std::string_view(line).substr(0, line.find('#')));
    if (text.empty()) continue;
    if (!ReadSheet(text, read.emplace_back())) return StandardError("QRVVrnNestingType_ERR_0001", __LINE__);
  }
  for (const QRVZLPNestingSheetDimensionsData& sheet : read)
    sheets.Append(new QRVZLPNestingSheetDimensionsData(sheet));
  return S_OK;
}

// Binds the extension to the type declared at the top; both must use the same type name for the
// nesting to find these methods.
QRV_BOA(QRVIZLPNesting, QRVVrnNestingExt, QRVVrnNestingType);
