/*
 * Ties keys and menu entries to actions on the form in one ordered table, and finds the row that a
 * key press means. CommandFor takes the chord and the place it was pressed in, and returns the
 * first row that fits without running it; the caller runs it and passes extend on. Rows without
 * keys can be reached only from a menu. The text functions at the end build what a menu shows from
 * the same rows, so a changed binding changes the menu text with it. StandardWidths and
 * RecentTables carry no function to run, so their kind of entries has to be looked at before a
 * call.
 */
#include "app/logic/Commands.h"

#include "app/logic/Unit1.h"

namespace {

// Places are single bits, so one binding can name several and CommandFor can test the current one
// with &. Each mask here takes one more place away.
constexpr std::uint8_t kNotInEditor = kAnyPlace & ~kInEditor;
// An open cell editor and the change-to box keep the edit keys for their
// text, as any edit box does.
constexpr std::uint8_t kNotInText = kNotInEditor & ~kInEditBox;

// extend comes from CommandFor by way of the row's function, so one row serves both Down and
// Shift+Down.
void Move(TForm1& f, TGridOp op, bool extend) { f.Grid({op, 0, extend}); }

// First match wins: a row further down is the key's meaning elsewhere.
constexpr TCommand kCommands[] = {
    // An open cell editor keeps Return and Escape for its edit.
    {u"EndEdit",
     u"",
     {{{{TKey::Return}, kInEditor}}},
     false,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.EndEdit(true); }},
    {u"DropEdit",
     u"",
     {{{{TKey::Escape}, kInEditor}}},
     false,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.EndEdit(false); }},
    // Escape closes what is on top: the preview first, the dialog after.
    {u"ClosePreview",
     u"",
     {{{{TKey::Escape}, kNotInEditor}}},
     false,
     kNoMenu,
     0,
     TEntries::One,
     [](const TForm1& f) { return f.PreviewOpen(); },
     [](TForm1& f, bool) { f.ClosePreview(); }},
    {u"ChangeTo",
     u"",
     {{{{TKey::Return}, kInEditBox}}},
     false,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.ApplyEditBox(); }},
    // Y and N are OK and Cancel on a button, as in any dialog; elsewhere
    // they are typing. A button takes Return itself.
    {u"Ok",
     u"",
     {{{{TKey::Return}, kInTable | kElsewhere},
       {{TKey::Y, kAlt}, kAnyPlace},
       {{TKey::Y}, kOnButton}}},
     false,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.Button1Click(); }},
    {u"Cancel",
     u"",
     {{{{TKey::Escape}, kNotInEditor}, {{TKey::N, kAlt}, kAnyPlace}, {{TKey::N}, kOnButton}}},
     false,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.Button2Click(); }},
    // The table's moves; from an open editor up and down end the edit first.
    {u"Up",
     u"",
     {{{{TKey::Up}, kInTable | kInEditor}}},
     true,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool extend) { Move(f, TGridOp::Up, extend); }},
    {u"Down",
     u"",
     {{{{TKey::Down}, kInTable | kInEditor}}},
     true,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool extend) { Move(f, TGridOp::Down, extend); }},
    {u"PageUp",
     u"",
     {{{{TKey::PageUp}, kInTable | kInEditor}}},
     true,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool extend) { Move(f, TGridOp::PageUp, extend); }},
    {u"PageDown",
     u"",
     {{{{TKey::PageDown}, kInTable | kInEditor}}},
     true,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool extend) { Move(f, TGridOp::PageDown, extend); }},
    {u"First",
     u"",
     {{{{TKey::Home}, kInTable}, {{TKey::Home, kCtrl}, kInTable}}},
     true,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool extend) { Move(f, TGridOp::First, extend); }},
    {u"Last",
     u"",
     {{{{TKey::End}, kInTable}, {{TKey::End, kCtrl}, kInTable}}},
     true,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool extend) { Move(f, TGridOp::Last, extend); }},
    {u"SelectAll",
     u"",
     {{{{TKey::A, kCtrl}, kInTable}}},
     false,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.Button5Click(); }},
    {u"NextInUse",
     u"",
     {{{{TKey::Down, kCtrl}, kInTable | kInEditor}}},
     false,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.JumpInUse(1); }},
    {u"PrevInUse",
     u"",
     {{{{TKey::Up, kCtrl}, kInTable | kInEditor}}},
     false,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.JumpInUse(-1); }},
    // Delete and Backspace clear the block; in an editor they edit its text.
    {u"ClearToNoChange",
     u"",
     {{{{TKey::Delete}, kInTable}, {{TKey::Backspace}, kInTable}}},
     false,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.ClearSelected(); }},
    // F2 edits the current cell, as in any grid.
    {u"EditCell",
     u"",
     {{{{TKey::F2}, kInTable}}},
     false,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.StartEdit(TEditStart::Key); }},
    {u"WidthList",
     u"",
     {{{{TKey::Down, kAlt}, kInTable | kInEditor | kInEditBox},
       {{TKey::F4}, kInTable | kInEditor | kInEditBox}}},
     false,
     kNoMenu,
     0,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.OpenWidthList(); }},
    // The table's rows as in a spreadsheet: undo and redo of the width
    // cells, the rows copied and pasted as text. Paste's &V: &P is the
    // preview's.
    {u"Undo",
     u"元に戻す(&U)",
     {{{{TKey::Z, kCtrl}, kNotInText}}},
     false,
     kContextMenu,
     1,
     TEntries::One,
     [](const TForm1& f) { return f.CanUndo(); },
     [](TForm1& f, bool) { f.Undo(); }},
    {u"Redo",
     u"やり直し(&R)",
     {{{{TKey::Y, kCtrl}, kNotInText}, {{TKey::Z, kCtrl | kShift}, kNotInText}}},
     false,
     kContextMenu,
     1,
     TEntries::One,
     [](const TForm1& f) { return f.CanRedo(); },
     [](TForm1& f, bool) { f.Redo(); }},
    {u"Copy",
     u"コピー(&C)",
     {{{{TKey::C, kCtrl}, kNotInText}}},
     false,
     kContextMenu,
     2,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.CopyRows(); }},
    {u"Paste",
     u"貼り付け(&V)",
     {{{{TKey::V, kCtrl}, kNotInText}}},
     false,
     kContextMenu,
     2,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.PasteRows(); }},
    // Ctrl+F2: F2 is the cell editor's.
    {u"Preview",
     u"プレビュー(&P)",
     {{{{TKey::F2, kCtrl}, kAnyPlace}}},
     false,
     kContextMenu | kSystemMenu,
     3,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.ShowPreview(); }},
    // Ctrl+U: free in a grid, as in the lists of Windows programs.
    {u"InUseOnly",
     u"使用中の色だけ表示(&I)",
     {{{{TKey::U, kCtrl}, kNotInText}}},
     false,
     kContextMenu,
     3,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.ToggleInUseOnly(); },
     [](const TForm1& f) { return f.InUseOnly(); }},
    {u"StandardWidths",
     u"標準の線幅(&W)",
     {},
     false,
     kContextMenu,
     4,
     TEntries::WidthChoices,
     nullptr,
     nullptr},
    {u"SaveTable",
     u"線幅表を保存(&S)...",
     {},
     false,
     kContextMenu | kSystemMenu,
     5,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.SaveTable(); }},
    {u"OpenTable",
     u"線幅表を開く(&O)...",
     {},
     false,
     kContextMenu | kSystemMenu,
     5,
     TEntries::One,
     nullptr,
     [](TForm1& f, bool) { f.OpenTable(); }},
    {u"RecentTables",
     u"",
     {},
     false,
     kContextMenu | kSystemMenu,
     5,
     TEntries::RecentTables,
     nullptr,
     nullptr},
};

}  // namespace

