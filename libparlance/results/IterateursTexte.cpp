/*
 * Steps and compares positions in the text at four levels: sentence, token, analysed word and
 * display unit. The three finer iterators each hold a sentence iterator and a number, and move the
 * sentence iterator when the number leaves the sentence. The sentence iterator skips hidden
 * sentences, so the finer ones do as well. Word steps are left to the sentence's analysis, while
 * token and display steps are counted here.
 */
#include "libparlance/results/IterateursTexte.h"

#include <cassert>
#include <memory>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/results/ResAnalyse.h"

namespace correcteur::incremental {

bool ComparePhrases::operator()(Phrase const *a, Phrase const *b) const
{
    // The original rank decides first: rank 3 comes before rank 7. The UUID only separates
    // different sentences of equal rank, which gives them a fixed order.
    uint32_t const rangA = a->DonneRangOrig();
    uint32_t const rangB = b->DonneRangOrig();
    if (rangA != rangB)
        return rangA < rangB;
    // boost::uuids::uuid compares its bytes as unsigned values, first byte first.
    return a != b && a->DonneUUID() < b->DonneUUID();
}

IterateurPhrases::IterateurPhrases(ConteneurTexte const *conteneur, Position position)
    : conteneur(conteneur), position(position)
{
    // A hidden sentence at the given position is skipped at once, so a fresh iterator designates a
    // shown sentence or the end.
    IncrementeJusquAPhraseVisible();
}

bool IterateurPhrases::EstValide() const
{
    return conteneur != nullptr && position != conteneur->DonneTablePhrases().end();
}

void IterateurPhrases::IncrementeJusquAPhraseVisible()
{
    if (conteneur == nullptr)
        return;
    auto const fin = conteneur->DonneTablePhrases().end();
    // The end is tested before the sentence is read, since there is nothing to dereference there.
    while (position != fin && !conteneur->EstPhraseVisible(*position->first))
        ++position;
}

void IterateurPhrases::DecrementeJusquAPhraseVisible()
{
    auto const debut = conteneur->DonneTablePhrases().begin();
    // Stops at the first entry even if it is hidden, as there is nothing before it to step to.
    while (position != debut && !conteneur->EstPhraseVisible(*position->first))
        --position;
}

IterateurPhrases &IterateurPhrases::operator++()
{
    ++position;
    IncrementeJusquAPhraseVisible();
    return *this;
}

IterateurPhrases IterateurPhrases::operator++(int)
{
    IterateurPhrases ancien = *this;
    ++*this;
    return ancien;
}

IterateurPhrases &IterateurPhrases::operator--()
{
    assert(position != conteneur->DonneTablePhrases().begin() && "decrementing the first sentence");
    // Stepping back comes before the visibility test, so starting from the end is allowed: the end
    // itself is not read.
    --position;
    DecrementeJusquAPhraseVisible();
    return *this;
}

bool IterateurPhrases::operator<(IterateurPhrases const &autre) const
{
    // The end follows every sentence. Walks stop at (end, 0) and compare with it,
    // and there is no sentence behind the end to read.
    if (!autre.EstValide())
        return EstValide();
    if (!EstValide())
        return false;
    return ComparePhrases()(DonnePhrase(), autre.DonnePhrase());
}

namespace {

// Text order of two positions given as (sentence, number within the sentence):
// different sentences compare by sentence order alone, whatever their numbers.
template <class Numero>
bool PositionAvant(IterateurPhrases const &phraseA, Numero a, IterateurPhrases const &phraseB, Numero b)
{
    // Token 9 of the first sentence comes before token 0 of the second; numbers count only when
    // both iterators designate the same sentence.
    if (phraseA < phraseB)
        return true;
    return phraseA == phraseB && a < b;
}

int32_t NbJetons(IterateurPhrases const &phrase)
{
    std::optional<int32_t> const nb = phrase.DonnePhrase()->NbJetonsOpt();
    assert(nb.has_value() && "a sentence walked by token is tokenised");
    return nb.value_or(0);
}

} // namespace

IterateurJetonsTexte IterateurPhrases::PremierJeton() const
{
    return IterateurJetonsTexte(*this, 0);
}

IterateurJetonsTexte IterateurPhrases::DernierJeton() const
{
    return IterateurJetonsTexte(*this, NbJetons(*this) - 1);
}

nbk::ChaineN IterateurJetonsTexte::DonneTexte() const
{
    return phrase.DonnePhrase()->DonneGraphieCouranteDeA(noJeton, noJeton);
}

IterateurJetonsTexte &IterateurJetonsTexte::operator++()
{
    ++noJeton;
    // In a sentence of 4 tokens, stepping from token 3 gives 4, which is turned into token 0 of
    // the next shown sentence. After the last sentence this gives (end, 0), the value that walks
    // compare with.
    if (noJeton >= NbJetons(phrase)) {
        ++phrase;
        noJeton = 0;
    }
    return *this;
}

IterateurJetonsTexte &IterateurJetonsTexte::operator--()
{
    if (noJeton != 0) {
        --noJeton;
        return *this;
    }
    --phrase;
    // The count is read after the sentence has moved, so it is that of the previous sentence: 4
    // tokens give number 3.
    noJeton = NbJetons(phrase) - 1;
    return *this;
}

bool IterateurJetonsTexte::operator<(IterateurJetonsTexte const &autre) const
{
    return PositionAvant(phrase, noJeton, autre.phrase, autre.noJeton);
}

nbk::ChaineN IterateurInfoMotsTexte::DonneTexte() const
{
    return phrase.DonnePhrase()->DonneGraphieCouranteDeA(noJeton, noJeton);
}

IterateurInfoMotsTexte IterateurPhrases::PremierInfoMot() const
{
    return IterateurInfoMotsTexte(*this, 0);
}

IterateurAffichesTexte IterateurPhrases::PremiereAffiche() const
{
    return IterateurAffichesTexte(*this, 0);
}

IterateurAffichesTexte IterateurPhrases::DerniereAffiche() const
{
    std::vector<int> const &affiches = position->second.analyse->DonneAffichesArbreCourant();
    assert(!affiches.empty());
    // Display positions are indexes into the list, not token numbers; DonneNoJeton does the
    // translation.
    return IterateurAffichesTexte(*this, affiches.size() - 1);
}

IterateurInfoMotsTexte IterateurPhrases::DernierInfoMot() const
{
    std::shared_ptr<ResAnalyse> const analyse = position->second.analyse;
    std::vector<int> const &affiches = analyse->DonneAffichesArbreCourant();
    assert(!affiches.empty());
    int const jeton = affiches.back();
    int const nbMots = analyse->DonneNbMots(jeton);
    int debut = jeton;
    int fin = jeton;
    // Words are numbered from 0 within the display token, so 3 words make index 2 the last one.
    // The call fills debut with the first token of that word, which is where a word iterator must
    // stand.
    analyse->TrouveEtendueJetonMot(jeton, nbMots - 1, debut, fin);
    return IterateurInfoMotsTexte(*this, debut);
}

IterateurInfoMotsTexte &IterateurInfoMotsTexte::operator++()
{
    // Holding the analysis keeps it alive even if the call replaces this position.
    std::shared_ptr<ResAnalyse> const analyse = phrase->analyse;
    *this = analyse->DonneSuivant(*this);
    return *this;
}

IterateurInfoMotsTexte &IterateurInfoMotsTexte::operator--()
{
    // As in operator++, the local pointer keeps the analysis alive while the assignment changes
    // the sentence it was reached through.
    std::shared_ptr<ResAnalyse> const analyse = phrase->analyse;
    *this = analyse->DonnePrecedent(*this);
    return *this;
}

bool IterateurInfoMotsTexte::operator<(IterateurInfoMotsTexte const &autre) const
{
    return PositionAvant(phrase, noJeton, autre.phrase, autre.noJeton);
}

int32_t IterateurAffichesTexte::DonneNoJeton() const
{
    return phrase->analyse->DonneAffichesArbreCourant()[indexAffiche];
}

IterateurAffichesTexte &IterateurAffichesTexte::operator++()
{
    ++indexAffiche;
    // The list size is read from the current sentence, before moving on; the index then restarts
    // at 0 in the next one.
    if (indexAffiche >= phrase->analyse->DonneAffichesArbreCourant().size()) {
        ++phrase;
        indexAffiche = 0;
    }
    return *this;
}

IterateurAffichesTexte &IterateurAffichesTexte::operator--()
{
    if (indexAffiche == 0) {
        --phrase;
        // Set to the size, one past the last element, so that the common decrement below lands on
        // the last one: 5 elements give 5, then 4.
        indexAffiche = phrase->analyse->DonneAffichesArbreCourant().size();
    }
    --indexAffiche;
    return *this;
}

bool IterateurAffichesTexte::operator<(IterateurAffichesTexte const &autre) const
{
    return PositionAvant(phrase, indexAffiche, autre.phrase, autre.indexAffiche);
}

} // namespace correcteur::incremental
