// The words around a word: homographs over the dictionaries (accents, case,
// errors, equivalence), the written forms of a word and of its families from the
// fixture inflections and variants data, and the identities of its family.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/DonneesMLFixture.h"
#include "libparlance/tests/fixture/InterfaceRovavoFixture.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/tests/lexical/MotFaux.h"
#include "libparlance/tests/lexical/RechercheFactice.h"

namespace {

using lexicalfactice::MotFaux;
using testing::NiceMock;

// The texts come out in the set's own order, which says nothing of the order in which the forms
// were found.
std::vector<std::u16string> Textes(std::set<nbk::ChaineN> const &formes)
{
    std::vector<std::u16string> t;
    for (nbk::ChaineN const &f : formes)
        t.push_back(f.DonneWCString());
    return t;
}

// Keeps the order and the repeats of the vector, so a comparison with the result also checks that
// the forms were sorted and made unique.
std::vector<std::u16string> Textes(std::vector<nbk::ChaineN> const &formes)
{
    std::vector<std::u16string> t;
    for (nbk::ChaineN const &f : formes)
        t.push_back(f.DonneWCString());
    return t;
}

// The French fixture interface whose module gives the families the test sets:
// each family a list of members, cloned into the module's answer.
class InterfaceFamilles : public fixture::InterfaceRovavoFixtureFR {
public:
    using fixture::InterfaceRovavoFixtureFR::InterfaceRovavoFixtureFR;
    // Answers with donnees whatever the word is, and checks in passing that the engine asks for
    // the lists with option 0. The call is counted before the null test, so a call without an
    // output list counts too. Members are cloned because a family keeps words allocated with new,
    // while donnees points to words that belong to the fixture.
    void DonneFamillesMot(InterfaceRovavo_MotResultat const *, bool listes,
                          std::list<InterfaceRovavo_ListeMotsFamille> *familles, int32_t *, int32_t *,
                          int32_t option) override
    {
        EXPECT_TRUE(listes);
        EXPECT_EQ(option, 0);
        ++demandes;
        if (familles == nullptr)
            return;
        for (std::vector<MotFaux const *> const &membres : donnees) {
            InterfaceRovavo_ListeMotsFamille famille;
            for (MotFaux const *m : membres)
                famille.mots.push_back(m->Clone());
            // Moved, so the clones just made change hands instead of being cloned a second time.
            familles->push_back(std::move(famille));
        }
    }

    // Borrowed pointers: the words must stay alive for as long as the interface may be asked for
    // families.
    std::vector<std::vector<MotFaux const *>> donnees;
    int demandes = 0;
};

// Joins two sources: the inflection records come from the fixture module's data, the families from
// InterfaceFamilles::donnees, which each test fills itself. The words are plain members, rebuilt
// for each test, so a test may change their records freely.
class Familles : public testing::Test {
protected:
    void SetUp() override
    {
        fixture::DonneesMLFixture &ml = fixture::ModuleFixtureFR().DonneesML();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use both
        // records without checking them again.
        ASSERT_NE(ml.Flexions(), nullptr);
        // The fixture data: word 12 "cheval" (inflected "chevaux") with the
        // variant "chevals" (inflected "chevalz"); word 13 "chevaline" with its
        // inflected form and the variants "chevalinne" and "chevalyne".
        cheval.flexions = ml.Flexions()->DonneStructureFlexionsVariantes(contexte, 12, false);
        chevaline.flexions = ml.Flexions()->DonneStructureFlexionsVariantes(contexte, 13, false);
        ASSERT_NE(cheval.flexions, nullptr);
        ASSERT_NE(chevaline.flexions, nullptr);
        // Makes "cheval" the representative of "chevaline", so the identity of word 13 is expected
        // to come out as that of word 12.
        chevaline.representant = 12;
    }

