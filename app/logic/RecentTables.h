// The width tables used last, newest first, as the window's menus list
// them. They are kept in a small file beside the settings file (tq58.recent
// beside tq58.dat): UTF-8 with its byte-order mark, one path a line.
#pragma once

#include <string>
#include <vector>

class TRecentTables {
 public:
  static constexpr std::size_t kMax = 4;

  // The list file for the settings file at datPath.
  static std::u16string FileFor(const std::u16string& datPath);

  // Reads the list from file; no file or no lines: an empty list.
  void Load(const std::u16string& file);
  // path goes to the top (once) and the list to its file; false when the
  // file cannot be written (the list in memory has path all the same).
  bool Add(const std::u16string& path);

  const std::vector<std::u16string>& Paths() const { return paths_; }
  // The folder of the table used last, where a file dialog for the next
  // one starts; empty when there is none.
  std::u16string LastFolder() const;

 private:
  std::u16string file_;
  std::vector<std::u16string> paths_;
};
