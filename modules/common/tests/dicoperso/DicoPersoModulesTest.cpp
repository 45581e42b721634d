// The personal-dictionary content of the staged French and English modules, loaded
// by the engine's real loader: the shared description with both languages, and
// the inflected forms the modules generate for real words, checked against the
// forms the staged lexicons give those words (each word's own forms are left out
// of what the generation may copy, so the words stand for new ones).

#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/platform/InfosApplication.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/entry/Libparlance_p.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPersoMultilingue.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "modules/common/dicoperso/DescriptionDicoPerso.h"
#include "modules/common/dicoperso/EntreeDicoPerso.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/module/ModuleLangue.h"
#include "modules/fr/HAspireFR.h"

namespace {

using ::testing::NiceMock;
using rdico::StructuresDicosPerso;

QString DossierStage()
{
    // An unset variable gives an empty string, which SetUpTestSuite turns into a failure before
    // anything is loaded.
    return QString::fromLocal8Bit(qgetenv("QUORVEL_STAGE_DIR"));
}

// Copies the library's list into a std::vector, so that it can be compared with a braced list of
// expected values and printed by the test framework on failure.
template <typename T>
std::vector<T> V(nbk::ListeC<T> const &l)
{
    return std::vector<T>(l.begin(), l.end());
}

// Turns UTF-16 into a narrow string for traces and failure messages.
std::string U8(std::u16string const &s)
{
    return to_string(nbk::ChaineN(std::u16string_view(s)));
}

// The engine started once over the staged installation, for the whole program.
class Modules : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. An ASSERT that fails here only leaves this
    // function, so the steps after it are skipped; the order of the steps matters, as noted below.
    static void SetUpTestSuite()
    {
        ASSERT_FALSE(DossierStage().isEmpty());
        services = new NiceMock<fixture::ServicesExternesFake>;
        // Built on services, so TearDownTestSuite deletes it before services.
        installes = new fixture::ServicesInstalles(services);
        contexte = new NiceMock<fixture::ContextePersoLexique>;
        // Drops whatever an earlier start in the same process left behind, so that InitLib begins
        // afresh.
        libparlance::DechargeLib();
        libparlance::OublieDemarrage();
        // The application folder has to point into the staged installation before InitLib looks
        // for its files. Folders computed earlier are then forgotten, as they may derive from the
        // previous application folder.
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(DossierStage() + "/App/bin"));
        EmplacementFichiers::OublieDossiersCalcules();
        libparlance::TableErreursChargement table;
        ASSERT_EQ(libparlance::InitLib(*contexte, typPlateformeLinux, 6, true, &table, false, true, false),
                  libparlance::kChargementReussi);
        InitLocaleLibparlance(*contexte->localisationPartagee);
        InitLocaleLingML(*contexte->localisationPartagee);
        // Reset once the modules are loaded, so that the shared description cannot be one made
        // before they were there.
        StructuresDicosPerso::_ReinitialisePartage();
    }
    static void TearDownTestSuite()
    {
        // The shared description is dropped while the modules are still loaded, and the library is
        // unloaded after it.
        StructuresDicosPerso::_ReinitialisePartage();
        libparlance::DechargeLib();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
        EmplacementFichiers::OublieDossiersCalcules();
        // Deleted in the reverse order of creation. If setup stopped early, the pointers not yet
        // set are null and delete does nothing.
        delete contexte;
        delete installes;
        delete services;
    }

    // The cast is unchecked: the language asked for must have a module of this family. Lexique
    // also uses the result without a null test, so that module must be loaded.
    static modules::ModuleLangue *Module(eLangue langue)
    {
        return static_cast<modules::ModuleLangue *>(DonneModuleDeLangue(langue));
    }
    static lexique::Lexique const *Lexique(eLangue langue) { return Module(langue)->DonneLexique(); }

    // A new entry of the language made by the engine's factory, begun with the word
    // and given the category.
    static std::shared_ptr<modules::EntreeDicoPerso> Entree(uint32_t langue, char16_t const *mot, uint32_t categ,
                                                            bool feminin = false)
    {
        rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso createur;
        std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> e = createur.CreeInfoFormeCanoniqueDicoPerso(langue);
        // The factory returns the engine's base type. The cast gives null if the entry made for
        // the language is of another type, and callers test for that.
        auto entree = std::dynamic_pointer_cast<modules::EntreeDicoPerso>(e);
        if (!entree)
            return nullptr;
        // The category goes in before the word, so that it is already known when the word is taken
        // in.
        entree->_MetsCateg(categ);
        entree->InitAvecForme(nbk::ChaineN(mot));
        // The gender is touched only when feminine is asked for; otherwise the entry keeps what it
        // received from the word.
        if (feminin)
            entree->MetsFeminin(true);
        return entree;
    }

    // The forms the lexicon gives the lemma in the category.
    static std::vector<std::u16string> FormesLexique(eLangue langue, char16_t const *lemme, lexique::Categorie c)
    {
        // Formes fills the vector with readings and only their forms are kept. Duplicates are not
        // removed, which does no harm as the caller only searches the list.
        std::vector<lexique::Lexique::Lecture> lectures;
        Lexique(langue)->Formes(nbk::ChaineN(lemme), 0, lectures, c);
        std::vector<std::u16string> formes;
        for (auto const &l : lectures)
            formes.push_back(l.forme);
        return formes;
    }

    // Raw static pointers, because the objects are shared by all tests of the suite and are
    // created and deleted by hand in the two suite functions.
    static NiceMock<fixture::ServicesExternesFake> *services;
    static fixture::ServicesInstalles *installes;
    static NiceMock<fixture::ContextePersoLexique> *contexte;
};

