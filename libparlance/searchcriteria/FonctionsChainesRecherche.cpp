/*
 * Text helpers for searching: they turn a word and an operator into a search pattern, mark and
 * classify anagram results, tell where a searched text sits in a word, count letters, label and
 * convert frequency ranks, and test phonetic strings. The groups are independent of one another
 * and can be called in any order. Letters are compared in lower case, with accents removed unless
 * the caller asks for them to count. The one changeable state is the last frequency rank, which
 * both rank conversions read.
 */
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"

#include <string>

#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/InfoPhoneme.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/RechercheJokers.h"
#include "libparlance/types/EchappementChaineBrute.h"

namespace {

constexpr uint64_t kNiveauxCousinsMax = 255;

// Both words must go through this before letters are compared. Without exact accents É becomes é,
// then e; with them it stops at é.
std::u16string FormeComparee(char16_t c, bool accentsExacts)
{
    char16_t const m = UniCaractere::Minuscule(c);
    return std::u16string(1, accentsExacts ? m : UniCaractere::SansAccent(m));
}

} // namespace

// The pattern never carries the negation: a negative operator gets the same pattern as its
// positive counterpart, and the caller must invert the selection when negatif is set. An operator
// not handled here returns the word unchanged.
nbk::ChaineN MotifPourCritereMot(nbk::ChaineN const &mot, UniChaine const &operateur,
                                 nbk::TableTriee<UniChaine, uint64_t> const &options, bool *negatif)
{
    bool const nie = operateur == kOperateurNeCommencePasPar || operateur == kOperateurNeContientPas ||
                     operateur == kOperateurNeTerminePasPar;
    // Written before the first return, so the flag is valid even when the word comes back as it
    // is.
    if (negatif)
        *negatif = nie;
    if (rdico::ChaineContientJokers(mot) && !rdico::ChaineNEstPasEtoileSeule(mot))
        return mot;
    if (operateur == kOperateurCommencePar || operateur == kOperateurNeCommencePasPar)
        return mot + kMotifEtoile;
    if (operateur == kOperateurCommenceParExclusif)
        return mot + kMotifInterrogationEtoile;
    if (operateur == kOperateurContient || operateur == kOperateurNeContientPas)
        return kMotifEtoile + mot + kMotifEtoile;
    if (operateur == kOperateurContientExclusif)
        return kMotifEtoileInterrogation + mot + kMotifInterrogationEtoile;
    if (operateur == kOperateurTerminePar || operateur == kOperateurNeTerminePasPar)
        return kMotifEtoile + mot;
    if (operateur == kOperateurTermineParExclusif)
        return kMotifEtoileInterrogation + mot;
    if (operateur == kOperateurCousins) {
        // Zero leaves the choice to the word's length: three letters give one level, four give
        // two.
        uint64_t niveaux = options.ValeurPour(rdico::OrdreRechercheCousins);
        if (niveaux == 0)
            niveaux = mot.Longueur() < 4 ? 1 : 2;
        // The automaton counts the errors of an approximate match in one byte: more
        // levels mean nothing, and an option read from outside must not make the
        // pattern grow without bound.
        if (niveaux > kNiveauxCousinsMax)
            niveaux = kNiveauxCousinsMax;
        // The nesting depth carries the number of levels: two levels give two opening marks, the
        // word, then two closing marks.
        nbk::ChaineN motif = mot;
        for (uint64_t i = 0; i < niveaux; ++i)
            motif = kMotifAccoladeOuvrante + motif + kMotifAccoladeFermante;
        return motif;
    }
    return mot;
}

// Marks the letters of the result that the searched word cannot supply, each letter serving once.
// Searching "arme" with the result "marmée" and accents ignored, the first m, a, r and é use up
// the word; the second m and the last e are marked, which adds 2 to the count.
nbk::ChaineN ColorieChaineAnagramme(nbk::ChaineN const &cherche, nbk::ChaineN const &resultat, bool accentsExacts,
                                    uint64_t *nbAjoutees)
{
    // Letters still available from the searched word, in their compared form.
    std::u16string disponibles;
    for (char16_t c : cherche)
        disponibles += FormeComparee(c, accentsExacts);
    std::u16string const debut(kDebutMarqueAnagramme.Prete()), fin(kFinMarqueAnagramme.Prete());
    std::u16string sortie;
    uint64_t ajoutees = 0;
    for (char16_t c : resultat) {
        std::u16string const forme = FormeComparee(c, accentsExacts);
        // Made from the original character, not the compared form, so the output keeps its
        // capitals and accents.
        std::u16string const lettre =
            EchappeChaineBruteXML(UniChaine(c), true, false, false).Texte();
        std::size_t const trouvee = disponibles.find(forme);
        if (trouvee != std::u16string::npos) {
            // Removing the letter used makes a repeated letter match only as often as the searched
            // word has it.
            disponibles.erase(trouvee, forme.size());
            sortie += lettre;
        } else {
            sortie += debut + lettre + fin;
            ++ajoutees;
        }
    }
    // Neighbouring marked letters share one mark.
    std::u16string const jointure = fin + debut;
    // The search resumes at p because the erasure moves the following text there.
    for (std::size_t p = sortie.find(jointure); p != std::u16string::npos; p = sortie.find(jointure, p))
        sortie.erase(p, jointure.size());
    // Adds to the caller's value, which must therefore be initialised; several results can share
    // one counter.
    if (nbAjoutees)
        *nbAjoutees += ajoutees;
    return nbk::ChaineN(std::u16string_view(sortie));
}