    // Must stay declared before interface, whose initializer takes a reference to it; members are
    // built in the order of their declaration.
    NiceMock<fixture::ContextePersoLexique> contexte;
    InterfaceFamilles interface{contexte, nullptr};
    MotFaux cheval{u"cheval", 12};
    MotFaux chevaline{u"chevaline", 13};
    // Given no inflection record in SetUp, so it stands for a word of which nothing but its own
    // text is known.
    MotFaux sansFlexions{u"équidé", 14};
};

// For "cheval" the record holds four forms, but the canonical "cheval" and its inflected "chevaux"
// are left out, which leaves two. For "chevaline" three remain, since "chevalinne" brings no
// inflected form of its own and "chevalyne" brings "chevalynes".
TEST_F(Familles, WrittenFormsOfAWordWithVariants)
{
    // With variants, only the variants and their inflected forms.
    EXPECT_EQ(Textes(interface.DonneListeGraphiesPourMot(&cheval)), (std::vector<std::u16string>{u"chevals", u"chevalz"}));
    EXPECT_EQ(Textes(interface.DonneListeGraphiesPourMot(&chevaline)),
              (std::vector<std::u16string>{u"chevalinne", u"chevalyne", u"chevalynes"}));
}

TEST_F(Familles, WrittenFormsOfAWordWithoutVariants)
{
    // The same record without its variants: the canonical form and its
    // inflected forms, each once.
    auto sansVariantes = std::make_shared<multilingue::StructureFlexionsVariantesMLCommun>(nullptr);
    // Only the canonical form and the inflected forms are taken over into a new record. The
    // variants stay empty, and that is what switches the method to its other answer.
    sansVariantes->FormeCanonique = cheval.flexions->FormeCanonique;
    sansVariantes->Flexions = cheval.flexions->Flexions;
    // Adds the first inflected form a second time; the two forms expected below show that the
    // repeat is dropped.
    sansVariantes->Flexions.Ajoute(cheval.flexions->Flexions[0]);
    cheval.flexions = sansVariantes;
    EXPECT_EQ(Textes(interface.DonneListeGraphiesPourMot(&cheval)), (std::vector<std::u16string>{u"cheval", u"chevaux"}));
}

// Three separate ways to an empty answer: no word at all, a word without record, and an interface
// without language, which gives nothing even for "cheval", whose record is filled.
TEST_F(Familles, NoWordOrNoRecordGivesNoForm)
{
    EXPECT_TRUE(interface.DonneListeGraphiesPourMot(nullptr).empty());
    EXPECT_TRUE(interface.DonneListeGraphiesPourMot(&sansFlexions).empty());
    InterfaceRovavoSansLangue sans(contexte);
    EXPECT_TRUE(sans.DonneListeGraphiesPourMot(&cheval).empty());
}

TEST_F(Familles, InflectedFormsOfTheFamiliesSortedOnce)
{
    // Two families sharing "cheval"; a member without record gives only its
    // canonical form.
    interface.donnees = {{&cheval, &chevaline}, {&cheval, &sansFlexions}};
    std::vector<nbk::ChaineN> formes;
    interface.DonneListeFlexionsMotFamille(&cheval, formes);
    // Unlike the written forms of a single word, the canonical forms are kept beside the variants.
    // "cheval" gives 4 forms, "chevaline" 5 and "équidé" 1, so 10 in all, although "cheval" is a
    // member of both families and is met twice.
    EXPECT_EQ(Textes(formes), (std::vector<std::u16string>{u"cheval", u"chevaline", u"chevalines", u"chevalinne",
                                                            u"chevals", u"chevalyne", u"chevalynes", u"chevalz",
                                                            u"chevaux", u"équidé"}));
}

// The same families are read in two ways: the identities go through the representative, the
// numbers do not. Three members therefore give two identities but three numbers.
TEST_F(Familles, IdentitiesAndNumbersOfTheFamily)
{
    interface.donnees = {{&cheval, &chevaline}, {&sansFlexions}};
    std::set<IdMot> ids;
    interface.DonneListeIDMotFamille(&cheval, ids);
    // chevaline's representative is cheval.
    EXPECT_EQ(ids, (std::set<IdMot>{IdMot(nbk::ChaineN(u"FR"), 12), IdMot(nbk::ChaineN(u"FR"), 14)}));
    // Starts with a number that belongs to no member, to show that the method adds to the caller's
    // set and does not empty it first.
    std::set<int> nos{1};
    interface.DonneListeNoMotFamille(&cheval, nos);
    EXPECT_EQ(nos, (std::set<int>{1, 12, 13, 14}));
    // No family, or no word: nothing, and the module is not asked for null.
    interface.donnees.clear();
    std::set<int> aucun;
    interface.DonneListeNoMotFamille(&cheval, aucun);
    EXPECT_TRUE(aucun.empty());
    // The count is compared with its value just before the call, so the check does not depend on
    // how many times the earlier calls asked the module.
    int const demandes = interface.demandes;
    interface.DonneListeNoMotFamille(nullptr, aucun);
    EXPECT_EQ(interface.demandes, demandes);
}

// A family list owns the words it points to. A copy must therefore clone them, or two lists would
// hold the same objects, and a move must leave the source without any.
TEST(ListeMotsFamille, CopiesCloneMovesEmpty)
{
    InterfaceRovavo_ListeMotsFamille famille;
    famille.mots.push_back(new MotFaux(u"a", 1));
    famille.formesSuppletives.push_back(new MotFaux(u"b", 2));
    famille.titre = UniChaine(u"titre");
    InterfaceRovavo_ListeMotsFamille copie(famille);
    ASSERT_EQ(copie.mots.size(), 1u);
    // The addresses must differ while the texts agree: a clone, not a shared pointer.
    EXPECT_NE(copie.mots.front(), famille.mots.front());
    EXPECT_EQ(copie.mots.front()->ChaineMot(), UniChaine(u"a"));
    InterfaceRovavo_ListeMotsFamille deplacee(std::move(famille));
    // Reading a moved-from object is meaningful here because this type promises empty lists after
    // a move; the engine may rely on that when it passes families on.
    EXPECT_TRUE(famille.mots.empty());
    EXPECT_TRUE(famille.formesSuppletives.empty());
    EXPECT_EQ(deplacee.formesSuppletives.size(), 1u);
    copie = deplacee;
    EXPECT_EQ(copie.formesSuppletives.front()->ChaineMot(), UniChaine(u"b"));
}

// Homographs over two fake dictionaries, through the engine's search.
class Homographes : public testing::Test {
protected:
    // Six answers are prepared under one key: entries 1 to 4 from the first dictionary, then entry
    // 1 again and entry 5 from the second. Entry 3 differs by an accent, entry 4 is marked, and
    // entry 1 comes twice, so one search meets every reason for dropping an answer, and 1, 2 and 5
    // remain.
    void SetUp() override
    {
        using lexicalfactice::NouvelleForme;
        // The 2 is the language mask of the dictionary: the tests that search with mask 2 reach
        // it, the one with mask 4 does not. The fixture keeps its own pointers so that the tests
        // can read the requests a dictionary received.
        fr = std::make_shared<lexicalfactice::Dictionnaire>(u"FR", 2, true);
        autre = std::make_shared<lexicalfactice::Dictionnaire>(u"FR2", 2, false);
        fr->Ajoute(u"=pierre", NouvelleForme(u"pierre", 1));
        fr->Ajoute(u"=pierre", NouvelleForme(u"Pierre", 2));
        fr->Ajoute(u"=pierre", NouvelleForme(u"pierré", 3));
        // Nothing in the form itself sets entry 4 apart from entry 1 but its number; the mark is
        // added when the word is created, in the action below.
        auto marquee = NouvelleForme(u"pierre", 4);
        fr->Ajoute(u"=pierre", marquee);
        // The second dictionary gives entry 1 of "FR" again, and one of its own.
        autre->Ajoute(u"=pierre", NouvelleForme(u"pierre", 1));
        autre->Ajoute(u"=pierre", NouvelleForme(u"PIERRE", 5, u"FR2"));
        contexte.gestionnaire.Ajoute(fr);
        contexte.gestionnaire.Ajoute(autre);
        using testing::_;
        // Entry 4 comes back as a word the module marks as no dictionary word.
        ON_CALL(interface, CreeMotResultatPourForme(_, _, _))
            .WillByDefault([](std::shared_ptr<rdico::InfoFormeDico> const &f, uint32_t masque, nbk::ChaineN const &) {
                auto *m = new lexicalfactice::Mot(f, masque);
                // The mark is combined with the mask received, so the bits given by the search are
                // kept.
                if (f->DonneNoMot() == 4)
                    m->MetsMasque(masque | kMasqueMotHorsDico);
                return m;
            });
    }

