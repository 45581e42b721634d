// The consolidation of the definitions tree once a converter has filled it
// (marks moved to the entry or removed where they repeat it, visibility of
// every level and block, provenance, location lines, order of the faulty
// locutions, labels of places), the counts that follow it, and the
// predicates that read the consolidated tree.

#include <algorithm>
#include <cstdint>

#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libcorekit/settings/DLocale.h"

using Impl = XMLGenerateurDefinitionsImpl;

namespace {

using NiveauxPossedes = std::list<std::unique_ptr<Impl::Niveau>>;

// A very-familiar mark written in a title's markup censors the level.
UniChaine const kValeurTresFamilier(u"\"tresfam\"");

// Used by the counts to recognise a labelled textual line, such as the location line built by
// ConstruitListeEmplacements.
bool ContientDeuxPoints(UniChaine const &texte)
{
    unsigned int position = 0;
    return texte.Contient(u':', &position, 0u);
}

// Lexicographic order of two lists, the shorter first when it is a prefix of
// the other.
template <typename Liste, typename Compare>
int CompareListes(Liste const &a, Liste const &b, Compare compare)
{
    // With equal first items, {x} against {x, y} gives -1, the reverse gives 1, and two empty
    // lists give 0. The first unequal pair decides, whatever the lengths.
    auto i = a.begin();
    auto j = b.begin();
    for (; i != a.end() && j != b.end(); ++i, ++j)
        if (int const c = compare(*i, *j); c != 0)
            return c;
    if (i == a.end())
        return j == b.end() ? 0 : -1;
    return 1;
}

} // namespace

// ---- Levels ----

bool Impl::Niveau::EstCensure(Marques const &marques)
{
    // One censoring mark is enough; an empty list is not censored.
    return std::any_of(marques.begin(), marques.end(), [](Marque const &m) { return EstMarqueCensure(m); });
}

bool Impl::Niveau::EstCensure(std::list<ChMarque> const &textes)
{
    return std::any_of(textes.begin(), textes.end(), [](ChMarque const &t) { return EstCensure(t.marques); });
}

// Only adds the flag and never clears it. Since it reads the parent's flag, a parent must be
// treated before its sublevels for censorship to travel down the tree.
void Impl::Niveau::MettreAfficherSelonFiltre()
{
    unsigned int position = 0;
    if (EstCensure(marques) || EstCensure(exemples) || titre.Contient(kValeurTresFamilier, &position, 0u) ||
        EstCensure(formulations) || (parent && (parent->infoCensure & kCensure)))
        infoCensure |= kCensure;
}

// Keeps the flags that every direct sublevel carries: kCache and kCensure on one, kCensure alone
// on the other, give kCensure.
Impl::InfoCensureNiveauDef Impl::Niveau::DonneCensureCommunSousNiveaux() const
{
    // Without this exit, the starting value 0xFF would give a level without sublevels every flag.
    if (sousNiveaux.empty())
        return 0;
    InfoCensureNiveauDef commun = 0xFF;
    for (auto const &s : sousNiveaux)
        commun &= s->infoCensure;
    return commun;
}

// Counts the level itself and its ancestors, leaving out the super-senses: a sense under a
// super-sense that has no parent has depth 1. At most ten levels are walked, so the result never
// exceeds 10 and the loop ends even on a very long chain of parents.
int Impl::Niveau::DonneProfondeur() const
{
    int profondeur = 0;
    int parcourus = 0;
    for (Niveau const *n = this; n && parcourus < 10; n = n->parent, ++parcourus)
        if (!n->estSuperSens)
            ++profondeur;
    return profondeur;
}

// ---- Visibility ----

bool Impl::EstVisible(InfoCensureNiveauDef info) const
{
    // kCache hides unconditionally. The flags below depend on the options or on the active
    // censorship, so a flagged level may still be visible; test visibility through this method and
    // not through the bits.
    if (info & kCache)
        return false;
    if ((info & kCensure) && EstCensure())
        return false;
    if ((info & kReserve) && (optionsDefinition & kOptionDocumentComplet))
        return false;
    if ((info & kPatrimoine) && !(optionsDefinition & kOptionPatrimoine))
        return false;
    return true;
}

bool Impl::EstFrancais() const
{
    return PreteMotHomographe().DonneLangue() == eLangue::Francais;
}

// ---- Consolidation ----

