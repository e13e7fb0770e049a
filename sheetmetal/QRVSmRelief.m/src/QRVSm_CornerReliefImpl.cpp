// The corner relief's attributes through its interface, its place in the part's history, and the
// normal of the flat sheet on which its relief lies.
#include "QRVSm_CornerReliefImpl.h"

#include <memory>

#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISmReliefProfile_Predefined.h"
#include "QRVISmReliefProfile_User.h"
#include "QRVISmViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTopoTools.h"
#include "QRVSm_CornerRelief_BuildTools.h"
#include "QRVTopOperator.h"

QRV_BOA(QRVISmCornerRelief, QRVSm_CornerReliefImpl, "QRVSm_CornerRelief");

namespace {

using Keys = QRVKeySetQRVSmNewCatalogueStartUps;
constexpr const char* FlatView = "MfUnfoldedView";
constexpr const char* OrientationName = "Orientation";

// The options are flags. The same test filters them on reading and on writing, so no other value
// passes in either direction.
bool IsOption(int value) { return value == 0 || value == 1; }

// A list attribute emptied, then given the entries in order.
void RewriteList(QRVISpecAttrAccess* access, const QRVISpecAttrKey_var& key,
                 const QRVListValQRVISpecObject_var& values) {
  // The loop below only adds entries, so the old ones must go first or they would stay in the
  // list. With no values to write, the attribute is left unset.
  if (access->GetAttrState(key) == QRVAttrValued) access->UnsetAttributeValue(key);
  for (const QRVISpecObject_var& value : values) access->SetSpecObject(key, value.Get(), 0);
}

}  // namespace

// Null when the object is no specification feature; the methods below test this before they touch
// an attribute.
QRVISpecObject_var QRVSm_CornerReliefImpl::Feature() const { return QRVISpecObject_var(GetImpl()); }

QRVISpecAttrAccess_var QRVSm_CornerReliefImpl::Access() const { return QRVISpecAttrAccess_var(GetImpl()); }

// The common writer behind the profile, thickness and orientation setters. A null value unsets the
// attribute. An object without attribute access, or without an attribute of this name, gives S_OK
// with nothing written, so a caller that must know has to read the value back.
HRESULT QRVSm_CornerReliefImpl::SetFeatureAttribute(const char* name, const QRVISpecObject_var& value) {
  if (!Feature()) return E_FAIL;
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return S_OK;
  const QRVISpecAttrKey_var key = access->GetAttrKey(name);
  if (!key) return S_OK;
  if (value)
    access->SetSpecObject(key, value.Get());
  else
    access->UnsetAttributeValue(key);
  return S_OK;
}

// --- supports and their options

HRESULT QRVSm_CornerReliefImpl::GetSupports(QRVListValQRVISpecObject_var& supports) {
  supports.RemoveAll();
  if (!Feature()) return E_FAIL;
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  const QRVISpecAttrKey_var key = Keys::GetKeyQRVSm_CornerReliefSupports(access);
  // An empty list counts as a failure, not as an empty success. Null entries are skipped below, so
  // a list holding nothing but nulls gives S_OK with no supports.
  if (!key || access->GetListSize(key) == 0) return E_FAIL;
  for (const QRVISpecObject_var& support : access->GetList(key))
    if (support) supports.Append(support);
  return S_OK;
}

HRESULT QRVSm_CornerReliefImpl::AddSupport(const QRVISpecObject_var& support) {
  if (!Feature() || !support) return E_FAIL;
  QRVListValQRVISpecObject_var supports;
  // The return code is ignored on purpose: reading fails while there is no support yet, and the
  // empty list is then the right start for the first one.
  GetSupports(supports);
  // The limit of two is kept here; SetSupports itself does not check the number.
  if (supports.Size() >= 2) return E_FAIL;
  supports.Append(support);
  return SetSupports(supports);
}

