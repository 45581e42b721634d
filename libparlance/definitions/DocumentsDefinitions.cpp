// The documents of the definitions article: the partial document of each
// panel (the whole article with or without its column of precisions, the
// extension, the secondary panels of definitions, of locutions and of both,
// the discoveries, the guess-the-word game, the column of precisions) and the
// display documents that wrap them with the options of the preferences'
// platform.

#include <utility>

#include "libparlance/articles/XMLGenerateurEtymologie.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/OptionsXSL.h"
#include "libparlance/types/ReglesPoliceCSS.h"

using Impl = XMLGenerateurDefinitionsImpl;
using O = OptionsXSL;

namespace {

// The main documents hide the levels reserved to the secondary ones for the
// time of their writing. The bit is cleared however the writing ends, so that
// a writer that throws does not leave later documents hiding those levels.
class DocumentComplet {
public:
    // Setting the bit has effects shown here: DonneNbPourTitreDef counts differently while it is
    // on, and GenereXMLContexte prints the whole option word. The guard must therefore exist
    // before the first element is written.
    explicit DocumentComplet(uint32_t &options) : options(options) { options |= Impl::kOptionDocumentComplet; }
    // The bit is cleared, not put back to its former value, so two guards on the same options must
    // not overlap: the inner one would end the full-document state for the outer one.
    ~DocumentComplet() { options &= ~Impl::kOptionDocumentComplet; }
    // A copy would clear the bit when it died, while the first guard was still in use.
    DocumentComplet(DocumentComplet const &) = delete;
    DocumentComplet &operator=(DocumentComplet const &) = delete;

private:
    // Refers to the generator's own option word, which has to outlive the guard; the documents
    // keep the guard in a local block for that reason.
    uint32_t &options;
};

} // namespace

// ---- Pieces shared by the documents ----

void Impl::GenereXMLEtatsA(bool avecLangue)
{
    // Writes the state elements shared by the article, the extension and the discoveries.
    // GenereXMLContexte prints optionsDefinition, so callers open their DocumentComplet first, or
    // the page would receive the options without that bit.
    GenereXMLContexte();
    GenereXMLEtatSurlignePrep();
    GenereXMLEtatExemplesSupplementaires();
    GenereXMLBasculeTraductions();
    GenereXMLEtatTranscriptionsPhonetiques();
    GenereXMLEtatChoixPrononciation();
    // The discoveries pass false and so carry no language states; the article and the extension
    // pass true.
    if (avecLangue)
        GenereXMLEtatsLangue();
    GenereXMLEtatAfficheDecoupageSyll();
}

// Runs at the start of a document so that the highlight counter covers that document alone. The
// kNbVedettesDansLoc slot is not reset here: it keeps its last value until a document stores its
// own total, which the secondary definitions and the column of precisions do not do.
void Impl::RemetCompteursAZero()
{
    PreteCompteurSurlignement() = 0;
    compteurs[kNbVedettesDansDef] = 0;
    MetsTitreXMLEntete(UniChaine());
}

// One ordinary locution, one faulty locution or one section is enough to set the flag. The
// secondary panel of definitions and locutions sets it to false itself instead of calling this,
// and the other secondary panels leave it as the previous document did.
void Impl::CalculeALocutions()
{
    aLocutions = DonneNbLoc() > 0 || DonneNbLocsFautives() > 0 || sections.begin() != sections.end();
}

// The record outlives a single document. The whole article empties it before writing, whereas the
// extension and the discoveries start with whatever it already holds.
void Impl::VideIllustrationsEcrites()
{
    illustrationsEcrites.Vide();
}

// A missing generator counts as no etymology, which lets the two writers below use the pointer
// freely once this has returned true.
bool Impl::AEtymologie() const
{
    return generateurEtymologie && generateurEtymologie->DonneNb() > 0;
}

