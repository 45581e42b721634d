#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/searchcriteria/ValeurDynamiqueRechAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

namespace {

TEST(CritereRechercheAvanceeOperateurs, CodesAndIdentifiers)
{
    using C = CritereRechercheAvancee;
    struct Cas {
        int32_t code;
        char16_t const *ident;
    } const kCas[] = {{0, u"Correspond"},  {1, u"CommencePar"}, {3, u"CommenceParExclusif"}, {10, u"Anagramme"},
                      {11, u"Cousins"},    {12, u"Correspond"}, {-1, u"Correspond"},         {1000, u"Correspond"}};
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(C::IdentificateurAvecOperateur(C::eOperateurCritereMot(c.code)).Texte(), c.ident);
    }
    for (int32_t code = 0; code <= 11; ++code)
        EXPECT_EQ(C::OperateurAvecIdentificateur(C::IdentificateurAvecOperateur(C::eOperateurCritereMot(code))), code);
    EXPECT_EQ(C::OperateurAvecIdentificateur(kOperateurEst), C::kCorrespond);
    EXPECT_EQ(C::OperateurAvecIdentificateur(UniChaine(u"inconnu")), C::kCorrespond);
}

TEST(CritereRechercheAvanceeCopies, GroupAssignmentSharesItsSubCriteria)
{
    CritereGroupeRechercheAvancee b(CritereGroupeRechercheAvancee::eTypeOperateurLogique::kOu);
    std::weak_ptr<CritereRechercheAvancee> temoin;
    {
        CritereGroupeRechercheAvancee a(CritereGroupeRechercheAvancee::eTypeOperateurLogique::kEt);
        auto sous = std::make_shared<CritereSimpleRechercheAvancee>(kCritereGenre);
        temoin = sous;
        a.SousCriteres().Ajoute(sous);
        b = a;
        sous.reset();
        EXPECT_FALSE(temoin.expired());
        EXPECT_EQ(temoin.use_count(), 2);
        EXPECT_EQ(b.Operateur(), CritereGroupeRechercheAvancee::eTypeOperateurLogique::kEt);
        EXPECT_EQ(b.SousCriteres()[0].get(), a.SousCriteres()[0].get());
    }
    // The source is gone: the sub-criterion lives on in the copy.
    EXPECT_FALSE(temoin.expired());
    EXPECT_TRUE(b.ContientCritere(kCritereGenre));
    CritereGroupeRechercheAvancee &meme = b;
    b = meme;
    EXPECT_EQ(b.SousCriteres().Taille(), 1u);
    b.SousCriteres()[0]->MetsEstActif(false);
    EXPECT_FALSE(b.PossedeAuMoinsUnCritereActif());
}

TEST(CritereRechercheAvanceeCopies, SimpleCriterionCopyHasItsOwnTable)
{
    CritereSimpleRechercheAvancee source(kCritereMot);
    source.MetsParametre(kParametreOperateur, ValeurRechercheAvancee::DepuisChaine(kOperateurContient));
    source.MetsValeur64(42);
    source.ValeurDynamique() = ValeurRechercheAvancee::DepuisNombre(7);
    source.MetsEstActif(false);

    CritereSimpleRechercheAvancee copie(source);
    EXPECT_EQ(copie.Ident(), kCritereMot);
    EXPECT_FALSE(copie.EstActif());
    EXPECT_EQ(copie.Valeur64(), 42u);
    EXPECT_EQ(copie.Parametre(kParametreOperateur).ValeurChaine(), kOperateurContient);
    // A copy-constructed criterion starts with a default dynamic value.
    EXPECT_TRUE(copie.ValeurDynamique().EstVide());
    copie.MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee::DepuisChaine(UniChaine(u"chat")));
    EXPECT_EQ(copie.Parametres().Taille(), 2u);
    EXPECT_EQ(source.Parametres().Taille(), 1u);
    EXPECT_TRUE(source.Parametre(kParametreResultatAttendu).EstVide());

    // An assigned criterion keeps its own dynamic value.
    CritereSimpleRechercheAvancee cible(kCritereGenre);
    cible.ValeurDynamique() = ValeurRechercheAvancee::DepuisNombre(3);
    cible = source;
    EXPECT_EQ(cible.Ident(), kCritereMot);
    EXPECT_EQ(cible.ValeurDynamique().ValeurNombre(), 3);
    EXPECT_EQ(cible.Parametres().Taille(), 1u);
    auto clone = source.Clone();
    EXPECT_FALSE(clone->EstUnGroupe());
    EXPECT_EQ(clone->IdentCritere(), kCritereMot);
}

