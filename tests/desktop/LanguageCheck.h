// Finds the words of the other language in a text shown to the user: in
// Chinese, an English word; in English, any Chinese character. Numbers,
// units, well names, abbreviations a Chinese lab writes in Latin letters
// (LLOQ, CV, 4PL, R²) and what the test's own data put on screen (file
// names, IDs) are not words of the other language.
#pragma once

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Titrelle::GuiTesting {

// Latin words a Chinese screen may show: abbreviations and names that labs
// write in Latin letters in Chinese too, file kinds, units.
inline const QSet<QString>& LatinInChinese()
{
  static const QSet<QString> Words = {
      // abbreviations of the field and of statistics
      "LLOQ", "ULOQ", "LOD", "LoD", "LoB", "LOB", "CV", "SD", "SE", "AICc", "AIC", "OD", "PL", "ICH", "EP", "CLSI",
      "ELISA", "QC", "ID", "IDs", "df", "SSE", "RMSE", "Marquardt", "Westgard", "Levey", "Jennings", "Hill",
      "Logistic", "logit", "log", "ln", "exp", "lg", "SVD", "max", "min", "dx", "dy",
      // the program, its files and the formats it reads
      "Titrelle", "titrelle", "cli", "PDF", "SVG", "PNG", "CSV", "JSON", "TSV", "Excel", "xlsx", "xls", "csv", "tsv",
      "txt", "json", "pdf", "png", "svg", "db", "htm", "html", "UTF", "BOM", "Windows", "Latin", "SQLite",
      // units
      "mL", "uL", "nL", "pg", "ng", "ug", "mg", "IU", "mIU", "nm", "nmol", "pmol", "mol", "min", "sec",
      // Westgard rule names and the wavelengths' unit
      "x", "s"};
  return Words;
}

// The pieces of Text that belong to the other language than Code ("zh" or
// "en"); Allowed adds the test's own data (file names, IDs, assay names).
inline QStringList ForeignWords(const QString& Text, const QString& Code, const QSet<QString>& Allowed = {})
{
  QStringList Found;
  if (Code == QLatin1String("en")) {
    // Han characters, CJK punctuation and full-width forms.
    static const QRegularExpression Chinese(QStringLiteral("[\\x{3000}-\\x{303F}\\x{3400}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]+"));
    for (auto M = Chinese.globalMatch(Text); M.hasNext();) {
      const QString Piece = M.next().captured();
      if (!Allowed.contains(Piece))
        Found << Piece;
    }
    return Found;
  }
  // A Latin word of three letters or more (shorter ones are units, well
  // names, symbols and abbreviations) that is not a known abbreviation.
  static const QRegularExpression Word(QStringLiteral("[A-Za-z]{3,}"));
  for (auto M = Word.globalMatch(Text); M.hasNext();) {
    const QString Piece = M.next().captured();
    if (!LatinInChinese().contains(Piece) && !Allowed.contains(Piece))
      Found << Piece;
  }
  return Found;
}

}  // namespace Titrelle::GuiTesting