void Impl::GenereXMLEtymologie()
{
    if (!AEtymologie())
        return;
    // The wrapper depends on the column and on whether the headword has a parent. With
    // noMotParentVedette at 0, tcpArticle gets no <historique> and tcpColonneAugmentee does; with
    // a parent, tcpArticle gets it too and only tcpLocutionAugmentee goes without.
    int const k = typeColonne;
    bool const historique = noMotParentVedette != 0 ? k != tcpLocutionAugmentee
                                                    : (k == tcpColonneAugmentee || k == tcpColonneAugmenteeDecouvertes);
    if (historique)
        PreteXML() += UniChaine(u"<historique>");
    // The body is appended as ready-made XML, with no escaping at this point.
    PreteXML() += generateurEtymologie->DonneCorpsXML();
    if (historique)
        PreteXML() += UniChaine(u"</historique>\n");
    // The link follows the closing tag, so it is a sibling of <historique> and not part of it. It
    // reads typeContenuCourant, which is why a document has to set its type before it writes its
    // etymology: the discoveries lose the link through that value.
    if (k != tcpLocutionAugmentee && typeContenuCourant != tcDefinitionsMultiples &&
        typeContenuCourant != tcDefinitionsDecouverte && generateurEtymologie->AInfoDePlusFormeAuLong())
        PreteXML() += UniChaine(u"<lien_vers_dico_historique a_remarque=\"0\" a_forme_longue=\"1\" />\n");
}

void Impl::GenereXMLEtymologieEntete()
{
    // GenereXMLEtymologie makes the same test, but without this one an entry with no etymology
    // would still get an empty <etymologie_entete> element.
    if (!AEtymologie())
        return;
    PreteXML() += UniChaine(u"<etymologie_entete>");
    GenereXMLEtymologie();
    PreteXML() += UniChaine(u"</etymologie_entete>");
}

void Impl::GenereXMLDesignationsSynonymes()
{
    // The card must be shown and flagged, the designations enabled and their text present; if one
    // of these fails, the element is left out altogether and not written empty.
    if (!DonnePreferencesCorps().afficheCarte || !carteCourante.drapeau1 || !AfficheDesignationsSynonymes() ||
        designationsSynonymes.EstVide())
        return;
    // The nb attribute comes from a counter held apart from the text, so code that changes
    // designationsSynonymes has to keep nbDesignationsSynonymes in step.
    PreteXML() += UniChaine().Format(u"<designations_synonymes nb=\"%d\">", nbDesignationsSynonymes);
    PreteXML() += designationsSynonymes;
    PreteXML() += UniChaine(u"</designations_synonymes>\n");
}

// ---- The partial documents ----

UniChaine Impl::DonneXMLPartiel(eTypeContenu type)
{
    // Each case builds its document in the shared buffer and returns the text by value. A type
    // with no case gives an empty string and leaves the buffer and the counters untouched.
    switch (type) {
    case tcDefinitionsDico:
        return DonneXMLDefinitionsDico(true);
    case tcDefinitionsDicoSansPrecisions:
        return DonneXMLDefinitionsDico(false);
    case tcDefinitionsExtension:
        return DonneXMLDefinitionsExtension();
    case tcDefinitionsSecondaires:
        return DonneXMLDefinitionsSecondaires();
    case tcLocutionsSecondaires:
        return DonneXMLLocutionsSecondaires(false);
    case tcDefinitionsLocutionsSecondaires:
        return DonneXMLDefinitionsLocutionsSecondaires();
    case tcDefinitionsDecouverte:
        return DonneXMLDefinitionsDecouverte();
    case tcDefinitionsDevinerMot:
        return DonneXMLDefinitionsDevinerMot();
    case tcColonnePrecisions:
        return DonneXMLColonnePrecisions();
    default:
        return UniChaine();
    }
}

// Both article types come here and differ only in the column of precisions. The container is
// opened and closed whatever the entry holds, so a censored or unavailable entry still gives a
// complete document.
UniChaine Impl::DonneXMLDefinitionsDico(bool avecPrecisions)
{
    // Types 10 and 11 are one document for the sheet.
    typeContenuCourant = tcDefinitionsDico;
    CalculeALocutions();
    RemetCompteursAZero();
    VideIllustrationsEcrites();
    {
        // The guard opens before the container and lasts until the counter is stored, so the
        // states, the heads and the blocks all see the full-document bit. The inner braces clear
        // it before the return.
        DocumentComplet const complet(optionsDefinition);
        PreteXML().Vide();
        GenereXMLDebutContenant(tcDefinitionsDico);
        GenereXMLEtatsA(true);
        // A true result means that the censored head and word are already written. All the content
        // is then skipped, including the column of precisions and the foot of the page, but the
        // container below is still closed.
        if (!GenereXMLContenuCensuray()) {
            ContextePerso const *contexte = DonneContextePerso();
            if (contexte && contexte->DonnePrefs().DonneEstMultilingue())
                GenereTraductionsMot();
            GenereXMLEtymologieEntete();
            // Unavailable definitions replace only the blocks of definitions and locutions. The
            // etymology above, and the column and the foot of the page below, are written all the
            // same.
            if (definitionsIndisponibles) {
                PreteXML() += UniChaine(u"<def_indisponible/>");
            } else {
                if (!sansSectionDefinitions)
                    GenereXMLSectionDefinitions();
                if (!sansSectionLocutions)
                    GenereXMLLocutionsEtSections(true);
                // These locutions are written here only when the note zone has no notes. The
                // extension follows the same rule, while the discoveries write them without
                // looking at the zone.
                if (DonneNbNotesZoneNote() <= 0)
                    GenereXMLCorpsLocAProscrire();
                GenereXMLDesignationsSynonymes();
            }
            // The column needs at least one definition counted by either function. With 0 and 2 it
            // is written; with 0 and 0 it is left out even though the caller asked for it.
            if (avecPrecisions && (DonneNbDef(false) != 0 || DonneNbDefLocEtProv() != 0))
                GenereXMLContenuColonnePrecisions(tcpArticle);
            GenereXMLBasDePage(true);
        }
        GenereXMLFinContenant();
        // Taken once everything is written, so it is the total of highlights for the whole
        // document, definitions included, and not for the locutions alone.
        compteurs[kNbVedettesDansLoc] = PreteCompteurSurlignement();
    }
    return PreteXML();
}

