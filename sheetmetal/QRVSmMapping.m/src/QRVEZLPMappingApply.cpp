// The mapping of the feature's elements: the bodies of the elements, laid on the context's result in the
// view they are drawn in, carried by the mapping operator onto its result in the other view.
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVEZLPMappingAdpt.h"
#include "QRVError.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_FeatForTopoStorage.h"
#include "QRVSelections.h"
#include "QRVZLPMappingOperator.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLPTopExtract.h"

namespace {

constexpr const char* Catalogue = "QRVZLPMapping";
constexpr const char* MappingFailed = "QRVZLPMapping_ERR_0010";
constexpr const char* NoSheetContext = "QRVZLPMapping_ERR_0020";
// From this level the mapped elements must lie on the target, which is never torn.
constexpr short LyingOnTargetLevel = 67;
constexpr unsigned char LyingOn = 1;
constexpr int SheetViewsAccess = 1;
constexpr short FlatToFolded = 1;

HRESULT MappingError(const char* catalogue, const char* key, int line) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError(catalogue, key, __FILE__, line));
  return QRVError::GetReturn(2, error.Get(), nullptr, __FILE__, line);
}

// The body that the context's extension of the view stores, or null.
QRVBody_var StoredBody(const QRVIZLPBaseComponent_var& sheet, const char* view) {
  if (!view) return nullptr;
  void* out = nullptr;
  if (FAILED(sheet->GetViewExtension(QRVISpecObject::ClassId(), &out, view)) || !out) return nullptr;
  QRVISpecObject_var extension;
  extension.Adopt(static_cast<QRVISpecObject*>(out));
  const QRVIZLP_FeatForTopoStorage_var storage = extension;
  QRVBody_var body;
  // The extensions of the views hold their results as geometrical elements.
  if (storage)
    storage->GetBody(body);
  else
    QRVBendoraTools::GetBodyFromSpec(extension, body);
  return body;
}

// The view the elements are drawn in, and the other.
struct ViewPair {
  const char* source = nullptr;
  const char* target = nullptr;
};

ViewPair ViewsFor(QRVIZLPMapping::DefinitionView view) {
  switch (view) {
    case QRVIZLPMapping::Folded:
      return {QRVFoldedView, QRVFlatView};
    case QRVIZLPMapping::Flat:
      return {QRVFlatView, QRVFoldedView};
  }
  return {};
}

// Only the faces that the supports designate stay in the source: the elements are laid on them alone.
HRESULT ExtractSupportFaces(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration,
                            const QRVListPtrQRVFace& faces, QRVBody_var& source) {
  QRVTopData data(configuration, nullptr);
  return QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVZLPTopExtract> extract(QRVCreateZLPTopExtract(factory, data, source.Get()));
        // No operator without a factory: the mapping cannot be made.
        if (!extract) return MappingError(Catalogue, MappingFailed, __LINE__);
        extract->SetFaces(faces);
        if (const QRVError_var error = extract->Run()) error->Throw(__FILE__, __LINE__);
        source = extract->GetResult();
        return S_OK;
      },
      __FILE__, __LINE__);
}

}  // namespace

