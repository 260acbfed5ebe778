// The window in English and back: every text the program shows comes from
// the compiled translations when English is chosen, the Chinese texts stay
// the source and the default, and switching keeps what is on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FormFixture.h"
#include "GuiDriver.h"
#include "models/Models.h"
#include "tests/workbench/Fakes.h"
#include "workbench/Language.h"
#include "workbench/MainUnit.h"
#include "workbench/TMainForm.h"

namespace Titrelle {
namespace {

using GuiTesting::TWindowDriver;

const std::vector<std::pair<QString, QString>> Standards = {
    {"0", "0.05"},  {"0", "0.07"},  {"1", "0.18"},  {"1", "0.19"},  {"5", "0.70"},
    {"5", "0.72"},  {"25", "1.78"}, {"25", "1.82"}, {"50", "2.25"}, {"50", "2.30"},
};

class LanguageTest : public GuiTesting::TFormTest {
protected:
  void Switch(const QString& Language)
  {
    ASSERT_TRUE(UseLanguage(Language));
    QApplication::processEvents();
  }

  QString Caption(const char* Name) const { return Driver->Get<QPushButton>(Name)->text(); }
  QString Memo() const { return Driver->Get<QPlainTextEdit>("Memo1")->toPlainText(); }

  // The texts a change of language may touch, in one list.
  QStringList VisibleTexts() const
  {
    return {Driver->Cell(1, 0), Driver->Cell(2, 0), Caption("Button1"), Memo()};
  }

};

TEST_F(LanguageTest, SwitchingChangesEveryVisibleTextAndBack)
{
  ASSERT_TRUE(Driver->TypePairs(Standards));
  TWindowDriver::Choose(Driver->Get<QComboBox>("ComboBox1"), 5);
  Driver->Click("Button1");
  Driver->Click("Button8");
  const QStringList Chinese = VisibleTexts();
  ASSERT_TRUE(Memo().startsWith(QStringLiteral("四参数Logistic曲线拟合")));

  Switch(QStringLiteral("en"));
  const QStringList English = VisibleTexts();
  EXPECT_EQ(English[0], QStringLiteral("X (conc./dose)"));
  EXPECT_EQ(English[1], QStringLiteral("Y (response)"));
  EXPECT_EQ(English[2], QStringLiteral("Cu&rve"));
  EXPECT_TRUE(English[3].startsWith(QStringLiteral("Four-parameter logistic curve fit"))) << English[3].toStdString();
  EXPECT_TRUE(English[3].contains(QStringLiteral("Residual sum of squares")));
  // Nothing Chinese is left on screen.
  for (const QString& Text : English)
    for (const QChar C : Text)
      EXPECT_FALSE(C.unicode() >= 0x4E00 && C.unicode() <= 0x9FFF) << Text.toStdString();
  // The data stay as typed.
  EXPECT_EQ(Driver->Cell(1, 1), QStringLiteral("0"));
  EXPECT_EQ(Driver->Cell(2, 10), QStringLiteral("2.30"));

  Switch(SourceLanguage);
  EXPECT_EQ(VisibleTexts(), Chinese);
}

TEST_F(LanguageTest, ListCaptionsAndTypedInputSurviveTheSwitch)
{
  ASSERT_TRUE(Driver->TypePairs(Standards));
  TWindowDriver::Choose(Driver->Get<QComboBox>("ComboBox1"), 5);
  Driver->Click("Button1");
  Driver->Click("Button2");  // X from Y
  QLineEdit* Edit1 = Driver->Get<QLineEdit>("Edit1");
  Edit1->setText(QStringLiteral("0.5 1.0"));
  Switch(QStringLiteral("en"));
  EXPECT_EQ(Edit1->text(), QStringLiteral("0.5 1.0"));
  EXPECT_EQ(Caption("Button1"), QStringLiteral("Cu&rve"));
  EXPECT_EQ(Driver->Get<QWidget>("Label4")->property("text").toString(), QStringLiteral("Y  "));
}

TEST_F(LanguageTest, MessagesComeInTheChosenLanguage)
{
  Switch(QStringLiteral("en"));
  ASSERT_TRUE(Driver->TypePairs({{"1", "0.5"}}));
  Driver->Click("Button1");
  ASSERT_EQ(Messages.Shown.size(), 1u);
  EXPECT_EQ(Messages.Shown[0].Text, "At least two pairs of data are needed for a regression.");
  EXPECT_EQ(Messages.Shown[0].Caption, "Error");

  Messages.Shown.clear();
  Switch(SourceLanguage);
  Driver->Click("Button1");
  ASSERT_EQ(Messages.Shown.size(), 1u);
  EXPECT_EQ(Messages.Shown[0].Text, "必须有两对以上数据才能进行回归计算.");
  EXPECT_EQ(Messages.Shown[0].Caption, "错误");
}

// Display columns of a report line: a CJK character takes two.
int DisplayColumns(const QString& Line)
{
  int N = 0;
  for (const QChar C : Line)
    N += C.unicode() >= 0x2E80 ? 2 : 1;
  return N;
}

// The table's header and its rows line up in both languages: every field of
// the header ends in the display column where the numbers below it end.
TEST_F(LanguageTest, ReportColumnsLineUpInBothLanguages)
{
  ASSERT_TRUE(Driver->TypePairs(Standards));
  TWindowDriver::Choose(Driver->Get<QComboBox>("ComboBox1"), 0);
  Driver->Click("Button1");
  Driver->Click("Button8");
  for (const QString& Language : {SourceLanguage, QStringLiteral("en")}) {
    Switch(Language);
    const QStringList Lines = Memo().split(QLatin1Char('\n'));
    int Header = -1;
    for (int I = 0; I < Lines.size() && Header < 0; ++I)
      if (Lines[I].contains(QStringLiteral("CV(%)")))
        Header = I;
    ASSERT_GE(Header, 0);
    // The field ends: X, Y, mean, CV, calculated, residual.
    const int Ends[] = {12, 24, 36, 42, 54, 66};
    const QString& Head = Lines[Header];
    EXPECT_EQ(DisplayColumns(Head), 66) << Head.toStdString();
    // A row with a replicate mean and CV fills every field (the second of a
    // pair of standards).
    const QString& Row = Lines[Header + 3];
    ASSERT_EQ(Row.size(), 66) << Row.toStdString();
    for (const int End : Ends) {
      EXPECT_NE(Row[End - 1], QLatin1Char(' ')) << Row.toStdString() << " at " << End;
      // The header's text ends at the same display column.
      int Column = 0, I = 0;
      while (I < Head.size() && Column < End)
        Column += DisplayColumns(Head.mid(I++, 1));
      EXPECT_EQ(Column, End) << Head.toStdString();
      EXPECT_NE(Head[I - 1], QLatin1Char(' ')) << Head.toStdString() << " at " << End;
      if (End < 66) {
        EXPECT_EQ(Head[I], QLatin1Char(' ')) << Head.toStdString() << " after " << End;
      }
    }
  }
}

}  // namespace
}  // namespace Titrelle
