#pragma once

// The margin markers of a corrector window: coloured bars beside blocks of the
// text (dialogues, passages in the other language, rephrased passages). A
// marker covers a run of tokens of the engine's incremental text: it is made
// when the engine forms a group of that kind and goes when the engine
// dissolves the group.
//
// The manager keeps the markers in an interval map over the text's tokens and
// lays them out for the margin: their vertical extent in the text view, the
// dialogue blocks, the two columns and the rows that tie each painted segment
// back to its marker and its text. The margin widget itself knows nothing of
// markers: it asks the manager what to paint, what a tooltip says and what a
// click does. Everything runs on the GUI thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <boost/icl/closed_interval.hpp>
#include <boost/icl/interval_map.hpp>
#include <boost/icl/right_open_interval.hpp>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/results/IterateursTexte.h"

class ContextePerso;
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

// The margin's pure rules: colours, bar positions and columns.
namespace marge {

struct Rvb {
    uint8_t rouge = 0;
    uint8_t vert = 0;
    uint8_t bleu = 0;
    constexpr bool operator==(Rvb const &) const = default;
};

// The bar colour of a kind; black for a value outside the seven kinds.
Rvb CouleurPourType(eTypeMarqueur type);
// The bar's distance from the margin's left edge: 11 for dialogues and
// rephrasings (column 2), else 5 (column 1).
int PositionXPourType(eTypeMarqueur type);
// The column under a horizontal position of the margin widget whose device
// pixel ratio is ratio: 0 (none), 1 or 2.
int ColonnePourX(double x, double ratio);
// The highlight colour of the selected marker's text: 0.8 c + 51.
Rvb CouleurSurlignageSelection(Rvb couleur);
// The colour the selected bar is painted in: 0.66 c + 0.34 * 255.
Rvb CouleurPeinteSelection(Rvb couleur);

} // namespace marge

class Marqueur : public std::enable_shared_from_this<Marqueur> {
public:
    using Jeton = correcteur::incremental::IterateurJetonsTexte;

    // The tooltip text is the kind's message, translated when the marker is
    // built (empty for a value outside the seven kinds).
    explicit Marqueur(eTypeMarqueur type, UniChaine infobulle = UniChaine());
    virtual ~Marqueur() = default;

    eTypeMarqueur DonneType() const { return type; }
    // Red, green, blue.
    void DonneCouleur(uint8_t &rouge, uint8_t &vert, uint8_t &bleu) const;
    marge::Rvb DonneCouleur() const { return marge::CouleurPourType(type); }
    // The column of the bar: 11 for dialogues and rephrasings, else 5.
    int DonnePositionX() const;
    bool EstReformulation() const;
    // Null for a value outside the seven kinds.
    UniChaine const *DonneInfobulle() const;
    Jeton const &DonneDebutJeton() const { return debut; }
    Jeton const &DonneFinJeton() const { return fin; }
    void MetsBornes(std::pair<Jeton, Jeton> const &bornes)
    {
        debut = bornes.first;
        fin = bornes.second;
        boutDebut = {};
        boutFin = {};
    }
    bool EstSelectionnay() const { return selectionnay; }
    void MetsSelectionnay(bool oui) { selectionnay = oui; }

    // Window-text positions: the start of the displayed item that holds the
    // first token, and the end of the one that holds the last; -1 when the
    // sentence has no display in the window.
    int DonneDebut() const;
    int DonneFin() const;
    // Within one layout the ends are measured once: a new layout (or any
    // change of the text, through it) starts a new generation.
    static void NouvelleGenerationPositions();
    // Every marker measures its ends afresh, as if none had been measured.
    // Outside that, each end is kept relative to the start of the display
    // that holds it while the display's own measure version and its
    // sentence's text version stay: a change elsewhere in the text only
    // moves it with its display.
    static void OublieMesures();
    // Whether the kind is shown under the user's settings and the prism.
    bool EstVisible(ContextePerso const *contexte, bool reformulationCourante) const
    {
        return EstTypeVisible(type, contexte, reformulationCourante);
    }
    static bool EstTypeVisible(eTypeMarqueur type, ContextePerso const *contexte, bool reformulationCourante);
    // Both ends' sentences have their text in the window.
    bool EstAffiche() const;
    // Both ends' sentences have received their analysis: before that, a
    // rephrasing state read over them would be a guess.
    bool PhrasesAnalysees() const;
    // EstAffiche() and not EstInvalide(), at a cost the margin can pay for
    // every marker at every layout: the order of two sentences is read from
    // their displays' places in the window rather than from the engine's
    // sentence order.
    bool EstAfficheEnOrdre() const;
    // The first call with a given walk number answers true, later ones
    // false: a walk over the token map's segments takes each marker once.
    bool PremierPassage(uint64_t marche) const
    {
        if (marcheVue == marche)
            return false;
        marcheVue = marche;
        return true;
    }

