// Every XML template of the article vocabularies, filled and put together the way
// the generators nest them, must give well-formed XML; and every template of each
// vocabulary must appear in at least one of these fragments.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "libcorekit/markup/DocumentXml.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/BalisageExplications.h"
#include "libparlance/constants/PageRechercheAvancee.h"
#include "libparlance/constants/VocabulaireDefinitions.h"
#include "libparlance/constants/VocabulaireHistorique.h"
#include "libparlance/constants/VocabulaireMultiMots.h"
#include "libparlance/constants/VocabulaireOuvrages.h"
#include "libparlance/constants/VocabulaireSynonymes.h"
#include "libparlance/constants/VocabulaireTraduction.h"

namespace {

// A run of pieces that is parsed as one XML document. The pieces are joined in the order given, so
// an element's opening piece has to come before its content and its closing piece after it. nom
// only tells, in a failure message, which run went wrong.
struct Fragment {
    char const *nom;
    // These are raw templates with their placeholders still in them. Remplis fills them for the
    // well-formedness test, while the coverage test compares them unfilled.
    std::vector<UniChaine> morceaux;
};

// Pairs the hand-made fragments of one vocabulary with the list of its templates, so that the same
// two tests can run on each vocabulary. The lists are reached through functions, so they are built
// when a test asks for them and not while the static table kVocabulaires is initialised.
struct Vocabulaire {
    // Becomes the last part of the gtest name, so it must be unique in the table and hold only
    // ASCII letters, digits or underscores.
    char const *nom;
    std::vector<Fragment> (*fragments)();
    // Built from the vocabulary's .inc list, so a template added there is demanded by
    // EveryTemplateIsInAFragment without any change in this function.
    std::vector<UniChaine> (*gabarits)();
};

// Fills every placeholder with a plain value of its type: a text for %s (an
// attribute, name="x", where the placeholder stands for attributes inside a tag),
// 1 for %d and %u, 0.5 for %f, "x" for %c.
UniChaine Remplis(UniChaine const &gabarit)
{
    // The arguments for %s are pointers to these two strings, which therefore have to outlive the
    // vFormat call at the end. Being static, they are also built once for all templates.
    static UniChaine const kTexte(u"x");
    static UniChaine const kAttribut(u"a=\"x\"");
    std::u16string const &t = gabarit.Texte();
    std::vector<nbk::ArgumentFormat> arguments;
    // The bound leaves out a % that is the last character, since no conversion letter can follow
    // it.
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != u'%')
            continue;
        std::size_t j = i + 1;
        // Skips a '-' flag and the digits of a width, so that the conversion is recognised by its
        // letter: for "%02u", i stays on the % and j stops on the u.
        while (j < t.size() && (t[j] == u'-' || (t[j] >= u'0' && t[j] <= u'9')))
            ++j;
        if (j >= t.size())
            break;
        switch (t[j]) {
        // A doubled % prints a percent sign and takes no argument. Because i moves to j below, the
        // second % is stepped over too, so the s in "%%s" is not taken for a placeholder.
        case u'%': break;
        case u's': {
            // The placeholder is inside a tag when the nearest '<' before it has no '>' after it.
            // In "<mot %s" there is no '>' before the %, so it is inside; once the tag has been
            // closed, the nearest '>' lies after the nearest '<' and the placeholder is element
            // text.
            bool const dansBalise = t.rfind(u'<', i) != std::u16string::npos &&
                                    (t.rfind(u'>', i) == std::u16string::npos || t.rfind(u'>', i) < t.rfind(u'<', i));
            // The character before the % tells whole attributes from a single value. In "<mot %s"
            // it is a space, so a="x" is put in; in id="%s" it is a quote, so a plain x goes
            // between the existing quotes. The wrong choice would give a bare word or nested
            // quotes, and neither is well-formed.
            bool const attributs = dansBalise && i > 0 && t[i - 1] == u' ';
            arguments.emplace_back(attributs ? &kAttribut : &kTexte);
            break;
        }
        case u'd':
        case u'u': arguments.emplace_back(1); break;
        case u'f': arguments.emplace_back(0.5); break;
        // Passed as an int, as printf expects for %c.
        case u'c': arguments.emplace_back(static_cast<int>(u'x')); break;
        default: break;
        }
        // Goes on after the conversion letter. The scan runs from left to right, so the arguments
        // end up in the order of their placeholders.
        i = j;
    }
    UniChaine r;
    r.vFormat(gabarit, nbk::ListeArgumentsFormat{arguments.data(), arguments.size()});
    return r;
}

