// A window that grows: where its controls go at any size, and its size kept
// between runs beside the settings file, whose 258 lines stay as they are.
#include <filesystem>

#include "FormFixture.h"
#include "app/logic/FormLayout.h"
#include "app/logic/FormPlaces.h"
#include "app/logic/FormSize.h"
#include "app/logic/ScreenFit.h"

namespace {

namespace fs = std::filesystem;
using layout::PlaceOf;
using layout::TBox;
using layout::TId;

// The layout's place of id in the window, panel offsets added.
TBox Designed(TId id) {
  const layout::TControl& c = layout::Control(id);
  const layout::TControl& p =
      layout::IsPanel(id) ? layout::TControl{} : layout::Control(layout::PanelOf(id));
  return {p.Left + c.Left, p.Top + c.Top, p.Left + c.Left + c.Width, p.Top + c.Top + c.Height};
}

bool Below(TId id) { return id != TId::Panel1 && id != TId::Label1 && id != TId::StringGrid1; }

TEST(FormPlaces, TheDesignedSizeIsTheLayout) {
  for (TId id : layout::kIds) {
    EXPECT_EQ(PlaceOf(id, 96, {0, 0}), Designed(id)) << static_cast<int>(id);
    // A window the user made smaller than designed does not exist: nothing
    // moves up.
    EXPECT_EQ(PlaceOf(id, 96, {-30, -40}), Designed(id)) << static_cast<int>(id);
  }
  EXPECT_EQ(layout::AddedRoom({304, 349}, 96).Width, 0);
  EXPECT_EQ(layout::AddedRoom({300, 340}, 96).Height, 0);
}

TEST(FormPlaces, TheTableTakesTheRoomAndTheRestKeepsToTheBottomEdge) {
  for (int dpi : {96, 120, 144, 192}) {
    const TWindowSize designed = layout::DesignedClient(dpi);
    for (const TWindowSize added : {TWindowSize{0, 0}, TWindowSize{1, 1}, TWindowSize{200, 0},
                                    TWindowSize{0, 480}, TWindowSize{517, 333}}) {
      const TWindowSize client{designed.Width + added.Width, designed.Height + added.Height};
      EXPECT_EQ(layout::AddedRoom(client, dpi).Width, added.Width);
      const TBox grid = PlaceOf(TId::StringGrid1, dpi, added);
      const TBox grid0 = PlaceOf(TId::StringGrid1, dpi, {0, 0});
      EXPECT_EQ(grid.Width(), grid0.Width() + added.Width) << dpi;
      EXPECT_EQ(grid.Height(), grid0.Height() + added.Height) << dpi;
      EXPECT_EQ(PlaceOf(TId::Label1, dpi, added), PlaceOf(TId::Label1, dpi, {0, 0}));
      for (TId id : layout::kIds) {
        const TBox box = PlaceOf(id, dpi, added);
        const TBox box0 = PlaceOf(id, dpi, {0, 0});
        const std::string what =
            std::to_string(static_cast<int>(id)) + " at " + std::to_string(dpi) + " dpi";
        // Inside the window.
        EXPECT_GE(box.Left, 0) << what;
        EXPECT_LE(box.Right, client.Width) << what;
        EXPECT_LE(box.Bottom, client.Height) << what;
        if (!Below(id)) continue;
        // Under the table, as far from the bottom edge as designed, at its
        // left edge and height.
        EXPECT_GE(box.Top, grid.Bottom) << what;
        EXPECT_EQ(client.Height - box.Bottom, designed.Height - box0.Bottom) << what;
        EXPECT_EQ(box.Left, box0.Left) << what;
        EXPECT_EQ(box.Height(), box0.Height()) << what;
      }
      // The panels and the status line span the window.
      for (TId id : {TId::Panel1, TId::Panel2}) {
        EXPECT_EQ(PlaceOf(id, dpi, added).Right, client.Width) << dpi;
      }
      EXPECT_EQ(PlaceOf(TId::Panel2, dpi, added).Bottom, client.Height) << dpi;
      EXPECT_EQ(PlaceOf(TId::LabelM, dpi, added).Width(),
                PlaceOf(TId::LabelM, dpi, {0, 0}).Width() + added.Width);
    }
  }
}

TEST(FormPlaces, ChildrenArePlacedInTheirPanel) {
  const TWindowSize added{40, 70};
  const TBox b = layout::PlaceInPanel(TId::Button1, 96, added);
  EXPECT_EQ(b, (TBox{4, 4, 89, 39}));  // the bottom panel moved, the button with it
  EXPECT_EQ(layout::PlaceInPanel(TId::Button5, 96, added), (TBox{8, 325, 65, 358}));
  EXPECT_EQ(layout::PlaceInPanel(TId::Panel2, 96, added), (TBox{0, 378, 344, 419}));
}

TEST(FormPlaces, TheNameColumnTakesTheAddedWidth) {
  const std::array<int, 3> widths{156, 64, 50};
  EXPECT_EQ(layout::GridColumns(widths, 287, 96), (std::vector<int>{156, 64, 50}));
  EXPECT_EQ(layout::GridColumns(widths, 387, 96), (std::vector<int>{256, 64, 50}));
  EXPECT_EQ(layout::GridColumns(widths, 574 + 60, 192), (std::vector<int>{372, 128, 100}));
  EXPECT_EQ(layout::GridColumns(widths, 200, 96), (std::vector<int>{156, 64, 50}));
}

TEST(ScreenFit, ALargerWindowShrinksToTheScreenItComesBackOn) {
  const std::vector<TScreenRect> one{{0, 0, 1024, 740}};
  const std::vector<TScreenRect> two{{0, 0, 1024, 740}, {-1280, 100, 1280, 1000}};
  const TWindowSize least{312, 380};
  const struct {
    TWindowPos pos;
    TWindowSize size;
    std::vector<TScreenRect> areas;
    TScreenRect fit;
  } cases[] = {
      {{50, 50}, {312, 380}, one, {50, 50, 312, 380}},  // designed, on screen: as it was
      {{50, 50}, {600, 700}, one, {50, 50, 600, 700}},  // larger, still whole
      // Larger than the screen: as large as the screen, and whole on it.
      {{10, 0}, {2000, 2000}, one, {0, 0, 1024, 740}},
      // Gone off screen: back whole, at the size that fits there.
      {{5000, 5000}, {600, 900}, one, {424, 0, 600, 740}},
      {{5000, 5000}, {600, 700}, one, {424, 40, 600, 700}},
      // The larger screen on the left keeps the height it has room for.
      {{-1200, 150}, {700, 2000}, two, {-1200, 100, 700, 1000}},
      // A window partly off its screen at a size that fits stays where the
      // user put it.
      {{-40, 600}, {500, 700}, one, {-40, 600, 500, 700}},
      // Never below the designed size, not even on a tiny screen.
      {{0, 0}, {500, 500}, {{0, 0, 200, 100}}, {0, 0, 312, 380}},
      {{5000, 5000}, {2000, 2000}, {}, {5000, 5000, 2000, 2000}},  // nothing known
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitBoundsOnScreen(c.pos, c.size, least, c.areas), c.fit)
        << c.pos.Left << ", " << c.pos.Top << " " << c.size.Width << " x " << c.size.Height;
  }
}

