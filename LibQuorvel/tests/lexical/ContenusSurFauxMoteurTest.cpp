// The XML contents on a fake lexical interface, for what the staged data
// cannot show: the variant content's engine codes, the multi-word page of an
// unknown word, the random picks of every kind, and a loan given back on
// every way out. The fake is installed
// as the engine's interface factory, so the services borrow it from the pool
// as they would borrow the real one.

#include <algorithm>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/Dictionnaires.h"
#include "LibQuorvel/lexical/ServicesLexicaux_p.h"
#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"
#include "LibQuorvel/tests/soutien/JournalGlog.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/combinations/ChLex.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/Rimes.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

using namespace dictionnaires;
using soutienquorvel::JournalGlog;
using ::testing::_;
using ::testing::Return;

// A word whose format mask the test chooses (0x4: unknown to the dictionaries).
class MotFaux : public fixture::MotResultatNeutre {
public:
    // Only the 0x4 bit matters to the tests here: MotFaux(0) stands for a word the dictionaries
    // know, MotFaux(0x4) for one they don't. The spelling and the language stay the same in both
    // cases, so a difference in the result comes from the mask alone.
    explicit MotFaux(uint32_t masque) : masque(masque) {}
    uint32_t MasqueFormat() const override { return masque; }
    UniChaine ChaineMot() const override { return UniChaine(u"zorglub"); }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotFaux(*this); }
    uint32_t masque;
};

// Gives "mot" followed by the number, so Nomme(31) is "mot31". Both the drawn words and the
// exclusion set are built with it, which lets a test read from a spelling which draw produced the
// word.
UniChaine Nomme(int numero)
{
    return UniChaine(("mot" + std::to_string(numero)).c_str(), UniChaine::kCodageUTF8);
}

// A drawn word named by its number: its primary key and its spelling.
class MotTire : public fixture::MotResultatNeutre {
public:
    explicit MotTire(int numero) : numero(numero) {}
    UniChaine ChaineMot() const override { return Nomme(numero); }
    // The key equals the spelling, so an exclusion set filled through Nomme matches a drawn word
    // whether the service compares keys or spellings.
    UniChaine DonneClePrimaire(eTypClePrimaireMotResultat) const override { return ChaineMot(); }
    eLangue DonneLangue() const override { return eLangue::Anglais; }
    bool EstVide() const override { return false; }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotTire(*this); }
    int numero;
};

// A rhyming word with the characteristics and the audio names the test gives.
class MotRimeFaux : public MotRimeImpl {
public:
    // Each audio name makes one transcription, even an empty one: {"raison.mp3", ""} gives two
    // transcriptions, the second without a sound file. The phonetic texts are the same for all of
    // them, so the tests tell words apart by spelling, characteristics and audio names only.
    MotRimeFaux(char16_t const *graphie, uint16_t c, std::vector<char const *> const &audios)
    {
        flexions.Ajoute(std::make_shared<FlexionVarianteImpl>(UniChaine(graphie)));
        caracteristiques = c;
        for (char const *audio : audios)
            transcriptions.Ajoute(std::make_shared<InfoTranscriptionPhonImpl>(
                nbk::ChaineN(u"me.zɔ̃"), nbk::ChaineN(u"mézon"), nbk::ChaineN(u"mezo"), nbk::ChaineN(audio), 2));
    }
    // Every word passes the language filter, so a word missing from the tree was removed for its
    // characteristics or with its whole group, not for its language.
    bool EstValideSelonFiltresLangue(OptionsFiltreRimes const &) const override { return true; }
};

// A partial mock: the operations listed here are replaced, and whatever else the services call
// still runs the code of InterfaceRovavoImpl. A new engine operation used by a service must be
// mocked here if a test has to control or count it.
class RovavoFaux : public InterfaceRovavoImpl {
public:
    explicit RovavoFaux(ContextePerso const &contexte) : InterfaceRovavoImpl(contexte, nullptr) {}

    MOCK_METHOD(InterfaceRovavo_MotResultat *, MotResultatAvecFragmentEncoday, (UniChaine const &, UniChaine *, bool, bool),
                (override));
    MOCK_METHOD(ContenuCoocDefinitionTraduction, DonneContenuCoocDefinitionTraduction,
                (InterfaceRovavo_MotResultat *, int, OptionsXSL const &), (override));
    MOCK_METHOD(XMLGenerateurMultiMots *, DonneGenerateurMultiMots,
                (UniChaine const &, InterfaceRovavo_OptionRecherche, OptionsAffichage const &, unsigned,
                 OptionsAffichage const &, InterfaceRovavo_ContexteProgressionRechercheMultiMots *),
                (override));
    // This overload, with the file operations as seventh argument, is the one the tests give
    // actions to. The one with six arguments has no action in them, so a service moved over to it
    // would get gmock's default null pointer and the page counters would stay at zero.
    MOCK_METHOD(XMLGenerateurMultiMots *, DonneGenerateurMultiMots,
                (UniChaine const &, InterfaceRovavo_OptionRecherche, OptionsAffichage const &, unsigned,
                 OptionsAffichage const &, InterfaceRovavo_ContexteProgressionRechercheMultiMots *,
                 nbk::FileOperations &),
                (override));
    MOCK_METHOD(ResultatsChLex *, DonneChampLexical, (InterfaceRovavo_MotResultat *), (override));
    MOCK_METHOD(StructureRimes *, DonneStructureRimes,
                (InterfaceRovavo_MotResultat *, OptionsTriRimes const &, OptionsFiltreRimes const &, UniChaine, bool),
                (override));
    // The results come back through the pointers, so an action must fill the list and both
    // integers itself. Without an action they keep the values the caller gave them.
    MOCK_METHOD(void, DonneFamillesMot,
                (InterfaceRovavo_MotResultat const *, bool, std::list<InterfaceRovavo_ListeMotsFamille> *, int32_t *,
                 int32_t *, int32_t),
                (override));
    // The random picks: the module's lists of categories and the operations
    // that wrap them.
    MOCK_METHOD(void, DonneMotTouteCategorieAuHasard,
                (InterfaceRovavo_MotResultat **, eTypeCategoriePigeAleatoire *, OptionsMotTouteCategorie const &,
                 unsigned),
                (override));
    MOCK_METHOD(void, DonneMotFrequentAuHasard,
                (InterfaceRovavo_MotResultat **, OptionsMotUneCategorie const &, unsigned), (override));
    MOCK_METHOD(void, DonneMotPourListeCategorieAuHasard,
                (std::list<eTypeCategoriePigeAleatoire> const &, InterfaceRovavo_MotResultat **,
                 OptionsMotUneCategorie const &, unsigned),
                (override));
    MOCK_METHOD(void, DonneLocutionAuHasard,
                (InterfaceRovavo_MotResultat **, UniChaine &, OptionsMotUneCategorie const &, unsigned), (override));
    MOCK_METHOD(void, DonneMotAvecUnProverbeAuHasard,
                (InterfaceRovavo_MotResultat **, UniChaine &, UniChaine &, UniChaine &, OptionsMotUneCategorie const &,
                 unsigned),
                (override));