// Names such as kDebutTitre are used under more than one vocabulary. The using directive therefore
// stays inside each function, where it picks the constants of that vocabulary alone.
std::vector<Fragment> FragmentsDefinitions()
{
    using namespace xmldef;
    // Several opening pieces share one closing piece, so the names do not always pair up:
    // kFinFormulation closes both kDebutFormulation and kDebutFormulationGuide, kFinListe closes
    // kDebutListeNotes, and kFinNiveau closes the normal level as well as the one for locutions.
    // When a piece is added, put it where its parent is open, and close it before the parent's
    // closing piece. Alternative openings appear one after the other, each with its own copy of
    // the shared closing piece.
    return {
        {"etats",
         {kContexteFenetre, kEtatSurlignePrep, kEtatExemplesSupp, kAfficherTradDef, kPrononciation,
          kEtatChoixPrononciation, kEtatTranscriptionsPhonetiques, kEtatAfficheDecoupageSyll,
          kDesactiveSurveillanceClicMot, kPossedeDifficultes, kDefIndisponible, kWikipedia, kCacherDefLoc}},
        {"etymologieEntete",
         {kDebutEtymologieEntete, kDebutHistorique, kLienVersDicoHistorique, kFinHistorique, kPremiereAttestation,
          kFinEtymologieEntete}},
        {"corps",
         {kDebutColonneIllustration, kDebutSerieIllustration, kDebutIllustration, kFinIllustration,
          kFinSerieIllustration, kLienVersIllustration, kFinColonneIllustration, kDebutDicoPerso, kFinDicoPerso,
          kDebutProp1erNiveau, kFinProp1erNiveau}},
        {"niveauSens",
         {kDebutNiveauNormal, kDebutTitre, kFinTitre, kDebutSupersens, kDebutLigne, kDebutTitreSens, kFinTitreSens,
          kFinLigne, kDebutLigne, kDebutDefinition, kDebutAtome, kDebutDefAnnotation, kFinDefAnnotation, kFinAtome,
          kDebutListeExemples, kDebutExemple, kFinExemple, kFinListeExemples, kDebutFormulation, kFinFormulation,
          kDebutFormulationGuide, kFinFormulation, kDebutDesignationsSynonymes, kFinDesignationsSynonymes,
          kDebutListeNotes, kDebutNote, kFinNote, kFinListe, kDebutGuides, kFinGuides, kDebutRechercheRapide,
          kDebutChaineRecherche, kFinChaineRecherche, kFinRechercheRapide, kDebutMotPourTrait, kDebutMotTrait,
          kFinMotTrait, kDebutRemarqueCourte, kDebutTitre, kFinTitre, kDebutPrecision, kFinPrecision,
          kFinRemarqueCourte, kFinMotPourTrait, kDebutNoteAlertePerso, kFinNoteAlertePerso, kDebutVarsyns,
          kDebutVarsyn, kDebutVarsynChaine, kFinVarsynChaine, kFinVarsyn, kFinVarsyns, kFinDefinition, kFinLigne,
          kFinSupersens, kFinNiveau}},
        {"locutions",
         {kDebutNiveauLocution, kCategLocution, kDebutSousNiveau, kDebutLocution, kEstLocutionAugmentee,
          kDebutTitresLocution, kDebutGroupeVarsynLoc, kDebutListeVarsynLocChaines, kDebutVarsynChaine,
          kDebutVarsynTexte, kFinVarsynTexte, kFinVarsynChaine, kFinListeVarsynLocChaines, kFinGroupeVarsynLoc,
          kFinTitresLocution, kFinLocution, kFinSousNiveau, kFinNiveau}},
        {"locutionsFautives",
         {kDebutNiveauLocutionFautives, kDebutLocutionFautive, kDebutChaineFautive, kFinChaineFautive,
          kDebutDefinitionLocutionFautive, kDebutTypeLocutionFautive, kFinTypeLocutionFautive,
          kFinDefinitionLocutionFautive, kFinLocutionFautive, kFinNiveauLocutionFautives, kDebutRemarque,
          kDebutTypeLocutionFautive, kFinTypeLocutionFautive, kFinRemarque, kDebutEtiquetteCourte,
          kFinEtiquetteCourte}},
        {"nomPropre",
         {kDebutNomPropre, kDebutInfo, kDebutEtiquette, kFinEtiquette, kDebutValeur, kDebutClicMot, kFinClicMot,
          kFinValeur, kFinInfo, kFinNomPropre}},
        {"cartes",
         {kDebutSerieCarte, kDebutCarte, kDebutHrefExterne, kLienCarteApple, kFinHrefExterne, kDebutHrefExterne,
          kLienCarteGoogle, kFinHrefExterne, kDebutHrefExterne, kLienCarteBing, kFinHrefExterne,
          kDebutEtiquetteCarte, kFinEtiquetteCarte, kDebutEtiquetteParent, kFinEtiquetteParent,
          kDebutCoordonneeCentre, kFinCoordonneeCentre, kFinCarte, kFinSerieCarte, kDebutExplorerCartes,
          kExplorerCarte, kLienChampLexical, kFinExplorerCartes}},
        {"traductionsExemples",
         {kDebutTraductionExemples, kDebutTradExemple, kDebutChaineExemple, kFinChaineExemple,
          kDebutChaineTradExemple, kFinChaineTradExemple, kFinTradExemple, kFinTraductionExemples,
          kDebutTraductionNonApplicable, kFinTraductionNonApplicable}},
        {"flexions",
         {kDebutListeMorpho, kDebutMorpho, kDebutChPrefixalMorpho, kFinChPrefixalMorpho, kDebutEtiquette,
          kFinEtiquette, kDebutEtiquetteSimple, kFinEtiquetteSimple, kDebutEtiquetteLongue, kFinEtiquetteLongue,
          kDebutListeValeur, kDebutValeurFlexion, kDebutChaineFlexion, kSurligne, kEspace, kFinChaineFlexion,
          kBulleFlexionVarRegion, kDebutListePrononciations, kDebutTranscriptionsAvecAudio, kDebutTranscription,
          kFinTranscription, kFinTranscriptions, kDebutTranscriptions, kDebutDecoupageSyll, kFinDecoupageSyll,
          kFinTranscriptions, kFinListePrononciations, kBulleVarPhon, kBullePrononciation,
          kBulleFlexionSansPhonetique, kFinValeur, kFinListeValeur, kFinMorpho, kFinListeMorpho, kDebutNotesFlexion,
          kFinNotesFlexion}},
        {"prononciations",
         {kDebutContenuPrononciations, kDebutVariantesPrononciation, kDebutVarianteLieu, kFinVariante,
          kFinVariantesPrononciation, kFinContenuPrononciations}},
        {"variantesPhonetiques",
         {kDebutContenuVariantesPhonetiques, kDebutVariantesPhonetiques, kDebutVariantes, kDebutVarianteLieu,
          kDebutListeExempleMorpho, kFinListeExempleMorpho, kFinVariante, kDebutVariante, kDebutDecoupageSyll,
          kFinDecoupageSyll, kFinVariante, kFinVariantes, kFinVariantesPhonetiques, kDebutDecoupageSyll,
          kFinDecoupageSyll, kFinContenuVariantesPhonetiques}},
        {"legendePhonetique",
         {kDebutContenuLegendePhonetique, kDebutHomophones, kDebutHomophone, kFinHomophone, kDebutRegion,
          kFinRegion, kVirgule, kEspace, kDebutHomophone, kFinHomophone, kFinHomophones,
          kFinContenuLegendePhonetique}},
        {"legendePhonemes",
         {kDebutLegendePhoneme, kDebutPhonemes, kDebutPhoneme, kDebutExemple, kFinExemple, kPhonemeListeAudios,
          kFinPhoneme, kFinPhonemes, kSeparateur, kFinLegendePhoneme, kDebutLegendePhonemeSansTitre,
          kFinLegendePhonemeSansTitre, kDebutNoteRegion, kFinNoteRegion, kDebutNotePhoneme, kFinNotePhoneme}},
        {"bullePhonetique",
         {kDebutListePhonetique, kDebutPhonetique, kDebutPrononciationChaine, kDebutPhon, kSurligne, kFinPhon,
          kFinPrononciationChaine, kFinPhonetique, kFinListePhonetique}},
        {"variantes",
         {kDebutBlocVariantes, kDebutFrequencesVariantes, kDebutFrequenceVariante, kDebutMotVariante,
          kFinMotVariante, kSeparateurVariante, kDebutMotVariante, kFinMotVariante, kFinFrequenceVariante,
          kFinFrequencesVariantes, kDebutFrequencesVariantesSansFreq, kFinFrequencesVariantes,
          kDebutFrequencesVariantesSansFreqAvecMarque, kFinFrequencesVariantes, kDebutVarianteNote,
          kDebutListeNotes, kDebutNote, kFinNote, kFinListe, kFinVarianteNote, kFinBlocVariantes,
          kDebutBlocVariantes, kDebutNoteVarsynmot, kDebutVarsynmot, kDebutVarsynmotChaine, kFinVarsynmotChaine,
          kFinVarsynmot, kFinNoteVarsynmot, kFinBlocVariantes}},
        {"frequences",
         {kDebutFrequenceAvecRang, kFinFrequence, kDebutFrequence, kFinFrequence, kDebutInfoFrequence,
          kFinInfoFrequence}},
        {"convertisseur",
         {kDebutLienAlerte, kMotAlerte, kFinLienAlerte, kDebutPatrimoineCarte, kFinPatrimoineCarte,
          kDebutPatrimoinesLiens, kDebutPatrimoineLien, kFinPatrimoineLien, kFinPatrimoinesLiens}},
    };
}

