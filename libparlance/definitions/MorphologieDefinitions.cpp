// The inflected forms of the headword: their kinds, the colouring of the
// letters that differ from a reference form, the current form, the test that
// avoids repeating the same pronunciations, and the list of every form with
// its working copy.

#include <algorithm>
#include <set>
#include <utility>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"

using Impl = XMLGenerateurDefinitionsImpl;

DescripteurMorpho::~DescripteurMorpho() = default;

// ---- Pronunciations by region ----

Impl::VarianteRegionalePhon::VarianteRegionalePhon()
    : phonetisationsParRegion(113, 0.8f), phonemesVariantes(113, 0.8f), phonemesSyllabes(113, 0.8f)
{
}

// Only the last homophone is compared, so a run of equal ones collapses to one, but A, B, A keeps
// all three.
void Impl::Morphologie::AjouteHomophone(HomophoneMorpho homophone)
{
    if (!homophones.EstVide() && homophones.Dernier() == homophone)
        return;
    homophones.Ajoute(std::move(homophone));
}

nbk::ListeT<Impl::PhonetisationFlexion> const &
Impl::VarianteRegionalePhon::DonnePhonetisations(dicophono::RegionPhonetique const &region) const
{
    // The result is a reference, so a region without an entry needs an empty list that outlives
    // the call; a local one would dangle.
    static nbk::ListeT<PhonetisationFlexion> const vide;
    auto const *liste = phonetisationsParRegion.DonneValeur(region);
    return liste ? *liste : vide;
}

// ---- Phonetisations of a written form ----

std::list<Impl::PhonetisationFlexion>
Impl::Phonetisation::DonnePhonetisationsPourRegion(dicophono::RegionPhonetique region, bool avecRegionCourante,
                                                   dicophono::UtilitairePhonetique const *utilitaire,
                                                   UniChaine const &formeEcrite, ContextePerso const &contexte) const
{
    // Two lists are filled in one pass so that the requested region comes first and the user's own
    // region after it, each in stored order. If both are the same region, everything goes through
    // courantes and still comes out in order.
    std::list<PhonetisationFlexion> retenues;
    if (utilitaire == nullptr)
        return retenues;
    UniChaine forme = formeEcrite;
    forme.NormaliseApostrophe(u'\'');
    UniChaine const formeMinuscule = forme.Minusculise();
    UniChaine const courante(utilitaire->DonneRegionUtilisateur(contexte).PreteIdentificateur());
    UniChaine const demandee(region.PreteIdentificateur());
    std::list<PhonetisationFlexion> courantes;
    for (PhonetisationFlexion const &p : phonetisations) {
        bool const deLaCourante = p.codeRegion == courante;
        if (!((avecRegionCourante && deLaCourante) || p.codeRegion == demandee))
            continue;
        // A pronunciation with no spelling of its own applies to whatever form is asked for. One
        // with a spelling must match it, ignoring case.
        if (!p.formeEcrite.EstVide() && p.formeEcrite.Minusculise() != formeMinuscule)
            continue;
        (deLaCourante ? courantes : retenues).push_back(p);
    }
    retenues.splice(retenues.end(), courantes);
    return retenues;
}

// ---- One form ----

Impl::Morphologie::Morphologie(UniChaine const &forme, MorphologieGlobal const *globale, int ponderation,
                               uint8_t indicateurA, uint8_t indicateurB)
    : forme(forme), ponderation(ponderation), indicateurA(indicateurA), indicateurB(indicateurB),
      morphologieGlobale(globale)
{
}

Impl::Morphologie::~Morphologie() = default;

uint16_t Impl::Morphologie::NoType() const
{
    // 0 stands for "no kind" throughout: a form without a descriptor has it, and the sorting and
    // grouping below treat it apart.
    return descripteur ? descripteur->noType : 0;
}