// Follows the order of the whole article, but adds the homographs and the mark of difficulties,
// and leaves out the word's translations, the etymology and the column of precisions.
UniChaine Impl::DonneXMLDefinitionsExtension()
{
    typeContenuCourant = tcDefinitionsExtension;
    CalculeALocutions();
    RemetCompteursAZero();
    {
        DocumentComplet const complet(optionsDefinition);
        PreteXML().Vide();
        GenereXMLDebutContenant(tcDefinitionsExtension);
        GenereXMLEtatsA(true);
        // Homographs, and the mark of difficulties after them, come before the censorship test, so
        // a censored entry still announces them.
        GenereHomographes(PreteXML());
        // The difficulties the extension announces: the notes of the first
        // and third lists.
        if (!listesNotes[0].empty() || !listesNotes[2].empty())
            PreteXML() += UniChaine(u"<possede_difficultes/>");
        if (!GenereXMLContenuCensuray()) {
            if (definitionsIndisponibles) {
                PreteXML() += UniChaine(u"<def_indisponible/>");
            } else {
                if (!sansSectionDefinitions)
                    GenereXMLSectionDefinitions();
                if (!sansSectionLocutions)
                    GenereXMLLocutionsEtSections(true);
                if (DonneNbNotesZoneNote() <= 0)
                    GenereXMLCorpsLocAProscrire();
                GenereXMLDesignationsSynonymes();
            }
            GenereXMLBasDePage(true);
        }
        GenereXMLFinContenant();
        compteurs[kNbVedettesDansLoc] = PreteCompteurSurlignement();
    }
    return PreteXML();
}

UniChaine Impl::DonneXMLDefinitionsSecondaires()
{
    // A word with only locutions shows its locutions in the definitions panel.
    if (DonneNbDef(false) == 0 && DonneNbDefLocEtProv() >= 1)
        return DonneXMLLocutionsSecondaires(true);
    // Set only after the redirection above, since the locutions document sets its own type. In
    // that case the container, the type and the counter slot are all those of the locutions panel.
    typeContenuCourant = tcDefinitionsSecondaires;
    RemetCompteursAZero();
    PreteXML().Vide();
    GenereXMLDebutContenant(tcDefinitionsSecondaires);
    GenereXMLEtatChoixPrononciation();
    GenereXMLEtatsLangue();
    GenereXMLBasculeTraductions();
    GenereHomographes(PreteXML());
    // Unavailability is tested before censorship here, the reverse of the whole article. An entry
    // that is both unavailable and censored shows <def_indisponible/> and no censored head.
    if (definitionsIndisponibles) {
        PreteXML() += UniChaine(u"<def_indisponible/>");
    } else if (!GenereXMLContenuCensuray()) {
        GenereXMLEtymologieEntete();
        // Written without consulting sansSectionDefinitions. The case where this call would write
        // nothing, no definition but some in the locutions, has already been redirected at the
        // top.
        GenereXMLSectionDefinitions();
    }
    // This panel stores its total in the definitions slot, where the other panels that keep a
    // total use the locutions one.
    compteurs[kNbVedettesDansDef] = PreteCompteurSurlignement();
    GenereXMLFinContenant();
    return PreteXML();
}

