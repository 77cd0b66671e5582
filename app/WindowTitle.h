#pragma once
// The main window's title names the open atlas: "<code> <title> – Quillmoor"
// for an atlas of the catalogue, "<file name> – Quillmoor" for any other PDF.

#include <QString>

#include <string>

class QWidget;

namespace quillmoor {

class Catalogue;
struct CatalogueAtlas;

// Null `atlas`: the PDF at `path` is not in the catalogue.
QString AtlasWindowTitle(const CatalogueAtlas* atlas, const std::string& path);

// The catalogue's atlas the default atlas file stands for: the atlas whose
// code is the file's name without ".pdf", else the one recorded with that
// very path; null when the catalogue has neither.
const CatalogueAtlas* DefaultAtlasEntry(const Catalogue& catalogue, const std::string& path);

void ShowAtlasInTitle(QWidget* window, const CatalogueAtlas* atlas, const std::string& path);

}  // namespace quillmoor
