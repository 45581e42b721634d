// The internal links of the panels: which slot a "qorvstatistiques:" link
// calls, read from the panel's meta-object and the link's pairs.

#include <gtest/gtest.h>

#include <QMetaMethod>

#include "Quorvel/tests/prism-panels/LiensPanneauTest.h"

namespace {

// One row of the table. When slot is null, arguments stays empty, as a refused link must not hand
// back values already converted.
struct CasLien {
    char const *nom;
    QString lien;
    char const *slot; // null: nothing is called
    QVariantList arguments;
};

QString Lien(QString const &requete) { return QStringLiteral("qorvstatistiques:?") + requete; }

// Follows a link as far as the choice, without calling the slot: the text is split into pairs,
// then the pairs are matched against the class's methods. The index is valid only for the same
// meta-object. Signatures come back normalized, without spaces or parameter names, as in
// "Deux(int,bool)".
QString NomChoisi(QMetaObject const &classe, QString const &lien, QVariantList &arguments)
{
    int const i = PanneauParent::ChoisisSlotLien(classe, PanneauParent::LisPairesLien(lien), arguments);
    return i < 0 ? QString() : QString::fromLatin1(classe.method(i).methodSignature());
}

} // namespace

TEST(LiensPanneau, LeSlotChoisiParLeLien)
{
    // 1 << 20 is 1048576 characters, used once as an action and once as a value.
    QString const unMega = QString(1 << 20, u'x');
    QString dixPlusUn = QStringLiteral("action=Niveau");
    // Adds p0 to p10, eleven parameters, one more than the limit.
    for (int i = 0; i < 11; ++i)
        dixPlusUn += QStringLiteral("&p%1=1").arg(i);
    // Parameters are matched by name and returned in the slot's declared order: "b=false" before
    // "a=7" still gives {7, false}, and the extra "niveau" is ignored. Renaming a slot's parameter
    // therefore breaks the links that use it. Both names and values are percent-decoded, %4E being
    // N and %32 being 2. With n=1, both Surcharge(int) and Surcharge(bool) fit, so neither is
    // chosen.
    std::vector<CasLien> const cas{
        {"bool", Lien(QStringLiteral("action=Bascule&actif=true")), "Bascule(bool)", {true}},
        {"bool 0", Lien(QStringLiteral("action=Bascule&actif=0")), "Bascule(bool)", {false}},
        {"int", Lien(QStringLiteral("action=Niveau&niveau=4")), "Niveau(int)", {4}},
        {"two parameters", Lien(QStringLiteral("niveau=1&b=false&action=Deux&a=7")), "Deux(int,bool)", {7, false}},
        {"none", Lien(QStringLiteral("action=SansParametre")), "SansParametre()", {}},
        {"percent-decoded", Lien(QStringLiteral("action=%4Eiveau&niveau=%32")), "Niveau(int)", {2}},
        {"first of duplicates wins", Lien(QStringLiteral("action=Niveau&niveau=3&niveau=9")), "Niveau(int)", {3}},
        {"no action", Lien(QStringLiteral("niveau=3")), nullptr, {}},
        {"empty action", Lien(QStringLiteral("action=")), nullptr, {}},
        {"bare ?action=", QStringLiteral("qorvstatistiques:?action="), nullptr, {}},
        {"unknown action", Lien(QStringLiteral("action=Inconnu")), nullptr, {}},
        {"prefix of a slot", Lien(QStringLiteral("action=Niv&niveau=3")), nullptr, {}},
        {"deleteLater", Lien(QStringLiteral("action=deleteLater")), nullptr, {}},
        {"close", Lien(QStringLiteral("action=close")), nullptr, {}},
        {"destroyed", Lien(QStringLiteral("action=destroyed")), nullptr, {}},
        {"base's own slot", Lien(QStringLiteral("action=PriseUrlChangay")), nullptr, {}},
        {"a signal", Lien(QStringLiteral("action=Change&valeur=1")), nullptr, {}},
        {"missing parameter", Lien(QStringLiteral("action=Niveau")), nullptr, {}},
        {"not a number", Lien(QStringLiteral("action=Niveau&niveau=abc")), nullptr, {}},
        {"not a bool", Lien(QStringLiteral("action=Bascule&actif=oui")), nullptr, {}},
        {"other parameter type", Lien(QStringLiteral("action=Texte&texte=abc")), nullptr, {}},
        {"ambiguous overloads", Lien(QStringLiteral("action=Surcharge&n=1")), nullptr, {}},
        {"malformed escape", Lien(QStringLiteral("action=Niveau&niveau=%G1")), nullptr, {}},
        {"more than ten parameters", Lien(dixPlusUn), nullptr, {}},
        {"1 MB of link", Lien(QStringLiteral("action=") + unMega), nullptr, {}},
        {"1 MB value", Lien(QStringLiteral("action=Niveau&niveau=") + unMega), nullptr, {}},
        {"no query", QStringLiteral("qorvstatistiques:Niveau"), nullptr, {}},
    };
    for (CasLien const &c : cas) {
        // A new list for each case, so no arguments from an earlier row can hide a missing one or
        // spoil the empty check.
        QVariantList arguments;
        QString const choisi = NomChoisi(PanneauLiensEssai::staticMetaObject, c.lien, arguments);
        EXPECT_EQ(choisi, c.slot != nullptr ? QString::fromLatin1(c.slot) : QString()) << c.nom;
        if (c.slot != nullptr)
            EXPECT_EQ(arguments, c.arguments) << c.nom;
        else
            EXPECT_TRUE(arguments.isEmpty()) << c.nom;
    }
}