// The argument is true when the definitions panel hands over an entry made only of locutions. No
// full-document bit is set, and unavailable definitions are not reported here.
UniChaine Impl::DonneXMLLocutionsSecondaires(bool pourDefinitions)
{
    typeContenuCourant = tcLocutionsSecondaires;
    RemetCompteursAZero();
    PreteXML().Vide();
    GenereXMLDebutContenant(tcLocutionsSecondaires);
    GenereXMLEtatChoixPrononciation();
    GenereXMLEtatsLangue();
    GenereXMLBasculeTraductions();
    if (!GenereXMLContenuCensuray()) {
        // With pourDefinitions true the flag is left as it is, not reset, so an earlier direct
        // request still limits the list. The flag must be set before the call below, which reads
        // it to choose the blocks and the singular or plural title.
        GenereXMLEtymologieEntete();
        // Asked directly, the panel shows only the locution to highlight, for
        // this document and the later ones of the generator.
        if (!pourDefinitions)
            seulementLocutionASurligner = true;
        GenereXMLLocutionsEtSections(true);
    }
    compteurs[kNbVedettesDansLoc] = PreteCompteurSurlignement();
    GenereXMLFinContenant();
    return PreteXML();
}

UniChaine Impl::DonneXMLDefinitionsLocutionsSecondaires()
{
    typeContenuCourant = tcDefinitionsLocutionsSecondaires;
    // Forced to false whatever the entry holds, although locutions can still be written below.
    aLocutions = false;
    RemetCompteursAZero();
    {
        // Unlike the two other secondary panels, this one counts as a full document, so an entry
        // made only of locutions still gets a definitions title with a count above zero.
        DocumentComplet const complet(optionsDefinition);
        PreteXML().Vide();
        GenereXMLDebutContenant(tcDefinitionsLocutionsSecondaires);
        GenereXMLContexte();
        GenereXMLEtatChoixPrononciation();
        GenereXMLEtatsLangue();
        GenereXMLBasculeTraductions();
        GenereHomographes(PreteXML());
        // Unavailability comes before censorship, as in the secondary definitions, and replaces
        // the etymology too.
        if (definitionsIndisponibles) {
            PreteXML() += UniChaine(u"<def_indisponible/>");
        } else if (!GenereXMLContenuCensuray()) {
            GenereXMLEtymologieEntete();
            if (!sansSectionDefinitions)
                GenereXMLSectionDefinitions();
            if (!sansSectionLocutions)
                GenereXMLLocutionsEtSections(false);
        }
        // The total is stored and the guard released before the container is closed; only the end
        // of the container is written without the bit.
        compteurs[kNbVedettesDansLoc] = PreteCompteurSurlignement();
    }
    GenereXMLFinContenant();
    return PreteXML();
}

// The type is set first because GenereXMLEtymologie reads it to drop the link to the historical
// dictionary. Unavailable definitions are not tested in this document.
UniChaine Impl::DonneXMLDefinitionsDecouverte()
{
    typeContenuCourant = tcDefinitionsDecouverte;
    {
        DocumentComplet const complet(optionsDefinition);
        RemetCompteursAZero();
        PreteXML().Vide();
        CalculeALocutions();
        GenereXMLDebutContenant(tcDefinitionsDecouverte);
        GenereXMLEtatsA(false);
        if (!GenereXMLContenuCensuray()) {
            GenereXMLEtymologieEntete();
            if (!sansSectionDefinitions)
                GenereXMLSectionDefinitions();
            // Called without looking at sansSectionLocutions, which the article and the extension
            // respect.
            GenereXMLLocutionsEtSections(true);
            GenereXMLCorpsLocAProscrire();
            GenereXMLDesignationsSynonymes();
            // The iPhone page goes without the column; on other platforms it is added with no test
            // on the number of definitions, unlike in the article.
            if (DonnePlateforme() != kPlateformeiPhone)
                GenereXMLContenuColonnePrecisions(tcpDecouvertes);
        }
        compteurs[kNbVedettesDansLoc] = PreteCompteurSurlignement();
    }
    GenereXMLFinContenant();
    return PreteXML();
}

