#pragma once

// What the detections list's test programs share: the program's settings
// catalogue and the engine's message domains on the started engine's context,
// the locale of that context for a scope, a walk of the prism tree, and the
// sentence display of a sentence the engine cut and analysed (what the rows
// read of it comes from the engine's sentence itself).

#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "Quorvel/detections/Affichage.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"

namespace essais_ldd {

// The program's settings catalogue on the started engine's context (stored in
// the temporary registry hive), made after the engine and released before it;
// and the engine's message domains on the context, as the program registers
// them (the prisms' names are the engine's).
class CatalogueQuorvel : public ::testing::Environment {
public:
    void SetUp() override
    {
        ContextePerso *contexte = soutien_quorvel::MoteurCorrecteur::Contexte();
        if (ReglagesQuorvel::Instance() == nullptr && contexte != nullptr) {
            ReglagesQuorvel::CreeInstance(contexte);
            InitLocaleLibparlance(*contexte->DonneContexteLocalisation());
            cree = true;
        }
    }
    void TearDown() override
    {
        if (cree)
            ReglagesQuorvel::LibereInstance();
    }

private:
    bool cree = false;
};

// The locale of the correction's personal context for the scope (the rows of a
// correction are written in it), restored on exit.
class StLocale {
public:
    explicit StLocale(DLocale::eLocalesDisponibles locale)
        : avant(soutien_quorvel::MoteurCorrecteur::Contexte()->DonneLocale())
    {
        soutien_quorvel::MoteurCorrecteur::Contexte()->DonneLocale() = DLocale(locale);
    }
    ~StLocale() { soutien_quorvel::MoteurCorrecteur::Contexte()->DonneLocale() = avant; }

private:
    DLocale avant;
};

// Every prism of the common tree below the root, depth first.
inline void ParcoursPrismes(Filtre const *prisme, std::function<void(Filtre const *)> const &action)
{
    if (prisme == nullptr)
        return;
    action(prisme);
    for (unsigned int i = 0; i < prisme->NbEnfants(); ++i)
        ParcoursPrismes(prisme->EnfantALIndex(i), action);
}

// The prism of the row that lists a detection of the displayed filter: the
// main prism when it neither corrects nor splits by sections, else the
// displayed filter itself.
inline Filtre const *PrismeDeLigne(Filtre const *affiche)
{
    Filtre const *principal = affiche != nullptr ? affiche->DonneFiltrePrincipal() : nullptr;
    if (principal == nullptr)
        return nullptr;
    if (!principal->EstFiltreDeCorrection() && !principal->ModeFiltresParSection())
        return principal;
    // A prism below a section is listed under that section.
    Filtre const *ligne = affiche;
    while (ligne != principal && ligne->DonneParent() != nullptr && ligne->DonneParent() != principal &&
           ligne->DonneParent() != ligne)
        ligne = ligne->DonneParent();
    return ligne;
}

inline bool EstLangueDeGroupe(eLangue langue) { return langue == eLangue::Francais || langue == eLangue::Anglais; }

inline std::u16string TexteJeton(Phrase const &phrase, int jeton)
{
    return std::u16string(phrase.DonneGraphieOrigDeA(jeton, jeton, false, false).Prete());
}

class AffichagePhrase : public Affichage {
public:
    AffichagePhrase(CtrlCorrecteur *c, Phrase const &p) : ctrl(c), phrase(p) {}
    CtrlCorrecteur *DonneCtrlCorrecteur() const override { return ctrl; }
    int DonneNoDocument() const override { return phrase.IndexZone(); }
    int DonneDebutDansTexte() const override { return phrase.DonneDebutPhDsTexteur(); }
    void DonneBornesJetons(int premier, int dernier, int &debut, int &fin) const override
    {
        debut = phrase.DonneDebutJetDsTexteur(premier);
        fin = phrase.DonneFinJetDsTexteur(dernier, false);
    }
    eLangue DonneLangueSegment(int jeton) const override { return phrase.DonneLangueJeton(jeton); }
    eLangue DonneLanguePhrase() const override { return phrase.DonneLangueJeton(0); }
    UniChaine DonneTexteJetons(int premier, int dernier) const override
    {
        return UniChaine(std::u16string(phrase.DonneGraphieOrigDeA(premier, dernier, false, false).Prete()));
    }
    int DonneDebutJetDsTexteur(int jeton) const override { return phrase.DonneDebutJetDsTexteur(jeton); }
    int DonneDebutPhDsTexteur() const override { return phrase.DonneDebutPhDsTexteur(); }
    // What the spelling-variant set asks the sentence to mark.
    void MarqueVariante(int jeton, bool variante, int) override { marques[jeton] = variante; }
    Phrase const &DonnePhrase() const { return phrase; }

    std::map<int, bool> marques;

private:
    CtrlCorrecteur *ctrl;
    Phrase const &phrase;
};

} // namespace essais_ldd
