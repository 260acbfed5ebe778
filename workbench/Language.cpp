/*
 * Keeps the language choice for the whole run. The English translator is loaded once from the
 * resources, then given to the logic's lookup through SetTranslator and, when an application
 * object exists, to Qt. The choice is stored in the settings as "en" or "zh".
 */
#include "workbench/Language.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTranslator>

#include "workbench/Texts.h"

namespace Titrelle {

namespace {

// The English translations, compiled from translations/titrelle_en.ts into
// the program's resources.
const char* const EnglishResource = ":/i18n/titrelle_en.qm";
const char* const SettingsKey = "language";

// There is one state per process, created on first use by State().
struct TLanguageState {
  TLanguage Current = TLanguage::Chinese;
  QTranslator* English = nullptr;  // loaded on first use, kept for the run
  bool Installed = false;          // in the application object
};

TLanguageState& State()
{
  static TLanguageState S;
  return S;
}

// The logic's lookup: a text without a translation stays as written.
std::string TranslateText(const char* Context, const char* Source)
{
  // This lookup is installed only after the English translator has loaded, so English is never
  // null here. An empty translation falls back to the source text.
  const QString Text = State().English->translate(Context, Source);
  return Text.isEmpty() ? std::string(Source) : Text.toStdString();
}

}  // namespace

bool UseLanguage(TLanguage Language)
{
  TLanguageState& S = State();
  // The load is attempted once. When it fails, nothing changes, including Current, and the caller
  // gets false.
  if (Language == TLanguage::English && S.English == nullptr) {
    auto* Translator = new QTranslator;
    if (!Translator->load(QString::fromLatin1(EnglishResource))) {
      delete Translator;
      return false;
    }
    S.English = Translator;
  }
  const bool English = Language == TLanguage::English;
  SetTranslator(English ? TranslateText : nullptr);
  // Installed records whether Qt holds the translator, so it is never installed twice or removed
  // when absent. Without an application object, only the logic's lookup switches.
  if (QCoreApplication::instance() != nullptr && S.English != nullptr && English != S.Installed) {
    if (English)
      QCoreApplication::installTranslator(S.English);
    else
      QCoreApplication::removeTranslator(S.English);
    S.Installed = English;
  }
  S.Current = Language;
  return true;
}

TLanguage CurrentLanguage() { return State().Current; }

QString LanguageCode(TLanguage Language)
{
  return Language == TLanguage::English ? QStringLiteral("en") : QStringLiteral("zh");
}

bool ParseLanguage(const QString& Code, TLanguage& Language)
{
  if (Code == QLatin1String("en"))
    Language = TLanguage::English;
  else if (Code == QLatin1String("zh"))
    Language = TLanguage::Chinese;
  else
    return false;
  return true;
}

TLanguage SavedLanguage()
{
  TLanguage Language = TLanguage::Chinese;
  // A missing or unknown value leaves the default Chinese, because ParseLanguage changes Language
  // only on success.
  ParseLanguage(QSettings().value(QString::fromLatin1(SettingsKey)).toString(), Language);
  return Language;
}

void SaveLanguage(TLanguage Language) { QSettings().setValue(QString::fromLatin1(SettingsKey), LanguageCode(Language)); }

}  // namespace Titrelle
