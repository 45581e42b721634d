// The library's catalogues under the application's locale: French (the
// identifiers), English and Canadian English, run in one program per language
// (QUORVEL_TEST_LANGUE).

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QString>

#include "libappgui/gui/LocalisationAppgui.h"
#include "libappgui/gui/PatienceSynchro.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

struct CasTexteAppgui {
    char const *identifiant;
    char const *anglais;
};

constexpr CasTexteAppgui kTextesAppgui[] = {
    {"Synchronisation du texte en cours...", "Synchronizing the text..."},
    {"Correcteur", "Corrector"},
    {"Dictionnaires", "Dictionaries"},
    {"Guides", "Guides"},
    {"Nouveau document", "New document"},
    {"Données personnalisées", "Personal data"},
    {"Options d’Quorvel", "Quorvel options"},
};

bool EnAnglais()
{
    return Traductions::DonneLocalePourApplicationCourante().Langue() == eLangue::Anglais;
}

TEST(TextesAppgui, LesCataloguesTraduisentSelonLaLangueDeLApplication)
{
    for (CasTexteAppgui const &c : kTextesAppgui) {
        SCOPED_TRACE(c.identifiant);
        QString const attendu = EnAnglais() ? QString::fromUtf8(c.anglais) : QString::fromUtf8(c.identifiant);
        EXPECT_EQ(static_cast<QString>(TraduisTexteLibrairie(c.identifiant)), attendu);
    }
    // A text the catalogues lack comes back as written.
    EXPECT_EQ(static_cast<QString>(TraduisTexteLibrairie("Texte absent des catalogues")),
              QStringLiteral("Texte absent des catalogues"));
}

TEST(TextesAppgui, LesTroisCataloguesSontDesRessourcesDeLaLibrairie)
{
    for (char const *langue : {"Fr", "En", "En_CA"}) {
        SCOPED_TRACE(langue);
        QFile catalogue(QStringLiteral(":/fichiers/Libappgui%1.mo").arg(QLatin1String(langue)));
        ASSERT_TRUE(catalogue.open(QIODevice::ReadOnly));
        QByteArray const octets = catalogue.readAll();
        // A gettext catalogue, holding the wait dialog's label.
        ASSERT_GE(octets.size(), 28);
        EXPECT_TRUE(octets.startsWith("\xde\x12\x04\x95") || octets.startsWith("\x95\x04\x12\xde"));
        EXPECT_TRUE(octets.contains("Synchronisation du texte en cours..."));
    }
}

TEST(TextesAppgui, LeContexteEstUniqueEtLesParametresNumerotesSontRemplis)
{
    EXPECT_EQ(ContexteLocalisationLibrairie().get(), ContexteLocalisationLibrairie().get());
    EXPECT_EQ(RemplaceParametresNumerotes(QStringLiteral("{1} - {2} {3} {1"), QStringLiteral("a{2}"),
                                          QStringLiteral("b")),
              QStringLiteral("a{2} - b {3} {1"));
    EXPECT_EQ(QString(FormateTexteLibrairie("{1} et {2}", UniChaine(u"x"), UniChaine(u"y"))), QStringLiteral("x et y"));
}

TEST(TextesAppgui, LEtiquetteDuDialogueDAttente)
{
    PatienceSynchro::LibereSingleton();
    QString const attendu = EnAnglais() ? QStringLiteral("Synchronizing the text...")
                                        : QStringLiteral("Synchronisation du texte en cours...");
    EXPECT_EQ(PatienceSynchro::Instance()->DonneEtiquette()->text(), attendu);
    PatienceSynchro::LibereSingleton();
}

} // namespace
