// The program's own texts are written in Chinese, the source language, and
// shown as they stand unless a translator is installed: the window installs
// one that looks them up in the compiled translations of the chosen
// language. The logic knows no toolkit, so the lookup is a plain function.
#pragma once

#include <string>

// Marks a text for the translation tools where it is stored rather than
// shown (a constant); Tr translates it where it is shown.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(Context, Text) Text
#endif

namespace Titrelle {

// Context and source text in, the text to show out (UTF-8).
using TTranslator = std::string (*)(const char* Context, const char* Source);

// nullptr restores the source texts.
void SetTranslator(TTranslator Translator);

// Source in the given context, translated when a translator is installed.
std::string Tr(const char* Context, const char* Source);

}  // namespace Titrelle
