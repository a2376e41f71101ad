/*
 * Works on textEdited, which setText does not signal, so putting the converted text back cannot
 * start the handler again.
 */
#include "app/qt/TypedDigits.h"

#include <QLineEdit>

#include "app/logic/CellText.h"
#include "app/qt/QtConvert.h"

void ConvertWhileTyping(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const QString ascii = ToQString(TypedAsAscii(text.toStdU16String()));
    if (ascii == text) return;
    // The same length: the cursor stays valid.
    const int cursor = edit->cursorPosition();
    edit->setText(ascii);
    edit->setCursorPosition(cursor);
  });
}
