/*
 * Supplies what the kinds of synchronised documents share: the data folder made at construction,
 * the stored error and the switch between on and off. The error is read and replaced under its own
 * mutex, and DonneErreur returns a copy.
 */
#include "Quorvel/cloud-sync/GestionnaireDocumentsSynchronisables.h"

#include <QDir>
#include <QFileInfo>

#include "Quorvel/cloud-sync/SynchroNuvaris.h"

namespace synchro {

GestionnaireDocumentsSynchronisables::GestionnaireDocumentsSynchronisables(ContextePerso *contexte_)
    : contexte(contexte_)
{
    QString const dossier(DonneDossierDonneesApplication());
    if (!dossier.isEmpty() && !QFileInfo(dossier).isDir())
        QDir().mkpath(dossier);
}

GestionnaireDocumentsSynchronisables::~GestionnaireDocumentsSynchronisables() = default;

bool GestionnaireDocumentsSynchronisables::AErreurBloquante() const
{
    std::lock_guard<std::mutex> garde(verrouErreur);
    return erreur.has_value();
}

void GestionnaireDocumentsSynchronisables::MetsAJourSelonReglages()
{
    // The three calls here are pure virtual in the base, so this must not run from the base's
    // constructor or destructor.
    if (EstSynchroActive())
        ActiveSynchronisation();
    else
        DesactiveSynchronisation();
}

std::optional<DErreur> GestionnaireDocumentsSynchronisables::DonneErreur() const
{
    std::lock_guard<std::mutex> garde(verrouErreur);
    return erreur;
}

void GestionnaireDocumentsSynchronisables::MetsErreur(std::optional<DErreur> nouvelle)
{
    // An empty optional clears the error.
    std::lock_guard<std::mutex> garde(verrouErreur);
    erreur = std::move(nouvelle);
}

} // namespace synchro