// The span refers to a static table, so it and pointers to its rows stay valid for the whole run
// of the program.
std::span<const TCommand> Commands() { return kCommands; }

// Walks the table in order and compares whole chords, modifiers included. Shift+Down in the table
// loses its Shift at the Down row, which allows extending, and matches there with extend true.
// Ctrl+Shift+Z keeps its Shift at the Undo row, so it does not equal Ctrl+Z and goes on to match
// Redo. When nothing fits, the result is null and extend keeps the value the caller gave it.
const TCommand* CommandFor(const TForm1& form, TChord chord, TKeyPlace place, bool& extend) {
  for (const TCommand& c : kCommands) {
    // Shift is dropped only for rows that extend a selection; for the others it is part of the
    // chord and must match exactly.
    const bool shifted = c.ShiftExtends && (chord.Mods & kShift) != 0;
    const TChord plain{chord.Key,
                       static_cast<std::uint8_t>(shifted ? chord.Mods & ~kShift : chord.Mods)};
    for (const TBinding& b : c.Keys) {
      // Unused key slots hold TKey::None. Skipping them keeps an empty chord from matching a row
      // that has no keys.
      if (b.Chord.Key == TKey::None || b.Chord != plain || (b.Places & place) == 0) continue;
      // break leaves this row's bindings but not the table, so a disabled command passes its key
      // on. Escape with no preview open fails the test at ClosePreview and then reaches Cancel.
      if (c.Enabled != nullptr && !c.Enabled(form)) break;
      extend = shifted;
      return &c;
    }
  }
  return nullptr;
}

