/*
 * Runs the etymology reader DicoDiacro over files on disk and checks what it answers, from header
 * tables and raw records up to merged and completed etymologies, groups, remarks and random draws.
 * One fixture opens a small prepared file anew for each test, and another writes a single large
 * file and shares its reader among its tests. The remaining tests build bytes by hand or with
 * EcrisDicoDiacro, put them in a temporary directory and open them from there, or check only how
 * the writer refuses a bad source. The numbers expected from the small file hold only for its
 * present contents, so the two must change together.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/readers/DicoDiacro.h"
#include "libparlance/tests/readers/FichiersDicosEssai.h"
#include "tools/etymologie/EcrivainDiacro.h"

namespace {

using diacro::DicoDiacro;
using essaisdicos::Octets;
using essaisdicos::S;
using essaisdicos::U8;

// The directory comes from a macro set by the build, so the test finds its file whatever directory
// it is started from.
UniChemin Essai()
{
    return UniChemin(std::string(QUORVEL_ESSAIS_DIACRO) + "/diacro.psi", UniChaine::kCodageUTF8);
}

// Gives the text form that EcrisDicoDiacro turns into bytes. The damage test needs the bytes in
// memory to cut them at chosen lengths, which the prepared file opened by path does not offer.
std::string Source()
{
    return essaisdicos::SourceEssai("tools/etymologie/essais/diacro.txt");
}

// googletest builds a new fixture object for each test, so every test starts with a reader just
// opened. That matters for the draws without repetition, whose progress would otherwise pass from
// one test to the next.
class DicoDiacroFichier : public testing::Test {
protected:
    DicoDiacro dico{Essai(), diacro::eLangueDiacroFrancais};
};

TEST_F(DicoDiacroFichier, HeaderBlocksAndExcludedWords)
{
    EXPECT_EQ(dico.DonneInfoListe(0).nombre, 8u);
    EXPECT_EQ(dico.DonneInfoListe(4).nombre, 4u);
    EXPECT_EQ(dico.DonneInfoLangues().nombre, 4u);
    EXPECT_EQ(dico.DonneInfoIndexRemarques().nombre, 4u);
    EXPECT_EQ(dico.DonneInfoGroupe('G').nombre, 4u); // entry 0 and three groups
    EXPECT_EQ(dico.DonneMotsExclus(), (std::vector<int32_t>{5, 16}));
    EXPECT_TRUE(dico.EstExclu(16));
    EXPECT_FALSE(dico.EstExclu(15));
    // ASSERT rather than EXPECT, since the next lines take the first group and index its pattern:
    // on a list of the wrong size they would reach elements that are not there.
    ASSERT_EQ(dico.DonneGroupesFusion().Taille(), 1u);
    auto const &groupe = dico.DonneGroupesFusion().Premier();
    ASSERT_EQ(groupe.motif.Taille(), 2u);
    EXPECT_TRUE(groupe.motif[0].EstJoker());
    EXPECT_EQ(groupe.motif[1].noMot, 4u);
    EXPECT_TRUE(groupe.remplacement.EstJoker());
    // The word-language table, in word order.
    ASSERT_EQ(dico.DonneTableLanguesMots().size(), 4u);
    // Word 10 has two entries, at positions 0 and 1, which puts the first entry of word 12 at
    // position 2. Range look-ups by word rely on this order.
    EXPECT_EQ(dico.DonneTableLanguesMots()[2].first, 12u);
}

TEST_F(DicoDiacroFichier, ListStringsAreCleaned)
{
    // Entry 1 shows the main rule: the raw "latin {classique}  tardif", checked again further
    // down, comes out as "latin tardif", the braced part gone and a single space left where it
    // stood. A closing brace that precedes the opening one marks no such part and stays, as does
    // the three-character "[1]".
    struct Cas {
        char const *nom;
        int i;
        char const *attendu;
    } const kCas[] = {
        {"accolades", 1, "latin tardif"},
        {"accolade_fermante_avant", 2, "a}b{c"},
        {"crochets_finaux", 6, "ancien français "},
        {"trois_caracteres", 7, "[1]"},
        {"simple", 0, "pomum"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(S(dico.DonneChaineListe(0, c.i)), U8(c.attendu));
    }
    // The whole list comes uncleaned, in order.
    nbk::ListeT<nbk::ChaineN> const tout = dico.DonneToutesChainesListe(0);
    ASSERT_EQ(tout.Taille(), 8u);
    EXPECT_EQ(S(tout[1]), U8("latin {classique}  tardif"));
    // The list holds eight strings, numbered 0 to 7, so 8 is the first number past the end. Both
    // it and a negative number raise instead of giving an empty string.
    EXPECT_THROW(dico.DonneChaineListe(0, 8), nbk::exceptions::ErreurDeserialisation);
    EXPECT_THROW(dico.DonneChaineListe(0, -1), nbk::exceptions::ErreurDeserialisation);
}

TEST_F(DicoDiacroFichier, WordIndexAtAndBetweenKeys)
{
    // Keys run from 10 to 30 with gaps. The cases take both ends, one number just outside each
    // end, one inside a gap, and a negative number, which must not be matched as a large unsigned
    // key.
    struct Cas {
        char const *nom;
        int mot;
        bool trouve;
        unsigned cardinalite;
    } const kCas[] = {
        {"premiere_cle", 10, true, 3}, {"derniere_cle", 30, true, 1}, {"avant", 9, false, 0},
        {"entre", 17, false, 0},       {"apres", 31, false, 0},       {"negatif", -4, false, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Starts at a value no case expects, so a miss passes only if the reader really writes 0
        // here.
        unsigned cardinalite = 99;
        nbk::ListeT<diacro::InfoGroupeParrain> groupes;
        EXPECT_EQ(dico.DonneInfosGroupes(c.mot, &cardinalite, &groupes), c.trouve);
        EXPECT_EQ(cardinalite, c.cardinalite);
        EXPECT_EQ(dico.DonneCardinalitayEtymologie(c.mot), c.cardinalite);
    }
    nbk::ListeT<diacro::InfoGroupeParrain> groupes;
    // A null cardinality pointer is accepted: a caller who wants just the groups may leave the
    // count out.
    ASSERT_TRUE(dico.DonneInfosGroupes(11, nullptr, &groupes));
    ASSERT_EQ(groupes.Taille(), 2u);
    EXPECT_EQ(groupes[0], (diacro::InfoGroupeParrain{0, 0, 3, 1}));
    EXPECT_EQ(dico.DonneCardinalitayEtymologie(16), 0u); // excluded
}

TEST_F(DicoDiacroFichier, EveryFieldOfARecord)
{
    std::shared_ptr<diacro::EtymologieMot> mot;
    // The last argument says whether descendants are read too. This raw read gives the numbers
    // stored in the record, without the list strings that completion adds later.
    dico.DonneEtymonBrut(13, mot, false);
    ASSERT_TRUE(mot);
    EXPECT_EQ(mot->noMot, 120u);
    EXPECT_EQ(mot->drapeaux, 0x13C0);
    EXPECT_EQ(mot->drapeaux2, 0x0020);
    EXPECT_EQ(mot->noExplication, 2);
    EXPECT_EQ(mot->noTypeFlexion, 1);
    EXPECT_EQ(mot->noValeurFlexion, 0);
    EXPECT_EQ(mot->intervalles, (nbk::ListeT<uint16_t>{0x0402, 0x0705}));
    EXPECT_EQ(mot->rang, 9);
    // Unlike the strings of a sense, the display form is already there after a raw read.
    EXPECT_EQ(S(mot->formeAffichage), U8("montré"));
    ASSERT_EQ(mot->composants.Taille(), 1u);
    EXPECT_TRUE(mot->composants.Premier().EstJoker());
    EXPECT_EQ(mot->parrains.Taille(), 1u);

    nbk::ListeC<diacro::Parrain> parrains;
    dico.DonneListeParrainsBrute(4, parrains);
    ASSERT_EQ(parrains.Taille(), 1u);
    diacro::Parrain const &p = parrains.Premier();
    EXPECT_EQ(p.typeCoordination, 2);
    ASSERT_EQ(p.mots.Taille(), 2u);
    ASSERT_EQ(p.langues.Taille(), 2u);
    EXPECT_EQ(p.langues[1].noLangue, 1);
    ASSERT_EQ(p.sens.Taille(), 2u);
    EXPECT_EQ(p.sens[0].noTraductionFlexion, 1);
    EXPECT_TRUE(p.sens[0].sens.EstVide()); // strings come with completion

    // Identifier 0 reads nothing.
    nbk::ListeC<diacro::Parrain> rien;
    // 0 stands for "none" in the references between records, so asking for it is legal: it neither
    // raises nor adds anything.
    dico.DonneListeParrainsBrute(0, rien);
    EXPECT_TRUE(rien.EstVide());
    diacro::GroupeEtymologique vide;
    dico.DonneGroupeBrut(0, vide);
    EXPECT_TRUE(vide.sousGroupes.EstVide());
}

// The walk goes down each branch before the next: 7 leads to 111, then 113 beneath it, and only
// then to the second branch with 112.
TEST_F(DicoDiacroFichier, DescendantsDepthFirstAndCyclesEnd)
{
    std::shared_ptr<diacro::EtymologieMot> mot;
    dico.DonneEtymonBrut(7, mot, false);
    EXPECT_TRUE(mot->descendants.EstVide()); // read without descendants
    mot.reset();
    dico.DonneEtymonBrut(7, mot, true);
    ASSERT_EQ(mot->descendants.Taille(), 2u);
    EXPECT_EQ(mot->descendants[0]->noMot, 111u);
    EXPECT_EQ(mot->descendants[0]->descendants[0]->noMot, 113u);
    EXPECT_EQ(mot->descendants[1]->descendants[0]->noMot, 112u);
    // The link to the parent is weak, so parent and child do not keep each other alive. It can be
    // locked here because the test still holds the root.
    EXPECT_EQ(mot->descendants[1]->parent.lock(), mot);

    // 20 -> 21 -> 20, 20: each etymon is read once per walk.
    std::shared_ptr<diacro::EtymologieMot> boucle;
    dico.DonneEtymonBrut(20, boucle, true);
    // 20 is already read when the walk reaches 21, so both of 21's references back to it are
    // dropped and 21 ends up without descendants. Without that rule the walk would never end.
    ASSERT_EQ(boucle->descendants.Taille(), 1u);
    EXPECT_TRUE(boucle->descendants[0]->descendants.EstVide());
}

TEST_F(DicoDiacroFichier, LookUpMergeRules)
{
    // Each case gives the number of etymologies left after merging. Word 14 keeps two because its
    // ranks differ, which shows that merging does not simply reduce everything to one.
    struct Cas {
        char const *nom;
        int mot;
        bool simplifiee;
        uint64_t nb;
    } const kCas[] = {
        {"doublons", 10, false, 1}, {"r1", 11, false, 1}, {"r2", 12, false, 1},
        {"r3", 13, false, 1},       {"rangs", 14, false, 2}, {"simplifiee", 15, true, 1},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        diacro::ListeInfoEtymologieUtilisateur liste;
        ASSERT_TRUE(dico.DonneEtymologie(nullptr, c.mot, liste, c.simplifiee));
        EXPECT_EQ(liste.Taille(), c.nb);
        EXPECT_EQ(liste.langue, diacro::eLangueDiacroFrancais);
    }
    // One list serves all the look-ups below. A successful look-up replaces its content, so
    // liste[0] belongs to the word asked last: after word 11 leaves no related parents there, word
    // 15 shows one.
    diacro::ListeInfoEtymologieUtilisateur liste;
    // R1: the etymology with related parents goes, the one without stays.
    ASSERT_TRUE(dico.DonneEtymologie(nullptr, 11, liste, false));
    EXPECT_TRUE(liste[0].parrainsLies.EstVide());
    // Without the simplified mode the related parent stays.
    ASSERT_TRUE(dico.DonneEtymologie(nullptr, 15, liste, false));
    EXPECT_EQ(liste[0].parrainsLies.Taille(), 1u);
    ASSERT_TRUE(dico.DonneEtymologie(nullptr, 15, liste, true));
    EXPECT_TRUE(liste[0].parrainsLies.EstVide());
    // R2: the second parent's word and language go in front of the first's.
    ASSERT_TRUE(dico.DonneEtymologie(nullptr, 12, liste, false));
    ASSERT_EQ(liste[0].parrains.Taille(), 1u);
    diacro::Parrain const &p = liste[0].parrains.Premier();
    // The two parents have become one that holds the words of both. The certainty tells them
    // apart: 1 comes from the second parent, now in front, and 0 from the first.
    ASSERT_EQ(p.mots.Taille(), 2u);
    EXPECT_EQ(p.mots[0].certitude, 1);
    EXPECT_EQ(p.mots[1].certitude, 0);
    ASSERT_EQ(p.langues.Taille(), 2u);
    EXPECT_EQ(p.langues[0].noLangue, 1);
    EXPECT_EQ(p.sens.Taille(), 1u); // equal senses are not repeated
    // R3: one etymology, no parents, not analysable.
    ASSERT_TRUE(dico.DonneEtymologie(nullptr, 13, liste, false));
    EXPECT_TRUE(liste[0].parrains.EstVide());
    EXPECT_FALSE(liste[0].analysable);
    // Rank sort: the unranked etymology first.
    ASSERT_TRUE(dico.DonneEtymologie(nullptr, 14, liste, false));
    // Rank 0 means unranked and sorts before rank 2, so a plain ascending order gives the expected
    // result.
    EXPECT_EQ(liste[0].rang, 0);
    EXPECT_EQ(liste[1].rang, 2);
}

TEST_F(DicoDiacroFichier, LookUpOfExcludedOrAbsentWordsLeavesTheList)
{
    diacro::ListeInfoEtymologieUtilisateur liste;
    // One entry is put in beforehand so that a failed look-up which emptied the list, or added to
    // it, would show in the size. Word 16 is excluded and 17 is absent from the index; both give
    // false.
    liste.Ajoute(diacro::InfoEtymologieUtilisateur());
    EXPECT_FALSE(dico.DonneEtymologie(nullptr, 16, liste, false));
    EXPECT_FALSE(dico.DonneEtymologie(nullptr, 17, liste, false));
    EXPECT_EQ(liste.Taille(), 1u);
}

TEST_F(DicoDiacroFichier, CompletionFromListsAndMergeGroups)
{
    diacro::ListeInfoEtymologieUtilisateur liste;
    // Parent [Y, X, Z] with Y an affix and the pattern [placeholder, X]: X is
    // merged into Y with the join rule.
    ASSERT_TRUE(dico.DonneEtymologie(nullptr, 19, liste, false));
    diacro::Parrain const &p = liste[0].parrains.Premier();
    ASSERT_EQ(p.mots.Taille(), 2u);
    // Three words become two. Y keeps its own form "ab-" in formeAvantFusion, while forme takes
    // the merged text, in which U+2060, the word joiner, forbids a line break after the hyphen. Z
    // moves up to position 1.
    EXPECT_EQ(S(p.mots[0].formeAvantFusion), u"ab-");
    EXPECT_EQ(S(p.mots[0].forme), u"-\u2060abc");
    EXPECT_EQ(S(p.mots[1].forme), u"zed");

    // Equal languages of one parent collapse; senses take their strings.
    ASSERT_TRUE(dico.DonneEtymologie(nullptr, 23, liste, false));
    diacro::Parrain const &q = liste[0].parrains.Premier();
    // Two languages count as equal by what they refer to, and the one that remains carries the
    // strings of both the language and its simple language.
    EXPECT_EQ(q.langues.Taille(), 1u);
    EXPECT_EQ(S(q.langues[0].nomLong), u"latin");
    EXPECT_EQ(S(q.langues[0].langueSimple.nom), u"latin");
    EXPECT_EQ(S(q.sens[0].sens), u"pomme");
    EXPECT_EQ(S(q.sens[0].traductionFlexion), u"fruit");
    EXPECT_EQ(S(q.sens[0].significationSens), u"explication");
    // A sense that names no translation keeps an empty string, since index 0 means none there and
    // not the first entry of the list.
    EXPECT_TRUE(q.sens[0].traduction.EstVide());
    EXPECT_EQ(S(q.mots[0].forme), u"pomum");
}

TEST_F(DicoDiacroFichier, GroupsDescendantsAndCounts)
{
    // This list is filled by appending, unlike the one of DonneEtymologie. Word 20 adds one group
    // and word 21 adds two, hence three in the end, with the empty group of identifier 0 at
    // position 1.
    nbk::ListeC<diacro::GroupeEtymologique> groupes;
    ASSERT_TRUE(dico.DonneGroupesEtymologiques(nullptr, 20, groupes));
    ASSERT_EQ(groupes.Taille(), 1u);
    auto const &mots = groupes[0].sousGroupes[0].mots;
    ASSERT_EQ(mots.Taille(), 1u);
    // The excluded descendant 16 goes, with its own descendants.
    ASSERT_EQ(mots[0]->descendants.Taille(), 1u);
    EXPECT_EQ(mots[0]->descendants[0]->noMot, 111u);
    EXPECT_EQ(S(groupes[0].sousGroupes[0].parrains.Premier().mots[0].forme), u"pomum");

    // A group identifier 0 appends an empty group; the list is not emptied.
    ASSERT_TRUE(dico.DonneGroupesEtymologiques(nullptr, 21, groupes));
    ASSERT_EQ(groupes.Taille(), 3u);
    EXPECT_TRUE(groupes[1].sousGroupes.EstVide());
    EXPECT_FALSE(dico.DonneGroupesEtymologiques(nullptr, 16, groupes));

    // Both counters start at 9, a value neither result has, so that the 0 expected for the first
    // proves it was written.
    unsigned seuls = 9, familles = 9;
    dico.DonneNbFamilleParentsEtymologiques(seuls, familles);
    // G1: 7 with 8, 9 and their descendants; G2: 11 and 12 alone each but two
    // words; G3: 20 and 21.
    EXPECT_EQ(seuls, 0u);
    EXPECT_EQ(familles, 3u);
}

TEST_F(DicoDiacroFichier, LanguagesAndBirths)
{
    diacro::Langue const l = dico.DonneLangue(2);
    EXPECT_EQ(S(l.nomAbrege), u"it.");
    EXPECT_EQ(S(l.nomLong), u"italien");
    EXPECT_EQ(l.drapeaux, 0x40);
    EXPECT_EQ(l.langueSimple.noLangueSimple, 2u);
    EXPECT_EQ(S(l.langueSimple.nom), u"unique");
    EXPECT_EQ(l.noArticle, 7u);
    EXPECT_THROW(dico.DonneLangue(4), nbk::exceptions::ErreurDeserialisation);

    // One number per language, in the order of the languages and with repeats: three of the four
    // share simple language 0. It is not a list of distinct numbers.
    EXPECT_EQ(dico.DonneListeNoLangueSimple(), (nbk::ListeT<unsigned>{0, 0, 2, 0}));
    // The leading article is dropped from a simple language's name, as "une langue romane" becomes
    // "langue romane". The name "unique" merely begins with the letters of an article and must
    // come whole.
    EXPECT_EQ(S(dico.DonneChaineLangueSimple(1)), u"langue romane");
    EXPECT_EQ(S(dico.DonneChaineLangueSimple(2)), u"unique");
    EXPECT_EQ(S(dico.DonneChaineLangueSimple(3)), u"dialecte");
    IdArticle const article = dico.DonneArticlePourLangueSimple(1);
    // The list entry holds just the article number; the language half of the identifier is that of
    // the reader.
    EXPECT_EQ(article, IdArticle(eLangue::Francais, 13));

    // The last number chooses the birth label set in brackets after the language. Type 3 has no
    // label, so the brackets come out empty instead of the call failing.
    EXPECT_EQ(S(dico.DonneChaineInfoLangueIndex(diacro::InfoLangueIndex(0, 0, 2))), U8("latin (emprunté)"));
    EXPECT_EQ(S(dico.DonneChaineInfoLangueIndex(diacro::InfoLangueIndex(0, 0, 3))), U8("latin ()"));
    EXPECT_TRUE(dico.DonneChaineTypeNaissance(3).EstVide());
    EXPECT_EQ(DicoDiacro::DonneChaineNaissanceMot(4), ChaineLocalisable("Créations", "", "Ling"));
    EXPECT_EQ(DicoDiacro::DonneChaineNaissanceMot(1).Chaine(), "Fonds primitif");
    EXPECT_TRUE(DicoDiacro::DonneChaineNaissanceMot(3).Chaine().empty());

    auto [debut, fin] = dico.DonneRangeLanguesPourMot(10);
    ASSERT_EQ(fin - debut, 2);
    EXPECT_EQ(debut[1].second, diacro::InfoLangueIndex(2, 3, 1));
    auto [d2, f2] = dico.DonneRangeLanguesPourMot(16); // excluded: at the end
    EXPECT_EQ(d2, dico.DonneTableLanguesMots().end());
    EXPECT_EQ(f2, dico.DonneTableLanguesMots().end());
    auto [d3, f3] = dico.DonneRangeLanguesPourMot(11); // none: where it would stand
    EXPECT_EQ(d3, f3);
    // The table begins with the two entries of word 10, followed by word 12. Word 11 would
    // therefore go at position 2, and both ends of its empty range stand there, not at the end of
    // the table.
    EXPECT_EQ(d3 - dico.DonneTableLanguesMots().begin(), 2);
}

TEST_F(DicoDiacroFichier, RemarksCountsAndDraws)
{
    // The same object serves every read: the texts add up while the mark is overwritten, true
    // after word 12 and false after word 11. A failed read leaves the texts as they were.
    diacro::Remarque remarque;
    ASSERT_TRUE(dico.DonneRemarque(nullptr, 12, remarque));
    EXPECT_TRUE(remarque.marquee);
    ASSERT_TRUE(dico.DonneRemarque(nullptr, 11, remarque));
    EXPECT_FALSE(remarque.marquee);
    EXPECT_EQ(remarque.textes.Taille(), 3u); // the lines of both reads
    EXPECT_FALSE(dico.DonneRemarque(nullptr, 16, remarque)); // excluded
    EXPECT_FALSE(dico.DonneRemarque(nullptr, 13, remarque));
    EXPECT_EQ(remarque.textes.Taille(), 3u);

    EXPECT_EQ(dico.DonneNbRemarques(), 4u);
    // Four words are indexed but there are three records, because words 10 and 11 share one.
    EXPECT_EQ(dico.DonneNbRemarquesDifferentes(), 3u);

    // Two records with words not excluded: 11 (the last of 10, 11) and 12, each
    // once before any comes again.
    GenerateurNombresAleatoires::DonneInstance()->Amorce(7);
    // The set forgets the order of the two draws, so the check does not depend on which record the
    // seed brings first. With the two records used up, the third draw starts a new round and may
    // give either.
    std::set<int> tires{dico.DonneNoMotAvecRemarqueAleatoire(), dico.DonneNoMotAvecRemarqueAleatoire()};
    EXPECT_EQ(tires, (std::set<int>{11, 12}));
    int const troisieme = dico.DonneNoMotAvecRemarqueAleatoire();
    EXPECT_TRUE(troisieme == 11 || troisieme == 12);
}

TEST_F(DicoDiacroFichier, ConcurrentDrawsAndLookUps)
{
    std::vector<std::thread> fils;
    // The vector has its full size before the threads start, and each thread writes only its own
    // element, so no lock is needed here. The reader itself is shared, including its record of
    // which remarks were already drawn.
    std::vector<int> tires(8, 0);
    for (int i = 0; i < 8; ++i)
        fils.emplace_back([this, i, &tires] {
            tires[std::size_t(i)] = dico.DonneNoMotAvecRemarqueAleatoire();
            diacro::ListeInfoEtymologieUtilisateur liste;
            dico.DonneEtymologie(nullptr, 12, liste, false);
        });
    for (auto &f : fils)
        f.join();
    for (int t : tires)
        EXPECT_TRUE(t == 11 || t == 12);
}

// A file written byte by byte: the leading byte, seventeen sizes, no merge group,
// no excluded word, and empty blocks but for a word index holding word 7 with
// cardinality 5 and no etymology.
TEST(DicoDiacroOctets, HandMadeBytes)
{
    Octets octets{0x00};
    // The tenth size, 7, covers the word index: five bytes for the count, widths, key and address,
    // then two for the record. The eleventh, 1, covers the word-language table, which is a lone
    // zero count. Changing either block below means changing its size here.
    uint8_t const tailles[17] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 1, 0, 0, 0, 0, 0, 0};
    for (uint8_t t : tailles)
        octets.push_back(uint8_t(0x80 | t)); // one-byte Elias numbers
    octets.push_back(0x80); // merge groups: 0
    octets.push_back(0x80); // excluded words: 0
    // Word index: count 1, key width 1, address width 1, key 7 at address 0, then
    // the record: cardinality 5, no etymology.
    for (uint8_t o : {0x81, 0x01, 0x01, 0x07, 0x00, 0x05, 0x80})
        octets.push_back(o);
    octets.push_back(0x80); // word-language table: 0
    // Declared before the reader, so that it is destroyed after it and the file's directory
    // outlasts the open reader.
    QTemporaryDir dossier;
    DicoDiacro dico(essaisdicos::EcrisFichierEssai(dossier, "fait_main.psi", octets), diacro::eLangueDiacroAnglais);
    EXPECT_EQ(dico.DonneCardinalitayEtymologie(7), 5u);
    EXPECT_EQ(dico.DonneCardinalitayEtymologie(6), 0u);
    EXPECT_EQ(dico.DonneELangue(), eLangue::Anglais);
    diacro::ListeInfoEtymologieUtilisateur liste;
    // A word present in the index but without an etymology counts as not found, even though its
    // cardinality is 5. The list still receives the reader's language.
    EXPECT_FALSE(dico.DonneEtymologie(nullptr, 7, liste, false));
    EXPECT_EQ(liste.langue, diacro::eLangueDiacroAnglais);
    unsigned seuls = 1, familles = 1;
    dico.DonneNbFamilleParentsEtymologiques(seuls, familles);
    EXPECT_EQ(seuls, 0u);
    EXPECT_EQ(familles, 0u);
    // With no remark to draw from, the answer is 0 and not an error.
    EXPECT_EQ(dico.DonneNoMotAvecRemarqueAleatoire(), 0);
}

// A placeholder record is its two flag words: the next record follows at once.
TEST(DicoDiacroOctets, PlaceholderConsumesFourBytes)
{
    // After the seventeen empty sizes come one group, a pattern of one, and twice the four bytes
    // 00 40 00 00. If a placeholder took more or less than those four bytes, the excluded count
    // would be read from the wrong place and word 3 would not come out.
    Octets octets{0x00};
    for (int i = 0; i < 17; ++i)
        octets.push_back(0x80);
    // One merge group: a pattern of one placeholder, a placeholder replacement.
    for (uint8_t o : {0x81, 0x81, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00})
        octets.push_back(o);
    // Excluded words: 1, the word 3.
    for (uint8_t o : {0x81, 0x03, 0x00, 0x00, 0x00})
        octets.push_back(o);
    QTemporaryDir dossier;
    DicoDiacro dico(essaisdicos::EcrisFichierEssai(dossier, "joker.psi", octets), diacro::eLangueDiacroFrancais);
    EXPECT_EQ(dico.DonneGroupesFusion().Taille(), 1u);
    EXPECT_EQ(dico.DonneMotsExclus(), (std::vector<int32_t>{3}));
}

TEST(DicoDiacroOctets, DamagedFilesRaise)
{
    Octets const complet = diacro::EcrisDicoDiacro(Source());
    QTemporaryDir dossier;
    // Cut anywhere, or with a byte blown up, the reader either works or raises
    // its error; it never reads outside the file nor loops.
    for (std::size_t n = 0; n < complet.size(); ++n) {
        Octets coupe(complet.begin(), complet.begin() + std::ptrdiff_t(n));
        if (n > 60)
            coupe[n / 2] = 0xFF;
        try {
            DicoDiacro dico(essaisdicos::EcrisFichierEssai(dossier, "abime.psi", coupe), diacro::eLangueDiacroFrancais);
            for (int mot : {10, 12, 14, 19, 20, 22, 23}) {
                // The inner try lets the remaining words be asked after one has raised, since a
                // damaged record need not affect the others. Another kind of exception, not caught
                // here or below, fails the test.
                try {
                    diacro::ListeInfoEtymologieUtilisateur liste;
                    dico.DonneEtymologie(nullptr, mot, liste, false);
                    nbk::ListeC<diacro::GroupeEtymologique> groupes;
                    dico.DonneGroupesEtymologiques(nullptr, mot, groupes);
                    diacro::Remarque remarque;
                    dico.DonneRemarque(nullptr, mot, remarque);
                } catch (nbk::exceptions::ErreurDeserialisation const &) {
                }
            }
        } catch (nbk::exceptions::ErreurDeserialisation const &) {
        } catch (nbk::exceptions::OuvertureEchouee const &) {
        } catch (nbk::exceptions::MemoireInsuffisante const &) {
        }
    }
    // A block size past the end of the file.
    Octets grand{0x00, 0xC0, 0xFF};
    for (int i = 0; i < 16; ++i)
        grand.push_back(0x80);
    grand.push_back(0x80);
    grand.push_back(0x80);
    EXPECT_THROW(DicoDiacro(essaisdicos::EcrisFichierEssai(dossier, "grand.psi", grand), diacro::eLangueDiacroFrancais),
                 nbk::exceptions::ErreurDeserialisation);
    // An excluded-word count the file cannot hold.
    Octets exclus{0x00};
    for (int i = 0; i < 17; ++i)
        exclus.push_back(0x80);
    exclus.push_back(0x80);
    exclus.push_back(0xC0);
    exclus.push_back(0xFF);
    EXPECT_THROW(DicoDiacro(essaisdicos::EcrisFichierEssai(dossier, "exclus.psi", exclus), diacro::eLangueDiacroFrancais),
                 nbk::exceptions::ErreurDeserialisation);
}

TEST(DicoDiacroEcrivain, MalformedSourceNamesItsLine)
{
    struct Cas {
        char const *nom;
        char const *source;
        char const *attendu;
    } const kCas[] = {
        {"sorte", "# x\nquoi 3\n", "line 2: unknown record kind"},
        {"liste", "liste 9\tx\n", "line 1: a list entry"},
        {"champ_mot", "E 1\t0\tq=3\n", "line 1: unknown word field"},
        {"parrain", "P 1\tz=1\n", "line 1: unknown parent part"},
        // References to what the source never gives: the reader would refuse them
        // at look-up time, far from the line that made them.
        {"forme_liste_0", "liste 0\tpomum\nE 1\t0\tn=1,d=0x10\n", "line 2: list 0 has no entry 1"},
        {"forme_liste_2", "E 1\t0\tn=0,d2=0x40\n", "line 1: list 2 has no entry 0"},
        {"explication", "liste 1\tx\nE 1\t0\tn=5,x=1\n", "line 2: list 1 has no entry 1"},
        {"flexion", "liste 5\tv\nE 1\t0\tn=5,ft=0,fv=0\n", "line 2: list 6 has no entry 0"},
        {"langue", "P 1\tt=1|l=0@0\n", "line 1: the language block has no entry 0"},
        {"sens", "liste 3\ts\nP 1\tt=1|s=1/0/0/0\n", "line 2: list 3 has no entry 1"},
        {"traduction", "liste 3\ts\nP 1\tt=1|s=0/0/0/2\n", "line 2: list 1 has no entry 2"},
        {"langue_simple", "langue\tl.\tlatin\t0\t3\t0\n", "line 1: list 4 has no entry 3"},
        {"origine", "origine 10\t0\t1\t2\n", "line 1: list 4 has no entry 1"},
        {"etymon_du_mot", "E 1\t0\tn=5\nmot 10\t1\t0,0,0,2\n", "line 2: E 2 is not given"},
        {"parrains_du_mot", "mot 10\t1\t0,3,0,0\n", "line 1: P 3 is not given"},
        {"groupe_du_mot", "mot 10\t1\t4,0,0,0\n", "line 1: G 4 is not given"},
        {"descendant", "E 1\t0\tn=5\t-\t9\n", "line 1: E 9 is not given"},
        {"etymon_du_groupe", "G 1\t0:7\n", "line 1: E 7 is not given"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        try {
            diacro::EcrisDicoDiacro(c.source);
            ADD_FAILURE() << "accepted";
        } catch (std::runtime_error const &e) {
            // Only part of the message is compared, so the writer may add details around it
            // without breaking the test.
            EXPECT_NE(std::string(e.what()).find(c.attendu), std::string::npos) << e.what();
        }
    }
}

TEST(DicoDiacroEcrivain, ReferencesMayComeBeforeWhatTheyName)
{
    // Entries given after the lines that use them, identifiers 0 (none) and
    // translation indexes 0 (none) of a sense are all accepted.
    Octets const octets = diacro::EcrisDicoDiacro("mot 10\t1\t0,1,0,1\n"
                                                  "E 1\t0\tn=0,d=0x10\n"
                                                  "P 1\tt=1|m=n=0,d=0x10|l=0@0|s=0/0/0/0\n"
                                                  "liste 0\tpomum\n"
                                                  "liste 3\tpomme\n"
                                                  "langue\tlat.\tlatin\t0\t0\t5\n"
                                                  "liste 4\tlatin\t12\n");
    QTemporaryDir dossier;
    DicoDiacro dico(essaisdicos::EcrisFichierEssai(dossier, "ordre.psi", octets), diacro::eLangueDiacroFrancais);
    diacro::ListeInfoEtymologieUtilisateur liste;
    // The parent comes from the word's own line, 0,1,0,1, whose second number is P 1 and whose
    // last is E 1; the etymon itself names parent 0, none. It has no components either, hence the
    // empty list of words.
    ASSERT_TRUE(dico.DonneEtymologie(nullptr, 10, liste, false));
    ASSERT_EQ(liste[0].mots.Taille(), 0u);
    ASSERT_EQ(liste[0].parrains.Taille(), 1u);
    EXPECT_EQ(S(liste[0].parrains.Premier().mots[0].forme), u"pomum");
}

// A writer-made file of the size of a real dictionary: string lists whose offsets
// take three bytes (past 64 KiB of strings), a word index of 6,000 keys of three
// bytes, and tables of thousands of records; words all over the index are looked
// up.
class DicoDiacroGrandFichier : public testing::Test {
protected:
    static constexpr int kNbMots = 6000;
    static constexpr int kNbFormes = 5000;
    static constexpr int kNbEtymons = 3000;
    static constexpr int kNbParrains = 50;

    // Multiples of 17 leave unused numbers between neighbouring keys for the look-ups that must
    // fail. The last key is 17 * 6000 = 102000, above 65535, which is what forces three-byte keys.
    static int NoMot(int m) { return 17 * m; }
    // Stays within 1 to 3000 and never gives 0, which would mean no etymon: m = 2999 gives 3000
    // and m = 3000 gives 1 again.
    static int Etymon(int m) { return 1 + m % kNbEtymons; }
    // A second etymology for every third word (for a few the same as the first:
    // the look-up merges them).
    static int SecondEtymon(int m) { return m % 3 == 0 ? 1 + (7 * m) % kNbEtymons : 0; }
    // Components never take the last forms, the parents' own: a component equal to
    // its parent's word would be folded into it.
    static int Composant(int e, int k) { return (e * 13 + k * 2011) % (kNbFormes - kNbParrains); }
    static std::string Forme(int i) { return "forme latine numéro " + std::to_string(i); }

    static std::string Source()
    {
        // List entries are numbered by their order of appearance, so Forme(i) must be written for
        // i = 0 upwards: the n= values below and the expected strings of the tests rely on it.
        std::string s;
        for (int i = 0; i < kNbFormes; ++i)
            s += "liste 0\t" + Forme(i) + "\n";
        s += "liste 3\tsens\nliste 4\tlatin\t1\nlangue\tlat.\tlatin\t0\t0\t1\n";
        // Parents 1 to 50 take forms 4999 down to 4950, exactly the range that Composant leaves
        // free.
        for (int p = 1; p <= kNbParrains; ++p)
            s += "P " + std::to_string(p) + "\tt=1|m=n=" + std::to_string(kNbFormes - p) + ",d=0x10|l=0@0|s=0/0/0/0\n";
        for (int e = 1; e <= kNbEtymons; ++e)
            s += "E " + std::to_string(e) + "\t" + std::to_string(1 + e % kNbParrains) + "\tn=" +
                 std::to_string(e % kNbFormes) + ",d=0x10\tn=" + std::to_string(Composant(e, 0)) + ",d=0x10;n=" +
                 std::to_string(Composant(e, 1)) + ",d=0x10\n";
        // The words name etymons and no parents: each parent is reached through its etymon. Word 3
        // gets etymon 4 and, being a third word, 1 + 21 = 22 as its second, written as another
        // group on the same line.
        for (int m = 1; m <= kNbMots; ++m) {
            s += "mot " + std::to_string(NoMot(m)) + "\t1\t0,0,0," + std::to_string(Etymon(m));
            if (SecondEtymon(m) != 0)
                s += "\t0,0,0," + std::to_string(SecondEtymon(m));
            s += "\n";
        }
        return s;
    }

    // Writing and opening the file is done once for the suite because of its size. The tests share
    // this reader, so none may rely on being the first to use it.
    static void SetUpTestSuite()
    {
        dossier = new QTemporaryDir;
        dico = new DicoDiacro(essaisdicos::EcrisFichierEssai(*dossier, "grand.psi", diacro::EcrisDicoDiacro(Source())),
                              diacro::eLangueDiacroFrancais);
    }
    static void TearDownTestSuite()
    {
        // The reader goes before the directory that holds its file, the reverse of the order in
        // which they were made.
        delete dico;
        delete dossier;
    }

    static QTemporaryDir *dossier;
    static DicoDiacro *dico;
};

QTemporaryDir *DicoDiacroGrandFichier::dossier = nullptr;
DicoDiacro *DicoDiacroGrandFichier::dico = nullptr;

TEST_F(DicoDiacroGrandFichier, WidthsPastTwoBytes)
{
    // The sizes this test is about are reached.
    EXPECT_EQ(dico->DonneInfoListe(0).largeur, 3u);
    EXPECT_EQ(dico->DonneInfoIndexMots().largeurCle, 3u);
    EXPECT_EQ(dico->DonneInfoIndexMots().nombre, uint32_t(kNbMots));
    EXPECT_EQ(dico->DonneInfoGroupe('E').nombre, uint32_t(kNbEtymons + 1));
    // The numbers include both sides of the one-byte limit, 255 and 256, and the last two entries,
    // where the offsets are largest.
    for (int i : {0, 1, 255, 256, 4095, kNbFormes - 2, kNbFormes - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(S(dico->DonneChaineListe(0, i)), U8(Forme(i).c_str()));
    }
    EXPECT_THROW(dico->DonneChaineListe(0, kNbFormes), nbk::exceptions::ErreurDeserialisation);
    EXPECT_EQ(dico->DonneToutesChainesListe(0).Taille(), uint64_t(kNbFormes));
}

TEST_F(DicoDiacroGrandFichier, WordsAllOverTheIndexLookUp)
{
    // Every eleventh word, the first and the last: etymons and forms from all
    // over their tables.
    std::vector<int> mots{1, kNbMots};
    for (int m = 1; m <= kNbMots; m += 11)
        mots.push_back(m);
    for (int m : mots) {
        SCOPED_TRACE(m);
        diacro::ListeInfoEtymologieUtilisateur liste;
        ASSERT_TRUE(dico->DonneEtymologie(nullptr, NoMot(m), liste, false));
        // Forms are gathered over all the etymologies of the word, since a third word may have
        // two. The checks below ask only that both components of the first etymon are among them,
        // in whatever order the look-up gives.
        std::set<std::u16string> formes;
        for (diacro::InfoEtymologieUtilisateur const &info : liste.liste) {
            for (diacro::MotSimple const &mot : info.mots)
                formes.insert(S(mot.forme));
            ASSERT_EQ(info.parrains.Taille(), 1u);
            EXPECT_EQ(S(info.parrains.Premier().langues.Premier().nomLong), u"latin");
            EXPECT_EQ(S(info.parrains.Premier().sens.Premier().sens), u"sens");
        }
        int const e = Etymon(m);
        EXPECT_EQ(formes.count(U8(Forme(Composant(e, 0)).c_str())), 1u);
        EXPECT_EQ(formes.count(U8(Forme(Composant(e, 1)).c_str())), 1u);
        // Neither between two keys nor past the last.
        EXPECT_FALSE(dico->DonneEtymologie(nullptr, NoMot(m) + 1, liste, false));
    }
    diacro::ListeInfoEtymologieUtilisateur rien;
    EXPECT_FALSE(dico->DonneEtymologie(nullptr, NoMot(kNbMots) + 17, rien, false));
}

TEST_F(DicoDiacroGrandFichier, ThreadsLookUpTogether)
{
    // Each look-up reads through its own stream: threads that look up at the same
    // time get what one thread alone gets.
    auto composants = [](int m) {
        diacro::ListeInfoEtymologieUtilisateur liste;
        std::set<std::u16string> formes;
        if (dico->DonneEtymologie(nullptr, NoMot(m), liste, false))
            for (diacro::InfoEtymologieUtilisateur const &info : liste.liste)
                for (diacro::MotSimple const &mot : info.mots)
                    formes.insert(S(mot.forme));
        return formes;
    };
    constexpr int kNbFils = 4, kParFil = 60;
    // Each thread appends only to its own inner vector, and the outer one is not resized while
    // they run, so the results need no lock.
    std::vector<std::vector<std::set<std::u16string>>> lus(kNbFils);
    std::vector<std::thread> fils;
    for (int f = 0; f < kNbFils; ++f)
        fils.emplace_back([&, f] {
            for (int i = 0; i < kParFil; ++i)
                lus[std::size_t(f)].push_back(composants(1 + (i * kNbFils + f) * 23 % kNbMots));
        });
    for (std::thread &f : fils)
        f.join();
    for (int f = 0; f < kNbFils; ++f)
        for (int i = 0; i < kParFil; ++i) {
            // Must be the same formula as in the threads. The largest product is 239 * 23 = 5497,
            // below 6000, so the remainder never wraps and the 240 look-ups ask for 240 different
            // words.
            int const m = 1 + (i * kNbFils + f) * 23 % kNbMots;
            SCOPED_TRACE(m);
            // The right side is read again with the threads finished, which gives the
            // single-threaded answer to compare with. The size check below is needed too, as two
            // failed look-ups would also be equal.
            EXPECT_EQ(lus[std::size_t(f)][std::size_t(i)], composants(m));
            EXPECT_GE(lus[std::size_t(f)][std::size_t(i)].size(), 2u); // one etymology or two
        }
}

} // namespace
