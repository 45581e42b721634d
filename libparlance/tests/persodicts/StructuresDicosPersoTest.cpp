// The shared description of personal dictionaries: its panels, the engine's own
// bilingual content, a module's content added while it is built, the attribute
// queries and their documentation, the category texts, the normalisation of forms
// and the version text.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/DicoPersoFixture.h"
#include "libparlance/tests/fixture/InfoMotReglable.h"

namespace {

using rdico::PanneauFlexions;
using rdico::StructuresDicosPerso;
using Bouton = PanneauFlexions::BoutonSelection;
using Flexion = PanneauFlexions::Flexion;

// Builds a text in the context "Ling" with an empty second argument. Expectations that need a
// second argument spell out the whole constructor instead.
ChaineLocalisable L(char const *texte)
{
    return ChaineLocalisable(texte, "", "Ling");
}

// Copies into a vector so that one EXPECT_EQ checks count, order and duplicates, and prints both
// sides when they differ.
template <typename T>
std::vector<T> V(nbk::ListeC<T> const &l)
{
    return std::vector<T>(l.begin(), l.end());
}

std::vector<uint8_t> Liste(nbk::ListeC<uint8_t> const &l)
{
    return V(l);
}

std::string U8(UniChaine const &s)
{
    return to_string(s);
}

// Googletest makes a new fixture for each test, so a locale chosen in one test does not carry over
// to the next.
class Contexte : public ::testing::Test {
protected:
    // The member contexte is declared further down but is already constructed when this body runs,
    // so its localisation can be filled here.
    Contexte() { InitLocaleLibparlance(*contexte.localisationPartagee); }
    void Locale(DLocale::eLocalesDisponibles l) { contexte.locale = DLocale(l); }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
};

TEST(PanneauFlexions, FormTypesInflectionsFirstThenButtonsEachOnce)
{
    PanneauFlexions const panneau(nbk::ListeC<Bouton>{Bouton(L("Tous"), nbk::ListeC<uint8_t>{2, 1})},
                                  nbk::ListeC<Flexion>{Flexion(3, L("fs"), L("forme")), Flexion(1, L("ms"), L("")),
                                                       Flexion(3, L("fs bis"), L(""))});
    // The fields give 3, 1 and 3 again, then the button gives 2 and 1. Keeping the first
    // occurrence of each leaves 3, 1, 2, so a button adds only types that no field has.
    EXPECT_EQ(Liste(panneau.TypesFormesFlechies()), (std::vector<uint8_t>{3, 1, 2}));
    // Removing duplicates concerns the type list alone: both fields of type 3 remain in the panel.
    EXPECT_EQ(panneau.Flexions().Taille(), 3u);
    EXPECT_FALSE(panneau.EstVide());
    EXPECT_EQ(panneau.BoutonsSelection().Premier().Etiquette(), L("Tous"));

    PanneauFlexions const boutonsSeuls(nbk::ListeC<Bouton>{Bouton(L("Tous"), nbk::ListeC<uint8_t>{4})},
                                       nbk::ListeC<Flexion>{});
    // Emptiness depends on the fields, not the buttons. A panel with buttons alone counts as empty
    // and still reports the types they select, so EstVide cannot stand in for a check that there
    // are no types.
    EXPECT_TRUE(boutonsSeuls.EstVide());
    EXPECT_EQ(Liste(boutonsSeuls.TypesFormesFlechies()), (std::vector<uint8_t>{4}));
    EXPECT_TRUE(PanneauFlexions().EstVide());
    EXPECT_TRUE(PanneauFlexions().TypesFormesFlechies().EstVide());
}

TEST(PanneauFlexions, InflectionsCompareByTypeOnly)
{
    // Labels and placeholders play no part in equality, so two fields of type 2 are equal whatever
    // they display.
    EXPECT_TRUE(Flexion(2, L("mp"), L("a")) == Flexion(2, L("pluriel"), L("b")));
    EXPECT_FALSE(Flexion(2, L("mp"), L("a")) == Flexion(4, L("mp"), L("a")));
    Flexion const defaut;
    EXPECT_EQ(defaut.Type(), 0);
    EXPECT_EQ(defaut.Etiquette(), ChaineLocalisable());
    EXPECT_EQ(defaut.PlaceHolder(), ChaineLocalisable());
    EXPECT_TRUE(Bouton().Selection().EstVide());
}

TEST(PanneauFlexions, CopiesAreDeepAndMovesEmptyTheSource)
{
    PanneauFlexions source(nbk::ListeC<Bouton>{Bouton(L("b"), nbk::ListeC<uint8_t>{1})},
                           nbk::ListeC<Flexion>{Flexion(1, L("ms"), L(""))});
    PanneauFlexions copie(source);
    // Emptying the copy must leave the source with its field, which would fail if the two shared
    // their lists.
    copie = PanneauFlexions();
    EXPECT_EQ(source.Flexions().Taille(), 1u);

    PanneauFlexions deplace(std::move(source));
    EXPECT_EQ(deplace.Flexions().Taille(), 1u);
    // A moved-from panel has to be empty in all three lists. Stale types beside empty fields would
    // make ATypeFlexion answer for content that is gone.
    EXPECT_TRUE(source.Flexions().EstVide()); // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_TRUE(source.BoutonsSelection().EstVide());
    EXPECT_TRUE(source.TypesFormesFlechies().EstVide());

    // Assigning through a second name for the same object checks that self-assignment does not
    // clear the lists before copying them.
    PanneauFlexions &meme = deplace;
    deplace = meme;
    EXPECT_EQ(Liste(deplace.TypesFormesFlechies()), (std::vector<uint8_t>{1}));
}

TEST(PanneauFlexions, ATypeFlexionCountsFieldsAndButtons)
{
    PanneauFlexions const panneau(nbk::ListeC<Bouton>{Bouton(L("b"), nbk::ListeC<uint8_t>{4})},
                                  nbk::ListeC<Flexion>{Flexion(1, L("ms"), L(""))});
    // Type 1 comes from a field and type 4 from a button, and both count. Type 0, the default of
    // an inflection, is not found in an empty panel.
    EXPECT_TRUE(panneau.ATypeFlexion(1));
    EXPECT_TRUE(panneau.ATypeFlexion(4));
    EXPECT_FALSE(panneau.ATypeFlexion(2));
    EXPECT_FALSE(PanneauFlexions().ATypeFlexion(0));
}

TEST(DonneMasqueTypeFormeFlechie, OneBitPerTypeUpToEight)
{
    // The bit is 1 shifted by type - 1, so type 4 gives 1 << 3 = 8 and type 8 gives 128. Types 0,
    // 9 and 255 fall outside the range and give an empty mask rather than a wrapped or oversized
    // shift.
    struct Cas {
        uint8_t type;
        uint32_t masque;
    } const cas[] = {{0, 0}, {1, 1}, {2, 2}, {4, 8}, {8, 128}, {9, 0}, {255, 0}};
    for (Cas const &c : cas)
        EXPECT_EQ(rdico::DonneMasqueTypeFormeFlechie(c.type), c.masque) << int(c.type);
}

// ---- The engine's own content ----

TEST(StructuresDicosPersoMoteur, BilingualLanguageOnly)
{
    StructuresDicosPerso const s(false);
    EXPECT_EQ(V(s.LanguesPossiblesPourDicosPerso()), (std::vector<uint32_t>{6}));
    EXPECT_EQ(V(s.CategsPossiblesPourLangue(6)), (std::vector<uint32_t>{6, 7}));
    // Asking about an unknown language must not create it. The list of languages is read again
    // afterwards because a lookup that inserts a default entry would show up there.
    EXPECT_TRUE(s.CategsPossiblesPourLangue(3).EstVide());
    EXPECT_EQ(V(s.LanguesPossiblesPourDicosPerso()), (std::vector<uint32_t>{6})); // 3 was not added
    EXPECT_EQ(s.InfoLanguePourNo(6).DonneEtiquette(),
              ChaineLocalisable("Bilingue", "Langue possible au dico perso", "Ling"));
    // An unknown language gives a description numbered 0, so callers can test the number instead
    // of a pointer.
    EXPECT_EQ(s.InfoLanguePourNo(3).NoLangue(), 0u);
    EXPECT_EQ(s.SortePasDeFlexion(), 0);
    EXPECT_EQ(rdico::DonneSortePanneauGenreMultilingue(), 2);

    // Sort 0 has nothing, sort 1 has fields, and sort 2 has buttons alone, so it is empty yet
    // covers types 1 to 4. Sort 3 is not yet assigned here and gives an empty panel, not a
    // failure.
    struct Panneau {
        uint8_t sorte;
        bool vide;
        std::vector<uint8_t> types;
    } const panneaux[] = {{0, true, {}}, {1, false, {1, 2, 3, 4}}, {2, true, {1, 2, 3, 4}}, {3, true, {}}};
    for (Panneau const &p : panneaux) {
        SCOPED_TRACE(int(p.sorte));
        EXPECT_EQ(s.PanneauFlexionsSelonSorte(p.sorte).EstVide(), p.vide);
        EXPECT_EQ(Liste(s.PanneauFlexionsSelonSorte(p.sorte).TypesFormesFlechies()), p.types);
    }
    EXPECT_TRUE(s.PanneauFlexionsSelonSorte(2).ATypeFlexion(4));
    EXPECT_FALSE(s.PanneauFlexionsSelonSorte(2).ATypeFlexion(5));
    EXPECT_EQ(s.PanneauFlexionsSelonSorte(1).Flexions()[0].PlaceHolder(), L("masculin singulier"));
    EXPECT_EQ(s.PanneauFlexionsSelonSorte(1).BoutonsSelection()[2].Etiquette(), L("féminin"));

    std::shared_ptr<rdico::CategDicoPerso> const &acronyme = s.InfoCategPourNo(6, 7);
    ASSERT_NE(acronyme, nullptr);
    EXPECT_EQ(acronyme->SortePanneauMorpho(), 1);
    EXPECT_EQ(acronyme->Etiquette(), ChaineLocalisable("Sigle ou acronyme", "Catégorie au dico perso", "Ling"));
    // An absent category is a null pointer, unlike an absent language or panel, so callers must
    // check it before use.
    EXPECT_EQ(s.InfoCategPourNo(6, 8), nullptr);

    nbk::ListeC<nbk::ChaineN> const *balises = s.BalisesXML().DonneValeur(nbk::ChaineN(u"flexions"));
    ASSERT_NE(balises, nullptr);
    EXPECT_EQ(V(*balises), (std::vector<nbk::ChaineN>{nbk::ChaineN(u"ms"), nbk::ChaineN(u"fs"), nbk::ChaineN(u"mp"),
                                                      nbk::ChaineN(u"fp")}));
    // The description is const, so the addition is made on a copy. The tag ms is already listed
    // under flexions, and adding it again leaves four tags.
    StructuresDicosPerso copie(s);
    copie.AjoutBaliseXML(nbk::ChaineN(u"flexions"), nbk::ChaineN(u"ms"));
    EXPECT_EQ(copie.BalisesXML().DonneValeur(nbk::ChaineN(u"flexions"))->Taille(), 4u);
}

TEST(StructuresDicosPersoMoteur, AttributesOfTheBilingualCategories)
{
    StructuresDicosPerso const s(false);
    // The order is part of the contract: sub-attributes precede the attribute that holds them. The
    // seven numbers from 649 to 646 therefore come before 641, their parent.
    EXPECT_EQ(V(s.AttributsPourCateg(6, 6).TousLesTraitsPossibles()),
              (std::vector<uint32_t>{601, 611, 621, 631, 649, 642, 643, 644, 645, 647, 646, 641, 652, 651, 662, 671}));
    EXPECT_EQ(V(s.AttributsPourCateg(6, 7).TousLesTraitsPossibles()),
              (std::vector<uint32_t>{701, 712, 713, 711, 722, 721}));
    EXPECT_TRUE(s.TraitsCachesPourCateg(6, 6).EstVide());
    // An unknown category gives an empty attribute list, which can be walked without a check.
    EXPECT_TRUE(s.AttributsPourCateg(6, 8).PreteListe().EstVide());
    EXPECT_EQ(V(s.AttributsGeneraux().TousLesTraitsPossibles()), (std::vector<uint32_t>{2}));
    // The general trait 2 is also reported among the attributes common to language 6.
    EXPECT_EQ(V(s.AttributsCommunsPourLangue(6).TousLesTraitsPossibles()), (std::vector<uint32_t>{2}));

    rdico::AttributsDicoPerso const &groupe = s.AttributsPourCateg(6, 6).PreteListe()[0];
    EXPECT_EQ(groupe.TypeGroupe(), rdico::AttributsDicoPerso::GroupeExclusif);
    EXPECT_FALSE(groupe.EstFacultatif());
    ASSERT_EQ(groupe.ListeAttributs().Taille(), 8u);
    rdico::AttributDicoPerso const &famille = groupe.ListeAttributs()[0];
    EXPECT_EQ(famille.Trait(), 601u);
    EXPECT_EQ(famille.Second(), 1u);
    EXPECT_EQ(groupe.ListeAttributs()[1].Second(), 0u);
    rdico::AttributDicoPerso const &lieu = groupe.ListeAttributs()[4];
    // The outer group is exclusive while the group inside this attribute is multiple: each level
    // has its own selection rule.
    EXPECT_EQ(lieu.SousAttributs().TypeGroupe(), rdico::AttributsDicoPerso::GroupeMultiple);
    EXPECT_EQ(lieu.SousAttributs().ListeAttributs().Taille(), 7u);
    // The example's colon follows a no-break space.
    EXPECT_EQ(std::string(groupe.ListeAttributs()[5].EtiquetteLocalisable().Chaine()),
              "Gentilé <span class=\"exemple\">(ex.\xC2\xA0: <i>Turc</i>)</span>");
    EXPECT_TRUE(famille.Donnee().EstVide());
}

TEST(StructuresDicosPersoMoteur, HiddenTraitsAndReplacement)
{
    StructuresDicosPerso s(false);
    rdico::AttributsDicoPerso::Liste cache;
    cache.Ajoute(rdico::AttributDicoPerso(L("a"), 901, 0, ChaineLocalisable()));
    cache.Ajoute(rdico::AttributDicoPerso(L("b"), 902, 0, ChaineLocalisable()));
    // The list starts with an empty visible group and the hidden one is added second, so hidden
    // traits must be found by the type of the group and not by its position.
    rdico::ListeAttributsDicoPerso liste(
        rdico::AttributsDicoPerso(rdico::AttributsDicoPerso::GroupeMultiple, rdico::AttributsDicoPerso::Liste()));
    liste.Ajoute(rdico::AttributsDicoPerso(rdico::AttributsDicoPerso::GroupeCache, cache));
    EXPECT_EQ(V(liste.TousLesTraitsCaches()), (std::vector<uint32_t>{901, 902}));
    // Pair 6, 9 has no attributes in the engine's content, so both results below come from this
    // test's own additions.
    s.AjoutAttributs(6, 9, liste);
    EXPECT_EQ(V(s.TraitsCachesPourCateg(6, 9)), (std::vector<uint32_t>{901, 902}));
    // A list without a hidden group replaces the attributes but keeps the hidden traits.
    s.AjoutAttributs(6, 9, rdico::ListeAttributsDicoPerso());
    EXPECT_TRUE(s.AttributsPourCateg(6, 9).PreteListe().EstVide());
    EXPECT_EQ(V(s.TraitsCachesPourCateg(6, 9)), (std::vector<uint32_t>{901, 902}));
}

TEST(StructuresDicosPersoMoteur, PanelNumbersAreOneByte)
{
    StructuresDicosPerso s(false);
    uint8_t dernier = 0;
    // The engine already uses 0, 1 and 2. The loop adds 253 panels, numbered 3 to 255, and the
    // last takes the highest number a uint8_t can hold.
    for (int i = 3; i < 256; ++i)
        dernier = s.AjoutPanneau(PanneauFlexions());
    EXPECT_EQ(dernier, 255);
}

TEST(StructuresDicosPersoMoteur, SharedInstanceIsBuiltOnceForAllThreads)
{
    // Drops the shared instance so that the threads compete to build it. With one already built by
    // an earlier test, the race would not be exercised.
    StructuresDicosPerso::_ReinitialisePartage();
    std::set<StructuresDicosPerso const *> vues;
    std::mutex m;
    std::vector<std::thread> fils;
    for (int i = 0; i < 8; ++i)
        fils.emplace_back([&] {
            // The address is fetched before the lock is taken. Under the lock the calls to Partage
            // would run one after another, and the test would no longer check concurrent
            // construction.
            StructuresDicosPerso const *p = &StructuresDicosPerso::Partage();
            std::lock_guard<std::mutex> verrou(m);
            vues.insert(p);
        });
    // All threads must be joined before the set is read, since the reads below do not take the
    // mutex.
    for (std::thread &f : fils)
        f.join();
    // The set keeps distinct addresses, so a size of 1 means that all eight threads saw the same
    // object.
    EXPECT_EQ(vues.size(), 1u);
    EXPECT_EQ(&StructuresDicosPerso::Partage(), *vues.begin());
}

// ---- A module's content ----

TEST(StructuresDicosPersoModule, TheModuleAddsItsLanguageWhileTheDescriptionIsBuilt)
{
    // The module has to exist before the shared description is requested, because it contributes
    // its content during that construction.
    fixture::StDicoPersoFixture module;
    StructuresDicosPerso const &s = StructuresDicosPerso::Partage();
    EXPECT_EQ(V(s.LanguesPossiblesPourDicosPerso()), (std::vector<uint32_t>{2, 6}));
    EXPECT_EQ(V(s.CategsPossiblesPourLangue(2)), (std::vector<uint32_t>{1, 3, 8, 9}));
    // The engine's panels occupy 0 to 2, so the module's panel gets 3. Its category 1 must refer
    // to that assigned number, as checked next.
    EXPECT_EQ(fixture::ModuleDicoPersoFixture::SortePanneau(), 3);
    EXPECT_EQ(s.InfoCategPourNo(2, 1)->SortePanneauMorpho(), 3);
    EXPECT_EQ(V(s.TraitsCachesPourCateg(2, 3)), (std::vector<uint32_t>{199}));
    EXPECT_EQ(V(s.AttributsPourCateg(2, 1).TousLesTraitsPossibles()), (std::vector<uint32_t>{111, 112}));
}

TEST(StructuresDicosPersoModule, ALanguageWithoutCategoryIsNotOffered)
{
    StructuresDicosPerso s(false);
    s.AjoutLangue(4, L("Anglais"));
    // The lists are derived again after the addition, so the absence of language 4 comes from its
    // lack of categories and not from a list that is out of date.
    s.DeriveListesPossibles();
    EXPECT_EQ(V(s.LanguesPossiblesPourDicosPerso()), (std::vector<uint32_t>{6}));
    // The language is still registered and can be looked up by number; it is just not offered as a
    // choice.
    EXPECT_EQ(s.InfoLanguePourNo(4).NoLangue(), 4u);
}

// ---- Attributes ----

TEST(AttributDicoPerso, TraitsSubAttributesFirst)
{
    rdico::AttributDicoPerso parent(L("p"), 10, 0, ChaineLocalisable());
    // The last argument marks the group as optional. The two later additions leave it out, and the
    // group must still be optional after them.
    parent.AjouteSousAttribut(rdico::AttributDicoPerso(L("a"), 11, 0, ChaineLocalisable()),
                              rdico::AttributsDicoPerso::GroupeMultiple, true);
    parent.AjouteSousAttribut(rdico::AttributDicoPerso(L("zero"), 0, 0, ChaineLocalisable()));
    parent.AjouteSousAttribut(rdico::AttributDicoPerso(L("b"), 11, 0, ChaineLocalisable()));
    // The trait 0 is skipped, the repeated 11 is kept twice, and the parent's own 10 comes last.
    // Callers that need distinct traits must remove duplicates themselves.
    EXPECT_EQ(V(parent.TousLesTraitsPossibles()), (std::vector<uint32_t>{11, 11, 10}));
    EXPECT_TRUE(parent.SousAttributs().EstFacultatif());
    rdico::AttributDicoPerso const vide;
    // A default attribute has no trait to report, so the list is empty and does not contain a 0.
    EXPECT_TRUE(vide.TousLesTraitsPossibles().EstVide());
    EXPECT_TRUE(vide.ChaineExportee(2).EstVide());
}

TEST_F(Contexte, ExportedStringFollowsTheInterfaceLanguage)
{
    StructuresDicosPerso const s(false);
    // These are references into s, which must stay alive and unchanged for as long as they are
    // used.
    rdico::AttributDicoPerso const &lieu = s.AttributsPourCateg(6, 6).PreteListe()[0].ListeAttributs()[4];
    rdico::AttributDicoPerso const &general = s.AttributsGeneraux().PreteListe()[0].ListeAttributs()[0];
    struct Cas {
        DLocale::eLocalesDisponibles locale;
        char const *lieu;
    } const cas[] = {{DLocale::kFrancaisCanada, "Lieu"}, {DLocale::kAnglaisCanada, "Place"},
                     {DLocale::kAnglaisEtatsUnis, "Place"}};
    for (Cas const &c : cas) {
        // The same attribute objects are queried after each change, so the text has to be chosen
        // at the time of the call and not stored. Both English locales give the same word.
        Locale(c.locale);
        EXPECT_EQ(U8(lieu.ChaineExportee(contexte)), c.lieu);
        // This attribute exports the same text in both languages.
        EXPECT_EQ(U8(general.ChaineExportee(contexte)), "NePasUtiliserPourAnalyse");
    }
    // Recognition is wider than export: the attribute exports NePasUtiliserPourAnalyse but also
    // accepts PourAnalyseSeulement.
    EXPECT_TRUE(general.EstUneChaineExportee(UniChaine("PourAnalyseSeulement", UniChaine::kCodageUTF8)));
    // The comparison respects case, so "lieu" is refused although "Lieu" is exported. Recognition
    // takes no context, and the English form is accepted as well.
    EXPECT_FALSE(lieu.EstUneChaineExportee(UniChaine("lieu", UniChaine::kCodageUTF8)));
    EXPECT_TRUE(lieu.EstUneChaineExportee(UniChaine("Place", UniChaine::kCodageUTF8)));
}

TEST_F(Contexte, AttributeLabelsAreLocalised)
{
    StructuresDicosPerso const s(false);
    rdico::AttributDicoPerso const &general = s.AttributsGeneraux().PreteListe()[0].ListeAttributs()[0];
    rdico::AttributDicoPerso const &gentile = s.AttributsPourCateg(6, 6).PreteListe()[0].ListeAttributs()[5];
    Locale(DLocale::kFrancaisCanada);
    EXPECT_EQ(U8(general.Etiquette(contexte)), "Utiliser en correction");
    Locale(DLocale::kAnglaisEtatsUnis);
    EXPECT_EQ(U8(general.Etiquette(contexte)), "Use in correction");
    // The translation covers the markup and the example too, so the whole text is compared, not
    // just the first word.
    EXPECT_EQ(U8(gentile.Etiquette(contexte)), "Demonym <span class=\"exemple\">(e.g. <i>Turk</i>)</span>");
    // The explanation is checked by a fragment, which leaves the rest of the sentence free to
    // change.
    EXPECT_NE(U8(general.Explication(contexte)).find("the corrector"), std::string::npos);
    Locale(DLocale::kAnglaisCanada);
    EXPECT_EQ(U8(general.Etiquette(contexte)), "Use in correction");
}

TEST_F(Contexte, DocumentationOfTheAttributeStrings)
{
    // Declared before the shared description is used, so that the French section has categories to
    // show.
    fixture::StDicoPersoFixture module;
    auto const createur = std::make_shared<rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso>();
    Locale(DLocale::kAnglaisCanada);
    std::string const doc = U8(StructuresDicosPerso::Partage().GenereDocumentation(contexte, createur));
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // headings are expected in French although the locale is English.
    EXPECT_EQ(doc.rfind("Mots français\n  NomCommun:\n    - Masculin\n    - Feminin\n  Adjectif:\n", 0), 0u) << doc;
    // The English heading is followed at once by the multilingual one: a language without
    // categories still gets its heading.
    std::size_t const anglais = doc.find("Mots anglais\nMots multilingues\n  PN:\n");
    ASSERT_NE(anglais, std::string::npos) << doc;
    // The search starts at the multilingual section, so the same line in an earlier section could
    // not satisfy it.
    std::size_t const famille = doc.find("    - Famille, LastName\n", anglais);
    EXPECT_NE(famille, std::string::npos);
    // A line gives the exported forms separated by a comma, and sub-attributes are indented by two
    // more spaces under their parent.
    EXPECT_NE(doc.find("    - Lieu, Place\n      - BatimentOuEdifice, Building\n      - VoieDeCirculation, Street\n"),
              std::string::npos);
    EXPECT_NE(doc.find("  Acronym:\n    - Compagnie, Company\n"), std::string::npos);
    // The general attribute is not listed.
    EXPECT_EQ(doc.find("NePasUtiliserPourAnalyse"), std::string::npos);
    // A hidden group without exported strings writes no line of its own.
    EXPECT_EQ(doc.find("Interne"), std::string::npos);
    // An empty list writes a sentence saying that no attribute is accepted, rather than leaving a
    // gap under its category.
    EXPECT_EQ(U8(rdico::ListeAttributsDicoPerso().GenereDocumentation()), "    Aucun attribut n’est accepté\n");
}

// ---- Category texts ----

TEST_F(Contexte, CategoryTextsWithGenderAndNumber)
{
    StructuresDicosPerso const s(false);
    // The rows vary the category, the flags, the info value and the mask of forms, each with its
    // expected text in both languages.
    struct Cas {
        char const *nom;
        uint32_t categ;
        // Read against the rows: without bit 1 (flags 2) gender and number are left out, and with
        // bit 4 (flags 7) the text is abbreviated.
        uint64_t flags;
        // A value of 1 replaces the name of the category by that of a commercial name, for proper
        // nouns and acronyms alike.
        uint8_t info;
        // One bit per form: ms 1, mp 2, fs 4, fp 8. So 3 is masculine, 12 feminine, 5 singular and
        // 10 plural. With 15 a proper or commercial name states both genders, while a plain
        // acronym states none.
        uint8_t masque;
        char const *francais;
        char const *anglais;
    } const cas[] = {
        {"proper noun masculine", 6, 3, 0, 3, "nom propre masculin", "proper noun masculine"},
        {"abbreviated", 6, 7, 0, 3, "n. pr. m.", "prop. n. m."},
        {"all four forms get the gender", 6, 3, 0, 15, "nom propre masculin et féminin",
         "proper noun masculine and feminine"},
        {"singular", 6, 3, 0, 5, "nom propre singulier", "proper noun singular"},
        {"plural feminine", 6, 3, 0, 12, "nom propre féminin", "proper noun feminine"},
        {"acronym all four", 7, 3, 0, 15, "nom", "noun"},
        {"acronym plural", 7, 3, 0, 10, "nom pluriel", "noun plural"},
        {"commercial name", 7, 7, 1, 15, "n. comm. m. f.", "trade n. m. f."},
        {"commercial name full", 6, 3, 1, 3, "nom commercial masculin", "trade name masculine"},
        {"no mask", 6, 3, 0, 0, "nom propre", "proper noun"},
        {"no gender flag", 6, 2, 0, 3, "nom propre", "proper noun"},
    };
    std::shared_ptr<rdico::CategDicoPerso> const categs[] = {s.InfoCategPourNo(6, 6), s.InfoCategPourNo(6, 7)};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The array holds categories 6 and 7 in that order, so the index is the number less 6. A
        // row with another category would read outside it.
        rdico::CategDicoPerso const &categ = *categs[c.categ - 6];
        Locale(DLocale::kFrancaisCanada);
        EXPECT_EQ(U8(categ.ChaineCateg(contexte, c.flags, c.info, c.masque)), c.francais);
        Locale(DLocale::kAnglaisEtatsUnis);
        EXPECT_EQ(U8(categ.ChaineCateg(contexte, c.flags, c.info, c.masque)), c.anglais);
    }
    // With 0 in last place there is nothing to say about gender or number, which agrees with the
    // row "no mask", where the category name stands alone.
    EXPECT_TRUE(rdico::CategDicoPersoML::ChaineGenreNombreCateg(contexte, 3, 0).EstVide());
}

