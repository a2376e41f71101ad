// The logic's table model (app/logic/TableModel.h) as a Qt item model: the
// view asks it for each cell's text and look, and an edit of a width cell
// goes to the logic, which keeps the table.
#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QHash>
#include <QIcon>
#include <functional>
#include <string_view>

class TTableModel;

class TWidthModel : public QAbstractTableModel {
 public:
  // edited hears (row 1.., text) of every edit a view's editor ends with;
  // fixedBack is the background of the columns that are not edited.
  TWidthModel(const TTableModel& table, QBrush fixedBack,
              std::function<void(int, std::u16string_view)> edited, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // What rows first..last show has changed; row 0 is the heading. When the
  // table shows another number of rows, the views start again from it.
  void RowsChanged(int first, int last);

 private:
  QIcon Swatch(int rgb) const;

  const TTableModel& table_;
  int rows_;  // the rows the views know of, until RowsChanged
  QBrush fixedBack_;
  std::function<void(int, std::u16string_view)> edited_;
  mutable QHash<int, QIcon> swatches_;  // by colour: sixteen at most
};
