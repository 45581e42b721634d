// The three-way merge of dictionary folders: the last synchronised version
// (parent), the local one (left) and the received one (right) give a result
// folder with one file per dictionary. A dictionary changed on one side only is
// that side's file, copied whole; the engine merges the content only of
// dictionaries changed on both sides (over an empty copy when both sides added
// it). Everything is decided before anything is written, so a failure found
// while reading leaves the result folder untouched.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glog/logging.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/settings/DossiersDicos_p.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "LibQuorvel/settings/ReglagesService_p.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"

namespace fs = std::filesystem;

namespace {

using dossiersdicos::Cite;
using dossiersdicos::eEntreeDossier;
using dossiersdicos::ExamineEntree;
using dossiersdicos::NomDe;
using dossiersdicos::PlusPetitParNom;
using reglagesservice::Prefixe;

// The files of premiers whose name is not among those of seconds (both sorted
// by name), in name order.
std::vector<fs::path> SaufNoms(std::vector<fs::path> const &premiers, std::vector<fs::path> const &seconds)
{
    // Only names are compared, so files from different folders can match. The paths returned are
    // those of premiers: p/a and p/b without g/b leaves p/a. Unsorted input would give wrong
    // results.
    std::vector<fs::path> reste;
    std::set_difference(premiers.begin(), premiers.end(), seconds.begin(), seconds.end(), std::back_inserter(reste),
                        PlusPetitParNom);
    return reste;
}

// The names present in both lists, again as paths of premiers; both lists must be sorted by
// PlusPetitParNom.
std::vector<fs::path> AvecNoms(std::vector<fs::path> const &premiers, std::vector<fs::path> const &seconds)
{
    std::vector<fs::path> communs;
    std::set_intersection(premiers.begin(), premiers.end(), seconds.begin(), seconds.end(),
                          std::back_inserter(communs), PlusPetitParNom);
    return communs;
}

bool Existe(fs::path const &dossier)
{
    // The error_code form keeps a failing status from throwing; a folder whose status cannot be
    // read counts as missing.
    std::error_code erreur;
    return fs::exists(fs::status(dossier, erreur)) && !erreur;
}

// Whether the files of that name in both folders hold the same bytes; none
// when one is no dictionary file or cannot be read.
std::optional<bool> MemeContenu(fs::path const &dossierA, fs::path const &dossierB, std::string const &nom)
{
    // Both entries are examined before any content is compared, so a missing file or a folder of
    // that name gives no answer rather than "different". Callers must tell that empty result from
    // false.
    if (ExamineEntree(dossierA, dossierA / nom) != eEntreeDossier::Dictionnaire ||
        ExamineEntree(dossierB, dossierB / nom) != eEntreeDossier::Dictionnaire)
        return std::nullopt;
    return dossiersdicos::ContenusEgaux(dossierA / nom, dossierB / nom);
}

// Only the output side is set. The buffer is a TamponMemoire, which the final write in
// FusionneDicosPersos relies on when it casts sortieBinaire back.
rdico::FluxDicoPerso PaireResultat()
{
    rdico::FluxDicoPerso resultat;
    resultat.sortieBinaire = std::make_shared<nbk::TamponMemoire>(256);
    return resultat;
}

} // namespace

// Only the name of each candidate is used, not its folder. A name whose content differs between
// the two folders is added to modifies as its path in dossierA, so the caller must pass as
// dossierA the side that still has the file. It stops at the first name that cannot be compared,
// and modifies may by then hold earlier ones.
bool ReglagesServiceLibparlance::IdentifieDicosSupprimesEtModifies(StTrace const &trace,
                                                                   std::vector<fs::path> const &candidats,
                                                                   fs::path const &dossierA, fs::path const &dossierB,
                                                                   std::vector<fs::path> &modifies)
{
    for (fs::path const &candidat : candidats) {
        std::string const nom = NomDe(candidat);
        std::optional<bool> const egaux = MemeContenu(dossierB, dossierA, nom);
        if (!egaux) {
            LOG(ERROR) << Prefixe(trace) << "La récupération des flux associés au dico perso " << nom << " a échoué.";
            return false;
        }
        if (!*egaux)
            modifies.push_back(dossierA / nom);
    }
    return true;
}

