// The text a dimension shows when it is given none: the length of its line.
// The writer and the append interface both use it, so that a dimension added
// in memory reads the same as one written directly.
#pragma once

#include <string>

// The distance from (x1, y1) to (x2, y2), rounded half up to ten decimals.
double DimLength(double x1, double y1, double x2, double y2);

// DimLength written with FloatToText, e.g. "5" for (0, 0)-(3, 4).
std::u16string DimLengthText(double x1, double y1, double x2, double y2);