NiceMock<fixture::ServicesExternesFake> *Modules::services = nullptr;
fixture::ServicesInstalles *Modules::installes = nullptr;
NiceMock<fixture::ContextePersoLexique> *Modules::contexte = nullptr;

TEST_F(Modules, TheDescriptionOffersFrenchEnglishAndBilingual)
{
    StructuresDicosPerso const &s = StructuresDicosPerso::Partage();
    // 2 is French and 4 is English, as the labels checked at the end show; 6 is the bilingual
    // choice.
    EXPECT_EQ(V(s.LanguesPossiblesPourDicosPerso()), (std::vector<uint32_t>{2, 4, 6}));
    EXPECT_EQ(V(s.CategsPossiblesPourLangue(2)), (std::vector<uint32_t>{1, 2, 3, 4, 6, 7, 8, 9}));
    EXPECT_EQ(V(s.CategsPossiblesPourLangue(4)), (std::vector<uint32_t>{1, 2, 3, 4, 6, 7, 8, 9}));
    // The French panel is the first a module adds, the English one the second.
    uint8_t const panneauFR = s.InfoCategPourNo(2, 1)->SortePanneauMorpho();
    uint8_t const panneauEN = s.InfoCategPourNo(4, 1)->SortePanneauMorpho();
    EXPECT_EQ(panneauFR, 3);
    EXPECT_EQ(panneauEN, 4);
    EXPECT_EQ(s.PanneauFlexionsSelonSorte(panneauFR).TypesFormesFlechies().Taille(), 4u);
    EXPECT_EQ(s.PanneauFlexionsSelonSorte(panneauEN).TypesFormesFlechies().Taille(), 2u);
    // Category 8, the verb, has no inflection panel although verbs do inflect: their forms come
    // from a model verb, as the tweeter checks below show.
    EXPECT_EQ(s.InfoCategPourNo(2, 8)->SortePanneauMorpho(), s.SortePasDeFlexion());
    for (uint32_t langue : {2u, 4u}) {
        SCOPED_TRACE(langue);
        EXPECT_EQ(V(s.AttributsCommunsPourLangue(langue).TousLesTraitsPossibles()),
                  (std::vector<uint32_t>{2, 801, 802}));
        EXPECT_EQ(V(s.AttributsPourCateg(langue, 6).TousLesTraitsPossibles()),
                  (std::vector<uint32_t>{601, 611, 621, 641, 671}));
    }
    EXPECT_EQ(s.InfoLanguePourNo(2).DonneEtiquette().Chaine(), "Français");
    EXPECT_EQ(s.InfoLanguePourNo(4).DonneEtiquette().Chaine(), "Anglais");
}

