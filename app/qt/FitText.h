// The Qt face's texts fitted to their controls as the style measures them
// (rules: app/logic/TextFit.h): a label grows into the room beside it, a
// label or button whose text still does not fit gets a smaller font, and
// the table's columns share its width by their widest texts.
#pragma once

#include <vector>

class QTableView;
class QWidget;

// controls share one font and may grow to roomRight (in their parent's
// coordinates); a control that may not grow passes its own right edge.
void FitTexts(const std::vector<QWidget*>& controls, int roomRight);

// The columns at their widths (app/logic/TableModel.h), fitted to the
// widest texts they can show; the table's font shrinks where they cannot be
// fitted.
void FitColumns(QTableView& grid, int fontPixels);
