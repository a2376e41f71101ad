// Full-width digits and minus signs typed into a Win32 edit control become
// ASCII as they are typed (TypedAsAscii), character by character.
#pragma once

#include <windows.h>

// The character as the width cells and the change-to box take it.
wchar_t TypedChar(wchar_t c);

// Translates the control's typed characters from now on.
void ConvertWhileTyping(HWND edit);
