// The program's languages: Chinese, the language its texts are written in
// and the default, and English from the compiled translations. One choice
// serves the window's own texts and the logic's.
#pragma once

#include <QString>

namespace Titrelle {

enum class TLanguage { Chinese, English };

// Switches every text to Language at once: the translations are installed
// for the logic and, when an application object exists, for Qt (whose
// widgets then receive a LanguageChange event). False, with the source
// texts left in force, when the translations cannot be loaded.
bool UseLanguage(TLanguage Language);
TLanguage CurrentLanguage();

// "zh" and "en", as the command line and the settings spell them.
QString LanguageCode(TLanguage Language);
bool ParseLanguage(const QString& Code, TLanguage& Language);

// The choice remembered between runs (Chinese when none was made).
TLanguage SavedLanguage();
void SaveLanguage(TLanguage Language);

}  // namespace Titrelle
