// What a power cut can leave of a folder: from the log of the disk steps of
// a save (SaveRecorder.h), every state the folder may be found in when the
// machine comes back, for a cut after each step.
//
// The model, step by step:
//  - Create, Rename and Remove change the folder's names. Such a change is
//    on the disk once the folder is synced (SyncFolder); a rename written
//    through (Windows' MOVEFILE_WRITE_THROUGH) is on the disk when it
//    returns, with the changes before it. Until then a cut keeps the first
//    few pending changes of the folder, in their order (file systems journal
//    them in order): each of them is undone or not, a rename whole or not
//    at all.
//  - Write and Truncate change a file's bytes. They are on the disk once
//    that file is synced (SyncFile), and nothing else makes them so: not
//    closing the file, not renaming it, not syncing the folder. Until then
//    the pending changes, writes cut into blocks, may land in part: none,
//    all, the first n blocks (a write cut short, or the later writes lost),
//    all but one block, or one block alone (blocks landing out of order).
//    A lost block past the end of the file may still have grown it and
//    reads as zeros (its size landed, its data did not).
//  - Closing a file and giving it attributes change neither.
// A file's bytes and its name land independently: a rename may be on the
// disk while the bytes of the renamed file are not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace crash {

struct Step {
  enum Kind { Create, Write, Truncate, SyncFile, Rename, SyncFolder, Remove };
  Kind kind = SyncFolder;
  int file = -1;              // Create, Write, Truncate, SyncFile: the file's number
  std::string name{};         // Create, Remove: the name; Rename: the old name
  std::string to{};           // Rename: the new name
  std::uint64_t at = 0;       // Write: where; Truncate: the new size
  std::string bytes{};        // Write
  bool writeThrough = false;  // Rename

  static Step OnFile(Kind kind, int file, std::uint64_t at = 0, std::string bytes = {}) {
    Step s{kind};
    s.file = file;
    s.at = at;
    s.bytes = std::move(bytes);
    return s;
  }
  static Step OnName(Kind kind, std::string name, std::string to = {}, bool writeThrough = false) {
    Step s{kind};
    s.name = std::move(name);
    s.to = std::move(to);
    s.writeThrough = writeThrough;
    return s;
  }
};

// A folder in memory: names of files, and the files' bytes by number.
struct Folder {
  std::map<std::string, int> names;
  std::vector<std::string> files;

  void Put(const std::string& name, std::string bytes) {
    names[name] = static_cast<int>(files.size());
    files.push_back(std::move(bytes));
  }
  const std::string* Find(const std::string& name) const {
    const auto it = names.find(name);
    return it == names.end() ? nullptr : &files[static_cast<std::size_t>(it->second)];
  }
};

// What a reader finds after a cut: each name with its bytes (valid while
// the state is looked at).
using State = std::map<std::string, std::string_view>;

namespace detail {

struct Unit {
  bool truncate = false;
  std::uint64_t at = 0;  // a block's place, or the size cut to
  std::string bytes;
};

inline void ApplyName(std::map<std::string, int>& names, const Step& s) {
  if (s.kind == Step::Create) {
    names[s.name] = s.file;
  } else if (s.kind == Step::Remove) {
    names.erase(s.name);
  } else if (s.kind == Step::Rename) {
    const auto it = names.find(s.name);
    if (it == names.end()) return;
    const int file = it->second;
    names.erase(it);
    names[s.to] = file;
  }
}

inline void ApplyUnit(std::string& content, const Unit& u, bool kept, bool grows) {
  if (u.truncate) {
    if (kept) content.resize(u.at);
    return;
  }
  const std::uint64_t end = u.at + u.bytes.size();
  if ((kept || grows) && content.size() < end) content.resize(end, '\0');
  if (kept) content.replace(u.at, u.bytes.size(), u.bytes);
}

struct Variant {
  std::size_t hash;
  std::string bytes;
};

// The contents a file may have after a cut: its bytes as last synced, with
// a part of the changes since.
inline std::vector<Variant> FileVariants(const std::string& synced,
                                         const std::vector<Unit>& pending) {
  const std::size_t n = pending.size();
  std::vector<std::vector<bool>> masks;
  for (std::size_t first = 0; first <= n; ++first) {  // the first n blocks
    std::vector<bool> m(n, false);
    for (std::size_t i = 0; i < first; ++i) m[i] = true;
    masks.push_back(m);
  }
  for (std::size_t one = 0; one < n; ++one) {  // all but one, and that one alone
    std::vector<bool> m(n, true);
    m[one] = false;
    if (one + 1 < n) masks.push_back(m);
    m.flip();
    if (one > 0) masks.push_back(m);
  }
  std::vector<Variant> out;
  std::unordered_set<std::size_t> seen;
  for (const auto& m : masks) {
    for (bool grows : {false, true}) {
      std::string content = synced;
      for (std::size_t i = 0; i < n; ++i) ApplyUnit(content, pending[i], m[i], grows);
      const std::size_t hash = std::hash<std::string>{}(content);
      if (seen.insert(hash).second) out.push_back({hash, std::move(content)});
    }
  }
  return out;
}

}  // namespace detail

