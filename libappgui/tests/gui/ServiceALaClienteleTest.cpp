// The customer-service links: the addresses and the query string in the
// application's language, the consent question (given, refused, remembered)
// with the pages recorded by libcorekit's opener recorder, and the office block.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "libappcore/connector/SiteWeb.h"
#include "libappgui/gui/ServiceALaClientele.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"

namespace {

// Checks the texts and addresses a customer-service object produces, then which of them reach the
// browser once the consent question is answered. The query string is eight key=value pairs in a
// fixed order; the address test reuses it whole as a suffix, and the encoding test feeds it
// awkward values. An opener recorder stands in for the browser and CrochetAlertes for the user,
// while remembered answers are shared state that the fixture clears around each test. Expected
// wordings are chosen by the application's language, so the tests hold in French and in English.
bool ServiceEnAnglais()
{
    return Traductions::DonneLanguePourApplicationCourante() == eLangue::Anglais;
}

class OuvreurServiceClientele : public Ouvreur {
public:
    explicit OuvreurServiceClientele(QStringList &ouverts) : mesOuverts(ouverts) {}
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        // Program and arguments are joined by spaces into one string, so a page opened in the
        // browser reads as xdg-open, a space and the address.
        mesOuverts.append(programme + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
        return true;
    }

private:
    QStringList &mesOuverts;
};

// A service whose system description is given, for the query string's encoding.
class ServiceDecrit : public ServiceALaClientele {
public:
    // The given value is used three times, as sub-version, platform name and product identifier,
    // so it lands in pairs 0, 2 and 7 of the query string. maSousVersion is a base class member
    // and is set in the body, from maValeur because valeur has been moved from by then.
    explicit ServiceDecrit(QString valeur) : maValeur(std::move(valeur)) { maSousVersion = UniChaine(maValeur); }
    UniChaine DonneNomPlateforme() const override { return UniChaine(maValeur); }
    UniChaine DonneVersionPlateforme() const override { return UniChaine(u"1;2;1;3;0;0"); }
    UniChaine DonneArchitectureSysteme() const override { return UniChaine(u"x64"); }
    UniChaine DonneIdentifiantProduit() const override { return UniChaine(maValeur); }
    UniChaine DonneArchitectureProduit() const override { return UniChaine(u"x64"); }
    UniChaine DonneLangueSysteme() const override { return UniChaine(u"fr"); }
    UniChaine DonneURLFAQ(DLocale) const override { return DonneURLFormulaireEnLigne(); }
    UniChaine DonneURLUtilisationDansVosLogiciels(DLocale) const override { return UniChaine(); }

private:
    QString maValeur;
};

// Ends with a slash, so the language code can follow it directly to form the root of the expected
// addresses.
constexpr char const kRacineServiceClientele[] = "https://www.quorvel.example/";

class TextesServiceClientele : public ::testing::Test {
protected:
    void SetUp() override
    {
        siteweb::MetsBaseSiteQuorvel(UniChaine(QString::fromLatin1(kRacineServiceClientele)));
        Ouvreur::Remplace(std::make_unique<OuvreurServiceClientele>(ouverts));
        // An answer remembered by another test would open pages without asking and upset the
        // counts of questions; hence the clearing here and in TearDown.
        StockageReponse::ReinitialiseToutLeStockeur(DDialogue::StockeurNePlusMAviser);
        service.reset(ServiceALaClientele::CreerObjet(UniChaine(u"quorvel12"), UniChaine(u"v1.1.1")));
    }
    void TearDown() override
    {
        StockageReponse::ReinitialiseToutLeStockeur(DDialogue::StockeurNePlusMAviser);
        // Uninstalled while ouverts still exists, since the opener writes to it by reference.
        Ouvreur::Remplace(nullptr);
        siteweb::MetsBaseSiteQuorvel(UniChaine());
    }
    QString Langue() const { return ServiceEnAnglais() ? QStringLiteral("en") : QStringLiteral("fr"); }
    QStringList ouverts;
    std::unique_ptr<ServiceALaClientele> service;
};

} // namespace