    // The bounds no longer denote a run of tokens: a sentence left the
    // container or the text, or the end comes before the start.
    static bool EstInvalide(Jeton const &debut, Jeton const &fin);
    bool EstInvalide() const { return EstInvalide(debut, fin); }

private:
    eTypeMarqueur const type;
    UniChaine const infobulle;
    Jeton debut;
    Jeton fin;
    bool selectionnay = false;
    // One end, relative to its display's start, and what it was measured
    // under (all 0: never measured).
    struct Bout {
        uint64_t versionAffichage = 0;
        uint32_t versionTexte = 0;
        uint64_t epoque = 0;
        int relatif = -1;
    };
    void MesureBornes() const;
    static int MesureBout(Jeton const &jeton, bool debut, Bout &bout);
    mutable uint64_t generationBornes = 0;
    mutable int debutTexte = -1;
    mutable int finTexte = -1;
    mutable Bout boutDebut;
    mutable Bout boutFin;
    mutable uint64_t marcheVue = 0;
};

// A bound of the token map: a token of the text, or one of two positions
// before it that the map's own arithmetic needs (its empty interval runs from
// the second to the first, and the token before the text's first is the
// second). Stepping never leaves the text: past its end stays at the end.
class BorneJeton {
public:
    using Jeton = correcteur::incremental::IterateurJetonsTexte;

    BorneJeton() = default;
    explicit BorneJeton(Jeton const &jeton) : jeton(jeton), rang(kJeton) {}

    bool EstJeton() const { return rang == kJeton; }
    Jeton const &DonneJeton() const { return jeton; }

    BorneJeton &operator++();
    BorneJeton &operator--();
    bool operator<(BorneJeton const &autre) const
    {
        if (rang != autre.rang)
            return rang < autre.rang;
        return rang == kJeton && jeton < autre.jeton;
    }
    bool operator==(BorneJeton const &autre) const
    {
        return rang == autre.rang && (rang != kJeton || jeton == autre.jeton);
    }
    bool operator!=(BorneJeton const &autre) const { return !(*this == autre); }
    bool operator<=(BorneJeton const &autre) const { return !(autre < *this); }

private:
    enum Rang : int8_t { kAvantTout = 0, kAvantTexte = 1, kJeton = 2 };
    Jeton jeton;
    Rang rang = kAvantTout;
};

// One painted segment of a marker: what a click on it highlights (the
// window-text ranges) and its vertical stretch, both ends included.
struct RangeeMarqueur {
    Marqueur *marqueur = nullptr;
    std::vector<std::pair<int32_t, int32_t>> intervalles;
    int32_t haut = 0;
    int32_t bas = 0;
};

class GestionnaireMarqueurs {
public:
    using Jeton = Marqueur::Jeton;
    using Intervalle = std::pair<Jeton, Jeton>;
    using EnsembleMarqueurs = std::set<std::shared_ptr<Marqueur>>;
    // Closed token intervals; a segment holds the markers over it, by address.
    using CarteMarqueurs =
        boost::icl::interval_map<BorneJeton, EnsembleMarqueurs, boost::icl::partial_absorber, std::less,
                                 boost::icl::inplace_plus, boost::icl::inter_section,
                                 boost::icl::closed_interval<BorneJeton, std::less>>;

