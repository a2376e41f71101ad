/*
 * Reads the transfer file in the way the job needs and prints its tally as tab-separated text or
 * JSON. RunCount picks one of three readers, turns a failed read into a message and an exit
 * status, and fills preview and streamed for the closing stage that RunBatch may start next. Both
 * formatters build UTF-16 text and leave out rows without entities; RunCount encodes the result to
 * UTF-8 once, just before writing.
 */
#include "tools/BatchCount.h"

#include <utility>

#include "common/Numbers.h"
#include "platform/Console.h"
#include "platform/Utf8.h"
#include "tools/BatchSummary.h"
#include "tools/BatchWrite.h"
#include "transfer/StreamRewrite.h"
#include "transfer/TallyRead.h"
#include "transfer/WidthWords.h"

namespace {

// A JSON string: quotes, backslashes and control characters escaped, the
// rest as it is (the output is UTF-8).
void AppendJsonString(std::u16string& out, std::u16string_view text) {
  static constexpr char16_t kHex[] = u"0123456789abcdef";
  out += u'"';
  for (const char16_t c : text) {
    if (c == u'"' || c == u'\\') {
      out += u'\\';
      out += c;
    } else if (c < 0x20) {
      out += u"\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
  }
  out += u'"';
}

void AppendJsonField(std::u16string& out, std::u16string_view name, int value) {
  AppendJsonString(out, name);
  out += u": ";
  AppendIntText(out, value);
}

}  // namespace

std::u16string FormatTally(const TSxfTable& num, const TSxfTable& wid, const TSxfTable* changes,
                           const TSxfTally* now) {
  // The header tests the same pointers as the row loop, so heading and columns stay in step.
  std::u16string text = u"row\tname\tcount\twidth";
  if (changes) text += u"\tchanges";
  if (now) text += u"\twidthsNow";
  text += u'\n';
  // Tables are indexed by the row number itself, starting at 1; element 0 is not used here.
  for (int row = 1; row <= kSxfRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (num[r] <= 0) continue;
    AppendIntText(text, row);
    text += u'\t';
    text += SxfRowName(row);
    text += u'\t';
    AppendIntText(text, num[r]);
    text += u'\t';
    AppendIntText(text, wid[r]);
    if (changes) {
      text += u'\t';
      AppendIntText(text, (*changes)[r]);
    }
    if (now) {
      text += u'\t';
      text += WidthsNowText(now->Widths(row));
    }
    text += u'\n';
  }
  return text;
}

std::u16string FormatTallyJson(const TSxfTally& tally, const TSxfTable& wid,
                               const TRewriteSummary& summary) {
  const TSxfTable& num = tally.Counts();
  std::u16string text = u"{\"rows\": [";
  // The separator goes before each row and gains its comma after the first, so no comma trails the
  // last row and an empty tally still gives a valid array.
  const char16_t* sep = u"\n  ";
  for (int row = 1; row <= kSxfRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (num[r] <= 0) continue;
    text += sep;
    sep = u",\n  ";
    text += u"{";
    AppendJsonField(text, u"row", row);
    text += u", ";
    AppendJsonString(text, u"name");
    text += u": ";
    AppendJsonString(text, SxfRowName(row));
    text += u", ";
    AppendJsonField(text, u"count", num[r]);
    text += u", ";
    AppendJsonField(text, u"width", wid[r]);
    text += u", ";
    AppendJsonField(text, u"changes", summary.changes[r]);
    text += u", ";
    AppendJsonString(text, u"widthsNow");
    text += u": {";
    const char16_t* item = u"";
    for (const auto& [width, count] : tally.Widths(row)) {
      text += item;
      item = u", ";
      // JSON keys must be strings, so the width is turned into text: four entities of width 25
      // give "25": 4.
      AppendJsonField(text, IntToText(width), count);
    }
    text += u"}}";
  }
  text += u"\n],\n";
  text += summary.widthLines ? u"\"widthLines\": true,\n" : u"\"widthLines\": false,\n";
  AppendJsonField(text, u"blockInsertions", summary.blockInsertions);
  text += u"}\n";
  return text;
}

int RunCount(const TBatchArgs& args, const TSxfTable& wid, TJGdata& jg, TRewritePreview& preview,
             bool& streamed, std::FILE* out, std::FILE* err) {
  std::u16string fn;
  platform::Utf8Decode(args.file, fn);
  // Only a picture needs the records after the tally; a rewrite writes them
  // as it reads them.
  const bool tallyOnly = args.count || args.dryRun;
  const bool rewrite = !tallyOnly && args.svg.empty();
  streamed = false;
  TSxfTally tally;
  TTransferRead read;
  if (tallyOnly) {
    read = OpenTransferTally(jg, fn, tally);
  } else if (rewrite) {
    // The target path is needed already at reading time, because the lines are queued into the new
    // file as they are read.
    read = OpenTransferRewriting(jg, fn, wid, NativePath(args.out.empty() ? args.file : args.out),
                                 tally, streamed);
  } else {
    read = OpenTransferChecked(jg, fn);
  }
  if (read == TTransferRead::Missing || read == TTransferRead::Unreadable) {
    platform::WriteText(err, "tq58-batch: " + jg.IoError + "\n");
    return kExitFile;
  }
  if (read == TTransferRead::NoTransferLines) {
    platform::WriteText(err, "tq58-batch: '" + args.file +
                                 "' is no transfer file: no line in it reads as a header, "
                                 "attribute or entity line; it was left as it was\n");
    return kExitFile;
  }
  // When the reader has already counted, its tally is moved in; otherwise the preview is built
  // from jg alone. The local tally must not be used after this, so the code below goes through
  // preview.Tally().
  preview = tallyOnly || streamed ? TRewritePreview(jg, std::move(tally), true)
                                  : TRewritePreview(jg, true);
  const TSxfTable& num = preview.Tally().Counts();
  const TRewriteSummary summary = preview.For(wid);
  std::string bytes;
  // --json wins over --dry-run, as the JSON form includes the changes anyway. The plain tally
  // passes no extra tables and keeps four columns.
  platform::Utf8Encode(args.json     ? FormatTallyJson(preview.Tally(), wid, summary)
                       : args.dryRun ? FormatTally(num, wid, &summary.changes, &preview.Tally())
                                     : FormatTally(num, wid),
                       bytes);
  // Failing here also keeps RunBatch from going on to the rewrite or the picture.
  if (!platform::WriteText(out, bytes)) {
    platform::WriteText(err, "tq58-batch: cannot write the tally to standard output\n");
    return kExitFile;
  }
  if (args.dryRun) platform::WriteText(err, "tq58-batch: " + BatchSummaryLine(summary, {}) + "\n");
  return kExitOk;
}