// The piece lists differ from the other vocabularies even where names match, so a fragment cannot
// be moved to another function without checking its constants against that namespace.
std::vector<Fragment> FragmentsSynonymes()
{
    using namespace xmlsyn;
    // The "synonymes" run nests a level within a level: the second kDebutNiveau opens inside
    // kDebutDeuxiemeNiveau, so the first kFinNiveau closes the inner level, then
    // kFinDeuxiemeNiveau follows, and the last kFinNiveau closes the outer one. kFinSens ends both
    // kDebutSens, which is followed by synonyms in its line, and kDebutSensSeul, which stands
    // alone in its line.
    return {
        {"synonymes",
         {kContexteFenetreSynonymes, kDebutNiveau, kDebutListeSyn, kDebutLigne, kDebutSens, kFinSens, kDebutSyns,
          kDebutSyn, kDebutContexte, kFinContexte, kFinSyn, kFinSyns, kFinLigne, kDebutLigne, kDebutSensSeul,
          kFinSens, kFinLigne, kFinListe, kDebutDeuxiemeNiveau, kDebutNiveau, kFinNiveau, kFinDeuxiemeNiveau,
          kFinNiveau}},
        {"supersens",
         {kContexteFenetreAntonymes, kDebutSupersens, kDebutLigne, kFinLigne, kDebutBlocNiveauSupersens,
          kFinBlocNiveauSupersens, kFinSupersens}},
        {"voirAussi", {kDebutNiveau, kDebutListeSyn, kDebutVoirAussi, kFinVoirAussi, kFinListe, kFinNiveau}},
    };
}

