// The translations of a word through the fixture modules: their precompiled
// lists, the translation records of senses given to the French module here,
// content filtering, the languages asked; words of a personal dictionary and
// the reverse look-up with its interruption; the words that translate a word
// combination. The fixture lexicons' entries: chien 28, cheval 32, chat 36; dog 143,
// horse 52, cat 92. The French translation records: 1 dog, 2 horse, 3 cat
// (complementary), 4 no word ("very"), 5 cat, 6 horse with prefix and suffix.

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/engine/DonneesMotNoSens.h"
#include "libparlance/combinations/TraductionCombiAfficheeImpl.h"
#include "libparlance/lexical/StructureTraduction.h"
#include "libparlance/lexical/ClassementTraductions_p.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/persodicts/DicoAvecInfoFormeDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPersoMultilingue.h"
#include "libparlance/text/ResultatAyantCommeTraduction.h"
#include "libparlance/readers/DonneesSensML.h"
#include "libparlance/tests/lexical/CtrlCombiFaux.h"
#include "libparlance/tests/lexical/InterfaceModulesFixture.h"
#include "libparlance/tests/lexical/MotsReglables.h"
#include "libparlance/tests/lexical/RechercheFactice.h"
#include "libparlance/tests/readers/CodeEssai.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

namespace {

using Mots = std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>;

// Literal word numbers that have to agree with the fixture lexicons. They serve both as keys, in
// the word-to-senses file and the combination maps, and as expected results, so a change in a
// lexicon must be carried over here.
constexpr int kChien = 28, kCheval = 32, kChat = 36;
constexpr int kDog = 143, kHorse = 52, kCat = 92;

// Reduces word results to their numbers, so that order and repeats can be compared in one check. A
// null element becomes -1 and shows up as a difference instead of being dereferenced.
std::vector<int32_t> Numeros(Mots const &mots)
{
    std::vector<int32_t> n;
    for (auto const &m : mots)
        n.push_back(m ? m->NoMot() : -1);
    return n;
}

// Senses kept in memory: each sense lists translation numbers of the French
// module's translations file.
class SensEnMemoire : public DonneesSensML {
public:
    // The pointer is borrowed from the French module, which must outlive this object.
    explicit SensEnMemoire(DonneesTraductions const *traductions) : traductions(traductions) {}

    DonneesTraductions const *DonneDonneesTraductions() const override { return traductions; }
    // Each call builds a new sense from the map, so a test can change the map and see the effect
    // on the next request. An unknown number gives null.
    std::shared_ptr<StructureSensML> DonneSens(uint32_t idSens) const override
    {
        auto const it = sens.find(idSens);
        if (it == sens.end())
            return nullptr;
        auto s = std::make_shared<Sens>();
        for (uint32_t const n : it->second)
            s->traductions.Ajoute(n);
        return s;
    }

