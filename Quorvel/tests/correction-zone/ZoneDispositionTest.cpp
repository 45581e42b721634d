// A corrector tab's layout across two zones of the same registry hive: what
// the user left (the splitter's handles, the sections collapsed) is saved
// when the tab closes and taken back by the next tab, through the store's
// disk form and not only its cache.

#include <QCloseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libparlance/prisms/Filtre.h"

using essais_zone::AttendsQue;
using essais_zone::TexteFautif;

namespace {

UniChaine Cle(char const *cle) { return UniChaine(QString::fromLatin1(cle)); }

// The key of a section title in the map of open states.
QString CleDe(ElementLDD const *titre)
{
    if (titre == nullptr || titre->DonneFiltre() == nullptr)
        return {};
    nbk::ChaineN const id = titre->DonneFiltre()->DonneIdUnique();
    std::u16string_view const vue = id.Prete();
    return QString::fromUtf16(vue.data(), static_cast<qsizetype>(vue.size()));
}

class ZoneDispositionEssai : public essais_zone::ZoneReelleEssai {
protected:
    void SetUp() override
    {
        ZoneReelleEssai::SetUp();
        prefs = PrefsQt::Instance();
        ASSERT_NE(prefs, nullptr);
        Efface();
    }

    void TearDown() override
    {
        Efface();
        ZoneReelleEssai::TearDown();
    }

    void Efface()
    {
        for (char const *cle : {ZoneCorrection::kCleLDDVisible, ZoneCorrection::kCleSeparateurs,
                                ZoneCorrection::kCleSeparateursMultiDoc, ZoneCorrection::kCleOuvertureLDD})
            prefs->MetsValeur(Cle(cle), QVariant());
    }

    // A zone as the window makes one: built, shown, its layout restored, then
    // the text attached and analysed.
    void Ouvre()
    {
        CreeZone();
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
        zone->RetablisDisposition();
        ASSERT_TRUE(Attache(TexteFautif()));
    }

    std::vector<QModelIndex> TitresDeSection() const
    {
        std::vector<QModelIndex> titres;
        QAbstractItemModel *m = zone->DonneVueDetections()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (zone->DonneModeleDetections()->EstTitreDeSection(m->index(r, 0)))
                titres.push_back(m->index(r, 0));
        return titres;
    }

    // The store written to the hive and its layout keys read back from it,
    // as the next start of the program finds them.
    void RechargeDuDisque()
    {
        PrefsGeneralesQt &store = prefs->DonnePrefsRegistre();
        ASSERT_TRUE(store.Ecris());
        for (char const *cle : {ZoneCorrection::kCleLDDVisible, ZoneCorrection::kCleSeparateurs,
                                ZoneCorrection::kCleSeparateursMultiDoc, ZoneCorrection::kCleOuvertureLDD})
            store.Retire(Cle(cle));
        ASSERT_TRUE(store.Lis());
    }

    PrefsQt *prefs = nullptr;
};

} // namespace

TEST_F(ZoneDispositionEssai, LaFermetureSauveEtUneNouvelleZoneRetablit)
{
    Ouvre();
    zone->DonneSeparateur()->setSizes({0, 600, 400});
    QByteArray const etat = zone->DonneSeparateur()->saveState();
    // The user collapses the first section (when the prism shows sections).
    std::vector<QModelIndex> titres = TitresDeSection();
    QString cleFermee;
    if (!titres.empty()) {
        zone->DonneVueDetections()->expand(titres.front());
        zone->DonneVueDetections()->collapse(titres.front());
        for (auto it = zone->DonneOuverturesSections().begin(); it != zone->DonneOuverturesSections().end(); ++it)
            if (it->isValid() && it->typeId() == QMetaType::Bool && !it->toBool())
                cleFermee = it.key();
        EXPECT_FALSE(cleFermee.isEmpty());
    }
    QVariantMap const ouvertures = zone->DonneOuverturesSections();

    // Closing the tab saves its layout first.
    QCloseEvent fermeture;
    QApplication::sendEvent(zone.data(), &fermeture);
    EXPECT_TRUE(fermeture.isAccepted());
    EXPECT_EQ(prefs->DonneValeur(Cle(ZoneCorrection::kCleSeparateurs)).toByteArray(), etat);
    delete zone.data();
    agent.reset();
    RechargeDuDisque();
    EXPECT_EQ(prefs->DonneValeur(Cle(ZoneCorrection::kCleSeparateurs)).toByteArray(), etat);

    // The next tab of the same hive takes it back.
    Ouvre();
    EXPECT_EQ(zone->DonneSeparateur()->saveState(), etat);
    EXPECT_EQ(zone->DonneOuverturesSections(), ouvertures);
    if (!cleFermee.isEmpty()) {
        titres = TitresDeSection();
        bool vu = false;
        for (QModelIndex const &t : titres)
            if (CleDe(zone->DonneModeleDetections()->DonneElement(t)) == cleFermee) {
                vu = true;
                EXPECT_FALSE(zone->DonneVueDetections()->isExpanded(t));
            }
        EXPECT_TRUE(vu);
    }
}