    // Module operations the contents never reach.
    InterfaceRovavo_MotResultat *CreeMotResultatPourForme(std::shared_ptr<rdico::InfoFormeDico> const &, uint32_t,
                                                          nbk::ChaineN const &) override
    {
        return nullptr;
    }
    InterfaceRovavo *DonneInterfaceRovavoPourLangue(eLangue) override { return nullptr; }
    void DonneChainesPourHomographes(InterfaceRovavo_MotResultat const &, std::set<UniChaine> &) override {}
    InterfaceRovavo_MotResultat *DonneMotResultatPourNoMot(int, eLangue, bool, bool) override { return nullptr; }
    void PrepareMotResultat(InterfaceRovavo_MotResultat *) override {}
    UniChaine DonneChaineMotPourNoMot(int, eLangue) override { return UniChaine(); }
    UniChaine DonneChaineCategPourNoMot(int, eLangue, bool *) override { return UniChaine(); }
    int32_t DonneClasseMot(InterfaceRovavo_MotResultat const *) override { return 0; }
};

class ContenusSurFauxMoteur : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pool is emptied before the factory is replaced; otherwise an interface made earlier
        // could be lent to this test in place of a fake.
        LibereInterfacesRovavo();
        // The factory captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed. AllowLeak keeps gmock from reporting a fake that is still alive when the
        // program ends.
        InterfaceRovavo::MetsFabriqueInstance([this](ContextePerso const &c) -> InterfaceRovavo * {
            // Nice: the calls a test does not watch take their default quietly.
            auto *r = new ::testing::NiceMock<RovavoFaux>(c);
            ::testing::Mock::AllowLeak(r);
            // The actions are set once, when the fake is created, and not at each loan. A test
            // must therefore assign configure before its first service call; a later change has no
            // effect on a fake already in the pool.
            configure(*r);
            return r;
        });
        // The counters are compared as differences from this snapshot, so loans made by earlier
        // tests don't disturb the balance.
        avant = DonneCompteursBassinInterfacesRovavo();
        JournalGlog::Instance().Vide();
    }
    void TearDown() override
    {
        CompteursBassinInterfacesRovavo const apres = DonneCompteursBassinInterfacesRovavo();
        // Checked after every test of the fixture: as many returns as loans, whether the service
        // found a page, refused the kind, got a null word or caught a failure. A path that forgets
        // to give its interface back fails here even if its result was right.
        EXPECT_EQ(apres.emprunts - avant.emprunts, apres.retours - avant.retours);
        // The fakes' actions may refer to locals of the test body, which are gone by now, so no
        // service may be called from here on. The pool is emptied and the factory removed so that
        // the next test doesn't inherit either.
        LibereInterfacesRovavo();
        InterfaceRovavo::MetsFabriqueInstance(nullptr);
    }

    // Does nothing by default, which leaves each mocked operation on its gmock default: null for
    // pointers, no effect for void operations.
    std::function<void(RovavoFaux &)> configure = [](RovavoFaux &) {};
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    StTrace trace;
    CompteursBassinInterfacesRovavo avant;
};

// Codes 1 and 2 change the kind of the content and announce the new kind in the informations; code
// 3 keeps the kind that was asked for and announces nothing; 0 and an unlisted code such as 7 mean
// that nothing was found.
TEST_F(ContenusSurFauxMoteur, LeContenuVariantSelonLeCodeDuMoteur)
{
    struct Cas {
        int32_t code;
        bool trouve;
        eTypeContenu type;
        bool information;
    };
    for (Cas const cas : {Cas{1, true, DefinitionsCooccurrence, true}, Cas{2, true, DefinitionsCooccurrence, true},
                          Cas{3, true, DefinitionOuTraductionCooccurrence, false},
                          Cas{0, false, DefinitionOuTraductionCooccurrence, false},
                          Cas{7, false, DefinitionOuTraductionCooccurrence, false}}) {
        SCOPED_TRACE(cas.code);
        // Needed in each round: configure only runs when a fake is created, so a fake kept from
        // the previous code would answer with that code again. Releasing it also makes gmock
        // verify its expected single call.
        LibereInterfacesRovavo();
        // The lambda refers to the loop variable, which is sound because the fake is created and
        // used within the same round, and configure is replaced in the next one.
        configure = [&](RovavoFaux &r) {
            ON_CALL(r, MotResultatAvecFragmentEncoday(_, _, _, _)).WillByDefault([](auto &&...) { return new MotFaux(0); });
            // The 12 must be the idCombi parameter passed below, carried unchanged to the engine.
            // The XML is supplied for every code, including 0 and 7, so the empty result expected
            // for those shows that the service drops the text on the strength of the code alone.
            EXPECT_CALL(r, DonneContenuCoocDefinitionTraduction(_, 12, _))
                .WillOnce(Return(InterfaceRovavo::ContenuCoocDefinitionTraduction{cas.code, UniChaine(u"<x/>")}));
        };
        ContenuXMLVariant const v =
            DonneContenuXMLVariant(trace, contexte, DefinitionOuTraductionCooccurrence, UniChaine(u"FR:x"), DLocale(), 0,
                                   {{UniChaine(u"idCombi"), ValeurParametreContenu(12)}});
        EXPECT_EQ(v.trouve, cas.trouve);
        EXPECT_EQ(v.typeContenu, cas.type);
        EXPECT_EQ(v.xml.EstVide(), !cas.trouve);
        auto const info = v.informations.find(UniChaine(u"typeContenu"));
        // An assertion rather than an expectation: if the entry were missing, the test stops here
        // instead of dereferencing the end iterator just below.
        ASSERT_EQ(info != v.informations.end(), cas.information);
        if (cas.information) {
            // The caller learns the kind actually served as a plain int. It is present only in the
            // two cases where that kind differs from the one requested.
            EXPECT_EQ(std::get<int>(info->second), 21);
        }
    }
}

