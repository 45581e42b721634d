// Case, accents and blanks of UniChaine, unit by unit from the character table.

#include <cstddef>
#include <string>

#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"

// Case forms never add or remove a decomposed accent: the cache byte stays.
UniChaine &UniChaine::Majusculise()
{
    for (char16_t &c : texte)
        c = UniCaractere::Majuscule(c);
    return *this;
}

UniChaine &UniChaine::Minusculise()
{
    for (char16_t &c : texte)
        c = UniCaractere::Minuscule(c);
    return *this;
}

UniChaine UniChaine::Majusculise() const
{
    UniChaine copie(*this);
    copie.Majusculise();
    return copie;
}

UniChaine UniChaine::Minusculise() const
{
    UniChaine copie(*this);
    copie.Minusculise();
    return copie;
}

// Only the first unit counts: a leading space or quotation mark keeps the letter
// after it unchanged.
UniChaine &UniChaine::MajusculisePremiereLettre()
{
    if (!texte.empty() && !UniCaractere::EstMajuscule(texte[0]))
        MetsCarAIndex(UniCaractere::Majuscule(texte[0]), 0);
    return *this;
}

UniChaine &UniChaine::MinusculisePremiereLettre()
{
    if (!texte.empty() && !UniCaractere::EstMinuscule(texte[0]))
        MetsCarAIndex(UniCaractere::Minuscule(texte[0]), 0);
    return *this;
}

UniChaine UniChaine::DonneChaineMajusculiseePremiereLettre() const
{
    UniChaine copie(*this);
    copie.MajusculisePremiereLettre();
    return copie;
}

UniChaine UniChaine::DonneChaineSansAccents() const
{
    UniChaine copie(*this);
    for (unsigned int i = 0; i < copie.texte.size(); ++i)
        copie.MetsCarAIndex(UniCaractere::SansAccent(copie.texte[i]), i);
    return copie;
}

UniChaine UniChaine::DonneChaineMinusculiseSansAccents() const
{
    UniChaine copie(*this);
    for (unsigned int i = 0; i < copie.texte.size(); ++i)
        copie.MetsCarAIndex(UniCaractere::Minuscule(UniCaractere::SansAccent(copie.texte[i])), i);
    return copie;
}

// A lone apostrophe is left as it is.
// A lone apostrophe is one too: a filter of one typed apostrophe must find the
// words that hold one. (The engine string keeps its two-unit rule, which the
// language identification's hashes were made with.)
void UniChaine::NormaliseApostrophe(char16_t cible)
{
    for (unsigned int i = 0; i < texte.size(); ++i)
        if (UniCaractere::EstApostrophe(texte[i]))
            MetsCarAIndex(cible, i);
}

// The first blank of each run becomes a space, the blanks after it are erased in
// place. Blanks hold no accent: the cache byte stays.
UniChaine &UniChaine::ConsolideBlancs()
{
    std::size_t n = 0;
    std::size_t j = 0;
    std::size_t const longueur = texte.size();
    while (j < longueur) {
        char16_t const c = texte[j];
        if (!UniCaractere::EstBlanc(c)) {
            texte[n++] = c;
            ++j;
            continue;
        }
        texte[n++] = u' ';
        ++j;
        while (j < longueur && UniCaractere::EstBlanc(texte[j]))
            ++j;
    }
    texte.resize(n);
    return *this;
}

UniChaine UniChaine::ConsolideBlancs() const
{
    UniChaine copie(*this);
    copie.ConsolideBlancs();
    return copie;
}

UniChaine &UniChaine::NettoieBlancs()
{
    std::size_t i = 0;
    while (i < texte.size() && UniCaractere::EstBlanc(texte[i]))
        ++i;
    texte.erase(0, i);
    std::size_t j = texte.size();
    while (j > 0 && UniCaractere::EstBlanc(texte[j - 1]))
        --j;
    texte.erase(j);
    return *this;
}

UniChaine UniChaine::NettoieBlancs() const
{
    UniChaine copie(*this);
    copie.NettoieBlancs();
    return copie;
}