TEST_F(TextesServiceClientele, LaDescriptionDuSystemeEtLesAdresses)
{
    QString const requete = service->DonneQueryString();
    QStringList const paires = requete.split(QLatin1Char('&'));
    QStringList cles;
    for (QString const &p : paires)
        cles.append(p.section(QLatin1Char('='), 0, 0));
    // The order counts as well as the names: the checks below pick pairs by position.
    EXPECT_EQ(cles, (QStringList{QStringLiteral("sousVersion"), QStringLiteral("qorvArch"), QStringLiteral("plateforme"),
                                 QStringLiteral("versionPlateforme"), QStringLiteral("arch"), QStringLiteral("lang"),
                                 QStringLiteral("langProduit"), QStringLiteral("nomProduit")}));
    QString version = DonneVersionWindows();
    EXPECT_EQ(version.split(QLatin1Char(';')).size(), 6);
    EXPECT_EQ(paires[0], QStringLiteral("sousVersion=v1.1.1"));
    EXPECT_EQ(paires[1], QStringLiteral("qorvArch=x64"));
    EXPECT_EQ(paires[2], QStringLiteral("plateforme=Linux"));
    // The version has six fields and so five semicolons, each written as %3B in the query string.
    EXPECT_EQ(paires[3], QStringLiteral("versionPlateforme=") + version.replace(u';', QStringLiteral("%3B")));
    EXPECT_TRUE(paires[4] == QStringLiteral("arch=x64") || paires[4] == QStringLiteral("arch=x86"));
    // lang is the system's display language and langProduit the application's; the two can differ.
    EXPECT_EQ(paires[5], QStringLiteral("lang=") + QString(RoutinesGeneralesQt::DonneLangueDAffichageDuSysteme()));
    EXPECT_EQ(paires[6], QStringLiteral("langProduit=") + Langue());
    EXPECT_EQ(paires[7], QStringLiteral("nomProduit=quorvel12"));

    QString const racine = QString::fromLatin1(kRacineServiceClientele) + Langue();
    bool const anglais = ServiceEnAnglais();
    struct CasAdresse {
        QString obtenue;
        QString attendue;
    };
    DLocale const locale = Traductions::DonneLocalePourApplicationCourante();
    QString const guide = siteweb::DonneLienDocumentationQuorvel(locale);
    // The form, FAQ and comment addresses end in the query string, while the guide and
    // use-with-other-software addresses carry none. The use-with-other-software address is asked
    // for in a French and in an English locale, which checks both wordings whatever the
    // application's language.
    CasAdresse const cas[] = {
        {service->DonneURLFormulaireEnLigne(),
         racine + (anglais ? QStringLiteral("/help-centre?") : QStringLiteral("/assistance?")) + requete},
        {service->DonneURLFAQ(locale),
         racine + (anglais ? QStringLiteral("/help-centre?") : QStringLiteral("/assistance?")) + requete},
        {service->DonneURLCommentairesEnLigne(),
         racine + (anglais ? QStringLiteral("/support/request/quorvel?") : QStringLiteral("/assistance/requete/quorvel?")) +
             requete},
        {service->DonneURLLunestre(), guide},
        {service->DonneURLUtilisationDansVosLogiciels(DLocale(DLocale::kFrancaisCanada)),
         QString(siteweb::DonneLienDocumentationQuorvel(DLocale(DLocale::kFrancaisCanada))) +
             QStringLiteral("utilisation-avec-vos-logiciels/linux")},
        {service->DonneURLUtilisationDansVosLogiciels(DLocale(DLocale::kAnglaisCanada)),
         QString(siteweb::DonneLienDocumentationQuorvel(DLocale(DLocale::kAnglaisCanada))) +
             QStringLiteral("using-with-your-other-software/linux")},
        {ServiceALaClientele::DonneRessourceGenerique(),
         anglais ? QStringLiteral("GeneriqueEN.html") : QStringLiteral("GeneriqueFR.html")},
    };
    for (CasAdresse const &c : cas)
        EXPECT_EQ(c.obtenue, c.attendue);
    EXPECT_TRUE(guide.endsWith(anglais ? QStringLiteral("/user-guide/") : QStringLiteral("/guide-utilisation/")));
    // The query string appears once.
    EXPECT_EQ(QString(service->DonneURLFAQ(locale)).count(QStringLiteral("sousVersion=")), 1);
}

