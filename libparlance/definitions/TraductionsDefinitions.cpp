// The translations of a sense in a bilingual dictionary: the essential then
// the complementary group, quasi-equivalent translations merged into one
// element with all their target senses and marks, the marker of a sense
// without translation, the document of a translation's examples, and the
// counts of the article's translations.

#include <algorithm>
#include <functional>
#include <optional>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/VocabulaireDefinitions.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/lexical/StructureTraduction.h"
#include "libparlance/engine/ContextePerso.h"

using Impl = XMLGenerateurDefinitionsImpl;
using Marques = Impl::Marques;

namespace {

// Two mark lists match when they hold the same numbers in the same order; the texts are not
// compared. {3, 7} and {7, 3} therefore differ, as do lists of unequal length.
bool MemesCodes(Marques const &a, Marques const &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](auto const &x, auto const &y) { return x.noMarque == y.noMarque; });
}

// Usage marks that say nothing once two translations are joined.
bool EstMarqueUsageCourant(Impl::Marque const &m)
{
    // The comparison is exact on the long text, so another capitalisation or an abbreviated form
    // is not taken for a usage mark.
    static char16_t const *const kUsages[] = {u"Courant",    u"Moderne",        u"Absolument",   u"Figuré",
                                              u"Par analogie", u"Par extension", u"Spécialement"};
    for (char16_t const *u : kUsages)
        if (m.Longue().Texte() == u)
            return true;
    return false;
}

// The marks of a merged element: each translation's marks (usage marks
// aside) joined by "ou"/"or"; none when nothing was merged or the first list
// is empty (the element shows its own marks), an empty list when a list holds
// only usage marks.
std::optional<Marques> MarquesFusionnees(std::vector<Marques const *> const &listes, bool anglais)
{
    // A translation merged with none shows its own marks.
    if (listes.size() < 2)
        return std::nullopt;
    Marques m;
    // The lists are read in order and the first decisive one settles the result. An empty list at
    // any place gives nullopt, unless an earlier list of usage marks alone has already returned an
    // empty list.
    for (Marques const *l : listes) {
        if (l->empty())
            return std::nullopt;
        Marques utiles;
        for (Impl::Marque const &x : *l)
            if (!EstMarqueUsageCourant(x))
                utiles.push_back(x);
        if (utiles.empty())
            return Marques();
        // splice moves the nodes out of utiles without copying them. A joiner then follows each
        // list's marks, so {A} and {Courant, B} give "A ou B ou" before the last joiner is
        // dropped.
        m.splice(m.end(), utiles);
        Impl::Marque jonction;
        jonction.texte = anglais ? UniChaine(u"or") : UniChaine(u"ou");
        jonction.chaineLongue = jonction.texte;
        jonction.chaineCourte = jonction.texte;
        m.push_back(jonction);
    }
    // Removes the joiner that the last list left at the end.
    if (!m.empty())
        m.pop_back();
    return m;
}

} // namespace

// Splits the displayable translations into two groups, each in the order of the source list. The
// groups hold references, so they are valid only while the vector and its objects stay in place.
Impl::GroupesTraductions Impl::SepareLstTraductions(std::vector<std::unique_ptr<StructureTraduction>> const &traductions) const
{
    PreferencesDefinition const definition(optionsDefinition);
    GroupeTraductions essentielles;
    GroupeTraductions complementaires;
    for (auto const &t : traductions) {
        // Null entries and translations hidden by the preferences are dropped here, so the group
        // code can use every reference without testing it.
        if (!t || !t->PeutAfficherSelonPrefs(definition, prefsOuvrage))
            continue;
        (t->EstComplementaire() ? complementaires : essentielles).push_back(std::cref(*t));
    }
    return {std::move(essentielles), std::move(complementaires)};
}