// For an unknown word, six dictionary kinds fall back on a multi-word search of their own work,
// and say so with estMotInconnu. The fake gives no generator, so the test shows that this
// information doesn't depend on a page being found.
TEST_F(ContenusSurFauxMoteur, UnMotInconnuDonneLaPageMultiMotsDeSesOuvragesSeulement)
{
    int pages = 0;
    int champs = 0;
    configure = [&](RovavoFaux &r) {
        ON_CALL(r, MotResultatAvecFragmentEncoday(_, _, _, _)).WillByDefault([](auto &&...) { return new MotFaux(0x4); });
        // The search receives the spelling of the word object, without the "FR:" prefix of the
        // fragment. The mask holds a single bit, 1 << 1 for this French fragment; the tests that
        // search in English expect 1 << 2 instead.
        ON_CALL(r, DonneGenerateurMultiMots(_, _, _, _, _, _, _))
            .WillByDefault([&](UniChaine const &vedette, auto, InterfaceRovavoImpl::OptionsAffichage const &options,
                               unsigned masque, auto const &, auto, nbk::FileOperations &) -> XMLGenerateurMultiMots * {
                ++pages;
                EXPECT_EQ(vedette, UniChaine(u"zorglub"));
                EXPECT_TRUE(options.Contient(UniChaine(u"kOptionMultiMotsPasDeCacheIntegree")));
                EXPECT_EQ(masque, 1u << 1);
                return nullptr;
            });
        ON_CALL(r, DonneChampLexical(_)).WillByDefault([&](auto) -> ResultatsChLex * {
            ++champs;
            return nullptr;
        });
    };
    for (eTypeContenu type : {Definitions, Synonymes, Antonymes, Conjugaison, Citations, Historique}) {
        SCOPED_TRACE(static_cast<int>(type));
        ContenuXML const c = DonneContenuXML(trace, contexte, type, UniChaine(u"FR:zorglub"), DLocale(), 0, {});
        // One entry exactly, so a kind that added another piece of information for unknown words
        // would fail here. The assertion also protects the at() that follows.
        ASSERT_EQ(c.informations.size(), 1u);
        EXPECT_TRUE(std::get<bool>(c.informations.at(UniChaine(u"estMotInconnu"))));
    }
    // One search for each of the six kinds: although the headword is the same each time, no answer
    // is reused from one kind to the next.
    EXPECT_EQ(pages, 6);
    // The lexical field goes to its own engine operation even when the word is unknown. Afterwards
    // pages is still 6 and champs is 1, which shows that the fallback was not tried.
    ContenuXML const champ = DonneContenuXML(trace, contexte, ChampLexical, UniChaine(u"FR:zorglub"), DLocale(), 0, {});
    EXPECT_TRUE(champ.informations.empty()) << "the lexical field has no multi-word page";
    EXPECT_EQ(champs, 1);
    EXPECT_EQ(pages, 6);
}

TEST_F(ContenusSurFauxMoteur, UnFragmentSansMotDonneUneLigneEtRienDAutre)
{
    configure = [](RovavoFaux &r) {
        ON_CALL(r, MotResultatAvecFragmentEncoday(_, _, _, _)).WillByDefault(Return(nullptr));
    };
    // One kind from each of six families of the table in the next test: 0 is served as XML, 3 as a
    // tree, 16 is invalid, 27 is the variant kind, 30 the upper bound and 99 lies outside the
    // range. Without a word, all of them end in the same way.
    for (int type : {0, 3, 16, 27, 30, 99}) {
        SCOPED_TRACE(type);
        // Emptied for each kind, so the counts below concern one call only.
        JournalGlog::Instance().Vide();
        ContenuXML const c =
            DonneContenuXML(trace, contexte, static_cast<eTypeContenu>(type), UniChaine(u"FR:?"), DLocale(), 0, {});
        EXPECT_TRUE(c.xml.EstVide());
        // Warnings and errors are counted apart, and lines of another severity are ignored. A
        // refusal of the kind would show up as an ERROR, so zero errors together with one warning
        // proves that the missing word was dealt with first.
        std::size_t avertissements = 0;
        std::size_t erreurs = 0;
        for (JournalGlog::Ligne const &l : JournalGlog::Instance().Lignes()) {
            avertissements += l.gravite == google::GLOG_WARNING;
            erreurs += l.gravite == google::GLOG_ERROR;
        }
        EXPECT_EQ(avertissements, 1u) << "the kind is checked after the word";
        EXPECT_EQ(erreurs, 0u);
    }
}

