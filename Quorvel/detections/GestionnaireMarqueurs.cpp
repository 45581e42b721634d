/*
 * Keeps the margin's markers in an interval map over the text's tokens and turns them into what
 * the margin paints, explains and selects. The engine's groupings add and remove markers through
 * callbacks, and a change to the map is followed by NoteChangementMarqueurs. Dispose then works in
 * stages: text positions of the visible markers, their pixels, vertical segments per column, and
 * last the rows of each marker. Painting and tooltips call Dispose first, while a click reads the
 * rows the last layout left. Columns and rows hold plain pointers to markers, which the list of
 * measured markers keeps alive.
 */
#include "Quorvel/detections/GestionnaireMarqueurs.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/results/RegroupementIncremental.h"
#include "libparlance/results/ResAnalyse.h"

using correcteur::incremental::ConteneurTexte;
using correcteur::incremental::IterateurPhrases;

namespace {

// Message identifiers of the kinds' tooltips, in the kinds' order.
char const *const kInfobulles[] = {
    "Dialogue",
    "Passage en français",
    "Passage en anglais",
    "Passage dans une autre langue",
    "Passage reformulé",
    "Aucune reformulation disponible (problème technique)",
    "Aucune reformulation disponible",
};

// Guards the tables indexed by type: the tooltips and the colours both have seven entries in the
// order of the enumeration, so a new kind needs an entry in each and a new limit here.
bool EstTypeConnu(eTypeMarqueur type)
{
    auto const index = static_cast<int32_t>(type);
    return index >= 0 && index < 7;
}

uint8_t Arrondis(double valeur)
{
    // Clamping comes before the cast, since a value above 255 would otherwise wrap around in eight
    // bits.
    return static_cast<uint8_t>(std::clamp(std::lround(valeur), 0L, 255L));
}

// The display that shows the token's sentence in the window; null when the
// sentence has none.
Affichage const *AffichageAffichePour(Marqueur::Jeton const &jeton)
{
    IterateurPhrases const &phrase = jeton.DonneIterateurPhrases();
    if (phrase.DonneConteneurTexte() == nullptr || !phrase.EstValide() || phrase.DonnePhrase() == nullptr)
        return nullptr;
    // The cast is unchecked: whatever is attached to a sentence as its info has to be an
    // Affichage.
    auto const *affichage = static_cast<Affichage const *>(phrase.DonnePhrase()->DonneInfo());
    return affichage != nullptr && affichage->estAffichee ? affichage : nullptr;
}

// The range, relative to its display's start, of the displayed item that
// holds the token; false when it takes no room.
bool BornesItemRelatives(Affichage const &affichage, int noJeton, int &debut, int &fin)
{
    // Both ends start at the token itself and are then widened to the displayed word, so a word
    // made of several tokens is measured whole.
    int premier = noJeton, dernier = noJeton;
    affichage.DonneEtendueJetonMot(noJeton, premier, dernier);
    return affichage.DonneBornesJetons(premier, dernier, debut, fin, true);
}

boost::icl::closed_interval<BorneJeton> Fermes(Marqueur::Jeton const &debut, Marqueur::Jeton const &fin)
{
    return boost::icl::closed_interval<BorneJeton>(BorneJeton(debut), BorneJeton(fin));
}

} // namespace

// ---- The token map's bounds ----

BorneJeton &BorneJeton::operator++()
{
    // Bounds are ordered as kAvantTout, then kAvantTexte, then the tokens. The interval map holds
    // closed intervals and steps a bound by one to find its neighbour when it cuts or joins them,
    // so a step must stay defined even at the edges of the text.
    if (rang == kAvantTout) {
        rang = kAvantTexte;
        return *this;
    }
    // Nothing is known after the position before the text but the text
    // itself, and nothing lies past its end.
    IterateurPhrases const &phrase = jeton.DonneIterateurPhrases();
    if (rang == kJeton && phrase.DonneConteneurTexte() != nullptr && phrase.EstValide())
        ++jeton;
    return *this;
}

BorneJeton &BorneJeton::operator--()
{
    // Going down from kAvantTexte reaches kAvantTout, and going down from there stays there.
    if (rang != kJeton) {
        rang = kAvantTout;
        return *this;
    }
    IterateurPhrases const &phrase = jeton.DonneIterateurPhrases();
    ConteneurTexte const *conteneur = phrase.DonneConteneurTexte();
    // The text's first token is token 0 of the first sentence in the container's table. Token 0 of
    // a later sentence does not qualify and takes the plain step back below. A token without a
    // container counts as first, which also keeps the next test from dereferencing a null
    // container.
    bool const premierDuTexte = conteneur == nullptr || (jeton.DonneNoJeton() == 0 && phrase.EstValide() &&
                                                         phrase.DonnePosition() == conteneur->DonneTablePhrases().begin());
    // In an empty text the iterator is not valid and there is no sentence to step back into, so
    // token 0 there also drops to kAvantTexte.
    if (premierDuTexte || (jeton.DonneNoJeton() == 0 && !phrase.EstValide() &&
                           conteneur->DonneTablePhrases().empty()))
        rang = kAvantTexte;
    else
        --jeton;
    return *this;
}