void Impl::ConsolideStruct()
{
    // Comes first because the marks it moves to the entry are read by the censorship test and by
    // the removal of redundant marks further down.
    if (EstFrancais())
        ConvertirMarquesMonosemiquesVersMarquesGlobales();

    if (!sansSectionDefinitions) {
        // The location lines must be in the tree before provenance is set and the levels are
        // consolidated, so that they receive both like any other level.
        ConstruitListeEmplacements(definitions);
    } else {
        for (auto &[type, section] : sections)
            for (auto const &locution : section.elements)
                ConstruitListeEmplacements(locution->niveau->sousNiveaux);
    }

    TrieLocutionsFautives();

    // A single censoring mark on the entry censors the whole block of definitions. The flag set on
    // the top levels reaches the deeper ones later, through the parent test in
    // MettreAfficherSelonFiltre.
    for (Marque const &m : marquesPremierNiveau) {
        if (!EstMarqueCensure(m))
            continue;
        infoCensureDefs |= kCensure;
        for (auto const &d : definitions)
            d->infoCensure |= kCensure;
        break;
    }

    // ConsolideNiveau and NettoyerMarquesRedondantes choose their rules by provenance, so it must
    // be set before the first level is consolidated.
    MettreProvenance();
    contenuSansCensure = !definitions.empty() || !locutions.empty();

    for (auto const &d : definitions)
        ConsolideNiveau(*d);

    // A flag shared by all top definitions becomes a flag of the whole block; one definition
    // without it is enough to keep it off. The emptiness test matters, since the starting 0xFF
    // would otherwise put every flag on an entry without definitions.
    if (!definitions.empty()) {
        InfoCensureNiveauDef commun = 0xFF;
        for (auto const &d : definitions)
            commun &= d->infoCensure;
        infoCensureDefs |= commun;
    }
    // Censored definitions censor the locutions as well. This must be settled before the lists
    // below are consolidated, because they read infoCensureLocs.
    if (infoCensureDefs & kCensure)
        infoCensureLocs |= kCensure;

    for (auto &[type, section] : sections)
        ConsolideLstNiveauLoc(section.elements);
    ConsolideLstNiveauLoc(locutions);

    // True for an empty list too, so an entry without locutions has its locutions block hidden. It
    // is read after consolidation, once the flags of the titles are final.
    if (std::none_of(locutions.begin(), locutions.end(),
                     [this](auto const &l) { return EstVisible(l->niveau->infoCensure); }))
        infoCensureLocs |= kCache;

    // A label that is already filled in is kept. The same test prevents a second preparation,
    // which would start from a nomLieu that the first one may have replaced.
    for (CoordonneesCarte &lieu : lstCoordonnees)
        if (lieu.etiquetteTitre.EstVide())
            PrepareEtiquetteCartePourTitre(lieu);
    if (carteCourante.etiquetteTitre.EstVide())
        PrepareEtiquetteCartePourTitre(carteCourante);
}

// Moves the marks of the first definition up to the entry in two cases: a single definition
// (monosemique), or a first definition that has marks but no text and is followed by others
// (scindee). In both, the entry must have no marks of its own yet.
void Impl::ConvertirMarquesMonosemiquesVersMarquesGlobales()
{
    if (definitions.empty())
        return;
    Niveau &premiere = *definitions.front();
    bool const scindee = definitions.size() > 1 && marquesPremierNiveau.empty() && premiere.texte.EstVide() &&
                         !premiere.marques.empty();
    bool const monosemique = definitions.size() == 1 && marquesPremierNiveau.empty() && noMotParentVedette == 0;
    if (!(monosemique || scindee))
        return;
    // A reserved first definition keeps its marks, and so does an entry without a definitions
    // section.
    if ((premiere.infoCensure & kReserve) || sansSectionDefinitions)
        return;
    marquesPremierNiveau.insert(marquesPremierNiveau.end(), premiere.marques.begin(), premiere.marques.end());
    // The first definition held only the marks just copied as far as its own text goes, so it
    // leaves the list. The reference premiere is dead from here on; the copy must stay above.
    if (scindee)
        definitions.pop_front();
    definitions.front()->marques.clear();
}

