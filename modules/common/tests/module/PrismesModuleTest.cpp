// The prisms of the real language modules, loaded from the staged tree by the
// engine's own loader: their place in the shared tree (categories under
// "Inspection › Catégories" for the module's language only, the verbs' forms
// under "Verbes", tenses under "Temps"), their labels in every catalogue of the
// module, and the prisms each word of the real lexicons reports for its
// category and its tense.

#include <QString>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/platform/InfosApplication.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/entry/Libparlance_p.h"
#include "libparlance/engine/Tas.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/prisms/ArborescencePrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "modules/common/lexical/InfoMotLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/module/ModuleLangue.h"
#include "modules/common/module/PrismesModule.h"

namespace {

using ::testing::NiceMock;
using namespace modules;

QString DossierStage()
{
    return QString::fromLocal8Bit(qgetenv("QUORVEL_STAGE_DIR"));
}

// The engine started on the staged installation, the prism tree built anew
// with both modules; everything dropped at the end.
class PrismesModules : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_FALSE(DossierStage().isEmpty());
        libparlance::DechargeLib();
        libparlance::OublieDemarrage();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(DossierStage() + "/App/bin"));
        EmplacementFichiers::OublieDossiersCalcules();
        services = new NiceMock<fixture::ServicesExternesFake>();
        installes = new fixture::ServicesInstalles(services);
        contexte = new NiceMock<fixture::ContextePersoLexique>();
        libparlance::TableErreursChargement table;
        ASSERT_EQ(libparlance::InitLib(*contexte, typPlateformeLinux, 6, true, &table, false, true, false),
                  libparlance::kChargementReussi);
        ArborescencePrisme::ReinitialisePourTests();
    }
    static void TearDownTestSuite()
    {
        ArborescencePrisme::ReinitialisePourTests();
        libparlance::DechargeLib();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
        EmplacementFichiers::OublieDossiersCalcules();
        delete contexte;
        delete installes;
        delete services;
    }

    static lexique::Lexique const &Lexique(eLangue langue)
    {
        // The plug-in's object has the layout of the shared module class this
        // program is built with.
        auto *module = static_cast<ModuleLangue *>(DonneModuleDeLangue(langue));
        EXPECT_NE(module, nullptr);
        lexique::Lexique const *lexique = module != nullptr ? module->DonneLexique() : nullptr;
        EXPECT_NE(lexique, nullptr);
        return *lexique;
    }

    static std::vector<Filtre const *> Enfants(Filtre const *parent)
    {
        std::vector<Filtre const *> enfants;
        for (unsigned int i = 0; i < parent->NbEnfants(); ++i)
            enfants.push_back(parent->EnfantALIndex(i));
        return enfants;
    }

    static inline NiceMock<fixture::ServicesExternesFake> *services = nullptr;
    static inline fixture::ServicesInstalles *installes = nullptr;
    static inline NiceMock<fixture::ContextePersoLexique> *contexte = nullptr;
};

std::string Texte(nbk::ChaineN const &c)
{
    return QString(UniChaine(c)).toStdString();
}

// ---- The tables in the tree ----

