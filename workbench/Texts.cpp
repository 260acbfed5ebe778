/*
 * Holds the one installed translator, which Tr calls, and Fill, which replaces %1..%9 markers in a
 * single left-to-right pass.
 */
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

std::string Fill(std::string_view Text, std::initializer_list<std::string_view> Arguments)
{
  std::string Out;
  Out.reserve(Text.size());
  for (std::size_t I = 0; I < Text.size(); ++I) {
    // A marker's digit selects its argument. Any other character gets the sentinel
    // Arguments.size() and is copied as it is. For example, "%2 of %1" with {"a","b"} gives "b of
    // a", and "%3" with only two arguments stays "%3".
    const std::size_t Index = I + 1 < Text.size() && Text[I] == '%' && Text[I + 1] >= '1' && Text[I + 1] <= '9'
                                  ? static_cast<std::size_t>(Text[I + 1] - '1')
                                  : Arguments.size();
    if (Index < Arguments.size()) {
      Out += Arguments.begin()[Index];
      ++I;
    } else {
      Out += Text[I];
    }
  }
  return Out;
}

}  // namespace Titrelle