HRESULT QRVSm_CornerReliefImpl::RemoveSupport(const QRVISpecObject_var& support) {
  if (!Feature() || !support) return E_FAIL;
  QRVListValQRVISpecObject_var supports;
  GetSupports(supports);
  QRVListValQRVISpecObject_var kept;
  for (const QRVISpecObject_var& held : supports)
    if (held != support) kept.Append(held);
  // Equal sizes mean that nothing was dropped, so the given support was not held. If it was held
  // more than once, every occurrence goes.
  if (kept.Size() == supports.Size()) return E_FAIL;
  return SetSupports(kept);
}

HRESULT QRVSm_CornerReliefImpl::AddOrRemoveSupport(const QRVISpecObject_var& support) {
  if (!Feature() || !support) return E_FAIL;
  QRVListValQRVISpecObject_var supports;
  GetSupports(supports);
  // Acts as a switch: a support already held is removed, another is added under the limit of
  // AddSupport.
  return supports.Locate(support) ? RemoveSupport(support) : AddSupport(support);
}

HRESULT QRVSm_CornerReliefImpl::SetSupports(const QRVListValQRVISpecObject_var& supports) {
  if (!Feature()) return E_FAIL;
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  const QRVISpecAttrKey_var key = Keys::GetKeyQRVSm_CornerReliefSupports(access);
  if (!key) return E_FAIL;
  QRVListValQRVISpecObject_var written;
  bool refused = false;
  for (const QRVISpecObject_var& support : supports) {
    if (support)
      written.Append(support);
    else
      refused = true;
  }
  // The list is rewritten even when an entry was refused. For A, null, B the attribute ends with A
  // and B, and the method returns E_FAIL. An empty input clears the attribute and also returns
  // E_FAIL.
  RewriteList(access, key, written);
  return supports.Size() > 0 && !refused ? S_OK : E_FAIL;
}

HRESULT QRVSm_CornerReliefImpl::GetSupportsOptions(QRVRawCollint& options) {
  options.RemoveAll();
  if (!Feature()) return E_FAIL;
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  const QRVISpecAttrKey_var key = Keys::GetKeyQRVSm_CornerReliefSupportsOptions(access);
  if (!key) return E_FAIL;
  const QRVRawCollint stored = access->GetIntegerList(key);
  if (stored.IsEmpty()) return E_FAIL;
  // Values other than 0 and 1 are dropped, and later ones move up: stored 1, 7, 0 reads as 1, 0.
  // If none passes, the list is empty although the code is S_OK, so callers must test the size
  // before they read the first option.
  for (const int option : stored)
    if (IsOption(option)) options.Append(option);
  return S_OK;
}

HRESULT QRVSm_CornerReliefImpl::SetSupportsOptions(const QRVRawCollint& options) {
  if (!Feature()) return E_FAIL;
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  const QRVISpecAttrKey_var key = Keys::GetKeyQRVSm_CornerReliefSupportsOptions(access);
  if (!key) return E_FAIL;
  QRVRawCollint written;
  for (const int option : options)
    if (IsOption(option)) written.Append(option);
  // The valid options are stored even when others were dropped: 1, 3 stores 1 and returns E_FAIL.
  // S_OK means that the input was not empty and was stored whole.
  access->SetIntegerList(key, written);
  return options.Size() > 0 && written.Size() == options.Size() ? S_OK : E_FAIL;
}

// --- profile, thickness and orientation

HRESULT QRVSm_CornerReliefImpl::GetReliefProfile(QRVISpecObject_var& profile) {
  profile = nullptr;
  if (!Feature()) return E_FAIL;
  const QRVISpecAttrAccess_var access = Access();
  if (access) profile = access->GetSpecObject(Keys::GetKeyQRVSm_CornerReliefReliefProfile(access));
  return profile ? S_OK : E_FAIL;
}

HRESULT QRVSm_CornerReliefImpl::SetReliefProfile(const QRVISpecObject_var& profile) {
  return SetFeatureAttribute("ReliefProfile", profile);
}