// The game's document holds no display states, etymology or locutions block: just the definitions
// and a column of its own kind.
UniChaine Impl::DonneXMLDefinitionsDevinerMot()
{
    typeContenuCourant = tcDefinitionsDevinerMot;
    RemetCompteursAZero();
    PreteXML().Vide();
    GenereXMLDebutContenant(tcDefinitionsDevinerMot);
    if (!GenereXMLContenuCensuray()) {
        // Same rule as GenereXMLSectionDefinitions, written the other way round. With 0
        // definitions and 3 in the locutions the block is skipped; with 0 and 0 it is written. The
        // column follows in both cases.
        if (DonneNbDef(false) != 0 || DonneNbDefLocEtProv() <= 0) {
            GenereOuvrageDefinitions();
        }
        GenereXMLContenuColonnePrecisions(tcpDevinerMot);
    }
    GenereXMLFinContenant();
    compteurs[kNbVedettesDansLoc] = PreteCompteurSurlignement();
    return PreteXML();
}

// Does not set typeContenuCourant, so anything that reads it while the column is being written
// sees the type of the previous document.
UniChaine Impl::DonneXMLColonnePrecisions()
{
    RemetCompteursAZero();
    PreteXML().Vide();
    GenereXMLDebutContenant(tcColonnePrecisions);
    GenereXMLContexte();
    GenereXMLEtatTranscriptionsPhonetiques();
    GenereXMLEtatChoixPrononciation();
    // The head has an empty label and an empty title; its fixed count of 2 does not come from the
    // entry.
    GenereXMLTitre(UniChaine(u"col_precision"), UniChaine(), UniChaine(), 2);
    GenereXMLEtatAfficheDecoupageSyll();
    // Visibility is judged on infoCensureDefs and not by GenereXMLContenuCensuray, so a hidden
    // entry gives a column with its head and no content, without the censored word.
    if (EstVisible(infoCensureDefs))
        GenereXMLContenuColonnePrecisions(tcpArticle);
    GenereXMLFinContenant();
    return PreteXML();
}

// ---- The display documents ----

unsigned Impl::TrianglesMinces() const
{
    // The result goes straight into the supplementary options of the Mac documents; 0 adds none,
    // as for a generator without a context.
    ContextePerso const *contexte = DonneContextePerso();
    if (!contexte)
        return 0;
    // The preferences' platform is the one the page is made for.
    return EstMacOS11OuPlus(DonnePlateforme(), DonneSousPlateforme())
               ? static_cast<unsigned>(OptionsXSLSupplementaires::kOptTrianglesMinces)
               : 0u;
}

// Turns plain numbers into the typed option sets, so the tables below can combine flags with |.
// The three unsigned values at the end of the numeric run are script, supplementaires and
// degrades, and the compiler would not notice two of them swapped.
OptionsXSL Impl::OptionsDocument(O::eFormatAffichage format, O::eEtatEntetePrincipal entete,
                                 O::eOptionPresentation presentation, unsigned ajustements, unsigned script,
                                 unsigned supplementaires, unsigned degrades,
                                 std::vector<char16_t const *> const &classes, bool reglesPolice) const
{
    ContextePerso const *contexte = DonneContextePerso();
    // Avenir is chosen for the preference value 2; another value, or no context, gives the regular
    // font.
    O::eStylePolice const police =
        contexte && static_cast<int32_t>(contexte->DonnePrefs().DonneAffichagePolice()) == 2 ? O::kPoliceAvenir
                                                                                             : O::kPoliceReguliere;
    // Dark mode is deduced from the text of DonneXMLModeSombre: empty means light, anything else
    // dark.
    O::eModeAffichage const mode = DonneXMLModeSombre().EstVide() ? O::kModeClair : O::kModeSombre;
    O::ListeClassesCSS listeClasses;
    for (char16_t const *classe : classes)
        listeClasses.Ajoute(UniChaine(classe));
    O::ListeReglesCSS regles;
    // Font rules need both the request and a context. The calls below ask for them on the Mac
    // alone.
    if (reglesPolice && contexte) {
        typPoliceAffichage const policeDicos = contexte->DonnePrefsPrivees().DonnePoliceDictionnaires();
        AjouteReglesPoliceCSS(regles, policeDicos.nom, policeDicos.taille);
    }
    // The constructor takes the font first and the mode between the format and the head, which is
    // not the order of this function's own parameters.
    return O(police, format, mode, entete, presentation, OptionsXSLAjustements(ajustements), OptionsXSLJavaScript(script),
             OptionsXSLSupplementaires(supplementaires), OptionsXSLDegrades(degrades), listeClasses, regles);
}

// The caller receives a reference to the generator's buffer, not a text of its own. The next
// document overwrites it, so a page that has to be kept must be copied before another is
// requested.
UniChaine const &Impl::DonneDocument(eTypeContenu type, OptionsXSL options)
{
    UniChaine document = DonneXMLComplet(type, std::move(options));
    PreteXML() = std::move(document);
    return PreteXML();
}

