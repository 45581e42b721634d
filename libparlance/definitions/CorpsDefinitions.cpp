// The body of the definitions block: the marks and statements of the entry,
// the lists of levels, each sense or super-sense with its formulations,
// definition text, examples and synonymic variants, the notes and the
// proper-name information lines.

#include <algorithm>

#include "libparlance/constants/VocabulaireDefinitions.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"

using Impl = XMLGenerateurDefinitionsImpl;

namespace {

// Order counts and the lengths must match. Two empty lists are equal, so an unmarked level under
// an unmarked parent matches too.
bool MemesMarques(Impl::Marques const &a, Impl::Marques const &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](auto const &x, auto const &y) { return x.noMarque == y.noMarque; });
}

} // namespace

void Impl::GenereOuvrageDefinitions()
{
    GenereDebutOuvrage();
    GenereXMLTitreDef();
    GenereXMLCorpsDef();
    GenereFinOuvrage();
}

void Impl::GenereOuvrageLocutions()
{
    GenereDebutOuvrage();
    GenereXMLTitreLoc();
    GenereXMLCorpsLoc();
    GenereFinOuvrage();
}

// Has to run before a level is written: the writers below read prefsCorps and move the definition
// counter set to 0 here. The word and star totals are not reset and go on adding up.
void Impl::CommenceCorps()
{
    prefsCorps = DonnePreferencesCorps();
    indexLocutionCourante = -1;
    compteurLocutions = -1;
    compteurDefinitions = 0;
    dansLocution = false;
    GenereDebutContenu();
}

void Impl::GenereXMLCorpsDef()
{
    // A censored block leaves no trace, not even its opening. Past this test, the opening in
    // CommenceCorps and GenereFinContenu come as a pair.
    if (!EstVisible(infoCensureDefs))
        return;
    CommenceCorps();
    bool const complet = optionsDefinition & kOptionDocumentComplet;
    // A complete document gets its body even with a count of 0; otherwise an entry without
    // definitions has just the opening and the end of the content.
    if (DonneNbDef(complet) > 0 || complet) {
        if (typeContenuCourant == tcDefinitionsDico && DonneCodePresentation() == 2 && prefsCorps.afficheVignette &&
            possedeModuleVisuel && aColonneIllustration) {
            PreteXML() += xmldef::kDebutColonneIllustration;
            GenereXMLColonneIllustration(definitions);
            PreteXML() += xmldef::kFinColonneIllustration;
        }
        if (estDicoPerso)
            GenereXMLDicoPerso();
        GenereXMLMarquePremierNiveau();
        GenereXMLLstNiveau(definitions);
        if (typeContenuCourant == tcDefinitionsDico || typeContenuCourant == tcDefinitionsExtension)
            GenereXMLMotVerbal();
    }
    GenereFinContenu();
}

void Impl::GenereXMLColonneIllustration(std::list<std::unique_ptr<Niveau>> const &niveaux)
{
    // The pictures of every level, written before the levels so that their
    // links point at pictures already numbered.
    std::vector<Niveau const *> pile;
    // Pushed in reverse so that the stack gives the levels back in reading order. With A holding
    // A1 and A2, followed by B, the stack starts as B, A; taking A adds A2 then A1, and the visit
    // runs A, A1, A2, B.
    for (auto it = niveaux.rbegin(); it != niveaux.rend(); ++it)
        pile.push_back(it->get());
    while (!pile.empty()) {
        Niveau const *n = pile.back();
        pile.pop_back();
        for (SerieIllustration const &s : n->seriesIllustrations)
            if (s.type == tsiIllustration)
                GenereXMLSerieIllustration(s);
        for (auto it = n->sousNiveaux.rbegin(); it != n->sousNiveaux.rend(); ++it)
            pile.push_back(it->get());
    }
}

void Impl::GenereXMLDicoPerso()
{
    MotHomographePourLien const &vedette = PreteVedetteLien();
    // Format takes its strings by address, so these values are named locals that live until the
    // call returns.
    UniChaine const ident = EchappeTexteExterne(UniChaine(vedette.IdentDico()));
    UniChaine const lecture = dicoPersoLectureSeule ? UniChaine(u"oui") : UniChaine(u"non");
    PreteXML() += UniChaine().Format(xmldef::kDebutDicoPerso, &lecture, static_cast<unsigned int>(vedette.NoMot()),
                                     &ident, static_cast<int>(PreteMotHomographe().DonneLangue()));
    // A personal dictionary's word is the user's text: it adds no markup.
    PreteXML() += EchappeTexteExterne(PreteMotHomographe().Graphie());
    PreteXML() += xmldef::kFinDicoPerso;
}