TEST_F(PrismesModules, LesCategoriesDeChaqueLangueSontSousCategoriesPourSaLangueSeulement)
{
    Filtre const *categories = Prisme::FiltreCategories();
    std::set<std::string> idsUniques;
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
        SCOPED_TRACE(static_cast<int>(langue));
        eLangue const autre = langue == eLangue::Francais ? eLangue::Anglais : eLangue::Francais;
        std::vector<Filtre const *> propres;
        for (Filtre const *f : Enfants(categories))
            if (f->DonneId().DonneLangues() == IdPrismeModule(langue, kPrismeNoms).DonneLangues())
                propres.push_back(f);
        // Twelve categories, in the table's order, each resolving to the
        // module's own record.
        ASSERT_EQ(propres.size(), 12u);
        for (std::size_t n = 0; n < propres.size(); ++n) {
            EXPECT_EQ(propres[n]->DonneId(), IdPrismeModule(langue, static_cast<eNoPrismeModule>(n)));
            EXPECT_EQ(FiltrePourId(propres[n]->DonneId()), propres[n]);
            EXPECT_TRUE(propres[n]->ActifPourLangue(langue));
            EXPECT_FALSE(propres[n]->ActifPourLangue(autre));
            EXPECT_EQ(propres[n]->DonneFiltrePrincipal(), categories);
            EXPECT_TRUE(idsUniques.insert(Texte(propres[n]->DonneIdUnique())).second)
                << Texte(propres[n]->DonneIdUnique());
            // Unique identifiers name the prism again.
            EXPECT_EQ(Prisme::FiltreAvecIdUnique(propres[n]->DonneIdUnique()), propres[n]);
        }
        // The main categories, and the verbs' forms as the engine's verb
        // count reads them (children of a verb category, verb categories
        // themselves).
        std::vector<eNoPrismeModule> principales;
        for (Filtre const *f : propres)
            if (f->EstCategPrincipale())
                principales.push_back(static_cast<eNoPrismeModule>(f->DonneId().DonneNumero()));
        EXPECT_EQ(principales, (std::vector<eNoPrismeModule>{kPrismeNoms, kPrismeVerbes, kPrismeAdjectifs, kPrismeAdverbes}));
        Filtre const *verbes = FiltrePourId(IdPrismeModule(langue, kPrismeVerbes));
        ASSERT_NE(verbes, nullptr);
        EXPECT_TRUE(verbes->EstCategVerbe());
        std::vector<Filtre const *> formes = Enfants(verbes);
        ASSERT_EQ(formes.size(), 4u);
        for (Filtre const *f : formes) {
            EXPECT_TRUE(f->EstCategVerbe());
            EXPECT_TRUE(f->DescendantDe(categories));
            EXPECT_TRUE(f->ActifPourLangue(langue));
            EXPECT_FALSE(f->ActifPourLangue(autre));
        }
    }
    EXPECT_EQ(Texte(FiltrePourId(IdPrismeModule(eLangue::Francais, kPrismeNoms))->DonneIdUnique()),
              "Inspection_Catégories_Noms");
    EXPECT_EQ(Texte(FiltrePourId(IdPrismeModule(eLangue::Anglais, kPrismeVerbesConjugues))->DonneIdUnique()),
              "Inspection_Catégories_Verbs_Finite verbs");
}

TEST_F(PrismesModules, LesTempsDeChaqueLangue)
{
    Filtre const *temps = Prisme::FiltreTemps();
    std::vector<Filtre const *> francais;
    std::vector<Filtre const *> anglais;
    for (Filtre const *f : Enfants(temps)) {
        if (f->DonneId().DonneTable() == IdPrisme::kIdPrismeFR)
            francais.push_back(f);
        else if (f->DonneId().DonneTable() == IdPrisme::kIdPrismeEN)
            anglais.push_back(f);
    }
    EXPECT_EQ(francais.size(), 11u);
    // English verbs have a present, a past, an infinitive and two
    // participles; its lexicon has no other tense.
    EXPECT_EQ(anglais.size(), 5u);
    for (auto no : {kPrismeTempsImparfait, kPrismeTempsFutur, kPrismeTempsConditionnel, kPrismeTempsSubjonctifPresent,
                    kPrismeTempsSubjonctifImparfait, kPrismeTempsImperatif})
        EXPECT_EQ(FiltreModule(eLangue::Anglais, IdPrismeModule(eLangue::Anglais, no)), nullptr) << no;
}

// Identifiers of other tables, past the table, and languages without module.
TEST_F(PrismesModules, IdentifiantsHorsDeLaTable)
{
    EXPECT_EQ(FiltreModule(eLangue::Francais, IdPrisme(ePrismeCategories)), nullptr);
    EXPECT_EQ(FiltreModule(eLangue::Francais, IdPrismeModule(eLangue::Anglais, kPrismeNoms)), nullptr);
    EXPECT_EQ(FiltreModule(eLangue::Anglais, IdPrismeModule(eLangue::Francais, kPrismeNoms)), nullptr);
    EXPECT_EQ(FiltreModule(eLangue::Francais, IdPrismeModule(eLangue::Francais, kNbPrismesModule)), nullptr);
    EXPECT_EQ(FiltreModule(eLangue::Francais, IdPrisme::DepuisMot(0xFFFD)), nullptr);
    for (eLangue langue : {eLangue::Invalide, eLangue::Autre, static_cast<eLangue>(255)}) {
        EXPECT_EQ(FiltreModule(langue, IdPrismeModule(eLangue::Francais, kPrismeNoms)), nullptr);
        EXPECT_FALSE(PrismeCategorie(langue, lexique::Categorie::Nom, 0).EstValide());
        EXPECT_FALSE(PrismeTemps(langue, lexique::Categorie::Verbe, lexique::traits::kFutur).EstValide());
    }
    // No category for an unknown one, no tense for a verb without a verb form
    // or for another category carrying one.
    EXPECT_FALSE(PrismeCategorie(eLangue::Francais, lexique::Categorie::Autre, 0).EstValide());
    EXPECT_FALSE(PrismeTemps(eLangue::Francais, lexique::Categorie::Verbe, lexique::traits::kPluriel).EstValide());
    EXPECT_FALSE(PrismeTemps(eLangue::Francais, lexique::Categorie::Nom, lexique::traits::kIndicatifPresent).EstValide());
    EXPECT_FALSE(PrismeTemps(eLangue::Anglais, lexique::Categorie::Verbe, lexique::traits::kFutur).EstValide());
}

