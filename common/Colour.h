// Colour values as the document keeps them.
#pragma once

// r + g*256 + b*65536 in 32-bit arithmetic, components not masked.
int RGBValue(int r, int g, int b);