void Impl::GenereXMLMarquePremierNiveau()
{
    if (!marquesPremierNiveau.empty())
        GenereXMLLstMarque(marquesPremierNiveau, PreteMotHomographe().DonneLangue(), 0xFFFFFFFFu);
    // The properties have a wrapper, which is left out when there is nothing to put in it.
    if (!proprietesPremierNiveau.empty()) {
        PreteXML() += xmldef::kDebutProp1erNiveau;
        GenereXMLLstProprietes(proprietesPremierNiveau);
        PreteXML() += xmldef::kFinProp1erNiveau;
    }
}

// Recursive with GenereXMLNiveau, which calls back with the depth plus one; past the limit the
// deeper levels are left out. Information lines are written before the levels of a child list but
// after those of the top list.
void Impl::GenereXMLLstNiveau(std::list<std::unique_ptr<Niveau>> const &niveaux, int profondeur)
{
    using namespace xmldef;
    // The empty test also protects the call to front below.
    if (niveaux.empty() || profondeur > kProfondeurEcritureMaximale)
        return;
    Niveau const &premier = *niveaux.front();
    bool const listeDuHaut = premier.parent == nullptr;
    if (!listeDuHaut)
        GenereXMLNiveauxNomPropre(niveaux);
    PreteXML() += kDebutNiveauNormal;
    bool const seulementSurlignes = DoitAfficherSeulementSensSurlignes();
    for (auto const &n : niveaux) {
        if (!EstVisible(n->infoCensure))
            continue;
        // When just the highlighted senses are wanted, a level stays if it contains one of them.
        // Notes come after this test and are filtered by it too.
        if (seulementSurlignes && !n->ContientSensASurligner(positionsASurligner))
            continue;
        if (n->estAnnotation) {
            GenereXMLNiveauAnnotation(*n);
            continue;
        }
        // These lines are written by GenereXMLNiveauxNomPropre; without the skip they would also
        // appear as senses.
        if (n->estLigneTextuelle)
            continue;
        // GenereXMLNiveau writes the title of a super-sense itself, so a list that starts with one
        // gets no separate titles here. The test looks at the first level of the list, not at n.
        if (!n->titre.EstVide() && !premier.estSuperSens) {
            PreteXML() += kDebutTitre;
            PreteXML() += TexteSurligne(n->titre);
            PreteXML() += kFinTitre;
        }
        GenereXMLNiveau(*n, profondeur);
    }
    PreteXML() += kFinNiveau;
    if (listeDuHaut)
        GenereXMLNiveauxNomPropre(niveaux);
}

void Impl::GenereXMLNiveau(Niveau const &niveau, int profondeur)
{
    using namespace xmldef;
    if (!EstVisible(niveau.infoCensure))
        return;
    eLangue const langue = PreteMotHomographe().DonneLangue();
    if (niveau.estSuperSens) {
        PreteXML() += UniChaine().Format(kDebutSupersens, 0);
        PreteXML() += kDebutLigne;
        GenereXMLLstMarque(niveau.marques, langue, 0xFFFFFFFFu);
        PreteXML() += kDebutTitreSens;
        PreteXML() += TexteSurligne(niveau.titre);
        PreteXML() += kFinTitreSens;
        PreteXML() += kFinLigne;
    } else {
        bool const devinerMot = typeContenuCourant == tcDefinitionsDevinerMot;
        // Leaves before the opening tag, so no element stays open; the children of such a level
        // are not written either.
        if (devinerMot && niveau.texte.EstVide())
            return;
        PreteXML() += UniChaine().Format(kDebutDefinition, static_cast<int>(niveau.idSens));
        PreteXML() += kDebutLigne;
        if (!niveau.formulations.empty())
            GenereXMLLstFormulation(niveau.formulations);
        GenereXMLLstDefs(niveau);
        if (!devinerMot)
            GenereXMLLstExemple(niveau.exemples);
        if (typeContenuCourant == tcDefinitionsDico || typeContenuCourant == tcDefinitionsExtension ||
            typeContenuCourant == tcDefinitionsDecouverte) {
            // Added as it stands, without escaping, so complementXML has to hold finished markup.
            PreteXML() += niveau.complementXML;
            GenereXMLIllustrationsNiveau(niveau);
        }
        if (!devinerMot && prefsCorps.afficheCarte)
            GenereXMLLstCoordonneesCarte(niveau.coordonnees);
        GenereXMLLstVariantesSynonymiquesSens(niveau.variantesSynonymiques);
        if (TraductionsAEcrire(niveau))
            GenereXMLTraductionsNiveau(niveau);
        PreteXML() += kFinLigne;
    }
    // The children go inside this level's element but after its line is closed. The closing tag
    // depends on estSuperSens, like the opening one, and the two must stay matched.
    GenereXMLLstNiveau(niveau.sousNiveaux, profondeur + 1);
    PreteXML() += niveau.estSuperSens ? kFinSupersens : kFinDefinition;
}