// Every label is in each catalogue of its module.
TEST_F(PrismesModules, ChaqueLibelleEstDansLesCataloguesDuModule)
{
    struct Catalogues {
        eLangue langue;
        char const *domaine;
        std::vector<char const *> fichiers;
    };
    for (Catalogues const &c :
         {Catalogues{eLangue::Francais, "LingFR",
                     {"modules/fr/po/LibparlanceFrFr.po", "modules/fr/po/LibparlanceFrEn.po",
                      "modules/fr/po/LibparlanceFrEn_CA.po"}},
          Catalogues{eLangue::Anglais, "LingEN",
                     {"modules/en/po/LibparlanceEnEn.po", "modules/en/po/LibparlanceEnEn_CA.po",
                      "modules/en/po/LibparlanceEnFr.po"}}}) {
        for (char const *fichier : c.fichiers) {
            std::ifstream flux(std::string(QUORVEL_SOURCE_DIR) + "/" + fichier);
            ASSERT_TRUE(flux.good()) << fichier;
            std::stringstream contenu;
            contenu << flux.rdbuf();
            for (int n = 0; n < kNbPrismesModule; ++n) {
                Filtre const *f = FiltreModule(c.langue, IdPrismeModule(c.langue, static_cast<eNoPrismeModule>(n)));
                if (f == nullptr)
                    continue;
                EXPECT_EQ(f->DonneChaine().Domaine(), c.domaine);
                std::string const msgid(f->DonneChaine().Chaine());
                EXPECT_NE(contenu.str().find("msgid \"" + msgid + "\"\nmsgstr \""), std::string::npos)
                    << fichier << ": " << msgid;
            }
        }
    }
}

// ---- The prisms of the words of the real lexicons ----

struct CasMot {
    eLangue langue;
    char16_t const *forme;
    lexique::Categorie categorie;
    // A feature the reading must carry (0: any reading of the category).
    uint32_t trait;
    eNoPrismeModule prismeCategorie;
    // kNbPrismesModule: no tense.
    eNoPrismeModule prismeTemps;
    // The word is also an adverb of the heaviness prisms.
    bool lourd;
};

using lexique::Categorie;
namespace t = lexique::traits;
constexpr eLangue FR = eLangue::Francais;
constexpr eLangue EN = eLangue::Anglais;
constexpr eNoPrismeModule kSans = kNbPrismesModule;

