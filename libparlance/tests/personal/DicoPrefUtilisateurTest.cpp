#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "libparlance/personal/DicoPrefUtilisateur.h"

namespace {

UniChaine U(char const *t)
{
    return UniChaine(t, UniChaine::kCodageUTF8);
}

TEST(DicoPrefUtilisateurChaine, SerialisedFormOfTheTwoKinds)
{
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
    simple.estDicoPerso = false;
    EXPECT_EQ(simple.DonneChaineSerialisay(),
              U("Chemin=a&UUID=&Reseau=0&LectureSeule=0&Actif=1&PremierAffichage=1&typDico=0;"));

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
    EXPECT_EQ(d.DonneCheminSerialisay(), U("/a%5Cb%26c%3Bd%3De/%C3%A9"));
}

TEST(DicoPrefUtilisateurChaine, EveryFieldRoundTrips)
{
    DicoPrefUtilisateur d;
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
    UniChaine liste = d.DonneChaineSerialisay();
    liste += autre.DonneChaineSerialisay();
    std::vector<DicoPrefUtilisateur> const dicos = DicoPrefUtilisateur::DonneDicosPrefUtilisateur(liste);
    ASSERT_EQ(dicos.size(), 2u);
    EXPECT_EQ(dicos[0], d);
    EXPECT_EQ(dicos[1].chemin, autre.chemin);
    EXPECT_EQ(DicoPrefUtilisateur::DeserialiseValeurDicoChemins(liste), (std::vector<UniChemin>{U("/b.dic")}));
}

TEST(DicoPrefUtilisateurChaine, ParsingOfPieces)
{
    struct Cas {
        char const *nom;
        char const *texte;
        std::optional<bool> actif;
        bool reseau, present, dicoPerso, listeAlertes;
    } const kCas[] = {
        {"actifZero", "Chemin=x&Actif=0", false, false, false, true, false},
        {"actifSansEgal", "Chemin=x&Actif", std::nullopt, false, false, true, false},
        {"actifDeuxEgaux", "Actif=1=2", std::nullopt, false, false, true, false},
        {"actifDernierGagne", "Actif=0&Actif=1;", true, false, false, true, false},
        {"actifContientUn", "Actif=10", false, false, false, true, false},
        {"reseau2", "Reseau=2", std::nullopt, true, true, true, false},
        {"reseau1", "Reseau=1", std::nullopt, true, false, true, false},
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
        EXPECT_EQ(d.estLectureSeule, std::optional<bool>(false));
        EXPECT_EQ(d.estPremierAffichage, std::optional<bool>(true));
    }
    DicoPrefUtilisateur const d{U("Chemin=x&Actif=0")};
    EXPECT_TRUE(d.identifiant.EstVide());
    EXPECT_EQ(d.nom, U("x"));
    EXPECT_TRUE(DicoPrefUtilisateur::DonneDicosPrefUtilisateur(U(";;;")).empty());
    EXPECT_EQ(DicoPrefUtilisateur::DeserialiseValeurDicoChemins(U("Chemin=a&Glossaire=0;UUID=u;Chemin=%2Fc;")),
              (std::vector<UniChemin>{U("/c")}));
}

TEST(DicoPrefUtilisateurChaine, NameFromTheFileWhenItExists)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const chemin = QDir(dossier.path()).filePath(QStringLiteral("Perso.dic"));
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    auto const lecteur = [](UniChemin const &) { return U("Nom interne"); };
    DicoPrefUtilisateur d;
    d.chemin = UniChemin(chemin);
    EXPECT_EQ(DicoPrefUtilisateur(d.DonneChaineSerialisay(), lecteur).nom, U("Nom interne"));
    d.chemin = UniChemin(chemin + QStringLiteral(".absent"));
    EXPECT_EQ(DicoPrefUtilisateur(d.DonneChaineSerialisay(), lecteur).nom, U("Perso.dic"));
}

TEST(DicoPrefUtilisateurChaine, EqualityIgnoresPresence)
{
    DicoPrefUtilisateur a;
    a.chemin = U("/x");
    DicoPrefUtilisateur b = a;
    b.estPresent = true;
    EXPECT_EQ(a, b);
    b.estActif = true; // set differs from unset
    EXPECT_FALSE(a == b);
    bool defini = true;
    EXPECT_TRUE(a.DonneEstActif(defini));
    EXPECT_FALSE(defini);
}

} // namespace