    std::map<uint32_t, std::vector<uint32_t>> sens;

private:
    class Sens : public StructureSensML {
    public:
        nbk::CodeHuffmanUniChaine &DonneCode() const override { return CodeAB(); }
    };
    DonneesTraductions const *traductions;
};

// The word-to-senses file of the French module, written for the test.
class MotsSensEssai : public DonneesMotNoSens {
public:
    // The base class receives the path of the file, so the file must already be written and
    // closed. The senses are held by reference and must outlive this object.
    MotsSensEssai(UniChaine const &chemin, DonneesSensML const &sens) : DonneesMotNoSens(chemin), sens(sens) {}
    DonneesSensML const &DonneDonneesSens() const override { return sens; }

private:
    DonneesSensML const &sens;
};

class Traductions : public fixture::InterfaceModulesFixture {
protected:
    // The order matters: first the base fixture, then the senses, then the file that links words
    // to them, and last the hand-over to the French module.
    void SetUp() override
    {
        fixture::InterfaceModulesFixture::SetUp();
        sens = std::make_unique<SensEnMemoire>(fixture::ModuleFixtureFR().DonneesML().Traductions());
        // Sense 1: dog; sense 2: cat, then horse three times, the complementary
        // cat and the record without a word; sense 3: horse with its affixes.
        sens->sens[1] = {1};
        // The repeated number is what the ranking counts. Once the complementary record and the
        // one without a word are left aside, horse has three records and cat has one, although cat
        // stands first.
        sens->sens[2] = {5, 2, 2, 2, 3, 4};
        sens->sens[3] = {6};
        EcrivainDonneesMotNoSens ecrivain;
        // Numbers the senses of a word from 1 in the order given; {2} for cheval is stored as
        // sense number 1 with identifier 2.
        auto const entree = [&](uint32_t noMot, std::vector<uint32_t> const &ids) {
            StructureMotNoSens s;
            uint8_t no = 1;
            for (uint32_t const id : ids)
                s.sens.Ajoute({no++, id});
            ecrivain.Ajoute(noMot, s);
        };
        entree(kChien, {1});
        entree(kCheval, {2});
        // Sense 1 leads to dog, while the precompiled list of chat gives cat. The two sources
        // disagree, so a result shows which of them was used.
        entree(kChat, {1});
        nbk::TamponMemoire tampon;
        ecrivain.Ecris(tampon);
        fichier = dossier.filePath("motsens.psi").toStdString();
        {
            // The inner block closes the file, which writes out its buffer before the data object
            // is given the path.
            QFile f(QString::fromStdString(fichier));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()), static_cast<qint64>(tampon.Taille()));
        }
        motsSens = std::make_unique<MotsSensEssai>(UniChaine(fichier, UniChaine::kCodageUTF8), *sens);
        // The module receives a plain pointer and the fixture stays the owner, so the pointer has
        // to be withdrawn before motsSens is destroyed.
        fixture::ModuleFixtureFR().MetsDonneesMotNoSens(motsSens.get());
    }
    // The modules live on after the test, so the pointers lent to them are taken back here. The
    // data objects are still alive at this point, but combination controllers declared inside a
    // test body are already gone.
    void TearDown() override
    {
        fixture::ModuleFixtureFR().MetsDonneesMotNoSens(nullptr);
        fixture::ModuleFixtureFR().MetsCtrlCombi(nullptr);
        fixture::ModuleFixtureEN().MetsCtrlCombi(nullptr);
        fixture::InterfaceModulesFixture::TearDown();
    }

    // Null when there is no such word or when the result is of another class. Tests check it
    // before use, and the returned pointer owns the word.
    std::unique_ptr<MotResultatImpl> Mot(int noMot, eLangue langue)
    {
        auto *mot = dynamic_cast<MotResultatImpl *>(interface->DonneMotResultatPourNoMot(noMot, langue, true, true));
        return std::unique_ptr<MotResultatImpl>(mot);
    }

    // The most recent default action wins in gmock, so a test may call this again to change the
    // level. The cases use 0 for no filtering and 1 for filtering.
    void Filtrage(int niveau)
    {
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(testing::Return(typNiveauFiltrage{niveau}));
    }

    // Members are destroyed in reverse order: the word-to-senses data goes first, then the senses
    // it refers to, and the directory with the file goes last.
    QTemporaryDir dossier;
    std::string fichier;
    std::unique_ptr<SensEnMemoire> sens;
    std::unique_ptr<MotsSensEssai> motsSens;
};

TEST_F(Traductions, PrecompiledFirstThenRankedRecords)
{
    struct Cas {
        char const *nom;
        int noMot;
        int filtrage;
        std::vector<int32_t> attendues;
    };
    Cas const cas[] = {
        // Precompiled: the records of the word's senses are never read.
        {"chien, precompiled dog", kChien, 0, {kDog}},
        {"chat, precompiled cat even with a dog sense", kChat, 0, {kCat}},
        // Under filtering the withheld precompiled cat goes, and nothing falls
        // back to the records.
        {"chat under filtering", kChat, 1, {}},
        {"chien under filtering", kChien, 1, {kDog}},
        // No precompiled list: three records name horse, one cat; the
        // complementary cat and the record without a word never count.
        {"cheval, ranked records", kCheval, 0, {kHorse, kCat}},
        {"cheval under filtering", kCheval, 1, {}},
    };
    // The level is set on every pass, before the word is asked, so no case inherits the filtering
    // of the one before it.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Filtrage(c.filtrage);
        auto const mot = Mot(c.noMot, eLangue::Francais);
        ASSERT_NE(mot, nullptr);
        EXPECT_EQ(Numeros(mot->Traductions(eLangue::Anglais, interface.get())), c.attendues);
    }
}