// Split by kind of output, so that a failure points at a small run. The pieces for an etymon in a
// bubble, for instance, are parsed apart from those of the full etymology.
std::vector<Fragment> FragmentsHistorique()
{
    using namespace xmlhist;
    // Four opening pieces for information share kFinInfo, and four for an etymological word share
    // kFinMotEtymologie, which is why these two closing pieces come back so often. The first
    // kDebutParrain shows the word linked with its category, followed by its senses; the second
    // one holds the three other word forms. kFinEtymologie likewise ends both kDebutEtymologieNb
    // and, in "etymonEtranger", kDebutEtymologie.
    return {
        {"etymologie",
         {kDebutEtymologieNb, kEstOrigineInconnue, kDebutInfoContraction, kFinInfo, kDebutInfoComposition,
          kFinInfo, kDebutInfoAnalysable, kFinInfo, kDebutInfo, kFinInfo, kEtymonsIncertains, kFondsPrimitif,
          kDebutLangue, kCategorieOrigine, kAffixe, kAbreviation, kJamaisEmprunt, kDebutLong, kFinLong,
          kDebutAbregay, kFinAbregay, kDebutSimple, kFinSimple, kFinLangue, kDebutEtymon, kEtymonsInfluences,
          kEtymonsAffixes, kIncertainMin, kDebutParrain, kDebutMotEtymologieLienCategorie, kFinMotEtymologie,
          kDebutSensEtymologie, kFinSensEtymologie, kDebutSignificationSens, kFinSignificationSens, kFinParrain,
          kVirgule, kEt, kOu, kIncertainMaj, kDebutParrain, kDebutMotEtymologieLienCategAmbi, kFinMotEtymologie,
          kDebutMotEtymologieCategorie, kFinMotEtymologie, kDebutMotEtymologie, kFinMotEtymologie, kFinParrain,
          kFinEtymon, kFinEtymologie}},
        {"etymonEtranger",
         {kDebutEtymologie, kDebutExplicationEtymonAbreviation, kFinExplicationEtymonEtranger,
          kDebutExplicationEtymonDecomposition, kDebutChaineNonDecomposee, kFinChaineNonDecomposee,
          kDebutChaineEtrangere, kFinChaineEtrangere, kDebutTraduction, kFinTraduction,
          kFinExplicationEtymonEtranger, kDebutFlexionEtrangere, kAfficheFormeCanoniqueEtFlexionEtrangere,
          kDebutIntroTypeFlexion, kFinIntroTypeFlexion, kDebutTypeFlexion, kFinTypeFlexion, kDebutValeurFlexion,
          kFinValeurFlexion, kDebutTraduction, kFinTraduction, kFinFlexionEtrangere, kFinEtymologie}},
        {"historique",
         {kContexteFenetre, kDebutHistorique, kDebutEvolution, kDebutPeriode, kDebutForme, kFinForme,
          kFormeIncertaine, kFormeDeduite, kDebutFormeDeduite, kFinFormeDeduite, kFinPeriode, kFinEvolution,
          kDebutCitations, kDebutFormes, kDebutSiecles, kDebutSiecle, kDebutCitation, kDebutPhrase, kDebutVedette,
          kFinVedette, kFinPhrase, kDebutAuteur, kFinAuteur, kDebutOeuvre, kFinOeuvre, kUrl, kFinCitation,
          kFinSiecle, kFinSiecles, kFinFormes, kFinCitations, kFinHistorique}},
        {"bulle",
         {kDebutEtymonBulle, kDebutContenuEtymonBulle, kFinContenuEtymonBulle, kDebutEtymonBulleDef,
          kFinEtymonBulleDef, kFinEtymonBulle}},
        {"groupes",
         {kDebutGroupeEtymologique, kDebutParrainGroupe, kDebutSousParrains, kDebutSousParrain,
          kDebutTexteSousEtym, kFinTexteSousEtym, kFinSousParrain, kFinSousParrains, kDebutLangueSousParrain,
          kFinLangueSousParrain, kFinParrainGroupe, kFinGroupeEtymologique, kDebutLesResumesHisto,
          kDebutResumeHisto, kDebutNiveauResumeHisto, kFinNiveauResumeHisto, kFinResumeHisto, kFinLesResumesHisto,
          kDebutPrioritesParentsEtym, kDebutPrioriteParentsEtym, kFinPrioriteParentsEtym,
          kFinPrioritesParentsEtym, kDebutFreresEtymologiques, kFinFreresEtymologiques}},
        {"derivations",
         {kDebutLesDerivations, kDebutDerivation, kDebutDrLesMotsSimples, kDebutDrMotSimple, kFinDrMotSimple,
          kFinDrLesMotsSimples, kDebutDrMotsSimplesNiveauInf, kDebutDrMotSimpleNiveauInf, kFinDrMotSimpleNiveauInf,
          kFinDrMotsSimplesNiveauInf, kDebutFragments, kDebutFragment, kFinFragment, kFinFragments, kDebutIdMots,
          kDebutIdMot, kFinIdMot, kFinIdMots, kDebutIdMotsFlexions, kDebutIdMotFlexion, kFinIdMotFlexion,
          kFinIdMotsFlexions, kFinDerivation, kFinLesDerivations}},
        {"remarque", {kDebutRemarqueEtymologique, kDebutParagraphe, kFinParagraphe, kFinRemarqueEtymologique}},
    };
}