bool Impl::Morphologie::operator==(Morphologie const &autre) const
{
    // The descriptors are compared as pointers, so two forms with the same letters but separate
    // descriptor objects are different. This is stricter than the order below, where forms of
    // equal rank and kind are equivalent whatever their letters.
    return forme == autre.forme && descripteur == autre.descripteur;
}

bool Impl::Morphologie::operator<(Morphologie const &autre) const
{
    // Rank decides first and a missing descriptor counts as rank 0; the kind number only separates
    // forms of equal rank.
    int32_t const rangA = descripteur ? descripteur->DonneRang() : 0;
    int32_t const rangB = autre.descripteur ? autre.descripteur->DonneRang() : 0;
    if (rangA != rangB)
        return rangA < rangB;
    uint16_t const a = NoType();
    uint16_t const b = autre.NoType();
    // A form without kind number sorts after every form with one: comparing a
    // number with 0 must give one answer both ways, or the sort's order is
    // not a strict weak order.
    if (a == 0 || b == 0)
        return a != 0 && b == 0;
    return a < b;
}

bool Impl::Morphologie::MarquesEgales(Marques const &a, Marques const &b)
{
    // Passing both end iterators makes lists of different lengths unequal instead of reading past
    // the shorter one. Only the mark numbers count, in order.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](Marque const &x, Marque const &y) { return x.noMarque == y.noMarque; });
}

// Sets what depends on the word looked up: the letters to colour and whether this is the form the
// user typed. Words from a personal dictionary are not coloured, and a descriptor may refuse
// colouring; a form without a descriptor accepts it.
void Impl::Morphologie::Init(UniChaine const &reference, MotResultatImpl const *mot, bool forceCourante)
{
    if (mot == nullptr)
        return;
    if (!mot->VientDeDicoPerso() && (!descripteur || descripteur->AccepteColoriage(mot)))
        InitPosColoriages(reference);
    UniChaine const sansAffixes = mot->ChaineMotSansAffixes();
    // When the word typed is already the canonical form, no form is flagged, not even with
    // forceCourante, and MorphoCourante falls back on the first in the list. forceCourante only
    // replaces the comparison of this form with the word.
    if (sansAffixes != mot->FormeCanoniqueSansAffixes() &&
        (forme.Egal(sansAffixes, static_cast<UniChaine::Malgray>(7)) || forceCourante))
        estCourante = true;
}

namespace {

bool EstBorneMot(char16_t c)
{
    return c == u' ' || c == u'-';
}

} // namespace

// Compares the two texts word by word without their markup. From the first difference on, every
// remaining letter of the word is marked, even where letters agree again. For "chevaux" against
// "cheval", u differs from l at index 5 and x has no counterpart, so 5 and 6 are marked.
void Impl::Morphologie::InitPosColoriages(UniChaine const &reference)
{
    if (forme.EstVide() || reference.EstVide())
        return;
    UniChaine p = forme;
    p.NettoieHTML();
    UniChaine q = reference;
    q.NettoieHTML();
    std::u16string const &P = p.Texte();
    std::u16string const &Q = q.Texte();
    std::set<uint32_t> marquees;
    std::size_t i = 0, j = 0;
    bool retenue = false;
    while (i < P.size()) {
        // Spaces and hyphens realign the two texts, so a longer word does not spoil the next. With
        // "portes-clés" against "porte-clé", the s at 5 faces the hyphen and is marked, the
        // hyphens then meet, and only the last s, at 10, is marked besides.
        if (j < Q.size() && EstBorneMot(Q[j])) {
            // The reference's word ended first: the rest of this word differs.
            while (i < P.size() && !EstBorneMot(P[i]))
                marquees.insert(static_cast<uint32_t>(i++));
            retenue = false;
            if (i >= P.size())
                break;
        }
        // The opposite case: this form's word ended first, so the rest of the reference's word is
        // skipped until both stand on a boundary.
        if (EstBorneMot(P[i])) {
            while (j < Q.size() && !EstBorneMot(Q[j]))
                ++j;
            retenue = false;
        }
        if (i < P.size() && j < Q.size())
            retenue = retenue || P[i] != Q[j];
        else
            retenue = true;
        if (retenue)
            marquees.insert(static_cast<uint32_t>(i));
        ++i;
        ++j;
    }
    // Back onto the form with its markup: tags are not counted.
    std::u16string const &F = forme.Texte();
    // The marks count visible letters, while positionsColoriage indexes the raw form. In
    // "<b>chevaux</b>" the opening tag takes three characters, so marks 5 and 6 become positions 8
    // and 9. An unclosed tag ends the mapping.
    uint32_t visibles = 0;
    for (std::size_t k = 0; k < F.size(); ++k) {
        if (F[k] == u'<') {
            std::size_t const fin = F.find(u'>', k);
            if (fin == std::u16string::npos)
                break;
            k = fin;
            continue;
        }
        if (marquees.count(visibles))
            positionsColoriage.Insere(static_cast<uint32_t>(k));
        ++visibles;
    }
}

