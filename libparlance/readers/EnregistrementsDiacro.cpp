/*
 * Answers questions about etymology records and builds the English and French lead-ins that go
 * before language names. Comparison works downwards: ListesEgales calls EstEgal, which compares
 * words, then languages, then senses, all in list order. Several yes/no questions rest on Tous and
 * UnAuMoins, so what these answer for an empty list matters. The short DonneIntro methods choose a
 * name and switches for DonneIntroduction or DonneIntroductionEmprunt, which return the lead-in
 * without the name. The last function puts parentheses into a word form.
 */
#include "libparlance/readers/EnregistrementsDiacro.h"

#include <string>
#include <string_view>

#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/strings/UniCaractere.h"

namespace diacro {

namespace {

// substr stops at the end of the name, so a name shorter than debut simply compares unequal. Case
// counts.
bool CommencePar(nbk::ChaineN const &nom, std::u16string_view debut)
{
    return nom.Prete().substr(0, debut.size()) == debut;
}

nbk::ChaineN C(std::u16string_view texte)
{
    return nbk::ChaineN(texte);
}

// True for an empty list; callers that need at least one element must test for it themselves.
template <typename Liste, typename Predicat>
bool Tous(Liste const &liste, Predicat &&predicat)
{
    for (auto const &e : liste)
        if (!predicat(e))
            return false;
    return true;
}

template <typename Liste, typename Predicat>
bool UnAuMoins(Liste const &liste, Predicat &&predicat)
{
    for (auto const &e : liste)
        if (predicat(e))
            return true;
    return false;
}

} // namespace

MotSimple::~MotSimple() = default;

// Looser than operator==: texts are ignored and flags count only within kMasqueEgalite. Ranks must
// agree when both words carry kRang or both lack it; when just one carries it, ranks 1 and 2 still
// pass as the same word.
bool MotSimple::EstMemeMot(MotSimple const &autre) const
{
    if (noMot != autre.noMot || (drapeaux & kMasqueEgalite) != (autre.drapeaux & kMasqueEgalite))
        return false;
    bool const a = drapeaux & kRang, b = autre.drapeaux & kRang;
    return a != b || rang == autre.rang;
}

bool MotSimple::operator==(MotSimple const &o) const
{
    return forme == o.forme && categorie == o.categorie && introCategorie == o.introCategorie &&
           intervalles == o.intervalles && rang == o.rang && formeAvantFusion == o.formeAvantFusion &&
           noExplication == o.noExplication && explication == o.explication && noTypeFlexion == o.noTypeFlexion &&
           noValeurFlexion == o.noValeurFlexion && introTypeFlexion == o.introTypeFlexion &&
           typeFlexion == o.typeFlexion && valeurFlexion == o.valeurFlexion && formeAffichage == o.formeAffichage &&
           noMot == o.noMot && drapeaux == o.drapeaux && drapeaux2 == o.drapeaux2 && fragment == o.fragment &&
           idMot == o.idMot && idMotFlexion == o.idMotFlexion;
}

// ---- Parents ------------------------------------------------------------------

bool Parrain::EstInfluence() const
{
    // A parent with no words answers true here, and likewise in EstAffixe and EstIncertain,
    // because Tous accepts an empty list.
    return Tous(mots, [](MotParrain const &m) { return (m.drapeaux & MotSimple::kInfluence) != 0; });
}

bool Parrain::EstAffixe() const
{
    return Tous(mots, [](MotParrain const &m) { return m.EstAffixe(); });
}

bool Parrain::EstIncertain() const
{
    return Tous(mots, [](MotParrain const &m) { return m.certitude != 0; });
}

bool Parrain::LanguesEgales(Parrain const &a, Parrain const &b)
{
    // Equal sizes are required before the walk, since j advances without a test against the end of
    // b. The other paired walks below rely on the same check. Order counts: the same languages
    // listed differently are not equal.
    if (a.langues.Taille() != b.langues.Taille())
        return false;
    auto j = b.langues.begin();
    for (LangueMarquee const &l : a.langues) {
        if (l.noLangue != j->noLangue || l.marque != j->marque)
            return false;
        ++j;
    }
    return true;
}

bool Parrain::SensEgaux(Parrain const &a, Parrain const &b)
{
    if (a.sens.Taille() != b.sens.Taille())
        return false;
    auto j = b.sens.begin();
    for (SensMarque const &s : a.sens) {
        if (!s.MemesIndex(*j) || s.marque != j->marque)
            return false;
        ++j;
    }
    return true;
}

bool Parrain::EstEgal(Parrain const &autre) const
{
    if (mots.Taille() != autre.mots.Taille())
        return false;
    auto j = autre.mots.begin();
    for (MotParrain const &m : mots) {
        // Words are matched with EstMemeMot, not operator==, so two parents can be equal although
        // the texts of their words differ.
        if (!m.EstMemeMot(*j) || m.certitude != j->certitude)
            return false;
        ++j;
    }
    return LanguesEgales(*this, autre) && SensEgaux(*this, autre);
}

bool Parrain::ListesEgales(nbk::ListeC<Parrain> const &a, nbk::ListeC<Parrain> const &b)
{
    if (a.Taille() != b.Taille())
        return false;
    auto j = b.begin();
    for (Parrain const &p : a) {
        if (!p.EstEgal(*j))
            return false;
        ++j;
    }
    return true;
}

// ---- Etymologies ------------------------------------------------------------------

bool InfoEtymologieUtilisateur::EstContraction() const
{
    // The emptiness test is needed because Tous would make an etymology without words a
    // contraction.
    return !mots.EstVide() && Tous(mots, [](MotSimple const &m) { return (m.drapeaux & MotSimple::kIntervalles) != 0; });
}

bool InfoEtymologieUtilisateur::EstComposition() const
{
    if (mots.Taille() < 2)
        return false;
    // One blocking word is enough to refuse. A word with kFormeListe2 never blocks; otherwise a
    // flag in kAffixes does, and so does kFormeListe0 unless kVoirArticle is set too.
    return !UnAuMoins(mots, [](MotSimple const &m) {
        if (m.drapeaux2 & MotSimple::kFormeListe2)
            return false;
        uint16_t const bloquants = (m.drapeaux & MotSimple::kVoirArticle)
                                       ? MotSimple::kAffixes
                                       : uint16_t(MotSimple::kAffixes | MotSimple::kFormeListe0);
        return (m.drapeaux & bloquants) != 0;
    });
}

bool InfoEtymologieUtilisateur::AParrainAffixesMultiples() const
{
    // The size test also keeps out parents without words, for which EstAffixe is true.
    return UnAuMoins(parrains, [](Parrain const &p) { return p.mots.Taille() > 1 && p.EstAffixe(); });
}

// Counts from 0 and stops at the first marked word: if that is the third, the result is 2. Without
// a marked word it is -1.
int InfoEtymologieUtilisateur::DonneRangMarque() const
{
    int i = 0;
    for (MotSimple const &m : mots) {
        if (m.drapeaux & MotSimple::kMarquePosition)
            return i;
        ++i;
    }
    return -1;
}

// Empty means one blank parent, holding one word without a form and one sense without text, not a
// record with no parents: that one returns false. The sizes are tested before each Premier().
bool InfoEtymologieUtilisateur::EstVide() const
{
    if (!mots.EstVide() || !parrainsLies.EstVide() || parrains.Taille() != 1)
        return false;
    Parrain const &p = parrains.Premier();
    return p.sens.Taille() == 1 && p.sens.Premier().sens.EstVide() && p.mots.Taille() == 1 &&
           p.mots.Premier().forme.EstVide();
}

bool InfoEtymologieUtilisateur::EstIncertaine() const
{
    return !parrains.EstVide() && Tous(parrains, [](Parrain const &p) { return p.EstIncertain(); });
}

// Needs a certitude of exactly 1, where EstIncertain accepts any value but 0. The etymology's own
// words are not looked at, and EstVide ignores certitude, so both can be true of one record.
bool InfoEtymologieUtilisateur::EstOrigineInconnue() const
{
    if (parrains.Taille() != 1)
        return false;
    Parrain const &p = parrains.Premier();
    return p.mots.Taille() == 1 && p.mots.Premier().forme.EstVide() && p.mots.Premier().certitude == 1 &&
           p.sens.Taille() == 1 && p.sens.Premier().sens.EstVide();
}

bool InfoEtymologieUtilisateur::MemesMots(InfoEtymologieUtilisateur const &autre) const
{
    if (mots.Taille() != autre.mots.Taille())
        return false;
    auto j = autre.mots.begin();
    for (MotSimple const &m : mots) {
        if (!m.EstMemeMot(*j))
            return false;
        ++j;
    }
    return true;
}

// ---- Languages of origin -------------------------------------------------------------

bool InfoLangueIndex::operator<(InfoLangueIndex const &autre) const
{
    // Later fields only break ties: (5, 2, 9) comes before (5, 3, 0), as noLangueSimple decides
    // once the keys are equal.
    if (cle != autre.cle)
        return cle < autre.cle;
    if (noLangueSimple != autre.noLangueSimple)
        return noLangueSimple < autre.noLangueSimple;
    return typeNaissance < autre.typeNaissance;
}

// Must read the fields in the order and widths used by Ecris, as nothing in the stream identifies
// them.
void InfoLangueIndex::Lis(nbk::FluxEntree &flux)
{
    nbk::Serialiseur<unsigned short>::Lis(flux, &cle);
    nbk::Serialiseur<unsigned short>::Lis(flux, &noLangueSimple);
    nbk::Serialiseur<unsigned char>::Lis(flux, &typeNaissance);
}

uint64_t InfoLangueIndex::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const position = nbk::Serialiseur<unsigned short>::Ecris(flux, cle);
    nbk::Serialiseur<unsigned short>::Ecris(flux, noLangueSimple);
    nbk::Serialiseur<unsigned char>::Ecris(flux, typeNaissance);
    return position;
}