// Which service serves which kind: each kind asked of the XML, the tree and
// the variant services on a known word, with the line each refusal writes.
TEST_F(ContenusSurFauxMoteur, TableDesTypesParService)
{
    configure = [](RovavoFaux &r) {
        // The word must be known and not null: a null one ends the call with a warning before the
        // kind is looked at, and no refusal would be written.
        ON_CALL(r, MotResultatAvecFragmentEncoday(_, _, _, _)).WillByDefault([](auto &&...) { return new MotFaux(0); });
    };
    // Within this test the name Famille is this enum and hides the content kind of the same name,
    // which the family tree test passes to the service.
    enum Famille { XML, Arbre, Recherche, Variant, Borne, Invalide, Hors };
    // The expected table, written by hand and independent of the services. Whatever is between 0
    // and 30 and not listed counts as XML, for example 0, 12 or 26; a kind that is added or moves
    // to another service must be updated here.
    auto const famille = [](int t) {
        switch (t) {
        case 3: case 5: case 8: case 28: case 29: return Arbre;
        case 11: case 13: case 14: return Recherche;
        case 27: return Variant;
        case 30: return Borne;
        case 16: case 17: case 18: case 19: case 20: case 22: case 25: return Invalide;
        default: return t < 0 || t > 30 ? Hors : XML;
        }
    };
    auto const erreurs = [] {
        std::vector<std::string> e;
        for (JournalGlog::Ligne const &l : JournalGlog::Instance().Lignes())
            if (l.gravite == google::GLOG_ERROR)
                e.push_back(l.texte);
        return e;
    };
    // Demands a single ERROR line as well as the right text, so a refusal that wrote two lines
    // would fail.
    auto const contient = [](std::vector<std::string> const &lignes, std::string const &texte) {
        return lignes.size() == 1 && lignes[0].find(texte) != std::string::npos;
    };
    // Runs one step past each end of the range 0 to 30, so that -1 and 31 cover the values that
    // belong to no kind.
    for (int t = -1; t <= 31; ++t) {
        SCOPED_TRACE(t);
        Famille const f = famille(t);
        std::string const n = std::to_string(t);
        eTypeContenu const type = static_cast<eTypeContenu>(t);

        JournalGlog::Instance().Vide();
        (void)DonneContenuXML(trace, contexte, type, UniChaine(u"FR:x"), DLocale(), 0, {});
        std::vector<std::string> e = erreurs();
        // Values outside the range are not refused with an ERROR by this service, nor by the tree
        // service below; the variant service does write its refusal for them.
        switch (f) {
        case XML: case Hors: EXPECT_TRUE(e.empty()) << ::testing::PrintToString(e); break;
        case Arbre: EXPECT_TRUE(contient(e, "type de contenu arborescent: " + n)); break;
        case Recherche: EXPECT_TRUE(contient(e, "type de contenu résultats de recherche: " + n)); break;
        case Variant: EXPECT_TRUE(contient(e, "Il faut appeler plutôt DonneContenuXMLVariant.")); break;
        case Borne: EXPECT_TRUE(contient(e, "avec le type BorneSuperieure.")); break;
        case Invalide: EXPECT_TRUE(contient(e, "type de contenu invalide: " + n)); break;
        }

        JournalGlog::Instance().Vide();
        (void)DonneContenuArborescent(trace, contexte, type, UniChaine(u"FR:x"), DLocale(), 0, {});
        e = erreurs();
        // Kind 27 is reported to callers of the tree service as an XML kind, without the hint
        // towards DonneContenuXMLVariant that the XML service gives. The other refusals name the
        // same families as above, with a slightly different text for the upper bound.
        switch (f) {
        case Arbre: case Hors: EXPECT_TRUE(e.empty()) << ::testing::PrintToString(e); break;
        case XML: case Variant: EXPECT_TRUE(contient(e, "type de contenu XML: " + n)); break;
        case Recherche: EXPECT_TRUE(contient(e, "type de contenu résultats de recherche: " + n)); break;
        case Borne: EXPECT_TRUE(contient(e, "avec le type de contenu BorneSuperieure.")); break;
        case Invalide: EXPECT_TRUE(contient(e, "type de contenu invalide: " + n)); break;
        }

        JournalGlog::Instance().Vide();
        ContenuXMLVariant const v = DonneContenuXMLVariant(trace, contexte, type, UniChaine(u"FR:x"), DLocale(), 0, {});
        // Holds for kind 27 too: it is the one kind accepted here, but with no parameters and no
        // action on the fake it finds nothing, and does so without an ERROR.
        EXPECT_FALSE(v.trouve);
        e = erreurs();
        if (t == 27) {
            EXPECT_TRUE(e.empty());
        } else {
            EXPECT_TRUE(contient(e, "ne peut pas varier selon les paramètres: " + n));
        }
    }
}

