// The criteria catalogue: its content with one and with two language modules, the
// value orders per language, the criteria it creates with their defaults, the
// labels, and every text of it present in the product's English catalogue.

#include "libparlance/searchcriteria/DescriptionCritere.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ModulesFixture.h"

namespace {

using V = ValeurRechercheAvancee;
DLocale const kFrancais(DLocale::kFrancaisCanada);
DLocale const kAnglais(DLocale::kAnglaisEtatsUnis);

// The catalogue as built with the French module alone, or with both.
class CatalogueCriteres : public ::testing::Test {
protected:
    // Registration must come before the rebuild, because a catalogue takes account of the modules
    // present when it is built. French is always registered; English decides whether the
    // translation criterion exists.
    void Charge(bool deuxModules)
    {
        libparlance::EnregistreModuleEnProcessus(&fixture::ModuleFixtureFR());
        if (deuxModules)
            libparlance::EnregistreModuleEnProcessus(&fixture::ModuleFixtureEN());
        ReconstruisCataloguesCriteresPourTests();
    }
    void TearDown() override
    {
        // The modules go first and the rebuild second. In the other order, the next test could
        // find a catalogue built with modules that are no longer there.
        fixture::RetireModulesFixture();
        ReconstruisCataloguesCriteresPourTests();
    }
};

// Keeps the order of the catalogue, so the comparisons below check positions as well as content.
std::vector<std::u16string> Idents(ListeDescriptionsCritere const &catalogue)
{
    std::vector<std::u16string> r;
    for (DescriptionCritere const &d : catalogue)
        r.push_back(d.Ident().Texte());
    return r;
}

TEST_F(CatalogueCriteres, TranslationOnlyWithTwoModules)
{
    std::vector<std::u16string> const vingt = {
        u"Mot", u"CategorieGrammaticale", u"Definition", u"Domaine", u"DonneesEncyclopediques", u"NombreDeLettres",
        u"NombreDeSyllabes", u"Frequence", u"Rime", u"Region", u"NiveauDeLangue", u"Nombre", u"Genre",
        u"GraphieRectifiee", u"PositifNegatif", u"FortFaible", u"Proverbe", u"Traduction", u"LangueOrigine",
        u"MotCompose"};
    std::vector<std::u16string> dixNeuf = vingt;
    // Index 17 is "Traduction", the one criterion that depends on a second language.
    dixNeuf.erase(dixNeuf.begin() + 17);

    Charge(false);
    EXPECT_EQ(Idents(PreteDescriptionsCritereCommun(kFrancais)), dixNeuf);
    // A criterion missing from the catalogue gives a description with an empty identifier, not an
    // error, so callers have to test the identifier.
    EXPECT_TRUE(PreteDescriptionsCritereCommun(kFrancais, kCritereTraduction).Ident().EstVide());
    // Loading the second module later does not change a built instance.
    libparlance::EnregistreModuleEnProcessus(&fixture::ModuleFixtureEN());
    EXPECT_EQ(PreteDescriptionsCritereCommun(kFrancais).Taille(), 19u);
    // The English instance, built now, has it.
    EXPECT_EQ(Idents(PreteDescriptionsCritereCommun(kAnglais)), vingt);
    // Both modules are taken out so that Charge can register them again from an empty state.
    fixture::RetireModulesFixture();

    Charge(true);
    EXPECT_EQ(Idents(PreteDescriptionsCritereCommun(kFrancais)), vingt);
    // The translation takes its place in the middle, at 17, and the two criteria after it move to
    // 18 and 19.
    EXPECT_EQ(PreteDescriptionsCritereCommun(kFrancais)[17].Ident(), kCritereTraduction);
    EXPECT_NE(&PreteDescriptionsCritereCommun(kFrancais), &PreteDescriptionsCritereCommun(kAnglais));
    // There is one instance per language and not per region: the default locale shares the French
    // one, and Canadian English shares the one made for the United States.
    EXPECT_EQ(&PreteDescriptionsCritereCommun(kFrancais), &PreteDescriptionsCritereCommun(DLocale()));
    EXPECT_EQ(&PreteDescriptionsCritereCommun(kAnglais), &PreteDescriptionsCritereCommun(DLocale(DLocale::kAnglaisCanada)));
}

TEST_F(CatalogueCriteres, DescriptionsOfEveryCriterion)
{
    // Both modules are needed because the table has a row for the translation criterion, which a
    // single module would leave without a description.
    Charge(true);
    struct Cas {
        UniChaine const *ident;
        char const *nom, *etiquette;
        eTypeResultatAttendu type;
        // The bounds apply to numeric criteria, 1 to 50 for letters and syllables and 1 to 6 for
        // frequency; the other types leave both at 0.
        int min, max;
        // The languages are a mask, 2 for French, 4 for English and 6 for both: the regional
        // spelling is English only, while gender and the rectified spelling are French only.
        unsigned int entree, langues;
        // Separators count as operators here: the 9 of "Mot" are eight real operators and the
        // separator checked at index 5.
        uint64_t nbOperateurs;
    } const kCas[] = {
        {&kCritereMot, "Mot", "Mot", eTypeResultatAttendu::kChaine, 0, 0, 4, 6, 9},
        {&kCritereCategorieGrammaticale, "Catégorie", "Catégorie", eTypeResultatAttendu::kEnumeration, 0, 0, 0, 6, 2},
        {&kCritereDefinition, "Définition", "Définition", eTypeResultatAttendu::kMot, 0, 0, 1, 6, 2},
        {&kCritereDomaine, "Domaine", "Domaine", eTypeResultatAttendu::kEnumeration, 0, 0, 0, 6, 2},
        {&kCritereDonneesEncyclopediques, "Donnée encyclopédique", "Donnée encyclopédique",
         eTypeResultatAttendu::kEnumeration, 0, 0, 0, 6, 0},
        {&kCritereNombreDeLettres, "Nombre de lettres", "Nombre de lettres", eTypeResultatAttendu::kNombre, 1, 50, 0,
         6, 3},
        {&kCritereNombreDeSyllabes, "Nombre de syllabes", "Nombre de syllabes", eTypeResultatAttendu::kNombre, 1, 50,
         0, 6, 3},
        {&kCritereFrequence, "Fréquence", "Fréquence", eTypeResultatAttendu::kNombre, 1, 6, 2, 6, 5},
        {&kCritereRime, "Rime", "Rime avec", eTypeResultatAttendu::kMot, 0, 0, 1, 6, 0},
        {&kCritereRegion, "Graphie régionale", "Graphie régionale", eTypeResultatAttendu::kEnumeration, 0, 0, 0, 4, 2},
        {&kCritereNiveauDeLangue, "Niveau de langue", "Niveau de langue", eTypeResultatAttendu::kEnumeration, 0, 0, 0,
         6, 2},
        {&kCritereNombre, "Nombre grammatical", "Nombre grammatical", eTypeResultatAttendu::kEnumeration, 0, 0, 0, 6,
         2},
        {&kCritereGenre, "Genre", "Genre", eTypeResultatAttendu::kEnumeration, 0, 0, 0, 2, 2},
        {&kCritereGraphieRectifiee, "Graphie rectifiée", "Graphie rectifiée", eTypeResultatAttendu::kEnumeration, 0,
         0, 0, 2, 0},
        {&kCriterePositifNegatif, "Positif/Négatif", "Positif/Négatif", eTypeResultatAttendu::kEnumeration, 0, 0, 0, 6,
         0},
        {&kCritereFortFaible, "Fort/Faible", "Fort/Faible", eTypeResultatAttendu::kEnumeration, 0, 0, 0, 6, 0},
        {&kCritereProverbe, "Proverbe", "Proverbe sur", eTypeResultatAttendu::kChaine, 0, 0, 17, 6, 0},
        {&kCritereTraduction, "Traduction", "Traduction de", eTypeResultatAttendu::kMot, 0, 0, 9, 6, 0},
        {&kCritereLangueOrigine, "Langue d’origine", "Langue d’origine", eTypeResultatAttendu::kEnumeration, 0, 0, 0,
         6, 0},
        {&kCritereMotCompose, "Mot composé", "Mot composé", eTypeResultatAttendu::kMot, 0, 0, 1, 6, 1},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        DescriptionCritere const &d = PreteDescriptionsCritereCommun(kFrancais, *c.ident);
        EXPECT_EQ(d.Ident(), *c.ident);
        EXPECT_EQ(d.Nom(), ChaineLocalisable(c.nom, "critère de recherche avancée", "Ling"));
        // The label can differ from the name when it introduces a value: "Rime" becomes "Rime
        // avec", "Proverbe" becomes "Proverbe sur" and "Traduction" becomes "Traduction de".
        EXPECT_EQ(d.Etiquette(), ChaineLocalisable(c.etiquette, "critère de recherche avancée", "Ling"));
        EXPECT_EQ(d.TypeResultatAttendu(), c.type);
        EXPECT_EQ(d.ValeurMin(), c.min);
        EXPECT_EQ(d.ValeurMax(), c.max);
        EXPECT_EQ(d.OptionsEntreeValeur(), c.entree);
        EXPECT_EQ(d.Langues(), c.langues);
        EXPECT_EQ(d.Operateurs().Taille(), c.nbOperateurs);
    }
    DescriptionCritere const &mot = PreteDescriptionsCritereCommun(kFrancais, kCritereMot);
    // A separator takes an index like any operator but has no identifier, so code that walks this
    // list must skip it before using the entry.
    EXPECT_TRUE(mot.Operateurs()[5].EstSeparateur());
    EXPECT_TRUE(mot.Operateurs()[5].Ident().EstVide());
    EXPECT_EQ(mot.Operateurs()[0].Ident(), kOperateurCorrespond);
    // The context names the criterion, so the same short word, such as "est", can be translated
    // differently from one criterion to another.
    EXPECT_EQ(mot.Operateurs()[0].Etiquette(), ChaineLocalisable("est", "opérateur du critère 'Mot'", "Ling"));
    EXPECT_EQ(PreteDescriptionsCritereCommun(kFrancais, kCritereCategorieGrammaticale).Operateurs()[1].Etiquette(),
              ChaineLocalisable("n’est pas", "opérateur du critère 'Catégorie'", "Ling"));
    EXPECT_EQ(PreteDescriptionsCritereCommun(kFrancais, kCritereDomaine).Operateurs()[0].Etiquette().Contexte(),
              "opérateur du critère 'Domaine'");
    EXPECT_EQ(PreteDescriptionsCritereCommun(kFrancais, kCritereMotCompose).Operateurs()[0].Etiquette(),
              ChaineLocalisable("avec", "opérateur du critère 'Mot composé'", "Ling"));
    EXPECT_EQ(PreteDescriptionsCritereCommun(kFrancais, kCritereFrequence).Operateurs()[2].Etiquette().Chaine(), "≥");
}

TEST_F(CatalogueCriteres, ValuesAndTheirOrdersPerLanguage)
{
    Charge(false);
    DescriptionCritere const &domaine = PreteDescriptionsCritereCommun(kFrancais, kCritereDomaine);
    // The 47 entries are 42 fields and 5 separators; the count of distinct identifiers below
    // confirms the split.
    ASSERT_EQ(domaine.Valeurs().Taille(), 47u);
    std::vector<int> blocsSeparateurs;
    for (ValeurEnumerationCritere const &v : domaine.Valeurs())
        if (v.EstSeparateur())
            blocsSeparateurs.push_back(v.NoBloc());
    EXPECT_EQ(blocsSeparateurs, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(domaine.Valeurs()[7].Ident(), kDomaineArtsDeLaScene);
    EXPECT_EQ(domaine.Valeurs()[7].NoBloc(), 1);
    for (int langue : {1, 2}) {
        DescriptionCritere::ListeValeurs const &liste = domaine.ValeursEnumerations(static_cast<eLangue>(langue));
        ASSERT_EQ(liste.Taille(), 47u) << langue;
        for (ValeurEnumerationCritere const &v : liste)
            if (v.EstSeparateur()) {
                // In the lists ordered per language the separators all carry block 0, unlike those
                // of the base list, which are numbered 0 to 4. Code that groups by block can't
                // treat both lists alike.
                EXPECT_EQ(v.NoBloc(), 0);
            }
    }
    EXPECT_EQ(domaine.ValeursEnumerations(eLangue::Anglais)[0].Ident(), kDomaineArchitecture);
    EXPECT_EQ(domaine.ValeursEnumerations(eLangue::Anglais)[3].NoBloc(), 0); // Administration keeps its block
    EXPECT_EQ(domaine.ValeursEnumerations(eLangue::Francais)[46].Ident(), kDomaineTextile);
    for (int autre : {0, 3, 9})
        EXPECT_EQ(&domaine.ValeursEnumerations(static_cast<eLangue>(autre)), &domaine.Valeurs()) << autre;

    DescriptionCritere const &origine = PreteDescriptionsCritereCommun(kAnglais, kCritereLangueOrigine);
    // There are 45 origins. French has 53 entries, so 8 separators, and English has 51, so 6. The
    // two lists also open differently, with Latin in French and English in English.
    EXPECT_EQ(origine.ValeursEnumerations(eLangue::Francais).Taille(), 53u);
    EXPECT_EQ(origine.ValeursEnumerations(eLangue::Anglais).Taille(), 51u);
    EXPECT_EQ(origine.ValeursEnumerations(static_cast<eLangue>(0)).Taille(), 45u);
    EXPECT_EQ(origine.ValeursEnumerations(eLangue::Francais)[0].Ident(), kLangueOrigineLatin);
    EXPECT_EQ(origine.ValeursEnumerations(eLangue::Anglais)[0].Ident(), kLangueOrigineAnglais);
    // Every order names each value once.
    for (DescriptionCritere const *d : {&domaine, &origine})
        for (int langue : {1, 2}) {
            std::set<std::u16string> vus;
            for (ValeurEnumerationCritere const &v : d->ValeursEnumerations(static_cast<eLangue>(langue)))
                if (!v.EstSeparateur()) {
                    // The insertion fails on a value already seen, and the size check after the
                    // loop catches a missing one. Together they show that reordering neither loses
                    // nor repeats a value.
                    EXPECT_TRUE(vus.insert(v.Ident().Texte()).second);
                }
            EXPECT_EQ(vus.size(), d == &domaine ? 42u : 45u);
        }

    struct Cas {
        UniChaine const *critere;
        // "Mot" has 0 because its value is free text; the other rows are enumerations, and
        // separators would be included in their counts.
        uint64_t nombre;
    } const kTailles[] = {{&kCritereCategorieGrammaticale, 13}, {&kCritereDonneesEncyclopediques, 4},
                          {&kCritereRegion, 5},  {&kCritereNiveauDeLangue, 6}, {&kCritereNombre, 3},
                          {&kCritereGenre, 3},   {&kCritereGraphieRectifiee, 2}, {&kCriterePositifNegatif, 3},
                          {&kCritereFortFaible, 3}, {&kCritereMot, 0}};
    for (Cas const &c : kTailles)
        EXPECT_EQ(PreteDescriptionsCritereCommun(kFrancais, *c.critere).Valeurs().Taille(), c.nombre)
            << c.critere->Texte().size();

    // "Neutre" in four criteria, each with the context of its own criterion.
    for (auto const &[critere, contexte] :
         {std::pair{&kCritereRegion, "valeur possible du critère 'Graphie régionale'"},
          std::pair{&kCritereNiveauDeLangue, "valeur possible du critère 'Niveau de langue'"},
          std::pair{&kCriterePositifNegatif, "valeur possible du critère 'Positif/Négatif'"},
          std::pair{&kCritereFortFaible, "valeur possible du critère 'Fort/Faible'"}}) {
        // Without this flag the check would pass silently if the criterion no longer had the value
        // "Neutre".
        bool trouve = false;
        for (ValeurEnumerationCritere const &v : PreteDescriptionsCritereCommun(kFrancais, *critere).Valeurs())
            if (v.Ident() == UniChaine(u"Neutre")) {
                trouve = true;
                EXPECT_EQ(v.Etiquette(), ChaineLocalisable("neutre", contexte, "Ling"));
            }
        EXPECT_TRUE(trouve) << contexte;
    }
    // The abbreviation of proper nouns: a no-break space among the origins only.
    auto abrege = [](UniChaine const &critere, UniChaine const &valeur) {
        for (ValeurEnumerationCritere const &v : PreteDescriptionsCritereCommun(kFrancais, critere).Valeurs())
            if (v.Ident() == valeur)
                return std::string(v.EtiquetteAbregee().Chaine());
        return std::string();
    };
    // The two abbreviations look alike on screen but differ in their space character. They are
    // lookup keys for the translations, so making them uniform here would need the same change in
    // the catalogue of translations.
    EXPECT_EQ(abrege(kCritereLangueOrigine, kLangueOrigineNomPropre), "n.\u00A0pr.");
    EXPECT_EQ(abrege(kCritereCategorieGrammaticale, kCategorieGrammaticaleNomPropre), "n. pr.");
    EXPECT_EQ(abrege(kCritereCategorieGrammaticale, kCategorieGrammaticaleAdjectif), "adj.");
}

// The preferences of a context whose English searches name a region.
class PrefsAvecRegion : public fixture::PrefsLingFake {
public:
    PrefsAvecRegion(ContextePerso &contexte, UniChaine region) : PrefsLingFake(contexte), region(std::move(region)) {}
    UniChaine DonneRegionPourRA(eLangue langue) const override { return langue == eLangue::Anglais ? region : UniChaine(); }

private:
    UniChaine region;
};

TEST_F(CatalogueCriteres, NewCriteriaOfEveryDescription)
{
    Charge(true);
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    struct Cas {
        UniChaine const *ident;
        UniChaine const *operateur; // null: none
        V attendu;
        char16_t const *option;     // the one default search option, null: none
    } const kCas[] = {
        {&kCritereMot, &kOperateurCorrespond, V::ChaineVide, u"AccepteNonAlpha"},
        {&kCritereCategorieGrammaticale, &kOperateurEst, V(kCategorieGrammaticaleVerbe), nullptr},
        {&kCritereDefinition, &kOperateurContient, V::MotVide, nullptr},
        {&kCritereDomaine, &kOperateurEst, V(kDomaineEconomie), nullptr},
        {&kCritereDonneesEncyclopediques, nullptr, V(kDonneesEncyclopediquesPays), nullptr},
        {&kCritereNombreDeLettres, &kOperateurEstEgalA, V(7), nullptr},
        {&kCritereNombreDeSyllabes, &kOperateurEstEgalA, V(6), nullptr},
        {&kCritereFrequence, &kOperateurEstEgalA, V(3), nullptr},
        {&kCritereRime, nullptr, V::MotVide, u"FusionneSlmtFlexionAvecMemePhonetique"},
        {&kCritereRegion, &kOperateurEst, V(kRegionCanada), nullptr},
        {&kCritereNiveauDeLangue, &kOperateurEst, V(kNiveauDeLangueFamilier), nullptr},
        {&kCritereNombre, &kOperateurEst, V(kNombreInvariable), nullptr},
        {&kCritereGenre, &kOperateurEst, V(kGenreEpicene), nullptr},
        {&kCritereGraphieRectifiee, nullptr, V(kGraphieRectifieeOui), nullptr},
        {&kCriterePositifNegatif, nullptr, V(kPositifNegatifPositif), nullptr},
        {&kCritereFortFaible, nullptr, V(kFortFaibleFort), nullptr},
        {&kCritereProverbe, nullptr, V::ChaineVide, nullptr},
        {&kCritereTraduction, nullptr, V::MotVide, u"SlmtFormeCanonique"},
        {&kCritereLangueOrigine, nullptr, V(kLangueOrigineLatin), nullptr},
        {&kCritereMotCompose, &kOperateurContient, V::MotVide, nullptr},
    };
    // Ties the table to the catalogue: a new criterion makes this fail until it has a row with its
    // defaults.
    ASSERT_EQ(std::size(kCas), PreteDescriptionsCritereCommun(kFrancais).Taille());
    for (Cas const &c : kCas) {
        SCOPED_TRACE(std::string(c.ident->PreteUTF8()));
        auto const critere = PreteDescriptionsCritereCommun(kFrancais, *c.ident).CreerCritere(contexte.DonnePrefs());
        EXPECT_EQ(critere->Ident(), *c.ident);
        // The exact count rules out parameters that the table does not mention. "Mot" has 3 with
        // its operator and option, "Rime" has 2 and "Proverbe" has 1.
        EXPECT_EQ(critere->Parametres().Taille(), 1u + (c.operateur ? 1 : 0) + (c.option ? 1 : 0));
        if (c.operateur) {
            EXPECT_TRUE(critere->Parametre(kParametreOperateur) == V(*c.operateur));
        }
        EXPECT_TRUE(critere->Parametre(kParametreResultatAttendu) == c.attendu);
        if (c.option) {
            V::TableOptions const &options = critere->Parametre(kParametreOptionsRecherche).ValeurOptionsRecherche();
            EXPECT_EQ(options.Taille(), 1u);
            // The single option has the value 1, so together with the size check no other option
            // is on by default.
            EXPECT_EQ(options.ValeurPour(UniChaine(c.option)), 1u);
        }
    }
    // A region named by the preferences replaces the default, even one the
    // criterion does not offer.
    DescriptionCritere const &region = PreteDescriptionsCritereCommun(kFrancais, kCritereRegion);
    for (char16_t const *nom : {u"UK", u"Lune"}) {
        // The preferences are passed at creation, so the same description gives another region
        // with each object; with the context's own preferences above it gave Canada.
        PrefsAvecRegion prefs(contexte, UniChaine(nom));
        EXPECT_EQ(region.CreerCritere(prefs)->Parametre(kParametreResultatAttendu).ValeurChaine(), UniChaine(nom));
    }
    // The empty description makes a criterion without identifier and an empty word.
    DescriptionCritere const &vide = PreteDescriptionsCritereCommun(kFrancais, UniChaine(u"Xyz"));
    auto const sans = vide.CreerCritere(contexte.DonnePrefs());
    EXPECT_TRUE(sans->Ident().EstVide());
    EXPECT_EQ(sans->Parametres().Taille(), 1u);
    EXPECT_TRUE(sans->Parametre(kParametreResultatAttendu) == V::MotVide);
}

TEST_F(CatalogueCriteres, LabelsOfOperatorsAndValues)
{
    Charge(false);
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Registers the translations of the "Ling" domain. The French answers are the messages
    // themselves, but the English ones below have to be found in this domain.
    contexte.localisationPartagee->AjouteDomaine("Ling", ":/fichiers/Libparlance_");
    DescriptionCritere const &genre = PreteDescriptionsCritereCommun(kFrancais, kCritereGenre);
    // French is the identity: the message itself.
    EXPECT_EQ(genre.PreteEtiquetteOperateurCritere(contexte, kOperateurNEstPas).Texte(), u"n’est pas");
    EXPECT_EQ(genre.PreteEtiquetteValeurEnumerationCritere(contexte, kGenreFeminin).Texte(), u"féminin");
    EXPECT_EQ(genre.PreteEtiquetteAbregeeValeurEnumerationCritere(contexte, kGenreFeminin).Texte(), u"fém.");
    // An identifier the description does not have comes back unchanged.
    EXPECT_EQ(genre.PreteEtiquetteOperateurCritere(contexte, UniChaine(u"Zz")).Texte(), u"Zz");
    EXPECT_EQ(genre.PreteEtiquetteValeurEnumerationCritere(contexte, UniChaine(u"genre")).Texte(), u"genre");
    EXPECT_EQ(genre.PreteEtiquetteAbregeeValeurEnumerationCritere(contexte, UniChaine()).Texte(), u"");

    // The description comes from the French instance and is not fetched again. Its labels are
    // translated at each call, so changing the locale of the context is enough to get English.
    contexte.locale = kAnglais;
    EXPECT_EQ(genre.PreteEtiquetteOperateurCritere(contexte, kOperateurNEstPas).Texte(), u"is not");
    // This overload takes the localisation and the locale directly, for callers that have no
    // context at hand.
    EXPECT_EQ(genre.PreteEtiquetteValeurEnumerationCritere(*contexte.localisationPartagee, kAnglais,
                                                           kGenreFeminin)
                  .Texte(),
              u"feminine");
}

TEST_F(CatalogueCriteres, ConcurrentFirstCallersShareOneInstance)
{
    // The rebuild makes the calls in the threads the first ones for both languages, which is the
    // moment when two instances could be made by mistake.
    Charge(true);
    constexpr int kNbFils = 8;
    // Both vectors have their full size before the threads start. Each thread writes only at its
    // own index, so no lock is needed and no element moves meanwhile.
    std::vector<ListeDescriptionsCritere const *> anglais(kNbFils), autres(kNbFils);
    std::vector<std::thread> fils;
    for (int i = 0; i < kNbFils; ++i)
        fils.emplace_back([&, i] {
            anglais[i] = &PreteDescriptionsCritereCommun(DLocale(DLocale::kAnglaisCanada));
            autres[i] = &PreteDescriptionsCritereCommun(kFrancais);
        });
    // All threads must be finished before the results are read, and a std::thread destroyed while
    // still joinable ends the program.
    for (std::thread &f : fils)
        f.join();
    for (int i = 0; i < kNbFils; ++i) {
        // Equal addresses, not just equal contents, are required: callers keep references to the
        // catalogue, so a second instance would matter even with the same values.
        EXPECT_EQ(anglais[i], anglais[0]);
        EXPECT_EQ(autres[i], autres[0]);
    }
    EXPECT_EQ(anglais[0]->Taille(), 20u);
    EXPECT_NE(anglais[0], autres[0]);
}

// ---- Every text of the catalogue is in the product's English catalogue ----

std::set<std::pair<std::string, std::string>> EntreesCatalogue(std::string const &chemin)
{
    // A file that can't be opened gives an empty set and no error here; the caller's check on the
    // number of entries is what reports it.
    std::ifstream f(chemin);
    std::set<std::pair<std::string, std::string>> r;
    std::string ligne, contexte;
    // Takes the text after the keyword, drops the quotes and resolves escapes by keeping the
    // character after the backslash. For msgid "est", the start is 6 and the result is est. The
    // text has to stand on the keyword's own line, between two quotes.
    auto texte = [](std::string const &l, std::size_t debut) {
        std::string t = l.substr(debut);
        t = t.substr(1, t.size() - 2); // the quotes
        std::string sortie;
        for (std::size_t i = 0; i < t.size(); ++i)
            if (t[i] == '\\' && i + 1 < t.size())
                sortie += t[++i];
            else
                sortie += t[i];
        return sortie;
    };
    while (std::getline(f, ligne)) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test. The context line comes before its message and is kept until that message
        // is read.
        if (ligne.rfind("msgctxt ", 0) == 0)
            contexte = texte(ligne, 8);
        else if (ligne.rfind("msgid ", 0) == 0) {
            r.insert({contexte, texte(ligne, 6)});
            // Without this, a message that has no context would be stored under that of the entry
            // before it.
            contexte.clear();
        }
    }
    return r;
}

TEST_F(CatalogueCriteres, EveryTextHasItsEnglishEntry)
{
    // With both modules the translation criterion is present, so its name and label are checked
    // too.
    Charge(true);
    std::string const source = QUORVEL_SOURCE_DIR;
    auto const entrees = EntreesCatalogue(source + "/libparlance/entry/po/Libparlance_En.po");
    // Stops the test when the file is missing or nearly empty, which would otherwise produce one
    // failure for each text.
    ASSERT_GT(entrees.size(), 100u);
    std::vector<ChaineLocalisable> textes;
    for (DescriptionCritere const &d : PreteDescriptionsCritereCommun(kFrancais)) {
        textes.push_back(d.Nom());
        textes.push_back(d.Etiquette());
        // Separators are left out of both inner loops because they stand for a line in a list and
        // have no text to translate.
        for (OperateurCritere const &o : d.Operateurs())
            if (!o.EstSeparateur())
                textes.push_back(o.Etiquette());
        for (ValeurEnumerationCritere const &v : d.Valeurs())
            if (!v.EstSeparateur()) {
                textes.push_back(v.Etiquette());
                textes.push_back(v.EtiquetteAbregee());
            }
    }
    for (unsigned int n = 1; n <= 20; ++n)
        textes.push_back(DonnePlurielPourSidebar(n));
    // The feminine forms are not part of the descriptions, so walking the catalogue does not reach
    // them; the numbers 1 to 45 match the 45 origins counted earlier.
    for (unsigned int n = 1; n <= 45; ++n) {
        textes.push_back(DonneEtiquetteFemininCritereLangueOrigine(EnumLangueOrigineAIdentLangueOrigine(n)));
        textes.push_back(DonneEtiquetteAbregeeFemininCritereLangueOrigine(EnumLangueOrigineAIdentLangueOrigine(n)));
    }
    // The frequency labels also come from a function and not from the values of a description. The
    // short form is added for rank 6 alone.
    for (unsigned int n = 1; n <= 6; ++n)
        textes.push_back(EtiquetteRangFrequenceRA(n, false));
    textes.push_back(EtiquetteRangFrequenceRA(6, true));
    for (ChaineLocalisable const &t : textes) {
        EXPECT_EQ(t.Domaine(), "Ling");
        // The lookup uses the context and the text together. "neutre" therefore needs an entry for
        // each of its four criteria, and a change in a context breaks the translation just as a
        // change in the text does.
        EXPECT_TRUE(entrees.count({std::string(t.Contexte()), std::string(t.Chaine())}))
            << t.Contexte() << " | " << t.Chaine();
    }
}

} // namespace