// ---- The margin's pure rules ----

namespace marge {

Rvb CouleurPourType(eTypeMarqueur type)
{
    static constexpr Rvb kCouleurs[] = {{201, 242, 206}, {191, 229, 255}, {191, 229, 255}, {214, 214, 214},
                                        {172, 209, 245}, {255, 192, 189}, {224, 224, 224}};
    return EstTypeConnu(type) ? kCouleurs[static_cast<int32_t>(type)] : Rvb{0, 0, 0};
}

// These abscissas must fall inside the ranges of ColonnePourX: at ratio 1, 5 lies in column 1 (3
// to 9) and 11 in column 2 (9 to 15).
int PositionXPourType(eTypeMarqueur type)
{
    switch (type) {
    case eTypeMarqueur::Dialogue:
    case eTypeMarqueur::PassageReformulay:
    case eTypeMarqueur::ReformulationEchouay:
    case eTypeMarqueur::ReformulationVide:
        return 11;
    default:
        return 5;
    }
}

int ColonnePourX(double x, double ratio)
{
    // Returns 0 for no column. Without the finite test an infinite ratio would put every x from 3
    // up in column 1.
    if (!std::isfinite(x) || !std::isfinite(ratio) || x < 3)
        return 0;
    // The right edges scale with the ratio and are exclusive: at ratio 2 column 1 ends at 18 and
    // column 2 at 30, so x = 18 is already in column 2.
    if (x < 9 * ratio)
        return 1;
    if (x < 15 * ratio)
        return 2;
    return 0;
}

Rvb CouleurSurlignageSelection(Rvb c)
{
    // Mixes the colour with one fifth of white (0.2 * 255 = 51): 201 gives 211.8, rounded to 212,
    // 0 gives 51 and 255 stays 255.
    auto const eclaircis = [](uint8_t v) { return Arrondis(0.8 * v + 51); };
    return {eclaircis(c.rouge), eclaircis(c.vert), eclaircis(c.bleu)};
}

Rvb CouleurPeinteSelection(Rvb c)
{
    // A stronger mix than the one above, with 34 % of white: 201 gives 132.66 + 86.7 = 219.36,
    // rounded to 219, and 0 gives 87.
    auto const eclaircis = [](uint8_t v) { return Arrondis(0.66 * v + 0.34 * 255); };
    return {eclaircis(c.rouge), eclaircis(c.vert), eclaircis(c.bleu)};
}

} // namespace marge

// ---- Marqueur ----

Marqueur::Marqueur(eTypeMarqueur type, UniChaine infobulle) : type(type), infobulle(std::move(infobulle)) {}

void Marqueur::DonneCouleur(uint8_t &rouge, uint8_t &vert, uint8_t &bleu) const
{
    marge::Rvb const c = marge::CouleurPourType(type);
    rouge = c.rouge;
    vert = c.vert;
    bleu = c.bleu;
}

int Marqueur::DonnePositionX() const { return marge::PositionXPourType(type); }

bool Marqueur::EstReformulation() const
{
    return type == eTypeMarqueur::PassageReformulay || type == eTypeMarqueur::ReformulationEchouay ||
           type == eTypeMarqueur::ReformulationVide;
}

// The pointer is to the marker's own string and lives no longer than the marker. Null for an
// unknown type makes the tooltip look-up skip the marker.
UniChaine const *Marqueur::DonneInfobulle() const { return EstTypeConnu(type) ? &infobulle : nullptr; }

namespace {
// Starts at 1: a marker's generation 0 was never measured. Outside a layout
// (generation 0 current) the ends are measured at every call.
uint64_t generationPositions = 1;
// While this is true, a marker measured in the current generation trusts its stored ends; see
// MesureBornes.
bool dispositionEnCours = false;

// A layout in progress: the text does not change under it.
class StDisposition {
public:
    // The earlier value is kept so that a layout nested in another does not end the outer one when
    // it finishes.
    StDisposition() : avant(dispositionEnCours)
    {
        // A new generation makes the ends stored by an earlier layout stale, since the text may
        // have changed in between.
        Marqueur::NouvelleGenerationPositions();
        dispositionEnCours = true;
    }
    ~StDisposition() { dispositionEnCours = avant; }
    StDisposition(StDisposition const &) = delete;
    StDisposition &operator=(StDisposition const &) = delete;

private:
    bool const avant;
};
} // namespace

void Marqueur::NouvelleGenerationPositions() { ++generationPositions; }

namespace {
// Starts at 1 so that a never-measured end (epoch 0) is always stale.
uint64_t epoqueMesures = 1;
} // namespace