// The random words: which pick each kind asks for, with which categories,
// options and mask; the exclusion set; the texts of kinds 8 and 9.
TEST_F(ContenusSurFauxMoteur, MotsAuHasardParSorte)
{
    // Each pick is recorded as text, the operation first and the language mask last, with the
    // categories between them for a list: "liste 0 1 / 4" is a draw from categories 0 and 1 with
    // mask 4, the bit for English.
    std::vector<std::string> appels;
    int tirages = 0;
    bool donneMot = true;
    // The counter goes up even when no word is given, so it measures attempts. Otherwise it names
    // the word, which makes the spelling tell the number of the draw: the third attempt gives
    // "mot3".
    auto const tire = [&](InterfaceRovavo_MotResultat **mot) {
        ++tirages;
        *mot = donneMot ? new MotTire(tirages) : nullptr;
    };
    using Une = InterfaceRovavo::OptionsMotUneCategorie;
    configure = [&](RovavoFaux &r) {
        ON_CALL(r, DonneMotTouteCategorieAuHasard(_, _, _, _))
            .WillByDefault([&](InterfaceRovavo_MotResultat **mot, auto *, auto const &, unsigned masque) {
                appels.push_back("toute " + std::to_string(masque));
                tire(mot);
            });
        ON_CALL(r, DonneMotFrequentAuHasard(_, _, _))
            .WillByDefault([&](InterfaceRovavo_MotResultat **mot, Une const &o, unsigned masque) {
                // No bounds and the last flag set: the frequent pick and the category lists must
                // both be called with these options. The phrase and proverb picks leave theirs
                // unchecked.
                EXPECT_EQ(o, Une(-1, -1, false, true));
                appels.push_back("frequent " + std::to_string(masque));
                tire(mot);
            });
        ON_CALL(r, DonneMotPourListeCategorieAuHasard(_, _, _, _))
            .WillByDefault([&](auto const &categories, InterfaceRovavo_MotResultat **mot, Une const &o, unsigned masque) {
                EXPECT_EQ(o, Une(-1, -1, false, true));
                std::string a = "liste";
                for (eTypeCategoriePigeAleatoire c : categories)
                    a += " " + std::to_string(static_cast<int>(c));
                appels.push_back(a + " / " + std::to_string(masque));
                tire(mot);
            });
        ON_CALL(r, DonneLocutionAuHasard(_, _, _, _))
            .WillByDefault([&](InterfaceRovavo_MotResultat **mot, UniChaine &texte, Une const &, unsigned masque) {
                appels.push_back("locution " + std::to_string(masque));
                // The engine's text is deliberately something other than the phrase. For kind 9
                // the table expects "mot1", the spelling of the drawn word, so a service that
                // passed this text on would fail.
                texte = UniChaine(u"la définition, pas la locution");
                tire(mot);
            });
        ON_CALL(r, DonneMotAvecUnProverbeAuHasard(_, _, _, _, _, _))
            .WillByDefault([&](InterfaceRovavo_MotResultat **mot, UniChaine &marque, UniChaine &proverbe,
                               UniChaine &explication, Une const &, unsigned masque) {
                appels.push_back("proverbe " + std::to_string(masque));
                // Three different texts, so that the table can tell which one is kept: kind 8 must
                // give the plain proverb, neither the marked-up form nor the explanation.
                marque = UniChaine(u"<b>Qui</b> vivra verra.");
                proverbe = UniChaine(u"Qui vivra verra");
                explication = UniChaine(u"L'avenir le dira.");
                tire(mot);
            });
    };
    struct Cas {
        int genre;
        char const *appel; // empty: no pick
        eOuvrage ouvrage;
        char const *texte; // null: none
    };
    // Kinds 12 and 1000 expect the same pick as kind 0, so an unlisted positive value falls back
    // on any category, while -1 draws nothing. The mask is 4 in every pick because all the draws
    // ask for English.
    std::vector<Cas> const cas = {
        {-1, "", OuvrageDefinitions, nullptr},
        {0, "toute 4", OuvrageDefinitions, nullptr},
        {1, "liste 0 1 / 4", OuvrageDefinitions, nullptr},
        {2, "liste 4 5 / 4", OuvrageDefinitions, nullptr},
        {3, "liste 2 3 / 4", OuvrageDefinitions, nullptr},
        {4, "liste 8 / 4", OuvrageDefinitions, nullptr},
        {5, "frequent 4", OuvrageDefinitions, nullptr},
        {6, "liste 9 / 4", OuvrageDefinitions, nullptr},
        {7, "", OuvrageHistorique, nullptr},
        {8, "proverbe 4", OuvrageDefinitions, "Qui vivra verra"},
        {9, "locution 4", OuvrageDefinitions, "mot1"},
        {10, "liste 11 / 4", OuvrageDefinitions, nullptr},
        {11, "liste 12 / 4", OuvrageDefinitions, nullptr},
        {12, "toute 4", OuvrageDefinitions, nullptr},
        {1000, "toute 4", OuvrageDefinitions, nullptr},
    };
    // Empty throughout the table, so the first word drawn is acceptable and each kind needs a
    // single draw.
    std::set<UniChaine> exclus;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.genre);
        appels.clear();
        // Starting again from zero makes the first word of each kind "mot1", which the spelling,
        // the key and the text of kind 9 rely on.
        tirages = 0;
        std::optional<MotADecouvrir> const d =
            DonneMotAuHasard(contexte, eLangue::Anglais, static_cast<eTypeMotHasard>(c.genre), exclus);
        if (*c.appel == 0) {
            // Kind 7: the engine keeps no etymology remarks to draw from.
            EXPECT_FALSE(d.has_value());
            EXPECT_TRUE(appels.empty());
            continue;
        }
        ASSERT_TRUE(d.has_value());
        ASSERT_EQ(appels.size(), 1u) << "the first word drawn is taken";
        EXPECT_EQ(appels[0], c.appel);
        EXPECT_EQ(d->mot.graphie, UniChaine(u"mot1"));
        EXPECT_EQ(d->mot.clePrimaire1, UniChaine(u"mot1"));
        EXPECT_EQ(d->ouvrage, c.ouvrage);
        EXPECT_EQ(d->texte.has_value(), c.texte != nullptr);
        if (c.texte) {
            EXPECT_EQ(d->texte, UniChaine(c.texte, UniChaine::kCodageUTF8));
        }
        EXPECT_FALSE(d->dejaVu);
    }

    // Words already shown are drawn again until one is new...
    for (int i = 1; i <= 30; ++i)
        exclus.insert(Nomme(i));
    // A copy to compare with after the later calls. In this test the name hides the fixture's pool
    // counters, which TearDown still reads under the same name.
    std::set<UniChaine> const avant = exclus;
    // With mot1 to mot30 excluded, draws 1 to 30 are refused and draw 31 gives the first new word.
    tirages = 0;
    std::optional<MotADecouvrir> d = DonneMotAuHasard(contexte, eLangue::Anglais, eTypeMotHasard{1}, exclus);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->mot.graphie, UniChaine(u"mot31"));
    EXPECT_FALSE(d->dejaVu);
    // ...up to fifty of them: the fifty-first shown word drawn is given, as seen.
    for (int i = 31; i <= 200; ++i)
        exclus.insert(Nomme(i));
    // Now mot1 to mot200 are all excluded, far more than the service will refuse: draws 1 to 50
    // are discarded and draw 51 is returned although it is in the set, with dejaVu telling the
    // caller so.
    tirages = 0;
    d = DonneMotAuHasard(contexte, eLangue::Anglais, eTypeMotHasard{1}, exclus);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->mot.graphie, UniChaine(u"mot51"));
    EXPECT_TRUE(d->dejaVu);
    EXPECT_EQ(exclus.size(), 200u) << "the set is only read";
    // The size alone would not show that a word had been swapped for another, so the thirty words
    // saved earlier are looked up as well.
    EXPECT_TRUE(avant.size() == 30u && std::includes(exclus.begin(), exclus.end(), avant.begin(), avant.end()));

    // An engine that draws nothing: a hundred draws, then nothing, silently.
    donneMot = false;
    // Draws that give no word have a limit of their own, higher than the fifty refusals of known
    // words. It is counted here with kind 5, the frequent pick.
    tirages = 0;
    JournalGlog::Instance().Vide();
    EXPECT_FALSE(DonneMotAuHasard(contexte, eLangue::Anglais, eTypeMotHasard{5}, exclus).has_value());
    EXPECT_EQ(tirages, 100);
    EXPECT_TRUE(JournalGlog::Instance().Lignes().empty());
}

