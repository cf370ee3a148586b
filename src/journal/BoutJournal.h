#pragma once
// Whole-bout resume. After every change of the bout the console's state (CaptureBout) goes to
// the crash journal as a bout record, on the disk before the change is on screen; after a run
// that ended without closing, the next start offers to bring the bout back exactly.
//
// The record is written in one place for every handler, timer, key and dialog: the journal is
// the first follower of the bout's feed (bout/BoutFeed.h), so a change is written, if it differs
// from the last record, before any board or page is told of it.

#include "bout/BoutSnapshot.h"

#include <QObject>

#include <optional>

class QLabel;

namespace pelmar {

class TPelmarform;

class TBoutJournal : public QObject {
    Q_OBJECT
public:
    // Made by StartJournal as a child of the console; the console's own journal keeps the records.
    explicit TBoutJournal(TPelmarform &console);
    ~TBoutJournal() override;

    // From now on every change is journalled; the bout as it stands is the starting point.
    void Arm();
    // Writes the bout if it changed since the last record (force: whatever it is). False when
    // it could not be written.
    bool Sync(bool force = false);
    int recordsWritten() const { return m_written; }
    // The status-bar sign shown while the bout is not being journalled.
    QLabel *sign() const { return m_sign; }

private:
    void showSign();

    TPelmarform &m_console;
    QLabel *m_sign = nullptr;
    std::optional<BoutSnapshot> m_last;
    int m_rewrites = -1;
    int m_written = 0;
    bool m_armed = false;
};

// At start: checks the journal folder (a sign in the console while it cannot be written),
// offers to resume a bout left by a run that did not end, turns the other leftovers into story
// files as before, and starts journalling the bout. Returns the bout journal.
TBoutJournal *StartJournal(TPelmarform &console);

// The resume offer alone: the newest journal left behind that holds a bout record. Yes brings
// the bout back and removes that journal; No leaves it to become a recovered story file.
// Returns whether a bout was resumed.
bool OfferResume(TPelmarform &console, TBoutJournal &journal);

} // namespace pelmar