// ---- Language phrases --------------------------------------------------------------------

bool Langue::EstMarqueePour(eLangueDiacro langue) const
{
    if (langue == eLangueDiacroAnglais)
        return drapeaux & kJamaisEmpruntEn;
    if (langue == eLangueDiacroFrancais)
        return drapeaux & kJamaisEmpruntFr;
    return false;
}

bool Langue::EstJamaisEmprunt(eLangueDiacro langue) const
{
    // These three flags hold for whichever language is asked about; the two tested below count
    // only for their own language.
    if (drapeaux & (kAbreviation | kCategorieOrigine | kJamaisEmprunt))
        return true;
    return (langue == eLangueDiacroAnglais && (drapeaux & kJamaisEmpruntEn)) ||
           (langue == eLangueDiacroFrancais && (drapeaux & kJamaisEmpruntFr));
}

namespace {

// A name whose elision applies: a vowel, or an "h" that is not a consonant.
bool Elide(nbk::ChaineN const &nom, uint16_t drapeaux)
{
    // Guards the read of the first character. The "h" test that follows accepts the lower-case
    // letter only.
    if (nom.Longueur() == 0)
        return false;
    char16_t const c = nom.Prete()[0];
    return UniCaractere::EstVoyelleSaufY(c) || (c == u'h' && !(drapeaux & Langue::kHConsonne));
}

} // namespace

