// The locutions of the definitions article: the block of the headword's own
// locutions grouped under their super-senses, the blocks of the sections
// (idioms, phrasal verbs, proverbs, others) and the block of the
// constructions to avoid.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/VocabulaireDefinitions.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

using Impl = XMLGenerateurDefinitionsImpl;

namespace {

// Writes the locution blocks of the article into the shared XML buffer. The headword's own
// locutions and those of the sections both go through GenereXMLLstNiveauLoc, which opens and
// closes the groups and calls GenereXMLNiveauLoc for the titles and then the senses of each
// locution. The constructions to avoid have their own path, from a sorted list of pairs to
// GenereXMLLstNiveauLocFautives. Counters for locutions and definitions move as text is written,
// and the marks of the current super-sense are remembered for the senses under it, so the order of
// the calls matters.
bool MemesMarques(Impl::Marques const &a, Impl::Marques const &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](auto const &x, auto const &y) { return x.noMarque == y.noMarque; });
}

bool ContientDeuxPoints(UniChaine const &texte)
{
    unsigned int position = 0;
    return texte.Contient(u':', &position, 0u);
}

} // namespace

void Impl::GenereXMLCorpsLoc()
{
    // Tested before the body is opened, so that a hidden block leaves no empty wrapper.
    if (!EstVisible(infoCensureLocs))
        return;
    CommenceCorps();
    GenereXMLLstNiveauLoc(locutions);
    GenereFinContenu();
}

void Impl::GenereXMLLstNiveauLoc(std::list<std::unique_ptr<Locution>> const &liste)
{
    using namespace xmldef;
    // Marks left from an earlier list would make GenereXMLSousNiveauLoc omit equal marks here;
    // they are cleared on entry and again on exit.
    marquesSuperSensCourant.clear();
    // The elements opened and not yet closed, innermost last: the group of
    // super-senses, the super-sense being written, a group of locutions. A
    // super-sense with no locution, or a list of which nothing is written,
    // then closes exactly what it opened.
    enum class Ouvert { GroupeSuperSens, SuperSens, GroupeLocutions };
    std::vector<Ouvert> ouverts;
    auto ferme = [this](Ouvert o) {
        PreteXML() += o == Ouvert::SuperSens ? kFinSupersens : kFinNiveau;
    };
    eLangue const langue = PreteMotHomographe().DonneLangue();
    UniChaine categoriePrecedente;
    int index = -1;
    for (auto it = liste.begin(); it != liste.end(); ++it) {
        auto const &e = *it;
        // Counts each entry, hidden ones and headings included, because
        // GenereXMLNiveauLocPourBulle uses the number to find the entry again in the same list.
        ++index;
        Niveau const &titre = *e->niveau;
        if (!EstVisible(titre.infoCensure))
            continue;
        // A heading is written for the one-locution documents only when its
        // group holds the locution.
        if (e->EstEntete() && (!seulementLocutionASurligner || LocsSuperSensContiennentMaLocASurligner(it, liste.end()))) {
            // Closes the previous super-sense and its locutions but keeps the outer group, which
            // successive super-senses share. For locution, heading, locution: the first group is
            // closed at the heading, the outer group and the super-sense are opened, and the
            // second locution opens a new group inside them. The end of the list then closes these
            // three from the innermost outwards.
            while (!ouverts.empty() && ouverts.back() != Ouvert::GroupeSuperSens) {
                ferme(ouverts.back());
                ouverts.pop_back();
            }
            if (ouverts.empty()) {
                PreteXML() += kDebutNiveauLocution;
                ouverts.push_back(Ouvert::GroupeSuperSens);
            }
            // Forgetting the category makes the first locution under the new heading state it
            // again, even when it is the same as before.
            categoriePrecedente.Vide();
            PreteXML() += UniChaine().Format(kDebutSupersens, titre.estAutresExpressions ? 1 : 0);
            ouverts.push_back(Ouvert::SuperSens);
            PreteXML() += kDebutLigne;
            GenereXMLLstMarque(titre.marques, langue, 0xFFFFFFFFu);
            // Kept so that a sense bearing exactly these marks does not repeat them under the
            // heading.
            marquesSuperSensCourant = titre.marques;
            PreteXML() += kDebutTitreSens;
            PreteXML() += TexteSurligne(titre.titre);
            PreteXML() += kFinTitreSens;
            PreteXML() += kFinLigne;
            continue;
        }
        if (ouverts.empty() || ouverts.back() != Ouvert::GroupeLocutions) {
            PreteXML() += kDebutNiveauLocution;
            ouverts.push_back(Ouvert::GroupeLocutions);
        }
        UniChaine const categorie = DonneTypeCategorieLocution(e->noCategorie);
        // A category is written only where it changes, and the comparison starts from an empty
        // string, so a leading locution without a category writes nothing.
        if (!(categorie == categoriePrecedente)) {
            UniChaine const attribut = EchappeTexteExterne(categorie);
            PreteXML() += UniChaine().Format(kCategLocution, &attribut);
            categoriePrecedente = categorie;
        }
        GenereXMLNiveauLoc(*e, index);
    }
    while (!ouverts.empty()) {
        ferme(ouverts.back());
        ouverts.pop_back();
    }
    marquesSuperSensCourant.clear();
}

