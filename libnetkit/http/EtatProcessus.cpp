/*
 * Holds the HTTP client's process-wide state in function-local statics, built on first use, so
 * that none is reached before its construction whatever the order of static initialisation.
 */
#include "libnetkit/http/EtatProcessus_p.h"

#include <cstdint>

namespace netkit::interne {

std::mutex &Verrou()
{
    static std::mutex verrou;
    return verrou;
}

std::atomic<TravailleurRequeteInternet *> &Emplacement()
{
    static std::atomic<TravailleurRequeteInternet *> emplacement{nullptr};
    return emplacement;
}

QSemaphore &SemaphoreDemarrage()
{
    // Starts with no permit, so Initialise blocks until the worker's release.
    static QSemaphore semaphore(0);
    return semaphore;
}

std::atomic<bool> &ProxyChoisi()
{
    static std::atomic<bool> choisi{false};
    return choisi;
}

DJournalisation const &Categorie()
{
    static DJournalisation const categorie(u"Requête internet");
    return categorie;
}

void Journalise(eNiveauJournal niveau, QString const &texte)
{
    Journalisation::AjouteEntree(Categorie(), niveau, texte.toUtf8().constData());
}

QString Identifiant(void const *reponse) { return QString::number(reinterpret_cast<uintptr_t>(reponse)); }

} // namespace netkit::interne
