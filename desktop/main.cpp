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

  // Without a display Qt would abort; say why and stop cleanly instead.
  if (!DisplayAvailable(argc, argv)) {
    std::fputs("Titrelle needs a graphical display (X11 or Wayland); none was found.\n", stderr);
    return EXIT_FAILURE;
  }

  QApplication App(argc, argv);
  // Qt has handed the environment's locale to the C library; numbers are
  // read and written with locale-free routines, and anything still using the
  // C library's number formatting (a library, a log) keeps the point too.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setOrganizationName(QStringLiteral("Titrelle"));
  QApplication::setApplicationName(QStringLiteral("Titrelle"));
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
      std::fprintf(stderr, "titrelle: unknown language \"%s\"; use --lang with one of: %s.\n",
                   Code.toLocal8Bit().constData(), Titrelle::AvailableLanguages().join(QStringLiteral(", ")).toLocal8Bit().constData());
      return EXIT_FAILURE;
    }
    Language = Code;
  }
  if (!Titrelle::UseLanguage(Language))
    std::fprintf(stderr, "titrelle: the translations of \"%s\" could not be loaded; the texts stay in Chinese.\n",
                 Language.toLocal8Bit().constData());

  Titrelle::TMainWindow Window;
  Window.show();
  if (!SessionFile.isEmpty())
    Window.OpenSession(SessionFile);
  return App.exec();
}
