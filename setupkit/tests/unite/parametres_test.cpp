// The parameter text carried from the immediate to the deferred actions: its
// fields and places, the flags' exact "1", and the escapes of ";" and "%".

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "setupkit/actions/ParametresInstallateur.h"

using setupkit::EcrisParametres;
using setupkit::LisParametres;
using setupkit::VariablesInstallateur;

namespace {

VariablesInstallateur Exemple()
{
    VariablesInstallateur v;
    v.INS = true;
    v.SIL = true;
    v.INSDIR = QStringLiteral("/opt/Quorvel/App/bin/");
    v.TMPDIR = QStringLiteral("/tmp/quorvel-installation-1000/");
    v.ProductVersion = QStringLiteral("12.1.1247");
    return v;
}

void AttendsEgales(VariablesInstallateur const &a, VariablesInstallateur const &b)
{
    EXPECT_EQ(a.INS, b.INS);
    EXPECT_EQ(a.MAJ, b.MAJ);
    EXPECT_EQ(a.DES, b.DES);
    EXPECT_EQ(a.SIL, b.SIL);
    EXPECT_EQ(a.SEQ, b.SEQ);
    EXPECT_EQ(a.PtAdm, b.PtAdm);
    EXPECT_EQ(a.EstReinstallAll, b.EstReinstallAll);
    EXPECT_EQ(a.INSDIR.toStdString(), b.INSDIR.toStdString());
    EXPECT_EQ(a.TMPDIR.toStdString(), b.TMPDIR.toStdString());
    EXPECT_EQ(a.ProductVersion.toStdString(), b.ProductVersion.toStdString());
}

} // namespace

TEST(ParametresInstallateur, LeTexteDeLExempleEtSesDixChamps)
{
    EXPECT_EQ(EcrisParametres(Exemple()).toStdString(),
              "1;0;0;1;/opt/Quorvel/App/bin/;/tmp/quorvel-installation-1000/;0;12.1.1247;0;0;");
    VariablesInstallateur lu;
    LisParametres(EcrisParametres(Exemple()), lu);
    AttendsEgales(lu, Exemple());
}

// Texts as a deferred action may receive them, and what it reads.
TEST(ParametresInstallateur, TextesRecus)
{
    struct Cas {
        char const *nom;
        QString texte;
        VariablesInstallateur attendu;
    };
    auto avec = [](auto modifie) {
        VariablesInstallateur v;
        v.SIL = false;
        modifie(v);
        return v;
    };
    std::vector<Cas> const cas = {
        {"vide", QString(), avec([](VariablesInstallateur &) {})},
        {"insdir_vide_tmpdir_a_sa_place", QStringLiteral("1;0;0;1;;/t/;0;12;0;0;"), avec([](VariablesInstallateur &v) {
             v.INS = v.SIL = true;
             v.TMPDIR = QStringLiteral("/t/");
             v.ProductVersion = QStringLiteral("12");
         })},
        {"moins_de_dix_champs", QStringLiteral("0;1;1"), avec([](VariablesInstallateur &v) { v.MAJ = v.DES = true; })},
        {"plus_de_dix_champs_ignores", QStringLiteral("0;0;0;0;/a/;/b/;1;v;1;1;1;1;x;"),
         avec([](VariablesInstallateur &v) {
             v.INSDIR = QStringLiteral("/a/");
             v.TMPDIR = QStringLiteral("/b/");
             v.SEQ = v.PtAdm = v.EstReinstallAll = true;
             v.ProductVersion = QStringLiteral("v");
         })},
        {"seul_1_exact_est_vrai", QStringLiteral(" 1;true;01;2;;;1 ;;yes;"), avec([](VariablesInstallateur &) {})},
        {"echappements_decodes", QStringLiteral("0;0;0;0;/o/a%3Bb%25c/;/t%3b/;0;1%252;0;0;"),
         avec([](VariablesInstallateur &v) {
             v.INSDIR = QStringLiteral("/o/a;b%c/");
             v.TMPDIR = QStringLiteral("/t;/");
             v.ProductVersion = QStringLiteral("1%2");
         })},
        {"echappement_coupe_champ_tel_quel", QStringLiteral("0;0;0;0;/o/%3;/t/%ZZ/;0;50%;0;0;"),
         avec([](VariablesInstallateur &v) {
             v.INSDIR = QStringLiteral("/o/%3");
             v.TMPDIR = QStringLiteral("/t/%ZZ/");
             v.ProductVersion = QStringLiteral("50%");
         })},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        VariablesInstallateur lu;
        LisParametres(c.texte, lu);
        AttendsEgales(lu, c.attendu);
    }
}

// A folder holding ";" or "%" no longer shifts TMPDIR and the flags after it.
TEST(ParametresInstallateur, PointVirguleEtPourcentDansLesTextes)
{
    for (QString const &dossier : {QStringLiteral("/opt/a;b/App/bin/"), QStringLiteral("/opt/100%;%3B;%25/App/bin/"),
                                   QStringLiteral(";"), QStringLiteral("%"), QStringLiteral("/é/ligne\nsuite/")}) {
        SCOPED_TRACE(dossier.toStdString());
        VariablesInstallateur v = Exemple();
        v.INSDIR = dossier;
        v.TMPDIR = dossier + QStringLiteral("t;");
        v.ProductVersion = QStringLiteral("12;%");
        v.SEQ = true;
        v.EstReinstallAll = true;
        QString const texte = EcrisParametres(v);
        EXPECT_EQ(texte.count(u';'), 10);
        VariablesInstallateur lu;
        LisParametres(texte, lu);
        AttendsEgales(lu, v);
    }
}

TEST(ParametresInstallateur, UnMegaOctet)
{
    VariablesInstallateur v = Exemple();
    v.INSDIR = QString(1024 * 1024, u';');
    VariablesInstallateur lu;
    LisParametres(EcrisParametres(v), lu);
    AttendsEgales(lu, v);
    // Damaged: the same text cut anywhere reads without failing, the fields
    // before the cut as written.
    QString const texte = EcrisParametres(Exemple());
    for (qsizetype n = 0; n <= texte.size(); ++n) {
        VariablesInstallateur coupe;
        LisParametres(texte.left(n), coupe);
        if (n >= 2) {
            EXPECT_TRUE(coupe.INS);
        }
    }
}