class WindowSize : public FormFixture {
 protected:
  // One run: show, the user's resize, Cancel.
  void Run(TWindowSize resized = {0, 0}) {
    form_.reset();
    const TWindowSize frame = view_.frame;
    const std::vector<TScreenRect> areas = view_.workAreas;
    view_ = TFakeView{};
    view_.frame = frame;
    view_.workAreas = areas;
    TForm1& f = Show();
    shownAt = view_.client;
    if (resized.Width > 0) view_.SetClientSize(resized);
    f.Button2Click();
  }
  bool SizeFile() const { return fs::exists(dir_.Path() / "tq58.size"); }

  TWindowSize shownAt;
};

bool operator==(TWindowSize a, TWindowSize b) { return a.Width == b.Width && a.Height == b.Height; }

TEST_F(WindowSize, AnEnlargedWindowComesBackAtItsSize) {
  Write("JWC_TEMP.TXT", kTracedInput);
  Run();
  EXPECT_FALSE(SizeFile());  // a window never enlarged leaves no file
  Run({520, 700});
  EXPECT_EQ(Read("tq58.size"),
            "\xEF\xBB\xBF"
            "520\r\n700\r\n");
  EXPECT_EQ(DatLines().size(), 258u);
  Run();
  EXPECT_TRUE(shownAt == (TWindowSize{520, 700}));
  // Back at the designed size: the file goes.
  Run({304, 349});
  EXPECT_FALSE(SizeFile());
  Run();
  EXPECT_TRUE(shownAt == (TWindowSize{304, 349}));
}

