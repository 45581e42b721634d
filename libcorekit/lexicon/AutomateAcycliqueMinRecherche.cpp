// The searches of a compiled word list: by word under comparison options and
// recovery callbacks, by prefix and by wildcard pattern.

#include <algorithm>
#include <chrono>
#include <deque>
#include <set>
#include <utility>

#include <boost/container/small_vector.hpp>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/strings/ComparaisonMalgray.h"
#include "libcorekit/strings/UniCaractere.h"

namespace nbk {

namespace {

using Horloge = std::chrono::steady_clock;
// A timed search gives up after this long.
constexpr auto kDureeMaxRecherche = std::chrono::milliseconds(70);

// Uses a monotonic clock, so a change of the system time neither cuts a search short nor prolongs
// it. The test is strict: at exactly the limit the search goes on.
bool TempsEcoulay(Horloge::time_point debut)
{
    return Horloge::now() - debut > kDureeMaxRecherche;
}

// Shared by the walks. Each calls it before writing to its fixed buffer of kLongueurMaxForme
// characters, so a path that long ends in an exception about the table and not in a write past the
// buffer.
[[noreturn]] void LanceCheminTropLong()
{
    throw exceptions::TableNonValide(UniChaine("Automate : chemin trop long", UniChaine::kCodageUTF8));
}

// The sum is taken on 32 bits and then capped, so a large cost stays large: 250 + 10 gives 255,
// where a plain 8-bit sum would wrap to 4 and make the worst path look nearly free.
uint8_t SommeSaturee(uint32_t a, uint32_t b)
{
    uint32_t s = a + b;
    return uint8_t(s > 255 ? 255 : s);
}

// Keeps the seven low bits, which say how characters compare. The higher bits steer the walk
// itself and are not passed on to the string comparison functions.
ChaineN::Malgray Options(uint32_t drapeaux)
{
    return ChaineN::Malgray(drapeaux & 0x7F);
}

// Whether the automaton's character c stands for the word's character x under
// the accent (2), case (4) and blanks-and-punctuation (8) options, once both
// are known to fold alike; with all three options, folding alike is enough.
bool EgalSelonOptions(char16_t c, char16_t x, uint32_t drapeaux)
{
    if ((drapeaux & 0x0E) == 0x0E)
        return true;
    // Each option folds both sides, and the foldings add up. With option 2 alone, "É" against "e"
    // becomes "E" against "e" and is refused; with 2 and 4 together both become "e" and match.
    if (drapeaux & 2) {
        c = UniCaractere::SansAccent(c);
        x = UniCaractere::SansAccent(x);
    }
    if (drapeaux & 4) {
        c = UniCaractere::Minuscule(c);
        x = UniCaractere::Minuscule(x);
    }
    if (drapeaux & 8) {
        c = UniCaractere::NormaliseBlancsEtPonct(c);
        x = UniCaractere::NormaliseBlancsEtPonct(x);
    }
    return c == x;
}

} // namespace

// ---- Recovery callbacks ----

void RecuperationFormeVide(RecuperationFormeTransformation *, uint64_t *nbReponses)
{
    *nbReponses = 0;
}

// Appends one answer for the walk to follow. It returns false and writes nothing when the answer
// array is full or the replacement does not fit its fixed buffer. A null replacement is fine with
// a count of 0, since it is then not read.
bool RecuperationFormeAjoute(RecuperationFormeParams const &, RecuperationFormeTransformation *reponses,
                             uint64_t *nbReponses, uint8_t cout, uint16_t consomme, char16_t const *remplacement,
                             uint64_t nbRemplacement)
{
    if (*nbReponses >= RecuperationFormeParams::kNbReponsesMax ||
        nbRemplacement > RecuperationFormeTransformation::kNbCarsRemplacement)
        return false;
    RecuperationFormeTransformation &r = reponses[*nbReponses];
    // The walk uses the same array for one call after another, so what an earlier answer left here
    // must be wiped before the fields are filled.
    r = RecuperationFormeTransformation();
    r.consomme = consomme;
    r.cout = cout;
    r.nbRemplacement = nbRemplacement;
    for (uint64_t i = 0; i < nbRemplacement; ++i) {
        r.remplacement[i] = remplacement[i];
        // While a replacement is being matched, the walk hands this array to the callback as the
        // normalised word, so it must match the raw characters index for index.
        r.remplacementNormalise[i] = UniCaractere::NormaliseVarianteMinusculiseSansAccent(remplacement[i]);
    }
    ++*nbReponses;
    return true;
}

// Meant to be asked once the two characters are known to match under the options, so it tests the
// rest: last position, accent on the word's side, plain e on the automaton's. "café" is thus
// refused against "cafe", while "élève" can still reach "eleve", because its last letter has no
// accent.
bool EstSuppressionDAccentSurEEnFinDeMot(RecuperationFormeParams const &p)
{
    return p.index + 1 == p.longueur && UniCaractere::AAccent(p.entree[p.index]) &&
           UniCaractere::Minuscule(p.car) == u'e';
}

// The default callback: it gives at most one answer, always at cost 0. It tries the identical
// character, then one equal under the options, then a ligature on the automaton's side, then one
// on the word's side.
bool RecuperationFormeTelQuelAccepte(RecuperationFormeParams const &p)
{
    *p.nbReponses = 0;
    // At the end of the word there is no character to compare, so further transitions are refused.
    // This also keeps the reads of the two arrays below in range.
    if (p.index >= p.longueur)
        return false;
    char16_t const c = p.car;
    char16_t const x = p.entree[p.index];
    uint32_t const f = p.drapeaux;
    bool egal = c == x;
    // The normalised characters act as a quick filter, and their equality is the precondition of
    // EgalSelonOptions. With no option set, only identical characters match.
    if (!egal && f != 0 && p.entreeNormalisee[p.index] == p.carNormalise)
        egal = EgalSelonOptions(c, x, f);
    if (egal) {
        // An accent is never dropped from a word-final e.
        if (c != x && EstSuppressionDAccentSurEEnFinDeMot(p))
            return false;
        return RecuperationFormeAjoute(p, p.reponses, p.nbReponses, 0, 1, nullptr, 0);
    }
    // Ligatures need option 1. A zero character is the walk asking whether a character of the word
    // may be dropped, and a ligature has no part in that.
    if ((f & 1) == 0 || c == 0)
        return false;
    // A ligature of the automaton stands for several letters of the word: "œ" against the "oe" of
    // "coeur" consumes the letters matched, here 2, in one transition. A count of 0 is refused
    // because the word would not advance.
    if (UniCaractere::EstLigature(c)) {
        uint64_t n = 0;
        if (DeligatureEgalOption(c, p.entree + p.index, p.longueur - p.index, Options(f), &n) && n > 0)
            return RecuperationFormeAjoute(p, p.reponses, p.nbReponses, 0, uint16_t(n), nullptr, 0);
    }
    // The reverse case: the word's "œ" meets the transition "o". One character of the word is
    // consumed and the remaining "e" becomes a replacement, which the next transitions must match
    // before the word goes on.
    if (UniCaractere::EstLigature(x)) {
        char16_t lettres[10];
        unsigned int n = 0;
        if (UniCaractere::DecompositionLigature(x, lettres, 10, &n) && n > 0 && n <= 10 &&
            UniCarEgalOption(c, lettres[0], Options(f))) {
            uint64_t reste = std::min<uint64_t>(n - 1, RecuperationFormeTransformation::kNbCarsRemplacement);
            return RecuperationFormeAjoute(p, p.reponses, p.nbReponses, 0, 1, lettres + 1, reste);
        }
    }
    return false;
}

// ---- The walk ----

struct AutomateAcycliqueMin::EtatMarche {
    // Offset of the node from the start of the node data.
    uint64_t adresse = 0;
    uint32_t drapeaux = 0;
    uint8_t parametre = 0;
    // Several small counters packed in one integer, read with Compteur and a shift. A branch
    // spends a unit by subtracting 1 at that shift.
    uint32_t compteurs = 0;
    RecuperationFormeTransformation remplacement;
    // Character of the transition that led here, or 0 when none was taken, as at the root or after
    // dropping a character. It is written to the path when the state is popped, not when it is
    // pushed.
    char16_t car = 0;
    // Sum of the counts of the transitions followed from the root. With the address it tells one
    // reported place from another.
    uint32_t no = 0;
    // Characters of the word consumed so far. It stands still while a replacement is matched and
    // is clamped to the word's length when an answer consumes more.
    uint16_t index = 0;
    // Length of the path before car is appended; the walk increments it on popping the state.
    uint16_t longueurChemin = 0;
    uint8_t cout = 0;
    // Number of answers with a non-zero cost on this branch; free answers are not counted.
    uint8_t nbRecuperations = 0;
    // Next character of the replacement to match. It stays non-zero on the state that has just
    // finished a replacement, which is how the skip step at the end of the walk recognises it.
    uint8_t indexRemplacement = 0;