TEST(FonctionSuccesBooleens, BitTests)
{
    struct Cas {
        char const *nom;
        uint8_t m1, m2;
        bool inverse;
        uint64_t v;
        bool egal;  // FonctionSuccesBooleensEgal
        bool choix; // FonctionSuccesBooleensChoix
    } const kCas[] = {
        {"egal2", 6, 2, false, 2, true, true},      {"egal3", 6, 2, false, 3, true, true},
        {"egal6", 6, 2, false, 6, false, true},     {"inverse2", 6, 2, true, 2, false, false},
        {"inverse6", 6, 2, true, 6, true, false},   {"choix2", 6, 3, false, 2, false, true},
        {"choix4", 6, 3, false, 4, false, false},   {"choix4Inverse", 6, 3, true, 4, true, true},
        {"hautIgnore", 6, 2, false, 0x102, true, true},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ((FonctionSuccesBooleensEgal{c.m1, c.m2, c.inverse})(c.v), c.egal);
        EXPECT_EQ((FonctionSuccesBooleensChoix{c.m1, c.m2, c.inverse})(c.v), c.choix);
    }
}

TEST(ValeurRechercheAvanceeKinds, AccessorsOfOtherKindsShareOneEmptyValue)
{
    ValeurRechercheAvancee const mot =
        ValeurRechercheAvancee::DepuisMot(UniChaine(u"chat"), 12, eLangue::Francais, nbk::ChaineN(u"FR"));
    ValeurRechercheAvancee const nombre = ValeurRechercheAvancee::DepuisNombre(5);
    EXPECT_EQ(mot.ValeurNoMot(), 12u);
    EXPECT_EQ(mot.ValeurLangue(), eLangue::Francais);
    EXPECT_EQ(mot.ValeurIdentDico(), nbk::ChaineN(u"FR"));
    EXPECT_EQ(nombre.ValeurNoMot(), 0u);
    EXPECT_TRUE(nombre.ValeurChaine().EstVide());
    EXPECT_EQ(&mot.ValeurNosFlexions(), &nombre.ValeurNosFlexions());
    EXPECT_EQ(&mot.ValeurOptionsRecherche(), &nombre.ValeurOptionsRecherche());
    EXPECT_TRUE(mot.ValeurNosFlexions().EstVide());

    ValeurRechercheAvancee::ListeNosFlexions nos;
    nos.Ajoute(3);
    ValeurRechercheAvancee const flexions = ValeurRechercheAvancee::DepuisNosFlexions(nos);
    EXPECT_EQ(flexions.ValeurNosFlexions().Taille(), 1u);
    rdico::TableOptionsRecherche options;
    options.Insere(rdico::MalgrayCasse, 1);
    ValeurRechercheAvancee const avecOptions = ValeurRechercheAvancee::DepuisOptionsRecherche(options);
    EXPECT_EQ(avecOptions.ValeurOptionsRecherche().ValeurPour(rdico::MalgrayCasse), 1u);
    EXPECT_EQ(avecOptions, ValeurRechercheAvancee::DepuisOptionsRecherche(options));
    EXPECT_FALSE(avecOptions == ValeurRechercheAvancee::DepuisOptionsRecherche({}));

    EXPECT_EQ(ValeurRechercheAvancee::MotVide.Type(), ValeurRechercheAvancee::eType::kMot);
    EXPECT_EQ(ValeurRechercheAvancee::ChaineVide.Type(), ValeurRechercheAvancee::eType::kChaine);
    EXPECT_FALSE(ValeurRechercheAvancee::MotVide == ValeurRechercheAvancee::ChaineVide);

    ValeurRechercheAvancee avecLiens = mot;
    ValeurRechercheAvancee::TableLiens liens;
    liens.Insere(kLienNoMotPourFragment, UniChaine(u"12"));
    avecLiens.MetsLiensMot(liens);
    EXPECT_EQ(avecLiens.ValeurLiensMot().ValeurPour(kLienNoMotPourFragment).Texte(), u"12");
    EXPECT_FALSE(avecLiens == mot);
    EXPECT_EQ(kLienIdentPourFragment.Texte(), u"identPourFragment");
}