TEST_F(Modules, CategoryTextsAndExportStrings)
{
    StructuresDicosPerso const &s = StructuresDicosPerso::Partage();
    // The context is shared by the whole suite, so a locale set here stays in force until it is
    // set again; this test sets it before each group of texts.
    contexte->locale = DLocale(DLocale::kAnglaisCanada);
    EXPECT_EQ(to_string(s.InfoCategPourNo(4, 1)->ChaineCateg(*contexte, 3, 0, 3)), "noun");
    EXPECT_EQ(to_string(s.InfoCategPourNo(2, 2)->ChaineCateg(*contexte, 7, 0, 15)), "adj.");
    contexte->locale = DLocale(DLocale::kFrancaisCanada);
    EXPECT_EQ(to_string(s.InfoCategPourNo(2, 1)->ChaineCateg(*contexte, 3, 0, 12)), "nom féminin");
    auto chat = Entree(2, u"chat", 1);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(to_string(chat->ChaineCateg(*contexte, 3)), "nom masculin");
    // The category comes from the argument and not from the entry: chat is a noun, yet asking for
    // 8 gives the verb's name.
    EXPECT_EQ(to_string(chat->DonneChaineExportationSelonCategDicoPerso(*contexte, 8)), "Verbe");
    // The English name is recognised while the locale is French, and so is the French one below:
    // reading a name does not depend on the display language.
    EXPECT_EQ(chat->DonneCategSelonChaine(nbk::ChaineN(u"Verb")), 8u);
    EXPECT_EQ(chat->DonneCategSelonChaine(nbk::ChaineN(u"Nom")), 1u);
    // Case counts: "Nom" is accepted above, while "nom" is refused.
    EXPECT_FALSE(chat->CategValideSelonChaine(nbk::ChaineN(u"nom")));
    contexte->locale = DLocale(DLocale::kAnglaisEtatsUnis);
    // A French entry gives an English name here, so the text follows the context's locale and not
    // the entry's language.
    EXPECT_EQ(to_string(chat->DonneChaineExportationSelonCategDicoPerso(*contexte, 7)), "Abbreviation");
}

// One word to inflect. categ and categorieLexique must name the same category, once as the entry's
// number and once as the lexicon's value: 1 goes with Nom, 2 with Adjectif and 8 with Verbe.
struct CasMot {
    char16_t const *mot;
    uint32_t categ;
    bool feminin;
    lexique::Categorie categorieLexique;
    // Forms that the generation must give (each also a form of the lexicon).
    std::vector<std::u16string> attendues;
};

// Checks in two directions: each generated form must be in the lexicon, and each expected form
// must have been generated. Lexicon forms that the generation does not give are accepted unless
// listed as expected. The two helpers come in as function pointers because they are protected
// members of the fixture, which this free function cannot name.
void VerifieMots(eLangue langue, uint32_t noLangue, std::vector<CasMot> const &cas,
                 std::shared_ptr<modules::EntreeDicoPerso> (*entree)(uint32_t, char16_t const *, uint32_t, bool),
                 std::vector<std::u16string> (*lexique)(eLangue, char16_t const *, lexique::Categorie))
{
    for (CasMot const &c : cas) {
        SCOPED_TRACE(U8(c.mot));
        // The gender is passed explicitly, since a default argument is not available through a
        // function pointer.
        auto e = entree(noLangue, c.mot, c.categ, c.feminin);
        ASSERT_NE(e, nullptr);
        std::vector<std::u16string> generees;
        for (auto const &f : e->FormesFlechies())
            generees.emplace_back(f.Forme().Prete());
        std::vector<std::u16string> const duLexique = lexique(langue, c.mot, c.categorieLexique);
        // Stops at a word the lexicon does not know, where otherwise each generated form would be
        // reported as wrong. An ASSERT leaves this function, so the words after it are not
        // checked.
        ASSERT_FALSE(duLexique.empty());
        for (std::u16string const &f : generees)
            EXPECT_NE(std::find(duLexique.begin(), duLexique.end(), f), duLexique.end()) << U8(f);
        for (std::u16string const &f : c.attendues)
            EXPECT_NE(std::find(generees.begin(), generees.end(), f), generees.end()) << U8(f);
        EXPECT_TRUE(e->EstUneConfigLegale(nullptr));
    }
}

