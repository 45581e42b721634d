// The writer of the combinations data: what it writes is what the controller
// reads, and every limit of the format is refused with a message naming the word
// or combination.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/tests/combinations/MotCombiEssai.h"
#include "libparlance/tests/fixture/CombiFixture.h"
#include "tools/combinaisons/EcrivainCombi.h"

using ecrivaincombi::Combinaison;
using ecrivaincombi::EcrivainCombi;
using ecrivaincombi::Noeud;

namespace {

std::filesystem::path DossierEssai()
{
    // The process id keeps apart test programs running at once, the counter the directories made
    // within one of them.
    static std::atomic<int> compteur{0};
    auto const chemin = std::filesystem::path(testing::TempDir())
                        / ("ecrivain_combi_" + std::to_string(::getpid()) + "_" + std::to_string(compteur++));
    std::filesystem::create_directories(chemin);
    return chemin;
}

UniChemin Chemin(std::filesystem::path const &p)
{
    return UniChemin(UniChaine(p.string(), UniChaine::kCodageUTF8));
}

// A word of category 5 with the combinations given in group 2.
ecrivaincombi::Mot MotAvec(int32_t no, std::vector<int32_t> combis, uint8_t largeur = 0)
{
    // groupes[0] is group 2, the combinations of two words. The entries are not flagged, and a
    // caller that needs a filtered count sets it afterwards.
    ecrivaincombi::Mot m;
    m.categ = 5;
    m.noMot = no;
    for (int32_t c : combis)
        m.groupes[0].push_back(EntreeListeCombi{c, false});
    m.largeurMarques = largeur;
    return m;
}

Noeud Feuille(int32_t noMot, uint8_t relation, int16_t position)
{
    Noeud n;
    n.noMot = noMot;
    n.categ = 5;
    n.relation = relation;
    n.position = position;
    return n;
}

class EcrivainCombiEssai : public testing::Test {
protected:
    // The assistant is built from dossier, so dossier must stay declared before it: members are
    // initialised in the order of their declaration.
    EcrivainCombiEssai() : dossier(DossierEssai()), assistant(Chemin(dossier), eLangue::Francais) {}
    ~EcrivainCombiEssai() override
    {
        std::error_code e;
        // The error_code form does not throw on a file it cannot delete; an exception leaving a
        // destructor would end the program.
        std::filesystem::remove_all(dossier, e);
    }
    std::unique_ptr<CtrlCombi> Relis()
    {
        // Opens the directory afresh with an assistant of its own, so it is called after Ecris and
        // depends on what is on disk, not on the writer's objects.
        return std::unique_ptr<CtrlCombi>(static_cast<CtrlCombi *>(
            CtrlCombiPub::CreeInstance(new fixture::AssistantCombiFixture(Chemin(dossier), eLangue::Francais))));
    }
    // A sound set: words 1 (base, marks width 3) and 2..301; combination i pairs
    // word 1 with word i + 2.
    void Remplis(EcrivainCombi &e, int nbCombis)
    {
        std::vector<int32_t> tous;
        for (int i = 0; i < nbCombis; ++i) {
            Combinaison c;
            // The remainders walk through the ranges of the fields: value up to 127, exponent up
            // to 7, root mask up to 7 for a width of 3. Their periods differ, so the fields vary
            // in many combinations. Number 9, for instance, has score 9 × 10^0, preposition 0 and
            // mask 1.
            c.valeur = uint32_t(i % 128);
            c.exposant = uint32_t(i % 8);
            c.drapeaux = i % 5 == 0 ? 8 : 0;
            c.preposition = i % 3;
            c.marques = uint8_t(i % 2);
            c.racine.noMot = 1;
            c.racine.categ = 5;
            c.racine.masqueMarques = uint64_t(i % 8);
            Noeud f = Feuille(2 + i % 300, uint8_t(1 + i % 4), int16_t(i % 2 ? 1 : -1));
            f.preposition = uint32_t(i % 4);
            f.valDet = i % 3 == 0 ? int32_t(0xABCD0000u) : 0;
            f.drapeaux = i % 7 == 0 ? 8 : 0;
            // One in four gets a third level, so nodes below the daughter are written too. The
            // granddaughter's word need not list the combination: for combination 0 it is word 3,
            // which lists combination 1.
            if (i % 4 == 0)
                f.filles.push_back(Feuille(2 + (i + 1) % 300, 3, 2));
            c.racine.filles.push_back(f);
            if (i % 2 == 0) {
                c.citations = {i % 1100, (i + 7) % 1100};
                // Gives the node and those below it two positions, one per citation; the lambda
                // receives itself as soi in order to recurse. It must run after the daughter is in
                // c.racine, since push_back copied f. The remainders stop at start 127 and length
                // 10, the largest values accepted.
                auto positions = [](auto &&soi, Noeud &n, int k) -> void {
                    n.positions = {{k % 128, k % 11}, {(k + 3) % 128, 0}};
                    for (Noeud &x : n.filles)
                        soi(soi, x, k + 1);
                };
                positions(positions, c.racine, i);
            }
            e.combinaisons.push_back(c);
            tous.push_back(i);
        }
        e.mots.push_back(MotAvec(1, tous, 3));
        // This count is not worked out from the flags: with 300 combinations it is 299, although
        // one in five is flagged censurable. Reading 299 back shows that the field is carried over
        // as given.
        e.mots.back().nbCombisFiltrees = uint16_t(nbCombis - 1);
        // The trees name words up to 301, and a word named in a tree must have its record. Words
        // beyond the combinations list combination 0 instead: with 20 combinations, word 30 would
        // want number 28 and gets 0.
        for (int32_t no = 2; no < 302; ++no)
            e.mots.push_back(MotAvec(no, {no - 2 < nbCombis ? no - 2 : 0}));
        e.prepositions = {"de", "à", "sur"};
        // Enough citations for three blocks, which the test of citations relies on. Sources count
        // from 1 and alternate: even citations have source 1, odd ones source 2.
        for (int i = 0; i < 1100; ++i) {
            ecrivaincombi::Citation c;
            c.texte = "Citation n° " + std::to_string(i) + " : « le chat ».";
            c.source = 1 + i % 2;
            c.censurable = i % 3 == 0;
            e.citations.push_back(c);
        }
        e.mots[0].citations = {{511, 1, 2, 0}, {512, 0, 0, 0}, {1099, 3, 1, 0}};
        ecrivaincombi::Source s1;
        s1.type = 1;
        s1.textes = {UniChaine(u"Hugo"), UniChaine(u"Les Misérables"), UniChaine(u"Œuvres ☃"), UniChaine(u"1862")};
        s1.nos = {5, 6};
        ecrivaincombi::Source s2;
        s2.type = 2;
        e.sources = {s1, s2};
        ecrivaincombi::GroupeChamp g;
        g.type = 3;
        // 1023 is the largest 10-bit score, read back as 10.23. The second word is flagged
        // censurable, which leaves one for nbChampFiltre.
        g.elements = {{7, 1023, 0}, {8, 0, 0x10}};
        e.mots[0].champ = {g};
        e.mots[0].nbChampFiltre = 1;
        e.traductions[3] = {{UniChaine(u"on the ◊mat÷rug◊"), UniChaine(u"ctx"), 3, 12345}};
        e.traductions[5] = {{UniChaine(u"a"), UniChaine(), 0, 0}, {UniChaine(u"b"), UniChaine(), 1, 9}};
    }

