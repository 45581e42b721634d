// The titles and labels of the dictionary works against the engine's own
// catalogues: each row gives the French text (the catalogue's identity) and the
// English one, so a catalogue key that differs from the code by one code unit
// shows as an untranslated English text.

#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/lexical/TypesOuvrages.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/lexical/InterfaceModulesFixture.h"

namespace {

using I = InterfaceRovavo;
using Appel = std::function<UniChaine(ContextePerso const &, eLangue)>;

// One row of the table: a call that is ready but not yet made, and the text it must give in each
// language. The rows are written as brace lists, so the order of the fields matters.
struct Cas {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // ASCII letters, digits or underscores; that is why the accents are left out.
    char const *nom;
    // Leaves the context and the language open. The table is built before any test context exists,
    // and one row is called again for each language and locale.
    Appel appel;
    // An empty string is a real expectation here: the call must give no text at all, as for
    // TitreFamilleVide.
    char16_t const *francais;
    // Checked twice, once under the context's starting locale and once under Canadian English, so
    // both must give this same text.
    char16_t const *anglais;
};

// Must stay defined above kCas: the rows copy it while the table is initialised, and objects of
// one source file are initialised in order of definition. The word is inserted and not translated,
// so it reads "avoir" in the English titles too.
UniChaine const kAvoir(u"avoir");

// The count chooses the text. For kOuvrageDefinitions, 0 gives "Aucune définition répertoriée", 1
// gives "Définition", 3 and -1 give "Définitions". The restricted flag matters only at 0, and even
// there kOuvrageEncyclopedie keeps its plain name.
Appel Nom(eTypOuvrage type, int nb, bool restreint = false)
{
    // Captures by value, since the lambda runs long after this function has returned and its
    // parameters are gone. The other factories below rely on the same thing.
    return [=](ContextePerso const &c, eLangue l) { return I::DonneNomOuvrage(c, type, nb, restreint, l); };
}

// The word comes last here, unlike in DonneTitreOuvrage, so that nearly all rows can leave it out.
// The hidden flag changes the wording only for some works: with both flags set, rhymes give "Rimes
// non affichées", but definitions still give "accès contrôlé".
Appel Titre(eTypOuvrage type, int nb, bool restreint = false, bool masque = false, UniChaine mot = kAvoir)
{
    // Holds its own copy of the word, so a temporary such as the u"{2}%{1}" of
    // TitreMotAvecAccolades is still there when the test makes the call.
    return [=](ContextePerso const &c, eLangue l) {
        return I::DonneTitreOuvrage(c, type, nb, restreint, mot, l, masque);
    };
}

// Families have an operation of their own: DonneTitreOuvrage gives an empty text for
// kOuvrageFamille, whatever the count in the rows below. Here the count is written into the title
// from 2 upwards, "Familles (2) de avoir", while 1 and -5 both give "Famille de avoir" without a
// number.
Appel Famille(int nb, bool restreint = false, bool masque = false)
{
    return [=](ContextePerso const &c, eLangue l) { return I::DonneTitreFamille(c, nb, restreint, kAvoir, l, masque); };
}

// The type alone decides whether the count shows: 5 with kTitrePressePapier leaves no number, 5
// with kTitrePressePapierAvecNombre ends in "(5)". The count is written without a thousands
// separator, as 1200 shows.
Appel Inconnu(int nb, eChaineTitreMotInconnu type)
{
    return [=](ContextePerso const &c, eLangue l) { return I::DonneTitreMotInconnu(c, nb, type, l); };
}

// Takes a plain function pointer, so only static member functions with exactly this signature fit.
// A label that needs another argument calls for a factory of its own, as Favori is.
Appel Fixe(UniChaine (*operation)(ContextePerso const &, eLangue))
{
    return [=](ContextePerso const &c, eLangue l) { return operation(c, l); };
}

// Takes the result type as an int so that rows can also ask for values outside the table: 0, 1 and
// 2 have a short and a long label, while 3 and -1 must give an empty text.
Appel Favori(UniChaine (*operation)(ContextePerso const &, eTypResultat, eLangue), int type)
{
    return [=](ContextePerso const &c, eLangue l) { return operation(c, static_cast<eTypResultat>(type), l); };
}

// Lets a row ask for a work by number, for values that have no label: 15 and 42 must both give an
// empty name, with a count of 0 and with -1.
eTypOuvrage Type(int n)
{
    return static_cast<eTypOuvrage>(n);
}

// Neighbouring rows mostly differ by one argument, so a failing one points at the rule that broke.
// Flags combine in ways worth keeping: Famille(0, false, true) gives the same text as Famille(0),
// because hidden counts only together with restricted. Titre(kOuvrageLocutions, 0) gives the
// "none" text, but the same call with restricted set gives an empty one. A new row needs no other
// change, as the suite takes its parameters from this array.
Cas const kCas[] = {
    // Names of the works: with no entry, restricted or not.
    {"NomAucuneDefinition", Nom(kOuvrageDefinitions, 0), u"Aucune définition répertoriée", u"No definitions found"},
    {"NomAucuneLocution", Nom(kOuvrageLocutions, 0), u"Aucune locution répertoriée", u"No expressions found"},
    {"NomAucunSynonyme", Nom(kOuvrageSynonymes, 0), u"Aucun synonyme répertorié", u"No synonyms found"},
    {"NomAucunAntonyme", Nom(kOuvrageAntonymes, 0), u"Aucun antonyme répertorié", u"No antonyms found"},
    {"NomAucuneConjugaison", Nom(kOuvrageConjugaison, 0), u"Aucune conjugaison", u"No conjugation"},
    {"NomAucuneCooccurrence", Nom(kOuvrageCooccurrences, 0), u"Aucune cooccurrence répertoriée",
     u"No collocations found"},
    {"NomAucunChampLexical", Nom(kOuvrageChampLexical, 0), u"Aucun champ lexical répertorié",
     u"No lexical field found"},
    {"NomAucuneFamille", Nom(kOuvrageFamille, 0), u"Aucune famille répertoriée", u"No word family found"},
    {"NomAucunHistorique", Nom(kOuvrageHistorique, 0), u"Aucun historique répertorié", u"No history found"},
    {"NomAucuneCitation", Nom(kOuvrageCitations, 0), u"Aucune citation répertoriée", u"No quotations found"},
    {"NomAucunResultat", Nom(kOuvrageResultats, 0), u"Aucun résultat", u"No results"},
    {"NomAucuneIllustration", Nom(kOuvrageIllustrations, 0), u"Aucune illustration répertoriée",
     u"No illustrations found"},
    {"NomAucuneEncyclopedie", Nom(kOuvrageEncyclopedie, 0), u"Wikipédia", u"Wikipedia"},
    {"NomAucuneRime", Nom(kOuvrageRimes, 0), u"Aucune rime répertoriée", u"No rhymes found"},
    {"NomAucunTypeZero", Nom(kOuvrageAucun, 0), u"", u""},
    {"NomAucunHorsTable", Nom(Type(15), 0), u"", u""},
    {"NomRestreintTypeZero", Nom(kOuvrageAucun, 0, true), u"Accès contrôlé", u"Restricted access"},
    {"NomRestreintRimes", Nom(kOuvrageRimes, 0, true), u"Accès contrôlé", u"Restricted access"},
    {"NomRestreintEncyclopedie", Nom(kOuvrageEncyclopedie, 0, true), u"Wikipédia", u"Wikipedia"},
    // Names in general (-1) and for a count: only definitions and families
    // follow the count; the restricted flag is not read.
    {"NomDefinitions", Nom(kOuvrageDefinitions, -1), u"Définitions", u"Definitions"},
    {"NomUneDefinition", Nom(kOuvrageDefinitions, 1, true), u"Définition", u"Definition"},
    {"NomTroisDefinitions", Nom(kOuvrageDefinitions, 3), u"Définitions", u"Definitions"},
    {"NomLocutions", Nom(kOuvrageLocutions, -1), u"Locutions", u"Expressions"},
    {"NomUneLocution", Nom(kOuvrageLocutions, 1), u"Locutions", u"Expressions"},
    {"NomSynonymes", Nom(kOuvrageSynonymes, -1), u"Synonymes", u"Synonyms"},
    {"NomUnSynonyme", Nom(kOuvrageSynonymes, 1), u"Synonymes", u"Synonyms"},
    {"NomAntonymes", Nom(kOuvrageAntonymes, -1), u"Antonymes", u"Antonyms"},
    {"NomUnAntonyme", Nom(kOuvrageAntonymes, 1), u"Antonymes", u"Antonyms"},
    {"NomConjugaison", Nom(kOuvrageConjugaison, 4), u"Conjugaison", u"Conjugation"},
    {"NomCooccurrences", Nom(kOuvrageCooccurrences, -1), u"Cooccurrences", u"Collocations"},
    {"NomUneCooccurrence", Nom(kOuvrageCooccurrences, 1), u"Cooccurrences", u"Collocations"},
    {"NomChampLexical", Nom(kOuvrageChampLexical, 2), u"Champ lexical", u"Lexical field"},
    {"NomFamille", Nom(kOuvrageFamille, -1), u"Famille", u"Family"},
    {"NomUneFamille", Nom(kOuvrageFamille, 1), u"Famille", u"Family"},
    {"NomDeuxFamilles", Nom(kOuvrageFamille, 2), u"Familles", u"Families"},
    {"NomHistorique", Nom(kOuvrageHistorique, -1), u"Historique", u"History"},
    {"NomCitations", Nom(kOuvrageCitations, -1), u"Citations", u"Quotations"},
    {"NomUneCitation", Nom(kOuvrageCitations, 1), u"Citations", u"Quotations"},
    {"NomResultats", Nom(kOuvrageResultats, -1), u"Résultats", u"Results"},
    {"NomUnResultat", Nom(kOuvrageResultats, 1), u"Résultats", u"Results"},
    {"NomIllustrations", Nom(kOuvrageIllustrations, -1), u"Illustrations", u"Illustrations"},
    {"NomUneIllustration", Nom(kOuvrageIllustrations, 1), u"Illustrations", u"Illustrations"},
    {"NomEncyclopedie", Nom(kOuvrageEncyclopedie, 5), u"Wikipédia", u"Wikipedia"},
    {"NomRimes", Nom(kOuvrageRimes, -1), u"Rimes", u"Rhymes"},
    {"NomUneRime", Nom(kOuvrageRimes, 1), u"Rimes", u"Rhymes"},
    {"NomTypeZero", Nom(kOuvrageAucun, 3), u"", u""},
    {"NomHorsTable", Nom(Type(42), -1), u"", u""},
    // Page titles for a word.
    {"TitreDefinitions", Titre(kOuvrageDefinitions, -1), u"Définitions de avoir", u"Definitions of avoir"},
    {"TitreUneDefinition", Titre(kOuvrageDefinitions, 1), u"Définition de avoir", u"Definition of avoir"},
    {"TitreSeptDefinitions", Titre(kOuvrageDefinitions, 7), u"Définitions de avoir", u"Definitions of avoir"},
    {"TitreLocutions", Titre(kOuvrageLocutions, 1), u"Locutions de avoir", u"Expressions with avoir"},
    {"TitreSynonymes", Titre(kOuvrageSynonymes, 1), u"Synonymes de avoir", u"Synonyms of avoir"},
    {"TitreAntonymes", Titre(kOuvrageAntonymes, 1), u"Antonymes de avoir", u"Antonyms of avoir"},
    {"TitreConjugaison", Titre(kOuvrageConjugaison, 1), u"Conjugaison de avoir", u"Conjugation of avoir"},
    {"TitreCooccurrences", Titre(kOuvrageCooccurrences, 1), u"Cooccurrences de avoir", u"Collocations of avoir"},
    {"TitreChampLexical", Titre(kOuvrageChampLexical, 9), u"Champ lexical de avoir", u"Lexical field of avoir"},
    {"TitreHistorique", Titre(kOuvrageHistorique, 1), u"Historique de avoir", u"History of avoir"},
    {"TitreCitations", Titre(kOuvrageCitations, 1), u"Citations avec avoir", u"Quotations with avoir"},
    {"TitreIllustrations", Titre(kOuvrageIllustrations, 1), u"Illustrations de avoir", u"Illustrations of avoir"},
    {"TitreEncyclopedie", Titre(kOuvrageEncyclopedie, 1), u"Wikipédia de avoir", u"Wikipedia: avoir"},
    {"TitreRimes", Titre(kOuvrageRimes, 1), u"Rimes avec avoir", u"Rhymes with avoir"},
    {"TitreFamilleVide", Titre(kOuvrageFamille, 3), u"", u""},
    {"TitreResultatsVide", Titre(kOuvrageResultats, 3), u"", u""},
    {"TitreTypeZeroVide", Titre(kOuvrageAucun, 3), u"", u""},
    // The word goes in as it is, even when it looks like a placeholder.
    {"TitreMotAvecAccolades", Titre(kOuvrageSynonymes, 1, false, false, UniChaine(u"{2}%{1}")),
     u"Synonymes de {2}%{1}", u"Synonyms of {2}%{1}"},
    // No entry: the "none" texts, and a conjugation that names the word.
    {"TitreAucuneLocution", Titre(kOuvrageLocutions, 0), u"Aucune locution répertoriée", u"No expressions found"},
    {"TitreAucuneConjugaison", Titre(kOuvrageConjugaison, 0), u"Aucune conjugaison pour avoir",
     u"No conjugation for avoir"},
    {"TitreAucuneRime", Titre(kOuvrageRimes, 0), u"Aucune rime répertoriée", u"No rhymes found"},
    {"TitreAucuneFamille", Titre(kOuvrageFamille, 0), u"", u""},
    {"TitreAucunResultat", Titre(kOuvrageResultats, 0), u"", u""},
    {"TitreAucuneEncyclopedie", Titre(kOuvrageEncyclopedie, 0), u"", u""},
    // Restricted, and hidden by the user where the work tells them apart; the
    // space before each colon is a no-break space.
    {"TitreRestreintDefinitions", Titre(kOuvrageDefinitions, 0, true, true), u"Définitions\u00A0: accès contrôlé",
     u"Definitions: restricted access"},
    {"TitreRestreintLocutions", Titre(kOuvrageLocutions, 0, true), u"", u""},
    {"TitreRestreintSynonymes", Titre(kOuvrageSynonymes, 0, true), u"Synonymes\u00A0: accès contrôlé",
     u"Synonyms: restricted access"},
    {"TitreRestreintAntonymes", Titre(kOuvrageAntonymes, 0, true), u"Antonymes\u00A0: accès contrôlé",
     u"Antonyms: restricted access"},
    {"TitreRestreintConjugaison", Titre(kOuvrageConjugaison, 0, true), u"Conjugaisons\u00A0: accès contrôlé",
     u"Conjugations: restricted access"},
    {"TitreRestreintCooccurrences", Titre(kOuvrageCooccurrences, 0, true),
     u"Cooccurrences\u00A0: accès contrôlé", u"Collocations: restricted access"},
    {"TitreMasqueCooccurrences", Titre(kOuvrageCooccurrences, 0, true, true), u"Cooccurrences non affichées",
     u"Collocations not shown"},
    {"TitreRestreintChampLexical", Titre(kOuvrageChampLexical, 0, true),
     u"Champ lexical\u00A0: accès contrôlé", u"Lexical field: restricted access"},
    {"TitreMasqueChampLexical", Titre(kOuvrageChampLexical, 0, true, true), u"Champ lexical non affiché",
     u"Lexical field not shown"},
    {"TitreRestreintHistorique", Titre(kOuvrageHistorique, 0, true), u"Historique\u00A0: accès contrôlé",
     u"History: restricted access"},
    {"TitreRestreintCitations", Titre(kOuvrageCitations, 0, true), u"Citations\u00A0: accès contrôlé",
     u"Quotations: restricted access"},
    {"TitreRestreintIllustrations", Titre(kOuvrageIllustrations, 0, true),
     u"Illustrations\u00A0: accès contrôlé", u"Illustrations: restricted access"},
    {"TitreRestreintRimes", Titre(kOuvrageRimes, 0, true), u"Rimes\u00A0: accès contrôlé",
     u"Rhymes: restricted access"},
    {"TitreMasqueRimes", Titre(kOuvrageRimes, 0, true, true), u"Rimes non affichées", u"Rhymes not shown"},
    {"TitreRestreintEncyclopedie", Titre(kOuvrageEncyclopedie, 0, true), u"", u""},
    // The family page.
    {"FamillesDeux", Famille(2), u"Familles (2) de avoir", u"Families (2) of avoir"},
    {"FamillesSansSeparateur", Famille(12345), u"Familles (12345) de avoir", u"Families (12345) of avoir"},
    {"FamilleUne", Famille(1), u"Famille de avoir", u"Family of avoir"},
    {"FamilleNegative", Famille(-5), u"Famille de avoir", u"Family of avoir"},
    {"FamilleAucune", Famille(0), u"Aucune famille répertoriée", u"No word family found"},
    {"FamilleRestreinte", Famille(0, true), u"Famille\u00A0: accès contrôlé", u"Family: restricted access"},
    {"FamilleMasquee", Famille(0, true, true), u"Famille non affichée", u"Word family not shown"},
    {"FamilleMasqueeNonRestreinte", Famille(0, false, true), u"Aucune famille répertoriée",
     u"No word family found"},
    // Result pages of what is no dictionary word.
    {"InconnuPressePapier", Inconnu(5, kTitrePressePapier), u"Résultats extraits du presse-papier",
     u"Results from the clipboard"},
    {"InconnuPressePapierNombre", Inconnu(5, kTitrePressePapierAvecNombre),
     u"Résultats extraits du presse-papier (5)", u"Results from the clipboard (5)"},
    {"InconnuMultimots", Inconnu(1200, kTitreMultimotsAvecNombre), u"Résultats multimots (1200)",
     u"Multiword results (1200)"},
    {"InconnuMot", Inconnu(0, kTitreMotInconnu), u"Mot inconnu", u"Unknown word"},
    {"InconnuHorsTable", Inconnu(3, static_cast<eChaineTitreMotInconnu>(4)), u"", u""},
    // Fixed labels and the labels of favourite results.
    {"AccesControle", Fixe(&I::DonneChaineAccesControle), u"Accès contrôlé", u"Restricted access"},
    {"AbregeeCategorie", Fixe(&I::DonneChaineAbregeeCategorie), u"Cat.", u"Cat."},
    {"EnteteForce", Fixe(&I::DonneChaineEnteteForce), u"Force", u"Strength"},
    {"EnteteFrequence", Fixe(&I::DonneChaineEnteteFrequence), u"Fréquence", u"Frequency"},
    {"EnteteTraduction", Fixe(&I::DonneChaineEnteteTraduction), u"Traduction", u"Translation"},
    {"EnteteTranscription", Fixe(&I::DonneChaineEnteteTranscription), u"Transcription", u"Transcription"},
    {"Suppletif", Fixe(&I::DonneChaineSuppletif), u"supplétif", u"suppletive"},
    {"CourteVariables", Favori(&I::DonneChaineCategCourteFavoriResultat, 0), u"var.", u"wild."},
    {"CourteMultimot", Favori(&I::DonneChaineCategCourteFavoriResultat, 1), u"multim.", u"multiw."},
    {"CourteCriteres", Favori(&I::DonneChaineCategCourteFavoriResultat, 2), u"crit.", u"crit."},
    {"CourteHorsTable", Favori(&I::DonneChaineCategCourteFavoriResultat, 3), u"", u""},
    {"LongueVariables", Favori(&I::DonneChaineCategLongueFavoriResultat, 0), u"variables", u"wildcards"},
    {"LongueMultimot", Favori(&I::DonneChaineCategLongueFavoriResultat, 1), u"multimot", u"multiword"},
    {"LongueCriteres", Favori(&I::DonneChaineCategLongueFavoriResultat, 2), u"critères", u"criteria"},
    {"LongueHorsTable", Favori(&I::DonneChaineCategLongueFavoriResultat, -1), u"", u""},
};

// GoogleTest builds a new fixture object for each row, so the locale that the test body changes
// does not reach the next row.
class TitresOuvrages : public testing::TestWithParam<Cas> {
protected:
    // Has to run before any text is asked for in English: without it the calls answer in French,
    // as TitresOuvragesSansCatalogue below checks. It works on the localisation object held by
    // this fixture's context.
    void SetUp() override { InitLocaleLibparlance(*contexte.localisationPartagee); }