nbk::ChaineN ConstruisMotifRecherche(nbk::ChaineN const &texte, UniChaine const &operateur,
                                     nbk::TableTriee<UniChaine, uint64_t> const &options, bool *negation)
{
    // One builder for both names.
    return MotifPourCritereMot(texte, operateur, options, negation);
}

namespace {

std::u16string FormeComparable(nbk::ChaineN const &texte, bool accents)
{
    nbk::ChaineN forme = texte.Minusculise();
    if (!accents)
        forme.Desaccentue();
    return std::u16string(forme.Prete());
}

} // namespace

// Strikes each letter of q out of w: manquantes counts those not found, restantes what is left of
// w. "arme" against "armes" gives 0 and 1, so letters in excess; against "larves" it gives 1 and
// 3, so both kinds and a difference of 4.
eTypRechercheAnagramme DonneTypeRechercheAnagramme(nbk::ChaineN const &q, nbk::ChaineN const &w, bool accents,
                                                   uint64_t *difference)
{
    std::u16string const Q = FormeComparable(q, accents);
    std::u16string W = FormeComparable(w, accents);
    uint64_t manquantes = 0;
    for (char16_t c : Q) {
        std::size_t const p = W.find(c);
        if (p == std::u16string::npos)
            ++manquantes;
        else
            W.erase(p, 1);
    }
    uint64_t const restantes = W.size();
    bool const memeLongueur = q.Longueur() == w.Longueur();
    if (difference) {
        // With equal lengths, letters out of place count too: "arme" and "rame" are an exact
        // anagram with a difference of 2.
        if (memeLongueur) {
            uint64_t positions = 0;
            for (std::size_t i = 0; i < q.Longueur(); ++i)
                positions += q[i] != w[i];
            *difference = positions + restantes;
        } else {
            *difference = manquantes + restantes;
        }
    }
    if (memeLongueur)
        return manquantes == 0 && restantes == 0 ? kAnagrammeExact : kAnagrammeLettresDifferentes;
    if (manquantes == 0 && restantes > 0)
        return kAnagrammeLettresEnPlus;
    if (manquantes > 0 && restantes == 0)
        return kAnagrammeLettresEnMoins;
    return kAnagrammeLettresEnPlusEtEnMoins;
}

// The beginning is tested first, so "chercher" with "cher" answers kCommencePar although it also
// ends that way. kContient is the fallback and is not verified: the caller must already know that
// w contains s.
CritereRechercheAvancee::eOperateurCritereMot DonneTypeRechercheMotContient(nbk::ChaineN const &w,
                                                                            nbk::ChaineN const &s, bool accents)
{
    auto const options = accents ? nbk::ChaineN::kMalgrayCasse : nbk::ChaineN::kMalgrayCasse | nbk::ChaineN::kMalgrayAccent;
    if (w.CommencePar(s, options))
        return CritereRechercheAvancee::kCommencePar;
    if (w.TerminePar(s, options))
        return CritereRechercheAvancee::kTerminePar;
    return CritereRechercheAvancee::kContient;
}

uint64_t CompteNombreLettresPourRA(nbk::ChaineN const &texte, bool jokers)
{
    // Ligatures are split first, so each counts as its separate letters. With jokers, "a?b*"
    // counts 3, since the star stands for no fixed number of letters; without, 2.
    uint64_t n = 0;
    for (char16_t c : texte.Deligature())
        if (UniCaractere::EstAlphaNumerique(c) || (jokers && (c == u'?' || c == u'#' || c == u'&')))
            ++n;
    return n;
}

