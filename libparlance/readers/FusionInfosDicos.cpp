/*
 * Chooses, for each requested list name, which of the base, local and received descriptions is
 * kept, and adds it to a result table. FusionneInfoDicos looks up the three versions,
 * FusionneInfoDico picks one by presence, content or date, and a display name read from the list's
 * file may then replace the merged one. The function that reads this name sits in one atomic
 * pointer shared by all merges, so it has to be installed before a merge that needs it.
 */
#include "libparlance/readers/FusionInfosDicos.h"

#include <atomic>

namespace dicoperso {

namespace {

std::atomic<LecteurNomListe> gLecteurNom{nullptr};

// The one of the two that has the date wins; both: the received one on a greater
// or equal date. Empty when neither has it.
std::optional<bool> RecueGagneSelon(std::optional<int64_t> const &recue, std::optional<int64_t> const &locale)
{
    if (!recue && !locale)
        return std::nullopt;
    if (recue && locale)
        return *recue >= *locale;
    return recue.has_value();
}

} // namespace

InfoDico *FusionneInfoDico(nbk::ChaineN const &nom, std::optional<InfoDico> &base, std::optional<InfoDico> &locale,
                           std::optional<InfoDico> &recue, InfoDico &resultat,
                           std::set<nbk::ChaineN> const *nomsForces, bool *estForce)
{
    if (nomsForces && nomsForces->count(nom)) {
        if (estForce)
            *estForce = true;
        return recue ? &*recue : nullptr;
    }
    if (!locale && !recue)
        return base ? &*base : nullptr;
    if (!locale)
        return &*recue;
    if (!recue)
        return &*locale;
    if (!locale->informations || !recue->informations) {
        // With information missing on a side there are no two sets of dates to compare. A received
        // entry equal to the base brings no change, so the local one stays.
        if (base && *recue == *base)
            return &*locale;
        return recue->EstVide() ? &*locale : &*recue;
    }
    Informations const &r = *recue->informations;
    Informations const &l = *locale->informations;
    std::optional<bool> recueGagne = RecueGagneSelon(r.dateModification, l.dateModification);
    // Creation dates count only when neither side has a modification date. If both were modified
    // at 100, the received entry wins here whatever the creation dates; if only the local one has
    // a modification date, it wins.
    if (!recueGagne)
        recueGagne = RecueGagneSelon(r.dateCreation, l.dateCreation);
    resultat = recueGagne.value_or(false) ? *recue : *locale;
    return &resultat;
}

bool EstNomFichierSimple(nbk::ChaineN const &nom)
{
    if (nom.EstVide() || nom == nbk::ChaineN(u".") || nom == nbk::ChaineN(u".."))
        return false;
    // Dots are refused only as the whole name: "a..b" passes, while "../a" fails on its slash.
    for (char16_t c : nom)
        if (c == u'/' || c == 0)
            return false;
    return true;
}

bool FusionneInfoDicos(ContextePerso const &perso, std::vector<nbk::ChaineN> const &noms,
                       TableInfosDicos const &base, TableInfosDicos const &locale, TableInfosDicos const &recue,
                       TableInfosDicos &resultat, std::filesystem::path const &dossier, eTypeDico type,
                       std::set<nbk::ChaineN> const *nomsForces)
{
    for (nbk::ChaineN const &nom : noms) {
        std::optional<InfoDico> b = DonneInfoDicoPourDonnees(base, type, nom);
        std::optional<InfoDico> l = DonneInfoDicoPourDonnees(locale, type, nom);
        std::optional<InfoDico> r = DonneInfoDicoPourDonnees(recue, type, nom);
        InfoDico fusion;
        bool force = false;
        // The pointer leads into b, l, r or fusion, which last for one pass of the loop, so the
        // entry must be copied into resultat before the pass ends.
        InfoDico *choisie = FusionneInfoDico(nom, b, l, r, fusion, nomsForces, &force);
        if (!choisie)
            continue;
        LecteurNomListe const lecteur = gLecteurNom.load();
        // The name becomes a path component: a name that could leave the folder
        // (or name the folder itself) is never read from disk.
        if (choisie->informations && !force && lecteur && (type == TypeDicoMots || type == TypeDicoAlertes) &&
            EstNomFichierSimple(nom)) {
            std::filesystem::path const chemin = dossier / std::filesystem::path(UniChaine(nom).DonneUTF8().get());
            UniChaine const nomLu =
                lecteur(perso, type, UniChemin(UniChaine(chemin.string().c_str(), UniChaine::kCodageUTF8)));
            if (!nomLu.EstVide())
                choisie->informations->nom = nomLu;
        }
        // A name repeated in noms is merged again, but its first result stays.
        resultat[type].try_emplace(nom, *choisie);
    }
    return true;
}

void MetsLecteurNomListe(LecteurNomListe lecteur)
{
    gLecteurNom.store(lecteur);
}

} // namespace dicoperso