TEST(ValeurDynamiqueRechAvanceeKinds, WordWithoutValueAnswersTheSharedEmptyPair)
{
    MotRechercheAvanceeImpl premier, second;
    second.MetsValeur(4, ValeurDynamiqueRechAvancee(ValeurDynamiqueRechAvancee::ListePairesIdentEtiq{
                             {nbk::ChaineN(u"Economie"), nbk::ChaineN(u"écon.")}}));
    EXPECT_EQ(&premier.Genre(), &second.Genre());
    EXPECT_TRUE(premier.Genre().first.EstVide());
    EXPECT_TRUE(premier.Genre().second.EstVide());
    EXPECT_EQ(second.Domaines().Taille(), 1u);
    EXPECT_TRUE(premier.Domaines().EstVide());
    // A value of another kind answers the empty value of the kind asked for.
    EXPECT_EQ(&second.Valeur(4).ValeurPaireIdentEtiq(), &premier.Nombre());
    EXPECT_TRUE(second.Valeur(4).ValeurListeChaine().EstVide());
    EXPECT_EQ(std::get<2>(second.Valeur(4).ValeurTupleIdentEtiqValNum()), 0u);
    EXPECT_TRUE(second.Valeur(4).ValeurRichesseRime().EstVide());
    EXPECT_TRUE(second.Valeur(4).ValeurListeEntierss().EstVide());
}

