// titrelle-report.so: the report painter that titrelle-cli opens for
// --report (see ReportPlugin.h). Qt runs on its offscreen platform, so no
// display is needed.
#include "cli/ReportPlugin.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <type_traits>

#include "report/Language.h"
#include "report/Report.h"
#include "report/TrendReport.h"

namespace {

using namespace Titrelle;

QApplication* Application = nullptr;

// The application is made for the first report and ended at exit. The
// ending is registered after Qt's libraries were loaded and started, so it
// runs before their own statics end.
void StartApplication()
{
  if (Application != nullptr)
    return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Standard error carries the tool's own messages: Qt's notes about the
  // desktop it runs without (no runtime folder, no window hints) stay out.
  qInstallMessageHandler([](QtMsgType Type, const QMessageLogContext&, const QString& Text) {
    if (Type == QtCriticalMsg || Type == QtFatalMsg)
      std::cerr << "titrelle-cli: Qt: " << Text.toStdString() << "\n";
  });
  static int Argc = 1;
  static char Program[] = "titrelle-cli";
  static char* Argv[] = {Program, nullptr};
  Application = new QApplication(Argc, Argv);
  std::atexit([] {
    delete Application;
    Application = nullptr;
  });
  // Qt hands the environment's locale to the C library; the numbers the
  // tool prints keep the point.
  std::setlocale(LC_NUMERIC, "C");
}

void CopyMessage(const std::string& Message, char* Error, std::size_t ErrorSize)
{
  if (Error == nullptr || ErrorSize == 0)
    return;
  const std::size_t Length = std::min(Message.size(), ErrorSize - 1);
  std::memcpy(Error, Message.data(), Length);
  Error[Length] = '\0';
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool TitrelleWriteReport(const TReportRequest* Request, char* Error,
                                                                           std::size_t ErrorSize)
{
  if (Request == nullptr || Request->Version != ReportPluginVersion) {
    CopyMessage("the report plugin belongs to another version of titrelle-cli", Error, ErrorSize);
    return false;
  }
  try {
    StartApplication();
    // The report's own texts in the tool's language.
    const QString Language = QString::fromUtf8(Request->Language != nullptr ? Request->Language : "en");
    // Installed each time: the source language too is a translation here.
    if (!UseLanguage(Language)) {
      CopyMessage(QCoreApplication::translate("ReportPlugin", "the report cannot be made in the language \"%1\"")
                      .arg(Language)
                      .toStdString(),
                  Error, ErrorSize);
      return false;
    }
    QString Message;
    bool Written = false;
    if (Request->Kind == ReportTrends) {
      Written = Request->Trends &&
                WriteTrendsPdf(QString::fromUtf8(Request->Path), *Request->Trends,
                               QString::fromUtf8(Request->HistoryName ? Request->HistoryName : ""), Message);
    } else {
      std::vector<TReportSource> Sources;
      for (std::size_t I = 0; I < Request->Count; ++I) {
        TReportSource Source;
        const QFileInfo File(QString::fromUtf8(Request->Names[I]));
        Source.SessionName =
            File.suffix() == QLatin1String("titrelle")
                ? File.fileName()
                : QCoreApplication::translate("ReportPlugin", "none (plate values from %1)").arg(File.fileName());
        Source.Made = QDateTime::currentDateTime();
        Source.Input = *Request->Inputs[I];
        Source.Results = *Request->Results[I];
        Sources.push_back(std::move(Source));
      }
      Written = WriteReportsPdf(QString::fromUtf8(Request->Path), Sources, Message);
    }
    if (!Written) {
      CopyMessage(Message.isEmpty()
                      ? QCoreApplication::translate("ReportPlugin", "the report could not be painted").toStdString()
                      : Message.toStdString(),
                  Error, ErrorSize);
      return false;
    }
    return true;
  } catch (const std::exception& E) {
    // Nothing is thrown across the C entry point.
    CopyMessage(QCoreApplication::translate("ReportPlugin", "the report could not be painted: %1")
                    .arg(QString::fromUtf8(E.what()))
                    .toStdString(),
                Error, ErrorSize);
    return false;
  }
}

// The entry point has the type the tool calls it with.
static_assert(std::is_same_v<decltype(&TitrelleWriteReport), TWriteReportFunction>);
