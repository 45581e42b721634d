#pragma once

#include <cstddef>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "libcorekit/platform/Journalisation.h"

// Qt's own messages in the program's journals. Every message goes to the
// black-box journal (Journalisation::AjouteEntree) under its logging category
// ("Qt" for the default one) as "Message de Qt - <kind> (<where>): <text>":
// debug at NiveauDebug, info at NiveauInfo, warning, critical and fatal at
// NiveauErreur. A line holds at most kTailleMaxLigne bytes of UTF-8.
//
// While no black box is open, and for every critical or fatal message, the line
// also goes to standard error. A message emitted while the same thread is
// already logging one (from inside the journal) is dropped. A fatal message is
// logged, then the process aborts, and the crash report follows.

// Installs the handler (idempotent); the previous handler is forgotten.
void InstalleGestionnaireMessagesQt();

namespace GestionnaireMessagesQt {

inline constexpr std::size_t kTailleMaxLigne = 4096;

// The handler itself (any thread).
void TraiteMessage(QtMsgType type, QMessageLogContext const &contexte, QString const &message);

// Its parts, for the tests.
eNiveauJournal NiveauPour(QtMsgType type);
// The message's category, "Qt" for none or Qt's "default".
QString CategoriePour(QMessageLogContext const &contexte);
// The journal text, UTF-8, at most kTailleMaxLigne bytes and never cut inside a
// character; zero characters become U+FFFD.
QByteArray FormateLigne(QtMsgType type, QMessageLogContext const &contexte, QString const &message);

// For the tests: called on the logging thread with each line just handed to
// the journal, while the thread counts as logging (null: none).
using ObservateurLignes = void (*)(QByteArray const &ligne);
void MetsObservateur(ObservateurLignes observateur);

} // namespace GestionnaireMessagesQt