HRESULT QRVSm_CornerReliefImpl::GetThickness(double& thickness) {
  thickness = 0.0;
  if (!Feature()) return E_FAIL;
  const QRVISpecAttrAccess_var access = Access();
  if (!access) return E_FAIL;
  const QRVIParmAsStored_var stored(
      access->GetSpecObject(Keys::GetKeyQRVSm_CornerReliefThickness(access)).Get());
  if (!stored) return E_FAIL;
  thickness = stored->ValueStored();
  return S_OK;
}

HRESULT QRVSm_CornerReliefImpl::SetThicknessParameter(const QRVISpecObject_var& parameter) {
  return SetFeatureAttribute("Thickness", parameter);
}

HRESULT QRVSm_CornerReliefImpl::SetOrientationParameter(const QRVISpecObject_var& parameter) {
  return SetFeatureAttribute(OrientationName, parameter);
}

// A user profile gets its orientation parameter, true, on first demand.
HRESULT QRVSm_CornerReliefImpl::GetOrientationParameter(QRVISpecObject_var& parameter) {
  parameter = nullptr;
  const QRVISpecObject_var feature = Feature();
  if (!feature) return E_FAIL;
  // The stored parameter comes first; the rest of the method runs only when there is none. A read
  // of the orientation can therefore add a feature to the part.
  const QRVISpecAttrAccess_var access = Access();
  if (access) parameter = access->GetSpecObject(Keys::GetKeyQRVSm_CornerReliefOrientation(access));
  if (parameter) return S_OK;

  QRVISpecObject_var profile;
  GetReliefProfile(profile);
  // A predefined profile has no orientation to create, so the demand fails for it, as it does when
  // there is no profile.
  if (!QRVISmReliefProfile_User_var(profile.Get())) return E_FAIL;
  const QRVICkeParmFactory_var factory(feature->GetFeatContainer().Get());
  if (!factory) return E_FAIL;
  const QRVICkeParm_var made = factory->CreateBoolean(OrientationName, QRVCke::True);
  if (!made) return E_FAIL;
  const QRVISpecObject_var madeFeature(made.Get());
  const HRESULT written = SetOrientationParameter(madeFeature);
  // The parameter becomes a child only once the attribute refers to it. It is handed to the caller
  // even when that write failed, so the return code has to be tested.
  if (SUCCEEDED(written))
    if (const QRVINewDescendants_var children(feature.Get()); children) children->AddChild(made.Get());
  parameter = madeFeature;
  return written;
}

HRESULT QRVSm_CornerReliefImpl::GetOrientation(int& orientation) {
  orientation = 0;
  QRVISpecObject_var parameter;
  if (FAILED(GetOrientationParameter(parameter))) return E_FAIL;
  const QRVICkeParm_var value(parameter.Get());
  if (!value) return E_FAIL;
  // True reads as 1 and false as -1, which leaves 0 for the case where no orientation could be
  // read.
  orientation = value->ValueInteger() ? 1 : -1;
  return S_OK;
}

HRESULT QRVSm_CornerReliefImpl::SetOrientation(int orientation) {
  QRVISpecObject_var parameter;
  if (FAILED(GetOrientationParameter(parameter))) return E_FAIL;
  const QRVICkeParm_var value(parameter.Get());
  if (!value) return E_FAIL;
  // Only 1 means true. Setting 0 or -1 stores false, and both read back as -1. The parameter is
  // created first if a user profile had none yet.
  value->Valuate(orientation == 1 ? QRVCke::True : QRVCke::False);
  return S_OK;
}

// --- place in the history and definition view

HRESULT QRVSm_CornerReliefImpl::IsAggregatedInAnHybridTool(bool& aggregated) {
  aggregated = false;
  const QRVISpecObject_var feature = Feature();
  if (!feature) return E_FAIL;
  QRVIPrtAggregationServices* made = nullptr;
  if (FAILED(QRVCreateQRVIPrtAggregationServices(&made)) || !made) return E_FAIL;
  // The handle takes over the raw pointer, so nothing below releases it by hand.
  QRVIPrtAggregationServices_var services;
  services.Adopt(made);
  // Every failure code of the service counts as not aggregated; the method itself still returns
  // S_OK.
  aggregated = SUCCEEDED(services->IsAggregatedInHybridBody(feature.Get()));
  return S_OK;
}

