// The alert collection's lists: which lists to load, loading them, adding and
// removing lists, new identifiers, writing them all back, reading a list's
// identity without loading it, and the three-way merge of the cloud
// synchronisation.

#include "libparlance/personal/AlertesPerso.h"

#include <algorithm>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/UUID.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libcorekit/settings/InfoDicoReseau.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/FichierListeAlertes_p.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

// AjouteDico puts the name of the refused list in {1}, not the name of the loaded list that holds
// the same identifier.
constexpr ChaineLocalisable kMsgDejaChargee("Cette liste de règles est déjà chargée : « {1} »", "", "Ling");

// An empty path counts as no file. Lists kept in the host's streams have such a path, so it must
// not reach the file system test.
bool FichierExiste(UniChemin const &chemin)
{
    return !chemin.EstVide() && nbk::Fichier::FichierExiste(chemin);
}

} // namespace

// Sets the flag and nothing else: lists already loaded keep their state. LisLesDicosSurDisque
// consults it when it decides whether lists may be added, so it has to be set before that call to
// count.
void AlertesPerso::MetsOuvertureEnLectureSeule(bool lectureSeule)
{
    ouvertureEnLectureSeule = lectureSeule;
}

// ---- The documents to load ----------------------------------------------------------------

std::vector<DicoPrefUtilisateur> AlertesPerso::DonneListeDicos(UniChaine const &chaine) const
{
    std::vector<DicoPrefUtilisateur> listes;
    // The preference string can describe other kinds of personal documents too; only the records
    // flagged as alert lists are kept, in the order of the string.
    for (DicoPrefUtilisateur &document : DicoPrefUtilisateur::DonneDicosPrefUtilisateur(contexte, chaine))
        if (document.estListeAlertes)
            listes.push_back(std::move(document));
    return listes;
}

void AlertesPerso::InitialiseListeDocumentsACharger()
{
    // The preference records go in first, so the user's record of a list prevails over the
    // deployment's record of the same list. They are appended without a duplicate check: a second
    // call would list them twice.
    for (DicoPrefUtilisateur &document : DonneListeDicos(DonnePrefs().DonneChaineDicoAlerteAChargerSerialisay()))
        documentsACharger.push_back(std::move(document));
    // Each network list is compared with everything gathered so far, including the network lists
    // added by earlier turns of this loop. dejaLa only receives the match; its content is not
    // used.
    for (InfoDicoReseau const &reseau : DonnePrefs().DonneDicosAlerteReseau()) {
        DicoPrefUtilisateur dejaLa;
        if (!DicoPrefUtilisateur::DonneDicoPrefUtilisateur(documentsACharger, reseau, dejaLa))
            documentsACharger.emplace_back(contexte, reseau);
    }
}

bool AlertesPerso::LisLesDicosSurDisque(UniChaine &erreur)
{
    // The loop works on a copy because AjouteDico can append to documentsACharger, and can erase
    // from it through SupprimeDico, which would invalidate the iteration.
    std::vector<DicoPrefUtilisateur> const documents = documentsACharger;
    bool resultat = true;
    for (DicoPrefUtilisateur const &document : documents) {
        if (document.estReseau && !document.estPresent && !nbk::Fichier::FichierExiste(document.chemin)) {
            // A network list the deployment declares but nobody made yet.
            UniChaine ignore;
            // The message goes to a local string, so a failed creation shows in the returned
            // boolean and leaves erreur as it was. The tables are not rebuilt here: one rebuild
            // after the loop serves all the lists.
            std::shared_ptr<DicoAlertesPerso> const dico = AjouteDico(document, ignore, false, true);
            if (!dico || !dico->EstInitialisay())
                resultat = false;
        } else if (FichierExiste(document.chemin)) {
            // The answer is ignored on purpose of the contract: a list that exists but is refused
            // leaves its message in erreur and does not change the returned value. A file that is
            // missing and not a network list to create is passed over without a message.
            AjouteDico(document, erreur, false, true);
        }
    }
    // Stays false when documents are opened read only, whatever the preferences or the network
    // lists would allow.
    bool permis = false;
    if (!ouvertureEnLectureSeule) {
        permis = DonnePrefs().OnPermetCreationEtAjoutDeDicoAlerte();
        // A writable network list lets the user add rules to it.
        for (DicoPrefUtilisateur const &document : documents) {
            if (permis)
                break;
            permis = document.estReseau && !document.DonneEstLectureSeule() &&
                     RoutinesFichier::PeutEcrire(document.chemin);
        }
    }
    contexte.DonnePrefsPrivees().MetsPermetAjoutDicoAlerte(permis);
    // Has to follow the loop, since the lists were added with the rebuild turned off and their
    // rules are not in the tables yet.
    RecreeTableAlertes();
    return resultat;
}

