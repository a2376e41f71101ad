#include "app/logic/KeyPolicy.h"

TKeyAction KeyAction(TFormKey key, bool editorOpen) {
  switch (key) {
    case TFormKey::Return:
      return editorOpen ? TKeyAction::EndEdit : TKeyAction::Ok;
    case TFormKey::Escape:
      return editorOpen ? TKeyAction::DropEdit : TKeyAction::Cancel;
    case TFormKey::AltY:
      return TKeyAction::Ok;
    case TFormKey::AltN:
      return TKeyAction::Cancel;
  }
  return TKeyAction::Cancel;
}