// The end's window position: its relative place measured again only when
// its display's tokens or its sentence's text changed, its display's start
// read every time (an edit before it moves it).
int Marqueur::MesureBout(Jeton const &jeton, bool debut, Bout &bout)
{
    // A sentence that is not shown gives -1 and leaves the stored measure as it was, so the
    // measure can serve again if the display returns with the same versions.
    Affichage const *affichage = AffichageAffichePour(jeton);
    if (affichage == nullptr)
        return -1;
    uint64_t const versionAffichage = affichage->DonneVersionMesures();
    uint32_t const versionTexte = affichage->DonneVersionTextePhrase();
    if (bout.versionAffichage != versionAffichage || bout.versionTexte != versionTexte ||
        bout.epoque != epoqueMesures) {
        int debutItem = -1, finItem = -1;
        // One measure gives both edges of the item, of which this end keeps its own: the start for
        // the first token, the end for the last. An item that takes no room is stored as -1, so
        // the failure is cached too.
        bout.relatif = BornesItemRelatives(*affichage, jeton.DonneNoJeton(), debutItem, finItem)
                           ? (debut ? debutItem : finItem)
                           : -1;
        bout.versionAffichage = versionAffichage;
        bout.versionTexte = versionTexte;
        bout.epoque = epoqueMesures;
    }
    // Adding the display's start on every call is what makes the cache survive edits elsewhere: a
    // relative place of 12 in a display at 300 gives 312, and 317 once five characters are
    // inserted before it, without a new measure.
    return bout.relatif < 0 ? -1 : bout.relatif + affichage->DonneDebutCourant();
}

// Makes the stored relative places of all markers stale at once, without visiting them: each is
// measured again the next time MesureBout reaches it.
void Marqueur::OublieMesures() { ++epoqueMesures; }

void Marqueur::MesureBornes() const
{
    // Both conditions are needed: outside a layout the text may change between two calls without a
    // new generation, so equal generations prove nothing there.
    if (dispositionEnCours && generationBornes == generationPositions)
        return;
    debutTexte = MesureBout(debut, true, boutDebut);
    finTexte = MesureBout(fin, false, boutFin);
    generationBornes = generationPositions;
}

int Marqueur::DonneDebut() const
{
    MesureBornes();
    return debutTexte;
}

int Marqueur::DonneFin() const
{
    MesureBornes();
    return finTexte;
}

bool Marqueur::EstTypeVisible(eTypeMarqueur type, ContextePerso const *contexte, bool reformulationCourante)
{
    // The current prism splits the kinds in two: the three reformulation kinds show only under the
    // reformulation prism, and the others only outside it, whatever the settings say.
    if (type == eTypeMarqueur::PassageReformulay || type == eTypeMarqueur::ReformulationEchouay ||
        type == eTypeMarqueur::ReformulationVide)
        return reformulationCourante;
    if (reformulationCourante)
        return false;
    if (contexte == nullptr)
        return true;
    // Settings that are not the catalogue's own have no margin switches.
    auto const *reglages = dynamic_cast<ReglagesLing const *>(&contexte->DonneReglagesLinguistiques());
    if (reglages == nullptr)
        return true;
    // Dialogues have a switch of their own; the language kinds share one.
    return type == eTypeMarqueur::Dialogue ? reglages->SignalerBlocsDialogue() : reglages->SignalerBlocsLangue();
}

bool Marqueur::EstAffiche() const
{
    // Only the sentences of the two ends are looked at, not those between them.
    auto const affiche = [](Jeton const &jeton) {
        IterateurPhrases const &phrase = jeton.DonneIterateurPhrases();
        if (phrase.DonneConteneurTexte() == nullptr || !phrase.EstValide() || phrase.DonnePhrase() == nullptr)
            return false;
        auto const *affichage = static_cast<Affichage const *>(phrase.DonnePhrase()->DonneInfo());
        return affichage != nullptr && affichage->estAffichee;
    };
    return affiche(debut) && affiche(fin);
}

bool Marqueur::PhrasesAnalysees() const
{
    auto const analysee = [](Jeton const &jeton) {
        IterateurPhrases const &phrase = jeton.DonneIterateurPhrases();
        ConteneurTexte const *conteneur = phrase.DonneConteneurTexte();
        // The end of the text is tested before the sentence is read, as there is no sentence there
        // to read.
        if (conteneur == nullptr || phrase == conteneur->FinTexte() || !phrase.EstValide() ||
            phrase.DonnePhrase() == nullptr)
            return false;
        auto const *affichage = static_cast<Affichage const *>(phrase.DonnePhrase()->DonneInfo());
        // What counts is that an analysis is attached to the display; unlike EstAffiche, this does
        // not ask that the display be shown.
        return affichage != nullptr && (affichage->DonneEtats() & Affichage::kAnalyseAttachee) != 0;
    };
    return analysee(debut) && analysee(fin);
}

bool Marqueur::EstAfficheEnOrdre() const
{
    // Order is judged by where the displays stand in the window, not by the order of the sentences
    // as in EstInvalide, so both ends need a shown display before anything can be compared.
    Affichage const *a = AffichageAffichePour(debut);
    Affichage const *b = AffichageAffichePour(fin);
    if (a == nullptr || b == nullptr)
        return false;
    // One display per sentence; displays follow the text's order in the
    // window (two at one place hold an empty sentence, which is measured
    // as taking no room).
    if (a == b)
        return debut.DonneIterateurPhrases() == fin.DonneIterateurPhrases() && debut.DonneNoJeton() <= fin.DonneNoJeton();
    return a->DonneDebutCourant() <= b->DonneDebutCourant();
}