namespace {

// The lists must agree in length and order. Two forms without any pronunciation therefore count as
// the same.
bool MemesPhonetiques(Impl::Morphologie const &a, Impl::Morphologie const &b)
{
    if (a.phonetisations.Taille() != b.phonetisations.Taille())
        return false;
    for (uint64_t k = 0; k < a.phonetisations.Taille(); ++k)
        if (a.phonetisations[k].phonetique != b.phonetisations[k].phonetique)
            return false;
    return true;
}

} // namespace

// Says whether the form at index n should show its pronunciations, or whether they would repeat
// those already given. It looks back through the forms of its own kind to the nearest group of
// another kind and compares with each form there. With kinds 1, 1, 2, 2 and n = 3, index 2 is
// passed over, then 1 and 0 are compared.
bool Impl::Morphologie::AffichePhonetique(ListeMorphos const &liste, uint32_t n) const
{
    uint16_t const type = NoType();
    uint32_t groupe = 0;
    if (n < liste.Taille()) {
        for (uint32_t k = n; k-- > 0;) {
            Morphologie const *e = liste[k].get();
            if (e == nullptr)
                break;
            if (groupe == 0) {
                if (e->NoType() == type)
                    continue;
                groupe = e->NoType();
                // Forms without a kind cannot make a group, so the walk goes on past them until it
                // meets a numbered kind.
                if (groupe == 0)
                    continue;
            }
            if (e->NoType() != groupe)
                break;
            if (MemesPhonetiques(*e, *this))
                return false;
        }
    }
    // The loop skips neighbours of the same kind, so the form just before is compared here,
    // whatever its kind.
    if (n > 0 && n < liste.Taille() && liste[n - 1] && MemesPhonetiques(*liste[n - 1], *this))
        return false;
    return true;
}

// ---- Every form ----

void Impl::MorphologieGlobal::AjouteMorpho(std::shared_ptr<Morphologie> morpho)
{
    if (!morpho)
        return;
    // The number is the position at insertion. TriListe moves the forms without renumbering them,
    // so after a sort it no longer has to match the index.
    morpho->numero = static_cast<int32_t>(morphos.Taille());
    if (morpho->descripteur && !morpho->descripteur->chainePrefixale.EstVide())
        forceAffichageChPrefixal = true;
    morphos.Ajoute(std::move(morpho));
}

// Keeps the list's order and shares the forms rather than copying them. Asking for 0 gathers the
// forms without a kind.
Impl::ListeMorphos Impl::MorphologieGlobal::DonneMorphos(uint64_t noType) const
{
    ListeMorphos liste;
    for (auto const &m : morphos)
        if (m && m->NoType() == noType)
            liste.Ajoute(m);
    return liste;
}

uint32_t Impl::MorphologieGlobal::DonneNbMorphos(uint64_t noType) const
{
    uint32_t nb = 0;
    for (auto const &m : morphos)
        if (m && m->NoType() == noType)
            ++nb;
    return nb;
}