void Impl::GenereXMLLstTraductions(std::vector<std::unique_ptr<StructureTraduction>> const &traductions,
                                   std::list<ChMarque> const &formulations)
{
    auto const [essentielles, complementaires] = SepareLstTraductions(traductions);
    // Complementary translations are shown only beside an essential one.
    if (essentielles.empty())
        return;
    // The formulations are joined without a separator: "a" and "b" give "ab". A translation's own
    // formulation is later left out only when it equals this whole text.
    UniChaine texteFormulations;
    for (ChMarque const &f : formulations)
        texteFormulations += f.texte;
    GenereXMLLstTraductionsEnFusionnantEquivalent(essentielles, UniChaine(u"essentiel"), texteFormulations);
    GenereXMLLstTraductionsEnFusionnantEquivalent(complementaires, UniChaine(u"complementaire"), texteFormulations);
}

// Works in two passes, because the separator written with an element depends on the element after
// it. The first pass builds the merged elements, the second writes them.
void Impl::GenereXMLLstTraductionsEnFusionnantEquivalent(GroupeTraductions const &groupe, UniChaine const &type,
                                                          UniChaine const &texteFormulations)
{
    if (groupe.empty())
        return;
    // First the elements: each translation not equivalent to one handled
    // before it, with the target senses and marks of the quasi-equivalent
    // ones that follow it.
    struct Element {
        StructureTraduction const *traduction;
        std::vector<uint32_t> sens;
        std::optional<Marques> marques;
    };
    std::vector<Element> elements;
    // Holds both the translations that head an element and those merged into one, so that neither
    // kind is taken up again by a later pass.
    std::vector<StructureTraduction const *> traitees;
    auto dejaTraitee = [&traitees](StructureTraduction const &t) {
        return std::any_of(traitees.begin(), traitees.end(),
                           [&t](StructureTraduction const *h) { return t.EstEquivalent(*h); });
    };
    // The first translation always sets this, since nothing has been handled yet. It later keeps
    // the target language of the latest unhandled head, which chooses between "or" and "ou".
    eLangue langueGroupe{};
    for (size_t i = 0; i < groupe.size(); ++i) {
        StructureTraduction const &u = groupe[i];
        std::vector<uint32_t> sens;
        std::vector<Marques const *> listes;
        // When u is already handled, its own sense and marks stay out, but the search below still
        // runs. A later translation quasi-equivalent to u and not yet handled then makes an
        // element under u that carries only the later target senses.
        if (!dejaTraitee(u)) {
            sens.push_back(u.SensCible());
            listes.push_back(&u.PreteMarquesAffichage());
            langueGroupe = u.LangueCible();
        }
        // Recorded before the inner loop so that a later translation fully equivalent to u counts
        // as handled and is left out, instead of adding its target sense a second time.
        traitees.push_back(&u);
        for (size_t j = i + 1; j < groupe.size(); ++j) {
            StructureTraduction const &q = groupe[j];
            if (dejaTraitee(q) || !q.EstQuasiEquivalent(u))
                continue;
            traitees.push_back(&q);
            sens.push_back(q.SensCible());
            listes.push_back(&q.PreteMarquesAffichage());
        }
        // Nothing new was gathered: u was already handled and no later translation joined it.
        if (sens.empty())
            continue;
        elements.push_back({&u, std::move(sens), MarquesFusionnees(listes, langueGroupe == eLangue::Anglais)});
    }

    UniChaine const affichage(u"definition");
    PreteXML() += UniChaine().Format(u"<traductions type=\"%s\" affichage=\"%s\">", &type, &affichage);
    // The element written just before, empty for the first one; GenereXMLTraduction uses it to
    // avoid repeating marks and formulations.
    std::optional<std::reference_wrapper<StructureTraduction const>> precedente;
    for (size_t i = 0; i < elements.size(); ++i) {
        StructureTraduction const &u = *elements[i].traduction;
        // The separator before the next element: a white square where the
        // next one starts another formulation under other marks, a middle dot
        // otherwise; none after the last.
        UniChaine separateur;
        if (i + 1 < elements.size()) {
            StructureTraduction const &suivante = *elements[i + 1].traduction;
            UniChaine const formeSuivante(suivante.PreteFormulation());
            // True when the next translation brings a formulation of its own: not empty, not the
            // text of the sense's formulations, and not the one of the current element.
            bool const autreFormulation = !formeSuivante.EstVide() && !(formeSuivante == texteFormulations) &&
                                          !(suivante.PreteFormulation() == u.PreteFormulation());
            // Compares the translations' own marks, not the merged lists kept in the elements.
            bool const memesMarques = MemesCodes(suivante.PreteMarquesAffichage(), u.PreteMarquesAffichage());
            // The white square appears only when the mark codes differ and the next element brings
            // no new formulation; every other case gives the middle dot.
            separateur = (memesMarques || autreFormulation) ? UniChaine(u" \u00B7 ") : UniChaine(u" \u25AB ");
        }
        GenereXMLTraduction(u, elements[i].sens, precedente, separateur, texteFormulations, elements[i].marques);
        precedente = std::cref(u);
    }
    PreteXML() += UniChaine(u"</traductions>");
}