bool Marqueur::EstInvalide(Jeton const &debut, Jeton const &fin)
{
    IterateurPhrases const &a = debut.DonneIterateurPhrases();
    IterateurPhrases const &b = fin.DonneIterateurPhrases();
    if (a.DonneConteneurTexte() == nullptr || b.DonneConteneurTexte() == nullptr)
        return true;
    // Callers dereference the sentence of an accepted bound, which the end of the text would not
    // allow.
    if (a == a.DonneConteneurTexte()->FinTexte() || b == b.DonneConteneurTexte()->FinTexte())
        return true;
    // Within one sentence the token numbers alone tell the order; across
    // sentences the sentences' order alone (asked once: the margin asks it
    // of every marker at every layout).
    if (a == b)
        return fin.DonneNoJeton() < debut.DonneNoJeton();
    return b < a;
}

// ---- GestionnaireMarqueurs: the engine's groupings ----

GestionnaireMarqueurs::GestionnaireMarqueurs(CtrlCorrecteur &ctrl) : ctrlCorrecteur(ctrl), fenetre(ctrl.fenetre) {}

void GestionnaireMarqueurs::AbonneRegroupement(eTypeMarqueur type, RegroupementIncremental &regroupement)
{
    // Assigning replaces the callbacks that were there. The new ones capture this manager by plain
    // pointer, so it must outlive the grouping's use of them.
    regroupement.callbackNouveauGroupe = DonneCallbackNouveauGroupe(type);
    regroupement.callbackDetruireGroupe = DonneCallbackDetruireGroupe(type);
}

void GestionnaireMarqueurs::AbonneRegroupementLangues(RegroupementIncremental &regroupement)
{
    regroupement.callbackNouveauGroupe = DonneCallbackNouveauGroupeLangue();
    regroupement.callbackDetruireGroupe = DonneCallbackDetruireGroupeLangue();
}

std::function<void(GestionnaireMarqueurs::Intervalle const &)>
GestionnaireMarqueurs::DonneCallbackNouveauGroupe(eTypeMarqueur type)
{
    return [this, type](Intervalle const &bornes) { CreeMarqueur(type, bornes); };
}

std::function<void(GestionnaireMarqueurs::Intervalle const &)>
GestionnaireMarqueurs::DonneCallbackDetruireGroupe(eTypeMarqueur type)
{
    return [this, type](Intervalle const &bornes) {
        // Markers of other kinds may lie over the same tokens, so the type is tested as well as
        // the place.
        RetireMarqueur(bornes, [type](eTypeMarqueur autre) { return autre == type; });
    };
}

std::function<void(GestionnaireMarqueurs::Intervalle const &)> GestionnaireMarqueurs::DonneCallbackNouveauGroupeLangue()
{
    return [this](Intervalle const &bornes) { CreeMarqueurLangue(bornes); };
}

std::function<void(GestionnaireMarqueurs::Intervalle const &)> GestionnaireMarqueurs::DonneCallbackDetruireGroupeLangue()
{
    return [this](Intervalle const &bornes) {
        // CreeMarqueurLangue makes these two kinds only, so either is accepted here without asking
        // the analysis for the language again.
        RetireMarqueur(bornes, [](eTypeMarqueur type) {
            return type == eTypeMarqueur::PassageFrancais || type == eTypeMarqueur::PassageAnglais;
        });
    };
}

UniChaine GestionnaireMarqueurs::TexteInfobulle(eTypeMarqueur type) const
{
    // An unknown type has no entry in the table of messages. The text is looked up once, when the
    // marker is created, in the controller's locale of that moment; the marker keeps it from then
    // on.
    if (!EstTypeConnu(type))
        return UniChaine();
    return UniChaine(QString::fromStdString(DonneContexteLocalisationApplication().DonneChaine(
        kInfobulles[static_cast<int32_t>(type)], std::string_view(), std::string_view("Quorvel"),
        ctrlCorrecteur.DonneLocaleControleur())));
}

void GestionnaireMarqueurs::CreeMarqueur(eTypeMarqueur type, Intervalle const &bornes)
{
    // A group that denotes no run of tokens would cover nothing.
    if (Marqueur::EstInvalide(bornes.first, bornes.second))
        return;
    auto marqueur = std::make_shared<Marqueur>(type, TexteInfobulle(type));
    marqueur->MetsBornes(bornes);
    // Where markers overlap, the map cuts its segments and unites their sets: a dialogue on tokens
    // 0 to 9 and an English passage on 4 to 6 give 0 to 3 with the dialogue, 4 to 6 with both and
    // 7 to 9 with the dialogue. One marker can therefore appear in several segments.
    marqueurs += std::make_pair(Fermes(bornes.first, bornes.second),
                                EnsembleMarqueurs{std::move(marqueur)});
    NoteChangementMarqueurs();
}

