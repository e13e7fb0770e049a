/*
 * Turns each shell of a skin into a lump of a new body, with QRVThickShell building the faces
 * between the two offsets. The journal, the image map and the copied attributes are filled from
 * that same builder before the lump is closed around the faces.
 */
#include "QRVSkinThickening.h"

#include "QRVGeoFactory.h"
#include "QRVSheetAssembly.h"
#include "QRVThickShell.h"

QRVBody* QRVSkinThickening::Run(QRVGeoFactory& factory, QRVBody& skin, const double offsets[2],
                                QRVKBWJournalList* journal) {
  QRVBody* result = factory.CreateBody();
  for (QRVDomain* domain : skin.GetDomains()) {
    auto* shell = dynamic_cast<QRVShell*>(domain);
    // Domains of the skin that are not shells leave nothing in the result.
    if (!shell) continue;
    QRVThickShell thick(*result, *shell, 1, offsets[0], offsets[1]);
    thick.Build();
    std::vector<QRVSignedFace> faces;
    for (const QRVThickShell::Made& made : thick.MadeFaces()) {
      faces.push_back({made.face, 1});
      if (journal) {
        const QRVKBWJournalInfo info(made.info);
        journal->ReportCreation({made.source}, made.face, &info);
      }
    }
    for (QRVFace* face : thick.SourceFaces()) {
      auto& pair = images[face];
      // Valid only after Build; a null image is skipped when the attributes are handed on.
      pair = {thick.ImageOf(*face, 0), thick.ImageOf(*face, 1)};
      for (const QRVKBWAttrId* id : following)
        for (QRVKBWAttribute* attribute : face->GetAttributes(id))
          for (QRVFace* image : {pair.first, pair.second})
            if (image) image->PutAttribute(attribute);
    }
    result->AddDomain(*QRVLumpOf(*result, faces));
  }
  return result;
}