// Writes one locution, or nothing if it is hidden or is not the one asked for. The titles must
// come before the senses, because they advance the locution number and restart the definition
// count.
void Impl::GenereXMLNiveauLoc(Locution const &locution, int index)
{
    if (!EstVisible(locution.niveau->infoCensure))
        return;
    if (seulementLocutionASurligner && !TitreContientMaLocASurligner(&locution))
        return;
    PreteXML() += xmldef::kDebutLocution;
    GenereXMLTitresPourLocution(locution, index);
    if (typeContenuCourant == tcDefinitionsDico && DonneCodePresentation() == 2 && prefsCorps.afficheVignette) {
        // With the visual module the illustrations go with the locution itself. Without it only
        // links are written, and only if neither the level nor its sub-levels have an
        // illustration.
        if (possedeModuleVisuel)
            GenereXMLLstSerieIllustration(locution.niveau.get(), tsiIllustration);
        else if (!NiveauOuSousNiveauPossedeIllus(locution.niveau.get()))
            GenereXMLLstSerieIllustration(locution.niveau.get(), tsiLien);
    }
    GenereXMLSousNiveauLoc(*locution.niveau);
    PreteXML() += xmldef::kFinLocution;
}

void Impl::GenereXMLTitresPourLocution(Locution const &locution, int index)
{
    using namespace xmldef;
    eLangue const langue = PreteMotHomographe().DonneLangue();
    // In these two kinds of content no variant is marked as having a link, even when it has one.
    bool const sansLiens = typeContenuCourant == tcDefinitionsDecouverte || typeContenuCourant == tcDefinitionsDevinerMot;
    PreteXML() += kDebutTitresLocution;
    for (GroupeVariantesSynonymiques const &groupe : locution.groupesVarSyn) {
        PreteXML() += kDebutGroupeVarsynLoc;
        GenereXMLLstMarque(groupe.marques, langue, 0xFFFFFFFFu);
        PreteXML() += kDebutListeVarsynLocChaines;
        for (GroupeVariantesSynonymiques::Entree const &libelle : groupe.variantes) {
            UniChaine const vide;
            PreteXML() += UniChaine().Format(kDebutVarsynChaine, &vide);
            UniChaine const fragment = EchappeTexteExterne(libelle.fragment);
            UniChaine const idMot = EchappeTexteExterne(libelle.idMot);
            UniChaine const idMotFlexion = EchappeTexteExterne(libelle.idMotFlexion);
            PreteXML() += UniChaine().Format(kDebutVarsynTexte, (libelle.avecLien && !sansLiens) ? 1 : 0, &fragment,
                                             &idMot, &idMotFlexion);
            // EcritTexteSurligneEntier writes to the buffer by itself, whereas TexteEntree returns
            // a string to be added.
            if (!libelle.texte.EstVide() && EstVarianteASurligner(libelle.texte, libelle.numero)) {
                EcritTexteSurligneEntier(libelle.texte);
            } else {
                PreteXML() += TexteEntree(libelle.texte);
            }
            // Each variant with a text counts as a locution, so one locution with three written
            // variants advances the number by three, and the senses that follow belong to the last
            // number.
            if (!libelle.texte.EstVide()) {
                ++compteurLocutions;
                indexLocutionCourante = compteurLocutions;
                compteurDefinitions = 0;
            }
            PreteXML() += kFinVarsynTexte;
            bool const pageArticle = typeContenuCourant == tcDefinitionsDico ||
                                     typeContenuCourant == tcDefinitionsExtension ||
                                     typeContenuCourant == tcDefinitionsDecouverte;
            // The bubble mark is considered only for a variant written without a link, and only in
            // the article contents listed above.
            if (!(libelle.avecLien && !sansLiens) && pageArticle)
                GenereXMLNiveauLocPourBulle(locution, index, libelle.position);
            PreteXML() += kFinVarsynChaine;
        }
        PreteXML() += kFinListeVarsynLocChaines;
        PreteXML() += kFinGroupeVarsynLoc;
    }
    PreteXML() += kFinTitresLocution;
}

