// TForm1: the program's one window. Show reads the settings and the transfer
// file and fills the width table; every way of closing frees the document
// and saves the settings, and a close after OK rewrites the transfer file
// first.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "app/GridAdapter.h"
#include "transfer/JwwGaibu.h"
#include "transfer/SxfWidth.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TForm1 : public QDialog {
 public:
  // exePath locates the transfer and settings files; the main block passes
  // the executable's own path.
  explicit TForm1(std::u16string exePath, QWidget* parent = nullptr);
  ~TForm1() override;

  std::u16string AppDir;  // the executable's directory, trailing separator included
  std::u16string DatFile;
  bool OKflag = false;
  TSxfTable JWWnum{};
  TSxfTable JWWwid{};
  std::unique_ptr<TJGdata> JG;

  QFrame* Panel2;
  QPushButton* Button1;
  QPushButton* Button2;
  QFrame* Panel1;
  QLabel* Label1;
  QTableWidget* StringGrid1;
  QPushButton* Button5;
  QLineEdit* Edit1;
  QPushButton* Button6;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* LabelM;

  void FormShow();
  void FormClose();
  void Button1Click();
  void Button2Click();
  void Button5Click();
  void Button6Click();
  void OpenDatFile();
  void SaveDatFile();
  void CountColors();

  TGridAdapter& Grid() { return grid_; }

  // Both end in close(), so that every way of closing runs FormClose once.
  void accept() override;
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void FillTable();
  std::u16string TransferFile() const;

  std::u16string exePath_;
  TGridAdapter grid_;
  bool shown_ = false;
  bool closed_ = false;
};
