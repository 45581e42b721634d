#include <gtest/gtest.h>

#include <QObject>
#include <QSignalSpy>
#include <QVariant>

#include "SoutienAlertes.h"

#include "libguikit/composites/DDialogue.h"

using namespace DDialogue;

namespace {

// An answer carried through a queued signal, as the boxes hand theirs over.
class Porteur : public QObject {
    Q_OBJECT
signals:
    void Signal(QVariant valeur);
};

TEST(AlerteValeurs, ButtonsOfAMaskInAscendingBitOrder)
{
    struct Cas {
        char const *nom;
        int masque;
        std::vector<eBoutons> attendus;
    };
    std::vector<Cas> const cas = {
        {"none", 0, {}},
        {"ok", kBoutonOk, {kBoutonOk}},
        {"yes no", kBoutonNon | kBoutonOui, {kBoutonOui, kBoutonNon}},
        {"unused bits", 0x2000 | 0x20000 | kBoutonAide, {kBoutonAide}},
        {"own and elevated",
         static_cast<int>(kBoutonMaisonElevee1 | kBoutonMaison2 | kBoutonMaison1 | kBoutonLien),
         {kBoutonMaison1, kBoutonMaison2, kBoutonLien, kBoutonMaisonElevee1}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DonneListeBoutons(c.masque), c.attendus);
    }
    // Every bit: the 22 values of the table, each once.
    EXPECT_EQ(DonneListeBoutons(-1).size(), 22u);
}

TEST(AlerteValeurs, NamesGoBothWaysAndUnknownNamesAnswerNothing)
{
    for (eBoutons const b : DonneListeBoutons(-1)) {
        SCOPED_TRACE(b);
        QString const nom = DonneNomBouton(b);
        EXPECT_TRUE(nom.startsWith(QLatin1String("kBouton")));
        EXPECT_EQ(DonneBoutonSelonNom(nom), b);
    }
    EXPECT_EQ(DonneNomBouton(kBoutonAucun), QStringLiteral("kBoutonAucun"));
    EXPECT_EQ(DonneNomBouton(static_cast<eBoutons>(0x2000)), QString());
    for (char const *autre : {"", "default", "kboutonnon", "kBoutonNon ", "0x200"})
        EXPECT_EQ(DonneBoutonSelonNom(QString::fromLatin1(autre)), kBoutonAucun) << autre;
    EXPECT_EQ(DonneBoutonSelonNom(QStringLiteral("kBoutonNon")), kBoutonNon);
}

TEST(AlerteValeurs, JournalNames)
{
    struct Cas {
        eBoutons b;
        char16_t const *nom;
    };
    for (Cas const &c : {Cas{kBoutonOk, u"OK"}, Cas{kBoutonAnnuler, u"Annuler"}, Cas{kBoutonOui, u"Oui"},
                         Cas{kBoutonNon, u"Non"}, Cas{kBoutonReessayer, u"Réessayer"}, Cas{kBoutonAppliquer, u"4"},
                         Cas{kBoutonAucun, u"0"}, Cas{kBoutonMaison1, u"65536"},
                         Cas{kBoutonMaisonElevee1, u"-2147483648"}})
        EXPECT_EQ(QString(DonneNomJournal(c.b)), QString::fromUtf16(c.nom));
}

TEST(AlerteValeurs, ButtonTexts)
{
    std::vector<UniChaine> const textes = {UniChaine(u"Un"), UniChaine(u"Deux")};
    EXPECT_EQ(DonneTexteBouton(kBoutonMaison1, textes), QStringLiteral("Un"));
    EXPECT_EQ(DonneTexteBouton(kBoutonMaisonElevee1, textes), QStringLiteral("Un"));
    EXPECT_EQ(DonneTexteBouton(kBoutonMaison2, textes), QStringLiteral("Deux"));
    EXPECT_EQ(DonneTexteBouton(kBoutonMaison3, textes), QString());
    EXPECT_EQ(DonneTexteBouton(kBoutonLien, textes), QString());
    EXPECT_EQ(DonneTexteBouton(kBoutonContinuer, {}), QStringLiteral("Continuer"));
    EXPECT_EQ(DonneTexteBouton(kBoutonEssayer, {}), QStringLiteral("Essayer"));
    EXPECT_FALSE(DonneTexteBouton(kBoutonOui, {}).isEmpty());
}

TEST(AlerteValeurs, InformativeTextAddsTheNoteAfterABlank)
{
    DAlerteInfo const sansNote(DAlerteInfo::kQuestion, u"Message", u"Explication", u"");
    EXPECT_EQ(QString(DonneTexteInformatif(sansNote)), QStringLiteral("Explication"));
    DAlerteInfo const avecNote(DAlerteInfo::kQuestion, u"Message", u"Explication", u"", u"", u"Note");
    EXPECT_EQ(QString(DonneTexteInformatif(avecNote)), QStringLiteral("Explication Note"));
}

TEST(AlerteValeurs, AnAnswerSurvivesAQueuedSignal)
{
    Porteur porteur;
    std::vector<eBoutons> recus;
    QObject::connect(
        &porteur, &Porteur::Signal, &porteur, [&](QVariant v) { recus.push_back(v.value<eBoutons>()); },
        Qt::QueuedConnection);
    std::vector<eBoutons> envoyes = DonneListeBoutons(-1);
    envoyes.push_back(kBoutonAucun);
    for (eBoutons const b : envoyes)
        emit porteur.Signal(QVariant::fromValue(b));
    EXPECT_TRUE(recus.empty());
    soutien_alertes::Attends([&] { return recus.size() == envoyes.size(); });
    EXPECT_EQ(recus, envoyes);
    EXPECT_STREQ(QMetaType::fromType<eBoutons>().name(), "DDialogue::eBoutons");
}

TEST(AlerteValeurs, ReceiverDefaultsAndCopies)
{
    soutien_alertes::ReceveurEnregistreur r;
    EXPECT_EQ(r.DonneIdMessage(), -1);
    EXPECT_FALSE(r.DonneModalAFenetre());
    EXPECT_FALSE(r.DonneModalAApplication());
    EXPECT_EQ(r.TraiteDAlerte(DAlerteInfo()), -1);
    EXPECT_EQ(r.TraiteDAlerteRappel(DAlerteInfo(), UniChaine(u"k")), -1);
    r.MetsIdMessage(12);
    r.MetsModalAFenetre(true);
    soutien_alertes::ReceveurEnregistreur const copie(r);
    EXPECT_EQ(copie.DonneIdMessage(), 12);
    EXPECT_TRUE(copie.DonneModalAFenetre());
    EXPECT_FALSE(copie.DonneModalAApplication());
}

} // namespace

#include "DDialogueTest.moc"