std::vector<CasMot> const kMots = {
    {FR, u"maison", Categorie::Nom, 0, kPrismeNoms, kSans, false},
    {FR, u"Paris", Categorie::NomPropre, 0, kPrismeNomsPropres, kSans, false},
    {FR, u"heureuse", Categorie::Adjectif, 0, kPrismeAdjectifs, kSans, false},
    {FR, u"rapidement", Categorie::Adverbe, 0, kPrismeAdverbes, kSans, true},
    {FR, u"souvent", Categorie::Adverbe, 0, kPrismeAdverbes, kSans, false},
    {FR, u"mangeons", Categorie::Verbe, t::kIndicatifPresent, kPrismeVerbesConjugues, kPrismeTempsPresent, false},
    {FR, u"mangeait", Categorie::Verbe, t::kImparfait, kPrismeVerbesConjugues, kPrismeTempsImparfait, false},
    {FR, u"mangea", Categorie::Verbe, t::kPasseSimple, kPrismeVerbesConjugues, kPrismeTempsPasseSimple, false},
    {FR, u"mangera", Categorie::Verbe, t::kFutur, kPrismeVerbesConjugues, kPrismeTempsFutur, false},
    {FR, u"mangerait", Categorie::Verbe, t::kConditionnel, kPrismeVerbesConjugues, kPrismeTempsConditionnel, false},
    {FR, u"mangeassions", Categorie::Verbe, t::kSubjonctifImparfait, kPrismeVerbesConjugues,
     kPrismeTempsSubjonctifImparfait, false},
    {FR, u"manger", Categorie::Verbe, t::kInfinitif, kPrismeInfinitifs, kPrismeTempsInfinitif, false},
    {FR, u"mangé", Categorie::Verbe, t::kParticipePasse, kPrismeParticipes, kPrismeTempsParticipePasse, false},
    {FR, u"mangeant", Categorie::Verbe, t::kParticipePresent, kPrismeParticipes, kPrismeTempsParticipePresent, false},
    {FR, u"le", Categorie::Determinant, 0, kPrismeDeterminants, kSans, false},
    {FR, u"nous", Categorie::Pronom, 0, kPrismePronoms, kSans, false},
    {FR, u"dans", Categorie::Preposition, 0, kPrismePrepositions, kSans, false},
    {FR, u"et", Categorie::Conjonction, 0, kPrismeConjonctions, kSans, false},
    {EN, u"house", Categorie::Nom, 0, kPrismeNoms, kSans, false},
    {EN, u"London", Categorie::NomPropre, 0, kPrismeNomsPropres, kSans, false},
    {EN, u"happy", Categorie::Adjectif, 0, kPrismeAdjectifs, kSans, false},
    {EN, u"quickly", Categorie::Adverbe, 0, kPrismeAdverbes, kSans, true},
    {EN, u"walks", Categorie::Verbe, t::kIndicatifPresent, kPrismeVerbesConjugues, kPrismeTempsPresent, false},
    {EN, u"walked", Categorie::Verbe, t::kPasseSimple, kPrismeVerbesConjugues, kPrismeTempsPasseSimple, false},
    {EN, u"walking", Categorie::Verbe, t::kParticipePresent, kPrismeParticipes, kPrismeTempsParticipePresent, false},
    {EN, u"the", Categorie::Determinant, 0, kPrismeDeterminants, kSans, false},
    {EN, u"and", Categorie::Conjonction, 0, kPrismeConjonctions, kSans, false},
    {EN, u"in", Categorie::Preposition, 0, kPrismePrepositions, kSans, false},
};