TEST_F(Modules, FrenchInflectionsMatchTheLexicon)
{
    using lexique::Categorie;
    // The words differ in how their endings change: journal becomes journaux, bateau takes an x,
    // nez stays as it is, lancer needs ç before a and o, and nager keeps its e there.
    std::vector<CasMot> const cas = {
        {u"maison", 1, true, Categorie::Nom, {u"maison", u"maisons"}},
        {u"journal", 1, false, Categorie::Nom, {u"journaux"}},
        {u"bateau", 1, false, Categorie::Nom, {u"bateaux"}},
        {u"animal", 1, false, Categorie::Nom, {u"animaux"}},
        {u"nez", 1, false, Categorie::Nom, {u"nez"}},
        {u"grand", 2, false, Categorie::Adjectif, {u"grands", u"grande", u"grandes"}},
        {u"heureux", 2, false, Categorie::Adjectif, {u"heureuse", u"heureuses"}},
        {u"actif", 2, false, Categorie::Adjectif, {u"active", u"actives"}},
        {u"national", 2, false, Categorie::Adjectif, {u"nationaux", u"nationale"}},
        {u"chanter", 8, false, Categorie::Verbe, {u"chantons", u"chantèrent", u"chanterions"}},
        {u"lancer", 8, false, Categorie::Verbe, {u"lançons", u"lançait"}},
        {u"nager", 8, false, Categorie::Verbe, {u"nageons", u"nageait"}},
        {u"choisir", 8, false, Categorie::Verbe, {u"choisissons", u"choisirent"}},
        {u"vendre", 8, false, Categorie::Verbe, {u"vendons", u"vendit"}},
    };
    VerifieMots(eLangue::Francais, 2, cas, &Entree, &FormesLexique);
    auto verbe = Entree(2, u"tweeter", 8);
    // No model was given, so aimer was inferred from the word, and the entry reports its
    // inflections as inferred.
    EXPECT_EQ(verbe->ModeleVerbe(), nbk::ChaineN(u"aimer"));
    EXPECT_TRUE(verbe->FlexionsSontInferees());
    // A verb has a whole conjugation; a bound is used rather than an exact count.
    EXPECT_GT(verbe->FormesFlechies().Taille(), 30u);
    verbe->MetsModeleVerbe(nbk::ChaineN(u"finir"));
    std::vector<std::u16string> generees;
    for (auto const &f : verbe->FormesFlechies())
        generees.emplace_back(f.Forme().Prete());
    // Conjugated like finir, the stem tweet- gives tweetissons, where aimer would give tweetons.
    EXPECT_NE(std::find(generees.begin(), generees.end(), u"tweetissons"), generees.end());
}

TEST_F(Modules, EnglishInflectionsMatchTheLexicon)
{
    using lexique::Categorie;
    // Covers the plain ending and the spelling changes: es after x and sh, y turning into ies and
    // ied, and the silent e of bake dropped in baking.
    std::vector<CasMot> const cas = {
        {u"cat", 1, false, Categorie::Nom, {u"cats"}},
        {u"box", 1, false, Categorie::Nom, {u"boxes"}},
        {u"city", 1, false, Categorie::Nom, {u"cities"}},
        {u"jump", 8, false, Categorie::Verbe, {u"jumps", u"jumped", u"jumping"}},
        {u"bake", 8, false, Categorie::Verbe, {u"bakes", u"baked", u"baking"}},
        {u"marry", 8, false, Categorie::Verbe, {u"marries", u"married"}},
        {u"push", 8, false, Categorie::Verbe, {u"pushes", u"pushed"}},
    };
    VerifieMots(eLangue::Anglais, 4, cas, &Entree, &FormesLexique);
}