// What the user chose survives the hive: a hidden panel stays hidden (the
// registry gives a boolean back as a number), and a section seen but never
// opened or closed stays distinct from one the user closed.
TEST_F(ZoneDispositionEssai, LesChoixPassentParLeDisque)
{
    QVariantMap etats;
    etats.insert(QStringLiteral("ouverte"), true);
    etats.insert(QStringLiteral("fermee"), false);
    etats.insert(QStringLiteral("vue"), QVariant());
    etats.insert(QStringLiteral("etrangere"), 42);
    prefs->MetsValeur(Cle(ZoneCorrection::kCleOuvertureLDD), etats);
    prefs->MetsValeur(Cle(ZoneCorrection::kCleLDDVisible), false);
    CreeZone();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    zone->RetablisDisposition();
    // Only the states the zone records are kept.
    EXPECT_FALSE(zone->DonneOuverturesSections().contains(QStringLiteral("etrangere")));
    // The recording window hides the panel; shown again, the tab saves.
    zone->DonnePanneauDetections()->hide();
    zone->SauvegardeDisposition();
    delete zone.data();

    RechargeDuDisque();
    EXPECT_NE(prefs->DonneValeur(Cle(ZoneCorrection::kCleLDDVisible)).typeId(), QMetaType::Bool);
    fenetre->journal.clear();
    CreeZone();
    fenetre->show();
    zone->RetablisDisposition();
    EXPECT_TRUE(fenetre->journal.contains(QStringLiteral("MontreListeDetections 0")));
    QVariantMap const relues = zone->DonneOuverturesSections();
    ASSERT_EQ(relues.size(), 3);
    EXPECT_EQ(relues.value(QStringLiteral("ouverte")), QVariant(true));
    EXPECT_EQ(relues.value(QStringLiteral("fermee")), QVariant(false));
    ASSERT_TRUE(relues.contains(QStringLiteral("vue")));
    EXPECT_FALSE(relues.value(QStringLiteral("vue")).isValid());
}

// The stored open states truncated or damaged: the tab starts from no state
// and writes nothing back.
TEST_F(ZoneDispositionEssai, EtatsDesSectionsAbimesDonnentAucunEtat)
{
    QVariantMap etats;
    etats.insert(QStringLiteral("fermee"), false);
    etats.insert(QStringLiteral("vue"), QVariant());
    prefs->MetsValeur(Cle(ZoneCorrection::kCleOuvertureLDD), etats);
    CreeZone();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    zone->RetablisDisposition();
    zone->SauvegardeDisposition();
    delete zone.data();
    QByteArray const bons = prefs->DonneValeur(Cle(ZoneCorrection::kCleOuvertureLDD)).toByteArray();
    ASSERT_GT(bons.size(), 8);
    QByteArray autreEntete = bons;
    autreEntete[0] = static_cast<char>(autreEntete[0] ^ 0x5a);
    QByteArray enTrop = bons + QByteArray("\x01", 1);
    struct Cas {
        char const *nom;
        QByteArray octets;
    };
    std::vector<Cas> cas = {
        {"empty", QByteArray()},
        {"header only", bons.left(4)},
        {"another header", autreEntete},
        {"bytes left over", enTrop},
        {"not ours", QByteArray(64, '\xff')},
    };
    for (int n = 5; n < bons.size(); n += 3)
        cas.push_back({"truncated", bons.left(n)});
    for (Cas const &c : cas) {
        SCOPED_TRACE(std::string(c.nom) + " " + std::to_string(c.octets.size()));
        prefs->MetsValeur(Cle(ZoneCorrection::kCleOuvertureLDD), c.octets);
        CreeZone();
        fenetre->show();
        zone->RetablisDisposition();
        EXPECT_TRUE(zone->DonneOuverturesSections().isEmpty());
        EXPECT_EQ(prefs->DonneValeur(Cle(ZoneCorrection::kCleOuvertureLDD)).toByteArray(), c.octets);
        delete zone.data();
    }
    // The good bytes read whole.
    prefs->MetsValeur(Cle(ZoneCorrection::kCleOuvertureLDD), bons);
    CreeZone();
    zone->RetablisDisposition();
    EXPECT_EQ(zone->DonneOuverturesSections().size(), 2);
}

// A folder window and a single-text window keep their own splitter but share
// the panel flag and the sections' states.
TEST_F(ZoneDispositionEssai, FenetresDeDossierEtDeTextePartagentLesEtats)
{
    QVariantMap etats;
    etats.insert(QStringLiteral("fermee"), false);
    etats.insert(QStringLiteral("vue"), QVariant());
    prefs->MetsValeur(Cle(ZoneCorrection::kCleOuvertureLDD), etats);
    fenetre->multiDocument = true;
    CreeZone();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    zone->RetablisDisposition();
    zone->DonnePanneauDetections()->hide();
    zone->SauvegardeDisposition();
    delete zone.data();
    EXPECT_FALSE(prefs->DonneValeur(Cle(ZoneCorrection::kCleSeparateurs)).isValid());
    EXPECT_TRUE(prefs->DonneValeur(Cle(ZoneCorrection::kCleSeparateursMultiDoc)).isValid());
    RechargeDuDisque();

    fenetre->multiDocument = false;
    fenetre->journal.clear();
    CreeZone();
    fenetre->show();
    zone->RetablisDisposition();
    EXPECT_TRUE(fenetre->journal.contains(QStringLiteral("MontreListeDetections 0")));
    EXPECT_EQ(zone->DonneOuverturesSections().value(QStringLiteral("fermee")), QVariant(false));
    ASSERT_TRUE(zone->DonneOuverturesSections().contains(QStringLiteral("vue")));
    EXPECT_FALSE(zone->DonneOuverturesSections().value(QStringLiteral("vue")).isValid());
}