    // Keeps the order of the list. Tests concerned with content sort the numbers first, while the
    // test of the order compares them as they come.
    std::vector<int32_t> Numeros(std::list<InterfaceRovavo_MotResultat *> const &liste)
    {
        std::vector<int32_t> nos;
        for (InterfaceRovavo_MotResultat const *m : liste)
            nos.push_back(m->NoMot());
        return nos;
    }

    NiceMock<fixture::ContextePersoLexique> contexte;
    NiceMock<lexicalfactice::InterfaceLangue> interface{contexte, nullptr, eLangue::Francais};
    std::shared_ptr<lexicalfactice::Dictionnaire> fr;
    std::shared_ptr<lexicalfactice::Dictionnaire> autre;
};

TEST_F(Homographes, CaseKeptAccentsAndMarkedDroppedDuplicatesOnce)
{
    lexicalfactice::Mot const mot(lexicalfactice::NouvelleForme(u"pierre", 1), 0);
    std::list<InterfaceRovavo_MotResultat *> liste;
    // Declared after the list it refers to, so it is destroyed first, while the list still exists.
    lexicalfactice::StLibereMots libere{liste};
    // The qualified name bypasses virtual dispatch: the engine's own search runs although the
    // interface is a mock, while the creation of words inside it still goes through the action set
    // in SetUp.
    interface.InterfaceRovavoImpl::DonneListeHomographes(mot, UniChaine(u"pierre"), liste, false, 2);
    std::vector<int32_t> nos = Numeros(liste);
    std::sort(nos.begin(), nos.end());
    // From 1, 2, 3, 4, 1, 5 the accented entry 3 and the marked entry 4 are dropped and the second
    // 1 is merged with the first. "Pierre" and "PIERRE" stay, since a difference of case alone
    // does not exclude a word.
    EXPECT_EQ(nos, (std::vector<int32_t>{1, 2, 5}));
    // The options of a homograph search.
    ASSERT_FALSE(fr->Requetes().empty());
    EXPECT_EQ(fr->Option(0, rdico::RechercheDictionnaire), 1u);
    EXPECT_EQ(fr->Option(0, rdico::MalgrayCasse), 1u);
    EXPECT_EQ(fr->Option(0, rdico::MalgrayVariante), 1u);
    EXPECT_EQ(fr->Option(0, rdico::BitsLanguesActives), 2u);
    EXPECT_EQ(fr->Option(0, rdico::NePasDeMinusculiseSelonVedette), 1u);
    // Zero with the context's default filtering level; a test below sets the level to 1 and
    // expects 1 here.
    EXPECT_EQ(fr->Option(0, rdico::AvecCensure), 0u);
}

TEST_F(Homographes, EquivalenceLeavesTheWordItselfOut)
{
    lexicalfactice::Mot const mot(lexicalfactice::NouvelleForme(u"pierre", 1), 0);
    std::list<InterfaceRovavo_MotResultat *> liste;
    lexicalfactice::StLibereMots libere{liste};
    // The true argument asks for equivalents. Entry 1 is the word searched for, so both its
    // occurrences are left out, and 2 and 5 remain.
    interface.InterfaceRovavoImpl::DonneListeHomographes(mot, UniChaine(u"pierre"), liste, true, 2);
    std::vector<int32_t> nos = Numeros(liste);
    std::sort(nos.begin(), nos.end());
    EXPECT_EQ(nos, (std::vector<int32_t>{2, 5}));
}

TEST_F(Homographes, ResultsAlreadyInTheListAreNotRepeated)
{
    lexicalfactice::Mot const mot(lexicalfactice::NouvelleForme(u"pierre", 1), 0);
    // The list arrives with entry 2 already in it, and the search finds that entry again. A repeat
    // would show below as 1, 2, 2, 5.
    std::list<InterfaceRovavo_MotResultat *> liste{new lexicalfactice::Mot(lexicalfactice::NouvelleForme(u"Pierre", 2), 0)};
    lexicalfactice::StLibereMots libere{liste};
    ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(testing::Return(typNiveauFiltrage{1}));
    interface.InterfaceRovavoImpl::DonneListeHomographes(mot, UniChaine(u"pierre"), liste, false, 2);
    std::vector<int32_t> nos = Numeros(liste);
    std::sort(nos.begin(), nos.end());
    EXPECT_EQ(nos, (std::vector<int32_t>{1, 2, 5}));
    EXPECT_EQ(fr->Option(0, rdico::AvecCensure), 1u);
}

TEST_F(Homographes, ALanguageOutsideTheMaskIsNotAsked)
{
    lexicalfactice::Mot const mot(lexicalfactice::NouvelleForme(u"pierre", 1), 0);
    std::list<InterfaceRovavo_MotResultat *> liste;
    lexicalfactice::StLibereMots libere{liste};
    // Mask 4 shares no bit with the 2 of the dictionaries. The requests are checked as well as the
    // list, because an empty list alone would not tell a dictionary that was skipped from one
    // whose answers were thrown away.
    interface.InterfaceRovavoImpl::DonneListeHomographes(mot, UniChaine(u"pierre"), liste, false, 4);
    EXPECT_TRUE(liste.empty());
    EXPECT_TRUE(fr->Requetes().empty());
}


// The search holds the manager once, from its walk over the dictionaries to the
// choice of the homographs: a dictionary and the module query the manager from
// inside it while a writer waits, and the writer gets through only after.
TEST_F(Homographes, TheSearchHoldsTheManagerOnceWhileAWriterWaits)
{
    auto const nouveau = std::make_shared<lexicalfactice::Dictionnaire>(u"NOUVEAU", 2, false);
    // Atomic because the writer thread sets these flags while the searching thread reads them.
    // ecrivainParti says that the writer is running, ecrit that its addition has returned, and
    // ecritPendant counts the words created after that.
    std::atomic<bool> ecrivainParti{false};
    std::atomic<bool> ecrit{false};
    std::atomic<int> vus{0};
    std::atomic<int> ecritPendant{0};
    std::thread ecrivain;
    fr->pendant = [&](std::u16string const &) {
        // The dictionary may be asked several times in one search; joinable() is false until the
        // first start, so a single writer is created.
        if (!ecrivain.joinable()) {
            ecrivain = std::thread([&] {
                ecrivainParti = true;
                contexte.gestionnaire.Ajoute(nouveau);
                ecrit = true;
            });
            while (!ecrivainParti)
                std::this_thread::yield();
            // Time for the writer to reach the lock and wait there.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Asked from inside the search while the writer waits. If this query had to queue behind
        // the writer, the writer would wait for the search and the search for the writer, and
        // neither would go on.
        if (contexte.gestionnaire.Existe(nbk::ChaineN(u"FR2")))
            ++vus;
    };
    using testing::_;
    // Replaces the action of SetUp, since gMock takes the latest one, so the marking of entry 4
    // has to be repeated here; without it entry 4 would join the expected 1, 2 and 5.
    ON_CALL(interface, CreeMotResultatPourForme(_, _, _))
        .WillByDefault([&](std::shared_ptr<rdico::InfoFormeDico> const &f, uint32_t masque, nbk::ChaineN const &) {
            // A second query from inside, made this time when a word is created. The address is
            // compared so that the answer is known to be the dictionary registered under that
            // name.
            if (contexte.gestionnaire.ProxyRechercheDicoIdent(nbk::ChaineN(u"FR")) == fr.get())
                ++vus;
            // Seeing the flag here would mean that the writer got through before the words were
            // chosen, that is, that the search had let go of the manager halfway.
            if (ecrit)
                ++ecritPendant;
            auto *m = new lexicalfactice::Mot(f, masque);
            if (f->DonneNoMot() == 4)
                m->MetsMasque(masque | kMasqueMotHorsDico);
            return m;
        });

    lexicalfactice::Mot const mot(lexicalfactice::NouvelleForme(u"pierre", 1), 0);
    std::list<InterfaceRovavo_MotResultat *> liste;
    lexicalfactice::StLibereMots libere{liste};
    interface.InterfaceRovavoImpl::DonneListeHomographes(mot, UniChaine(u"pierre"), liste, false, 2);
    // If the dictionary was never asked, no thread was started, and join() on such an object
    // throws.
    ASSERT_TRUE(ecrivain.joinable());
    ecrivain.join();
    std::vector<int32_t> nos = Numeros(liste);
    std::sort(nos.begin(), nos.end());
    EXPECT_EQ(nos, (std::vector<int32_t>{1, 2, 5}));
    // Two is the least expected: one query from the dictionary and one from the creation of a
    // word.
    EXPECT_GE(vus.load(), 2);
    EXPECT_EQ(ecritPendant.load(), 0);
    // Read after the join, so the addition has ended: it was held back during the search, not
    // lost.
    EXPECT_TRUE(ecrit.load());
    EXPECT_TRUE(contexte.gestionnaire.Existe(nbk::ChaineN(u"NOUVEAU")));
}


// The list comes back in the order of the most relevant word, the caller's own
// results included: the later dictionary identifier first, then, with equal
// frequencies, the canonical forms by collation (lower case before capital).
TEST_F(Homographes, OrderedAsTheMostRelevantWordCallerResultsIncluded)
{
    lexicalfactice::Mot const mot(lexicalfactice::NouvelleForme(u"pierre", 1), 0);
    std::list<InterfaceRovavo_MotResultat *> liste{new lexicalfactice::Mot(lexicalfactice::NouvelleForme(u"Pierre", 2), 0)};
    lexicalfactice::StLibereMots libere{liste};
    interface.InterfaceRovavoImpl::DonneListeHomographes(mot, UniChaine(u"pierre"), liste, false, 2);
    // Entry 5 comes first because its dictionary "FR2" sorts after "FR". Within "FR", "pierre"
    // precedes "Pierre", so the caller's entry 2, which stood at the head of the list, moves to
    // the end.
    EXPECT_EQ(Numeros(liste), (std::vector<int32_t>{5, 1, 2}));
}

// A dictionary with summaries: each answer carries an HTML entity and the
// arguments it was asked with are recorded.
class DictionnaireResumes : public lexicalfactice::Dictionnaire {
public:
    using lexicalfactice::Dictionnaire::Dictionnaire;

    // The text contains an entity on purpose, so a test can see whether the interface decoded it
    // or passed it through.
    nbk::ChaineN DonneResume(eLangue langue, InterfaceRovavo *interface, unsigned int noMot,
                             ResumesDicos::eTypeDictionnaire type, bool drapeau, uint16_t valeur) override
    {
        appels.push_back({langue, interface, noMot, static_cast<int32_t>(type), drapeau, valeur});
        return nbk::ChaineN(u"caf&eacute;");
    }
    // Records -1 and 0 for the kind and the value, which this call does not receive, so its
    // records differ from those of a single summary. The list may be null. The return value is set
    // by the test and does not depend on whether a summary was added.
    bool DonneResumes(eLangue langue, InterfaceRovavo *interface, unsigned int noMot,
                      nbk::ListeT<ResumesDicos::Resume> *resumes, bool drapeau) override
    {
        appels.push_back({langue, interface, noMot, -1, drapeau, 0});
        if (resumes != nullptr) {
            ResumesDicos::Resume r;
            r.texte = nbk::ChaineN(u"th&eacute; &amp; caf&eacute;");
            // A second field beside the text, to check that decoding leaves it as it was.
            r.info = 7;
            resumes->Ajoute(r);
        }
        return reponse;
    }

    struct Appel {
        eLangue langue;
        InterfaceRovavo *interface;
        unsigned int noMot;
        // Held as a signed number and not as the enumeration, so that it can also hold the -1 of
        // the calls without a kind.
        int32_t type;
        bool drapeau;
        uint16_t valeur;
    };
    std::vector<Appel> appels;
    bool reponse = true;
};

class Resumes : public testing::Test {
protected:
    void SetUp() override { contexte.gestionnaire.Ajoute(fr); }

    // The word is English while the interface is French, so a test can tell which of the two
    // languages is passed on to the dictionary. Naming another identifier gives a word whose
    // dictionary is not registered with the manager.
    lexicalfactice::Mot Mot(unsigned int no, char16_t const *ident = u"FR")
    {
        return lexicalfactice::Mot(lexicalfactice::NouvelleForme(u"café", no, ident, eLangue::Anglais), 0);
    }

    NiceMock<fixture::ContextePersoLexique> contexte;
    NiceMock<lexicalfactice::InterfaceLangue> interface{contexte, nullptr, eLangue::Francais};
    std::shared_ptr<DictionnaireResumes> fr = std::make_shared<DictionnaireResumes>(u"FR", 2, true);
};

TEST_F(Resumes, OneSummaryAsksTheWordsOwnDictionary)
{
    lexicalfactice::Mot const mot = Mot(12);
    // The text comes back with its entity: this method does not decode. The last argument becomes
    // the flag, 9 giving true and the 0 of the next call giving false.
    EXPECT_EQ(interface.DonneResumePourMotEtOuvrage(&mot, 3, 9), UniChaine(u"caf&eacute;"));
    EXPECT_EQ(interface.DonneResumePourMotEtOuvrage(&mot, 4, 0), UniChaine(u"caf&eacute;"));
    ASSERT_EQ(fr->appels.size(), 2u);
    // The word's language, the interface itself, the number, the kind, the flag
    // from the non-zero argument and the value 0.
    EXPECT_EQ(fr->appels[0].langue, eLangue::Anglais);
    EXPECT_EQ(fr->appels[0].interface, &interface);
    EXPECT_EQ(fr->appels[0].noMot, 12u);
    EXPECT_EQ(fr->appels[0].type, 3);
    EXPECT_TRUE(fr->appels[0].drapeau);
    EXPECT_EQ(fr->appels[0].valeur, 0);
    EXPECT_FALSE(fr->appels[1].drapeau);
}

TEST_F(Resumes, UnknownWordOrUnsearchedDictionaryAsksNothing)
{
    // Two different refusals: number 0 is an unknown word in a dictionary that is registered,
    // while 5 is a valid number whose dictionary "PERSO" is not.
    lexicalfactice::Mot const inconnu = Mot(0);
    lexicalfactice::Mot const ailleurs = Mot(5, u"PERSO");
    nbk::ListeT<ResumesDicos::Resume> liste;
    for (lexicalfactice::Mot const *mot : {&inconnu, &ailleurs}) {
        EXPECT_TRUE(interface.DonneResumePourMotEtOuvrage(mot, 1, 1).EstVide());
        EXPECT_FALSE(interface.DonneResumesPourMot(mot, &liste, true, false));
    }
    EXPECT_TRUE(interface.DonneResumePourMotEtOuvrage(nullptr, 1, 1).EstVide());
    // The empty answers alone could have come from the dictionary; no recorded call shows that the
    // refusal happens before it is asked.
    EXPECT_TRUE(fr->appels.empty());
    EXPECT_TRUE(liste.EstVide());
}

TEST_F(Resumes, AllSummariesDecodedOnlyWhenAskedAndTheDictionaryAnswerKept)
{
    lexicalfactice::Mot const mot = Mot(12);
    nbk::ListeT<ResumesDicos::Resume> brute;
    // The third argument asks for decoding and the fourth is handed on as the dictionary's flag.
    // They are given opposite values here and below, so a mix-up of the two would show.
    EXPECT_TRUE(interface.DonneResumesPourMot(&mot, &brute, false, true));
    ASSERT_EQ(brute.Taille(), 1u);
    EXPECT_EQ(brute[0].texte, nbk::ChaineN(u"th&eacute; &amp; caf&eacute;"));
    EXPECT_TRUE(fr->appels.back().drapeau);

    // The dictionary now answers false but still fills the list. The method must return that false
    // and decode the summaries all the same.
    fr->reponse = false;
    nbk::ListeT<ResumesDicos::Resume> decodee;
    EXPECT_FALSE(interface.DonneResumesPourMot(&mot, &decodee, true, false));
    ASSERT_EQ(decodee.Taille(), 1u);
    EXPECT_EQ(decodee[0].texte, nbk::ChaineN(u"thé & café"));
    EXPECT_EQ(decodee[0].Info(), 7);

    // A null list with decoding: the dictionary's answer, nothing decoded.
    fr->reponse = true;
    // The decoding step must be skipped when there is no list to go through, and the answer still
    // has to come back.
    EXPECT_TRUE(interface.DonneResumesPourMot(&mot, nullptr, true, false));
}

TEST(ResumeDico, DecodesItsTextInPlace)
{
    struct Cas {
        char16_t const *entree;
        // Named, decimal and hexadecimal entities are covered, 233 and xE9 being the same
        // character. An unknown name stays as it is, ampersand and semicolon included, and text
        // that already holds an accented letter is not altered.
        char16_t const *attendu;
    } const cas[] = {
        {u"caf&eacute;", u"café"}, {u"&lt;b&gt;", u"<b>"}, {u"", u""}, {u"sans entit\u00e9", u"sans entité"},
        {u"&#233;t&#xE9;", u"été"}, {u"&inconnue; reste", u"&inconnue; reste"},
    };
    for (Cas const &c : cas) {
        ResumesDicos::Resume r;
        r.texte = nbk::ChaineN(c.entree);
        r.DecodeEntitesHTML();
        EXPECT_EQ(r.texte, nbk::ChaineN(c.attendu)) << nbk::ChaineN(c.entree).DonneWCString().size();
    }
}

} // namespace
