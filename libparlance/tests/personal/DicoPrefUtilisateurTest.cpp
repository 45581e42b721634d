/*
 * Exercises the user preference record of a dictionary along its whole path: written as text,
 * parsed back, given a display name and combined with a network declaration. The tests of the text
 * form work on strings alone, while those that need a name read from disk create real files in a
 * temporary folder and hand a fake context to the constructors. The text form links many of the
 * cases, because a record built in memory is often serialised first and then passed to the
 * constructor that parses it. Most checks are tables of cases run in a loop, with a trace that
 * names the failing row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "libcorekit/settings/InfoDicoReseau.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/personal/DicoPrefUtilisateur.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"

namespace {

UniChaine U(char const *t)
{
    return UniChaine(t, UniChaine::kCodageUTF8);
}

TEST(DicoPrefUtilisateurChaine, SerialisedFormOfTheTwoKinds)
{
    // Fields left unset still get a value in the text: estActif is written as Actif=1,
    // estLectureSeule as LectureSeule=0 and estPremierAffichage as PremierAffichage=1. A network
    // dictionary that is present gives Reseau=2. In the path the space becomes %20 while the
    // slashes stay as they are.
    DicoPrefUtilisateur d;
    d.chemin = U("/Dicos/Mon dico.atq");
    d.identifiant = nbk::ChaineN(u"0f8fad5b-d9cb-469f-a165-70867728950e");
    d.estReseau = true;
    d.estPresent = true;
    EXPECT_EQ(d.DonneChaineSerialisay(),
              U("Chemin=/Dicos/Mon%20dico.atq&UUID=0f8fad5b-d9cb-469f-a165-70867728950e&Reseau=2&LectureSeule=0"
                "&Actif=1&PremierAffichage=1&typDico=1;"));

    DicoPrefUtilisateur simple;
    simple.chemin = U("a");
    simple.estActif = true;
    simple.estLectureSeule = false;
    // With neither kind set the type is written as 0, and an empty identifier still leaves its key
    // in place, as "UUID=".
    simple.estDicoPerso = false;
    EXPECT_EQ(simple.DonneChaineSerialisay(),
              U("Chemin=a&UUID=&Reseau=0&LectureSeule=0&Actif=1&PremierAffichage=1&typDico=0;"));

    // The glossary takes its name from the path, without folder or extension, and starts read-only
    // and inactive. Its two extra keys, Glossaire and NomGlossaire, sit between Actif and
    // PremierAffichage; the other kinds of record do not write them.
    DicoPrefUtilisateur glossaire = DicoPrefUtilisateur::DonneGlossairePrefUtilisateur(U("/g/Lexique.txt"));
    EXPECT_EQ(glossaire.nom, U("Lexique"));
    EXPECT_EQ(glossaire.DonneChaineSerialisay(),
              U("Chemin=/g/Lexique.txt&UUID=&Reseau=0&LectureSeule=1&Actif=0&Glossaire=1&NomGlossaire=Lexique"
                "&PremierAffichage=1&typDico=1;"));
}

TEST(DicoPrefUtilisateurChaine, PathEscapes)
{
    DicoPrefUtilisateur d;
    d.chemin = U("/a\\b&c;d=e/é");
    // The text uses "&" between fields, ";" after a record and "=" between key and value, so a
    // path holding one of them must have it escaped or the record would be cut in the wrong place.
    // Other characters are escaped byte by byte in UTF-8, so "é" gives two escapes, %C3%A9.
    EXPECT_EQ(d.DonneCheminSerialisay(), U("/a%5Cb%26c%3Bd%3De/%C3%A9"));
}

TEST(DicoPrefUtilisateurChaine, EveryFieldRoundTrips)
{
    DicoPrefUtilisateur d;
    // The literal "%41" shows that "%" itself must be escaped: written as it stands, it would be
    // decoded to "A" on reading.
    d.chemin = U("/Dicos/R&D; x=y %41.dic");
    d.identifiant = nbk::ChaineN(u"id&=;%");
    d.estReseau = true;
    d.estPresent = false;
    d.estLectureSeule = true;
    d.estActif = false;
    d.estPremierAffichage = false;
    d.estGlossaire = true;
    d.nom = U("Termes & sigles; v=2 %20");
    d.estDicoPerso = false;
    d.estListeAlertes = true;
    DicoPrefUtilisateur const lu(d.DonneChaineSerialisay());
    EXPECT_EQ(lu, d);
    EXPECT_EQ(lu.chemin, d.chemin);
    EXPECT_EQ(lu.identifiant, d.identifiant);
    EXPECT_EQ(lu.nom, d.nom);

    // Two records, one after the other, and the paths of the non-glossaries.
    DicoPrefUtilisateur autre;
    autre.chemin = U("/b.dic");
    // Records need no separator when joined, because each one ends with its own ";". The ";"
    // inside the first path and name is escaped, so splitting finds two records and not more.
    UniChaine liste = d.DonneChaineSerialisay();
    liste += autre.DonneChaineSerialisay();
    std::vector<DicoPrefUtilisateur> const dicos = DicoPrefUtilisateur::DonneDicosPrefUtilisateur(liste);
    ASSERT_EQ(dicos.size(), 2u);
    EXPECT_EQ(dicos[0], d);
    EXPECT_EQ(dicos[1].chemin, autre.chemin);
    // The first record is a glossary and its path is left out, so only the second path comes back.
    EXPECT_EQ(DicoPrefUtilisateur::DeserialiseValeurDicoChemins(liste), (std::vector<UniChemin>{U("/b.dic")}));
}

TEST(DicoPrefUtilisateurChaine, ParsingOfPieces)
{
    struct Cas {
        char const *nom;
        char const *texte;
        // Three outcomes are possible. No usable Actif key leaves the field unset, the exact value
        // 1 gives true, and another value gives false. A piece without "=" or with two of them,
        // such as "Actif=1=2", is skipped whole, so it leaves the field unset and does not turn it
        // to false. When the key is repeated, the last one wins.
        std::optional<bool> actif;
        // Reseau carries two facts: 2 means network and present, 1 means network but not present,
        // and other values mean neither. The type works alike: 1 is a personal dictionary, 2 an
        // alert list, and "12" is neither. Without a type key the record stays a personal
        // dictionary.
        bool reseau, present, dicoPerso, listeAlertes;
    } const kCas[] = {
        {"actifZero", "Chemin=x&Actif=0", false, false, false, true, false},
        {"actifSansEgal", "Chemin=x&Actif", std::nullopt, false, false, true, false},
        {"actifDeuxEgaux", "Actif=1=2", std::nullopt, false, false, true, false},
        {"actifDernierGagne", "Actif=0&Actif=1;", true, false, false, true, false},
        // A flag is set by its exact value only, written alone or with the
        // record's final ";".
        {"actifUn", "Actif=1", true, false, false, true, false},
        {"actifPointVirgule", "Actif=1;", true, false, false, true, false},
        {"actifDix", "Actif=10", false, false, false, true, false},
        {"actifOnze", "Actif=11;", false, false, false, true, false},
        {"reseau2Parmi", "Reseau=x2", std::nullopt, false, false, true, false},
        {"reseau12", "Reseau=12", std::nullopt, false, false, true, false},
        {"reseau21", "Reseau=21;", std::nullopt, false, false, true, false},
        {"reseau2", "Reseau=2", std::nullopt, true, true, true, false},
        {"reseau2PointVirgule", "Reseau=2;", std::nullopt, true, true, true, false},
        {"reseau1", "Reseau=1", std::nullopt, true, false, true, false},
        {"reseau1PointVirgule", "Reseau=1;", std::nullopt, true, false, true, false},
        {"typeDouze", "typDico=12", std::nullopt, false, false, false, false},
        {"listeAlertesPointVirgule", "typDico=2;", std::nullopt, false, false, false, true},
        {"reseau0", "Reseau=0", std::nullopt, false, false, true, false},
        {"listeAlertes", "typDico=2", std::nullopt, false, false, false, true},
        {"aucunType", "typDico=0", std::nullopt, false, false, false, false},
        {"cleInconnue", "actif=0&&", std::nullopt, false, false, true, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        DicoPrefUtilisateur const d{U(c.texte)};
        EXPECT_EQ(d.estActif, c.actif);
        EXPECT_EQ(d.estReseau, c.reseau);
        EXPECT_EQ(d.estPresent, c.present);
        EXPECT_EQ(d.estDicoPerso, c.dicoPerso);
        EXPECT_EQ(d.estListeAlertes, c.listeAlertes);
        // No row holds LectureSeule or PremierAffichage, so these two show what parsing gives when
        // the key is missing: false and true, both set, unlike estActif.
        EXPECT_EQ(d.estLectureSeule, std::optional<bool>(false));
        EXPECT_EQ(d.estPremierAffichage, std::optional<bool>(true));
    }
    // The other flags read the same way.
    struct CasDrapeau {
        // The value is compared as text and not as a number, so "01" is false. An empty value also
        // differs from a missing key: "PremierAffichage=" gives false, though leaving the key out
        // gives true.
        char const *valeur;
        bool attendu;
    } const kDrapeaux[] = {{"1", true}, {"1;", true}, {"11", false}, {"01", false}, {"0", false}, {"", false}};
    for (CasDrapeau const &c : kDrapeaux) {
        SCOPED_TRACE(c.valeur);
        std::string const v(c.valeur);
        DicoPrefUtilisateur const lecture{U(("LectureSeule=" + v).c_str())};
        EXPECT_EQ(lecture.estLectureSeule, std::optional<bool>(c.attendu));
        DicoPrefUtilisateur const premier{U(("PremierAffichage=" + v).c_str())};
        EXPECT_EQ(premier.estPremierAffichage, std::optional<bool>(c.attendu));
        DicoPrefUtilisateur const glossaire{U(("Glossaire=" + v).c_str())};
        EXPECT_EQ(glossaire.estGlossaire, c.attendu);
    }

    DicoPrefUtilisateur const d{U("Chemin=x&Actif=0")};
    EXPECT_TRUE(d.identifiant.EstVide());
    // Without a glossary name, the name comes from the path.
    EXPECT_EQ(d.nom, U("x"));
    EXPECT_TRUE(DicoPrefUtilisateur::DonneDicosPrefUtilisateur(U(";;;")).empty());
    // The first record is left out although its Glossaire value is 0, the second has no path, and
    // the third has its %2F decoded to "/".
    EXPECT_EQ(DicoPrefUtilisateur::DeserialiseValeurDicoChemins(U("Chemin=a&Glossaire=0;UUID=u;Chemin=%2Fc;")),
              (std::vector<UniChemin>{U("/c")}));
}

TEST(DicoPrefUtilisateurChaine, EqualityIgnoresPresence)
{
    DicoPrefUtilisateur a;
    a.chemin = U("/x");
    DicoPrefUtilisateur b = a;
    // Presence describes the state of the file and not the user's choice, so changing it leaves
    // the records equal.
    b.estPresent = true;
    EXPECT_EQ(a, b);
    b.estActif = true; // set differs from unset
    EXPECT_FALSE(a == b);
    // Starts at true so that the later check proves the call wrote false into it. An unset choice
    // reads as active, in line with the Actif=1 that serialising gives.
    bool defini = true;
    EXPECT_TRUE(a.DonneEstActif(defini));
    EXPECT_FALSE(defini);
}

// A temporary folder with files in it: plain files, and personal
// dictionaries whose header records a name.
struct Dossier {
    // Creates the dictionary on disk with titre as its recorded name, which differs from the file
    // name so that a test can tell which of the two was used. The check is an EXPECT because the
    // fatal ASSERT macros cannot be used in a function that returns a value.
    UniChemin Dico(char const *nom, char16_t const *titre = u"Nom interne") const
    {
        UniChemin const chemin(QDir(dossier.path()).filePath(QString::fromUtf8(nom)));
        rdico::RechercheDicoPerso d(contexte, std::make_shared<rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso>());
        EXPECT_TRUE(d.Nouveau(chemin, UniChemin(), nbk::ChaineN(titre)));
        return chemin;
    }

    // Opening for writing empties a file that already exists, so a loop can reuse one name with
    // new contents. The QFile closes when the method returns, which puts the bytes on disk before
    // the caller reads them.
    UniChemin Fichier(char const *nom, QByteArray const &contenu = {}) const
    {
        QString const chemin = QDir(dossier.path()).filePath(QString::fromUtf8(nom));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return UniChemin(chemin);
    }
    UniChemin Absent(char const *nom) const { return UniChemin(QDir(dossier.path()).filePath(QString::fromUtf8(nom))); }

    // Declared first, so the folder is removed only after the other members are destroyed.
    QTemporaryDir dossier;
    ::testing::NiceMock<fixture::ServicesExternesFake> services;
    // Holds the address of services, so it must stay declared after it: members are built in order
    // of declaration and destroyed in reverse.
    fixture::ServicesInstalles installes{&services};
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
};

TEST(DicoPrefUtilisateurNom, NamingRuleOfEachConstructor)
{
    Dossier d;
    UniChemin const dico = d.Dico("Perso.atq");
    UniChemin const liste = d.Fichier("Liste.aprs", R"({"Version":100,"Nom":"Mes règles","GUID":"x"})");
    UniChemin const absent = d.Absent("Perdu.aprs");

    // The path alone reads a personal dictionary's name, whatever the file.
    EXPECT_EQ(DicoPrefUtilisateur(d.contexte, dico).nom, U("Nom interne"));
    EXPECT_EQ(DicoPrefUtilisateur(d.contexte, absent).nom, U("Perdu"));
    // The kind decides the reader.
    EXPECT_EQ(DicoPrefUtilisateur(d.contexte, liste, nbk::ChaineN(), false, true, true).nom, U("Mes règles"));
    // Only the path and the last argument differ from the call above; that argument selects the
    // list reader when true.
    EXPECT_EQ(DicoPrefUtilisateur(d.contexte, dico, nbk::ChaineN(), false, true, false).nom, U("Nom interne"));
    // A parsed record: a list names itself from the list file.
    DicoPrefUtilisateur r;
    r.chemin = liste;
    r.estDicoPerso = false;
    r.estListeAlertes = true;
    // The text carries a name for glossaries only, so here the name has to be read from the file
    // that the path designates.
    EXPECT_EQ(DicoPrefUtilisateur(d.contexte, r.DonneChaineSerialisay()).nom, U("Mes règles"));
    // Read as a personal dictionary, the list file records no name.
    r.estDicoPerso = true;
    r.estListeAlertes = false;
    EXPECT_EQ(DicoPrefUtilisateur(d.contexte, r.DonneChaineSerialisay()).nom, U("Liste"));
    r.chemin = dico;
    EXPECT_EQ(DicoPrefUtilisateur(d.contexte, r.DonneChaineSerialisay()).nom, U("Nom interne"));
    // Without a context, or when the header cannot be read: the file's name.
    EXPECT_EQ(DicoPrefUtilisateur(r.DonneChaineSerialisay()).nom, U("Perso"));
    EXPECT_EQ(DicoPrefUtilisateur(d.contexte, d.Fichier("Abime.atq", "DP\xDD")).nom, U("Abime"));
}

TEST(DicoPrefUtilisateurNom, DamagedListFilesGiveTheFileName)
{
    Dossier d;
    QByteArray const bon = R"({"Version":100,"Nom":"Règles","GUID":"0f8fad5b-d9cb-469f-a165-70867728950e"})";
    // Truncated at every byte: never a crash, the stored name or the file's.
    for (int n = 0; n < bon.size(); ++n) {
        UniChemin const chemin = d.Fichier("Coupe.aprs", bon.left(n));
        UniChaine const nom = DicoPrefUtilisateur(d.contexte, chemin, nbk::ChaineN(), false, true, true).nom;
        EXPECT_TRUE(nom == U("Coupe") || nom == U("Règles")) << n;
    }
    struct Cas {
        char const *nom;
        // A QByteArray keeps its own length, which the binary row needs because it contains a zero
        // byte that would end a C string.
        QByteArray contenu;
    } const kCas[] = {
        {"array root", R"([{"Nom":"x"}])"},
        {"name not a string", R"({"Nom":12})"},
        {"deep nesting", QByteArray(100000, '[')},
        {"binary", QByteArray("\xff\xfe\x00\x01", 4)},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        UniChemin const chemin = d.Fichier("Abime.aprs", c.contenu);
        EXPECT_EQ(DicoPrefUtilisateur(d.contexte, chemin, nbk::ChaineN(), false, true, true).nom, U("Abime"));
    }
    // Larger than any list: not read at all.
    UniChemin const gros = d.Fichier("Gros.aprs", bon);
    // Growing the file keeps the valid list at its start, so a reader that opened it could still
    // meet the stored name. Getting "Gros" shows that the size is enough to turn it away.
    ASSERT_TRUE(QFile::resize(QString(gros), 64ll * 1024 * 1024));
    EXPECT_EQ(DicoPrefUtilisateur(d.contexte, gros, nbk::ChaineN(), false, true, true).nom, U("Gros"));
}

TEST(DicoPrefUtilisateurReseau, RecordOfANetworkDeclaration)
{
    Dossier d;
    UniChemin const present = d.Dico("Present.atq");
    struct Cas {
        char const *nom;
        // State 0 gives an inactive record, 1 and 2 an active one. Type 1 is a personal
        // dictionary, 2 an alert list, and 0 leaves both flags false.
        int32_t etat, type;
        bool lectureSeule, existe;
        bool actif, dicoPerso, listeAlertes;
    } const kCas[] = {
        {"inactive", 0, 1, false, true, false, true, false},
        {"active", 1, 1, true, true, true, true, false},
        {"imposed", 2, 2, false, false, true, false, true},
        {"unknown kind", 1, 0, false, false, true, false, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        InfoDicoReseau declaration;
        declaration.chemin = c.existe ? present : d.Absent("Absent.atq");
        declaration.etat = c.etat;
        declaration.type = c.type;
        declaration.lectureSeule = c.lectureSeule;
        DicoPrefUtilisateur const r(d.contexte, declaration);
        EXPECT_EQ(r.estActif, std::optional<bool>(c.actif));
        EXPECT_EQ(r.estLectureSeule, std::optional<bool>(c.lectureSeule));
        // Differs from a parsed record, where a missing key gives true.
        EXPECT_EQ(r.estPremierAffichage, std::optional<bool>(false));
        EXPECT_EQ(r.estDicoPerso, c.dicoPerso);
        EXPECT_EQ(r.estListeAlertes, c.listeAlertes);
        EXPECT_TRUE(r.estReseau);
        EXPECT_EQ(r.estPresent, c.existe);
        EXPECT_FALSE(r.estGlossaire);
        // The rows whose file exists take the title stored in its header; the others have nothing
        // to read and fall back to "Absent", the base name of the path.
        EXPECT_EQ(r.nom, c.existe && c.type != 2 ? U("Nom interne") : UniChaine(c.existe ? u"Present" : u"Absent"));
    }
}

TEST(DicoPrefUtilisateurReseau, UserRecordMergedWithTheDeclaration)
{
    auto enregistrement = [](char const *chemin, std::optional<bool> actif) {
        DicoPrefUtilisateur r;
        r.chemin = U(chemin);
        r.estActif = actif;
        r.estLectureSeule = false;
        return r;
    };
    std::vector<DicoPrefUtilisateur> const liste = {
        enregistrement("/r/a.atq", false), enregistrement("/r/b.atq", std::nullopt),
        enregistrement("/r/a.atq", true), // a second record of the same path never counts
    };
    struct Cas {
        char const *nom;
        char const *chemin;
        // State 2 forces the dictionary active whatever the user chose. States 1 and 0 only fill a
        // choice left unset, with true and false respectively. For "/r/a.atq" in state 1 the
        // result is false, from the first record of that path; the second one would have given
        // true.
        int32_t etat;
        bool trouve;
        std::optional<bool> actif;
    } const kCas[] = {
        {"imposed overrides the user", "/r/a.atq", 2, true, true},
        {"active keeps the user's choice", "/r/a.atq", 1, true, false},
        {"active fills an unset choice", "/r/b.atq", 1, true, true},
        {"inactive fills an unset choice", "/r/b.atq", 0, true, false},
        {"no record of that path", "/r/c.atq", 2, false, std::nullopt},
        {"paths compare exactly", "/R/a.atq", 2, false, std::nullopt},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        InfoDicoReseau declaration;
        declaration.chemin = U(c.chemin);
        declaration.etat = c.etat;
        // The user records all hold false, so reading true in the result shows that the
        // declaration decides this field.
        declaration.lectureSeule = true;
        DicoPrefUtilisateur resultat;
        // A marker to show that a failed search leaves the caller's record as it was.
        resultat.nom = U("intact");
        EXPECT_EQ(DicoPrefUtilisateur::DonneDicoPrefUtilisateur(liste, declaration, resultat), c.trouve);
        if (c.trouve) {
            EXPECT_EQ(resultat.chemin, UniChemin(U(c.chemin)));
            EXPECT_EQ(resultat.estActif, c.actif);
            EXPECT_EQ(resultat.estLectureSeule, std::optional<bool>(true));
        } else {
            EXPECT_EQ(resultat.nom, U("intact"));
        }
    }
}

TEST(DicoPrefUtilisateurReseau, NetworkDictionaryTests)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    InfoDicoReseau declare;
    declare.chemin = U("/reseau/declare.atq");
    contexte.prefs.MetsDicosPersoReseau({declare});
    struct Cas {
        char const *nom;
        char const *dossierDefaut;
        char const *chemin;
        bool liste;
        // A dictionary counts as a network one when its path is declared, with the same case, or
        // when it lies directly in the default folder; a subfolder does not count. An empty
        // default folder must not match the root, as "/x.atq" shows. An alert list gets false from
        // both tests, even with a declared path inside that folder.
        bool dansDefaut, reseau;
    } const kCas[] = {
        {"declared", "", "/reseau/declare.atq", false, false, true},
        {"declared, other case", "", "/reseau/Declare.atq", false, false, false},
        {"in the default folder", "/defaut", "/defaut/x.atq", false, true, true},
        {"below the default folder", "/defaut", "/defaut/sous/x.atq", false, false, false},
        {"no default folder", "", "/x.atq", false, false, false},
        {"alert list, declared path", "/reseau", "/reseau/declare.atq", true, false, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The context is shared by all rows, so the folder is set again each time, also to empty;
        // otherwise the value of an earlier row would carry over.
        contexte.prefs.MetsCheminDossierDicoPersoDefautReseau(U(c.dossierDefaut));
        DicoPrefUtilisateur r;
        r.chemin = U(c.chemin);
        r.estListeAlertes = c.liste;
        r.estDicoPerso = !c.liste;
        EXPECT_EQ(r.EstDansEmplacementParDefautReseau(contexte), c.dansDefaut);
        EXPECT_EQ(r.EstDicoReseauSelonReseauIni(contexte), c.reseau);
    }
}

TEST(DicoPrefUtilisateurChaine, DamagedStringsNeverThrow)
{
    DicoPrefUtilisateur d;
    d.chemin = U("/Dicos/R&D é.atq");
    d.identifiant = nbk::ChaineN(u"0f8fad5b-d9cb-469f-a165-70867728950e");
    d.estGlossaire = true;
    d.nom = U("G%=&;");
    // Two records, so that the cuts fall inside the first, at its final ";" and inside the second.
    // Some land within an escape, for instance after the %C3 of "é", which leaves half a character
    // to decode.
    UniChaine const texte = d.DonneChaineSerialisay() + d.DonneChaineSerialisay();
    for (int n = 0; n <= static_cast<int>(texte.Longueur()); ++n) {
        UniChaine const coupe = texte.SousChaine(0, n);
        EXPECT_NO_THROW(DicoPrefUtilisateur::DonneDicosPrefUtilisateur(coupe)) << n;
        EXPECT_NO_THROW(DicoPrefUtilisateur::DeserialiseValeurDicoChemins(coupe)) << n;
    }
    // Escapes cut short or not hexadecimal, and a name stored unencoded by
    // older versions.
    for (char const *t : {"Chemin=%&UUID=%4", "Chemin=%zz%C3", "NomGlossaire=Termes 100 pour cent&Glossaire=1"})
        EXPECT_NO_THROW(DicoPrefUtilisateur{U(t)}) << t;
    // A plain space is accepted as it stands, and NomGlossaire may come before the Glossaire key,
    // the reverse of the order used when writing.
    EXPECT_EQ(DicoPrefUtilisateur{U("NomGlossaire=Mes termes&Glossaire=1")}.nom, U("Mes termes"));
}

} // namespace