TEST_F(TextesServiceClientele, LesValeursSontEncodeesSansCasserLesParametres)
{
    // Characters allowed in an encoded value: the percent sign is there for the escapes, and the
    // star lets an empty value through.
    QRegularExpression const valeurSure(QStringLiteral("^[A-Za-z0-9._~:/%-]*$"));
    // A high surrogate, a letter, then a low surrogate: the halves are separated, so the text is
    // not valid UTF-16 and cannot come back unchanged from UTF-8.
    QString const lone = QString(QChar(0xD800)) + QStringLiteral("a") + QString(QChar(0xDC00));
    struct CasValeur {
        QString valeur;
        QString encodee; // empty: only checked for safety
    };
    // For example, a&b=c becomes a%26b%3Dc, as a bare ampersand would open a new pair named b, and
    // é becomes its two UTF-8 bytes, %C3%A9. Rows with no expected form still go through the
    // safety checks and, except for lone, through the decoding.
    CasValeur const cas[] = {
        {QStringLiteral("deux mots"), QStringLiteral("deux%20mots")},
        {QStringLiteral("a&b=c"), QStringLiteral("a%26b%3Dc")},
        {QStringLiteral("é"), QStringLiteral("%C3%A9")},
        {QStringLiteral("x?y#z+"), QStringLiteral("x%3Fy%23z%2B")},
        {QStringLiteral("-._~:/"), QStringLiteral("-._~:/")},
        {QString(), QString()},
        {lone, QString()},
        {QStringLiteral("\U0001F600\n\t\"<>"), QString()},
    };
    for (CasValeur const &c : cas) {
        SCOPED_TRACE(c.valeur.toStdString());
        ServiceDecrit const s(c.valeur);
        QStringList const paires = QString(s.DonneQueryString()).split(QLatin1Char('&'));
        // A bare ampersand in a value would raise this above eight, and a bare equals sign would
        // fail the count in the loop.
        ASSERT_EQ(paires.size(), 8);
        for (QString const &p : paires) {
            ASSERT_EQ(p.count(QLatin1Char('=')), 1) << p.toStdString();
            EXPECT_TRUE(valeurSure.match(p.section(QLatin1Char('='), 1)).hasMatch()) << p.toStdString();
        }
        if (!c.valeur.isEmpty() && !c.encodee.isEmpty()) {
            EXPECT_EQ(paires[0], QStringLiteral("sousVersion=") + c.encodee);
        }
        // Decoded back, a well-formed value is the value itself.
        if (c.valeur != lone) {
            // Pair 7 is the product identifier, which here holds the tested value. toLatin1 loses
            // nothing, the encoded text being ASCII.
            EXPECT_EQ(QUrl::fromPercentEncoding(paires[7].section(QLatin1Char('='), 1).toLatin1()), c.valeur);
        }
    }
}

TEST_F(TextesServiceClientele, LeConsentementDonneRefuseOuRetenu)
{
    QString const faq = service->DonneURLFAQ(Traductions::DonneLocalePourApplicationCourante());
    QString const commentaires = service->DonneURLCommentairesEnLigne();
    {
        // Refused (and escape): nothing opens.
        CrochetAlertes const crochet(DDialogue::kBoutonAnnuler);
        // The argument is the key under which an answer can be remembered; the hook answers Cancel
        // in the user's place.
        service->OuvrirFureteurPourFAQ(UniChaine(u"nePlusAfficherMessageFAQ"));
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        AlerteInterceptee const &a = crochet.Alertes()[0];
        EXPECT_EQ(a.type, 2);
        EXPECT_EQ(a.message, ServiceEnAnglais() ? QStringLiteral("Privacy") : QStringLiteral("Confidentialité"));
        EXPECT_TRUE(a.explication.contains(ServiceEnAnglais() ? QStringLiteral("continue") : QStringLiteral("continuer")));
        EXPECT_EQ(a.masque, 0x4002);
        EXPECT_EQ(a.defaut, DDialogue::kBoutonContinuer);
        EXPECT_EQ(a.echap, DDialogue::kBoutonAnnuler);
        EXPECT_TRUE(a.avecCaseACocher);
        EXPECT_TRUE(ouverts.isEmpty());
    }
    {
        // Given: the page opens; asked each time while the box stays unticked.
        CrochetAlertes const crochet(DDialogue::kBoutonContinuer);
        service->OuvrirFureteurPourFAQ(UniChaine(u"nePlusAfficherMessageFAQ"));
        // Asked twice with the box unticked: the first answer is not kept, so there are two
        // questions and two pages.
        service->OuvrirFureteurPourFAQ(UniChaine(u"nePlusAfficherMessageFAQ"));
        EXPECT_EQ(crochet.Alertes().size(), 2u);
        ASSERT_EQ(ouverts.size(), 2);
        // The opener gets the address fully encoded, hence the same form on the expected side.
        EXPECT_EQ(ouverts[0], QStringLiteral("xdg-open ") + QUrl(faq).toString(QUrl::FullyEncoded));
    }
    ouverts.clear();
    // Remembered under its key: opens at once, without a box.
    StockageReponse::Instance(DDialogue::StockeurNePlusMAviser, UniChaine(u"nePlusAfficherMessageCommentaireSuggestion"))
        ->ActualiseReponse(DDialogue::kBoutonContinuer);
    {
        // The hook would answer Cancel, so a page that opens here can come only from the
        // remembered answer.
        CrochetAlertes const crochet(DDialogue::kBoutonAnnuler);
        service->OuvrirFureteurPourCommentaireEtSuggestion(UniChaine(u"nePlusAfficherMessageCommentaireSuggestion"));
        EXPECT_TRUE(crochet.Alertes().empty());
        ASSERT_EQ(ouverts.size(), 1);
        EXPECT_EQ(ouverts[0], QStringLiteral("xdg-open ") + QUrl(commentaires).toString(QUrl::FullyEncoded));
        // Another key is still asked.
        service->OuvrirFureteurPourFAQ(UniChaine(u"nePlusAfficherMessageFAQ"));
        // The remembered answer holds for its own key: this question is asked, refused, and the
        // number of pages stays at 1.
        EXPECT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(ouverts.size(), 1);
    }
    ouverts.clear();
    {
        // The guide and the use-with-other-software page: no question.
        CrochetAlertes const crochet(DDialogue::kBoutonAnnuler);
        // These two open although the hook is set to Cancel, which shows that no answer was waited
        // for.
        service->OuvrirFureteurPourLunestre();
        service->OuvrirFureteurPourUtilisationDansVosLogiciels();
        EXPECT_TRUE(crochet.Alertes().empty());
        ASSERT_EQ(ouverts.size(), 2);
        EXPECT_TRUE(ouverts[0].endsWith(QString(service->DonneURLLunestre())));
        EXPECT_TRUE(ouverts[1].endsWith(QStringLiteral("/linux")));
    }
}

