// titrelle-cli in each language: what the main commands and bad input
// print is all in the language asked for with --lang, and the files written
// keep their machine words in both.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

const std::string Cli = TITRELLE_CLI_PATH;
const std::string Examples = TITRELLE_EXAMPLES_DIR;

// Latin words a Chinese text keeps: the abbreviations and names the
// translations leave in Latin letters, the program's name and the code
// pages named in reading notes.
const std::set<std::string> KeptInLatin = {"LLOQ",  "ULOQ",     "LoD",      "LoB",      "CV",     "SD",     "SE",
                                           "AICc",  "ICH",      "PDF",      "SVG",      "PNG",    "CSV",    "JSON",
                                           "Excel", "OD",       "QC",       "ID",       "Hill",   "Logit",  "Logistic", "Westgard",
                                           "SSE",   "SST",      "Titrelle", "titrelle", "cli",    "SQLite", "UTF",
                                           "Windows", "Latin", "nm",       "MB"};

// Decodes one UTF-8 sequence at I (advancing I); a stray byte is returned as is.
unsigned NextCodePoint(const std::string& S, std::size_t& I)
{
  const unsigned char C = static_cast<unsigned char>(S[I++]);
  const int More = C >= 0xF0 ? 3 : C >= 0xE0 ? 2 : C >= 0xC0 ? 1 : 0;
  unsigned Code = More == 3 ? C & 0x07u : More == 2 ? C & 0x0Fu : More == 1 ? C & 0x1Fu : C;
  for (int K = 0; K < More && I < S.size(); ++K)
    Code = (Code << 6) | (static_cast<unsigned char>(S[I++]) & 0x3Fu);
  return Code;
}

bool Chinese(unsigned Code)
{
  return (Code >= 0x3000 && Code <= 0x303F) || (Code >= 0x3400 && Code <= 0x9FFF) || (Code >= 0xFF00 && Code <= 0xFFEF);
}

// A token that names a file (a path, a name with an extension the program
// reads or writes, or the extension alone) or an option.
bool FileOrOption(const std::string& Token)
{
  static const std::set<std::string> Extensions = {".tsv", ".csv", ".json", ".xlsx", ".xls", ".titrelle", ".txt",
                                                   ".db",  ".pdf", ".md"};
  return Token.find('/') != std::string::npos || Token.rfind("-", 0) == 0 || Extensions.count(Token) > 0 ||
         Extensions.count(std::filesystem::path(Token).extension().string()) > 0;
}

// The words of the other language in a printed text. "en": every Chinese
// character. "zh": every run of three or more Latin letters that is neither
// kept in Latin nor one of Allowed (the data's own IDs), outside the tokens
// that name files or options.
std::vector<std::string> ForeignWords(const std::string& Text, const std::string& Code,
                                      const std::set<std::string>& Allowed)
{
  std::vector<std::string> Found;
  std::string Token;
  const auto EndToken = [&] {
    std::string Word;
    for (char C : FileOrOption(Token) ? std::string() : Token + " ") {
      if (std::isalpha(static_cast<unsigned char>(C))) {
        Word += C;
        continue;
      }
      if (Word.size() >= 3 && !KeptInLatin.count(Word) && !Allowed.count(Word))
        Found.push_back(Word);
      Word.clear();
    }
    Token.clear();
  };
  for (std::size_t I = 0; I < Text.size();) {
    const std::size_t Start = I;
    const unsigned C = NextCodePoint(Text, I);
    if (Code == "en") {
      if (Chinese(C))
        Found.push_back(Text.substr(Start, I - Start));
    } else if (C >= 0x80 || std::isspace(static_cast<int>(C)) ||
               std::string("()[],;:\"'").find(static_cast<char>(C)) != std::string::npos) {
      EndToken();
    } else {
      Token += static_cast<char>(C);
    }
  }
  EndToken();
  return Found;
}

bool HasChinese(const std::string& Text)
{
  for (std::size_t I = 0; I < Text.size();)
    if (Chinese(NextCodePoint(Text, I)))
      return true;
  return false;
}