    // While this holds, transitions are compared with the replacement instead of the word. Once
    // the index reaches the count, the walk returns to the word at the unchanged index.
    bool EnRemplacement() const { return !remplacement.fini && indexRemplacement < remplacement.nbRemplacement; }
    // Starts the replacement an answer asks for, cut to what the state holds.
    void CommenceRemplacement(RecuperationFormeTransformation const &r)
    {
        if (r.nbRemplacement == 0)
            return;
        remplacement = r;
        remplacement.fini = 0;
        remplacement.nbRemplacement =
            std::min<uint64_t>(r.nbRemplacement, RecuperationFormeTransformation::kNbCarsRemplacement);
    }
};

// Makes the two parallel strings that the general walk reads with one index. It returns false when
// there is nothing to search: an empty automaton, or a word over the limit that may not be cut.
bool AutomateAcycliqueMin::PrepareMot(ChaineN const &mot, OptionRecherche const &options, ChaineN &prepare,
                                      ChaineN &normalise) const
{
    if (EstVide())
        return false;
    prepare = mot;
    // With the start-of-text option, a long text is searched through its first characters only;
    // without it, a long word is refused just below. Both tests come before the non-letters are
    // removed, so characters that would be removed still count.
    if (prepare.Longueur() > kLongueurMaxMotCherche && (options.drapeaux & kRechercheDebutDeTexte))
        prepare = prepare.SousChaine(0, kLongueurMaxMotCherche);
    if (prepare.Longueur() > kLongueurMaxMotCherche)
        return false;
    if (options.drapeaux & kRechercheIgnoreNonLettres)
        prepare.EnleveCarNonAlpha();
    // Computed after the removal, or the indexes of the two strings would no longer agree. The
    // const view selects the overload that returns a new string and leaves the prepared one as it
    // is.
    normalise = std::as_const(prepare).NormaliseVarianteMinusculiseSansAccent();
    return true;
}

// Depth-first walk with an explicit stack, calling rapport at each accepted place until it returns
// true. A popped state adds its character to the path, reports, then stacks one child per accepted
// transition, drop or skip. Places are reported whether or not their node is final, so callers
// that want words must test that themselves.
template <typename Rapport>
void AutomateAcycliqueMin::_TrouveForme(ChaineN const &mot, ChaineN const &motNormalise,
                                        OptionRecherche const &options, RecuperationForme recuperation,
                                        Rapport &&rapport) const
{
    using OR = OptionRecherche;
    if (recuperation == nullptr)
        recuperation = RecuperationFormeTelQuelAccepte;
    // One buffer serves all branches. That works because a state's descendants are all popped
    // before its older siblings, and they write only beyond the parent's path, so the prefix a
    // sibling relies on is intact.
    char16_t chemin[kLongueurMaxForme];
    char16_t cheminNormalise[kLongueurMaxForme];
    char16_t const *texte = mot.PreteUniCString();
    char16_t const *texteNormalise = motNormalise.PreteUniCString();
    uint64_t const longueur = mot.Longueur();
    uint32_t const f = options.drapeaux;

    RecuperationFormeTransformation reponses[RecuperationFormeParams::kNbReponsesMax];
    uint64_t nbReponses = 0;
    RecuperationFormeParams params;
    // The pointers are set once and stay valid for the whole walk; the loop rewrites only the
    // fields that depend on the state and the transition.
    params.chemin = chemin;
    params.cheminNormalise = cheminNormalise;
    params.drapeaux = f;
    params.reponses = reponses;
    params.nbReponses = &nbReponses;
    params.parametre = options.parametre;
    params.recuperation = recuperation;

    boost::container::small_vector<EtatMarche, 32> pile;
    EtatMarche depart;
    depart.adresse = adrRacine;
    depart.drapeaux = f;
    depart.parametre = options.parametre;
    depart.compteurs = options.compteurs;
    pile.push_back(depart);
    // Bounds the number of states taken, since options and callbacks can multiply branches. When
    // it is spent the walk stops quietly, and what was reported until then stands.
    uint64_t const budget = BudgetPas(longueur);
    uint64_t pas = 0;

    // Copies the path into a string at once, because the next states will overwrite the buffer.
    // The value of rapport is passed back so that the walk can stop on true.
    auto rapporte = [&](EtatMarche const &e, uint8_t aDevelopper, uint8_t pluriel) {
        _Position pos;
        pos.adresse = e.adresse;
        pos.no = e.no;
        pos.cout = e.cout;
        pos.nbRecuperations = e.nbRecuperations;
        pos.longueurConsommee = e.index;
        pos.forme = ChaineN(chemin, e.longueurChemin);
        pos.aDevelopper = aDevelopper;
        pos.pluriel = pluriel;
        return rapport(pos);
    };
    // Answers past ten, or replacement counts past six, are a callback's fault.
    auto nbReponsesValides = [&]() {
        return std::min<uint64_t>(nbReponses, RecuperationFormeParams::kNbReponsesMax);
    };

    while (!pile.empty() && ++pas <= budget) {
        EtatMarche e = pile.back();
        pile.pop_back();
        if (e.car != 0) {
            if (e.longueurChemin >= kLongueurMaxForme)
                LanceCheminTropLong();
            chemin[e.longueurChemin] = e.car;
            cheminNormalise[e.longueurChemin] = UniCaractere::NormaliseVarianteMinusculiseSansAccent(e.car);
            ++e.longueurChemin;
        }
        Noeud n = LisNoeud(e.adresse);
        bool const enRemplacement = e.EnRemplacement();
        if (enRemplacement) {
            // The callback sees the replacement as if it were the word, with its own index and
            // length, so the same callback code serves both cases.
            params.entree = e.remplacement.remplacement;
            params.entreeNormalisee = e.remplacement.remplacementNormalise;
            params.index = e.indexRemplacement;
            params.longueur = std::min<uint64_t>(e.remplacement.nbRemplacement,
                                                 RecuperationFormeTransformation::kNbCarsRemplacement);
        } else {
            params.entree = texte;
            params.entreeNormalisee = texteNormalise;
            params.index = e.index;
            params.longueur = longueur;
        }

        // Nothing is reported in the middle of a replacement: letters that the word still owes,
        // such as the "e" of an "œ", have not been matched yet.
        if (!enRemplacement) {
            // Non-zero as long as an addition that must be made is outstanding. The optional
            // additions are left out on purpose: they may remain unused.
            uint32_t const aAjouter = OR::Compteur(e.compteurs, OR::kDecalageAjouter) |
                                      OR::Compteur(e.compteurs, OR::kDecalageConsonnes) |
                                      OR::Compteur(e.compteurs, OR::kDecalageVoyelles);
            // A place counts when the word is used up, anywhere if the option says so, or, for the
            // start of a text, just before a separator. In "pomme de terre", index 5 is a space,
            // so "pomme" is reported there with 5 characters consumed.
            bool ordinaire = e.index == longueur || (f & kRecherchePartout) ||
                             ((f & kRechercheDebutDeTexte) && e.index > 0 && e.index < longueur &&
                              UniCaractere::EstSeparateurDeMots(texte[e.index]));
            if (ordinaire && aAjouter == 0 && rapporte(e, 1, 0))
                return;
            // Exactly one character of the word is left, and the node ends a form. For "aha!" with
            // "aha" in the list, the place is reported at index 3: the "!" is not counted as
            // consumed.
            if (n.final && uint64_t(e.index) + 1 == longueur) {
                char16_t const dernier = texte[e.index];
                if (recupereExclamation && dernier == u'!' && rapporte(e, 1, 0))
                    return;
                if (recupereTiretPourPrefixes && UniCaractere::EstTiretOuTDU(dernier) && rapporte(e, 1, 0))
                    return;
                // Plural in "s" of a listed form: "pommes" reaches "pomme" with one "s" left. A
                // form already ending in "s" is refused, and one ending in "x" is accepted only
                // when it has two characters. The place is marked as plural and not to be extended
                // by a prefix search.
                if ((f & kRecherchePluriel) && e.index >= 2 && dernier == u's') {
                    char16_t const avant = texte[e.index - 1];
                    if (avant != u's' && (avant != u'x' || e.index == 2) && rapporte(e, 0, 1))
                        return;
                }
            }
        }

        params.longueurChemin = e.longueurChemin;
        params.cout = e.cout;
        params.enRemplacement = enRemplacement ? 1 : 0;
        for (uint32_t i = 0; i < n.nbTransitions; ++i) {
            // The character first: most transitions are refused by the callback,
            // and only those followed need the whole record read.
            unsigned char const *record = n.transitions + std::size_t(i) * tailleRecord;
            char16_t const car = char16_t(record[0] | (record[1] << 8));
            if (car == 0)
                LisTransition(n, i); // refuses it
            params.car = car;
            params.carNormalise = UniCaractere::NormaliseVarianteMinusculiseSansAccent(car);
            // Reset before each call, so that a callback which returns true without writing a
            // count yields no child instead of reusing the previous answers.
            nbReponses = 0;
            // Builds the child only when a branch needs it. It starts with no replacement and with
            // the word's index unchanged; each kind of branch then alters what it must.
            auto const filsDe = [&] {
                Transition const t = LisTransition(n, i);
                // The last child stacked is the next state taken: its node is
                // read in while the siblings are tried.
                __builtin_prefetch(donnees + t.cible);
                EtatMarche fils;
                fils.adresse = t.cible;
                fils.drapeaux = e.drapeaux;
                fils.parametre = e.parametre;
                fils.compteurs = e.compteurs;
                fils.car = car;
                fils.no = e.no + t.compte;
                fils.index = e.index;
                fils.longueurChemin = e.longueurChemin;
                fils.cout = e.cout;
                fils.nbRecuperations = e.nbRecuperations;
                return fils;
            };
            // A true return settles this transition, even with zero answers: the free and counted
            // additions below are tried only when the callback refuses.
            if (recuperation(params)) {
                EtatMarche const fils = filsDe();
                // Stacked from the last answer to the first, so the callback's first answer is on
                // top and explored first among them.
                for (uint64_t k = nbReponsesValides(); k-- > 0;) {
                    RecuperationFormeTransformation const &r = reponses[k];
                    EtatMarche g = fils;
                    g.cout = SommeSaturee(e.cout, r.cout);
                    g.nbRecuperations = SommeSaturee(e.nbRecuperations, r.cout != 0 ? 1 : 0);
                    // Inside a replacement, consuming advances within that replacement and leaves
                    // the word's index alone. A replacement carried by this answer is not started,
                    // so replacements do not nest.
                    if (enRemplacement) {
                        g.remplacement = e.remplacement;
                        g.indexRemplacement = uint8_t(std::min<uint64_t>(e.indexRemplacement + r.consomme, 255));
                    } else {
                        g.index = uint16_t(std::min<uint64_t>(e.index + r.consomme, longueur));
                        g.CommenceRemplacement(r);
                    }
                    pile.push_back(g);
                }
                continue;
            }
            bool const lettre = UniCaractere::EstLettre(car);
            // The word was stripped of non-letters beforehand, so those of the automaton are
            // crossed for free: "aujourdhui" can reach "aujourd'hui", the apostrophe joining the
            // path while the word's index stays put.
            if ((f & kRechercheIgnoreNonLettres) && !lettre) {
                pile.push_back(filsDe());
                continue;
            }
            uint32_t const ajouter = OR::Compteur(e.compteurs, OR::kDecalageAjouter);
            uint32_t const peutAjouter = OR::Compteur(e.compteurs, OR::kDecalagePeutAjouter);
            uint32_t const consonnes = OR::Compteur(e.compteurs, OR::kDecalageConsonnes);
            uint32_t const voyelles = OR::Compteur(e.compteurs, OR::kDecalageVoyelles);
            bool const consonne = consonnes != 0 && UniCaractere::EstConsonne(car);
            bool const voyelle = voyelles != 0 && UniCaractere::EstVoyelle(car);
            // The transition is taken as an added letter: the path grows, the word does not
            // advance. One letter pays on every counter it fits: with one general addition and one
            // vowel due, a single added "a" settles both.
            if (ajouter != 0 || peutAjouter != 0 || consonne || voyelle) {
                EtatMarche fils = filsDe();
                uint32_t c = fils.compteurs;
                // Called only for a counter just found to be non-zero, so the subtraction cannot
                // borrow from the neighbouring counter in the same integer.
                auto decremente = [&c](uint32_t decalage) { c -= 1u << decalage; };
                if (ajouter != 0)
                    decremente(OR::kDecalageAjouter);
                if (peutAjouter != 0)
                    decremente(OR::kDecalagePeutAjouter);
                if (consonne)
                    decremente(OR::kDecalageConsonnes);
                if (voyelle)
                    decremente(OR::kDecalageVoyelles);
                fils.compteurs = c;
                pile.push_back(fils);
            }
        }

        // Asks the callback, with a zero character, whether characters of the word may be dropped
        // here without following a transition. It is asked once per state, after the transitions.
        if (!enRemplacement && e.index < longueur) {
            params.car = 0;
            params.carNormalise = 0;
            nbReponses = 0;
            if (recuperation(params)) {
                for (uint64_t k = nbReponsesValides(); k-- > 0;) {
                    RecuperationFormeTransformation const &r = reponses[k];
                    // Dropping nothing would come back to this very state.
                    if (r.consomme == 0)
                        continue;
                    EtatMarche g = e;
                    // The state stays on the same node. With a zero character, popping it adds
                    // nothing to the path, whose length already includes the character that led
                    // here.
                    g.car = 0;
                    g.index = uint16_t(std::min<uint64_t>(e.index + r.consomme, longueur));
                    g.cout = SommeSaturee(e.cout, r.cout);
                    g.nbRecuperations = SommeSaturee(e.nbRecuperations, r.cout != 0 ? 1 : 0);
                    g.remplacement = RecuperationFormeTransformation();
                    g.indexRemplacement = 0;
                    g.CommenceRemplacement(r);
                    pile.push_back(g);
                }
            }
        }

        // Skips one character of the word at the expense of the skip counter, without asking the
        // callback. It is stacked last and so explored before the transitions of this node. The
        // index test keeps it out of replacements and off the state that just ended one.
        if (OR::Compteur(e.compteurs, OR::kDecalageSauter) != 0 && e.indexRemplacement == 0 && e.index < longueur) {
            EtatMarche g = e;
            g.car = 0;
            g.index = uint16_t(e.index + 1);
            g.remplacement = RecuperationFormeTransformation();
            g.compteurs -= 1u << OR::kDecalageSauter;
            pile.push_back(g);
        }
    }
}

// Keeps the list sorted by address, then number, with one entry per place. A repeated place
// updates its entry if it costs less, costs the same with fewer recoveries, or replaces a plural
// by a plain match. Returns whether the list changed.
bool AutomateAcycliqueMin::AjoutPositionDansListe(ListePositions &liste, _Position const &position)
{
    auto avant = [](_Position const &a, _Position const &b) {
        return a.adresse != b.adresse ? a.adresse < b.adresse : a.no < b.no;
    };
    // A binary search, valid only because insertion goes through this function and keeps the
    // order. The same position serves for the duplicate test and for the insertion.
    auto it = std::lower_bound(liste.begin(), liste.end(), position, avant);
    if (it != liste.end() && it->adresse == position.adresse && it->no == position.no) {
        if (position.cout < it->cout ||
            (position.cout == it->cout && position.nbRecuperations < it->nbRecuperations) ||
            (it->pluriel && !position.pluriel)) {
            it->cout = position.cout;
            it->nbRecuperations = position.nbRecuperations;
            it->longueurConsommee = position.longueurConsommee;
            it->pluriel = position.pluriel;
            return true;
        }
        return false;
    }
    liste.insert(it, position);
    return true;
}

// Tells whether the search can follow a single path: no option, no counter and the default
// callback mean that one character has at most one way forward.
bool AutomateAcycliqueMin::RechercheExacteSimple(OptionRecherche const &options, RecuperationForme recuperation)
{
    // The parameter only reaches callbacks, which the default one ignores.
    return options.drapeaux == 0 && options.compteurs == 0 &&
           (recuperation == nullptr || recuperation == RecuperationFormeTelQuelAccepte);
}

// Follows the word from node to node without a stack. A false return means that this method cannot
// decide, and the caller must run the general walk. True with no place found means that the word
// is not in the list.
bool AutomateAcycliqueMin::_TrouveExact(ChaineN const &mot, TrouveExact (&trouves)[2], int &nbTrouves) const
{
    nbTrouves = 0;
    if (EstVide())
        return true;
    uint64_t const longueur = mot.Longueur();
    // The same limit as in PrepareMot, so an overlong word gives no result by either route.
    if (longueur > kLongueurMaxMotCherche)
        return true;
    char16_t const *texte = mot.PreteUniCString();
    // Two slots suffice: one place with the last character left over and one with the word used
    // up. Both tests on the last character would report the same place, and the second report is
    // dropped here.
    auto ajoute = [&](uint64_t adresse, uint32_t no, uint64_t index) {
        // The same place reported twice keeps its first report.
        for (int k = 0; k < nbTrouves; ++k)
            if (trouves[k].adresse == adresse && trouves[k].no == no)
                return;
        trouves[nbTrouves++] = {adresse, no, uint16_t(index)};
    };
    uint64_t adresse = adrRacine;
    uint32_t no = 0;
    for (uint64_t index = 0;; ++index) {
        // Damaged data is left to the general walk, which refuses it.
        if (adresse >= tailleDonnees || tailleDonnees - adresse < kNbOctetTailleEnfant)
            return false;
        unsigned char const *p = donnees + adresse;
        // Header stored low byte first: the lowest bit marks the end of a form and the rest is the
        // number of transitions. A header of 7 means a final node with 3 transitions.
        uint32_t const entete = uint32_t(p[0]) | (uint32_t(p[1]) << 8);
        bool const final = (entete & 1) != 0;
        uint32_t const nbTransitions = entete >> 1;
        // The product is taken on 64 bits and compared with the bytes that remain after the
        // header, so no record read below can lie outside the data.
        if (uint64_t(nbTransitions) * tailleRecord > tailleDonnees - adresse - kNbOctetTailleEnfant)
            return false;
        if (final && index + 1 == longueur) {
            char16_t const dernier = texte[index];
            if (recupereExclamation && dernier == u'!')
                ajoute(adresse, no, index);
            if (recupereTiretPourPrefixes && UniCaractere::EstTiretOuTDU(dernier))
                ajoute(adresse, no, index);
        }
        // Dropping a NUL of the word is free for the default callback: a
        // second branch of the walk.
        char16_t const cherche = index < longueur ? texte[index] : 0;
        if (index < longueur && cherche == 0)
            return false;
        // The word is used up: the node either ends a form or is a mere prefix. In both cases the
        // answer is settled, so the result is true.
        if (index == longueur) {
            if (final)
                ajoute(adresse, no, index);
            return true;
        }
        // The first record on the character is the only one: the graph checked
        // when it was opened has no record without a character and no two on
        // one character in a node.
        unsigned char const *record = p + kNbOctetTailleEnfant;
        unsigned char const *pris = nullptr;
        uint32_t i = 0;
#if defined(__SSE2__)
        if (tailleRecord == 8) {
            // Records of eight bytes (3-byte addresses): four records, two
            // 16-byte loads, compared at once on their characters.
            __m128i const c = _mm_set1_epi16(static_cast<short>(cherche));
            for (; i + 4 <= nbTransitions; i += 4, record += 32) {
                __m128i const a = _mm_loadu_si128(reinterpret_cast<__m128i const *>(record));
                __m128i const b = _mm_loadu_si128(reinterpret_cast<__m128i const *>(record + 16));
                // The comparison covers all eight 16-bit lanes, but only the first lane of each
                // record is a character. The mask keeps bytes 0-1 and 8-9 of each load, so a count
                // or an address that happens to equal the character is ignored.
                uint32_t const egaux = (static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(a, c))) & 0x0303u) |
                                       ((static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(b, c))) & 0x0303u) << 16);
                if (egaux != 0) {
                    // The lowest set bit is 0, 8, 16 or 24 for records 0 to 3. A match in the
                    // third record gives 16, so 16 / 8 = 2 and the record lies 2 * 8 = 16 bytes
                    // further on.
                    pris = record + (static_cast<unsigned>(__builtin_ctz(egaux)) / 8) * 8;
                    break;
                }
            }
        }