void GestionnaireMarqueurs::CreeMarqueurLangue(Intervalle const &bornes)
{
    // CreeMarqueur makes the same test, but the sentence is dereferenced just below and needs it
    // first.
    if (Marqueur::EstInvalide(bornes.first, bornes.second))
        return;
    IterateurPhrases const &phrase = bornes.first.DonneIterateurPhrases();
    ResAnalyse const *analyse = phrase->analyse.get();
    if (analyse == nullptr)
        return;
    // The first token's language decides for the whole group. A language other than French or
    // English gets no marker.
    switch (analyse->DonneLangueJeton(bornes.first.DonneNoJeton())) {
    case eLangue::Francais:
        CreeMarqueur(eTypeMarqueur::PassageFrancais, bornes);
        break;
    case eLangue::Anglais:
        CreeMarqueur(eTypeMarqueur::PassageAnglais, bornes);
        break;
    default:
        break;
    }
}

std::shared_ptr<Marqueur> GestionnaireMarqueurs::RetireMarqueur(Intervalle const &bornes,
                                                                std::function<bool(eTypeMarqueur)> const &test)
{
    if (Marqueur::EstInvalide(bornes.first, bornes.second))
        return nullptr;
    auto const intervalle = Fermes(bornes.first, bornes.second);
    std::shared_ptr<Marqueur> trouve;
    // The range holds the segments that overlap the bounds, even partly. The search stops at the
    // first marker that passes the test, so at most one is removed per call.
    auto const [debut, fin] = marqueurs.equal_range(intervalle);
    for (auto it = debut; it != fin && trouve == nullptr; ++it)
        for (std::shared_ptr<Marqueur> const &m : it->second)
            if (test(m->DonneType())) {
                trouve = m;
                break;
            }
    if (trouve == nullptr)
        return nullptr;
    // The controller holds the marker by plain pointer, so it lets go while `trouve` still keeps
    // the marker alive.
    ctrlCorrecteur.DeselectionneMarqueur(trouve.get());
    // Takes this one marker out of the segments within the bounds and leaves the others there. The
    // bounds must be those it was created with, or parts of it stay in the map.
    marqueurs -= std::make_pair(intervalle, EnsembleMarqueurs{trouve});
    NoteChangementMarqueurs();
    return trouve;
}

void GestionnaireMarqueurs::OubliePhrase(IterateurPhrases const &phrase)
{
    if (phrase.DonneConteneurTexte() == nullptr || !phrase.EstValide() || phrase.DonnePhrase() == nullptr)
        return;
    // Without a known, positive number of tokens there is no last token to close the interval
    // with. Five tokens give the interval 0 to 4.
    std::optional<int32_t> const nbJetons = phrase.DonnePhrase()->NbJetonsOpt();
    if (!nbJetons || *nbJetons <= 0)
        return;
    auto const intervalle = Fermes(Jeton(phrase, 0), Jeton(phrase, *nbJetons - 1));
    // A sentence without markers leaves the layout as it was.
    if (auto const [debut, fin] = marqueurs.equal_range(intervalle); debut == fin)
        return;
    // Clears these tokens of every marker, whatever its kind. A marker that runs over several
    // sentences keeps its segments in the others, which is why the selection is released only if
    // the marker is gone from the whole map.
    marqueurs.erase(intervalle);
    NoteChangementMarqueurs();
    LibereSelectionSiPerdue();
}

void GestionnaireMarqueurs::Vide()
{
    marqueurs.clear();
    NoteChangementMarqueurs();
    LibereSelectionSiPerdue();
}

void GestionnaireMarqueurs::LibereSelectionSiPerdue()
{
    // The controller holds its selected marker by plain pointer; the layout
    // cache would keep it alive only until the next paint.
    Marqueur *selectionne = ctrlCorrecteur.marqueurCourant;
    // Must run after the map has changed. A selected marker that still has a segment somewhere
    // stays selected.
    if (selectionne != nullptr && !Contient(selectionne))
        ctrlCorrecteur.DeselectionneMarqueur(selectionne);
}

// ---- Look-ups over the token map ----

GestionnaireMarqueurs::CarteMarqueurs::const_iterator
GestionnaireMarqueurs::TrouvePremierSegmentPhrase(IterateurPhrases const &phrase) const
{
    Jeton const premier(phrase, 0);
    // Intervals that overlap count as equal in this search, so a segment that begins in an earlier
    // sentence and reaches into this one is found.
    return marqueurs.lower_bound(Fermes(premier, premier));
}

GestionnaireMarqueurs::CarteMarqueurs::const_iterator
GestionnaireMarqueurs::TrouveSegmentApresPhrase(IterateurPhrases const &phrase) const
{
    if (!phrase.EstValide() || phrase.DonnePhrase() == nullptr)
        return marqueurs.end();
    int32_t const nbJetons = phrase.DonnePhrase()->NbJetonsOpt().value_or(0);
    // A sentence with no tokens, or an unknown number, is treated as if it had token 0 alone, so
    // that the bound never becomes negative.
    Jeton const dernier(phrase, std::max(nbJetons - 1, 0));
    // The first segment wholly after the last token: with TrouvePremierSegmentPhrase it forms a
    // half-open range over the segments that touch the sentence.
    return marqueurs.upper_bound(Fermes(dernier, dernier));
}

bool GestionnaireMarqueurs::Contient(Marqueur const *marqueur) const
{
    for (auto const &segment : marqueurs)
        for (std::shared_ptr<Marqueur> const &m : segment.second)
            if (m.get() == marqueur)
                return true;
    return false;
}

