// The window's commands, each once: its keys and where they act, its menu
// entry and where that shows, when it is enabled, and what it does. Both
// faces translate their native keys into chords and ask TForm1::Key, and
// build their menus from these rows; neither keeps a key or a caption of
// its own.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class TForm1;

// The keys the commands use, whatever a toolkit calls them.
enum class TKey : std::uint8_t {
  None,
  Return,
  Escape,
  Y,
  N,
  A,
  Up,
  Down,
  PageUp,
  PageDown,
  Home,
  End,
  Delete,
  Backspace,
  F2,
  F4,
  C,
  V,
  Z,
  U,
};

enum TMods : std::uint8_t { kNoMods = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

struct TChord {
  TKey Key = TKey::None;
  std::uint8_t Mods = kNoMods;
  friend bool operator==(const TChord&, const TChord&) = default;
};

// The window's keys by name.
enum class TFormKey { Return, Escape, AltY, AltN, Y, N, CtrlDown, CtrlUp, Delete, OpenList };
TChord FormKeyChord(TFormKey key);

// Where a key is pressed: the control with the focus (the table's open cell
// editor apart from the table).
enum TKeyPlace : std::uint8_t {
  kInTable = 1,
  kInEditor = 2,
  kInEditBox = 4,
  kOnButton = 8,
  kElsewhere = 16,
  kAnyPlace = 31,
};

// Where a command's entry shows.
enum TMenuPlace : std::uint8_t { kNoMenu = 0, kContextMenu = 1, kSystemMenu = 2 };

// What a menu entry lists: the command itself, or a submenu of the standard
// widths, or the last tables used (entries of their own, after it).
enum class TEntries : std::uint8_t { One, WidthChoices, RecentTables };

struct TBinding {
  TChord Chord;
  std::uint8_t Places = 0;  // TKeyPlace bits
};

struct TCommand {
  std::u16string_view Id;       // for tests and marks
  std::u16string_view Caption;  // with its access key (&); empty: in no menu
  std::array<TBinding, 3> Keys;
  // Shift with any of the keys extends the block (the handler is told).
  bool ShiftExtends = false;
  std::uint8_t Menus = kNoMenu;  // TMenuPlace bits
  int Group = 0;                 // a separator between groups in a menu
  TEntries Entries = TEntries::One;
  bool (*Enabled)(const TForm1&) = nullptr;  // null: always
  void (*Run)(TForm1&, bool extend) = nullptr;
  // A check item's state; null: no check item.
  bool (*Checked)(const TForm1&) = nullptr;
};

std::span<const TCommand> Commands();

// The command whose key is chord at place, enabled now; null: none.
const TCommand* CommandFor(const TForm1& form, TChord chord, TKeyPlace place, bool& extend);

// The chord as a menu shows it beside a caption ("Ctrl+F2"); empty for
// none.
std::u16string ChordText(TChord chord);

// The entry's text: the caption and, after a tab, its first key.
std::u16string MenuText(const TCommand& c);

// The entry of the n-th (1..) last table used.
std::u16string RecentText(int n, std::u16string_view path);