TEST(DefinitionSensRechercheAvancee, LabelsSeparatorsByLanguage)
{
    std::vector<UniChaine> const trois = {UniChaine(u"a"), UniChaine(u"b"), UniChaine(u"c")};
    std::vector<UniChaine> const deux = {UniChaine(u"a"), UniChaine(u"b")};
    std::vector<UniChaine> const une = {UniChaine(u"a")};
    struct Cas {
        char const *nom;
        eLangue langue;
        std::vector<UniChaine> const &etiquettes;
        char16_t const *attendu;
    } const kCas[] = {
        {"francaisTrois", eLangue::Francais, trois, u"<i>a</i>, <i>b</i> ou <i>c</i>\u00A0: déf"},
        {"francaisUne", eLangue::Francais, une, u"<i>a</i>\u00A0: déf"},
        {"anglaisDeux", eLangue::Anglais, deux, u"<i>a</i> <i>b</i>: déf"},
        {"aucuneLangue", eLangue::Invalide, deux, u"<i>a</i><i>b</i>déf"},
        {"sansEtiquette", eLangue::Francais, {}, u"déf"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(CalculeurDefinitionSensRechercheAvancee::DonneDefinition(c.langue, c.etiquettes, UniChaine(u"déf"))
                      .Texte(),
                  c.attendu);
    }
}

TEST(DescriptionCritereCatalogue, DescriptionsOfTheCatalogue)
{
    DLocale const francais(DLocale::kFrancaisCanada);
    ListeDescriptionsCritere const &catalogue = PreteDescriptionsCritereCommun(francais);
    ASSERT_EQ(catalogue.Taille(), 20u);
    DescriptionCritere const &inconnu = PreteDescriptionsCritereCommun(francais, UniChaine(u"Inconnu"));
    EXPECT_TRUE(inconnu.Ident().EstVide());
    EXPECT_TRUE(inconnu.Operateurs().EstVide());

    DescriptionCritere const &genre = PreteDescriptionsCritereCommun(francais, kCritereGenre);
    EXPECT_EQ(genre.Valeurs().Taille(), 3u);
    EXPECT_EQ(genre.ValeurDefaut().ValeurChaine(), kGenreEpicene);
    EXPECT_EQ(genre.ValeurEnumerationCriterePourIdent(kGenreFeminin).EtiquetteAbregee().Chaine(), "fém.");
    EXPECT_EQ(&genre.ValeurEnumerationCriterePourIdent(UniChaine(u"Pluriel")), &ValeurEnumerationCritere::Nulle);
    EXPECT_TRUE(ValeurEnumerationCritere::Nulle.Ident().EstVide());

    DescriptionCritere const &mot = PreteDescriptionsCritereCommun(francais, kCritereMot);
    ASSERT_EQ(mot.Operateurs().Taille(), 9u);
    EXPECT_TRUE(mot.Operateurs()[5].EstSeparateur());
    EXPECT_EQ(mot.Operateurs()[4].Etiquette().Chaine(), "anagrammes de");
    EXPECT_EQ(mot.OptionsRechercheDefaut().ValeurPour(rdico::AccepteNonAlpha), 1u);
    EXPECT_EQ(PreteDescriptionsCritereCommun(francais, kCritereRime)
                  .OptionsRechercheDefaut()
                  .ValeurPour(rdico::FusionneSlmtFlexionAvecMemePhonetique),
              1u);
    EXPECT_EQ(PreteDescriptionsCritereCommun(francais, kCritereFrequence).ValeurDefaut().ValeurNombre(), 0);
    EXPECT_EQ(PreteDescriptionsCritereCommun(francais, kCritereTraduction).OptionsEntreeValeur(), 9u);
    EXPECT_EQ(PreteDescriptionsCritereCommun(francais, kCritereDomaine).ValeurDefaut().ValeurChaine(),
              kDomaineEconomie);
}

TEST(DescriptionCritereCatalogue, NewCriteriaTakeTheDefaults)
{
    DLocale const anglais(DLocale::kAnglaisEtatsUnis);
    auto const mot = PreteDescriptionsCritereCommun(anglais, kCritereMot).CreerCritere(UniChaine());
    EXPECT_EQ(mot->Parametre(kParametreOperateur).ValeurChaine(), kOperateurCorrespond);
    EXPECT_EQ(mot->Parametre(kParametreOptionsRecherche).ValeurOptionsRecherche().ValeurPour(rdico::AccepteNonAlpha),
              1u);
    EXPECT_EQ(mot->Parametre(kParametreResultatAttendu), ValeurRechercheAvancee::ChaineVide);

    DescriptionCritere const &region = PreteDescriptionsCritereCommun(anglais, kCritereRegion);
    EXPECT_EQ(region.CreerCritere(UniChaine())->Parametre(kParametreResultatAttendu).ValeurChaine(), kRegionCanada);
    EXPECT_EQ(region.CreerCritere(kRegionUK)->Parametre(kParametreResultatAttendu).ValeurChaine(), kRegionUK);
    EXPECT_FALSE(region.CreerCritere(UniChaine())->Parametres().Contient(kParametreOptionsRecherche));

    auto const proverbe = PreteDescriptionsCritereCommun(anglais, kCritereProverbe).CreerCritere(kRegionUK);
    EXPECT_FALSE(proverbe->Parametres().Contient(kParametreOperateur));
    EXPECT_EQ(
        proverbe->Parametre(kParametreOptionsRecherche).ValeurOptionsRecherche().ValeurPour(rdico::SlmtFormeCanonique),
        1u);
    EXPECT_EQ(proverbe->Parametre(kParametreResultatAttendu), ValeurRechercheAvancee::ChaineVide);
}

TEST(DescriptionCritereCatalogue, ConcurrentFirstCallersGetTheOneCatalogueOfTheirLanguage)
{
    constexpr int kNbFils = 8;
    std::vector<ListeDescriptionsCritere const *> anglais(kNbFils), autres(kNbFils);
    std::vector<std::thread> fils;
    for (int i = 0; i < kNbFils; ++i)
        fils.emplace_back([&, i] {
            anglais[i] = &PreteDescriptionsCritereCommun(DLocale(DLocale::kAnglaisCanada));
            autres[i] = &PreteDescriptionsCritereCommun(DLocale(DLocale::kFrancaisCanada));
        });
    for (std::thread &f : fils)
        f.join();
    for (int i = 0; i < kNbFils; ++i) {
        EXPECT_EQ(anglais[i], anglais[0]);
        EXPECT_EQ(autres[i], autres[0]);
        EXPECT_EQ(anglais[i]->Taille(), 20u);
    }
    EXPECT_NE(anglais[0], autres[0]);
    EXPECT_EQ(&PreteDescriptionsCritereCommun(DLocale()), autres[0]);
}

TEST(DescriptionCritereCopies, CopyMoveAndPerLanguageValues)
{
    DescriptionCritere source = PreteDescriptionsCritereCommun(DLocale(DLocale::kFrancaisCanada), kCritereNombre);
    DescriptionCritere::ListeValeurs francaises;
    francaises.Ajoute(source.Valeurs()[2]);
    source.valeursParLangue.Ajoute({eLangue::Francais, francaises});

    DescriptionCritere const copie(source);
    EXPECT_EQ(copie.ValeursEnumerations(eLangue::Francais).Taille(), 1u);
    EXPECT_EQ(copie.ValeursEnumerations(eLangue::Francais)[0].Ident(), kNombreInvariable);
    EXPECT_EQ(copie.ValeursEnumerations(eLangue::Anglais).Taille(), 3u);

    DescriptionCritere &meme = source;
    source = meme;
    EXPECT_EQ(source.Valeurs().Taille(), 3u);
    EXPECT_EQ(source.Operateurs().Taille(), 2u);

    DescriptionCritere deplacee(std::move(source));
    EXPECT_EQ(deplacee.Valeurs().Taille(), 3u);
    EXPECT_TRUE(source.Valeurs().EstVide());
    EXPECT_TRUE(source.Operateurs().EstVide());
    EXPECT_TRUE(source.valeursParLangue.EstVide());
    source = copie;
    EXPECT_EQ(source.Valeurs().Taille(), 3u);
    DescriptionCritere encore;
    encore = std::move(deplacee);
    EXPECT_TRUE(deplacee.OptionsRechercheDefaut().EstVide());
    EXPECT_EQ(encore.Ident(), kCritereNombre);
}

} // namespace