std::vector<std::shared_ptr<Marqueur>> GestionnaireMarqueurs::DonneMarqueurs() const
{
    std::vector<std::shared_ptr<Marqueur>> liste;
    // A marker cut into several segments by its neighbours must be listed once. The list follows
    // the order in which the markers first appear in the text.
    std::set<Marqueur const *> vus;
    for (auto const &segment : marqueurs)
        for (std::shared_ptr<Marqueur> const &m : segment.second)
            if (vus.insert(m.get()).second)
                liste.push_back(m);
    return liste;
}

// ---- Layout ----

void GestionnaireMarqueurs::RazDisposition()
{
    // The measured markers and the key are left alone, because CalculeDisposition reads the
    // measures right after this.
    verticalDialogues.clear();
    verticalLangues.clear();
    verticalReformulations.clear();
    rangees.clear();
    // These are pointers into `rangees`, so the two must be emptied together.
    dernieresRangees.clear();
    lignesSegments.clear();
}

void GestionnaireMarqueurs::OublieDisposition()
{
    // Without a key the next Dispose cannot take the layout for current and measures everything
    // again.
    cleDisposition.reset();
    mesures.clear();
    RazDisposition();
}

void GestionnaireMarqueurs::MesureVisibles(int debut, int fin)
{
    // This may release markers that the old columns and rows still point to. Dispose rebuilds both
    // after a new measure, before anyone reads them.
    mesures.clear();
    for (std::shared_ptr<Marqueur> &m : ctrlCorrecteur.DonneMarqueursVisibles(debut, fin)) {
        // Each end is measured once per layout.
        int32_t const debutTexte = m->DonneDebut();
        int32_t const finTexte = m->DonneFin();
        // An end that has no place in the window's text has no height.
        if (debutTexte < 0 || finTexte <= debutTexte)
            continue;
        // The two zeros are the pixel edges, which MesurePixels fills in.
        mesures.push_back(MarqueurMesure{std::move(m), debutTexte, finTexte, 0, 0});
    }
}

bool GestionnaireMarqueurs::MesurePixels()
{
    bool memes = true;
    for (MarqueurMesure &m : mesures) {
        int32_t const haut = fenetre->DonnePointPourPosition(m.debut).first;
        // The end is exclusive, so the bottom is taken from the last character covered; the end
        // itself may already be on the next line.
        int32_t const bas = fenetre->DonnePointPourPosition(m.fin - 1).second;
        // The comparison must come before the new values are stored. The loop does not stop at the
        // first difference, since every marker needs its new pixels.
        memes = memes && haut == m.haut && bas == m.bas;
        m.haut = haut;
        m.bas = bas;
    }
    return memes;
}

void GestionnaireMarqueurs::CalculeDisposition()
{
    auto const ajoute = [](CarteVerticale &carte, int32_t haut, int32_t bas, EnsembleVertical ensemble) {
        // A marker whose bottom is not below its top covers no pixel.
        if (bas > haut)
            carte += std::make_pair(boost::icl::right_open_interval<int32_t>(haut, bas), std::move(ensemble));
    };
    // With both edges at -1 the first dialogue fails the test for extending a block, whatever its
    // top, and opens one.
    int32_t hautBloc = -1, basBloc = -1;
    EnsembleVertical bloc;
    for (MarqueurMesure const &mesure : mesures) {
        Marqueur *m = mesure.marqueur.get();
        int32_t const haut = mesure.haut;
        int32_t const bas = mesure.bas;
        CleVerticale const cle{m->DonneType(), mesure.debut, m, mesure.fin};
        switch (m->DonneType()) {
        case eTypeMarqueur::Dialogue:
            // A dialogue that starts inside the current block and reaches at
            // least its bottom extends it; any other starts a new block.
            if (haut < hautBloc || haut >= basBloc || bas < basBloc) {
                if (!bloc.empty()) {
                    ajoute(verticalDialogues, hautBloc, basBloc, std::move(bloc));
                    // A moved-from set has no guaranteed content, so it is emptied before the next
                    // block uses it.
                    bloc.clear();
                }
                hautBloc = haut;
            }
            basBloc = bas;
            bloc.insert(cle);
            break;
        case eTypeMarqueur::PassageReformulay:
        case eTypeMarqueur::ReformulationEchouay:
        case eTypeMarqueur::ReformulationVide:
            // Reformulations and language passages are added one by one; the map cuts and unites
            // them where they overlap.
            ajoute(verticalReformulations, haut, bas, {cle});
            break;
        default:
            ajoute(verticalLangues, haut, bas, {cle});
            break;
        }
    }
    // The loop writes a block when the next one starts, so the last one is still pending here.
    if (!bloc.empty())
        ajoute(verticalDialogues, hautBloc, basBloc, std::move(bloc));
}

GestionnaireMarqueurs::CarteVerticale const &GestionnaireMarqueurs::DonneColonne(int colonne) const
{
    // Any number but 1 means column 2, which holds reformulations or dialogues depending on the
    // current prism.
    if (colonne == 1)
        return verticalLangues;
    return ctrlCorrecteur.EstPrismeReformulation() ? verticalReformulations : verticalDialogues;
}