TEST_F(Traductions, OnlyIntoAnotherRealLanguageThroughAnInterface)
{
    // These two words take different paths, chien through its precompiled list and cheval through
    // its records. Each refusal is therefore checked on both.
    for (int no : {kChien, kCheval}) {
        auto const mot = Mot(no, eLangue::Francais);
        ASSERT_NE(mot, nullptr);
        for (eLangue langue : {eLangue::Invalide, eLangue::Francais, eLangue::Autre, static_cast<eLangue>(7)})
            EXPECT_TRUE(mot->Traductions(langue, interface.get()).empty()) << no << " " << int(langue);
        // The target language is valid here, so the missing interface alone accounts for the empty
        // answer.
        EXPECT_TRUE(mot->Traductions(eLangue::Anglais, nullptr).empty());
    }
    // English words translate through the English module's own list.
    auto const dog = Mot(kDog, eLangue::Anglais);
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(Numeros(dog->Traductions(eLangue::Francais, interface.get())), std::vector<int32_t>{kChien});
}

TEST_F(Traductions, RecordsWithoutComplementaryOnesAndTheirBareForms)
{
    auto const cheval = Mot(kCheval, eLangue::Francais);
    ASSERT_NE(cheval, nullptr);
    // At this stage the records are neither merged nor ranked; that is done later, when the word
    // asks for its translations.
    auto const records = cheval->StructureTraductions(eLangue::Anglais);
    std::vector<uint32_t> cibles;
    for (auto const &r : records) {
        EXPECT_FALSE(r->EstComplementaire());
        cibles.push_back(r->NoMotCible());
    }
    // Sense 2 lists records 5, 2, 2, 2, 3, 4. Without the complementary record 3 the targets are
    // cat, horse three times and 0, in the stored order; the 0 is the record without a word.
    EXPECT_EQ(cibles, (std::vector<uint32_t>{kCat, kHorse, kHorse, kHorse, 0}));
    EXPECT_TRUE(cheval->StructureTraductions(eLangue::Francais).empty()) << "no record is French";

    // The prefix and suffix of a record stay out of its string.
    sens->sens[2] = {6, 4};
    std::vector<UniChaine> const chaines = cheval->DonneChainesTraduction(eLangue::Anglais);
    // Record 6 gives plain "horse", and record 4 gives its stored form although it has no target
    // word, so the strings reach further than the word results do.
    EXPECT_EQ(chaines, (std::vector<UniChaine>{UniChaine(u"horse"), UniChaine(u"very")}));

    // A module without senses data gives none.
    fixture::ModuleFixtureFR().MetsDonneesMotNoSens(nullptr);
    EXPECT_TRUE(cheval->StructureTraductions(eLangue::Anglais).empty());
    // With no precompiled list to use instead, cheval loses its translations together with the
    // records.
    EXPECT_TRUE(cheval->Traductions(eLangue::Anglais, interface.get()).empty());
}

TEST_F(Traductions, IsATranslationOf)
{
    auto const chien = Mot(kChien, eLangue::Francais);
    auto const dog = Mot(kDog, eLangue::Anglais);
    auto const horse = Mot(kHorse, eLangue::Anglais);
    ASSERT_TRUE(chien && dog && horse);
    // The argument is the source word and the object is the candidate: dog must be found among the
    // translations of chien. A null source gives false.
    EXPECT_TRUE(dog->EstUneTraductionDe(chien.get(), interface.get()));
    EXPECT_FALSE(horse->EstUneTraductionDe(chien.get(), interface.get()));
    EXPECT_FALSE(dog->EstUneTraductionDe(nullptr, interface.get()));
    // The same test the other way round.
    EXPECT_TRUE(chien->ACommeTraduction(dog.get(), interface.get()));
    EXPECT_FALSE(chien->ACommeTraduction(horse.get(), interface.get()));
}

// ---- Ranking ----

class MotVariante : public locutionsfactices::MotReglable {
public:
    // The representative number is set after the base constructor has run. Words with different
    // numbers but the same representative count as one target, as 11 and 12 do under 1 in the
    // interleaved case.
    MotVariante(std::u16string const &texte, int32_t no, int32_t representant, int32_t freq)
        : MotReglable(texte, no, u"EN", freq)
    {
        noMotRepresentant = representant;
    }
};

