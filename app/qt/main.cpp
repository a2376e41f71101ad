// tq58: changes the line width of the entities in the SXF line colours of
// the host's transfer file, through one window.
#include <QApplication>

#include "app/logic/FormLayout.h"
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
  QApplication::exec();
  return 0;
}