// The family tree, which the staged data cannot fill: a node per family that
// has members, its words then its suppletive forms, each with its identity.
TEST_F(ContenusSurFauxMoteur, ArbreDeFamilles)
{
    configure = [](RovavoFaux &r) {
        ON_CALL(r, MotResultatAvecFragmentEncoday(_, _, _, _)).WillByDefault([](auto &&...) { return new MotFaux(0); });
        // The action applies only when the second argument is true. Called with false, the fake
        // would leave the list empty and the assertions on the tree would fail, so the flag is
        // tested as well.
        ON_CALL(r, DonneFamillesMot(_, true, _, _, _, _))
            .WillByDefault([](auto const *, bool, std::list<InterfaceRovavo_ListeMotsFamille> *familles, int32_t *nombre,
                              int32_t *cache, int32_t) {
                // Three families: one with two words and a suppletive form, one empty, and one
                // that has only a suppletive form. The two integers set at the end are the
                // engine's count and its sign that something was hidden.
                familles->emplace_back();
                familles->back().mots = {new MotTire(1), new MotTire(2)};
                familles->back().formesSuppletives = {new MotTire(3)};
                familles->emplace_back(); // no member: no node
                familles->emplace_back();
                familles->back().formesSuppletives = {new MotTire(4)};
                *nombre = 3;
                *cache = 1;
            });
    };
    NoeudArborescence const racine =
        DonneContenuArborescent(trace, contexte, Famille, UniChaine(u"FR:x"), DLocale(), 0, {});
    ASSERT_EQ(racine.attributs.size(), 2u);
    // The 3 is the engine's own count: the tree has two family nodes and four members, so neither
    // could have produced it. Attributes are read by position here, which makes their order part
    // of what is tested.
    EXPECT_EQ(racine.attributs[0], AttributNoeud(UniChaine(u"cardinalitay"), ValeurAttribut(3)));
    EXPECT_EQ(racine.attributs[1], AttributNoeud(UniChaine(u"aContenuSansCensure"), ValeurAttribut(true)));
    ASSERT_EQ(racine.enfants.size(), 2u);
    // Returns the names in their order in the node. DonneUTF8 hands over an array the caller must
    // free, hence the unique_ptr around it while the string is copied.
    auto const noms = [](NoeudArborescence const &n) {
        std::vector<std::string> v;
        for (AttributNoeud const &a : n.attributs) {
            std::unique_ptr<char[]> const t = a.first.DonneUTF8();
            v.emplace_back(t.get());
        }
        return v;
    };
    NoeudArborescence const &premiere = racine.enfants[0];
    // A family node only groups its members; the count and the censorship flag are on the root.
    EXPECT_TRUE(premiere.attributs.empty());
    ASSERT_EQ(premiere.enfants.size(), 3u);
    std::vector<std::string> const identite = {"idMot", "idMotFlexion", "fragment", "graphie", "categ"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        NoeudArborescence const &membre = premiere.enfants[static_cast<std::size_t>(i)];
        std::vector<std::string> attendus = identite;
        // Index 2 is the suppletive form, placed after the two words. It has the same five
        // identity attributes and one more at the end; ordinary words don't carry the attribute at
        // all, not even as false.
        if (i == 2)
            attendus.push_back("estSuppletif");
        EXPECT_EQ(noms(membre), attendus);
        EXPECT_EQ(std::get<UniChaine>(*membre.Attribut(UniChaine(u"graphie"))), Nomme(i + 1));
        EXPECT_TRUE(membre.enfants.empty());
    }
    // The second node is the engine's third family, as the empty one left no gap. A family without
    // ordinary words still gets its node when it has a suppletive form.
    ASSERT_EQ(racine.enfants[1].enfants.size(), 1u);
    EXPECT_EQ(std::get<UniChaine>(*racine.enfants[1].enfants[0].Attribut(UniChaine(u"idMot"))), Nomme(4));
    EXPECT_NE(racine.enfants[1].enfants[0].Attribut(UniChaine(u"estSuppletif")), nullptr);
}