void Impl::GenereXMLLstDefs(Niveau const &niveau)
{
    using namespace xmldef;
    // Marks the parent has already shown are not repeated. Under a parent marked 12, 7 a child
    // marked 12, 7 writes none, while 7, 12 is written because order counts. A level without a
    // parent writes its own.
    bool const marquesDuParent = niveau.parent && MemesMarques(niveau.parent->marques, niveau.marques);
    if (!marquesDuParent)
        GenereXMLLstMarque(niveau.marques, PreteMotHomographe().DonneLangue(), 0xFFFFFFFFu);
    GenereXMLLstProprietes(niveau.proprietes);
    // A level counts once if it has a text, or formulations alone; with a text and two
    // formulations it still adds 1, and with neither it adds 0. The counter moves after the text
    // is written, so the first definition of the body is processed while it is still 0.
    if (!niveau.texte.EstVide()) {
        int32_t nbMots = 0;
        int32_t nbEtoiles = 0;
        PreteXML() += kDebutAtome;
        PreteXML() += TexteDefinition(niveau.texte, &nbMots, &nbEtoiles);
        PreteXML() += kFinAtome;
        compteurs[kNbMots] += nbMots;
        nbMotEtoile += nbEtoiles;
        ++compteurDefinitions;
    } else if (!niveau.formulations.empty()) {
        ++compteurDefinitions;
    }
}

void Impl::GenereXMLLstFormulation(std::list<ChMarque> const &formulations)
{
    using namespace xmldef;
    for (ChMarque const &f : formulations) {
        GenereXMLLstMarque(f.marques, PreteMotHomographe().DonneLangue(), 0xFFFFFFFFu);
        // Bit 1 wins over bit 2, and with neither the style is empty. The expression yields a
        // temporary whose life the const reference extends, so its address is still good in the
        // Format call.
        UniChaine const &style = (f.drapeaux & 1) ? kStyleMetalangage
                                 : (f.drapeaux & 2) ? kStyleMarqueLibre
                                                    : UniChaine();
        PreteXML() += UniChaine().Format(kDebutFormulation, &style);
        PreteXML() += TexteDefinition(f.texte);
        PreteXML() += kFinFormulation;
    }
}

void Impl::GenereXMLLstExemple(std::list<ChMarque> const &exemples)
{
    if (exemples.empty())
        return;
    // The count announced is the size of the list, so the loop has to write each example without
    // skipping one.
    PreteXML() += UniChaine().Format(xmldef::kDebutListeExemples, static_cast<int>(exemples.size()));
    for (ChMarque const &e : exemples)
        GenereXMLExemple(e);
    PreteXML() += xmldef::kFinListeExemples;
}

void Impl::GenereXMLExemple(ChMarque const &exemple)
{
    // The marks stand before the example's element, not inside it.
    GenereXMLLstMarque(exemple.marques, PreteMotHomographe().DonneLangue(), 0xFFFFFFFFu);
    PreteXML() += xmldef::kDebutExemple;
    PreteXML() += TexteSurligne(exemple.texte);
    PreteXML() += xmldef::kFinExemple;
}

void Impl::GenereXMLLstProprietes(std::list<ProprieteDef> const &proprietes)
{
    using namespace xmldef;
    for (ProprieteDef const &p : proprietes) {
        // The guide references go into attributes: escaped whole.
        UniChaine const langueGuide = EchappeTexteExterne(p.langueGuide);
        UniChaine const article = EchappeTexteExterne(p.idArticleGuide);
        UniChaine const surligner = EchappeTexteExterne(p.texteASurligner);
        PreteXML() += UniChaine().Format(kDebutFormulationGuide, &kStyleMetalangage, &langueGuide, &article, &surligner);
        PreteXML() += TexteSurligne(p.texte);
        PreteXML() += kFinFormulation;
    }
}

// Repeats tests its caller has made, so it can be called on another level without harm. The text
// is not passed to TexteDefinition and the definition counter does not move.
void Impl::GenereXMLNiveauAnnotation(Niveau const &niveau)
{
    if (!EstVisible(niveau.infoCensure) || !niveau.estAnnotation)
        return;
    PreteXML() += xmldef::kDebutDefAnnotation;
    PreteXML() += TexteSurligne(niveau.texte);
    PreteXML() += xmldef::kFinDefAnnotation;
}