#endif
        // Handles the up to three records left by the block loop, or all of them when records have
        // another size or SSE2 is absent. It does nothing if a record was already found.
        for (; pris == nullptr && i < nbTransitions; ++i, record += tailleRecord) {
            if (char16_t(record[0] | (record[1] << 8)) == cherche) {
                pris = record;
                break;
            }
        }
        if (pris == nullptr)
            return true;
        // A record holds the character on 2 bytes, the count on 3, then the target address on 3 or
        // 4, all low byte first. Counts add up along the path to the number of the form.
        no += uint32_t(pris[2]) | (uint32_t(pris[3]) << 8) | (uint32_t(pris[4]) << 16);
        adresse = uint32_t(pris[5]) | (uint32_t(pris[6]) << 8) | (uint32_t(pris[7]) << 16);
        // Addresses on four bytes have their highest byte at the end. The new address is not
        // trusted here: the top of the loop checks it before reading.
        if (largeurAdresse == 4)
            adresse |= uint64_t(pris[8]) << 24;
    }
}

bool AutomateAcycliqueMin::RecherchePlieeSimple(OptionRecherche const &options, RecuperationForme recuperation)
{
    // The options from 0x80 up change the walk itself.
    uint32_t const f = options.drapeaux;
    // At least one comparison option and nothing above them. With no option at all the search
    // belongs to the exact method instead.
    return f != 0 && (f & ~uint32_t(0x7F)) == 0 && options.compteurs == 0 &&
           (recuperation == nullptr || recuperation == RecuperationFormeTelQuelAccepte);
}