// Any language but English gets the French phrases. In English, b or c drops "from": "from the "
// becomes "the ", and a language that is never a loan gets an empty lead-in. In French b changes
// nothing, while c or d rules out the form with "à".
nbk::ChaineN Langue::DonneIntroduction(nbk::ChaineN const &nom, eLangueDiacro langue, bool b, bool c, bool d) const
{
    if (langue == eLangueDiacroAnglais) {
        if (CommencePar(nom, u"a ") || CommencePar(nom, u"an "))
            return C(u"of ");
        if (drapeaux & kCategorieOrigine)
            return C(!b && !c ? u"from the " : u"the ");
        if ((b || c) && EstJamaisEmprunt(eLangueDiacroAnglais))
            return C(u"");
        return C(u"from ");
    }
    // Must come before the elision test: "un " starts with a vowel and would otherwise get "de l’"
    // instead of "d’".
    if (CommencePar(nom, u"un ") || CommencePar(nom, u"une "))
        return C(u"d\u2019");
    if (Elide(nom, drapeaux))
        return C((drapeaux & kAL) && !c && !d ? u"\u00E0 l\u2019" : u"de l\u2019");
    // "de la " needs both flags; a feminine name without kCategorieOrigine still gets "du ".
    return C((drapeaux & kCategorieOrigine) && (drapeaux & kFeminin) ? u"de la " : u"du ");
}