void Impl::GenereXMLNiveauxNomPropre(std::list<std::unique_ptr<Niveau>> const &niveaux)
{
    // The block is opened only if an information line has text. The loop then passes each level of
    // the list, and GenereXMLNiveauNomPropre turns away the ones that are not information lines.
    bool const aInfo = std::any_of(niveaux.begin(), niveaux.end(),
                                   [](auto const &n) { return n->estLigneTextuelle && !n->texte.EstVide(); });
    if (!aInfo)
        return;
    PreteXML() += xmldef::kDebutNomPropre;
    for (auto const &n : niveaux)
        GenereXMLNiveauNomPropre(*n);
    PreteXML() += xmldef::kFinNomPropre;
}

void Impl::GenereXMLNiveauNomPropre(Niveau const &niveau)
{
    using namespace xmldef;
    // An information line is not a sense: the definition counter, which the
    // highlighting of senses follows, does not move here.
    if (!EstVisible(niveau.infoCensure) || !niveau.estLigneTextuelle)
        return;
    // A line without a colon is not written. In "Population: 12 000" the colon is at 10: the label
    // is the first 10 characters and the value starts at 11, trimmed to "12 000".
    unsigned int deuxPoints = 0;
    if (niveau.texte.EstVide() || !niveau.texte.Contient(u':', &deuxPoints, 0u))
        return;
    UniChaine const etiquette = niveau.texte.SousChaine(0, static_cast<int>(deuxPoints)).NettoieBlancs();
    UniChaine valeur = niveau.texte.SousChaine(static_cast<int>(deuxPoints) + 1).NettoieBlancs();
    if (etiquette == UniChaine(u"Pays origine"))
        return;
    PreteXML() += kDebutInfo;
    PreteXML() += kDebutEtiquette;
    PreteXML() += TexteSurligne(etiquette);
    PreteXML() += kFinEtiquette;
    PreteXML() += kDebutValeur;
    // Figures and places are not definitions: highlighted as any other text.
    static UniChaine const kEtiquettesHorsDefinition[] = {UniChaine(u"Population"), UniChaine(u"Superficie"),
                                                          UniChaine(u"Area"),       UniChaine(u"Pays origine"),
                                                          UniChaine(u"Location"),   UniChaine(u"Emplacement")};
    // The label must match in full here, whereas the city test below accepts what begins with
    // "Ville", so "Villes" too.
    bool const horsDefinition = std::any_of(std::begin(kEtiquettesHorsDefinition), std::end(kEtiquettesHorsDefinition),
                                            [&](UniChaine const &e) { return etiquette == e; });
    UniChaine ecrite = horsDefinition ? TexteSurligne(valeur) : TexteDefinition(valeur);
    if (etiquette.CommencePar(UniChaine(u"Ville"))) {
        // Each city of the list is a word the reader can click.
        bool const point = ecrite.TerminePar(UniChaine(u"."));
        // A final full stop is taken off so that it does not become part of the last clickable
        // word, then put back after the closing tag. "Lyon, Nice." is handled as "Lyon, Nice", its
        // comma replaced by the separator between two clickable words.
        if (point)
            ecrite = ecrite.SousChaine(0, ecrite.Longueur() - 1);
        ecrite.Remplace(UniChaine(u","), kVirguleEntreClicMots);
        UniChaine liste(kDebutClicMot);
        liste += ecrite;
        liste += kFinClicMot;
        if (point)
            liste += UniChaine(u".");
        ecrite = std::move(liste);
    }
    PreteXML() += ecrite;
    PreteXML() += kFinValeur;
    PreteXML() += UniChaine(u"</info>\n");
}

void Impl::GenereXMLLstVariantesSynonymiquesSens(std::list<VarianteSynonymique> const &variantes)
{
    using namespace xmldef;
    if (variantes.empty())
        return;
    PreteXML() += kDebutVarsyns;
    for (VarianteSynonymique const &v : variantes) {
        PreteXML() += kDebutVarsyn;
        UniChaine const fragment = EchappeTexteExterne(v.fragment);
        PreteXML() += UniChaine().Format(kDebutVarsynChaine, &fragment);
        // A variant that is itself a sense to highlight is marked over its whole text; an empty
        // text goes through the ordinary path.
        if (!v.texte.EstVide() && EstVarianteSensASurligner(v)) {
            EcritTexteSurligneEntier(v.texte);
        } else {
            UniChaine texte;
            SurligneTextePropre(v.texte, texte, false, false, nullptr, nullptr);
            PreteXML() += texte;
        }
        PreteXML() += kFinVarsynChaine;
        // Unlike those of formulations and examples, a variant's marks follow its text, still
        // inside the variant's element.
        GenereXMLLstMarque(v.marques, PreteMotHomographe().DonneLangue(), 0xFFFFFFFFu);
        PreteXML() += kFinVarsyn;
    }
    PreteXML() += kFinVarsyns;
}
