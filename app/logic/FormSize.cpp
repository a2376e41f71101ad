/*
 * Keeps the client size between runs and brings the window back with it. Sizes are held in pixels
 * at 96 DPI and raised to the designed size on reading, on saving and on placing, so a small value
 * in the file cannot shrink the window below its layout. Only PlaceSavedWindow deals in screen
 * pixels, converting with the view's scale.
 */
#include "app/logic/FormSize.h"

#include <algorithm>
#include <cmath>

#include "app/logic/FormLayout.h"
#include "app/logic/ScreenFit.h"
#include "app/logic/SideFile.h"
#include "common/Numbers.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "platform/Utf8.h"

namespace {

constexpr std::u16string_view kSizeExt = u".size";

TWindowSize AtLeastDesigned(TWindowSize s) {
  return {std::max(s.Width, layout::kClientWidth), std::max(s.Height, layout::kClientHeight)};
}

// false: no file, or not two numbers.
bool ReadSizeFile(const std::u16string& path, TWindowSize& size) {
  std::u16string text;
  if (path.empty() || !platform::IsFile(path) || !platform::LoadTextFile(path, text).ok) {
    return false;
  }
  int values[2] = {0, 0};
  int n = 0;
  platform::ForEachLine(std::u16string_view(text), [&](std::u16string_view line) {
    if (n < 2) values[n++] = TextToInt(line);
  });
  if (n < 2) return false;
  size = AtLeastDesigned({values[0], values[1]});
  return true;
}

void WriteSizeFile(const std::u16string& path, TWindowSize size) {
  std::u16string text;
  AppendIntText(text, size.Width);
  text += u"\r\n";
  AppendIntText(text, size.Height);
  text += u"\r\n";
  std::string bytes = "\xEF\xBB\xBF";
  platform::Utf8Encode(text, bytes);
  platform::ReplaceFile(path, bytes, platform::OnWriteFailure::DeleteTarget);
}

int Round(double v) { return static_cast<int>(std::lround(v)); }
int Floor(double v) { return static_cast<int>(std::floor(v)); }

}  // namespace

std::u16string SizeFileFor(const std::u16string& datPath) { return SideFileFor(datPath, kSizeExt); }

TWindowSize ReadFormSize(const TDatPlaces& places) {
  TWindowSize size{layout::kClientWidth, layout::kClientHeight};
  const TSideFiles files = SideFilesToRead(places, kSizeExt);
  ReadSizeFile(files.Beside, size);
  TWindowSize copy;
  if (ReadSizeFile(files.User, copy)) size = copy;
  return size;
}

void SaveFormSize(const TDatPlaces& places, TDatSaved where, TWindowSize client) {
  // Returns before either place is touched, so the size files stay as they were when the settings
  // could not be kept.
  if (where == TDatSaved::Lost) return;
  // Asked for before the size is looked at, so that this step happens for a designed size too.
  const std::u16string here = SideFileToSave(places, where, kSizeExt);
  client = AtLeastDesigned(client);
  if (client.Width == layout::kClientWidth && client.Height == layout::kClientHeight) {
    RemoveSideFile(here);
  } else if (!here.empty()) {
    WriteSizeFile(here, client);
  }
}

void PlaceSavedWindow(TFormView& view, TWindowPos pos, TWindowSize client) {
  view.SetClientSize(AtLeastDesigned(client));
  // Read back because the face may not have taken the size asked for. A face that reports none
  // gets the designed size instead, and below, a missing frame size counts as a frame that adds
  // nothing.
  client = view.ClientSize();
  if (client.Width <= 0 || client.Height <= 0) client = AtLeastDesigned({});
  TWindowSize frame = view.FrameSize();
  if (frame.Width <= 0 || frame.Height <= 0) frame = client;
  // What the frame adds, in the screen's pixels, and the client's scale.
  const double dpi = view.DpiScale();
  // At scale 1.5, a client of 400 x 500 in a frame of 616 x 789 gives an extra of 16 x 39. The
  // least outer size is then 472 x 563.
  const TWindowSize extra{frame.Width - Round(client.Width * dpi),
                          frame.Height - Round(client.Height * dpi)};
  const TWindowSize least{Round(layout::kClientWidth * dpi) + extra.Width,
                          Round(layout::kClientHeight * dpi) + extra.Height};
  const TScreenRect fit = FitBoundsOnScreen(pos, frame, least, view.WorkAreas());
  // Set again only when the fit changed the size. With the numbers above, a height fitted to 700
  // gives 661 / 1.5, rounded down to 440, which makes a frame of 699; 441 would pass 700.
  if (fit.Width != frame.Width || fit.Height != frame.Height) {
    // Rounded down: no pixel past the work area.
    view.SetClientSize(AtLeastDesigned(
        {Floor((fit.Width - extra.Width) / dpi), Floor((fit.Height - extra.Height) / dpi)}));
  }
  view.SetPosition({fit.Left, fit.Top});
}
