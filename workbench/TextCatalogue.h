// The program's translations without Qt: the .ts files turned into a table
// at build time (cmake/TextCatalogue.cmake), so that titrelle-cli shows the
// window's texts in English or Chinese without loading the toolkit. The window keeps
// reading the compiled .qm files through Qt (Language.h); both hold the same
// messages, and a test compares them text by text.
#pragma once

#include <string>

namespace Titrelle {

struct TCatalogueEntry {
  const char* Language;  // the code of the .ts file, e.g. "en"
  const char* Context;
  const char* Source;
  const char* Translation;  // UTF-8, never empty
};

// Ends with an entry of null pointers.
extern const TCatalogueEntry CatalogueEntries[];

// Installs the table's translations of the language as the logic's
// translator (Chinese without a table restores the source texts, the form's
// being written in it). False, with the translator left as it was, for a
// language the table lacks.
bool UseCatalogue(const std::string& Code);

// The translation of Source in Context, or nullptr when the language has none.
const char* CatalogueText(const std::string& Code, const char* Context, const char* Source);

}  // namespace Titrelle