// Gives each level of the list that has exactly one named place a textual line stating it. Only
// the levels of the list itself are examined, not their sublevels; no place, several places or an
// unnamed one give no line.
void Impl::ConstruitListeEmplacements(std::list<std::unique_ptr<Niveau>> &niveaux)
{
    auto localise = [&](char const *id, char const *commentaire) { return LocaliseLing(id, commentaire); };
    for (auto const &l : niveaux) {
        if (l->coordonnees.size() != 1 || l->coordonnees.front().nomLieu.EstVide())
            continue;
        UniChaine texte = localise("Emplacement", "Étiquette dans les champs de données encyclopédiques, suivie "
                                                  "d'un lieu. Exemple : Emplacement : Paris, France.");
        // For the place "Paris, France" the line reads "Emplacement", a no-break space, then ":
        // Paris, France." The final period is added only if the name does not already end with
        // one.
        texte += UniChaine(u"\u00A0: ");
        texte += l->coordonnees.front().nomLieu;
        if (!texte.TerminePar(UniChaine(u".")))
            texte += UniChaine(u".");
        // The new line is built with the level as its parent, which the inheritance of censorship
        // and the depth count rely on.
        auto ligne = std::make_unique<Niveau>(l.get());
        ligne->estLigneTextuelle = true;
        ligne->section = l->section;
        ligne->texte = std::move(texte);
        // The line goes first among the sublevels, except when they include a textual line and the
        // last sublevel begins with the "Patrimoine" label; it then goes just before that last
        // one.
        auto position = l->sousNiveaux.begin();
        if (!l->sousNiveaux.empty() &&
            std::any_of(l->sousNiveaux.begin(), l->sousNiveaux.end(),
                        [](auto const &s) { return s->estLigneTextuelle; }) &&
            l->sousNiveaux.back()->texte.CommencePar(localise("Patrimoine", "")))
            position = std::prev(l->sousNiveaux.end());
        l->sousNiveaux.insert(position, std::move(ligne));
    }
}

void Impl::TrieLocutionsFautives()
{
    // Wordings are compared with French Canadian collation, whereas the groups themselves are
    // ordered further down by their types and marks.
    nbk::TriChaineNLocale const tri(nbk::TriChaineNLocale::kfr_CA);
    auto compareLibelles = [&tri](UniChaine const &a, UniChaine const &b) {
        return static_cast<int>(tri.Compare(nbk::ChaineN(std::u16string_view(a.Texte())),
                                            nbk::ChaineN(std::u16string_view(b.Texte()))));
    };
    for (LocutionFautivePourMarque &groupe : locutionsFautives) {
        if (!groupe.sontLocutions)
            continue;
        // Descending: the greater wording first, and the longer list first when
        // one is a prefix of the other.
        groupe.locutionsFautives.sort([&](LocutionFautive const &a, LocutionFautive const &b) {
            // Testing for a strictly positive result reverses the order while still answering
            // false for equal lists, as a sort requires.
            return CompareListes(a.libelles, b.libelles, compareLibelles) > 0;
        });
        // Completes the group only once its locutions are in their final order.
        CompleteLocutionFautivePourMarque(groupe);
    }
    auto compareTextes = [](UniChaine const &a, UniChaine const &b) { return a.Compare(b) < 0 ? -1 : (a.Compare(b) > 0); };
    auto compareMarques = [](Marque const &a, Marque const &b) {
        return a.texte < b.texte ? -1 : (b.texte < a.texte ? 1 : 0);
    };
    // Groups go in ascending order of types, and the marks decide only between equal types. The
    // list sort is stable, so groups equal on both keep their order.
    locutionsFautives.sort([&](LocutionFautivePourMarque const &a, LocutionFautivePourMarque const &b) {
        if (int const c = CompareListes(a.types, b.types, compareTextes); c != 0)
            return c < 0;
        return CompareListes(a.marques, b.marques, compareMarques) < 0;
    });
}

void Impl::MettreProvenance(Niveau *niveau, Niveau::eTypeProvenanceNiveau provenance)
{
    // Iterative: a converter may nest levels deeply.
    std::vector<Niveau *> pile{niveau};
    while (!pile.empty()) {
        Niveau *n = pile.back();
        pile.pop_back();
        // Every level of the subtree takes the origin of its root; the order of the visit does not
        // matter, as each level gets the same value.
        n->provenance = provenance;
        for (auto const &s : n->sousNiveaux)
            pile.push_back(s.get());
    }
}

void Impl::MettreProvenance()
{
    for (auto const &d : definitions)
        MettreProvenance(d.get(), Niveau::tpnDefinition);
    for (auto const &l : locutions)
        MettreProvenance(l->niveau.get(), Niveau::tpnLocution);
    for (auto &[type, section] : sections)
        for (auto const &l : section.elements)
            MettreProvenance(l->niveau.get(), Niveau::tpnSection);
}

