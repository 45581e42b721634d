/*
 * Tests DicoHistorique, which maps a history file and answers TrouveInfoPourNoMot for a word
 * number, with the full history or the century alone as the constructor's second argument says.
 * Some tests open files prepared beforehand; others write their bytes by hand or cut a file that
 * EcrisDicoHistorique builds in memory. Damage to the header or index must show when the reader is
 * built, damage to the data only when a word is looked up. The last tests need no file: they fill
 * CitationHistorique and InfoMotHistorique directly, or check the writer's error messages.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/readers/CodesHuffmanDicos.h"
#include "libparlance/readers/DicoHistorique.h"
#include "libparlance/tests/readers/FichiersDicosEssai.h"
#include "tools/historique/EcrivainHistorique.h"

namespace {

using essaisdicos::Octets;
using essaisdicos::S;
using essaisdicos::U8;

// The folder comes from a macro that the build must define. The path is decoded as UTF-8, so
// accents in the folder name survive.
UniChemin Essai(char const *nom)
{
    return UniChemin(std::string(QUORVEL_ESSAIS_HISTORIQUE) + "/" + nom, UniChaine::kCodageUTF8);
}

// Text input for EcrisDicoHistorique in the truncation test, which needs the resulting bytes in
// memory to cut them.
std::string Source()
{
    return essaisdicos::SourceEssai("tools/historique/essais/historique.txt");
}

TEST(DicoHistoriqueLecture, FullHistoryOfAWord)
{
    DicoHistorique dico(Essai("historique.psi"), false);
    InfoMotHistorique info;
    // Both start at 99, which no check expects, so a look-up that left them unwritten would fail
    // below.
    unsigned indicateur = 99, siecle = 99;
    ASSERT_TRUE(dico.TrouveInfoPourNoMot(1, &info, &indicateur, &siecle));
    EXPECT_EQ(indicateur, 1u);
    EXPECT_EQ(siecle, 13u);
    EXPECT_EQ(info.NoMot, 1u);
    EXPECT_EQ(info.NosAnnexes, (nbk::ListeT<uint32_t>{7, 8}));
    ASSERT_EQ(info.Siecles.Taille(), 4u);

    // The three numbers are positions in Siecles, Citations and Formes, not century numbers: 2, 0,
    // 1 is the second form in the first quotation of the third century listed. A spelling repeated
    // within a century keeps its number, as "auoir" has 0 in both quotations; each later century
    // goes on from the next free one: 3, then 4 and 5, then 6.
    struct Forme {
        char const *nom;
        uint64_t siecle, citation, forme;
        char const *graphie;
        uint32_t no;
        bool deduite, incertaine;
    } const kFormes[] = {
        // Century 13: a "v" inside the word becomes "u"; one at the start stays.
        {"avoir_13", 0, 0, 0, "auoir", 0, true, false},
        {"vif_13", 0, 0, 1, "vif", 1, false, false},
        {"vivre_13", 0, 0, 2, "vivre", 2, false, false},
        {"avoir_13_encore", 0, 1, 0, "auoir", 0, true, false},
        // Century 11: every "v" becomes "u"; numbers go on over the look-up.
        {"vif_11", 1, 0, 0, "uif", 3, true, false},
        // Century 15: "j" becomes "i"; numbers were given before the change.
        {"iour_15", 2, 0, 0, "iour", 4, false, false},
        {"jour_15", 2, 0, 1, "iour", 5, true, false},
        // Century 16: nothing changes.
        {"avoir_16", 3, 0, 0, "avoir", 6, false, false},
    };
    for (Forme const &f : kFormes) {
        SCOPED_TRACE(f.nom);
        FormeCitee const &lue = info.Siecles[f.siecle].Citations[f.citation].Formes[f.forme];
        EXPECT_EQ(S(lue.Graphie), U8(f.graphie));
        EXPECT_EQ(lue.NoGraphie, f.no);
        EXPECT_EQ(lue.EstDeduite, f.deduite);
        EXPECT_EQ(lue.EstIncertaine, f.incertaine);
    }

    CitationHistorique const &c = info.Siecles[0].Citations[0];
    EXPECT_EQ(info.Siecles[0].Siecle, 13);
    EXPECT_EQ(c.NoCitation, 100u);
    EXPECT_EQ(S(c.Texte), u"nous auons vif et vivre");
    EXPECT_EQ(c.NoOeuvre, 10u);
    EXPECT_EQ(S(c.Oeuvre), u"Chanson de test");
    ASSERT_EQ(c.Liens.Taille(), 2u);
    EXPECT_EQ(S(c.Liens[1]), u"https://exemple.org/autre");
    EXPECT_EQ(c.NoAuteur, 1u);
    EXPECT_EQ(S(c.Auteur), u"Anonyme"); // asterisks around the name removed
    // Offsets count from zero in the quotation's text: "nous " takes 0 to 4 and "auons " takes 5
    // to 10, so "vif" starts at 11.
    EXPECT_EQ(c.Formes[1].Debut, 11u);
    EXPECT_EQ(c.Formes[1].Longueur, 3u);
    EXPECT_EQ(S(info.Siecles[2].Citations[0].Auteur), u"Rabelais");
}

// A gap in the data is not an error: the look-up still succeeds and leaves the fields empty, so
// callers must test the text, work and author before using them.
TEST(DicoHistoriqueLecture, UncertainSpellingAndMissingRecords)
{
    DicoHistorique dico(Essai("historique.psi"), false);
    InfoMotHistorique info;
    ASSERT_TRUE(dico.TrouveInfoPourNoMot(2, &info, nullptr, nullptr));
    ASSERT_EQ(info.Siecles.Taille(), 1u);
    auto const &citations = info.Siecles[0].Citations;
    ASSERT_EQ(citations.Taille(), 3u);
    EXPECT_EQ(S(citations[0].Formes[0].Graphie), u"roy");
    EXPECT_TRUE(citations[0].Formes[0].EstIncertaine);
    // Quotation 105 names an absent work: no work, no author.
    EXPECT_EQ(S(citations[1].Texte), u"texte seul");
    EXPECT_TRUE(citations[1].Oeuvre.EstVide());
    EXPECT_TRUE(citations[1].Auteur.EstVide());
    // Quotation 107 is absent: only its key.
    EXPECT_EQ(citations[2].NoCitation, 107u);
    EXPECT_TRUE(citations[2].Texte.EstVide());
    EXPECT_TRUE(citations[2].Formes.EstVide());
    EXPECT_TRUE(info.NosAnnexes.EstVide());
}

// An alias is followed and NoMot reports its target, so word 3 comes back as 1. A word that
// aliases itself, or the loop through 5 and 6, must end with false instead of running forever.
// Word 7 has no centuries but still counts as found.
TEST(DicoHistoriqueLecture, AliasesAndLoops)
{
    DicoHistorique dico(Essai("historique.psi"), false);
    struct Cas {
        char const *nom;
        int mot;
        bool trouve;
        uint32_t noMot;
    } const kCas[] = {
        {"alias_vers_1", 3, true, 1},  {"alias_de_soi", 4, false, 0}, {"boucle_5", 5, false, 0},
        {"boucle_6", 6, false, 0},     {"absent", 8, false, 0},       {"avant_le_premier", 0, false, 0},
        {"sans_siecles", 7, true, 7},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        InfoMotHistorique info;
        // Marker values that a failed look-up must leave alone, so that a caller keeps what the
        // record held before.
        info.NoMot = 12345;
        unsigned indicateur = 77, siecle = 77;
        EXPECT_EQ(dico.TrouveInfoPourNoMot(c.mot, &info, &indicateur, &siecle), c.trouve);
        EXPECT_EQ(info.NoMot, c.trouve ? c.noMot : 12345u);
        if (!c.trouve) { // outputs untouched
            EXPECT_EQ(indicateur, 77u);
            EXPECT_EQ(siecle, 77u);
        }
    }
    // Without history only the first numbers are read.
    unsigned siecle = 0;
    // A null record asks for the numbers only. The alias is followed all the same: 13 is the
    // century of word 1.
    EXPECT_TRUE(dico.TrouveInfoPourNoMot(3, nullptr, nullptr, &siecle));
    EXPECT_EQ(siecle, 13u);
}

// The lists stay empty although a record is passed in, and the indicator reads 0 where the full
// file gives 1 for the same word.
TEST(DicoHistoriqueLecture, CenturyOnlyLayout)
{
    DicoHistorique dico(Essai("historique_siecles.psi"), true);
    InfoMotHistorique info;
    unsigned indicateur = 5, siecle = 0;
    ASSERT_TRUE(dico.TrouveInfoPourNoMot(1, &info, &indicateur, &siecle));
    EXPECT_EQ(indicateur, 0u);
    EXPECT_EQ(siecle, 13u);
    EXPECT_EQ(info.NoMot, 1u);
    EXPECT_TRUE(info.Siecles.EstVide());
    EXPECT_TRUE(info.NosAnnexes.EstVide());
}

// A century-only file written byte by byte: one word (key 300 on two bytes, value
// on one), flags 0 and the century 17.
TEST(DicoHistoriqueLecture, HandMadeBytes)
{
    // Declared before the reader, so destroyed after it: the file is released before its folder is
    // removed.
    QTemporaryDir dossier;
    // Counts and keys are stored low byte first: 1, 0, 0, 0 is one key, and 0x2C, 0x01 is 0x012C,
    // or 300. The value 0 is an offset into the two data bytes. There 0x91 is 0x80 plus 17, the
    // high bit marking a number held in a single byte.
    Octets const octets{0, 0, 0, 0, 2, 1, 1, 0, 0, 0, 2, 0, 0, 0, // header: k 2, v 1, n 1, s 2
                        0x2C, 0x01, 0x00,                         // key 300, value 0
                        0x00, 0x91};                              // flags, Elias 17
    DicoHistorique dico(essaisdicos::EcrisFichierEssai(dossier, "fait_main.psi", octets), true);
    EXPECT_EQ(dico.DonneEnteteMots().LargeurCle, 2u);
    EXPECT_EQ(dico.DonneEnteteMots().NbCles, 1u);
    unsigned siecle = 0;
    EXPECT_TRUE(dico.TrouveInfoPourNoMot(300, nullptr, nullptr, &siecle));
    EXPECT_EQ(siecle, 17u);
    EXPECT_FALSE(dico.TrouveInfoPourNoMot(44, nullptr, nullptr, &siecle)); // same low byte as 300
}

TEST(DicoHistoriqueLecture, DamagedFilesRaise)
{
    QTemporaryDir dossier;
    // These fail in the constructor. The first header has 8 of its 14 bytes. The second announces
    // 65535 keys, which at three bytes an entry need 196605 bytes in a file of 19. The last two
    // have widths that cannot work: a key of no bytes, and a value of nine, more than 64 bits
    // hold.
    struct Cas {
        char const *nom;
        Octets octets;
    } const kCas[] = {
        {"entete_coupe", {0, 0, 0, 0, 2, 1, 1, 0}},
        {"index_hors_fichier", {0, 0, 0, 0, 2, 1, 0xFF, 0xFF, 0, 0, 2, 0, 0, 0, 0x2C, 0x01, 0x00, 0x00, 0x91}},
        {"largeur_cle_nulle", {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"largeur_valeur_trop_grande", {0, 0, 0, 0, 2, 9, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_THROW(DicoHistorique(essaisdicos::EcrisFichierEssai(dossier, c.nom, c.octets), true),
                     nbk::exceptions::ErreurDeserialisation);
    }
    // Header and index agree here, so the reader opens and only the look-up raises. In the first
    // case the value is offset 5 in a data area of 2 bytes; in the second the single data byte is
    // used up by the flags.
    struct CasLecture {
        char const *nom;
        Octets octets;
    } const kLectures[] = {
        // The value points past the data area.
        {"valeur_hors_donnees", {0, 0, 0, 0, 2, 1, 1, 0, 0, 0, 2, 0, 0, 0, 0x2C, 0x01, 0x05, 0x00, 0x91}},
        // The century is cut.
        {"siecle_coupe", {0, 0, 0, 0, 2, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0x2C, 0x01, 0x00, 0x00}},
        // An Elias number that starts with 0.
        {"elias_zero", {0, 0, 0, 0, 2, 1, 1, 0, 0, 0, 2, 0, 0, 0, 0x2C, 0x01, 0x00, 0x00, 0x00}},
    };
    for (CasLecture const &c : kLectures) {
        SCOPED_TRACE(c.nom);
        DicoHistorique dico(essaisdicos::EcrisFichierEssai(dossier, c.nom, c.octets), true);
        unsigned siecle = 0;
        EXPECT_THROW(dico.TrouveInfoPourNoMot(300, nullptr, nullptr, &siecle), nbk::exceptions::ErreurDeserialisation);
    }
    // A missing file has its own exception type, so callers can tell it from a damaged one.
    EXPECT_THROW(DicoHistorique(UniChemin(UniChaine(dossier.filePath("absent.psi"))), true),
                 nbk::exceptions::OuvertureEchouee);
}

// Every cut of a full file either opens and answers, or raises the reader's
// error: never a read outside the mapping.
TEST(DicoHistoriqueLecture, EveryTruncationIsRefusedCleanly)
{
    historique::OptionsEcriture options;
    Octets const complet = historique::EcrisDicoHistorique(Source(), options);
    QTemporaryDir dossier;
    for (std::size_t n = 0; n < complet.size(); ++n) {
        Octets coupe(complet.begin(), complet.begin() + std::ptrdiff_t(n));
        // A few damaged bytes too: a count blown up in the middle of the data.
        if (n > 40)
            coupe[n / 2] = 0xFF;
        UniChemin const chemin = essaisdicos::EcrisFichierEssai(dossier, "coupe.psi", coupe);
        // No answer is checked, because a word whose record lies before the cut may still be read
        // correctly. The test fails if another kind of exception escapes or the read crashes. The
        // reader lives inside the try, so it is gone before the next pass rewrites the same file.
        try {
            DicoHistorique dico(chemin, false);
            // Besides plain words, 3 is an alias, 5 belongs to a loop and 7 has no centuries, so
            // several paths run over each cut. The inner try lets the remaining words be read
            // after one raises.
            for (int mot : {1, 2, 3, 5, 7}) {
                InfoMotHistorique info;
                try {
                    dico.TrouveInfoPourNoMot(mot, &info, nullptr, nullptr);
                } catch (nbk::exceptions::ErreurDeserialisation const &) {
                }
            }
        } catch (nbk::exceptions::ErreurDeserialisation const &) {
        } catch (nbk::exceptions::OuvertureEchouee const &) { // an empty file cannot be mapped
        } catch (nbk::exceptions::MemoireInsuffisante const &) {
        }
    }
}

// The installed file: "Merlace.05.psi" in the dictionaries folder, full layout.
TEST(DicoHistoriqueLecture, CreatedFromTheDictionariesFolder)
{
    // Points the factory at the temporary folder. The file is copied straight into that folder,
    // not under "fr", so the base path alone must lead to it.
    class Emplacement : public EmplacementFichiers {
    public:
        explicit Emplacement(UniChemin d) : dossier(std::move(d)) {}
        UniChemin DonneCheminDeBaseLangue() override { return dossier; }
        UniChemin DonneNomDossierLangue() override { return UniChemin(std::u16string_view(u"fr")); }

    private:
        UniChemin dossier;
    };
    QTemporaryDir dossier;
    QFile::copy(QString(UniChaine(Essai("historique.psi"))), dossier.filePath("Merlace.05.psi"));
    Emplacement emplacement{UniChemin(UniChaine(dossier.path()))};
    // The factory returns a raw pointer that the caller owns. Declared last, the reader is also
    // destroyed before the folder.
    std::unique_ptr<DicoHistorique> dico(DicoHistorique::CreeDicoHistorique(&emplacement));
    ASSERT_TRUE(dico);
    EXPECT_FALSE(dico->EstSiecleSeulement());
    EXPECT_NE(CodeHuffmanUniChaineHistorique::Partagee(), nullptr);
    unsigned indicateur = 0;
    EXPECT_TRUE(dico->TrouveInfoPourNoMot(1, nullptr, &indicateur, nullptr));
    EXPECT_EQ(indicateur, 1u);
}

TEST(DicoHistoriqueLecture, MovedReaderKeepsItsFile)
{
    DicoHistorique source(Essai("historique.psi"), false);
    DicoHistorique cible(std::move(source));
    unsigned siecle = 0;
    EXPECT_TRUE(cible.TrouveInfoPourNoMot(2, nullptr, nullptr, &siecle));
    EXPECT_EQ(siecle, 14u);
    // The moved-from reader is used on purpose: it must answer false and not touch the file it
    // gave away.
    EXPECT_FALSE(source.TrouveInfoPourNoMot(2, nullptr, nullptr, &siecle));
    DicoHistorique autre(Essai("historique_siecles.psi"), true);
    // The assignment must carry the layout flag along with the file; otherwise full records would
    // be read as century-only ones.
    autre = std::move(cible);
    EXPECT_FALSE(autre.EstSiecleSeulement());
    EXPECT_TRUE(autre.TrouveInfoPourNoMot(1, nullptr, nullptr, &siecle));
}

// Numbers the forms 3, 4, 5 and so on in list order, counting those that the marking will skip, so
// the number in the output tells which form was kept.
CitationHistorique Citation(std::u16string const &texte, std::vector<std::pair<uint32_t, uint32_t>> const &formes)
{
    CitationHistorique c;
    c.Texte = UniChaine(texte);
    uint32_t no = 3;
    for (auto [debut, longueur] : formes) {
        FormeCitee f;
        f.Debut = debut;
        f.Longueur = longueur;
        f.NoGraphie = no++;
        c.Formes.Ajoute(f);
    }
    return c;
}

// Offsets count characters of the raw text, and escaping happens on output: in the first case the
// form at 7 still marks "vin", although the escaped ampersand before it is four characters longer.
TEST(DicoHistoriqueCitation, MarkedSentence)
{
    // A final full stop or exclamation mark stays; a colon, a semicolon or three dots become one
    // ellipsis character; other endings get an ellipsis added, but not the lone word "vin". Forms
    // must be in order and apart: after {3, 3} the next may start at 6 or later, so {4, 2} and {0,
    // 2} are skipped, as is the empty {0, 0}. {3, 40} is cut at the end of the text and {90, 2} is
    // dropped.
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::vector<std::pair<uint32_t, uint32_t>> formes;
        std::u16string attendu;
    } const kCas[] = {
        {"esperluette", u"pain & vin", {{7, 3}}, u"pain &amp; <m 3>vin</m>…"},
        {"un_mot", u"vin", {{0, 3}}, u"<m 3>vin</m>"},
        {"exclamation", u"bon vin!", {{4, 3}}, u"bon <m 3>vin</m>!"},
        {"deux_points", u"le vin:", {{3, 3}}, u"le <m 3>vin</m>…"},
        {"points_de_suspension", u"le vin...", {{3, 3}}, u"le <m 3>vin</m>…"},
        {"point", u"le vin.", {{3, 3}}, u"le <m 3>vin</m>."},
        {"balises_echappees", u"a <b> \"c\"", {}, u"a &lt;b&gt; &quot;c&quot;…"},
        {"point_virgule_final", u"a b;", {}, u"a b…"},
        {"forme_en_fin", u"le vin", {{3, 3}}, u"le <m 3>vin</m>…"},
        {"dans_la_forme", u"x <y", {{2, 2}}, u"x <m 3>&lt;y</m>…"},
        {"deux_formes", u"un vin, du vin", {{3, 3}, {11, 3}}, u"un <m 3>vin</m>, du <m 4>vin</m>…"},
        {"forme_vide_sautee", u"un vin", {{0, 0}, {3, 3}}, u"un <m 4>vin</m>…"},
        {"chevauchement_saute", u"un vin", {{3, 3}, {4, 2}}, u"un <m 3>vin</m>…"},
        {"desordre_saute", u"un vin", {{3, 3}, {0, 2}}, u"un <m 3>vin</m>…"},
        {"hors_texte_borne", u"un vin", {{3, 40}, {90, 2}}, u"un <m 3>vin</m>…"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(S(Citation(c.texte, c.formes).DonnePhraseMarquee(u"<m %u>", u"</m>")), c.attendu);
    }
}

TEST(DicoHistoriqueCitation, QuotedSpellings)
{
    // Five forms give four spellings, because the second "vin" is a repeat. Overlaps count here,
    // unlike in the marked sentence: {16, 50} starts inside "vins" and, cut at the text's 18
    // characters, gives "ns". {99, 1} starts past the end and yields an empty string, which is
    // kept.
    CitationHistorique const c = Citation(u"vin et vin ou vins", {{0, 3}, {7, 3}, {14, 4}, {16, 50}, {99, 1}});
    nbk::ListeT<UniChaine> const graphies = c.DonneGraphiesCitees();
    ASSERT_EQ(graphies.Taille(), 4u);
    EXPECT_EQ(S(graphies[0]), u"vin");
    EXPECT_EQ(S(graphies[1]), u"vins");
    EXPECT_EQ(S(graphies[2]), u"ns");
    EXPECT_EQ(S(graphies[3]), u"");
}

TEST(DicoHistoriqueReforme, EntriesGoBetweenCenturies)
{
    InfoMotHistorique info;
    // DonneSiecle adds a century that is not there yet. With 19 and 22 present, the new entries
    // for 20 and 21 must land between them, not at the end, to keep the list ascending.
    info.DonneSiecle(19);
    info.DonneSiecle(22);
    DicoHistorique::AjouteInfoReforme(nbk::ChaineN(u"ognon"), info);
    ASSERT_EQ(info.Siecles.Taille(), 4u);
    EXPECT_EQ(info.Siecles[1].Siecle, 20);
    EXPECT_EQ(info.Siecles[2].Siecle, 21);
    CitationHistorique const &c = info.Siecles[1].Citations[0];
    EXPECT_EQ(S(c.Texte), u"ognon");
    EXPECT_EQ(S(c.Auteur), U8("Conseil supérieur de la langue française"));
    EXPECT_EQ(S(c.Oeuvre), U8("Les rectifications de l’orthographe"));
    ASSERT_EQ(c.Liens.Taille(), 1u);
    EXPECT_EQ(S(c.Liens[0]), S(DicoHistorique::DonneBaseLienReforme()) + u"/la-langue-francaise/le-francais-aujourdhui");
    ASSERT_EQ(c.Formes.Taille(), 1u);
    EXPECT_EQ(c.Formes[0].NoGraphie, 200u);
    EXPECT_EQ(c.Formes[0].Longueur, 5u);
    // The second entry carries only the form, equal to the first one's, so both centuries share
    // spelling number 200.
    CitationHistorique const &suite = info.Siecles[2].Citations[0];
    EXPECT_TRUE(suite.Texte.EstVide());
    EXPECT_TRUE(suite.Liens.EstVide());
    EXPECT_EQ(suite.Formes[0], c.Formes[0]);

    // The link's scheme and host are a setting.
    UniChaine const avant = DicoHistorique::DonneBaseLienReforme();
    DicoHistorique::MetsBaseLienReforme(u"http://127.0.0.1:8080");
    InfoMotHistorique autre;
    DicoHistorique::AjouteInfoReforme(nbk::ChaineN(u"nenufar"), autre);
    EXPECT_EQ(S(autre.Siecles[0].Citations[0].Liens[0]), u"http://127.0.0.1:8080/la-langue-francaise/le-francais-aujourdhui");
    DicoHistorique::MetsBaseLienReforme(avant);
}

TEST(DicoHistoriqueEcrivain, MalformedSourceNamesItsLine)
{
    struct Cas {
        char const *nom;
        char const *source;
        char const *attendu;
    } const kCas[] = {
        {"sorte_inconnue", "# ok\nX 1\tz\n", "line 2: unknown record kind 'X'"},
        {"nombre", "M a\t0\t1\n", "line 1: not a number"},
        {"forme", "C 1\t2\ttexte\t0,3\n", "line 1: a form is"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        try {
            historique::EcrisDicoHistorique(c.source, {});
            ADD_FAILURE() << "accepted";
        } catch (std::runtime_error const &e) {
            // Looks for a part of the message, so the writer may put other words around it.
            EXPECT_NE(std::string(e.what()).find(c.attendu), std::string::npos) << e.what();
        }
    }
}

} // namespace