// The general walk reduced to the default callback and comparison options, with smaller states and
// records read in place. It returns true when the walk is complete or trouve stopped it. False
// means that it gave up: places already passed to trouve must then be discarded and the general
// walk run.
template <typename Trouve>
bool AutomateAcycliqueMin::_TrouvePlie(ChaineN const &mot, uint32_t drapeaux, Trouve &&trouve) const
{
    if (EstVide())
        return true;
    uint64_t const longueur = mot.Longueur();
    if (longueur > kLongueurMaxMotCherche)
        return true;
    char16_t const *texte = mot.PreteUniCString();
    bool const ligatures = (drapeaux & ChaineN::kMalgrayLigature) != 0;
    char16_t normalise[kLongueurMaxMotCherche];
    // Normalises the word once and, in the same pass, turns away words this walk does not cover,
    // before any place is reported.
    for (uint64_t i = 0; i < longueur; ++i) {
        normalise[i] = UniCaractere::NormaliseVarianteMinusculiseSansAccent(texte[i]);
        // The default callback drops such a character for free: a second
        // branch of the walk. A ligature of the word, under the ligature
        // option, is followed by its letters one transition after another:
        // the general walk's replacements.
        if (texte[i] == 0 || normalise[i] == 0 || (ligatures && UniCaractere::EstLigature(texte[i])))
            return false;
    }
    // Whether the transition character c, other than the word's character x
    // but standing for it, is refused there: an accent is never dropped from
    // a word-final e.
    auto finE = [longueur](char16_t c, char16_t x, uint64_t index) {
        return index + 1 == longueur && UniCaractere::AAccent(x) && UniCaractere::Minuscule(c) == u'e';
    };

    // Each state took one transition per character of the word, or one
    // ligature of the automaton for its letters in the word, so the path is
    // at most as long as the part of the word matched.
    struct Etat {
        uint32_t adresse;
        uint32_t no;
        uint16_t index;
        uint16_t longueurChemin;
        char16_t car; // the transition taken to get here, 0 at the root
    };
    boost::container::small_vector<Etat, 64> pile;
    pile.push_back({adrRacine, 0, 0, 0, 0});
    char16_t chemin[kLongueurMaxMotCherche];
    uint64_t const budget = BudgetPas(longueur);
    uint64_t pas = 0;
    uint32_t const largeurCible = largeurAdresse;
    // States are taken in the same order as in the general walk, the last record stacked first, so
    // a caller that wants only the first place gets the same one.
    while (!pile.empty()) {
        // The general walk ends with what it found once the budget is spent.
        if (++pas > budget)
            return false;
        Etat const e = pile.back();
        pile.pop_back();
        // Here the length already includes the character just taken, unlike in the general walk,
        // hence the index one lower.
        if (e.car != 0)
            chemin[e.longueurChemin - 1] = e.car;
        uint64_t const adresse = e.adresse;
        // Damaged data is left to the general walk, which refuses it.
        if (adresse >= tailleDonnees || tailleDonnees - adresse < kNbOctetTailleEnfant)
            return false;
        unsigned char const *p = donnees + adresse;
        uint32_t const entete = uint32_t(p[0]) | (uint32_t(p[1]) << 8);
        bool const final = (entete & 1) != 0;
        uint32_t const nbTransitions = entete >> 1;
        if (uint64_t(nbTransitions) * tailleRecord > tailleDonnees - adresse - kNbOctetTailleEnfant)
            return false;
        unsigned char const *record = p + kNbOctetTailleEnfant;
        unsigned char const *const fin = record + std::size_t(nbTransitions) * tailleRecord;
        uint64_t const index = e.index;
        // The word is used up, so deeper nodes are of no interest: the place is reported if it
        // ends a form, and no child is stacked.
        if (index == longueur) {
            if (final && trouve(e.adresse, e.no, e.index, chemin, e.longueurChemin))
                return true;
            // A record without a character is refused as the general walk
            // refuses it.
            for (; record != fin; record += tailleRecord)
                if (record[0] == 0 && record[1] == 0)
                    return false;
            continue;
        }
        char16_t const x = texte[index];
        // One character is left: "anti-" on the final node of "anti" is reported with 4 characters
        // consumed. The walk then continues, as a form with the hyphen may exist too.
        if (final && index + 1 == longueur) {
            if (recupereExclamation && x == u'!' && trouve(e.adresse, e.no, e.index, chemin, e.longueurChemin))
                return true;
            if (recupereTiretPourPrefixes && UniCaractere::EstTiretOuTDU(x) &&
                trouve(e.adresse, e.no, e.index, chemin, e.longueurChemin))
                return true;
        }
        char16_t const xn = normalise[index];
        for (; record != fin; record += tailleRecord) {
            char16_t const car = char16_t(record[0] | (record[1] << 8));
            if (car == 0)
                return false;
            uint64_t consomme = 1;
            // The tests go from cheapest to dearest: identical, equal once normalised, then equal
            // under the chosen options. The second is also what EgalSelonOptions requires.
            if (car != x && (UniCaractere::NormaliseVarianteMinusculiseSansAccent(car) != xn || !EgalSelonOptions(car, x, drapeaux))) {
                // Not the word's character: a ligature of the automaton may
                // stand for its letters there (the default callback's test).
                if (!ligatures || !UniCaractere::EstLigature(car) ||
                    !DeligatureEgalOption(car, texte + index, longueur - index, Options(drapeaux), &consomme) ||
                    consomme == 0)
                    continue;
            } else if (car != x && finE(car, x, index)) {
                continue;
            }
            uint32_t cible = uint32_t(record[5]) | (uint32_t(record[6]) << 8) | (uint32_t(record[7]) << 16);
            if (largeurCible == 4)
                cible |= uint32_t(record[8]) << 24;
            uint32_t const compte = uint32_t(record[2]) | (uint32_t(record[3]) << 8) | (uint32_t(record[4]) << 16);
            // The index advances by the characters of the word consumed, the path by one
            // transition; a ligature is the case where the two differ.
            pile.push_back({cible, e.no + compte, uint16_t(index + consomme), uint16_t(e.longueurChemin + 1), car});
        }
    }
    return true;
}