// ---- Normalisation and version ----

TEST(NormaliseFormeDicoPerso, BlanksControlsSurrogatesAndLength)
{
    // Blanks, controls and lone surrogates all become a space, runs of spaces shrink to one, and
    // both ends are trimmed. In the first row the space, CR, LF and space between b and c become a
    // single space.
    struct Cas {
        char const *nom;
        std::u16string entree;
        std::u16string sortie;
    } const cas[] = {
        {"blanks and breaks", u"  a\tb \r\n c  ", u"a b c"},
        {"already clean", u"porte-avions", u"porte-avions"},
        {"empty", u"", u""},
        {"only blanks", u" \t\n ", u""},
        {"no-break space becomes a space", u"a\u00A0b", u"a b"},
        {"control characters", u"a\u0001\u0007b\u007F", u"a b"},
        {"lone surrogates", u"a\xD800z\xDC00", u"a z"},
        {"a pair stays", u"\xD83D\xDE00 x", u"\xD83D\xDE00 x"},
        // Each side of the ranges the check passes without a look-up.
        {"! and ~ kept", u"!a~", u"!a~"},
        {"U+007F after ~", u"~\u007F~", u"~ ~"},
        {"U+00A1 and U+167F kept", u"\u00A1\u167F", u"\u00A1\u167F"},
        {"U+00A0 before U+00A1", u"\u00A1\u00A0\u00A1", u"\u00A1 \u00A1"},
        {"U+1680 after U+167F", u"\u167F\u1680\u167F", u"\u167F \u167F"},
        {"U+1680 at the end", u"\u00E9\u1680", u"\u00E9"},
        {"a space after ! and before ~", u"! ~", u"! ~"},
        {"two spaces between letters", u"\u00E9  \u00E9", u"\u00E9 \u00E9"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        nbk::ChaineN f{std::u16string_view(c.entree)};
        // The form is changed in place, so each row needs its own copy of the input.
        rdico::NormaliseFormeDicoPerso(f);
        EXPECT_EQ(std::u16string(f.Prete()), c.sortie);
    }
}

// The check looks at eight units at a time: a unit on each side of its ranges,
// at every place of a form of twenty, is kept or becomes the blank it is.
TEST(NormaliseFormeDicoPerso, EachSideOfTheRangesAtEveryPlace)
{
    struct Unite {
        char16_t c;
        bool gardee; // kept as it is, else a blank
    } const unites[] = {
        {u'!', true},     {u'~', true},      {u'\u00A1', true},  {u'\u167F', true},  {u'\u00E9', true},
        {u' ', false},    {u'\u001F', false}, {u'\u007F', false}, {u'\u00A0', false}, {u'\u1680', false},
        {u'\xD800', false},
    };
    // Twenty units make two blocks of eight and a remainder of four, so the positions cover both
    // full blocks, their boundaries and the tail.
    constexpr std::size_t kLongueur = 20;
    for (Unite const &u : unites)
        for (std::size_t p = 0; p < kLongueur; ++p) {
            std::u16string entree(kLongueur, u'a');
            // A single unit differs from the surrounding letters, so no run of blanks forms and
            // the result depends on that unit and its place alone.
            entree[p] = u.c;
            std::u16string attendue = entree;
            if (!u.gardee) {
                attendue[p] = u' ';
                // A blank at place 0 or 19 is trimmed, leaving 19 letters. Anywhere else it stays
                // between two letters and the length remains 20.
                if (p == 0 || p + 1 == kLongueur)
                    attendue.erase(p, 1);
            }
            // The braces matter: with parentheses this would declare a function f taking a
            // parameter named entree.
            nbk::ChaineN f{std::u16string_view(entree)};
            rdico::NormaliseFormeDicoPerso(f);
            // These loops set no trace, so the message carries the unit and its place.
            EXPECT_EQ(std::u16string(f.Prete()), attendue) << static_cast<int>(u.c) << " at " << p;
        }
}

TEST(NormaliseFormeDicoPerso, KeepsTheFirst1024UnitsAndNeverHalfAPair)
{
    nbk::ChaineN f{std::u16string(1500, u'x')};
    rdico::NormaliseFormeDicoPerso(f);
    EXPECT_EQ(f.Longueur(), 1024u);

    // A pair across the limit goes whole.
    std::u16string paire(1023, u'y');
    // The pair takes indexes 1023 and 1024. Keeping 1024 units would leave its first half alone at
    // the end, so the form stops at 1023 and the letters after the pair do not fill the free
    // place.
    paire += u"\xD83D\xDE00zz";
    nbk::ChaineN g{std::u16string_view(paire)};
    rdico::NormaliseFormeDicoPerso(g);
    EXPECT_EQ(g.Longueur(), 1023u);
    EXPECT_EQ(g.Prete().back(), u'y');

    // A million units, most of them blanks and controls.
    std::u16string grand;
    // Each round adds four units, one million in all, and shrinks to "a ". Reaching 1024 takes 512
    // rounds, so the limit applies to the normalised text: cutting the input at 1024 first would
    // keep just 256 letters.
    for (int i = 0; i < 250000; ++i)
        grand += u"a\t \u0002";
    nbk::ChaineN h{std::u16string_view(grand)};
    rdico::NormaliseFormeDicoPerso(h);
    EXPECT_EQ(h.Longueur(), 1024u);
    EXPECT_EQ(std::u16string(h.Prete().substr(0, 4)), u"a a ");
}

TEST(DonneTexteVersionProduit, FromTheEngineVersion)
{
    // The expected text is a literal, so it has to be updated whenever the engine's version
    // changes.
    EXPECT_EQ(U8(DonneTexteVersionProduit()), "12.1.1397");
}

} // namespace