namespace {

using A = OptionsXSLAjustements;
using J = OptionsXSLJavaScript;
constexpr unsigned kScriptBureau = J::kJavaScriptSelectionQt | J::kJavaScriptFindAndReplaceDOMText;
constexpr unsigned kScriptMobile = J::kJavaScriptSelectionQmo;
// Both mobile sets include the context adjustments. The iPhone's column of precisions is the
// exception: it passes kAjustementsIPhone alone.
constexpr unsigned kIPad = A::kAjustementsIPad | A::kAjustementsContextesQmo;
constexpr unsigned kIPhone = A::kAjustementsIPhone | A::kAjustementsContextesQmo;

} // namespace

// The argument is ignored. The content variant decides between the game and the secondary
// definitions, and the platform then picks the options.
UniChaine const &Impl::DonneHTMLDef(int)
{
    UniChaine const plateforme = DonnePlateforme();
    bool const compact = AfficheModeCompact();
    if (PreteVarianteContenu().EstVarianteDevinerMot()) {
        O options;
        if (plateforme == kPlateformeiPad)
            options = OptionsDocument(compact ? O::kFormatCompact : O::kFormatMoyen, O::kSansEntete,
                                      O::kPresentationNative, kIPad, kScriptMobile, 65, 3,
                                      {u"ajustementsContenu", u"pourDegrades"}, false);
        else if (plateforme == kPlateformeiPhone)
            options = OptionsDocument(O::kFormatCompact, O::kSansEntete, O::kPresentationNative, kIPhone, kScriptMobile,
                                      65, 3, {u"ajustementsContenu", u"pourDegrades"}, false);
        else
            options = OptionsDocument(O::kFormatLarge, O::kSansEntete, O::kPresentationDefautPrincipal, 0, 0, 0, 0, {},
                                      false);
        return DonneDocument(tcDefinitionsDevinerMot, std::move(options));
    }
    // An unrecognised platform gets the large format with no adjustments, scripts or classes, and
    // so still produces a page. The other display documents end their choice the same way.
    O options;
    if (plateforme == kPlateformeMac)
        options = OptionsDocument(O::kFormatLarge, O::kEnteteDefile, O::kPresentationDefautSecondaire,
                                  A::kAjustementsMac, kScriptBureau, TrianglesMinces(), 0, {}, true);
    else if (plateforme == kPlateformeWin)
        options = OptionsDocument(O::kFormatLarge, O::kEnteteDefile, O::kPresentationDefautSecondaire,
                                  A::kAjustementsWindows, kScriptBureau, 0, 0, {}, false);
    else if (plateforme == kPlateformeLinux)
        options = OptionsDocument(O::kFormatLarge, O::kEnteteDefile, O::kPresentationDefautSecondaire,
                                  A::kAjustementsLinux, kScriptBureau, 0, 0, {}, false);
    else if (plateforme == kPlateformeiPad)
        options = OptionsDocument(O::kFormatCompact, O::kEnteteDefile, O::kPresentationNative, kIPad, kScriptMobile, 64,
                                  3, {u"ajustementsContenu", u"ajustementsPhylactere", u"pourDegrades"}, false);
    else if (plateforme == kPlateformeiPhone)
        options = OptionsDocument(O::kFormatCompact, O::kEnteteDefile, O::kPresentationNative, kIPhone, kScriptMobile,
                                  64, 3, {u"ajustementsCompact", u"ajustementsPhylactere", u"pourDegrades"}, false);
    else
        options = OptionsDocument(O::kFormatLarge, O::kEnteteDefile, O::kPresentationDefautSecondaire, 0, 0, 0, 0, {},
                                  false);
    return DonneDocument(tcDefinitionsSecondaires, std::move(options));
}