// ---- Adding and removing lists ----------------------------------------------------------------

std::shared_ptr<DicoAlertesPerso> AlertesPerso::AjouteDico(DicoPrefUtilisateur const &document, UniChaine &erreur,
                                                         bool recreeTables, bool creeSiAbsent)
{
    std::shared_ptr<DicoAlertesPerso> dico;
    try {
        dico = std::make_shared<DicoAlertesPerso>(contexte, document.chemin, document.nom, true, document.identifiant);
    } catch (nbk::exceptions::Exception const &e) {
        // A file that exists but cannot be opened.
        erreur = e.MessageComplet();
        return nullptr;
    }
    // Creates the file only for a list that initialised properly; one that did not is left
    // unwritten and refused by the overload called below. The write comes before the record's
    // read-only state is applied to the list.
    if (creeSiAbsent && dico->EstInitialisay() && !nbk::Fichier::FichierExiste(document.chemin))
        dico->EcrisLeDico();
    // Both states are set before the list joins dicos, so the first table rebuild that sees the
    // list already knows whether it is active.
    dico->MetsEstActif(*this, document.DonneEstActif());
    dico->MetsEstLectureSeule(document.DonneEstLectureSeule());
    return AjouteDico(dico, erreur, recreeTables);
}

std::shared_ptr<DicoAlertesPerso> AlertesPerso::AjouteDico(std::shared_ptr<DicoAlertesPerso> dico, UniChaine &erreur,
                                                         bool recreeTables)
{
    if (!dico)
        return nullptr;
    // This check comes before anything is changed: a list that failed to read leaves the loaded
    // lists, the tables and the documents to load untouched.
    if (!dico->EstInitialisay()) {
        erreur = dico->DonneMessageErreurInitialisation();
        return nullptr;
    }
    // Identifiers are the identity of a loaded list, whatever its name or path. Loading the same
    // file twice, or a copy of it that kept its identifier, therefore ends here.
    if (std::shared_ptr<DicoAlertesPerso> const existant = DonneDico(dico->DonneIdentifiant())) {
        // A list whose file disappeared gives way to the new one; a list kept in
        // the host's streams has no file and stays.
        bool const disparu = !existant->DonneChemin().EstVide() && !nbk::Fichier::FichierExiste(existant->DonneChemin());
        if (!disparu) {
            erreur = UniChaine(Localiser(contexte, kMsgDejaChargee)).Remplace(UniChaine(u"{1}"), dico->DonneNom());
            return nullptr;
        }
        // Also drops the old list's record from the documents to load, so the search further down
        // does not find the identifier and a record with the new path is appended.
        SupprimeDico(existant);
    }
    // The order matters: the list joins dicos and receives its link to the collection, then its
    // words are found again, and only then may the tables be rebuilt, because a rule whose words
    // are not found is set aside. A caller that passes recreeTables as false must finish with
    // FinModifs, or the new rules trigger nothing.
    dicos.push_back(dico);
    dico->collection = this;
    dico->InitialiseMots();
    if (recreeTables)
        RecreeTableAlertes();
    // Assignment, not insertion: when a list of the same identifier has just given way,
    // SupprimeDico left kExamineEntrees under this key, and the wider request to analyse
    // everything again must replace it.
    etatsDicosModifies[dico->DonneIdentifiant()] = kReanalyseTout;
    nbk::ChaineN const identifiant = dico->DonneIdentifiant();
    bool const connu = std::any_of(documentsACharger.begin(), documentsACharger.end(),
                                   [&](DicoPrefUtilisateur const &d) { return d.identifiant == identifiant; });
    if (!connu)
        documentsACharger.emplace_back(contexte, dico->DonneChemin(), identifiant, false, dico->EstActif(), true);
    return dico;
}

std::shared_ptr<DicoAlertesPerso> AlertesPerso::AjouteDico(std::shared_ptr<nbk::FluxEntree> entree,
                                                         std::shared_ptr<nbk::FluxSortie> sortie, UniChaine nom,
                                                         UniChaine &erreur, bool recreeTables, bool ecris,
                                                         bool nouvelIdentifiant)
{
    // Unlike the overload that takes a record, nothing is caught here: an exception raised while
    // the list is built reaches the caller.
    auto dico = std::make_shared<DicoAlertesPerso>(contexte, std::move(entree), std::move(sortie), std::move(nom),
                                                   true, nouvelIdentifiant);
    std::shared_ptr<DicoAlertesPerso> ajoute = AjouteDico(dico, erreur, recreeTables);
    // Writing waits for the list to be accepted, so a refused list leaves the output stream alone.
    // The outcome of the write is not reported; the list stays loaded either way.
    if (ajoute && ecris)
        ajoute->EcrisLeDico();
    return ajoute;
}