// A language that is never a loan falls back to the plain lead-in, so "emprunt" or "borrowing" is
// not said of it. For the others b asks for the shorter wording: "from " in English, and in French
// the text of DonneIntroduction.
nbk::ChaineN Langue::DonneIntroductionEmprunt(nbk::ChaineN const &nom, eLangueDiacro langue, bool b) const
{
    if (EstJamaisEmprunt(langue))
        return DonneIntroduction(nom, langue, false, false, false);
    if (langue == eLangueDiacroAnglais)
        return C(b ? u"from " : u"borrowing from ");
    // Passing true for c excludes "à l’", so an elided name gets "de l’" even when kAL is set.
    if (langue == eLangueDiacroFrancais && b)
        return DonneIntroduction(nom, eLangueDiacroFrancais, false, true, false);
    if (CommencePar(nom, u"un ") || CommencePar(nom, u"une "))
        return C(u"emprunt \u00E0 ");
    if (Elide(nom, drapeaux))
        return C(u"emprunt \u00E0 l\u2019");
    if ((drapeaux & kCategorieOrigine) && (drapeaux & kFeminin))
        return C(u"emprunt \u00E0 la ");
    return C(u"emprunt au ");
}

// Setting b leaves out the English "from"; d has an effect in French only, where it turns "à l’"
// into "de l’".
nbk::ChaineN Langue::DonneIntroCourteLong(eLangueDiacro langue, bool d) const
{
    return DonneIntroduction(nomLong, langue, true, false, d);
}

nbk::ChaineN Langue::DonneIntroLongueLong(eLangueDiacro langue) const
{
    return DonneIntroductionEmprunt(nomLong, langue, false);
}

nbk::ChaineN Langue::DonneIntroAbregee(eLangueDiacro langue) const
{
    return DonneIntroduction(nomAbrege, langue, false, false, false);
}

// The name is that of langueSimple, but the flags that choose the article and the elision are
// those of this Langue.
nbk::ChaineN Langue::DonneIntroCourteSimple(eLangueDiacro langue) const
{
    return DonneIntroduction(langueSimple.nom, langue, false, true, false);
}

nbk::ChaineN Langue::DonneIntroLongueSimple(eLangueDiacro langue) const
{
    return DonneIntroductionEmprunt(langueSimple.nom, langue, true);
}

// Each interval packs its start in the low byte and its end, not included, in the high byte. On
// "abcdef", 0x0402 means 2 to 4 and gives "ab(cd)ef". No interval leaves the text as it is.
nbk::ChaineN DonneFormeAvecParentheses(nbk::ChaineN const &texte, nbk::ListeT<uint16_t> const &intervalles)
{
    std::u16string_view const t = texte.Prete();
    // substr throws when its start lies past the end of the text, so each position is cut to the
    // text size first.
    auto borne = [&](std::size_t p) { return std::min(p, t.size()); };
    std::u16string resultat;
    std::size_t p = 0;
    for (uint16_t intervalle : intervalles) {
        // Positions are unsigned bytes: a span that runs backwards or starts
        // before the end of the previous one is skipped; pieces are cut at the
        // end of the text.
        std::size_t const s = intervalle & 0xFF, e = intervalle >> 8;
        // A span starting exactly where the last one ended is kept: 0 to 2 then 2 to 4 on "abcd"
        // gives "(ab)(cd)". Intervals must therefore come in ascending order, or the later ones
        // are lost.
        if (e < s || s < p)
            continue;
        resultat += t.substr(borne(p), borne(s) - borne(p));
        resultat += u'(';
        resultat += t.substr(borne(s), borne(e) - borne(s));
        resultat += u')';
        p = e;
    }
    resultat += t.substr(borne(p));
    return nbk::ChaineN(std::u16string_view(resultat));
}

} // namespace diacro
