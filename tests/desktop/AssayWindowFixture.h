// The main window with its plate and results windows under Qt's offscreen
// platform, its dialogs answered by fakes: the fixture of the assay GUI
// tests, with helpers that read files, the example session and a PDF's text.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <sstream>

#include "FakePrompts.h"
#include "GuiDriver.h"
#include "assay/Session.h"
#include "tests/workbench/Fakes.h"
#include "report/Language.h"
#include "desktop/TMainForm.h"
#include "desktop/TMainWindow.h"

namespace Titrelle::GuiTesting {

using Testing::FakeMessages;
using Testing::TFakePrompts;


inline const QString Examples = QStringLiteral(TITRELLE_EXAMPLES_DIR);

inline std::string Slurp(const QString& Path)
{
  std::ifstream In(Path.toStdString(), std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

// The example plate as the assay layer reads it from its session file.
inline TSession ExampleSession()
{
  TSession S;
  std::string Error;
  EXPECT_TRUE(ReadSession(Slurp(Examples + "/plate.titrelle"), S, Error)) << Error;
  return S;
}

// The PDF's text through pdftotext, or an empty text when it cannot be read.
inline QString PdfText(const QString& Pdf)
{
  QProcess P;
  P.start(QStringLiteral(TITRELLE_PDFTOTEXT), {QStringLiteral("-layout"), Pdf, QStringLiteral("-")});
  if (!P.waitForFinished(60000) || P.exitCode() != 0)
    return QString();
  return QString::fromUtf8(P.readAllStandardOutput());
}

class AssayWindowTest : public testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    // The windows' texts these tests read are written in English; the
    // tests that switch the language say so themselves.
    ASSERT_TRUE(UseLanguage(QStringLiteral("en")));
    Window = std::make_unique<TMainWindow>();
    Window->SetPrompts(&Prompts);
    Window->Form()->SetMessages(&FormMessages);
    Window->show();
    QApplication::processEvents();
  }
  void TearDown() override
  {
    // The exit question, if any, says yes so that the window goes.
    FormMessages.Answer = TMessageResult::Yes;
    Prompts.Answer = IWindowPrompts::Discard;
    Window.reset();
    UseLanguage(SourceLanguage);
  }

  QString Path(const QString& Name) const { return Dir.filePath(Name); }
  TWindowDriver Driver() const { return TWindowDriver(*Window->Form()); }
  void Trigger(const char* Action)
  {
    QAction* A = Window->Action(QLatin1String(Action));
    ASSERT_NE(A, nullptr) << Action;
    A->trigger();
    QApplication::processEvents();
  }
  bool Modified()
  {
    QApplication::processEvents();
    return Window->isWindowModified();
  }
  void OpenExample() { ASSERT_TRUE(Window->OpenSession(Examples + "/plate.titrelle")) << Prompts.Messages.join("\n").toStdString(); }

  QTemporaryDir Dir;
  TFakePrompts Prompts;
  FakeMessages FormMessages;
  std::unique_ptr<TMainWindow> Window;
};

}  // namespace Titrelle::GuiTesting
