#pragma once

// Walking the incremental text: the sentences the container took, in text order,
// and positions inside them (a sentence, an analysed word, a display unit of the
// current analysis). Every incremental computation receives its sentences as an
// IterateurPhrases and keeps positions as word or display iterators, so their
// order and their end conditions are part of the contract of those computations.
//
// The iterators are plain copyable values: a container pointer and a position in
// the container's sentence table (possibly its end), plus a token or display
// index. They skip the sentences the container does not show. They stay valid
// while their sentence stays in the table; removing it invalidates them. They
// read the container and the analyses without locking: whoever walks them runs
// on the container's thread.

#include <cstdint>
#include <map>

#include "libparlance/ExportParlance.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/types/ResultatsAnalyse.h"

class Phrase;
namespace nbk {
class ChaineN;
}

namespace correcteur::incremental {

// One sentence of the text, or the end.
class LIBPARLANCE_EXPORT IterateurPhrases {
public:
    using Position = TablePhrases::const_iterator;

    // Null container and position.
    IterateurPhrases() = default;
    // (conteneur, position), then moved forward to the first shown sentence at or
    // after the position.
    IterateurPhrases(ConteneurTexte const *conteneur, Position position);

    DonneesPhrase const &operator*() const { return position->second; }
    DonneesPhrase const *operator->() const { return &position->second; }
    DonneesPhrase const &DonneDonneesPhrase() const { return position->second; }
    Phrase const *DonnePhrase() const { return position->first; }
    ConteneurTexte const *DonneConteneurTexte() const { return conteneur; }
    Position DonnePosition() const { return position; }
    // Whether the position designates a sentence (is not the end).
    bool EstValide() const;

    // The next shown sentence, or the end.
    IterateurPhrases &operator++();
    IterateurPhrases operator++(int);
    // The previous shown sentence; the walk stops at the first sentence of the
    // table even when it is not shown. Not allowed on the first sentence; from
    // the end it gives the last shown sentence (or the first one).
    IterateurPhrases &operator--();

    // Same container and same position.
    bool operator==(IterateurPhrases const &autre) const
    {
        return conteneur == autre.conteneur && position == autre.position;
    }
    bool operator!=(IterateurPhrases const &autre) const { return !(*this == autre); }
    // Text order; the end comes after every sentence.
    bool operator<(IterateurPhrases const &autre) const;
    bool operator<=(IterateurPhrases const &autre) const { return *this < autre || *this == autre; }

    // The first and the last token of the sentence; the last needs the sentence
    // tokenised.
    IterateurJetonsTexte PremierJeton() const;
    IterateurJetonsTexte DernierJeton() const;
    // The first analysed word and the first display unit of the sentence.
    IterateurInfoMotsTexte PremierInfoMot() const;
    IterateurAffichesTexte PremiereAffiche() const;
    // The last display unit, and the first token of the last word of that unit;
    // the sentence's analysis must have at least one display unit.
    IterateurAffichesTexte DerniereAffiche() const;
    IterateurInfoMotsTexte DernierInfoMot() const;

private:
    void IncrementeJusquAPhraseVisible();
    void DecrementeJusquAPhraseVisible();

    ConteneurTexte const *conteneur = nullptr;
    Position position{};
};

// One token of a sentence. The groupings keep spans of tokens as pairs of these
// and put them in interval sets, so stepping and ordering are part of their
// contract: past the last token of a sentence comes token 0 of the next shown
// sentence, and the end of the text is (end, 0).
class LIBPARLANCE_EXPORT IterateurJetonsTexte {
public:
    IterateurJetonsTexte() = default;
    // No check of the token number.
    IterateurJetonsTexte(IterateurPhrases const &phrase, int32_t noJeton) : phrase(phrase), noJeton(noJeton) {}

    IterateurPhrases const &DonneIterateurPhrases() const { return phrase; }
    IterateurPhrases DonneIterateurPhrases() { return phrase; }
    int32_t DonneNoJeton() const { return noJeton; }
    // The current spelling of this single token.
    nbk::ChaineN DonneTexte() const;

    IterateurJetonsTexte &operator++();
    IterateurJetonsTexte &operator--();