void AlertesPerso::SupprimeDico(std::shared_ptr<DicoAlertesPerso> const &dico)
{
    if (!dico)
        return;
    // The set shares ownership of the rules, which keeps them alive for the change tracking after
    // the list itself is gone.
    for (auto const &alerte : dico->DonneAlertes())
        alertesAVerifier.insert(alerte);
    std::erase(dicos, dico);
    // The host may still hold the list after its removal, so its link is cut to stop it from
    // reporting to this collection. A link to another collection is left as it is.
    if (dico->collection == this)
        dico->collection = nullptr;
    nbk::ChaineN const identifiant = dico->DonneIdentifiant();
    etatsDicosModifies[identifiant] = kExamineEntrees;
    // Must come after the list has left dicos, otherwise its rules would enter the tables again.
    RecreeTableAlertes();
    std::erase_if(documentsACharger, [&](DicoPrefUtilisateur const &d) { return d.identifiant == identifiant; });
}

void AlertesPerso::SupprimeDico(nbk::ChaineN const &identifiant)
{
    if (std::shared_ptr<DicoAlertesPerso> const dico = DonneDico(identifiant)) {
        SupprimeDico(dico);
        return;
    }
    // For a list that is not loaded there are no rules to examine: no change is recorded and the
    // tables stay as they are.
    std::erase_if(documentsACharger, [&](DicoPrefUtilisateur const &d) { return d.identifiant == identifiant; });
}

nbk::ChaineN AlertesPerso::ModifierIdentifiant(nbk::ChaineN const &ancien)
{
    std::shared_ptr<DicoAlertesPerso> const dico = DonneDico(ancien);
    if (!dico)
        return nbk::ChaineN();
    nbk::ChaineN const nouveau = nbk::UUID::UUID1().Chaine();
    if (!dico->ModifierIdentifiant(nouveau)) {
        // The file still holds the old identity (writes replace it only when
        // complete): the list and its record keep it too.
        dico->ModifierIdentifiant(ancien);
        return nbk::ChaineN();
    }
    // Only the first record with the old identifier is renamed, whereas SupprimeDico erases every
    // record that matches.
    for (DicoPrefUtilisateur &document : documentsACharger)
        if (document.identifiant == ancien) {
            document.identifiant = nouveau;
            break;
        }
    return nouveau;
}

bool AlertesPerso::EcrisLesDicosSurDisque() const
{
    bool tous = true;
    // Goes on after a failure, so that one list that cannot be written does not keep the others
    // from being saved. With no list loaded the answer is true.
    for (auto const &dico : dicos)
        if (!dico->EcrisLeDico())
            tous = false;
    return tous;
}

// ---- Reading without loading ------------------------------------------------------------------

std::shared_ptr<DicoAlertesPerso> AlertesPerso::DonneInfosObjDico(UniChemin const &chemin, bool lisAlertes) const
{
    // The path is compared before the file is opened. The exception thrown is a plain int, so a
    // handler for exception classes does not catch it; callers need one for int.
    for (auto const &dico : dicos)
        if (dico->DonneChemin() == chemin)
            throw -1;
    // The provisional name is the file name without its extension: a path ending in "Clients.xml"
    // gives "Clients". The list is not entered in dicos and gets no link to the collection.
    return std::make_shared<DicoAlertesPerso>(contexte, chemin, UniChaine(chemin.DonneDernierComposantCheminSaufExtension()),
                                              lisAlertes, nbk::ChaineN());
}

std::shared_ptr<DicoAlertesPerso> AlertesPerso::DonneInfosObjDico(std::shared_ptr<nbk::FluxEntree> entree,
                                                                std::shared_ptr<nbk::FluxSortie> sortie,
                                                                bool lisAlertes) const
{
    // A stream has no path to compare, so nothing is refused as already loaded here. The last
    // argument, false, asks for no new identifier, since the caller wants the list's own identity.
    return std::make_shared<DicoAlertesPerso>(contexte, std::move(entree), std::move(sortie), UniChaine(), lisAlertes,
                                              false);
}

UniChaine AlertesPerso::DonneAttributNom(UniChemin const &chemin)
{
    return personnel::LisNomListeAlertes(chemin);
}

