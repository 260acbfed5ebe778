/*
 * Turns the null-terminated catalogue array, once and on first use, into one lookup map per
 * language. UseCatalogue points the shared state at one language and installs TranslateText as the
 * logic's translator. CatalogueText answers for any language without changing what is installed.
 */
#include "workbench/TextCatalogue.h"

#include <cstring>
#include <map>
#include <utility>

#include "workbench/Texts.h"

namespace Titrelle {

namespace {

using TKey = std::pair<std::string, std::string>;  // context, source

struct TCatalogueState {
  std::map<std::string, std::map<TKey, const char*>> Languages;  // built on first use
  const std::map<TKey, const char*>* Current = nullptr;
};

TCatalogueState& State()
{
  static TCatalogueState S = [] {
    TCatalogueState Made;
    // Stops at the first entry whose language is null. Among duplicate context and source pairs,
    // emplace keeps the first.
    for (const TCatalogueEntry* E = CatalogueEntries; E->Language != nullptr; ++E)
      Made.Languages[E->Language].emplace(TKey(E->Context, E->Source), E->Translation);
    return Made;
  }();
  return S;
}

std::string TranslateText(const char* Context, const char* Source)
{
  // Current is dereferenced without a check; TranslateText is only installed right after Current
  // has been set to a found table.
  const auto& Table = *State().Current;
  const auto Found = Table.find(TKey(Context, Source));
  // A text with no entry falls back to its source text.
  return Found == Table.end() ? std::string(Source) : std::string(Found->second);
}

}  // namespace

bool UseCatalogue(const std::string& Code)
{
  TCatalogueState& S = State();
  const auto Found = S.Languages.find(Code);
  if (Found != S.Languages.end()) {
    S.Current = &Found->second;
    SetTranslator(TranslateText);
    return true;
  }
  // Chinese is accepted even without a table, because the source texts are written in it.
  if (Code != "zh")
    return false;
  S.Current = nullptr;  // Chinese without its table: the form's texts are written in it
  SetTranslator(nullptr);
  return true;
}

const char* CatalogueText(const std::string& Code, const char* Context, const char* Source)
{
  const auto& Languages = State().Languages;
  const auto Language = Languages.find(Code);
  if (Language == Languages.end())
    return nullptr;
  const auto Found = Language->second.find(TKey(Context, Source));
  return Found == Language->second.end() ? nullptr : Found->second;
}

}  // namespace Titrelle