// Turns a key that the form reports by name into a chord, so that it goes through the same table
// as other keys. The place is not part of the result and still has to be given to CommandFor: Y
// alone means OK only on a button, while Alt+Y means it in any place.
TChord FormKeyChord(TFormKey key) {
  switch (key) {
    case TFormKey::Return:
      return {TKey::Return};
    case TFormKey::Escape:
      return {TKey::Escape};
    case TFormKey::AltY:
      return {TKey::Y, kAlt};
    case TFormKey::AltN:
      return {TKey::N, kAlt};
    case TFormKey::Y:
      return {TKey::Y};
    case TFormKey::N:
      return {TKey::N};
    case TFormKey::CtrlDown:
      return {TKey::Down, kCtrl};
    case TFormKey::CtrlUp:
      return {TKey::Up, kCtrl};
    case TFormKey::Delete:
      return {TKey::Delete};
    case TFormKey::OpenList:
      return {TKey::Down, kAlt};
  }
  // Reached only by a value outside the cases above. The empty chord matches no command in
  // CommandFor and gives no text in ChordText.
  return {};
}

// Modifiers are written in a fixed order, Ctrl, Shift, Alt, whatever order a binding combines them
// in: Z with kCtrl | kShift gives "Ctrl+Shift+Z".
std::u16string ChordText(TChord chord) {
  // Indexed by the numeric value of TKey, so the names must stand in the order of that enum. A key
  // added there needs its name at the same position here, or the keys after it show the wrong
  // names.
  static constexpr std::u16string_view kNames[] = {
      u"",     u"Enter", u"Esc",    u"Y",  u"N",  u"A",  u"↑", u"↓", u"PgUp", u"PgDn",
      u"Home", u"End",   u"Delete", u"BS", u"F2", u"F4", u"C", u"V", u"Z",    u"U"};
  if (chord.Key == TKey::None) return {};
  std::u16string text;
  if ((chord.Mods & kCtrl) != 0) text += u"Ctrl+";
  if ((chord.Mods & kShift) != 0) text += u"Shift+";
  if ((chord.Mods & kAlt) != 0) text += u"Alt+";
  text += kNames[static_cast<std::size_t>(chord.Key)];
  return text;
}

// Only the first binding is shown, so the order of a row's keys decides the menu text: Redo shows
// Ctrl+Y and not Ctrl+Shift+Z. SaveTable has no keys and gives its caption alone, without a tab.
std::u16string MenuText(const TCommand& c) {
  std::u16string text(c.Caption);
  const std::u16string key = ChordText(c.Keys[0].Chord);
  // The tab separates the caption from the key text, which menus set in a column of its own.
  if (!key.empty()) text += u'\t' + key;
  return text;
}

// Builds an entry whose number is also its access key: n = 3 gives "&3 " and then the path.
std::u16string RecentText(int n, std::u16string_view path) {
  std::u16string text = u"&";
  // One character is made from n, so n has to be 0 to 9; 10 would give the character after "9", a
  // colon.
  text += static_cast<char16_t>(u'0' + n);
  text += u' ';
  text += path;
  return text;
}