// The argument is ignored here too. On the iPad the compact mode changes only the CSS class; the
// format stays large, whereas the definitions panel uses the compact one.
UniChaine const &Impl::DonneHTMLLoc(int)
{
    UniChaine const plateforme = DonnePlateforme();
    O options;
    if (plateforme == kPlateformeMac)
        options = OptionsDocument(O::kFormatLarge, O::kEnteteDefile, O::kPresentationDefautSecondaire,
                                  A::kAjustementsMac, kScriptBureau, TrianglesMinces(), 0, {}, true);
    else if (plateforme == kPlateformeWin)
        options = OptionsDocument(O::kFormatLarge, O::kEnteteDefile, O::kPresentationDefautSecondaire,
                                  A::kAjustementsWindows, kScriptBureau, 0, 0, {}, false);
    else if (plateforme == kPlateformeLinux)
        options = OptionsDocument(O::kFormatLarge, O::kEnteteDefile, O::kPresentationDefautSecondaire,
                                  A::kAjustementsLinux, kScriptBureau, 0, 0, {}, false);
    else if (plateforme == kPlateformeiPad)
        options = OptionsDocument(O::kFormatLarge, O::kEnteteDefile, O::kPresentationNative, kIPad, kScriptMobile, 65, 3,
                                  {AfficheModeCompact() ? u"ajustementsPhylactere" : u"ajustementsPanneauxSecondaires"},
                                  false);
    else if (plateforme == kPlateformeiPhone)
        options = OptionsDocument(O::kFormatCompact, O::kEnteteDefile, O::kPresentationNative, kIPhone, kScriptMobile,
                                  65, 3, {}, false);
    else
        options = OptionsDocument(O::kFormatLarge, O::kEnteteDefile, O::kPresentationDefautSecondaire, 0, 0, 0, 0, {},
                                  false);
    return DonneDocument(tcLocutionsSecondaires, std::move(options));
}

UniChaine const &Impl::DonneHTMLDefEtLoc(int mode)
{
    // Emptied before any choice is made, because the early return further down hands back this
    // buffer: a display kind without an article must give an empty page and not the previous
    // document.
    PreteXML().Vide();
    UniChaine const plateforme = DonnePlateforme();
    bool const compact = AfficheModeCompact();
    // Mode 1 is tested first, so it gives the secondary panel even when the variant is that of the
    // discoveries.
    if (mode == 1) {
        // Matters for the desktops and the fallback only; the iPad and iPhone branches use the
        // native presentation whatever the variant.
        O::eOptionPresentation const presentation = PreteVarianteContenu() == VariantePhylactere()
                                                        ? O::kPresentationDefautPhylactere
                                                        : O::kPresentationDefautSecondaire;
        O options;
        if (plateforme == kPlateformeMac)
            options = OptionsDocument(O::kFormatLarge, O::kEnteteDefile, presentation, A::kAjustementsMac,
                                      kScriptBureau, TrianglesMinces(), 0, {}, true);
        else if (plateforme == kPlateformeWin)
            options = OptionsDocument(O::kFormatLarge, O::kEnteteDefile, presentation, A::kAjustementsWindows,
                                      kScriptBureau, 0, 0, {}, false);
        else if (plateforme == kPlateformeLinux)
            options = OptionsDocument(O::kFormatLarge, O::kEnteteDefile, presentation, A::kAjustementsLinux,
                                      kScriptBureau, 0, 0, {}, false);
        else if (plateforme == kPlateformeiPad)
            options = OptionsDocument(O::kFormatCompact, O::kEnteteDefile, O::kPresentationNative, kIPad, kScriptMobile,
                                      compact ? 96 : 97, 3,
                                      {compact ? u"ajustementsPhylactere" : u"ajustementsPanneauxSecondaires",
                                       u"ajustementsContenu"},
                                      false);
        else if (plateforme == kPlateformeiPhone)
            options = OptionsDocument(O::kFormatCompact, O::kEnteteDefile, O::kPresentationNative, kIPhone,
                                      kScriptMobile, 64, 3,
                                      {compact ? u"ajustementsPhylactere" : u"ajustementsCompact", u"ajustementsContenu",
                                       u"ajustementsiPhone"},
                                      false);
        else
            options = OptionsDocument(O::kFormatLarge, O::kEnteteDefile, presentation, 0, 0, 0, 0, {}, false);
        return DonneDocument(tcDefinitionsLocutionsSecondaires, std::move(options));
    }
    if (PreteVarianteContenu().EstVarianteDecouverte()) {
        O options;
        if (plateforme == kPlateformeiPad)
            options = OptionsDocument(compact ? O::kFormatCompact : O::kFormatMoyen, O::kSansEntete,
                                      O::kPresentationNative, kIPad, kScriptMobile, 69, 3,
                                      {u"ajustementsContenu", u"pourDegrades"}, false);
        else if (plateforme == kPlateformeiPhone)
            options = OptionsDocument(O::kFormatEtroit, O::kSansEntete, O::kPresentationNative, kIPhone, kScriptMobile,
                                      77, 3, {u"ajustementsContenu", u"pourDegrades"}, false);
        else
            options = OptionsDocument(O::kFormatLarge, O::kSansEntete, O::kPresentationDefautPrincipal, 0, 0, 0, 0, {},
                                      false);
        return DonneDocument(tcDefinitionsDecouverte, std::move(options));
    }
    // The whole article only for the article display kind.
    if (DonneValeurReservee() != 2)
        return PreteXML();
    O options;
    // The article with its column is the default, kept by the mobile pages and by an unrecognised
    // platform; the desktop branches replace it.
    eTypeContenu type = tcDefinitionsDico;
    // The zone bit is added to the page options already set, and nothing here removes it, so it
    // stays on for later documents. It has to be in place before DonneDocument writes the page.
    if (plateforme == kPlateformeiPad || plateforme == kPlateformeiPhone) {
        // The mobile pages put the note zone at the bottom of the page.
        MetsOptionsPage(static_cast<uint8_t>(DonneOptionsPage() | kOptionZoneNote));
        if (plateforme == kPlateformeiPad)
            options = OptionsDocument(compact ? O::kFormatCompact : O::kFormatMoyen, O::kSansEntete,
                                      O::kPresentationNative, kIPad, kScriptMobile, 69, compact ? 1 : 3,
                                      {u"ajustementsContenu", u"pourDegrades"}, false);
        else
            options = OptionsDocument(O::kFormatEtroit, O::kSansEntete, O::kPresentationNative, kIPhone, kScriptMobile,
                                      77, 3, {u"ajustementsContenu", u"pourDegrades"}, false);
    } else if (plateforme == kPlateformeMac) {
        // The desktops show the column of precisions in a panel of its own.
        type = tcDefinitionsDicoSansPrecisions;
        options = OptionsDocument(O::kFormatLarge, O::kEnteteFixe, O::kPresentationDefautPrincipal, A::kAjustementsMac,
                                  kScriptBureau, TrianglesMinces(), 0, {}, true);
    } else if (plateforme == kPlateformeWin || plateforme == kPlateformeLinux) {
        type = tcDefinitionsDicoSansPrecisions;
        options = OptionsDocument(O::kFormatLarge, O::kEnteteFixe, O::kPresentationDefautPrincipal,
                                  plateforme == kPlateformeWin ? A::kAjustementsWindows : A::kAjustementsLinux,
                                  kScriptBureau, 0, 0, {}, false);
    } else {
        options = OptionsDocument(O::kFormatLarge, O::kEnteteFixe, O::kPresentationDefautPrincipal, 0, 0, 0, 0, {},
                                  false);
    }
    return DonneDocument(type, std::move(options));
}

