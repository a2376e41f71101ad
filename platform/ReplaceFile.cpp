// The one-call replacement, on top of AtomicFile, for both systems.
#include "platform/FileSystem.h"

namespace platform {

WriteResult ReplaceFile(std::u16string_view path, std::string_view bytes,
                        OnWriteFailure onFailure) {
  bool given = false;
  return ReplaceFile(
      path,
      [&](std::string_view& piece) {
        // Without this flag the loop drawing pieces would never end; empty bytes still pass once,
        // as one empty piece.
        if (given) return false;
        piece = bytes;
        given = true;
        return true;
      },
      onFailure);
}

WriteResult ReplaceFile(std::u16string_view path, const BytePieces& pieces,
                        OnWriteFailure onFailure) {
  AtomicFile file;
  WriteResult opened = file.Open(path);
  if (!opened.ok) {
    // Commit, which deletes the target after later failures, is not reached on this path.
    if (onFailure == OnWriteFailure::DeleteTarget) AtomicFile::DropTarget(path);
    return opened;
  }
  // A failed Write does not stop the loop: the remaining pieces are still drawn, and Commit
  // returns the first error.
  std::string_view piece;
  while (pieces(piece)) file.Write(piece);
  return file.Commit(onFailure);
}

}  // namespace platform
