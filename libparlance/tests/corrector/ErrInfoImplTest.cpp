#include "libparlance/results/ErrInfoImpl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/results/CorrectionImpl.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/engine/Tas.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ErrInfoNeutre.h"
#include "libparlance/tests/fixture/PhraseNeutre.h"

namespace {

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

// The language module's part of a detection.
class ErrInfoModule : public fixture::ErrInfoNeutre {
public:
    using fixture::ErrInfoNeutre::ErrInfoNeutre;
    // These are the hooks where the detection asks the language module for a text or a language.
    // Scripting them shows whether an answer came from the module or from the detection's own
    // data.
    MOCK_METHOD(nbk::ChaineN, TitreExplicationModule, (IdPrisme), (const, override));
    MOCK_METHOD(nbk::ChaineN, ApostilleModule, (IdPrisme), (const, override));
    MOCK_METHOD(void, FormateTexteAffiche, (nbk::ChaineN &), (const, override));
    MOCK_METHOD(eLangue, DonneLangue, (), (const, override));
};

// Stands for the correction attached to a detection. Comparison, cloning and size are mocked, so a
// test can check that the detection delegates to it and with which arguments.
class CorrectionFake : public CorrectionImpl {
public:
    MOCK_METHOD(bool, CorrigeEspacesPrec, (), (const, override));
    MOCK_METHOD(bool, CorrigeEspacesSuiv, (), (const, override));
    MOCK_METHOD(bool, EstCorrigee, (), (const, override));
    MOCK_METHOD(CorrectionImpl *, Clone, (Tas *), (const, override));
    MOCK_METHOD(bool, EstEgale, (CorrectionImpl const &, bool), (const, override));
    MOCK_METHOD(uint64_t, MemRequise, (), (const, override));
};

// What the complete constructor receives.
struct Donnees {
    // The defaults describe an ordinary error: certain, with the suggestion "portes", a governing
    // setting and no personal alert. A test states only what differs from that.
    uint16_t code = 7;
    typCertitude certitude = kCertitudeErreur;
    nbk::ChaineN explication = u"Un accord manque.";
    IdArticle article{eLangue::Francais, 523};
    uint16_t index = 0;
    TypeSuggestion suggestion{nbk::ChaineN(u"portes")};
    IdPrisme regroupement = IdPrisme(ePrismeLingErreurs);
    IdReglage reglage{1, 2, 3};
    uint16_t drapeaux = 0;
    UniChaine fragment{}, idMot{}, idMotFlexion{};
    std::shared_ptr<AlertePerso> alerte{};
    uint16_t typeDetection = 0;
};

// Owns what the detections under test lean on: the arena given to their constructor and the lists
// behind the personal alerts. Detections are locals of the test bodies, so they go away before the
// fixture does.
struct ErrInfoImplTest : ::testing::Test {
    // The mock is allocated on the heap, not in the arena; the arena is only its first constructor
    // argument. Each call builds a new detection, so d can be changed between two calls without
    // touching the earlier one.
    std::unique_ptr<NiceMock<ErrInfoModule>> Cree(Donnees const &d)
    {
        return std::make_unique<NiceMock<ErrInfoModule>>(
            &tas, d.code, d.certitude, d.explication, d.article, d.index, d.suggestion, d.regroupement, d.reglage,
            AttributsGen<uint16_t>(d.drapeaux), d.fragment, d.idMot, d.idMotFlexion, d.alerte, d.typeDetection);
    }
    // A rule of a list whose identifier is dico; the list lives as long as the
    // test.
    std::shared_ptr<AlertePerso> Alerte(char16_t const *id, char16_t const *dico, char16_t const *titre,
                                        bool apostrophe = false)
    {
        // The alert receives a raw pointer to its list further down, so the shared pointer has to
        // be stored here. Growing the vector moves the shared pointers, not the lists, and earlier
        // alerts stay valid.
        listes.push_back(std::make_shared<DicoAlertesPerso>(contexteListes, UniChemin(), UniChaine(u"Liste"), false,
                                                            nbk::ChaineN(dico)));
        auto alerte = AlertePerso::CreeAlertePerso();
        alerte->MetsIdUnique(id);
        alerte->MetsTitre(contexteListes, titre);
        alerte->MetsType(kTypeAlertePersoRemplacementTexte);
        // With apostrophe set, the rule replaces a straight apostrophe by a curly one; otherwise
        // it replaces "a" by "b". The first form is what makes NePasAjusterApostrophe answer true
        // in the link test.
        alerte->MetsDeclencheur(nullptr, apostrophe ? u"'" : u"a", 2);
        alerte->MetsCorrection(nullptr, apostrophe ? u"\u2019" : u"b");
        alerte->MetsDicoParent(listes.back().get());
        return alerte;
    }