// Drops from a level the marks the entry already shows. This concerns levels of locutions, and in
// French those of sections of type 1; definitions keep theirs.
void Impl::NettoyerMarquesRedondantes(Niveau *niveau)
{
    bool const concerne = niveau->provenance == Niveau::tpnLocution ||
                          (niveau->provenance == Niveau::tpnSection && niveau->section &&
                           niveau->section->typeSection == 1 && EstFrancais());
    if (!concerne)
        return;
    // Marks are matched by noMarque, one by one and in any order: with entry marks 3 and 7, a
    // level carrying 7 and 9 keeps 9.
    niveau->marques.remove_if([this](Marque const &m) {
        return std::any_of(marquesPremierNiveau.begin(), marquesPremierNiveau.end(),
                           [&m](Marque const &e) { return e.noMarque == m.noMarque; });
    });
}

// Adds the flags to all descendants in the list, at every depth. The level that owns the list is
// not touched, and flags already set remain.
void Impl::CensureRecursifSousNiveaux(std::list<std::unique_ptr<Niveau>> &niveaux, InfoCensureNiveauDef info)
{
    std::vector<NiveauxPossedes *> pile{&niveaux};
    while (!pile.empty()) {
        NiveauxPossedes *liste = pile.back();
        pile.pop_back();
        for (auto const &n : *liste) {
            n->infoCensure |= info;
            pile.push_back(&n->sousNiveaux);
        }
    }
}

// Works downward, then upward: the level's own censorship is settled first because its sublevels
// inherit it, and its hiding is decided after them because it depends on their visibility.
void Impl::ConsolideNiveau(Niveau &niveau)
{
    NettoyerMarquesRedondantes(&niveau);
    niveau.MettreAfficherSelonFiltre();
    if (niveau.provenance == Niveau::tpnLocution && (infoCensureLocs & kCensure))
        niveau.infoCensure |= kCensure;
    for (CoordonneesCarte &lieu : niveau.coordonnees)
        if (lieu.etiquetteTitre.EstVide())
            PrepareEtiquetteCartePourTitre(lieu);
    for (auto const &s : niveau.sousNiveaux)
        ConsolideNiveau(*s);
    // An empty list must not count as hidden sublevels, since none_of is true on it and every leaf
    // would disappear.
    bool const sousNiveauxCaches =
        !niveau.sousNiveaux.empty() && std::none_of(niveau.sousNiveaux.begin(), niveau.sousNiveaux.end(),
                                                    [this](auto const &s) { return EstVisible(s->infoCensure); });
    // A level whose sublevels are all invisible is hidden with them, even if it has text of its
    // own, provided it has a parent. A level without a parent is hidden here only when the whole
    // definitions block is.
    if (sousNiveauxCaches && niveau.parent)
        niveau.infoCensure |= kCache;
    else if (!EstVisible(infoCensureDefs))
        niveau.infoCensure |= kCache;
    // The counts visit the sublevels of a hidden level too, so they must carry its flags to be
    // left out.
    if (!EstVisible(niveau.infoCensure))
        CensureRecursifSousNiveaux(niveau.sousNiveaux, niveau.infoCensure);
}

// Clears the marks of a locution that repeat the entry's. Unlike the removal done on levels, this
// is all or nothing: the same marks, in the same number and order. With several groups of variants
// nothing is cleared, even where one group matches.
void Impl::ConsolideLocution(Locution &locution)
{
    if (locution.groupesVarSyn.size() != 1)
        return;
    Marques &marques = locution.groupesVarSyn.front().marques;
    bool const memes = std::equal(marques.begin(), marques.end(), marquesPremierNiveau.begin(),
                                  marquesPremierNiveau.end(),
                                  [](Marque const &a, Marque const &b) { return a.noMarque == b.noMarque; });
    if (memes)
        marques.clear();
}