// Calls check(state, saveReturned) once for every distinct state that a cut
// after any number of the logged steps may leave; saveReturned is true for
// the states of a cut after the last step (once more where an earlier cut
// may leave the same). block is the size of the blocks
// a write lands in. Returns the number of states.
inline std::size_t ForEachCrashState(
    const Folder& before, const std::vector<Step>& log, std::size_t block,
    const std::function<void(const State&, bool saveReturned)>& check) {
  std::unordered_set<std::size_t> seen;
  std::size_t count = 0;
  int files = static_cast<int>(before.files.size());
  for (const Step& s : log) files = std::max(files, s.file + 1);

  for (std::size_t done = 0; done <= log.size(); ++done) {
    // The folder: changes up to the last sync are on the disk, the rest pending.
    std::map<std::string, int> names = before.names;
    std::vector<const Step*> pendingNames;
    for (std::size_t i = 0; i < done; ++i) {
      const Step& s = log[i];
      if (s.kind == Step::Create || s.kind == Step::Rename || s.kind == Step::Remove) {
        pendingNames.push_back(&s);
      }
      if (s.kind == Step::SyncFolder || (s.kind == Step::Rename && s.writeThrough)) {
        for (const Step* p : pendingNames) detail::ApplyName(names, *p);
        pendingNames.clear();
      }
    }
    // Each file: its bytes as last synced, and the changes since.
    std::vector<std::vector<detail::Variant>> variants(static_cast<std::size_t>(files));
    for (int f = 0; f < files; ++f) {
      std::string synced = f < static_cast<int>(before.files.size())
                               ? before.files[static_cast<std::size_t>(f)]
                               : "";
      std::vector<detail::Unit> pending;
      for (std::size_t i = 0; i < done; ++i) {
        const Step& s = log[i];
        if (s.file != f) continue;
        if (s.kind == Step::SyncFile) {
          for (const auto& u : pending) detail::ApplyUnit(synced, u, true, false);
          pending.clear();
        } else if (s.kind == Step::Truncate) {
          pending.push_back({true, s.at, {}});
        } else if (s.kind == Step::Write) {
          for (std::uint64_t at = s.at; at < s.at + s.bytes.size();) {
            const std::uint64_t end =
                std::min<std::uint64_t>((at / block + 1) * block, s.at + s.bytes.size());
            pending.push_back({false, at, s.bytes.substr(at - s.at, end - at)});
            at = end;
          }
        }
      }
      variants[static_cast<std::size_t>(f)] = detail::FileVariants(synced, pending);
    }
    // Every kept part of the pending folder changes, with every variant of
    // every file then named.
    for (std::size_t kept = 0; kept <= pendingNames.size(); ++kept) {
      std::map<std::string, int> now = names;
      for (std::size_t i = 0; i < kept; ++i) detail::ApplyName(now, *pendingNames[i]);
      std::vector<std::pair<std::string, int>> named(now.begin(), now.end());
      State state;
      std::string key(1, done == log.size() ? 'R' : '-');
      std::function<void(std::size_t)> pick = [&](std::size_t k) {
        if (k == named.size()) {
          if (!seen.insert(std::hash<std::string>{}(key)).second) return;
          ++count;
          check(state, done == log.size());
          return;
        }
        const std::size_t mark = key.size();
        for (const detail::Variant& v : variants[static_cast<std::size_t>(named[k].second)]) {
          state[named[k].first] = v.bytes;
          key.resize(mark);
          key += named[k].first + '\0' + std::to_string(v.hash) + '\0';
          pick(k + 1);
        }
        key.resize(mark);
      };
      pick(0);
    }
  }
  return count;
}

}  // namespace crash
