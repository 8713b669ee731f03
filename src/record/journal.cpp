// The side journal: writes the record could not take yet, one line each, synced
// to disk, merged into the record when it takes writes again.
#include <fcntl.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "record/pending.h"
#include "record/ranges.h"
#include "record/sql.h"

namespace {

// Line kinds, the first field of each line.
constexpr const char* seriesLine = "serie";
constexpr const char* itemLine = "item";
constexpr const char* aidsLine = "aides";
constexpr const char* finishLine = "fin";

// g_strescape turns tabs, line breaks, backslashes and every byte from 0x7f up into backslash
// sequences, so a field's UTF-8 text is written as octal escapes and the line holds only printable
// ASCII.
std::string escaped(const std::string& field) {
  gchar* e = g_strescape(field.c_str(), nullptr);
  std::string out(e);
  g_free(e);
  return out;
}

// g_strcompress reverses escaped, so a field comes back byte for byte as it was written.
std::string unescaped(const std::string& field) {
  gchar* c = g_strcompress(field.c_str());
  std::string out(c);
  g_free(c);
  return out;
}

std::string number(long long value) { return std::to_string(value); }

// One line per write; fields apart by tabs, each escaped so that none holds a tab or a line break.
std::string lineOf(const PendingWrite& w) {
  // The field order here is the one writeOf reads back by index; a field moved in one must move in
  // the other.
  std::vector<std::string> f;
  switch (w.kind) {
    case PENDING_SERIES: {
      const SeriesSetup& s = w.setup;
      // Twenty fields: kind, uuid, time and name, then the set-up with the item font last, at
      // index 19, which is the count writeOf requires.
      f = {seriesLine, w.uuid, w.time, w.learnerName, number(s.look), number(s.mode), number(s.exposureMs),
           number(s.syllables), number(s.itemCount), number(s.fontSize), number(s.letterCase),
           number(s.fromList), s.listName, s.listPath, s.selection, s.toggles, s.practice,
           number(s.letterSpacing), number(s.syllableColours), s.itemFont};
      break;
    }
    case PENDING_ITEM: {
      const RecordItem& i = w.item;
      // Nine fields; a shown time below zero, meaning none was measured, is written as an empty
      // field and read back as -1.
      f = {itemLine, w.uuid, number(i.number), i.text, number(i.readingMs), number(i.correct), number(i.goBacks),
           number(i.replays), i.shownMs < 0 ? std::string() : number(i.shownMs)};
      break;
    }
    case PENDING_AIDS:
      f = {aidsLine, w.uuid, number(w.setup.letterSpacing), number(w.setup.syllableColours), w.setup.itemFont};
      break;
    case PENDING_FINISH: {
      const SeriesResults& r = w.results;
      f = {finishLine, w.uuid, w.time, number(r.itemsRead), number(r.correctCount), number(r.totalReadingMs),
           number(r.score)};
      break;
    }
  }
  std::string line;
  for (size_t i = 0; i < f.size(); i++) {
    if (i) line += '\t';
    line += escaped(f[i]);
  }
  // writesIn keeps only lines that end in this newline, so a line cut short by a crash is dropped.
  return line + "\n";
}

// Reads whole numbers into ints, each within its range; false at the first that is not.
bool numbers(const std::vector<std::string>& f, std::initializer_list<std::pair<size_t, const ValueRange*>> fields,
             std::initializer_list<int*> into) {
  std::string why;
  // The nth field index pairs with the nth pointer in `into`, by position.
  auto target = into.begin();
  for (const auto& [index, range] : fields) {
    long long v = 0;
    // The first field out of range stops the reading; targets filled before it keep their values.
    if (!wholeFieldInRange(f[index], *range, v, why)) return false;
    **target++ = (int)v;
  }
  return true;
}

// Only checks that the time parses; unlike an import, no limit on how far ahead it lies.
bool keptTime(const std::string& text) {
  time_t when;
  return recordParseTime(text, when);
}

// The write a line holds; false for a line that is not one (cut short by a crash, or altered).
bool writeOf(const std::string& line, PendingWrite& w) {
  std::vector<std::string> f;
  // The split on tabs happens before unescaping, which is why escaped fields must hold no raw tab.
  gchar** parts = g_strsplit(line.c_str(), "\t", -1);
  for (gchar** p = parts; *p; p++) f.push_back(unescaped(*p));
  g_strfreev(parts);
  // Every kind carries its series' uuid as field 1; without one the line cannot be tied to a
  // series.
  if (f.size() < 2 || f[1].empty()) return false;
  w.uuid = f[1];
  if (f[0] == seriesLine && f.size() == 20) {
    SeriesSetup& s = w.setup;
    int fromList = 0, colours = 0;
    w.kind = PENDING_SERIES;
    w.time = f[2];
    w.learnerName = f[3];
    s.listName = f[12], s.listPath = f[13], s.selection = f[14], s.toggles = f[15], s.practice = f[16];
    s.itemFont = f[19];
    bool ok = numbers(f,
                      {{4, &lookRange}, {5, &modeRange}, {6, &exposureRange}, {7, &syllablesRange},
                       {8, &itemCountRange}, {9, &fontSizeRange}, {10, &letterCaseRange}, {11, &fromListRange},
                       {17, &letterSpacingRange}, {18, &syllableColoursRange}},
                      {&s.look, &s.mode, &s.exposureMs, &s.syllables, &s.itemCount, &s.fontSize, &s.letterCase,
                       &fromList, &s.letterSpacing, &colours});
    s.fromList = fromList != 0;
    s.syllableColours = colours != 0;
    // An empty name stands for a series run with no learner chosen; any other name must be plainly
    // acceptable, so a reserved one is refused here.
    return ok && keptTime(w.time) && knownItemFont(s.itemFont) &&
           (w.learnerName.empty() || recordNameProblem(w.learnerName) == NAME_OK);
  }
  if (f[0] == itemLine && f.size() == 9) {
    RecordItem& i = w.item;
    int correct = 0;
    w.kind = PENDING_ITEM;
    i.text = f[3];
    i.shownMs = -1;
    bool ok = numbers(f, {{2, &itemNumberRange}, {4, &readingRange}, {5, &correctRange}, {6, &goBacksRange},
                          {7, &replaysRange}},
                      {&i.number, &i.readingMs, &correct, &i.goBacks, &i.replays});
    if (ok && !f[8].empty()) ok = numbers(f, {{8, &shownRange}}, {&i.shownMs});
    i.correct = correct != 0;
    return ok && g_utf8_validate(i.text.data(), (gssize)i.text.size(), nullptr);
  }
  if (f[0] == aidsLine && f.size() == 5) {
    int colours = 0;
    w.kind = PENDING_AIDS;
    w.setup.itemFont = f[4];
    bool ok = numbers(f, {{2, &letterSpacingRange}, {3, &syllableColoursRange}}, {&w.setup.letterSpacing, &colours});
    w.setup.syllableColours = colours != 0;
    return ok && knownItemFont(w.setup.itemFont);
  }
  if (f[0] == finishLine && f.size() == 7) {
    SeriesResults& r = w.results;
    w.kind = PENDING_FINISH;
    w.time = f[2];
    return numbers(f, {{3, &itemsReadRange}, {4, &correctCountRange}, {5, &totalReadingRange}, {6, &scoreRange}},
                   {&r.itemsRead, &r.correctCount, &r.totalReadingMs, &r.score}) &&
           keptTime(w.time);
  }
  // An unknown kind, or a known one with the wrong field count.
  return false;
}

// The journal open and locked against the other programs that write or merge
// it; -1 if it cannot be. A file merged and removed by another program while
// this one waited for the lock is left for a new one.
int openLocked(const std::string& path, bool create) {
  // Loops only when creating: a file removed between open and lock is dropped and the name opened
  // again.
  while (true) {
    // Appending lets each writer land at the end; O_NOFOLLOW refuses a symbolic link in the
    // journal's place.
    int fd = open(path.c_str(), (create ? O_WRONLY | O_CREAT | O_APPEND : O_RDWR) | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    struct stat st;
    if (flock(fd, LOCK_EX) != 0 || fstat(fd, &st) != 0) {
      close(fd);
      return -1;
    }
    // A link count of 0 means a merge removed this file while the lock was awaited; its lines are
    // already in the record.
    if (st.st_nlink > 0) return fd;
    close(fd);
    if (!create) {
      errno = ENOENT;
      return -1;
    }
  }
}

// Retries on EINTR and short writes; a write of zero bytes counts as failure.
bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += (size_t)n;
  }
  return true;
}

