/*
 * Runs sentences through the neural model and returns the tokens it marked. Corrige and
 * TrouveReferent follow the same path: tokenise, number the tokens, cut long sentences into
 * sequences, let the interpreter analyse them, then keep the marked tokens with Retiens. Sequences
 * hold pointers to the tokens of the sentence lists, so decisions made on a piece land in the
 * sentence itself. Those lists must therefore stay in place, unresized, from the cutting until the
 * analysis ends. TrouveReferent also sets error distances before cutting and appends trait tokens
 * after it.
 */
#include "libparlance/models/Moteur.h"

#include <stdexcept>
#include <utility>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/models/ConstantesNeuronales.h"

namespace AnalyseNeuronale {

namespace {

// The cutting rules need room for a piece's ellipses and at least one token.
constexpr int kLongueurMinCoupe = 5;

// Builds a sequence of pointers, not copies; it is valid only while jetons keeps its storage. The
// capacity is at least 1 even for an empty sentence.
SequenceJetons Tous(Moteur::Jetons &jetons)
{
    SequenceJetons s(jetons.Taille() > 0 ? jetons.Taille() : 1);
    for (Jeton &j : jetons)
        s.Ajoute(&j);
    return s;
}

} // namespace

Moteur::Moteur(std::shared_ptr<Jetoniseur> j, std::shared_ptr<Interpreteur> i)
    : jetoniseur(std::move(j)), interpreteur(std::move(i))
{
}

Moteur::~Moteur() = default;

nbk::ChaineN Moteur::ChainePourClasseHomophone(ClasseHomophone) const
{
    return nbk::ChaineN();
}

bool Moteur::ClasseCorrectionAPrefixeI(int) const
{
    return false;
}

nbk::ChaineN Moteur::SousTypePourClasseCorrection(int) const
{
    return nbk::ChaineN();
}

bool Moteur::UtiliseAncienModeSeparation()
{
    return false;
}

void Moteur::LibererInterpreteur()
{
    // Drops only this engine's share: the interpreter lives on while another owner holds it. Later
    // corrections throw from InterpreteurActif.
    interpreteur.reset();
}

Interpreteur &Moteur::InterpreteurActif() const
{
    if (!interpreteur)
        throw std::logic_error("The neural engine's interpreter was released: it can correct nothing more");
    return *interpreteur;
}

// Gathers, for the first nbPrises sentences, the tokens that carry a decision, and moves them out
// of phrases, which must not be used for its tokens afterwards. Sentences with nothing to keep are
// left out, so each entry carries its sentence index: if only sentences 0 and 3 have marks, the
// result has two entries, numbered 0 and 3.
Moteur::Resultat Moteur::Retiens(ListeJetons &phrases, unsigned int nbPrises, bool avecHomophones) const
{
    int const sansCorrection = ClasseSansCorrection();
    Resultat resultat;
    // A token is kept if it has correction classes, if its class differs from the no-correction
    // one, or, on request, if its homophone class is not 0.
    auto const garde = [&](Jeton const &j) {
        return j.NbClassesCorrection() > 0 || j.ClasseCorrection() != sansCorrection ||
               (avecHomophones && j.ClasseCorrectionHomophone().classe != 0);
    };
    for (unsigned int f = 0; f < nbPrises; ++f) {
        // Counted first, so that the list is made once at its size.
        uint64_t nb = 0;
        for (Jeton const &j : phrases[f])
            nb += garde(j) ? 1 : 0;
        if (nb == 0)
            continue;
        Jetons gardes(nb);
        // Each token is tested before it is moved, so this pass selects the same tokens as the
        // count.
        for (Jeton &j : phrases[f]) {
            if (garde(j))
                gardes.Ajoute(std::move(j));
        }
        if (!gardes.EstVide())
            resultat.Ajoute(nbk::Paire<int, Jetons>(static_cast<int>(f), std::move(gardes)));
    }
    return resultat;
}

Moteur::Resultat Moteur::Corrige(Phrases const &phrases, FonctionPrediction const &fonction, bool unSeulLot,
                                 unsigned int *nbPhrasesTraitees)
{
    // Fetched first, so a released interpreter throws before any tokenising.
    Interpreteur &interp = InterpreteurActif();
    ListeJetons phrasesJetons;
    jetoniseur->Jetonise(phrasesJetons, phrases, true);
    for (Jetons &phrase : phrasesJetons) {
        int rang = 0;
        for (Jeton &j : phrase)
            j.MetsRang(rang++);
    }
    // One ellipsis for the whole call: what the model decides on it lands nowhere.
    Jeton pointsDeSuspension = jetoniseur->JetonPointsDeSuspension();
    int const longueurMax = interp.TailleMaxSequence();
    Sequences sequences;
    unsigned int nbPrises = 0;
    SeparePhrasesLongues(sequences, phrasesJetons, &pointsDeSuspension, unSeulLot, longueurMax, nbPrises);
    interp.Analyse(sequences, fonction, jetoniseur->IdJetonPAD(), false);
    Resultat resultat = Retiens(phrasesJetons, nbPrises, true);
    // With unSeulLot this may be less than the number of sentences given; the caller can resume
    // from that index.
    if (nbPhrasesTraitees != nullptr)
        *nbPhrasesTraitees = nbPrises;
    return resultat;
}

Moteur::Jetons Moteur::CorrigePhrase(nbk::ChaineN const &phrase, FonctionPrediction const &fonction)
{
    Phrases phrases;
    phrases.Ajoute(phrase);
    Resultat r = Corrige(phrases, fonction, false, nullptr);
    // One sentence went in, so the result has at most one entry. The returned list holds the kept
    // tokens, not the whole sentence.
    return r.EstVide() ? Jetons() : r[0].second;
}

Moteur::Resultat Moteur::TrouveReferent(Phrases const &phrases, Phrases const &traits, Intervalles const &intervalles,
                                        FonctionPrediction const &fonction, bool unSeulLot,
                                        unsigned int *nbPhrasesTraitees)
{
    Interpreteur &interp = InterpreteurActif();
    ListeJetons traitsJetons;
    jetoniseur->Jetonise(traitsJetons, traits, false);
    ListeJetons phrasesJetons;
    jetoniseur->Jetonise(phrasesJetons, phrases, true);
    // Room is set aside for the traits appended to each piece: with a maximum of 128 and 28 for
    // traits, pieces are cut at 100.
    int const longueurMax = interp.TailleMaxSequence() - interp.TailleMaxSequenceTraitsRef();
    // Must precede the cutting, because distances are measured over the whole sentence. It reads
    // one interval per sentence, so intervalles needs at least as many entries as phrases.
    AjouteRangEtDistanceSurJetonsPhrases(phrasesJetons, intervalles, longueurMax);
    Jeton pointsDeSuspension = jetoniseur->JetonPointsDeSuspension();
    Sequences sequences;
    Sequences traitsSequences;
    unsigned int nbPrises = 0;
    SeparePhrasesLongues(sequences, phrasesJetons, &pointsDeSuspension, unSeulLot, longueurMax, nbPrises,
                         &traitsJetons, &traitsSequences);
    // Relies on the cutting having added one trait sequence per piece, at the same index.
    AjouteJetonsTraits(sequences, traitsSequences);
    interp.Analyse(sequences, fonction, jetoniseur->IdJetonPAD(), true);
    Resultat resultat = Retiens(phrasesJetons, nbPrises, false);
    if (nbPhrasesTraitees != nullptr)
        *nbPhrasesTraitees = nbPrises;
    return resultat;
}

Moteur::Jetons Moteur::TrouveReferent(nbk::ChaineN const &phrase, nbk::ChaineN const &trait,
                                      nbk::Paire<int, int> intervalle, FonctionPrediction const &fonction)
{
    Phrases phrases;
    phrases.Ajoute(phrase);
    Phrases traits;
    traits.Ajoute(trait);
    Intervalles intervalles;
    intervalles.Ajoute(intervalle);
    Resultat r = TrouveReferent(phrases, traits, intervalles, fonction, false, nullptr);
    return r.EstVide() ? Jetons() : r[0].second;
}

// Turns sentences into sequences and counts those taken whole. With unSeulLot it stops at a
// sentence boundary once the batch is full, so a sentence is never divided between two calls.
void Moteur::SeparePhrasesLongues(Sequences &sequences, ListeJetons &phrases, Jeton *pointsDeSuspension,
                                  bool unSeulLot, int longueurMax, unsigned int &nbPhrasesTraitees,
                                  ListeJetons *traits, Sequences *traitsSequences)
{
    uint64_t const taille = static_cast<uint64_t>(std::max(InterpreteurActif().TailleBatch(), 1));
    bool const ancienMode = UtiliseAncienModeSeparation();
    bool const avecTraits = traits != nullptr && traitsSequences != nullptr;
    nbPhrasesTraitees = 0;
    for (uint64_t i = 0; i < phrases.Taille(); ++i) {
        Jetons &phrase = phrases[i];
        Sequences morceaux;
        // A longueurMax of 0 or less turns cutting off.
        if (longueurMax > 0 && phrase.Taille() > static_cast<uint64_t>(longueurMax))
            Coupe(morceaux, phrase, pointsDeSuspension, longueurMax, ancienMode);
        else
            morceaux.Ajoute(Tous(phrase));
        // The first sentence is taken even if its pieces exceed the batch, otherwise a very long
        // one would never be processed. With a batch of 4 and 3 sequences present, a sentence of 2
        // pieces is left for later and is not counted.
        if (unSeulLot && !sequences.EstVide() && sequences.Taille() + morceaux.Taille() > taille)
            break;
        for (SequenceJetons &m : morceaux) {
            sequences.Ajoute(std::move(m));
            // The traits are repeated for each piece, which keeps the two lists parallel.
            if (avecTraits)
                traitsSequences->Ajoute(Tous((*traits)[i]));
        }
        nbPhrasesTraitees = static_cast<unsigned int>(i + 1);
        if (unSeulLot && sequences.Taille() == taille)
            break;
    }
}

void Moteur::SeparePhraseLongue(Sequences &sequences, Jetons &phrase, Jeton *pointsDeSuspension, int longueurMax)
{
    Coupe(sequences, phrase, pointsDeSuspension, longueurMax, false);
}

void Moteur::SeparePhraseLongueAncienMode(Sequences &sequences, Jetons &phrase, Jeton *pointsDeSuspension,
                                          int longueurMax)
{
    Coupe(sequences, phrase, pointsDeSuspension, longueurMax, true);
}

// Cuts a sentence into pieces of at most longueurMax entries, after a comma where possible, with
// the shared token e marking each cut. In the old mode the sentence's first and last tokens are
// also repeated around the pieces. Without commas, 20 tokens and a maximum of 8 give tokens 0-5,
// 6-9, 10-13 and 14-19; the old mode's additions bring each piece to exactly 8.
void Moteur::Coupe(Sequences &sequences, Jetons &phrase, Jeton *e, int longueurMax, bool ancienMode)
{
    // At 5, a middle piece still holds one token of the sentence; at 4 it would hold none and the
    // loop below would never advance.
    if (longueurMax < kLongueurMinCoupe)
        throw std::invalid_argument("A sentence cannot be cut into pieces of fewer than " +
                                    std::to_string(kLongueurMinCoupe) + " entries (maximum length " +
                                    std::to_string(longueurMax) + ")");
    int64_t const n = static_cast<int64_t>(phrase.Taille());
    int64_t const l = longueurMax;
    if (n <= l) {
        sequences.Ajoute(Tous(phrase));
        return;
    }
    int const virgule = jetoniseur->IdJetonVirgule();
    Jeton *const premier = &phrase[0];
    Jeton *const dernier = &phrase[static_cast<uint64_t>(n - 1)];
    auto prends = [&](SequenceJetons &s, int64_t de, int64_t jusqua) {
        for (int64_t k = de; k <= jusqua; ++k)
            s.Ajoute(&phrase[static_cast<uint64_t>(k)]);
    };
    // The last comma at or before limite and after plancher; -1 when none.
    auto virguleAvant = [&](int64_t limite, int64_t plancher) -> int64_t {
        for (int64_t k = limite; k >= plancher; --k)
            if (phrase[static_cast<uint64_t>(k)].Id() == virgule)
                return k;
        return -1;
    };

    SequenceJetons morceau;
    // Stopping at l - 3 leaves two places, for the ellipsis and the old mode's last token. The
    // floor of 1 keeps a comma at token 0 from making a one-token piece.
    int64_t k = virguleAvant(l - 3, 1);
    if (k < 0)
        k = l - 3;
    prends(morceau, 0, k);
    morceau.Ajoute(e);
    if (ancienMode)
        morceau.Ajoute(dernier);
    sequences.Ajoute(std::move(morceau));
    int64_t c = k + 1;

    // The last piece needs up to two extra entries, so the loop runs while more than l - 2 tokens
    // remain. A middle piece takes at most l - 4, so at least 3 tokens are left for the last one.
    while (n - c > l - 2) {
        SequenceJetons milieu;
        if (ancienMode)
            milieu.Ajoute(premier);
        milieu.Ajoute(e);
        // Four places are reserved: two ellipses and the two repeated tokens. The new mode keeps
        // the same limit although it adds only the ellipses.
        int64_t fin = virguleAvant(c + l - 5, c + 1);
        if (fin < 0)
            fin = c + l - 5;
        prends(milieu, c, fin);
        milieu.Ajoute(e);
        if (ancienMode)
            milieu.Ajoute(dernier);
        sequences.Ajoute(std::move(milieu));
        c = fin + 1;
    }

    SequenceJetons derniereSequence;
    if (ancienMode)
        derniereSequence.Ajoute(premier);
    derniereSequence.Ajoute(e);
    prends(derniereSequence, c, n - 1);
    sequences.Ajoute(std::move(derniereSequence));
}

void Moteur::AjouteJetonsTraits(Sequences &sequences, Sequences &traitsSequences)
{
    for (uint64_t i = 0; i < sequences.Taille(); ++i) {
        SequenceJetons const &traits = traitsSequences[i];
        for (Jeton *t : traits)
            sequences[i].Ajoute(t);
    }
}

// Numbers the tokens and gives each a distance to the error interval, scaled so that 0.5 means
// inside it. g and f are the ranks of the first and last tokens within the interval; if none fits,
// both stay -1 and the distance becomes the rank plus 1.
void Moteur::AjouteRangEtDistanceSurJetonsPhrases(ListeJetons &phrases, Intervalles const &intervalles,
                                                   int longueurMax)
{
    for (uint64_t j = 0; j < phrases.Taille(); ++j) {
        Jetons &phrase = phrases[j];
        int const a = intervalles[j].first;
        int const b = intervalles[j].second;
        int g = -1;
        int f = -1;
        int rang = 0;
        for (Jeton &jeton : phrase) {
            jeton.MetsRang(rang);
            if (g < 0) {
                nbk::ChaineN const &texte = jeton.Chaine();
                bool const dedans = jeton.Debut() >= a && b >= jeton.Fin();
                // A token whose text starts with a blank may begin one position before the
                // interval: for 4 to 8, a token from 3 to 8 matches. A lone blank does not, hence
                // the size test.
                bool const blancDevant = texte.size() > 1 && UniCaractere::EstBlanc(texte[0]) &&
                                         jeton.Debut() >= a - 1 && b >= jeton.Fin();
                if (dedans || blancDevant)
                    g = f = rang;
            } else if (jeton.Debut() > a && b >= jeton.Fin()) {
                f = rang;
            }
            ++rang;
        }
        int const nb = static_cast<int>(phrase.Taille());
        // The scale is the sentence length, capped at longueurMax; a negative longueurMax means no
        // cap.
        int h = longueurMax >= 0 && nb >= longueurMax ? longueurMax : nb;
        // A zero length (no room left for the sentence) would divide by zero:
        // measure against the sentence instead.
        if (h == 0)
            h = nb;
        if (h == 0)
            continue;
        float const deuxH = 2.0f * static_cast<float>(h);
        for (Jeton &jeton : phrase) {
            // Boundary tokens keep the distance they had.
            if (EstJetonBornePhrase(jeton.Chaine()))
                continue;
            int const m = jeton.Rang();
            int d;
            // d is negative before the interval, 0 from g to f, and positive after it.
            if (m < g)
                d = m - g;
            else if (m < f)
                d = 0;
            else
                d = m - f;
            // With h = 10, d = -4 gives 0.3, d = 0 gives 0.5 and d = 5 gives 0.75. In a sentence
            // longer than h, a far token can fall outside 0 to 1: d = 12 gives 1.1.
            jeton.MetsDistanceErreur(static_cast<float>(h + d) / deuxH);
        }
    }
}

} // namespace AnalyseNeuronale