// Consolidates a flat list in which a heading governs the locutions that follow it, up to the next
// heading. The first pass sets the flags of titles and sublevels; the second hides headings left
// without a visible locution.
void Impl::ConsolideLstNiveauLoc(std::list<std::unique_ptr<Locution>> &liste)
{
    Locution *entete = nullptr;
    int visibles = 0;
    for (auto const &e : liste) {
        Niveau &titre = *e->niveau;
        if (e->EstEntete()) {
            // Reaching a new heading closes the previous one, which is hidden if nothing visible
            // was counted under it.
            if (visibles == 0 && entete)
                entete->niveau->infoCensure |= kCache;
            entete = e.get();
            visibles = 0;
        }
        // A heading is its own entete at this point, so this test reads its own flags; a locution
        // reads those of the heading above it and is hidden along with it.
        if (entete && !EstVisible(entete->niveau->infoCensure))
            titre.infoCensure |= kCache;
        else if (!EstVisible(infoCensureDefs))
            titre.infoCensure |= kCache;
        bool const groupeCensure = std::any_of(e->groupesVarSyn.begin(), e->groupesVarSyn.end(),
                                               [](auto const &g) { return Niveau::EstCensure(g.marques); });
        if (groupeCensure || (infoCensureLocs & kCensure))
            titre.infoCensure |= kCensure;
        // Must precede the loop on the sublevels, which inherit censorship from their parent.
        titre.MettreAfficherSelonFiltre();
        ConsolideLocution(*e);
        for (auto const &s : titre.sousNiveaux)
            ConsolideNiveau(*s);
        // Flags common to all sublevels rise to the title, the same rule as for the definitions
        // block in ConsolideStruct.
        titre.infoCensure |= titre.DonneCensureCommunSousNiveaux();
        bool const sousNiveauxCaches =
            !titre.sousNiveaux.empty() && std::none_of(titre.sousNiveaux.begin(), titre.sousNiveaux.end(),
                                                       [this](auto const &s) { return EstVisible(s->infoCensure); });
        // A heading is exempt, because its visibility depends on the locutions that follow it and
        // not on its sublevels.
        if (sousNiveauxCaches && !e->EstEntete())
            titre.infoCensure |= kCache;
        if (EstVisible(titre.infoCensure)) {
            if (!e->EstEntete())
                ++visibles;
        } else {
            CensureRecursifSousNiveaux(titre.sousNiveaux, titre.infoCensure);
        }
    }
    // A heading with no visible locution before the next heading or the end
    // is hidden.
    Locution *courante = nullptr;
    // Locutions placed before the first heading may set this to true without effect: there is no
    // current heading to judge, and the first one resets it.
    bool aVisible = false;
    for (auto const &e : liste) {
        if (e->EstEntete()) {
            if (courante && !aVisible)
                courante->niveau->infoCensure |= kCache;
            courante = e.get();
            aVisible = false;
        } else if (EstVisible(e->niveau->infoCensure)) {
            aVisible = true;
        }
    }
    // The last heading has no successor to close it in the loop, so it is judged here.
    if (courante && !aVisible)
        courante->niveau->infoCensure |= kCache;
}

// ---- Places ----

void Impl::PrepareEtiquetteCartePourTitre(CoordonneesCarte &lieu)
{
    // Keeps the place name as received, since nomLieu may be replaced at the end.
    lieu.etiquetteParent = lieu.nomLieu;
    UniChaine base;
    if (!lieu.nomTitre.EstVide())
        base = lieu.nomTitre;
    else if (!ASlmtUneDefCommenceParDetSuiviItalique(base))
        base = PreteMotHomographe().Graphie();
    UniChaine const b = base.NettoieBlancs();

    UniChaine reste;
    // The linking words are tried in this order and the first one found anywhere in the title
    // wins, even if another stands earlier. With "Musée de Paris", "de " leaves "Paris" in reste.
    for (char16_t const *liaison : {u"de ", u"d\u2019", u"des ", u"du "}) {
        UniChaine const motif(liaison);
        unsigned int position = 0;
        if (b.Contient(motif, &position, 0u)) {
            reste = b.SousChaine(static_cast<int>(position) + motif.Longueur());
            break;
        }
    }
    // The position is used only when a comma was found: without one, premier is the whole name and
    // the length test below fails.
    unsigned int virgule = 0;
    bool const aVirgule = lieu.nomLieu.Contient(u',', &virgule, 0u);
    UniChaine const premier = aVirgule ? lieu.nomLieu.SousChaine(0, static_cast<int>(virgule)) : lieu.nomLieu;
    UniChaine complement;
    // Avoids naming the town twice. Title "Musée de Paris" with place "Paris, France" keeps only
    // "France" and gives "<b>Musée de Paris</b>, France"; title "Louvre" gives "<b>Louvre</b>,
    // Paris, France".
    if (premier == reste && lieu.nomLieu.Longueur() > premier.Longueur() + 1)
        complement = lieu.nomLieu.SousChaine(static_cast<int>(virgule) + 1).NettoieBlancs();
    else
        complement = lieu.nomLieu;

    UniChaine etiquette(u"<b>");
    etiquette += b;
    etiquette += UniChaine(u"</b>");
    if (!complement.EstVide()) {
        // A complement that opens with a parenthesis follows after a space alone, as in
        // "<b>Louvre</b> (Paris)".
        if (complement.PremierCar() != u'(')
            etiquette += UniChaine(u",");
        etiquette += UniChaine(u" ");
        etiquette += complement;
    }
    lieu.etiquetteTitre = std::move(etiquette);
    // Must stay after the label is built, which reads the former nomLieu.
    if (!lieu.garderNomLieu)
        lieu.nomLieu = b;
}