TEST(ClassementTraductions, MostNamedThenMoreFrequentEachTargetOnce)
{
    struct Cas {
        char const *nom;
        std::vector<std::tuple<char16_t const *, int32_t, int32_t, int32_t>> cibles; // text, no, rep, freq
        std::vector<int32_t> attendus;                                             // word numbers
    };
    // The number of records weighs more than frequency: in the first case target 1 has three
    // records of frequency 5 and comes before target 2, which has one record of frequency 90.
    Cas const cas[] = {
        {"three records for A, one for B", {{u"b", 2, 2, 90}, {u"a", 1, 1, 5}, {u"a", 1, 1, 5}, {u"a", 1, 1, 5}},
         {1, 2}},
        {"equal counts: the more frequent", {{u"a", 1, 1, 5}, {u"b", 2, 2, 90}}, {2, 1}},
        {"equal counts and frequencies: canonical form descending",
         {{u"abri", 1, 1, 5}, {u"zèbre", 2, 2, 5}},
         {2, 1}},
        {"then the representative number descending", {{u"x", 1, 1, 5}, {u"x", 2, 2, 5}}, {2, 1}},
        // Two targets named twice each: A's variants are more and less frequent
        // than B, which would offer A twice if only neighbours were merged.
        {"interleaved variants of one target",
         {{u"a1", 11, 1, 100}, {u"b", 2, 2, 50}, {u"a2", 12, 1, 10}, {u"b", 2, 2, 50}},
         {11, 2}},
        {"none", {}, {}},
    };
    // In the interleaved case both targets have two records, so frequency decides: 100 for a1
    // against 50 for b. Target 1 is then represented by its more frequent variant, 11, and number
    // 12 does not appear.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Built anew for each case because the ranking takes the vector over. The null added at
        // its end also means that the case "none" passes one null element, not an empty vector.
        Mots cibles;
        for (auto const &[texte, no, rep, freq] : c.cibles)
            cibles.push_back(std::make_unique<MotVariante>(texte, no, rep, freq));
        cibles.push_back(nullptr); // a record without a word result is no target
        EXPECT_EQ(Numeros(ClasseTraductions(std::move(cibles))), c.attendus);
    }
}

// ---- Personal dictionaries and the reverse look-up ----

// A personal dictionary of French words whose reverse look-up answers the forms
// filed under a key, and whose entries hold the translations the user entered.
class DicoPersoTraductions : public lexicalfactice::Dictionnaire, public rdico::DicoAvecInfoFormeDicoPerso {
public:
    // The defaults describe the dictionary that the fixture registers. A second dictionary in the
    // same context is given its own identifier and mask.
    explicit DicoPersoTraductions(char16_t const *ident = u"PERSO", uint32_t masque = 2)
        : lexicalfactice::Dictionnaire(ident, masque, false)
    {
    }

    // Logs the key even when nothing is filed under it, then searches by its number alone. The
    // delegate is asked after each form: with arreteApres at 2 the second form is added, the flag
    // goes up, and the search returns before the third. The delegate may be null.
    void DonneMotsAyantCommeTraduction(std::pair<nbk::ChaineN, unsigned int> const &cle,
                                       nbk::ListeT<rdico::ResultatAyantCommeTraduction> &resultats,
                                       rdico::DelegueInterruptionRecherche *delegue) const override
    {
        cles.push_back(cle);
        auto const it = inverses.find(cle.second);
        if (it == inverses.end())
            return;
        for (auto const &forme : it->second) {
            resultats.Ajoute({forme, {1, 2, 3, 4}});
            // Compares the size of the whole list received, not the number of forms this
            // dictionary has added.
            if (arreteApres && resultats.Taille() == arreteApres)
                arret->store(true);
            if (delegue && delegue->DoitInterrompre()) {
                interrompu = true;
                return;
            }
        }
    }
    // Leaves fiche untouched when the number is unknown, so the caller has to go by the returned
    // value.
    bool InfoFormeCanoniqueDicoPersoPourInfoForme(
        unsigned int n, std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> &fiche) const override
    {
        auto const it = fiches.find(n);
        if (it != fiches.end())
            fiche = it->second;
        return it != fiches.end();
    }