std::vector<uint32_t> AlertesPerso::DonneLanguesPossiblesPourDicos() const
{
    // Each value is a set of a single language: French (1) gives 1 << 1 = 2 and English (2) gives
    // 1 << 2 = 4, the form that DonneTitresFixes takes for a language set. Two modules of one
    // language would give the same value twice.
    std::vector<uint32_t> langues;
    for (LibparlanceAbs *module : DonneModulesDeLangueCharges())
        if (module != nullptr)
            langues.push_back(uint32_t(1) << static_cast<uint32_t>(module->DonneLangue()));
    return langues;
}

// ---- Merging ------------------------------------------------------------------------------------

namespace {

// An input of the merge: a list read whole, or (for no input at all) an empty
// list that read nothing; null when the input exists but cannot be read.
std::shared_ptr<DicoAlertesPerso> LisEntreeMerge(ContextePerso &contexte, std::shared_ptr<nbk::FluxEntree> entree)
{
    if (!entree)
        return std::make_shared<DicoAlertesPerso>(contexte);
    try {
        auto dico = std::make_shared<DicoAlertesPerso>(contexte, std::move(entree), nullptr, UniChaine(), true, false);
        // Initialisation alone is not enough: a list that read no document would pass for one
        // without rules, so it is turned into null and stops the merge.
        return dico->EstInitialisay() && dico->ALuUnDocument() ? dico : nullptr;
    } catch (...) {
        // Whatever is thrown becomes null, which Fusionne reports as kMergeEntreeIllisible; no
        // read error leaves Merge as an exception from here.
        return nullptr;
    }
}

std::shared_ptr<DicoAlertesPerso> LisEntreeMerge(ContextePerso &contexte, UniChemin const &chemin)
{
    // This holds for the local version as well as for the ancestor: a path that is empty or names
    // no file is merged as a list without rules.
    if (!FichierExiste(chemin))
        return std::make_shared<DicoAlertesPerso>(contexte);
    try {
        auto dico = std::make_shared<DicoAlertesPerso>(contexte, chemin, UniChaine(), true, nbk::ChaineN());
        return dico->EstInitialisay() && dico->ALuUnDocument() ? dico : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// The result is a list that read nothing and writes to the merge's output.
AlertesPerso::eResultatMerge Fusionne(std::shared_ptr<DicoAlertesPerso> const &ancetre,
                                      std::shared_ptr<DicoAlertesPerso> const &premier,
                                      std::shared_ptr<DicoAlertesPerso> const &second, DicoAlertesPerso &resultat)
{
    // An unreadable input would read as "every rule deleted": nothing is
    // written, so that neither side loses its rules.
    if (!ancetre || !premier || !second)
        return AlertesPerso::kMergeEntreeIllisible;
    return resultat.Fusionne(*ancetre, *premier, *second) ? AlertesPerso::kMergeReussi
                                                          : AlertesPerso::kMergeEcritureEchouee;
}

} // namespace

AlertesPerso::eResultatMerge AlertesPerso::Merge(std::shared_ptr<nbk::FluxEntree> ancetre,
                                                 std::shared_ptr<nbk::FluxEntree> premier,
                                                 std::shared_ptr<nbk::FluxEntree> second,
                                                 std::shared_ptr<nbk::FluxSortie> resultat) const
{
    // LisEntreeMerge would take a null stream for an empty list, which is right for the ancestor
    // alone, so the two versions are checked first. A missing output gives the same result code as
    // a missing version.
    if (!premier || !second || !resultat)
        return kMergeEntreeIllisible;
    auto const a = LisEntreeMerge(contexte, std::move(ancetre));
    auto const p = LisEntreeMerge(contexte, std::move(premier));
    auto const s = LisEntreeMerge(contexte, std::move(second));
    // The output is attached to a list that has read nothing, once the three inputs have been
    // read. Attaching it is separate from writing, which is left to Fusionne after its check of
    // the inputs.
    DicoAlertesPerso fusion(contexte);
    fusion.MetsDestination(UniChemin(), std::move(resultat));
    return Fusionne(a, p, s, fusion);
}

AlertesPerso::eResultatMerge AlertesPerso::Merge(UniChemin const &ancetre, UniChemin const &premier,
                                                 nbk::TamponMemoire second, UniChemin const &resultat) const
{
    auto const a = LisEntreeMerge(contexte, ancetre);
    auto const p = LisEntreeMerge(contexte, premier);
    // The other version comes from memory and is wrapped in a stream that is never null, so it
    // cannot be taken for an absent input as the two paths can.
    auto const s = LisEntreeMerge(contexte, std::make_shared<nbk::TamponMemoire>(std::move(second)));
    DicoAlertesPerso fusion(contexte);
    fusion.MetsDestination(resultat, nullptr);
    return Fusionne(a, p, s, fusion);
}