void GestionnaireMarqueurs::CalculeRangees(int colonne)
{
    if (fenetre == nullptr)
        return;
    for (auto const &segment : DonneColonne(colonne)) {
        int32_t const lo = boost::icl::lower(segment.first);
        int32_t const hi = boost::icl::upper(segment.first);
        // The text positions found at the segment's top and bottom. They are kept so that
        // MesureLignes can tell whether a later layout would find the same ones.
        std::pair<int, int> const lignes = fenetre->DonnePositionPourPoint({lo, hi});
        lignesSegments.push_back(lignes);
        for (CleVerticale const &cle : segment.second) {
            Marqueur *m = cle.marqueur;
            // The row's text stops at the segment's bottom or at the marker's end, whichever comes
            // first.
            int32_t const coupe = std::min(cle.fin, static_cast<int32_t>(lignes.second));
            // The marker's row above reaches down to this segment. A marker
            // lies in one column, whose segments come top-down: its last row
            // built is its row of greatest key.
            auto const derniere = dernieresRangees.find(m);
            if (derniere != dernieresRangees.end()) {
                if (!derniere->second->intervalles.empty())
                    derniere->second->intervalles.front().second = coupe;
                // For a marker over the segments 100 to 140 and 140 to 180, the first row is built
                // as 100 to 140, then lengthened to 180 when the second is reached; the second row
                // starts at 140.
                derniere->second->bas = hi;
            }
            CleRangee const cleRangee{static_cast<uint32_t>(lo), cle.type, cle.debut};
            // Two markers of one type with the same start and top share a key. The first keeps the
            // row and the second gets none, which TrouveRangee detects by comparing markers.
            auto const [rangee, inseree] = rangees.try_emplace(cleRangee, Rangee{m, {{cle.debut, coupe}}, lo, hi});
            // The stored address requires that `rangees` leave its elements in place while others
            // are inserted.
            if (inseree)
                dernieresRangees[m] = &rangee->second;
        }
    }
}

bool GestionnaireMarqueurs::MesureLignes()
{
    std::size_t i = 0;
    bool memes = true;
    // The columns must be walked in the order in which Dispose calls CalculeRangees, because the
    // stored positions are matched by index alone.
    for (int const colonne : {1, 2})
        for (auto const &segment : DonneColonne(colonne)) {
            std::pair<int, int> const lignes =
                fenetre->DonnePositionPourPoint({boost::icl::lower(segment.first), boost::icl::upper(segment.first)});
            memes = memes && i < lignesSegments.size() && lignesSegments[i] == lignes;
            ++i;
        }
    // The count is compared as well, so that stored positions left over beyond the current
    // segments also count as a change.
    return memes && i == lignesSegments.size();
}

void GestionnaireMarqueurs::Dispose()
{
    if (fenetre == nullptr) {
        OublieDisposition();
        return;
    }
    int debut = 0, fin = 0;
    fenetre->DonnePlageVisibleAvecMarge(debut, fin);
    bool const reformulation = ctrlCorrecteur.EstPrismeReformulation();
    // The key gathers what can change the set of visible markers or their text positions. Anything
    // new that affects either has to join it, or a stale layout would be kept.
    CleDisposition cle{Affichage::DonneVersionPositions(),
                       PhraseImpl::DonneVersionTextesAffiches(),
                       versionMarqueurs,
                       debut,
                       fin,
                       ctrlCorrecteur.modificationEnAttente,
                       reformulation,
                       0};
    for (int32_t type = 0; type < 7; ++type)
        if (Marqueur::EstTypeVisible(static_cast<eTypeMarqueur>(type), ctrlCorrecteur.contextePerso, reformulation))
            cle.typesVisibles |= 1u << type;
    bool const memesMarqueurs = cleDisposition.has_value() && *cleDisposition == cle;
    if (!memesMarqueurs) {
        // The text may have moved since the last layout.
        StDisposition disposition;
        MesureVisibles(debut, fin);
        cleDisposition = cle;
    }
    // The window's pixels are asked every time: a zoom or a resize moves
    // them without touching the text.
    bool const memesPixels = MesurePixels() && memesMarqueurs;
    // MesurePixels stands first in the condition above so that it runs for newly measured markers
    // too, whose edges are still 0; with the operands swapped they would never be filled.
    if (!memesPixels) {
        RazDisposition();
        CalculeDisposition();
    } else if (MesureLignes()) {
        // Same markers, same pixels and same text under each segment: the rows are still right and
        // are kept, along with the pointers to them.
        return;
    }
    // When just the text positions moved, the columns are still good and the rows alone are
    // rebuilt.
    rangees.clear();
    dernieresRangees.clear();
    lignesSegments.clear();
    CalculeRangees(1);
    CalculeRangees(2);
}

GestionnaireMarqueurs::Rangee const *GestionnaireMarqueurs::TrouveRangee(CleVerticale const &cle, int32_t haut) const
{
    // `haut` must be the lower bound of a segment, cast as in CalculeRangees, or the key will not
    // be found.
    auto const trouve = rangees.find(CleRangee{static_cast<uint32_t>(haut), cle.type, cle.debut});
    return trouve != rangees.end() && trouve->second.marqueur == cle.marqueur ? &trouve->second : nullptr;
}

