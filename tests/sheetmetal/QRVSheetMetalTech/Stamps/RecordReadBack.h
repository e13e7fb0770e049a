// A process's record written to a stream and read back into another process, as saving and opening the
// part do.
#pragma once

#include <gtest/gtest.h>

#include "QRVKBWStream.h"

// The source's record streamed out and read, in the container, into a record of the same kind that
// `restored` then takes its values from.
template <class Record, class Source, class Container, class Restored>
void ReadBackInto(Source& source, Container* container, Restored& restored) {
  Record attribute;
  ASSERT_EQ(source.StreamProcessInKBWAttribute(&attribute), S_OK);
  QRVKBWStream stream;
  ASSERT_EQ(attribute.Stream(stream), S_OK);
  QRVKBWStream reader(stream.GetBytes());
  reader.SetAssociatedContainer(container);
  Record read;
  ASSERT_EQ(read.UnStream(reader), S_OK);
  ASSERT_EQ(restored.StreamKBWAttributeInProcess(&read), S_OK);
}
