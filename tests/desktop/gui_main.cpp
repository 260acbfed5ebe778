// GUI test entry: Qt's offscreen platform (no display needed), one
// application object for all tests, and the numerical and registry start-up
// steps that run before the window opens in the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "models/Models.h"
#include "numeric/startup.h"

int main(int argc, char** argv)
{
  // Offscreen unless a platform is chosen (the middle-click tests also run
  // under X11, where the primary selection exists).
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication Application(argc, argv);
  // Tests close the window on purpose; that must not end the application.
  QApplication::setQuitOnLastWindowClosed(false);
  // The recent files list goes to a folder of the run, not the user's settings.
  const QTemporaryDir Settings;
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Settings.path());
  Titrelle::StartUpNumericFoundation();
  Titrelle::InitModels();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
