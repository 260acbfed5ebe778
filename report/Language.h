// The program's languages: every language whose compiled translations the
// program carries (translations/titrelle_<code>.ts), Chinese the default.
// The form's own texts are written in Chinese and every other text in
// English; a language's translations cover the texts not written in it. One
// choice serves the window's texts, the logic's, and Qt's own (buttons,
// file and print dialogs). A language is named by its code: "zh", "en".
#pragma once

#include <QString>
#include <QStringList>

namespace Titrelle {

// The code of the default language, in which the form's texts are written.
inline const QString SourceLanguage = QStringLiteral("zh");

// "zh" first, then the codes of the other compiled translations.
QStringList AvailableLanguages();
// The language's name for the menu: "中文" for Chinese, the language's
// English name for any other ("English", "German").
QString LanguageName(const QString& Code);

// Switches every text to the language at once: its translations are
// installed for the logic and, when an application object exists, for Qt
// together with Qt's own translations of the language where the system
// has them (the widgets then receive a LanguageChange event). False, with
// the language in force left as it was, for a code the program does not
// carry.
bool UseLanguage(const QString& Code);
QString CurrentLanguage();

// The choice remembered between runs (the source language when none was
// made, or when the remembered one is no longer carried).
QString SavedLanguage();
void SaveLanguage(const QString& Code);

}  // namespace Titrelle
