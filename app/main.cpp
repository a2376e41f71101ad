// tq58: changes the line width of the entities in the SXF line colours of
// the host's transfer file, through one window.
#include <QApplication>

#include "app/Unit1.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
  platform::GuardFileWrites();
  QApplication app(argc, argv);
  const QString title = u"tq58－SXF線色の線幅変更"_s;
  QApplication::setApplicationName(u"tq58"_s);
  QApplication::setApplicationDisplayName(title);
  TForm1 form(platform::ExecutablePath());
  form.show();
  QApplication::exec();
  return 0;
}