    // A marker inside a vertical segment: ordered by kind, then start, one
    // marker per (kind, start).
    struct CleVerticale {
        eTypeMarqueur type;
        int32_t debut;
        Marqueur *marqueur;
        // The marker's end in the window's text, measured once per layout.
        int32_t fin;
        bool operator<(CleVerticale const &autre) const
        {
            return type != autre.type ? type < autre.type : debut < autre.debut;
        }
        bool operator==(CleVerticale const &autre) const { return type == autre.type && debut == autre.debut; }
    };
    using EnsembleVertical = std::set<CleVerticale>;
    // Right-open pixel intervals [top, bottom) of the text view's document.
    using CarteVerticale =
        boost::icl::interval_map<int32_t, EnsembleVertical, boost::icl::partial_absorber, std::less,
                                 boost::icl::inplace_plus, boost::icl::inter_section,
                                 boost::icl::right_open_interval<int32_t, std::less>>;

    using Rangee = RangeeMarqueur;
    // Ordered by the segment's top (as unsigned), then kind, then start.
    struct CleRangee {
        uint32_t haut;
        eTypeMarqueur type;
        int32_t debut;
        bool operator<(CleRangee const &autre) const
        {
            if (haut != autre.haut)
                return haut < autre.haut;
            return type != autre.type ? type < autre.type : debut < autre.debut;
        }
    };
    using Rangees = std::map<CleRangee, Rangee>;
    using RappelPeinture = std::function<void(Marqueur *, uint32_t haut, uint32_t bas, bool selectionnay)>;

    explicit GestionnaireMarqueurs(CtrlCorrecteur &ctrl);
    // The window the margin lays out in (borrowed; null before the attach).
    void MetsFenetre(IFenCorrecteur *nouvelle) { fenetre = nouvelle; }
    IFenCorrecteur *DonneFenetre() const { return fenetre; }
    GestionnaireMarqueurs(GestionnaireMarqueurs const &) = delete;
    GestionnaireMarqueurs &operator=(GestionnaireMarqueurs const &) = delete;

    // ---- The engine's groupings ----
    // The grouping's new and dissolved groups make and remove markers of the
    // kind (its callbacks are replaced).
    void AbonneRegroupement(eTypeMarqueur type, RegroupementIncremental &regroupement);
    // The same for a grouping of language zones: the kind follows the
    // language of each group's first token.
    void AbonneRegroupementLangues(RegroupementIncremental &regroupement);
    std::function<void(Intervalle const &)> DonneCallbackNouveauGroupe(eTypeMarqueur type);
    std::function<void(Intervalle const &)> DonneCallbackDetruireGroupe(eTypeMarqueur type);
    std::function<void(Intervalle const &)> DonneCallbackNouveauGroupeLangue();
    std::function<void(Intervalle const &)> DonneCallbackDetruireGroupeLangue();

    void CreeMarqueur(eTypeMarqueur type, Intervalle const &bornes);
    // French and English groups only; other languages make no marker.
    void CreeMarqueurLangue(Intervalle const &bornes);
    // The first marker over the run whose kind passes the test loses its
    // coverage of the run; the controller forgets it when it was selected.
    std::shared_ptr<Marqueur> RetireMarqueur(Intervalle const &bornes, std::function<bool(eTypeMarqueur)> const &test);

    // The sentence's tokens leave every marker (the sentence is removed or cut
    // again); a marker over several sentences keeps the others'. A selected
    // marker that loses its last token is no longer selected.
    void OubliePhrase(correcteur::incremental::IterateurPhrases const &phrase);
    void Vide();

    // ---- Look-ups over the token map ----
    CarteMarqueurs const &DonneCarte() const { return marqueurs; }
    CarteMarqueurs::const_iterator DonneDebutSegments() const { return marqueurs.begin(); }
    CarteMarqueurs::const_iterator DonneFinSegments() const { return marqueurs.end(); }
    // The first segment that does not end before the sentence's first token,
    // and the first that begins after its last token.
    CarteMarqueurs::const_iterator TrouvePremierSegmentPhrase(correcteur::incremental::IterateurPhrases const &phrase) const;
    CarteMarqueurs::const_iterator TrouveSegmentApresPhrase(correcteur::incremental::IterateurPhrases const &phrase) const;
    // Whether some segment still holds the marker.
    bool Contient(Marqueur const *marqueur) const;
    // Every marker that still covers a token, once each, in order of coverage.
    std::vector<std::shared_ptr<Marqueur>> DonneMarqueurs() const;