ChaineLocalisable EtiquetteRangFrequenceRA(unsigned int classe, bool abrege)
{
    static constexpr char const *kEtiquettesRangFrequence[] = {"très rare",      "rare",     "peu fréquent",
                                                               "assez fréquent", "fréquent", "très fréquent"};
    static constexpr char kContexteRangFrequence[] = "critère de recherche par fréquence";
    // Classes run from 1 to 6. Any other gives an empty label, which
    // EtiquetteRangFrequenceRALangue relies on to return an empty string.
    if (classe < 1 || classe > 6)
        return ChaineLocalisable();
    if (classe == 6 && abrege)
        return ChaineLocalisable("très fréq.", kContexteRangFrequence, "Ling");
    return ChaineLocalisable(kEtiquettesRangFrequence[classe - 1], kContexteRangFrequence, "Ling");
}

nbk::ChaineN EtiquetteRangFrequenceRALangue(ContextePerso const &contexte, unsigned int classe, eLangue langue,
                                            bool abrege)
{
    static constexpr char kContexte[] = "étiquette sous la fréquence dans la colonne de droite dans les définitions";
    static constexpr char kContexteAbrege[] =
        "étiquette abrégée sous la fréquence dans la colonne de droite dans les définitions";
    ChaineLocalisable const etiquette = EtiquetteRangFrequenceRA(classe, abrege);
    if (etiquette.Chaine().empty())
        return nbk::ChaineN();
    // Only class 6 has a short text, so the other classes keep the full-label context even when an
    // abbreviation is requested.
    bool const abregee = classe == 6 && abrege;
    return Localiser(contexte, langue, ChaineLocalisable(etiquette.Chaine(), abregee ? kContexteAbrege : kContexte, "LingL"));
}

// Not constant: a new value changes what both NoRangARang and RangANoRang answer for the last
// index.
int32_t kDernierRangFrequence = 1000000;

namespace {

constexpr int kRangsFrequence[] = {0, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000};
// One more than the table holds: index 10 is kDernierRangFrequence and must not be read from the
// table.
constexpr int kNbRangsFrequence = 11;

} // namespace

// Index 3 gives 500, index 10 the current last rank, and -1 or 11 gives -1.
int NoRangARang(int noRang)
{
    if (noRang < 0 || noRang >= kNbRangsFrequence)
        return -1;
    return noRang == kNbRangsFrequence - 1 ? kDernierRangFrequence : kRangsFrequence[noRang];
}

// Exact match only: 500 gives 3, but 600 gives -1 and is not rounded to a neighbour.
int RangANoRang(int rang)
{
    for (int i = 0; i < kNbRangsFrequence; ++i)
        if (NoRangARang(i) == rang)
            return i;
    return -1;
}

bool EstRangNePasAfficherFrequence(int rang)
{
    return rang == 0;
}

bool EstRangNePasAfficherRangFrequence(int rang)
{
    return rang >= 50000;
}

// Digits, spaces, hyphens and apostrophes all count, so "l'eau" answers true; an empty text
// answers false.
bool PossedeCaractereNonAlphabetique(nbk::ChaineN const &texte)
{
    for (char16_t c : texte)
        if (!UniCaractere::EstLettre(c))
            return true;
    return false;
}

namespace {

// The kind the converter gives the character; false when it does not know it.
bool TypePhonetique(dicophono::ConvertisseurPhonetique &convertisseur, char16_t c, int32_t &type)
{
    std::shared_ptr<dicophono::InfoPhoneme> description;
    // On failure type is left unwritten, so callers must test the result before reading it.
    if (!convertisseur.DonneInfoSymbole(c, description) || !description)
        return false;
    type = description->type;
    return true;
}

} // namespace

// Symbols the converter does not know are skipped. Without a converter the answer is false, the
// same as for a text without vowels.
bool ContientVoyellePhonetique(nbk::ChaineN const &phonetique, dicophono::ConvertisseurPhonetique *convertisseur)
{
    if (convertisseur == nullptr)
        return false;
    for (char16_t c : phonetique) {
        int32_t type = 0;
        if (TypePhonetique(*convertisseur, c, type) && type == dicophono::InfoPhoneme::kVoyelle)
            return true;
    }
    return false;
}

bool CommenceParSyllabe(nbk::ChaineN const &phonetique, dicophono::ConvertisseurPhonetique *convertisseur)
{
    // The empty test must precede the reading of the first character, the only one examined.
    if (convertisseur == nullptr || phonetique.EstVide())
        return false;
    int32_t type = 0;
    return TypePhonetique(*convertisseur, phonetique.Prete()[0], type)
           && type == dicophono::InfoPhoneme::kMarqueSyllabe;
}

nbk::ChaineN EchappeChaineBrute(nbk::ChaineN const &texte, bool chevrons)
{
    return T(EchappeChaineBruteXML(T(texte), false, chevrons, false));
}
