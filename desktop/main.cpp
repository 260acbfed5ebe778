// Program entry: the numerical start-up, then the main window (with the
// session file named on the command line, if any) and the event loop until
// the window is closed.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QIcon>

#include "numeric/startup.h"
#include "report/Language.h"
#include "workbench/Texts.h"
#include "desktop/TMainWindow.h"

namespace {

bool IsSet(const char* Name)
{
  const char* Value = std::getenv(Name);
  return Value != nullptr && *Value != '\0';
}

// True when Qt has somewhere to show the window: an X11 or Wayland display,
// or a platform chosen explicitly (environment or -platform argument).
bool DisplayAvailable(int argc, char* argv[])
{
  if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM"))
    return true;
  for (int I = 1; I < argc; ++I)
    if (std::strcmp(argv[I], "-platform") == 0 || std::strcmp(argv[I], "--platform") == 0)
      return true;
  return false;
}

}  // namespace

int main(int argc, char* argv[])
{
  Titrelle::StartUpNumericFoundation();
  // The names find the settings, and in them the language chosen last time:
  // the messages below are in it already.
  QApplication::setOrganizationName(QStringLiteral("Titrelle"));
  QApplication::setApplicationName(QStringLiteral("Titrelle"));
  Titrelle::UseLanguage(Titrelle::SavedLanguage());

  // Without a display Qt would abort; say why and stop cleanly instead.
  if (!DisplayAvailable(argc, argv)) {
    std::fprintf(stderr, "%s\n",
                 Titrelle::Tr("Main", "Titrelle needs a graphical display (X11 or Wayland); none was found.").c_str());
    return EXIT_FAILURE;
  }

  QApplication App(argc, argv);
  // The language chosen last time installed for Qt too, now that there is
  // an application object: the messages below and Qt's texts follow it.
  Titrelle::UseLanguage(Titrelle::CurrentLanguage());
  // Qt has handed the environment's locale to the C library; numbers are
  // read and written with locale-free routines, and anything still using the
  // C library's number formatting (a library, a log) keeps the point too.
  std::setlocale(LC_NUMERIC, "C");
  // The icon and desktop entry installed with the program (none in a build tree).
  QApplication::setDesktopFileName(QStringLiteral("titrelle"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("titrelle")));

  // The language: --lang en|zh for this run, else the one chosen last time.
  // Another argument is a session file to open (as the desktop entry gives it).
  QString Language = Titrelle::SavedLanguage();
  QString SessionFile;
  const QStringList Arguments = QApplication::arguments();
  for (int I = 1; I < Arguments.size(); ++I) {
    QString Code;
    if (Arguments[I] == QLatin1String("--lang") && I + 1 < Arguments.size())
      Code = Arguments[++I];
    else if (Arguments[I].startsWith(QLatin1String("--lang=")))
      Code = Arguments[I].mid(7);
    else {
      if (SessionFile.isEmpty())
        SessionFile = Arguments[I];
      continue;
    }
    if (!Titrelle::AvailableLanguages().contains(Code)) {
      const QString Message = QCoreApplication::translate("Main", "titrelle: unknown language \"%1\"; use --lang with one of: %2.")
                                  .arg(Code, Titrelle::AvailableLanguages().join(QStringLiteral(", ")));
      std::fprintf(stderr, "%s\n", Message.toLocal8Bit().constData());
      return EXIT_FAILURE;
    }
    Language = Code;
  }
  // Again now that the application object exists, so that Qt's own texts
  // and the windows' follow too.
  if (!Titrelle::UseLanguage(Language)) {
    const QString Message =
        QCoreApplication::translate("Main", "titrelle: the translations of \"%1\" could not be loaded; the texts "
                                            "stay in the language chosen last time.")
            .arg(Language);
    std::fprintf(stderr, "%s\n", Message.toLocal8Bit().constData());
    Titrelle::UseLanguage(Titrelle::CurrentLanguage());
  }

  Titrelle::TMainWindow Window;
  Window.show();
  if (!SessionFile.isEmpty())
    Window.OpenSession(SessionFile);
  return App.exec();
}