    // Both maps are keyed by the number of the word in the personal dictionary, not by a lexicon
    // number.
    std::map<unsigned int, std::vector<std::shared_ptr<rdico::InfoFormeDico>>> inverses;
    std::map<unsigned int, std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso>> fiches;
    // Mutable because the look-up is const, yet the tests need to know which keys were asked, and
    // how often.
    mutable std::vector<std::pair<nbk::ChaineN, unsigned int>> cles;
    // Sets *arret once that many forms were given (0: never).
    std::size_t arreteApres = 0;
    // Must be set whenever arreteApres is not zero, since it is dereferenced without a check.
    std::atomic<bool> *arret = nullptr;
    mutable bool interrompu = false;
};

class FormePerso : public lexicalfactice::Forme {
public:
    using lexicalfactice::Forme::Forme;
    // Marks the word as coming from a personal dictionary, which is how the tests reach the
    // look-up by identifier and number.
    bool EstFormeDicoPerso() const override { return true; }
};

class TraductionsDicoPerso : public Traductions {
protected:
    void SetUp() override
    {
        Traductions::SetUp();
        dico = std::make_shared<DicoPersoTraductions>();
        // Word 7 of the personal dictionary translates chien and cheval; its
        // entry names a word of no language.
        dico->inverses[7] = {std::make_shared<lexicalfactice::Forme>(u"chien", kChien),
                             std::make_shared<lexicalfactice::Forme>(u"cheval", kCheval),
                             std::make_shared<lexicalfactice::Forme>(u"chat", kChat)};
        // The entry names two words: "toutou", which has a text but no valid language, and an
        // empty identifier, which must give no word.
        auto fiche = std::make_shared<rdico::InfoFormeCanoniqueDicoPersoLangueNonGeree>(0);
        fiche->MetsTraductions({IdentificateurMotUniversel(eLangue::Invalide, nbk::ChaineN(), UniChaine(u"toutou"),
                                                           UniChaine()),
                                IdentificateurMotUniversel()});
        dico->fiches[7] = fiche;
        // True registers the dictionary as a personal one, which decides whether a search limited
        // to personal dictionaries asks it. The pointer is shared, so the tests can still change
        // its maps.
        contexte.gestionnaire.Ajoute(dico, true);
    }

    std::shared_ptr<DicoPersoTraductions> dico;
};

TEST_F(TraductionsDicoPerso, APersonalWordGetsWhatItTranslatesAndWhatItsEntryNames)
{
    // The identifier and the number 7 together form the key of the reverse look-up, so they have
    // to match the registered dictionary.
    auto forme = std::make_shared<FormePerso>(u"ouaf", 7, u"PERSO");
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
        interface->CreeMotResultatPourForme(forme, 0, nbk::kChaineNNulle));
    ASSERT_NE(mot, nullptr);
    // Unlike a lexicon word, a personal word gives the same answer for each of these targets, even
    // for French and the invalid language.
    for (eLangue langue : {eLangue::Anglais, eLangue::Francais, eLangue::Invalide}) {
        SCOPED_TRACE(int(langue));
        Mots const traductions = mot->Traductions(langue, interface.get());
        ASSERT_EQ(traductions.size(), 4u) << "the empty identifier gives no word";
        // Three words come from the reverse look-up and one from the entry, which follows them.
        // That one has no lexicon number and therefore shows 0.
        EXPECT_EQ(Numeros(traductions), (std::vector<int32_t>{kChien, kCheval, kChat, 0}));
        EXPECT_EQ(traductions.back()->ChaineMot(), UniChaine(u"toutou"));
    }
    ASSERT_FALSE(dico->cles.empty());
    EXPECT_EQ(dico->cles.back(), (std::pair<nbk::ChaineN, unsigned int>(nbk::ChaineN(u"PERSO"), 7u)));
}