// The rhymes tree over a structure the staged data cannot give: censored
// words, a group left empty, imperfect rhymes, a word without audio names.
TEST_F(ContenusSurFauxMoteur, ArbreDeRimesFiltre)
{
    // Builds a new structure at each call, since each of the two blocks below has the service ask
    // the engine for one.
    auto const structure = [] {
        // Type 1 makes a perfect group and type 2 an imperfect one, as the tree shows by marking
        // the second group with estGroupeRimesImparfaites.
        auto const groupe = [](int type, std::vector<MotRime *> mots) {
            return new GroupeRimesImpl(nbk::ChaineN(u"ɔ̃"), nbk::ChaineN(u"on"), nbk::ChaineN(u"ɔ̃"), std::move(mots), 1,
                                       1, 0, UniChaine(), static_cast<GroupeRimesImpl::eTypeRime>(type));
        };
        // Five words in three groups. Those with 0x400 are the ones filtering removes: "con"
        // leaves its group with two words, while "couillon" is alone in its group and leaves it
        // empty.
        std::vector<GroupeRimes *> groupes = {
            groupe(1, {new MotRimeFaux(u"raison", 0, {"raison.mp3", ""}), new MotRimeFaux(u"con", 0x400, {"con.mp3"}),
                       new MotRimeFaux(u"saison", 0, {"", ""})}),
            groupe(2, {new MotRimeFaux(u"maçon", 0, {""})}),
            groupe(1, {new MotRimeFaux(u"couillon", 0x400, {""})}),
        };
        return new StructureRimesImpl(std::move(groupes), false, nbk::ChaineN(u"mezɔ̃"), false);
    };
    configure = [&](RovavoFaux &r) {
        ON_CALL(r, MotResultatAvecFragmentEncoday(_, _, _, _)).WillByDefault([](auto &&...) { return new MotFaux(0); });
        ON_CALL(r, DonneStructureRimes(_, _, _, _, _)).WillByDefault([&](auto &&...) { return structure(); });
    };
    auto const graphies = [](NoeudArborescence const &g) {
        std::vector<std::string> v;
        for (NoeudArborescence const &m : g.enfants) {
            std::unique_ptr<char[]> const t = std::get<UniChaine>(*m.Attribut(UniChaine(u"graphie"))).DonneUTF8();
            v.emplace_back(t.get());
        }
        return v;
    };
    UniChaine const audioMot(u"nomsFichiersAudio");

    {
        SCOPED_TRACE("filtering on, no imperfect rhymes");
        // Level 1 turns filtering on and level 0, set in the second block, turns it off. The later
        // ON_CALL replaces this one on the same context.
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(static_cast<typNiveauFiltrage>(1)));
        ParametresContenuArborescentRimes p;
        p.avecRimesImparfaites = false;
        NoeudArborescence const r = DonneContenuArborescent(trace, contexte, Rimes, UniChaine(u"FR:x"), DLocale(), 0, p);
        EXPECT_NE(r.Attribut(UniChaine(u"nomFichierAudio")), nullptr);
        ASSERT_EQ(r.enfants.size(), 1u) << "the imperfect group is left out, the censored one comes out empty";
        EXPECT_EQ(graphies(r.enfants[0]), (std::vector<std::string>{"raison", "saison"}));
        // A perfect group lacks the attribute altogether, so a reader of the tree must test its
        // presence and not its value.
        EXPECT_EQ(r.enfants[0].Attribut(UniChaine(u"estGroupeRimesImparfaites")), nullptr);
        ASSERT_NE(r.enfants[0].enfants[0].Attribut(audioMot), nullptr);
        // The word "raison" has two transcriptions and one sound file, yet the list has two
        // entries: an empty name keeps its place, so the names stay aligned with the
        // transcriptions.
        EXPECT_EQ(std::get<std::vector<UniChaine>>(*r.enfants[0].enfants[0].Attribut(audioMot)).size(), 2u);
        NoeudArborescence const &sansAudio = r.enfants[0].enfants[1];
        // When all the names are empty, as for "saison", the whole list is left out. Its two
        // transcriptions still appear in phonetiquesPourTri, so the missing audio removes nothing
        // else.
        EXPECT_EQ(sansAudio.Attribut(audioMot), nullptr);
        ASSERT_NE(sansAudio.Attribut(UniChaine(u"phonetiquesPourTri")), nullptr);
        EXPECT_EQ(std::get<std::vector<UniChaine>>(*sansAudio.Attribut(UniChaine(u"phonetiquesPourTri"))).size(), 2u);
        // Counts the words left after filtering, "raison" and "saison", and not the five of the
        // engine's structure.
        EXPECT_EQ(std::get<int>(*r.Attribut(UniChaine(u"cardinalitay"))), 2);
        // Tells the caller that a tree without censorship would hold more. In the second block,
        // with filtering off and every word shown, it is false.
        EXPECT_TRUE(std::get<bool>(*r.Attribut(UniChaine(u"aContenuSansCensure"))));
    }
    {
        SCOPED_TRACE("no filtering, other parameters taken as absent");
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(static_cast<typNiveauFiltrage>(0)));
        // Parameters of another tree kind are passed on purpose: the rhymes service must neither
        // fail nor read them, and falls back on its defaults, which include imperfect rhymes.
        ParametresContenuArborescentCooccurrencesCroisees autres;
        autres.fragmentAutreMot = UniChaine(u"FR:y");
        NoeudArborescence const r =
            DonneContenuArborescent(trace, contexte, Rimes, UniChaine(u"FR:x"), DLocale(), 0, autres);
        ASSERT_EQ(r.enfants.size(), 3u) << "the imperfect rhymes are in by default";
        EXPECT_EQ(graphies(r.enfants[0]), (std::vector<std::string>{"raison", "con", "saison"}));
        EXPECT_NE(r.enfants[1].Attribut(UniChaine(u"estGroupeRimesImparfaites")), nullptr);
        EXPECT_EQ(graphies(r.enfants[2]), (std::vector<std::string>{"couillon"}));
        // All the words of the three groups, 3 + 1 + 1.
        EXPECT_EQ(std::get<int>(*r.Attribut(UniChaine(u"cardinalitay"))), 5);
        EXPECT_FALSE(std::get<bool>(*r.Attribut(UniChaine(u"aContenuSansCensure"))));
    }
}

} // namespace

// ---- Multi-word pages where the data has none ----