// Works in three stages: list the folders, sort every name into "copy" (aCopier) or "merged in
// memory" (fusionnes), then write. On success it returns the identifiers of the files placed in
// resultat; nullopt stands for any failure. The context is only used through const access.
std::optional<std::vector<nbk::ChaineN>> ReglagesServiceLibparlance::FusionneDicosPersos(
    StTrace const &trace, ContextePerso const &contexte, fs::path const &parent, fs::path const &gaucheDonne,
    fs::path const &droiteDonne, fs::path const &resultat, dicoperso::eTypeDico type,
    std::set<nbk::ChaineN> const *exclus)
{
    std::vector<fs::path> fichiersParent;
    std::vector<fs::path> fichiersGauche;
    std::vector<fs::path> fichiersDroite;
    std::vector<fs::path> exclusDroite;
    if (!RecupereFichiersDicosPersos(trace, contexte, parent, fichiersParent, exclus, nullptr)) {
        LOG(ERROR) << Prefixe(trace)
                   << "La récupération des dictionnaires personnels à partir des fichiers de la fusion a échoué.";
        return std::nullopt;
    }
    // A side whose folder is missing while the parent holds dictionaries has
    // not been received or kept: it stands for the parent, never for the
    // deletion of every dictionary.
    fs::path gauche = gaucheDonne;
    fs::path droite = droiteDonne;
    std::vector<fs::path> tousParent;
    // The second listing passes no exclusion set and runs only if the first found nothing, so a
    // parent holding nothing but excluded dictionaries still counts as non-empty.
    bool const parentNonVide = !fichiersParent.empty() ||
                               (RecupereFichiersDicosPersos(trace, contexte, parent, tousParent, nullptr, nullptr) &&
                                !tousParent.empty());
    // With a parent holding a and b and no right folder, right becomes the parent: neither file
    // looks deleted, and left's changes and deletions go through. This must happen before the
    // sides are listed. When the parent is empty, a missing side is left as given.
    for (fs::path *cote : {&gauche, &droite}) {
        if (parentNonVide && !Existe(*cote)) {
            LOG(WARNING) << Prefixe(trace) << "Le répertoire de dictionnaires personnels " << Cite(*cote)
                         << " de la fusion n'existe pas; on le considère inchangé par rapport au répertoire parent "
                         << Cite(parent) << ".";
            *cote = parent;
        }
    }
    if (!RecupereFichiersDicosPersos(trace, contexte, gauche, fichiersGauche, exclus, nullptr) ||
        !RecupereFichiersDicosPersos(trace, contexte, droite, fichiersDroite, exclus, &exclusDroite)) {
        LOG(ERROR) << Prefixe(trace)
                   << "La récupération des dictionnaires personnels à partir des fichiers de la fusion a échoué.";
        return std::nullopt;
    }

    // What the listing of the right side put in exclusDroite is copied as it stands, without
    // comparison to the other two folders.
    std::vector<fs::path> aCopier = exclusDroite;
    // SaufNoms and AvecNoms need all three lists in this order.
    std::sort(fichiersParent.begin(), fichiersParent.end(), PlusPetitParNom);
    std::sort(fichiersGauche.begin(), fichiersGauche.end(), PlusPetitParNom);
    std::sort(fichiersDroite.begin(), fichiersDroite.end(), PlusPetitParNom);

    // Added on one side only: that side's file.
    {
        // Parent a, left a, b, c and right a, c, d: the additions are b, c on the left and c, d on
        // the right, so b and d are copied. c, added by both, is left to the communs2 loop.
        std::vector<fs::path> const ajoutsGauche = SaufNoms(fichiersGauche, fichiersParent);
        std::vector<fs::path> const ajoutsDroite = SaufNoms(fichiersDroite, fichiersParent);
        std::vector<fs::path> const seulsGauche = SaufNoms(ajoutsGauche, ajoutsDroite);
        std::vector<fs::path> const seulsDroite = SaufNoms(ajoutsDroite, ajoutsGauche);
        std::merge(seulsGauche.begin(), seulsGauche.end(), seulsDroite.begin(), seulsDroite.end(),
                   std::back_inserter(aCopier), PlusPetitParNom);
    }

    // Deleted on one side: the other side's file when it changed it.
    bool echec = false;
    {
        // A name gone from both sides is removed from each difference below and so never reaches
        // the result. A name gone from one side is kept only if the other side's file differs from
        // the parent's: an unchanged file lets the deletion stand, a changed one wins over it.
        std::vector<fs::path> const supprimesGauche = SaufNoms(fichiersParent, fichiersGauche);
        std::vector<fs::path> const supprimesDroite = SaufNoms(fichiersParent, fichiersDroite);
        bool const okGauche = IdentifieDicosSupprimesEtModifies(
            trace, SaufNoms(supprimesGauche, supprimesDroite), droite, parent, aCopier);
        // Both directions run before either result is tested, so a failure on each side gets its
        // own log line.
        bool const okDroite = IdentifieDicosSupprimesEtModifies(
            trace, SaufNoms(supprimesDroite, supprimesGauche), gauche, parent, aCopier);
        if (!okGauche || !okDroite) {
            LOG(ERROR) << Prefixe(trace) << "L'identification des dictionnaires supprimés et modifiés a échoué.";
            // The failure is remembered, not returned at once, so that the loops below can still
            // report further problems; the test of echec before the first copy stops the merge.
            echec = true;
        }
    }

    // Splits the names present on both sides: communs3 also exist in the parent, communs2 do not.
    // The paths are those of the left folder, but only their names are used.
    std::vector<fs::path> const communs = AvecNoms(fichiersGauche, fichiersDroite);
    std::vector<fs::path> const communs3 = AvecNoms(communs, fichiersParent);
    std::vector<fs::path> const communs2 = SaufNoms(communs, fichiersParent);
    std::vector<rdico::InfoFluxDicoPerso> fusionnes;

    // The engine's merge of three versions into a new buffer; false after its line.
    auto fusionne = [&](std::string const &nom, rdico::FluxDicoPerso const &p, rdico::FluxDicoPerso const &g,
                        rdico::FluxDicoPerso const &d) {
        // Each merge gets its own output buffer, and nothing reaches the disk here. A type other
        // than words or alerts leaves ok false and is treated as a failed merge.
        rdico::FluxDicoPerso sortie = PaireResultat();
        bool ok = false;
        try {
            if (type == dicoperso::TypeDicoMots)
                ok = contexte.DonneCtrlDicoPerso().Merge(p, g, d, sortie);
            else if (type == dicoperso::TypeDicoAlertes)
                ok = contexte.DonneAlertesPerso().Merge(p.entreeBinaire, g.entreeBinaire, d.entreeBinaire,
                                                        sortie.sortieBinaire) == AlertesPerso::kMergeReussi;
        } catch (...) {
            ok = false;
        }
        // An unmerged dictionary must not be written as an empty file.
        if (!ok) {
            LOG(ERROR) << Prefixe(trace) << "La fusion du contenu du dico perso " << nom
                       << " a échoué; la fusion de l'ensemble des dicos persos est donc un échec.";
            return false;
        }
        // Reached only after a successful merge, so every entry of fusionnes is fit to be written.
        fusionnes.push_back({nbk::ChaineN(nom, nbk::ChaineN::kCodageUTF8), std::move(sortie)});
        return true;
    };

    for (fs::path const &commun : communs3) {
        std::string const nom = NomDe(commun);
        std::optional<rdico::FluxDicoPerso> const p = RecupereFluxDicoPerso(trace, parent, nom);
        std::optional<rdico::FluxDicoPerso> const g = RecupereFluxDicoPerso(trace, gauche, nom);
        std::optional<rdico::FluxDicoPerso> const d = RecupereFluxDicoPerso(trace, droite, nom);
        // The comparison is made only when all three streams were obtained; otherwise the empty
        // value leads to the error below.
        std::optional<bool> const gaucheInchange = p && g && d ? MemeContenu(parent, gauche, nom) : std::nullopt;
        // Right is compared only when left is known to have changed. If not, false merely fills
        // the optional so that the test below does not see an error; it is not used as an answer,
        // since the unchanged-left case is decided first.
        std::optional<bool> const droiteInchange =
            gaucheInchange && !*gaucheInchange ? MemeContenu(parent, droite, nom) : std::optional<bool>(false);
        if (!gaucheInchange || !droiteInchange) {
            LOG(ERROR) << Prefixe(trace) << "La récupération des flux parent, gauche et droit associés au dico perso "
                       << nom << ", nécessaires pour une fusion, a échoué.";
            echec = true;
            break;
        }
        // An unchanged left gives right's file, even when right is unchanged too, as both then
        // hold the same bytes. Only when both differ from the parent does the engine merge,
        // including when both made the same change.
        if (*gaucheInchange)
            aCopier.push_back(droite / nom);
        else if (*droiteInchange)
            aCopier.push_back(gauche / nom);
        else if (!fusionne(nom, *p, *g, *d))
            return std::nullopt;
    }

    for (fs::path const &commun : communs2) {
        std::string const nom = NomDe(commun);
        std::optional<bool> const egaux = MemeContenu(gauche, droite, nom);
        std::optional<rdico::FluxDicoPerso> const g = RecupereFluxDicoPerso(trace, gauche, nom);
        std::optional<rdico::FluxDicoPerso> const d = RecupereFluxDicoPerso(trace, droite, nom);
        if (!egaux || !g || !d) {
            LOG(ERROR) << Prefixe(trace) << "La récupération des flux gauche et droit associés au dico perso " << nom
                       << ", nécessaires pour une fusion, a échoué.";
            return std::nullopt;
        }
        // Identical additions need no ancestor and no merge; either file would do.
        if (*egaux) {
            aCopier.push_back(droite / nom);
            continue;
        }
        // Both sides added it: their common ancestor is the dictionary without
        // its words or rules.
        auto const vide = std::make_shared<nbk::TamponMemoire>(256);
        bool copie = false;
        try {
            if (type == dicoperso::TypeDicoMots) {
                // The copy gets its own stream from a separate call instead of d, which has to
                // stay unread for the merge that follows.
                std::optional<rdico::FluxDicoPerso> const source = RecupereFluxDicoPerso(trace, droite, nom);
                rdico::FluxDicoPerso destination;
                destination.sortieBinaire = vide;
                copie = source && contexte.DonneCtrlDicoPerso().CreeCopieVideDicoPerso(*source, destination);
            } else if (type == dicoperso::TypeDicoAlertes) {
                std::optional<rdico::FluxDicoPerso> const source = RecupereFluxDicoPerso(trace, droite, nom);
                std::shared_ptr<DicoAlertesPerso> const dico =
                    source ? contexte.DonneAlertesPerso().DonneInfosObjDico(source->entreeBinaire, vide, false)
                           : nullptr;
                // The order counts: the object must exist and report itself initialised before it
                // is asked to write.
                copie = dico != nullptr && dico->EstInitialisay() && dico->EcrisLeDico();
            }
        } catch (...) {
            copie = false;
        }
        if (!copie) {
            LOG(ERROR) << Prefixe(trace)
                       << "La création d'une copie de dictionnaire personnel (vidée de ses mots ou alertes) en "
                          "mémoire a échoué (identificateur: "
                       << nom << "). La fusion de l'ensemble des dicos persos est donc un échec.";
            return std::nullopt;
        }
        // The copy was just written into this buffer, and the merge is about to read it as the
        // ancestor, so its position must go back to the start.
        vide->PositionneAuDebut();
        rdico::FluxDicoPerso ancetre;
        ancetre.entreeBinaire = vide;
        ancetre.sortieBinaire = std::make_shared<nbk::TamponMemoire>(256);
        if (!fusionne(nom, ancetre, *g, *d))
            return std::nullopt;
    }

    // The last exit before the result folder is touched: no statement above writes to it. Beyond
    // this point a failure returns nullopt but removes nothing, so files already placed stay in
    // the folder.
    if (echec)
        return std::nullopt;

    std::vector<nbk::ChaineN> identifiants;
    // Entries come from several of the steps above, so the order is not by name overall. The copy
    // refuses an existing name, so a name present twice in aCopier, or already in resultat, fails
    // the merge.
    for (fs::path const &source : aCopier) {
        std::string const nom = NomDe(source);
        identifiants.emplace_back(nom, nbk::ChaineN::kCodageUTF8);
        if (!dossiersdicos::CopieFichierSansEcraser(source, resultat, nom)) {
            LOG(ERROR) << Prefixe(trace) << "Le fichier du dictionnaire " << Cite(source)
                       << " n'a pas pu être copié en tant que " << Cite(resultat / nom) << ".";
            return std::nullopt;
        }
    }
    // Written like the copies: a file already in the result folder is never replaced.
    bool ecrits = true;
    for (rdico::InfoFluxDicoPerso const &info : fusionnes) {
        std::string const nom = nbk::to_string(info.identifiant);
        // The stream is held through a more general type, and the raw bytes and size are needed
        // here. A null pointer, should the output not be a TamponMemoire, is handled as a write
        // failure.
        auto const *tampon = dynamic_cast<nbk::TamponMemoire const *>(info.flux.sortieBinaire.get());
        // Reset for each file and filled in by the write; it only chooses between the "writing"
        // and "opening" wording of the log line.
        bool ouvert = false;
        if (tampon != nullptr && dossiersdicos::EcrisFichierAtomique(resultat, nom, tampon->PreteDonneesBrutes(),
                                                                     tampon->Taille(), false, &ouvert))
            continue;
        LOG(ERROR) << Prefixe(trace) << (ouvert ? "L'écriture du fichier " : "L'ouverture du fichier ")
                   << Cite(resultat / nom) << " pour l'enregistrement du dictionnaire personnel a échoué.";
        ecrits = false;
        break;
    }
    if (!ecrits) {
        LOG(ERROR) << Prefixe(trace) << "L'enregistrement des flux à la fin de fusion des dicos persos a échoué.";
        return std::nullopt;
    }
    // Added only once every write has succeeded; merged dictionaries thus follow the copied ones
    // in the returned list.
    for (rdico::InfoFluxDicoPerso const &info : fusionnes)
        identifiants.push_back(info.identifiant);
    return identifiants;
}