    bool operator==(IterateurJetonsTexte const &autre) const
    {
        return phrase == autre.phrase && noJeton == autre.noJeton;
    }
    bool operator!=(IterateurJetonsTexte const &autre) const { return !(*this == autre); }
    // Text order of the sentences, then token order within one sentence.
    bool operator<(IterateurJetonsTexte const &autre) const;
    bool operator<=(IterateurJetonsTexte const &autre) const { return *this < autre || *this == autre; }

private:
    IterateurPhrases phrase;
    int32_t noJeton = 0;
};

// The analysed word that starts at a token of a sentence.
class LIBPARLANCE_EXPORT IterateurInfoMotsTexte {
public:
    IterateurInfoMotsTexte() = default;
    // No check of the token number.
    IterateurInfoMotsTexte(IterateurPhrases const &phrase, int32_t noJeton) : phrase(phrase), noJeton(noJeton) {}

    IterateurPhrases const &DonneIterateurPhrases() const { return phrase; }
    IterateurPhrases DonneIterateurPhrases() { return phrase; }
    int32_t DonneNoJeton() const { return noJeton; }
    // The current spelling of the token the word starts at.
    nbk::ChaineN DonneTexte() const;

    // The next or previous word start, as the sentence's analysis decides: past
    // the sentence's last word, the first word of the next shown sentence; before
    // its first, the last word of the previous one.
    IterateurInfoMotsTexte &operator++();
    IterateurInfoMotsTexte &operator--();

    bool operator==(IterateurInfoMotsTexte const &autre) const
    {
        return phrase == autre.phrase && noJeton == autre.noJeton;
    }
    bool operator!=(IterateurInfoMotsTexte const &autre) const { return !(*this == autre); }
    // Text order of the sentences, then token order within one sentence.
    bool operator<(IterateurInfoMotsTexte const &autre) const;
    bool operator<=(IterateurInfoMotsTexte const &autre) const { return *this < autre || *this == autre; }

private:
    IterateurPhrases phrase;
    int32_t noJeton = 0;
};

// One element of the display list of a sentence's current analysis.
class LIBPARLANCE_EXPORT IterateurAffichesTexte {
public:
    IterateurAffichesTexte() = default;
    IterateurAffichesTexte(IterateurPhrases const &phrase, uint64_t indexAffiche)
        : phrase(phrase), indexAffiche(indexAffiche)
    {
    }

    IterateurPhrases const &DonneIterateurPhrases() const { return phrase; }
    IterateurPhrases DonneIterateurPhrases() { return phrase; }
    uint64_t DonneIndexAffiche() const { return indexAffiche; }
    // The token number that the display element stands at.
    int32_t DonneNoJeton() const;

    // The next element, or the first element of the next shown sentence (the end
    // of the text is (end, 0)); the previous element, or the last element of the
    // previous shown sentence.
    IterateurAffichesTexte &operator++();
    IterateurAffichesTexte &operator--();

    bool operator==(IterateurAffichesTexte const &autre) const
    {
        return phrase == autre.phrase && indexAffiche == autre.indexAffiche;
    }
    bool operator!=(IterateurAffichesTexte const &autre) const { return !(*this == autre); }
    bool operator<(IterateurAffichesTexte const &autre) const;
    bool operator<=(IterateurAffichesTexte const &autre) const { return *this < autre || *this == autre; }

private:
    IterateurPhrases phrase;
    uint64_t indexAffiche = 0;
};

// Withdraws the sentence from every computation but the multi-sentence
// detections for its lifetime (when the sentence is not the end and the
// computations are active), while its owner changes a spelling choice.
class LIBPARLANCE_EXPORT ConteneurTexte::StChangeChoixGraphie {
public:
    StChangeChoixGraphie(ConteneurTexte &conteneur, IterateurPhrases const &it);
    ~StChangeChoixGraphie();
    StChangeChoixGraphie(StChangeChoixGraphie const &) = delete;
    StChangeChoixGraphie &operator=(StChangeChoixGraphie const &) = delete;

private:
    bool Actif() const;

    ConteneurTexte &conteneur;
    IterateurPhrases it;
};

} // namespace correcteur::incremental
