// The caller of the transfo faces, as a shape operator of a fold or an unfold is: it makes the transfo
// face of a parameter face by the bend's geometry, sets it up, runs its topology and its initialisation on
// the skin (once more with another reference when the first one is not a wall of the bend), and then only
// reads the face's maps and applies them with the host's map tools.
//
//   QRVFoldUnfoldCaller caller(skinBody);
//   caller.facesA = {wallFace};
//   HRESULT code = S_OK;
//   std::unique_ptr<QRVSmFoldUnfoldTransfoFace> face = caller.Make(record, 2.0, code);
#pragma once

#include <memory>

#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVMathTransformation.h"
#include "QRVSmFoldUnFoldTransfoFace.h"

class QRVBody;

class QRVFoldUnfoldCaller {
 public:
  // The skin the faces are initialised on; the map factory is the skin's.
  explicit QRVFoldUnfoldCaller(QRVBody* skin);
  ~QRVFoldUnfoldCaller();

  // What the operator hands each face.
  QRVListPtrQRVCell facesA;  // the faces that must stay
  QRVListPtrQRVCell facesB;
  QRVListPtrQRVSmFoldUnfoldParamFace others;  // the other records of the operator
  QRVMathTransformation axis;                 // the motion of the bends before this one
  unsigned char preview = 0;
  QRVIMapTransformation* referenceMap = nullptr;

  // The transfo face of the record, set up and initialised on the skin; null, with the code of the
  // failure, when it cannot be made. The reference given to the face is the record's.
  std::unique_ptr<QRVSmFoldUnfoldTransfoFace> Make(const QRVSmFoldUnfoldParamFace& record, double thickness,
                                                   HRESULT& code);
  // How many initialisations the last Make ran (2 after a retry with another reference).
  int Attempts() const { return _attempts; }

  // The body moved by the face's maps (its face map, then back by its second one), in the sense of its
  // fold or unfold, as the host's map run gives it; the caller removes it.
  QRVBody* Apply(const QRVSmFoldUnfoldTransfoFace& face, QRVBody* body) const;

  QRVIMapFactory* Maps() const { return _maps.Get(); }
  QRVBody* Skin() const { return _skin; }
  QRVKBWJournalList* Journal() const { return _journal.get(); }

 private:
  QRVBody* _skin;
  QRVIMapFactory_var _maps;
  std::unique_ptr<QRVKBWJournalList> _journal;
  int _attempts = 0;
};