    // NiceMock keeps GoogleMock silent about calls that have no expectation; these tests judge the
    // returned texts, not the calls made on the context.
    testing::NiceMock<fixture::ContextePersoFake> contexte;
};

// Makes the row's call four times on one context, in both languages before and after the locale
// changes. The order matters: the first pair needs the starting locale, the second the Canadian
// one.
TEST_P(TitresOuvrages, FrenchAndEnglishTexts)
{
    Cas const &c = GetParam();
    // EXPECT and not ASSERT, so a wrong text in one language does not hide the result for the
    // others.
    EXPECT_EQ(c.appel(contexte, eLangue::Francais), UniChaine(c.francais));
    EXPECT_EQ(c.appel(contexte, eLangue::Anglais), UniChaine(c.anglais));
    // Canadian English reads the same texts here, from its own catalogue.
    contexte.locale = DLocale(DLocale::kAnglaisCanada);
    // Same call and same context as just above; only the locale differs, so a difference between
    // the two English checks comes from the locale.
    EXPECT_EQ(c.appel(contexte, eLangue::Anglais), UniChaine(c.anglais));
    // The context's own locale does not choose the language: the caller does.
    EXPECT_EQ(c.appel(contexte, eLangue::Francais), UniChaine(c.francais));
}

// Names each test after its row, for example
// Catalogue/TitresOuvrages.FrenchAndEnglishTexts/NomAucuneRime. Without this function GoogleTest
// would number the rows, and adding one in the middle would shift the names after it.
INSTANTIATE_TEST_SUITE_P(Catalogue, TitresOuvrages, testing::ValuesIn(kCas),
                         [](testing::TestParamInfo<Cas> const &i) { return std::string(i.param.nom); });

// Without the catalogues every text shows in French, the no-break spaces and
// the placeholders' values included.
TEST(TitresOuvragesSansCatalogue, TheFrenchIdentifierShows)
{
    // A context of its own, outside the TitresOuvrages fixture, on which InitLocaleLibparlance is
    // not called.
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    // English is asked for, yet the French text is expected, with its no-break space before the
    // colon; the catalogue's English text for the same call is "Rhymes: restricted access".
    EXPECT_EQ(I::DonneTitreOuvrage(contexte, kOuvrageRimes, 0, true, kAvoir, eLangue::Anglais, false),
              UniChaine(u"Rimes\u00A0: accès contrôlé"));
    // The count and the word are still filled in when no translation is found: 3 and "avoir" take
    // their places in the French text.
    EXPECT_EQ(I::DonneTitreFamille(contexte, 3, false, kAvoir, eLangue::Anglais, false),
              UniChaine(u"Familles (3) de avoir"));
    // The choice between singular and plural does not depend on the catalogues either: 1 gives
    // "Famille" here and 4 gives "Familles" below.
    EXPECT_EQ(I::DonneNomOuvrage(contexte, kOuvrageFamille, 1, false, eLangue::Anglais), UniChaine(u"Famille"));
    EXPECT_EQ(I::DonneNomOuvrage(contexte, kOuvrageFamille, 4, false, eLangue::Anglais), UniChaine(u"Familles"));
}

// The names of inflections come from the module of the language, through the
// multilingual interface to the interface of that language.
class NomsFlexions : public fixture::InterfaceModulesFixture {};

// The expected names spell out their own origin: the language's letters, then the two numbers and
// the form passed in. A call that reached the wrong module or swapped its arguments would
// therefore show in the text.
TEST_F(NomsFlexions, EachLanguageNamesItsOwnInflections)
{
    // An arbitrary form, passed through unchanged: it comes back as the last number of each name,
    // the 2 of "FR 3/4/2".
    auto const forme = static_cast<eTypForme>(2);
    EXPECT_EQ(interface->DonneChaineFlexion(3, 4, eLangue::Francais, forme), UniChaine(u"FR 3/4/2"));
    EXPECT_EQ(interface->DonneChaineFlexion(7, 1, eLangue::Anglais, forme), UniChaine(u"EN 7/1/2"));
    // The expected rank is ten times the first argument, 3 giving 30 and 5 giving 50, so it cannot
    // be mistaken for the argument itself.
    EXPECT_EQ(interface->DonneOrdreFlexion(3, eLangue::Francais), 30);
    EXPECT_EQ(interface->DonneOrdreFlexion(5, eLangue::Anglais), 50);
    // Through the per-language interface itself, and for the other language.
    auto *francais = dynamic_cast<InterfaceRovavoImpl *>(interface->DonneInterfaceRovavoPourLangue(eLangue::Francais));
    // Must stop the test here: dynamic_cast gives null if the interface is of another class, and
    // the next check goes through this pointer.
    ASSERT_NE(francais, nullptr);
    // The French interface is asked for an English name and must answer "EN", so the language
    // argument decides, not the interface that receives the call.
    EXPECT_EQ(francais->DonneChaineFlexion(3, 4, eLangue::Anglais, forme), UniChaine(u"EN 3/4/2"));
    // A language without a module: empty name, rank 0.
    EXPECT_EQ(interface->DonneChaineFlexion(3, 4, static_cast<eLangue>(5), forme), UniChaine());
    EXPECT_EQ(interface->DonneOrdreFlexion(3, static_cast<eLangue>(5)), 0);
}

TEST_F(NomsFlexions, WithoutAnyModuleTheNameIsEmpty)
{
    // Built directly on the fixture's context instead of going through the multilingual interface,
    // so only this class's own answers are checked.
    InterfaceRovavoSansLangue sansLangue(contexte);
    // French and English are the languages that do give names in the previous test, so the empty
    // name and the rank of 0 here come from this class and not from an unknown language.
    EXPECT_EQ(sansLangue.DonneChaineFlexion(3, 4, eLangue::Francais, static_cast<eTypForme>(0)), UniChaine());
    EXPECT_EQ(sansLangue.DonneOrdreFlexion(3, eLangue::Anglais), 0);
}

} // namespace