    std::filesystem::path dossier;
    fixture::AssistantCombiFixture assistant;
};

} // namespace

TEST_F(EcrivainCombiEssai, WhatIsWrittenIsRead)
{
    EcrivainCombi e(assistant);
    Remplis(e, 300);
    e.Ecris(dossier.string());
    auto const ctrl = Relis();
    ASSERT_EQ(ctrl->DonneNbCombisDonnees(), 300);
    for (int32_t i = 0; i < 300; ++i) {
        Combinaison const &c = e.combinaisons[size_t(i)];
        std::unique_ptr<Combi> const lu(ctrl->LisCombi(nullptr, i, CtrlCombi::kModeAffichage));
        ASSERT_NE(lu, nullptr) << i;
        float attendu = float(c.valeur);
        // Exponent 0 stands for tenths; from 1 on the value is multiplied by 10 exponent less one
        // times. Combination 3 gives 3 × 10 × 10 = 300.
        if (c.exposant == 0)
            attendu /= 10.0f;
        for (uint32_t k = 1; k < c.exposant; ++k)
            attendu *= 10.0f;
        EXPECT_FLOAT_EQ(lu->DonneScore(), attendu) << i;
        EXPECT_EQ(lu->drapeaux, c.drapeaux) << i;
        EXPECT_EQ(lu->preposition, c.preposition) << i;
        EXPECT_EQ(lu->marques.DonneValeur(), c.marques) << i;
        ArbreCombi const *r = lu->DonneRacine();
        EXPECT_EQ(r->noMot, 1);
        EXPECT_EQ(r->masqueMarques, c.racine.masqueMarques) << i;
        ASSERT_EQ(r->DonneNbBranches(), 1);
        ArbreCombi const *f = r->DonneBranche(0)->DonneFille();
        Noeud const &fe = c.racine.filles[0];
        EXPECT_EQ(f->noMot, fe.noMot);
        EXPECT_EQ(f->preposition, fe.preposition);
        EXPECT_EQ(r->DonneBranche(0)->relation, fe.relation);
        EXPECT_EQ(r->DonneBranche(0)->position, fe.position);
        EXPECT_EQ(f->drapeaux.DonneValeur(), fe.drapeaux);
        EXPECT_EQ(f->det1, fe.valDet ? 0x33 : 0);
        EXPECT_EQ(f->DonneNbBranches(), fe.filles.size());
        ASSERT_EQ(lu->DonneNbCitations(), int32_t(c.citations.size())) << i;
        for (size_t k = 0; k < c.citations.size(); ++k) {
            EXPECT_EQ(lu->DonneCitations()[k], c.citations[k]);
            EXPECT_EQ(r->debutsCitations[k], c.racine.positions[k].first);
            EXPECT_EQ(r->longueursCitations[k], c.racine.positions[k].second);
            EXPECT_EQ(f->debutsCitations[k], fe.positions[k].first);
        }
    }
    // Every word is found in its table.
    for (int32_t no = 1; no < 302; ++no)
        ASSERT_NE(ctrl->TrouveInfoMot(5, no), nullptr) << no;
    EXPECT_EQ(ctrl->TrouveInfoMot(5, 302), nullptr);
    InfoMotCombi const &base = *ctrl->TrouveInfoMot(5, 1);
    EXPECT_EQ(base.nbCombis, 300);
    EXPECT_EQ(base.nbCombisFiltrees, 299);
    std::vector<EntreeListeCombi> liste;
    ASSERT_TRUE(ctrl->LisListeCombisMot(base, liste, 0, true));
    EXPECT_EQ(liste.size(), 300u);
    EXPECT_EQ(liste.back().no, 299);
}

