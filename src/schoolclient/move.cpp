// "Donner à un élève…" in the school-wide copy: made in the local record, shown in the copy.
#include "schoolclient/move.h"

#include "record/sql.h"

namespace {

long long localSeriesOf(Record& local, const std::string& uuid) {
  Query q(local.db, "SELECT id FROM series WHERE uuid = ?1");
  q.bind(1, uuid);
  return q.step() == SQLITE_ROW ? q.integer(0) : 0;
}

}  // namespace

SnapshotMove serverMoveSnapshotSeries(Record& snapshot, SnapshotOutbox& outbox, long long seriesId,
                                      const std::string& name) {
  if (!outbox.local || !recordWritable(*outbox.local)) return SNAPSHOT_NO_RECORD;
  Record& local = *outbox.local;
  std::string uuid = recordSeriesById(snapshot, seriesId).uuid;
  // Only the machine that read a series holds it in its outbox; a copy sent from
  // here would be overwritten by that machine's next send.
  long long here = uuid.empty() ? 0 : localSeriesOf(local, uuid);
  if (!here) return SNAPSHOT_ELSEWHERE;
  long long to = recordLearnerNamed(local, name);
  // The record's trigger marks the moved series unsent: the server gets its new learner.
  if (!to || recordMoveSeries(local, here, to) != RECORD_OK) return SNAPSHOT_NO_RECORD;
  if (outbox.nudge) outbox.nudge();
  // The copy is read-only to the window only: it follows the local record here.
  bool readOnly = snapshot.readOnly;
  snapshot.readOnly = false;
  long long shownTo = recordLearnerNamed(snapshot, name);
  if (shownTo) recordMoveSeries(snapshot, seriesId, shownTo);
  snapshot.readOnly = readOnly;
  return SNAPSHOT_MOVED;
}

std::string serverMoveMessage(SnapshotMove move) {
  switch (move) {
    case SNAPSHOT_MOVED: return "";
    case SNAPSHOT_ELSEWHERE: return "Cette série a été lue sur un autre poste : la déplacer depuis ce poste-là.";
    case SNAPSHOT_NO_RECORD: break;
  }
  return "La série n'a pas pu être déplacée : le suivi ne peut pas être modifié.";
}
