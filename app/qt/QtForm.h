// TQtForm: the window's Qt face. It lays out the twelve controls, shows and
// collects through TFormView, and forwards its events to the logic TForm1.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "app/logic/FormLayout.h"
#include "app/logic/FormView.h"
#include "app/logic/Unit1.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TQtForm : public QDialog, public TFormView {
  // First: the grid's model is the logic's, and the controls are made with
  // it.
  TForm1 form_;

 public:
  // exePath locates the transfer and settings files; the main block passes
  // the executable's own path.
  explicit TQtForm(std::u16string exePath, QWidget* parent = nullptr);
  ~TQtForm() override;

  TForm1& Form() { return form_; }

  QFrame* Panel2;
  QPushButton* Button1;
  QPushButton* Button2;
  QFrame* Panel1;
  QLabel* Label1;
  QTableView* StringGrid1;
  QPushButton* Button5;
  QLineEdit* Edit1;
  QPushButton* Button6;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* LabelM;

  // What the grid shows and has selected, as TFormView addresses it, and
  // whether its cell editor is up.
  std::u16string Cell(int col, int row) const;
  TGridRect Selection() const;
  bool EditorOpen() const;

  // TFormView; the grid's part is in QtFormGrid.cpp.
  void RowsChanged(const TTableModel& table, int first, int last) override;
  void ShowGrid(const TGridState& grid) override;
  void ShowEditor(const TCellEditor& editor) override;
  std::u16string EditText() const override;
  void SetEditText(std::u16string_view text) override;
  void SetLabelM(std::u16string_view text) override;
  void SetStatusLine(const TStatusLine& line) override;
  void CloseWindow() override;
  TWindowPos Position() const override;
  void SetPosition(const TWindowPos& pos) override;
  TFocus Focus() const override;
  void ShowError(std::u16string_view text) override;
  std::vector<TScreenRect> WorkAreas() const override;
  TWindowSize FrameSize() const override;
  TWindowSize ClientSize() const override;
  void SetClientSize(TWindowSize client) override;
  std::unique_ptr<TPreviewWindow> MakePreviewWindow(TPreview& preview) override;
  int PickFromList(TListAt at, const std::vector<std::u16string>& entries, int current) override;
  std::u16string ClipboardText() const override;
  bool SetClipboardText(std::u16string_view text) override;
  // TQ58_TABLE_FILE, when set, answers without a dialog (for tests that
  // drive the window from outside).
  std::u16string AskTableFile(bool save) override;

  // Both end in close(), so that every way of closing runs FormClose.
  void accept() override;
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The key as the commands name it; no key for one they do not use.
  static TChord ChordOf(const QKeyEvent& k);
  // The pointer on the table's cells: presses, double clicks and drags go
  // to the logic, never to the view's own selection.
  bool GridMouse(QEvent* e);
  // The grid row under viewport y, rows past the view included.
  int RowAtY(int y) const;
  // The window's menu, as the command table lists it.
  void ShowMenu(const QPoint& at);

  // The controls where the layout puts them at the window's size now
  // (app/logic/FormPlaces.h).
  void Follow();
  // The status line fitted to LabelM's width now.
  void ShowStatus();

  // A cell editor the view made: its typing reaches the logic.
  void EditorMade(QLineEdit* editor);
  // The view closed the cell editor by itself (keep: it would have kept
  // the text): the logic ends the edit.
  void EditorClosed(bool keep);

  bool showingGrid_ = false;    // the view follows the logic: nothing to report back
  bool openingEditor_ = false;  // the editor shows the logic's text: no typing
  bool viewClosing_ = false;    // the view is closing the editor itself
  bool destroying_ = false;     // nothing reaches the logic any more
  bool dragging_ = false;       // the left button went down on a width cell
  int rowsMarked_ = 0;
  TStatusLine status_;  // as the logic gave it, fitted again as LabelM widens
};