// Puts the relief where its supports require it in the main body's history. Under the two-support
// rule it goes before the earlier support; otherwise it follows the current feature, with a case
// of its own for a hybrid body. S_OK does not mean that it moved, since it may already be in place
// or have no feature to follow.
HRESULT QRVSm_CornerReliefImpl::UpdatePositionInBody() {
  const QRVISpecObject_var self = Feature();
  if (!self) return E_FAIL;
  QRVListValQRVISpecObject_var supports;
  QRVRawCollint options;
  if (FAILED(GetSupports(supports)) || FAILED(GetSupportsOptions(options))) return E_FAIL;
  // The rule needs a first option of 1 and exactly two supports. The emptiness test comes first
  // because the options can be read with success and still be empty.
  const bool twoSupportRule = !options.IsEmpty() && options[1] == 1 && supports.Size() == 2;

  const QRVIPrtContainer_var container(self->GetFeatContainer().Get());
  const QRVIPrtPart_var part(container ? container->GetPart().Get() : nullptr);
  if (!part) return E_FAIL;
  const QRVISpecObject_var body = part->GetMainBody();
  const QRVIMechanicalTool_var tool(body.Get());
  const QRVINewDescendants_var toolChildren(body.Get());
  if (!tool || !toolChildren) return E_FAIL;
  const QRVListValQRVISpecObject_var children = toolChildren->GetDirectChildren("QRVISpecObject");
  if (children.IsEmpty()) return E_FAIL;
  const QRVIPrtProceduralView_var procedural(self.Get());
  if (!procedural) return E_FAIL;
  // The relief is taken out of its present place before it is inserted at the new one.
  const auto moveAfter = [&](const QRVISpecObject_var& reference) {
    procedural->Extract();
    procedural->InsertAfter(reference.Get());
  };

  if (twoSupportRule) {
    int first = 0;
    int second = 0;
    // Positions count from 1, so 0 can stand for not found. The search ends as soon as both
    // supports are located.
    for (int i = 1; i <= children.Size() && (!first || !second); ++i) {
      if (!first && children[i] == supports[1]) first = i;
      if (!second && children[i] == supports[2]) second = i;
    }
    if (first && second) {
      // With the first support at position 5 and the second at 3, the second is the earlier one.
      // The relief is then placed after the feature that precedes position 3, and so comes before
      // both supports.
      const QRVISpecObject_var earlier = second <= first ? supports[2] : supports[1];
      const QRVIShapeFeatureBody_var shape(earlier.Get());
      QRVISpecObject_var previous = shape ? shape->GetPreviousShapeFeature() : nullptr;
      // If the relief already stands directly before the earlier support, it would be inserted
      // after itself; clearing the reference leaves it where it is. It also stays when nothing
      // precedes that support.
      if (previous == self) previous = nullptr;
      if (previous) moveAfter(previous);
    }
    return S_OK;
  }

  bool hybrid = false;
  IsAggregatedInAnHybridTool(hybrid);
  const QRVISpecObject_var current = tool->GetCurrentShapeFeature();
  if (hybrid) {
    // In a hybrid body the relief stays if it is the last child or the current feature. Otherwise
    // it is inserted with no reference feature.
    if (children[children.Size()] != self && current != self) moveAfter(nullptr);
    return S_OK;
  }
  // Outside a hybrid body the relief should directly follow the current feature. It moves only if
  // it is neither the current feature nor already right behind it.
  if (current && current != self) {
    const QRVIShapeFeatureBody_var shape(self.Get());
    const QRVISpecObject_var previous = shape ? shape->GetPreviousShapeFeature() : nullptr;
    if (current != previous) moveAfter(current);
  }
  return S_OK;
}

