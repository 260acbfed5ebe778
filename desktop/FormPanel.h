// What the windows around the calculator's form ask of it: its choices, its
// commands, and a word whenever the user changes anything in it. The menu
// window and the plate's use of the form go through this alone, so the form
// keeps its controls to itself.
#pragma once

#include <functional>
#include <string>

namespace Titrelle {

// The form's option controls.
struct TFormChoices {
  int ModelIndex = 0;
  bool GeneralForm = false;
  bool ConstantTerm = true;
  bool SubtractBackground = false;
  std::string BackgroundText;
  int XTransform = 0, YTransform = 0;
  std::string XTitle, YTitle;
};

class IFormPanel {
public:
  // The form's buttons.
  enum class TCommand { Fit, XFromY, YFromX, Report, Copy, Paste, Help };

  virtual ~IFormPanel() = default;
  virtual TFormChoices Choices() const = 0;
  // Sets every control; the text fields then show the start of their texts.
  virtual void SetChoices(const TFormChoices& Choices) = 0;
  // As a click of the command's button.
  virtual void Run(TCommand Command) = 0;
  // Called after every change the user can make in the form: the sheet,
  // the option controls, the buttons.
  virtual void WatchChanges(std::function<void()> Changed) = 0;
};

}  // namespace Titrelle
