#include "report/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <map>
#include <memory>

#include "workbench/Texts.h"

namespace Titrelle {

namespace {

// Where lrelease's output is compiled into the program's resources.
const char* const TranslationFolder = ":/i18n";
const char* const SettingsKey = "language";

struct TLanguageState {
  QString Current = SourceLanguage;
  std::map<QString, std::unique_ptr<QTranslator>> Loaded;  // kept for the run
  QTranslator* Installed = nullptr;                        // in the application object
};

TLanguageState& State()
{
  static TLanguageState S;
  return S;
}

QString TranslationFile(const QString& Code)
{
  return QStringLiteral("%1/titrelle_%2.qm").arg(QLatin1String(TranslationFolder), Code);
}

// The logic's lookup in the current translations: a text without a
// translation stays as written.
std::string TranslateText(const char* Context, const char* Source)
{
  const TLanguageState& S = State();
  const QString Text = S.Loaded.at(S.Current)->translate(Context, Source);
  return Text.isEmpty() ? std::string(Source) : Text.toStdString();
}

}  // namespace

QStringList AvailableLanguages()
{
  QStringList Codes{SourceLanguage};
  const QStringList Files = QDir(QLatin1String(TranslationFolder))
                                .entryList({QStringLiteral("titrelle_*.qm")}, QDir::Files, QDir::Name);
  for (const QString& File : Files)
    Codes << File.mid(9, File.size() - 9 - 3);  // titrelle_<code>.qm
  return Codes;
}

QString LanguageName(const QString& Code)
{
  if (Code == SourceLanguage)
    return QStringLiteral("中文");
  const QLocale::Language Language = QLocale(Code).language();
  return Language == QLocale::C ? Code : QLocale::languageToString(Language);
}

bool UseLanguage(const QString& Code)
{
  TLanguageState& S = State();
  QTranslator* Translator = nullptr;
  if (Code != SourceLanguage) {
    auto Found = S.Loaded.find(Code);
    if (Found == S.Loaded.end()) {
      auto Loaded = std::make_unique<QTranslator>();
      if (!Loaded->load(TranslationFile(Code)))
        return false;
      Found = S.Loaded.emplace(Code, std::move(Loaded)).first;
    }
    Translator = Found->second.get();
  }
  S.Current = Code;
  SetTranslator(Translator != nullptr ? TranslateText : nullptr);
  if (QCoreApplication::instance() != nullptr && Translator != S.Installed) {
    if (S.Installed != nullptr)
      QCoreApplication::removeTranslator(S.Installed);
    if (Translator != nullptr)
      QCoreApplication::installTranslator(Translator);
    S.Installed = Translator;
  }
  return true;
}

QString CurrentLanguage() { return State().Current; }

QString SavedLanguage()
{
  const QString Code = QSettings().value(QLatin1String(SettingsKey)).toString();
  return AvailableLanguages().contains(Code) ? Code : SourceLanguage;
}

void SaveLanguage(const QString& Code) { QSettings().setValue(QLatin1String(SettingsKey), Code); }

}  // namespace Titrelle
