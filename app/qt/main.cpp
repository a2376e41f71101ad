// tq58: changes the line width of the entities in the SXF line colours of
// the host's transfer file, through one window.
#include <QApplication>
#include <QTimer>

#include "app/logic/BenchClose.h"
#include "app/logic/FormLayout.h"
#include "app/logic/TestMarks.h"
#include "app/qt/QtConvert.h"
#include "app/qt/QtForm.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
  platform::GuardFileWrites();
  QApplication app(argc, argv);
  QApplication::setApplicationName(u"tq58"_s);
  // Qt adds the display name to a title that lacks it.
  QApplication::setApplicationDisplayName(ToQString(layout::kTitle));
  TQtForm form(platform::ExecutablePath());
  form.show();
  // Once the event loop runs, the shown window takes keys.
  QTimer::singleShot(0, &form, [] { TestMark("ready"); });
  // For bench/window-fill.sh only: the window ends itself as soon as it is
  // shown with its table filled, so that the run's whole time is the time to
  // a filled window (and to its rewrite).
  QTimer::singleShot(0, &form, [&form] { CloseWhenFilled(form.Form()); });
  QApplication::exec();
  return 0;
}
