// The Russian catalogue, compiled from po/ru.po by msgfmt when the program
// is built and written out as bytes (cmake/embed_bytes.cmake).
#pragma once

#include <cstddef>

extern const unsigned char kL5sRussianCatalogue[];
extern const std::size_t kL5sRussianCatalogueSize;
