// Switches the C library to a locale whose decimal separator is a comma for
// the life of the object, so a test can show that no number the program
// reads or writes depends on the process locale. scripts/test.sh generates
// de_DE.UTF-8 and sets TITRELLE_REQUIRE_DECIMAL_COMMA, so the tests it runs
// fail rather than skip when no such locale can be set.
#pragma once

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Titrelle::Testing {

class TDecimalCommaLocale {
public:
  TDecimalCommaLocale()
  {
    const char* Old = std::setlocale(LC_ALL, nullptr);
    Saved = Old ? Old : "C";
    for (const char* Name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"})
      if (std::setlocale(LC_ALL, Name) != nullptr && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
        Active = Name;
        return;
      }
    std::setlocale(LC_ALL, Saved.c_str());
  }
  ~TDecimalCommaLocale() { std::setlocale(LC_ALL, Saved.c_str()); }
  TDecimalCommaLocale(const TDecimalCommaLocale&) = delete;
  TDecimalCommaLocale& operator=(const TDecimalCommaLocale&) = delete;

  // The locale now in force, empty when none with a decimal comma exists.
  const std::string& Name() const { return Active; }
  static bool Required()
  {
    const char* Flag = std::getenv("TITRELLE_REQUIRE_DECIMAL_COMMA");
    return Flag != nullptr && *Flag != '\0' && std::strcmp(Flag, "0") != 0;
  }

private:
  std::string Saved;
  std::string Active;
};

}  // namespace Titrelle::Testing

// Sets a decimal-comma locale for the rest of the test; fails (when the test
// script asks for it) or skips when the machine has none.
#define TITRELLE_USE_DECIMAL_COMMA(Guard)                                                               \
  ::Titrelle::Testing::TDecimalCommaLocale Guard;                                                      \
  if (Guard.Name().empty()) {                                                                          \
    if (::Titrelle::Testing::TDecimalCommaLocale::Required())                                          \
      FAIL() << "no decimal-comma locale (de_DE.UTF-8) is generated; run scripts/test.sh";             \
    GTEST_SKIP() << "no decimal-comma locale (de_DE.UTF-8) on this machine";                           \
  }