namespace {

AutomateAcycliqueMin::_Forme FormeDe(AutomateAcycliqueMin::_Position const &p)
{
    AutomateAcycliqueMin::_Forme f;
    f.forme = p.forme;
    f.no = p.no;
    f.cout = p.cout;
    f.nbRecuperations = p.nbRecuperations;
    f.longueurConsommee = p.longueurConsommee;
    f.pluriel = p.pluriel;
    return f;
}

} // namespace

// Tries the exact walk, then the folded one, and falls back to the general walk when the options
// rule them out or they give up. Results are appended to the caller's list, whose earlier content
// is kept, in order of address and then number whichever route was taken.
void AutomateAcycliqueMin::FormesPour(ChaineN const &mot, ListeFormes &formes, OptionRecherche options,
                                      RecuperationForme recuperation) const
{
    if (RechercheExacteSimple(options, recuperation)) {
        TrouveExact trouves[2];
        int nbTrouves = 0;
        if (_TrouveExact(mot, trouves, nbTrouves)) {
            // In the order of the general walk's sorted positions.
            if (nbTrouves == 2 && (trouves[1].adresse < trouves[0].adresse ||
                                   (trouves[1].adresse == trouves[0].adresse && trouves[1].no < trouves[0].no)))
                std::swap(trouves[0], trouves[1]);
            char16_t const *texte = mot.PreteUniCString();
            // Cost and recoveries keep their initial values, since nothing was recovered on the
            // exact path.
            for (int k = 0; k < nbTrouves; ++k) {
                _Forme f;
                // The whole word shares the caller's block instead of a copy.
                f.forme = trouves[k].longueur == mot.Longueur() ? mot : ChaineN(texte, trouves[k].longueur);
                f.no = trouves[k].no;
                f.longueurConsommee = trouves[k].longueur;
                formes.push_back(std::move(f));
            }
            return;
        }
    }
    if (RecherchePlieeSimple(options, recuperation)) {
        struct Trouvee {
            uint32_t adresse;
            uint32_t no;
            uint16_t longueur;
            ChaineN forme;
        };
        // Places are held here until the walk has succeeded. If it gives up, they are dropped and
        // the general walk starts afresh, so the caller's list never receives a form twice from
        // the two attempts.
        boost::container::small_vector<Trouvee, 8> trouvees;
        if (_TrouvePlie(mot, options.drapeaux,
                        [&](uint32_t adresse, uint32_t no, uint16_t longueur, char16_t const *chemin,
                            uint16_t longueurChemin) {
                            trouvees.push_back({adresse, no, longueur, ChaineN(chemin, longueurChemin)});
                            return false;
                        })) {
            // In the order of the general walk's sorted positions, a place
            // reported twice keeping its first report.
            auto avant = [](Trouvee const &a, Trouvee const &b) {
                return a.adresse != b.adresse ? a.adresse < b.adresse : a.no < b.no;
            };
            // Equal places become neighbours, and the stable sort leaves the first report in
            // front, so comparing each entry with the one before is enough to skip repeats.
            std::stable_sort(trouvees.begin(), trouvees.end(), avant);
            for (std::size_t k = 0; k < trouvees.size(); ++k) {
                if (k > 0 && trouvees[k].adresse == trouvees[k - 1].adresse && trouvees[k].no == trouvees[k - 1].no)
                    continue;
                _Forme f;
                f.forme = std::move(trouvees[k].forme);
                f.no = trouvees[k].no;
                f.longueurConsommee = trouvees[k].longueur;
                formes.push_back(std::move(f));
            }
            return;
        }
    }
    ChaineN prepare, normalise;
    if (!PrepareMot(mot, options, prepare, normalise))
        return;
    ListePositions positions;
    // Returning false keeps the walk going, so that the list can retain the best report of each
    // place.
    _TrouveForme(prepare, normalise, options, recuperation, [&](_Position const &p) {
        AjoutPositionDansListe(positions, p);
        return false;
    });
    // The walk also reports places where the word is only the beginning of longer forms; those are
    // filtered out here.
    for (_Position const &p : positions)
        if (LisNoeud(p.adresse).final)
            formes.push_back(FormeDe(p));
}

