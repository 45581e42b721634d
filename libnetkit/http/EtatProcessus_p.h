#pragma once

// Private to libnetkit: the process-wide state of the HTTP client.

#include <atomic>

#include <mutex>

#include <QSemaphore>
#include <QString>

#include "libcorekit/platform/Journalisation.h"

class TravailleurRequeteInternet;

namespace netkit::interne {

// Guards the worker slot: held while a record is handed over, while a reply
// object is moved to the worker's thread, while a reply getter waits for the
// worker, and by the start and stop of the worker. Nothing on the worker thread
// takes it.
std::mutex &Verrou();
// The one running worker, null when none. Written under the lock; read without it
// only for the early test of Initialise.
std::atomic<TravailleurRequeteInternet *> &Emplacement();
// Released once by the worker's thread when its set-up is done.
QSemaphore &SemaphoreDemarrage();

// Whether a proxy was chosen (MetsProxy with anything but DefaultProxy): the
// worker then leaves the system proxy configuration off.
std::atomic<bool> &ProxyChoisi();

DJournalisation const &Categorie();
void Journalise(eNiveauJournal niveau, QString const &texte);

// A network reply's address as the decimal number that ties the lines of one
// request together.
QString Identifiant(void const *reponse);

} // namespace netkit::interne
