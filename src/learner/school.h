// The school server as the program uses it: the record's unsent rows sent in the
// background, its fault lines for the home screen, the school-wide record for the windows.
#pragma once
#include <string>

#include "record/record.h"
#include "server/server.h"

struct SchoolState {
  ServerConfig config;        // the server (PIMAFLO_RECORD_SERVER or suivi-serveur.txt); uri empty: none
  ServerSender sender;        // sends on its own thread; never started without a server
  std::string waiting;        // a fault line the home screen had no room for yet
};
extern SchoolState school;

// After the record is opened: starts the sender when a server is configured.
void schoolStart(const std::string& recordPath);
// An item or a finished series is in the record: send it soon. Never blocks.
void schoolNudge();
// On the home screen: a new fault line goes into `homeMessage` when that is free.
void schoolTellHome(std::string& homeMessage);
// At exit: the sender stops, waiting for a pass under way only briefly.
void schoolStop();
// For the windows: the school-wide record with this machine's unsent series in
// `snapshot`, and the line saying where the figures come from. False (and the
// line says "ce poste seulement") when there is no server or it cannot be read;
// the caller then shows the local record. `learnerId` is turned from the local
// record's id into the snapshot's.
bool schoolOpenRecord(Record& local, Record& snapshot, long long& learnerId, std::string& sourceLine);
// Adds to the local record the learners other machines made, so that the learners window lists them.
void schoolAddServerLearners(Record& local);