// This is the one function that mixes in constants from outside its vocabulary and a piece written
// by hand.
std::vector<Fragment> FragmentsOuvrages()
{
    using namespace xmlouv;
    // The names with a leading :: are taken from the global namespace and not from xmlouv. The
    // literal piece supplies the opening tag that ::kFinTemps closes; it has no placeholder, so
    // Remplis returns it unchanged. Being no entry of the template list does no harm, since the
    // coverage test only looks for listed templates among the pieces and not the other way round.
    return {
        {"conjugaison",
         {kDebutAuxiliaire, kDebutTypeLong, kFinTypeLong, kDebutTypeCourt, kFinTypeCourt, kFinAuxiliaire,
          kDebutAuxiliaireNumero, kFinAuxiliaire, ::kDebutMode, UniChaine(u"<temps>"), ::kFinTemps, ::kFinMode}},
        {"citations",
         {kDebutContenuCitations, kDebutListeCitations, kDebutCitation, kDebutSource, kDebutTitre, kFinTitre,
          kDebutAuteur, kFinAuteur, kFinSource, kFinCitation, kFinListeCitations, kDebutInfoCitation,
          kLienRechercheExterne, kFinInfoCitation, kListeDesSources, kFinContenuCitations}},
        {"champLexical",
         {kActiverPleinEcran, kDesactiverPleinEcran, kCanevas, kDebutListeResultats, kDebutListeSens, kSens,
          kFinListeSens, kDebutListeGroupe, kGroupe, kFinListeGroupe, kDebutSensResultats, kDebutGroupeResultats,
          kResultat, kFinGroupeResultats, kFinSensResultats, kFinListeResultats}},
        {"pageGuide",
         {kDebutPageTitre, kFinPageTitre, kDebutVoirAussi, kDebutLienArticle, kFinLienArticle, kFinVoirAussi}},
    };
}