TEST_F(EcrivainCombiEssai, CitationsSourcesFieldsTranslations)
{
    EcrivainCombi e(assistant);
    Remplis(e, 20);
    e.Ecris(dossier.string());
    auto const ctrl = Relis();
    EXPECT_EQ(ctrl->DonneNbBlocsCitations(), 3);
    // The numbers sit on either side of the cuts at 512 and 1024, plus the first and the last: 512
    // + 512 + 76 make the three blocks.
    for (int32_t n : {0, 511, 512, 1023, 1024, 1099}) {
        CitationAffichee c;
        ASSERT_TRUE(ctrl->LisCitation(n, c)) << n;
        EXPECT_EQ(UniChaine(c.texte), UniChaine(e.citations[size_t(n)].texte, UniChaine::kCodageUTF8)) << n;
        EXPECT_EQ(c.censurable, e.citations[size_t(n)].censurable);
        EXPECT_EQ(c.typeSource, n % 2 ? 2 : 1);
    }
    CitationAffichee c;
    ASSERT_TRUE(ctrl->LisCitation(2, c));
    EXPECT_EQ(c.sources[1], UniChaine(u"Les Misérables"));
    EXPECT_EQ(c.sources[2], UniChaine(u"Œuvres ☃"));
    EXPECT_EQ(c.nosSource[1], 6);
    EXPECT_FALSE(ctrl->LisCitation(1100, c));

    essaicombi::MotCombiEssai const mot(1, u"chat");
    int32_t total = 0;
    EXPECT_EQ(ctrl->DonneNbCitations(&mot, false, &total), 3);
    std::list<CitationAffichee *> duMot;
    ctrl->DonneCitationsMot(&mot, duMot, false);
    EXPECT_EQ(duMot.size(), 3u);
    // The citations handed back through the list belong to the caller.
    for (CitationAffichee *x : duMot)
        delete x;

    std::vector<GroupeChampLexical> groupes;
    float maximum = 0;
    ASSERT_TRUE(ctrl->LisChampLexical(*ctrl->TrouveInfoMot(5, 1), groupes, maximum, false));
    ASSERT_EQ(groupes.size(), 1u);
    EXPECT_EQ(groupes[0].type, 3);
    EXPECT_FLOAT_EQ(maximum, 10.23f);
    EXPECT_EQ(groupes[0].elements[1].drapeaux, 0x10);

    nbk::ListeT<TraductionCombi> t;
    // One list serves the three calls; the sizes 1, 2 and 0 also show that a call replaces what
    // the list held.
    ctrl->LisTraductions(nullptr, 3, t);
    ASSERT_EQ(t.Taille(), 1u);
    EXPECT_EQ(UniChaine(t[0].texte), UniChaine(u"on the mat"));
    EXPECT_EQ(t[0].numero, 12345);
    EXPECT_FALSE(t[0].estMot);
    EXPECT_TRUE(t[0].drapeau2);
    ctrl->LisTraductions(nullptr, 5, t);
    ASSERT_EQ(t.Taille(), 2u);
    EXPECT_EQ(t[0].numero, 0);
    EXPECT_TRUE(t[1].estMot && t[1].drapeau2);
    ctrl->LisTraductions(nullptr, 4, t);
    EXPECT_EQ(t.Taille(), 0u);
    EXPECT_EQ(ctrl->DonneNoPreposition(nbk::ChaineN(u"sur")), 3);
}