HRESULT QRVEZLPMappingAdpt::Apply(QRVGeoFactory* factory, QRVTopData* topData, QRVBody_var& result) {
  DefinitionView view = static_cast<DefinitionView>(0);
  if (const HRESULT read = GetDefinitionView(view); FAILED(read)) return read;
  QRVISpecObject_var context;
  if (const HRESULT found = SheetContext(context); FAILED(found)) return found;
  const QRVIZLPBaseComponent_var sheet = context;

  const ViewPair views = ViewsFor(view);
  QRVBody_var source = StoredBody(sheet, views.source);
  const QRVBody_var target = StoredBody(sheet, views.target);

  const bool throughSupports = MultiSupportIsAvailable() == S_OK;
  // A view without a body gives the operator no support, and it takes the context's own.
  if (throughSupports && source) {
    QRVListPtrQRVFace faces;
    if (const HRESULT gathered = SupportFaces(faces); FAILED(gathered)) return gathered;
    const HRESULT extracted =
        ExtractSupportFaces(factory, topData ? topData->GetSoftwareConfiguration() : nullptr, faces, source);
    if (FAILED(extracted)) return extracted;
  }

  short dimension = -1;
  if (ElementCount() > 0)
    if (const HRESULT read = GetDimension(dimension); FAILED(read)) return read;
  QRVListValQRVISpecObject_var elements;
  if (const HRESULT read = GetElements(elements); FAILED(read)) return read;
  // An element without a body is left out of the mapping.
  QRVListPtrQRVBody bodies;
  for (const QRVISpecObject_var& element : elements) {
    QRVBody_var body;
    QRVProtect([&] { return QRVBendoraTools::GetBodyFromSpec(element, body); }, __FILE__, __LINE__);
    if (body) bodies.Append(body.Get());
  }

  int onCavity = 0;
  GetAllowMappingOnCavity(onCavity);
  const QRVZLPSoftwareConfiguration configuration(GetImpl(), nullptr);

  std::unique_ptr<QRVZLPMappingOperator> mapping;
  try {
    if (topData) mapping.reset(QRVCreateZLPMappingOperator(factory, *topData, bodies));
    if (!mapping) return MappingError(Catalogue, MappingFailed, __LINE__);
    if (view == Flat) mapping->SetApplyMode(FlatToFolded);
    mapping->SetDimension(dimension);
    mapping->SetContextFeature(QRVBaseUnknown_var(context.Get()), SheetViewsAccess);
    mapping->SetSupport(source.Get(), LyingOn);
    mapping->SetFlangeSupportCheck();
    if (configuration.GetLevel() >= LyingOnTargetLevel) {
      const short noRip = 0;
      mapping->SetRipMode(&noRip);
      mapping->SetTarget(target.Get(), LyingOn);
    } else {
      mapping->SetTarget(target.Get(), 0);
    }
    if (throughSupports) {
      const unsigned char linked = 1;
      mapping->SetMultiLyingOnLink(&linked);
    }
    if (onCavity) mapping->SetSupportAsVolume();
    if (mapping->Run() != 0) return mapping->GetStatus();
  } catch (const QRVException&) {
    if (mapping && FAILED(mapping->GetStatus())) QRVError::QRVGetLastError(mapping->GetStatus());
    return MappingError(Catalogue, MappingFailed, __LINE__);
  }
  if (!mapping->GetResult()) return MappingError(Catalogue, MappingFailed, __LINE__);
  result = mapping->GetResult();
  // Elements without a body were left out on purpose: the mapping of the others is a success.
  return S_OK;
}

HRESULT QRVEZLPMappingAdpt::SheetContext(QRVISpecObject_var& context) {
  if (const HRESULT read = GetContext(context); FAILED(read)) return read;
  if (QRVIZLPBaseComponent_var(context)) return S_OK;
  int asTool = 0;
  ContextAsToolIsAvailable(asTool);
  if (asTool && QRVIMechanicalTool_var(context)) {
    QRVISpecObject_var last;
    QRVBendoraTools::GetZLPLastActiveShapeFeature(context, last);
    context = last;
  }
  if (QRVIZLPBaseComponent_var(context)) return S_OK;
  return MappingError(GetErrorResourceName(), NoSheetContext, __LINE__);
}

HRESULT QRVEZLPMappingAdpt::SupportFaces(QRVListPtrQRVFace& faces) {
  QRVListValQRVISpecObject_var supports;
  if (const HRESULT read = GetSupports(supports); FAILED(read)) return read;
  try {
    for (int position = supports.Size(); position >= 1; --position) {
      const QRVIMfBRep_var selection = supports[position];
      if (!selection) continue;
      for (QRVCell* cell : selection->GetCells())
        if (auto* face = dynamic_cast<QRVFace*>(cell)) faces.Append(face);
    }
  } catch (const QRVException&) {
    return MappingError(Catalogue, MappingFailed, __LINE__);
  }
  return S_OK;
}