// Gives the first form met in the order of the walk, which is not necessarily the cheapest.
// Stopping there spares the list and the sort that FormesPour needs.
std::optional<AutomateAcycliqueMin::_Forme> AutomateAcycliqueMin::PremiereFormePour(ChaineN const &mot,
                                                                                     OptionRecherche options,
                                                                                     RecuperationForme recuperation) const
{
    std::optional<_Forme> resultat;
    if (RechercheExacteSimple(options, recuperation)) {
        TrouveExact trouves[2];
        int nbTrouves = 0;
        // The places are left in walk order here: for "aha!" with both "aha" and "aha!" listed,
        // the shorter one was met first and is returned.
        if (_TrouveExact(mot, trouves, nbTrouves)) {
            // The first place reported.
            if (nbTrouves > 0) {
                resultat.emplace();
                resultat->forme = trouves[0].longueur == mot.Longueur()
                                      ? mot
                                      : ChaineN(mot.PreteUniCString(), trouves[0].longueur);
                resultat->no = trouves[0].no;
                resultat->longueurConsommee = trouves[0].longueur;
            }
            return resultat;
        }
    }
    if (RecherchePlieeSimple(options, recuperation)) {
        // The first final place reported ends the walk, so a walk that gives
        // up has reported nothing.
        if (_TrouvePlie(mot, options.drapeaux,
                        [&](uint32_t, uint32_t no, uint16_t longueur, char16_t const *chemin,
                            uint16_t longueurChemin) {
                            // The path is copied at once into a string, since it points into a
                            // buffer that ends with the walk. Returning true stops the walk.
                            resultat.emplace();
                            resultat->forme = ChaineN(chemin, longueurChemin);
                            resultat->no = no;
                            resultat->longueurConsommee = longueur;
                            return true;
                        }))
            return resultat;
    }
    ChaineN prepare, normalise;
    if (!PrepareMot(mot, options, prepare, normalise))
        return resultat;
    _TrouveForme(prepare, normalise, options, recuperation, [&](_Position const &p) {
        // Places that do not end a form are passed over and the walk goes on; otherwise a mere
        // prefix could end the search without a result.
        if (!LisNoeud(p.adresse).final)
            return false;
        resultat = FormeDe(p);
        return true;
    });
    return resultat;
}

bool AutomateAcycliqueMin::AuMoinsUneFormePour(ChaineN const &mot, OptionRecherche options,
                                               RecuperationForme recuperation) const
{
    return PremiereFormePour(mot, options, recuperation).has_value();
}

void AutomateAcycliqueMin::FormesCommencant(ChaineN const &mot, ListeFormes &formes, OptionRecherche options,
                                            uint64_t maximum, RecuperationForme recuperation) const
{
    _FormesCommencant(std::vector<ChaineN>{mot}, formes, options, maximum, recuperation);
}

void AutomateAcycliqueMin::FormesCommencant(std::vector<ChaineN> const &mots, ListeFormes &formes,
                                            OptionRecherche options, uint64_t maximum,
                                            RecuperationForme recuperation) const
{
    _FormesCommencant(mots, formes, options, maximum, recuperation);
}

// Works in two stages for each word: the general walk finds the places the prefix leads to, then a
// breadth-first descent lists the forms below them, so from any one place shorter forms come
// before longer ones.
void AutomateAcycliqueMin::_FormesCommencant(std::vector<ChaineN> const &mots, ListeFormes &formes,
                                             OptionRecherche options, uint64_t maximum,
                                             RecuperationForme recuperation) const
{
    if (EstVide())
        return;
    // The start time belongs to this call, so concurrent searches do not share it.
    Horloge::time_point const debut = Horloge::now();
    bool const chronometre = (options.drapeaux & kRechercheChronometree) != 0;
    for (ChaineN const &mot : mots) {
        // The walk counts positions in the word on 16 bits.
        if (mot.Longueur() > 0xFFFF)
            continue;
        ChaineN normalise = mot.NormaliseVarianteMinusculiseSansAccent();
        ListePositions positions;
        _TrouveForme(mot, normalise, options, recuperation, [&](_Position const &p) {
            AjoutPositionDansListe(positions, p);
            return false;
        });
        // In a sound automaton the prefixes of one length below one position
        // lead to distinct words, so the queue never holds more than this.
        uint64_t const borne = 2 * (uint64_t(nbFormes) + 1) * std::max<uint64_t>(positions.size(), 1);
        std::deque<_Position> file(positions.begin(), positions.end());
        ListeFormes formesMot;
        uint64_t const budget = BudgetPas(mot.Longueur());
        uint64_t pas = 0;
        while (!file.empty() && ++pas <= budget) {
            _Position p = std::move(file.front());
            file.pop_front();
            Noeud n = LisNoeud(p.adresse);
            if (n.final) {
                formesMot.push_back(FormeDe(p));
                // The limits are tested only when a form is found. The count is per word and stops
                // one past the maximum: with 10, up to 11 forms are given; 0 means no limit. The
                // time is shared by the whole call, so once it is up each remaining word stops at
                // its first form.
                if ((chronometre && TempsEcoulay(debut)) || (maximum != 0 && formesMot.size() > maximum))
                    break;
            }
            // A place reached through a plural "s" gives its own form but is not extended: what
            // follows "pomme" in the list does not begin with "pommes".
            if (!p.aDevelopper)
                continue;
            if (p.forme.Longueur() >= kLongueurMaxForme)
                LanceCheminTropLong();
            for (uint32_t i = 0; i < n.nbTransitions; ++i) {
                Transition t = LisTransition(n, i);
                // The copy passes on the cost, the recoveries and the length consumed, which
                // describe the prefix match and do not change further down.
                _Position q = p;
                q.adresse = t.cible;
                q.no = p.no + t.compte;
                q.forme.AjouteFin(t.car);
                file.push_back(std::move(q));
            }
            // Tested after each node is expanded, so a graph with a cycle or too many shared paths
            // is stopped before the queue takes up much more memory.
            if (file.size() > borne)
                throw exceptions::TableNonValide(
                    UniChaine("Automate : graphe de nœuds incohérent", UniChaine::kCodageUTF8));
        }
        // The forms of a word reach the caller only once its descent is over; an exception on the
        // way leaves out all those of that word.
        for (_Forme &f : formesMot)
            formes.push_back(std::move(f));
    }
}

// ---- Wildcards ----

namespace {

// Pattern character for a word boundary. It is met without a transition at the root or at the end
// of a form, or by a transition on a word separator.
constexpr char16_t kFrontiere = 0xCCCC;

} // namespace

// State shared by all the matches of one wildcard search. A suffix scan starts a match at many
// nodes, so the budget, the clock and the stop flag must be common to them to bound the call as a
// whole.
struct AutomateAcycliqueMin::ContexteJoker {
    // A view only: the string it points to belongs to the caller and must stay alive and unchanged
    // during the search.
    std::u16string_view motif;
    uint32_t drapeaux = 0;
    uint64_t maximum = 0;
    DelegueInterruptionAutomateAcycliqueMin *delegue = nullptr;
    Horloge::time_point debut;
    // Once set it is not cleared, so every loop that consults it ends, however deep the stop was
    // noticed.
    bool arret = false;
    uint64_t pas = 0;
    uint64_t budget = 0;

    // Counts one step of the walk; false once the budget is spent.
    bool Pas()
    {
        if (++pas > budget)
            arret = true;
        return !arret;
    }

    bool DoitArreter()
    {
        // After a stop, neither the clock nor the delegate is consulted again. The clock is read
        // first, and a timeout spares the call to the delegate.
        if (!arret)
            arret = ((drapeaux & kRechercheChronometree) && TempsEcoulay(debut)) ||
                    (delegue != nullptr && delegue->DoitInterrompre());
        return arret;
    }
};