TEST_F(EcrivainCombiEssai, OlderVersionsAndTheOtherLanguage)
{
    // One version for each older layout of the node flags: a single bit, two bits, then a code.
    // Remplis puts 8 in the daughters of combinations 0 and 7, which one or two bits cannot hold,
    // so these flags are cleared before writing.
    for (int version : {15, 17, 20}) {
        EcrivainCombi e(assistant);
        e.version = version;
        Remplis(e, 10);
        for (auto &c : e.combinaisons)
            c.racine.filles[0].drapeaux = 0;
        e.Ecris(dossier.string());
        auto const ctrl = Relis();
        EXPECT_EQ(ctrl->DonneVersion(), version);
        for (int32_t i = 0; i < 10; ++i)
            EXPECT_NE(std::unique_ptr<Combi>(ctrl->LisCombi(nullptr, i, CtrlCombi::kModeAffichage)), nullptr)
                << version << " " << i;
    }
}

TEST_F(EcrivainCombiEssai, LimitsAreRefusedWithTheirName)
{
    // Many of the limits are field widths: word 1 << 18 needs 19 bits where there are 18, category
    // 8 and eight citations need four where there are three, start 128 needs eight where there are
    // seven. A mask of 8 passes the width of 3 given to word 1.
    struct Cas {
        char const *nom;
        // Damages one value of a sound set. The lambdas capture nothing, which is what lets them
        // convert to a plain function pointer.
        void (*abime)(EcrivainCombi &);
        char const *message;
    } const cas[] = {
        {"wordNumber", [](EcrivainCombi &e) { e.combinaisons[3].racine.filles[0].noMot = 1 << 18; }, "combination 3"},
        {"category", [](EcrivainCombi &e) { e.combinaisons[2].racine.filles[0].categ = 8; }, "combination 2"},
        {"eightCitations",
         [](EcrivainCombi &e) { e.combinaisons[4].citations = {1, 2, 3, 4, 5, 6, 7, 8}; }, "combination 4"},
        {"recordTooLong",
         [](EcrivainCombi &e) {
             // Citations and positions go together, so both are emptied to leave the length as the
             // limit broken. 1 + 4 + 16 + 64 = 85 nodes, at 21 bits for word and category alone,
             // make 1785 bits, over the 1016 of 127 octets.
             Noeud &r = e.combinaisons[1].racine;
             r.filles.clear();
             r.positions.clear();
             e.combinaisons[1].citations.clear();
             // Four daughters on three levels: 85 nodes.
             auto pousse = [](auto &&soi, Noeud &n, int niveau) -> void {
                 if (niveau == 3)
                     return;
                 for (int k = 0; k < 4; ++k) {
                     // Two daughters stand before the node and two after: k = 0 to 3 gives
                     // positions -1, -2, 1 and 2.
                     n.filles.push_back(Feuille(2 + k, 3, int16_t(k < 2 ? -1 - k : k - 1)));
                     soi(soi, n.filles.back(), niveau + 1);
                 }
             };
             pousse(pousse, r, 0);
         },
         "at most 127"},
        {"valueNotInTable", [](EcrivainCombi &e) { e.combinaisons[5].drapeaux = 4; }, "combination 5"},
        {"reservedCitation",
         [](EcrivainCombi &e) { e.mots[0].citations = {{CtrlCombi::kCitationJamaisLue, 0, 0, 0}}; }, "word 1"},
        {"citationTooLong", [](EcrivainCombi &e) { e.citations[7].texte = std::string(1001, 'a'); }, "citation 7"},
        {"citationPosition", [](EcrivainCombi &e) { e.combinaisons[0].racine.positions[0].first = 128; },
         "combination 0"},
        {"citationLength", [](EcrivainCombi &e) { e.combinaisons[0].racine.positions[0].second = 11; },
         "combination 0"},
        {"marksTooWide", [](EcrivainCombi &e) { e.combinaisons[6].racine.masqueMarques = 8; }, "combination 6"},
        {"wordWithoutRecord", [](EcrivainCombi &e) { e.combinaisons[2].racine.filles[0].noMot = 9999; },
         "word 9999"},
        {"unknownSource", [](EcrivainCombi &e) { e.citations[3].source = 9; }, "citation 3"},
        {"wordTwice", [](EcrivainCombi &e) { e.mots.push_back(e.mots[4]); }, "given twice"},
        {"loadFactor", [](EcrivainCombi &e) { e.charge = 1.0f; }, "load factor"},
        {"listsAMissingCombination", [](EcrivainCombi &e) { e.mots[2].groupes[1] = {{500, false}}; }, "word 3"},
        {"fieldScore", [](EcrivainCombi &e) { e.mots[0].champ[0].elements[0].centiemes = 1024; }, "word 1"},
    };
    for (Cas const &c : cas) {
        // A new set for each case keeps the damage of one from reaching the next.
        EcrivainCombi e(assistant);
        Remplis(e, 10);
        c.abime(e);
        try {
            // The refusal is expected here, without a call to Ecris. An exception of another type
            // is not caught below and fails the test.
            e.Fichiers();
            ADD_FAILURE() << c.nom << " accepted";
        } catch (std::invalid_argument const &erreur) {
            EXPECT_NE(std::string(erreur.what()).find(c.message), std::string::npos) << c.nom << ": " << erreur.what();
        }
    }
}
