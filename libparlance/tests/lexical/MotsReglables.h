/*
 * Gives tests word results whose answers come from plain fields. Chained setters write the fields,
 * the overridden methods read them back, and a request for homophones builds new results of the
 * same type. Two helpers turn a list of results into spellings a test can compare, and a scope
 * guard deletes results that tests hold as raw pointers.
 */
#pragma once

// A word result whose every property that the choice and the analysis of
// locutions read is set by the test: spelling, canonical form, dictionary,
// numbers, category, frequency, errors, the language's marks, homophones.
// Copies keep every setting.

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace locutionsfactices {

class MotReglable : public fixture::MotResultatImplNeutre {
public:
    // One number goes to the base twice, and the canonical form starts equal to the spelling. A
    // test that needs them to differ calls Forme afterwards.
    MotReglable(std::u16string const &texte, int32_t no, char16_t const *ident = u"FR", int32_t freq = 0)
        : fixture::MotResultatImplNeutre(no, no, UniChaine(texte), 1, UniChaine(), UniChaine(), kMotResNormal,
                                         nbk::ChaineN(ident), nullptr),
          frequence(freq)
    {
        // These fields belong to the base, so they are assigned in the body and not in the
        // initializer list.
        formeCanonique = UniChaine(texte);
        categ = UniChaine(u"n");
        categPourTri = UniChaine(u"n");
    }

    // ---- Settings ----
    MotReglable &Forme(std::u16string const &f)
    {
        formeCanonique = UniChaine(f);
        return *this;
    }
    // Changes the number and the sorting key but leaves categ at the "n" set by the constructor.
    MotReglable &Categ(int32_t no, std::u16string const &pourTri)
    {
        noCateg = no;
        categPourTri = UniChaine(pourTri);
        return *this;
    }
    MotReglable &Masque(uint32_t m)
    {
        masqueFormat = m;
        return *this;
    }
    // All three values are replaced together: Erreurs(2) after Erreurs(1, true) puts
    // seulementCasse back to false.
    MotReglable &Erreurs(int32_t nb, bool casse = false, bool casseEtAccent = false)
    {
        nbErreurs = nb;
        seulementCasse = casse;
        seulementCasseEtAccent = casseEtAccent;
        return *this;
    }
    MotReglable &Entree(bool oui = true)
    {
        entree = oui;
        return *this;
    }
    MotReglable &Coquille(bool oui = true)
    {
        coquille = oui;
        return *this;
    }
    MotReglable &Ignore(bool oui = true)
    {
        ignore = oui;
        return *this;
    }
    MotReglable &Favorise(bool oui = true)
    {
        favorise = oui;
        return *this;
    }
    MotReglable &Exclu(bool oui = true)
    {
        exclu = oui;
        return *this;
    }
    MotReglable &Langue(eLangue l)
    {
        langue = l;
        return *this;
    }
    // The homophones the word gives: fresh copies of these at each request.
    MotReglable &Homophones(std::vector<std::u16string> textes)
    {
        homophones = std::move(textes);
        return *this;
    }

    // ---- Answers ----
    eLangue DonneLangue() const override { return langue; }
    int32_t DonneFreqTotaleDuMot() const override { return frequence; }
    int32_t DonneNbErreurs() const override { return nbErreurs; }
    bool ASlmtErreurDeCasse() const override { return seulementCasse; }
    bool ASlmtErreurDeCasseEtAccent() const override { return seulementCasseEtAccent; }
    bool EstEntree() const override { return entree; }
    bool EstEntreeCoquille() const override { return coquille; }
    bool EstIgnorePourPertinenceDansLocution() const override { return ignore; }
    bool ACategAFavoriserMotLePlusPertinent() const override { return favorise; }
    bool CategDoitEtreExclueDeMotPlusPertinent() const override { return exclu; }
    // Equivalence here is equality of category numbers. The flag is ignored, and a null result is
    // equivalent to nothing.
    bool CategEquivalente(InterfaceRovavo_MotResultat const *autre, bool) const override
    {
        return autre && autre->NoCateg() == noCateg;
    }
    // The caller owns the copy, which has its own vector of homophones.
    InterfaceRovavo_MotResultat *Clone() const override { return new MotReglable(*this); }
    // Numbers run from 901 in the order of the texts, so two homophones get 901 and 902. They
    // start with frequency 0 and no homophones of their own, and the caller must delete them.
    std::list<InterfaceRovavo_MotResultat *> DonneMotsHomophones(InterfaceRovavoImpl *) const override
    {
        std::list<InterfaceRovavo_MotResultat *> l;
        int32_t no = 900;
        for (auto const &h : homophones)
            l.push_back(new MotReglable(h, ++no, ident()));
        return l;
    }

    int32_t frequence = 0;
    int32_t nbErreurs = 0;
    bool seulementCasse = false;
    bool seulementCasseEtAccent = false;
    bool entree = false;
    bool coquille = false;
    bool ignore = false;
    bool favorise = false;
    bool exclu = false;
    eLangue langue = eLangue::Francais;
    std::vector<std::u16string> homophones;

private:
    // Reduces the dictionary to one of two literals: a word built with u"P1" gives homophones in
    // u"FR".
    char16_t const *ident() const { return identDico.Longueur() == 2 && identDico[0] == u'E' ? u"EN" : u"FR"; }
};

// Null has a visible spelling, so an expected list can state where null entries stand.
inline std::u16string Texte(InterfaceRovavo_MotResultat const *m)
{
    return m ? m->ChaineMot().Texte() : std::u16string(u"<null>");
}

template <typename Liste>
std::vector<std::u16string> Textes(Liste const &liste)
{
    std::vector<std::u16string> t;
    for (auto const *m : liste)
        t.push_back(Texte(m));
    return t;
}

// Deletes the word results of a list when the test ends.
template <typename Liste>
struct StLibere {
    // Held by reference: declare the guard after the list, so that it is destroyed first. It
    // deletes the elements but leaves their pointers in the list.
    Liste &liste;
    ~StLibere()
    {
        for (auto *m : liste)
            delete m;
    }
};

} // namespace locutionsfactices