// The format is compact and the main head absent on all platforms. The Mac passes 0 for the
// supplementary options, so TrianglesMinces plays no part here.
UniChaine const &Impl::DonneHTMLPrecisions()
{
    UniChaine const plateforme = DonnePlateforme();
    O options;
    if (plateforme == kPlateformeMac)
        options = OptionsDocument(O::kFormatCompact, O::kSansEntete, O::kPresentationDefautPrincipal,
                                  A::kAjustementsMac, kScriptBureau, 0, 0, {}, true);
    else if (plateforme == kPlateformeWin)
        options = OptionsDocument(O::kFormatCompact, O::kSansEntete, O::kPresentationDefautPrincipal,
                                  A::kAjustementsWindows, kScriptBureau, 0, 0, {}, false);
    else if (plateforme == kPlateformeLinux)
        options = OptionsDocument(O::kFormatCompact, O::kSansEntete, O::kPresentationDefautPrincipal,
                                  A::kAjustementsLinux, kScriptBureau, 0, 0, {}, false);
    else if (plateforme == kPlateformeiPad)
        options = OptionsDocument(O::kFormatCompact, O::kSansEntete, O::kPresentationNative, kIPad, kScriptMobile, 5, 3,
                                  {u"ajustementsContenu", u"pourDegrades"}, false);
    else if (plateforme == kPlateformeiPhone)
        options = OptionsDocument(O::kFormatCompact, O::kSansEntete, O::kPresentationDefautPrincipal,
                                  A::kAjustementsIPhone, kScriptMobile, 5, 0, {}, false);
    else
        options = OptionsDocument(O::kFormatCompact, O::kSansEntete, O::kPresentationDefautPrincipal, 0, 0, 0, 0, {},
                                  false);
    return DonneDocument(tcColonnePrecisions, std::move(options));
}