TEST_F(PrismesModules, ChaqueMotDonneLePrismeDeSaCategorieEtDeSonTemps)
{
    for (CasMot const &cas : kMots) {
        SCOPED_TRACE(QString::fromUtf16(cas.forme).toStdString());
        std::vector<lexique::Lexique::Lecture> lectures;
        Lexique(cas.langue).Lectures(nbk::ChaineN(std::u16string_view(cas.forme)), lectures);
        lexique::Lexique::Lecture const *lecture = nullptr;
        for (auto const &l : lectures)
            if (l.categorie == cas.categorie && (cas.trait == 0 || (l.traits & cas.trait) != 0)) {
                lecture = &l;
                break;
            }
        ASSERT_NE(lecture, nullptr) << "no such reading in the lexicon";
        InfoMotLexique const mot(cas.langue, *lecture);

        IdPrisme const categorie = IdPrismeModule(cas.langue, cas.prismeCategorie);
        std::vector<IdPrisme> attendus{categorie};
        if (cas.prismeTemps != kSans)
            attendus.push_back(IdPrismeModule(cas.langue, cas.prismeTemps));
        // Asked from the root: every prism of the word.
        std::vector<IdPrisme> tous;
        mot.DonnePrismes(true, IdPrisme(Prisme::DonneRacinePrismes()), tous);
        std::vector<IdPrisme> sansLourdeur;
        bool lourd = false;
        for (IdPrisme id : tous)
            if (id == IdPrisme(ePrismeAdverbesEnMent) || id == IdPrisme(ePrismeAdverbesEnLy))
                lourd = true;
            else
                sansLourdeur.push_back(id);
        EXPECT_EQ(sansLourdeur, attendus);
        EXPECT_EQ(lourd, cas.lourd);
        // The written and the corrected forms have one category.
        std::vector<IdPrisme> corrige;
        mot.DonnePrismes(false, IdPrisme(Prisme::DonneRacinePrismes()), corrige);
        EXPECT_EQ(corrige, tous);
        // The identifiers of every detection, which the analysis records
        // ask with, get the heaviness alone: no detection per word.
        std::vector<IdPrisme> toutesDetections;
        mot.DonnePrismes(true, IdPrisme(), toutesDetections);
        EXPECT_EQ(toutesDetections.size(), cas.lourd ? 1u : 0u);

        // Asked for one branch: only what lies under it, or above it.
        auto demande = [&mot](IdPrisme prisme) {
            std::vector<IdPrisme> ids;
            mot.DonnePrismes(true, prisme, ids);
            return ids;
        };
        // The prisms it names as those it chooses from are all of its own, and
        // a branch asked gets those of them that lie under it or above it.
        InfoMotImpl::PrismesPossibles const possibles = mot.DonnePrismesPossibles();
        ASSERT_GE(possibles.nombre, 0);
        std::vector<IdPrisme> const nommes(possibles.ids, possibles.ids + possibles.nombre);
        EXPECT_EQ(nommes, tous);
        for (IdPrisme const branche :
             {IdPrisme(ePrismeCategories), IdPrisme(ePrismeInspection), IdPrisme(ePrismeTemps), IdPrisme(ePrismeStyle),
              IdPrisme(ePrismeVigimel), IdPrisme(ePrismeDocumentsMentionnes), categorie,
              IdPrismeModule(cas.langue, kPrismeVerbes)}) {
            Filtre const *filtreBranche = FiltrePourId(branche);
            ASSERT_NE(filtreBranche, nullptr);
            std::vector<IdPrisme> attendus;
            for (IdPrisme const id : nommes) {
                Filtre const *filtre = FiltrePourId(id);
                if (filtre != nullptr && (filtre->DescendantDeOuEgal(filtreBranche) || filtreBranche->DescendantDe(filtre)))
                    attendus.push_back(id);
            }
            EXPECT_EQ(demande(branche), attendus) << branche.DonneMot();
            std::vector<IdPrisme> corrige;
            mot.DonnePrismes(false, branche, corrige);
            EXPECT_EQ(corrige, attendus) << branche.DonneMot();
        }
        EXPECT_EQ(demande(IdPrisme(ePrismeCategories)), std::vector<IdPrisme>{categorie});
        EXPECT_EQ(demande(IdPrisme(ePrismeInspection)), std::vector<IdPrisme>{categorie});
        EXPECT_EQ(demande(categorie), std::vector<IdPrisme>{categorie});
        EXPECT_EQ(demande(IdPrisme(ePrismeTemps)),
                  cas.prismeTemps == kSans ? std::vector<IdPrisme>{}
                                           : std::vector<IdPrisme>{IdPrismeModule(cas.langue, cas.prismeTemps)});
        bool const verbe = cas.categorie == Categorie::Verbe;
        EXPECT_EQ(demande(IdPrismeModule(cas.langue, kPrismeVerbes)),
                  verbe ? std::vector<IdPrisme>{categorie} : std::vector<IdPrisme>{});
        // A heavy adverb is also a style detection of the correction prism;
        // nothing else is.
        EXPECT_EQ(demande(IdPrisme(ePrismeCorrection)).size(), cas.lourd ? 1u : 0u);
        // Neither the other language's categories, nor a prism that does not
        // exist.
        EXPECT_TRUE(demande(IdPrismeModule(cas.langue == FR ? EN : FR, cas.prismeCategorie)).empty());
        EXPECT_TRUE(demande(IdPrismeModule(cas.langue, kNbPrismesModule)).empty());
    }
}