std::string Slurp(const std::string& Path)
{
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

struct TRun {
  int Code = -1;
  std::string Out, Err;
};

// A folder of the test's own, with a run history of two runs of the assay
// ELISA whose second breaks Westgard rules (control low far from the
// target set for its lot), a file of X/Y pairs and a text that is no
// history.
class CliLanguageTest : public testing::Test {
protected:
  void SetUp() override
  {
    Dir = std::filesystem::temp_directory_path() /
          ("titrelle-cli-language-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
           "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  void MakeHistory() const
  {
    const std::string Plate = Expand("plate --values $E/plate.tsv --layout $E/layout.tsv --standards $E/standards.tsv "
                                     "--history $D/h.db --assay ELISA --lot L1");
    ASSERT_EQ(Run(Plate).Code, 0);
    ASSERT_EQ(Run(Expand("history --history $D/h.db --set-target \"control low\" --assay ELISA --lot L1 --mean 1 "
                         "--sd 0.1"))
                  .Code,
              0);
    ASSERT_EQ(Run(Plate + " --exclude A1:bubble").Code, 0);
  }

  // $E: the examples folder, $D: the test's folder.
  std::string Expand(std::string Args) const
  {
    for (const auto& [Mark, Value] : {std::pair<std::string, std::string>{"$E", Examples}, {"$D", Dir.string()}})
      for (std::size_t At = Args.find(Mark); At != std::string::npos; At = Args.find(Mark, At + Value.size()))
        Args.replace(At, Mark.size(), Value);
    return Args;
  }

  TRun Run(const std::string& Args) const
  {
    TRun R;
    const std::string Out = (Dir / "out.txt").string(), Err = (Dir / "err.txt").string();
    const std::string Command = "cd " + Dir.string() + " && " + Cli + " " + Args + " >" + Out + " 2>" + Err;
    const int Status = std::system(Command.c_str());
    R.Code = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    R.Out = Slurp(Out);
    R.Err = Slurp(Err);
    return R;
  }

  std::filesystem::path Dir;
};

const char* const PlateOnTheExample =
    "plate --values $E/plate.tsv --layout $E/layout.tsv --standards $E/standards.tsv --model 4pl";

struct TLanguageCase {
  const char* Name;
  const char* Args;     // after --lang; $E the examples, $D the test's folder
  int Code;             // the exit code, the same in both languages
  const char* Allowed;  // the data's own words (IDs, assay, reasons), blank separated
};

void PrintTo(const TLanguageCase& C, std::ostream* Out) { *Out << C.Name; }

class CliLanguageCases : public CliLanguageTest, public testing::WithParamInterface<TLanguageCase> {};

TEST_P(CliLanguageCases, EveryPrintedWordIsInTheLanguageAskedFor)
{
  const TLanguageCase& C = GetParam();
  MakeHistory();
  std::ofstream(Dir / "xy.tsv") << "0\t0.1\n1\t0.5\n2\t0.9\n4\t1.6\n8\t2.2\n";
  std::ofstream(Dir / "notes.txt") << "washed twice\n";
  std::ofstream(Dir / "old.xls", std::ios::binary) << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)
                                                   << std::string(504, '\0');
  std::set<std::string> Allowed;
  std::istringstream Words(C.Allowed);
  for (std::string W; Words >> W;)
    Allowed.insert(W);

  std::string Printed[2];
  for (int L = 0; L < 2; ++L) {
    const std::string Code = L == 0 ? "en" : "zh";
    SCOPED_TRACE("--lang " + Code);
    const TRun R = Run("--lang " + Code + " " + Expand(C.Args));
    EXPECT_EQ(R.Code, C.Code) << R.Err;
    for (const auto& [Stream, Text] :
         {std::pair<const char*, const std::string*>{"stdout", &R.Out}, {"stderr", &R.Err}}) {
      const std::vector<std::string> Foreign = ForeignWords(*Text, Code, Allowed);
      std::string List;
      for (const std::string& W : Foreign)
        List += " [" + W + "]";
      EXPECT_TRUE(Foreign.empty()) << Stream << " holds words of the other language:" << List << "\n" << *Text;
    }
    Printed[L] = R.Out + R.Err;
  }
  // The Chinese is there, not merely the English left out.
  EXPECT_TRUE(HasChinese(Printed[1])) << Printed[1];
  EXPECT_NE(Printed[0], Printed[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliLanguageCases,
    testing::Values(
        TLanguageCase{"PlateOnTheExample", PlateOnTheExample, 0, "OVRFLW low mid high"},
        TLanguageCase{"PlateJudgedAgainstItsHistory",
                      "plate --values $E/plate.tsv --layout $E/layout.tsv --standards $E/standards.tsv --model 4pl "
                      "--exclude A1:bubble --history $D/h.db --assay ELISA --lot L1",
                      0, "OVRFLW low mid high bubble ELISA"},
        TLanguageCase{"AnalyseTheExampleSession", "analyse $E/plate.titrelle", 0, "OVRFLW low mid high"},
        TLanguageCase{"CompareModels", "compare $E/plate.titrelle", 0, ""},
        TLanguageCase{"HistoryTable", "history --history $D/h.db", 0, "ELISA"},
        TLanguageCase{"TrendsWithRulesBroken", "trends --history $D/h.db --assay ELISA", 0, "ELISA low mid high"},
        TLanguageCase{"BatchOfSessions", "batch $E/plate.titrelle", 0, ""},
        TLanguageCase{"FitPairs", "fit $D/xy.tsv --model linear --x-from-y 1 --y-from-x 3", 0, ""},
        TLanguageCase{"UnreadableFile",
                      "plate --values $D/missing.tsv --layout $E/layout.tsv --standards $E/standards.tsv", 2, ""},
        TLanguageCase{"LayoutOfTheWrongShape",
                      "plate --values $E/plate.tsv --layout $E/standards.tsv --standards $E/standards.tsv", 2,
                      "OVRFLW"},
        TLanguageCase{"MissingOptionValue", "plate --values", 2, ""},
        TLanguageCase{"ValueNoOptionTakes", "plate --values $E/plate.tsv --model quartic", 2, ""},
        TLanguageCase{"WordNoCommandTakes", "plate --values $E/plate.tsv stray", 2, "stray"},
        TLanguageCase{"ReaderFileThatCannotBeRead",
                      "plate --values $D/old.xls --layout $E/layout.tsv --standards $E/standards.tsv", 2, ""},
        TLanguageCase{"HistoryThatIsNoDatabase",
                      "plate --values $E/plate.tsv --layout $E/layout.tsv --standards $E/standards.tsv --history "
                      "$D/notes.txt",
                      2, ""}),
    [](const testing::TestParamInfo<TLanguageCase>& I) { return std::string(I.param.Name); });

// The keys of the results' JSON whose values are texts for a person; every
// other value is the same in both languages.
const std::set<std::string> HumanTextKeys = {"text", "reason", "why", "note", "notes", "detail", "format_text"};

// Compares A (English) and B (Chinese) value by value; Differing counts the
// human texts that differ.
void SameApartFromHumanTexts(const nlohmann::json& A, const nlohmann::json& B, const std::string& Path,
                             bool HumanText, int& Differing)
{
  ASSERT_EQ(A.type(), B.type()) << Path;
  if (A.is_object()) {
    ASSERT_EQ(A.size(), B.size()) << Path;
    for (auto It = A.begin(); It != A.end(); ++It) {
      ASSERT_TRUE(B.contains(It.key())) << Path << "." << It.key();
      SameApartFromHumanTexts(It.value(), B[It.key()], Path + "." + It.key(), HumanTextKeys.count(It.key()) > 0,
                              Differing);
    }
  } else if (A.is_array()) {
    ASSERT_EQ(A.size(), B.size()) << Path;
    for (std::size_t I = 0; I < A.size(); ++I)
      SameApartFromHumanTexts(A[I], B[I], Path + "[" + std::to_string(I) + "]", HumanText, Differing);
  } else if (HumanText && A.is_string()) {
    Differing += A != B;
  } else {
    EXPECT_EQ(A, B) << Path;
  }
}

TEST_F(CliLanguageTest, FilesWrittenKeepTheirMachineWordsInBothLanguages)
{
  for (const char* Code : {"en", "zh"}) {
    const std::string L = Code;
    ASSERT_EQ(Run(Expand("--lang " + L + " " + PlateOnTheExample + " --exclude A1:bubble --csv $D/r-" + L +
                         ".csv --json $D/r-" + L + ".json"))
                  .Code,
              0);
    ASSERT_EQ(Run(Expand("--lang " + L + " compare $E/plate.titrelle --json $D/c-" + L + ".json")).Code, 0);
    ASSERT_EQ(Run(Expand("--lang " + L + " batch $E/plate.titrelle --summary $D/s-" + L + ".csv")).Code, 0);
  }
  // The tables hold no text for a person: byte for byte the same.
  EXPECT_EQ(Slurp((Dir / "r-en.csv").string()), Slurp((Dir / "r-zh.csv").string()));
  EXPECT_EQ(Slurp((Dir / "s-en.csv").string()), Slurp((Dir / "s-zh.csv").string()));
  EXPECT_NE(Slurp((Dir / "r-en.csv").string()).find(",below_lloq,"), std::string::npos);
  // The JSON differs only in its human texts, and there in every language's own words.
  for (const char* Name : {"r", "c"}) {
    SCOPED_TRACE(Name);
    const nlohmann::json En = nlohmann::json::parse(Slurp((Dir / (std::string(Name) + "-en.json")).string()));
    const nlohmann::json Zh = nlohmann::json::parse(Slurp((Dir / (std::string(Name) + "-zh.json")).string()));
    int Differing = 0;
    SameApartFromHumanTexts(En, Zh, Name, false, Differing);
    EXPECT_GT(Differing, 0);
  }
  const nlohmann::json Zh = nlohmann::json::parse(Slurp((Dir / "r-zh.json").string()));
  for (const nlohmann::json& Rule : Zh["verdict"]["rules"]) {
    EXPECT_TRUE(HasChinese(Rule["detail"].get<std::string>())) << Rule.dump();
    EXPECT_FALSE(HasChinese(Rule["rule"].get<std::string>())) << Rule.dump();
  }
}

}  // namespace