void Impl::GenereXMLTraduction(StructureTraduction const &u, std::vector<uint32_t> const &sens,
                               std::optional<std::reference_wrapper<StructureTraduction const>> const &precedente,
                               UniChaine const &separateur, UniChaine const &texteFormulations,
                               std::optional<Marques> const &marques)
{
    if (!u.PeutAfficherSelonPrefs(PreferencesDefinition(optionsDefinition), prefsOuvrage))
        return;
    // Marks are left out only when three things hold: there is a previous element, it has the same
    // mark codes, and this element has no merged list. A merged list, even an empty one, keeps
    // avecMarques true.
    bool const avecMarques = !(precedente &&
                               MemesCodes(u.PreteMarquesAffichage(), precedente->get().PreteMarquesAffichage()) &&
                               !marques);
    UniChaine const formulation(u.PreteFormulation());
    // The formulation is written when it differs from the previous element's and from the text of
    // the sense's formulations. The first element has only the second test to pass.
    bool const avecFormulation = (!precedente || !(u.PreteFormulation() == precedente->get().PreteFormulation())) &&
                                 !(formulation == texteFormulations);
    u.GenereHTML(sens, avecMarques, *this, separateur, false, avecFormulation, marques);
}

void Impl::GenereXMLTraductionNonApplicable()
{
    ContextePerso const *contexte = DonneContextePerso();
    UniChaine const essentiel(u"essentiel");
    UniChaine const affichage(u"definition");
    PreteXML() += UniChaine().Format(xmldef::kDebutTraductionNonApplicable, &essentiel, &affichage);
    // This French text is what gets written when there is no context to localise with; otherwise
    // it is replaced by the message in the headword's language.
    UniChaine message(u"sans traduction");
    if (contexte)
        message = static_cast<UniChaine>(
            Localiser(*contexte, PreteMotHomographe().DonneLangue(),
                      ChaineLocalisable("sans traduction",
                                        "Message affiché lorsqu'un sens n'a pas de traduction. À traduire par 'no "
                                        "translation'.",
                                        "LingL")));
    PreteXML() += EchappeTexteExterne(message);
    PreteXML() += xmldef::kFinTraductionNonApplicable;
}

// Decides from the current content type whether a level's translations are written. Types not
// listed here never show them.
bool Impl::TraductionsAEcrire(Niveau const &niveau) const
{
    switch (typeContenuCourant) {
    case tcDefinitionsDico:
    case tcDefinitionsExtension:
    case tcDefinitionsSecondaires:
    case tcLocutionsSecondaires:
    case tcDefinitionsLocutionsSecondaires:
    case tcDefinitionsDecouverte:
        break;
    case tcDefinitionSens:
        // The content of a single sense shows translations only in the highlighted-senses mode,
        // and must then also pass the final test on the level.
        if (!DoitAfficherSeulementSensSurlignes())
            return false;
        break;
    default:
        return false;
    }
    // In the highlighted-senses mode, the level must contain a sense to highlight; outside it,
    // every type that reached this point is accepted.
    return !DoitAfficherSeulementSensSurlignes() || niveau.ContientSensASurligner(positionsASurligner);
}