std::vector<Fragment> FragmentsTraduction()
{
    using namespace xmltrad;
    // kFinTraduction closes both kDebutTraductionMot, which holds the contexts, examples and
    // modifiers, and kDebutTraductionChaine, shown here empty.
    return {
        {"traduction",
         {kDebutTraductionMot, kDebutContexteGrammCible, kFinContexteGrammCible, kDebutExempleGrammCible,
          kFinExempleGrammCible, kDebutFormulation, kFinFormulation, kDebutSensPassif, kFinSensPassif,
          kDebutContexte, kFinContexte, kDebutSujet, kFinSujet, kDebutObjet, kFinObjet, kDebutChaine, kFinChaine,
          kModificateurFR, kModificateurEN, kFinTraduction, kDebutTraductionChaine, kFinTraduction}},
    };
}

// The pieces meet again in the lines that GenereLigneExplication returns, whose exact text
// GuidesEtExplicationsTest.cpp checks.
std::vector<Fragment> FragmentsExplications()
{
    using namespace xmlexpl;
    // The first line holds every kind of heading, separator and link at once, although a generated
    // line has one heading and one separator. That is enough here, because the test asks for
    // well-formed XML and not for a realistic line. The four kinds of line all end with kFinLigne,
    // kFinTitre ends the plain and the personal title, and kFinLienReglage ends the links by key
    // and by panel.
    return {
        {"infobulle",
         {kDebutInfobulle, kDebutLigneIcone, kAlerte, kDebutLienDico, kFinLienDico, kSeparateurDico,
          kDebutLienGuide, kFinLienGuide, kSeparateurGuide, kDebutTitre, kFinTitre, kSeparateurInactif,
          kDebutTitrePerso, kFinTitre, kSeparateurPerso, kDebutLienReglageCle, kFinLienReglage,
          kDebutLienReglagePanneau, kFinLienReglage, kDebutLienAlertePerso, kFinLienAlertePerso, kFinLigne,
          kDebutLigneSansIcone, kPrononciation, kFinLigne, kDebutLigneIndentation, kDebutGraphie, kFinGraphie,
          kFinLigne, kDebutLigneMotIgnore, kFinLigne, kFinInfobulle}},
    };
}

// Expands to nothing, so the plain texts of the next six lists are left out and need not appear in
// a fragment.
#define TEXTE(nom, texte)
// Uses the constant's name and ignores the text beside it, so the list holds the values that the
// program itself sees. The comma belongs to the expansion, and C++ accepts the one left after the
// last element.
#define GABARIT(nom, texte) UniChaine(nom),

// The .inc file is included in the middle of a braced list, so under these macros it has to expand
// to nothing but list elements. The using directive must come first, as the bare names in the list
// are looked up in this function.
std::vector<UniChaine> GabaritsDefinitions()
{
    using namespace xmldef;
    return {
#include "libparlance/constants/VocabulaireDefinitions.inc"
    };
}
std::vector<UniChaine> GabaritsSynonymes()
{
    using namespace xmlsyn;
    return {
#include "libparlance/constants/VocabulaireSynonymes.inc"
    };
}
std::vector<UniChaine> GabaritsHistorique()
{
    using namespace xmlhist;
    return {
#include "libparlance/constants/VocabulaireHistorique.inc"
    };
}
std::vector<UniChaine> GabaritsOuvrages()
{
    using namespace xmlouv;
    return {
#include "libparlance/constants/VocabulaireOuvrages.inc"
    };
}
std::vector<UniChaine> GabaritsTraduction()
{
    using namespace xmltrad;
    return {
#include "libparlance/constants/VocabulaireTraduction.inc"
    };
}
std::vector<UniChaine> GabaritsExplications()
{
    using namespace xmlexpl;
    return {
#include "libparlance/constants/BalisageExplications.inc"
    };
}

#undef GABARIT
#undef TEXTE

