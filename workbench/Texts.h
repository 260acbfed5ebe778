// The program's own texts are written in Chinese, the source language, and
// shown as they stand unless a translator is installed: the window installs
// one that looks them up in the compiled translations of the chosen
// language. The logic knows no toolkit, so the lookup is a plain function.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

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

// Text with %1..%9 replaced by the arguments in one pass (an argument that
// holds "%2" stays as it is), so that a translation may put them in its own
// order. A marker without an argument stays as written. Written
// Fill(Tr(Context, Source), {...}) so that the translation tools find it.
std::string Fill(std::string_view Text, std::initializer_list<std::string_view> Arguments);

}  // namespace Titrelle