// ---- Counts ----

bool Impl::CompteIllustrationsActif() const
{
    // The option switches the count on by itself; otherwise the user's preference decides, and
    // without a personal context nothing is counted.
    if (optionsDefinition & kOptionCompteIllustrations)
        return true;
    ContextePerso const *contexte = DonneContextePerso();
    return contexte && contexte->DonnePrefs().AfficheVignetteVisuelDansDefinition();
}

// A series of links counts as one link whatever it contains, while the other series count each
// illustration: a link series and a series of three add 1 and 3.
void Impl::CompteIllustrations(Niveau const *niveau, bool dansDefinitions)
{
    int32_t &illustrations = compteurs[dansDefinitions ? kNbIllustrationsDansDefs : kNbIllustrationsDansLocs];
    int32_t &liens = compteurs[dansDefinitions ? kNbLiensIllustrationsDansDefs : kNbLiensIllustrationsDansLocs];
    for (SerieIllustration const &serie : niveau->seriesIllustrations) {
        if (serie.type == tsiLien)
            ++liens;
        else
            illustrations += static_cast<int32_t>(serie.illustrations.size());
    }
}

// Reads the flags left by ConsolideStruct, so it has to run after it. Hidden definitions end the
// count at once, locutions and sections included.
void Impl::CalculeCardinalites()
{
    for (Compteur c : {kNbDefinitions, kNbLocutions, kNbLocutionsFautives, kNbIllustrationsDansDefs,
                       kNbLiensIllustrationsDansDefs, kNbIllustrationsDansLocs, kNbLiensIllustrationsDansLocs})
        compteurs[c] = 0;
    if (!EstVisible(infoCensureDefs))
        return;
    for (LocutionFautivePourMarque const &groupe : locutionsFautives) {
        if (!groupe.sontLocutions || !EstVisible(groupe.infoCensure))
            continue;
        for (LocutionFautive const &l : groupe.locutionsFautives) {
            // Two totals with different units: two locutions with 2 and 1 wordings add 3 here and
            // 2 to the groups.
            compteurs[kNbLocutionsFautives] += static_cast<int32_t>(l.libelles.size());
            ++compteurs[kNbGroupesLocsFautives];
        }
    }
    for (auto const &d : definitions)
        CalculeCardinalitesNiveau(d.get());
    if (EstVisible(infoCensureLocs))
        CalculeCardinalitesNiveauxLocs(locutions);
    // Sections do not depend on infoCensureLocs, which is also set when the locutions list alone
    // has nothing visible. Each title's own flags still apply.
    for (auto const &[type, section] : sections)
        CalculeCardinalitesNiveauxLocs(section.elements);
}

// Counts the level by provenance, then its sublevels in every case: a super-sense is not counted
// itself, but the senses under it are.
void Impl::CalculeCardinalitesNiveau(Niveau const *niveau)
{
    if (!niveau->estSuperSens && EstVisible(niveau->infoCensure)) {
        // A textual line with a colon, such as a location line, is not a sense; its illustrations
        // are still counted below.
        if (!(niveau->estLigneTextuelle && ContientDeuxPoints(niveau->texte))) {
            switch (niveau->provenance) {
            case Niveau::tpnDefinition:
                ++compteurs[kNbDefinitions];
                if (!EstNonPertinentSelonMarques(niveau->marques))
                    ++compteurs[kNbDefinitionsPertinentes];
                break;
            case Niveau::tpnLocution:
                if (!niveau->texte.EstVide()) {
                    ++compteurs[kNbNiveauxLocutions];
                    if (!EstNonPertinentSelonMarques(niveau->marques))
                        ++compteurs[kNbLocutionsPertinentes];
                }
                break;
            case Niveau::tpnSection:
                if (!niveau->texte.EstVide() && niveau->section) {
                    uint64_t const type = niveau->section->typeSection;
                    ++comptesParSection.TrouveOuInsere(type);
                    // Types 1 and 4 are the ones AAssezDefsPertinentesPourDecouvertes adds to its
                    // total; both places must name the same types, or its subtraction no longer
                    // balances.
                    if ((type == 1 || type == 4) && !EstNonPertinentSelonMarques(niveau->marques))
                        ++compteurs[kNbLocutionsPertinentes];
                }
                break;
            default:
                break;
            }
            if (niveau->infoCensure & kReserve)
                ++compteurs[kNbDefinitionsReservees];
        }
        // Everything that does not come from a definition goes to the locutions side, sections
        // included.
        if (CompteIllustrationsActif())
            CompteIllustrations(niveau, niveau->provenance == Niveau::tpnDefinition);
    }
    for (auto const &s : niveau->sousNiveaux)
        CalculeCardinalitesNiveau(s.get());
}