// The prisms a word names are those of the reading it shows, worked out as
// the plain functions do, whatever reading the word was made with, whatever
// reading the analyser set afterwards, and in its copies.
TEST_F(PrismesModules, LesPrismesGardesSontCeuxDeLaLectureMontree)
{
    std::vector<uint32_t> masques{0, ~uint32_t{0}, lexique::traits::kIndicatifPresent | lexique::traits::kParticipePasse,
                                  lexique::traits::kInfinitif | lexique::traits::kParticipePresent,
                                  lexique::traits::kFutur | lexique::traits::kPluriel};
    for (uint32_t bit = 0; bit < 32; ++bit)
        masques.push_back(uint32_t{1} << bit);
    struct Lu {
        lexique::Categorie categorie;
        uint32_t traits;
    };
    std::vector<Lu> lus;
    for (uint32_t c = 0; c < lexique::kNbCategories; ++c)
        for (uint32_t m : masques)
            lus.push_back({static_cast<lexique::Categorie>(c), m});
    auto attendus = [](eLangue langue, bool lourd, Lu const &lu) {
        std::vector<IdPrisme> ids;
        if (lourd)
            ids.push_back(IdPrisme(langue == eLangue::Francais ? ePrismeAdverbesEnMent : ePrismeAdverbesEnLy));
        for (IdPrisme id : {PrismeCategorie(langue, lu.categorie, lu.traits), PrismeTemps(langue, lu.categorie, lu.traits)})
            if (id.EstValide())
                ids.push_back(id);
        return ids;
    };
    auto nommes = [](InfoMotLexique const &mot) {
        InfoMotImpl::PrismesPossibles const p = mot.DonnePrismesPossibles();
        EXPECT_GE(p.nombre, 0);
        return std::vector<IdPrisme>(p.ids, p.ids + std::max(p.nombre, 0));
    };
    Tas tas(4096, 4096);
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais, eLangue::Autre}) {
        for (std::size_t i = 0; i < lus.size(); ++i) {
            Lu const &lu = lus[i];
            Lu const &autre = lus[(i * 7 + 3) % lus.size()];
            SCOPED_TRACE(testing::Message() << static_cast<int>(langue) << " " << static_cast<int>(lu.categorie) << " "
                                            << lu.traits << " then " << static_cast<int>(autre.categorie) << " "
                                            << autre.traits);
            lexique::Lexique::Lecture lecture;
            lecture.forme = langue == eLangue::Francais ? u"rapidement" : u"quickly";
            lecture.categorie = lu.categorie;
            lecture.traits = lu.traits;
            InfoMotLexique mot(langue, lecture);
            bool const lourd = InfoMotLexique::EstAdverbeLourd(langue, lu.categorie, lecture.forme);
            EXPECT_EQ(nommes(mot), attendus(langue, lourd, lu));
            EXPECT_EQ(mot.DonnePrismeCategorie(), PrismeCategorie(langue, lu.categorie, lu.traits));
            EXPECT_EQ(mot.DonnePrismeTemps(), PrismeTemps(langue, lu.categorie, lu.traits));
            // The analyser's reading in the word's context: the heaviness
            // stays the form's own.
            mot.MetsLecturePrismes(autre.categorie, autre.traits);
            EXPECT_EQ(nommes(mot), attendus(langue, lourd, autre));
            EXPECT_EQ(mot.DonnePrismeTemps(), PrismeTemps(langue, autre.categorie, autre.traits));
            InfoMotLexique const copie(mot);
            EXPECT_EQ(nommes(copie), attendus(langue, lourd, autre));
            auto const *clone = dynamic_cast<InfoMotLexique const *>(mot.Clone(&tas));
            ASSERT_NE(clone, nullptr);
            EXPECT_EQ(nommes(*clone), attendus(langue, lourd, autre));
            // And back to the word's own reading.
            mot.MetsLecturePrismes(lu.categorie, lu.traits);
            EXPECT_EQ(nommes(mot), attendus(langue, lourd, lu));
            EXPECT_EQ(nommes(copie), attendus(langue, lourd, autre));
            // The reading with its prisms worked out beforehand, for this
            // language or, worked out for another, taken as the reading alone.
            for (eLangue pour : {langue, langue == eLangue::Francais ? eLangue::Anglais : eLangue::Francais}) {
                InfoMotLexique avec(langue, lecture);
                avec.MetsLecturePrismes(InfoMotLexique::DonneLecturePrismes(pour, autre.categorie, autre.traits));
                EXPECT_EQ(nommes(avec), attendus(langue, lourd, autre)) << static_cast<int>(pour);
                EXPECT_EQ(Texte(avec.DonneNature(UniChaine(), nullptr)), Texte(copie.DonneNature(UniChaine(), nullptr)));
            }
        }
    }
}

} // namespace
