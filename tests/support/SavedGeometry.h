// Geometry saved to a stream and loaded again into a new factory, and what a cell carries once reloaded.
#pragma once

#include <gtest/gtest.h>

#include "QRVCell.h"
#include "QRVGeoFactory.h"
#include "QRVKBWStream.h"

// Saves the factory, loads it into `loaded` and gives the one attribute of the type that the cell of the
// same tag carries there.
template <class Attribute>
void ReloadAttribute(QRVGeoFactory& factory, const QRVCell& cell, QRVGeoFactory_var& loaded,
                     Attribute*& reread) {
  reread = nullptr;
  QRVKBWStream stream;
  ASSERT_EQ(factory.Save(stream), S_OK);
  loaded = QRVMake<QRVGeoFactory>();
  QRVKBWStream reader(stream.GetBytes());
  ASSERT_EQ(loaded->Load(reader), S_OK);
  auto* face = dynamic_cast<QRVCell*>(loaded->FindObjectFromTag(cell.GetPersistentTag()));
  ASSERT_TRUE(face);
  const QRVList<QRVKBWAttribute*> stored = face->GetAttributes(&Attribute::GetId());
  ASSERT_EQ(stored.Size(), 1);
  reread = dynamic_cast<Attribute*>(stored[1]);
  ASSERT_TRUE(reread);
}