// Marks the variant when the generator at this position of the locution has something to add. Each
// lookup is checked first, and an index or position out of range simply writes nothing.
void Impl::GenereXMLNiveauLocPourBulle(Locution const &locution, int index, int position)
{
    Niveau const *titre = locution.niveau.get();
    if (!titre)
        return;
    // The index counts within the list being written, so the level's provenance has to tell
    // whether that is a section's list or the headword's own.
    Section const *section = (titre->provenance & Niveau::tpnSection) ? titre->section : nullptr;
    if (section && section->typeSection == 3)
        return; // proverbs have no article of their own
    std::list<std::unique_ptr<Locution>> const &liste = section ? section->elements : locutions;
    if (index < 0 || position < 0 || static_cast<std::size_t>(index) >= liste.size())
        return;
    Locution const &entree = **std::next(liste.begin(), index);
    if (static_cast<std::size_t>(position) >= entree.generateurs.size())
        return;
    XMLGenerateurDefinitionsImpl const *g = std::next(entree.generateurs.begin(), position)->get();
    if (!g)
        return;
    // A precisions column is enough by itself. The encyclopedia and external links count only
    // outside the discovery variant, and the encyclopedia flag is one that
    // ConstruitLienWikipediaLocutionsAugmentees may have switched off.
    bool const augmentee =
        g->aColonnePrecisions ||
        (!PreteVarianteContenu().EstVarianteDecouverte() &&
         (g->afficheLienEncyclopedie || (g->DonneNbLienExterne() > 0 && AfficheLienExterne())));
    // Index, position and section type together identify the generator; type 0 stands for the
    // headword's own list.
    if (augmentee)
        PreteXML() += UniChaine().Format(xmldef::kEstLocutionAugmentee, index, position,
                                         section ? static_cast<int>(section->typeSection) : 0);
}

// Writes the children of a level and calls itself for theirs. The depth limit, the visibility and
// the presence of children are tested before the group is opened, so a refused level writes no
// empty group.
void Impl::GenereXMLSousNiveauLoc(Niveau const &niveau, int profondeur)
{
    using namespace xmldef;
    if (niveau.sousNiveaux.empty() || !EstVisible(niveau.infoCensure) || profondeur > kProfondeurEcritureMaximale)
        return;
    eLangue const langue = PreteMotHomographe().DonneLangue();
    // The first child decides for the whole list. When it is a text line, siblings whose text
    // contains a colon are left out.
    bool const listeInformations = niveau.sousNiveaux.front()->estLigneTextuelle;
    // Words and stars are added to the totals only when the article counts no definition of its
    // own; the test is made once, before the children are written.
    bool const compterMots = DonneNbDef(false) == 0;
    PreteXML() += kDebutNiveauLocution;
    for (auto const &s : niveau.sousNiveaux) {
        if (!EstVisible(s->infoCensure))
            continue;
        // Annotations have their own writer and take no part in the definition count.
        if (s->estAnnotation) {
            GenereXMLNiveauAnnotation(*s);
            continue;
        }
        if (listeInformations && ContientDeuxPoints(s->texte))
            continue;
        bool const sousNiveauOuvert = !s->titre.EstVide() && s->estSuperSens;
        if (sousNiveauOuvert) {
            UniChaine const titre = EchappeTexteExterne(s->titre);
            PreteXML() += UniChaine().Format(kDebutSousNiveau, &titre);
        }
        PreteXML() += UniChaine().Format(kDebutDefinition, static_cast<int>(niveau.idSens));
        PreteXML() += kDebutLigne;
        GenereXMLLstFormulation(s->formulations);
        // Marks equal in number, order and identity to those of the super-sense were already
        // written on its heading. A sense with one mark more writes its full list.
        if (!MemesMarques(s->marques, marquesSuperSensCourant))
            GenereXMLLstMarque(s->marques, langue, 0xFFFFFFFFu);
        int32_t nbMots = 0;
        int32_t nbEtoiles = 0;
        PreteXML() += kDebutAtome;
        PreteXML() += TexteDefinition(s->texte, &nbMots, &nbEtoiles);
        PreteXML() += kFinAtome;
        if (compterMots) {
            compteurs[kNbMots] += nbMots;
            nbMotEtoile += nbEtoiles;
        }
        GenereXMLLstExemple(s->exemples);
        ++compteurDefinitions;
        if (typeContenuCourant == tcDefinitionsDico || typeContenuCourant == tcDefinitionsExtension ||
            typeContenuCourant == tcDefinitionsDecouverte) {
            // Added without escaping because it already holds XML, for instance the heritage
            // links.
            PreteXML() += s->complementXML;
            if (DonneCodePresentation() == 2 && prefsCorps.afficheVignette) {
                if (possedeModuleVisuel) {
                    GenereXMLLstSerieIllustration(s->seriesIllustrations, tsiLien);
                    GenereXMLLstLienVersSerieIllustration(s->seriesIllustrations);
                } else {
                    GenereXMLLstSerieIllustration(niveau.seriesIllustrations, tsiIllustration);
                    for (auto const &autre : niveau.sousNiveaux)
                        GenereXMLLstSerieIllustration(autre.get(), tsiIllustration);
                }
            }
        }
        if (typeContenuCourant != tcDefinitionsDevinerMot && prefsCorps.afficheCarte)
            GenereXMLLstCoordonneesCarte(s->coordonnees);
        GenereXMLLstVariantesSynonymiquesSens(s->variantesSynonymiques);
        if (TraductionsAEcrire(*s))
            GenereXMLTraductionsNiveau(*s);
        bool const aSousNiveaux = !s->sousNiveaux.empty();
        // Children that are text lines are written inside the current definition. Others are
        // written by recursion after the definition is closed, but before its sub-heading is, so
        // they stay under that heading.
        bool const sousInformations = aSousNiveaux && s->sousNiveaux.front()->estLigneTextuelle;
        if (sousInformations)
            GenereXMLNiveauxNomPropre(s->sousNiveaux);
        PreteXML() += kFinLigne;
        PreteXML() += kFinDefinition;
        if (aSousNiveaux && !sousInformations)
            GenereXMLSousNiveauLoc(*s, profondeur + 1);
        if (sousNiveauOuvert)
            PreteXML() += kFinSousNiveau;
    }
    PreteXML() += kFinNiveau;
}