    // Members are destroyed in reverse order: the arena first, then the lists, and last this
    // context, which the lists were built with.
    NiceMock<fixture::ContextePersoFake> contexteListes;
    std::vector<std::shared_ptr<DicoAlertesPerso>> listes;
    Tas tas{4096, 4096};
};

// ---- Equality ----

struct CasDifference {
    // One row of the equality table: a change applied to the second detection only, and whether
    // the two must still be equal.
    char const *nom;
    std::function<void(Donnees &)> change;
    bool egal;
};

// Joins the fixture, for Cree and the arena, with a row of the table for TEST_P.
class EgaliteErrInfoImpl : public ErrInfoImplTest, public ::testing::WithParamInterface<CasDifference> {};

TEST_P(EgaliteErrInfoImpl, ChaqueChampCompteSaufLeTypeDeDetection)
{
    Donnees d;
    // The three link fields are given first, so that the row changing idMot compares two sets of
    // parameters that are both filled.
    d.fragment = UniChaine(u"f1");
    d.idMot = UniChaine(u"m1");
    d.idMotFlexion = UniChaine(u"x1");
    auto const a = Cree(d);
    // Applied after a is built and before b is, which makes this change the only difference
    // between the two.
    GetParam().change(d);
    auto const b = Cree(d);
    // Neither detection has a correction, so the flag has nothing to act on, and EstEgale and
    // operator== must agree.
    EXPECT_EQ(a->EstEgale(*b, false), GetParam().egal);
    EXPECT_EQ(*a == *b, GetParam().egal);
}

// Two rows expect equality: no change at all, and detection type 9 against 0. Each other row
// alters one field of Donnees and must break it, so a field that the comparison forgets shows up
// as a failing row.
INSTANTIATE_TEST_SUITE_P(
    Cas, EgaliteErrInfoImpl,
    ::testing::Values(CasDifference{"Identiques", [](Donnees &) {}, true},
                      CasDifference{"TypeDeDetection", [](Donnees &d) { d.typeDetection = 9; }, true},
                      CasDifference{"Code", [](Donnees &d) { d.code = 8; }, false},
                      CasDifference{"LangueArticle", [](Donnees &d) { d.article.langue = eLangue::Anglais; }, false},
                      CasDifference{"NoArticle", [](Donnees &d) { d.article.noArticle = 524; }, false},
                      CasDifference{"Regroupement", [](Donnees &d) { d.regroupement = IdPrisme(); }, false},
                      CasDifference{"Reglage", [](Donnees &d) { d.reglage = IdReglage(1, 2, 4); }, false},
                      CasDifference{"Certitude", [](Donnees &d) { d.certitude = 1; }, false},
                      CasDifference{"Index", [](Donnees &d) { d.index = 1; }, false},
                      CasDifference{"Drapeaux", [](Donnees &d) { d.drapeaux = 0x400; }, false},
                      CasDifference{"Explication", [](Donnees &d) { d.explication = u"Autre."; }, false},
                      CasDifference{"Suggestion", [](Donnees &d) { d.suggestion = TypeSuggestion(nbk::ChaineN(u"porte")); }, false},
                      CasDifference{"SuggestionVideContreAbsente",
                                    [](Donnees &d) { d.suggestion = TypeSuggestion(true); }, false},
                      CasDifference{"ParametresDeLien", [](Donnees &d) { d.idMot = UniChaine(u"m2"); }, false},
                      CasDifference{"Titre",
                                    [](Donnees &d) {
                                        // The first detection has no alert and the second has a
                                        // bare one, on which no title was set. That is already a
                                        // difference.
                                        d.alerte = std::make_shared<AlertePerso>();
                                    },
                                    false}),
    [](auto const &i) { return std::string(i.param.nom); });

TEST_F(ErrInfoImplTest, UneExplicationNulleDiffereDUneExplicationVide)
{
    // The text argument is nullptr here and an empty string for vide. The comparison runs both
    // ways, since a check written for one side only could miss one order.
    NiceMock<ErrInfoModule> const nulle(1, kCertitudeErreur, nullptr, IdArticle(), IdReglage());
    NiceMock<ErrInfoModule> const vide(1, kCertitudeErreur, "", IdArticle(), IdReglage());
    NiceMock<ErrInfoModule> const autreNulle(1, kCertitudeErreur, nullptr, IdArticle(), IdReglage());
    EXPECT_FALSE(nulle == vide);
    EXPECT_FALSE(vide == nulle);
    EXPECT_TRUE(nulle == autreNulle);
}

TEST_F(ErrInfoImplTest, LesCorrectionsSeComparentParLaCorrection)
{
    auto a = Cree(Donnees{});
    auto b = Cree(Donnees{});
    // These live on the stack, so PrendsCorrection must not lead the detection to delete them.
    // They are also destroyed before a and b, whose destruction therefore must not use them.
    NiceMock<CorrectionFake> ca, cb;
    a->PrendsCorrection(&ca);
    EXPECT_FALSE(*a == *b) << "one correction and none";
    EXPECT_FALSE(*b == *a);
    b->PrendsCorrection(&cb);
    // operator== has no flag of its own and passes true to the correction. Ref checks that the
    // very object cb is handed over, not an equal one.
    EXPECT_CALL(ca, EstEgale(::testing::Ref(cb), true)).WillOnce(Return(true));
    EXPECT_TRUE(*a == *b);
    // gmock tries the newest expectation first, so this one answers the second comparison. The
    // earlier one has had its single call by then.
    EXPECT_CALL(ca, EstEgale(::testing::Ref(cb), false)).WillOnce(Return(false));
    EXPECT_FALSE(a->EstEgale(*b, false)) << "the flag reaches the correction";
}

// ---- Arena ----

TEST_F(ErrInfoImplTest, LaPlaceRequiseCompteChaqueTexteArrondiEtLObjet)
{
    // Seven characters and a terminator fill exactly one block of 8. One letter more gives 9 bytes
    // and takes two blocks, 16.
    NiceMock<ErrInfoModule> const sept(1, kCertitudeErreur, "Accord.", IdArticle(), IdReglage());
    // The object counts as sizeof(ErrInfoImpl), although the detection measured here is a larger
    // derived mock.
    EXPECT_EQ(sept.MemRequise(), 8 + sizeof(ErrInfoImpl));
    NiceMock<ErrInfoModule> const huit(1, kCertitudeErreur, "Accords.", IdArticle(), IdReglage());
    EXPECT_EQ(huit.MemRequise(), 16 + sizeof(ErrInfoImpl));

    // Each text is rounded up on its own: 8, 1 and 6 bytes take 8 each, 24 in all. Rounding their
    // sum of 15 would give only 16.
    Donnees d;
    d.explication = u"Accord."; // 7
    d.suggestion = TypeSuggestion(true); // 1
    d.fragment = UniChaine(u"f");
    d.idMot = UniChaine(u"m");
    d.idMotFlexion = UniChaine(u"x"); // "f m x": 6
    auto const e = Cree(d);
    NiceMock<CorrectionFake> correction;
    // The correction reports its own size and the detection adds it unchanged. The value 40 is
    // arbitrary.
    ON_CALL(correction, MemRequise()).WillByDefault(Return(40));
    e->PrendsCorrection(&correction);
    EXPECT_EQ(e->MemRequise(), 40 + 8 + 8 + 8 + sizeof(ErrInfoImpl));
}

TEST_F(ErrInfoImplTest, LaCopieDansUnTasCopieLesTextesEtCloneLaCorrection)
{
    Donnees d;
    // Curly apostrophe, guillemets, accents and a character outside the basic plane, which needs
    // two UTF-16 units: text that a narrower or careless conversion would damage.
    d.explication = u"L’accord « fait » défaut 😀.";
    d.suggestion = TypeSuggestion(nbk::ChaineN(u"cœur’s"));
    d.alerte = Alerte(u"id1", u"dico", u"Œuvre’s");
    auto const source = Cree(d);
    NiceMock<CorrectionFake> correction, clone;
    source->PrendsCorrection(&correction);
    // The type was 0 at construction, so finding 4 in the copy shows that the later value is the
    // one carried over.
    source->MetsIDTypeDeDetection(4);

    Tas autreTas(4096, 4096);
    std::size_t const libreAvant = autreTas.DonneEspaceLibre();
    // The clone must be requested on the destination arena, not on the one the source was built
    // with.
    EXPECT_CALL(correction, Clone(&autreTas)).WillOnce(Return(&clone));
    // The copy itself sits on the stack and only its texts go into autreTas. That is why the next
    // check takes the object's size off MemRequise. The mocked correction adds nothing on either
    // side: its size defaults to 0 and its Clone takes no arena space.
    NiceMock<ErrInfoModule> const copie(*source, &autreTas);
    EXPECT_EQ(copie.DonneCorrectionImpl(), &clone);
    EXPECT_EQ(libreAvant - autreTas.DonneEspaceLibre(), source->MemRequise() - Tas::AjusteTaille(sizeof(ErrInfoImpl)))
        << "the texts take what MemRequise counts for them";
    EXPECT_EQ(copie.DonneIDTypeDeDetection(), 4);
    // The copy holds clone and the source holds correction, so comparing them asks clone about
    // correction.
    EXPECT_CALL(clone, EstEgale(::testing::Ref(correction), true)).WillOnce(Return(true));
    EXPECT_TRUE(copie == *source);

    // No character is lost on the way into the arena and back.
    EXPECT_EQ(copie.Explication(), nbk::ChaineN(u"L’accord « fait » défaut 😀."));
    EXPECT_EQ(copie.DonneSuggestion(), nbk::ChaineN(u"cœur’s"));
    EXPECT_EQ(copie.TitreExplication(), nbk::ChaineN(u"Œuvre’s"));

    Tas dernierTas(4096, 4096);
    // Asking for 0 bytes gives the address where the next allocation starts without using any
    // space.
    unsigned char *const debut = dernierTas.Donne(0);
    // Placement takes room for the object before the constructor copies the texts, so the object
    // is found at debut. The mocked clone has no scripted Clone here and returns null, which
    // leaves this copy without a correction.
    auto *placee = new (&dernierTas) NiceMock<ErrInfoModule>(copie, &dernierTas);
    EXPECT_EQ(reinterpret_cast<unsigned char *>(placee), debut)
        << "a detection placed in an arena lives in it";
    EXPECT_EQ(placee->Explication(), copie.Explication());
    // The memory belongs to dernierTas, so the destructor is run by hand and there is no delete.
    // Skipping it would leave the mock undestroyed.
    placee->~NiceMock<ErrInfoModule>();
}

TEST_F(ErrInfoImplTest, LaPlaceRequiseCompteLesOctetsUTF8)
{
    Donnees d;
    d.explication = u"l’œ"; // 1 + 3 + 2 bytes and the terminator: 7, one block of 8
    // This text tells bytes from characters: three characters and a terminator would fit in one
    // block of 8, while the 10 UTF-8 bytes need two.
    d.suggestion = TypeSuggestion(nbk::ChaineN(u"’’’")); // 9 bytes and the terminator: 16
    auto const e = Cree(d);
    EXPECT_EQ(e->MemRequise(), 8 + 16 + sizeof(ErrInfoImpl));
    // The capital takes one byte like the small letter it replaces, so cleaning does not change
    // the size checked above.
    EXPECT_EQ(e->Explication(), nbk::ChaineN(u"L’œ")) << "the explanation is cleaned (capital first)";
}

// ---- Suggestions ----

TEST_F(ErrInfoImplTest, UneSuggestionVideGardeeEstUneSuppression)
{
    Donnees d;
    // A suggestion has three states: absent, kept although empty, and text. This one is kept empty
    // and means that the passage is to be deleted.
    d.suggestion = TypeSuggestion(true);
    auto const e = Cree(d);
    EXPECT_TRUE(e->ASuggestion());
    EXPECT_TRUE(e->EstSuppression());
    EXPECT_FALSE(e->ASuggestionNonVide());
    // The kept empty suggestion gives an empty string, whereas the absent one, at the end of this
    // test, gives nullopt. Callers must not treat the two alike.
    EXPECT_EQ(e->DonneSuggestion(), nbk::ChaineN());
    // The prism given to Apostille must reach the module unchanged, and the module's text comes
    // back as it is.
    EXPECT_CALL(*e, ApostilleModule(IdPrisme(ePrismeStyle))).WillOnce(Return(nbk::ChaineN(u"à supprimer")));
    EXPECT_EQ(e->Apostille(IdPrisme(ePrismeStyle)), nbk::ChaineN(u"à supprimer"));

    d.alerte = Alerte(u"id1", u"dico", u"Mon titre");
    EXPECT_EQ(Cree(d)->Apostille(IdPrisme()), nbk::ChaineN(u"Mon titre")) << "a personal alert shows its title";

    // The alert stays in d, so this also shows that a personal alert alone does not count as a
    // suggestion.
    d.suggestion = TypeSuggestion();
    auto const sans = Cree(d);
    EXPECT_FALSE(sans->ASuggestion());
    EXPECT_FALSE(sans->EstSuppression());
    EXPECT_EQ(sans->DonneSuggestion(), std::nullopt);
}

// ---- Display texts ----

TEST_F(ErrInfoImplTest, LesTextesAffichesEchappentLeTexteDeLUtilisateur)
{
    Donnees d;
    auto const e = Cree(d);
    // The appended mark ends up after the closing tag, which proves the order: escape, wrap in the
    // tag, then let the module format the whole.
    EXPECT_CALL(*e, FormateTexteAffiche(_)).WillOnce([](nbk::ChaineN &t) { t.AjouteFin(u"|formate"); });
    // The text comes from the argument, not from the detection's own suggestion "portes". The
    // slash is escaped along with the angle brackets and the ampersand.
    EXPECT_EQ(e->DonneSuggestionPourAffichage(nbk::ChaineN(u"<b>R&D</b>")),
              nbk::ChaineN(u"<proposition>&lt;b&gt;R&amp;D&lt;&#x2F;b&gt;</proposition>|formate"));

    d.suggestion = TypeSuggestion{};
    // Identifier, dictionary and title each hold a character that would break the markup or end an
    // attribute early if written raw.
    d.alerte = Alerte(u"a\"1", u"x<y", u"Pas de \"<script>\"");
    auto const perso = Cree(d);
    EXPECT_EQ(perso->DonneApostillePourAffichage(IdPrisme()),
              nbk::ChaineN(u"<superbref>Pas de &quot;&lt;script&gt;&quot;</superbref>"));
    EXPECT_EQ(perso->DonneParamsLienAlertePerso(), nbk::ChaineN(u"identAlerte=\"a&quot;1\" identDico=\"x&lt;y\""));
}

TEST_F(ErrInfoImplTest, LApostilleDuModuleEstSonPropreBalisage)
{
    Donnees d;
    d.suggestion = TypeSuggestion{};
    auto const e = Cree(d);
    // Compare with the personal title of the previous test: the module's text may hold tags and is
    // wrapped without escaping. A module that puts plain text here has to escape it itself.
    EXPECT_CALL(*e, ApostilleModule(IdPrisme(ePrismeStyle))).WillOnce(Return(nbk::ChaineN(u"<i>style</i>")));
    EXPECT_EQ(e->DonneApostillePourAffichage(IdPrisme(ePrismeStyle)),
              nbk::ChaineN(u"<superbref><i>style</i></superbref>"));
}

TEST_F(ErrInfoImplTest, LesParametresDeLienDUneAlertePerso)
{
    Donnees d;
    d.alerte = Alerte(u"id-7", u"Dico1", u"Titre", true);
    auto const perso = Cree(d);
    EXPECT_TRUE(perso->EstPerso());
    EXPECT_TRUE(perso->NePasAjusterApostrophe());
    // Donnees still names article 523, but a personal alert answers -1 in its place.
    EXPECT_EQ(perso->ArticleGuides().noArticle, -1);
    // Filled beforehand to show that the two-argument form overwrites what its outputs held.
    nbk::ChaineN alerte(u"avant"), dico(u"avant");
    perso->DonneParamsLienAlertePerso(alerte, dico);
    EXPECT_EQ(alerte, nbk::ChaineN(u"id-7"));
    EXPECT_EQ(dico, nbk::ChaineN(u"Dico1"));

    // A dictionary identifier may hold blanks: it is kept whole.
    d.alerte = Alerte(u"id-8", u"Mes mots  perso", u"Titre");
    auto const avecBlancs = Cree(d);
    // The identifier holds blanks, two of them in a row. Joining both identifiers with blanks and
    // splitting them again would cut it or shrink the gap.
    nbk::ChaineN alerteBlancs, dicoBlancs;
    avecBlancs->DonneParamsLienAlertePerso(alerteBlancs, dicoBlancs);
    EXPECT_EQ(alerteBlancs, nbk::ChaineN(u"id-8"));
    EXPECT_EQ(dicoBlancs, nbk::ChaineN(u"Mes mots  perso"));
    EXPECT_EQ(avecBlancs->DonneParamsLienAlertePerso(),
              nbk::ChaineN(u"identAlerte=\"id-8\" identDico=\"Mes mots  perso\""));

    // Without an alert the single-string form gives an empty text, while the two-output form
    // writes nothing, so alerte still holds the value of the first call. Callers of that form
    // should test EstPerso first.
    d.alerte = nullptr;
    auto const ordinaire = Cree(d);
    EXPECT_FALSE(ordinaire->EstPerso());
    EXPECT_EQ(ordinaire->DonneParamsLienAlertePerso(), nbk::ChaineN());
    ordinaire->DonneParamsLienAlertePerso(alerte, dico);
    EXPECT_EQ(alerte, nbk::ChaineN(u"id-7")) << "the outputs stay as they were";
}

TEST_F(ErrInfoImplTest, LesParametresDeLienVersUnOuvrage)
{
    Donnees d;
    // Article number -2 selects the work "definitions" in the link.
    d.article.noArticle = -2;
    d.fragment = UniChaine(u"fr\"ag");
    d.idMot = UniChaine(u"12");
    d.idMotFlexion = UniChaine(u"3");
    EXPECT_EQ(Cree(d)->DonneParamsLienDico(),
              nbk::ChaineN(u"fragment=\"fr&quot;ag\" idMot=\"12\" idMotFlexion=\"3\" ouvrage=\"definitions\""));

    // The word identifiers are still set in d, yet without a fragment they are left out and the
    // language takes their place.
    d.fragment = UniChaine();
    auto const sans = Cree(d);
    ON_CALL(*sans, DonneLangue()).WillByDefault(Return(eLangue::Anglais));
    EXPECT_EQ(sans->DonneParamsLienDico(), nbk::ChaineN(u"langue=\"en\" ouvrage=\"definitions\""));
}

TEST_F(ErrInfoImplTest, LeTitreVientDuModuleQuandIlManque)
{
    auto const e = Cree(Donnees{});
    EXPECT_CALL(*e, TitreExplicationModule(IdPrisme(ePrismeStyle))).WillOnce(Return(nbk::ChaineN(u"Style")));
    // Expected once. The mock leaves the text alone, so the module's title arrives unchanged.
    EXPECT_CALL(*e, FormateTexteAffiche(_));
    EXPECT_EQ(e->DonneExplicationPourListe(IdPrisme(ePrismeStyle)), nbk::ChaineN(u"Style"));

    Donnees d;
    d.alerte = Alerte(u"id", u"dico", u"");
    auto const perso = Cree(d);
    // The ban lasts until perso is destroyed, so it covers both calls below: an empty personal
    // title must not be filled in by the module, not even for the list.
    EXPECT_CALL(*perso, TitreExplicationModule(_)).Times(0);
    EXPECT_EQ(perso->TitreExplication(), nbk::ChaineN()) << "a personal alert keeps its own (empty) title";
    EXPECT_EQ(perso->DonneExplicationPourListe(IdPrisme()), nbk::ChaineN(u"portes"))
        << "a personal alert with a suggestion lists the suggestion";
}

// ---- Certainty and flags ----

struct CasCertitude {
    // One certainty value with the four answers expected for it.
    char const *nom;
    typCertitude certitude;
    bool certaine, erreur, alerte, pointDInterrogation;
};

// Adds a row of the certainty table to the common fixture.
class CertitudeErrInfoImpl : public ErrInfoImplTest, public ::testing::WithParamInterface<CasCertitude> {};

TEST_P(CertitudeErrInfoImpl, LesPredicatsSuiventLaCertitude)
{
    CasCertitude const &c = GetParam();
    Donnees d;
    d.certitude = c.certitude;
    auto const e = Cree(d);
    EXPECT_EQ(e->EstCertaine(), c.certaine);
    EXPECT_EQ(e->EstErreur(), c.erreur);
    EXPECT_EQ(e->EstAlerte(), c.alerte);
    EXPECT_EQ(e->AffichePointDInterrogation(), c.pointDInterrogation);
    // Forcing the question mark works at each certainty of the table, also for a certain error,
    // which does not show one by itself.
    e->MetsAffichePointDInterrogation();
    EXPECT_TRUE(e->AffichePointDInterrogation());
}

// Only 0 is uncertain and only 2 is an error. The value 5 shows that another non-zero number
// counts as a certain alert, so the predicates must not assume the range 0 to 2.
INSTANTIATE_TEST_SUITE_P(Cas, CertitudeErrInfoImpl,
                         ::testing::Values(CasCertitude{"Incertaine", 0, false, false, true, true},
                                           CasCertitude{"AlerteCertaine", 1, true, false, true, false},
                                           CasCertitude{"Erreur", 2, true, true, false, false},
                                           CasCertitude{"AutreAlerte", 5, true, false, true, false}),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST_F(ErrInfoImplTest, ErreursPersoAutomatiqueEtManuelle)
{
    Donnees d;
    // The suggestion is still "portes" here, and that makes the error manual. Kept empty instead
    // it becomes automatic, and lowering the certainty to 1 takes that away again.
    d.alerte = Alerte(u"id", u"dico", u"Titre");
    EXPECT_TRUE(Cree(d)->EstErreurPersoManuelle());
    EXPECT_FALSE(Cree(d)->EstErreurPersoAuto());
    d.suggestion = TypeSuggestion(true);
    EXPECT_TRUE(Cree(d)->EstErreurPersoAuto());
    d.certitude = 1;
    EXPECT_FALSE(Cree(d)->EstErreurPersoAuto());

    auto const e = Cree(Donnees{});
    // Only the certainty is named; the other fields keep their defaults. The comparison is then
    // run both ways, so that mixed up operands cannot pass.
    auto const incertaine = Cree(Donnees{.certitude = 0});
    EXPECT_TRUE(incertaine->CertitudeInferieureOuEgale(*e));
    EXPECT_FALSE(e->CertitudeInferieureOuEgale(*incertaine));
    // Setting the type also raises a flag, besides storing the number.
    e->MetsIDTypeDeDetection(3);
    EXPECT_TRUE(e->DonneDrapeaux().Possede(ErrInfoImpl::kDrapeauTypeDeDetection));
    e->MetsEstTue();
    EXPECT_TRUE(e->EstTue());
}

// ---- Settings ----

class ReglageFake : public Reglage {
public:
    // The flag tells the two callers apart: true comes from the linguistic settings check, false
    // from the simplified options.
    MOCK_METHOD(bool, OnAfficheDetection, (bool), (const, override));
};

class ReglagesFake : public fixture::ReglagesLinguistiquesFake {
public:
    MOCK_METHOD(Reglage const *, DonneReglage, (IdReglage), (const, override));
};

TEST_F(ErrInfoImplTest, LActivationSuitLeReglageQuiGouverneLaDetection)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    NiceMock<ReglagesFake> reglages;
    // Const selects the const overload, the one reached through a const context.
    ON_CALL(::testing::Const(contexte), DonneReglagesLinguistiques()).WillByDefault(::testing::ReturnRef(reglages));
    NiceMock<ReglageFake> reglage;

    Donnees d;
    d.reglage = IdReglage(0, 5, 9); // low bits 0: no setting controls it
    // The first part of the identifier is 0, so the settings must not even be consulted. The ban
    // is cleared afterwards, otherwise the lookups that follow would break it.
    EXPECT_CALL(reglages, DonneReglage(_)).Times(0);
    EXPECT_TRUE(Cree(d)->EstActiveSelonReglagesLinguistiques(contexte));
    ::testing::Mock::VerifyAndClearExpectations(&reglages);

    d.reglage = IdReglage(1, 5, 9);
    auto const e = Cree(d);
    ON_CALL(reglages, DonneReglage(IdReglage(1, 5, 9))).WillByDefault(Return(&reglage));
    // The setting's answer is passed on as it is. It differs between the two calls, so neither can
    // pass by returning a fixed value.
    EXPECT_CALL(reglage, OnAfficheDetection(true)).WillOnce(Return(false));
    EXPECT_FALSE(e->EstActiveSelonReglagesLinguistiques(contexte));
    EXPECT_CALL(reglage, OnAfficheDetection(false)).WillOnce(Return(true));
    EXPECT_TRUE(e->EstActiveSelonOptionsSimplifiees(contexte));

    // The newest default wins over the one for IdReglage(1, 5, 9), so the same detection now finds
    // no setting and stays active.
    ON_CALL(reglages, DonneReglage(_)).WillByDefault(Return(nullptr));
    EXPECT_TRUE(e->EstActiveSelonReglagesLinguistiques(contexte)) << "a setting that does not exist hides nothing";
}

// ---- Widening a suggestion ----

// A sentence whose analysed source text and tokens are given; the source text of
// a token range is cut from them.
class PhraseSource : public fixture::PhraseNeutre {
public:
    // Tokens as (start, length) in the text.
    PhraseSource(char16_t const *texte, std::vector<std::pair<uint16_t, uint16_t>> positions)
    {
        // The positions below count UTF-16 units of this text. They are not checked, so a caller
        // has to give ranges that lie inside it.
        texteOrigAnalyse = nbk::ChaineNAvecAttributs(nbk::ChaineN(texte));
        for (auto [debut, lg] : positions) {
            JetonPhrase j;
            j.posDansTexteOrig = debut;
            j.lgDansTexteOrig = lg;
            jetons.push_back(j);
        }
    }
    nbk::ChaineN DonneGraphieOrigDeA(int32_t premier, int32_t dernier, bool depuisFinPrecedent,
                                     bool avecBlancsApres) const override
    {
        if (dernier < premier)
            return nbk::ChaineN();
        auto const fin = [this](int32_t j) { return PosDansTexteOrigAnalyse(j) + LgJetonDansTexteOrigAnalyse(j); };
        // Starting at the end of the previous token brings in the blanks before premier. The first
        // token has no predecessor and starts at its own position.
        std::size_t const debut = depuisFinPrecedent && premier > 0 ? fin(premier - 1) : PosDansTexteOrigAnalyse(premier);
        // With the blanks after, the cut runs to the start of the next token, or to the end of the
        // text after the last one. In the table's sentence, token 3 then gives "'arbre" and both
        // blanks, [9, 17) instead of [9, 15).
        std::size_t const arret = !avecBlancsApres             ? fin(dernier)
                                  : dernier + 1 < NbJetons() ? PosDansTexteOrigAnalyse(dernier + 1)
                                                             : DonneTexteOrigAnalyse().Longueur();
        return DonneTexteOrigAnalyse().SousChaine(debut, arret - debut);
    }
};

struct CasExtension {
    char const *nom;
    char16_t const *suggestion;
    int a, b, c, d;
    char16_t const *attendu;
};

class ExtensionSuggestionErrInfoImpl : public ErrInfoImplTest, public ::testing::WithParamInterface<CasExtension> {};

// "Je vois l'arbre  vert ." : tokens Je, vois, l, 'arbre, vert, "."
TEST_P(ExtensionSuggestionErrInfoImpl, LaSuggestionCouvreLesJetonsAjoutes)
{
    CasExtension const &c = GetParam();
    // The apostrophe belongs to the token after it: "l" is [8, 9) and "'arbre" is [9, 15). The two
    // blanks before "vert" show whether the spacing of the source is kept.
    PhraseSource const phrase(u"Je vois l'arbre  vert .", {{0, 2}, {3, 4}, {8, 1}, {9, 6}, {17, 4}, {22, 1}});
    Donnees donnees;
    donnees.suggestion = c.suggestion[0] == u'\0' ? TypeSuggestion(true) : TypeSuggestion(nbk::ChaineN(c.suggestion));
    auto const e = Cree(donnees);
    // In the table the four numbers act as two half-open token ranges, the one covered now and the
    // one to cover. 4, 5, 3, 5 puts token 3 and its two blanks in front of "verts".
    e->EtendsSuggestion(c.a, c.b, c.c, c.d, &phrase, &tas);
    EXPECT_EQ(e->DonneSuggestion(), nbk::ChaineN(c.attendu));
}

// A new range that is equal or smaller changes nothing. In the apostrophe rows the replaced token
// "'arbre" held the apostrophe: "arbuste" drops it, so a blank must separate it from "l", while
// "’arbuste" brings its own and is joined directly.
INSTANTIATE_TEST_SUITE_P(
    Cas, ExtensionSuggestionErrInfoImpl,
    ::testing::Values(CasExtension{"MemesJetonsRienNeChange", u"arbres", 3, 4, 3, 4, u"arbres"},
                      CasExtension{"JetonsInterieursRienNeChange", u"arbres", 2, 5, 3, 4, u"arbres"},
                      CasExtension{"UnJetonAvantEtSesBlancs", u"verts", 4, 5, 3, 5, u"'arbre  verts"},
                      CasExtension{"UnJetonApresEtLesBlancsAvant", u"vois", 1, 2, 1, 3, u"vois l"},
                      CasExtension{"ApostropheNonRepriseSepareLesMots", u"arbuste", 3, 4, 2, 4, u"l arbuste"},
                      CasExtension{"ApostropheRepriseColle", u"’arbuste", 3, 4, 2, 4, u"l’arbuste"},
                      CasExtension{"DesDeuxCotes", u"VOIS", 1, 2, 0, 3, u"Je VOIS l"}),
    [](auto const &i) { return std::string(i.param.nom); });

TEST_F(ErrInfoImplTest, SansSuggestionLExtensionNeFaitRien)
{
    PhraseSource const phrase(u"a b", {{0, 1}, {2, 1}});
    Donnees d;
    d.suggestion = TypeSuggestion{};
    auto const e = Cree(d);
    // The range grows by one token, but an absent suggestion must stay absent instead of turning
    // into the added source text.
    e->EtendsSuggestion(1, 2, 0, 2, &phrase, &tas);
    EXPECT_FALSE(e->ASuggestion());
}

TEST_F(ErrInfoImplTest, LeRegroupementDesErreursAfficheesCommeAlertes)
{
    EXPECT_EQ(Cree(Donnees{})->DonneRegroupementErreurAfficheeCommeAlerte(), IdPrisme())
        << "the common table links no filter";
    // A grouping made from the raw word 0xFFFF gives the default prism too, as the ordinary error
    // grouping does.
    EXPECT_EQ(Cree(Donnees{.regroupement = IdPrisme::DepuisMot(0xFFFF)})->DonneRegroupementErreurAfficheeCommeAlerte(),
              IdPrisme());
}

} // namespace
