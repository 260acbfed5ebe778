// The results as a lab takes them away: CSV with a fixed column order, JSON
// with every record, a text table for the terminal and one summary line.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "assay/Assay.h"

namespace Titrelle {

// Columns kind,id,wells,mean_response,sd_response,cv_percent,concentration,
// dilution,final_concentration,ci_low,ci_high,recovery_percent,status,
// ci_open,conc_cv_percent (cv_percent of the responses, conc_cv_percent of
// the wells' back-calculated concentrations; new columns come last, so
// readers by position keep working); one row per standard level, sample,
// control and the blanks;
// numbers in full precision with a decimal point, empty where a value does
// not apply. An interval's end the curve cannot bound is empty, and ci_open
// says which ("low", "high" or "both"). The policy decides what the
// concentration columns show outside the range.
std::string ResultsCsv(const TAssayResults& Results, TOutOfRangePolicy Policy);
// A CSV field: as it stands, or quoted (quotes doubled) when it holds a
// comma, a quote or a line end.
std::string CsvField(const std::string& S);
nlohmann::json ResultsJson(const TAssayResults& Results);
// The results' JSON with every text for a person (reasons, notes, rule
// details; keys text, reason, why, note, notes, detail, format_text) left
// empty: those are written in the language in force, so two analyses of the
// same plate in different languages give the same.
nlohmann::json WithoutHumanTexts(nlohmann::json Results);
// A readable account: the run and the plate file it came from ("Plate
// file: ..."), curve, standards, samples, controls, blanks, range, fit
// health and verdict.
std::string ResultsText(const TAssayResults& Results, TOutOfRangePolicy Policy);
// What set the LLOQ, for a person: "S7", "the precision profile, above S7"
// or "the limit of detection, above S7"; empty when nothing did.
std::string LloqSourceText(const TRangeResult& Range);
// What set the ULOQ: "S1" or "the precision profile, below S1"; empty when
// nothing did.
std::string UloqSourceText(const TRangeResult& Range);
// A limit of blank or detection for a person: the number with Unit (" pg/mL"
// or empty) and how it was found ("0.42 pg/mL (mean + 1.645 SD of the
// concentrations of 4 blank wells)"), or "cannot be computed: " and why.
std::string LimitOfBlankText(const TBlankResult& Blanks, const std::string& Unit);
std::string LimitOfDetectionText(const TBlankResult& Blanks, const std::string& Unit);
// Where the precision profile meets its target: "from 9.4 to 490", ranges
// joined by "and"; Unit (" pg/mL" or empty) after each end.
std::string ProfileRangesText(const TRangeResult& Range, const std::string& Unit);
// An interval's end for a person: the number, after Beyond ("<" or ">")
// where the end is open; "-" for none.
std::string IntervalEnd(Float Value, bool Open, const char* Beyond);
// The fit's weighting for a person: "none", or "1/y2 (settled after 4
// rounds of reweighting)"; and with the fixed parameters "; held: A = 0".
std::string WeightingText(const TCurveResult& Curve);
// What the standards' replicates advise: "replicate SD ~ mean^0.93 (95 % CI
// 0.71 to 1.15, 8 levels): 1/y2 suggested; the weighted residuals do not
// grow with the response (r = 0.12, p = 0.61)", or why it cannot say.
std::string WeightAdviceText(const TCurveResult& Curve);
// The candidate models as a table (AICc, its difference to the lowest, the
// standards' back-calculation errors), the F test of the 4PL inside the 5PL
// and the recommendation, each line after Indent.
std::string ComparisonText(const TModelComparison& Comparison, const std::string& Indent);
// The recommendation in a line: "4pl recommended: ...".
std::string RecommendationText(const TModelComparison& Comparison);
nlohmann::json ComparisonJson(const TModelComparison& Comparison);
// "NAME: PASS|FAIL, ..." on one line.
std::string SummaryLine(const std::string& Name, const TAssayResults& Results);

// A status name ("below_lloq") or a rule's name ("controls within limits")
// as shown to a person, in the language in force; the results and files
// keep the names themselves.
std::string ShownWordText(const std::string& Word);

}  // namespace Titrelle
