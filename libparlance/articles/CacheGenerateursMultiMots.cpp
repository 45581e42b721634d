/*
 * Keeps recently used multi-word search generators, so that a search like an earlier one can start
 * from a copy. Each entry pairs a key with a generator that the cache owns; the key carries an
 * EtatPersonnelRecherche, a snapshot of the user's settings, filter level and dictionary state. A
 * caller tries TrouveGenerateur first and hands a new generator to AjouteGenerateur when that
 * fails. Generators are cloned on the way in and on the way out, so no caller shares one with the
 * cache. The list runs from the latest used to the oldest, under one lock.
 */
#include "libparlance/articles/CacheGenerateursMultiMots.h"

#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"

// The settings are cloned, not referenced, so a key stored in the cache still describes the moment
// of its search after the user changes them.
EtatPersonnelRecherche::EtatPersonnelRecherche(ContextePerso const &contexte)
    : reglages(contexte.DonneReglagesLing().Clone()),
      niveauFiltrage(static_cast<int32_t>(contexte.DonnePrefs().DonneNiveauFiltrage())),
      etatDicos(contexte.DonneCtrlDicoPerso().DonneEtatDicos())
{
}

// Takes ownership of the settings, which may be null. In the initialiser list the names in
// brackets are the parameters, not the members they hide.
EtatPersonnelRecherche::EtatPersonnelRecherche(std::unique_ptr<ReglagesLinguistiques> reglages, int32_t niveauFiltrage,
                                               uint64_t etatDicos)
    : reglages(std::move(reglages)), niveauFiltrage(niveauFiltrage), etatDicos(etatDicos)
{
}

EtatPersonnelRecherche::~EtatPersonnelRecherche() = default;

// The caller owns the returned object. Null settings stay null in the copy.
CleGenerateurMultiMots::ObjetPossede *EtatPersonnelRecherche::Clone() const
{
    return new EtatPersonnelRecherche(std::unique_ptr<ReglagesLinguistiques>(reglages ? reglages->Clone() : nullptr),
                                      niveauFiltrage, etatDicos);
}

// This is looser than equality: the filter level and dictionary state must match exactly, but
// settings may differ as long as no difference falls under kChgmtInvalideResultats. Two null
// settings match; one null and one present do not.
bool EtatPersonnelRecherche::PermetReutilisation(EtatPersonnelRecherche const &autre) const
{
    if (niveauFiltrage != autre.niveauFiltrage || etatDicos != autre.etatDicos)
        return false;
    if (!reglages || !autre.reglages)
        return !reglages && !autre.reglages;
    return (reglages->CalculeChgmtReglages(*autre.reglages, nullptr) & kChgmtInvalideResultats) == 0;
}

CacheGenerateursMultiMots &CacheGenerateursMultiMots::Instance()
{
    // Never destroyed: searches may still run while the process ends.
    static auto *cache = new CacheGenerateursMultiMots();
    return *cache;
}

CacheGenerateursMultiMots::CacheGenerateursMultiMots() : entrees(16) {}

CacheGenerateursMultiMots::~CacheGenerateursMultiMots() = default;

namespace {

// An option left out of this comparison would let a generator made under one value serve a search
// that asks for another.
bool OptionsEgales(InterfaceRovavo_OptionRecherche const &a, InterfaceRovavo_OptionRecherche const &b)
{
    return a.RechercheEclair == b.RechercheEclair && a.InterjectionEnTete == b.InterjectionEnTete &&
           a.OptionConvertisseur1 == b.OptionConvertisseur1 && a.OptionConvertisseur2 == b.OptionConvertisseur2 &&
           a.TousLesResultats == b.TousLesResultats && a.ChangementLangue == b.ChangementLangue &&
           a.Langue == b.Langue;
}

bool TablesEgales(nbk::TableTriee<UniChaine, UniChaine> const &a, nbk::TableTriee<UniChaine, UniChaine> const &b)
{
    // Equal sizes are needed before the walk, because the loop tests only the end of a. Both
    // tables are sorted, so equal contents meet pair by pair.
    if (a.Taille() != b.Taille())
        return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
        if (!(ia->first == ib->first) || !(ia->second == ib->second))
            return false;
    return true;
}

} // namespace