// Type 3 is the proverbs section, written only on request; the other sections are always tried.
void Impl::GenereXMLSections(bool avecProverbes)
{
    for (auto const &[type, section] : sections)
        if (avecProverbes || type != 3)
            GenereXMLSection(section);
}

void Impl::GenereXMLSection(Section const &section)
{
    // Having elements is not enough: the section's count must also be positive, otherwise neither
    // title nor body is written.
    if (section.elements.empty() || CompteSection(section.typeSection) <= 0)
        return;
    if (seulementLocutionASurligner && !ContientMaLocASurligner(section.elements))
        return;
    // Refreshed before the body, because the locution writers consult these preferences for
    // thumbnails and maps.
    prefsCorps = DonnePreferencesCorps();
    GenereDebutOuvrage();
    GenereXMLTitreSection(section);
    GenereDebutContenu();
    GenereXMLLstNiveauLoc(section.elements);
    GenereFinContenu();
    GenereFinOuvrage();
}

void Impl::GenereXMLTitreSection(Section const &section)
{
    // A document limited to one locution takes the singular labels, whatever number the section
    // holds.
    if (seulementLocutionASurligner)
        GenereXMLTitre(section.codeSection, section.libelleSingulier, section.libelleSingulierAvec,
                       section.nbDansSection);
    else
        GenereXMLTitre(section.codeSection, section.libellePluriel, section.libellePlurielAvec, section.nbDansSection);
    // Only this section type carries the element saying whether definitions are hidden. Without a
    // context they are shown.
    if (section.typeSection == 1) {
        ContextePerso const *contexte = DonneContextePerso();
        bool const cacher = contexte && !contexte->DonnePrefs().DonneAfficheDefsDesLocutions();
        PreteXML() += UniChaine().Format(xmldef::kCacherDefLoc, cacher ? 1 : 0);
    }
}