    // ---- The margin: layout, paint, tooltip, click ----
    // Lays out, then hands every segment of column 2 and then of column 1 to
    // the callback. Nothing is laid out or painted while the window holds an
    // edit not yet applied to the text (the positions would be stale): false.
    bool PourChaqueMarqueurAPeindre(RappelPeinture const &rappel);
    // Lays out, then writes the tooltip of the marker under y in column 2
    // (colonne2) or column 1; false, the text untouched, when none is there.
    bool DonneInfobulle(bool colonne2, int32_t y, UniChaine &texte);
    // A click in column 0 (outside the bars), 1 or 2 at y, on the rows of the
    // last layout: a marker is selected (repeated clicks step through a stack
    // of them), or else the sentence of the clicked line.
    void TraiteClic(int colonne, int32_t y, bool avecMaj);

    // The last layout, as the paint walk and the click read it.
    CarteVerticale const &DonneVerticalDialogues() const { return verticalDialogues; }
    CarteVerticale const &DonneVerticalLangues() const { return verticalLangues; }
    CarteVerticale const &DonneVerticalReformulations() const { return verticalReformulations; }
    Rangees const &DonneRangees() const { return rangees; }
    // The rows at y in the column (1 or 2), in key order.
    std::vector<Rangee const *> DonneRangeesA(int colonne, int32_t y) const;
    // The next layout measures everything afresh. A layout is otherwise kept
    // while nothing it was built from changed: the markers, the displays and
    // their texts, the visible range, the prism and the settings, and the
    // window's pixel geometry of every marker and segment.
    void OublieDisposition();

private:
    // What a layout is built from, beside the window's pixels.
    struct CleDisposition {
        uint64_t versionAffichages = 0;
        uint64_t versionTextes = 0;
        uint64_t versionMarqueurs = 0;
        int debut = 0;
        int fin = 0;
        bool modificationEnAttente = false;
        bool prismeReformulation = false;
        uint32_t typesVisibles = 0;
        bool operator==(CleDisposition const &) const = default;
    };
    // A visible marker, its ends in the window's text and its pixels.
    struct MarqueurMesure {
        std::shared_ptr<Marqueur> marqueur;
        int32_t debut = 0;
        int32_t fin = 0;
        int32_t haut = 0;
        int32_t bas = 0;
    };
    void RazDisposition();
    void MesureVisibles(int debut, int fin);
    // False when some marker's pixels moved since the last layout.
    bool MesurePixels();
    void CalculeDisposition();
    void CalculeRangees(int colonne);
    // The window's lines under every segment of both columns; false when
    // they differ from those the rows were built on.
    bool MesureLignes();
    void Dispose();
    void NoteChangementMarqueurs() { ++versionMarqueurs; }
    CarteVerticale const &DonneColonne(int colonne) const;
    void PourChaqueSegmentColonne(int colonne, RappelPeinture const &rappel) const;
    Rangee const *TrouveRangee(CleVerticale const &cle, int32_t haut) const;
    bool EstRangeeSelectionnee(Rangee const &rangee) const;
    UniChaine TexteInfobulle(eTypeMarqueur type) const;
    // The selected marker is dropped when no segment holds it any more.
    void LibereSelectionSiPerdue();

    CtrlCorrecteur &ctrlCorrecteur;
    IFenCorrecteur *fenetre = nullptr;
    CarteMarqueurs marqueurs;

    // Layout, rebuilt at a paint or a tooltip when its inputs changed;
    // mesures also keeps the laid-out markers alive until the next one.
    uint64_t versionMarqueurs = 1;
    std::optional<CleDisposition> cleDisposition;
    std::vector<MarqueurMesure> mesures;
    std::vector<std::pair<int, int>> lignesSegments;
    CarteVerticale verticalDialogues;
    CarteVerticale verticalLangues;
    CarteVerticale verticalReformulations;
    Rangees rangees;
    // The last row built for each marker, which the next segment extends.
    std::map<Marqueur const *, Rangee *> dernieresRangees;
};
