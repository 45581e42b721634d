/*
 * Merges the errors that several trees give one token into a single ordered list. Errors present
 * in every tree are separated from those present in some, then each set is gathered into groups of
 * one apostille, the common errors going first and drawing in the partial ones that match. Each
 * group lands in the bucket of its certainty, and the output is written from the buckets only once
 * all the grouping is done. An exception raised while grouping therefore leaves both the output
 * and the marks on the errors untouched.
 */
#include "libparlance/results/FusionErreurs_p.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <list>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/results/ErrInfoImpl.h"

namespace correcteur::analyse {

namespace {

using Erreurs = std::vector<ErrInfo *>;

// Compares pointers: two distinct error objects with the same content count as different.
bool Contient(Erreurs const &liste, ErrInfo *e)
{
    return std::find(liste.begin(), liste.end(), e) != liste.end();
}

// Takes x into the group when it has the same apostille as the group's head,
// before the first member whose certainty is not above x's: the group stays in
// decreasing certainty, a newcomer going before its equals.
bool Grouper(ErrInfo *x, Erreurs &groupe)
{
    // The group must already hold an error, which the callers ensure by starting it with one. An
    // insertion at the front changes the head that later candidates are compared with.
    if (!x->MemeApostille(*groupe.front(), IdPrisme()))
        return false;
    auto const place = std::find_if(groupe.begin(), groupe.end(),
                                    [x](ErrInfo const *m) { return m->CertitudeInferieureOuEgale(*x); });
    groupe.insert(place, x);
    return true;
}

// Moves into the group every error of the list that it accepts.
void Absorbe(std::list<ErrInfo *> &liste, Erreurs &groupe)
{
    for (auto it = liste.begin(); it != liste.end();) {
        if (Grouper(*it, groupe))
            it = liste.erase(it);
        else
            ++it;
    }
}

// Keeps the first occurrence of each pointer, so the decreasing certainty of the group is
// preserved.
void RetireDoublons(Erreurs &groupe)
{
    Erreurs uniques;
    for (ErrInfo *e : groupe)
        if (!Contient(uniques, e))
            uniques.push_back(e);
    groupe.swap(uniques);
}

// Relies on the order kept by Grouper: the head has the highest certainty of the group. The upper
// bound is checked because the result indexes the three buckets.
int Niveau(Erreurs const &groupe)
{
    int const niveau = groupe.front()->DonneCertitude();
    if (niveau > 2)
        nbk::exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(niveau), 0, 2);
    return niveau;
}

} // namespace

void FusionneErreursGraphie(ErreursDUneGraphie const &graphie, std::function<bool(ErrInfo *)> const &active,
                            std::vector<ErrInfo *> &sortie)
{
    std::vector<Erreurs> const &e = graphie.erreurs;
    if (graphie.arbres.empty() || e.empty())
        return;
    std::list<ErrInfo *> communes;
    std::list<ErrInfo *> partielles;
    Erreurs vus;
    // With trees 4 and 7 and caller's tree 7, an unknown-word error seen only in tree 4 is dropped
    // here, while any other kind of error is kept from either tree.
    auto const gardeSiPartielle = [&](ErrInfo *x, std::size_t k) {
        if (!x->EstMotInconnu() || graphie.arbreAppelant == graphie.arbres[k])
            partielles.push_back(x);
    };
    for (ErrInfo *x : e[0]) {
        if (Contient(vus, x) || !active(x))
            continue;
        vus.push_back(x);
        // With a single tree the tested range is empty and the result is true, so all its accepted
        // errors are common.
        bool const partout =
            std::all_of(e.begin() + 1, e.end(), [x](Erreurs const &ek) { return Contient(ek, x); });
        if (partout)
            communes.push_back(x);
        else
            gardeSiPartielle(x, 0);
    }
    // An error missing from the first tree cannot be common, so the later trees only add partial
    // ones. The list of seen errors restarts for each tree: a partial error enters once per tree
    // that has it, and the size test further down counts on these repeats.
    for (std::size_t k = 1; k < e.size(); ++k) {
        vus.clear();
        for (ErrInfo *x : e[k]) {
            if (Contient(vus, x) || !active(x))
                continue;
            vus.push_back(x);
            if (std::find(communes.begin(), communes.end(), x) != communes.end())
                continue;
            gardeSiPartielle(x, k);
        }
    }

    std::array<std::vector<Erreurs>, 3> seaux;
    while (!communes.empty()) {
        Erreurs groupe{communes.front()};
        communes.pop_front();
        Absorbe(communes, groupe);
        // Read before the partial errors join, so that a surer partial error cannot raise the
        // bucket of a group of common errors.
        int const niveau = Niveau(groupe);
        Absorbe(partielles, groupe);
        RetireDoublons(groupe);
        seaux[niveau].push_back(std::move(groupe));
    }
    while (!partielles.empty()) {
        ErrInfo *const tete = partielles.front();
        Erreurs groupe{tete};
        partielles.pop_front();
        Absorbe(partielles, groupe);
        // Counted before duplicates go, as the repeats stand for trees. With three trees, one
        // error found in two of them gives 2 < 3 and is partial; if another error of the same
        // apostille comes from the third tree, the size is 3 and the group is not partial.
        bool const partiel = groupe.size() < graphie.arbres.size();
        int niveau = Niveau(groupe);
        RetireDoublons(groupe);
        // Tests the error that started the group, which may no longer be its head. A group started
        // by an unknown-word error keeps its bucket when its certainty is above 0.
        if (partiel && (niveau == 0 || !tete->EstMotInconnu())) {
            // Not every reading of the token agrees: shown as uncertain, or not at
            // all when alerts are off and there is nothing sure to offer.
            niveau = 0;
            if (!graphie.reglRapideAlertes && (!groupe.front()->EstErreur() || !graphie.changement))
                continue;
        }
        seaux[niveau].push_back(std::move(groupe));
    }

    for (int niveau = 2; niveau >= 0; --niveau)
        for (Erreurs const &groupe : seaux[niveau])
            for (ErrInfo *x : groupe) {
                static_cast<ErrInfoImpl *>(x)->MetsAffichePointDInterrogation(niveau == 0);
                sortie.push_back(x);
            }
}

} // namespace correcteur::analyse