HRESULT QRVSm_CornerReliefImpl::ApplyDefinitionView() {
  QRVISpecObject_var profile;
  HRESULT status = GetReliefProfile(profile);
  const QRVISmReliefProfile_var relief(profile.Get());
  if (!relief) return E_FAIL;
  int view = 0;
  status = relief->GetDefinitionView(view);
  // Only 1 and 2 choose a master view. Any other value leaves the view alone and returns the code
  // of the reading.
  if (view != 1 && view != 2) return status;
  const QRVISmViewManager_var manager(GetImpl());
  if (!manager) return E_FAIL;
  return view == 2 ? manager->SetFoldedViewMaster() : manager->SetFlatViewMaster();
}

HRESULT QRVSm_CornerReliefImpl::GetProfileInputs(QRVListValQRVISpecObject_var& inputs) {
  inputs.RemoveAll();
  QRVISpecObject_var profile;
  // The code returned tells whether the profile was read, not whether it has inputs. A user
  // profile without a sketch, or a circle whose position list does not hold exactly one element,
  // gives an empty list with S_OK.
  const HRESULT status = GetReliefProfile(profile);
  if (const QRVISmReliefProfile_User_var user(profile.Get()); user) {
    QRVISpecObject_var sketch;
    if (SUCCEEDED(user->GetSketch(sketch)) && sketch) inputs.Append(sketch);
  } else if (const QRVISmReliefProfile_Predefined_var predefined(profile.Get()); predefined) {
    int type = 0;
    QRVListValQRVISpecObject_var positions;
    if (SUCCEEDED(predefined->GetType(type)) && type == 1 &&
        SUCCEEDED(predefined->GetPositionsSpecs(positions)) && positions.Size() == 1)
      inputs.Append(positions[1]);
  }
  return status;
}

// --- geometry

namespace {

// The sheet feature whose flat result carries the relief: the body's current feature, or the nearest
// sheet feature before it that is no corner relief, or else the one before the relief.
QRVISpecObject_var SheetFeatureBefore(const QRVISpecObject_var& current, const QRVISpecObject_var& relief) {
  // Corner reliefs are passed over even when they have the component interface, because the sheet
  // is wanted from a feature that is no relief.
  const auto usable = [](const QRVISpecObject_var& feature) {
    return feature && !QRVISmCornerRelief_var(feature.Get()) && QRVIZLPBaseComponent_var(feature.Get());
  };
  QRVISpecObject_var feature = current;
  // Goes back one feature at a time. If the current feature is a relief, preceded by another
  // relief and then by a usable wall, the wall is returned. The walk ends with null at the start
  // of the history, or stops at a feature that has no place in the shape history.
  while (feature && !usable(feature)) {
    const QRVIShapeFeatureBody_var shape(feature.Get());
    if (!shape) break;
    feature = shape->GetPreviousShapeFeature();
  }
  if (usable(feature)) return feature;
  // The fallback looks a single step back from the relief and does not walk further; if that
  // feature is not usable either, the result is null.
  const QRVIShapeFeatureBody_var own(relief.Get());
  const QRVISpecObject_var before = own ? own->GetPreviousShapeFeature() : nullptr;
  return usable(before) ? before : nullptr;
}

// The shell with the most faces, the first on a tie; null when no shell has a face.
QRVShell* LargestShell(const QRVBody& skin) {
  QRVShell* kept = nullptr;
  int most = 0;
  for (QRVDomain* domain : skin.GetDomains()) {
    auto* shell = dynamic_cast<QRVShell*>(domain);
    if (!shell) continue;
    const int faces = shell->GetCellCount();
    // The strict comparison keeps the first of equals: face counts of 4, 7 and 7 give the second
    // shell. Starting from 0 passes over shells without faces.
    if (faces > most) {
      most = faces;
      kept = shell;
    }
  }
  return kept;
}

int ShellCount(const QRVBody& skin) {
  int count = 0;
  for (QRVDomain* domain : skin.GetDomains())
    if (dynamic_cast<QRVShell*>(domain)) ++count;
  return count;
}

}  // namespace