// Unlike in the six vocabularies above, the texts of this one are collected along with its
// templates, so they need a place in these fragments too.
std::vector<Fragment> FragmentsPage()
{
    using namespace xmlra;
    // "page" keeps its kDebutResultat empty, and the content of a result gets its own run in
    // "resultat", so that a nesting error there is not lost in the whole page. kFinFiltreCritere
    // closes kDebutFiltreCriterePhon only, as kFiltreCritere is used without a closing piece.
    // kFinPhon ends both kDebutPhon and kDebutPhonAudio.
    return {
        {"page",
         {kDebutContenant, kApercu, kDebutEntete, kDebutChaineEntete, kFinChaineEntete, kFinEntete,
          kInterruptionUtilisateur, kDebutColonneFiltres, kDebutCriteres, kDebutCritere, kDebutSu, kFinSu,
          kDebutFragmentMot, kFinFragmentMot, kFinCritere, kFinCriteres, kDebutTris, kTri, kTri, kFinTris,
          kDebutFiltres, kDebutFiltre, kFiltreCritere, kDebutFiltreCriterePhon, kDebutPhon, kFinPhon, kDebutPhon,
          kFinPhon, kFinFiltreCritere, kFinFiltre, kDebutFormes, kForme, kFormeSelectionnee, kFinFormes,
          kFinFiltres, kLienChangerPhon, kMasquerAnagrammesNP, kMasquerApercu, kFinColonneFiltres,
          kDebutRechercheAvancee, kDebutResultats, kDebutTitreEntete, kFinTitreEntete, kSeparateurEntete,
          kDebutResultat, kFinResultat, kFinResultats, kDebutPagination, kPage, kPage, kFinPagination,
          kAffichageMobile, kFinRechercheAvancee, kFinContenant}},
        {"resultat",
         {kDebutResultat, kDebutMot, kFinMot, kDebutNoMotsSurlignes, kNumero, kFinNoMotsSurlignes,
          kDebutNoDefsSurlignes, kNumero, kFinNoDefsSurlignes, kDebutFormesFlechies, kFormeFlechie,
          kFinFormesFlechies, kDebutRimes, kDebutRime, kDebutPhonAudio, kFinPhon, kFinRime, kDebutRime, kDebutPhon,
          kFinPhon, kFinRime, kFinRimes, kDebutDetail, kTypeDetailDefinition, kFinDetail, kDebutCriteresResultat,
          kCritereResultat, kCritereResultatNbLettres, kFinCriteresResultat, kFinResultat}},
        {"chargementAjax",
         {kDebutChargementAjax, kOuvrageRechercheAvancee, kRegionInconnue, kOperateurLogiqueEt, kOperateurLogiqueOu,
          kFinChargementAjax}},
        {"temps", {kDebutTempsCalcul, kTemps, kTempsDico, kFinTempsCalcul}},
    };
}

std::vector<Fragment> FragmentsMultiMots()
{
    using namespace xmlmm;
    // Three openings, for a plain element, one with a subtype and a combination, share
    // kFinElementMultimots, and kFinListeMultimots ends the lists with and without a subtype.
    // "textes" has no opening or closing piece: it is there because the texts of this vocabulary
    // are checked as well, and a raw '<' or '&' in one of them would make the parse fail.
    return {
        {"resultats",
         {kApercu, kDebutCriteres, kDebutCritere, kDebutSu, kFinSu, kFinCritere, kFinCriteres, kDebutMultimots,
          kDebutResultatMultimots, kDebutListeMultimotsSousType, kDebutListeElementsMultimots,
          kDebutElementMultimots, kGraphieRectifiee, kDebutChaine, kFinChaine, kDebutAutreChaine, kFinAutreChaine,
          kDebutCateg, kFinCateg, kDebutCategCourte, kFinCategCourte, kFinElementMultimots,
          kDebutElementMultimotsSousType, kGraphieTraditionnelle, kDebutSourceCitation, kDebutAuteur, kFinAuteur,
          kDebutOeuvre, kFinOeuvre, kUrl, kFinSourceCitation, kFinElementMultimots, kDebutElementMultimotsCombi,
          kFinElementMultimots, kFinListeElementsMultimots, kFinListeMultimots, kDebutListeMultimots,
          kFinListeMultimots, kFinResultatMultimots, kDebutMotInconnu, kDebutAjoutMot, kFinAjoutMot, kFinMotInconnu,
          kFinMultimots}},
        {"traduction", {kApercu, kDebutTraductionMM, kDefIndisponible, kFinTraductionMM}},
        {"filtres",
         {kApercu, kDebutColonneFiltres, kDebutFiltres, kRechercheEclair, kDebutFiltre, kFiltreCritere, kFinFiltre,
          kFinFiltres, kDebutTris, kTri, kFinTris, kDebutOptions, kOption, kFinOptions, kMasquerApercu,
          kMasquerColonne, kFinColonneFiltres}},
        {"textes",
         {kOptionTriAppliquay, kOptionOrdreTri, kTriPertinence, kTriCategorie, kTriAlphabetique, kOrdreCroissant,
          kOrdreDecroissant, kOptionMotsTrouves, kMotsTrouvesDansLentree, kMotsTrouvesDansLeContenu,
          kOptionTypeDeResultats, kOptionAfficherTrad, kTypeOption, kParametreRechercheEclair,
          kParametreTousLesResultats, kChoixTous}},
    };
}

