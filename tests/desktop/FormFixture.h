// The real main form, shown and active under the offscreen platform, on a
// fresh workbench with the in-memory message boxes and desktop, so nothing
// modal blocks. The fixture of the form's GUI tests; a test that changes the
// language leaves it with the source texts again.
#pragma once

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <memory>

#include "GuiDriver.h"
#include "models/Models.h"
#include "tests/workbench/Fakes.h"
#include "report/Language.h"
#include "workbench/MainUnit.h"
#include "desktop/TMainForm.h"

namespace Titrelle::GuiTesting {

class TFormTest : public testing::Test {
protected:
  void SetUp() override
  {
    ResetWorkbench();
    InitModels();
    QGuiApplication::clipboard()->clear();
    Form = std::make_unique<TMainForm>();
    Form->SetMessages(&Messages);
    Form->SetShell(&Shell);
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Driver = std::make_unique<TWindowDriver>(*Form);
    ASSERT_NE(Driver->Sheet(), nullptr);
  }

  void TearDown() override
  {
    UseLanguage(SourceLanguage);
    Driver.reset();
    Form.reset();
  }

  // The control of that name, failing the test when there is none.
  template <class T>
  T* Get(const char* Name) const
  {
    T* Control = Driver->Get<T>(Name);
    EXPECT_NE(Control, nullptr) << Name;
    return Control;
  }

  Testing::FakeMessages Messages;
  Testing::FakeShell Shell;
  std::unique_ptr<TMainForm> Form;
  std::unique_ptr<TWindowDriver> Driver;
};

}  // namespace Titrelle::GuiTesting