void Impl::CalculeCardinalitesNiveauxLocs(std::list<std::unique_ptr<Locution>> const &liste)
{
    for (auto const &e : liste) {
        Niveau const &titre = *e->niveau;
        // A hidden title is skipped together with its sublevels.
        if (!EstVisible(titre.infoCensure))
            continue;
        // A heading is not a locution and adds nothing here, though its illustrations and
        // sublevels count. nbDansSection counts titles, whereas comptesParSection counts the
        // levels below them that have text.
        if (!e->EstEntete()) {
            if (titre.provenance == Niveau::tpnLocution)
                ++compteurs[kNbLocutions];
            else if (titre.provenance == Niveau::tpnSection && titre.section)
                ++titre.section->nbDansSection;
        }
        if (CompteIllustrationsActif())
            CompteIllustrations(&titre, false);
        for (auto const &s : titre.sousNiveaux)
            CalculeCardinalitesNiveau(s.get());
    }
}

// ---- Predicates and counts ----

int32_t Impl::CompteSection(uint64_t type) const
{
    // A type never counted has no entry, which amounts to zero.
    int32_t const *nb = comptesParSection.DonneValeur(type);
    return nb ? *nb : 0;
}

int32_t Impl::DonneNbDansSection(uint64_t type) const
{
    Section const *section = sections.DonneValeur(type);
    return section ? section->nbDansSection : 0;
}

int32_t Impl::DonneNbDefsSections() const
{
    int32_t total = 0;
    for (auto const &[type, section] : sections)
        total += CompteSection(type);
    return total;
}

// Adds the complementary count, the levels of locutions, the faulty locutions unless they are left
// out, and the levels of sections: 1 + 4 + 2 + 3 gives 10, or 8 with sansLocutionsAEviter.
int32_t Impl::DonneNbDefLocEtProv() const
{
    int32_t total = compteurs[kNbComplementaire] + compteurs[kNbNiveauxLocutions];
    if (!sansLocutionsAEviter)
        total += compteurs[kNbGroupesLocsFautives];
    return total + DonneNbDefsSections();
}

// Covers the level and all its descendants without testing visibility, so examples of hidden
// levels are included. The explicit stack avoids deep recursion.
int32_t Impl::DonneNbExemplesPourNiveau(Niveau const *niveau)
{
    int32_t total = 0;
    std::vector<Niveau const *> pile{niveau};
    while (!pile.empty()) {
        Niveau const *n = pile.back();
        pile.pop_back();
        total += static_cast<int32_t>(n->exemples.size());
        for (auto const &s : n->sousNiveaux)
            pile.push_back(s.get());
    }
    return total;
}

int32_t Impl::DonneNbExemplesDansDefs() const
{
    int32_t total = 0;
    for (auto const &d : definitions)
        total += DonneNbExemplesPourNiveau(d.get());
    return total;
}

int32_t Impl::DonneNbExemplesDansLocs() const
{
    int32_t total = 0;
    for (auto const &l : locutions)
        total += DonneNbExemplesPourNiveau(l->niveau.get());
    for (auto const &[type, section] : sections)
        for (auto const &l : section.elements)
            total += DonneNbExemplesPourNiveau(l->niveau.get());
    return total;
}

// Requires pertinent senses to be more than twice the others: 5 definitions with 4 pertinent pass
// (4 > 2), 6 with 4 pertinent do not (4 > 4 is false), and an entry without definitions fails too.
// Pertinence is judged from marks, so impertinent marks on the entry itself settle the answer
// first.
bool Impl::AAssezDefsPertinentesPourDecouvertes(bool avecLocutions)
{
    if (EstNonPertinentSelonMarques(marquesPremierNiveau))
        return false;
    // Signed: there may be fewer pertinent senses than others.
    int64_t pertinentes = compteurs[kNbDefinitionsPertinentes];
    int64_t autres = int64_t(compteurs[kNbDefinitions]) - pertinentes;
    if (avecLocutions) {
        pertinentes += compteurs[kNbLocutionsPertinentes];
        // Levels of locutions and of sections 4 and 1 form the total from which the pertinent ones
        // are subtracted, since both feed the same pertinent counter.
        autres += int64_t(compteurs[kNbNiveauxLocutions]) + CompteSection(4) + CompteSection(1) -
                  compteurs[kNbLocutionsPertinentes];
    }
    return pertinentes > 2 * autres;
}