TEST(LiensPanneau, UneClasseDeriveeAtteintSesSlotsEtCeuxDeSesParentsPanneaux)
{
    QVariantList arguments;
    EXPECT_EQ(NomChoisi(PanneauLiensDerive::staticMetaObject, Lien(QStringLiteral("action=Propre&n=2")), arguments),
              QStringLiteral("Propre(int)"));
    // Niveau is declared in the parent panel, so the search must climb the class hierarchy. It has
    // to stop before the Qt base classes, or the next link would reach QObject's deleteLater.
    EXPECT_EQ(NomChoisi(PanneauLiensDerive::staticMetaObject, Lien(QStringLiteral("action=Niveau&niveau=2")),
                        arguments),
              QStringLiteral("Niveau(int)"));
    EXPECT_EQ(NomChoisi(PanneauLiensDerive::staticMetaObject, Lien(QStringLiteral("action=deleteLater")), arguments),
              QString());
    // A class that is no panel offers nothing.
    EXPECT_EQ(NomChoisi(QObject::staticMetaObject, Lien(QStringLiteral("action=deleteLater")), arguments), QString());
}

TEST(LiensPanneau, AuPlusDixParametresEtLePremierDeDeuxNomsEgaux)
{
    QString lien = Lien(QStringLiteral("action=Niveau&niveau=1&niveau=2"));
    for (int i = 0; i < 20; ++i)
        lien += QStringLiteral("&p%1=%1").arg(i);
    PanneauParent::Paires const paires = PanneauParent::LisPairesLien(lien);
    // The link carries 23 pairs: the action, two "niveau" and twenty others. Reading stops at 11,
    // which bounds the work a long link can cause.
    ASSERT_EQ(paires.size(), 11u); // the action and ten parameters
    EXPECT_EQ(paires[0], std::make_pair(QStringLiteral("action"), QStringLiteral("Niveau")));
    // Pairs keep the order of the link, and the first "niveau" is the one found here, which agrees
    // with the duplicate case in the table above.
    EXPECT_EQ(paires[1], std::make_pair(QStringLiteral("niveau"), QStringLiteral("1")));
    // A link without a query and an empty string both give an empty list, so the caller needs no
    // special case.
    EXPECT_TRUE(PanneauParent::LisPairesLien(QStringLiteral("qorvstatistiques:")).empty());
    EXPECT_TRUE(PanneauParent::LisPairesLien(QString()).empty());
}