// The pairs hold pointers into locutionsFautives, so the result must be used before that list
// changes. Each construction travels with its group, because sorting mixes the groups.
std::vector<Impl::PaireLocutionFautive> Impl::DonneListeLocutionsFautivesTriee() const
{
    std::vector<PaireLocutionFautive> paires;
    for (LocutionFautivePourMarque const &groupe : locutionsFautives)
        for (LocutionFautive const &l : groupe.locutionsFautives)
            paires.emplace_back(&groupe, &l);
    // Compares the whole lists of labels: one that begins with another comes after it, and "a",
    // "c" precedes "b". Equal lists keep their stored order thanks to the stable sort.
    std::stable_sort(paires.begin(), paires.end(), [](PaireLocutionFautive const &a, PaireLocutionFautive const &b) {
        return std::lexicographical_compare(a.second->libelles.begin(), a.second->libelles.end(),
                                            b.second->libelles.begin(), b.second->libelles.end(),
                                            [](UniChaine const &x, UniChaine const &y) { return x.Compare(y) < 0; });
    });
    return paires;
}

// Writes nothing without a context, when the preference is off, or when no faulty construction is
// a locution; the tests come before the counters are touched.
void Impl::GenereXMLCorpsLocAProscrire()
{
    ContextePerso const *contexte = DonneContextePerso();
    if (!contexte || !contexte->DonnePrefs().AfficheLocutionFautive() || !AAuAMoinsUneLocutionFautiveQuiEstLocution())
        return;
    // Starting from -1 gives the first label written the number 0, since the counter is raised
    // before it is copied to the current index.
    indexLocutionCourante = -1;
    compteurLocutions = -1;
    compteurDefinitions = 0;
    dansLocution = true;
    GenereDebutOuvrage();
    GenereXMLTitreLocAProscrire();
    GenereDebutContenu();
    GenereXMLLstNiveauLocFautives(DonneListeLocutionsFautivesTriee());
    GenereFinContenu();
    GenereFinOuvrage();
}

void Impl::GenereXMLTitreLocAProscrire()
{
    int32_t const nb = DonneNbLocsFautives();
    // Always the second form, whatever the number of constructions.
    UniChaine const titre =
        nb != 0 ? LocaliseLing("Construction à proscrire avec {1}", "Constructions à proscrire avec {1}",
                               "Titre d'entête de l'ouvrage Définition. {1} est le mot et sa catégorie.", 2)
                : LocaliseLing("Aucune construction à proscrire", "Titre d'entête de l'ouvrage Définition.");
    UniChaine const etiquette = LocaliseLing("Construction à proscrire", "Constructions à proscrire", "", 2);
    // The same count selects the title above and is passed on with it; with a count of 0 the title
    // says there is no construction to avoid.
    GenereXMLTitre(UniChaine(u"locAProscrire"), etiquette, titre, nb);
}

void Impl::GenereXMLLstNiveauLocFautives(std::vector<PaireLocutionFautive> const &paires)
{
    using namespace xmldef;
    if (!AAuAMoinsUneLocutionFautiveQuiEstLocution())
        return;
    eLangue const langue = PreteMotHomographe().DonneLangue();
    PreteXML() += kDebutNiveauLocutionFautives;
    for (auto const &[groupe, fautive] : paires) {
        // Groups that are not locutions, or are hidden, are still present in the sorted pairs and
        // are filtered out here.
        if (!groupe->sontLocutions || !EstVisible(groupe->infoCensure))
            continue;
        PreteXML() += kDebutLocutionFautive;
        for (UniChaine const &libelle : fautive->libelles) {
            PreteXML() += kDebutChaineFautive;
            // Only a label equal to the requested locution is highlighted whole, and the emptiness
            // test keeps an empty request from matching an empty label.
            if (!libelle.EstVide() && libelle == locutionASurligner)
                EcritTexteSurligneEntier(libelle);
            else
                PreteXML() += TexteEntree(libelle);
            PreteXML() += kFinChaineFautive;
            // As with ordinary locutions, each label advances the number and restarts the
            // definition count, so the definition below belongs to the last label.
            ++compteurLocutions;
            indexLocutionCourante = compteurLocutions;
            compteurDefinitions = 0;
        }
        if (fautive->drapeau)
            PreteXML() += UniChaine(u" (selon le contexte)");
        PreteXML() += kDebutDefinitionLocutionFautive;
        // Types and marks belong to the group, so they are written again for each of its
        // constructions.
        for (UniChaine const &type : groupe->types) {
            PreteXML() += kDebutTypeLocutionFautive;
            PreteXML() += TexteSurligne(type);
            PreteXML() += kFinTypeLocutionFautive;
        }
        GenereXMLLstMarque(groupe->marques, langue, 0xFFFFFFFFu);
        PreteXML() += TexteDefinition(fautive->definition);
        ++compteurDefinitions;
        PreteXML() += kFinDefinitionLocutionFautive;
        PreteXML() += kFinLocutionFautive;
    }
    PreteXML() += kFinNiveauLocutionFautives;
}