namespace {

TEST(MotPourAjoutDuCorrecteur, RefersToTheWordInformation)
{
    // A default object has an empty text, the invalid language and a null pointer, so readers of
    // DonneInfoMot must allow for null.
    rdico::MotPourAjoutDuCorrecteur const vide;
    EXPECT_TRUE(vide.Chaine().EstVide());
    EXPECT_EQ(vide.Langue(), eLangue::Invalide);
    EXPECT_EQ(vide.DonneInfoMot(), nullptr);

    // The word information is a local that outlives both objects below, which give back its
    // address.
    fixture::InfoMotReglable const infoMot;
    // Held as a pointer to the base type, so that the comparison at the end is between two
    // pointers of the same type.
    InfoMot const *info = &infoMot;
    rdico::MotPourAjoutDuCorrecteur const mot(UniChaine(u"quorvel"), eLangue::Francais, info);
    rdico::MotPourAjoutDuCorrecteur const copie(mot);
    EXPECT_EQ(copie.Chaine(), UniChaine(u"quorvel"));
    EXPECT_EQ(copie.Langue(), eLangue::Francais);
    // The copy gives back the same address: copying does not duplicate the word information, so
    // its lifetime must cover the copies too.
    EXPECT_EQ(copie.DonneInfoMot(), info);
}

} // namespace