TEST_F(TraductionsDicoPerso, ReverseLookUpAndItsInterruption)
{
    InterfaceRovavoImpl::CleTraduction const cle(nbk::ChaineN(u"PERSO"), 7);
    std::atomic<bool> arret{false};

    // Every dictionary asked, the four bytes copied, the personal ones alone.
    auto const infos = InterfaceRovavoImpl::DonneInfosAyantCommeTraduction(contexte, cle, true, &arret);
    ASSERT_EQ(infos.Taille(), 3u);
    EXPECT_EQ(infos[0].info, (std::array<uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(Numeros(interface->DonneMotsAyantCommeTraduction(cle, false, nullptr)),
              (std::vector<int32_t>{kChien, kCheval, kChat}));
    // Nothing is filed under 8, so the answer is empty.
    EXPECT_TRUE(interface->DonneMotsAyantCommeTraduction({nbk::ChaineN(u"PERSO"), 8}, false, nullptr).empty());

    // A dictionary that is no personal one answers too, in its turn, unless
    // only the personal ones are asked.
    auto autre = std::make_shared<DicoPersoTraductions>(u"GLOS", 4);
    // The same key number is used in the second dictionary, so one request can draw on both.
    autre->inverses[7] = {std::make_shared<lexicalfactice::Forme>(u"dog", kDog, u"EN", eLangue::Anglais)};
    contexte.gestionnaire.Ajoute(autre, false);
    EXPECT_EQ(InterfaceRovavoImpl::DonneInfosAyantCommeTraduction(contexte, cle, true, nullptr).Taille(), 3u);
    // The results follow the order in which the dictionaries were added, so dog comes after the
    // three personal forms.
    EXPECT_EQ(Numeros(interface->DonneMotsAyantCommeTraduction(cle, false, nullptr)),
              (std::vector<int32_t>{kChien, kCheval, kChat, kDog}));

    // Stopped while the dictionary searches: its delegate sees it, the forms
    // gathered so far come back, no word is made of them.
    dico->arreteApres = 2;
    dico->arret = &arret;
    // The personal dictionary stops with two forms in its list and the flag raised. The gathering
    // then takes one of them over before it sees the flag.
    auto const partiels = InterfaceRovavoImpl::DonneInfosAyantCommeTraduction(contexte, cle, false, &arret);
    EXPECT_TRUE(dico->interrompu);
    EXPECT_EQ(partiels.Taille(), 1u) << "gathering stops after the first element once the flag is set";
    // One request came from the full search above and one from the interrupted search. The search
    // limited to personal dictionaries did not ask this one.
    EXPECT_EQ(autre->cles.size(), 2u) << "every dictionary is still asked";
    // The flag is lowered so that the interruption happens again inside the next call, where the
    // dictionary raises it at its second form.
    arret = false;
    EXPECT_TRUE(interface->DonneMotsAyantCommeTraduction(cle, false, &arret).empty());

    // Set before: nothing comes back as words either.
    dico->arreteApres = 0;
    arret = true;
    EXPECT_TRUE(interface->DonneMotsAyantCommeTraduction(cle, false, &arret).empty());
}

// An interface that raises the flag once it has made a number of word results.
class InterfaceQuiInterrompt : public InterfaceRovavoSansLangue {
public:
    using InterfaceRovavoSansLangue::InterfaceRovavoSansLangue;
    // The flag goes up while a word is being made, and that word is still returned. The count
    // starts at 1, so apres at 0 never raises the flag; any other value needs arret to be set. The
    // caller owns the new word.
    InterfaceRovavo_MotResultat *CreeMotResultatPourForme(std::shared_ptr<rdico::InfoFormeDico> const &forme,
                                                          uint32_t, nbk::ChaineN const &) override
    {
        if (++crees == apres)
            arret->store(true);
        return new locutionsfactices::MotReglable(forme->DonneChaine().DonneWCString(),
                                                  static_cast<int32_t>(forme->DonneNoMot()));
    }
    int crees = 0;
    int apres = 0;
    std::atomic<bool> *arret = nullptr;
};

TEST_F(TraductionsDicoPerso, StoppedWhileTheWordsAreMadeKeepsThoseMade)
{
    std::atomic<bool> arret{false};
    // Built on the context of the fixture, so it finds the personal dictionary registered in
    // SetUp.
    InterfaceQuiInterrompt qui(contexte);
    qui.apres = 2;
    qui.arret = &arret;
    // The flag rises at the second of three words: chien and cheval are kept and chat is not made.
    // A stop during the gathering gives no words at all.
    EXPECT_EQ(Numeros(qui.DonneMotsAyantCommeTraduction({nbk::ChaineN(u"PERSO"), 7}, false, &arret)),
              (std::vector<int32_t>{kChien, kCheval}));
}

// ---- Combinations ----

class CombiEssai : public Combi {
public:
    // Appends to the list it receives and does not empty it first.
    void DonneTraductions(ContextePerso const &, nbk::ListeT<TraductionCombi> &liste) const override
    {
        for (auto const &t : traductions)
            liste.Ajoute(t);
    }
    std::vector<int32_t> DonneLesNosMot() const override { return nos; }
    // No tree: these combinations are never cloned nor read.
    Combi *Clone() const override { return nullptr; }
    ArbreCombi *NouveauNoeud() override { return nullptr; }
    void DonneIdentDicoLocution(nbk::ChaineN &) const override {}

    std::vector<TraductionCombi> traductions;
    std::vector<int32_t> nos;
};

// Serves both sides of a translation. The source combination is found by a word and its
// combination number, the target combination by its number alone.
class CtrlCombiTraductions : public lexicalfactice::CtrlCombiFaux {
public:
    // The key puts the word number first, and a null word is looked up as 0. An unknown pair gives
    // null.
    std::unique_ptr<Combi> DonneCombiPourMot(InterfaceRovavo &, int32_t no,
                                             InterfaceRovavo_MotResultat const *mot) const override
    {
        auto const it = pourMot.find({mot ? mot->NoMot() : 0, no});
        return it == pourMot.end() ? nullptr : Copie(*it->second);
    }
    std::unique_ptr<Combi> DonneCombi(InterfaceRovavo &, int32_t no) const override
    {
        auto const it = combis.find(no);
        return it == combis.end() ? nullptr : Copie(*it->second);
    }

    std::map<std::pair<int32_t, int32_t>, std::shared_ptr<CombiEssai>> pourMot;
    std::map<int32_t, std::shared_ptr<CombiEssai>> combis;

private:
    // The caller becomes the owner of what it receives, so it is given a copy and the stored
    // combination can be asked again. Only the two fields that the test fills are copied.
    static std::unique_ptr<Combi> Copie(CombiEssai const &c)
    {
        auto copie = std::make_unique<CombiEssai>();
        copie->traductions = c.traductions;
        copie->nos = c.nos;
        return copie;
    }
};

// The flag estMot decides how numero is read: as a word number of the target language when true,
// as a combination number when false.
TraductionCombi Traduction(char16_t const *texte, int32_t numero, bool estMot)
{
    TraductionCombi t;
    t.texte = nbk::ChaineN(texte);
    t.numero = numero;
    t.estMot = estMot;
    t.langue = eLangue::Anglais;
    t.langueCombi = eLangue::Francais;
    return t;
}

TEST_F(Traductions, WordsTranslatingACombination)
{
    // Declared in the test body, so they outlive every call made here; the modules only hold
    // pointers to them.
    CtrlCombiTraductions fr, en;
    auto motCible = std::make_shared<CombiEssai>();
    motCible->traductions = {Traduction(u"dog", kDog, true), Traduction(u"horse and cat", 9, false)};
    auto combiCible = std::make_shared<CombiEssai>();
    combiCible->traductions = {Traduction(u"horse and cat", 9, false), Traduction(u"dog", kDog, true)};
    auto sansTraduction = std::make_shared<CombiEssai>();
    // The French controller knows the combinations of the source word chien. The numbers 1 to 3
    // are chosen by the cases below, and 4 is left out on purpose for the case without a
    // combination.
    fr.pourMot[{kChien, 1}] = motCible;
    fr.pourMot[{kChien, 2}] = combiCible;
    fr.pourMot[{kChien, 3}] = sansTraduction;
    auto horseAndCat = std::make_shared<CombiEssai>();
    // No word has the middle number, so it is passed over and takes no position: horse is at 1 and
    // cat at 2, not 3.
    horseAndCat->nos = {kHorse, 999999, kCat};
    // The target combination is filed with the English controller, because the translations are in
    // English.
    en.combis[9] = horseAndCat;
    fixture::ModuleFixtureFR().MetsCtrlCombi(&fr);
    fixture::ModuleFixtureEN().MetsCtrlCombi(&en);
    auto const chien = Mot(kChien, eLangue::Francais);
    ASSERT_NE(chien, nullptr);

    // The fields positions and mots run in parallel, while textes has one entry for each
    // translation. In "word first" two translations give two added texts but three words.
    struct Cas {
        char const *nom;
        int noCombi;
        std::vector<int32_t> mots;
        std::vector<int16_t> positions;
        std::vector<UniChaine> textes;
        std::optional<unsigned int> cible;
    };
    UniChaine const avant(u"avant");
    Cas const cas[] = {
        // The first translation names a word: the target stays as it was.
        {"word first", 1, {kDog, kHorse, kCat}, {1, 1, 2}, {avant, UniChaine(u"dog"), UniChaine(u"horse and cat")}, 41},
        {"combination first", 2, {kHorse, kCat, kDog}, {1, 2, 1},
         {avant, UniChaine(u"horse and cat"), UniChaine(u"dog")}, 9},
        {"no translation", 3, {}, {}, {avant}, 41},
        {"no combination", 4, {}, {}, {avant}, 41},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Text and target both hold a value before the call. This shows that texts are appended
        // after "avant", and that 41 is replaced only when the first translation is a combination,
        // here by 9.
        std::vector<UniChaine> textes{avant};
        std::optional<unsigned int> cible = 41;
        Mots const mots = interface->DonneMotsResultatsTraductionPourCombi(chien.get(), c.noCombi, textes, cible);
        EXPECT_EQ(Numeros(mots), c.mots);
        std::vector<int16_t> positions;
        // Positions start again at 1 for each translation, hence 1, 1, 2 for dog, then horse and
        // cat. The cast to a reference throws if a result is of another class, which fails the
        // test.
        for (auto const &m : mots)
            positions.push_back(dynamic_cast<MotResultatImpl const &>(*m).DonneDebut());
        EXPECT_EQ(positions, c.positions);
        EXPECT_EQ(textes, c.textes);
        EXPECT_EQ(cible, c.cible);
    }
    // Without a controller for the word's language, nothing.
    fixture::ModuleFixtureFR().MetsCtrlCombi(nullptr);
    // These start empty so that the checks below can show that a refused request leaves both
    // outputs untouched.
    std::vector<UniChaine> textes;
    std::optional<unsigned int> cible;
    EXPECT_TRUE(interface->DonneMotsResultatsTraductionPourCombi(chien.get(), 1, textes, cible).empty());
    EXPECT_TRUE(interface->DonneMotsResultatsTraductionPourCombi(nullptr, 1, textes, cible).empty());
    EXPECT_TRUE(textes.empty());
    EXPECT_FALSE(cible.has_value());
}

TEST(TraductionCombiAfficheeImpl, BuiltFromAStoredTranslation)
{
    // A translation that is itself a combination, so its number 12 must come back with estMot
    // false.
    TraductionCombi t = Traduction(u"take a walk", 12, false);
    t.contexte = nbk::ChaineN(u"au sens propre");
    t.drapeau2 = true;
    TraductionCombiAfficheeImpl const affichee(t);
    EXPECT_EQ(affichee.DonneTexte(), UniChaine(u"take a walk"));
    EXPECT_EQ(affichee.DonneContexte(), UniChaine(u"au sens propre"));
    EXPECT_EQ(affichee.DonneLangue(), eLangue::Anglais);
    EXPECT_EQ(affichee.DonneLangueSource(), eLangue::Francais);
    EXPECT_TRUE(affichee.DonneDrapeau2());
    // Both variables start with values other than the expected ones, so the checks prove that the
    // call writes them: true becomes false and 0 becomes 12.
    bool estMot = true;
    int32_t numero = 0;
    EXPECT_TRUE(affichee.ACible());
    EXPECT_TRUE(affichee.DonneCible(estMot, numero));
    EXPECT_FALSE(estMot);
    EXPECT_EQ(numero, 12);
    EXPECT_TRUE(affichee.DonneMotsResultats(nullptr).empty()) << "no interface, no words";
    // An empty input with a null interface also gives an empty answer.
    EXPECT_TRUE(TraductionCombiAffichee::MotResultatPourTraductions({}, nullptr).empty());
}

} // namespace