// False only when the query fails; `exists` tells whether the row was found.
bool learnerExists(Record& record, long long learnerId, bool& exists) {
  Query q(record.db, "SELECT 1 FROM learners WHERE id = ?1");
  q.bind(1, learnerId);
  int rc = q.step();
  exists = rc == SQLITE_ROW;
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) keepError(record);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool applyTo(Record& record, const PendingWrite& w) {
  if (w.kind == PENDING_SERIES) {
    long long learnerId = w.learnerId;
    bool exists = true;
    if (learnerId && !learnerExists(record, learnerId, exists)) return false;
    // The learner was deleted while the series waited: their readings go with them.
    if (!exists) return true;
    // A series journaled with only a name gets its learner here; one with neither id nor name is
    // written with learner 0.
    if (!learnerId && !w.learnerName.empty()) learnerId = recordCopiedLearner(record, w.learnerName);
    if (!learnerId && !w.learnerName.empty()) return false;
    return recordWriteSeriesRow(record, w.uuid, w.time, learnerId, w.setup) > 0;
  }
  // recordSeriesIdOf gives a negative on error and 0 when no series has the uuid.
  long long seriesId = recordSeriesIdOf(record, w.uuid);
  if (seriesId < 0) return false;
  if (!seriesId) return true;  // its series was never written (its learner deleted)
  switch (w.kind) {
    case PENDING_ITEM:
      return recordWriteItem(record, seriesId, w.item);
    case PENDING_AIDS:
      return recordSetSeriesAids(record, seriesId, w.setup);
    default:
      // PENDING_FINISH, the only kind left.
      return recordFinishSeriesAt(record, seriesId, w.results, w.time);
  }
}

