/*
 * Ends the form through its own button handlers, as an environment variable asks.
 */
#include "app/logic/BenchClose.h"

#include <string>

#include "app/logic/Unit1.h"
#include "platform/Environment.h"

void CloseWhenFilled(TForm1& form) {
  const std::u16string how = platform::EnvironmentText("TQ58_CLOSE_WHEN_FILLED");
  if (how.empty()) return;
  if (how == u"preview-ok") {
    form.Button5Click();
    form.ShowPreview();
    // Preview() is tested even after ShowPreview; OK follows only after the wait.
    if (form.Preview() != nullptr) form.Preview()->Wait();
  }
  if (how == u"ok" || how == u"preview-ok") {
    form.Button1Click();
  } else {
    form.Button2Click();
  }
}