bool GestionnaireMarqueurs::EstRangeeSelectionnee(Rangee const &rangee) const
{
    return ctrlCorrecteur.EstMarqueurSelectionne(rangee.marqueur, rangee.intervalles);
}

// ---- Paint, tooltip, click ----

void GestionnaireMarqueurs::PourChaqueSegmentColonne(int colonne, RappelPeinture const &rappel) const
{
    for (auto const &segment : DonneColonne(colonne)) {
        if (segment.second.empty())
            continue;
        int32_t const lo = boost::icl::lower(segment.first);
        int32_t const hi = boost::icl::upper(segment.first);
        // The first marker of the set stands for the segment unless one is selected; if several
        // are, the last in the set's order is passed on. The callback runs once per segment, not
        // once per marker.
        Marqueur *representant = segment.second.begin()->marqueur;
        bool selectionnay = false;
        for (CleVerticale const &cle : segment.second) {
            Rangee const *rangee = TrouveRangee(cle, lo);
            if (rangee != nullptr && EstRangeeSelectionnee(*rangee)) {
                selectionnay = true;
                representant = cle.marqueur;
            }
        }
        rappel(representant, static_cast<uint32_t>(lo), static_cast<uint32_t>(hi), selectionnay);
    }
}

bool GestionnaireMarqueurs::PourChaqueMarqueurAPeindre(RappelPeinture const &rappel)
{
    // While an edit is not yet written, nothing is laid out or painted, and false tells the caller
    // so.
    if (ctrlCorrecteur.EditionNonEcrite())
        return false;
    Dispose();
    PourChaqueSegmentColonne(2, rappel);
    PourChaqueSegmentColonne(1, rappel);
    return true;
}

bool GestionnaireMarqueurs::DonneInfobulle(bool colonne2, int32_t y, UniChaine &texte)
{
    Dispose();
    UniChaine const *candidat = nullptr;
    for (auto const &segment : DonneColonne(colonne2 ? 2 : 1)) {
        int32_t const lo = boost::icl::lower(segment.first);
        for (CleVerticale const &cle : segment.second) {
            Rangee const *rangee = TrouveRangee(cle, lo);
            UniChaine const *sien = cle.marqueur->DonneInfobulle();
            // The test is on the row, not the segment, because a row may have been lengthened down
            // to the next segment. Both edges are inclusive.
            if (rangee == nullptr || sien == nullptr || y < rangee->haut || y > rangee->bas)
                continue;
            if (colonne2) {
                texte = *sien;
                return true;
            }
            // In column 1 the selected marker's text wins over the others.
            if (candidat == nullptr || EstRangeeSelectionnee(*rangee))
                candidat = sien;
        }
    }
    // On failure `texte` is left untouched. The text is copied out because the candidate belongs
    // to its marker.
    if (candidat == nullptr)
        return false;
    texte = *candidat;
    return true;
}

std::vector<GestionnaireMarqueurs::Rangee const *> GestionnaireMarqueurs::DonneRangeesA(int colonne, int32_t y) const
{
    std::vector<Rangee const *> trouvees;
    if (colonne != 1 && colonne != 2)
        return trouvees;
    CarteVerticale const &carte = DonneColonne(colonne);
    // Finds the one segment that contains the height y; a gap between segments gives nothing.
    auto const segment = carte.find(y);
    if (segment == carte.end() || segment->second.empty())
        return trouvees;
    auto const lo = static_cast<uint32_t>(boost::icl::lower(segment->first));
    CleVerticale const &premier = *segment->second.begin();
    CleVerticale const &dernier = *segment->second.rbegin();
    // The segment's rows share its top, so they are contiguous in `rangees`, provided that keys
    // sort by top, then type, then start. The set's first and last markers give the two ends of
    // the range.
    auto const debut = rangees.lower_bound(CleRangee{lo, premier.type, premier.debut});
    auto const fin = rangees.upper_bound(CleRangee{lo, dernier.type, dernier.debut});
    for (auto it = debut; it != fin; ++it)
        trouvees.push_back(&it->second);
    // The pointers lead into `rangees` and must not be kept past the next layout that rebuilds it.
    return trouvees;
}

void GestionnaireMarqueurs::TraiteClic(int colonne, int32_t y, bool avecMaj)
{
    std::vector<Rangee const *> const sous = DonneRangeesA(colonne, y);
    if (!sous.empty()) {
        // A marker under the click wins over the text line, with or without Shift.
        ctrlCorrecteur.SelectionneMarqueur(sous);
        return;
    }
    if (fenetre == nullptr)
        return;
    // The same height is given twice so that the pair returned spans the single line at y.
    std::pair<int, int> const ligne = fenetre->DonnePositionPourPoint({y, y});
    // No line there (above the text or below it): nothing to select.
    if (ligne.first < 0 || ligne.second < ligne.first)
        return;
    if (avecMaj)
        ctrlCorrecteur.EtendSelectionALigne(ligne.first, ligne.second);
    else
        ctrlCorrecteur.SelectionnePhraseDeLigne(ligne.first, ligne.second);
}