bool Impl::MorphologieGlobal::EstInvariable() const
{
    // A single form has nothing to be compared with, so it does not count as invariable.
    if (morphos.Taille() < 2)
        return false;
    for (auto const &m : morphos)
        if (m->forme != morphos.Premier()->forme)
            return false;
    return true;
}

// Pairs the forms of the two kinds by position, so the order within each kind matters. Two kinds
// with no forms at all compare as equal.
bool Impl::MorphologieGlobal::EstInvariable(uint64_t a, uint64_t b) const
{
    ListeMorphos const premiers = DonneMorphos(a);
    ListeMorphos const seconds = DonneMorphos(b);
    if (premiers.Taille() != seconds.Taille())
        return false;
    for (uint64_t k = 0; k < premiers.Taille(); ++k)
        if (premiers[k]->forme != seconds[k]->forme)
            return false;
    return true;
}

std::shared_ptr<Impl::Morphologie> Impl::MorphologieGlobal::MorphoCourante() const
{
    for (auto const &m : morphos)
        if (m && m->estCourante)
            return m;
    // With no form flagged, the first in the list stands in, so sorting can change the answer. An
    // empty list gives null, which callers must test.
    return morphos.EstVide() ? nullptr : morphos.Premier();
}

Impl::ListeMorphos &Impl::MorphologieGlobal::PreteListeTemporaire(bool reduire)
{
    // The working copy is built once and then returned as it is, so reduire only counts on the
    // call that fills it. Forms added to morphos later do not appear in it.
    if (!listeTemporaire.EstVide())
        return listeTemporaire;
    for (auto const &m : morphos)
        listeTemporaire.Ajoute(m);
    if (!reduire)
        return listeTemporaire;
    // Of a run of forms of one kind the heaviest stays; the earlier one wins a
    // tie. Each removal compares the survivor with the next form of the run,
    // so a run of any length ends with a single form.
    std::set<uint16_t> vus;
    uint64_t i = 0;
    while (i < listeTemporaire.Taille()) {
        uint16_t const type = listeTemporaire[i]->NoType();
        // The set remembers kinds already reduced: if a kind turns up again further on, apart from
        // its first run, its forms are stepped over and kept.
        if (!vus.insert(type).second) {
            ++i;
            continue;
        }
        // The index stays put while the run shrinks, because each removal brings the next
        // candidate beside the survivor. Weights 2, 5, 5 lose the 2, then the second 5, leaving
        // the first 5. Only pointers are removed here; morphos keeps every form.
        while (i + 1 < listeTemporaire.Taille() && listeTemporaire[i + 1]->NoType() == type) {
            if (listeTemporaire[i + 1]->ponderation > listeTemporaire[i]->ponderation)
                listeTemporaire.Enleve(i);
            else
                listeTemporaire.Enleve(i + 1);
        }
        ++i;
    }
    return listeTemporaire;
}

void Impl::MorphologieGlobal::TriListe()
{
    std::vector<std::shared_ptr<Morphologie>> tri(morphos.begin(), morphos.end());
    // The comparison dereferences both pointers, which relies on AjouteMorpho having refused null
    // ones. std::sort is not stable, so forms of equal rank and kind may change places.
    std::sort(tri.begin(), tri.end(), [](auto const &a, auto const &b) { return *a < *b; });
    ListeMorphos triee(16);
    for (auto &m : tri)
        triee.Ajoute(std::move(m));
    morphos = std::move(triee);
}

// Answers for any list handed in, such as the forms of one kind, whereas forceAffichageChPrefixal
// covers all the forms added. Null entries and forms without a descriptor are skipped.
bool Impl::MorphologieGlobal::ContientUneChainePrefixale(ListeMorphos const &liste)
{
    for (auto const &m : liste)
        if (m && m->descripteur && !m->descripteur->chainePrefixale.EstVide())
            return true;
    return false;
}