// Matches the pattern from the node depart and adds pairs of text and number, both relative to
// that node: from an inner node they are a suffix and its share of the number. An early return
// leaves what was found so far in the list.
void AutomateAcycliqueMin::_MatcheJoker(ContexteJoker &contexte, uint64_t depart, bool sousLaRacine,
                                        std::vector<std::pair<std::u16string, uint32_t>> &trouvees) const
{
    std::u16string_view const motif = contexte.motif;
    uint32_t const drapeaux = contexte.drapeaux;
    ChaineN::Malgray const options = Options(drapeaux);
    struct Etat {
        uint64_t adresse;
        uint32_t no;
        uint16_t indexMotif;
        // Length of the path before car is added, as in the general walk.
        uint16_t profondeur;
        char16_t car;     // 0 for a state that took no transition
        bool fini;        // a boundary passed at the end of a word: no transition is tried
        // Set only for a start below the root and handed to the ligature comparison. It survives
        // moves that take no transition and is cleared by the first transition.
        bool ligaturePartielle;
    };
    char16_t chemin[kLongueurMaxForme];
    // The nodes of the current path: a node met twice on one path is a cycle,
    // which only damaged data can hold.
    uint64_t noeudsDuChemin[kLongueurMaxForme + 1];
    std::vector<Etat> pile;
    pile.push_back({depart, 0, 0, 0, 0, false, sousLaRacine});

    while (!pile.empty()) {
        if (!contexte.Pas())
            return;
        Etat e = pile.back();
        pile.pop_back();
        uint16_t profondeur = e.profondeur;
        if (e.car != 0) {
            if (profondeur >= kLongueurMaxForme)
                LanceCheminTropLong();
            chemin[profondeur++] = e.car;
            // After the increment, entries 0 to profondeur - 1 are the ancestors of this node. On
            // the first character the depth becomes 1: the node is compared with entry 0, then
            // stored in entry 1.
            for (uint16_t k = 0; k < profondeur; ++k)
                if (noeudsDuChemin[k] == e.adresse)
                    throw exceptions::TableNonValide(
                        UniChaine("Automate : cycle dans le graphe", UniChaine::kCodageUTF8));
            noeudsDuChemin[profondeur] = e.adresse;
        } else if (profondeur == 0) {
            noeudsDuChemin[0] = e.adresse;
        }
        Noeud n = LisNoeud(e.adresse);
        std::size_t const i = e.indexMotif;
        if (n.final && i == motif.size()) {
            trouvees.emplace_back(std::u16string(chemin, profondeur), e.no);
            // Stops one past the maximum, as the prefix search does; 0 means no limit.
            if (contexte.maximum != 0 && trouvees.size() > contexte.maximum)
                return;
        }
        if ((contexte.drapeaux & kRechercheChronometree) && contexte.DoitArreter())
            return;
        if (i >= motif.size())
            continue;
        char16_t const m = motif[i];
        bool const racine = e.adresse == adrRacine;
        // States pushed last are explored first: push the moves past "*" and
        // past a boundary first, then the transitions from the last stored.
        if (m == u'*' || (m == kFrontiere && (racine || n.final))) {
            // A boundary met at the end of a form closes the word; at the root it marks only the
            // beginning and transitions may follow. From a closed state only a further "*",
            // another boundary or the end of the pattern can match.
            bool const fini = e.fini || (m == kFrontiere && n.final && !racine);
            pile.push_back({e.adresse, e.no, uint16_t(i + 1), profondeur, 0, fini, e.ligaturePartielle});
        }
        if (e.fini)
            continue;
        for (uint32_t k = n.nbTransitions; k-- > 0;) {
            Transition t = LisTransition(n, k);
            char16_t const c = t.car;
            uint16_t suivant = 0;
            bool prend = false;
            switch (m) {
            case u'*':
                // The index stays on the "*" so that it can take more characters. It takes letters
                // only, unless non-letters are ignored, so by default it does not run across a
                // space or a hyphen.
                prend = (drapeaux & kRechercheIgnoreNonLettres) || UniCaractere::EstLettre(c);
                suivant = uint16_t(i);
                break;
            case u'?':
            case u'_':
                prend = true;
                suivant = uint16_t(i + 1);
                break;
            case u'&':
                prend = UniCaractere::EstVoyelle(c);
                suivant = uint16_t(i + 1);
                break;
            case u'#':
                prend = UniCaractere::EstConsonne(c);
                suivant = uint16_t(i + 1);
                break;
            // Inside an entry of several words the boundary consumes the separator, which becomes
            // part of the text found.
            case kFrontiere:
                prend = UniCaractere::EstSeparateurDeMots(c);
                suivant = uint16_t(i + 1);
                break;
            default:
                if (UniCarEgalOption(c, m, options)) {
                    prend = true;
                    suivant = uint16_t(i + 1);
                } else if ((drapeaux & 1) && UniCaractere::EstLigature(c)) {
                    uint64_t pris = 0;
                    if (DeligatureEgalOptionPourJoker(c, motif.data() + i, motif.size() - i, options, &pris,
                                                      e.ligaturePartielle) &&
                        pris > 0) {
                        prend = true;
                        suivant = uint16_t(std::min<uint64_t>(i + pris, motif.size()));
                    }
                }
                break;
            }
            // The depth passed is that of the path so far; the character is appended when the
            // state is popped.
            if (prend)
                pile.push_back({t.cible, e.no + t.compte, suivant, profondeur, c, false, false});
            if (contexte.DoitArreter())
                return;
        }
    }
}

// Parent links follow the transitions of a node and have the same record format, so LisTransition
// can read them. They exist only in data compiled with InclureNoeudsParents, which the caller must
// have checked.
AutomateAcycliqueMin::Noeud AutomateAcycliqueMin::LisParents(uint64_t adresse) const
{
    Noeud n = LisNoeud(adresse);
    uint64_t const debut = adresse + kNbOctetTailleEnfant + uint64_t(n.nbTransitions) * tailleRecord;
    // FinNoeud checks that the links lie inside the node data.
    FinNoeud(adresse);
    unsigned char const *p = donnees + debut;
    Noeud parents;
    // Here all 16 bits are the count: unlike in the header of a node, there is no final bit to
    // shift out.
    parents.nbTransitions = uint32_t(p[0]) | (uint32_t(p[1]) << 8);
    parents.transitions = p + kNbOctetTailleEnfant;
    return parents;
}

// Chooses between a descent from the root and, for a pattern that begins with "*", a scan of all
// nodes. Both go through the same filter against repeats before reaching the caller's list.
void AutomateAcycliqueMin::FormesPourJoker(ChaineN const &motifDonne, ListeFormes &formes, uint32_t drapeaux,
                                           uint64_t maximum, DelegueInterruptionAutomateAcycliqueMin *delegue) const
{
    if (EstVide())
        return;
    std::u16string motif(motifDonne.Prete());
    // A run of stars means the same as one, but each star would add its own empty move and
    // multiply the branches. "a***b" becomes "a**b", then "a*b".
    for (std::size_t k; (k = motif.find(u"**")) != std::u16string::npos;)
        motif.erase(k, 1);
    ContexteJoker contexte;
    contexte.drapeaux = drapeaux;
    contexte.maximum = maximum;
    contexte.delegue = delegue;
    // The start time belongs to this call, so concurrent searches do not share it.
    contexte.debut = Horloge::now();
    contexte.budget = BudgetPas(motif.size());

    // A form can match in several ways: "*a*" fits "banana" once for each "a". Number and text
    // together identify it, so it is given once.
    std::set<std::pair<uint32_t, std::u16string>> dejaVues;
    uint64_t nbAjoutees = 0;
    auto ajoute = [&](std::u16string forme, uint32_t no) {
        if (!dejaVues.emplace(no, forme).second)
            return;
        _Forme f;
        f.forme = ChaineN(std::u16string_view(forme));
        f.no = no;
        formes.push_back(std::move(f));
        ++nbAjoutees;
    };
    std::vector<std::pair<std::u16string, uint32_t>> trouvees;

    // Without parent links the prefixes could not be rebuilt, so the search then starts at the
    // root, whatever the pattern. Patterns of one or two characters, such as "*s", do as well.
    bool const suffixes = (optionsCompilation & InclureNoeudsParents) && motif.size() > 2 && motif[0] == u'*';
    if (!suffixes) {
        contexte.motif = motif;
        _MatcheJoker(contexte, adrRacine, false, trouvees);
        for (auto &[forme, no] : trouvees) {
            ajoute(std::move(forme), no);
            // Counts the forms actually added, not the repeats filtered out, and stops one past
            // the maximum.
            if (maximum != 0 && nbAjoutees > maximum)
                break;
        }
        return;
    }

    // Suffix scan: match the rest of the pattern from every node, then put
    // before each suffix found every prefix that leads from the root to the
    // node, read upwards along the parent links.
    contexte.motif = std::u16string_view(motif).substr(1);
    struct Montee {
        uint64_t adresse;
        uint32_t no;
        uint16_t longueur; // characters collected, from the node upwards
        char16_t car;      // of the link taken to get here, 0 at the start
    };
    char16_t prefixeInverse[kLongueurMaxForme];
    std::vector<Montee> pile;
    // Matches the suffix below one node, then climbs to the root along every chain of parents.
    // Nodes without a match cost no climb. Climbing steps draw on the same budget as matching
    // steps.
    auto visite = [&](uint64_t adresse) {
        trouvees.clear();
        _MatcheJoker(contexte, adresse, adresse != adrRacine, trouvees);
        if (trouvees.empty())
            return;
        pile.clear();
        pile.push_back({adresse, 0, 0, 0});
        while (!pile.empty() && contexte.Pas()) {
            Montee m = pile.back();
            pile.pop_back();
            uint16_t longueur = m.longueur;
            if (m.car != 0) {
                if (longueur >= kLongueurMaxForme)
                    LanceCheminTropLong();
                prefixeInverse[longueur++] = m.car;
            }
            Noeud const parents = LisParents(m.adresse);
            // A node with no parent link is taken as the root, so the prefix is complete. It was
            // gathered from the node upwards: "n" then "o" then "i" read on the way up gives "ion"
            // once reversed.
            if (parents.nbTransitions == 0) {
                std::u16string prefixe(prefixeInverse, longueur);
                std::reverse(prefixe.begin(), prefixe.end());
                for (auto const &[suffixe, no] : trouvees)
                    ajoute(prefixe + suffixe, m.no + no);
                continue;
            }
            for (uint32_t k = parents.nbTransitions; k-- > 0;) {
                Transition const t = LisTransition(parents, k);
                pile.push_back({t.cible, m.no + t.compte, longueur, t.car});
            }
        }
    };
    auto fini = [&]() { return contexte.DoitArreter() || (maximum != 0 && nbAjoutees > maximum); };

    // The root goes first, for forms where the "*" stands for nothing. The loop then crosses the
    // data in storage order, the end of one node being the start of the next, and leaves out the
    // root already visited.
    visite(adrRacine);
    for (uint64_t adresse = 0; adresse < tailleDonnees && !fini(); adresse = FinNoeud(adresse))
        if (adresse != adrRacine)
            visite(adresse);
}

