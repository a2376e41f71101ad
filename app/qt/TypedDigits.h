// Full-width digits and minus signs in a Qt line edit become ASCII as they
// are typed (TypedAsAscii), the cursor staying where it was.
#pragma once

class QLineEdit;

void ConvertWhileTyping(QLineEdit* edit);
