// The command table: a key means one command wherever it is pressed, each
// menu's access keys differ, and the menus the faces build list the entries
// in their groups.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/logic/Commands.h"
#include "transfer/WriterTestSupport.h"

namespace {

std::string Name(const TCommand& c) { return writertest::Utf8(std::u16string(c.Id)); }

// Two rows with the same chord at the same place: the first wins, so it
// must give way when disabled, or the second could never run.
TEST(Commands, AKeyMeansOneCommandWhereverItIsPressed) {
  const auto all = Commands();
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      for (const TBinding& a : all[i].Keys) {
        for (const TBinding& b : all[j].Keys) {
          if (a.Chord.Key == TKey::None || a.Chord != b.Chord || (a.Places & b.Places) == 0) {
            continue;
          }
          EXPECT_NE(all[i].Enabled, nullptr) << Name(all[i]) << " hides " << Name(all[j]) << " on "
                                             << writertest::Utf8(ChordText(a.Chord));
        }
      }
    }
  }
}

TEST(Commands, EachMenuHasItsAccessKeysOnce) {
  for (const TMenuPlace menu : {kContextMenu, kSystemMenu}) {
    std::set<char16_t> keys;
    for (const TCommand& c : Commands()) {
      if ((c.Menus & menu) == 0 || c.Caption.empty()) continue;
      const std::size_t amp = c.Caption.find(u'&');
      ASSERT_NE(amp, std::u16string_view::npos) << Name(c);
      EXPECT_TRUE(keys.insert(c.Caption[amp + 1]).second) << Name(c);
    }
  }
}

TEST(Commands, MenuTextsShowTheFirstKey) {
  std::map<std::u16string_view, std::u16string> texts;
  for (const TCommand& c : Commands()) texts[c.Id] = MenuText(c);
  EXPECT_EQ(texts[u"Preview"], u"プレビュー(&P)\tCtrl+F2");
  EXPECT_EQ(texts[u"SaveTable"], u"線幅表を保存(&S)...");
  EXPECT_EQ(ChordText({TKey::Down, kAlt}), u"Alt+↓");
  EXPECT_EQ(ChordText({}), u"");
  EXPECT_EQ(texts[u"Undo"], u"元に戻す(&U)\tCtrl+Z");
  EXPECT_EQ(texts[u"Redo"], u"やり直し(&R)\tCtrl+Y");
  EXPECT_EQ(ChordText({TKey::Z, kCtrl | kShift}), u"Ctrl+Shift+Z");
}

// As in other Windows programs: undo and redo first, then copy and paste,
// each pair apart from the rest.
TEST(Commands, TheContextMenuStartsWithTheEditCommands) {
  std::string menu;
  int group = -1;
  for (const TCommand& c : Commands()) {
    if ((c.Menus & kContextMenu) == 0) continue;
    if (group >= 0 && c.Group != group) menu += "| ";
    group = c.Group;
    menu += Name(c) + " ";
  }
  EXPECT_EQ(menu.rfind("Undo Redo | Copy Paste | Preview ", 0), 0u) << menu;
}

}  // namespace
