// The window in English and back: every text the program shows comes from
// the compiled translations when English is chosen, the Chinese texts stay
// the source and the default, and switching keeps what is on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FormFixture.h"
#include "GuiDriver.h"
#include "models/Models.h"
#include "tests/workbench/Fakes.h"
#include "report/Language.h"
#include "workbench/MainUnit.h"
#include "desktop/TMainForm.h"
#include "workbench/TextCatalogue.h"
#include "workbench/Texts.h"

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

// Qt's own buttons and dialogs follow the language: the form's quit
// question in 中文 has Chinese Yes and No, in English English ones.
TEST_F(LanguageTest, QtsOwnButtonsFollowTheLanguage)
{
  struct TCase {
    const char* Code;
    bool Chinese;
  };
  for (const TCase& C : {TCase{"zh", true}, TCase{"en", false}, TCase{"zh", true}}) {
    SCOPED_TRACE(C.Code);
    Switch(QLatin1String(C.Code));
    QMessageBox Box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("t"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    for (const auto Button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
      const QString Text = Box.button(Button)->text();
      const bool HasChinese = std::any_of(Text.begin(), Text.end(), [](QChar Ch) { return Ch.unicode() >= 0x4E00; });
      EXPECT_EQ(HasChinese, C.Chinese) << Text.toStdString();
    }
    // The file dialog's own labels too.
    const QString Open = QCoreApplication::translate("QFileDialog", "&Open");
    EXPECT_EQ(Open != QLatin1String("&Open"), C.Chinese) << Open.toStdString();
  }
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


// The text of the element the reader stands on, lupdate's control
// characters (<byte value="xd"/>) read as the characters they stand for.
std::string ElementText(QXmlStreamReader& Xml)
{
  QString Text;
  for (;;) {
    Xml.readNext();
    if (Xml.atEnd() || (Xml.isEndElement() && Xml.name() != QLatin1String("byte")))
      break;
    if (Xml.isCharacters())
      Text += Xml.text();
    else if (Xml.isStartElement() && Xml.name() == QLatin1String("byte"))
      Text += QChar(Xml.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16));
  }
  return Text.toStdString();
}

// titrelle-cli reads the translations from a table made at build time, the
// window from the .qm files through Qt. Read with Qt's XML reader, every
// message of every .ts file that lrelease compiles (a translation that is
// not empty and not vanished or obsolete) has the same text in both, and a
// message that is not compiled has none in the table.
TEST(TextCatalogueTest, HoldsEveryTranslationQtShows)
{
  const QStringList Files = QDir(QStringLiteral(TITRELLE_TRANSLATIONS_DIR))
                                .entryList({QStringLiteral("titrelle_*.ts")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(Files.isEmpty());
  int Compared = 0;
  for (const QString& Name : Files) {
    const QString Code = Name.mid(9, Name.size() - 9 - 3);  // titrelle_<code>.ts
    ASSERT_TRUE(UseLanguage(Code)) << Code.toStdString();
    QFile File(QStringLiteral(TITRELLE_TRANSLATIONS_DIR "/") + Name);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    QXmlStreamReader Xml(&File);
    std::string Context, Source, Translation;
    bool Compiled = false;
    while (!Xml.atEnd()) {
      Xml.readNext();
      if (!Xml.isStartElement())
        continue;
      if (Xml.name() == QLatin1String("name")) {
        Context = ElementText(Xml);
      } else if (Xml.name() == QLatin1String("source")) {
        Source = ElementText(Xml);
      } else if (Xml.name() == QLatin1String("translation")) {
        const QString Type = Xml.attributes().value(QLatin1String("type")).toString();
        Translation = ElementText(Xml);
        Compiled = !Translation.empty() && Type != QLatin1String("vanished") && Type != QLatin1String("obsolete");
        SCOPED_TRACE(Code.toStdString() + " " + Context + " \"" + Source + "\"");
        const char* Table = CatalogueText(Code.toStdString(), Context.c_str(), Source.c_str());
        if (Compiled) {
          EXPECT_EQ(Tr(Context.c_str(), Source.c_str()), Translation);
          ASSERT_NE(Table, nullptr);
          EXPECT_EQ(std::string(Table), Translation);
          ++Compared;
        } else {
          EXPECT_EQ(Table, nullptr);
        }
      }
    }
    EXPECT_FALSE(Xml.hasError()) << Xml.errorString().toStdString();
  }
  ASSERT_TRUE(UseLanguage(SourceLanguage));
  EXPECT_GT(Compared, 0);
}

}  // namespace
}  // namespace Titrelle
