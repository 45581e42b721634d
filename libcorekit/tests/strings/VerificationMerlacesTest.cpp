#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include "libcorekit/strings/VerificationMerlaces.h"

using Octets = std::vector<unsigned char>;

namespace {

Octets Motif(std::size_t n)
{
    Octets o(n);
    for (std::size_t k = 0; k < n; ++k)
        o[k] = static_cast<unsigned char>(k * 7 + 1);
    return o;
}

class Dossier {
public:
    Dossier() { EXPECT_TRUE(dossier.isValid()); }
    UniChemin Chemin(char const *nom = nullptr) const
    {
        QString const p = nom ? QDir(dossier.path()).filePath(QString::fromUtf8(nom)) : dossier.path();
        return UniChemin(UniChaine(p));
    }
    void Ecris(char const *nom, Octets const &o) const
    {
        QFile f(QDir(dossier.path()).filePath(QString::fromUtf8(nom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<char const *>(o.data()), qint64(o.size()));
    }

private:
    QTemporaryDir dossier;
};

Octets Somme(UniChemin const &chemin)
{
    Octets s(VerificationMerlaces::kTailleSomme, 0xEE);
    VerificationMerlaces::SommeDeControle(chemin, s.data());
    return s;
}

// A derived class as the generated tables make them: its files listed in a
// table compiled into it, its folder given by the test.
class VerificationEssai : public VerificationMerlaces {
public:
    VerificationEssai(UniChemin dossier_, std::vector<typEntreeTable> const &table) : dossier(std::move(dossier_))
    {
        AjouteTable(table.data(), table.size());
    }
    UniChemin DonneDossierBase() const override { return dossier; }
    using VerificationMerlaces::C;

private:
    UniChemin dossier;
};

VerificationMerlaces::typEntreeTable Entree(char const *chemin, uint64_t taille)
{
    VerificationMerlaces::typEntreeTable e{chemin, taille, {}};
    for (std::size_t k = 0; k < VerificationMerlaces::kTailleSomme; ++k)
        e.sommeDeControle[k] = 0x5A; // never compared
    return e;
}

} // namespace

TEST(VerificationMerlaces, SamplesOfFilesOfEverySize)
{
    Dossier d;
    struct Cas {
        char const *nom;
        std::size_t taille;
        std::size_t pas;
    };
    Cas const cas[] = {{"vide", 0, 1}, {"dix", 10, 1}, {"soixante_quatre", 64, 1}, {"cent", 100, 1},
                       {"cent_vingt_huit", 128, 2}, {"deux_cents", 200, 3}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Octets const contenu = Motif(c.taille);
        d.Ecris(c.nom, contenu);
        Octets attendu(64, 0);
        for (std::size_t k = 0; k < 64 && k * c.pas < c.taille; ++k)
            attendu[k] = contenu[k * c.pas];
        EXPECT_EQ(Somme(d.Chemin(c.nom)), attendu);
    }
    // Raw bytes, a UTF-8 byte-order mark included.
    d.Ecris("bom", {0xEF, 0xBB, 0xBF, 'x'});
    Octets bom(64, 0);
    bom[0] = 0xEF, bom[1] = 0xBB, bom[2] = 0xBF, bom[3] = 'x';
    EXPECT_EQ(Somme(d.Chemin("bom")), bom);
    EXPECT_EQ(Somme(d.Chemin("absent")), Octets(64, 0));
    EXPECT_EQ(Somme(d.Chemin()), Octets(64, 0)); // a folder
}

TEST(VerificationMerlaces, ChecksPresenceAndSizeOnly)
{
    Dossier d;
    d.Ecris("a.dat", Motif(100));
    ASSERT_TRUE(QDir(QString(d.Chemin())).mkdir(QStringLiteral("sous")));
    d.Ecris("sous/b.dat", Motif(3));
    struct Cas {
        char const *nom;
        std::vector<VerificationMerlaces::typEntreeTable> table;
        bool attendu;
    };
    Cas const cas[] = {
        {"liste_vide", {}, true},
        {"tout_present", {Entree("a.dat", 100), Entree("sous/b.dat", 3)}, true},
        {"premier_absent", {Entree("x.dat", 1), Entree("a.dat", 100)}, false},
        {"un_octet_de_plus", {Entree("a.dat", 101)}, false},
        {"un_octet_de_moins", {Entree("a.dat", 99)}, false},
        {"dossier_au_lieu_du_fichier", {Entree("sous", 0)}, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        VerificationEssai v(d.Chemin(), c.table);
        EXPECT_EQ(v.EffectueVerifications(), c.attendu);
        VerificationEssai copie = v;
        EXPECT_EQ(copie.DonneListe().size(), c.table.size());
        EXPECT_EQ(copie.EffectueVerifications(), c.attendu);
    }
}

// Without a base folder nothing is installed, even when the working folder
// happens to hold files of the listed names and sizes.
TEST(VerificationMerlaces, AnEmptyBaseFolderIsNotTheWorkingFolder)
{
    Dossier d;
    d.Ecris("a.dat", Motif(100));
    QString const avant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString(d.Chemin())));
    VerificationEssai sansDossier(UniChemin(), {Entree("a.dat", 100)});
    bool const resultat = sansDossier.EffectueVerifications();
    VerificationEssai relatif(UniChemin(UniChaine(u"")), {});
    bool const listeVide = relatif.EffectueVerifications();
    QDir::setCurrent(avant);
    EXPECT_FALSE(resultat);
    EXPECT_TRUE(listeVide) << "nothing to look for";
    EXPECT_TRUE(VerificationEssai(d.Chemin(), {Entree("a.dat", 100)}).EffectueVerifications());
}

TEST(VerificationMerlaces, PathsFromUTF8Names)
{
    EXPECT_EQ(VerificationEssai::C("données/é.dat"), UniChemin(UniChaine(std::u16string_view(u"données/é.dat"))));
    EXPECT_EQ(VerificationEssai::C("Ling", "fr.dat"), UniChemin(UniChaine(std::u16string_view(u"Ling/fr.dat"))));
}

TEST(VerificationMerlaces, GeneratedTableSourceOfTheStagedFiles)
{
    Dossier d;
    d.Ecris("a.dat", {0x10, 0x20});
    std::string const zeros62 = [] {
        std::string s;
        for (int k = 0; k < 62; ++k)
            s += ", 0x00";
        return s;
    }();
    std::string const attendu = "// Generated from the installed data files: do not edit.\n"
                                "static VerificationMerlaces::typEntreeTable const kFichiers[] = {\n"
                                "    {\"a.dat\", 2u, {0x10, 0x20" + zeros62 + "}},\n"
                                "    {\"\\303\\251\\0421\", 0u, {0x00, 0x00" + zeros62 + "}},\n"
                                "};\n";
    EXPECT_EQ(VerificationMerlaces::TexteTableCpp("kFichiers", d.Chemin(), {"a.dat", "é\"1"}), attendu);
}