TEST_F(Modules, FrenchElisionFollowsTheAspiratedHTable)
{
    // The word x serves only to make an entry through which the language's description can be
    // reached.
    modules::DescriptionDicoPerso const &fr = Entree(2, u"x", 1)->Description();
    // The expected letter is f for optional, o for obligatory and i for forbidden elision. A mute
    // h (homme, hôtel) is optional, a vowel (arbre) obligatory, and a consonant or aspirated h
    // forbidden. haricots and Hauteur show that a plural and a capital are recognised too.
    struct Cas {
        char16_t const *mot;
        char const *attendu;
    } const cas[] = {{u"homme", "f"}, {u"hibou", "i"}, {u"haricots", "i"}, {u"Hauteur", "i"},
                     {u"arbre", "o"}, {u"table", "i"}, {u"hôtel", "f"},    {u"hallucination", "f"}};
    for (Cas const &c : cas) {
        nbk::ChaineN const mot(c.mot);
        SCOPED_TRACE(to_string(mot));
        bool const f = fr.ElisionFacultative(mot);
        bool const o = fr.ElisionObligatoire(mot);
        bool const i = fr.ElisionInterdite(mot);
        // The three answers must exclude one another and leave no gap: exactly one holds for each
        // word. This also makes the choice of letter below unambiguous.
        EXPECT_EQ(int(f) + int(o) + int(i), 1);
        EXPECT_EQ(std::string(f ? "f" : o ? "o" : "i"), c.attendu);
    }
    modules::DescriptionDicoPerso const &en = Entree(4, u"x", 1)->Description();
    // English has no elision, so it is forbidden even before a vowel.
    EXPECT_TRUE(en.ElisionInterdite(nbk::ChaineN(u"apple")));
}

TEST_F(Modules, EveryAspiratedHWordIsInTheLexicon)
{
    lexique::Lexique const *lex = Lexique(eLangue::Francais);
    ASSERT_NE(lex, nullptr);
    // Goes through the whole table by index. Each word must exist in the lexicon, which catches
    // misspellings, and must be recognised by the look-up that is meant to find it.
    for (std::size_t i = 0; i < modules::fr::NbMotsHAspire(); ++i) {
        nbk::ChaineN const mot(modules::fr::MotHAspire(i));
        EXPECT_TRUE(lex->Existe(mot)) << to_string(mot);
        EXPECT_TRUE(modules::fr::CommenceParHAspire(mot)) << to_string(mot);
    }
}

TEST_F(Modules, EntriesRoundTripThroughTheirRecord)
{
    auto e = Entree(2, u"journal", 1);
    e->MetsIdentificateur(7);
    e->AjouteTraitBooleen(801);
    // 801 is one of the traits common to the language's categories, so the entry stays legal and
    // can be checked as such after reading.
    nbk::TamponMemoire tampon;
    e->Ecris(tampon);
    // Writing leaves the buffer at its end; it is set back so that Lis starts at the first byte.
    tampon.PositionneAuDebut();
    rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso createur;
    // The record is read into an entry made by the same factory for the same language, so that it
    // has the module's own type.
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> lue = createur.CreeInfoFormeCanoniqueDicoPerso(2);
    lue->Lis(tampon);
    EXPECT_TRUE(*lue == *e);
    EXPECT_EQ(lue->Langue(), 2u);
    EXPECT_TRUE(lue->EstUneConfigLegale(nullptr));
    // A feminine noun read back keeps its gender when its forms are made again.
    auto maison = Entree(2, u"maison", 1, true);
    nbk::TamponMemoire t2;
    maison->Ecris(t2);
    t2.PositionneAuDebut();
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> relue = createur.CreeInfoFormeCanoniqueDicoPerso(2);
    relue->Lis(t2);
    // Makes the forms again from the word. If the gender had been lost in the record, they would
    // now be those of a masculine noun.
    relue->MetsAJourFlexionSelonForme(true, false);
    EXPECT_TRUE(relue->EstFeminin());
    // Type 4 holds the plural once the noun is feminine; for an entry not marked feminine the
    // plural is under type 2, as the steps of the next test show.
    EXPECT_EQ(relue->FormePourFormeFlechieAvecType(4), nbk::ChaineN(u"maisons"));
    // A trait of no French attribute makes it illegal; the repair removes it.
    lue->MetsValeurDuTrait(701, 1, false);
    EXPECT_FALSE(lue->EstUneConfigLegale(nullptr));
    lue->RepareConfig();
    EXPECT_TRUE(lue->EstUneConfigLegale(nullptr));
}