// From here on texts count as templates. The #undef lines above are needed first, since defining a
// macro again with another body is an error.
#define TEXTE(nom, texte) UniChaine(nom),
#define GABARIT(nom, texte) UniChaine(nom),

// Has to stay below the second pair of macros: under the first pair the same code would compile
// but silently drop the texts from the list.
std::vector<UniChaine> GabaritsPage()
{
    using namespace xmlra;
    return {
#include "libparlance/constants/PageRechercheAvancee.inc"
    };
}
std::vector<UniChaine> GabaritsMultiMots()
{
    using namespace xmlmm;
    return {
#include "libparlance/constants/VocabulaireMultiMots.inc"
    };
}

#undef GABARIT
#undef TEXTE

// Needs no members of its own: gtest makes a fresh fixture for each test and vocabulary, and
// GetParam gives the entry of kVocabulaires that it runs on.
class GabaritsXML : public testing::TestWithParam<Vocabulaire> {};

// Joins the filled pieces and lets the XML parser judge them. A forgotten closing piece, a wrong
// order or an attribute without quotes shows up as a failed SetDoc.
TEST_P(GabaritsXML, FilledFragmentsAreWellFormed)
{
    // The vector returned by fragments() is a temporary, which the range-based loop keeps alive
    // until its end, so the reference f stays valid.
    for (Fragment const &f : GetParam().fragments()) {
        SCOPED_TRACE(f.nom);
        // XML wants exactly one root element and no text outside it, while a fragment may be
        // several elements side by side or only texts. The added root makes such runs acceptable
        // to the parser.
        UniChaine xml(u"<racine>");
        for (UniChaine const &morceau : f.morceaux)
            xml += Remplis(morceau);
        xml += UniChaine(u"</racine>");
        nbk::DocumentXml document;
        // EXPECT rather than ASSERT lets the loop go on, so one run reports all faulty fragments
        // of the vocabulary. The joined XML is printed along with the parser's message.
        EXPECT_TRUE(document.SetDoc(QString(xml))) << document.GetError().toStdString() << "\n" << xml;
    }
}

// Keeps the fragments complete: without it, a template missing from them would never reach the
// parser and the other test would still pass.
TEST_P(GabaritsXML, EveryTemplateIsInAFragment)
{
    // Templates are compared by their raw text and not by name, so two constants with the same
    // text count as one, and either of them in a fragment covers both.
    std::set<std::u16string> vus;
    for (Fragment const &f : GetParam().fragments())
        for (UniChaine const &morceau : f.morceaux)
            vus.insert(morceau.Texte());
    for (UniChaine const &gabarit : GetParam().gabarits())
        EXPECT_TRUE(vus.count(gabarit.Texte())) << gabarit;
}

// Each entry must name the two functions of the same vocabulary; their types would not reveal a
// mix-up between vocabularies. With eight entries and two tests, gtest runs sixteen cases.
Vocabulaire const kVocabulaires[] = {
    {"definitions", FragmentsDefinitions, GabaritsDefinitions},
    {"synonymes", FragmentsSynonymes, GabaritsSynonymes},
    {"historique", FragmentsHistorique, GabaritsHistorique},
    {"ouvrages", FragmentsOuvrages, GabaritsOuvrages},
    {"traduction", FragmentsTraduction, GabaritsTraduction},
    {"explications", FragmentsExplications, GabaritsExplications},
    {"pageRechercheAvancee", FragmentsPage, GabaritsPage},
    {"multiMots", FragmentsMultiMots, GabaritsMultiMots},
};

// The lambda replaces gtest's default numbering with nom, which gives names such as
// Vocabulaires/GabaritsXML.EveryTemplateIsInAFragment/synonymes.
INSTANTIATE_TEST_SUITE_P(Vocabulaires, GabaritsXML, testing::ValuesIn(kVocabulaires),
                         [](auto const &i) { return std::string(i.param.nom); });

} // namespace
