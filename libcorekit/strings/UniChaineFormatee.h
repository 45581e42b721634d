#pragma once

#include <QString>
#include <cstdint>

#include "libcorekit/strings/UniChaine.h"

// A piece of text with one colour, style and size, kept both as plain text and
// as escaped HTML wrapped in the markup of its attributes, for rich-text labels
// and HTML views. Pieces are joined to build lines coloured in parts.
class UniChaineFormatee {
public:
    enum eCouleur : int32_t {
        kCouleurAucune = 0,
        kCouleurGris = 1,
        kCouleurGrisFonce = 2,
        kCouleurRouge = 3,
        kCouleurVert = 4,
        kCouleurBleu = 5,
        kCouleurArdoise = 6,
        kCouleurBlanc = 7,
        kCouleurGrisPale = 8,
        kCouleurNoir = 9,
        kCouleurVertFonce = 10,
        kCouleurBleuNuit = 11,
        kCouleurBordeaux = 12,
        kCouleurNoirBis = 13,
        kCouleurVertFonceBis = 14,
        kCouleurMarine = 15,
        kCouleurOrange = 16,
        kCouleurGrisBis = 17,
        kCouleurViolet = 18,
    };
    enum eStyle : int32_t {
        kStyleAucun = 0,
        kStyleItalique = 1,
        kStyleGras = 2,
        kStyleSouligne = 3,
    };
    // The size changes neither form of the text.
    enum eTaille : int32_t {
        kTailleNormale = 0,
    };

    struct Attributs {
        eCouleur couleur = kCouleurAucune;
        eStyle style = kStyleAucun;
        eTaille taille = kTailleNormale;
    };

    UniChaineFormatee() = default;
    UniChaineFormatee(UniChaine const &texte, Attributs attributs);
    UniChaineFormatee(UniChaine const &texte, eCouleur couleur, eStyle style, eTaille taille);
    // Bytes in a code, length -1 for zero-terminated.
    UniChaineFormatee(char const *octets, UniChaine::Codage codage, int longueur, eCouleur couleur, eStyle style,
                      eTaille taille);
    UniChaineFormatee(UniChaineFormatee const &) = default;
    UniChaineFormatee &operator=(UniChaineFormatee const &) = default;
    virtual ~UniChaineFormatee();

    UniChaine DonneChaineNonFormatee() const;
    UniChaine DonneChaineFormatee() const;
    // In UTF-16 units of the plain text.
    int Longueur() const { return static_cast<int>(monTexte.size()); }

    // Both forms are appended as they are: nothing is escaped again.
    UniChaineFormatee &operator+=(UniChaineFormatee const &autre);

    // Every occurrence, case-sensitive, in the plain text only: the formatted
    // text keeps what it showed.
    void Remplace(UniChaine const &cherchee, UniChaine const &remplacement);

protected:
    // Colours outside 1-18 and styles outside 1-3 add no markup.
    void InitAvecUniChaine(UniChaine const &texte, eCouleur couleur, eStyle style, eTaille taille);

    QString monTexte;
    QString monTexteFormate;
};

UniChaineFormatee operator+(UniChaineFormatee const &a, UniChaineFormatee const &b);
