// What ties the modified-entries store to the program: its file in the
// account's cloud folder, the managers that say which dictionaries are
// published, and the one store. Apart from the store so that its reader can be
// built alone (the fuzz harness).

#include <mutex>

#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/EntreesModifieesParPublication.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"

UniChemin DonneFichierMetadonneesLocales()
{
    UniChemin const dossier = DonneDossierNuvarisCompte();
    if (dossier.EstVide())
        return {};
    return dossier.DonneChaineEnAjoutantComposantChemin(UniChemin(std::u16string_view(kNomFichierMetadonneesLocales)));
}

void EntreesModifieesParPublication::NoteEntreeModifiee(int type, nbk::ChaineN const &identDico, int32_t entree)
{
    GestionnaireDocumentsPersonnels *gestionnaire = DonneGestionnaireDocuments(type);
    if (gestionnaire == nullptr)
        return;
    std::shared_ptr<DocumentPersonnel> const document = gestionnaire->DonneDocument(identDico);
    // Only a dictionary the user published and owns is tracked.
    if (!document || !document->DonneDocumentNuvaris() || !document->EstPartageay() || !document->EstProprietaire())
        return;
    NoteEntreeSuivie(identDico, entree);
}

bool EntreesModifieesParPublication::EstEntreeModifiee(std::shared_ptr<MotModifiable> const &mot) const
{
    return mot && EstEntreeModifiee(mot->DonneIdentDico(), static_cast<int32_t>(mot->DonneIdEntier()));
}

void EntreesModifieesParPublication::OublieEntrees(std::vector<std::shared_ptr<MotModifiable>> const &mots)
{
    if (mots.empty() || !mots.front())
        return;
    auto const trouve = entreesModifiees.find(mots.front()->DonneIdentDico());
    if (trouve == entreesModifiees.end())
        return;
    for (std::shared_ptr<MotModifiable> const &mot : mots)
        if (mot)
            trouve->second.erase(static_cast<int32_t>(mot->DonneIdEntier()));
    Sauvegarde();
}

namespace {

std::once_flag gCreation;
EntreesModifieesParPublication *gEntrees = nullptr;

} // namespace

EntreesModifieesParPublication &DonneEntreesModifieesParPublication()
{
    std::call_once(gCreation, [] { gEntrees = new EntreesModifieesParPublication(); });
    // Asked again after the shut-down released it (GUI thread only by then).
    if (gEntrees == nullptr)
        gEntrees = new EntreesModifieesParPublication();
    return *gEntrees;
}

void LibereEntreesModifieesParPublication()
{
    delete gEntrees;
    gEntrees = nullptr;
}
