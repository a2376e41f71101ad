// The general way of writing a real, which FormatFloat's short way must
// match digit for digit; declared apart so that tests can compare the two.
#pragma once

// FloatToText(x) as ASCII bytes at out (kNumTextMax bytes), through the
// shortest and the 18-digit forms of a general printing routine; returns the
// end.
char* FormatFloatGeneral(double x, char* out);
