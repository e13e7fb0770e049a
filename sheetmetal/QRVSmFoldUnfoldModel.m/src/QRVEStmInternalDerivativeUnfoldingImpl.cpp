// The internal unfold as other libraries edit it: every operation forwards to the feature, converting
// objects to specifications on the way in and to mechanical features and parameters on the way out.
// A face that it adds, or selects, takes its angle from its angle parameter.
#include "QRVDictionary.h"
#include "QRVISmFoldUnfold.h"
#include "QRVIStmInternalDerivativeUnfolding.h"

class QRVEStmInternalDerivativeUnfoldingImpl : public QRVIStmInternalDerivativeUnfolding {
  QRV_CLASS(QRVEStmInternalDerivativeUnfoldingImpl, QRVBaseUnknown)
 public:
  HRESULT SetReference(QRVBaseUnknown* face) override {
    if (!face) return E_FAIL;
    const QRVISpecObject_var reference(face);
    const QRVISmFoldUnfold_var feature = Feature();
    // Without the feature interface, the code tells the two causes apart: E_FAIL for a face that
    // is a specification, E_NOINTERFACE for one that is not. With the feature present, such a face
    // is passed on as a null reference.
    if (!feature) return reference ? E_FAIL : E_NOINTERFACE;
    return feature->SetReference(reference);
  }

  HRESULT GetReference(QRVIMmiMechanicalFeature_var* face) override {
    if (!face) return E_FAIL;
    *face = nullptr;
    const QRVISmFoldUnfold_var feature = Feature();
    if (!feature) return E_FAIL;
    QRVISpecObject_var reference;
    const HRESULT code = feature->GetReference(reference);
    // With no reference to return, the feature's own code goes back unchanged. It may be a
    // success, so a caller has to test the pointer as well as the code.
    if (!reference) return code;
    *face = QRVIMmiMechanicalFeature_var(reference.Get());
    return *face ? S_OK : E_NOINTERFACE;
  }

  HRESULT GetNumberOfFaces(int& count) override {
    count = 0;
    const QRVISmFoldUnfold_var feature = Feature();
    return feature ? feature->GetNumberOfFoldUnfoldFaces(count) : E_FAIL;
  }

  HRESULT AddFace(QRVBaseUnknown* face) override {
    const QRVISpecObject_var added(face);
    const QRVISmFoldUnfold_var feature = Feature();
    if (!added || !feature) return E_FAIL;
    QRVISpecObject_var angle;
    const HRESULT code = feature->AddFoldUnfoldFace(added, angle);
    if (SUCCEEDED(code)) {
      // The new face is taken to be the last one, and positions start at 1, so the count read
      // after the addition is its position: adding to a list of two gives 3, and the angle type of
      // face 3 is set. A failed addition must skip this, or the type of an older face would
      // change.
      int count = 0;
      feature->GetNumberOfFoldUnfoldFaces(count);
      feature->SetAngleTypeAsDefault(count, QRVISmFoldUnfold::ParameterAngle);
    }
    return code;
  }

  HRESULT GetFaceRank(QRVBaseUnknown* face, int& rank) override {
    if (!face) return E_FAIL;
    const QRVISpecObject_var ranked(face);
    const QRVISmFoldUnfold_var feature = Feature();
    if (!feature) return ranked ? E_FAIL : E_NOINTERFACE;
    return feature->GetFoldUnfoldFaceRank(ranked, rank);
  }

  HRESULT GetFace(int position, QRVIMmiMechanicalFeature_var* face) override {
    if (!face) return E_FAIL;
    *face = nullptr;
    QRVISpecObject_var found, angle;
    const HRESULT code = ReadFace(position, found, angle);
    // The code of the read matters only when no face came back; once there is one, the result
    // depends on its conversion alone.
    if (!found) return code;
    *face = QRVIMmiMechanicalFeature_var(found.Get());
    return *face ? S_OK : E_NOINTERFACE;
  }

  HRESULT GetAngleParameter(int position, QRVICkeParm_var* angle) override {
    if (!angle) return E_FAIL;
    *angle = nullptr;
    QRVISpecObject_var found, parameter;
    const HRESULT code = ReadFace(position, found, parameter);
    // A face can be found without an angle parameter. The caller then gets the code of the read
    // and a null angle.
    if (!parameter) return code;
    *angle = QRVICkeParm_var(parameter.Get());
    return *angle ? S_OK : E_NOINTERFACE;
  }

  HRESULT RemoveFacePosition(int position) override {
    const QRVISmFoldUnfold_var feature = Feature();
    return feature ? feature->RemoveFoldUnfoldFacePosition(position) : E_FAIL;
  }

  HRESULT UnsetAllFaces() override {
    const QRVISmFoldUnfold_var feature = Feature();
    return feature ? feature->UnsetAllFaces() : E_FAIL;
  }

  HRESULT SelectAllFaces() override {
    const QRVISmFoldUnfold_var feature = Feature();
    if (!feature) return E_FAIL;
    // The code of the selection is kept and returned last, so the angle types are set even when it
    // failed. The loop covers the whole list, including faces listed before the call; a count of 0
    // leaves it without a step.
    const HRESULT code = feature->SelectAllFaces();
    int count = 0;
    feature->GetNumberOfFoldUnfoldFaces(count);
    for (int position = 1; position <= count; ++position)
      feature->SetAngleTypeAsDefault(position, QRVISmFoldUnfold::ParameterAngle);
    return code;
  }

  HRESULT CreatePreview(QRVBody** body, QRVKBWJournal* journal) override {
    // Cleared first, so that a caller who ignores the code does not use an old pointer.
    if (!body) return E_FAIL;
    *body = nullptr;
    const QRVISmFoldUnfold_var feature = Feature();
    return feature ? feature->CreatePreview(*body, journal) : E_FAIL;
  }

  HRESULT GetLimitsAngle(int position, double& minimum, double& maximum) override {
    // Both limits are defined even when the feature interface is missing.
    minimum = maximum = 0.0;
    const QRVISmFoldUnfold_var feature = Feature();
    return feature ? feature->GetLimitsAngle(position, minimum, maximum) : E_FAIL;
  }

 private:
  // The interface is asked for again at each call and nothing is stored here, so the adapter has
  // no state to keep in step with the feature. The handle is null if the object does not support
  // it, hence the test in each caller.
  QRVISmFoldUnfold_var Feature() const { return QRVISmFoldUnfold_var(GetImpl()); }

  HRESULT ReadFace(int position, QRVISpecObject_var& face, QRVISpecObject_var& angle) const {
    const QRVISmFoldUnfold_var feature = Feature();
    if (!feature) return E_FAIL;
    // GetFace needs places for both types; they are dropped here, since the callers want only the
    // face or its angle.
    QRVISmFoldUnfold::AngleType angleType = QRVISmFoldUnfold::MeasuredAngle;
    QRVISmFoldUnfold::RadiusType radiusType = QRVISmFoldUnfold::NormalRadius;
    return feature->GetFace(position, face, angle, angleType, radiusType);
  }
};

QRV_BOA(QRVIStmInternalDerivativeUnfolding, QRVEStmInternalDerivativeUnfoldingImpl, "QRVSmInternalUnfold");
