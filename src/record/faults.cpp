// Why the record could not be written, and the line that says so on the home screen.
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>

#include "record/record.h"

RecordFault recordFaultOf(int sqliteCode, int systemErrno) {
  switch (sqliteCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return FAULT_NONE;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return FAULT_BUSY;
    case SQLITE_FULL:
      return FAULT_FULL;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return FAULT_READ_ONLY;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return FAULT_DAMAGED;
    default:
      break;
  }
  // SQLite names a failed write or open; the system says why.
  switch (systemErrno) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FAULT_FULL;
    case EACCES:
    case EPERM:
    case EROFS:
      return FAULT_READ_ONLY;
    default:
      return FAULT_OTHER;
  }
}

namespace {

// What went wrong, as the end of the home line says it.
std::string causeOf(RecordFault fault, const std::string& recordPath) {
  switch (fault) {
    case FAULT_BUSY:
      return "un autre programme tient le fichier de suivi";
    case FAULT_FULL:
      return "le disque est plein";
    case FAULT_READ_ONLY: {
      std::string folder = recordPath.find('/') == std::string::npos ? "." : recordPath.substr(0, recordPath.rfind('/'));
      if (access(folder.c_str(), W_OK) != 0) return "le dossier Documents/Pimaflo n'accepte pas d'écriture";
      return "le fichier de suivi est en lecture seule";
    }
    case FAULT_DAMAGED:
      return "le fichier de suivi est abîmé (« pimaflo-record check » dit ce qu'il en reste)";
    default:
      return "le fichier de suivi ne peut pas être écrit";
  }
}

}  // namespace

std::string recordFaultLine(RecordFault fault, const std::string& recordPath, bool keptAside) {
  if (fault == FAULT_NONE) return "";
  std::string head = keptAside ? "Les lectures sont gardées à part en attendant : " : "Les lectures ne sont pas gardées : ";
  return head + causeOf(fault, recordPath) + ".";
}