// Together with the next predicate it splits the visible groups in two; a hidden group satisfies
// neither.
bool Impl::AAuAMoinsUneLocutionFautiveQuiEstLocution() const
{
    return std::any_of(locutionsFautives.begin(), locutionsFautives.end(), [this](auto const &g) {
        return g.sontLocutions && EstVisible(g.infoCensure);
    });
}

bool Impl::AAuAMoinsUneLocutionFautiveQuiNEstPasLocution() const
{
    return std::any_of(locutionsFautives.begin(), locutionsFautives.end(), [this](auto const &g) {
        return !g.sontLocutions && EstVisible(g.infoCensure);
    });
}

// Counts marks whose text equals the name, on the levels and their formulations at every depth.
// Marks of examples are left out, and hidden levels are counted.
int32_t Impl::CompteMarquePourListeNiveau(std::list<std::unique_ptr<Niveau>> const &niveaux, UniChaine const &nom)
{
    int32_t total = 0;
    auto compte = [&](Marques const &marques) {
        for (Marque const &m : marques)
            if (m.texte.Egal(nom))
                ++total;
    };
    std::vector<NiveauxPossedes const *> pile{&niveaux};
    while (!pile.empty()) {
        NiveauxPossedes const *liste = pile.back();
        pile.pop_back();
        for (auto const &n : *liste) {
            for (ChMarque const &f : n->formulations)
                compte(f.marques);
            compte(n->marques);
            pile.push_back(&n->sousNiveaux);
        }
    }
    return total;
}

bool Impl::ASlmtUneDefAvecMarque() const
{
    return definitions.size() == 1 && definitions.front()->marques.size() == 1 &&
           definitions.front()->marques.front().type == 1;
}

// Writes to the argument only on success. PrepareEtiquetteCartePourTitre relies on this to fall
// back on the headword.
bool Impl::ASlmtUneDefCommenceParDetSuiviItalique(UniChaine &texte) const
{
    if (definitions.size() != 1)
        return false;
    UniChaine etiquette;
    if (!DonneEtiquetteDeterminantItalique(definitions.front()->texte, &etiquette))
        return false;
    texte = std::move(etiquette);
    return true;
}

void Impl::DonneDistributionMarquesPourListeMarque(Marques const &marques, std::map<UniChaine, int> &distribution)
{
    for (Marque const &m : marques) {
        UniChaine cle = m.texte;
        // Both spellings are removed before lowercasing, so that "Ou familier" and "familier"
        // share one key and give it a count of 2.
        cle.Remplace(UniChaine(u"Ou "), UniChaine());
        cle.Remplace(UniChaine(u"ou "), UniChaine());
        cle.Minusculise();
        ++distribution[cle];
    }
}

void Impl::DonneDistributionMarquesPourListeNiveau(std::list<std::unique_ptr<Niveau>> const &niveaux,
                                                   std::map<UniChaine, int> &distribution) const
{
    // The entry's marks are added once per call, the calls on empty lists included.
    DonneDistributionMarquesPourListeMarque(marquesPremierNiveau, distribution);
    // Only the first level is tested: a list that opens with a textual line adds nothing beyond
    // the entry's marks.
    if (niveaux.empty() || niveaux.front()->estLigneTextuelle)
        return;
    for (auto const &n : niveaux) {
        // A super-sense adds neither its marks nor those of its examples, but its sublevels are
        // still visited.
        if (!n->estSuperSens) {
            for (ChMarque const &e : n->exemples)
                DonneDistributionMarquesPourListeMarque(e.marques, distribution);
            DonneDistributionMarquesPourListeMarque(n->marques, distribution);
        }
        // The recursion runs on leaves as well, so for two senses without sublevels each entry
        // mark counts three times: once for the list and once per sense.
        DonneDistributionMarquesPourListeNiveau(n->sousNiveaux, distribution);
    }
}

// Only the definitions are surveyed; marks of locutions and sections do not enter the
// distribution. Counts are added to whatever the map already holds.
void Impl::DonneDistributionMarques(std::map<UniChaine, int> &distribution) const
{
    DonneDistributionMarquesPourListeNiveau(definitions, distribution);
}