TEST_F(WindowSize, AMissingOrOddFileMeansTheDesignedSize) {
  Write("JWC_TEMP.TXT", kTracedInput);
  for (const std::string& bytes :
       {std::string(), std::string("abc\r\ndef\r\n"), std::string("600\r\n"),
        std::string("100\r\n120\r\n"), std::string("-5000\r\n-1\r\n"),
        std::string("\xFF\xFE\x00\xD8", 4), std::string("\x00\x01\x02", 3)}) {
    Write("tq58.size", bytes);
    Run();
    EXPECT_TRUE(shownAt == (TWindowSize{304, 349})) << bytes;
  }
  // One of them larger, the other below the designed size.
  Write("tq58.size", "600\n10\n");
  Run();
  EXPECT_TRUE(shownAt == (TWindowSize{600, 349}));
  // The settings file of an older version reads as before.
  EXPECT_EQ(DatLines().size(), 258u);
}

TEST_F(WindowSize, ASavedSizeLargerThanTheScreenShrinksToIt) {
  Write("JWC_TEMP.TXT", kTracedInput);
  Write("tq58.size", "3000\r\n2000\r\n");
  Write("tq58.dat", DatBytes(100, 20));
  view_.workAreas = {{0, 0, 1024, 740}};
  view_.frame = {312, 380};  // 8 and 31 pixels of frame
  Run();
  EXPECT_TRUE(shownAt == (TWindowSize{1016, 709})) << shownAt.Width << " x " << shownAt.Height;
  EXPECT_EQ(view_.pos, (TWindowPos{0, 0}));
  // At 150 %, in the screen's pixels.
  Write("tq58.size", "3000\r\n2000\r\n");
  form_.reset();
  view_ = TFakeView{};
  view_.workAreas = {{0, 0, 1920, 1040}};
  view_.dpiScale = 1.5;
  view_.frame = {468, 555};
  Show();
  const TWindowSize outer = view_.FrameSize();
  EXPECT_LE(outer.Width, 1920);
  EXPECT_LE(outer.Height, 1040);
  EXPECT_GE(outer.Height, 1040 - 2);
}

TEST_F(WindowSize, TheSizeFollowsTheSettingsToTheUsersFolder) {
  const TDatPlaces places{dir_.File("tq58.dat"), platform::FromFsPath(home_.Path() / "tq58.dat")};
  SaveFormSize(places, TDatSaved::UserFirst, {500, 400});
  EXPECT_FALSE(SizeFile());
  EXPECT_TRUE(ReadFormSize(places) == (TWindowSize{500, 400}));
  // The user's copy wins over an older file beside the program, until the
  // settings can be saved beside it again.
  Write("tq58.size", "700\r\n700\r\n");
  EXPECT_TRUE(ReadFormSize(places) == (TWindowSize{500, 400}));
  SaveFormSize(places, TDatSaved::Beside, {640, 480});
  EXPECT_FALSE(fs::exists(home_.Path() / "tq58.size"));
  EXPECT_TRUE(ReadFormSize(places) == (TWindowSize{640, 480}));
  // Saved nowhere: nothing changes.
  SaveFormSize(places, TDatSaved::Lost, {900, 900});
  EXPECT_TRUE(ReadFormSize(places) == (TWindowSize{640, 480}));
}

}  // namespace