TEST_F(TextesServiceClientele, LeBlocDesBureaux)
{
    bool const anglais = ServiceEnAnglais();
    QString const texte = ServiceALaClientele::DonneAdresseBureauxBrenmar(false);
    // split keeps empty parts, so the blank line before the contact details counts among the
    // seven.
    QStringList const lignes = texte.split(QLatin1Char('\n'));
    ASSERT_EQ(lignes.size(), 7);
    EXPECT_EQ(lignes[0], anglais ? QStringLiteral("1234 Érables Street") : QStringLiteral("1234, rue des Érables"));
    EXPECT_EQ(lignes[3], QStringLiteral("Canada"));
    EXPECT_TRUE(lignes[4].isEmpty());
    // French puts a no-break space, U+00A0, before the colon and English puts none; an ordinary
    // space there would fail the comparison.
    EXPECT_EQ(lignes[5], (anglais ? QStringLiteral("Internet:") : QStringLiteral("Internet\u00a0:")) +
                             QStringLiteral(" https://www.quorvel.example"));
    EXPECT_EQ(lignes[6], (anglais ? QStringLiteral("Tel.:") : QStringLiteral("Tél.\u00a0:")) +
                             QStringLiteral(" +1 418 555-0100"));

    QString const html = ServiceALaClientele::DonneAdresseBureauxBrenmar(true);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<center>")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</center>")));
    // Cuts off the enclosing tags: the opening one has 8 characters and the closing one 9, hence
    // the start at 8 and the 17 removed in all.
    QStringList const lignesHtml = html.mid(8, html.size() - 17).split(QStringLiteral("<br>"));
    ASSERT_EQ(lignesHtml.size(), 7);
    EXPECT_TRUE(lignesHtml[4].isEmpty());
    // Escaped because the address stands inside an href attribute, where an ampersand or a quote
    // has to be written as an entity.
    QString const societe =
        QString(siteweb::DonneLienSiteBrenmar(Traductions::DonneLocalePourApplicationCourante())).toHtmlEscaped();
    // The link's target depends on the locale, while the text shown stays the one of the plain
    // form.
    EXPECT_TRUE(lignesHtml[5].endsWith(QStringLiteral("<a style=\"color:#FFFFFF\" href=\"") + societe +
                                       QStringLiteral("\">https://www.quorvel.example</a>")))
        << lignesHtml[5].toStdString();
    // The telephone line is the same in both forms, with no link around it.
    EXPECT_EQ(lignesHtml[6], lignes[6]);
}
