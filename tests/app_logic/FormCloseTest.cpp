// Every way of closing: which rewrites the transfer file, and that the
// settings file is written on each.
#include <functional>

#include "FormFixture.h"
#include "platform/Keyboard.h"

namespace {

const std::u16string kRewriting = u"SXF線色の線幅変更を行います";

struct CloseWay {
  const char* name;
  std::function<void(TForm1&, TFakeView&)> close;
};

void PrintTo(const CloseWay& w, std::ostream* os) { *os << w.name; }

using FormCloseTest = FormFixture;
class OkWay : public FormFixture, public ::testing::WithParamInterface<CloseWay> {};
class OtherWay : public FormFixture, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(OkWay, RewritesTheTransferFileAndSavesTheWidths) {
  Write("JWC_TEMP.TXT", kTracedInput);
  TForm1& f = Show();
  EXPECT_EQ(f.JWWnum[1], 1);
  view_.Edit(1, u"25");
  GetParam().close(f, view_);
  EXPECT_EQ(view_.closeCalls, 1);
  EXPECT_TRUE(f.OKflag);
  EXPECT_EQ(Read("JWC_TEMP.TXT"), kTracedOutput);
  // Cleared at show, then what OK will do, renewed by the edit, then the
  // close.
  EXPECT_EQ(view_.labelM,
            (std::vector<std::u16string>{u"", u"OK で変わる線幅はありません",
                                         u"OK で 1 要素（1 色）の線幅を変更", kRewriting}));
  EXPECT_FALSE(f.JG);
  const std::vector<std::string> dat = DatLines();
  ASSERT_EQ(dat.size(), 258u);
  EXPECT_EQ(dat[2], "25");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OkWay,
    ::testing::Values(CloseWay{"OK", [](TForm1& f, TFakeView&) { f.Button1Click(); }},
                      CloseWay{"Return",
                               [](TForm1& f, TFakeView&) { f.KeyPress(TFormKey::Return); }},
                      CloseWay{"AltY", [](TForm1& f, TFakeView&) { f.KeyPress(TFormKey::AltY); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_P(OtherWay, KeepsTheTransferFileAndStillSaves) {
  // No line end on the last line and no mark: kept byte for byte all the same.
  const std::string input = kTracedInput + "lc102\n1 1 2 2";
  Write("JWC_TEMP.TXT", input);
  Write("tq58.dat", DatBytes(-30, 40, {{1, 45}}));
  TForm1& f = Show();
  view_.Edit(1, u"25");
  view_.pos = {70, 80};  // moved by the user
  GetParam().close(f, view_);
  EXPECT_FALSE(f.OKflag);
  EXPECT_FALSE(f.JG);
  // No word of the rewrite: the status line after show and after the edit.
  EXPECT_EQ(view_.labelM, (std::vector<std::u16string>{u"", u"OK で 1 要素（1 色）の線幅を変更",
                                                       u"OK で 1 要素（1 色）の線幅を変更"}));
  EXPECT_EQ(Read("JWC_TEMP.TXT"), input);
  const std::vector<std::string> dat = DatLines();
  ASSERT_EQ(dat.size(), 258u);
  EXPECT_EQ(dat[0], "70");  // the position at the close
  EXPECT_EQ(dat[1], "80");
  EXPECT_EQ(dat[2], "45");  // the edit is lost
  EXPECT_EQ(f.JWWwid[1], 45);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OtherWay,
    ::testing::Values(CloseWay{"Cancel", [](TForm1& f, TFakeView&) { f.Button2Click(); }},
                      CloseWay{"Escape",
                               [](TForm1& f, TFakeView&) { f.KeyPress(TFormKey::Escape); }},
                      CloseWay{"AltN", [](TForm1& f, TFakeView&) { f.KeyPress(TFormKey::AltN); }},
                      // The title bar's close button: the face's close event alone.
                      CloseWay{"TitleBar", [](TForm1& f, TFakeView&) { f.FormClose(); }},
                      // Escape that first drops an edit still open, then cancels.
                      CloseWay{"EscapeTwice",
                               [](TForm1& f, TFakeView& v) {
                                 v.Type(1, u"30");
                                 f.KeyPress(TFormKey::Escape);
                                 EXPECT_EQ(v.closeCalls, 0);
                                 f.KeyPress(TFormKey::Escape);
                               }}),
    [](const auto& p) { return std::string(p.param.name); });

// Escape held during the rewrite stops it: the window's document asks the
// key unless the window's owner gives it another stop test.
TEST_F(FormCloseTest, EscapeHeldStopsTheRewrite) {
  Write("JWC_TEMP.TXT", kTracedInput);
  TForm1& f = Show();
  view_.Edit(1, u"25");
  platform::SetEscapeProbe([] { return true; });
  f.Button1Click();
  platform::SetEscapeProbe(nullptr);
  EXPECT_EQ(Read("JWC_TEMP.TXT"), "lg0\r\nly2\r\n");
}

TEST_F(FormCloseTest, TheOwnersStopTestTakesThePlaceOfTheKey) {
  Write("JWC_TEMP.TXT", kTracedInput);
  form_ = std::make_unique<TForm1>(view_, dir_.File("tq58"));
  view_.form = form_.get();
  int asked = 0;
  form_->StopTest = [&asked] { return ++asked > 1; };
  form_->FormShow();
  platform::SetEscapeProbe([] { return true; });
  form_->Button1Click();
  platform::SetEscapeProbe(nullptr);
  EXPECT_EQ(asked, 1);                                       // one entity: one test, before it
  EXPECT_EQ(Read("JWC_TEMP.TXT"), "hd\r\n" + kTracedInput);  // the key held is not asked
}

TEST_F(FormCloseTest, TheMessageIsPaintedBeforeTheRewriteStarts) {
  Write("JWC_TEMP.TXT", kTracedInput);
  TForm1& f = Show();
  view_.Edit(1, u"25");
  std::string atMessage;
  view_.onLabelM = [&] { atMessage = Read("JWC_TEMP.TXT"); };
  f.Button1Click();
  EXPECT_EQ(atMessage, kTracedInput);
  EXPECT_EQ(Read("JWC_TEMP.TXT"), kTracedOutput);
}

TEST_F(FormCloseTest, TheCloseRunsOnceWhateverFollows) {
  Write("JWC_TEMP.TXT", kTracedInput);
  TForm1& f = Show();
  view_.Edit(1, u"25");
  f.Button1Click();
  EXPECT_EQ(Read("JWC_TEMP.TXT"), kTracedOutput);
  Write("JWC_TEMP.TXT", kTracedInput);  // the host takes the file back
  f.FormClose();
  f.Button1Click();
  EXPECT_EQ(Read("JWC_TEMP.TXT"), kTracedInput);
}

TEST_F(FormCloseTest, ReturnInAnOpenEditorEndsTheEditAndOnlyThenPressesOk) {
  Write("JWC_TEMP.TXT", kTracedInput);
  TForm1& f = Show();
  view_.Type(1, u"25");
  f.KeyPress(TFormKey::Return);
  EXPECT_FALSE(view_.editorOpen);
  EXPECT_EQ(view_.closeCalls, 0);
  EXPECT_EQ(view_.Cell(2, 1), u"25");
  f.KeyPress(TFormKey::Return);
  EXPECT_EQ(view_.closeCalls, 1);
  EXPECT_TRUE(f.OKflag);
  EXPECT_EQ(Read("JWC_TEMP.TXT"), kTracedOutput);
}

// The command a key is where it is pressed; empty: none.
std::u16string CommandAt(TFormKey key, TKeyPlace place) {
  TFakeView view;
  const TForm1 f(view, u"tq58");
  bool extend = false;
  const TCommand* c = CommandFor(f, FormKeyChord(key), place, extend);
  return c != nullptr ? std::u16string(c->Id) : std::u16string();
}

TEST(KeyPolicy, DeleteClearsOnlyInTheTable) {
  for (const TKeyPlace place : {kInEditBox, kOnButton, kElsewhere}) {
    EXPECT_EQ(CommandAt(TFormKey::Delete, place), u"") << static_cast<int>(place);
  }
}

TEST(KeyPolicy, WhatEachKeyDoes) {
  const struct {
    TFormKey key;
    bool editorOpen;
    std::u16string_view command;
  } cases[] = {
      {TFormKey::Return, false, u"Ok"},
      {TFormKey::Return, true, u"EndEdit"},
      {TFormKey::Escape, false, u"Cancel"},
      {TFormKey::Escape, true, u"DropEdit"},
      {TFormKey::AltY, false, u"Ok"},
      {TFormKey::AltY, true, u"Ok"},  // OK takes the open editor's text
      {TFormKey::AltN, false, u"Cancel"},
      {TFormKey::AltN, true, u"Cancel"},
      {TFormKey::Delete, false, u"ClearToNoChange"},
      {TFormKey::Delete, true, u""},  // the editor deletes in its text
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommandAt(c.key, c.editorOpen ? kInEditor : kInTable), c.command)
        << static_cast<int>(c.key) << " editor " << c.editorOpen;
  }
}

}  // namespace
