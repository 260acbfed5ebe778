#include "report/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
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

// A language's translators: the program's, and Qt's own (none where the
// system has none, and for English, the language Qt is written in).
struct TTranslators {
  std::unique_ptr<QTranslator> Program;
  std::unique_ptr<QTranslator> Qt;
};

struct TLanguageState {
  QString Current = SourceLanguage;
  std::map<QString, TTranslators> Loaded;         // kept for the run
  const TTranslators* Installed = nullptr;        // in the application object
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
  const QString Text = S.Loaded.at(S.Current).Program->translate(Context, Source);
  return Text.isEmpty() ? std::string(Source) : Text.toStdString();
}

// Loads the language's translators; false when the program carries none for
// it. Chinese without its file still has its form texts, which are written
// in it.
bool Load(const QString& Code, TTranslators& Made)
{
  Made.Program = std::make_unique<QTranslator>();
  if (!Made.Program->load(TranslationFile(Code))) {
    Made.Program.reset();
    if (Code != SourceLanguage)
      return false;
  }
  auto Qt = std::make_unique<QTranslator>();
  if (Code != QLatin1String("en") &&
      Qt->load(QLocale(Code), QStringLiteral("qt"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    Made.Qt = std::move(Qt);
  return true;
}

void Install(const TTranslators* Translators, bool Add)
{
  if (Translators == nullptr)
    return;
  for (QTranslator* T : {Translators->Program.get(), Translators->Qt.get()})
    if (T != nullptr) {
      if (Add)
        QCoreApplication::installTranslator(T);
      else
        QCoreApplication::removeTranslator(T);
    }
}

}  // namespace

QStringList AvailableLanguages()
{
  QStringList Codes{SourceLanguage};
  const QStringList Files = QDir(QLatin1String(TranslationFolder))
                                .entryList({QStringLiteral("titrelle_*.qm")}, QDir::Files, QDir::Name);
  for (const QString& File : Files) {
    const QString Code = File.mid(9, File.size() - 9 - 3);  // titrelle_<code>.qm
    if (Code != SourceLanguage)
      Codes << Code;
  }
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
  auto Found = S.Loaded.find(Code);
  if (Found == S.Loaded.end()) {
    TTranslators Made;
    if (!Load(Code, Made))
      return false;
    Found = S.Loaded.emplace(Code, std::move(Made)).first;
  }
  const TTranslators* Translators = &Found->second;
  S.Current = Code;
  SetTranslator(Translators->Program != nullptr ? TranslateText : nullptr);
  if (QCoreApplication::instance() != nullptr && Translators != S.Installed) {
    Install(S.Installed, false);
    Install(Translators, true);
    S.Installed = Translators;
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