// An entry keeps the forms it generated last and what they came from, so that
// setting the same form again infers nothing: every change of what they come
// from must still give that change's forms, and a copy must not share them.
TEST_F(Modules, RegeneratedFormsFollowEveryChange)
{
    auto e = Entree(2, u"maison", 1);
    ASSERT_TRUE(e);
    // Reads the entry as it is at the moment of the call, and copies the text so that a later
    // change to the entry cannot affect the result.
    auto forme = [&e](uint8_t type) { return std::u16string(e->FormePourFormeFlechieAvecType(type).Prete()); };
    // A named change to the entry, then the form expected under one type. A type of 0 means that
    // no form is checked right after the step.
    struct Etape {
        char const *nom;
        std::function<void()> geste;
        uint8_t type;
        std::u16string attendue;
    };
    // The steps share one entry and build on each other, so their order matters. The form edited
    // by hand is the critical case: setting maison again gives the same word as the last
    // generation, yet must bring back maisons. Reusing the kept forms without noticing the edit
    // would leave maisonz.
    std::vector<Etape> const etapes = {
        {"first form", [] {}, 2, u"maisons"},
        {"another form", [&] { e->MetsForme(nbk::ChaineN(u"journal"), true, false); }, 2, u"journaux"},
        {"the same form again", [&] { e->MetsFormeEtInfere(nbk::ChaineN(u"journal"), true); }, 2, u"journaux"},
        {"back to the first form", [&] { e->MetsFormeEtInfere(nbk::ChaineN(u"maison"), true); }, 2, u"maisons"},
        {"a form edited by hand", [&] { e->MetsFormePourFormeFlechieAvecType(2, nbk::ChaineN(u"maisonz"), true); }, 2,
         u"maisonz"},
        {"the form set again regenerates", [&] { e->MetsFormeEtInfere(nbk::ChaineN(u"maison"), true); }, 2,
         u"maisons"},
        {"feminine", [&] { e->MetsFeminin(true); }, 4, u"maisons"},
        {"another category", [&] { e->MetsCategEtInfere(2); }, 2, u"maisons"},
        {"a verb", [&] {
             // The word changes first without inference, and the change of category then generates
             // the forms. Inferring at once would treat tweeter as an adjective, the category of
             // the previous step.
             e->MetsForme(nbk::ChaineN(u"tweeter"), false, false);
             e->MetsCategEtInfere(8);
         }, 0, u"tweeter"},
    };
    for (Etape const &etape : etapes) {
        etape.geste();
        // The verb step is skipped here; its result is checked below through tweetons.
        if (etape.type != 0)
            EXPECT_EQ(forme(etape.type), etape.attendue) << etape.nom;
    }
    auto formes = [](modules::EntreeDicoPerso const &x) {
        std::vector<std::u16string> v;
        for (auto const &f : x.FormesFlechies())
            v.emplace_back(f.Forme().Prete());
        return v;
    };
    // Taken after the last step, when the verb still follows its inferred model.
    std::vector<std::u16string> const aimer = formes(*e);
    EXPECT_NE(std::find(aimer.begin(), aimer.end(), u"tweetons"), aimer.end());
    e->MetsModeleVerbe(nbk::ChaineN(u"finir"));
    // This snapshot is taken before the copy is made, so that the last check can compare the
    // original with its state before cloning.
    std::vector<std::u16string> const finir = formes(*e);
    EXPECT_NE(std::find(finir.begin(), finir.end(), u"tweetissons"), finir.end()) << "another model";
    auto copie = std::dynamic_pointer_cast<modules::EntreeDicoPerso>(e->Clone());
    ASSERT_TRUE(copie);
    // The copy keeps the model finir and takes a new word, so it gives bloguissons; with aimer it
    // would be bloguons.
    copie->MetsFormeEtInfere(nbk::ChaineN(u"bloguer"), true);
    std::vector<std::u16string> const blogue = formes(*copie);
    EXPECT_NE(std::find(blogue.begin(), blogue.end(), u"bloguissons"), blogue.end()) << "the copy's own form";
    // Compares the complete list, so any form leaking from the copy into the original would show.
    EXPECT_EQ(formes(*e), finir) << "the original keeps its forms";
}

} // namespace