// The writes of the journal's whole lines: the last one may have been cut short by a crash.
std::vector<PendingWrite> writesIn(int fd) {
  std::string bytes;
  char buffer[65536];
  ssize_t n;
  // Reads to the end of the file, retrying interrupted reads; an error just ends the reading.
  while ((n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) bytes.append(buffer, (size_t)n);
  std::vector<PendingWrite> writes;
  size_t start = 0, end;
  // Any bytes after the last newline are ignored, and lines writeOf rejects are skipped without a
  // word.
  while ((end = bytes.find('\n', start)) != std::string::npos) {
    PendingWrite w;
    if (writeOf(bytes.substr(start, end - start), w)) writes.push_back(w);
    start = end + 1;
  }
  return writes;
}

}  // namespace

bool pendingApply(Record& record, const PendingWrite& write) {
  // Cleared first so a fault left by an earlier call is not reported for this one.
  record.fault = FAULT_NONE;
  if (applyTo(record, write)) return true;
  // applyTo may fail without setting a fault; the record's writability then picks which one it
  // was.
  if (record.fault == FAULT_NONE) record.fault = recordWritable(record) ? FAULT_OTHER : FAULT_READ_ONLY;
  return false;
}

std::string recordJournalPath(const std::string& recordPath) { return recordPath + "-attente"; }

bool recordJournalWaiting(const std::string& recordPath) {
  struct stat st;
  // An empty journal counts as nothing waiting.
  return stat(recordJournalPath(recordPath).c_str(), &st) == 0 && st.st_size > 0;
}

