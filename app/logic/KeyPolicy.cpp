/*
 * Maps a key, the editor's state and the focus to one action; it keeps no state, and the caller
 * carries the action out.
 */
#include "app/logic/KeyPolicy.h"

TKeyAction KeyAction(TFormKey key, bool editorOpen, TFocus focus) {
  switch (key) {
    case TFormKey::Return:
      // The open editor is tested before the focus, so Return ends the edit first and cannot close
      // the window with it.
      if (editorOpen) return TKeyAction::EndEdit;
      return focus == TFocus::EditBox ? TKeyAction::ChangeTo : TKeyAction::Ok;
    case TFormKey::Escape:
      return editorOpen ? TKeyAction::DropEdit : TKeyAction::Cancel;
    case TFormKey::AltY:
      return TKeyAction::Ok;
    case TFormKey::AltN:
      return TKeyAction::Cancel;
    case TFormKey::Y:
      return focus == TFocus::Button ? TKeyAction::Ok : TKeyAction::None;
    case TFormKey::N:
      return focus == TFocus::Button ? TKeyAction::Cancel : TKeyAction::None;
    case TFormKey::CtrlDown:
      return TKeyAction::NextInUse;
    case TFormKey::CtrlUp:
      return TKeyAction::PrevInUse;
    case TFormKey::Delete:
      // In an open editor Delete must stay a text key, hence None even with the focus in the grid.
      return !editorOpen && focus == TFocus::Grid ? TKeyAction::ClearToNoChange : TKeyAction::None;
    case TFormKey::OpenList:
      return focus == TFocus::Grid || focus == TFocus::EditBox ? TKeyAction::WidthList
                                                               : TKeyAction::None;
  }
  return TKeyAction::None;
}