TEST_F(ContenusSurFauxMoteur, PagesMultiMotsSansGenerateur)
{
    // Keeps copies of the arguments, since those received by reference are only sure to be valid
    // during the call. The search options and the display options are stored apart because the
    // service fills them from different sources.
    struct Appel {
        UniChaine vedette;
        InterfaceRovavo_OptionRecherche option;
        std::vector<std::pair<std::string, std::string>> recherche;
        unsigned masque = 0;
        std::vector<std::pair<std::string, std::string>> affichage;
    };
    std::vector<Appel> appels;
    auto const lignes = [](InterfaceRovavoImpl::OptionsAffichage const &t) {
        std::vector<std::pair<std::string, std::string>> v;
        for (auto const &[cle, valeur] : t)
            v.emplace_back(serviceslexicaux::EnUTF8(cle), serviceslexicaux::EnUTF8(valeur));
        return v;
    };
    configure = [&](RovavoFaux &r) {
        ON_CALL(r, DonneGenerateurMultiMots(_, _, _, _, _, _, _))
            .WillByDefault([&](UniChaine const &vedette, InterfaceRovavo_OptionRecherche option,
                               InterfaceRovavoImpl::OptionsAffichage const &recherche, unsigned masque,
                               InterfaceRovavoImpl::OptionsAffichage const &affichage, auto *progression,
                               nbk::FileOperations &) -> XMLGenerateurMultiMots * {
                EXPECT_EQ(progression, nullptr);
                appels.push_back({vedette, option, lignes(recherche), masque, lignes(affichage)});
                return nullptr;
            });
    };
    // A null options pointer leaves the parameter out completely, which is a different case from
    // an empty text.
    auto const page = [&](eTypeContenu type, char16_t const *options) {
        ParametresContenu p{{UniChaine(u"langue"), eLangue::Anglais}, {UniChaine(u"vedette"), UniChaine(u"bank")}};
        if (options)
            p[UniChaine(u"optionsAffichage")] = UniChaine(options);
        // A value no empty search would produce, so a service that reset the count would be
        // noticed. Without a generator it comes back unchanged, and cardinalitay repeats it.
        int nombre = 9;
        ContenuXML const c = DonneContenuResultatsRecherche(trace, contexte, type, DLocale(), 0, p, nombre);
        EXPECT_TRUE(c.xml.EstVide());
        EXPECT_EQ(nombre, 9) << "no page, no count";
        EXPECT_EQ(std::get<int>(c.informations.at(UniChaine(u"cardinalitay"))), 9);
    };
    page(RechercheMultiMotsOption, u"a|1|b|2");
    page(RechercheMultiMots, u"a|1|b|2");
    // The text is cut at each bar and the pieces are read in pairs: "a|1|b|2" gives (a, 1) and (b,
    // 2). Here the last piece has no partner and the whole text is dropped, including the complete
    // pair.
    page(RechercheMultiMots, u"a|1|b");
    // The service receives a\|1|b. The escaped bar doesn't separate, so there are two pieces,
    // "a|1" and "b", and one option named "a|1".
    page(RechercheMultiMots, u"a\\|1|b");
    page(RechercheMultiMots, nullptr);
    ASSERT_EQ(appels.size(), 5u);
    using Lignes = std::vector<std::pair<std::string, std::string>>;
    // Common to all five calls: the bit for English, no integrated cache, and every flag but
    // RechercheEclair off. The display text never leaks into the search options, which hold their
    // single entry each time.
    for (Appel const &a : appels) {
        EXPECT_EQ(a.vedette, UniChaine(u"bank"));
        EXPECT_EQ(a.masque, 1u << 2);
        EXPECT_EQ(a.recherche, (Lignes{{"kOptionMultiMotsPasDeCacheIntegree", "1"}}));
        EXPECT_FALSE(a.option.InterjectionEnTete || a.option.OptionConvertisseur1 || a.option.OptionConvertisseur2 ||
                     a.option.TousLesResultats || a.option.ChangementLangue);
    }
    // Kinds 13 and 14 differ only in the first flag.
    EXPECT_TRUE(appels[0].option.RechercheEclair);
    EXPECT_FALSE(appels[1].option.RechercheEclair);
    EXPECT_EQ(appels[0].affichage, appels[1].affichage);
    EXPECT_EQ(appels[1].affichage, (Lignes{{"a", "1"}, {"b", "2"}}));
    EXPECT_TRUE(appels[2].affichage.empty()) << "three pieces give no option";
    EXPECT_EQ(appels[3].affichage, (Lignes{{"a|1", "b"}})) << "an escaped separator stays in its piece";
    EXPECT_TRUE(appels[4].affichage.empty());

    // Its script has nothing to answer either, and says so.
    JournalGlog::Instance().Vide();
    // The script service takes its parameters as plain strings, yet must reach the engine with the
    // same values: "en" gives the mask 1 << 2 and "a|1" the pair (a, 1). The sixth recorded call
    // shows that the search is run again for the update.
    UniChaine const script = DonneJavaScriptMiseAJourDynamique(
        trace, contexte, RechercheMultiMots, DLocale(), {{"langue", "en"}, {"vedette", "bank"}, {"optionsAffichage", "a|1"}},
        {{"actionJavaScript", "changementTri"}});
    EXPECT_TRUE(script.EstVide());
    ASSERT_EQ(appels.size(), 6u);
    EXPECT_EQ(appels[5].masque, 1u << 2);
    EXPECT_EQ(appels[5].affichage, (Lignes{{"a", "1"}}));
    EXPECT_EQ(JournalGlog::Instance().Lignes().size(), 1u);
}

// A search whose engine fails (this context's fake has no dictionary search
// manager and raises when asked for one) ends that call only: one ERROR line,
// an empty page, the caller's count; the loan comes back (TearDown).
TEST_F(ContenusSurFauxMoteur, RechercheAvanceeDontLeMoteurEchoue)
{
    ParametresContenu const tion{{UniChaine(u"langue"), eLangue::Francais},
                                 {UniChaine(u"vedette"), UniChaine(u"tion")},
                                 {UniChaine(u"mode"), UniChaine(u"TerminePar")}};
    // A negative value, which no search could return as a count, shows that the failed call didn't
    // touch the caller's variable.
    int nombre = -4;
    ContenuXML c;
    ASSERT_NO_THROW(c = DonneContenuResultatsRecherche(trace, contexte, RechercheAvancee, DLocale(), 0, tion, nombre));
    EXPECT_TRUE(c.xml.EstVide());
    EXPECT_EQ(nombre, -4);
    // Unlike a search that merely has no generator, where cardinalitay repeats the caller's count,
    // a failed one reports 0 here while the caller still has -4.
    EXPECT_EQ(std::get<int>(c.informations.at(UniChaine(u"cardinalitay"))), 0);
    UniChaine script;
    // The dynamic update meets the same failure by its own path and must contain it too, giving an
    // empty script in place of an exception.
    ASSERT_NO_THROW(script = DonneJavaScriptMiseAJourDynamique(
                        trace, contexte, RechercheAvancee, DLocale(),
                        {{"langue", "fr"}, {"vedette", "tion"}, {"mode", "TerminePar"}},
                        {{"actionJavaScript", "changementPage"}, {"pages", "2"}}));
    EXPECT_TRUE(script.EstVide());
    std::vector<JournalGlog::Ligne> const lignes = JournalGlog::Instance().Lignes();
    // The journal was emptied in SetUp and not since, so these two lines are one for each call, in
    // order. The differing texts tell which service caught the failure.
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_EQ(lignes[0].gravite, google::GLOG_ERROR);
    EXPECT_NE(lignes[0].texte.find("Dictionnaires: "), std::string::npos);
    EXPECT_NE(lignes[0].texte.find("La recherche a échoué : "), std::string::npos) << lignes[0].texte;
    EXPECT_NE(lignes[1].texte.find("La mise à jour de la page a échoué : "), std::string::npos) << lignes[1].texte;
}