bool journalAppend(const std::string& recordPath, const std::vector<PendingWrite*>& writes, RecordFault& fault) {
  if (writes.empty()) return true;
  std::string path = recordJournalPath(recordPath);
  std::string bytes;
  // Lines are built before the lock is taken, so it is held only for the write and the sync.
  for (const PendingWrite* w : writes) bytes += lineOf(*w);
  struct stat before;
  // Checked before opening, so the folder is synced only when this call made the file.
  bool isNew = stat(path.c_str(), &before) != 0;
  int fd = openLocked(path, true);
  // fdatasync before returning true: a caller may count the lines as kept once this succeeds.
  bool ok = fd >= 0 && fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && fdatasync(fd) == 0;
  if (!ok) fault = recordFaultOf(SQLITE_IOERR, errno);
  if (fd >= 0) close(fd);
  if (ok && isNew) {
    // A new file's name must outlive a crash too.
    std::string folder = path.substr(0, path.rfind('/') + 1);
    int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      fsync(dir);
      close(dir);
    }
  }
  return ok;
}

// The number of item writes merged, 0 when no journal exists, -1 when the record is not writable
// or the merge fails.
int recordMergeJournal(Record& record) {
  if (!recordWritable(record)) return -1;
  std::string path = recordJournalPath(record.path);
  int fd = openLocked(path, false);
  // ENOENT also covers a journal another program merged and removed during the wait.
  if (fd < 0) return errno == ENOENT ? 0 : -1;
  std::vector<PendingWrite> writes = writesIn(fd);
  int items = 0;
  // One transaction for the whole journal: either every line goes in and the file is removed, or
  // none and the file stays for a later merge.
  bool ok = execConstant(record.db, "BEGIN IMMEDIATE");
  for (size_t i = 0; ok && i < writes.size(); i++) {
    ok = pendingApply(record, writes[i]);
    if (writes[i].kind == PENDING_ITEM) items++;
  }
  if (ok) ok = execConstant(record.db, "COMMIT");
  if (!ok) {
    keepError(record);
    execConstant(record.db, "ROLLBACK");
  } else {
    // Removed while still locked; a program waiting on the lock then sees a link count of 0 and
    // does not merge the lines twice.
    unlink(path.c_str());
  }
  close(fd);
  if (ok) recordCheckpoint(record);
  return ok ? items : -1;
}

void recordJournalForget(const std::string& recordPath, const std::string& learnerName) {
  std::string path = recordJournalPath(recordPath);
  int fd = openLocked(path, false);
  if (fd < 0) return;
  // Series run with no learner chosen are journaled without a name.
  std::string fold = recordFoldName(learnerName);
  bool unnamed = fold == recordFoldName(unnamedLearnerName);
  std::vector<PendingWrite> writes = writesIn(fd);
  std::set<std::string> theirs;
  // Only series lines carry a name; their uuids then mark that series' item, aids and finish lines
  // for removal too.
  for (const PendingWrite& w : writes)
    if (w.kind == PENDING_SERIES && (unnamed ? w.learnerName.empty() : recordFoldName(w.learnerName) == fold))
      theirs.insert(w.uuid);
  std::string kept;
  // Kept writes are written again through lineOf, so unreadable lines disappear as well.
  for (const PendingWrite& w : writes)
    if (!theirs.count(w.uuid)) kept += lineOf(w);
  // The rest replaces the journal at once; the old bytes are overwritten first.
  bool replaced = kept.empty();
  if (!replaced) {
    // The kept lines go to a side file that is synced and then renamed over the journal, so a
    // crash leaves either the old file or the new one whole.
    std::string next = path + ".nouveau";
    int out = open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    replaced = out >= 0 && fchmod(out, 0600) == 0 && writeAll(out, kept) && fdatasync(out) == 0 &&
               rename(next.c_str(), path.c_str()) == 0;
    if (out >= 0) close(out);
    if (!replaced) unlink(next.c_str());
  }
  struct stat st;
  // fd still refers to the old file, no longer named after the rename; its bytes are zeroed so the
  // learner's lines do not linger on disk.
  if (replaced && fstat(fd, &st) == 0) {
    std::string zeros((size_t)st.st_size, '\0');
    if (pwrite(fd, zeros.data(), zeros.size(), 0) == (ssize_t)zeros.size()) fdatasync(fd);
    // With nothing kept there was no rename, so the zeroed journal itself is removed.
    if (kept.empty()) unlink(path.c_str());
  }
  close(fd);
}
