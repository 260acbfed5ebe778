#include "workbench/Texts.h"

namespace Titrelle {

namespace {

TTranslator InstalledTranslator = nullptr;

}  // namespace

void SetTranslator(TTranslator Translator) { InstalledTranslator = Translator; }

std::string Tr(const char* Context, const char* Source)
{
  if (InstalledTranslator == nullptr)
    return Source;
  return InstalledTranslator(Context, Source);
}

}  // namespace Titrelle