// The casts give null when a key carries no object or one of another type, and such keys never
// match. The null tests come first because the last condition uses both pointers.
bool CacheGenerateursMultiMots::CorrespondA(CleGenerateurMultiMots const &cle, CleGenerateurMultiMots const &recherche)
{
    auto const *etat = dynamic_cast<EtatPersonnelRecherche const *>(cle.PreteObjet());
    auto const *etatRecherche = dynamic_cast<EtatPersonnelRecherche const *>(recherche.PreteObjet());
    return etat && etatRecherche && cle.PreteChaine() == recherche.PreteChaine() &&
           OptionsEgales(cle.DonneOption(), recherche.DonneOption()) &&
           TablesEgales(cle.PreteOptions(), recherche.PreteOptions()) && cle.DonneValeur() == recherche.DonneValeur() &&
           etat->PermetReutilisation(*etatRecherche);
}

// On success the caller owns the generator it receives; on failure the output pointer is left as
// it was.
bool CacheGenerateursMultiMots::TrouveGenerateur(CleGenerateurMultiMots const &cle,
                                                 XMLGenerateurMultiMotsImpl **generateur)
{
    std::lock_guard<std::mutex> garde(verrou);
    for (uint64_t i = 0; i < entrees.Taille(); ++i) {
        if (!CorrespondA(entrees[i].cle, cle))
            continue;
        // The copy is made before the entry is removed, since removal destroys the generator that
        // the entry owns. A second clone goes back into the list because the first goes to the
        // caller. With entries A, B, C, a hit on C leaves C, A, B.
        std::unique_ptr<XMLGenerateurMultiMotsImpl> copie(entrees[i].generateur->Clone());
        if (i != 0) {
            // The entry moves to the front under the caller's key, so that its
            // settings are the latest that used it.
            entrees.Enleve(i);
            entrees.InsereDebut(Entree{cle, std::unique_ptr<XMLGenerateurMultiMotsImpl>(copie->Clone())});
        }
        *generateur = copie.release();
        return true;
    }
    return false;
}

// No search for an equal key is made here: if one is already stored, the new entry stands in front
// and is found first. Above the limit, entries leave from the back, where the longest unused ones
// are.
void CacheGenerateursMultiMots::AjouteGenerateur(CleGenerateurMultiMots const &cle,
                                                 XMLGenerateurMultiMotsImpl const &generateur)
{
    std::lock_guard<std::mutex> garde(verrou);
    entrees.InsereDebut(Entree{cle, std::unique_ptr<XMLGenerateurMultiMotsImpl>(generateur.Clone())});
    while (entrees.Taille() > static_cast<uint64_t>(kNbMaxEntrees))
        entrees.EnleveDernier();
}

int32_t CacheGenerateursMultiMots::Taille() const
{
    std::lock_guard<std::mutex> garde(verrou);
    return static_cast<int32_t>(entrees.Taille());
}

// The position must lie between 0 and Taille() - 1, with 0 the latest used. Another thread may
// change the list between the two calls, as each takes the lock separately.
UniChaine CacheGenerateursMultiMots::DonneVedette(int32_t position) const
{
    std::lock_guard<std::mutex> garde(verrou);
    return entrees[static_cast<uint64_t>(position)].cle.PreteChaine();
}

// Copies already handed out by TrouveGenerateur are not affected, as they belong to their callers.
void CacheGenerateursMultiMots::Vide()
{
    std::lock_guard<std::mutex> garde(verrou);
    entrees.Vide();
}

ContexteProgressionRechercheMultiMotsImpl::~ContexteProgressionRechercheMultiMotsImpl() = default;
