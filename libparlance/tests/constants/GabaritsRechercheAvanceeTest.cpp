// Every XML template of the advanced-search result page and of the multi-word search
// article, filled and put together the way their writers nest them, must give
// well-formed XML; and every template must appear in at least one fragment.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "libcorekit/markup/DocumentXml.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/PageRechercheAvancee.h"
#include "libparlance/constants/VocabulaireMultiMots.h"

namespace {

// Pieces in the order a writer would emit them; an opening template and its closing one must pair
// up for the joined text to parse.
struct Fragment {
    char const *nom;
    std::vector<UniChaine> morceaux;
};

// Holds functions instead of ready lists, so the template constants are read when a test runs and
// not while kVocabulaires is being initialised.
struct Vocabulaire {
    char const *nom;
    std::vector<Fragment> (*fragments)();
    std::vector<UniChaine> (*gabarits)();
};

// Fills every placeholder with a plain value of its type: "x" for %s, 1 for %d.
UniChaine Remplis(UniChaine const &gabarit)
{
    // The arguments hold a pointer to this text, so it must outlive the vFormat call below.
    static UniChaine const kTexte(u"x");
    std::u16string const &t = gabarit.Texte();
    std::vector<nbk::ArgumentFormat> arguments;
    // Writing the bound as i + 1 keeps it right for an empty template, where size() - 1 would wrap
    // around to a huge value. It also leaves a lone "%" at the end unread.
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != u'%')
            continue;
        if (t[i + 1] == u's')
            arguments.emplace_back(&kTexte);
        else if (t[i + 1] == u'd')
            arguments.emplace_back(1);
        // Skips the character after "%", so that "%%" is taken as a pair. Without it, the second
        // "%" of "%%d" would pass for the start of a placeholder, add an argument and shift those
        // that follow.
        ++i;
    }
    UniChaine r;
    // The list points into the vector's storage, so the vector must stay alive and unchanged until
    // vFormat returns.
    r.vFormat(gabarit, nbk::ListeArgumentsFormat{arguments.data(), arguments.size()});
    return r;
}

