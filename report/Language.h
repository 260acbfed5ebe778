// The program's languages: Chinese, the language its texts are written in
// and the default, and every language whose compiled translations the
// program carries (translations/titrelle_<code>.ts). One choice serves the
// window's own texts and the logic's. A language is named by its code:
// "zh" for the source texts, "en" for English, and so on.
#pragma once

#include <QString>
#include <QStringList>

namespace Titrelle {

// The code of the source texts.
inline const QString SourceLanguage = QStringLiteral("zh");

// "zh" first, then the codes of the compiled translations.
QStringList AvailableLanguages();
// The language's name for the menu: "中文" for the source texts, the
// language's English name for a translation ("English", "German").
QString LanguageName(const QString& Code);

// Switches every text to the language at once: its translations are
// installed for the logic and, when an application object exists, for Qt
// (whose widgets then receive a LanguageChange event). False, with the
// language in force left as it was, for a code the program does not carry.
bool UseLanguage(const QString& Code);
QString CurrentLanguage();

// The choice remembered between runs (the source language when none was
// made, or when the remembered one is no longer carried).
QString SavedLanguage();
void SaveLanguage(const QString& Code);

}  // namespace Titrelle
