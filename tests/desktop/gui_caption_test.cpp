// Every caption, list entry and label of the window, in every view and in
// both languages, against the room its control gives it in the window font:
// the text's advance width must not exceed the control's available width.
// The control panel is as wide as its captions need, so every one fits.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "FormFixture.h"
#include "GuiDriver.h"
#include "models/Models.h"
#include "tests/workbench/Fakes.h"
#include "report/Language.h"
#include "workbench/MainUnit.h"
#include "desktop/TMainForm.h"

namespace Titrelle {
namespace {

using GuiTesting::TWindowDriver;

// A caption as it is drawn: without its mnemonic marker and trailing blanks.
QString Drawn(QString Text)
{
  Text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  while (Text.endsWith(QLatin1Char(' ')))
    Text.chop(1);
  return Text;
}

class CaptionTest : public GuiTesting::TFormTest {
protected:
  void Check(const QString& Name, const QString& Text, int Available, const QFont& Font)
  {
    const QString Shown = Drawn(Text);
    if (Shown.isEmpty())
      return;
    const int Width = QFontMetrics(Font).horizontalAdvance(Shown);
    const std::string Key = Name.toStdString() + ": " + Shown.toStdString();
    if (Width > Available)
      Misfits.insert(Key);
    Widths[Key] = std::to_string(Width) + " in " + std::to_string(Available);
  }

  // The room to the right of a label: up to the nearest sibling that
  // starts to its right on the same line, or the parent's edge.
  static int RoomRightOf(const QLabel* Label)
  {
    const QRect L = Label->geometry();
    int Right = Label->parentWidget()->contentsRect().right() + 1;
    for (const QWidget* Sibling : Label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const QRect S = Sibling->geometry();
      if (Sibling != Label && !Sibling->isHidden() && S.left() > L.left() && S.top() < L.bottom() &&
          S.bottom() > L.top())
        Right = std::min(Right, S.left());
    }
    return Right - L.left() - Label->margin() - Label->contentsMargins().left();
  }

  // Every control of the window as it stands now.
  void CheckControls()
  {
    for (QPushButton* B : Form->findChildren<QPushButton*>()) {
      QStyleOptionButton Opt;
      Opt.initFrom(B);
      Opt.text = B->text();
      const QRect Room = B->style()->subElementRect(QStyle::SE_PushButtonContents, &Opt, B);
      Check(B->objectName(), B->text(), Room.width(), B->font());
    }
    for (QCheckBox* C : Form->findChildren<QCheckBox*>()) {
      QStyleOptionButton Opt;
      Opt.initFrom(C);
      Opt.text = C->text();
      const QRect Room = C->style()->subElementRect(QStyle::SE_CheckBoxContents, &Opt, C);
      Check(C->objectName(), C->text(), Room.width(), C->font());
    }
    for (QLabel* L : Form->findChildren<QLabel*>())
      if (L->pixmap().isNull() && !L->objectName().isEmpty())
        Check(L->objectName(), L->text(), RoomRightOf(L), L->font());
    for (QLineEdit* E : Form->findChildren<QLineEdit*>()) {
      if (E->objectName().isEmpty())
        continue;  // the sheet's cell editor
      QStyleOptionFrame Opt;
      Opt.initFrom(E);
      Opt.lineWidth = E->hasFrame() ? E->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &Opt, E) : 0;
      const QRect Room = E->style()->subElementRect(QStyle::SE_LineEditContents, &Opt, E);
      const QMargins M = E->textMargins();
      Check(E->objectName(), E->text(), Room.width() - M.left() - M.right() - 4, E->font());
    }
    for (QComboBox* Box : Form->findChildren<QComboBox*>()) {
      QStyleOptionComboBox Opt;
      Opt.initFrom(Box);
      const QRect Field = Box->style()->subControlRect(QStyle::CC_ComboBox, &Opt, QStyle::SC_ComboBoxEditField, Box);
      // The pop-up is as wide as the list or its view's minimum width; an
      // entry needs the width its item delegate asks for (text and margins).
      QAbstractItemView* View = Box->view();
      const int PopUp = std::max(Box->width(), View->minimumWidth()) - 2 * View->frameWidth();
      for (int I = 0; I < Box->count(); ++I) {
        Check(Box->objectName(), Box->itemText(I), Field.width(), Box->font());
        const int Needed = View->sizeHintForIndex(View->model()->index(I, 0)).width();
        const std::string Key = Box->objectName().toStdString() + " pop-up: " + Box->itemText(I).toStdString();
        if (Needed > PopUp)
          Misfits.insert(Key);
        Widths[Key] = std::to_string(Needed) + " in " + std::to_string(PopUp);
      }
    }
    // Column captions of the sheet and of the calculation list.
    QTableWidget* Grid = Driver->Sheet();
    for (int C = 0; C < Grid->columnCount(); ++C)
      Check(QStringLiteral("StringGrid1 column"), Grid->model()->headerData(C, Qt::Horizontal).toString(),
            Grid->horizontalHeader()->sectionSize(C) - 6, Grid->horizontalHeader()->font());
    auto* List = Form->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    for (int C = 0; C < List->columnCount(); ++C)
      Check(QStringLiteral("ListView1 column"), List->headerItem()->text(C), List->header()->sectionSize(C) - 6,
            List->header()->font());
  }

