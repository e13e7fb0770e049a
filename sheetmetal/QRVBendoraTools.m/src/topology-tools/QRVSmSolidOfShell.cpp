/*
 * Builds a lump in the body on a new shell that takes the source's faces with their signs, then
 * measures it in a probe body and inverts the shell if its volume is negative.
 */
#include "QRVSmSolidOfShell.h"

#include "QRVTopologyChecks.h"
#include "QRVVolume.h"

QRVLump* QRVSmSolidOfShell(QRVGeoFactory& factory, QRVBody& body, const QRVShell& source) {
  QRVShell* shell = body.CreateShell();
  for (QRVCell* face : source.GetCells()) {
    short sign = 1;
    source.Locate(face, &sign);
    shell->AddCell(*face, sign);
  }
  QRVVolume* volume = body.CreateVolume();
  volume->AddShell(*shell);
  QRVLump* lump = body.CreateLump();
  lump->AddCell(*volume, 1);
  // The volume of a shell that faces into its material comes out negative.
  QRVBody* probe = factory.CreateBody(0);
  probe->AddDomain(*lump);
  if (QRVBodyVolume(*probe) < 0) shell->Invert();
  factory.Remove(probe, 0);
  body.AddDomain(*lump);
  return lump;
}