void Impl::GenereXMLTraductionsNiveau(Niveau const &niveau)
{
    if (niveau.traductionNonApplicable)
        GenereXMLTraductionNonApplicable();
    else
        GenereXMLLstTraductions(niveau.traductions, niveau.formulations);
}

// Builds the document from a request of the form "example:translation;example:translation". It
// reuses the generator's XML buffer, so whatever that buffer held is lost.
UniChaine Impl::DonneXMLTraductionExemple(UniChaine const &requete)
{
    PreteXML().Vide();
    // The request comes from a link of the page: each text is written as text.
    UniChaine const decodee = requete.DonneChaineDesechappeePourcent();
    std::vector<std::pair<UniChaine, UniChaine>> paires;
    std::u16string const &t = decodee.Texte();
    size_t debut = 0;
    // The bound is inclusive so that the text after a final ";" is still read as an empty piece.
    // The loop ends because the last piece sets fin to the size and debut to one past it.
    while (debut <= t.size()) {
        size_t fin = t.find(u';', debut);
        if (fin == std::u16string::npos)
            fin = t.size();
        std::u16string const morceau = t.substr(debut, fin - debut);
        // Only the first colon separates, so "a:b:c" gives the example "a" and the translation
        // "b:c". A piece without a colon, or with a blank side, is skipped.
        size_t const deuxPoints = morceau.find(u':');
        if (deuxPoints != std::u16string::npos) {
            UniChaine const exemple = UniChaine(morceau.substr(0, deuxPoints)).NettoieBlancs();
            UniChaine const traduction = UniChaine(morceau.substr(deuxPoints + 1)).NettoieBlancs();
            if (!exemple.EstVide() && !traduction.EstVide())
                paires.emplace_back(exemple, traduction);
        }
        debut = fin + 1;
    }
    // With no usable pair the result is the buffer emptied above, without a container.
    if (paires.empty())
        return PreteXML();
    using namespace xmldef;
    GenereXMLDebutContenant(tcTraductionExemple);
    PreteXML() += kDebutTraductionExemples;
    for (auto const &[exemple, traduction] : paires) {
        PreteXML() += kDebutTradExemple;
        PreteXML() += kDebutChaineExemple;
        PreteXML() += EchappeTexteExterne(exemple);
        PreteXML() += kFinChaineExemple;
        PreteXML() += kDebutChaineTradExemple;
        PreteXML() += EchappeTexteExterne(traduction);
        PreteXML() += kFinChaineTradExemple;
        PreteXML() += kFinTradExemple;
    }
    PreteXML() += kFinTraductionExemples;
    GenereXMLBasDePage(true);
    GenereXMLFinContenant();
    return PreteXML();
}

// Counts the translations of a level and all its descendants with an explicit stack instead of
// recursion. Display preferences play no part, so the count can exceed what the article shows. A
// null level counts zero.
int32_t Impl::DonneNbTraductionsPourNiveau(Niveau const *niveau)
{
    if (!niveau)
        return 0;
    int32_t nb = 0;
    std::vector<Niveau const *> pile{niveau};
    while (!pile.empty()) {
        Niveau const *n = pile.back();
        pile.pop_back();
        nb += static_cast<int32_t>(n->traductions.size());
        for (auto const &s : n->sousNiveaux)
            pile.push_back(s.get());
    }
    return nb;
}

int32_t Impl::DonneNbTraductionsDansDefs() const
{
    int32_t nb = 0;
    for (auto const &d : definitions)
        nb += DonneNbTraductionsPourNiveau(d.get());
    return nb;
}

// Covers the locutions listed directly and those filed under the sections.
int32_t Impl::DonneNbTraductionsDansLocs() const
{
    int32_t nb = 0;
    for (auto const &l : locutions)
        nb += DonneNbTraductionsPourNiveau(l->niveau.get());
    for (auto const &[type, section] : sections)
        for (auto const &l : section.elements)
            nb += DonneNbTraductionsPourNiveau(l->niveau.get());
    return nb;
}
