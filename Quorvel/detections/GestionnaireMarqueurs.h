#pragma once

// The margin markers of a corrector window: coloured bars beside blocks of the
// text (dialogues, passages in the other language, rephrased passages). A
// marker covers a run of tokens of the engine's incremental text: it is made
// when the engine forms a group of that kind and goes when the engine
// dissolves the group.
//
// This holds the markers and their coverage, and what connects them to the
// engine's groupings; the margin's layout, painting and mouse come with the
// margin itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "libparlance/corrector/IterateursTexte.h"

class CtrlCorrecteur;
class IFenCorrecteur;
class RegroupementIncremental;

enum class eTypeMarqueur : int32_t {
    Dialogue = 0,
    PassageFrancais = 1,
    PassageAnglais = 2,
    PassageAutreLangue = 3,
    PassageReformulay = 4,
    ReformulationEchouay = 5,
    ReformulationVide = 6,
};

class Marqueur : public std::enable_shared_from_this<Marqueur> {
public:
    using Jeton = correcteur::incremental::IterateurJetonsTexte;

    explicit Marqueur(eTypeMarqueur type) : type(type) {}
    virtual ~Marqueur() = default;

    eTypeMarqueur DonneType() const { return type; }
    // Red, green, blue.
    void DonneCouleur(uint8_t &rouge, uint8_t &vert, uint8_t &bleu) const;
    // The column of the bar: 11 for dialogues and rephrasings, else 5.
    int DonnePositionX() const;
    bool EstReformulation() const;
    Jeton const &DonneDebutJeton() const { return debut; }
    Jeton const &DonneFinJeton() const { return fin; }
    void MetsBornes(std::pair<Jeton, Jeton> const &bornes)
    {
        debut = bornes.first;
        fin = bornes.second;
    }
    bool EstSelectionnay() const { return selectionnay; }
    void MetsSelectionnay(bool oui) { selectionnay = oui; }

    // The bounds no longer denote a run of tokens: a sentence left the
    // container or the text, or the end comes before the start.
    static bool EstInvalide(Jeton const &debut, Jeton const &fin);
    bool EstInvalide() const { return EstInvalide(debut, fin); }

private:
    eTypeMarqueur const type;
    Jeton debut;
    Jeton fin;
    bool selectionnay = false;
};

class GestionnaireMarqueurs {
public:
    using Jeton = Marqueur::Jeton;
    using Intervalle = std::pair<Jeton, Jeton>;

    explicit GestionnaireMarqueurs(CtrlCorrecteur &ctrl);
    // The window the margin lays out in (borrowed; null before the attach).
    void MetsFenetre(IFenCorrecteur *nouvelle) { fenetre = nouvelle; }
    IFenCorrecteur *DonneFenetre() const { return fenetre; }
    GestionnaireMarqueurs(GestionnaireMarqueurs const &) = delete;
    GestionnaireMarqueurs &operator=(GestionnaireMarqueurs const &) = delete;

    // The grouping's new and dissolved groups make and remove markers of the
    // kind (its callbacks are replaced).
    void AbonneRegroupement(eTypeMarqueur type, RegroupementIncremental &regroupement);
    std::function<void(Intervalle const &)> DonneCallbackNouveauGroupe(eTypeMarqueur type);
    std::function<void(Intervalle const &)> DonneCallbackDetruireGroupe(eTypeMarqueur type);

    void CreeMarqueur(eTypeMarqueur type, Intervalle const &bornes);
    // The first marker over the run whose kind passes the test loses its
    // coverage of the run; the controller forgets it when it was selected.
    std::shared_ptr<Marqueur> RetireMarqueur(Intervalle const &bornes, std::function<bool(eTypeMarqueur)> const &test);

    // The sentence's tokens leave every marker (the sentence is removed or cut
    // again); a marker over several sentences keeps the others'.
    void OubliePhrase(correcteur::incremental::IterateurPhrases const &phrase);
    void Vide();

    // Every marker that still covers a token, once each, in order of coverage.
    std::vector<std::shared_ptr<Marqueur>> DonneMarqueurs() const;

private:
    // One run of tokens a marker covers.
    struct Couverture {
        Jeton debut;
        Jeton fin;
        std::shared_ptr<Marqueur> marqueur;
    };
    // Takes [debut, fin] out of the runs that pass the test.
    void Retranche(Jeton const &debut, Jeton const &fin, std::function<bool(Couverture const &)> const &test);

    CtrlCorrecteur &ctrlCorrecteur;
    IFenCorrecteur *fenetre = nullptr;
    std::vector<Couverture> couvertures;
};