// ---- Anagrams ----

namespace {

// A letter as the anagram search compares it: without its accent (2) and in
// small letters (4) when the options say so.
char16_t PlieLettreAnagramme(char16_t c, uint32_t drapeaux)
{
    if (drapeaux & 2)
        c = UniCaractere::SansAccent(c);
    if (drapeaux & 4)
        c = UniCaractere::Minuscule(c);
    return c;
}

} // namespace

// Walks the automaton from the root, using up the letters of the word in any order: "chien" can
// give "niche" or "chine". Counters allow letters to be left over or added.
void AutomateAcycliqueMin::FormesAnagrammes(ChaineN const &motDonne, ListeFormes &formes, OptionRecherche options,
                                            uint64_t maximum, DelegueInterruptionAutomateAcycliqueMin *delegue) const
{
    if (EstVide())
        return;
    uint32_t const drapeaux = options.drapeaux;
    bool const ignoreNonLettres = (drapeaux & kRechercheIgnoreNonLettres) != 0;
    ChaineN mot = motDonne;
    // Ligatures are opened before the length is tested, so an "œ" counts as two letters. The limit
    // must apply to the final word, since its letters are copied to an array of that size in each
    // state.
    if (drapeaux & 1)
        mot.Deligature();
    if (ignoreNonLettres)
        mot.EnleveCarNonAlpha();
    if (mot.Longueur() > kLongueurMaxAnagramme)
        return;

    // What is left to use on one path of the walk.
    struct Etat {
        uint64_t adresse = 0;
        uint32_t no = 0;
        uint16_t profondeur = 0;
        char16_t car = 0; // the transition taken to get here, 0 at the root
        uint8_t nbRestantes = 0;
        uint8_t sauter = 0, ajouter = 0, peutAjouter = 0, consonnes = 0, voyelles = 0;
        // Only the first nbRestantes entries count; what lies beyond them may be left from earlier
        // steps.
        char16_t restantes[kLongueurMaxAnagramme] = {};
    };
    using C = OptionRechercheAutomate;
    Etat depart;
    depart.adresse = adrRacine;
    for (char16_t c : mot.Prete())
        depart.restantes[depart.nbRestantes++] = PlieLettreAnagramme(c, drapeaux);
    depart.sauter = uint8_t(C::Compteur(options.compteurs, C::kDecalageSauter));
    depart.ajouter = uint8_t(C::Compteur(options.compteurs, C::kDecalageAjouter));
    depart.peutAjouter = uint8_t(C::Compteur(options.compteurs, C::kDecalagePeutAjouter));
    depart.consonnes = uint8_t(C::Compteur(options.compteurs, C::kDecalageConsonnes));
    depart.voyelles = uint8_t(C::Compteur(options.compteurs, C::kDecalageVoyelles));
    // With no letter to place and none to add, no form can use anything, so the walk is not
    // started.
    if (depart.nbRestantes == 0 && depart.ajouter == 0 && depart.peutAjouter == 0 && depart.consonnes == 0 &&
        depart.voyelles == 0)
        return;

    Horloge::time_point const debut = Horloge::now();
    bool const chronometre = (drapeaux & kRechercheChronometree) != 0;
    // Letters used in another order, or a letter taken as an addition, reach a
    // form along several paths: the budget bounds the walk on any data, and a
    // form reached twice is taken once.
    uint64_t const budget = BudgetPas(uint64_t(depart.nbRestantes) + depart.ajouter + depart.peutAjouter +
                                      depart.consonnes + depart.voyelles);
    uint64_t pas = 0;
    std::set<uint32_t> dejaVus;
    uint64_t nbAjoutees = 0;
    char16_t chemin[kLongueurMaxForme];
    std::vector<Etat> pile;
    pile.push_back(depart);

    while (!pile.empty()) {
        if (++pas > budget)
            return;
        // True on the first step and then every 64 steps, which keeps the cost of the clock and
        // the delegate low while still reacting quickly.
        if ((pas & 0x3F) == 1 && ((chronometre && TempsEcoulay(debut)) || (delegue && delegue->DoitInterrompre())))
            return;
        Etat const e = pile.back();
        pile.pop_back();
        uint16_t profondeur = e.profondeur;
        if (e.car != 0) {
            if (profondeur >= kLongueurMaxForme)
                LanceCheminTropLong();
            chemin[profondeur++] = e.car;
        }
        Noeud const n = LisNoeud(e.adresse);
        // A form is accepted when the letters left can all be skipped and every required addition
        // has been made; optional additions may remain. With one skip, "chien" also gives "chine"
        // and "niche" cut by any one letter, if listed. The root itself is excluded.
        if (n.final && e.car != 0 && e.nbRestantes <= e.sauter && e.ajouter == 0 && e.consonnes == 0 &&
            e.voyelles == 0 && dejaVus.insert(e.no).second) {
            _Forme f;
            f.forme = ChaineN(chemin, profondeur);
            f.no = e.no;
            formes.push_back(std::move(f));
            // Stops at exactly the maximum, where the prefix and wildcard searches stop one past
            // it. With a maximum of 0 the count is not even kept.
            if (maximum != 0 && ++nbAjoutees >= maximum)
                return;
        }
        // Pushed from the last transition, so that the first characters are
        // walked first.
        for (uint32_t k = n.nbTransitions; k-- > 0;) {
            Transition const t = LisTransition(n, k);
            char16_t const c = t.car;
            // Takes its state by value, so each branch passes in its own altered copy and only the
            // parts tied to the transition are filled here.
            auto suit = [&](Etat s) {
                s.adresse = t.cible;
                s.no = e.no + t.compte;
                s.profondeur = profondeur;
                s.car = c;
                pile.push_back(s);
            };
            // Characters such as hyphens and apostrophes are crossed without using a letter.
            // Digits are not: they must match or be paid for as additions, unlike in the general
            // walk.
            if (ignoreNonLettres && !UniCaractere::EstLettre(c) && !UniCaractere::EstChiffre(c)) {
                suit(e);
                continue;
            }
            // Equal letters are interchangeable: only the first one is used.
            char16_t const plie = PlieLettreAnagramme(c, drapeaux);
            for (uint8_t i = 0; i < e.nbRestantes; ++i)
                if (e.restantes[i] == plie) {
                    Etat s = e;
                    // Closes the gap left by the letter used: taking "b" from "abca" leaves "aca"
                    // with a count of 3, and the last slot is no longer read.
                    std::copy(e.restantes + i + 1, e.restantes + e.nbRestantes, s.restantes + i);
                    --s.nbRestantes;
                    suit(s);
                    break;
                }
            // The additions are tried even when the letter was found, as keeping that letter for
            // later may be the only way to a form. Each counter opens its own branch and pays one
            // unit, whereas in the general walk one letter pays on all the counters it fits.
            if (e.ajouter != 0) {
                Etat s = e;
                --s.ajouter;
                suit(s);
            }
            if (e.peutAjouter != 0) {
                Etat s = e;
                --s.peutAjouter;
                suit(s);
            }
            if (e.consonnes != 0 && UniCaractere::EstConsonne(c)) {
                Etat s = e;
                --s.consonnes;
                suit(s);
            }
            if (e.voyelles != 0 && UniCaractere::EstVoyelle(c)) {
                Etat s = e;
                --s.voyelles;
                suit(s);
            }
        }
    }
}

} // namespace nbk