// Some closing templates serve several openings: kFinPhon ends both kDebutPhon and
// kDebutPhonAudio. Repeated entries, such as the two kTri, check that siblings can follow one
// another. A template added to PageRechercheAvancee.inc must also be placed here, or
// EveryTemplateIsInAFragment fails.
std::vector<Fragment> FragmentsPage()
{
    using namespace xmlra;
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

// kFinElementMultimots closes the three kinds of element opening, and kFinListeMultimots both
// kinds of list. The "textes" fragment gathers the constants with no place in the nested
// fragments, such as option names and values, so that they count as covered.
std::vector<Fragment> FragmentsMultiMots()
{
    using namespace xmlmm;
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

// Each entry of the .inc files becomes a copy of the constant it names, followed by a comma, and
// its text argument is dropped. Both macros must stay defined until the second function below has
// included its file.
#define TEXTE(nom, texte) UniChaine(nom),
#define GABARIT(nom, texte) UniChaine(nom),

// The list is built from the .inc itself, so a new entry joins it without any change here; the
// using directive lets the bare names resolve to the constants.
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

// Runs each TEST_P below once per vocabulary, which GetParam() returns.
class GabaritsRechercheAvancee : public testing::TestWithParam<Vocabulaire> {};

// XML allows a single root element and no bare text outside it, while a fragment may hold several
// top-level pieces; the added <racine> makes such a fragment a document. On failure the message
// gives the parser's error and the whole text.
TEST_P(GabaritsRechercheAvancee, FilledFragmentsAreWellFormed)
{
    for (Fragment const &f : GetParam().fragments()) {
        SCOPED_TRACE(f.nom);
        UniChaine xml(u"<racine>");
        for (UniChaine const &morceau : f.morceaux)
            xml += Remplis(morceau);
        xml += UniChaine(u"</racine>");
        nbk::DocumentXml document;
        EXPECT_TRUE(document.SetDoc(QString(xml))) << document.GetError().toStdString() << "\n" << xml;
    }
}

// Compares unfilled texts, not constant names, so two constants with the same text cover each
// other.
TEST_P(GabaritsRechercheAvancee, EveryTemplateIsInAFragment)
{
    std::set<std::u16string> vus;
    for (Fragment const &f : GetParam().fragments())
        for (UniChaine const &morceau : f.morceaux)
            vus.insert(morceau.Texte());
    for (UniChaine const &gabarit : GetParam().gabarits())
        EXPECT_TRUE(vus.count(gabarit.Texte())) << gabarit;
}

Vocabulaire const kVocabulaires[] = {
    {"pageRechercheAvancee", FragmentsPage, GabaritsPage},
    {"multiMots", FragmentsMultiMots, GabaritsMultiMots},
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Vocabulaires, GabaritsRechercheAvancee, testing::ValuesIn(kVocabulaires),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(VocabulaireMultiMotsTypes, NamesOfKinds)
{
    using namespace xmlmm;
    struct Cas {
        char const *nom;
        UniChaine const &(*nomme)(int32_t);
        int32_t valeur;
        char16_t const *texte;
    };
    // The lambdas take a plain integer so that values outside the enumerations, such as 0, 11 or
    // -1, can be tried too. They capture nothing, which lets them convert to the function pointer
    // in Cas, and the explicit return type keeps the result a reference as that pointer requires.
    auto const element = [](int32_t v) -> UniChaine const & { return CstPourTypeElement(eTypeElementMultiMots(v)); };
    auto const sousElement = [](int32_t v) -> UniChaine const & {
        return CstPourSousTypeElement(eSousTypeElementMultiMots(v));
    };
    auto const liste = [](int32_t v) -> UniChaine const & { return CstPourTypeListe(eTypeListeMultiMots(v)); };
    auto const sousListe = [](int32_t v) -> UniChaine const & {
        return CstPourSousTypeListe(eSousTypeListeMultiMots(v));
    };
    // Names are not unique: element kinds 5 and 7 both give "definition", and list sub-kinds 5 and
    // 6 both give "traduction", so a name cannot be turned back into one value. Values out of
    // range give an empty text.
    Cas const kCas[] = {
        {"element1", element, 1, u"mot"},
        {"element5", element, 5, u"definition"},
        {"element7", element, 7, u"definition"},
        {"element8", element, 8, u"definition_locution_fautive"},
        {"element10", element, 10, u"traduction"},
        {"element0", element, 0, u""},
        {"element11", element, 11, u""},
        {"sousElement2", sousElement, 2, u"hyperonyme"},
        {"sousElement6", sousElement, 6, u"traductionCombi"},
        {"sousElement7", sousElement, 7, u""},
        {"liste5", liste, 5, u"analogie"},
        {"liste8", liste, 8, u""},
        {"sousListe5", sousListe, 5, u"traduction"},
        {"sousListe6", sousListe, 6, u"traduction"},
        {"sousListeNegatif", sousListe, -1, u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.nomme(c.valeur).Texte(), c.texte);
    }
}

TEST(VocabulaireMultiMotsOptions, SortOrderCopyAndSummary)
{
    using namespace xmlmm;
    // The default order depends on the sort retained: descending for relevance, ascending for
    // category. An unknown sort such as "par domaine" is replaced by relevance and takes its
    // descending order, and an unknown order such as "haut" gives way to the default.
    struct Cas {
        char const *nom;
        char16_t const *tri; // null: absent
        char16_t const *ordre;
        char16_t const *triLu;
        char16_t const *ordreLu;
    } const kCas[] = {
        {"absents", nullptr, nullptr, u"par pertinence", u"decroissant"},
        {"categorieSansOrdre", u"par catégorie", nullptr, u"par catégorie", u"croissant"},
        {"triInconnu", u"par domaine", nullptr, u"par pertinence", u"decroissant"},
        {"alphabetiqueDecroissant", u"alphabétique", u"decroissant", u"alphabétique", u"decroissant"},
        {"ordreInvalide", u"par pertinence", u"haut", u"par pertinence", u"decroissant"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        TableOptionsMultiMots options;
        // A null pointer leaves the option out of the table, which is not the same as inserting an
        // empty value.
        if (c.tri)
            options.Insere(kOptionTriAppliquay, UniChaine(c.tri));
        if (c.ordre)
            options.Insere(kOptionOrdreTri, UniChaine(c.ordre));
        TriMultiMots const lu = LisTriMultiMots(options);
        EXPECT_EQ(lu.tri.Texte(), c.triLu);
        EXPECT_EQ(lu.ordre.Texte(), c.ordreLu);
    }
    TableOptionsMultiMots page;
    page.Insere(kOptionMotsTrouves, kMotsTrouvesDansLentree);
    page.Insere(kOptionTypeDeResultats, UniChaine());
    page.Insere(kOptionTriAppliquay, kTriCategorie);
    TableOptionsMultiMots const copie = CopieOptionsMultiMots(page);
    // Of the three options inserted, one is copied: the empty result type and the sort are both
    // left behind.
    EXPECT_EQ(copie.Taille(), 1u);
    EXPECT_EQ(copie.ValeurPour(kOptionMotsTrouves), kMotsTrouvesDansLentree);
    // An ellipsis is added unless the summary already ends with a full stop or an ellipsis; an
    // empty summary stays empty.
    EXPECT_EQ(TermineResumeFrancais(UniChaine(u"Un résumé")).Texte(), u"Un résumé\u2026");
    EXPECT_EQ(TermineResumeFrancais(UniChaine(u"Fini.")).Texte(), u"Fini.");
    EXPECT_EQ(TermineResumeFrancais(UniChaine(u"Coupé\u2026")).Texte(), u"Coupé\u2026");
    EXPECT_EQ(TermineResumeFrancais(UniChaine()).Texte(), u"");
}

} // namespace