  std::set<std::string> Misfits;
  std::map<std::string, std::string> Widths;
};

// The window font is the narrow face the install script brings, with the
// CJK face for the Chinese captions.
TEST_F(CaptionTest, WindowFontIsTheNarrowFace)
{
  EXPECT_EQ(QFontInfo(Form->font()).family(), QStringLiteral("Liberation Sans Narrow"));
  EXPECT_EQ(QFontInfo(Form->font()).pixelSize(), 11);
}

class EveryCaptionTest : public CaptionTest, public testing::WithParamInterface<const char*> {};

// Every view: data entry, curve, both lists and the report, with the model
// that shows both option boxes, in both languages.
TEST_P(EveryCaptionTest, FitsItsControl)
{
  ASSERT_TRUE(UseLanguage(QLatin1String(GetParam())));
  QApplication::processEvents();
  ASSERT_TRUE(Driver->TypePairs({{"0", "0.05"}, {"1", "0.3"}, {"5", "1.2"}, {"25", "2.1"}, {"100", "2.4"}}));
  TWindowDriver::Choose(Form->findChild<QComboBox*>(QStringLiteral("ComboBox1")), 4);
  CheckControls();
  for (const char* Button : {"Button1", "Button2", "Button3", "Button8"}) {
    Driver->Click(Button);
    CheckControls();
  }
  std::string Report;
  for (const std::string& M : Misfits)
    Report += "  does not fit: " + M + " (" + Widths[M] + ")\n";
  EXPECT_TRUE(Report.empty()) << Report;
}

// The window grows: the control panel keeps its width and its controls,
// the display panel and the plot take the rest, a curve on show is drawn
// again at the new size, and the window never gets smaller than the drawn
// form (627 x 425).
TEST_F(CaptionTest, ThePlotTakesTheRoomTheWindowGains)
{
  ASSERT_TRUE(Driver->TypePairs({{"0", "0.05"}, {"1", "0.3"}, {"5", "1.2"}, {"25", "2.1"}, {"100", "2.4"}}));
  Driver->Click("Button1");
  auto* Panel1 = Form->findChild<QWidget*>(QStringLiteral("Panel1"));
  auto* Panel2 = Form->findChild<QWidget*>(QStringLiteral("Panel2"));
  auto* Image1 = Form->findChild<QLabel*>(QStringLiteral("Image1"));
  const QRect PanelBefore = Panel1->geometry();
  const QSize PlotBefore = Form->PlotImage().size();
  EXPECT_GE(Form->minimumWidth(), 627);
  EXPECT_GE(Form->minimumHeight(), 425);
  EXPECT_GE(Form->width(), 627);

  Form->resize(Form->width() + 300, Form->height() + 200);
  QApplication::processEvents();
  EXPECT_EQ(Panel1->width(), PanelBefore.width());
  EXPECT_EQ(Panel1->height(), PanelBefore.height() + 200);
  EXPECT_EQ(Panel2->geometry().right(), Form->width() - 5);
  EXPECT_EQ(Form->PlotImage().size(), PlotBefore + QSize(300, 200));
  EXPECT_EQ(Image1->pixmap().size(), Form->PlotImage().size());
  // Drawn again, not only whitened: the curve's frame reaches the new size.
  const QImage Plot = Form->PlotImage();
  int Dark = 0;
  for (int X = Plot.width() - 300; X < Plot.width(); ++X)
    for (int Y = 0; Y < Plot.height(); Y += 4)
      Dark += qGray(Plot.pixel(X, Y)) < 128;
  EXPECT_GT(Dark, 0);

  Form->resize(100, 100);
  QApplication::processEvents();
  EXPECT_EQ(Form->size(), Form->minimumSize());
  CheckControls();
  std::string Report;
  for (const std::string& M : Misfits)
    Report += "  does not fit: " + M + " (" + Widths[M] + ")\n";
  EXPECT_TRUE(Report.empty()) << Report;
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryCaptionTest, testing::Values("zh", "en"),
                         [](const testing::TestParamInfo<const char*>& I) { return std::string(I.param); });

}  // namespace
}  // namespace Titrelle