// The top skin of the flat sheet gives the normal. An extraction that leaves no shell to read it from
// fails: the direction would otherwise be a default that decides nothing.
HRESULT QRVSm_CornerReliefImpl::GetSheetNormal(QRVMathDirection& normal) {
  const QRVISpecObject_var self = Feature();
  if (!self) return E_FAIL;
  double thickness = 0.0;
  // A thickness that cannot be read does not end the method; the extraction then runs with 0.0.
  if (FAILED(GetThickness(thickness))) thickness = 0.0;

  QRVSoftwareConfiguration_var configuration;
  QRVBendoraTools::GetClosedConfigIfPossible(self, 1, configuration);
  if (!configuration) return E_FAIL;
  const auto journal = std::make_unique<QRVKBWJournalList>(configuration.Get());
  // The data holds plain pointers to the configuration and the journal, so both must live until
  // the extraction is done. As locals of this method they do.
  const QRVTopData topData{configuration.Get(), journal.get()};

  const QRVIPrtContainer_var container(self->GetFeatContainer().Get());
  const QRVIPrtPart_var part(container ? container->GetPart().Get() : nullptr);
  QRVGeoFactory* factory = container ? container->GetGeometricContainer() : nullptr;
  if (!part || !factory) return E_FAIL;
  const QRVIMechanicalTool_var tool(part->GetMainBody().Get());
  const QRVISpecObject_var current = tool ? tool->GetCurrentShapeFeature() : nullptr;
  // The current feature may be null or the relief itself; the search deals with both.
  const QRVISpecObject_var sheet = SheetFeatureBefore(current, self);
  if (!sheet) return E_FAIL;
  QRVISpecObject* flatResult = nullptr;
  // The result is asked for by the name of the flat view, since the normal is wanted on the
  // unfolded sheet and not on the folded part.
  if (FAILED(QRVIZLPBaseComponent_var(sheet.Get())
                 ->GetResult(QRVISpecObject::ClassId(), reinterpret_cast<void**>(&flatResult), FlatView)) ||
      !flatResult)
    return E_FAIL;
  QRVISpecObject_var result;
  result.Adopt(flatResult);

  QRVBody* skin = nullptr;
  double firstOffset = 0.0;
  double secondOffset = 0.0;
  const HRESULT extracted =
      QRVSmExtractTools::Extract2DBody(result, -1, thickness, topData, skin, firstOffset, secondOffset);
  if (FAILED(extracted)) return extracted;
  if (!skin) return E_FAIL;
  // The wrapper holds the extracted body through every return below. It is declared before the
  // single-shell body, so it is destroyed after it, and the shell that the two share outlives its
  // second use.
  const QRVSmOwnedBody ownedSkin(*factory, skin);

  const int shells = ShellCount(*skin);
  if (shells == 0) return E_FAIL;
  // A skin with one shell can be read as it is. With several, the largest is shown alone in a
  // second body, so that the normal is read from that shell and not from a smaller piece.
  if (shells == 1) return QRVSmTopoTools::GetShellMathNormal(QRVBody_var(skin), normal);
  QRVShell* kept = LargestShell(*skin);
  if (!kept) return E_FAIL;
  // The shell stays the skin's: the body that shows it alone goes without it.
  const QRVSmOwnedBody single = QRVSmOwnedBody::Create(*factory, QRVSmRemoval::Alone);
  single->AddDomain(*kept);
  return QRVSmTopoTools::GetShellMathNormal(QRVBody_var(single.Get()), normal);
}

// Only the feature is checked here; the build tools do the computation, and their code is returned
// unchanged. The shape is null when the check fails.
HRESULT QRVSm_CornerReliefImpl::ComputeFlatReliefShape(QRVBody_var& shape) {
  shape = nullptr;
  const QRVISpecObject_var feature = Feature();
  if (!feature) return E_FAIL;
  QRVSm_CornerRelief_BuildTools tools;
  return tools.ComputeFlatReliefShape(feature, shape);
}
